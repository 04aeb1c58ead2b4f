#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/ui/application.h"
#include "platform/ui/message_box.h"
#include "platform/ui/popup_menu.h"
#include "platform/ui/prompter.h"
#include "tests/platform/ui/harness/test.h"
#include "platform/ui/timer.h"
#include "platform/win32/blocking_wait.h"
#include "platform/win32/event.h"
#include "tests/platform/ui/captured_failures.h"
#include "tests/platform/ui/recording_window.h"

namespace {

using ui::BoxButtons;
using ui::BoxIcon;
using ui::test::Prompt;

TEST(MessageBox, AnswersFromTheScriptAndRecordsEachBox) {
  struct Case {
    BoxButtons buttons;
    BoxIcon icon;
    int answer;
  };
  const Case cases[] = {
      {BoxButtons::ok, BoxIcon::information, ui::IDOK},         {BoxButtons::ok_cancel, BoxIcon::error, ui::IDCANCEL},
      {BoxButtons::yes_no, BoxIcon::warning, ui::IDYES},        {BoxButtons::yes_no, BoxIcon::question, ui::IDNO},
      {BoxButtons::yes_no_cancel, BoxIcon::warning, ui::IDCANCEL},
  };
  ui::SetAppName("Tarnwick");
  for (const Case& c : cases) {
    ui::test::ExpectPrompt(ui::test::TextIs("Go on?"), c.answer);
    EXPECT_EQ(ui::MessageBox("Go on?", c.buttons, c.icon), c.answer);
  }
  ui::test::ExpectPrompt(ui::test::TextIs("Named"), ui::IDOK);
  EXPECT_EQ(ui::MessageBox("Named", BoxButtons::ok, BoxIcon::none, "Export"), ui::IDOK);
  const std::vector<Prompt> history = ui::test::PromptHistory();
  ASSERT_EQ(history.size(), std::size(cases) + 1);
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    EXPECT_EQ(history[i].caption, "Tarnwick");
    EXPECT_EQ(history[i].icon, cases[i].icon);
    EXPECT_EQ(history[i].buttons, cases[i].buttons);
    EXPECT_EQ(history[i].answer, cases[i].answer);
    EXPECT_EQ(history[i].thread, std::this_thread::get_id());
  }
  EXPECT_EQ(history.back().caption, "Export");
  ui::SetAppName({});
}

TEST(MessageBox, UnexpectedFailsAtOnceOnTheAskingThreadAndChangesNothing) {
  ui_testing::captured_failures failures;
  // No loop serves the workers: the answers come without one.
  int ok = 0, yes_no = 0, yes_no_cancel = 0;
  std::thread([&] {
    ok = ui::MessageBox("Stopped", BoxButtons::ok);
    yes_no = ui::MessageBox("Replace?", BoxButtons::yes_no);
    yes_no_cancel = ui::MessageBox("Save?", BoxButtons::yes_no_cancel);
  }).join();
  EXPECT_EQ(ok, ui::IDOK);
  EXPECT_EQ(yes_no, ui::IDNO);
  EXPECT_EQ(yes_no_cancel, ui::IDCANCEL);
  ASSERT_EQ(failures.all().size(), 3u);
  EXPECT_NE(failures.all()[1].find("Replace?"), std::string::npos);
}

TEST(MessageBox, AScriptedAnswerThatIsNoButtonFails) {
  ui_testing::captured_failures failures;
  ui::test::ExpectPrompt(ui::test::TextIs("Stopped"), ui::IDYES);
  EXPECT_EQ(ui::MessageBox("Stopped"), ui::IDOK);
  EXPECT_EQ(failures.all().size(), 1u);
}

