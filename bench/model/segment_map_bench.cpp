// The cost of tracking progress on the user-interface thread: one data-span message per tracked
// frame, against a full rebuild of the frame-to-segment map, for 100 segments over compositions
// of 1,000 and 10,000 frames.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "model/composition_document.h"
#include "model/segment_messages.h"
#include "tests/model/fake_shell.h"

namespace {

// The shell's part in these paths costs nothing, so that only the model's part is measured.
class quiet_shell final : public test::fake_shell {
 public:
  void UpdateTitle() override {}
  void UpdateFrame(bool) override {}
  void SegmentFrameComputed(TWSegment&, int) override {}
};

// 100 segments in a chain over the composition, each overlapping the next by a few frames, with
// an overlay matched in the middle so that its active range spans them all.
struct Composition {
  explicit Composition(int frames) {
    previous = SetDocumentShellFactory([](CompositionDocument&) { return std::make_unique<quiet_shell>(); });
    document = std::make_unique<CompositionDocument>();
    document->StoredFrameFiles().assign(static_cast<std::size_t>(frames), "frame.bmp");
    const int length = frames / 100;
    for (int i = 0; i < 100; ++i) {
      const int first = i * length;
      document->InsertSegment(i, std::make_unique<TWSegment>(document.get(), first + length / 2));
      document->SegmentAt(i).SetTimeSpan(first, std::min(frames, first + length + 3));
    }
    document->Overlay().frameFiles = {"overlay.png"};
    document->Overlay().matchFrame = frames / 2;
    document->UpdateSegmentMap();
  }
  ~Composition() {
    document.reset();
    SetDocumentShellFactory(std::move(previous));
  }

  DocumentShellFactory previous;
  std::unique_ptr<CompositionDocument> document;
};

void BM_DataSpanMessage(benchmark::State& state) {
  Composition c(static_cast<int>(state.range(0)));
  TWSegment& segment = c.document->SegmentAt(50);
  const Span time = segment.TimeSpan();
  int last = segment.KeyFrame() + 1;
  for (auto _ : state) {
    // Each message grows the data span by one frame, as tracking does.
    last = last < time.last ? last + 1 : segment.KeyFrame() + 1;
    SegmentDataSpanMessage(segment, segment.KeyFrame(), last, last - 1).Execute();
  }
  benchmark::DoNotOptimize(c.document->Overlay().ActiveRange());
}
BENCHMARK(BM_DataSpanMessage)->Arg(1000)->Arg(10000);

void BM_UpdateSegmentMap(benchmark::State& state) {
  Composition c(static_cast<int>(state.range(0)));
  for (auto _ : state) c.document->UpdateSegmentMap();
  benchmark::DoNotOptimize(c.document->SegmentMap().data());
}
BENCHMARK(BM_UpdateSegmentMap)->Arg(1000)->Arg(10000);

}  // namespace
