#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/tw_action_queue.h"
#include "tests/model/counting_action.h"
#include "tests/model/fake_shell.h"

namespace {

using test::action_record;
using test::counting_action;
using Names = std::vector<std::string>;

class TWActionQueueTest : public ::testing::Test {
 protected:
  TWActionQueueTest() { queue.SetLimit(1000); }

  void Execute(const char* name) { queue.Execute(new counting_action(record, name)); }

  test::fake_shell shell;
  TWActionQueue queue{shell};
  action_record record;
};

TEST_F(TWActionQueueTest, EveryChangeUpdatesTheTitleThenBothWatchLists) {
  shell.forget_calls();
  Execute("Change Start Frame");
  EXPECT_EQ(shell.calls, (Names{"UpdateTitle", "UpdateUndoWatch(Change Start Frame)", "UpdateRedoWatch((Empty))"}));
}

TEST_F(TWActionQueueTest, WatchListsReadInTheOrderOfRepeatedUndoAndRedo) {
  Execute("A");
  Execute("B");
  Execute("C");
  EXPECT_EQ(shell.undo_watch, (Names{"C", "B", "A"}));
  EXPECT_EQ(shell.redo_watch, (Names{"(Empty)"}));
  queue.Undo();
  queue.Undo();
  EXPECT_EQ(shell.undo_watch, (Names{"A"}));
  EXPECT_EQ(shell.redo_watch, (Names{"B", "C"}));
  queue.Undo();
  EXPECT_EQ(shell.undo_watch, (Names{"(Empty)"}));
  EXPECT_EQ(shell.redo_watch, (Names{"A", "B", "C"}));
  queue.Redo();
  EXPECT_EQ(shell.undo_watch, (Names{"A"}));
  EXPECT_EQ(shell.redo_watch, (Names{"B", "C"}));
}

TEST_F(TWActionQueueTest, ClearAndSavePointLeaveBothListsEmpty) {
  Execute("A");
  Execute("B");
  queue.Undo();
  shell.forget_calls();
  queue.Clear();
  queue.SetSavePoint();
  EXPECT_EQ(shell.calls, (Names{"UpdateTitle", "UpdateUndoWatch((Empty))", "UpdateRedoWatch((Empty))",
                                "UpdateTitle", "UpdateUndoWatch((Empty))", "UpdateRedoWatch((Empty))"}));
  EXPECT_FALSE(queue.IsModified());
}

TEST_F(TWActionQueueTest, WhatChangesNothingTellsTheShellNothing) {
  Execute("A");
  queue.Undo();
  shell.forget_calls();
  auto* refused = new counting_action(record, "Refused");
  refused->next = counting_action::outcome::refuses;
  queue.Execute(refused);
  queue.Undo();  // nothing left to undo
  auto* redo = queue.NextRedo();
  static_cast<counting_action*>(redo)->next = counting_action::outcome::refuses;
  queue.Redo();
  queue.MarkModified();
  EXPECT_EQ(shell.calls, Names{});
}

TEST_F(TWActionQueueTest, DestroyingTheQueueTellsTheShellNothing) {
  {
    TWActionQueue doomed(shell);
    doomed.SetLimit(10);
    doomed.Execute(new counting_action(record, "A"));
    shell.forget_calls();
  }
  EXPECT_EQ(shell.calls, Names{});
  EXPECT_EQ(record.deletes, 1);
}

}  // namespace
