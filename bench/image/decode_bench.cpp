// Decoding full-HD frames with the own codec against copying the same number of pixel bytes with
// memcpy in the same run: uncompressed decoding should stay within twice the copy.

#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "image/bmp_codec.h"
#include "image/internal/tga_codec.h"

namespace {

constexpr std::uint32_t frame_width = 1920;
constexpr std::uint32_t frame_height = 1080;

// A frame with smooth gradients and flat stretches, like rendered footage.
img::image<img::bgra> sample_frame() {
  img::image<img::bgra> frame(frame_width, frame_height);
  for (std::uint32_t y = 0; y < frame_height; ++y)
    for (std::uint32_t x = 0; x < frame_width; ++x)
      frame.rows[y][x] = img::bgra{static_cast<std::uint8_t>(x / 4), static_cast<std::uint8_t>(y / 4),
                                   static_cast<std::uint8_t>((x + y) / 16), 255};
  return frame;
}

// Run-length packets over the rows in memory order: runs where pixels repeat, raw packets elsewhere.
void write_tga_rle32(const std::string& file_name, const img::image<img::bgra>& image) {
  std::ofstream out(file_name, std::ios::binary);
  const unsigned char header[18] = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                    frame_width & 0xFF, frame_width >> 8, frame_height & 0xFF, frame_height >> 8,
                                    32, 0x20};
  out.write(reinterpret_cast<const char*>(header), sizeof header);
  const auto* pixels = reinterpret_cast<const img::bgra*>(image.data);
  const std::size_t count = std::size_t{frame_width} * frame_height;
  for (std::size_t i = 0; i < count;) {
    std::size_t run = 1;
    while (run < 128 && i + run < count && pixels[i + run] == pixels[i]) ++run;
    if (run > 1) {
      out.put(static_cast<char>(0x80 | (run - 1)));
      out.write(reinterpret_cast<const char*>(&pixels[i]), 4);
    } else {
      std::size_t raw = 1;
      while (raw < 128 && i + raw < count && !(i + raw + 1 < count && pixels[i + raw] == pixels[i + raw + 1])) ++raw;
      out.put(static_cast<char>(raw - 1));
      out.write(reinterpret_cast<const char*>(&pixels[i]), static_cast<std::streamsize>(raw * 4));
      run = raw;
    }
    i += run;
  }
}

struct frame_files {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "tw-image-bench";
  std::string bmp24 = (folder / "frame24.bmp").string();
  std::string bmp32 = (folder / "frame32.bmp").string();
  std::string tga_rle32 = (folder / "frame32rle.tga").string();

  frame_files() {
    std::filesystem::create_directories(folder);
    const img::image<img::bgra> frame = sample_frame();
    write_bmp(bmp24, frame, write_bmp24);
    write_bmp(bmp32, frame, write_bmp32);
    write_tga_rle32(tga_rle32, frame);
  }
};

const frame_files& files() {
  static const frame_files made;
  return made;
}

template <void (*Read)(const std::string&, img::image<img::bgra>&)>
void decode(benchmark::State& state, const std::string& file_name) {
  img::image<img::bgra> image;
  for (auto _ : state) {
    Read(file_name, image);
    benchmark::DoNotOptimize(image.data);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * image.size);
}

void BM_Memcpy(benchmark::State& state) {
  const std::size_t bytes = std::size_t{frame_width} * frame_height * 4;
  std::vector<unsigned char> source(bytes, 7);
  std::vector<unsigned char> target(bytes);
  for (auto _ : state) {
    std::memcpy(target.data(), source.data(), bytes);
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
}

void BM_ReadBmp24(benchmark::State& state) { decode<read_bmp_file>(state, files().bmp24); }
void BM_ReadBmp32(benchmark::State& state) { decode<read_bmp_file>(state, files().bmp32); }
void BM_ReadTgaRle32(benchmark::State& state) { decode<read_tga_file>(state, files().tga_rle32); }

BENCHMARK(BM_Memcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBmp24)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadBmp32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadTgaRle32)->Unit(benchmark::kMillisecond);

}  // namespace
