#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Ohmix developers
#
# The window's start-up beside a bare Qt Widgets window of the same size:
#
#   bench/startup/startup.sh [OHMIX [RUNS]]
#
# Each run starts the program, the bare window and the bare window with one
# line of Japanese on a label, on a private Xvfb, timing each from its start
# to the map of its main window, the three in turns so that a busy machine
# slows them alike; prints the medians and the program's ratio to each, and
# the machine's load average before and after the runs. The
# labelled window is the fair yardstick of a window that shows text: it
# reads the font configuration and loads a Japanese font as the program
# must, where the empty one loads no font at all. OHMIX
# defaults to build/default/app/ohmix; the window runs on a settings file of
# its own first start in a folder of its own.
set -euo pipefail
cd "$(dirname "$0")/../.."
ohmix=$(realpath "${1:-build/default/app/ohmix}")
runs=${2:-20}
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

. bench/startup/prepare.sh

before=$(cut -d ' ' -f 1-3 /proc/loadavg)
: >"$work/window.txt"
: >"$work/bare.txt"
: >"$work/label.txt"
for _ in $(seq "$runs"); do
  "$work/mapwait" "$work/app/ohmix" >>"$work/window.txt"
  "$work/mapwait" "$work/bare" 411 601 >>"$work/bare.txt"
  "$work/mapwait" "$work/bare" 411 601 "インピーダンス計算" >>"$work/label.txt"
done
median() { sort -n "$1" | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
w=$(median "$work/window.txt")
b=$(median "$work/bare.txt")
l=$(median "$work/label.txt")
printf 'window %.1f ms  bare Qt window %.1f ms  ratio %.2f  (medians of %d)\n' \
  "$(echo "$w * 1000" | bc -l)" "$(echo "$b * 1000" | bc -l)" "$(echo "$w / $b" | bc -l)" "$runs"
printf 'window %.1f ms  bare Qt window with a Japanese label %.1f ms  ratio %.2f  (medians of %d)\n' \
  "$(echo "$w * 1000" | bc -l)" "$(echo "$l * 1000" | bc -l)" "$(echo "$w / $l" | bc -l)" "$runs"
printf 'load average %s before, %s after\n' "$before" "$(cut -d ' ' -f 1-3 /proc/loadavg)"
