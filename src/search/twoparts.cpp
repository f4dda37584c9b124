// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// Two-part candidates: the single values of the window, and the series and
// parallel pairs of them, as one ascending list the search runs over like a
// list of single values.
//
// Which values are listed, and in which form:
// - Every single value of the window stays, duplicates included, as it is
//   analysed and printed without the choice.
// - The parts of a pair are two values of the window (the same value twice
//   included: 1 kΩ + 1 kΩ); a part whose display text reads as no value, or
//   as no value above 0, takes part in no pair.
// - A pair is listed only when its value, like every single value, lies
//   within the job's minimum and maximum (bounds included): a series pair
//   above the maximum and a parallel pair below the minimum are left out.
// - Values are the same when they differ by at most 1e-12 of the smaller:
//   far below any resistor's tolerance, and enough to take a value reached
//   by two pairs of parts as one where the parts are not whole ohms (2.2 +
//   2.7 and 1.5 + 3.6 need not give the same double). Going up the sorted
//   values, a value starts a group of those the same as it.
// - A group that holds a single value lists its single values and no pair.
//   Otherwise it lists one pair, the simplest: a series pair before a
//   parallel one, then the pair of smaller parts (the smaller larger part,
//   then the smaller smaller part, which for one value prefers the evenly
//   shared pair: 15 Ω + 16 Ω before 11 Ω + 20 Ω, 20 Ω ∥ 20 Ω before
//   11 Ω ∥ 110 Ω), then the pair of earlier positions (copies of one
//   value in the window).
// - The list is in ascending order of value; within a group its single
//   values keep their order. A pair's value is the one its form gives
//   (seriesOhms, parallelOhms), and it is analysed at that value.

#include "search/searchcore.h"

#include "value/valuetext.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace {

constexpr double kSameValue = 1e-12;

struct Entry
{
    double value;  // the sort key: the value analysed (for a single value, the one the window placed it by)
    double larger; // the larger part; for a single value, the value
    double smaller;
    PartForm form;
    std::int32_t first; // parts in text order, positions in the parts
    std::int32_t second;
};

int formRank(PartForm form)
{
    switch (form) {
    case PartForm::Single:
        return 0;
    case PartForm::Series:
        return 1;
    case PartForm::Parallel:
        return 2;
    }
    return 3;
}

// The simpler of two entries of one value.
bool simpler(const Entry &a, const Entry &b)
{
    if (formRank(a.form) != formRank(b.form))
        return formRank(a.form) < formRank(b.form);
    if (a.larger != b.larger)
        return a.larger < b.larger;
    if (a.smaller != b.smaller)
        return a.smaller < b.smaller;
    if (a.first != b.first)
        return a.first < b.first;
    return a.second < b.second;
}

bool usablePart(double ohms)
{
    return std::isfinite(ohms) && ohms > 0;
}

} // namespace

