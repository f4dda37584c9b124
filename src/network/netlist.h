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
//
// A balanced pad (both lines, wiring.h names the parts "R1.1" and "R1.2")
// floats between a balanced source, "VS sp sn" with half the source
// resistance in each line ("RSP", "RSN"), and a load "RL out outn"; the
// second line's nodes are "inn", "outn", "midn". Its only tie to node 0 is
// "RREF" (1e12 ohms) from the source's return: a single path, which carries
// no current, so the deck's figures are the floating circuit's. The values
// printed are v(in,inn), v(out,outn) and i(vs).

#include "network/frequency.h"
#include "network/pad.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// How a balanced deck ties its lines to node 0. Floating: the one idle
// RREF above. CentreTap: the centre points of the source and the load are
// node 0, as a centre-tapped transformer or a pair of driven lines sets
// them: the EMF in two halves, "VS sp 0" and "VSN 0 sn" (an ideal source
// "VS in 0" and "VSN 0 inn"), the load in two halves, "RL out 0" and
// "RLN 0 outn"; no RREF. A pad whose lines are alike carries no current
// into node 0, so the figures are the floating deck's; the single-ended
// deck is grounded already and takes no notice.
enum class BalancedReturn { Floating, CentreTap };

// The deck, lines ended by LF. `comments` go below the title as SPICE
// comments ("* "), a character outside ASCII written as "?" ("Ω" as
// "ohm"). The source and the load are the pad's terminations; a source of
// 0 drives "in" straight.
QString padNetlist(const Pad &pad, const QStringList &comments = {},
                   BalancedReturn balancedReturn = BalancedReturn::Floating);

// One stage of a chain: a pad (its terminations unused), or a through path
// of `throughOhms` (0: ideal).
struct ChainStage
{
    std::optional<Pad> pad;
    double throughOhms = 0;
};

// The deck of a chain of stages between `ends`, as padNetlist writes one
// pad: "in" and "out" are the chain's ends, "n1".. the nodes between
// stages; stage k's parts are named R<k>_1, R<k>_1a.. and its inner nodes
// get the suffix _<k> ("mid_2"); an ideal through path is a source of 0 V
// (VT<k>), another a resistor RT<k>. A balanced chain (every stage of
// `form`) is driven and loaded as padNetlist's balanced pad; its second
// line runs through "inn", "n1n", .., "outn", and a through path is one
// element in each line (VT<k>.1, VT<k>.2).
QString chainNetlist(const std::vector<ChainStage> &stages, const Terminations &ends, const QStringList &comments = {},
                     PadForm form = PadForm::Single, BalancedReturn balancedReturn = BalancedReturn::Floating);

// The chain's name for node `node` (a pad's, as wiredPad names it) of stage
// `stage` (from 0) of `count`: the ports become the nodes between stages
// ("in", "n1", .., "out", and "inn", "n1n", .., "outn" of the second line),
// ground stays "0", an inner node gets the stage's suffix ("mid_2"). The
// netlist and the board exports of a chain both name nodes through it.
QString chainNode(const QString &node, int stage, int count);

// The frequencies of an AC analysis in SPICE's own terms: `points` in all
// from `from` to `to` evenly (".ac lin"), or `points` per decade (".ac dec").
struct AcSweep
{
    double from = 0; // hertz
    double to = 0;
    int points = 1;
    bool perDecade = false;
};

// The same pad for an AC analysis, every physical part as the sweep models
// it: "R1a" is the resistor R1a in series with the inductor LR1a (through the
// inner node "R1a_l"), the two shunted by the capacitor CR1a, each left out
// where its value is 0. It prints the port voltages of the 1 V EMF,
// ".print ac vr(in) vi(in) vr(out) vi(out)": S11 = 2·V(in) − 1 and S21 =
// 2·V(out)·√(source / load). A source above 0.
QString padAcNetlist(const Pad &pad, const Parasitics &parasitics, const AcSweep &sweep,
                     const QStringList &comments = {});
