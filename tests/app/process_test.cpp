// The program as its own process: registration from the command line, and the plug-in's pipe
// served by the first instance only.
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/registry_folder.h"
#include "tests/interchange/pipe_peer.h"

extern char** environ;

namespace {

using app_testing::registry_folder;

// TarnwickApp with the registry and the pipes in folders of the test, on Qt's offscreen platform.
class program {
 public:
  program(const std::vector<std::string>& arguments, const std::string& registry, const std::string& runtime) {
    std::vector<std::string> environment;
    for (char** e = environ; *e != nullptr; ++e) {
      const std::string entry = *e;
      if (entry.rfind("TW_REGISTRY_DIR=", 0) != 0 && entry.rfind("XDG_RUNTIME_DIR=", 0) != 0 &&
          entry.rfind("QT_QPA_PLATFORM=", 0) != 0)
        environment.push_back(entry);
    }
    environment.push_back("TW_REGISTRY_DIR=" + registry);
    environment.push_back("XDG_RUNTIME_DIR=" + runtime);
    environment.push_back("QT_QPA_PLATFORM=offscreen");
    std::vector<std::string> argv{TW_APP_PROGRAM};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<char*> args, env;
    for (std::string& a : argv) args.push_back(a.data());
    for (std::string& e : environment) env.push_back(e.data());
    args.push_back(nullptr);
    env.push_back(nullptr);
    started_ = posix_spawn(&pid_, TW_APP_PROGRAM, nullptr, nullptr, args.data(), env.data()) == 0;
  }
  ~program() {
    if (pid_ > 0) End();
  }
  program(const program&) = delete;
  program& operator=(const program&) = delete;

  [[nodiscard]] bool started() const { return started_; }
  // Waits for the program to end by itself; its exit status, or -1.
  int Wait() {
    int status = 0;
    const pid_t ended = waitpid(std::exchange(pid_, 0), &status, 0);
    return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void End() {
    kill(pid_, SIGTERM);
    waitpid(std::exchange(pid_, 0), nullptr, 0);
  }

 private:
  pid_t pid_ = 0;
  bool started_ = false;
};

std::string fresh_folder(const char* kind) {
  std::string pattern = (std::filesystem::temp_directory_path() / (std::string("tw-") + kind + "-XXXXXX")).string();
  return mkdtemp(pattern.data());
}

// The server's socket appearing, within the harness's usual 10 s.
bool wait_for(const std::filesystem::path& socket) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!std::filesystem::exists(socket)) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

constexpr const char* pipe_name = "\\\\.\\pipe\\TWApp";

TEST(Program, RegistersFromTheCommandLineAndEndsWithoutWritingPerUserSettings) {
  registry_folder registry;
  const std::string runtime = fresh_folder("runtime");
  program reg({"-reg"}, registry.path(), runtime);
  ASSERT_TRUE(reg.started());
  EXPECT_EQ(reg.Wait(), 0);
  const std::string exe = std::filesystem::canonical(TW_APP_PROGRAM).string();
  EXPECT_NE(registry_folder::text(win32::local_machine()).find("\"Path\"=\"" + exe + "\""), std::string::npos);
  EXPECT_NE(registry_folder::text(win32::classes_root()).find("@=\"\\\"" + exe + "\\\" \\\"%L\\\"\""), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(win32::hive_file_path(win32::current_user())));
  std::filesystem::remove_all(runtime);
}

TEST(Program, TheFirstInstanceAnswersAsAReadyEmptyApplicationAndASecondTakesNothingOver) {
  registry_folder registry;
  const std::string runtime = fresh_folder("runtime");
  const std::string own_runtime = std::getenv("XDG_RUNTIME_DIR");
  setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);  // for the peer
  program first({}, registry.path(), runtime);
  ASSERT_TRUE(first.started());
  ASSERT_TRUE(wait_for(std::filesystem::path(runtime) / "tarnwick" / "TWApp"));
  int status = -1;
  // Busy and empty until the main window exists; then, without a project, only footage for a
  // new one can come.
  const std::string busy = "<Message type=\"PossibleActions\"/>\n";
  const std::string underlay_only = "<Message Underlay=\"1\" type=\"PossibleActions\"/>\n";
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  std::string answer;
  while ((answer = test::run_client("client", pipe_name, "<Message type=\"PossibleActions\"/>", status)) == busy &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_EQ(answer, underlay_only);
  EXPECT_EQ(status, 0);
  // A second instance finds the first serving, starts no server of its own, and goes.
  program second({"-reg"}, registry.path(), runtime);
  ASSERT_TRUE(second.started());
  EXPECT_EQ(second.Wait(), 0);
  EXPECT_EQ(test::run_client("client", pipe_name, "<Message type=\"PossibleActions\"/>", status), underlay_only);
  first.End();
  setenv("XDG_RUNTIME_DIR", own_runtime.c_str(), 1);
  std::filesystem::remove_all(runtime);
}

}  // namespace
