// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// A SPICE netlist of a pad between its terminations, for a circuit
// simulator: a source of 1 V (DC and AC) behind the source resistance, the
// pad, the load, and one DC point whose printed values give the input
// impedance, Zin = V(in) / -I(VS), and the ratio V(out) / V(in). Plain
// SPICE that any simulator reads (no simulator's own commands), ASCII only,
// values in ohms.
//
// Nodes: "src" (the source, before its resistance), "in" and "out" (the
// pad's ports), "mid" (the middle of T and bridged-T), "0" (ground), and
// the inner node of each series pair ("r1s"). Every physical part is a line
// of its own (wiring.h): "R1" for a single part, "R1a" and "R1b" for two.

#include "network/pad.h"

#include <QString>
#include <QStringList>

// The deck, lines ended by LF. `comments` go below the title as SPICE
// comments ("* "), a character outside ASCII written as "?" ("Ω" as
// "ohm"). The source and the load are the pad's terminations; a source of
// 0 drives "in" straight.
QString padNetlist(const Pad &pad, const QStringList &comments = {});
