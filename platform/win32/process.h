#pragma once
// Starting a program from an argument vector, never through a shell: the program and its
// arguments are exactly the strings given.
#include <string>
#include <vector>

namespace win32 {

// A started program. A child that is let go is reaped when it ends, so none is left behind.
class process {
 public:
  process() = default;
  process(process&& other) noexcept;
  process& operator=(process&& other) noexcept;
  process(const process&) = delete;
  process& operator=(const process&) = delete;
  // Lets a child that nobody waited for go.
  ~process();

  // Starts arguments[0] (searched on PATH when it names no folder) with the arguments, the
  // process's environment and current directory; the child inherits the standard streams and no
  // other descriptor. False with the reason in the last error when it cannot start, a missing
  // program included.
  [[nodiscard]] bool start(const std::vector<std::string>& arguments);
  // Waits for the child to end; its exit status (128 + the signal when a signal ended it), -1 when
  // there is no child.
  int wait();
  // From now on nothing waits for the child.
  void let_go();
  // Without waiting: true when the child has ended, which is then reaped; true with no child.
  bool ended();
  // Forgets the child without reaping it, for an owner whose code may be gone before the child
  // ends (a plug-in being unloaded): no thread of this object's code is left waiting.
  void abandon() { pid_ = -1; }

 private:
  int pid_ = -1;
};

}  // namespace win32
