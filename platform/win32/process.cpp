#include "platform/win32/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <vector>

extern char** environ;

namespace win32 {
namespace {

std::mutex& started_lock() {
  static std::mutex lock;
  return lock;
}

// Only the children started here are collected: the rest of the process may wait for its own.
std::vector<pid_t>& started() {
  static std::vector<pid_t> pids;
  return pids;
}

// The child starts with no blocked signals and no ignored ones, whatever the host set.
struct SpawnAttributes {
  SpawnAttributes() {
    posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    sigdelset(&all, SIGKILL);
    sigdelset(&all, SIGSTOP);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }
  posix_spawnattr_t attributes;
};

}  // namespace

bool start_process(const std::string& path) {
  reap_started_processes();
  SpawnAttributes spawn;
  std::string argument = path;
  char* argv[] = {argument.data(), nullptr};
  pid_t pid = 0;
  const int error = posix_spawn(&pid, path.c_str(), nullptr, &spawn.attributes, argv, environ);
  if (error != 0) {
    errno = error;
    return false;
  }
  std::lock_guard guard(started_lock());
  started().push_back(pid);
  return true;
}

void reap_started_processes() {
  std::lock_guard guard(started_lock());
  std::erase_if(started(), [](pid_t pid) {
    int status = 0;
    const pid_t result = waitpid(pid, &status, WNOHANG);
    return result == pid || (result < 0 && errno == ECHILD);
  });
}

}  // namespace win32
