#!/usr/bin/env bash
# Runs every GoogleTest binary of a build once whole, its cases in a shuffled order, the binaries
# side by side: a case that passes alone but fails after another (state one left behind) shows
# here, where CTest, one case a process, never sees it. Usage: test-whole.sh BUILD [ROUNDS]; each
# of ROUNDS reshuffles (default 1). TW_JOBS limits the binaries run at once (default: every
# processor). A failing binary's output is printed with the seed that orders its cases again.
set -euo pipefail
build=$(cd "$1" && pwd)
rounds=${2:-1}
jobs=${TW_JOBS:-$(nproc)}
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

run_one() {
  local folder=$1 binary=$2 rounds=$3 logs=$4
  local log
  log=$logs/$(basename "$binary").log
  if (cd "$folder" && "$binary" --gtest_shuffle --gtest_repeat="$rounds" --gtest_brief=1) >"$log" 2>&1; then
    echo "passed: $(basename "$binary")"
  else
    echo "FAILED: $(basename "$binary")"
    grep -E "Randomizing tests' orders with a seed" "$log" || true
    cat "$log"
    return 1
  fi
}
export -f run_one

xargs -P "$jobs" -L 1 bash -c 'run_one "$0" "$1" '"$rounds"' '"$logs" <"$build/test_binaries.txt"
