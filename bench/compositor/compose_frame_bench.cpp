// Full-HD frames composed by compose_frame and, side by side, by OpenCV doing the same work:
// warpAffine with bilinear interpolation for each layer, then the blend with cv::Mat
// arithmetic; both on the same number of threads (the second argument: 1, 6 and the
// application's own default, compose_thread_count()), timed by the wall clock. Four cases: an affine bilinear underlay alone; plus an affine bilinear "Premultiplied"
// overlay at opacity 0.5; plus a bilinear mask tint; the overlay alone at opacity 1, the
// default a user renders with.
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cmath>

#include "compositor/compose_frame.h"
#include "compositor/internal/row_bands.h"

namespace {

constexpr std::uint32_t kWidth = 1920, kHeight = 1080;
enum Case { kUnderlay = 0, kOverlay = 1, kMaskTint = 2, kFullOpacity = 3 };

bool has_overlay(Case c) { return c != kUnderlay; }
bool has_mask(Case c) { return c == kMaskTint; }
float opacity_of(Case c) { return c == kFullOpacity ? 1.0f : 0.5f; }

using Affine = types::basic_affine<double>;

Affine rotation(double degrees, double scale, double tx, double ty) {
  const double a = degrees * 3.14159265358979323846 / 180;
  return {tx, ty, scale * std::cos(a), -scale * std::sin(a), scale * std::sin(a), scale * std::cos(a)};
}

const Affine kUnderlayMove = rotation(3, 1.02, -20, -35);
const Affine kOverlayMove = rotation(-8, 0.9, 400, 250);
const Affine kMaskMove = rotation(5, 1.01, 10, -12);
const img::bgra kBackground{40, 80, 120, 0};
const img::bgra kMaskColor{255, 64, 0, 0};

img::image<img::bgra> pattern(std::uint32_t w, std::uint32_t h, bool with_alpha) {
  img::image<img::bgra> f(w, h);
  for (std::uint32_t y = 0; y < h; ++y) {
    for (std::uint32_t x = 0; x < w; ++x) {
      const auto a = static_cast<std::uint8_t>(with_alpha ? (x * 7 + y * 3) % 256 : 255);
      f.rows[y][x] = {static_cast<std::uint8_t>(std::min<unsigned>(a, (x * 13) % 256)),
                      static_cast<std::uint8_t>(std::min<unsigned>(a, (y * 5) % 256)),
                      static_cast<std::uint8_t>(std::min<unsigned>(a, (x + y) % 256)), a};
    }
  }
  return f;
}

img::bitmask ellipse_mask(std::uint32_t w, std::uint32_t h) {
  img::bitmask m(w, h);
  m.fill(false);
  for (std::uint32_t y = 0; y < h; ++y) {
    for (std::uint32_t x = 0; x < w; ++x) {
      const double u = (x - w / 2.0) / (w / 3.0), v = (y - h / 2.0) / (h / 3.0);
      m.set(x, y, u * u + v * v < 1);
    }
  }
  return m;
}

struct Layers {
  img::image<img::bgra> underlay = pattern(kWidth, kHeight, false);
  img::image<img::bgra> overlay = pattern(1280, 720, true);
  img::bitmask mask = ellipse_mask(kWidth, kHeight);
};

const Layers& layers() {
  static const Layers l;
  return l;
}

void BM_ComposeFrame(benchmark::State& state) {
  const auto which = static_cast<Case>(state.range(0));
  set_compose_threads(static_cast<unsigned>(state.range(1)));
  const Layers& l = layers();
  img::image<img::bgra> target(kWidth, kHeight);
  MergeDetails r;
  r.Underlay = true;
  r.Overlay = has_overlay(which);
  r.Mask = has_mask(which);
  r.Background = kBackground;
  r.OverlayOpacity = opacity_of(which);
  r.MaskColor = kMaskColor;
  r.MaskOpacity = 0.4f;
  r.Interpolation = 1;
  r.Width = kWidth;
  r.Height = kHeight;
  r.AlphaInterpretation = AlphaInterpretation::Premultiplied;
  const CompositeSources sources{&target, &l.underlay, kUnderlayMove, &l.overlay, kOverlayMove,
                                 r.AlphaInterpretation, &l.mask, kMaskMove};
  for (auto _ : state) {
    compose_frame(sources, r);
    benchmark::DoNotOptimize(target.data);
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

cv::Mat wrap(const img::image<img::bgra>& f) {
  return cv::Mat(static_cast<int>(f.height), static_cast<int>(f.width), CV_8UC4, f.data, f.stride);
}

cv::Mat matrix(const Affine& t) { return (cv::Mat_<double>(2, 3) << t.xx, t.xy, t.x, t.yx, t.yy, t.y); }

void BM_OpenCV(benchmark::State& state) {
  cv::setNumThreads(static_cast<int>(state.range(1)));
  const auto which = static_cast<Case>(state.range(0));
  const Layers& l = layers();
  const cv::Size size(kWidth, kHeight);
  const cv::Mat underlay = wrap(l.underlay), overlay = wrap(l.overlay);
  cv::Mat mask8(static_cast<int>(kHeight), static_cast<int>(kWidth), CV_8U);
  for (std::uint32_t y = 0; y < kHeight; ++y) {
    for (std::uint32_t x = 0; x < kWidth; ++x) mask8.at<std::uint8_t>(y, x) = l.mask.get(x, y) ? 255 : 0;
  }
  const float op = opacity_of(which), mask_opacity = 0.4f;
  cv::Mat wu, wo, wm, uf, of, alpha, t, t4, w, w4, out;
  for (auto _ : state) {
    cv::warpAffine(underlay, wu, matrix(kUnderlayMove), size, cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                   cv::Scalar(kBackground.b, kBackground.g, kBackground.r, kBackground.a));
    if (has_overlay(which)) {
      cv::warpAffine(overlay, wo, matrix(kOverlayMove), size, cv::INTER_LINEAR, cv::BORDER_CONSTANT,
                     cv::Scalar::all(0));
      wo.convertTo(of, CV_32F, op);
      cv::extractChannel(of, alpha, 3);
      alpha.convertTo(t, CV_32F, -1.0 / 255, 1.0);
      cv::merge(std::vector<cv::Mat>{t, t, t, t}, t4);
      wu.convertTo(uf, CV_32F);
      cv::multiply(uf, t4, uf);
      uf += of;
      if (has_mask(which)) {
        cv::warpAffine(mask8, wm, matrix(kMaskMove), size, cv::INTER_LINEAR, cv::BORDER_CONSTANT, 0);
        wm.convertTo(w, CV_32F, mask_opacity / 255.0);
        cv::merge(std::vector<cv::Mat>{w, w, w, w}, w4);
        cv::multiply(uf, cv::Scalar::all(1.0) - w4, uf);
        cv::Mat tint;
        cv::multiply(w4, cv::Scalar(kMaskColor.b, kMaskColor.g, kMaskColor.r, kMaskColor.a), tint);
        uf += tint;
      }
      uf.convertTo(out, CV_8U);
    }
    benchmark::DoNotOptimize(wu.data);
    benchmark::DoNotOptimize(out.data);
  }
  state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}

void cases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"case", "threads"})
      ->ArgsProduct({{kUnderlay, kOverlay, kMaskTint, kFullOpacity}, {1, 6, std::int64_t{composite::compose_thread_count()}}})
      ->UseRealTime()
      ->Unit(benchmark::kMillisecond);
}

BENCHMARK(BM_ComposeFrame)->Apply(cases);
BENCHMARK(BM_OpenCV)->Apply(cases);

}  // namespace
