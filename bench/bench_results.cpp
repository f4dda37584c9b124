// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// Speed and memory of the results window's table over a job of about a
// million filings: the T pad job of 2 kΩ with R2 680 Ω over the E192 window
// from 1 Ω to 100 MΩ, targets 0 to 100 dB in steps of 2, 11 % on dB and
// 200 % on Z, run once through autoCalc (its report refused, as the window's
// Yes to the large-result question refuses it) and kept as the window keeps
// it. The table itself is a plain core class; the window's model adds no
// state per row.
//   (a) opening: the table over the kept filings and the texts of a screen
//       of rows;
//   (b) sorting all rows by a column;
//   (c) filtering: by text, by a range, by target, the best per target;
//   (d) the figures of one row, which the window works out for the rows
//       on screen only;
//   (e) memory: the kept filings per filing, and what the table adds when
//       it sorts and when it filters.

#include "search/autocalc.h"
#include "search/jobresults.h"
#include "search/quiethost.h"
#include "search/resulttable.h"
#include "settings/catalogue.h"

#include <benchmark/benchmark.h>

#include <QDir>

#include "heapcount.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

// Starts the job, refuses its report, keeps its filings.
class KeepingHost final : public QuietHost
{
public:
    KeepingHost() : QuietHost(AnswerPolicy::StartYesOthers) { setOpens(true); }
    void keepResults(std::shared_ptr<const JobResults> r) override
    {
        if (r)
            results = std::move(r);
    }

    std::shared_ptr<const JobResults> results;
};

SearchJob millionJob()
{
    SearchJob job = initialSearchJob(AttType::T);
    job.ztgtText = job.zinText = job.zoutText = QStringLiteral("2K");
    job.r2Text = job.r3Text = QStringLiteral("680");
    job.dbTolText = QStringLiteral("11");
    job.zTolText = QStringLiteral("200");
    job.minResText = QStringLiteral("1");
    job.maxResText = QStringLiteral("100M");
    job.seriesName = QStringLiteral("E192");
    job.programFolder = QDir::tempPath();
    return job;
}

// The kept filings, and the heap they hold (counted while they were made and
// kept, less what the job let go).
struct Kept
{
    std::shared_ptr<const JobResults> results;
    std::int64_t bytes = 0;
};

const Kept &kept()
{
    static const Kept k = [] {
        const QString folder = QStringLiteral(OHMIX_BENCH_DATA);
        const Catalogue catalogue = loadCatalogue(QDir(folder).filePath(QStringLiteral("Ohmix.ini")), folder);
        KeepingHost host;
        g_heapInUse = 0;
        g_counting = true;
        autoCalc(millionJob(), catalogue, host);
        g_counting = false;
        Kept out{host.results, g_heapInUse.load()};
        if (!out.results || out.results->filings < 1000000) {
            std::fprintf(stderr, "the benchmark job kept %lld filings, not a million\n",
                         out.results ? static_cast<long long>(out.results->filings) : 0LL);
            std::exit(1);
        }
        return out;
    }();
    return k;
}

// (a) What opening the window costs: the table, its row count, and the texts
// of the first 40 rows in every value column.
void BM_OpenResults(benchmark::State &state)
{
    const Kept &k = kept();
    for (auto _ : state) {
        const ResultTable table(k.results);
        benchmark::DoNotOptimize(table.rowCount());
        for (std::size_t row = 0; row < 40; ++row) {
            for (int c = 0; c < int(ResultColumn::Power); ++c)
                benchmark::DoNotOptimize(table.text(row, ResultColumn(c)));
        }
    }
    state.counters["filings"] = double(k.results->filings);
}
BENCHMARK(BM_OpenResults)->Unit(benchmark::kMillisecond);

