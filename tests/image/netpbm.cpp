#include "tests/image/netpbm.h"

#include <cstdio>
#include <sstream>

namespace testing_support {
namespace {

std::optional<std::string> ppm_output_of(const std::string& program, const std::string& file_name) {
  if (file_name.find('\'') != std::string::npos) return std::nullopt;
  const std::string command = program + " '" + file_name + "' 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string output;
  char chunk[65536];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, n);
  if (pclose(pipe) != 0) return std::nullopt;
  return output;
}

// A binary PPM ("P6", maxval 255): header fields separated by white space, then the pixels.
std::optional<decoded_picture> parse_ppm(const std::string& ppm) {
  std::istringstream header(ppm);
  std::string magic;
  unsigned maxval = 0;
  decoded_picture picture;
  header >> magic >> picture.width >> picture.height >> maxval;
  if (!header || magic != "P6" || maxval != 255) return std::nullopt;
  const auto start = static_cast<std::size_t>(header.tellg()) + 1;
  const std::size_t count = std::size_t{picture.width} * picture.height;
  if (ppm.size() != start + 3 * count) return std::nullopt;
  picture.pixels.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(ppm.data() + start + 3 * i);
    picture.pixels[i] = img::bgra{p[2], p[1], p[0], 255};
  }
  return picture;
}

}  // namespace

std::optional<decoded_picture> netpbm_decode(const std::string& file_name) {
  const bool tga = file_name.size() >= 4 && file_name.compare(file_name.size() - 4, 4, ".tga") == 0;
  const std::string program = tga ? "/usr/bin/tgatoppm" : "/usr/bin/bmptopnm";
  const std::optional<std::string> output = ppm_output_of(program, file_name);
  if (!output) return std::nullopt;
  return parse_ppm(*output);
}

}  // namespace testing_support
