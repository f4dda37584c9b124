// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The filings of a kept job as a table: one row per filing, the report's
// records in the report's order, which a front end sorts and filters. The
// rows are not objects: a shown row is the 4-byte number of its filing, and
// with neither a filter nor a sort there is no list of rows at all, so that
// a job of millions of filings opens at once. Every value a row shows is
// the report's (setReportRecord), read when asked for.
//
// The engineering figures of a row (the largest resistor power at a level,
// the worst-case attenuation within a tolerance) come from padfigures.h,
// one row at a time, for the rows a front end shows.

#include "network/padfigures.h"
#include "search/jobresults.h"
#include "search/reporttext.h"

#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The columns, in the order a table shows them.
enum class ResultColumn : int {
    Target,      // the target attenuation, negated as the report prints it
    R1,          // the first free resistor, as the report writes it
    Second,      // the second free resistor (R2, R3 or R4 by topology)
    Zin,         // input impedance, ohms
    Zout,        // output impedance, ohms
    DB,          // attenuation, dB, negative
    DbDeviation, // the report's deviation: percent of the target, positive when the pair attenuates less
    ZDeviation,  // impedanceDeviation of Zin and Zout from the target impedance, percent
    Power,       // the largest resistor power at a level (figures)
    LossRange    // the worst-case attenuation within a tolerance (figures)
};
inline constexpr int kResultColumnCount = 10;

// The columns whose values every filing has; the figures' columns are
// worked out for shown rows only, so they sort and filter nothing.
constexpr bool isValueColumn(ResultColumn column)
{
    return column != ResultColumn::Power && column != ResultColumn::LossRange;
}

// How far a pad's ports are from the target impedance: of the two
// deviations (Zin - Ztgt) / Ztgt and (Zout - Ztgt) / Ztgt, in percent, the
// one farther from 0, with its sign (the input's when both are as far).
// The search files a pair only where both lie within the Z tolerance.
double impedanceDeviation(double zin, double zout, double ztgt);

// The resistors R1 to R4 of a filed pair: `first` is R1, `second` the
// topology's second free resistor, the fixed R2 and R3 where the topology
// keeps them; the entries past the topology's resistors are left as they
// are given (`unused`). The one rule for turning a pair into a pad, for
// figures, netlists and the main window's fields alike.
template <class T>
std::array<T, 4> pairResistors(AttType type, const T &first, const T &second, const T &r2, const T &r3,
                               const T &unused = T())
{
    const Topology &pad = topology(type);
    std::array<T, 4> r{unused, unused, unused, unused};
    r[0] = first;
    for (int i = 1; i < pad.resistorCount; ++i) {
        if (i == 1 && pad.fixedR2)
            r[1] = r2;
        else if (i == 2 && pad.fixedR3)
            r[2] = r3;
        else
            r[std::size_t(i)] = second;
    }
    return r;
}

// The position (0 = R1) of the topology's second free resistor, as
// pairResistors places it.
inline int secondFreePosition(AttType type)
{
    const std::array<int, 4> positions = pairResistors(type, 0, 1, -1, -1, -1);
    for (int i = 0; i < 4; ++i) {
        if (positions[std::size_t(i)] == 1)
            return i;
    }
    return 1;
}

// Which rows a table shows.
struct ResultFilter
{
    // One flag per target, in target order: its rows are shown. Empty:
    // every target's.
    std::vector<bool> targets;
    // Only rows whose value in this column lies in [low, high] (either
    // bound may be left open); a figures' column filters nothing.
    std::optional<ResultColumn> rangeColumn;
    std::optional<double> low, high;
    // Only rows whose R1 or second resistor text holds this text, letter
    // case ignored; empty: any.
    QString text;
    // Of the rows the filters above leave, the best of each target only:
    // the smallest |dB deviation|, then the smallest |Z deviation|, then
    // the first in the report.
    bool bestPerTarget = false;
};

