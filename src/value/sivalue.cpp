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

// The letters a text may carry and the powers of ten they stand for.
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
    // Dividing by an exact power of ten rounds once: "0.8n" is the double
    // of 0.8e-9, as that text itself reads.
    const double value = exponent < 0 ? *number / std::pow(10.0, -exponent) : *number * std::pow(10.0, exponent);
    if (!std::isfinite(value))
        return std::nullopt;
    return value;
}
