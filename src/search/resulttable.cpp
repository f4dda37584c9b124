// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "search/resulttable.h"

#include "value/valuetext.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// A report column as the table shows it: without its padding, and a value
// that rounds to zero without the minus the report's column keeps for it
// ("-0.00" is a deviation of less than half a hundredth below zero).
QString shownColumn(const QString &column)
{
    // The blanks go first, because the test below looks for the minus in the first character.
    QString text = column.trimmed();
    // Only a text made up of zeros and points after its minus loses the sign: "-0.05" keeps it
    // because of the 5.
    if (text.startsWith(u'-') &&
        std::all_of(text.cbegin() + 1, text.cend(), [](QChar c) { return c == u'0' || c == u'.'; }))
        text.remove(0, 1);
    return text;
}

// Ordering of sort keys: numbers before NaN (a pair the analysis refused
// has no deviation worth showing first), equal keys by filing.
struct KeyOrder
{
    bool descending;
    bool operator()(const std::pair<double, std::uint32_t> &a, const std::pair<double, std::uint32_t> &b) const
    {
        const bool aNan = std::isnan(a.first);
        const bool bNan = std::isnan(b.first);
        // Exactly one key is NaN here, and the other goes first in both directions. Comparing a
        // NaN with < or > gives false either way, which would make it equal to every number and
        // break the ordering std::sort requires.
        if (aNan != bNan)
            return bNan;
        if (!aNan && a.first != b.first)
            return descending ? a.first > b.first : a.first < b.first;
        // Two filings never share a number, so no two rows compare equal and std::sort gives the
        // same order as a stable sort would.
        return a.second < b.second;
    }
};

// Closer to the target: |dB deviation|, then |Z deviation|; NaN is never
// closer.
bool closer(double dev, double zdev, double bestDev, double bestZdev)
{
    const double a = std::fabs(dev);
    const double b = std::fabs(bestDev);
    // With a NaN as the best so far, a number wins at once. When both dB deviations are NaN
    // neither is closer, and the Z deviations are not consulted.
    if (std::isnan(b))
        return !std::isnan(a);
    // A NaN in a also takes this branch, since NaN differs from everything, and a < b is then
    // false.
    if (a != b)
        return a < b;
    const double c = std::fabs(zdev);
    const double d = std::fabs(bestZdev);
    if (std::isnan(d))
        return !std::isnan(c);
    return c < d;
}

} // namespace

double impedanceDeviation(double zin, double zout, double ztgt)
{
    const double in = (zin - ztgt) / ztgt * 100;
    const double out = (zout - ztgt) / ztgt * 100;
    // For a target of 600 ohms, 630 in and 540 out give 5 and -10, so the result is -10.
    return std::fabs(out) > std::fabs(in) ? out : in;
}

ResultTable::ResultTable(std::shared_ptr<const JobResults> results) : m_results(std::move(results))
{
    // Without a job m_start stays empty, which filingCount() reads as no filings.
    if (!m_results)
        return;
    // Running sums of the bucket sizes: buckets of 3, 0 and 2 hits give 0, 3, 3, 5. A filing's
    // number is its target's start plus its index in that bucket, and the other methods convert
    // between the two through this list.
    m_start.reserve(m_results->targets.size() + 1);
    std::uint32_t total = 0;
    for (const TargetBucket &bucket : m_results->targets) {
        m_start.push_back(total);
        total += std::uint32_t(bucket.hits.size());
    }
    // The closing total serves filingCount(), and lets filingsPerTarget() treat the last target
    // like the others.
    m_start.push_back(total);

    // The value each candidate was analysed at: the window's reading of its
    // text where the search set it, the text read again otherwise.
    const CandidateList &c = m_results->candidates;
    m_ohms.resize(std::size_t(c.positionCount()));
    for (std::size_t i = 0; i < m_ohms.size(); ++i)
        m_ohms[i] = c.ohmsAt(std::int32_t(i));
}

std::vector<std::int64_t> ResultTable::filingsPerTarget() const
{
    std::vector<std::int64_t> counts;
    // Written as t + 1 < size rather than t < size - 1, which would wrap round for the empty list
    // of a table without a job.
    for (std::size_t t = 0; t + 1 < m_start.size(); ++t)
        counts.push_back(std::int64_t(m_start[t + 1]) - m_start[t]);
    return counts;
}

