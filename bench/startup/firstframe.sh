#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Ohmix developers
#
# Instructions to the first frame: the window and the two bare windows of
# startup.sh under callgrind, each counted from its start to the first image
# it puts on the X server (its first painted frame), then ended:
#
#   bench/startup/firstframe.sh [OHMIX [TOP [ARGUMENT...]]]
#
# Prints the three counts and the window's ratios to the bare ones, the
# costs by library of the window beside the labelled bare window, how many
# font files fontconfig opened to scan them (0 when its caches are current),
# and the TOP (default 25) functions of the program by inclusive cost. The
# window runs, as in startup.sh, on a settings file of its own first start
# in a folder of its own, given the ARGUMENTs (--lang en: the English
# window). The counts do not depend on the machine's load.
set -euo pipefail
cd "$(dirname "$0")/../.."
ohmix=$(realpath "${1:-build/default/app/ohmix}")
top=${2:-25}
shift $(($# < 2 ? $# : 2))
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

. bench/startup/prepare.sh

# profile NAME COMMAND...: the callgrind dump of COMMAND up to its first
# frame in $work/NAME.1. Callgrind dumps before the call that sends the
# frame's image; the process is ended as soon as that dump is written. A
# child the toolkit forks writes a file of its own (%p).
profile() {
  local name=$1
  shift
  valgrind --tool=callgrind --dump-before='xcb_shm_put_image*' --dump-before='xcb_put_image*' \
    --callgrind-out-file="$work/$name.%p" "$@" >/dev/null 2>"$work/$name.log" &
  local pid=$!
  for _ in $(seq 1200); do [ -s "$work/$name.$pid.1" ] && break; sleep 0.1; done
  sleep 0.5 # the dump is complete once callgrind goes on running
  kill -KILL "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  [ -s "$work/$name.$pid.1" ] || { echo "$name: no frame within 120 s" >&2; exit 1; }
  mv "$work/$name.$pid.1" "$work/$name.1"
}
profile window "$work/app/ohmix" "$@"
profile bare "$work/bare" 411 601
profile label "$work/bare" 411 601 "インピーダンス計算"

total() { awk '/^summary:/ {print $2}' "$work/$1.1"; }
w=$(total window)
b=$(total bare)
l=$(total label)
printf 'instructions to the first frame: window %.1f M  bare %.1f M  bare with a Japanese label %.1f M\n' \
  "$(echo "$w / 1000000" | bc -l)" "$(echo "$b / 1000000" | bc -l)" "$(echo "$l / 1000000" | bc -l)"
printf 'ratio to the bare window %.2f  to the labelled bare window %.2f\n' \
  "$(echo "$w / $b" | bc -l)" "$(echo "$w / $l" | bc -l)"

# Exclusive costs by ELF object, in millions of instructions.
bylib() {
  callgrind_annotate --inclusive=no --threshold=100 "$work/$1.1" |
    awk '/file:function/ {on = 1; next}
         on && /\[.*\]$/ {n = $1; gsub(",", "", n); o = $NF; gsub(/[][]/, "", o); sub(/.*\//, "", o); c[o] += n}
         END {for (o in c) printf "%s %.1f\n", o, c[o] / 1e6}' | sort
}
bylib window >"$work/window.lib"
bylib label >"$work/label.lib"
echo
echo "by library (M instructions)      window   labelled bare"
join -a 1 -a 2 -e 0 -o 0,1.2,2.2 "$work/window.lib" "$work/label.lib" | sort -k2,2 -rn | head -n 16 |
  awk '{printf "  %-30s %7.1f %7.1f\n", $1, $2, $3}'

# Steps of the toolkit that the window pays for, inclusive, beside the
# labelled bare window: reading the font configuration, the font list, the
# family look-ups, the fallback lists, the font engines, the glyphs, the
# menu bar (its extension button's icon loads the image plugins), and the
# event loop up to the frame (the first paint). Whichever of the first three
# runs first includes reading the configuration.
steps() {
  callgrind_annotate --inclusive=yes --threshold=100 "$work/$1.1" |
    awk '{n = $1; gsub(",", "", n)}
         / \?\?\?:(FcInitLoadConfigAndFonts|QFontconfigDatabase::populateFontDatabase\(\)|QFontDatabase::hasFamily\(|QFontconfigDatabase::fallbacksForFamily\(|QFontconfigDatabase::fontEngine\(|FT_Load_Glyph |QMenuBar::QMenuBar\(|QApplication::QApplication\(|QApplication::exec\(\))/ {
           f = $0; sub(/^.*\?\?\?:/, "", f); sub(/\(.*$/, "", f); sub(/ .*$/, "", f); printf "%s %.1f\n", f, n / 1e6}' |
    sort -k1,1 -k2,2rn | awk '!seen[$1]++'
}
steps window >"$work/window.steps"
steps label >"$work/label.steps"
echo
echo "toolkit steps, inclusive (M instructions)      window   labelled bare"
join -a 1 -a 2 -e 0 -o 0,1.2,2.2 "$work/window.steps" "$work/label.steps" | sort -k2,2 -rn |
  awk '{printf "  %-42s %7.1f %7.1f\n", $1, $2, $3}'

scans=$(callgrind_annotate --inclusive=yes --threshold=100 "$work/window.1" |
  awk '/FcFreeTypeQuery|FcFileScan|FcDirScan/ {n++} END {print n + 0}')
echo
echo "fontconfig functions that scan font files, called before the first frame: $scans" \
  "$([ "$scans" = 0 ] && echo '(its caches are current)' || echo '(a cache is missing or stale: fc-cache refreshes it)')"

echo
echo "the program's own functions by inclusive cost (M instructions)"
callgrind_annotate --inclusive=yes --threshold=100 "$work/window.1" |
  awk -v top="$top" '/\/app\/ohmix\]$/ && !/\(below main\)/ {
         n = $1; gsub(",", "", n); f = $0
         sub(/^ *[0-9,]+ +\([^)]*\) +/, "", f); sub(/ \[[^]]*\]$/, "", f); sub(/^[^ ]*\.(cpp|h):/, "", f)
         printf "  %7.1f  %s\n", n / 1e6, substr(f, 1, 110); if (++k == top) exit}'
