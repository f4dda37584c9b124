#!/usr/bin/env bash
# Installs the Debian packages the build needs (only those missing), then
# configures and builds the given preset (default: "default").
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-default}"
# xdotool: the tests under a real X server click and type as a user does.
packages=(g++ cmake ninja-build qt6-base-dev qt6-translations-l10n libbenchmark-dev xvfb xauth xdotool fonts-ipaexfont-gothic ngspice)
# The fuzz targets: Debian's clang and its libFuzzer.
if [ "$preset" = fuzz ]; then
  packages+=(clang libfuzzer-14-dev)
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing: ${missing[*]}"
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
