#pragma once
// One undoable edit of the model, kept by the document's ActionQueue.
#include <cstdint>
#include <string>

class ActionQueue;

class Action {
 public:
  Action() = default;
  Action(const Action&) = delete;
  Action& operator=(const Action&) = delete;
  // Frees what the action still owns (a segment that is out of the document, for instance).
  virtual ~Action() = default;

  // Performs the change; Redo calls it again. False when nothing changed or the change is not
  // allowed now.
  virtual bool Do() = 0;
  // Reverts the change that the last Do made.
  virtual void Undo() = 0;
  // The name in the menus: "Change Start Frame", "Create Segment", ...
  virtual std::string Name() = 0;

  // How much the step counts towards the modification total; its sign says on which side of
  // the save point the step lies.
  [[nodiscard]] std::int32_t Weight() const { return weight_; }

 private:
  friend class ActionQueue;
  std::int32_t weight_ = 1;
};
