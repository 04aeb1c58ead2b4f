#!/usr/bin/env bash
# The tracking accuracy and speed harness: installs the outside trackers, builds, and prints
# the table (case x tracker: mean and worst corner error, RMS over the mask, drift, ms per frame
# with one thread and with TW_HARNESS_THREADS, default all) at 640x480, then the clean cases at
# 1920x1080.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TW_BUILD_DIR:-$root/build}
photos=${TW_PHOTOS:-$root/../shared/testdata/photos}
threads=${TW_HARNESS_THREADS:-$(nproc)}
"$root/scripts/install-deps.sh"
"$root/scripts/install-bench-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_SHARED_DIR="$(dirname "$(dirname "$photos")")"
cmake --build "$build" -j"$(nproc)" --target tracking_harness
"$build/bench/tracking/tracking_harness" "$photos" --threads "$threads"
"$build/bench/tracking/tracking_harness" "$photos" --full-hd --threads "$threads"
