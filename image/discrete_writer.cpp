#include "image/discrete_writer.h"

#include <filesystem>
#include <set>
#include <stdexcept>

#include "core/path.h"
#include "image/image_chains.h"

namespace {

// Whether two paths name the same file: the same absolute name, or (when both exist) the same
// file reached through a link.
bool same_file(const std::string& a, const std::string& b) {
  if (full_path(a) == full_path(b)) return true;
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

}  // namespace

DiscreteWriter::DiscreteWriter(const std::string& drive_text, const std::string& directory_text,
                               const std::string& extension_text, std::uint32_t alpha_flag,
                               const std::vector<std::string>& frame_files, std::int32_t first_frame)
    : drive(drive_text),
      directory(directory_text),
      extension(extension_text),
      alpha(alpha_flag),
      frames(&frame_files),
      frame_index(first_frame) {
  std::set<std::string> sources;
  for (const std::string& source : frame_files) sources.insert(full_path(source));
  for (const std::string& source : frame_files) {
    const std::string output = output_path(source);
    if (sources.count(full_path(output)) != 0 || same_file(output, source))
      throw std::runtime_error("rendering would overwrite the source frame " + output);
  }
}

std::string DiscreteWriter::output_path(const std::string& source) const {
  const std::string name = file_base_name(source);
  return make_path(&drive, &directory, &name, &extension);
}

void DiscreteWriter::Write(const img::image<img::bgra>& frame) {
  if (frame_index < 0 || static_cast<std::size_t>(frame_index) >= frames->size())
    throw std::runtime_error("no source frame for rendered frame " + std::to_string(frame_index));
  const std::string path = output_path((*frames)[static_cast<std::size_t>(frame_index)]);
  ++frame_index;
  ImageWriterChain().Write(path, extension, frame, static_cast<unsigned char>(alpha));
}
