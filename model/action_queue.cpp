#include "model/action_queue.h"

#include <algorithm>
#include <cstdlib>

ActionQueue::~ActionQueue() { DeleteAll(); }

void ActionQueue::SetLimit(std::uint32_t n) {
  while (actions_.size() > n) actions_.pop_back();
  limit_ = n;
  position_ = static_cast<std::int32_t>(std::min<std::uint32_t>(static_cast<std::uint32_t>(position_), n));
  Changed();
}

bool ActionQueue::Execute(Action* action) {
  std::unique_ptr<Action> owned(action);
  if (!owned->Do()) return false;
  total_ += owned->weight_;
  while (position_ > 0) {
    PopFront();
    --position_;
  }
  PushFront(std::move(owned));
  Changed();
  return true;
}

void ActionQueue::Undo() {
  if (static_cast<std::size_t>(position_) >= actions_.size()) return;
  Action& action = *actions_[static_cast<std::size_t>(position_)];
  action.Undo();
  ++position_;
  total_ -= action.weight_;
  Changed();
}

void ActionQueue::Redo() {
  if (position_ <= 0) return;
  Action& action = *actions_[static_cast<std::size_t>(position_ - 1)];
  if (!action.Do()) return;
  --position_;
  total_ += action.weight_;
  Changed();
}

void ActionQueue::SetSavePoint() {
  total_ = 0;
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    const std::int32_t magnitude = std::abs(actions_[i]->weight_);
    const bool undone = i < static_cast<std::size_t>(position_);
    actions_[i]->weight_ = undone ? magnitude : -magnitude;
  }
  Changed();
}

void ActionQueue::Clear() {
  DeleteAll();
  position_ = 0;
  Changed();
}

Action* ActionQueue::NextUndo() const {
  const auto index = static_cast<std::size_t>(position_);
  return index < actions_.size() ? actions_[index].get() : nullptr;
}

Action* ActionQueue::NextRedo() const {
  return position_ > 0 ? actions_[static_cast<std::size_t>(position_ - 1)].get() : nullptr;
}

void ActionQueue::PushFront(std::unique_ptr<Action> action) {
  actions_.push_front(std::move(action));
  if (actions_.size() > limit_) actions_.pop_back();
}

std::unique_ptr<Action> ActionQueue::PopFront() {
  std::unique_ptr<Action> front = std::move(actions_.front());
  actions_.pop_front();
  return front;
}

// From the back to the front, the oldest first.
void ActionQueue::DeleteAll() {
  while (!actions_.empty()) actions_.pop_back();
}
