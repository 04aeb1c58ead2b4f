#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "core/main_window.h"
#include "model/tw_action_queue.h"
#include "platform/win32/event.h"
#include "tests/model/fake_control_factory.h"
#include "tests/model/fake_main_window.h"
#include "tests/model/fake_shell.h"
#include "tests/model/headless_editor.h"
#include "tests/model/test_objects.h"

namespace {

class step_message : public TWMessage {
 public:
  step_message(std::vector<std::thread::id>& ran, int& steps) : ran_(&ran), steps_(&steps) {}
  void Execute() override {
    ran_->push_back(std::this_thread::get_id());
    ++*steps_;
  }

 private:
  std::vector<std::thread::id>* ran_;
  int* steps_;
};

// A worker posts its progress and signals its event after the last post, as the processor
// does; the wait serves the posts on its own thread until the condition holds.
TEST(FakeShellWait, ServesPostsOnTheWaitingThreadUntilTheConditionHolds) {
  test::fake_main_window window;
  test::fake_shell shell(&window);
  win32::event idle(true, false);
  std::vector<std::thread::id> ran;
  int steps = 0;
  bool began = false;
  shell.on_wait = [&] { began = true; };
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) PostToMainWindow(new step_message(ran, steps));
    idle.set();
  });
  shell.WaitServingPosts(idle, [&] { return steps == 3; });
  worker.join();
  EXPECT_TRUE(began);
  ASSERT_EQ(ran.size(), 3u);
  for (const auto& id : ran) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(shell.calls, (std::vector<std::string>{"WaitServingPosts", "WaitServingPosts done"}));
}

class signal_message : public TWMessage {
 public:
  explicit signal_message(win32::event& e) : event_(&e) {}
  void Execute() override { event_->set(); }

 private:
  win32::event* event_;
};

// The condition is the event itself, signalled after the last post has been served: the wait
// sleeps on the event once nothing more is posted.
TEST(FakeShellWait, EndsWhenTheEventIsSignalledAfterThePosts) {
  test::fake_main_window window;
  test::fake_shell shell(&window);
  win32::event idle(true, false), served(false, false);
  std::thread worker([&] {
    PostToMainWindow(new signal_message(served));
    EXPECT_TRUE(served.wait(win32::infinite));
    idle.set();
  });
  shell.WaitServingPosts(idle, [&] { return idle.wait(0); });
  worker.join();
  EXPECT_EQ(window.queue().Pending(), 0u);
}

TEST(FakeShellWait, AWaitThatCouldNeverEndFails) {
  test::fake_main_window window;
  test::fake_shell shell(&window);
  win32::event idle(true, true);
  EXPECT_THROW(shell.WaitServingPosts(idle, [] { return false; }), std::logic_error);
  test::fake_shell without_window;
  EXPECT_THROW(without_window.WaitServingPosts(idle, [] { return false; }), std::logic_error);
  without_window.WaitServingPosts(idle, [] { return true; });
}

TEST(FakeShellEditor, ShowsRefreshesAndRebuildsOnlyAfterTheEvent) {
  test::fake_control_factory factory;
  test::fake_shell shell;
  TWActionQueue queue(shell);
  test::test_object object(queue);
  test::headless_editor editor;
  shell.attach_editor(&editor);
  shell.EditProperties(&object, "Test Properties");
  EXPECT_EQ(shell.panel_title, "Test Properties");
  ASSERT_NE(editor.find("Count"), nullptr);
  const PropertyControl* before = editor.find("Count")->control;
  shell.RefreshPropertyEditor();
  EXPECT_EQ(editor.control("Count").refreshes, 1);
  shell.RebuildPropertyEditor();
  EXPECT_TRUE(shell.rebuild_pending);
  EXPECT_EQ(editor.find("Count")->control, before);  // not inside the event that asked
  shell.run_deferred();
  EXPECT_FALSE(shell.rebuild_pending);
  EXPECT_EQ(editor.control("Count").refreshes, 0);  // a new control
  shell.EditProperties(nullptr, "Property Editor");
  EXPECT_EQ(factory.live(), 0);
  EXPECT_EQ(shell.calls_starting("EditProperties"),
            (std::vector<std::string>{"EditProperties(Test, Test Properties)",
                                      "EditProperties(null, Property Editor)"}));
}

TEST(FakeShellState, KeepsTheOperationStackAndTheEditedSegment) {
  test::fake_shell shell;
  shell.PushOperation("loading sequence");
  shell.PushOperation("importing overlay");
  shell.PopOperation();
  EXPECT_EQ(shell.operation_stack, std::vector<std::string>{"loading sequence"});
  shell.PopOperation();
  EXPECT_THROW(shell.PopOperation(), std::logic_error);
  auto& first = *reinterpret_cast<TWSegment*>(&shell);  // only its address is used
  std::vector<TWSegment*> told;
  shell.on_mask_session = [&](TWSegment* s) { told.push_back(s); };
  shell.BeginMaskEditing(first);
  EXPECT_EQ(shell.EditedSegment(), &first);
  shell.EndMaskEditing();
  shell.EndMaskEditing();
  EXPECT_EQ(shell.EditedSegment(), nullptr);
  EXPECT_EQ(told, (std::vector<TWSegment*>{&first, &first}));
}

}  // namespace
