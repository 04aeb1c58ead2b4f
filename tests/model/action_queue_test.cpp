#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/action_queue.h"
#include "tests/model/counting_action.h"

namespace {

using test::action_record;
using test::counting_action;

// Counts the notifications.
class counted_queue : public ActionQueue {
 public:
  int changes = 0;

 protected:
  void Changed() override { ++changes; }
};

struct queue_state {
  std::size_t size;
  std::int32_t position;
  std::int32_t total;
  int changes;
  friend bool operator==(const queue_state&, const queue_state&) = default;
};

queue_state StateOf(const counted_queue& q) { return {q.Size(), q.Position(), q.Total(), q.changes}; }

void PrintTo(const queue_state& s, std::ostream* out) {
  *out << "size " << s.size << ", position " << s.position << ", total " << s.total << ", changes " << s.changes;
}

// Steps: E execute, U undo, R redo, S save point, M MarkModified, C Clear then save point.
void RunStep(ActionQueue& queue, action_record& record, char step) {
  switch (step) {
    case 'E': queue.Execute(new counting_action(record)); break;
    case 'U': queue.Undo(); break;
    case 'R': queue.Redo(); break;
    case 'S': queue.SetSavePoint(); break;
    case 'M': queue.MarkModified(); break;
    case 'C': queue.Clear(); queue.SetSavePoint(); break;
  }
}

TEST(ActionQueue, ModifiedStateAfterEachStep) {
  struct Case {
    const char* steps;
    const char* modified;  // after each step: 1 modified, 0 not
  };
  const Case cases[] = {
      {"ESUR", "1010"},          // away from the save point and back
      {"ESSU", "1001"},          // a second save without a change
      {"ESUSRU", "101010"},      // saved while one step was undone
      {"ESMURURS", "10111110"},  // a change without an action keeps it modified until saved
      {"EESUEUU", "1101111"},    // a new action cut the path back to the save point
      {"EEUUSRRUU", "111001110"},  // undone back to the start before the first save
      {"EEUC", "1110"},  // emptied and saved
      {"URS", "000"},    // nothing to undo or redo
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.steps);
    counted_queue queue;
    queue.SetLimit(1000);
    action_record record;
    std::string modified;
    for (const char* step = c.steps; *step != '\0'; ++step) {
      RunStep(queue, record, *step);
      modified += queue.IsModified() ? '1' : '0';
    }
    EXPECT_EQ(modified, c.modified);
  }
}

TEST(ActionQueue, TheLimitDropsTheOldestButTheTotalCountsIt) {
  counted_queue queue;
  queue.SetLimit(1000);
  action_record oldest, others;
  queue.Execute(new counting_action(oldest));
  for (int i = 0; i < 1000; ++i) queue.Execute(new counting_action(others));
  EXPECT_EQ(queue.Size(), 1000u);
  EXPECT_EQ(queue.Total(), 1001);
  EXPECT_EQ(oldest.deletes, 1);
  EXPECT_EQ(others.deletes, 0);
  for (int i = 0; i < 1000; ++i) queue.Undo();
  EXPECT_EQ(queue.Total(), 1);  // the dropped step cannot be undone
  EXPECT_TRUE(queue.IsModified());
  EXPECT_EQ(queue.NextUndo(), nullptr);
}

TEST(ActionQueue, SetLimitBelowThePositionLeavesEverythingUndone) {
  counted_queue queue;
  queue.SetLimit(1000);
  action_record record;
  for (int i = 0; i < 5; ++i) queue.Execute(new counting_action(record));
  for (int i = 0; i < 4; ++i) queue.Undo();
  queue.SetLimit(2);
  EXPECT_EQ(queue.Size(), 2u);
  EXPECT_EQ(queue.Position(), 2);
  EXPECT_EQ(record.deletes, 3);
  EXPECT_EQ(queue.NextUndo(), nullptr);
  queue.Redo();
  queue.Redo();
  EXPECT_EQ(queue.Position(), 0);
  EXPECT_EQ(record.does, 5 + 2);
}

