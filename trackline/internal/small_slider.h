#pragma once
// The library's small slider: the framework's slider keeping its value, in [0, 1], itself and
// reporting each change to OnValueChanged.
#include "widgets/small_slider.h"

namespace trackline {

class SmallSlider : public ::SmallSlider {
 public:
  [[nodiscard]] double GetValue() const override { return value_; }
  // Clamped to [0, 1]; an unchanged value does nothing.
  void SetValue(double v) override;
  virtual void OnValueChanged(double /*value*/) {}

 private:
  double value_ = 0.0;
};

}  // namespace trackline
