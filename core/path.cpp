#include "core/path.h"

#include <stdexcept>
#include <vector>

#include "platform/win32/file_system.h"

namespace {

// Component limits of the runtime library's path routines, which stored paths were made with.
constexpr std::size_t max_drive = 3;
constexpr std::size_t max_component = 256;

std::string with_slashes(std::string path) {
  for (char& c : path) {
    if (c == '\\') c = '/';
  }
  return path;
}

std::string as_directory(std::string path) {
  path = with_slashes(std::move(path));
  if (path.empty() || path.back() != '/') path += '/';
  return path;
}

bool is_separator(char c) { return c == '/' || c == '\\'; }

}  // namespace

bool is_regular_file(const std::string& path) { return win32::is_regular_file(path); }

bool file_exists(const std::string& path) { return win32::path_exists(path); }

void split_path(const std::string& path, std::string* drive, std::string* directory, std::string* name,
                std::string* extension) {
  const std::string clean = with_slashes(path);
  const auto slash = clean.rfind('/');
  const std::size_t file_start = slash == std::string::npos ? 0 : slash + 1;
  auto dot = clean.rfind('.');
  if (dot == std::string::npos || dot < file_start) dot = clean.size();
  if (drive) drive->clear();
  if (directory) *directory = clean.substr(0, file_start);
  if (name) *name = clean.substr(file_start, dot - file_start);
  if (extension) *extension = clean.substr(dot);
}

std::string make_path(const std::string* drive, const std::string* directory, const std::string* name,
                      const std::string* extension) {
  if (drive && drive->size() > max_drive) throw std::runtime_error("drive too long");
  if (directory && directory->size() > max_component) throw std::runtime_error("path too long");
  if (name && name->size() > max_component) throw std::runtime_error("file name too long");
  if (extension && extension->size() > max_component) throw std::runtime_error("extension too long");
  std::string path = drive ? *drive : std::string();
  if (directory && !directory->empty()) path += as_directory(*directory);
  if (name) path += with_slashes(*name);
  if (extension && !extension->empty()) {
    if (extension->front() != '.') path += '.';
    path += *extension;
  }
  return path;
}

std::string file_base_name(const std::string& path) {
  std::string name;
  split_path(path, nullptr, nullptr, &name, nullptr);
  return name;
}

std::string directory_part(const std::string& path) {
  std::string drive, directory;
  split_path(path, &drive, &directory, nullptr, nullptr);
  return make_path(&drive, &directory, nullptr, nullptr);
}

void change_extension(std::string& path, const std::string& extension) {
  std::string drive, directory, name;
  split_path(path, &drive, &directory, &name, nullptr);
  if (extension.size() >= max_component) throw std::runtime_error("too long extension");
  path = make_path(&drive, &directory, &name, &extension);
}

bool has_extension(const std::string& path, const std::string& extension) {
  std::string own;
  split_path(path, nullptr, nullptr, nullptr, &own);
  if (extension.empty()) return own == ".";
  if (extension.front() == '.') return win32::compare_no_case(extension, own) == 0;
  return !own.empty() && win32::compare_no_case(extension, own.substr(1)) == 0;
}

std::string full_path(const std::string& path) {
  std::string clean = with_slashes(path);
  if (clean.empty() || clean.front() != '/') clean = as_directory(current_directory()) + clean;
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start < clean.size()) {
    auto end = clean.find('/', start);
    if (end == std::string::npos) end = clean.size();
    const std::string part = clean.substr(start, end - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = end + 1;
  }
  std::string result;
  for (const std::string& part : parts) result += "/" + part;
  if (result.empty() || (!path.empty() && is_separator(path.back()))) result += '/';
  return result;
}

std::string current_directory() { return win32::current_directory(); }

bool same_drive(const std::string& a, const std::string& b) {
  std::string drive_a, drive_b;
  split_path(a, &drive_a, nullptr, nullptr, nullptr);
  split_path(b, &drive_b, nullptr, nullptr, nullptr);
  return drive_a == drive_b;
}

std::string make_relative_path(const std::string& path, const std::string& base) {
  if (path.empty()) return path;
  const std::string clean = with_slashes(path);
  const std::string directory = as_directory(base);
  std::size_t common = 0;
  while (common < directory.size()) {
    const std::size_t end = directory.find('/', common) + 1;
    if (clean.compare(common, end - common, directory, common, end - common) != 0) break;
    common = end;
  }
  std::string result;
  for (std::size_t i = common; i < directory.size(); ++i) {
    if (directory[i] == '/') result += "../";
  }
  return result + clean.substr(common);
}

std::string resolve_relative_path(const std::string& relative, const std::string& base) {
  if (relative.empty()) return base;
  const std::string clean = with_slashes(relative);
  const std::string directory = as_directory(base);
  std::size_t cut = directory.size() - 1;
  std::size_t skip = 0;
  while (clean.compare(skip, 3, "../") == 0 && cut > 0) {
    const auto previous = directory.rfind('/', cut - 1);
    if (previous == std::string::npos) break;
    cut = previous;
    skip += 3;
  }
  return directory.substr(0, cut + 1) + clean.substr(skip);
}
