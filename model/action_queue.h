#pragma once
// The executed actions of a document, newest first, with the undo position and the total that
// says whether the document differs from what was last saved.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>

#include "model/action.h"

class ActionQueue {
 public:
  ActionQueue() = default;
  ActionQueue(const ActionQueue&) = delete;
  ActionQueue& operator=(const ActionQueue&) = delete;
  // Deletes the actions as Clear does, without a notification.
  virtual ~ActionQueue();

  // Keeps at most n actions, deleting the oldest beyond them.
  void SetLimit(std::uint32_t n);
  // Runs and records a new action, discarding the undone ones. The queue takes the action in
  // every case: one whose Do fails or throws is deleted and nothing else happens, the
  // exception passing on unchanged.
  bool Execute(Action* action);
  void Undo();
  // Performs again the action just before the undo position. A step that refuses now is not
  // redone: the queue stays as it was and sends no notification.
  void Redo();
  // Marks the current state as the saved one.
  void SetSavePoint();
  // Counts a change made without an action (computed motion, a loaded sequence). Sends no
  // notification: the caller updates the title.
  void MarkModified() { ++total_; }
  [[nodiscard]] bool IsModified() const { return total_ > 0; }
  // Deletes every action; the total stays, as the document follows with SetSavePoint.
  void Clear();

  // The action that Undo would revert, or null.
  [[nodiscard]] Action* NextUndo() const;
  // The action that Redo would perform, or null.
  [[nodiscard]] Action* NextRedo() const;

  [[nodiscard]] std::size_t Size() const { return actions_.size(); }
  // Entries 0 to Position()-1 are the undone actions, index 0 the newest.
  [[nodiscard]] std::int32_t Position() const { return position_; }
  [[nodiscard]] std::int32_t Total() const { return total_; }
  [[nodiscard]] std::uint32_t Limit() const { return limit_; }
  [[nodiscard]] Action& At(std::size_t index) const { return *actions_[index]; }

 protected:
  // Sent after every change of the queue.
  virtual void Changed() {}

 private:
  void PushFront(std::unique_ptr<Action> action);
  std::unique_ptr<Action> PopFront();
  void DeleteAll();

  std::uint32_t limit_ = 1;
  std::deque<std::unique_ptr<Action>> actions_;
  std::int32_t position_ = 0;
  std::int32_t total_ = 0;
};
