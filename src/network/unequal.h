// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// Design of pads between unequal impedances, beside designPad (which builds
// pads for one impedance). Between unequal impedances the attenuation is the
// power ratio of the matched pad, A = 10·log10(power into the pad / power
// into the load); for equal impedances it is the voltage dB the window shows.
// Ohms and dB in, a pad of single parts between zin (source) and zout
// (load) out; a refusal carries its reason.

#include "network/figureresult.h"
#include "network/pad.h"

// The smallest attenuation in dB a matched pad between zin and zout can have:
// 20·log10(√ρ + √(ρ − 1)), ρ = Zhi / Zlo; 0 for equal impedances. Both
// impedances finite and above 0, else 0.
double minimumLossDb(double zin, double zout);

// A π or T pad matched to zin at its input and zout at its output with
// attenuation lossDb (above 0). Refused for the L and the bridged-T (the
// bridged-T is designed for one impedance only), for impedances outside 1 to
// 100M ohms, and for an attenuation not above the minimum, whose reason
// names the minimum.
FigureResult<Pad> designUnequal(AttType type, double zin, double zout, double lossDb);

// The minimum-loss L pad between unequal zin and zout (1 to 100M ohms):
// the series R1 on the higher side, the shunt R2 across the lower. From a
// higher zin down to zout that is R1 at the input and R2 across the output,
// as the L is drawn; from a lower zin up it is that pad turned round
// (minimumLossLTurned): R2 across the input, R1 towards the output. The pad
// returned is as drawn, between the higher impedance (its source) and the
// lower (its load). Its loss is minimumLossDb.
FigureResult<Pad> designMinimumLossL(double zin, double zout);

// Whether the minimum-loss L from zin to zout is turned round (zin < zout).
bool minimumLossLTurned(double zin, double zout);
