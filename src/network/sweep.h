// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The frequency sweep of a pad: its circuit made from the wiring of its
// topology record (wiring.h: every physical part between its two nodes,
// whatever the form), each part modelled with the parasitics of its
// package, solved at each frequency between the pad's terminations.

#include "network/frequency.h"
#include "network/packages.h"
#include "network/pad.h"

#include <vector>

// The model of every part: the package it comes from, or values given
// directly (an empty name).
struct PartModel
{
    QString package;
    Parasitics parasitics;
};

// The parasitics of a package.
PartModel packageModel(const Package &package);

// S at each of `frequencies` (hertz), referred to the pad's source and
// load impedances. Refused as padSParameters is, and for a source of 0 (an
// ideal voltage source reflects everything: there is no S to refer to it).
FigureResult<std::vector<FrequencyPoint>> padSweep(const Pad &pad, const Parasitics &parasitics,
                                                   const std::vector<double> &frequencies);
