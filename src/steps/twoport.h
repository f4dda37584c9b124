// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// Chain (ABCD) parameters of resistive two-ports, the form in which a chain
// of sections is one product of matrices:
//   V1 = A·V2 + B·I2,  I1 = C·V2 + D·I2
// with I2 the current leaving port 2 into what follows. A reciprocal
// two-port has A·D − B·C = 1. Ohms, siemens, no units elsewhere.

#include "network/pad.h"

#include <optional>

struct TwoPort
{
    double a = 1;
    double b = 0; // ohms
    double c = 0; // siemens
    double d = 1;
};

// This followed by `next`: the product of the two matrices.
TwoPort cascade(const TwoPort &first, const TwoPort &next);

// A series resistance of `ohms` (0: an ideal through path).
TwoPort seriesPath(double ohms);

// The through path of a bypassed stage in `form`, `ohmsPerLine` in each of
// its lines (throughWiring): between balanced terminations the lines' paths
// are in series round the loop.
TwoPort throughPath(PadForm form, double ohmsPerLine);

// The two-port of a pad from the nodal solver on its topology's wiring
// (its terminations are not used): with 1 V on port 1 and port 2 open,
// A = 1/V2 and C = I1/V2; with port 2 shorted, B = 1/I2 and D = I1/I2. A
// balanced pad between balanced terminations is its single-ended
// equivalent (Pad::equivalentValues), whose two-port it takes. Empty where
// a position's value is not finite and above 0.
std::optional<TwoPort> padTwoPort(const Pad &pad);

// The voltage across `load` for a source of 1 V EMF behind `source` ohms:
// RL / (A·RL + B + Rs·(C·RL + D)).
double loadVoltage(const TwoPort &p, double source, double load);

// The impedance at port 1 with `load` on port 2: (A·RL + B) / (C·RL + D).
double inputImpedance(const TwoPort &p, double load);

// Return loss of `impedance` against `reference`, positive: −20·log10|Γ|,
// Γ = (Z − Zref)/(Z + Zref); empty for a perfect match.
std::optional<double> returnLossDb(double impedance, double reference);
