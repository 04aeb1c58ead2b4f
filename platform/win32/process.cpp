#include "platform/win32/process.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <thread>
#include <utility>

extern char** environ;

namespace win32 {
namespace {

int wait_for(int pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFSIGNALED(status) ? 128 + WTERMSIG(status) : WEXITSTATUS(status);
}

// What posix_spawn sets up in the child: only the standard streams open, signals as a fresh
// program has them.
class spawn_setup {
 public:
  spawn_setup() {
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addclosefrom_np(&actions, 3);
    ::posix_spawnattr_init(&attributes);
    sigset_t none, all;
    sigemptyset(&none);
    sigfillset(&all);
    ::posix_spawnattr_setsigmask(&attributes, &none);
    ::posix_spawnattr_setsigdefault(&attributes, &all);
    ::posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
  }
  spawn_setup(const spawn_setup&) = delete;
  spawn_setup& operator=(const spawn_setup&) = delete;
  ~spawn_setup() {
    ::posix_spawnattr_destroy(&attributes);
    ::posix_spawn_file_actions_destroy(&actions);
  }

  posix_spawn_file_actions_t actions;
  posix_spawnattr_t attributes;
};

}  // namespace

process::process(process&& other) noexcept : pid_(std::exchange(other.pid_, -1)) {}

process& process::operator=(process&& other) noexcept {
  if (this != &other) {
    let_go();
    pid_ = std::exchange(other.pid_, -1);
  }
  return *this;
}

process::~process() { let_go(); }

bool process::start(const std::vector<std::string>& arguments) {
  let_go();
  if (arguments.empty() || arguments.front().empty()) {
    errno = ENOENT;
    return false;
  }
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  spawn_setup setup;
  pid_t pid = -1;
  const int failure = ::posix_spawnp(&pid, argv.front(), &setup.actions, &setup.attributes, argv.data(), environ);
  if (failure != 0) {
    errno = failure;
    return false;
  }
  pid_ = pid;
  return true;
}

int process::wait() {
  if (pid_ < 0) return -1;
  return wait_for(std::exchange(pid_, -1));
}

bool process::ended() {
  if (pid_ < 0) return true;
  int status = 0;
  const pid_t result = ::waitpid(pid_, &status, WNOHANG);
  if (result == 0 || (result < 0 && errno == EINTR)) return false;
  pid_ = -1;
  return true;
}

void process::let_go() {
  if (pid_ < 0) return;
  std::thread([pid = std::exchange(pid_, -1)] { (void)wait_for(pid); }).detach();
}

}  // namespace win32
