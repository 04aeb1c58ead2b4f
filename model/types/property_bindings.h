#pragma once
// The model side of the three kinds of property control: what a text, a check or a drop-down
// control asks of the property and the objects it edits. The model implements them; a control
// owns its binding and deletes it with itself. Header-only, as the control interface is.
#include <string>

// A text control: the shown text and the parse of an edited one.
class TextBinding {
 public:
  virtual ~TextBinding() = default;
  // The common value of the edited objects as text; false (text untouched) when the list is
  // empty or the objects disagree.
  virtual bool Format(std::string& text) const = 0;
  // Sets the value the text stands for on every edited object. Throws std::runtime_error
  // "Invalid property value" for a text that is not a whole value of the type, and then has
  // changed nothing.
  virtual void Parse(const std::string& text) = 0;
};

// A check control.
class CheckBinding {
 public:
  virtual ~CheckBinding() = default;
  // The value of the first edited object; true when every object has it.
  virtual bool GetValue(bool& value) const = 0;
  // The click: every edited object gets the negation of the first object's value.
  virtual void Toggle() = 0;
};

// A drop-down control: the choices of a display table.
class DropDownBinding {
 public:
  virtual ~DropDownBinding() = default;
  virtual int GetCount() const = 0;
  virtual std::string GetChoiceName(int i) const = 0;
  // The name shown when the objects' value is in no entry.
  virtual std::string GetOtherName() const = 0;
  // Whether the edited objects agree; `index` is the entry of the first object's value, -1
  // when it is in no entry or the list is empty.
  virtual bool GetCurrentIndex(int& index) const = 0;
  // Sets entry i on every edited object; -1 does nothing.
  virtual void Select(int i) = 0;
};
