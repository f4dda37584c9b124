// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "value/resistorparts.h"

#include "value/valuetext.h"

#include <algorithm>

namespace {

// Where `text` names two parts: the separator's position and length, and
// the form. Parallel first: "//" holds no "+".
struct Split
{
    qsizetype at = -1;
    qsizetype length = 0;
    PartForm form = PartForm::Single;
};

// Splits at one separator only. In "1K+2K+3K" the second part is "2K+3K", which ValOhm refuses, so
// three parts do not read.
Split splitOf(const QString &text)
{
    for (const QString &separator : {QStringLiteral("//"), QStringLiteral("∥")}) {
        const qsizetype at = text.indexOf(separator);
        if (at >= 0)
            return {at, separator.size(), PartForm::Parallel};
    }
    // A "+" at the start is the number's sign, one after "e" an exponent's.
    for (qsizetype at = text.indexOf(u'+', 1); at >= 0; at = text.indexOf(u'+', at + 1)) {
        // The search starts at 1, so there is a character before. In "1e+3+220" the "+" at 2
        // follows the "e" and is passed over; the one at 4 splits.
        const QChar before = text.at(at - 1);
        if (before != u'e' && before != u'E')
            return {at, 1, PartForm::Series};
    }
    return {};
}

} // namespace

double ResistorParts::value() const
{
    switch (form) {
    case PartForm::Single:
        break;
    case PartForm::Series:
        return seriesOhms(ohms[0], ohms[1]);
    case PartForm::Parallel:
        return parallelOhms(ohms[0], ohms[1]);
    }
    return ohms[0];
}

ResistorParts singlePart(double ohms)
{
    return {PartForm::Single, {ohms, 0}};
}

ResistorParts twoParts(PartForm form, double a, double b)
{
    if (form == PartForm::Single)
        return singlePart(a);
    // The larger part sets a series value, the smaller a parallel one.
    const bool largerFirst = form == PartForm::Series;
    // Series 220 and 1200 are swapped to 1200, 220; parallel 4700 and 10000 stay as they are.
    // Equal parts may swap, which changes nothing.
    if ((a < b) == largerFirst)
        std::swap(a, b);
    return {form, {a, b}};
}

double seriesOhms(double a, double b)
{
    return a + b;
}

double parallelOhms(double a, double b)
{
    // 4700 and 10000 give 47000000 / 14700, about 3197.28. The parts must not both be zero, as 0 /
    // 0 is no number.
    return a * b / (a + b);
}

QString partSeparator(PartForm form)
{
    switch (form) {
    case PartForm::Single:
        break;
    case PartForm::Series:
        return QStringLiteral("+");
    case PartForm::Parallel:
        return QStringLiteral("//");
    }
    return {};
}

QString partsText(PartForm form, const QString &first, const QString &second)
{
    if (form == PartForm::Single)
        return first;
    // Keeps the given order; sorting is left to twoParts.
    return first + partSeparator(form) + second;
}

std::optional<ResistorParts> readResistorParts(const QString &text)
{
    const Split split = splitOf(text);
    if (split.form == PartForm::Single) {
        const auto ohms = ValOhm(text);
        if (!ohms)
            return std::nullopt;
        return singlePart(*ohms);
    }
    // "4.7K//10K" splits at 4 with length 2, into "4.7K" and "10K".
    const auto a = ValOhm(text.left(split.at));
    const auto b = ValOhm(text.mid(split.at + split.length));
    // An empty side, as in "1K+", does not read either, so the whole text fails.
    if (!a || !b)
        return std::nullopt;
    // The typed order is not kept: "220+1.2K" comes back as 1200, 220.
    return twoParts(split.form, *a, *b);
}

// StrOhm cuts kilo values to five characters, so 12345 shows as "12.34KΩ" and the text may read
// back as a slightly different value.
std::optional<QString> resistorPartsText(const ResistorParts &parts)
{
    const auto first = StrOhm(parts.ohms[0]);
    if (!first)
        return std::nullopt;
    if (parts.form == PartForm::Single)
        return first;
    const auto second = StrOhm(parts.ohms[1]);
    if (!second)
        return std::nullopt;
    return partsText(parts.form, *first, *second);
}
