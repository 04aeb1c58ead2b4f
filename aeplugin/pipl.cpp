// The PIPL resource that tells the host what the plug-in is and which entry to call, in the
// host's published layout, placed in a section of its own.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/aehost/pipl.h"

namespace {

constexpr std::size_t padded(std::size_t size) { return (size + 3) / 4 * 4; }

constexpr std::string_view kName = "Tarnwick";
constexpr std::string_view kCategory = "General Plugin";
constexpr std::string_view kEntry = "GPMain_Tarnwick";

// Version, reserved word, count; then per property vendor, key, id, length and padded data.
constexpr std::size_t kPiplSize = 2 + 4 + 4 + 5 * 16 + 4 + padded(1 + kName.size()) + padded(1 + kCategory.size()) +
                                  4 + padded(kEntry.size() + 1);

class PiplWriter {
 public:
  constexpr void u16(std::uint16_t value) {
    byte(value & 0xFF);
    byte(value >> 8);
  }
  constexpr void u32(std::uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) byte((value >> shift) & 0xFF);
  }
  // Four-character codes go in as 32-bit values, so their bytes land reversed.
  constexpr void code(std::string_view four) {
    u32(std::uint32_t(four[0]) << 24 | std::uint32_t(four[1]) << 16 | std::uint32_t(four[2]) << 8 |
        std::uint32_t(four[3]));
  }
  constexpr void property(std::string_view key, std::size_t length) {
    code("8BIM");
    code(key);
    u32(0);
    u32(static_cast<std::uint32_t>(length));
  }
  constexpr void pascal(std::string_view key, std::string_view text) {
    property(key, 1 + text.size());
    byte(static_cast<unsigned char>(text.size()));
    chars(text);
    pad();
  }
  constexpr void chars(std::string_view text) {
    for (char c : text) byte(static_cast<unsigned char>(c));
  }
  constexpr void pad() {
    while (at_ % 4 != 2) byte(0);  // properties start 2 bytes past a multiple of 4
  }
  constexpr void byte(unsigned value) { bytes[at_++] = static_cast<unsigned char>(value); }

  std::array<unsigned char, kPiplSize> bytes{};

 private:
  std::size_t at_ = 0;
};

constexpr std::array<unsigned char, kPiplSize> build_pipl() {
  PiplWriter w;
  w.u16(1);
  w.u32(0);
  w.u32(5);
  w.property("kind", 4);
  w.code("AEgx");
  w.pascal("name", kName);
  w.pascal("catg", kCategory);
  w.property("vers", 4);
  w.u32(0x00030000);
  w.property("wx86", kEntry.size() + 1);
  w.chars(kEntry);
  w.byte(0);
  w.pad();
  return w.bytes;
}

struct PiplSection {
  aehost::PiplSectionHeader header;
  std::array<unsigned char, kPiplSize> resource;
};

// The host reads the section from the file; nothing in the library refers to it.
[[gnu::section(".pipl"), gnu::used]] const PiplSection kPipl{{{'P', 'I', 'P', 'L'}, 16000, 1049, kPiplSize},
                                                              build_pipl()};

}  // namespace
