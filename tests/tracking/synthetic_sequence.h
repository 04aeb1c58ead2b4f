// Image sequences with exact ground truth, built in memory: every frame is a smooth analytic
// texture seen through that frame's true transformation, so no resampler stands between the
// truth and the pixels.
#pragma once

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "image/bitmask.h"
#include "image/image.h"
#include "model/types/affine.h"
#include "tracking/frame_source.h"

namespace synthetic {

using Affine = types::basic_affine<double>;

// A quasi-periodic colour texture: sums of sinusoids with unrelated frequencies and directions.
struct Texture {
  double operator()(int channel, double x, double y) const {
    static const double waves[][4] = {
        {0.213, 0.071, 0.3, 31}, {-0.097, 0.181, 1.7, 27}, {0.143, -0.159, 2.9, 23},
        {0.051, 0.263, 4.1, 19}, {0.317, 0.113, 5.3, 13},  {-0.229, -0.041, 0.7, 17}};
    double v = 128.0;
    for (int k = 0; k < 6; ++k) {
      const double* w = waves[(k + channel * 2) % 6];
      v += w[3] * std::sin(w[0] * x * (1.0 + 0.1 * channel) + w[1] * y + w[2] + channel);
    }
    return v;
  }
};

// Frame f shows the texture moved by truth[f]: pixel (x, y) is the texture at truth[f]^-1(x, y).
class Sequence : public FrameSource {
 public:
  Sequence(unsigned width, unsigned height, std::map<int, Affine> truth)
      : width_(width), height_(height), truth_(std::move(truth)) {}

  std::string FileName(int frame) const override { return "frame" + std::to_string(frame); }
  std::shared_ptr<const img::image<img::bgra>> Load(int frame) override {
    const auto it = truth_.find(frame);
    if (it == truth_.end()) throw std::runtime_error("no frame " + std::to_string(frame));
    loads.push_back(frame);
    auto image = std::make_shared<img::image<img::bgra>>(size_of(frame).first, size_of(frame).second);
    const Affine inv = types::inverse(it->second);
    Texture texture;
    for (unsigned y = 0; y < image->height; ++y)
      for (unsigned x = 0; x < image->width; ++x) {
        const auto p = types::apply(inv, types::basic_point<double>{double(x), double(y)});
        const auto byte = [&](int c) {
          return static_cast<std::uint8_t>(std::lround(std::clamp(texture(c, p.x, p.y), 0.0, 255.0)));
        };
        image->rows[y][x] = {byte(0), byte(1), byte(2), 255};
      }
    return image;
  }
  void Prefetch(int frame) override { prefetched.push_back(frame); }

  // A frame of another size, to test that it is refused.
  void SetFrameSize(int frame, unsigned w, unsigned h) { sizes_[frame] = {w, h}; }

  std::vector<int> loads;
  std::vector<int> prefetched;

 private:
  std::pair<unsigned, unsigned> size_of(int frame) const {
    const auto it = sizes_.find(frame);
    return it == sizes_.end() ? std::pair{width_, height_} : it->second;
  }
  unsigned width_, height_;
  std::map<int, Affine> truth_;
  std::map<int, std::pair<unsigned, unsigned>> sizes_;
};

inline img::bitmask rectangle_mask(unsigned w, unsigned h, int left, int top, int right, int bottom) {
  img::bitmask m(w, h);
  m.fill(false);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x) m.set(x, y, true);
  return m;
}

// Root mean square over the mask's pixels of the distance between two mappings.
inline double rms_error(const img::bitmask& mask, const Affine& a, const Affine& b) {
  double sum = 0.0;
  unsigned n = 0;
  for (unsigned y = 0; y < mask.height; ++y)
    for (unsigned x = 0; x < mask.width; ++x) {
      if (!mask.get(x, y)) continue;
      const types::basic_point<double> p{double(x), double(y)};
      const auto pa = types::apply(a, p), pb = types::apply(b, p);
      sum += (pa.x - pb.x) * (pa.x - pb.x) + (pa.y - pb.y) * (pa.y - pb.y);
      ++n;
    }
  return std::sqrt(sum / n);
}

// The motion about a centre (cx, cy): rotation by angle_rad, scale, and an extra shear, then a
// translation; applied `steps` times.
inline Affine motion_about(double cx, double cy, double angle_rad, double scale, double shear, double tx,
                           double ty) {
  const double c = std::cos(angle_rad) * scale, s = std::sin(angle_rad) * scale;
  Affine m{0, 0, c, -s + shear, s, c};
  const auto centre = types::apply(m, types::basic_point<double>{cx, cy});
  m.x = cx - centre.x + tx;
  m.y = cy - centre.y + ty;
  return m;
}

}  // namespace synthetic
