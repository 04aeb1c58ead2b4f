#include "bench/tracking/harness/visp_runner.h"

#include <algorithm>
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
  for (int y = 0; y < g.rows; ++y) std::copy_n(g.ptr<uchar>(y), g.cols, image[y]);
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

// Triangles covering exactly the mask's pixels: the runs of each row, with runs repeated on the
// following rows merged into one rectangle (a rectangular mask gives two triangles).
std::vector<vpImagePoint> zone_of(const cv::Mat& mask) {
  struct Run {
    int x0, x1, y0;
  };
  std::vector<vpImagePoint> triangles;
  const auto close = [&](const Run& r, int y1) {
    const double l = r.x0, t = r.y0, rt = r.x1, b = y1;
    for (const auto& p : {vpImagePoint(t, l), vpImagePoint(t, rt), vpImagePoint(b, rt), vpImagePoint(t, l),
                          vpImagePoint(b, rt), vpImagePoint(b, l)})
      triangles.push_back(p);
  };
  std::vector<Run> open;
  for (int y = 0; y <= mask.rows; ++y) {
    std::vector<std::pair<int, int>> runs;
    for (int x = 0; y < mask.rows && x < mask.cols; ++x) {
      if (!mask.at<uchar>(y, x)) continue;
      const int x0 = x;
      while (x + 1 < mask.cols && mask.at<uchar>(y, x + 1)) ++x;
      runs.emplace_back(x0, x);
    }
    std::vector<Run> still;
    for (const Run& r : open) {
      const bool continues = std::find(runs.begin(), runs.end(), std::pair<int, int>(r.x0, r.x1)) != runs.end();
      if (continues) still.push_back(r);
      else close(r, y - 1);
    }
    // Plain names, not a structured binding: clang 14 cannot capture those.
    for (const auto& run : runs) {
      const int x0 = run.first;
      const int x1 = run.second;
      const bool known = std::any_of(still.begin(), still.end(), [&](const Run& r) { return r.x0 == x0 && r.x1 == x1; });
      if (!known) still.push_back({x0, x1, y});
    }
    open = std::move(still);
  }
  return triangles;
}

}  // namespace

PlainResult run_visp(const std::vector<cv::Mat>& frames, int key, const cv::Mat& mask, int model, int levels) {
  using Clock = std::chrono::steady_clock;
  const auto ms_since = [](Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
  };
  const std::vector<vpImagePoint> zone = zone_of(mask);
  PlainResult r;
  r.tracked.assign(frames.size(), {0, 0, 1, 0, 0, 1});
  double ms = 0;
  for (int dir : {-1, 1}) {
    auto start = Clock::now();
    const vpImage<unsigned char> reference = to_visp(frames[key]);
    std::unique_ptr<vpTemplateTrackerWarp> warp = make_warp(model);
    vpTemplateTrackerSSDInverseCompositional tracker(warp.get());
    tracker.setSampling(1, 1);
    tracker.setLambda(0.001);
    tracker.setIterationMax(200);
    tracker.setPyramidal(levels, 0);
    tracker.initFromPoints(reference, zone, false);
    // The other trackers set their key frame up once for both directions.
    if (dir < 0) ms += ms_since(start);
    for (int f = key + dir; f >= 0 && f < static_cast<int>(frames.size()); f += dir) {
      start = Clock::now();
      tracker.track(to_visp(frames[f]));
      ms += ms_since(start);
      r.tracked[f] = affine_of(*warp, tracker.getp());
    }
  }
  r.ms_per_frame = ms / (frames.size() - 1);
  return r;
}

}  // namespace harness
