# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Ohmix developers
#
# Sourced by the start-up benchmarks, with $ohmix (the program) and $work (a
# temporary folder) set: builds the map waiter and the bare window into
# $work, starts a private Xvfb ($xvfb, $DISPLAY), and puts a copy of the
# program in $work/app after its first start, so that each run starts from
# the same settings file.

cc -O2 -o "$work/mapwait" bench/startup/mapwait.c -lX11
# shellcheck disable=SC2046 # pkg-config's flags are a list
c++ -O2 -std=c++20 -fPIC -o "$work/bare" bench/startup/bare_window.cpp $(pkg-config --cflags --libs Qt6Widgets)

# The server picks a free display itself and names it once it accepts
# clients: a number drawn at random may be another server's.
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp 3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=:$(head -n 1 "$work/display")

# A copy of the program in a folder of its own: its settings file and its
# report beside it, as a portable copy keeps them.
mkdir -p "$work/app"
cp "$ohmix" "$work/app/ohmix"
[ -d "$(dirname "$ohmix")/DATA" ] && cp -r "$(dirname "$ohmix")/DATA" "$work/app/"
export HOME=$work/home XDG_RUNTIME_DIR=$work/run
mkdir -p "$HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
"$work/mapwait" "$work/app/ohmix" >/dev/null # the first start writes the settings file
