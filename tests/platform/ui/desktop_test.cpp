#include <gtest/gtest.h>

#include <QGuiApplication>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

#include "platform/ui/desktop.h"
#include "tests/platform/ui/harness/test.h"
#include "tests/platform/ui/recording_window.h"

extern char** environ;

namespace {

using ui::TopLevelWindow;

std::vector<std::string> titles() {
  std::vector<std::string> t;
  for (const TopLevelWindow& w : ui::EnumTopLevelWindows()) t.push_back(w.title);
  return t;
}

const auto is_after_effects = [](const std::string& title) { return title == "Adobe After Effects"; };

TEST(Desktop, OwnWindowsComeFirstThenTheOthersAndOneIsBroughtForward) {
  if (QGuiApplication::platformName() != "offscreen") GTEST_SKIP() << "scripted on the offscreen platform";
  ui_testing::recording_window first, second;
  ASSERT_TRUE(first.Create(nullptr, {0, 0, 40, 30}, {}, "Tarnwick"));
  ASSERT_TRUE(second.Create(nullptr, {50, 0, 90, 30}, {}, "Manual"));
  ui::test::SetOtherWindows({"Terminal", "Adobe After Effects - Untitled", "Adobe After Effects"});
  EXPECT_EQ(titles(), (std::vector<std::string>{"Manual", "Tarnwick", "Terminal", "Adobe After Effects - Untitled",
                                                "Adobe After Effects"}));
  const auto found = ui::FindTopLevel(is_after_effects);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->own, 0u);
  EXPECT_TRUE(ui::SetForegroundWindow(*found));
  EXPECT_EQ(titles()[2], "Adobe After Effects");
  EXPECT_FALSE(ui::FindTopLevel([](const std::string& t) { return t == "Adobe After"; }).has_value());
}

TEST(Desktop, ARefusedOrVanishedWindowFailsWithErrno) {
  if (QGuiApplication::platformName() != "offscreen") GTEST_SKIP() << "scripted on the offscreen platform";
  ui::test::SetOtherWindows({"Adobe After Effects"}, EPERM);
  errno = 0;
  EXPECT_FALSE(ui::SetForegroundWindow(*ui::FindTopLevel(is_after_effects)));
  EXPECT_EQ(errno, EPERM);
  TopLevelWindow gone;
  {
    ui_testing::recording_window w;
    ASSERT_TRUE(w.Create(nullptr, {0, 0, 40, 30}, {}, "Gone"));
    gone = *ui::FindTopLevel([](const std::string& t) { return t == "Gone"; });
    EXPECT_TRUE(ui::SetForegroundWindow(gone));
    w.DestroyWindow();
  }
  errno = 0;
  EXPECT_FALSE(ui::SetForegroundWindow(gone));
  EXPECT_EQ(errno, ENOENT);
}

std::string output_of(const std::string& command) {
  std::string text;
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) return text;
  char buffer[512];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) text += buffer;
  pclose(pipe);
  return text;
}

// The ids of the root's children as xwininfo lists them, the topmost first.
std::vector<std::uint32_t> stacked_ids() {
  std::vector<std::uint32_t> ids;
  const std::string listing = output_of("xwininfo -root -children");
  for (std::size_t at = listing.find("\n     0x"); at != std::string::npos; at = listing.find("\n     0x", at + 1))
    ids.push_back(static_cast<std::uint32_t>(std::stoul(listing.substr(at + 5, 12), nullptr, 16)));
  return ids;
}

// Another process's window, under a real X server (the x11 label: run under xvfb-run).
TEST(X11Desktop, FindsAnotherProcesssWindowByTitleAndRaisesIt) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server";
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  char helper[] = TW_X11_WINDOWS_HELPER;
  char* argv[] = {helper, nullptr};
  pid_t child = 0;
  ASSERT_EQ(posix_spawn(&child, helper, &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  char ready[8] = {};
  EXPECT_GT(read(out[0], ready, sizeof ready - 1), 0);
  close(out[0]);

  const auto found = ui::FindTopLevel(is_after_effects);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->own, 0u);
  EXPECT_NE(output_of("xprop -id " + std::to_string(found->native) + " WM_NAME").find("\"Adobe After Effects\""),
            std::string::npos);
  const auto over = ui::FindTopLevel([](const std::string& t) { return t == "Over It"; });
  ASSERT_TRUE(over.has_value());
  const auto position = [](std::uint32_t id) {
    const auto ids = stacked_ids();
    return std::find(ids.begin(), ids.end(), id) - ids.begin();
  };
  EXPECT_GT(position(found->native), position(over->native)) << "shown under the other";
  EXPECT_TRUE(ui::SetForegroundWindow(*found));
  EXPECT_LT(position(found->native), position(over->native)) << "raised over it";
  EXPECT_EQ(ui::EnumTopLevelWindows().front().title, "Adobe After Effects");
  kill(child, SIGTERM);
  waitpid(child, nullptr, 0);
}

}  // namespace