void combineCandidates(CandidateList &list, const CombineKinds &kinds, double minRes, double maxRes)
{
    if (!kinds.any())
        return;
    // The window's single values as the search reads them (setCandidateWindow
    // leaves their values read back in candOhms).
    const bool read = list.candOhms.size() == std::size_t(list.candText.size());
    std::vector<double> ohms;       // analysed value, NaN where the text reads as none
    std::vector<double> placed;     // the value the window placed it by
    std::vector<double> listValues; // candValue
    QStringList texts;
    for (std::int32_t i = list.candLo; i <= list.candHi; ++i) {
        const auto at = std::size_t(i);
        const double value = read ? list.candOhms[at] : ValOhm(list.candText.at(i)).value_or(std::nan(""));
        ohms.push_back(value);
        placed.push_back(std::isnan(value) ? list.candValue[at] : value);
        listValues.push_back(list.candValue[at]);
        texts << list.candText.at(i);
    }
    const auto n = std::int32_t(ohms.size());

    std::vector<Entry> entries;
    const std::size_t pairs = std::size_t(n) * std::size_t(n + 1) / 2;
    entries.reserve(std::size_t(n) + pairs * ((kinds.series ? 1 : 0) + (kinds.parallel ? 1 : 0)));
    for (std::int32_t k = 0; k < n; ++k)
        entries.push_back(
            {placed[std::size_t(k)], placed[std::size_t(k)], placed[std::size_t(k)], PartForm::Single, k, k});
    for (std::int32_t p = 0; p < n; ++p) {
        const double a = ohms[std::size_t(p)];
        if (!usablePart(a))
            continue;
        for (std::int32_t q = p; q < n; ++q) {
            const double b = ohms[std::size_t(q)];
            if (!usablePart(b))
                continue;
            const double larger = std::max(a, b);
            const double smaller = std::min(a, b);
            const std::int32_t big = a < b ? q : p;
            const std::int32_t small = a < b ? p : q;
            if (kinds.series) {
                const double value = seriesOhms(larger, smaller);
                if (value >= minRes && value <= maxRes)
                    entries.push_back({value, larger, smaller, PartForm::Series, big, small});
            }
            if (kinds.parallel) {
                const double value = parallelOhms(smaller, larger);
                if (value >= minRes && value <= maxRes)
                    entries.push_back({value, larger, smaller, PartForm::Parallel, small, big});
            }
        }
    }
    // Singles were put in first, in window order: for one value they stay
    // ahead of the pairs and in their order.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.value < b.value; });

    CandidateList combined;
    combined.candValue.push_back(list.candValue.empty() ? 0 : list.candValue.front());
    combined.candText << (list.candText.isEmpty() ? StrOhm(0.0).value_or(QString()) : list.candText.front());
    combined.candOhms.push_back(list.candOhms.empty() ? 0 : list.candOhms.front());
    combined.candForm.push_back({});
    const auto put = [&](const Entry &e) {
        combined.candForm.push_back({e.form, e.first, e.second});
        if (e.form == PartForm::Single) {
            combined.candValue.push_back(listValues[std::size_t(e.first)]);
            combined.candOhms.push_back(ohms[std::size_t(e.first)]);
            combined.candText << texts.at(e.first);
        } else {
            combined.candValue.push_back(e.value);
            combined.candOhms.push_back(e.value);
            combined.candText << partsText(e.form, texts.at(e.first), texts.at(e.second));
        }
    };
    for (std::size_t g = 0; g < entries.size();) {
        const double limit = entries[g].value + kSameValue * std::fabs(entries[g].value);
        std::size_t end = g + 1;
        while (end < entries.size() && entries[end].value <= limit)
            ++end;
        const auto group = std::span(entries).subspan(g, end - g);
        const bool hasSingle =
            std::any_of(group.begin(), group.end(), [](const Entry &e) { return e.form == PartForm::Single; });
        if (hasSingle) {
            for (const Entry &e : group) {
                if (e.form == PartForm::Single)
                    put(e);
            }
        } else {
            put(*std::min_element(group.begin(), group.end(), simpler));
        }
        g = end;
    }

    combined.partOhms = std::move(ohms);
    combined.partText = std::move(texts);
    combined.candLo = 1;
    combined.candHi = std::int32_t(combined.candValue.size()) - 1;
    list = std::move(combined);
}

ResistorParts candidateParts(const CandidateList &list, std::int32_t position)
{
    if (position < 0 || position >= list.candText.size())
        return singlePart(0);
    const auto at = std::size_t(position);
    if (list.combined() && at < list.candForm.size()) {
        const CandidateForm &form = list.candForm[at];
        const auto part = [&list](std::int32_t k) {
            const double ohms = k >= 0 && std::size_t(k) < list.partOhms.size() ? list.partOhms[std::size_t(k)] : 0;
            return std::isnan(ohms) ? 0 : ohms;
        };
        if (position > 0 && form.form != PartForm::Single)
            return {form.form, {part(form.first), part(form.second)}};
    }
    const double ohms = list.candOhms.size() == std::size_t(list.candText.size())
                            ? list.candOhms[at]
                            : ValOhm(list.candText.at(position)).value_or(0);
    return singlePart(std::isnan(ohms) ? 0 : ohms);
}

QStringList candidatePartTexts(const CandidateList &list, std::int32_t position)
{
    if (position < 0 || position >= list.candText.size())
        return {};
    const auto at = std::size_t(position);
    if (list.combined() && at < list.candForm.size() && position > 0) {
        const CandidateForm &form = list.candForm[at];
        if (form.form != PartForm::Single)
            return {list.partText.value(form.first), list.partText.value(form.second)};
    }
    return {list.candText.at(position)};
}
