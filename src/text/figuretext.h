// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The display text of a computed figure, for every window beside the main
// window's form, the results window, the exports' text columns and the
// console program's text output: rounded to nearest at a fixed number of
// significant digits in every range, trailing zeros dropped, the unit always
// written, no negative zero. Ohms read as the rest of the program writes
// them ("594.03Ω", "9.976KΩ", "2.2MΩ"); volts, amperes and watts take an
// SI prefix ("4.54545 mW", "9.53463 V"). The main window's fields and
// labels and the report keep their own floored texts (value/valuetext.h).
// A pure function: no locale, no state.

#include <QString>

enum class FigureUnit {
    Ohm,     // Ω, KΩ, MΩ; below 1 Ω plain decimals
    Volt,    // V with p, n, µ, m, k, M, G
    Ampere,  // A, as volts
    Watt,    // W, as volts
    Decibel, // dB, never finer than 0.0001 dB
    Percent, // %, never finer than 0.0001 %
    Plain,   // a ratio without unit (reflection, VSWR), never finer than 1e-9
    Hertz,   // Hz, as volts (a frequency, "2.5 GHz")
    Henry,   // H, as volts (a part's inductance, "800 pH")
    Farad,   // F, as volts (a part's capacitance, "200 fF" is "0.2 pF")
    Degree,  // an angle, written on ("-179.5°"), never finer than 0.0001°
    Celsius, // °C, a temperature ("70 °C"), never finer than 0.0001 °C
};

inline constexpr int kFigureDigits = 6;

// `value` in `unit` with `digits` significant digits (1 to 15; others are
// taken as the nearest of them). Infinity is "∞" (with its sign), NaN "-";
// each with the unit where the unit has one.
QString figureText(double value, FigureUnit unit, int digits = kFigureDigits);
