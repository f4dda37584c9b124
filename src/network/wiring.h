// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The physical parts of a pad, from the wiring of its topology record: every
// resistor a builder solders, with the two nodes it joins. A position of one
// part is one resistor on each of its wires; two parts in parallel join the
// same nodes; two in series meet at an inner node of their own. The SPICE
// netlist, the bill of materials, a schematic and an AC analysis (each part
// as its own impedance) are all made from this one list.
//
// - WiredPad::nodes: the node names, kNodeNames first (indexed by Node),
//   then one inner node per series pair, named after its position ("r1s").
// - WiredPart: position (0 = R1), wire (its index among the position's
//   wires), part (0 or 1 within a pair), the two node indices, ohms, and
//   its name: "R1", or "R1a" and "R1b" for a pair.

#include "network/pad.h"

#include <QString>

#include <vector>

struct WiredPart
{
    int position = 0;
    int wire = 0;
    int part = 0;
    int a = 0; // node index into WiredPad::nodes
    int b = 0;
    double ohms = 0;
    QString name;
};

struct WiredPad
{
    std::vector<QString> nodes;
    std::vector<WiredPart> parts; // in position order, then wire, then part
};

// The parts of the pad's positions as its topology and form wire them.
WiredPad wiredPad(const Pad &pad);
