// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// A resistor built from one part or from two parts in series or in
// parallel, as the search offers it and as the figures treat it: each part
// is a resistor of its own (its own power, its own tolerance), the pad sees
// the combined value.
//
// Text form: the part texts joined by "+" (series) or "//" (parallel), the
// part that sets the value most first: the larger of a series pair ("1.2KΩ+
// 220Ω": 1.2 kΩ trimmed up by 220 Ω), the smaller of a parallel pair
// ("4.7KΩ//10KΩ": 4.7 kΩ trimmed down by 10 kΩ).

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

enum class PartForm : std::uint8_t { Single, Series, Parallel };

struct ResistorParts
{
    PartForm form = PartForm::Single;
    // Ohms of the parts, the one that sets the value most first; ohms[1] is
    // unused for a single part.
    std::array<double, 2> ohms{};

    int count() const { return form == PartForm::Single ? 1 : 2; }
    // The combined value in ohms.
    double value() const;
};

// The single part `ohms`.
ResistorParts singlePart(double ohms);

// Two parts in the given form (Series or Parallel), put in their text order.
ResistorParts twoParts(PartForm form, double a, double b);

// a + b.
double seriesOhms(double a, double b);

// a·b / (a + b) rather than 1 / (1/a + 1/b): for parts of whole ohms (every
// standard value from 10 Ω up) the product and the sum are exact, so the
// value is the exact quotient rounded once, and two pairs of the same exact
// value give the same double.
double parallelOhms(double a, double b);

// The separator of a form's text: "+", "//", or nothing for a single part.
QString partSeparator(PartForm form);

// The text of two part texts in a form, in the order given.
QString partsText(PartForm form, const QString &first, const QString &second);

// A typed resistance that may name two parts: "1.2K+220", "4.7K//10K" (or
// "4.7K∥10K"), each part read with ValOhm, the parts put in text order; a
// text without a separator is one part, read with ValOhm. Fails where a part
// does not read. A "+" right after an exponent's "e" belongs to the number.
std::optional<ResistorParts> readResistorParts(const QString &text);

// The display text of parts: StrOhm of each part, joined by the separator.
// Fails where StrOhm fails for a part.
std::optional<QString> resistorPartsText(const ResistorParts &parts);