// What the figures' columns show for one row.
struct RowFigures
{
    std::optional<double> maxPower; // watts in the resistor (or part of two) that takes most
    int maxPowerResistor = 0;       // its index, 0 for R1
    std::optional<FigureRange> lossRange; // attenuation in dB, negative as the DB column
    QString reason;                       // why a figure is missing
};

class ResultTable
{
public:
    ResultTable() = default; // no job: no rows
    explicit ResultTable(std::shared_ptr<const JobResults> results);

    const std::shared_ptr<const JobResults> &results() const { return m_results; }
    bool hasResults() const { return bool(m_results); }
    std::size_t filingCount() const { return m_start.empty() ? 0 : m_start.back(); }
    std::size_t targetCount() const { return m_results ? m_results->targets.size() : 0; }
    // The filings of each target, in target order (its rows without filters).
    std::vector<std::int64_t> filingsPerTarget() const;

    // The shown rows.
    std::size_t rowCount() const { return m_identity ? filingCount() : m_rows.size(); }
    std::uint32_t filingOfRow(std::size_t row) const
    {
        return m_identity ? std::uint32_t(row) : m_rows[row];
    }
    int targetOfFiling(std::uint32_t filing) const;
    const Hit &hitOfFiling(std::uint32_t filing) const;

    // The report's record of a shown row, and of a filing.
    ReportRecord record(std::size_t row) const;
    ReportRecord recordOfFiling(std::uint32_t filing) const;
    // The number a value column holds for a shown row (ohms for the
    // resistors and impedances, dB, percent), as it sorts and filters.
    double value(std::size_t row, ResultColumn column) const;
    double valueOfFiling(std::uint32_t filing, ResultColumn column) const;
    // The text a value column shows: the resistors as the report writes
    // them, the numbers as the report's columns print them without their
    // blanks, the Z deviation in the deviation's form.
    QString text(std::size_t row, ResultColumn column) const;

    void setFilter(ResultFilter filter);
    const ResultFilter &filter() const { return m_filter; }
    // Sorts the shown rows by a value column, rows of equal values in the
    // report's order (whichever the direction); a figures' column or none
    // gives the report's order. The order holds through later filters.
    void sort(std::optional<ResultColumn> column, bool descending = false);
    std::optional<ResultColumn> sortColumn() const { return m_sortColumn; }
    bool sortDescending() const { return m_descending; }

    // The best shown row of each target (as bestPerTarget chooses), in
    // target order; empty for a target without a shown row.
    std::vector<std::optional<std::size_t>> bestRowOfEachTarget() const;

    // The pad of a filing: the job's topology, the parts of each resistor
    // (candidateParts: for a job of two-part values the parts of R1 and of
    // the second resistor, the fixed resistors single), whose combined
    // values are the ohms the search analysed, between the job's
    // termination on both ports.
    Pad padOfFiling(std::uint32_t filing) const;
    // Its figures between the job's termination on both ports: the power
    // at `level` and the attenuation's worst-case range when every resistor
    // lies within ±`tolerancePercent`; a resistor of two parts counts as
    // its parts (the power of its part that takes most, each part within
    // the tolerance).
    RowFigures figures(std::uint32_t filing, const InputLevel &level, double tolerancePercent) const;

private:
    void rebuild();
    bool passes(std::uint32_t filing, const Hit &hit, ReportRecord &scratch) const;
    double valueOf(std::uint32_t filing, ResultColumn column, ReportRecord &scratch) const;

    std::shared_ptr<const JobResults> m_results;
    std::vector<std::uint32_t> m_start; // the first filing of each target, then the total
    std::vector<double> m_ohms;         // the ohms of each candidate position, as analysed
    std::vector<bool> m_textMatch;      // per candidate position: its text holds the filter's text
    ResultFilter m_filter;
    std::optional<ResultColumn> m_sortColumn;
    bool m_descending = false;
    bool m_identity = true;             // every filing in the report's order: m_rows is not used
    std::vector<std::uint32_t> m_rows;  // the shown filings in their order
};
