#!/usr/bin/env bash
# The tracking accuracy and speed harness: installs the outside trackers, builds, and prints
# the table (cases x trackers: mean and worst error, drift, ms per frame) at 640x480, then the
# clean cases at 1920x1080.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TW_BUILD_DIR:-$root/build}
photos=${TW_PHOTOS:-$root/../shared/testdata/photos}
"$root/scripts/install-deps.sh"
"$root/scripts/install-bench-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTW_SHARED_DIR="$(dirname "$(dirname "$photos")")"
cmake --build "$build" -j"$(nproc)" --target tracking_harness
"$build/bench/tracking/tracking_harness" "$photos"
"$build/bench/tracking/tracking_harness" "$photos" --full-hd