// (b) All rows sorted by a column (the table's own resistors, the record's
// impedance, the report's deviation, the Z deviation).
void BM_SortResults(benchmark::State &state)
{
    const Kept &k = kept();
    const auto column = ResultColumn(state.range(0));
    ResultTable table(k.results);
    bool descending = false;
    for (auto _ : state) {
        descending = !descending; // never the order it already has
        table.sort(column, descending);
        benchmark::DoNotOptimize(table.filingOfRow(0));
    }
    state.counters["rows/s"] =
        benchmark::Counter(double(table.rowCount()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SortResults)
    ->Arg(int(ResultColumn::R1))
    ->Arg(int(ResultColumn::Zin))
    ->Arg(int(ResultColumn::DbDeviation))
    ->Arg(int(ResultColumn::ZDeviation))
    ->Unit(benchmark::kMillisecond);

// (c) Filters over all filings, with the rows sorted by deviation as the user
// left them: 0 text ("2.4K"), 1 range (Zin 1900 to 2100), 2 every other
// target, 3 the best per target.
void BM_FilterResults(benchmark::State &state)
{
    const Kept &k = kept();
    ResultTable table(k.results);
    table.sort(ResultColumn::DbDeviation);
    ResultFilter filter;
    switch (state.range(0)) {
    case 0:
        filter.text = QStringLiteral("2.4K");
        state.SetLabel("text");
        break;
    case 1:
        filter.rangeColumn = ResultColumn::Zin;
        filter.low = 1900;
        filter.high = 2100;
        state.SetLabel("range");
        break;
    case 2:
        filter.targets.resize(k.results->targets.size());
        for (std::size_t t = 0; t < filter.targets.size(); t += 2)
            filter.targets[t] = true;
        state.SetLabel("targets");
        break;
    default:
        filter.bestPerTarget = true;
        state.SetLabel("best per target");
        break;
    }
    for (auto _ : state) {
        table.setFilter(filter);
        benchmark::DoNotOptimize(table.rowCount());
    }
    state.counters["shown"] = double(table.rowCount());
    state.counters["filings/s"] =
        benchmark::Counter(double(table.filingCount()) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FilterResults)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// (d) The figures of one row: power at 1 W in and the corners within 1 %.
void BM_RowFigures(benchmark::State &state)
{
    const Kept &k = kept();
    const ResultTable table(k.results);
    std::uint32_t filing = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(table.figures(filing, {LevelKind::PowerW, 1}, 1));
        filing = (filing + 7919) % std::uint32_t(table.filingCount());
    }
    state.counters["rows/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RowFigures);

// (e) Memory: the kept filings (the candidate list, the targets and their
// hits) per filing; what the table holds for all rows sorted and for a
// filter, per filing; the peak while it sorts.
void BM_ResultsMemory(benchmark::State &state)
{
    const Kept &k = kept();
    double sorted = 0, filtered = 0, peak = 0, open = 0;
    for (auto _ : state) {
        g_heapInUse = 0;
        g_heapPeak = 0;
        g_counting = true;
        {
            ResultTable table(k.results);
            open = double(g_heapInUse.load());
            table.sort(ResultColumn::DbDeviation);
            sorted = double(g_heapInUse.load());
            peak = double(g_heapPeak.load());
            ResultFilter filter;
            filter.rangeColumn = ResultColumn::Zin;
            filter.low = 1900;
            filter.high = 2100;
            table.setFilter(filter);
            filtered = double(g_heapInUse.load());
        }
        g_counting = false;
    }
    const double filings = double(k.results->filings);
    state.counters["filings"] = filings;
    state.counters["kept_MB"] = double(k.bytes) / 1e6;
    state.counters["kept_B/filing"] = double(k.bytes) / filings;
    state.counters["open_KB"] = open / 1e3;
    state.counters["sorted_B/filing"] = sorted / filings;
    state.counters["sort_peak_B/filing"] = peak / filings;
    state.counters["filtered_B/filing"] = filtered / filings;
}
BENCHMARK(BM_ResultsMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
