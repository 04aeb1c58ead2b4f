// Opening and saving a large project: 100 segments with 10,000 frames of motion each over a
// composition of 10,000 frames, and an overlay over all of them. The frame files exist (empty)
// in a temporary folder, as opening checks every one of them. The floor beside them: the same
// doubles written with std::to_chars into one buffer and read back with std::from_chars.
// peak_MB is the process's peak resident size during the timed runs.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "image/mask_blob.h"
#include "model/composition_document.h"
#include "tests/model/fake_shell.h"

namespace {

constexpr int kFrames = 10000;
constexpr int kSegments = 100;

class quiet_shell final : public test::fake_shell {
 public:
  void UpdateTitle() override {}
  void UpdateFrame(bool) override {}
  void EditProperties(EditableObject*, const std::string&) override {}
};

std::vector<std::string> MakeFiles(const std::string& folder, int n) {
  std::filesystem::create_directories(folder);
  std::vector<std::string> files;
  for (int i = 0; i < n; ++i) {
    files.push_back(folder + "/f" + std::to_string(i) + ".bmp");
    std::ofstream{files.back()};
  }
  return files;
}

struct LargeProject {
  LargeProject() {
    char pattern[] = "/tmp/tw-project-bench-XXXXXX";
    folder = ::mkdtemp(pattern);
    previous = SetDocumentShellFactory([](CompositionDocument&) { return std::make_unique<quiet_shell>(); });
    document = std::make_unique<CompositionDocument>();
    document->StoredFrameFiles() = MakeFiles(folder + "/shots", kFrames);
    document->StoredSettings().frameSize = {64, 48};
    document->StoredSettings().workArea = {0, kFrames};
    document->StoredSettings().currentFrame = document->StoredSettings().shownFrame = 0;
    for (int i = 0; i < kSegments; ++i) {
      const int key = kFrames / 2;
      auto segment = std::make_unique<TWSegment>(document.get(), key);
      img::bitmask mask(64, 48);
      mask.fill(false);
      mask.set(static_cast<std::uint32_t>(i % 64), 10, true);
      segment->SetMask(mask);
      TWSegmentData& data = *segment->Data();
      for (int k = 0; k < kFrames / 2; ++k) {
        const double t = k * 0.001 + i;
        data.backward.push_back({-t, t / 3, 1 + t / 7e4, t / 9e5, -t / 9e5, 1 - t / 7e4});
        data.forward.push_back({t, -t / 3, 1 - t / 7e4, -t / 9e5, t / 9e5, 1 + t / 7e4});
      }
      document->InsertSegment(i, std::move(segment));
      document->SegmentAt(i).SetTimeSpan(0, kFrames);
    }
    document->Overlay().frameFiles = MakeFiles(folder + "/over", kFrames);
    document->Overlay().trimming = {0, kFrames};
    document->Overlay().matchFrame = kFrames / 2;
    document->UpdateSegmentMap();
    path = folder + "/proj/large.twp";
    std::filesystem::create_directories(folder + "/proj");
    document->Save(path);
  }
  ~LargeProject() {
    document.reset();
    SetDocumentShellFactory(std::move(previous));
    std::filesystem::remove_all(folder);
  }

  std::string folder;
  std::string path;
  DocumentShellFactory previous;
  std::unique_ptr<CompositionDocument> document;
};

LargeProject& Project() {
  static LargeProject project;
  return project;
}

// The peak resident size is reset first, so that each benchmark shows its own peak.
void ResetPeakMemory() { std::ofstream("/proc/self/clear_refs") << "5"; }

double PeakMemoryMB() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1e3;
  }
  return 0;
}

void Report(benchmark::State& state, const std::string& path) {
  const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
  state.counters["peak_MB"] = PeakMemoryMB();
}

void BM_SaveProject(benchmark::State& state) {
  LargeProject& p = Project();
  ResetPeakMemory();
  for (auto _ : state) p.document->Save(p.path);
  Report(state, p.path);
}

