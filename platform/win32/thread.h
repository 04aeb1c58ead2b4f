#pragma once
// A system thread that can be created suspended, resumed once, waited for and asked whether it
// has ended, plus the priority and processor time of the calling thread.
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

namespace win32 {

class thread {
 public:
  // The body's result is the thread's exit code.
  using body = std::function<unsigned()>;

  // Starts the system thread; with `suspended` it runs the body only after `resume`.
  // A failure to create the thread throws std::system_error.
  thread(body work, bool suspended);
  thread(const thread&) = delete;
  thread& operator=(const thread&) = delete;
  // Does not wait: a running thread goes on alone, and one never resumed ends without
  // running its body.
  ~thread();

  // The suspend count before the call: 1 when this call let the body start, 0 when the
  // thread was running already.
  int resume();
  // Waits without time-out until the body has returned; gives its exit code.
  unsigned wait();
  // The body has returned.
  bool is_finished() const;

 private:
  struct state;
  std::shared_ptr<state> state_;
  std::thread system_thread_;
};

enum class thread_priority { lowest = -2, below_normal = -1, normal = 0, above_normal = 1, highest = 2 };

// Sets the calling thread's priority relative to the process (a higher nice value for lower
// priorities). Raising it above the process's may be refused: the result says whether it held.
bool set_current_thread_priority(thread_priority priority);
// The calling thread's nice value minus the process's, the unit of the priority steps above.
int current_thread_nice_offset();

// Kernel plus user processor time of the calling thread, in 100-nanosecond units.
std::uint64_t current_thread_time();

}  // namespace win32
