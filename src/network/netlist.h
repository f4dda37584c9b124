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
// pad's ports), "mid" (the middle of T and bridged-T), "0" (ground).

#include "network/padfigures.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The deck, lines ended by LF. `comments` go below the title as SPICE
// comments ("* "), a character outside ASCII written as "?" ("Ω" as
// "ohm"). A source of 0 drives "in" straight.
QString padNetlist(const PadValues &pad, const Terminations &ends, const QStringList &comments = {});

// One stage of a chain: a pad, or a through path of `throughOhms` (0: ideal).
struct ChainStage
{
    std::optional<PadValues> pad;
    double throughOhms = 0;
};

// The deck of a chain of stages between the terminations, as padNetlist
// writes one pad: "in" and "out" are the chain's ends, "n1".. the nodes
// between stages, "m1".. the stages' middles; stage k's resistors are
// R<k>_1.., an ideal through path a source of 0 V (VT<k>).
QString chainNetlist(const std::vector<ChainStage> &stages, const Terminations &ends,
                     const QStringList &comments = {});
