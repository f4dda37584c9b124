#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Ohmix developers
# Builds the Windows release on Debian 12, as root (or with sudo):
#  1. installs the packages (scripts/setup.sh windows), adding a deb-src
#     source when the machine has none, since Qt is built from Debian's own
#     source package;
#  2. builds Qt for x86_64-w64-mingw32 from that source, the version of the
#     host's qt6-base-dev, into build/windows-qt/ (kept: a second run reuses
#     it and takes minutes);
#  3. builds the program for Linux in build/windows/host (its guide pictures
#     go into the Windows build, its output is what the Wine tests compare);
#  4. cross-builds ohmix.exe and ohmix-cli.exe in build/windows/app with
#     packaging/windows/mingw-w64-x86_64.cmake;
#  5. writes build/windows/ohmix-<version>-windows-x64.zip (portable) and
#     build/windows/ohmix-<version>-setup.exe (NSIS);
#  6. runs scripts/windows-test.sh under Wine (skipped with --no-test).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

run_tests=1
for argument in "$@"; do
  case "$argument" in
    --no-test) run_tests=0 ;;
    *) echo "usage: scripts/windows.sh [--no-test]" >&2; exit 2 ;;
  esac
done

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
jobs=$(nproc)
triplet=x86_64-w64-mingw32
toolchain=$root/packaging/windows/mingw-w64-x86_64.cmake
qt_cache=$root/build/windows-qt
qt_win=$qt_cache/install
out=$root/build/windows
started=$SECONDS

step() { printf '\n== %s (%d s)\n' "$*" $((SECONDS - started)); }

step "Packages"
scripts/setup.sh windows

# apt-get source needs a deb-src entry. Debian 12 writes its sources in
# deb822 form; the source entries are added in a file of their own, copied
# from the binary ones, so the machine's own files stay as they are.
has_deb_src() {
  grep -rqsE '^[[:space:]]*(deb-src[[:space:]]|Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/
}
if ! has_deb_src; then
  step "Adding deb-src entries for apt-get source"
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed -E 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $sudo tee /etc/apt/sources.list.d/ohmix-deb-src.sources >/dev/null
  else
    grep -hE '^[[:space:]]*deb[[:space:]]' /etc/apt/sources.list | sed -E 's/^[[:space:]]*deb[[:space:]]/deb-src /' |
      $sudo tee /etc/apt/sources.list.d/ohmix-deb-src.list >/dev/null
  fi
  $sudo apt-get update -qq
fi

# Qt for Windows: the same version as the host's Qt, whose tools (moc, rcc,
# uic) the cross build runs. Only the modules and features the program uses
# are built; tablet events would need the wintab header, which the Debian
# source leaves out.
qt_version=$(dpkg-query -W -f='${Version}' qt6-base-dev)
qt_options=(-DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=ON
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
  -DQT_BUILD_TESTS=OFF -DQT_BUILD_EXAMPLES=OFF -DFEATURE_pkg_config=OFF -DFEATURE_icu=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_opengl=OFF -DINPUT_opengl=no -DFEATURE_dbus=OFF
  -DFEATURE_testlib=OFF -DFEATURE_printsupport=OFF -DFEATURE_xml=OFF
  -DFEATURE_tabletevent=OFF)
# The cache is reused while the version, the options and the toolchain file
# are those it was built with.
qt_stamp="$qt_version ${qt_options[*]} $(sha256sum "$toolchain" | cut -c1-16) $toolchain"
if [ -f "$qt_cache/stamp" ] && [ "$(cat "$qt_cache/stamp")" = "$qt_stamp" ] && [ -x "$qt_win/bin/qt-cmake" ]; then
  step "Qt $qt_version for Windows: cached in $qt_win"
