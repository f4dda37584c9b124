// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// Figures of one pad between a source and a load: the power each resistor
// takes at a given level, how well the pad matches its terminations, and how
// far its figures move when the resistors wander within a tolerance. Pure
// functions on ohms; a refusal is a value with the reason the window and the
// command line show. No figure returned is ever infinite or NaN: where the
// mathematics gives infinity (a perfect match has no finite return loss) the
// field is an empty optional.
//
// Conventions, shared by every function here:
// - Resistances in ohms, voltages in volts rms, currents in amperes rms,
//   powers in watts. The resistors are r[0] = R1 .. r[count-1], named and
//   placed as in topology.h; entries past the topology's count are ignored.
// - A loss in dB is positive for a pad that attenuates.
// - Return loss is positive: -20·log10|Γ| with Γ = (Z - Zref) / (Z + Zref).

#include "network/topology.h"
#include "value/resistorparts.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// A figure, or the reason in Japanese why there is none.
template <typename T> struct FigureResult
{
    std::optional<T> value;
    QString reason; // empty when value holds

    explicit operator bool() const { return value.has_value(); }
    const T &operator*() const { return *value; }
    const T *operator->() const { return &*value; }
};

// A pad as it stands: its topology and its resistor values.
struct PadValues
{
    AttType type = AttType::L;
    std::array<double, 4> r{};
};

// A pad whose resistors may each be two parts in series or in parallel
// (resistorparts.h): the pad sees the combined values, and every part is a
// resistor of its own, with its own power and its own tolerance.
struct PadParts
{
    AttType type = AttType::L;
    std::array<ResistorParts, 4> r{};

    // The pad with the combined values.
    PadValues values() const;
};

// Each resistor of `pad` as one part.
PadParts padParts(const PadValues &pad);

// The source impedance (0 for an ideal voltage source) and the load
// impedance (above 0), in ohms.
struct Terminations
{
    double source = 0;
    double load = 0;
};

// How an input level is given.
enum class LevelKind {
    PowerW,      // power into the pad, W
    PowerMW,     // power into the pad, mW
    PowerDBm,    // power into the pad, dBm (0 dBm = 1 mW)
    SourceEmf,   // open-circuit voltage of the source, V rms
    InputVoltage // voltage across the pad's input, V rms
};

struct InputLevel
{
    LevelKind kind = LevelKind::PowerW;
    double value = 0;
};

// A resistor's rating: nominal watts times a derating factor (0 < d <= 1,
// e.g. 0.5 for a resistor run at half its rating) gives the power allowed.
struct PowerRating
{
    double watts = 0.25;
    double derating = 1;
};

// The ratings offered for choosing; any other positive value may be typed.
inline constexpr std::array<double, 7> kStandardRatings{1.0 / 16, 1.0 / 10, 1.0 / 8, 1.0 / 4, 1.0 / 2, 1, 2};

struct ResistorPower
{
    double voltage = 0; // across the resistor
    double current = 0;
    double power = 0;
    double share = 0; // power / allowed power; above 1 is overloaded
};

struct PowerFigures
{
    int count = 0; // resistors in use, as the topology has them
    std::array<ResistorPower, 4> resistors{};
    double sourceEmf = 0;
    double inputVoltage = 0;
    double inputCurrent = 0;
    double inputPower = 0; // into the pad
    double loadVoltage = 0;
    double loadCurrent = 0;
    double loadPower = 0;
    double padPower = 0;     // the resistors' total, inputPower - loadPower
    double allowed = 0;      // watts × derating
    int worst = 0;           // index of the resistor with the largest share
    bool overloaded = false; // the worst share is above 1
};

// Voltage, current and power of each resistor at the given level, with the
// pad between the terminations. Refused for a value not finite and above 0
// (the source may be 0), a level not finite and above 0 (dBm any finite
// value), a rating or derating outside its range, or figures too large for
// double.
FigureResult<PowerFigures> padPower(const PadValues &pad, const Terminations &ends, const InputLevel &level,
                                    const PowerRating &rating);

// The power figures of a pad of parts: the resistors' as padPower gives
// them for the combined values, and each part's: two parts in series carry
// the resistor's current and share its voltage in proportion to their
// values, two in parallel take its voltage and share its current inversely,
// so the larger part of a series pair and the smaller of a parallel pair
// take the larger share of the power. Every part is allowed the rating's
// power: the share of a resistor of two parts, its worst, overloaded and
// the pad's worst are those of its parts (a single part's as padPower's).
struct PartsPowerFigures
{
    PowerFigures pad;
    // parts[i][k]: part k of resistor i, in the order of its ResistorParts,
    // for k below its count; a single part is the resistor itself.
    std::array<std::array<ResistorPower, 2>, 4> parts{};
    int worstPart = 0; // the part of pad.worst with the largest share
};

// Refused as padPower is, and for a part not finite and above 0.
FigureResult<PartsPowerFigures> padPower(const PadParts &pad, const Terminations &ends, const InputLevel &level,
                                         const PowerRating &rating);

// The match of one port against the impedance it faces.
struct PortMatch
{
    double impedance = 0;               // looking into the pad at this port
    double reference = 0;               // the termination it faces
    double reflection = 0;              // Γ, real, between -1 and 1
    std::optional<double> returnLossDb; // empty for a perfect match
    double vswr = 1;
};

