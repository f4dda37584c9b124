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

// A value's display text and the value it is analysed at, appended.
void appendShown(ShownTexts &texts, std::vector<double> &ohms, double value)
{
    char text[kShownRoom];
    const ShownAscii shown = writeShownOhms(value, text);
    if (shown.length >= 0) {
        texts.append(std::string_view(text, std::size_t(shown.length)));
        ohms.push_back(shown.ohms.value_or(std::numeric_limits<double>::quiet_NaN()));
    } else {
        const QString number = NumberText(value);
        texts.append(number.toLatin1().toStdString());
        ohms.push_back(ValOhm(number + QStringLiteral("Ω")).value_or(std::numeric_limits<double>::quiet_NaN()));
    }
}

// The placeholder and the values of a column, ascending (equal values in
// column order), each with its text and the value that reads as.
ColumnTexts::Column sortedColumn(const std::vector<double> &cells)
{
    ColumnTexts::Column column;
    column.values.reserve(cells.size());
    column.values.push_back(0); // the placeholder at position 0
    for (std::size_t row = 1; row < cells.size(); ++row) {
        // A NaN is no value either, and would leave the sort without an order.
        if (cells[row] != kEmptyCell && !std::isnan(cells[row]))
            column.values.push_back(cells[row]);
    }
    // A series file lists its values in order, most often.
    if (!std::is_sorted(column.values.begin(), column.values.end()))
        std::stable_sort(column.values.begin(), column.values.end());
    column.texts.reserve(column.values.size(), 8 * column.values.size());
    column.ohms.reserve(column.values.size());
    for (const double value : column.values)
        appendShown(column.texts, column.ohms, value);
    return column;
}

} // namespace

CandidateList makeCandidateList(const SearchJob &job, const Catalogue &catalogue)
{
    std::vector<double> added;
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
                added.push_back(*value);
        }
    }

    CandidateList list;
    // A catalogue that keeps no texts (read for one job): the column made
    // for this list alone, its lists moved into it.
    static const std::vector<double> noCells;
    const auto columnIndex = std::size_t(seriesColumn(catalogue, job.seriesName));
    const std::vector<double> &cells =
        columnIndex < catalogue.resTable.size() ? catalogue.resTable[columnIndex] : noCells;
    if (!catalogue.columnTexts && added.empty()) {
        auto made = std::make_shared<ColumnTexts::Column>(sortedColumn(cells));
        list.candValue = std::move(made->values);
        list.candOhms = std::move(made->ohms);
        list.shownTexts = std::shared_ptr<const ShownTexts>(made, &made->texts);
        return list;
    }
    // The column with its texts as an earlier job left them in the
    // catalogue, or made now and kept there.
    std::shared_ptr<const ColumnTexts::Column> column;
    if (catalogue.columnTexts && !cells.empty())
        column = catalogue.columnTexts->get(columnIndex, cells, sortedColumn);
    else
        column = std::make_shared<const ColumnTexts::Column>(sortedColumn(cells));
    if (added.empty()) {
        // The column's lists as they are kept: the texts shared, not copied.
        list.candValue = column->values;
        list.shownTexts = std::shared_ptr<const ShownTexts>(column, &column->texts);
        list.candOhms = column->ohms;
        return list;
    }
    // Ascending; equal values keep their order, duplicates stay: the sorted
    // column and the sorted additions merged, the column's first where
    // values are equal, as a stable sort of the column followed by the
    // additions leaves them. Each text read back once, for the window and
    // the search.
    std::stable_sort(added.begin(), added.end());
    const std::size_t total = column->values.size() + added.size();
    auto texts = std::make_shared<ShownTexts>();
    texts->reserve(total, 8 * total);
    list.candValue.reserve(total);
    list.candOhms.reserve(total);
    std::size_t c = 0;
    std::size_t a = 0;
    while (c < column->values.size() || a < added.size()) {
        if (a == added.size() || (c < column->values.size() && !(added[a] < column->values[c]))) {
            list.candValue.push_back(column->values[c]);
            texts->append(column->texts.ascii(std::int32_t(c)));
            list.candOhms.push_back(column->ohms[c]);
            ++c;
        } else {
            list.candValue.push_back(added[a]);
            appendShown(*texts, list.candOhms, added[a]);
            ++a;
        }
    }
    list.shownTexts = std::move(texts);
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
                ValOhm(candidates.textAt(i)).value_or(std::numeric_limits<double>::quiet_NaN()));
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
