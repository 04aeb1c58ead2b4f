#pragma once
// The display mode panel's opacity fields of the overlay and the mask: the display style's
// opacity as a whole per-cent text, edited in place.
#include <string>

#include "app/view/display_style.h"
#include "widgets/text_control.h"

class TWView;

class OpacityEdit : public MyFC::TextControl {
 public:
  OpacityEdit(TWView& view, float DisplayStyle::*opacity) : view_(&view), opacity_(opacity) {}

  // The opacity x 100 in single precision, to the nearest whole number (a half to the even
  // one), and "%".
  bool FormatValue(std::string& text) const override;
  // A per-cent text, clamped to 0 to 100 %; any other text leaves the opacity as it is.
  void ParseValue(const std::string& text) override;
  // Only while the composition has frames.
  [[nodiscard]] bool IsEnabled() const override;
  // An opacity changed elsewhere shows at once, at its own width.
  void OnUpdateUI() override;

 private:
  TWView* view_;
  float DisplayStyle::*opacity_;
};

class OverlayOpacityEdit final : public OpacityEdit {
 public:
  explicit OverlayOpacityEdit(TWView& view) : OpacityEdit(view, &DisplayStyle::OverlayOpacity) {}
};

class MaskOpacityEdit final : public OpacityEdit {
 public:
  explicit MaskOpacityEdit(TWView& view) : OpacityEdit(view, &DisplayStyle::MaskOpacity) {}
};
