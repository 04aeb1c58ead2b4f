#pragma once
// Writing a file that replaces another so that a failure at any step leaves the old file whole.
// The new content goes to a temporary file beside the target (".<name>.<pid>.<n>.tmp") and takes
// the target's place only once it is complete and on disk:
//
//   files::replacing_file target(path);     // raises when no temporary can be made
//   write_somehow(target.write_path());     // any writer that opens a path
//   target.commit();                        // raises; the old file is then still whole
//
// A symbolic link is followed to its final target, which is created when the link dangles. The
// new file keeps the old one's permission bits, and its owner and group where the process may set
// them. commit() syncs the data before the rename and the folder entry after it. A target that
// exists and is not a regular file (a device such as /dev/full, a pipe) is written in place and
// never replaced. Failures raise std::ios_base::failure carrying the system's error code.

#include <sys/types.h>

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>

namespace files {

class replacing_file {
 public:
  explicit replacing_file(const std::string& target);
  replacing_file(const replacing_file&) = delete;
  replacing_file& operator=(const replacing_file&) = delete;
  // Removes a temporary that was never committed.
  ~replacing_file();

  // The file that is replaced or written in place: the path with its symbolic links resolved.
  [[nodiscard]] const std::string& target_path() const { return target_; }
  // Where to write: the temporary file, or the target itself when it is written in place.
  [[nodiscard]] const std::string& write_path() const { return temporary_.empty() ? target_ : temporary_; }

  // Puts the written temporary in the target's place; nothing to do for a target written in place.
  void commit();

 private:
  std::string target_;     // symbolic links resolved
  std::string temporary_;  // empty when the target is written in place or the temporary is committed
  int descriptor_ = -1;    // the temporary, held for its permissions and the sync
  std::optional<mode_t> kept_mode_;  // the replaced file's permission bits
};

// Replaces the file at path with what `produce` writes into the stream, by the rule above. A
// whole-document save: it first removes the target's temporaries that ended processes left
// behind (see temporaries.h). Writers of the many frames of a render do not, as one scan of the
// folder for each frame would make a render's time grow with the square of its frames.
void replace_file(const std::string& path, const std::function<void(std::ostream&)>& produce);

}  // namespace files
