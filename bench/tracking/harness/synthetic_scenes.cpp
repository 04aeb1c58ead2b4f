#include "bench/tracking/harness/synthetic_scenes.h"

#include <algorithm>
#include <cmath>
#include <opencv2/core/utility.hpp>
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
    case Motion::wander: {
      // Bounded, so that a long sequence stays in the frame and what grows is drift.
      const double k = 2 * M_PI * t;
      return about_centre(cx, cy, 4.0 * M_PI / 180 * std::sin(k / 90), 1.0 + 0.06 * std::sin(k / 130), 0.0,
                          0.05 * cx * std::sin(k / 100), 0.05 * cy * std::sin(k / 70));
    }
  }
  return {};
}

// Keys' cubic convolution kernel with a = -0.5: it reproduces polynomials up to the second
// degree, so a resampled ramp has no offset at any fractional position.
double keys(double t) {
  t = std::abs(t);
  if (t < 1) return (1.5 * t - 2.5) * t * t + 1;
  if (t < 2) return ((-0.5 * t + 2.5) * t - 4) * t + 2;
  return 0;
}

int reflect_101(int i, int n) {
  if (n == 1) return 0;
  while (i < 0 || i >= n) i = i < 0 ? -i : 2 * n - 2 - i;
  return i;
}

// src: doubles with any number of channels; src_to_dst maps source positions (pixel k at k)
// to target positions. The border reflects as OpenCV's BORDER_REFLECT_101.
cv::Mat warp_keys(const cv::Mat& src, const Affine& src_to_dst, int w, int h) {
  CV_Assert(src.depth() == CV_64F);
  const int channels = src.channels();
  const Affine inv = types::inverse(src_to_dst);
  cv::Mat out(h, w, src.type());
  cv::parallel_for_(cv::Range(0, h), [&](const cv::Range& rows) {
    for (int y = rows.start; y < rows.end; ++y) {
      double* o = out.ptr<double>(y);
      for (int x = 0; x < w; ++x) {
        const auto p = types::apply(inv, types::basic_point<double>{double(x), double(y)});
        const int i0 = static_cast<int>(std::floor(p.x)), j0 = static_cast<int>(std::floor(p.y));
        const double fx = p.x - i0, fy = p.y - j0;
        double wx[4], wy[4];
        int ix[4], iy[4];
        for (int k = 0; k < 4; ++k) {
          wx[k] = keys(fx - (k - 1));
          wy[k] = keys(fy - (k - 1));
          ix[k] = reflect_101(i0 + k - 1, src.cols);
          iy[k] = reflect_101(j0 + k - 1, src.rows);
        }
        for (int c = 0; c < channels; ++c) {
          double v = 0;
          for (int b = 0; b < 4; ++b) {
            const double* row = src.ptr<double>(iy[b]);
            double r = 0;
            for (int a = 0; a < 4; ++a) r += wx[a] * row[ix[a] * channels + c];
            v += wy[b] * r;
          }
          o[x * channels + c] = v;
        }
      }
    }
  });
  return out;
}

cv::Mat load(const std::string& path) {
  cv::Mat m = cv::imread(path, cv::IMREAD_COLOR);
  if (m.empty()) throw std::runtime_error("cannot read " + path);
  cv::Mat d;
  m.convertTo(d, CV_64FC3);
  return d;
}

// Photo coordinates to key-frame coordinates: the photo scaled to cover the frame, centred.
Affine placement(const cv::Mat& photo, int w, int h, double margin) {
  const double s = std::max(double(w) / photo.cols, double(h) / photo.rows) * margin;
  return {(w - s * photo.cols) / 2, (h - s * photo.rows) / 2, s, 0, 0, s};
}

cv::Mat render(const cv::Mat& photo, const Affine& placed, const Affine& motion, int w, int h) {
  return warp_keys(photo, types::compose(motion, placed), w, h);
}

void add_noise(cv::Mat& frame, cv::RNG& rng, double sigma) {
  cv::Mat noise(frame.size(), frame.type());
  rng.fill(noise, cv::RNG::NORMAL, 0, sigma);
  frame += noise;
}

// An opaque textured bar, 30% of the region wide, over the whole height of the frame.
void occlude(cv::Mat& frame, const cv::Mat& texture, const cv::Rect& region, int left) {
  const int bar = region.width * 3 / 10;
  const cv::Rect r = cv::Rect(left, 0, bar, frame.rows) & cv::Rect(0, 0, frame.cols, frame.rows);
  if (!r.empty()) texture(r).copyTo(frame(r));
}

// A patch of another textured photograph, 30% of the region wide and as high as it, on the key
// frame in the middle of the region and sliding across it with its own texture, 6 px a frame
// at 640 wide: the patch's motion competes with the region's for the region's pixels.
void slide_patch(cv::Mat& frame, const cv::Mat& texture, const cv::Rect& region, int t) {
  const int bar = region.width * 3 / 10;
  const cv::Rect source(region.x + (region.width - bar) / 2, region.y, bar, region.height);
  const cv::Rect target = source + cv::Point(6 * t * frame.cols / 640, 0);
  const cv::Rect inside = target & cv::Rect(0, 0, frame.cols, frame.rows);
  if (!inside.empty()) texture(inside - target.tl() + source.tl()).copyTo(frame(inside));
}

struct Inputs {
  cv::Mat photo, backdrop, occluder, patch;
  Affine placed, backdrop_placed;
};

