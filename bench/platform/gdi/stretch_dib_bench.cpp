// A 1920 x 1080 frame drawn by StretchDIBits as the view draws it (HALFTONE when halved,
// COLORONCOLOR when doubled), beside OpenCV's single-threaded resize with the matching
// interpolation (INTER_AREA, INTER_NEAREST) on the same pixels.
#include <benchmark/benchmark.h>

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/gdi/device_context.h"

namespace {

constexpr int width = 1920;
constexpr int height = 1080;

const std::vector<std::uint8_t>& frame() {
  static const std::vector<std::uint8_t> pixels = [] {
    std::vector<std::uint8_t> p(static_cast<std::size_t>(width) * height * 4);
    std::mt19937 random(1);
    for (auto& v : p) v = static_cast<std::uint8_t>(random());
    return p;
  }();
  return pixels;
}

void BM_StretchDIBits(benchmark::State& state) {
  const int mode = static_cast<int>(state.range(0));
  const int out_w = mode == gdi::HALFTONE ? width / 2 : width * 2;
  const int out_h = mode == gdi::HALFTONE ? height / 2 : height * 2;
  gdi::bitmap_info info{};
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biBitCount = 32;
  gdi::surface target(out_w, out_h);
  gdi::device_context dc(target);
  gdi::SetStretchBltMode(dc, mode);
  for (auto _ : state) {
    gdi::StretchDIBits(dc, 0, 0, out_w, out_h, 0, 0, width, height, frame().data(), &info, gdi::DIB_RGB_COLORS,
                       gdi::SRCCOPY);
    benchmark::DoNotOptimize(target.row(0));
  }
  state.SetLabel(mode == gdi::HALFTONE ? "HALFTONE halved" : "COLORONCOLOR doubled");
}

void BM_OpenCV_resize(benchmark::State& state) {
  cv::setNumThreads(1);
  const bool halve = state.range(0) == gdi::HALFTONE;
  const cv::Mat source(height, width, CV_8UC4, const_cast<std::uint8_t*>(frame().data()));
  cv::Mat out;
  const cv::Size size = halve ? cv::Size(width / 2, height / 2) : cv::Size(width * 2, height * 2);
  for (auto _ : state) {
    cv::resize(source, out, size, 0, 0, halve ? cv::INTER_AREA : cv::INTER_NEAREST);
    benchmark::DoNotOptimize(out.data);
  }
  state.SetLabel(halve ? "INTER_AREA halved" : "INTER_NEAREST doubled");
}

BENCHMARK(BM_StretchDIBits)->Arg(gdi::HALFTONE)->Arg(gdi::COLORONCOLOR)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenCV_resize)->Arg(gdi::HALFTONE)->Arg(gdi::COLORONCOLOR)->Unit(benchmark::kMillisecond);

}  // namespace