// Needs a table with a job and a filing below filingCount(): the search ends one before the
// closing total, so m_start must not be empty.
int ResultTable::targetOfFiling(std::uint32_t filing) const
{
    // The last target whose first filing is not past this one; targets
    // without filings share their start with the next and are passed over.
    const auto it = std::upper_bound(m_start.begin(), m_start.end() - 1, filing);
    // With starts 0, 3, 3 and the total 5, filing 3 finds the end of the searched range, index 3,
    // and so gives target 2; the empty target 1 is skipped.
    return int(it - m_start.begin()) - 1;
}

// The reference points into the shared results, so it is good for as long as they are kept.
const Hit &ResultTable::hitOfFiling(std::uint32_t filing) const
{
    const int t = targetOfFiling(filing);
    return m_results->targets[std::size_t(t)].hits[filing - m_start[std::size_t(t)]];
}

ReportRecord ResultTable::record(std::size_t row) const
{
    return recordOfFiling(filingOfRow(row));
}

ReportRecord ResultTable::recordOfFiling(std::uint32_t filing) const
{
    ReportRecord r;
    const int t = targetOfFiling(filing);
    const TargetBucket &bucket = m_results->targets[std::size_t(t)];
    setReportRecord(r, &m_results->candidates, bucket.targetDB, bucket.hits[filing - m_start[std::size_t(t)]]);
    return r;
}

// The target and the resistors are answered from the bucket and m_ohms without building a record,
// which keeps sorting and filtering by them cheap. The other columns fill `scratch`, which a loop
// over many filings passes in again and again.
double ResultTable::valueOf(std::uint32_t filing, ResultColumn column, ReportRecord &scratch) const
{
    const int t = targetOfFiling(filing);
    const TargetBucket &bucket = m_results->targets[std::size_t(t)];
    const Hit &hit = bucket.hits[filing - m_start[std::size_t(t)]];
    // A position outside the candidates reads as NaN, so such a row sorts last and fails a range
    // filter.
    const auto ohmsAt = [this](std::int32_t position) {
        return position >= 0 && std::size_t(position) < m_ohms.size() ? m_ohms[std::size_t(position)] : std::nan("");
    };
    switch (column) {
    case ResultColumn::Target:
        return -bucket.targetDB;
    case ResultColumn::R1:
        return ohmsAt(hit.r1Pos);
    case ResultColumn::Second:
        return ohmsAt(hit.rxPos);
    default:
        break;
    }
    setReportRecord(scratch, &m_results->candidates, bucket.targetDB, hit);
    switch (column) {
    case ResultColumn::Zin:
        return scratch.zin;
    case ResultColumn::Zout:
        return scratch.zout;
    case ResultColumn::DB:
        return scratch.db;
    case ResultColumn::DbDeviation:
        return scratch.deviation;
    case ResultColumn::ZDeviation:
        return impedanceDeviation(scratch.zin, scratch.zout, m_results->ztgt);
    default:
        return std::nan("");
    }
}

double ResultTable::value(std::size_t row, ResultColumn column) const
{
    return valueOfFiling(filingOfRow(row), column);
}

double ResultTable::valueOfFiling(std::uint32_t filing, ResultColumn column) const
{
    ReportRecord scratch;
    return valueOf(filing, column, scratch);
}

QString ResultTable::text(std::size_t row, ResultColumn column) const
{
    const ReportRecord r = record(row);
    switch (column) {
    case ResultColumn::Target:
        return shownColumn(reportTargetColumn(r.targetDB));
    case ResultColumn::R1:
        // The resistor texts are shown as they stand; shownColumn is for the padded number
        // columns.
        return r.r1Text;
    case ResultColumn::Second:
        return r.secondText;
    case ResultColumn::Zin:
        return shownColumn(reportImpedanceColumn(r.zin));
    case ResultColumn::Zout:
        return shownColumn(reportImpedanceColumn(r.zout));
    case ResultColumn::DB:
        return shownColumn(reportDbColumn(r.db));
    case ResultColumn::DbDeviation:
        return shownColumn(reportDeviationColumn(r.deviation));
    case ResultColumn::ZDeviation:
        return shownColumn(reportDeviationColumn(impedanceDeviation(r.zin, r.zout, m_results->ztgt)));
    default:
        return {};
    }
}

void ResultTable::setFilter(ResultFilter filter)
{
    m_filter = std::move(filter);
    // Flags of the previous text must not outlive it, as passes() reads them by candidate
    // position.
    m_textMatch.clear();
    // The text is searched once per candidate instead of once per filing, since many filings can
    // share a candidate. This has to be done before rebuild(), which reads the flags through
    // passes().
    if (m_results && !m_filter.text.isEmpty()) {
        const CandidateList &c = m_results->candidates;
        m_textMatch.resize(std::size_t(c.positionCount()));
        for (std::size_t i = 0; i < m_textMatch.size(); ++i)
            m_textMatch[i] = candidateAt(&c, std::int32_t(i)).contains(m_filter.text, Qt::CaseInsensitive);
    }
    rebuild();
}

