// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "value/sivalue.h"

#include "value/valuetext.h"

#include <array>
#include <cmath>

namespace {

struct Prefix
{
    char16_t letter;
    int exponent; // power of ten
};

// In rising order; siText walks it.
constexpr std::array<Prefix, 8> kPrefixes{
    {{u'p', -12}, {u'n', -9}, {u'u', -6}, {u'm', -3}, {u'\0', 0}, {u'k', 3}, {u'M', 6}, {u'G', 9}}};

std::optional<int> exponentOf(QChar c)
{
    if (c == QChar(0x00B5) || c == QChar(0x03BC)) // micro sign, Greek mu
        return -6;
    if (c == u'K')
        return 3;
    for (const Prefix &p : kPrefixes) {
        if (p.letter != u'\0' && c == QChar(p.letter))
            return p.exponent;
    }
    return std::nullopt;
}

} // namespace

std::optional<double> readSiValue(const QString &text, const QString &unit)
{
    QString rest = text.trimmed();
    if (!unit.isEmpty() && rest.endsWith(unit))
        rest = rest.chopped(unit.size()).trimmed();
    int exponent = 0;
    if (!rest.isEmpty()) {
        if (const std::optional<int> e = exponentOf(rest.back())) {
            // "1e9" ends in a digit and "2E" is no number, so a final letter
            // is always a prefix.
            exponent = *e;
            rest.chop(1);
        }
    }
    // ParseNumber trims spaces itself; a tab or a second prefix fails there.
    const std::optional<double> number = ParseNumber(rest);
    if (!number)
        return std::nullopt;
    const double value = *number * std::pow(10.0, exponent);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}

QString siText(double value, const QString &unit)
{
    const QString suffix = unit.isEmpty() ? QString() : unit;
    if (value == 0 || !std::isfinite(value))
        return NumberText(value) + u' ' + suffix;
    const double size = std::abs(value);
    std::size_t chosen = 0;
    for (std::size_t i = 0; i < kPrefixes.size(); ++i) {
        // 999.96 rounds to 1000 at 4 digits: it belongs to the next prefix.
        if (size >= std::pow(10.0, kPrefixes[i].exponent) * (1 - 5e-5))
            chosen = i;
    }
    const Prefix &p = kPrefixes[chosen];
    const double scaled = value / std::pow(10.0, p.exponent);
    QString text = QString::number(scaled, 'g', 4);
    if (text.contains(u'e')) // beyond the largest prefix: plain digits
        text = QString::number(scaled, 'f', 0);
    text += u' ';
    if (p.letter != u'\0')
        text += p.letter == u'u' ? QChar(0x00B5) : QChar(p.letter);
    return text + suffix;
}
