#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Ohmix developers
# Builds the Debian package: installs the missing packages, configures a
# release build for the prefix /usr in build/package, builds it, packs it
# with CPack and checks it with lintian (no errors, no warnings). The
# package is left in build/package/ (ohmix_<version>_<arch>.deb).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh package
build=build/package
# Debian's hardening flags, as a Debian build of the package would use.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$cxxflags" -DCMAKE_EXE_LINKER_FLAGS="$ldflags" \
  -DOHMIX_BUILD_TESTS=OFF -DOHMIX_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j 4
(cd "$build" && cpack -G DEB)
deb=$(ls -t "$build"/ohmix_*.deb | head -n 1)
lintian --fail-on error,warning "$deb"
echo "Built $deb"
