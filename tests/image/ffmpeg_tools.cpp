#include "tests/image/ffmpeg_tools.h"

#include <cstdio>
#include <map>
#include <sstream>
#include <stdexcept>

namespace testing_support {
namespace {

std::string quoted(const std::string& text) {
  if (text.find('\'') != std::string::npos) throw std::invalid_argument("quote in test file name: " + text);
  return "'" + text + "'";
}

std::optional<std::string> output_of(const std::string& command) {
  std::FILE* pipe = popen((command + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return std::nullopt;
  std::string output;
  char chunk[65536];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0;) output.append(chunk, n);
  if (pclose(pipe) != 0) return std::nullopt;
  return output;
}

// Planar green, blue, red (and alpha) as ffmpeg gives them; converted here, because ffmpeg's
// own conversion of planar RGB with alpha to packed is not exact.
bool is_planar(const std::string& pix_fmt) { return pix_fmt == "gbrp" || pix_fmt == "gbrap"; }

img::bgra pixel_at(const std::string& frame, const std::string& pix_fmt, std::size_t i, std::size_t plane_size) {
  const auto byte = [&](std::size_t at) { return static_cast<std::uint8_t>(frame[at]); };
  if (!is_planar(pix_fmt)) return {byte(4 * i), byte(4 * i + 1), byte(4 * i + 2), byte(4 * i + 3)};
  const std::uint8_t alpha = pix_fmt == "gbrap" ? byte(3 * plane_size + i) : 255;
  return {byte(plane_size + i), byte(i), byte(2 * plane_size + i), alpha};
}

}  // namespace

std::optional<video_probe> probe_video(const std::string& file_name) {
  const auto output = output_of(
      "ffprobe -v error -count_frames -select_streams v:0 -of default=noprint_wrappers=1 -show_entries "
      "stream=codec_name,codec_tag_string,pix_fmt,width,height,nb_read_frames,r_frame_rate " +
      quoted(file_name));
  if (!output) return std::nullopt;
  std::map<std::string, std::string> fields;
  std::istringstream lines(*output);
  for (std::string line; std::getline(lines, line);) {
    const std::size_t equals = line.find('=');
    if (equals != std::string::npos) fields[line.substr(0, equals)] = line.substr(equals + 1);
  }
  if (!fields.count("width")) return std::nullopt;
  video_probe probe;
  probe.codec_name = fields["codec_name"];
  probe.codec_tag = fields["codec_tag_string"];
  probe.pix_fmt = fields["pix_fmt"];
  probe.width = static_cast<std::uint32_t>(std::stoul(fields["width"]));
  probe.height = static_cast<std::uint32_t>(std::stoul(fields["height"]));
  probe.frames = std::stoll(fields["nb_read_frames"]);
  probe.frame_rate = fields["r_frame_rate"];
  return probe;
}

std::optional<std::vector<decoded_picture>> decode_frames(const std::string& file_name) {
  const auto probe = probe_video(file_name);
  if (!probe) return std::nullopt;
  const std::string pix_fmt = is_planar(probe->pix_fmt) ? probe->pix_fmt : "bgra";
  const auto output = output_of("ffmpeg -v error -i " + quoted(file_name) + " -f rawvideo -pix_fmt " + pix_fmt + " -");
  if (!output) return std::nullopt;
  const std::size_t plane = std::size_t{probe->width} * probe->height;
  const std::size_t frame_bytes = plane * (pix_fmt == "gbrp" ? 3 : 4);
  if (frame_bytes == 0 || output->size() % frame_bytes != 0) return std::nullopt;
  std::vector<decoded_picture> frames;
  for (std::size_t at = 0; at < output->size(); at += frame_bytes) {
    const std::string frame = output->substr(at, frame_bytes);
    decoded_picture picture{probe->width, probe->height, {}};
    for (std::size_t i = 0; i < plane; ++i) picture.pixels.push_back(pixel_at(frame, pix_fmt, i, plane));
    frames.push_back(std::move(picture));
  }
  return frames;
}

}  // namespace testing_support
