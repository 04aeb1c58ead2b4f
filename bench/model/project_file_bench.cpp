// Opening and saving a large project: 100 segments with 10,000 frames of motion each over a
// composition of 10,000 frames, and an overlay over all of them. The frame files exist (empty)
// in a temporary folder, as opening checks every one of them.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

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
    document->frameFiles = MakeFiles(folder + "/shots", kFrames);
    document->frameSize = {64, 48};
    document->workArea = {0, kFrames};
    document->currentFrame = document->shownFrame = 0;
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

void Report(benchmark::State& state, const std::string& path) {
  const auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(path));
  state.SetBytesProcessed(state.iterations() * bytes);
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_SaveProject(benchmark::State& state) {
  LargeProject& p = Project();
  for (auto _ : state) p.document->Save(p.path);
  Report(state, p.path);
}

void BM_OpenProject(benchmark::State& state) {
  LargeProject& p = Project();
  for (auto _ : state) p.document->Open(p.path);
  Report(state, p.path);
}

BENCHMARK(BM_SaveProject)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
