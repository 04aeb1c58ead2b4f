#include "aeplugin/sequence_file_guard.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <utility>

#include "aeplugin/end_steps.h"
#include "core/path.h"
#include "platform/win32/file_system.h"

namespace {

constexpr char kHiddenSuffix[] = ".x";

// A frame name's numbering: the name before the trailing digit run, and whether it has one.
struct Numbering {
  std::string prefix;
  bool numbered = false;
  std::string extension;
  friend bool operator==(const Numbering&, const Numbering&) = default;
};

Numbering numbering_of(const std::string& path) {
  std::string name;
  Numbering n;
  split_path(path, nullptr, nullptr, &name, &n.extension);
  std::size_t digits = name.size();
  while (digits > 0 && name[digits - 1] >= '0' && name[digits - 1] <= '9') --digits;
  n.prefix = name.substr(0, digits);
  n.numbered = digits < name.size();
  return n;
}

std::string with_forward_slashes(std::string path) {
  std::replace(path.begin(), path.end(), '\\', '/');
  return path;
}

// The folder's files that the host's sequence import would take with the listed ones, less the
// listed ones; names compare exactly, since the file system tells letter case apart.
std::set<std::string> files_to_hide(const std::vector<std::string>& files) {
  std::string drive, directory;
  split_path(files.front(), &drive, &directory, nullptr, nullptr);
  const std::string folder = make_path(&drive, &directory, nullptr, nullptr);
  const Numbering sequence = numbering_of(files.front());
  std::set<std::string> listed;
  for (const std::string& file : files) listed.insert(with_forward_slashes(file));
  std::set<std::string> found;
  for (const std::string& name : win32::regular_file_names(folder)) {
    const std::string path = with_forward_slashes(folder) + name;
    if (numbering_of(name) == sequence && listed.count(path) == 0) found.insert(path);
  }
  return found;
}

void refuse_taken_names(const std::set<std::string>& paths) {
  for (const std::string& path : paths)
    if (win32::path_exists(path + kHiddenSuffix))
      throw std::runtime_error("cannot hide \"" + path + "\" from the sequence: \"" + path + kHiddenSuffix +
                               "\" already exists");
}

}  // namespace

void rename_file(const std::string& from, const std::string& to) {
  if (win32::rename_no_replace(from, to) != 0)
    throw std::runtime_error("failed to rename \"" + from + "\" into \"" + to + "\"");
}

SequenceFileGuard::SequenceFileGuard(const std::vector<std::string>& files) {
  const std::set<std::string> paths = files_to_hide(files);
  refuse_taken_names(paths);
  try {
    for (const std::string& path : paths) {
      rename_file(path, path + kHiddenSuffix);
      hidden_.push_back(path);
    }
  } catch (...) {
    run_quietly([this] { Restore(); });
    throw;
  }
}

SequenceFileGuard::~SequenceFileGuard() {
  run_quietly([this] { Restore(); });
}

void SequenceFileGuard::Restore() {
  EndSteps steps;
  for (const std::string& path : std::exchange(hidden_, {}))
    steps.Run([&] { rename_file(path + kHiddenSuffix, path); });
  steps.Finish();
}
