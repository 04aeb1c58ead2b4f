#include "bench/tracking/harness/synthetic_scenes.h"

#include <cmath>
#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>
#include <stdexcept>

namespace harness {
namespace {

Affine about_centre(double cx, double cy, double angle_rad, double scale, double shear, double tx, double ty) {
  const double c = std::cos(angle_rad) * scale, s = std::sin(angle_rad) * scale;
  Affine m{0, 0, c, -s + shear, s, c};
  const auto p = types::apply(m, types::basic_point<double>{cx, cy});
  m.x = cx - p.x + tx;
  m.y = cy - p.y + ty;
  return m;
}

Affine power(const Affine& step, int n) {
  return n >= 0 ? types::affine_power(step, n) : types::affine_power(types::inverse(step), -n);
}

// The transformation of frame offset t from the key frame.
Affine trajectory(Motion motion, int t, double cx, double cy) {
  switch (motion) {
    case Motion::translation:
      return {0.73 * t, -0.41 * t, 1, 0, 0, 1};
    case Motion::rigid:
      return power(about_centre(cx, cy, 0.6 * M_PI / 180, 1.0, 0.0, 0.5, 0.3), t);
    case Motion::rigid_scale:
      return power(about_centre(cx, cy, 0.4 * M_PI / 180, 1.006, 0.0, -0.45, 0.35), t);
    case Motion::affine:
      return power(about_centre(cx, cy, 0.3 * M_PI / 180, 1.004, 0.004, 0.55, -0.25), t);
    case Motion::acceleration:
      return {0.4 * t + 0.03 * t * t, -0.2 * t + 0.02 * t * t, 1, 0, 0, 1};
    case Motion::leaving:
      return {12.0 * t, 0.5 * t, 1, 0, 0, 1};
  }
  return {};
}

cv::Mat to_mat(const Affine& a) { return (cv::Mat_<double>(2, 3) << a.xx, a.xy, a.x, a.yx, a.yy, a.y); }

cv::Mat load(const std::string& path) {
  cv::Mat m = cv::imread(path, cv::IMREAD_COLOR);
  if (m.empty()) throw std::runtime_error("cannot read " + path);
  return m;
}

// Photo coordinates to key-frame coordinates: the photo scaled to cover the frame, centred.
Affine placement(const cv::Mat& photo, int w, int h, double margin) {
  const double s = std::max(double(w) / photo.cols, double(h) / photo.rows) * margin;
  return {(w - s * photo.cols) / 2, (h - s * photo.rows) / 2, s, 0, 0, s};
}

cv::Mat render(const cv::Mat& photo, const Affine& placed, const Affine& motion, int w, int h) {
  cv::Mat out;
  cv::warpAffine(photo, out, to_mat(types::compose(motion, placed)), cv::Size(w, h), cv::INTER_CUBIC,
                 cv::BORDER_REFLECT_101);
  return out;
}

}  // namespace

Sequence make_sequence(const Scene& scene, const std::string& photos) {
  const int w = scene.width, h = scene.height;
  const double cx = w / 2.0, cy = h / 2.0;
  const cv::Mat photo = load(photos + "/astronaut.png");
  const cv::Mat backdrop = load(photos + "/coffee.png");
  const Affine placed = placement(photo, w, h, 1.4), backdrop_placed = placement(backdrop, w, h, 1.4);
  // The leaving region starts near the right edge, so that a third of it is gone at the end.
  const int left = scene.motion == Motion::leaving ? w * 11 / 20 : w * 3 / 10;
  const cv::Rect region(left, h * 3 / 10, w * 2 / 5, h * 2 / 5);
  Sequence seq;
  seq.key = scene.frames / 2;
  seq.mask = cv::Mat::zeros(h, w, CV_8U);
  seq.mask(region).setTo(255);
  cv::RNG rng(12345);
  for (int f = 0; f < scene.frames; ++f) {
    const int t = f - seq.key;
    const Affine motion = trajectory(scene.motion, t, cx, cy);
    cv::Mat frame = render(photo, placed, motion, w, h);
    switch (scene.disturbance) {
      case Disturbance::none:
        break;
      case Disturbance::noise: {
        cv::Mat noise(frame.size(), CV_16SC3);
        rng.fill(noise, cv::RNG::NORMAL, 0, 6);
        cv::Mat wide;
        frame.convertTo(wide, CV_16SC3);
        cv::add(wide, noise, wide);
        wide.convertTo(frame, CV_8UC3);
        break;
      }
      case Disturbance::jpeg: {
        std::vector<uchar> bytes;
        cv::imencode(".jpg", frame, bytes, {cv::IMWRITE_JPEG_QUALITY, 60});
        frame = cv::imdecode(bytes, cv::IMREAD_COLOR);
        break;
      }
      case Disturbance::gain:
        frame.convertTo(frame, CV_8UC3, 1.0 + 0.012 * t, 2.0 * t);
        break;
      case Disturbance::occluder: {
        // A grey bar crossing the region, a sixth of its width, moving on its own.
        const int bar = region.width / 6;
        const int x = region.x + region.width / 2 + 6 * t - bar / 2;
        cv::rectangle(frame, cv::Rect(x, 0, bar, h), cv::Scalar(128, 128, 128), cv::FILLED);
        break;
      }
      case Disturbance::foreground: {
        // The region is a card of the photo moving over a backdrop that moves otherwise.
        const Affine back = trajectory(Motion::rigid, -t, cx, cy);
        cv::Mat base = render(backdrop, backdrop_placed, back, w, h);
        cv::Mat card = cv::Mat::zeros(h, w, CV_32F);
        card(region).setTo(1.0f);
        cv::Mat alpha;
        cv::warpAffine(card, alpha, to_mat(motion), cv::Size(w, h), cv::INTER_LINEAR, cv::BORDER_CONSTANT);
        cv::Mat fg, bg, a3;
        frame.convertTo(fg, CV_32FC3);
        base.convertTo(bg, CV_32FC3);
        cv::cvtColor(alpha, a3, cv::COLOR_GRAY2BGR);
        cv::Mat mixed = fg.mul(a3) + bg.mul(cv::Scalar::all(1.0) - a3);
        mixed.convertTo(frame, CV_8UC3);
        break;
      }
    }
    seq.frames.push_back(frame);
    seq.truth.push_back(motion);
  }
  return seq;
}

}  // namespace harness