else
  step "Qt $qt_version for Windows: source"
  rm -rf "$qt_cache"
  mkdir -p "$qt_cache/source"
  (cd "$qt_cache/source" && apt-get source -qq "qt6-base=$qt_version" >/dev/null)
  qt_source=$(find "$qt_cache/source" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
  step "Qt for Windows: configure"
  cmake -G Ninja -S "$qt_source" -B "$qt_cache/build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$qt_win" "${qt_options[@]}" >"$qt_cache/configure.log"
  step "Qt for Windows: build"
  cmake --build "$qt_cache/build" --parallel "$jobs" >"$qt_cache/build.log"
  cmake --install "$qt_cache/build" >"$qt_cache/install.log"
  # The install is all later runs need.
  rm -rf "$qt_cache/build" "$qt_cache/source"
  echo "$qt_stamp" >"$qt_cache/stamp"
fi

step "Ohmix for Linux (guide pictures, reference output)"
cmake -S . -B "$out/host" -G Ninja -DCMAKE_BUILD_TYPE=Release -DOHMIX_BUILD_TESTS=OFF >/dev/null
cmake --build "$out/host" --parallel "$jobs"

step "Ohmix for Windows"
# The flat Windows layout: the programs at the top of their folder, the
# shared files under share\ (installed mode finds share\ohmix beside them).
"$qt_win/bin/qt-cmake" -G Ninja -S . -B "$out/app" -DCMAKE_BUILD_TYPE=Release \
  -DOHMIX_BUILD_TESTS=OFF -DOHMIX_HOST_BUILD="$out/host" \
  -DCMAKE_INSTALL_PREFIX=/ohmix -DCMAKE_INSTALL_BINDIR=. >/dev/null
cmake --build "$out/app" --parallel "$jobs"

step "The installed tree"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/app/CMakeCache.txt")
tree=$out/tree
rm -rf "$tree"
cmake --install "$out/app" --prefix "$tree" >/dev/null
# What the programs load (objdump -p lists the imports of each): Qt's
# libraries and plugins, and the MinGW runtime. No windeployqt is needed.
mingw_gcc=$(dirname "$($triplet-g++-posix -print-libgcc-file-name)")
cp "$qt_win"/bin/Qt6Core.dll "$qt_win"/bin/Qt6Gui.dll "$qt_win"/bin/Qt6Widgets.dll "$qt_win"/bin/Qt6Concurrent.dll "$tree/"
cp "$mingw_gcc/libstdc++-6.dll" "$mingw_gcc/libgcc_s_seh-1.dll" "/usr/$triplet/lib/libwinpthread-1.dll" "$tree/"
mkdir -p "$tree/plugins/platforms" "$tree/plugins/styles" "$tree/translations"
cp "$qt_win/plugins/platforms/qwindows.dll" "$tree/plugins/platforms/"
cp "$qt_win/plugins/styles/qwindowsvistastyle.dll" "$tree/plugins/styles/"
# The toolkit's own Japanese texts (a text field's menu), as on Linux. The
# guide's pictures are PNG, which Qt reads without a plugin.
cp /usr/share/qt6/translations/qtbase_ja.qm "$tree/translations/"
# Qt finds its plugins and translations beside the programs.
printf '[Paths]\r\nPrefix = .\r\n' >"$tree/qt.conf"
$triplet-strip --strip-unneeded "$tree"/*.exe "$tree"/*.dll "$tree"/plugins/*/*.dll
# The licences, in Windows' line ends: the program's (GPL-3.0-or-later),
# the LGPL-3.0 under which Qt comes, and the notice of what else ships.
crlf() { sed 's/\r*$/\r/' "$1" >"$2"; }
crlf LICENSE "$tree/LICENSE.txt"
crlf /usr/share/common-licenses/LGPL-3 "$tree/LICENSE.LGPL-3.0.txt"
sed "s/@QT_VERSION@/$qt_version/" packaging/windows/NOTICE.txt.in | crlf /dev/stdin "$tree/NOTICE.txt"
# Every file must be loadable: a DLL that one of them imports and that is
# neither here nor Windows' own would stop the program at start.
for binary in "$tree"/*.exe "$tree"/*.dll "$tree"/plugins/*/*.dll; do
  for dll in $($triplet-objdump -p "$binary" | sed -n 's/^[[:space:]]*DLL Name: //p'); do
    case "${dll,,}" in
      qt6*|libstdc++*|libgcc*|libwinpthread*)
        [ -f "$tree/$dll" ] || { echo "$binary needs $dll, which is not in the release" >&2; exit 1; } ;;
    esac
  done
done

step "Zip (portable) and installer"
# The zip is portable: the shipped series in DATA\ beside the programs, no
# share\ohmix (which would make them look installed); Ohmix.ini and
# result.txt are written beside them.
zip_name=ohmix-$version-windows-x64
rm -rf "$out/$zip_name" "$out/$zip_name.zip"
cp -a "$tree" "$out/$zip_name"
mv "$out/$zip_name/share/ohmix/series" "$out/$zip_name/DATA"
rmdir "$out/$zip_name/share/ohmix"
(cd "$out" && zip -q -r -9 -X "$zip_name.zip" "$zip_name")
# The installer takes the tree as installed; its uninstaller removes these
# files and the folders they leave empty, nothing else.
files=$out/files.nsh
{
  echo '!macro InstallFiles'
  (cd "$tree" && find . -mindepth 1 -type d | sort) | while read -r d; do
    d=${d#./}; echo "  CreateDirectory \"\$INSTDIR\\${d//\//\\}\""
  done
  (cd "$tree" && find . -type f | sort) | while read -r f; do
    f=${f#./}; dir=$(dirname "$f")
    [ "$dir" = . ] && dir="" || dir="\\${dir//\//\\}"
    echo "  SetOutPath \"\$INSTDIR$dir\""
    echo "  File \"$tree/$f\""
  done
  echo '  SetOutPath "$INSTDIR"'
  echo '!macroend'
  echo '!macro UninstallFiles'
  (cd "$tree" && find . -type f | sort) | while read -r f; do
    f=${f#./}; echo "  Delete \"\$INSTDIR\\${f//\//\\}\""
  done
  (cd "$tree" && find . -mindepth 1 -type d | sort -r) | while read -r d; do
    d=${d#./}; echo "  RMDir \"\$INSTDIR\\${d//\//\\}\""
  done
  echo '!macroend'
} >"$files"
makensis -V2 -DVERSION="$version" -DTREE="$tree" -DFILES="$files" -DICON="$out/app/packaging/windows/ohmix.ico" \
  -DOUTFILE="$out/ohmix-$version-setup.exe" packaging/windows/ohmix.nsi

if ((run_tests)); then
  step "Tests under Wine"
  scripts/windows-test.sh
fi
step "Done"
ls -l "$out"/*.zip "$out"/*.exe
