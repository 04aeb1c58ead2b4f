#pragma once
// The generic undo step that sets one value of one object. Concrete steps add a pointer to their
// target and implement Current and Apply through the target's own getter and setter.
#include <string>
#include <utility>

#include "model/action.h"
#include "model/internal/values_differ.h"

// Value is T, or const T& for large values passed by reference.
template <class T, class Value>
class BasicChangeValueAction : public Action {
 public:
  BasicChangeValueAction(Value new_value, std::string name)
      : new_value_(new_value), name_(std::move(name)) {}

  // Reads the change back through Current, so a setter that clamps the value to what it was,
  // or refuses it, leaves a step that changed nothing, and the queue discards it.
  bool Do() override {
    old_value_ = Current();
    Apply(new_value_);
    return ValuesDiffer<T>(Current(), old_value_);
  }
  void Undo() override { Apply(old_value_); }
  std::string Name() override { return name_; }

 protected:
  // The target's current value.
  virtual Value Current() = 0;
  // Sets the target's value through its setter, which clamps and notifies.
  virtual void Apply(Value value) = 0;

 private:
  T new_value_;
  T old_value_{};
  std::string name_;
};

template <class T>
using ChangeValueAction = BasicChangeValueAction<T, T>;

template <class T>
using ChangeValueByRefAction = BasicChangeValueAction<T, const T&>;
