#pragma once
// Where a plug-in file carries its PIPL resource: a section of its own, holding the resource's
// type, id and language and then its bytes.
#include <cstdint>

namespace aehost {

inline constexpr char kPiplSection[] = ".pipl";

// The section's header, followed by `size` bytes of the resource; all little-endian.
struct PiplSectionHeader {
  char type[4];  // "PIPL"
  std::uint32_t id;
  std::uint32_t language;
  std::uint32_t size;
};

}  // namespace aehost
