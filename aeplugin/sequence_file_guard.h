#pragma once
// Makes the host's sequence import take exactly the listed frames: the host takes every file of
// the first file's folder that fits its numbering (the name before a trailing digit run, digits,
// the extension), so the other files that fit are hidden under an extra ".x" while the footage is
// made, and get their names back afterwards.
//
// Only the files that fit the first file's numbering are hidden, letter case counting, rather
// than every file of its extension: the fewer of the user's files are renamed, the less a crash
// midway can leave behind. That is enough only as long as the host's sequence rule is exactly
// that numbering; a host that took more files would import frames that are not listed.
#include <string>
#include <vector>

class SequenceFileGuard {
 public:
  // Hides the files that fit and are not listed, in path order. Refuses, renaming nothing, when
  // one of them already has a "name.x" beside it; a rename failing midway gives back those
  // hidden so far before it raises. Both raise std::runtime_error.
  explicit SequenceFileGuard(const std::vector<std::string>& files);
  // Restores what Restore did not, dropping failures.
  ~SequenceFileGuard();
  SequenceFileGuard(const SequenceFileGuard&) = delete;
  SequenceFileGuard& operator=(const SequenceFileGuard&) = delete;

  // Gives every hidden file its name back; each is tried, the first failure is raised.
  void Restore();

 private:
  std::vector<std::string> hidden_;
};

// Renames the file, never over an existing one; raises std::runtime_error
// `failed to rename "from" into "to"`.
void rename_file(const std::string& from, const std::string& to);
