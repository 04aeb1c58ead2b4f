#pragma once
// Reads a plug-in file's PIPL resource from its section, as the host does before loading it.
#include <cstdint>
#include <string>
#include <vector>

namespace aehost::sim {

struct PiplResource {
  std::string type;
  std::uint32_t id = 0;
  std::uint32_t language = 0;
  std::vector<unsigned char> bytes;
};

// Throws std::runtime_error when the file is no ELF file or has no valid PIPL section.
PiplResource read_pipl_section(const std::string& path);
// The zero-terminated name of the 'wx86' property: the entry to call. Throws
// std::runtime_error for a malformed resource or one without that property.
std::string pipl_entry_name(const std::vector<unsigned char>& pipl);

}  // namespace aehost::sim
