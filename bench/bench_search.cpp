// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// Speed of the automatic search, through the core with a host that answers
// at once:
//   (a) the default job (E24, 10 Ω to 91 MΩ, 0 to 100 dB step 2), whole;
//   (b) the combination search alone, by the partner run and by the
//       all-pairs reference (method 1 and 0), per topology: the default job;
//       E96 and E192 over 1 Ω to 100 MΩ against 51 targets; dense series of
//       625 to 5000 values over the same range, for the growth in n; a
//       direct list of 1000 targets on the E24 window of (a);
//   (c) a report of 200 000 records, written to a file;
//   (d) the E192 window with tolerances so wide that millions of pairs are
//       filed, where the filing path is what counts;
//   (e) the report of (c) as lines in memory (reportLines);
//   (f) the peak heap of the wide search of (d) per filing and per filed
//       pair, counted by the allocation functions below;
//   (g) the E24 two-part job: 10 Ω to 1 MΩ, series and parallel pairs
//       (some 12 000 candidates, 1.5e8 pairs), per topology, on one thread
//       and as the search chooses (every core but for π), with "speed_up",
//       the one-thread time over its own (wall-clock, the one-thread run
//       measured apart over a few runs), and "ns/pair" per pair covered; the
//       whole job with its report; and the making of its candidates;
//   (h) the two-part E96 job of bench/processes.sh, its candidates and its
//       search apart, on 1 to 15 threads.
// The partner run's rows carry "vs_all_pairs", the reference's time for the
// same search divided by its own (CPU time, the reference measured apart
// over a few runs). BM_WindowReading gives the part of either that goes to
// reading the window's texts, BM_CandidateList the making of the list, for
// a catalogue's first job and for the jobs after it. The search benchmarks time the combination search
// itself: the candidate list, its window and the target list are built
// outside; each run starts from targets without hits (their lists keep
// the room an earlier run gave them).

#include "search/autocalc.h"
#include "search/quiethost.h"
#include "search/report.h"
#include "search/searchcore.h"
#include "settings/catalogue.h"
#include "value/valuetext.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include "heapcount.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>
#include <thread>

namespace {

// OK to start; No to the large-result question and to opening the report.
class BenchHost final : public QuietHost
{
public:
    BenchHost() : QuietHost(AnswerPolicy::StartNoOthers) { setOpens(true); }
};

const char *const kTopologyNames[] = {"L", "Pi", "T", "BridgedT"};

// A matched 2 kΩ job whose pads do find pairs (the fixed arms at 680 Ω).
SearchJob matchedJob(AttType type)
{
    SearchJob job = initialSearchJob(type);
    job.zinText = job.zoutText = QStringLiteral("2K");
    job.r2Text = job.r3Text = QStringLiteral("680");
    return job;
}

const Catalogue &catalogue()
{
    static const Catalogue loaded = [] {
        const QString folder = QStringLiteral(OHMIX_BENCH_DATA);
        Catalogue c = loadCatalogue(QDir(folder).filePath(QStringLiteral("Ohmix.ini")), folder);
        if (!c.seriesNames.contains(QStringLiteral("E192")) || !c.seriesNames.contains(QStringLiteral("E96"))) {
            std::fprintf(stderr, "E96 and E192 series not found in %s\n", OHMIX_BENCH_DATA);
            std::exit(1);
        }
        return c;
    }();
    return loaded;
}

// One combination search, ready to run: the checked job, its window and its
// targets without hits.
struct SearchCase
{
    SearchParams params;
    CandidateList candidates;
    std::vector<TargetBucket> targets;
};

SearchCase searchCase(const SearchJob &job, std::optional<CandidateList> candidates = std::nullopt)
{
    const CheckResult checked = checkSearchJob(job);
    if (!checked.values) {
        std::fprintf(stderr, "benchmark job refused: %s\n", qPrintable(checked.message));
        std::exit(1);
    }
    const CheckedJob &v = *checked.values;
    SearchCase c;
    c.params = searchParams(job.attType, v, QDateTime::currentDateTime());
    if (candidates) {
        c.candidates = std::move(*candidates);
    } else {
        c.candidates = makeCandidateList(job, catalogue());
        setCandidateWindow(c.candidates, v.minRes, v.maxRes);
    }
    BenchHost host;
    c.targets = *makeTargetList(job, checked.texts, v.dbTol, host);
    return c;
}

SearchOutcome searchOnce(SearchCase &c, bool allPairs, int threads = 0)
{
    for (TargetBucket &t : c.targets)
        t.hits.clear();
    c.params.allPairs = allPairs;
    c.params.threads = threads;
    BenchHost host;
    return searchCombinations(c.params, c.targets, c.candidates, host);
}

double threadSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// CPU seconds of one all-pairs search of the case: the mean of at least two
// runs and of at least a third of a second.
double referenceSeconds(SearchCase &c)
{
    int runs = 0;
    const double start = threadSeconds();
    double elapsed = 0;
    while (runs < 2 || elapsed < 0.3) {
        benchmark::DoNotOptimize(searchOnce(c, true));
        ++runs;
        elapsed = threadSeconds() - start;
    }
    return elapsed / runs;
}

// Times the search of the case by the method of range(1): 0 all pairs, 1
// the partner run (with its ratio to the reference).
void runSearch(benchmark::State &state, SearchCase c)
{
    const bool allPairs = state.range(1) == 0;
    state.SetLabel(std::string(kTopologyNames[state.range(0)]) + (allPairs ? " all pairs" : " partner run"));
    // One search untimed, so that the targets' hit lists have their room
    // before the first timed one, as they have before the reference's runs.
    SearchOutcome outcome = searchOnce(c, allPairs);
    for (auto _ : state) {
        outcome = searchOnce(c, allPairs);
        benchmark::DoNotOptimize(c.targets.data());
    }
    const auto pairs = double(outcome.patternCount);
    const auto iterations = double(state.iterations());
    state.counters["ns/pair"] =
        benchmark::Counter(pairs * iterations, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hits"] = double(outcome.hitCount);
    state.counters["n"] = double(c.candidates.candCount());
    if (!allPairs) {
        if (!outcome.partnerRun)
            state.SkipWithError("the partner run did not take the job");
        // reference seconds * iterations / own seconds: the speed-up.
        state.counters["vs_all_pairs"] =
            benchmark::Counter(referenceSeconds(c), benchmark::Counter::kIsIterationInvariantRate);
    }
}

// Both methods for each topology: {topology, method}.
void bothMethods(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"type", "partner"});
    for (int type = 0; type < 4; ++type)
        for (int method = 0; method < 2; ++method)
            b->Args({type, method});
    b->Unit(benchmark::kMillisecond);
}

