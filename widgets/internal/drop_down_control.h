#pragma once
// The drop-down of a property chosen from a table: the name of the current choice and, while
// editable, a button that opens a menu of every choice. A click on the name steps to the next
// choice. The five choice operations come from the model's binding.
#include <memory>
#include <string>

#include "model/types/property_bindings.h"
#include "widgets/property_widget.h"

namespace MyFC {

class DropDownControl final : public PropertyWidget, public Widget {
 public:
  explicit DropDownControl(std::unique_ptr<DropDownBinding> binding);

  // A choice applies at once: nothing is pending.
  void Commit() override {}
  void Refresh() override { Invalidate(); }
  void SetState(int state) override;
  Widget& GetWidget() override { return *this; }

  virtual int GetCount() { return binding_->GetCount(); }
  virtual std::string GetChoiceName(int i) { return binding_->GetChoiceName(i); }
  virtual std::string GetOtherName() { return binding_->GetOtherName(); }
  virtual bool GetCurrentIndex(int& index) { return binding_->GetCurrentIndex(index); }
  virtual void Select(int i) { binding_->Select(i); }

  void OnPaint(gdi::device_context& dc, const gdi::rect& clip) override;
  void OnLeftDown(unsigned flags, gdi::point p) override;

  // The button at the right end, as wide as the control is high.
  [[nodiscard]] gdi::rect ButtonRect() const;

 private:
  void DrawButton(gdi::device_context& dc) const;
  // The menu of every choice; 0 when it was dismissed, else the chosen index + 1.
  unsigned TrackChoices(bool agreed, int index);
  void Choose(int i);

  std::unique_ptr<DropDownBinding> binding_;
  int state_ = editable;
};

}  // namespace MyFC
