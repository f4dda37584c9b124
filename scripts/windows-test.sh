#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Ohmix developers
# Tests the Windows release that scripts/windows.sh made, under Wine, in a
# Wine prefix of its own (a temporary folder; what the checks leave is in
# build/windows/test):
#  - one table of ohmix-cli commands, run by the zip's ohmix-cli.exe and by
#    the Linux build's ohmix-cli: the same stdout, stderr and exit status,
#    and the same report byte for byte (also the worked example's);
#  - the zip unpacked into a folder whose path has a space and a Japanese
#    name: the report, the settings and the series are found and written
#    there;
#  - Ctrl-C stops a search as on Linux (status 130);
#  - ohmix.exe under Xvfb + Wine shows its main window (a screenshot,
#    build/windows/test/window-*.png) and writes Ohmix.ini on closing, as
#    the Linux window does;
#  - the installer installs silently (/S) under Program Files, the installed
#    program keeps its files in %APPDATA%\Ohmix, and the uninstaller removes
#    what was installed and nothing of the user's.
# Needs the packages of scripts/setup.sh windows. Prints each check; exits
# non-zero at the first that fails.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
out=$root/build/windows
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$out/app/CMakeCache.txt")
zip=$out/ohmix-$version-windows-x64.zip
setup=$out/ohmix-$version-setup.exe
linux_cli=$out/host/app/ohmix-cli
linux_data=$out/host/app/DATA
test=$out/test
for f in "$zip" "$setup" "$linux_cli"; do
  [ -e "$f" ] || { echo "missing $f: run scripts/windows.sh first" >&2; exit 1; }
done

# The prefix lies outside the source tree: its drive Z: is a link to the
# root, which a recursive walk of the tree would follow.
prefix=$(mktemp -d "${TMPDIR:-/tmp}/ohmix-wine.XXXXXX")
export WINEPREFIX=$prefix WINEARCH=win64 WINEDEBUG=-all
xvfb=""
cleanup() {
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
}
trap cleanup EXIT
# No Wine dialogs (Mono, Gecko) and no desktop menu entries from the prefix.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
rm -rf "$test"
mkdir -p "$test"
# Both programs on a Japanese system: Wine's Windows then has code page 932
# as its ANSI code page, as a Japanese Windows has, and reads the Unix file
# names as UTF-8. The locale is compiled into the test's folder, so the
# machine's own set stays as it is.
mkdir -p "$test/locale"
localedef -i ja_JP -f UTF-8 "$test/locale/ja_JP.UTF-8"
export LOCPATH=$test/locale
{ export LANG=ja_JP.UTF-8; } 2>/dev/null
unset LC_ALL LC_MESSAGES LC_CTYPE

failures=0
pass() { printf 'ok   %s\n' "$*"; }
fail() { printf 'FAIL %s\n' "$*"; failures=$((failures + 1)); }
check() { # check NAME COMMAND...: passes when the command succeeds
  local name=$1
  shift
  if "$@"; then pass "$name"; else fail "$name"; fi
}

