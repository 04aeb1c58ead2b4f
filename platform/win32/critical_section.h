#pragma once
// A recursive lock: the thread that holds it may take it again and releases it as often.
// Meets the standard Lockable requirements, so std::lock_guard and std::unique_lock apply.
#include <mutex>

namespace win32 {

class critical_section {
 public:
  void lock() { mutex_.lock(); }
  void unlock() { mutex_.unlock(); }
  bool try_lock() { return mutex_.try_lock(); }

 private:
  std::recursive_mutex mutex_;
};

}  // namespace win32
