#include "platform/aehost/pipl_reader.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "platform/aehost/pipl.h"

namespace aehost::sim {
namespace {

std::vector<unsigned char> read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot open plug-in file " + path);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <class T>
T read_at(const std::vector<unsigned char>& data, std::uint64_t offset) {
  if (offset > data.size() || data.size() - offset < sizeof(T)) throw std::runtime_error("truncated plug-in file");
  T value;
  std::memcpy(&value, data.data() + offset, sizeof(T));
  return value;
}

std::uint32_t u32_at(const std::vector<unsigned char>& data, std::size_t offset) {
  return read_at<std::uint32_t>(data, offset);
}

}  // namespace

PiplResource read_pipl_section(const std::string& path) {
  const std::vector<unsigned char> file = read_file(path);
  const auto header = read_at<Elf64_Ehdr>(file, 0);
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
    throw std::runtime_error("not a 64-bit ELF file: " + path);
  const auto names = read_at<Elf64_Shdr>(file, header.e_shoff + std::uint64_t{header.e_shstrndx} * sizeof(Elf64_Shdr));
  for (unsigned i = 0; i < header.e_shnum; ++i) {
    const auto section = read_at<Elf64_Shdr>(file, header.e_shoff + std::uint64_t{i} * sizeof(Elf64_Shdr));
    const std::uint64_t name_at = names.sh_offset + section.sh_name;
    if (name_at >= file.size()) continue;
    const char* name = reinterpret_cast<const char*>(file.data() + name_at);
    if (std::strncmp(name, kPiplSection, file.size() - name_at) != 0) continue;
    const auto pipl = read_at<PiplSectionHeader>(file, section.sh_offset);
    if (section.sh_size < sizeof pipl || section.sh_size - sizeof pipl < pipl.size)
      throw std::runtime_error("PIPL section shorter than its resource");
    PiplResource resource;
    resource.type.assign(pipl.type, sizeof pipl.type);
    resource.id = pipl.id;
    resource.language = pipl.language;
    const auto begin = file.begin() + static_cast<std::ptrdiff_t>(section.sh_offset + sizeof pipl);
    resource.bytes.assign(begin, begin + pipl.size);
    return resource;
  }
  throw std::runtime_error("no PIPL section in " + path);
}

std::string pipl_entry_name(const std::vector<unsigned char>& pipl) {
  // A 16-bit version, a 32-bit reserved word and the property count, then the properties:
  // vendor, key, id, length, and the data padded to four bytes.
  std::size_t at = 2 + 4;
  const std::uint32_t count = u32_at(pipl, at);
  at += 4;
  for (std::uint32_t i = 0; i < count; ++i) {
    const std::string key(pipl.begin() + static_cast<std::ptrdiff_t>(at + 4),
                          pipl.begin() + static_cast<std::ptrdiff_t>(at + 8));
    const std::uint32_t length = u32_at(pipl, at + 12);
    at += 16;
    if (length > pipl.size() - at) throw std::runtime_error("PIPL property past the resource's end");
    // Four-character codes are stored byte-reversed.
    if (key == "68xw") {
      const auto* data = reinterpret_cast<const char*>(pipl.data() + at);
      const std::size_t size = strnlen(data, length);
      if (size == length) throw std::runtime_error("PIPL entry name not terminated");
      return std::string(data, size);
    }
    at += (length + 3) / 4 * 4;
  }
  throw std::runtime_error("PIPL names no entry");
}

}  // namespace aehost::sim
