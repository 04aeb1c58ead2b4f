#pragma once
// A control with a stored rectangle, a visible flag and an optional font of its own.
#include <optional>

#include "widgets/control.h"

namespace MyFC {

class Widget : public virtual Control {
 public:
  [[nodiscard]] gdi::rect GetBounds() const override { return bounds_; }
  [[nodiscard]] bool IsVisible() const override { return visible_; }
  [[nodiscard]] const gdi::font* GetFont() const override;

  // Nothing when the rectangle is unchanged; else the old area is invalidated, the rectangle
  // stored, the bounds-changed operation run and, when the size changed, OnSize.
  void SetBounds(const gdi::rect& bounds);
  void SetVisible(bool visible);
  void SetFont(const gdi::font& font);

  // The widget interface.
  [[nodiscard]] virtual gdi::size GetPreferredSize() const { return {}; }
  // May change a rectangle being set before it is compared and stored.
  virtual void AdjustBounds(gdi::rect& /*bounds*/) {}
  virtual void OnSize(int /*width*/, int /*height*/) {}
  virtual void OnShowChanged() {}

 private:
  gdi::rect bounds_;
  bool visible_ = true;
  std::optional<gdi::font> font_;
};

}  // namespace MyFC
