// Decoding a 1920 x 1080 PNG and JPEG through the program's reader, against libpng and
// libjpeg-turbo called directly with the same output (blue, green, red, alpha rows).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <png.h>

#include "image/internal/gdiplus_image_handler.h"

namespace {

constexpr std::uint32_t width = 1920, height = 1080;

// A photograph-like frame: smooth shading with a little noise, which PNG and JPEG both meet
// in footage.
img::image<img::bgra> frame() {
  img::image<img::bgra> picture(width, height);
  std::mt19937 noise(7);
  for (std::uint32_t y = 0; y < height; ++y)
    for (std::uint32_t x = 0; x < width; ++x) {
      const auto n = static_cast<int>(noise() % 9) - 4;
      auto channel = [&](int v) { return static_cast<std::uint8_t>(std::clamp(v + n, 0, 255)); };
      picture.rows[y][x] = {channel(int(x / 8)), channel(int(y / 5)), channel(int((x + y) / 12)), 255};
    }
  return picture;
}

const std::string& sample(const char* format) {
  static const std::string folder = [] {
    const auto path = std::filesystem::temp_directory_path() / "tw-gdiplus-bench";
    std::filesystem::create_directories(path);
    const auto picture = frame();
    GdiplusImageWriter().Write((path / "frame.png").string(), "PNG", picture, 0);
    GdiplusImageWriter().Write((path / "frame.jpg").string(), "JPEG", picture, 0);
    return path.string();
  }();
  static const std::string png = folder + "/frame.png", jpeg = folder + "/frame.jpg";
  return std::string(format) == "PNG" ? png : jpeg;
}

void OurReader(benchmark::State& state, const char* format) {
  const std::string& file = sample(format);
  img::image<img::bgra> picture;
  const GdiplusImageReader reader;
  for (auto _ : state) {
    reader.Read(file, picture);
    benchmark::DoNotOptimize(picture.data);
  }
}

void DirectPng(benchmark::State& state) {
  const std::string& file = sample("PNG");
  std::vector<unsigned char> pixels(std::size_t{width} * height * 4);
  std::vector<png_bytep> rows(height);
  for (std::uint32_t y = 0; y < height; ++y) rows[y] = pixels.data() + std::size_t{y} * width * 4;
  for (auto _ : state) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png)) == 0) {
      png_init_io(png, in);
      png_read_info(png, info);
      png_set_expand(png);
      png_set_gray_to_rgb(png);
      png_set_strip_16(png);
      png_set_bgr(png);
      png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
      png_set_interlace_handling(png);
      png_read_update_info(png, info);
      png_read_image(png, rows.data());
    }
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(in);
    benchmark::DoNotOptimize(pixels.data());
  }
}

void DirectJpeg(benchmark::State& state) {
  const std::string& file = sample("JPEG");
  std::vector<unsigned char> pixels(std::size_t{width} * height * 4);
  for (auto _ : state) {
    std::FILE* in = std::fopen(file.c_str(), "rb");
    jpeg_decompress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    jpeg_stdio_src(&info, in);
    jpeg_read_header(&info, TRUE);
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
      unsigned char* row = pixels.data() + std::size_t{info.output_scanline} * width * 4;
      jpeg_read_scanlines(&info, &row, 1);
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    std::fclose(in);
    benchmark::DoNotOptimize(pixels.data());
  }
}

BENCHMARK_CAPTURE(OurReader, Png, "PNG")->Unit(benchmark::kMillisecond);
BENCHMARK(DirectPng)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(OurReader, Jpeg, "JPEG")->Unit(benchmark::kMillisecond);
BENCHMARK(DirectJpeg)->Unit(benchmark::kMillisecond);

}  // namespace