void BM_OpenProject(benchmark::State& state) {
  LargeProject& p = Project();
  ResetPeakMemory();
  for (auto _ : state) p.document->Open(p.path);
  Report(state, p.path);
}

// Every double of the project's motion, as the file holds them.
std::vector<double> MotionNumbers(CompositionDocument& document) {
  std::vector<double> numbers;
  const auto add = [&](const types::basic_affine<double>& a) {
    numbers.insert(numbers.end(), {a.x, a.y, a.xx, a.xy, a.yx, a.yy});
  };
  for (int i = 0; i < document.SegmentCount(); ++i) {
    const TWSegmentData& data = *document.SegmentAt(i).Data();
    for (const auto& a : data.backward) add(a);
    for (const auto& a : data.forward) add(a);
  }
  for (int frame = 0; frame < kFrames; ++frame) add(document.Overlay().TransformAt(frame));
  return numbers;
}

std::string WriteNumbers(const std::vector<double>& numbers) {
  std::string text(numbers.size() * 16, '\0');
  char* at = text.data();
  for (double value : numbers) {
    at = std::to_chars(at, text.data() + text.size(), value, std::chars_format::general, 6).ptr;
    *at++ = ' ';
  }
  text.resize(static_cast<std::size_t>(at - text.data()));
  return text;
}

void BM_FloorWrite(benchmark::State& state) {
  const std::vector<double> numbers = MotionNumbers(*Project().document);
  for (auto _ : state) benchmark::DoNotOptimize(WriteNumbers(numbers));
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(numbers.size() * sizeof(double)));
  state.counters["numbers"] = static_cast<double>(numbers.size());
}

void BM_FloorRead(benchmark::State& state) {
  const std::string text = WriteNumbers(MotionNumbers(*Project().document));
  std::vector<double> numbers;
  for (auto _ : state) {
    numbers.clear();
    for (const char* at = text.data(); at != text.data() + text.size(); ++at) {
      double value = 0;
      at = std::from_chars(at, text.data() + text.size(), value).ptr;
      numbers.push_back(value);
    }
    benchmark::DoNotOptimize(numbers.data());
  }
  state.counters["numbers"] = static_cast<double>(numbers.size());
}

// A small file that would cost a decoding of 50 masks of 8192 x 8192: 50 segments of a
// composition of 64 x 48 frames, each with such a mask, all the same image. Open refuses it.
void BM_RefuseMaskBomb(benchmark::State& state) {
  LargeProject& p = Project();
  const std::string path = p.folder + "/proj/bomb.twp";
  {
    img::bitmask mask(8192, 8192);
    mask.fill(false);
    const std::string segment = "<Segment Origin=\"0\"><Param ImageBlockSize=\"8\" InitialSearchRadius=\"15\" "
                                "MaskGenerationPitch=\"7\" MaxAcceleration=\"5\" OriginalMaskInAllFrames=\"0\"/>"
                                "<Mask encoded=\"" + xml::encode_mask(mask) + "\"/></Segment>\n";
    std::ofstream out(path);
    out << "<Tarnwick ActiveSegment=\"0\" CurrentTime=\"0\" OverlayActive=\"0\" PreviewTime=\"0\">\n"
        << "<Dim sx=\"64\" sy=\"48\"/><Underlay path=\"../shots/\"><Frame path=\"f0.bmp\"/></Underlay><Overlay/>\n";
    for (int i = 0; i < 50; ++i) out << segment;
    out << "</Tarnwick>\n";
  }
  CompositionDocument document;  // the large project stays loaded for the others
  for (auto _ : state) {
    try {
      document.Open(path);
      state.SkipWithError("the file opened");
    } catch (const std::exception&) {
    }
  }
  Report(state, path);
}

BENCHMARK(BM_FloorWrite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_FloorRead)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_RefuseMaskBomb)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
