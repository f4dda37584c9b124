#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Ohmix developers
# Installs the Debian packages the build needs (only those missing), then
# configures and builds the given preset (default: "default"). With
# "package" it installs what building and checking the Debian package needs
# as well, and leaves the build to scripts/package.sh; with "windows", what
# the Windows release needs on top, for scripts/windows.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

preset="${1:-default}"
# xdotool: the tests under a real X server click and type as a user does.
# librsvg2-bin: rsvg-convert renders the icon's PNG sizes at build time.
# desktop-file-utils, appstream: the install test validates the desktop
# entry and the AppStream metadata. ngspice: the pad figures are checked
# against its circuit analysis. qt6-l10n-tools: lupdate and lrelease, which
# build the English translation; qt6-translations-l10n: Qt's own texts.
# python3-scikit-rf: the sweep's Touchstone files are read back with it.
packages=(g++ cmake ninja-build qt6-base-dev qt6-l10n-tools qt6-translations-l10n libbenchmark-dev xvfb xauth xdotool
  fonts-ipaexfont-gothic librsvg2-bin desktop-file-utils appstream ngspice python3-scikit-rf)
case "$preset" in
  # The fuzz targets: Debian's clang and its libFuzzer.
  fuzz) packages+=(clang libfuzzer-14-dev) ;;
  # cpack's dependency scan (dpkg-shlibdeps) and the package's check.
  package) packages+=(dpkg-dev file lintian) ;;
  # The Windows release (scripts/windows.sh): MinGW-w64 with POSIX threads,
  # dpkg-dev for Qt's source package, NSIS for the installer, zip, and Wine
  # with X tools for its tests.
  windows) packages+=(dpkg-dev g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    mingw-w64-x86-64-dev mingw-w64-tools nsis zip unzip wine wine64 x11-apps imagemagick locales) ;;
  # bench/processes.sh: whole processes side by side; bench/startup/
  # firstframe.sh: the instructions to the first frame, under callgrind.
  bench) packages+=(hyperfine bc valgrind) ;;
esac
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

if [ "$preset" = package ] || [ "$preset" = windows ]; then
  exit 0
fi
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
