#include "trackline/internal/small_slider.h"

#include <algorithm>

namespace trackline {

void SmallSlider::SetValue(double v) {
  v = std::clamp(v, 0.0, 1.0);
  if (v == value_) return;
  value_ = v;
  OnValueChanged(v);
  Invalidate();
}

}  // namespace trackline
