// Writing 250 rendered 1920 x 1080 frames to AVI through our writer, against the ffmpeg command
// line encoding the same raw frames with the same encoder in the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <sys/resource.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "image/avi_file_writer.h"

namespace {

constexpr std::uint32_t width = 1920;
constexpr std::uint32_t height = 1080;
constexpr int frames = 250;
constexpr int distinct = 10;  // frames cycle through this many pictures

// A folder of its own for the run, removed at the end. In memory where the machine has a tmpfs,
// so that the disk's write-back, which both sides wait for alike, does not drown the figures.
std::filesystem::path base_folder() {
  const std::filesystem::path memory = "/dev/shm";
  return std::filesystem::is_directory(memory) ? memory : std::filesystem::temp_directory_path();
}

struct scratch {
  std::filesystem::path path = base_folder() / ("tw-avi-bench-" + std::to_string(getpid()));
  scratch() { std::filesystem::create_directories(path); }
  ~scratch() { std::filesystem::remove_all(path); }
};

const std::filesystem::path& folder() {
  static const scratch made;
  return made.path;
}

// Top-down 32-bit pictures as rendering hands them over: smooth areas, edges and some grain.
const std::vector<img::image<img::bgra>>& pictures() {
  static const std::vector<img::image<img::bgra>> all = [] {
    std::vector<img::image<img::bgra>> list;
    for (int k = 0; k < distinct; ++k) {
      img::image<img::bgra> frame(width, height);
      for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) {
          const std::uint32_t grain = (x * 7919u + y * 104729u + k * 31u) % 7u;
          frame.rows[y][x] = img::bgra{static_cast<std::uint8_t>(x / 8 + k * 5 + grain),
                                       static_cast<std::uint8_t>(y / 5 + grain),
                                       static_cast<std::uint8_t>(((x + k * 16) / 64 + y / 64) % 2 ? 220 : 40),
                                       static_cast<std::uint8_t>(255 - y / 5)};
        }
      }
      list.push_back(std::move(frame));
    }
    return list;
  }();
  return all;
}

// The same pictures as one raw file for the command line, which loops over it.
const std::string& raw_file() {
  static const std::string path = [] {
    const std::string p = (folder() / "frames.bgra").string();
    std::ofstream out(p, std::ios::binary);
    for (const auto& frame : pictures()) {
      for (std::uint32_t y = 0; y < height; ++y) out.write(reinterpret_cast<const char*>(frame.rows[y]), width * 4);
    }
    return p;
  }();
  return path;
}

const VideoCodecInfo& codec(const std::string& code) {
  static std::vector<VideoCodecInfo> list;
  if (list.empty()) enumerate_video_codecs(list, width, height);
  for (const VideoCodecInfo& c : list) {
    if (code == c.code) return c;
  }
  throw std::runtime_error("compressor not installed: " + code);
}

void write_ours(const std::string& code, const std::string& out) {
  const auto& all = pictures();
  VideoCompressor compressor;
  compressor.Open(codec(code));
  AviFileWriter writer(compressor, out, {width, height, 25, 1});
  for (int i = 0; i < frames; ++i) writer.WriteFrame(all[i % distinct]);
  writer.Finish();
}

bool write_theirs(const std::string& encoder, const std::string& out) {
  const std::string command = "ffmpeg -v error -y -f rawvideo -pix_fmt bgra -s 1920x1080 -r 25 -stream_loop " +
                              std::to_string(frames / distinct - 1) + " -i '" + raw_file() + "' -frames:v " +
                              std::to_string(frames) + " -c:v " + encoder + " -pix_fmt bgra -f avi '" + out + "'";
  return std::system(command.c_str()) == 0;
}

std::string contents(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// Processor time used so far by this process (all its threads) or by its waited-for children:
// on a busy machine the wall times follow the load, these do not.
double cpu_seconds(int who) {
  rusage usage{};
  ::getrusage(who, &usage);
  const auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

void count_cpu(benchmark::State& state, double used) {
  state.counters["cpu_s_per_file"] = benchmark::Counter(used / double(state.iterations()));
}

void write_with_our_writer(benchmark::State& state, const char* code) {
  const std::string out = (folder() / "ours.avi").string();
  pictures();  // made before the clock starts
  const double before = cpu_seconds(RUSAGE_SELF);
  for (auto _ : state) {
    write_ours(code, out);
    std::filesystem::remove(out);
  }
  count_cpu(state, cpu_seconds(RUSAGE_SELF) - before);
  state.SetItemsProcessed(state.iterations() * frames);
}

void write_with_ffmpeg(benchmark::State& state, const char* encoder) {
  const std::string out = (folder() / "theirs.avi").string();
  raw_file();
  const double before = cpu_seconds(RUSAGE_CHILDREN);
  for (auto _ : state) {
    if (!write_theirs(encoder, out)) state.SkipWithError("ffmpeg failed");
    std::filesystem::remove(out);
  }
  count_cpu(state, cpu_seconds(RUSAGE_CHILDREN) - before);
  state.SetItemsProcessed(state.iterations() * frames);
}

// Clears the header fields that the command line fills from its own defaults: the file's
// largest rate (from its default bit rate of 200 kb/s), the stream's bits per pixel and, from
// them, its image size (24 where the encoder leaves the count unset; ours says 32, the frames'
// depth).
std::string without_default_fields(std::string file) {
  const auto clear = [&](std::size_t at, std::size_t bytes) {
    if (at != std::string::npos && at + bytes <= file.size()) file.replace(at, bytes, bytes, '\0');
  };
  const std::size_t avih = file.find("avih"), strf = file.find("strf");
  clear(avih == std::string::npos ? avih : avih + 12, 4);
  clear(strf == std::string::npos ? strf : strf + 22, 2);
  clear(strf == std::string::npos ? strf : strf + 28, 4);
  return file;
}

// Not a timing: that the two sides timed write the same file, byte for byte but for the
// fields above.
void same_bytes_as_ffmpeg(benchmark::State& state, const char* code, const char* encoder) {
  const std::string ours = (folder() / "ours.avi").string(), theirs = (folder() / "theirs.avi").string();
  for (auto _ : state) {
    write_ours(code, ours);
    if (!write_theirs(encoder, theirs)) state.SkipWithError("ffmpeg failed");
  }
  const std::string a = without_default_fields(contents(ours)), b = without_default_fields(contents(theirs));
  state.counters["bytes"] = double(a.size());
  if (a != b) {
    const auto at = std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
    state.SkipWithError(("files differ from byte " + std::to_string(at) + ": ours " + std::to_string(a.size()) +
                         " bytes, ffmpeg's " + std::to_string(b.size()))
                            .c_str());
  }
  std::filesystem::remove(ours);
  std::filesystem::remove(theirs);
}

BENCHMARK_CAPTURE(same_bytes_as_ffmpeg, ffv1, "FFV1", "ffv1")->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(write_with_our_writer, ffv1, "FFV1")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(write_with_ffmpeg, ffv1, "ffv1")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(write_with_our_writer, uncompressed, "DIB ")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK_CAPTURE(write_with_ffmpeg, uncompressed, "rawvideo")->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

}  // namespace
