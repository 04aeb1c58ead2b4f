#include "trackline/internal/zoom_mapping.h"

#include <cmath>

namespace trackline {

std::optional<double> ZoomSliderValue(double scale, double fit, double max) {
  if (!(max > fit)) return std::nullopt;
  return std::log(scale / fit) / std::log(max / fit);
}

std::optional<double> ZoomScale(double value, double fit, double max) {
  if (!(max > fit)) return std::nullopt;
  return fit * std::pow(max / fit, value);
}

}  // namespace trackline
