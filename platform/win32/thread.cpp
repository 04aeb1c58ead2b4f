#include "platform/win32/thread.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <condition_variable>
#include <ctime>
#include <mutex>

namespace win32 {

struct thread::state {
  std::mutex lock;
  std::condition_variable changed;
  bool resumed = false;
  bool abandoned = false;
  bool finished = false;
  unsigned exit_code = 0;
};

thread::thread(body work, bool suspended) : state_(std::make_shared<state>()) {
  state_->resumed = !suspended;
  system_thread_ = std::thread([s = state_, work = std::move(work)] {
    {
      std::unique_lock guard(s->lock);
      s->changed.wait(guard, [&] { return s->resumed || s->abandoned; });
      if (!s->resumed) return;
    }
    const unsigned code = work();
    std::lock_guard guard(s->lock);
    s->exit_code = code;
    s->finished = true;
    s->changed.notify_all();
  });
}

thread::~thread() {
  {
    std::lock_guard guard(state_->lock);
    state_->abandoned = true;
    state_->changed.notify_all();
  }
  if (system_thread_.joinable()) system_thread_.detach();
}

int thread::resume() {
  std::lock_guard guard(state_->lock);
  if (state_->resumed) return 0;
  state_->resumed = true;
  state_->changed.notify_all();
  return 1;
}

unsigned thread::wait() {
  std::unique_lock guard(state_->lock);
  state_->changed.wait(guard, [&] { return state_->finished; });
  return state_->exit_code;
}

bool thread::is_finished() const {
  std::lock_guard guard(state_->lock);
  return state_->finished;
}

namespace {

// Steps of nice value per priority step: Windows has five steps around normal, Linux forty
// nice values; five apart keeps the steps distinct without reaching the ends.
constexpr int nice_per_step = 5;

pid_t current_tid() { return static_cast<pid_t>(::syscall(SYS_gettid)); }

// The main thread's nice value stands for the process's: with 0 Linux would name the caller.
int process_nice() { return ::getpriority(PRIO_PROCESS, static_cast<id_t>(::getpid())); }

}  // namespace

bool set_current_thread_priority(thread_priority priority) {
  const int wanted = std::clamp(process_nice() - nice_per_step * static_cast<int>(priority), -20, 19);
  return ::setpriority(PRIO_PROCESS, static_cast<id_t>(current_tid()), wanted) == 0;
}

int current_thread_nice_offset() {
  return ::getpriority(PRIO_PROCESS, static_cast<id_t>(current_tid())) - process_nice();
}

std::uint64_t current_thread_time() {
  timespec now{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<std::uint64_t>(now.tv_sec) * 10'000'000u +
         static_cast<std::uint64_t>(now.tv_nsec) / 100u;
}

}  // namespace win32
