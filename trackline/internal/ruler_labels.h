#pragma once
// The time ruler's labels: the frame numbers the user sees, and a spacing of 1, 2 or 5 times a
// power of ten frames that leaves every label at least 45 pixels and its own width plus 4.
#include <functional>
#include <string>

#include "trackline/internal/frame_mapping.h"

namespace trackline {

// Frame f as the user counts it from the composition's start frame: "07f", "125f".
std::string FormatLabel(int f, int start_frame);

// The label step in frames. `label` gives the text of a frame, `measure` its width in pixels.
int LabelStep(double first_visible, double scale, const std::function<std::string(int)>& label,
              const std::function<int(const std::string&)>& measure);

// The labelled frames of a strip `width` pixels wide over a composition of n frames, multiples
// of the step from `first` to `last` inclusive.
struct LabelRange {
  int first = 0;
  int last = 0;
};
LabelRange VisibleLabels(const StripMapping& map, int width, int n, int step);

}  // namespace trackline
