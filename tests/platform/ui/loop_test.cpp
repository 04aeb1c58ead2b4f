#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>
#include <thread>
#include <string>
#include <vector>

#include <QApplication>
#include <QLineEdit>
#include <QScrollBar>

#include "platform/ui/application.h"
#include "platform/ui/edit_control.h"
#include "platform/ui/scroll_bar.h"
#include "platform/ui/timer.h"
#include "tests/platform/ui/harness/test.h"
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

// The first visible Qt widget of that type inside the window titled `title`.
template <typename T>
T* qt_child(const char* title) {
  for (QWidget* top : QApplication::topLevelWidgets())
    if (top->windowTitle() == title)
      for (T* found : top->findChildren<T*>())
        if (found->isVisible()) return found;
  return nullptr;
}

// Qt calls the layer's slots from its own event processing, outside any dispatch of ours.
TEST(Guard, ProgramCodeReachedThroughAQtSlotIsReportedOnceAndTheNextMessageRuns) {
  recording_app app;
  recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 200, 100}, {}, "slots"));
  w.on_message = [](unsigned message, ui::WPARAM wParam, ui::LPARAM) {
    if (message == ui::WM_COMMAND && (wParam >> 16) == ui::EN_CHANGE) throw std::runtime_error("change");
    if (message == ui::WM_VSCROLL && ui::scroll_code(wParam) == ui::SB_LINEDOWN) throw std::runtime_error("scroll");
  };

  // The edit's change notice, as when the user pastes through the edit's own context menu.
  ui::EditControl edit;
  ASSERT_TRUE(edit.Create(w, {0, 0, 100, 20}, 1001));
  QLineEdit* line = qt_child<QLineEdit>("slots");
  ASSERT_NE(line, nullptr);
  line->insert("x");
  EXPECT_EQ(app.events, std::vector<std::string>{"error change"});
  EXPECT_EQ(edit.GetText(), "x");
  bool after = false;
  ui::PostTask(w.id(), [&] { after = true; });
  ui::test::Flush();
  EXPECT_TRUE(after);

  // A scroll bar's action: its notification throws, the end of the scroll still comes.
  app.events.clear();
  ui::SetScrollInfo(w, ui::SB_VERT, {sizeof(ui::SCROLLINFO), ui::SIF_ALL, 0, 999, 100, 50, 0});
  QScrollBar* bar = qt_child<QScrollBar>("slots");
  ASSERT_NE(bar, nullptr);
  w.logged = {ui::WM_VSCROLL};
  bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  ui::test::Flush();
  EXPECT_EQ(app.events, std::vector<std::string>{"error scroll"});
  ASSERT_EQ(w.log.size(), 2u);
  EXPECT_EQ(ui::scroll_code(w.log[1].wParam), ui::SB_ENDSCROLL);
  EXPECT_EQ(bar->value(), 50);  // and the bar shows the program's record again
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

namespace {

TEST(WaitForEventOrMessage, AnswersWhatCameFirstAndDispatchesNothing) {
  recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 10, 10}));
  ui::test::Flush();
  win32::event ready(false, false);
  std::thread setter([&] { ready.set(); });
  EXPECT_EQ(ui::WaitForEventOrMessage(ready, win32::infinite), ui::WaitResult::signalled);
  setter.join();
  EXPECT_FALSE(ready.wait(0));  // consumed

  bool ran = false;
  std::thread poster([&] { ui::PostTask(w.id(), [&] { ran = true; }); });
  poster.join();
  EXPECT_EQ(ui::WaitForEventOrMessage(ready, win32::infinite), ui::WaitResult::message);
  EXPECT_FALSE(ran);
  ui::PumpPending();
  EXPECT_TRUE(ran);
  EXPECT_EQ(ui::WaitForEventOrMessage(ready, 20), ui::WaitResult::timeout);
}

// A clock that runs by itself, as the program's does.
struct running_clock final : ui::Clock {
  std::uint64_t Now() override {
    using namespace std::chrono;
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
  }
  void Sleep(unsigned ms) override { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
};

// With nothing else to wake it, a loop wakes when the next timer falls due on the clock: three
// ticks come well within the time limit.
TEST(PumpUntil, WakesForEachTimerTickOfAClockThatRunsByItself) {
  ui::test::UseClock(std::make_shared<running_clock>());
  ui::test::SetDeadline(1000);
  win32::event third(true, false);
  int ticks = 0;
  ui::Timer timer([&] {
    if (++ticks == 3) third.set();
  });
  timer.Start(20);
  EXPECT_TRUE(ui::PumpUntil(third));
  EXPECT_EQ(ticks, 3);
}

TEST(Deadline, ALoopThatNeverEndsFailsTheTestInsteadOfHanging) {
  std::vector<std::string> failures;
  const auto previous = ui::test::SetFailureHandler([&](const std::string& f) { failures.push_back(f); });
  ui::test::SetDeadline(50);
  win32::event never(true, false);
  EXPECT_FALSE(ui::PumpUntil(never));
  EXPECT_EQ(ui::WaitForEventOrMessage(never, win32::infinite), ui::WaitResult::timeout);
  recording_window dialog;
  ASSERT_TRUE(dialog.Create(nullptr, {0, 0, 10, 10}));
  EXPECT_EQ(ui::RunModalLoop(dialog), -1);
  ui::test::SetFailureHandler(previous);
  EXPECT_EQ(failures.size(), 3u);
}

TEST(ModalLoop, OnlyItsWindowTakesInputAndNoIdleRuns) {
  recording_app app;
  recording_window main_window, dialog, inside;
  ASSERT_TRUE(main_window.Create(nullptr, {0, 0, 50, 50}));
  ASSERT_TRUE(dialog.Create(nullptr, {100, 0, 150, 50}));
  ASSERT_TRUE(inside.Create(&dialog, {0, 0, 20, 20}));
  ui::test::Flush();
  main_window.logged = inside.logged = {ui::WM_LBUTTONDOWN};
  inside.on_message = [&](unsigned m, ui::WPARAM, ui::LPARAM) {
    if (m == ui::WM_LBUTTONDOWN) ui::EndModalLoop(dialog, 7);
  };
  ui::PostTask(dialog.id(), [&] {
    ui::test::Click(main_window.id(), {5, 5});
    ui::test::Click(inside.id(), {5, 5});
  });
  EXPECT_EQ(ui::RunModalLoop(dialog), 7);
  EXPECT_TRUE(main_window.log.empty());
  EXPECT_EQ(inside.log.size(), 1u);
  EXPECT_TRUE(app.events.empty());  // no idle
  ui::test::Click(main_window.id(), {5, 5});  // after the loop: the main window again
  EXPECT_EQ(main_window.log.size(), 1u);
}

TEST(PreTranslateMessage, AMessageItHandlesIsNotDispatched) {
  struct translating_app : ui::Application {
    bool PreTranslateMessage(ui::Message& m) override { return m.message == ui::WM_KEYDOWN && m.wParam == 'F'; }
  } app;
  recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 10, 10}));
  w.SetFocus();
  w.logged = {ui::WM_KEYDOWN};
  ui::test::KeyDown('F');
  ui::test::KeyDown('G');
  ASSERT_EQ(w.log.size(), 1u);
  EXPECT_EQ(w.log[0].wParam, ui::WPARAM{'G'});
}

}  // namespace
