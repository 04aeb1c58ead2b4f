// ViSP's template tracker on a sequence. Its headers need C++17, so this side of the harness
// speaks only plain types.
#pragma once

#include <array>
#include <opencv2/core.hpp>
#include <vector>

namespace harness {

struct PlainResult {
  std::vector<std::array<double, 6>> tracked;  // x, y, xx, xy, yx, yy per frame
  double ms_per_frame = 0.0;
};

// model: 0 translation, 1 rigid, 2 rigid with scale, 3 affine. Tracks from frame key backward
// and forward over the zone of the mask's own pixels, at full resolution, coarse to fine over
// `levels` pyramid levels. The time covers converting the frames and setting up the key frame
// once, as the other trackers' times do.
PlainResult run_visp(const std::vector<cv::Mat>& frames, int key, const cv::Mat& mask, int model, int levels);

}  // namespace harness
