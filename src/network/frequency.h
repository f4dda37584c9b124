// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The frequency response of a pad whose parts are real components: each
// physical part is its resistance in series with its inductance (ESL), the
// two shunted by its capacitance (EPC),
//   Z = (R + jωL) ∥ 1/(jωC),  Y = 1/(R + jωL) + jωC,
// two parts of a position in series add their impedances, in parallel their
// admittances. The circuit is solved by complex nodal analysis with the
// terminations (real, the source's and the load's impedance) across the
// ports, and gives the S-parameters referred to them (sparameters.h).
//
// The circuit is the pad's wiring as the topology record lists it: which
// position sits between which nodes and its parts. Nothing here knows a
// topology; a form with more nodes or more positions (a balanced pad, whose
// ports lie between two nodes neither of which is ground) needs nothing new.

#include "network/padfigures.h"
#include "network/sparameters.h"

#include <vector>

// What each physical part adds to its resistance; 0 and 0 is the ideal
// resistor.
struct Parasitics
{
    double eslH = 0; // henries, 0 or more
    double epcF = 0; // farads, 0 or more
};

// A port between two nodes; minus 0 is a port to ground.
struct PortNodes
{
    int plus = 1;
    int minus = 0;
};

// One position of the wiring: its two nodes and its parts.
struct WiredPosition
{
    int a = 0;
    int b = 0;
    ResistorParts parts;
    QString name; // "R1", for the netlist and the figures
};

// Nodes are numbered 0 (ground) to nodeCount − 1. Ground is the reference
// where anything touches it; a circuit that never touches it (a floating
// balanced pad) takes the input's minus node.
struct PadCircuit
{
    int nodeCount = 0;
    PortNodes input;
    PortNodes output;
    std::vector<WiredPosition> positions;
};

// The circuit of a pad as its topology and form wire it (topology.h): the
// nodes of kNodeNames, the input between In and ground, the output between
// Out and ground, one position per wire.
PadCircuit padCircuit(const Pad &pad);

// The admittance of one physical part of `ohms` at angular frequency ω.
Complex partAdmittance(double ohms, const Parasitics &parasitics, double omega);

// The admittance of a position of one or two parts.
Complex positionAdmittance(const ResistorParts &parts, const Parasitics &parasitics, double omega);

// S at `hertz` (0 or more) between the real port impedances r1 and r2
// (above 0). Refused for a part not finite and above 0, parasitics not
// finite and 0 or more, a frequency not finite and 0 or more, a port
// impedance not finite and above 0, or a circuit that does not connect.
FigureResult<TwoPort> padSParameters(const PadCircuit &circuit, const Parasitics &parasitics, double hertz, double r1,
                                     double r2);

inline constexpr int kMaxSweepPoints = 100001;

// The frequencies of a sweep: `points` (1 to kMaxSweepPoints) from `from` to
// `to` in hertz, evenly spaced, or evenly on a logarithmic scale
// (from above 0). Refused for a range not finite and 0 or more, `to`
// below `from`, or a count out of range.
FigureResult<std::vector<double>> sweepFrequencies(double from, double to, int points, bool logarithmic);
