#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Ohmix developers
#
# Whole ohmix-cli processes side by side: a reference build and this one.
#
#   bench/processes.sh REFERENCE_CLI [CLI]
#
# CLI defaults to build/bench/app/ohmix-cli. For each job: the wall-clock
# time of both (hyperfine, one run after the other, alternating), the ratio,
# the peak memory of both (maximum resident set, GNU time) and whether the
# reports are the same bytes. Then the dense 5000-value T job against the --version
# process of the same build, the threads' speed-up (one thread against every
# core), and the growth of a two-part job from E24 to E96 to E192: time and
# peak memory against the number of candidates.
set -euo pipefail
cd "$(dirname "$0")/.."
reference=$(realpath "$1")
cli=$(realpath "${2:-build/bench/app/ohmix-cli}")
runs=${RUNS:-10}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

mkdir -p "$work/DATA"
cp bench/data/DATA/E96.txt bench/data/DATA/E192.txt "$work/DATA/"
# A dense series: 5000 values evenly spaced in log from 1 ohm to 100 Mohm,
# four significant digits each.
/usr/bin/python3 - "$work/DATA/D5000.txt" <<'PY'
import math, sys
lines = ["; 5000 values, 1 to 100M ohms"]
for k in range(5000):
    v = 10 ** (8.0 * k / 4999)
    unit = 10 ** (math.floor(math.log10(v)) - 3)
    lines.append("%.6g" % (round(v / unit) * unit))
open(sys.argv[1], "w").write("\n".join(lines) + "\n")
PY
printf '[resisters]\r\nMAXDEF=3\r\nMAXREC=5200\r\nNAME001=E192\r\nNAME002=E96\r\nNAME003=D5000\r\n' >"$work/Ohmix.ini"

# The matched 2 kOhm job with its fixed arms at 680 ohms.
job() { # topology series dbtol ztol from to step minres maxres [combine]
  local args=(search --settings "$work/Ohmix.ini" --data "$work/DATA" --quiet
    --set "TYPE=$1" --set "RESNAME=$2" --set ZTGT=2K --set ZIN=2K --set ZOUT=2K --set R2=680 --set R3=680
    --set "DIFFPER=$3" --set "ZPER=$4" --set "FROM=$5" --set "TO=$6" --set "STEP=$7"
    --set "MINRES=$8" --set "MAXRES=$9")
  [ -n "${10:-}" ] && args+=(--combine "${10}")
  printf '%q ' "${args[@]}"
}

peak() { # command... : the peak resident set in MB
  /usr/bin/time -f '%M' "$@" 2>&1 >/dev/null | tail -n 1 | awk '{printf "%.0f", $1 / 1024}'
}

seconds() { # hyperfine export file, index
  /usr/bin/python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["results"][int(sys.argv[2])]["mean"])' "$@"
}

same() {
  if cmp -s "$1" "$2"; then echo same; else echo DIFFERENT; fi
}

compare() { # name, job arguments
  local name=$1 args=$2
  hyperfine -N -w 2 -r "$runs" --export-json "$work/h.json" \
    "$reference $args --out $work/ref.txt" "$cli $args --out $work/new.txt" >/dev/null 2>&1
  local a b
  a=$(seconds "$work/h.json" 0)
  b=$(seconds "$work/h.json" 1)
  local ma mb
  ma=$(eval peak "$reference" "$args" --out "$work/ref.txt")
  mb=$(eval peak "$cli" "$args" --out "$work/new.txt")
  printf '%-34s %8.3f s %8.3f s  x%5.2f   %6s MB %6s MB  x%5.2f  report %s\n' "$name" "$a" "$b" \
    "$(echo "$b / $a" | bc -l)" "$ma" "$mb" "$(echo "$mb / $ma" | bc -l)" "$(same "$work/ref.txt" "$work/new.txt")"
}

echo "job                                 reference     this      time     peak ref   this     peak"
for type in l t bt; do
  for db in "20 20" "30 30"; do
    set -- $db
    compare "E192 two parts $type ${1} dB 1%/1%" "$(job $type E192 1 1 "$1" "$2" 10 1 10M series,parallel)"
  done
done
compare "E96 two parts pi 20 dB 1%/1%" "$(job pi E96 1 1 20 20 10 1 10M series,parallel)"
# A bridged-T matched at 2 kOhm over the window's first tolerances: filings
# without end, where the memory bound ends the job (status 1 for both).
matched() { # series
  printf '%q ' search --settings "$work/Ohmix.ini" --data "$work/DATA" --quiet --set TYPE=bt --set "RESNAME=$1" \
    --set ZTGT=2K --set ZIN=2K --set ZOUT=2K --set R2=2K --set R3=2K --set DIFFPER=10 --set ZPER=5 \
    --set FROM=0 --set TO=100 --set STEP=2 --set MINRES=10 --set MAXRES=91M --combine series,parallel
}
for series in E96 E192; do
  ma=$(eval peak "$reference" "$(matched $series)" --out "$work/ref.txt" || true)
  mb=$(eval peak "$cli" "$(matched $series)" --out "$work/new.txt" || true)
  printf '%-34s peak %6s MB %6s MB  x%5.2f  (the bound ends both)\n' "$series two parts bt matched 10%/5%" "$ma" "$mb" \
    "$(echo "$mb / $ma" | bc -l)"
done
compare "dense 5000 T (whole job)" "$(job t D5000 10 5 0 100 2 1 100M)"

echo
echo "the dense 5000-value T job against --version of the same build"
hyperfine -N -w 3 -r $((runs * 3)) --export-json "$work/v.json" "$cli --version" \
  "$cli $(job t D5000 10 5 0 100 2 1 100M) --out $work/new.txt" >/dev/null 2>&1
printf 'ratio %.2f\n' "$(echo "$(seconds "$work/v.json" 1) / $(seconds "$work/v.json" 0)" | bc -l)"

echo
echo "threads: one against every core (the --threads option of this build)"
if "$cli" search --help | grep -q -- --threads; then
  for type in t bt; do
    args=$(job $type E96 1 1 20 30 10 1 10M series,parallel)
    hyperfine -N -w 1 -r "$runs" --export-json "$work/t.json" "$cli $args --threads 1 --out $work/one.txt" \
      "$cli $args --out $work/all.txt" >/dev/null 2>&1
    printf 'E96 two parts %-3s speed-up x%.2f  report %s\n' "$type" \
      "$(echo "$(seconds "$work/t.json" 0) / $(seconds "$work/t.json" 1)" | bc -l)" \
      "$(same "$work/one.txt" "$work/all.txt")"
  done
fi

echo
echo "growth of the two-part T job: two-part candidates, time, peak memory"
for series in E-24\ \(default\) E96 E192; do
  args=$(job t "$series" 1 1 20 30 10 1 10M series,parallel)
  hyperfine -N -w 1 -r "$runs" --export-json "$work/g.json" "$cli $args --out $work/new.txt" >/dev/null 2>&1
  # The pairs from the report's line of them.
  count=$(iconv -f CP932 -t UTF-8 "$work/new.txt" | grep '２本組の候補' | grep -o '[0-9]\+' | paste -sd+ | bc)
  printf '%-16s pairs %-9s %8.3f s %6s MB\n' "$series" "${count:-?}" "$(seconds "$work/g.json" 0)" \
    "$(eval peak "$cli" "$args" --out "$work/new.txt")"
done
