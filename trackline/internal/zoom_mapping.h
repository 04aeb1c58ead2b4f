#pragma once
// The zoom slider's logarithmic map of its range [0, 1] onto [fit scale, greatest scale]. While
// the fit scale reaches the greatest one there is nothing to choose: the slider is inert.
#include <optional>

namespace trackline {

// The slider value that shows `scale`, not yet clamped to [0, 1].
std::optional<double> ZoomSliderValue(double scale, double fit, double max);
// The scale that the slider value asks for.
std::optional<double> ZoomScale(double value, double fit, double max);

}  // namespace trackline
