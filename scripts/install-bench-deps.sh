#!/usr/bin/env bash
# Installs the outside trackers and image tools that the tracking accuracy harness compares
# against (bench/tracking/harness). Kept apart from scripts/packages/ so that CI stays lean.
set -euo pipefail
wanted=(libopencv-dev libvisp-tt-dev libvisp-core-dev)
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
