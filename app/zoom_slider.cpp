#include "app/zoom_slider.h"

#include <cmath>

#include "app/view/tw_view.h"
#include "app/view/zoom_tool.h"

double ZoomSlider::GetValue() const {
  return std::log(view_->zoom() / left_zoom) / std::log(right_zoom / left_zoom);
}

void ZoomSlider::SetValue(double value) {
  if (!view_->HasComposition()) return;
  view_->zoom_tool().ZoomCentred(left_zoom * std::pow(right_zoom / left_zoom, value));
}
