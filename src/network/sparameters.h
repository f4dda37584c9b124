// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// Scattering parameters of a two-port referred to real port impedances
// r1 (port 1, the source side) and r2 (port 2, the load side), with the
// power waves a = (V + r·I) / (2√r), b = (V − r·I) / (2√r), I into the
// port. With G0 = diag(1/r1, 1/r2):
//   from the admittance matrix   S = 2·√G0·(Y + G0)⁻¹·√G0 − E
//   from the impedance matrix    S = (ẑ − E)·(ẑ + E)⁻¹, ẑ = √G0·Z·√G0
// (the first from the second by Z = Y⁻¹ and (E − ŷ)(E + ŷ)⁻¹ = 2(E + ŷ)⁻¹ − E).
// (Y + G0)⁻¹ is the impedance matrix of the two-port with both
// terminations across its ports, which exists for every pad, also one with
// no admittance or no impedance matrix of its own (a lone series or shunt
// part).

#include "network/complexsolve.h"

#include <optional>

// A 2×2 matrix of a two-port: Z, Y or S.
struct PortMatrix
{
    Complex p11, p12, p21, p22;
};

// S from the impedance matrix with both terminations across the ports
// (the loaded impedance matrix, (Y + G0)⁻¹). r1, r2 above 0.
PortMatrix sFromLoadedImpedance(const PortMatrix &loaded, double r1, double r2);

// S from the admittance matrix; nullopt where Y + G0 is singular.
std::optional<PortMatrix> sFromAdmittance(const PortMatrix &y, double r1, double r2);

// S from the impedance matrix; nullopt where ẑ + E is singular.
std::optional<PortMatrix> sFromImpedance(const PortMatrix &z, double r1, double r2);

// 20·log10|s|; a zero s has no dB (nullopt).
std::optional<double> magnitudeDb(Complex s);

// The angle of s in degrees, −180 to 180 (0 for a zero s).
double angleDegrees(Complex s);

// (1 + |Γ|) / (1 − |Γ|); nullopt for |Γ| ≥ 1, a port that reflects all.
std::optional<double> vswrOf(Complex reflection);

// 20·log10 of the load voltage without the two-port (the source straight on
// the load) over that with it: −20·log10|S21·(r1 + r2) / (2·√(r1·r2))|,
// −|S21| in dB for equal ports. nullopt where S21 is 0.
std::optional<double> insertionLossDb(Complex s21, double r1, double r2);
