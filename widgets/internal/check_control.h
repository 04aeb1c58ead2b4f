#pragma once
// The check control of a yes-or-no property: one check box that shows the value when every
// edited object has the same one, and toggles it on a click while the control is editable. The
// model decides the new value.
#include <memory>

#include "model/types/property_bindings.h"
#include "widgets/container.h"
#include "widgets/property_widget.h"

namespace MyFC {

class CheckControl;

// The box itself, at the left of its control, vertically centred.
class CheckControlBox final : public Widget {
 public:
  explicit CheckControlBox(CheckControl& owner) : owner_(owner) {}
  [[nodiscard]] gdi::size GetPreferredSize() const override { return {side, side}; }
  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;
  void OnLeftDown(unsigned flags, gdi::point p) override;

  static constexpr int side = 11;

 private:
  CheckControl& owner_;
};

class CheckControl final : public PropertyWidget, public Widget, public Container {
 public:
  explicit CheckControl(std::unique_ptr<CheckBinding> binding);

  // A click applies at once: nothing is pending.
  void Commit() override {}
  void Refresh() override { Invalidate(); }
  // 0 editable, 1 shown read-only, 2 hidden.
  void SetState(int state) override;
  Widget& GetWidget() override { return *this; }

  void Layout() override;
  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;

  // The value shown: false when the objects disagree (or there are none).
  bool GetValue(bool& value) const { return binding_->GetValue(value); }
  [[nodiscard]] int GetState() const { return state_; }
  // The box was clicked.
  void Toggle();

 private:
  std::unique_ptr<CheckBinding> binding_;
  CheckControlBox box_{*this};
  int state_ = editable;
};

}  // namespace MyFC