void ResultTable::sort(std::optional<ResultColumn> column, bool descending)
{
    // A figures' column counts as no column, so rebuild() can fall back to the report's order.
    if (column && !isValueColumn(*column))
        column.reset();
    m_sortColumn = column;
    m_descending = descending;
    rebuild();
}

// Tests the text and the range only; rebuild() handles the target flags and the best of each
// target itself.
bool ResultTable::passes(std::uint32_t filing, const Hit &hit, ReportRecord &scratch) const
{
    if (!m_filter.text.isEmpty()) {
        const auto matches = [this](std::int32_t position) {
            return position >= 0 && std::size_t(position) < m_textMatch.size() && m_textMatch[std::size_t(position)];
        };
        // One matching resistor of the two is enough.
        if (!matches(hit.r1Pos) && !matches(hit.rxPos))
            return false;
    }
    // The bounds apply to the value as shown, so for the target column, which is negated, -10 to
    // -5 keeps the targets from 5 to 10 dB.
    if (m_filter.rangeColumn && isValueColumn(*m_filter.rangeColumn) && (m_filter.low || m_filter.high)) {
        const double v = valueOf(filing, *m_filter.rangeColumn, scratch);
        // NaN needs its own test: it is neither below low nor above high, so it would pass
        // otherwise.
        if (std::isnan(v) || (m_filter.low && v < *m_filter.low) || (m_filter.high && v > *m_filter.high))
            return false;
    }
    return true;
}

// Works out the shown rows afresh from the filter and the sort, so both setters end here and
// neither loses the other's setting.
void ResultTable::rebuild()
{
    m_rows.clear();
    // The early returns below leave the table in this state, in which a row's number is its
    // filing's number and m_rows is not read.
    m_identity = true;
    if (!m_results)
        return;
    const bool byTarget = !m_filter.targets.empty();
    const bool byText = !m_filter.text.isEmpty();
    const bool byRange =
        m_filter.rangeColumn && isValueColumn(*m_filter.rangeColumn) && (m_filter.low || m_filter.high);
    if (!byTarget && !byText && !byRange && !m_filter.bestPerTarget && !m_sortColumn) {
        // clear() keeps the capacity, so the memory of a former list is asked back separately.
        m_rows.shrink_to_fit();
        return;
    }

    std::vector<std::uint32_t> rows;
    if (!byTarget && !byText && !byRange && !m_filter.bestPerTarget) {
        rows.resize(filingCount());
        for (std::uint32_t g = 0; g < rows.size(); ++g)
            rows[g] = g;
    } else {
        ReportRecord scratch;
        const auto &targets = m_results->targets;
        for (std::size_t t = 0; t < targets.size(); ++t) {
            // Targets past the end of a flag list that is too short are hidden.
            if (byTarget && (t >= m_filter.targets.size() || !m_filter.targets[t]))
                continue;
            const BucketHits &hits = targets[t].hits;
            std::optional<std::uint32_t> best;
            double bestDev = std::nan(""), bestZdev = std::nan("");
            for (std::size_t k = 0; k < hits.size(); ++k) {
                // Targets and hits are walked in ascending order, so the rows come out in the
                // report's order before any sort.
                const std::uint32_t g = m_start[t] + std::uint32_t(k);
                if ((byText || byRange) && !passes(g, hits[k], scratch))
                    continue;
                if (!m_filter.bestPerTarget) {
                    rows.push_back(g);
                    continue;
                }
                // The record is filled here even after passes(), which may have answered without
                // touching scratch.
                setReportRecord(scratch, &m_results->candidates, targets[t].targetDB, hits[k]);
                const double zdev = impedanceDeviation(scratch.zin, scratch.zout, m_results->ztgt);
                // closer() is strict, so the earlier filing stays on a tie. The test of best lets
                // the first filing in even when its deviations are NaN, so a target with nothing
                // but NaN still shows a row.
                if (!best || closer(scratch.deviation, zdev, bestDev, bestZdev)) {
                    best = g;
                    bestDev = scratch.deviation;
                    bestZdev = zdev;
                }
            }
            if (best)
                rows.push_back(*best);
        }
    }

    if (m_sortColumn) {
        // Each key is worked out once, before sorting, because valueOf() may build a whole record
        // and the sort compares a row many times.
        std::vector<std::pair<double, std::uint32_t>> keyed(rows.size());
        ReportRecord scratch;
        for (std::size_t i = 0; i < rows.size(); ++i)
            keyed[i] = {valueOf(rows[i], *m_sortColumn, scratch), rows[i]};
        std::sort(keyed.begin(), keyed.end(), KeyOrder{m_descending});
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i] = keyed[i].second;
    }
    rows.shrink_to_fit();
    m_rows = std::move(rows);
    // Needed also when no row is left: with m_identity still true, an empty m_rows would show as
    // every filing.
    m_identity = false;
}

