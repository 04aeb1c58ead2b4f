#include "bench/tracking/harness/visp_runner.h"

#include <chrono>
#include <memory>
#include <opencv2/imgproc.hpp>
#include <visp3/core/vpImage.h>
#include <visp3/core/vpImagePoint.h>
#include <visp3/tt/vpTemplateTrackerSSDInverseCompositional.h>
#include <visp3/tt/vpTemplateTrackerWarpAffine.h>
#include <visp3/tt/vpTemplateTrackerWarpRT.h>
#include <visp3/tt/vpTemplateTrackerWarpSRT.h>
#include <visp3/tt/vpTemplateTrackerWarpTranslation.h>

namespace harness {
namespace {

vpImage<unsigned char> to_visp(const cv::Mat& bgr) {
  cv::Mat g;
  cv::cvtColor(bgr, g, cv::COLOR_BGR2GRAY);
  vpImage<unsigned char> image(g.rows, g.cols);
  for (int y = 0; y < g.rows; ++y)
    for (int x = 0; x < g.cols; ++x) image[y][x] = g.at<uchar>(y, x);
  return image;
}

std::unique_ptr<vpTemplateTrackerWarp> make_warp(int model) {
  switch (model) {
    case 0: return std::make_unique<vpTemplateTrackerWarpTranslation>();
    case 1: return std::make_unique<vpTemplateTrackerWarpRT>();
    case 2: return std::make_unique<vpTemplateTrackerWarpSRT>();
    default: return std::make_unique<vpTemplateTrackerWarpAffine>();
  }
}

// The affine map of the warp with parameters p, read off three points.
std::array<double, 6> affine_of(vpTemplateTrackerWarp& warp, const vpColVector& p) {
  const auto map = [&](double u, double v) {
    vpColVector x1(2), x2(2);
    x1[0] = u, x1[1] = v;
    warp.warpX(x1, x2, p);
    return std::pair<double, double>{x2[0], x2[1]};
  };
  const auto o = map(0, 0), u = map(100, 0), v = map(0, 100);
  return {o.first, o.second, (u.first - o.first) / 100, (v.first - o.first) / 100,
          (u.second - o.second) / 100, (v.second - o.second) / 100};
}

}  // namespace

PlainResult run_visp(const std::vector<cv::Mat>& frames, int key, const cv::Mat& mask, int model) {
  const cv::Rect box = cv::boundingRect(mask);
  const vpImage<unsigned char> reference = to_visp(frames[key]);
  PlainResult r;
  r.tracked.assign(frames.size(), {0, 0, 1, 0, 0, 1});
  double ms = 0;
  for (int dir : {-1, 1}) {
    std::unique_ptr<vpTemplateTrackerWarp> warp = make_warp(model);
    vpTemplateTrackerSSDInverseCompositional tracker(warp.get());
    tracker.setSampling(2, 2);
    tracker.setLambda(0.001);
    tracker.setIterationMax(200);
    tracker.setPyramidal(2, 1);
    const double l = box.x, t = box.y, rt = box.x + box.width - 1, b = box.y + box.height - 1;
    const std::vector<vpImagePoint> corners = {vpImagePoint(t, l), vpImagePoint(t, rt), vpImagePoint(b, rt),
                                               vpImagePoint(t, l), vpImagePoint(b, rt), vpImagePoint(b, l)};
    tracker.initFromPoints(reference, corners, false);
    for (int f = key + dir; f >= 0 && f < static_cast<int>(frames.size()); f += dir) {
      const vpImage<unsigned char> image = to_visp(frames[f]);
      const auto start = std::chrono::steady_clock::now();
      tracker.track(image);
      ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
      r.tracked[f] = affine_of(*warp, tracker.getp());
    }
  }
  r.ms_per_frame = ms / (frames.size() - 1);
  return r;
}

}  // namespace harness
