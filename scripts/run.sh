#!/usr/bin/env bash
# Builds the application and starts it with the arguments given (a project or image-sequence
# path to open, or the switches -reg and -unreg).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${TW_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)" --target TarnwickApp
exec "$build/app/TarnwickApp" "$@"