std::vector<std::optional<std::size_t>> ResultTable::bestRowOfEachTarget() const
{
    std::vector<std::optional<std::size_t>> best(targetCount());
    if (!m_results)
        return best;
    std::vector<std::pair<double, double>> deviations(best.size());
    ReportRecord r;
    for (std::size_t row = 0; row < rowCount(); ++row) {
        // Rows come in the shown order, which a sort may have changed, so the target is looked up
        // for each row.
        const std::uint32_t filing = filingOfRow(row);
        const std::size_t t = std::size_t(targetOfFiling(filing));
        const TargetBucket &bucket = m_results->targets[t];
        setReportRecord(r, &m_results->candidates, bucket.targetDB, bucket.hits[filing - m_start[t]]);
        const double zdev = impedanceDeviation(r.zin, r.zout, m_results->ztgt);
        // Among equals the one first in the report, whatever the order shown.
        const bool better =
            !best[t] || closer(r.deviation, zdev, deviations[t].first, deviations[t].second) ||
            (!closer(deviations[t].first, deviations[t].second, r.deviation, zdev) && filing < filingOfRow(*best[t]));
        // The last condition holds on a tie only: neither is closer and this filing is the
        // earlier. If a sort shows filing 7 before an equal filing 4, row 7's place is taken when
        // 4 comes up.
        if (better) {
            best[t] = row;
            deviations[t] = {r.deviation, zdev};
        }
    }
    return best;
}

// The pad is first made from plain ohms, one part per resistor; for a job of two-part values the
// free resistors are then replaced by their parts.
Pad ResultTable::padOfFiling(std::uint32_t filing) const
{
    const Hit &hit = hitOfFiling(filing);
    const auto ohmsAt = [this](std::int32_t position) {
        return position >= 0 && std::size_t(position) < m_ohms.size() ? m_ohms[std::size_t(position)] : 0.0;
    };
    const AttType type = m_results->attType;
    Pad pad = singlePartsPad(
        type, pairResistors(type, ohmsAt(hit.r1Pos), ohmsAt(hit.rxPos), m_results->r2, m_results->r3, 0.0),
        {m_results->termination, m_results->termination});
    pad.form = m_results->form;
    const CandidateList &c = m_results->candidates;
    if (!c.combined())
        return pad;
    // The placing rule run on flags: true marks the slots the pair fills, false the fixed and
    // unused ones. Three resistors with R2 fixed give true, false, true, false, so R1 and R3 get
    // their parts and R2 stays single.
    const std::array<bool, 4> free = pairResistors(type, true, true, false, false, false);
    for (std::size_t i = 0; i < pad.r.size(); ++i) {
        if (free[i])
            pad.r[i] = candidateParts(c, i == 0 ? hit.r1Pos : hit.rxPos);
    }
    return pad;
}

// The power and the tolerance range are worked out independently, so one can be present while the
// other is missing.
RowFigures ResultTable::figures(std::uint32_t filing, const InputLevel &level, double tolerancePercent) const
{
    RowFigures figures;
    const Pad pad = padOfFiling(filing);
    const FigureResult<PowerFigures> power = padPower(pad, level, PowerRating{});
    if (power) {
        // worst picks the resistor and worstPart the part within it, so the power is that of a
        // single part.
        const auto worst = std::size_t(power->worst);
        figures.maxPower = power->parts[worst][std::size_t(power->worstPart)].power;
        figures.maxPowerResistor = power->worst;
    } else {
        figures.reason = power.reason;
    }
    const FigureResult<CornerRanges> corners = toleranceCorners(pad, tolerancePercent);
    // Negating a loss swaps its ends: 5.8 to 6.2 dB becomes -6.2 to -5.8. If both figures fail,
    // the reason given for the power is kept.
    if (corners)
        figures.lossRange = FigureRange{-corners->voltageLossDb.high, -corners->voltageLossDb.low};
    else if (figures.reason.isEmpty())
        figures.reason = corners.reason;
    return figures;
}
