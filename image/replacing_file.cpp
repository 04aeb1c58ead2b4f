#include "image/replacing_file.h"

#include <cstdio>
#include <filesystem>
#include <ios>
#include <random>
#include <system_error>

namespace fs = std::filesystem;

namespace xtd {
namespace {

// Follows a chain of symbolic links to the file they name; a loop ends after a bounded number of
// steps and is then written through its last name, which the open reports as it sees fit.
fs::path resolve_links(fs::path path) {
  std::error_code error;
  for (int step = 0; step < 40 && fs::is_symlink(fs::symlink_status(path, error)); ++step) {
    const fs::path next = fs::read_symlink(path, error);
    if (error) break;
    path = next.is_absolute() ? next : path.parent_path() / next;
  }
  return path;
}

// Creates an empty, new file beside `target`, stores its name and answers true. When none can be
// created (an unwritable folder) the last name tried is stored all the same: opening it fails,
// which raises the stream's error, and the target is never opened in place and truncated.
bool create_temporary_beside(const fs::path& target, std::string& name) {
  std::random_device seed;
  std::mt19937 pick(seed());
  for (int attempt = 0; attempt < 16; ++attempt) {
    name = target.string() + ".tmp" + std::to_string(pick() % 1000000000u);
    if (std::FILE* file = std::fopen(name.c_str(), "wbx")) {  // "x": fails when the name exists
      std::fclose(file);
      return true;
    }
  }
  return false;
}

}  // namespace

replacing_file::replacing_file(const std::string& target) {
  const fs::path resolved = resolve_links(target);
  target_ = resolved.string();
  std::error_code error;
  const fs::file_status status = fs::status(resolved, error);
  if (fs::exists(status) && !fs::is_regular_file(status)) return;
  created_ = create_temporary_beside(resolved, temporary_);
  if (fs::exists(status)) fs::permissions(temporary_, status.permissions(), error);
}

replacing_file::~replacing_file() {
  if (!created_) return;
  std::error_code ignored;
  fs::remove(temporary_, ignored);
}

void replacing_file::commit() {
  if (!created_) return;
  std::error_code error;
  fs::rename(temporary_, target_, error);
  if (error) throw std::ios_base::failure("could not replace " + target_ + ": " + error.message());
  created_ = false;
}

}  // namespace xtd
