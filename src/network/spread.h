// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The seeded Monte Carlo spread of a pad's figures (padfigures.h) when
// every part wanders within a tolerance: the samples, one pad's figures
// each, and their statistics. One sampling loop: the window's histogram and
// a test read the very samples the statistics are made of.
//
//   spreadSamples(pad, percent, shape, samples, seed) -> the figures of each drawn pad
//   spreadOf(samples)                                 -> SpreadFigures
//   toleranceSpread(...)                              -> spreadOf(spreadSamples(...))

#include "network/padfigures.h"

#include <cstdint>
#include <vector>

enum class SpreadShape {
    Uniform, // each part uniform within ±t
    Normal   // each part normal with t = 3σ, cut at ±t (a part outside its
             // tolerance does not pass inspection)
};

struct SpreadStats
{
    double mean = 0;
    double deviation = 0; // sample standard deviation (N - 1), finite for any finite values
    double low = 0;       // the 0.1 % point
    double high = 0;      // the 99.9 % point
};

struct SpreadFigures
{
    int samples = 0;
    SpreadStats voltageLossDb, insertionLossDb, powerLossDb, zin, zout;
};

inline constexpr int kMinSpreadSamples = 2;
inline constexpr int kMaxSpreadSamples = 1000000;

// The figures of `samples` pads drawn from `pad`, each part drawn on its
// own, part after part in position order (R1's parts, then R2's, ...): the
// parts of a position wander independently, so its value spreads less than
// one part's (for two equal parts by 1/√2). The same seed gives the same
// samples on every platform. Refused for samples outside kMinSpreadSamples
// to kMaxSpreadSamples and as toleranceCorners is.
FigureResult<std::vector<PadCorner>> spreadSamples(const Pad &pad, double percent, SpreadShape shape, int samples,
                                                   std::uint64_t seed);

// The statistics of samples (at least two).
SpreadFigures spreadOf(const std::vector<PadCorner> &samples);

// The statistics of spreadSamples.
FigureResult<SpreadFigures> toleranceSpread(const Pad &pad, double percent, SpreadShape shape, int samples,
                                            std::uint64_t seed);

// The draws alone, one factor (1 + deviation) per part and sample, row by
// row, as spreadSamples draws them for a pad of `partCount` parts (at most
// 4 here); for a test of the draws themselves.
std::vector<std::array<double, 4>> spreadFactors(int partCount, double percent, SpreadShape shape, int samples,
                                                 std::uint64_t seed);

// The percentile p (0..1) of sorted values, linear between neighbours
// (values[(n-1)·p]); 0 for an empty list.
double percentileOfSorted(const std::vector<double> &sorted, double p);
