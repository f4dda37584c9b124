// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// Figures of one pad (pad.h) between its terminations: the power each
// resistor and each of its parts takes at a given level, how well the pad
// matches its terminations, and the exact range of its figures when the
// parts wander within a tolerance (the Monte Carlo spread is spread.h).
// Pure functions; a refusal is a value with the reason the window and the
// command line show. No figure returned is ever infinite or NaN: where the
// mathematics gives infinity (a perfect match has no finite return loss) the
// field is an empty optional.
//
//   padPower(pad, level, rating)      -> FigureResult<PowerFigures>
//   padMatch(pad)                     -> FigureResult<MatchFigures>
//   padFigures(pad)                   -> FigureResult<PadCorner>
//   toleranceCorners(pad, percent)    -> FigureResult<CornerRanges>
//
// Conventions, shared by every function here:
// - Resistances in ohms, voltages in volts rms, currents in amperes rms,
//   powers in watts. The positions are r[0] = R1 .. r[count-1], named and
//   wired as in topology.h; entries past the topology's count are ignored.
//   The circuit sees each position's combined value; a part is a resistor
//   of its own for its power and its tolerance.
// - A loss in dB is positive for a pad that attenuates.
// - Return loss is positive: -20·log10|Γ| with Γ = (Z - Zref) / (Z + Zref).

#include "network/figureresult.h"
#include "network/nodalsolver.h"
#include "network/pad.h"

#include <QString>

#include <array>
#include <optional>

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

// The figures of a resistor position as one resistor and of each of its
// parts: two parts in series carry the position's current and share its
// voltage in proportion to their values, two in parallel take its voltage
// and share its current inversely, so the larger part of a series pair and
// the smaller of a parallel pair take the larger share of the power. Every
// part is allowed the rating's power: the share of a position of two parts,
// the worst and overloaded are those of its parts (a single part's are the
// position's).
struct PowerFigures
{
    int count = 0; // resistors in use, as the topology has them
    std::array<ResistorPower, 4> resistors{};
    // parts[i][k]: part k of position i, in the order of its ResistorParts,
    // for k below its count; a single part is the resistor itself.
    std::array<std::array<ResistorPower, 2>, 4> parts{};
    double sourceEmf = 0;
    double inputVoltage = 0;
    double inputCurrent = 0;
    double inputPower = 0; // into the pad
    double loadVoltage = 0;
    double loadCurrent = 0;
    double loadPower = 0;
    double padPower = 0;     // the resistors' total, inputPower - loadPower
    double allowed = 0;      // watts × derating
    int worst = 0;           // index of the position with the largest share
    int worstPart = 0;       // the part of `worst` with the largest share
    bool overloaded = false; // the worst share is above 1
};

// Voltage, current and power of each position and part at the given level,
// with the pad between its terminations. Refused for a part not finite and
// above 0, a load not finite and above 0 or a source below 0, a level not
// finite and above 0 (dBm any finite value), a rating or derating outside
// its range, or figures too large for double.
FigureResult<PowerFigures> padPower(const Pad &pad, const InputLevel &level, const PowerRating &rating);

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

// Refused for a part not finite and above 0 (the load too; the source may
// be 0).
FigureResult<MatchFigures> padMatch(const Pad &pad);

// The figures of a pad between the terminations that a tolerance moves.
struct PadCorner
{
    double voltageLossDb = 0;   // 20·log10(Vin / Vout) with the load, the window's dB negated
    double insertionLossDb = 0; // as in MatchFigures
    double powerLossDb = 0;     // as in MatchFigures
    double zin = 0;             // with the load
    double zout = 0;            // with the source
};

// The figures as above. Refused for a part not finite and above 0 (the
// source may be 0) or figures too large for double.
FigureResult<PadCorner> padFigures(const Pad &pad);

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

// The exact worst-case range of each figure when every part lies within
// ±percent of its value, from the corners of all parts (at most 2^8).
// Refused for percent not in (0, 100) and as padFigures is. The power loss
// is exact by the corners for the L, π and T; for the bridged-T it is the
// corners' range, flagged by powerLossFromCorners (see padfigures.cpp), and
// toleranceSpread gives its spread. A position of two parts moves less
// than one part alone would only where its parts move apart, so these
// ranges are those of the combined values at ±percent; the corners stay
// exact, as a series or parallel value rises with each of its parts.
FigureResult<CornerRanges> toleranceCorners(const Pad &pad, double percent);

namespace figures_detail {

// The checks and the figures behind padFigures, for the spread's samples:
// parts finite and above 0, terminations as padPower wants them.
bool validPad(const Pad &pad);
bool validEnds(const Terminations &ends);
bool validPercent(double percent);
QString checkValuesMessage();
QString rangeMessage();
QString percentMessage();

// The figures of wires of combined values `ohms` (one per wire of the
// form's wiring), checked already; empty when one is beyond double.
std::optional<PadCorner> figuresOf(AttType type, PadForm form, const WireValues &ohms, const Terminations &ends);

// The combined value of each wire with its physical parts, flattened in
// wiring order (R1's parts, then, in a balanced form, R1's parts in the
// second line, then R2's, ...), each scaled by factor(k). For the
// single-ended form that is position order.
template <class Factor> WireValues scaledValues(const Pad &pad, const Factor &factor)
{
    const Wiring &w = wiring(pad.type, pad.form);
    WireValues values{};
    int k = 0;
    for (int i = 0; i < w.count; ++i) {
        ResistorParts r = pad.r[static_cast<std::size_t>(w.wires[static_cast<std::size_t>(i)].position)];
        for (int p = 0; p < r.count(); ++p)
            r.ohms[static_cast<std::size_t>(p)] *= factor(k++);
        values[static_cast<std::size_t>(i)] = r.value();
    }
    return values;
}

// The wires' values with the parts as they are.
WireValues wireValues(const Pad &pad);

// The number of physical parts of the pad: each position's parts on each
// of its wires.
int partCount(const Pad &pad);

} // namespace figures_detail
