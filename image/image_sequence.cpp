#include "image/image_sequence.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "core/path.h"
#include "image/ascii_case.h"
#include "image/image_chains.h"

namespace {

std::runtime_error unreadable(const std::string& path) { return std::runtime_error("could not read file: " + path); }

FrameSize probe(const std::string& path, bool* has_alpha = nullptr) {
  ImageInfo info;
  if (!ImageReaderChain().Info(path, &info)) throw unreadable(path);
  if (has_alpha != nullptr) *has_alpha = info.bits_per_pixel == 32;
  return {info.width, info.height};
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_separator(char c) { return c == '/' || c == '\\'; }

// "?" matches any one character; every other character matches itself in either case.
bool matches(const std::string& name, const std::string& pattern) {
  if (name.size() != pattern.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (pattern[i] != '?' && img::ascii_upper(pattern[i]) != img::ascii_upper(name[i])) return false;
  return true;
}

// The names in `folder` (empty: the current one) that match `pattern`, sub-folders included.
std::vector<std::string> matching_names(const std::string& folder, const std::string& pattern) {
  std::vector<std::string> names;
  std::error_code error;
  const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : std::filesystem::path(folder);
  for (std::filesystem::directory_iterator it(where, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (matches(name, pattern)) names.push_back(std::move(name));
  }
  return names;
}

// The names in the order of their numbers: compared in upper case (the pattern makes their
// lengths equal), then byte by byte so that names differing only in case keep a fixed order.
void sort_numerically(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    const std::string ua = img::ascii_upper(a), ub = img::ascii_upper(b);
    return ua != ub ? ua < ub : a < b;
  });
}

std::string as_folder(std::string folder) {
  if (folder.empty() || !is_separator(folder.back())) folder += '/';
  return folder;
}

}  // namespace

void load_image_sequence(const std::string& path, std::vector<std::string>& sequence, FrameSize& size) {
  if (has_extension(path, ".ais")) {
    read_sequence_file(path, sequence, size);
  } else {
    find_numbered_sequence(std::string(path), sequence, size);
  }
}

void read_sequence_file(const std::string& list_path, std::vector<std::string>& sequence, FrameSize& size) {
  std::ifstream in(list_path);
  if (!in) throw unreadable(list_path);
  std::vector<std::string> names;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '"') line.erase(0, 1);
    if (!line.empty() && line.back() == '"') line.pop_back();
    if (!line.empty()) names.push_back(line);
  }
  if (names.empty()) throw std::runtime_error("no images in sequence");
  const std::string folder = as_folder(directory_part(full_path(list_path)));
  sequence.clear();
  for (const std::string& name : names) sequence.push_back(full_path(is_separator(name.front()) ? name : folder + name));
  size = probe(sequence.front());
}

void find_numbered_sequence(const std::string& member_path, std::vector<std::string>& sequence, FrameSize& size) {
  size = probe(member_path);
  std::string pattern = member_path;
  for (std::size_t i = pattern.size(); i > 0 && !is_separator(pattern[i - 1]); --i)
    if (is_digit(pattern[i - 1])) pattern[i - 1] = '?';
  const std::string folder = directory_part(member_path);
  std::vector<std::string> names = matching_names(folder, pattern.substr(pattern.find_last_of("/\\") + 1));
  sort_numerically(names);
  const std::string prefix = as_folder(folder.empty() ? current_directory() : folder);
  sequence.clear();
  for (const std::string& name : names) sequence.push_back(prefix + name);
}

void read_image_size(const std::string& path, FrameSize& size, bool* has_alpha) { size = probe(path, has_alpha); }

std::int32_t sequence_frame_number(const std::string& path) {
  const std::string name = file_base_name(path);
  const std::size_t start = trailing_digit_run(name);
  if (start == name.size()) return 0;
  std::istringstream digits(name.substr(start));
  std::int32_t number = 0;
  return digits >> number ? number : 0;
}

std::size_t trailing_digit_run(const std::string& text) {
  std::size_t position = text.size();
  while (position > 0 && is_digit(text[position - 1])) --position;
  return position;
}

PixelAspectRatio standard_pixel_aspect(const FrameSize& size) {
  static const struct {
    FrameSize size;
    PixelAspectRatio ratio;
  } standards[] = {
      {{720, 480}, {648, 720}},   {{720, 486}, {648, 720}},   {{720, 576}, {768, 720}},
      {{1440, 1024}, {256, 135}}, {{2880, 2048}, {128, 135}},
  };
  for (const auto& s : standards)
    if (s.size == size) return s.ratio;
  return {1, 1};
}
