// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// Value texts with an SI prefix, for frequencies and parasitics: "0.8n",
// "0.2pF", "3G", "20GHz", "1M". These are not resistance texts: a resistance
// text reads "m" and "M" alike as mega, as the settings files and the
// series files always have; here "m" is milli and "M" mega, case by case,
// as on every datasheet and instrument that quotes a frequency or an
// inductance. They are shown with figureText (text/figuretext.h). The two syntaxes never meet: these texts are taken only by the
// options and fields of frequencies, inductances and capacitances.
//
// Form: a number as ParseNumber reads it, then at most one prefix letter
// (p n u µ m k M G; "K" is taken as "k"), then optionally the unit the
// caller names ("Hz", "H", "F"), blanks allowed between the three.

#include <QString>

#include <optional>

// The value of `text` in base units, or nullopt when it is not of the form
// above, is not finite, or has a unit other than `unit` (no unit is always
// allowed).
std::optional<double> readSiValue(const QString &text, const QString &unit = {});
