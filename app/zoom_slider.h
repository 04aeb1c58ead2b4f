#pragma once
// The bar's zoom slider: logarithmic from 25 % at the left end to 1600 % at the right, so that
// its middle is 200 %.
#include <string>

#include "widgets/small_slider.h"

class TWView;

class ZoomSlider final : public SmallSlider {
 public:
  explicit ZoomSlider(TWView& view) : view_(&view) {}

  [[nodiscard]] std::string GetToolTipText() const override { return "Zoom"; }
  void OnUpdateUI() override { Invalidate(); }
  [[nodiscard]] double GetValue() const override;
  void SetValue(double value) override;

  static constexpr double left_zoom = 0.25;
  static constexpr double right_zoom = 16.0;

 private:
  TWView* view_;
};