// The match of a port of `impedance` against the `reference` it faces (both
// finite and above 0).
PortMatch matchAgainst(double impedance, double reference);

// The worst match of each port within a tolerance: of the two ends of the
// port's impedance range, the one farther from its termination. |Γ| falls
// towards the termination and rises beyond it, so over a range it is
// largest at an end, and the corners' ranges are exact. An ideal source
// (0 Ω) reflects everything whatever the pad: the input is then left out.
struct WorstMatch
{
    std::optional<PortMatch> input; // the end of the Zin range against the source
    PortMatch output; // the end of the Zout range against the load
};

struct MatchFigures
{
    // Zin with the load on the output, against the source; empty for an
    // ideal source (0 Ω), which reflects everything whatever the pad.
    std::optional<PortMatch> input;
    PortMatch output; // Zout with the source on the input, against the load
    // 20·log10 of the load voltage without the pad (source straight on the
    // load) over the load voltage with it.
    double insertionLossDb = 0;
    // 10·log10(power into the pad / power into the load) with these
    // terminations.
    double powerLossDb = 0;
    // The pad's own attenuation, between its image impedances (those it
    // matches on both sides at once), and those impedances; for a pad
    // designed between Zin and Zout these are the design's figures.
    double matchedLossDb = 0;
    double imageIn = 0;
    double imageOut = 0;
};

// Refused for a value not finite and above 0 (the source may be 0).
FigureResult<MatchFigures> padMatch(const PadValues &pad, const Terminations &ends);

// The figures of a pad between the terminations that a tolerance moves.
struct PadCorner
{
    double voltageLossDb = 0;   // 20·log10(Vin / Vout) with the load, the window's dB negated
    double insertionLossDb = 0; // as in MatchFigures
    double powerLossDb = 0;     // as in MatchFigures
    double zin = 0;             // with the load
    double zout = 0;            // with the source
};

// The figures as above. Refused for a value not finite and above 0 (the
// source may be 0) or figures too large for double.
FigureResult<PadCorner> padFigures(const PadValues &pad, const Terminations &ends);

struct FigureRange
{
    double low = 0;
    double high = 0;
};

struct CornerRanges
{
    FigureRange voltageLossDb, insertionLossDb, powerLossDb, zin, zout;
    // The power loss of a bridged-T can peak inside the tolerance box, where
    // no corner lies: its range is then the corners' only, and says so.
    bool powerLossFromCorners = false;
};

WorstMatch worstMatch(const CornerRanges &corners, const Terminations &ends);

// The tolerances offered for choosing, in percent; any other may be typed.
inline constexpr std::array<double, 6> kStandardTolerances{0.1, 0.5, 1, 2, 5, 10};

// The exact worst-case range of each figure when every resistor lies within
// ±percent of its value, from the 2^count corners. Refused for percent not
// in (0, 100) and as padFigures is. The power loss is exact by the corners
// for the L, π and T; for the bridged-T it is the corners' range, flagged
// by powerLossFromCorners (see padfigures.cpp).
FigureResult<CornerRanges> toleranceCorners(const PadValues &pad, const Terminations &ends, double percent);

// The same with every part within ±percent of its value, from the corners
// of all parts (at most 2^8): a resistor of two parts moves less than one
// part alone would only where its parts move apart, so these ranges are
// those of the combined values at ±percent; the corners stay exact, as a
// series or parallel value rises with each of its parts. For a pad of
// single parts the result is that of the pad's values.
FigureResult<CornerRanges> toleranceCorners(const PadParts &pad, const Terminations &ends, double percent);

enum class SpreadShape {
    Uniform, // each resistor uniform within ±t
    Normal   // each resistor normal with t = 3σ, cut at ±t (a part outside
             // its tolerance does not pass inspection)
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

// A seeded Monte Carlo spread of the figures: the same seed gives the same
// figures on every platform. Refused for samples outside kMinSpreadSamples
// to kMaxSpreadSamples and as toleranceCorners is.
FigureResult<SpreadFigures> toleranceSpread(const PadValues &pad, const Terminations &ends, double percent,
                                            SpreadShape shape, int samples, std::uint64_t seed);

// The same with each part drawn on its own, part after part in resistor
// order (R1's parts, then R2's, ...): the parts of a resistor wander
// independently, so its value spreads less than one part's (for two equal
// parts by 1/√2). For a pad of single parts the draws, and the figures,
// are those of the pad's values.
FigureResult<SpreadFigures> toleranceSpread(const PadParts &pad, const Terminations &ends, double percent,
                                            SpreadShape shape, int samples, std::uint64_t seed);

// The draws behind toleranceSpread, one factor (1 + deviation) per resistor
// and sample, row by row; exposed so that a test can check the corners
// against the very values sampled.
std::vector<std::array<double, 4>> spreadFactors(int resistorCount, double percent, SpreadShape shape, int samples,
                                                 std::uint64_t seed);

// The percentile p (0..1) of sorted values, linear between neighbours
// (values[(n-1)·p]); 0 for an empty list.
double percentileOfSorted(const std::vector<double> &sorted, double p);
