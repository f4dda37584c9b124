#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Ohmix developers
#
# The window's start-up beside a bare Qt Widgets window of the same size:
#
#   bench/startup/startup.sh [OHMIX [RUNS]]
#
# Each run starts one and then the other on a private Xvfb, timing each from
# its start to the map of its main window, the two in turns so that a busy
# machine slows both alike; prints the medians and their ratio. OHMIX
# defaults to build/default/app/ohmix; the window runs on a settings file of
# its own first start in a folder of its own.
set -euo pipefail
cd "$(dirname "$0")/../.."
ohmix=$(realpath "${1:-build/default/app/ohmix}")
runs=${2:-20}
work=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null || true; rm -rf "$work"' EXIT

cc -O2 -o "$work/mapwait" bench/startup/mapwait.c -lX11
c++ -O2 -std=c++20 -fPIC -o "$work/bare" bench/startup/bare_window.cpp $(pkg-config --cflags --libs Qt6Widgets)

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done

# A copy of the program in a folder of its own: its settings file and its
# report beside it, as a portable copy keeps them.
mkdir -p "$work/app"
cp "$ohmix" "$work/app/ohmix"
[ -d "$(dirname "$ohmix")/DATA" ] && cp -r "$(dirname "$ohmix")/DATA" "$work/app/"
export HOME=$work/home XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
"$work/mapwait" "$work/app/ohmix" >/dev/null # the first start writes the settings file

: >"$work/window.txt"
: >"$work/bare.txt"
for _ in $(seq "$runs"); do
  "$work/mapwait" "$work/app/ohmix" >>"$work/window.txt"
  "$work/mapwait" "$work/bare" 411 601 >>"$work/bare.txt"
done
median() { sort -n "$1" | awk '{a[NR]=$1} END {print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2}'; }
w=$(median "$work/window.txt")
b=$(median "$work/bare.txt")
printf 'window %.1f ms  bare Qt window %.1f ms  ratio %.2f  (medians of %d)\n' \
  "$(echo "$w * 1000" | bc -l)" "$(echo "$b * 1000" | bc -l)" "$(echo "$w / $b" | bc -l)" "$runs"
