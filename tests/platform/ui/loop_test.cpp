#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/test.h"
#include "platform/win32/event.h"
#include "tests/platform/ui/recording_window.h"

namespace {

using ui_testing::recording_window;

// An application that records the idle calls and every exception reported to it.
struct recording_app : ui::Application {
  std::vector<std::string> events;
  std::function<bool(long)> idle = [](long) { return false; };

  bool OnIdle(long count) override {
    events.push_back("idle " + std::to_string(count));
    return idle(count);
  }
  void OnUncaughtException(std::exception_ptr error) override {
    try {
      std::rethrow_exception(error);
    } catch (const std::exception& e) {
      events.push_back(std::string("error ") + e.what());
    }
  }
};

class throwing_window : public recording_window {
 protected:
  void OnLButtonDown(unsigned, gdi::point) override { throw std::runtime_error("click"); }
  void OnTimer(unsigned) override { throw std::runtime_error("timer"); }
};

TEST(Guard, AThrowingHandlerIsReportedOnceAndTheNextMessageRuns) {
  recording_app app;
  throwing_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 20, 20}));
  w.logged = {ui::WM_LBUTTONUP};
  ui::test::Click(w.id(), {5, 5});
  EXPECT_EQ(app.events, std::vector<std::string>{"error click"});
  EXPECT_EQ(w.log.size(), 1u);  // the button's release came after all

  app.events.clear();
  w.SetTimer(1, 100);
  bool after = false;
  ui::test::Advance(100);
  ui::PostTask(w.id(), [&] { after = true; });
  ui::test::Flush();
  EXPECT_EQ(app.events, std::vector<std::string>{"error timer"});
  EXPECT_TRUE(after);

  // Inside a nested loop, which goes on until its event.
  app.events.clear();
  w.KillTimer(1);
  win32::event done(true, false);
  ui::PostTask(w.id(), [] { throw std::runtime_error("task"); });
  ui::PostTask(w.id(), [&] { done.set(); });
  EXPECT_TRUE(ui::PumpUntil(done));
  EXPECT_EQ(app.events, std::vector<std::string>{"error task"});  // and no idle in the nested loop
}

TEST(Idle, RoundsFollowMessagesThatCountButNotPaintsOrMovesToTheSamePoint) {
  recording_app app;
  recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 20, 20}));
  ui::test::Flush();
  int paints = 0;
  w.on_message = [&](unsigned message, ui::WPARAM, ui::LPARAM) {
    if (message == ui::WM_MOUSEMOVE) app.events.push_back("move");
    if (message == ui::WM_TIMER) app.events.push_back("timer");
    if (message == ui::WM_PAINT) {
      app.events.push_back("paint");
      if (++paints == 2) ui::PostQuitMessage(3);
    }
  };
  int round = -1;
  app.idle = [&](long count) {
    if (count == 0) ++round;
    if (round == 0 && count == 0) return true;  // asks for a second call
    if (round == 0) ui::test::MouseMove(w.id(), {3, 3});
    if (round == 1) {
      ui::test::MouseMove(w.id(), {3, 3});
      w.Invalidate();
      w.PostMessage(ui::WM_TIMER, 9);
    }
    if (round == 2) w.Invalidate();
    return false;
  };
  ui::PostTask(w.id(), [&] { app.events.push_back("task"); });
  EXPECT_EQ(app.Run(), 3);
  const std::vector<std::string> expected = {"task", "idle 0", "idle 1", "move", "idle 0", "move",
                                             "timer", "paint", "idle 0", "paint"};
  EXPECT_EQ(app.events, expected);
}

}  // namespace
