#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Copyright (C) 2026-2027 The Ohmix developers
# Sets everything up and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh default
app=build/default/app/ohmix
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: Ohmix is a desktop program and needs one." >&2
  echo "On a machine without a screen, run it under a virtual X server:" >&2
  echo "  xvfb-run -a $app" >&2
  exit 1
fi
exec "$app"