TEST(ActionQueue, ANewActionDiscardsTheUndoneOnes) {
  counted_queue queue;
  queue.SetLimit(1000);
  action_record old_steps, new_step;
  queue.Execute(new counting_action(old_steps));
  queue.Execute(new counting_action(old_steps));
  queue.Execute(new counting_action(old_steps));
  queue.Undo();
  queue.Undo();
  auto* fresh = new counting_action(new_step);
  queue.Execute(fresh);
  EXPECT_EQ(old_steps.deletes, 2);
  EXPECT_EQ(queue.Size(), 2u);
  EXPECT_EQ(queue.Position(), 0);
  EXPECT_EQ(queue.NextUndo(), fresh);
  const queue_state before = StateOf(queue);
  queue.Redo();
  EXPECT_EQ(StateOf(queue), before);
}

TEST(ActionQueue, AFailedDoRecordsNothingAndDeletesTheAction) {
  for (const auto outcome : {counting_action::outcome::refuses, counting_action::outcome::throws}) {
    SCOPED_TRACE(static_cast<int>(outcome));
    counted_queue queue;
    queue.SetLimit(1000);
    action_record kept, failed;
    queue.Execute(new counting_action(kept));
    queue.Execute(new counting_action(kept));
    queue.Undo();
    const queue_state before = StateOf(queue);
    auto* action = new counting_action(failed, "Doomed");
    action->next = outcome;
    if (outcome == counting_action::outcome::throws) {
      try {
        queue.Execute(action);
        ADD_FAILURE() << "the exception was swallowed";
      } catch (const test::do_failure& e) {
        EXPECT_STREQ(e.what(), "no room for Doomed");
      }
    } else {
      EXPECT_FALSE(queue.Execute(action));
    }
    EXPECT_EQ(StateOf(queue), before);
    EXPECT_EQ(failed.deletes, 1);
    EXPECT_EQ(kept.deletes, 0);  // the undone step is still there to redo
  }
}

// A step that refuses now (its segment is being tracked) is not counted as redone, so the next
// Undo cannot revert a change that never happened.
TEST(ActionQueue, ARefusedRedoChangesNothing) {
  for (const auto outcome : {counting_action::outcome::refuses, counting_action::outcome::throws}) {
    SCOPED_TRACE(static_cast<int>(outcome));
    counted_queue queue;
    queue.SetLimit(1000);
    action_record record;
    auto* action = new counting_action(record);
    queue.Execute(action);
    queue.Undo();
    action->next = outcome;
    const queue_state before = StateOf(queue);
    if (outcome == counting_action::outcome::throws) {
      EXPECT_THROW(queue.Redo(), test::do_failure);
    } else {
      queue.Redo();
    }
    EXPECT_EQ(StateOf(queue), before);
    EXPECT_EQ(queue.NextRedo(), action);
    queue.Undo();
    EXPECT_EQ(record.undoes, 1);
    action->next = counting_action::outcome::changes;
    queue.Redo();
    EXPECT_EQ(queue.Position(), 0);
    EXPECT_EQ(queue.Total(), 1);
  }
}

TEST(ActionQueue, UndoAtTheOldestAndRedoAtTheNewestSendNothing) {
  counted_queue queue;
  queue.SetLimit(1000);
  action_record record;
  queue.Execute(new counting_action(record));
  const queue_state done = StateOf(queue);
  queue.Redo();
  EXPECT_EQ(StateOf(queue), done);
  queue.Undo();
  const queue_state undone = StateOf(queue);
  queue.Undo();
  EXPECT_EQ(StateOf(queue), undone);
  EXPECT_EQ(record.undoes, 1);
}

TEST(ActionQueue, ClearKeepsTheTotalAndTheQueueDeletesWhatItHolds) {
  action_record record;
  {
    counted_queue queue;
    queue.SetLimit(1000);
    queue.Execute(new counting_action(record));
    queue.Execute(new counting_action(record));
    queue.Undo();
    queue.Clear();
    EXPECT_EQ(record.deletes, 2);
    EXPECT_EQ(queue.Size(), 0u);
    EXPECT_EQ(queue.Position(), 0);
    EXPECT_EQ(queue.Total(), 1);
    queue.Execute(new counting_action(record));
  }
  EXPECT_EQ(record.deletes, 3);
}

TEST(ActionQueue, ANewQueueKeepsOneAction) {
  counted_queue queue;
  action_record record;
  queue.Execute(new counting_action(record));
  queue.Execute(new counting_action(record));
  EXPECT_EQ(queue.Limit(), 1u);
  EXPECT_EQ(queue.Size(), 1u);
  EXPECT_EQ(record.deletes, 1);
}

}  // namespace
