// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The pad as one value, the one every front end, figure and export takes:
// its topology and form, the parts of every resistor position and the
// terminations it sits between.
//
// - Pad: type, form, r[0..3] (R1..R4; a position is one part or two in
//   series or in parallel, resistorparts.h; positions past the topology's
//   count are unused), ends (source and load, ohms). In the balanced form a
//   series position is built once in each line: r[i] is what each line
//   holds, and between balanced terminations the pad behaves as its
//   single-ended form with those positions doubled (equivalentValues).
// - PadTexts: the pad as the fields and options hold it: the topology, the
//   texts of R1 to R4 and the impedances Zin and Zout.
// - readPad(texts): texts become a pad once, by the value rules of the
//   resistance texts (ValOhm, and "+" / "//" for two parts); the fields that
//   do not read and a reason when it fails.
// - padTexts(pad): a pad becomes texts once (StrOhm of each part).
//
// A Pad holds what was read, not what is valid: a value of 0 or an
// infinite one reads, and each computation refuses or treats it as its
// rules say (the analysis as an open circuit, the figures with their
// reason).

#include "network/topology.h"
#include "value/resistorparts.h"

#include <QString>

#include <array>
#include <optional>
#include <vector>

// The source impedance (0 for an ideal voltage source) and the load
// impedance (above 0), in ohms.
struct Terminations
{
    double source = 0;
    double load = 0;
};

struct Pad
{
    AttType type = AttType::L;
    PadForm form = PadForm::Single;
    std::array<ResistorParts, kMaxPositions> r{};
    Terminations ends;

    // The positions in use, as the topology has them.
    int count() const { return topology(type).resistorCount; }
    // The combined value of each position, ohms (0 past the count): in a
    // balanced form, that of each line's part.
    std::array<double, kMaxPositions> values() const;
    // The values of the single-ended pad that behaves as this one between
    // its terminations: each position's value times its line count (a
    // balanced series position's two parts in series round the loop).
    std::array<double, kMaxPositions> equivalentValues() const;
};

// The pad of `form` that behaves as the single-ended `pad` between its
// terminations: each part of a split position at its value over the line
// count (halved: exact in binary), the rest as they are.
Pad padInForm(const Pad &pad, PadForm form);

// A pad of single parts.
Pad singlePartsPad(AttType type, const std::array<double, kMaxPositions> &ohms, const Terminations &ends = {});

// The texts of a pad, one per input.
enum class PadInput { R1, R2, R3, R4, Zin, Zout };

// The pad as texts: what a window's fields or a program's options hold.
struct PadTexts
{
    AttType type = AttType::L;
    std::array<QString, kMaxPositions> r;
    QString zin;  // the source side; the analysis terminates both ports in it
    QString zout; // the load side
    PadForm form = PadForm::Single;
};

struct PadReading
{
    std::optional<Pad> pad;
    std::vector<PadInput> failed; // in field order: R1.. as far as the topology has them, Zin, Zout
    QString reason;               // the analysis's check message, when something failed
};

// Reads the texts of the topology's positions with readResistorParts and
// the impedances with ValOhm (source = Zin, load = Zout). A number outside
// 0 to 3 as type reads nothing and fails on R1.
PadReading readPad(const PadTexts &texts);

// The texts of a pad: each position StrOhm of its part, or of its two
// parts joined by "+" or "//"; the impedances as NumberText. Empty where
// StrOhm fails for a part (a value beyond what a text can hold).
std::optional<PadTexts> padTexts(const Pad &pad);
