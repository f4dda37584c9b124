// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The candidate resistor values of a search: one catalogue column plus the
// typed additions, sorted, each with the display text that the search
// analyses and the report prints.

#include "search/searchcore.h"

#include "value/valuetext.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace {

// Added values from here on are dropped: the report's columns and the
// series files are not made for them.
constexpr double kAddedLimit = 999999999;

// The column of the last series whose name matches exactly; the built-in
// column when none does.
int seriesColumn(const Catalogue &catalogue, const QString &name)
{
    int column = 0;
    for (int k = 0; k < catalogue.seriesNames.size(); ++k) {
        if (catalogue.seriesNames.at(k) == name)
            column = k;
    }
    return column;
}

} // namespace

CandidateList makeCandidateList(const SearchJob &job, const Catalogue &catalogue)
{
    CandidateList list;
    list.candValue.push_back(0); // the placeholder at position 0

    const auto column = std::size_t(seriesColumn(catalogue, job.seriesName));
    if (column < catalogue.resTable.size()) {
        const std::vector<double> &cells = catalogue.resTable[column];
        for (std::size_t row = 1; row < cells.size(); ++row) {
            // A NaN is no value either, and would leave the sort without an order.
            if (cells[row] != kEmptyCell && !std::isnan(cells[row]))
                list.candValue.push_back(cells[row]);
        }
    }

    for (std::size_t i = 0; i < job.addUse.size(); ++i) {
        if (!job.addUse[i] || job.addText[i].isEmpty())
            continue;
        for (const QString &entry : job.addText[i].split(u',')) {
            // An entry that is no value (letters, an empty piece) is dropped
            // like one out of range. ValOhm skips the blanks around it
            // itself; a full-width blank is no blank, as in every ohm field.
            const auto value = ValOhm(entry);
            if (!value)
                continue;
            const double check = LeadingNumber(NumberText(*value));
            if (check > 0 && check < kAddedLimit)
                list.candValue.push_back(*value);
        }
    }

    // Ascending; equal values keep their order, duplicates stay.
    std::stable_sort(list.candValue.begin(), list.candValue.end());

    // Each text read back once here, for the window and the search.
    list.candText.reserve(qsizetype(list.candValue.size()));
    list.candOhms.reserve(list.candValue.size());
    for (const double value : list.candValue) {
        std::optional<QString> text = StrOhm(value);
        list.candText.append(text ? std::move(*text) : NumberText(value) + QStringLiteral("Ω"));
        list.candOhms.push_back(ValOhm(list.candText.back()).value_or(std::numeric_limits<double>::quiet_NaN()));
    }
    return list;
}

void setCandidateWindow(CandidateList &candidates, double minRes, double maxRes)
{
    // The window compares the value each candidate is analysed and printed
    // at: a built-in 0.1 × 24 is 2.4000000000000004 but shows and analyses as
    // "2.4Ω", and a maximum of "2.4" must keep it.
    const auto n = std::int32_t(candidates.candValue.size()) - 1;
    std::int32_t lo = n + 1; // past the end: no candidate reaches the minimum
    std::int32_t hi = 0;
    // The texts as the list read them, or read here for a list made by hand.
    if (candidates.candOhms.size() != std::size_t(n + 1)) {
        candidates.candOhms.clear();
        candidates.candOhms.reserve(std::size_t(n + 1));
        for (std::int32_t i = 0; i <= n; ++i)
            candidates.candOhms.push_back(
                ValOhm(candidates.candText.at(i)).value_or(std::numeric_limits<double>::quiet_NaN()));
    }
    for (std::int32_t i = 0; i <= n; ++i) {
        // A text that reads as no value keeps its place by the value it was made of.
        const double ohms = candidates.candOhms[std::size_t(i)];
        const double value = std::isnan(ohms) ? candidates.candValue[std::size_t(i)] : ohms;
        if (i < lo && value >= minRes)
            lo = i;
        if (value <= maxRes)
            hi = i;
    }
    candidates.candLo = lo;
    candidates.candHi = hi;
}
