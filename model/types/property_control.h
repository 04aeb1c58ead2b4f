#pragma once
// The control through which the property editor edits one row. The widget framework makes the
// controls (through the PropertyControlFactory); the properties create, update and destroy them.
// Header-only, so that the widget framework and the trackline library need not link the model.

namespace gdi {
class font;
}

class PropertyControl {
 public:
  // The editor deletes a control only through the property that made it.
  virtual ~PropertyControl() = default;

  // The editor asks this of every control; no control of this program raises it.
  virtual bool QueryFlag() = 0;
  // Applies the pending user input.
  virtual void Commit() = 0;
  // Drops pending input and shows the current value again.
  virtual void Refresh() = 0;
  virtual void SetFont(gdi::font* font) = 0;
  // One of the states below; a new control is editable.
  virtual void SetState(int state) = 0;

  static constexpr int editable = 0;
  static constexpr int read_only = 1;
  static constexpr int not_applicable = 2;
};
