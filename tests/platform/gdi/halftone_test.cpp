#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <vector>

#include "platform/gdi/device_context.h"
#include "tests/platform/gdi/pillow_reference.h"

namespace {

// A w x h 32-bit DIB, top row first: random pixels, or gentle gradients.
struct test_dib {
  gdi::bitmap_info info{};
  std::vector<std::uint8_t> bits;

  test_dib(int w, int h, bool random_pixels) {
    info.bmiHeader.biWidth = w;
    info.bmiHeader.biHeight = -h;
    info.bmiHeader.biBitCount = 32;
    std::mt19937 random(7);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const auto smooth = {static_cast<std::uint8_t>(2 * x), static_cast<std::uint8_t>(3 * y),
                             static_cast<std::uint8_t>(100 + x - y)};
        for (std::uint8_t v : smooth) bits.push_back(random_pixels ? static_cast<std::uint8_t>(random()) : v);
        bits.push_back(255);
      }
  }
  [[nodiscard]] int width() const { return info.bmiHeader.biWidth; }
  [[nodiscard]] int height() const { return -info.bmiHeader.biHeight; }

  gdi::surface halftone(int w, int h) const {
    gdi::surface s(w, h);
    gdi::device_context dc(s);
    gdi::SetStretchBltMode(dc, gdi::HALFTONE);
    gdi::StretchDIBits(dc, 0, 0, w, h, 0, 0, width(), height(), bits.data(), &info, gdi::DIB_RGB_COLORS, gdi::SRCCOPY);
    return s;
  }

  // Pillow's box resize of the same picture, as RGB bytes.
  std::vector<std::uint8_t> pillow_box(int w, int h) const {
    const auto folder = std::filesystem::temp_directory_path() / ("gdi_halftone_" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    const auto in = folder / "in.rgb", out = folder / "out.rgb";
    {
      std::ofstream file(in, std::ios::binary);
      for (std::size_t i = 0; i < bits.size(); i += 4) file << bits[i + 2] << bits[i + 1] << bits[i];
    }
    gdi_testing::run_pillow_reference({"resize", std::to_string(width()), std::to_string(height()), std::to_string(w),
                                       std::to_string(h), in.string(), out.string()});
    std::ifstream file(out, std::ios::binary);
    std::vector<std::uint8_t> rgb((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::filesystem::remove_all(folder);
    return rgb;
  }
};

// Pillow's box averages the source pixels whose centres lie under a destination pixel, with equal
// weights; HALFTONE weights each by the part of it that is covered. The two agree exactly where
// the sizes divide, on any picture, and within rounding on a smooth one at any ratio.
TEST(Halftone, AveragesAsPillowsBoxResizeWithinOne) {
  const test_dib noise(60, 36, true), smooth(60, 36, false);
  const struct {
    const test_dib& dib;
    int w, h;
  } sizes[] = {{noise, 30, 18}, {noise, 20, 12}, {noise, 60, 9}, {noise, 1, 1}, {smooth, 17, 11},
               {smooth, 7, 5},  {smooth, 45, 30}, {smooth, 90, 50}};
  for (const auto& size : sizes) {
    SCOPED_TRACE(testing::Message() << size.w << "x" << size.h << (&size.dib == &noise ? " noise" : " smooth"));
    const test_dib& dib = size.dib;
    const gdi::surface ours = dib.halftone(size.w, size.h);
    const std::vector<std::uint8_t> theirs = dib.pillow_box(size.w, size.h);
    ASSERT_EQ(theirs.size(), static_cast<std::size_t>(size.w * size.h * 3));
    int worst = 0;
    for (int y = 0; y < size.h; ++y)
      for (int x = 0; x < size.w; ++x) {
        const gdi::surface_pixel p = ours.pixel(x, y);
        const std::uint8_t* q = &theirs[static_cast<std::size_t>((y * size.w + x) * 3)];
        worst = std::max({worst, std::abs(p.r - q[0]), std::abs(p.g - q[1]), std::abs(p.b - q[2])});
      }
    EXPECT_LE(worst, 1);
  }
}

TEST(Halftone, EqualSizesCopyExactlyAndHalvingAveragesFourPixels) {
  const test_dib dib(9, 6, true);
  const gdi::surface copy = dib.halftone(9, 6);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 9; ++x) {
      const std::uint8_t* p = &dib.bits[static_cast<std::size_t>((y * 9 + x) * 4)];
      ASSERT_EQ(copy.pixel(x, y), (gdi::surface_pixel{p[0], p[1], p[2], p[3]})) << x << "," << y;
    }

  gdi::bitmap_info info{};
  info.bmiHeader.biWidth = 2;
  info.bmiHeader.biHeight = -2;
  info.bmiHeader.biBitCount = 32;
  const std::uint8_t bits[] = {0, 10, 255, 255, 1, 20, 255, 255, 2, 30, 0, 255, 4, 40, 0, 255};
  gdi::surface s(1, 1);
  gdi::device_context dc(s);
  gdi::SetStretchBltMode(dc, gdi::HALFTONE);
  gdi::StretchDIBits(dc, 0, 0, 1, 1, 0, 0, 2, 2, bits, &info, gdi::DIB_RGB_COLORS, gdi::SRCCOPY);
  EXPECT_EQ(s.pixel(0, 0), (gdi::surface_pixel{2, 25, 128, 255}));  // 7/4 and 127.5 round up
}

TEST(Halftone, EveryDepthAveragesAlike) {
  const test_dib dib(12, 8, true);
  gdi::bitmap_info info24 = dib.info;
  info24.bmiHeader.biBitCount = 24;
  std::vector<std::uint8_t> bits24;
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 12; ++x)
      for (int c = 0; c < 3; ++c) bits24.push_back(dib.bits[static_cast<std::size_t>((y * 12 + x) * 4 + c)]);
  }
  for (const auto& [w, h] : {std::pair{6, 4}, std::pair{4, 4}, std::pair{5, 3}, std::pair{12, 8}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    const gdi::surface from32 = dib.halftone(w, h);
    gdi::surface from24(w, h);
    gdi::device_context dc(from24);
    gdi::SetStretchBltMode(dc, gdi::HALFTONE);
    gdi::StretchDIBits(dc, 0, 0, w, h, 0, 0, 12, 8, bits24.data(), &info24, gdi::DIB_RGB_COLORS, gdi::SRCCOPY);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        gdi::surface_pixel p = from32.pixel(x, y);
        p.a = 0;  // 24-bit pixels carry none
        ASSERT_EQ(from24.pixel(x, y), p) << x << "," << y;
      }
  }
}

}  // namespace