wine wineboot --init >/dev/null 2>&1
wineserver -w
# Wine links the user's Documents, Desktop and the like to the Unix home;
# folders of their own keep whatever the program writes inside the prefix.
for link in "$WINEPREFIX"/drive_c/users/*/*; do
  if [ -L "$link" ]; then
    rm "$link"
    mkdir "$link"
  fi
done
# The font the window's Japanese texts fall back to under Wine, as Meiryo
# or Yu Gothic would on Windows.
cp /usr/share/fonts/opentype/ipaexfont-gothic/ipaexg.ttf "$WINEPREFIX/drive_c/windows/Fonts/"

# The zip, unpacked as a user would, into a plain folder.
unzip -q "$zip" -d "$test"
win=$test/ohmix-$version-windows-x64
check "the zip holds both programs, the series and the guide" \
  test -f "$win/ohmix.exe" -a -f "$win/ohmix-cli.exe" -a -f "$win/DATA/E24.txt" -a -f "$win/share/doc/ohmix/guide.ja.md"

# --- One table of commands, both builds --------------------------------------
# Each row: a name, then the arguments. Run in a folder of its own per
# system with the same files, by relative paths, so no path differs.
commands=$(
  cat <<'EOF'
version|--version
design pi|design --type pi --z 600 --gain -20
design T json|design --type t --z 50 --gain -6 --format json
design L csv|design --type l --z 600 --zout 150 --gain -20 --format csv
analyse pi|analyse --type pi --r1 150 --r2 37.35 --r3 150 --z 50
analyse bridged-T, levels, english|analyse --lang en --type bt --z 600 --r1 600 --r2 600 --r3 68 --r4 5.4K --level 1W --level 10dBm --format json
analyse refused input|analyse --type pi --r1 -1 --r2 37.35 --r3 150 --z 50
usage error|design --type x --z 600 --gain -20
series|series --settings Ohmix.ini
series, Japanese file name|series --settings sjis/Ohmix.ini
search, the worked example|search --settings Ohmix.ini --format csv
search, pi over E96 with two parts|search --settings Ohmix.ini --set TYPE=pi --set RESNAME=E96 --set ZIN=600 --set ZOUT=600 --set ZTGT=600 --set MINRES=100 --set MAXRES=2K --set TARGETDBS=10,20 --combine series,parallel --format json --out pi.txt
search, Japanese series and settings in CP932|search --settings sjis/Ohmix.ini --set TYPE=pi --set R1=100 --set R2=100 --set R3=100 --set ZIN=50 --set ZOUT=50 --set ZTGT=50 --set MINRES=1 --set MAXRES=10K --set STEPTYPE=1 --set TARGETDBS=6,10 --set DIFFPER=10 --set ZPER=10 --format csv
search, refused|search --settings Ohmix.ini --set ZIN=0
EOF
)
prepare_folder() { # the same files for both systems
  mkdir -p "$1"
  cp tests/data/cli/example.ini "$1/Ohmix.ini"
  # The shipped series, as a new settings file lists them.
  printf '[resisters]\r\nMAXDEF= 2\r\nMAXREC= 1537\r\nNAME001= E96\r\nNAME002= E192\r\n' >>"$1/Ohmix.ini"
  cp -r "$linux_data" "$1/DATA"
  cp -r tests/data/sjis "$1/sjis"
}
prepare_folder "$test/linux"
prepare_folder "$test/windows"
# Z:\...\windows\ as a sed pattern, and as JSON writes it.
windows_folder=$(winepath -w "$test/windows/" | sed 's/[\\.]/\\&/g')
windows_folder_json=$(winepath -w "$test/windows/" | sed 's/\\/\\\\/g; s/[\\.]/\\&/g')
row=0
while IFS='|' read -r name arguments; do
  row=$((row + 1))
  read -r -a args <<<"$arguments"
  set +e
  (cd "$test/linux" && "$linux_cli" "${args[@]}" >"../row$row.linux.out" 2>"../row$row.linux.err")
  linux_status=$?
  (cd "$test/windows" && wine "$win/ohmix-cli.exe" "${args[@]}" >"../row$row.windows.out" 2>"../row$row.windows.err")
  windows_status=$?
  set -e
  # A path the program shows is the one place where the two may differ:
  # the folder's own path, and Windows' separators in what follows it.
  for stream in out err; do
    sed -i "s#$test/linux/#<folder>/#g" "$test/row$row.linux.$stream"
    sed -i -e "s#$windows_folder_json#<folder>/#g" -e "s#$windows_folder#<folder>/#g" \
      -e '/<folder>/ { s#\\\\#/#g; s#\\#/#g }' "$test/row$row.windows.$stream"
  done
  if [ "$linux_status" = "$windows_status" ] && cmp -s "$test/row$row.linux.out" "$test/row$row.windows.out" &&
    cmp -s "$test/row$row.linux.err" "$test/row$row.windows.err"; then
    pass "$name: the same output, status $linux_status"
  else
    fail "$name: status $linux_status on Linux, $windows_status on Windows; diff:"
    diff "$test/row$row.linux.out" "$test/row$row.windows.out" | head -n 10 || true
    diff "$test/row$row.linux.err" "$test/row$row.windows.err" | head -n 10 || true
  fi
done <<<"$commands"
for report in result.txt pi.txt sjis/result.txt; do
  if [ -s "$test/linux/$report" ] && cmp "$test/linux/$report" "$test/windows/$report"; then
    pass "report $report: byte for byte as on Linux ($(wc -c <"$test/linux/$report") bytes)"
  else
    fail "report $report differs or is missing"
  fi
done
check "the worked example's report as in tests/data" cmp -s "$test/windows/result.txt" tests/data/report_example.txt

# --- A path with a space and a Japanese folder name ---------------------------
# The zip's folder copied to C:\users\<user>\抵抗 減衰器\Ohmix, and the
# worked example run there through Windows paths: the settings file and the
# series beside the program (portable mode), the report written beside them
# and through --out into a second such folder.
user_dir=$(wine cmd /c echo %USERPROFILE% 2>/dev/null | tr -d '\r')
unix_user_dir=$(winepath -u "$user_dir" 2>/dev/null)
odd="$unix_user_dir/抵抗 減衰器"
mkdir -p "$odd/出力 フォルダ"
cp -r "$win" "$odd/Ohmix"
cp tests/data/cli/example.ini "$odd/Ohmix/Ohmix.ini"
odd_win=$(winepath -w "$odd/Ohmix")
set +e
wine "$odd_win\\ohmix-cli.exe" search --settings "$odd_win\\Ohmix.ini" >"$test/odd.out" 2>&1
odd_status=$?
wine "$odd_win\\ohmix-cli.exe" search --settings "$odd_win\\Ohmix.ini" --out "$(winepath -w "$odd/出力 フォルダ")\\結果 1.txt" >>"$test/odd.out" 2>&1
set -e
check "a Japanese folder with a space: the search ends well (status $odd_status)" test "$odd_status" = 0
check "… and its report is the worked example's" cmp -s "$odd/Ohmix/result.txt" tests/data/report_example.txt
check "… also through --out into another such folder" cmp -s "$odd/出力 フォルダ/結果 1.txt" tests/data/report_example.txt
check "… and the report's path is shown in Windows' form" grep -qF "$odd_win\\result.txt" "$test/odd.out"

# --- Ctrl-C --------------------------------------------------------------------
# A long search: 60000 values in 1 ohm steps, a pi pad with R3 0 searched
# over every pair (3.6 billion). The console's Ctrl-C, which Wine raises on
# SIGINT, stops it as Break does, and the last report stays.
mkdir -p "$test/interrupt/DATA"
cd "$test/interrupt"
printf '[resisters]\r\nMAXDEF= 1\r\nNAME001= Dense\r\n[setting]\r\n' >Ohmix.ini
{ printf '; 1 ohm steps\r\n'; seq 1 60000 | sed 's/$/\r/'; } >DATA/Dense.txt
printf 'the last report\r\n' >result.txt
wine "$win/ohmix-cli.exe" search --settings Ohmix.ini --set RESNAME=Dense --set TYPE=pi --set R3=0 \
  --set ZIN=600 --set ZOUT=600 --set ZTGT=600 --set DIFFPER=10 --set ZPER=1 --set FROM=0 --set TO=100 \
  --set STEP=10 --set MINRES=1 --set MAXRES=100M >interrupt.out 2>interrupt.err &
pid=$!
sleep 3
kill -INT "$pid" 2>/dev/null || true
set +e
wait "$pid"
interrupt_status=$?
set -e
cd "$root"
check "Ctrl-C stops the search: status $interrupt_status, as on Linux (130)" test "$interrupt_status" = 130
check "… with the window's words on stderr" \
  grep -q "処理中断: interrupted in the search after" "$test/interrupt/interrupt.err"
check "… and the last report kept" cmp -s "$test/interrupt/result.txt" <(printf 'the last report\r\n')

# --- The window ------------------------------------------------------------------
display=:$((90 + RANDOM % 100))
Xvfb "$display" -screen 0 1600x1200x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display
sleep 2
window_test() { # window_test LANGUAGE: start, screenshot, close; Ohmix.ini written
  local language=$1
  local folder=$test/window-$language
  rm -rf "$folder"
  cp -r "$win" "$folder"
  wine "$folder/ohmix.exe" --lang "$language" >/dev/null 2>&1 &
  local program=$! window=""
  for _ in $(seq 60); do
    window=$(xdotool search --onlyvisible --name "Ohmix" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
    sleep 1
  done
  if [ -z "$window" ]; then
    fail "the window ($language) shows: no window after 60 s"
    kill "$program" 2>/dev/null || true
    return
  fi
  sleep 3
  import -window root "$test/window-$language.png"
  pass "the window ($language) shows: $(xdotool getwindowname "$window"), screenshot build/windows/test/window-$language.png"
  xdotool windowfocus --sync "$window"
  xdotool key alt+F4
  for _ in $(seq 30); do
    kill -0 "$program" 2>/dev/null || break
    sleep 1
  done
  if kill -0 "$program" 2>/dev/null; then
    fail "the window ($language) closes on Alt+F4"
    kill "$program" 2>/dev/null || true
    return
  fi
  check "closing the window ($language) writes Ohmix.ini beside the program" test -s "$folder/Ohmix.ini"
}
window_test ja
window_test en
# The same close on Linux, from the same empty start, writes the same file.
linux_window=$test/linux-window
mkdir -p "$linux_window"
cp "$out/host/app/ohmix" "$linux_window/"
cp -r "$linux_data" "$linux_window/DATA"
QT_QPA_PLATFORM=offscreen timeout 20 "$linux_window/ohmix" --lang en >/dev/null 2>&1 &
linux_program=$!
sleep 3
kill -TERM "$linux_program" 2>/dev/null || true
wait "$linux_program" || true
# A new settings file has the system's line ends (CR LF on Windows).
check "… the same Ohmix.ini as the Linux window writes, in Windows' line ends" \
  cmp -s <(sed 's/$/\r/' "$linux_window/Ohmix.ini") "$test/window-en/Ohmix.ini"

# --- Installer and uninstaller ------------------------------------------------
installed=$(winepath -u 'C:\Program Files\Ohmix')
wine start /wait "$(winepath -w "$setup")" /S
wineserver -w
check "the installer installs under Program Files" test -f "$installed/ohmix.exe" -a -f "$installed/ohmix-cli.exe"
check "… with the series in share\\ohmix\\series" test -f "$installed/share/ohmix/series/E24.txt"
start_menu=$(winepath -u 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Ohmix')
check "… and Start-menu entries for the program and the guide" \
  test -f "$start_menu/Ohmix.lnk" -a "$(find "$start_menu" -name '*.lnk' | wc -l)" = 2
appdata=$(winepath -u "$(wine cmd /c echo %APPDATA% 2>/dev/null | tr -d '\r')")
# The installed window: its settings in %APPDATA%\Ohmix.
wine "$installed/ohmix.exe" >/dev/null 2>&1 &
program=$!
for _ in $(seq 60); do
  window=$(xdotool search --onlyvisible --name "Ohmix" 2>/dev/null | head -n 1) && [ -n "$window" ] && break
  sleep 1
done
sleep 2
[ -n "${window:-}" ] && xdotool windowfocus --sync "$window" && xdotool key alt+F4
for _ in $(seq 30); do
  kill -0 "$program" 2>/dev/null || break
  sleep 1
done
check "the installed window writes its settings into %APPDATA%\\Ohmix" test -s "$appdata/Ohmix/Ohmix.ini"
check "… and nothing beside the installed program" test ! -e "$installed/Ohmix.ini"
set +e
wine "$installed/ohmix-cli.exe" series >"$test/installed-series.out" 2>&1
installed_status=$?
set -e
check "the installed ohmix-cli reads that file and the installed series (status $installed_status)" \
  grep -qF 'share\ohmix\series\E192.txt' "$test/installed-series.out"
documents=$(winepath -u "$(wine cmd /c echo %USERPROFILE% 2>/dev/null | tr -d '\r')\\Documents")
set +e
wine "$installed/ohmix-cli.exe" search --set TARGETDBS=6,40 --set STEPTYPE=1 --set ZIN=2K --set ZTGT=2K \
  --set MINRES=560 --set MAXRES=3K >"$test/installed-search.out" 2>&1
installed_status=$?
set -e
check "the installed ohmix-cli writes the report into Documents\\Ohmix (status $installed_status)" \
  test -s "$documents/Ohmix/result.txt"
# What the user put there stays when the program goes.
echo "mine" >"$installed/notes.txt"
mkdir -p "$appdata/Ohmix/DATA"
echo "1" >"$appdata/Ohmix/DATA/mine.txt"
wine "$installed/uninstall.exe" /S
# The uninstaller copies itself away and returns at once: wait for it.
for _ in $(seq 60); do
  [ -e "$installed/ohmix.exe" ] || [ -e "$installed/uninstall.exe" ] || break
  sleep 1
done
wineserver -w
check "the uninstaller removes the programs and the Start-menu entries" \
  test ! -e "$installed/ohmix.exe" -a ! -e "$installed/uninstall.exe" -a ! -e "$installed/share" -a ! -e "$start_menu"
check "… and leaves the user's files: in the program's folder, in %APPDATA%\\Ohmix and the report" \
  test -f "$installed/notes.txt" -a -f "$appdata/Ohmix/Ohmix.ini" -a -f "$appdata/Ohmix/DATA/mine.txt" \
  -a -f "$documents/Ohmix/result.txt"
set +e
wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Ohmix' >/dev/null 2>&1
registry_status=$?
set -e
check "… and its entry in the list of installed programs" test "$registry_status" != 0

if ((failures)); then
  echo "$failures check(s) failed"
  exit 1
fi
echo "All Windows checks passed"
