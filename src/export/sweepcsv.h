// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The sweep's figures as CSV (RFC 4180, UTF-8, a header row, CR LF), the
// one form ohmix-cli sweep --format csv and the window's export write:
//   freq_hz,s11_db,s11_deg,s21_db,s21_deg,s12_db,s12_deg,s22_db,s22_deg,
//   vswr_in,vswr_out,insertion_loss_db
// one row per frequency; a figure the point has not (the dB of an S of
// exactly 0, the VSWR of a port that reflects all) is an empty field.

#include "network/frequency.h"

#include <QString>

#include <vector>

QString sweepCsv(const std::vector<FrequencyPoint> &points, double r1, double r2);
