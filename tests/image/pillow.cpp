#include "tests/image/pillow.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace testing_support {
namespace {

constexpr char script[] =
    "import sys\n"
    "from PIL import Image\n"
    "im = Image.open(sys.argv[1])\n"
    "im.load()\n"
    "im = im.convert(\"RGBA\")\n"
    "sys.stdout.buffer.write(b\"%d %d\\n\" % im.size + im.tobytes())\n";

std::string quoted(const std::string& text) {
  if (text.find('\'') != std::string::npos) throw std::invalid_argument("quote in test file name: " + text);
  return "'" + text + "'";
}

}  // namespace

std::optional<decoded_picture> pillow_decode(const std::string& file_name) {
  const std::string command = "/usr/bin/python3 -c " + quoted(script) + " " + quoted(file_name) + " 2>/dev/null";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string output;
  char chunk[65536];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, n);
  if (pclose(pipe) != 0) return std::nullopt;

  decoded_picture picture;
  const std::size_t line_end = output.find('\n');
  std::istringstream(output.substr(0, line_end)) >> picture.width >> picture.height;
  const std::string rgba = output.substr(line_end + 1);
  if (rgba.size() != std::size_t{picture.width} * picture.height * 4) return std::nullopt;
  picture.pixels.resize(std::size_t{picture.width} * picture.height);
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(rgba.data() + 4 * i);
    picture.pixels[i] = img::bgra{p[2], p[1], p[0], p[3]};
  }
  return picture;
}

bool run_pillow_script(const std::string& script, const std::string& argument) {
  const std::string command = "/usr/bin/python3 -c " + quoted(script) + " " + quoted(argument);
  return std::system(command.c_str()) == 0;
}

std::string compare_pictures(const img::image<img::bgra>& image, const decoded_picture& picture, bool with_alpha) {
  std::ostringstream difference;
  if (image.width != picture.width || image.height != picture.height) {
    difference << "size " << image.width << "x" << image.height << " against " << picture.width << "x" << picture.height;
    return difference.str();
  }
  for (std::uint32_t y = 0; y < image.height; ++y) {
    for (std::uint32_t x = 0; x < image.width; ++x) {
      img::bgra ours = image.rows[y][x];
      img::bgra theirs = picture.at(x, y);
      if (!with_alpha) ours.a = theirs.a = 0;
      if (ours != theirs) {
        difference << "pixel " << x << "," << y << ": bgra " << int{ours.b} << " " << int{ours.g} << " " << int{ours.r} << " "
                   << int{ours.a} << " against " << int{theirs.b} << " " << int{theirs.g} << " " << int{theirs.r} << " "
                   << int{theirs.a};
        return difference.str();
      }
    }
  }
  return {};
}

}  // namespace testing_support
