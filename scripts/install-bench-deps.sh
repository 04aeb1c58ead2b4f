#!/usr/bin/env bash
# Installs the Debian packages that only the benchmarks and the accuracy harnesses need: the
# outside trackers and libraries they compare against (lists in scripts/bench-packages/, one
# name a line, '#' starts a comment, a file per concern). Kept apart from scripts/packages/ so
# that CI stays lean; the benchmarks that need them build only where they are found.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)

mapfile -t wanted < <(sed 's/#.*//' "$here"/bench-packages/*.txt | tr -s ' \t' '\n' | grep -v '^$' | sort -u)
missing=()
for pkg in "${wanted[@]}"; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || missing+=("$pkg")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo=sudo
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
