#pragma once
// The display mode panel's colour swatches of the view's background and mask colours. The
// display style keeps a colour as a pixel value (blue in the low byte); the swatch and its
// colour dialog use Windows colour values (red in the low byte).
#include <cstdint>

#include "app/view/display_style.h"
#include "widgets/color_box.h"

class TWView;

class StyleColorBox : public MyFC::ColorBox {
 public:
  StyleColorBox(TWView& view, img::bgra DisplayStyle::*colour) : view_(&view), colour_(colour) {}

  [[nodiscard]] std::uint32_t GetColor() const override;
  void SetColor(std::uint32_t color) override;
  // Only while the composition has frames.
  [[nodiscard]] bool IsEnabled() const override;
  // A colour changed elsewhere (a command, a preference) shows at once.
  void OnUpdateUI() override { Invalidate(); }

 private:
  TWView* view_;
  img::bgra DisplayStyle::*colour_;
};

class BackgroundColorBox final : public StyleColorBox {
 public:
  explicit BackgroundColorBox(TWView& view) : StyleColorBox(view, &DisplayStyle::Background) {}
};

class MaskColorBox final : public StyleColorBox {
 public:
  explicit MaskColorBox(TWView& view) : StyleColorBox(view, &DisplayStyle::MaskColor) {}
};
