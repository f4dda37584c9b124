// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The frequency response of a pad whose parts are real components: each
// physical part is its resistance in series with its inductance (ESL), the
// two shunted by its capacitance (EPC),
//   Z = (R + jωL) ∥ 1/(jωC),  Y = 1/(R + jωL) + jωC,
// two parts of a position in series add their impedances, in parallel their
// admittances (the wiring gives each part its own nodes, so a pair is two
// parts of the circuit). The circuit is solved by complex nodal analysis with the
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

// One physical part: its two nodes and its resistance.
struct CircuitPart
{
    int a = 0;
    int b = 0;
    double ohms = 0;
    QString name; // "R1", "R1a": as the netlist names it
};

// Nodes are numbered 0 (ground) to nodeCount − 1. Ground is the reference
// where anything touches it; a circuit that never touches it (a floating
// balanced pad) takes the input's minus node.
struct PadCircuit
{
    int nodeCount = 0;
    PortNodes input;
    PortNodes output;
    std::vector<CircuitPart> parts;
};

// The circuit of a pad's physical parts as its topology and form wire them
// (wiring.h: a pair's parts each on their own, a series pair with its inner
// node): the input between In and the wiring's inReturn, the output
// between Out and its outReturn (ground for the single-ended form, the
// second line's nodes for the balanced form).
PadCircuit padCircuit(const Pad &pad);

// The admittance of one physical part of `ohms` at angular frequency ω.
Complex partAdmittance(double ohms, const Parasitics &parasitics, double omega);

// S at `hertz` (0 or more) between the real port impedances r1 and r2
// (above 0). Refused for a part not finite and above 0 or on a node the
// circuit does not have, parasitics not
// finite and 0 or more, a frequency not finite and 0 or more, a port
// impedance not finite and above 0, or a circuit that does not connect.
FigureResult<PortMatrix> padSParameters(const PadCircuit &circuit, const Parasitics &parasitics, double hertz, double r1,
                                     double r2);

// The S-parameters of a pad at one frequency.
struct FrequencyPoint
{
    double hertz = 0;
    PortMatrix s;
};

// What the sweep shows of a point: magnitudes in dB (empty for an S that is
// exactly 0, a perfect match), angles in degrees, the VSWR of each port
// (empty where it reflects all), the return losses −|S11| and −|S22| in dB
// and the insertion loss of sparameters.h.
struct PointFigures
{
    double hertz = 0;
    std::optional<double> s11Db, s21Db, s12Db, s22Db;
    double s11Deg = 0, s21Deg = 0, s12Deg = 0, s22Deg = 0;
    std::optional<double> vswrIn, vswrOut;
    std::optional<double> returnLossInDb, returnLossOutDb;
    std::optional<double> insertionLossDb;
};

// The figures of `point` between the ports' impedances r1 and r2.
PointFigures pointFigures(const FrequencyPoint &point, double r1, double r2);

inline constexpr int kMaxSweepPoints = 100001;

// The frequencies of a sweep: `points` (1 to kMaxSweepPoints) from `from` to
// `to` in hertz, evenly spaced, or evenly on a logarithmic scale
// (from above 0). Refused for a range not finite and 0 or more, `to`
// below `from`, or a count out of range.
FigureResult<std::vector<double>> sweepFrequencies(double from, double to, int points, bool logarithmic);
