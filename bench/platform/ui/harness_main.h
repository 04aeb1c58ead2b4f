#pragma once
// The body of main() for benchmarks that need windows: the runs inside the window layer's test
// harness (Qt's offscreen platform unless QT_QPA_PLATFORM names another); a failure of the
// layer ends the process.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "tests/platform/ui/harness/test.h"

namespace ui_bench {

inline int run_on_harness(int argc, char** argv) {
  ui::test::Start(argc, argv, [](const std::string&) { std::abort(); });
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ui::test::Stop();
  return 0;
}

}  // namespace ui_bench
