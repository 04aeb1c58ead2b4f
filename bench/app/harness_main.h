#pragma once
// The body of main() for benchmarks of the started application: the window layer's harness on
// Qt's offscreen platform, with a deadline long enough for whole runs; a failure of the layer
// ends the program.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/platform/ui/harness/test.h"

inline int RunBenchmarksOnHarness(int argc, char** argv) {
  ui::test::Start(argc, argv, [](const std::string& failure) {
    std::fprintf(stderr, "%s\n", failure.c_str());
    std::abort();
  });
  ui::test::SetDeadline(600'000);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  ui::test::Stop();
  return 0;
}
