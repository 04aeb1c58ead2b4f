#include "trackline/internal/ruler_labels.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "widgets/pixel_math.h"

namespace trackline {

namespace {

constexpr int kLeastLabelSpacing = 45;
constexpr int kStepRounds = 5;

// The frames one label needs, taken up to 1, 2 or 5 times a power of ten.
double StepCandidate(double frames) {
  const double m = std::pow(10.0, std::ceil(std::log10(frames)));
  if (!(m > 1.0)) return 1.0;
  if (frames < 0.2 * m) return 0.2 * m;
  if (frames < 0.5 * m) return 0.5 * m;
  return m;
}

}  // namespace

std::string FormatLabel(int f, int start_frame) {
  char text[16];
  std::snprintf(text, sizeof text, "%02df", f + start_frame);
  return text;
}

int LabelStep(double first_visible, double scale, const std::function<std::string(int)>& label,
              const std::function<int(const std::string&)>& measure) {
  int step = 1;
  for (int round = 0; round < kStepRounds; ++round) {
    int spacing = kLeastLabelSpacing;
    const int base = MyFC::TruncToInt(std::ceil(first_visible)) / step;
    for (int k = 0; k < 5; ++k) spacing = std::max(spacing, measure(label(step * (base + k))) + 4);
    const double candidate = StepCandidate(std::abs(spacing / scale));
    if (candidate == step) break;
    step = MyFC::TruncToInt(candidate);
  }
  return step;
}

LabelRange VisibleLabels(const StripMapping& map, int width, int n, int step) {
  const int first = MyFC::TruncToInt(std::floor(map.F(0) / step)) * step;
  const int last = MyFC::TruncToInt(std::ceil(map.F(width) / step)) * step;
  return {std::max(first, 0), std::min(last, n)};
}

}  // namespace trackline
