#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Ohmix developers
# Builds the fuzz targets (preset "fuzz": clang, libFuzzer, ASan, UBSan) and
# runs each for the given number of seconds (default 60). Each run starts
# from the seeds in fuzz/corpus/<target>/ and from what earlier runs kept in
# build/fuzz/corpus/<target>/; every seed is run first, so a reproducer kept
# in fuzz/corpus/ fails the run until its fault is fixed.
#
# Exits non-zero when a target finds a crash, a sanitizer report, a timeout
# or a property violation; the reproducer's path and the command that runs
# it again are printed. Full logs: build/fuzz/logs/<target>.log.
#
# FUZZ_SEED=N fixes libFuzzer's random seed, so that a run explores the same
# inputs in the same order wherever it runs (CI); without it every run
# explores anew.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
if ! [[ "$seconds" =~ ^[0-9]+$ ]] || ((seconds == 0)); then
  echo "usage: scripts/fuzz.sh [seconds per target]" >&2
  exit 2
fi

scripts/setup.sh fuzz

targets=(valuetext inidocument catalogue autocalc packages)
# Longer inputs add nothing but time: a value text, a whole job, a table.
declare -A max_len=([valuetext]=256 [inidocument]=4096 [catalogue]=4096 [autocalc]=1024 [packages]=4096)
# The tests' fixture files are seeds as they are (settings files, series).
declare -A fixtures=([inidocument]="tests/data/ini tests/data/sjis tests/data/ui"
  [catalogue]="tests/data/ini tests/data/sjis tests/data/ui")

export ASAN_OPTIONS="${ASAN_OPTIONS:-abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# A figure of libFuzzer's final statistics in the current log.
final_stat() { sed -n "s/^stat::$1: *//p" "$log" | tail -n 1; }

build=build/fuzz
mkdir -p "$build/logs"
failed=()
for t in "${targets[@]}"; do
  binary="$build/fuzz/fuzz_$t"
  corpus="$build/corpus/$t"
  findings="$build/findings/$t"
  log="$build/logs/$t.log"
  mkdir -p "$corpus" "$findings"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -max_len="${max_len[$t]}"
    -print_final_stats=1 -artifact_prefix="$findings/")
  [ -f "fuzz/$t.dict" ] && options+=(-dict="fuzz/$t.dict")
  [ -n "${FUZZ_SEED:-}" ] && options+=(-seed="$FUZZ_SEED")

  echo "fuzz_$t: ${seconds} s ..."
  rc=0
  # shellcheck disable=SC2086 # the fixture folders are a list
  "$binary" "${options[@]}" "$corpus" "fuzz/corpus/$t" ${fixtures[$t]:-} >"$log" 2>&1 || rc=$?

  if ((rc != 0)); then
    # The report: from the first line of the finding to the end, cut short.
    start=$(grep -n -m 1 -E 'property violated|ERROR: |runtime error|ALARM: |out-of-memory' "$log" | cut -d: -f1)
    sed -n "${start:-1},\$p" "$log" | head -n 80
    reproducer=$(sed -n 's/.*Test unit written to //p' "$log" | tail -n 1)
    echo "fuzz_$t: FAILED (exit $rc)"
    if [ -n "$reproducer" ]; then
      echo "  reproducer: $reproducer"
      for seed in "fuzz/corpus/$t"/*; do
        if cmp -s "$seed" "$reproducer"; then
          echo "  (the same bytes as the kept reproducer $seed)"
        fi
      done
      echo "  run it again: $binary $reproducer"
    else
      echo "  no reproducer written; see $log"
    fi
    failed+=("$t")
  else
    echo "fuzz_$t: ok, $(final_stat number_of_executed_units) inputs, $(final_stat average_exec_per_sec) exec/s," \
      "$(find "$corpus" -type f | wc -l) in the corpus"
  fi
done

if ((${#failed[@]})); then
  echo "fuzz: ${#failed[@]} of ${#targets[@]} targets failed: ${failed[*]}"
  exit 1
fi
echo "fuzz: all ${#targets[@]} targets passed, ${seconds} s each"
