#!/usr/bin/env bash
# Sets up the machine, builds everything and runs every test with CTest. Arguments go to CMake
# (CI passes -DTW_WERROR=ON). TW_BUILD_DIR names the build folder (default build/),
# TW_SHARED_DIR the folder holding the outside test suites (default ../shared), TW_JOBS the
# parallel jobs (default: every processor).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TW_BUILD_DIR:-$root/build}
shared=${TW_SHARED_DIR:-$root/../shared}
jobs=${TW_JOBS:-$(nproc)}

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_SHARED_DIR="$shared" "$@"
cmake --build "$build" -j"$jobs"
ctest --test-dir "$build" --output-on-failure -j"$jobs"
if [ ! -d "$shared/testdata" ]; then
  echo "The tests on the outside suites were skipped: no $shared/testdata (set TW_SHARED_DIR)."
fi