// (a) The whole default job, report included.
void BM_DefaultJob(benchmark::State &state)
{
    const auto type = AttType(state.range(0));
    state.SetLabel(kTopologyNames[state.range(0)]);
    QTemporaryDir folder;
    SearchJob job = initialSearchJob(type);
    job.programFolder = folder.path();
    BenchHost host;
    host.setReportTexts({job.ztgtText, job.zinText, job.zoutText, job.r2Text, job.r3Text, job.seriesName});
    for (auto _ : state)
        autoCalc(job, catalogue(), host);
    // 168 candidates from 10 Ω to 91 MΩ.
    const double pairs = 168.0 * 168.0 * double(state.iterations());
    state.counters["pairs/s"] = benchmark::Counter(pairs, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DefaultJob)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// (b) The pair loops of the default job alone: 168 candidates, no filing.
void BM_DefaultSearch(benchmark::State &state)
{
    runSearch(state, searchCase(initialSearchJob(AttType(state.range(0)))));
}
BENCHMARK(BM_DefaultSearch)->Apply(bothMethods);

// (b) E96 over 1 Ω to 100 MΩ: 769 candidates, 591 361 pairs, 51 targets.
void BM_E96Search(benchmark::State &state)
{
    SearchJob job = matchedJob(AttType(state.range(0)));
    job.seriesName = QStringLiteral("E96");
    job.minResText = QStringLiteral("1");
    job.maxResText = QStringLiteral("100M");
    runSearch(state, searchCase(job));
}
BENCHMARK(BM_E96Search)->Apply(bothMethods);

// (b) E192 over 1 Ω to 100 MΩ: 1537 candidates, 2 362 369 pairs, 51 targets.
void BM_E192Search(benchmark::State &state)
{
    SearchJob job = matchedJob(AttType(state.range(0)));
    job.seriesName = QStringLiteral("E192");
    job.minResText = QStringLiteral("1");
    job.maxResText = QStringLiteral("100M");
    runSearch(state, searchCase(job));
}
BENCHMARK(BM_E192Search)->Apply(bothMethods);

// (b) A dense series of range(2) values, evenly spaced in log from 1 Ω to
// 100 MΩ and kept to four significant digits, so that the display text
// holds each value whole; the matched job's 51 targets.
void BM_DenseSearch(benchmark::State &state)
{
    const auto n = int(state.range(2));
    std::vector<double> values;
    for (int k = 0; k < n; ++k) {
        const double v = std::pow(10.0, 8.0 * k / (n - 1));
        const double unit = std::pow(10.0, std::floor(std::log10(v)) - 3);
        values.push_back(std::round(v / unit) * unit);
    }
    CandidateList list;
    list.candValue.push_back(0);
    list.candText << StrOhm(0.0).value_or(QString());
    for (const double v : values) {
        list.candValue.push_back(v);
        list.candText << StrOhm(v).value_or(QString());
    }
    list.candLo = 1;
    list.candHi = n;
    runSearch(state, searchCase(matchedJob(AttType(state.range(0))), std::move(list)));
}
BENCHMARK(BM_DenseSearch)
    ->ArgNames({"type", "partner", "n"})
    ->ArgsProduct({{0, 1, 2, 3}, {0, 1}, {625, 1250, 2500, 5000}})
    ->Unit(benchmark::kMillisecond);

// (b) 1000 targets, 0.1 dB to 100 dB, on the E24 window of (a).
void BM_Direct1000Search(benchmark::State &state)
{
    SearchJob job = matchedJob(AttType(state.range(0)));
    job.stepMode = StepMode::DirectList;
    QStringList list;
    for (int k = 1; k <= 1000; ++k)
        list << QString::number(k / 10.0);
    job.targetListText = list.join(u',');
    runSearch(state, searchCase(job));
}
BENCHMARK(BM_Direct1000Search)->Apply(bothMethods);

// (d) The window of E192, dB tolerance 20 %, Z tolerance 500 %: millions of
// filings, most pairs under several targets (a 20 % band holds 50 dB for
// every target from 41.7 dB to 62.5 dB).
void BM_E192WideSearch(benchmark::State &state)
{
    SearchJob job = matchedJob(AttType(state.range(0)));
    job.seriesName = QStringLiteral("E192");
    job.minResText = QStringLiteral("1");
    job.maxResText = QStringLiteral("100M");
    job.dbTolText = QStringLiteral("20");
    job.zTolText = QStringLiteral("500");
    runSearch(state, searchCase(job));
}
BENCHMARK(BM_E192WideSearch)->Apply(bothMethods);

// (f) Peak heap of one wide E192 search (of (d)) from targets without room,
// above the heap before it, per filing, per filed pair and per extra filing
// of a pair: what the bound on the filings costs.
void BM_FilingMemory(benchmark::State &state)
{
    SearchJob job = matchedJob(AttType(state.range(0)));
    job.seriesName = QStringLiteral("E192");
    job.minResText = QStringLiteral("1");
    job.maxResText = QStringLiteral("100M");
    job.dbTolText = QStringLiteral("20");
    job.zTolText = QStringLiteral("500");
    state.SetLabel(kTopologyNames[state.range(0)]);
    SearchCase c = searchCase(job);
    double peak = 0;
    std::int64_t filings = 0;
    std::int64_t pairs = 0;
    for (auto _ : state) {
        for (TargetBucket &t : c.targets)
            t.hits = BucketHits(); // no room kept either
        g_heapInUse = 0;
        g_heapPeak = 0;
        BenchHost host;
        g_counting = true;
        const SearchOutcome outcome = searchCombinations(c.params, c.targets, c.candidates, host);
        g_counting = false;
        peak = double(g_heapPeak.load());
        filings = outcome.hitCount;
    }
    // Filed pairs: the distinct (R1, second) positions over all targets.
    std::vector<std::int64_t> keys;
    for (const TargetBucket &t : c.targets)
        for (const Hit &h : t.hits)
            keys.push_back(std::int64_t(h.r1Pos) << 32 | std::uint32_t(h.rxPos));
    std::sort(keys.begin(), keys.end());
    pairs = std::unique(keys.begin(), keys.end()) - keys.begin();
    state.counters["filings"] = double(filings);
    state.counters["pairs"] = double(pairs);
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["B/filing"] = filings ? peak / double(filings) : 0;
    // The peak split: the pairs' blocks, each pair once, and the targets'
    // references, a share of which falls to each filing. A filed pair costs
    // its record and its first filing, every further filing its share.
    const double store = std::ceil(double(pairs) / 2048) * 2048 * double(sizeof(Hit));
    const double perFiling = filings ? (peak - store) / double(filings) : 0;
    state.counters["B/pair"] = pairs ? store / double(pairs) + perFiling : 0;
    state.counters["B/extra_filing"] = perFiling;
}
BENCHMARK(BM_FilingMemory)->DenseRange(0, 3)->Iterations(1)->Unit(benchmark::kMillisecond);

// What every search pays before its first pair, either way: reading the
// window's display texts back with ValOhm (the values it analyses), here for
// the E192 window of (b).
void BM_WindowReading(benchmark::State &state)
{
    SearchJob job = matchedJob(AttType::T);
    job.seriesName = QStringLiteral("E192");
    job.minResText = QStringLiteral("1");
    job.maxResText = QStringLiteral("100M");
    const SearchCase c = searchCase(job);
    for (auto _ : state) {
        double sum = 0;
        for (std::int32_t k = c.candidates.candLo; k <= c.candidates.candHi; ++k)
            sum += ValOhm(c.candidates.textAt(k)).value_or(0);
        benchmark::DoNotOptimize(sum);
    }
    state.counters["n"] = double(c.candidates.candCount());
}
BENCHMARK(BM_WindowReading)->Unit(benchmark::kMillisecond);

// The candidate list of the E192 series over 1 Ω to 100 MΩ: the first job
// of a catalogue (0), which makes the column's display texts and their
// values, and the jobs after it (1), which take them from the catalogue.
void BM_CandidateList(benchmark::State &state)
{
    SearchJob job = matchedJob(AttType::T);
    job.seriesName = QStringLiteral("E192");
    Catalogue fresh = catalogue();
    for (auto _ : state) {
        if (state.range(0) == 0) {
            state.PauseTiming();
            fresh.columnTexts = std::make_shared<ColumnTexts>();
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(makeCandidateList(job, fresh));
    }
}
BENCHMARK(BM_CandidateList)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// (g) The matched job over E24 from 10 Ω to 1 MΩ with both kinds of pairs.
SearchJob twoPartJob(AttType type)
{
    SearchJob job = matchedJob(type);
    job.maxResText = QStringLiteral("1M");
    job.combine = {true, true};
    return job;
}

SearchCase twoPartCase(AttType type)
{
    const SearchJob job = twoPartJob(type);
    const CheckResult checked = checkSearchJob(job);
    CandidateList list = makeCandidateList(job, catalogue());
    setCandidateWindow(list, checked.values->minRes, checked.values->maxRes);
    combineCandidates(list, job.combine, checked.values->minRes, checked.values->maxRes);
    return searchCase(job, std::move(list));
}

double wallSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// Wall-clock seconds of one search of the case on one thread: the mean of
// at least two runs and of at least half a second.
double oneThreadSeconds(SearchCase &c)
{
    int runs = 0;
    const double start = wallSeconds();
    double elapsed = 0;
    while (runs < 2 || elapsed < 0.5) {
        benchmark::DoNotOptimize(searchOnce(c, false, 1));
        ++runs;
        elapsed = wallSeconds() - start;
    }
    return elapsed / runs;
}

// The partner run of the case timed on `threads` threads, after a first
// run outside the timing: its outcome, the benchmark marked as failed where
// the partner run did not complete the job.
SearchOutcome timePartnerRun(benchmark::State &state, SearchCase &c, int threads)
{
    SearchOutcome outcome = searchOnce(c, false, threads);
    for (auto _ : state) {
        outcome = searchOnce(c, false, threads);
        benchmark::DoNotOptimize(c.targets.data());
    }
    if (!outcome.partnerRun || outcome.end != SearchEnd::Completed)
        state.SkipWithError("the partner run did not complete the job");
    return outcome;
}

// {topology, threads}: 1, or 0 for every core.
void BM_TwoPartSearch(benchmark::State &state)
{
    const auto threads = int(state.range(1));
    SearchCase c = twoPartCase(AttType(state.range(0)));
    std::string label = kTopologyNames[state.range(0)];
    // Left to the search: every core, except for the π pad, which stays on one.
    label += threads == 1 ? std::string(" 1 thread") : std::string(" auto, up to ");
    if (threads != 1) {
        label += std::to_string(std::thread::hardware_concurrency());
        label += " threads";
    }
    state.SetLabel(label);
    const SearchOutcome outcome = timePartnerRun(state, c, threads);
    const auto iterations = double(state.iterations());
    state.counters["ns/pair"] = benchmark::Counter(double(outcome.patternCount) * iterations,
                                                   benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hits"] = double(outcome.hitCount);
    state.counters["n"] = double(c.candidates.candCount());
    if (threads != 1)
        state.counters["speed_up"] =
            benchmark::Counter(oneThreadSeconds(c), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_TwoPartSearch)
    ->ArgNames({"type", "threads"})
    ->ArgsProduct({{0, 1, 2, 3}, {1, 0}})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// (g) The whole two-part job, report included, on every core.
void BM_TwoPartJob(benchmark::State &state)
{
    const auto type = AttType(state.range(0));
    state.SetLabel(kTopologyNames[state.range(0)]);
    QTemporaryDir folder;
    SearchJob job = twoPartJob(type);
    job.programFolder = folder.path();
    BenchHost host;
    host.setReportTexts({job.ztgtText, job.zinText, job.zoutText, job.r2Text, job.r3Text, job.seriesName});
    JobOutcome outcome;
    for (auto _ : state)
        outcome = autoCalc(job, catalogue(), host);
    state.counters["hits"] = double(outcome.hitCount);
    state.counters["lines"] = double(outcome.lineCount);
}
BENCHMARK(BM_TwoPartJob)->DenseRange(0, 3)->UseRealTime()->Unit(benchmark::kMillisecond);

// (g) The two-part candidates of the job: the pairs of the 121 values, sorted
// and each value once.
void BM_TwoPartCandidates(benchmark::State &state)
{
    const SearchJob job = twoPartJob(AttType::T);
    const CheckResult checked = checkSearchJob(job);
    CandidateList window = makeCandidateList(job, catalogue());
    setCandidateWindow(window, checked.values->minRes, checked.values->maxRes);
    std::int64_t n = 0;
    for (auto _ : state) {
        CandidateList list = window;
        combineCandidates(list, job.combine, checked.values->minRes, checked.values->maxRes);
        n = list.candCount();
        benchmark::DoNotOptimize(list.candText.constData());
    }
    state.counters["n"] = double(n);
}
BENCHMARK(BM_TwoPartCandidates)->Unit(benchmark::kMillisecond);

// (h) The two-part E96 job of bench/processes.sh (1 Ω to 10 MΩ, 20 and 30
// dB at 1 %/1 %, some 390 000 candidates) on range(1) threads: its
// candidates and its search apart, so that the threads' speed-up of each
// shows. Pin the process (taskset) and compare the rows of one topology.
SearchJob e96TwoPartJob(AttType type)
{
    SearchJob job = matchedJob(type);
    job.seriesName = QStringLiteral("E96");
    job.minResText = QStringLiteral("1");
    job.maxResText = QStringLiteral("10M");
    job.dbTolText = job.zTolText = QStringLiteral("1");
    job.fromText = QStringLiteral("20");
    job.toText = QStringLiteral("30");
    job.stepText = QStringLiteral("10");
    job.combine = {true, true};
    return job;
}

void threadCounts(benchmark::internal::Benchmark *b)
{
    b->ArgNames({"type", "threads"});
    for (const int type : {2, 3})
        for (const int threads : {1, 2, 4, 8, 15})
            b->Args({type, threads});
    b->UseRealTime()->Unit(benchmark::kMillisecond);
}

void BM_E96TwoPartCandidates(benchmark::State &state)
{
    const SearchJob job = e96TwoPartJob(AttType(state.range(0)));
    const CheckResult checked = checkSearchJob(job);
    CandidateList window = makeCandidateList(job, catalogue());
    setCandidateWindow(window, checked.values->minRes, checked.values->maxRes);
    std::int64_t n = 0;
    for (auto _ : state) {
        CandidateList list = window;
        combineCandidates(list, job.combine, checked.values->minRes, checked.values->maxRes, int(state.range(1)));
        n = list.candCount();
        benchmark::DoNotOptimize(list.candText.constData());
    }
    state.counters["n"] = double(n);
}
BENCHMARK(BM_E96TwoPartCandidates)->Apply(threadCounts);

// The partner run of a two-part job on `threads` threads, its candidates
// made once before the timing.
void timeTwoPartSearch(benchmark::State &state, const SearchJob &job, int threads)
{
    const CheckResult checked = checkSearchJob(job);
    CandidateList list = makeCandidateList(job, catalogue());
    setCandidateWindow(list, checked.values->minRes, checked.values->maxRes);
    combineCandidates(list, job.combine, checked.values->minRes, checked.values->maxRes);
    SearchCase c = searchCase(job, std::move(list));
    const SearchOutcome outcome = timePartnerRun(state, c, threads);
    state.counters["hits"] = double(outcome.hitCount);
    state.counters["n"] = double(c.candidates.candCount());
}

void BM_E96TwoPartSearch(benchmark::State &state)
{
    timeTwoPartSearch(state, e96TwoPartJob(AttType(state.range(0))), int(state.range(1)));
}
BENCHMARK(BM_E96TwoPartSearch)->Apply(threadCounts);

// (h') Many filings: the two-part E96 L job at 1 %/2 % from 0 to 60 dB in
// steps of 1 (some two million filings), on range(0) threads, where putting
// the blocks' filings into the targets is a large part of the search.
void BM_E96ManyFilingsSearch(benchmark::State &state)
{
    SearchJob job = e96TwoPartJob(AttType::L);
    job.zTolText = QStringLiteral("2");
    job.fromText = QStringLiteral("0");
    job.toText = QStringLiteral("60");
    job.stepText = QStringLiteral("1");
    timeTwoPartSearch(state, job, int(state.range(0)));
}
BENCHMARK(BM_E96ManyFilingsSearch)->ArgName("threads")->Arg(1)->Arg(4)->Arg(15)->UseRealTime()->Unit(
    benchmark::kMillisecond);

// The records of (c) and (e): 51 sections of about 3922 records each, over
// the E24 window of (a).
struct ReportJob
{
    static constexpr std::int64_t kRecords = 200000;

    SearchJob job = matchedJob(AttType::T);
    CandidateList candidates;
    std::vector<TargetBucket> targets;
    QTemporaryDir folder;
    ReportInput input;

    ReportJob()
    {
        const CheckResult checked = checkSearchJob(job);
        candidates = makeCandidateList(job, catalogue());
        setCandidateWindow(candidates, checked.values->minRes, checked.values->maxRes);
        BenchHost host;
        targets = *makeTargetList(job, checked.texts, checked.values->dbTol, host);
        const auto perTarget = kRecords / std::int64_t(targets.size());
        std::int64_t filed = 0;
        for (std::size_t t = 0; t < targets.size(); ++t) {
            const std::int64_t n = t + 1 == targets.size() ? kRecords - filed : perTarget;
            const double db = -targets[t].targetDB * 1.01;
            for (std::int64_t k = 0; k < n; ++k) {
                const auto r1 = std::int32_t(candidates.candLo + k % candidates.candCount());
                const auto rx = std::int32_t(candidates.candLo + (k / 7) % candidates.candCount());
                targets[t].hits.push_back({r1, rx, 1905.0471 + double(k % 97), 1994.1348 - double(k % 89), db});
            }
            filed += n;
        }
        input.attType = job.attType;
        input.texts = {job.ztgtText, job.zinText, job.zoutText, job.r2Text, job.r3Text, job.seriesName};
        input.dbTol = checked.values->dbTol;
        input.zTol = checked.values->zTol;
        input.candidates = &candidates;
        input.targets = &targets;
        input.searchStart = QDateTime::currentDateTime();
        input.path = QDir(folder.path()).filePath(QStringLiteral("result.txt"));
    }
    ReportJob(const ReportJob &) = delete;
};

// (c) A report of 200 000 records, written to its file.
void BM_Report200k(benchmark::State &state)
{
    const ReportJob report;
    BenchHost host;
    std::int64_t lines = 0;
    for (auto _ : state) {
        std::int64_t remaining = ReportJob::kRecords;
        const ReportOutcome outcome = writeResultReport(report.input, host, remaining);
        if (outcome.end != ReportEnd::Written)
            state.SkipWithError("report not written");
        lines = outcome.lineCount;
    }
    state.counters["records/s"] =
        benchmark::Counter(double(ReportJob::kRecords) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_Report200k)->Unit(benchmark::kMillisecond);

// (e) The lines of the same report, collected in memory.
void BM_ReportLines200k(benchmark::State &state)
{
    const ReportJob report;
    qsizetype lines = 0;
    for (auto _ : state) {
        const QStringList text = reportLines(report.input);
        lines = text.size();
        benchmark::DoNotOptimize(text.constData());
    }
    state.counters["records/s"] =
        benchmark::Counter(double(ReportJob::kRecords) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["lines"] = double(lines);
}
BENCHMARK(BM_ReportLines200k)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
