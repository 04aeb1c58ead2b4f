#pragma once
// The base of every background thread: runs the object's Run inside a guard that reports each
// failure through OnError and, with `restart` set, runs Run again.
#include <atomic>
#include <functional>

#include "platform/win32/event.h"
#include "platform/win32/thread.h"

namespace mswin {

using work_function = std::function<void()>;
using error_sink = std::function<void(const char* text)>;

// Runs `work`; a standard exception escaping it goes to `sink` with its what() text and the
// result is false.
bool run_catching(const work_function& work, const error_sink& sink);
// run_catching inside the fault guard: any other exception is reported with a fault report,
// and a hardware fault is reported and then ends the process (it cannot be resumed here).
bool run_guarded(const work_function& work, const error_sink& sink);

// How long a restart waits after `fast_failures` runs in a row that each failed at once (soon
// after starting, and before making progress): the first restart is immediate, later ones wait longer and longer, up to a cap, so
// that a run that can never succeed neither spins nor floods its error sink.
unsigned restart_delay_ms(unsigned fast_failures);

class thread {
 public:
  // Derived classes pass true and call resume() as the last step of their constructor, once
  // the object whose Run the thread calls is complete.
  explicit thread(bool suspended);
  thread(const thread&) = delete;
  thread& operator=(const thread&) = delete;

  int resume() {
    resumed_ = true;
    return handle_.resume();
  }
  bool was_resumed() const { return resumed_; }
  // Waits until the thread has ended; true when no failure was ever reported.
  bool join();
  bool is_finished() const { return handle_.is_finished(); }

  void report_error(const char* text);

 protected:
  // Does not wait: owners stop and join first. Destroyed as the derived worker, whose own
  // destructor stops it, never through this base.
  ~thread() = default;

  virtual void Run() = 0;
  // Writes "\nthread error: " and the text to the standard log stream.
  virtual void OnError(const char* text);

  // Ends a restart's wait at once; a thread being stopped calls it so that it never waits.
  void cut_restart_wait() { restart_wait_cut_.set(); }
  // Tells the restart loop that the current run got somewhere (a worker took an item), so
  // that its failure does not count as failing at once.
  void made_progress() { progress_ = true; }

  std::atomic<bool> succeeded{true};
  std::atomic<bool> restart{false};

 private:
  unsigned run_loop();

  std::atomic<bool> resumed_{false};
  std::atomic<bool> progress_{false};
  win32::event restart_wait_cut_{true, false};
  win32::thread handle_;
};

}  // namespace mswin