void disturb(cv::Mat& frame, const Scene& scene, const Inputs& in, const cv::Rect& region, int f, int key,
             cv::RNG& rng) {
  const int t = f - key, w = scene.width, h = scene.height;
  const double cx = w / 2.0, cy = h / 2.0;
  const int speed = std::max(1, region.width / scene.frames);
  switch (scene.disturbance) {
    case Disturbance::none:
    case Disturbance::jpeg:
      break;
    case Disturbance::noise:
      add_noise(frame, rng, 6.0);
      break;
    case Disturbance::gain:
      frame *= 0.8 + 0.4 * f / std::max(1, scene.frames - 1);
      break;
    case Disturbance::blur:
      // Symmetric, so that the blurred content keeps its place.
      cv::blur(frame, frame, cv::Size(9, 1), cv::Point(-1, -1), cv::BORDER_REFLECT_101);
      break;
    case Disturbance::occluder_after:
      if (t > 0) occlude(frame, in.occluder, region, region.x - region.width * 3 / 10 + 2 * speed * t);
      break;
    case Disturbance::occluder_key:
      occlude(frame, in.occluder, region, region.x + region.width * 7 / 20 + speed * t);
      break;
    case Disturbance::sliding_patch:
      slide_patch(frame, in.patch, region, t);
      break;
    case Disturbance::foreground: {
      // The region is a card of the photo moving over a backdrop that moves otherwise.
      const Affine back = trajectory(Motion::rigid, -t, cx, cy);
      const cv::Mat base = render(in.backdrop, in.backdrop_placed, back, w, h);
      cv::Mat card = cv::Mat::zeros(h, w, CV_64F);
      card(region).setTo(1.0);
      const cv::Mat alpha = warp_keys(card, trajectory(scene.motion, t, cx, cy), w, h);
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
          const double a = std::clamp(alpha.at<double>(y, x), 0.0, 1.0);
          frame.at<cv::Vec3d>(y, x) = a * frame.at<cv::Vec3d>(y, x) + (1 - a) * base.at<cv::Vec3d>(y, x);
        }
      break;
    }
  }
}

}  // namespace

Sequence make_sequence(const Scene& scene, const std::string& photos) {
  const int w = scene.width, h = scene.height;
  const double cx = w / 2.0, cy = h / 2.0;
  Inputs in;
  in.photo = load(photos + "/" + scene.photo + ".png");
  in.backdrop = load(photos + "/coffee.png");
  in.placed = placement(in.photo, w, h, 1.4);
  in.backdrop_placed = placement(in.backdrop, w, h, 1.4);
  const cv::Mat brick = load(photos + "/brick.png");
  in.occluder = render(brick, placement(brick, w, h, 1.0), {}, w, h);
  if (scene.disturbance == Disturbance::sliding_patch) {
    const cv::Mat gravel = load(photos + "/gravel.png");
    in.patch = render(gravel, placement(gravel, w, h, 1.0), {}, w, h);
  }
  // The leaving region starts near the right edge, so that about half of it is gone at the end.
  const int left = scene.motion == Motion::leaving ? w * 11 / 20 : w * 3 / 10;
  const cv::Rect region(left, h * 3 / 10, w * 2 / 5, h * 2 / 5);
  Sequence seq;
  seq.key = scene.frames / 2;
  seq.mask = cv::Mat::zeros(h, w, CV_8U);
  seq.mask(region).setTo(255);
  cv::RNG rng(12345);
  for (int f = 0; f < scene.frames; ++f) {
    const Affine motion = trajectory(scene.motion, f - seq.key, cx, cy);
    cv::Mat frame = render(in.photo, in.placed, motion, w, h);
    disturb(frame, scene, in, region, f, seq.key, rng);
    add_noise(frame, rng, 2.0);  // the camera's own noise, on every case
    cv::Mat bytes;
    frame.convertTo(bytes, CV_8UC3);
    if (scene.disturbance == Disturbance::jpeg) {
      std::vector<uchar> coded;
      cv::imencode(".jpg", bytes, coded, {cv::IMWRITE_JPEG_QUALITY, 60});
      bytes = cv::imdecode(coded, cv::IMREAD_COLOR);
    }
    seq.frames.push_back(bytes);
    seq.truth.push_back(motion);
  }
  return seq;
}

double ramp_shift_error() {
  const double gx = 0.37, gy = 0.21;
  cv::Mat ramp(64, 64, CV_64F);
  for (int y = 0; y < ramp.rows; ++y)
    for (int x = 0; x < ramp.cols; ++x) ramp.at<double>(y, x) = 5 + gx * x + gy * y;
  double worst = 0;
  for (double d : {0.0, 0.1, 0.25, 0.37, 0.5, 0.73, 0.9}) {
    const double dx = d, dy = 1 - d;
    const cv::Mat shifted = warp_keys(ramp, {dx, dy, 1, 0, 0, 1}, ramp.cols, ramp.rows);
    // Away from the reflected border, the value along the gradient tells where the ramp lies.
    for (int y = 4; y < ramp.rows - 4; ++y)
      for (int x = 4; x < ramp.cols - 4; ++x) {
        const double expected = 5 + gx * (x - dx) + gy * (y - dy);
        worst = std::max(worst, std::abs(shifted.at<double>(y, x) - expected) / std::hypot(gx, gy));
      }
  }
  return worst;
}

}  // namespace harness