TEST(MessageBox, ThreeWorkersAtOnceAreServedByTheLoopEachWithItsThread) {
  ui_testing::recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 40, 30}));
  std::vector<std::thread::id> ids(3);
  std::atomic<int> done{0};
  std::vector<int> answers(3);
  for (int i = 0; i < 3; ++i) ui::test::ExpectPrompt(ui::test::TextIs("worker " + std::to_string(i)), ui::IDYES + i % 2);
  std::vector<std::thread> workers;
  for (int i = 0; i < 3; ++i)
    workers.emplace_back([&, i] {
      ids[i] = std::this_thread::get_id();
      answers[i] = ui::MessageBox("worker " + std::to_string(i), BoxButtons::yes_no, BoxIcon::warning);
      ++done;
    });
  EXPECT_TRUE(ui::test::WaitFor([&] { return done == 3; }));
  for (std::thread& t : workers) t.join();
  const std::vector<Prompt> history = ui::test::PromptHistory();
  ASSERT_EQ(history.size(), 3u);
  for (const Prompt& p : history) {
    const int i = p.text.back() - '0';
    EXPECT_EQ(p.thread, ids[i]);
    EXPECT_EQ(p.answer, answers[i]);
    EXPECT_EQ(answers[i], ui::IDYES + i % 2);
    EXPECT_EQ(p.owner, w.id());
  }
  EXPECT_TRUE(ui::test::AllPromptsCame());
}

TEST(MessageBox, TheOwnerIsDisabledWhileTheBoxShows) {
  ui_testing::recording_window main, owner;
  ASSERT_TRUE(main.Create(nullptr, {0, 0, 40, 30}));
  ASSERT_TRUE(owner.Create(nullptr, {50, 0, 90, 30}));
  struct Case {
    ui::window_id asked;
    ui::window_id disabled;
  };
  for (const Case c : {Case{0, main.id()}, Case{owner.id(), owner.id()}}) {
    bool seen_enabled = true;
    ui::test::ExpectPrompt(ui::test::TextIs("Busy"), [&](const Prompt&) {
      // As the pipe server reads it, from its own thread.
      seen_enabled = std::async(std::launch::async, [&] { return ui::IsWindowEnabled(c.disabled); }).get();
      return ui::IDOK;
    });
    ui::MessageBox("Busy", BoxButtons::ok, BoxIcon::information, {}, c.asked);
    EXPECT_FALSE(seen_enabled);
    EXPECT_TRUE(ui::IsWindowEnabled(c.disabled));
  }
}

// The UI thread waits for a worker that asks a box before it signals: the wait serves the box,
// and nothing else of the program runs until the wait ends.
TEST(MessageBox, AWaitOfTheUiThreadServesTheWorkersRealBoxAndRunsNothingElse) {
  ui_testing::recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 40, 30}));
  std::vector<std::string> order;  // UI thread only, but for "answered", written before the event
  ui::Timer timer([&] { order.push_back("timer"); });
  timer.Start(10);
  ui::PostTask(w.id(), [&] { order.push_back("task"); });
  ui::test::ExpectPrompt(ui::test::TextIs("Merge failed"), [&](const Prompt&) {
    order.push_back("box");
    return ui::IDOK;
  });
  win32::event finished(true, false);
  std::thread worker([&] {
    ui::PostTask(w.id(), [&] { order.push_back("worker's task"); });
    ui::MessageBox("Merge failed", BoxButtons::ok, BoxIcon::warning);
    finished.set();
  });
  EXPECT_TRUE(win32::blocking_wait(finished, win32::infinite));
  worker.join();
  EXPECT_EQ(order, (std::vector<std::string>{"box"}));
  ui::test::Advance(10);
  EXPECT_EQ(order, (std::vector<std::string>{"box", "task", "worker's task", "timer"}));
}

// The real Qt box: its buttons, default and escape, pressed from a timer as the script says.
TEST(MessageBox, TheRealBoxIsPressedAsScripted) {
  ui_testing::recording_window w;
  ASSERT_TRUE(w.Create(nullptr, {0, 0, 40, 30}));
  for (const int answer : {ui::IDYES, ui::IDNO, ui::IDCANCEL}) {
    ui::test::ExpectPrompt(ui::test::TextIs("Save changes?"), answer);
    EXPECT_EQ(ui::MessageBox("Save changes?", BoxButtons::yes_no_cancel, BoxIcon::warning), answer);
  }
  EXPECT_TRUE(w.IsWindowEnabled());
}

TEST(Hold, FailsAtTheDeadlineInsteadOfHanging) {
  ui_testing::captured_failures failures;
  ui::test::SetDeadline(50);
  win32::event never(true, false);
  EXPECT_FALSE(ui::test::Hold(never));
  EXPECT_EQ(failures.all().size(), 1u);
}

}  // namespace
