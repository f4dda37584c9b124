// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "text/figuretext.h"

#include <algorithm>
#include <cmath>

namespace {

struct Scale
{
    double factor;
    const char16_t *prefix;
};

// The SI prefixes of volts, amperes and watts, by thousands from 1e-12.
constexpr Scale kSiScales[] = {{1e-12, u"p"}, {1e-9, u"n"}, {1e-6, u"µ"}, {1e-3, u"m"},
                               {1, u""},      {1e3, u"k"},  {1e6, u"M"},  {1e9, u"G"}};
constexpr int kSiUnity = 4; // the index of the prefix-less scale

// Ohms as the program writes them elsewhere: capital K, nothing below 1.
Scale ohmScale(double magnitude)
{
    if (magnitude >= 1e6)
        return {1e6, u"M"};
    if (magnitude >= 1e3)
        return {1e3, u"K"};
    return {1, u""};
}

Scale siScale(double magnitude)
{
    const int thousands = int(std::floor(std::log10(magnitude) / 3));
    const int index = std::clamp(kSiUnity + thousands, 0, int(std::size(kSiScales)) - 1);
    return kSiScales[index];
}

// The finest decimal a unit shows: below it a figure is the rounding noise
// of a calculation ("-0.0000000001 dB" for a match that is exact).
int decimalCap(FigureUnit unit)
{
    switch (unit) {
    case FigureUnit::Decibel:
    case FigureUnit::Percent:
    case FigureUnit::Degree:
    case FigureUnit::Celsius:
        return 4;
    case FigureUnit::Plain:
        return 9;
    default:
        return 6;
    }
}

QString unitText(FigureUnit unit, const char16_t *prefix)
{
    const QString p = QString::fromUtf16(prefix);
    switch (unit) {
    case FigureUnit::Ohm:
        return p + u'Ω'; // written on, as "4.7KΩ" everywhere else
    case FigureUnit::Volt:
        return u' ' + p + u'V';
    case FigureUnit::Ampere:
        return u' ' + p + u'A';
    case FigureUnit::Watt:
        return u' ' + p + u'W';
    case FigureUnit::Hertz:
        return u' ' + p + QStringLiteral("Hz");
    case FigureUnit::Henry:
        return u' ' + p + u'H';
    case FigureUnit::Farad:
        return u' ' + p + u'F';
    case FigureUnit::Decibel:
        return QStringLiteral(" dB");
    case FigureUnit::Percent:
        return QStringLiteral(" %");
    case FigureUnit::Degree:
        return QStringLiteral("°");
    case FigureUnit::Celsius:
        return QStringLiteral(" °C");
    case FigureUnit::Plain:
        break;
    }
    return {};
}

QString withoutTrailingZeros(QString text)
{
    if (text.contains(u'.')) {
        while (text.endsWith(u'0'))
            text.chop(1);
        if (text.endsWith(u'.'))
            text.chop(1);
    }
    if (text == u"-0")
        text = QStringLiteral("0");
    return text;
}

} // namespace

QString figureText(double value, FigureUnit unit, int digits)
{
    digits = std::clamp(digits, 1, 15);
    if (std::isnan(value))
        return QStringLiteral("-");
    if (std::isinf(value))
        return (value < 0 ? QStringLiteral("-∞") : QStringLiteral("∞")) + unitText(unit, u"");

    // Rounded first, so that the prefix is that of the shown value
    // (999.9996 Ω is "1KΩ", not "1000Ω").
    const double rounded = QString::number(value, 'e', digits - 1).toDouble();
    if (rounded == 0)
        return QStringLiteral("0") + unitText(unit, u"");
    const double magnitude = std::abs(rounded);
    Scale scale{1, u""};
    if (unit == FigureUnit::Ohm)
        scale = ohmScale(magnitude);
    else if (unit == FigureUnit::Volt || unit == FigureUnit::Ampere || unit == FigureUnit::Watt ||
             unit == FigureUnit::Hertz || unit == FigureUnit::Henry || unit == FigureUnit::Farad)
        scale = siScale(magnitude);
    const double scaled = rounded / scale.factor;
    const int exponent = int(std::floor(std::log10(std::abs(scaled))));
    const int decimals = std::clamp(digits - 1 - exponent, 0, decimalCap(unit));
    return withoutTrailingZeros(QString::number(scaled, 'f', decimals)) + unitText(unit, scale.prefix);
}
