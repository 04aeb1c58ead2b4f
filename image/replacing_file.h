#pragma once
// The path that a new file's content is written to, so that the file it replaces stays whole until
// the new content is complete: a temporary file in the target's folder, renamed over the target by
// commit(). A symbolic link is followed to its target first; a target that exists and is not a
// regular file (a device, a pipe) is written in place. An uncommitted temporary is removed.

#include <string>

namespace xtd {

class replacing_file {
 public:
  replacing_file() = default;
  explicit replacing_file(const std::string& target);
  replacing_file(const replacing_file&) = delete;
  replacing_file& operator=(const replacing_file&) = delete;
  ~replacing_file();

  // Where to write: the temporary file, or the target itself when it is written in place.
  [[nodiscard]] const std::string& write_path() const { return temporary_.empty() ? target_ : temporary_; }

  // Puts the written temporary in the target's place; raises std::ios_base::failure when it cannot.
  void commit();

 private:
  std::string target_;
  std::string temporary_;
  bool created_ = false;  // the temporary is ours to remove
};

}  // namespace xtd
