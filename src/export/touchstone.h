// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// Touchstone files of a two-port's S-parameters, magnitude in dB and angle
// in degrees, frequencies in hertz, one line per frequency in the order
// freq S11 S21 S12 S22.
//
// Equal port impedances give a version 1.0 file: the option line
// "# HZ S DB R 50" and the data, which every reader takes. Ports of unequal
// impedances cannot be said in version 1.0 (its one R is every port's), so
// they give a version 2.0 file: "[Version] 2.0", the same option line with
// port 1's impedance, "[Number of Ports] 2", "[Two-Port Data Order] 21_12",
// "[Number of Frequencies] N", "[Reference]" with "r1 r2" on the next line,
// "[Network Data]", the
// data, "[End]".
//
// ASCII, lines ended by LF, numbers with 15 significant digits. Comment
// lines ("! ") come first; a character outside printable ASCII in them is
// written as "?" ("Ω" as "ohm").

#include "network/frequency.h"

#include <QByteArray>
#include <QStringList>

#include <vector>

// The file. r1, r2 the ports' impedances in ohms, above 0.
QByteArray touchstoneFile(const std::vector<FrequencyPoint> &points, double r1, double r2,
                          const QStringList &comments = {});

// The dB of |s| as a Touchstone file gives it: a zero s, which has no dB,
// as −400 dB (far below any pad's figures).
double touchstoneDb(Complex s);
