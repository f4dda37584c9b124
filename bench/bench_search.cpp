// Speed of the automatic search, through the core with a host that answers
// at once:
//   (a) the default job (E24, 10 Ω to 91 MΩ, 0 to 100 dB step 2), whole;
//   (b) the E192 series over 1 Ω to 100 MΩ against 51 targets;
//   (c) a direct list of 1000 targets on the E24 window of (a);
//   (d) a report of 200 000 records, written to a file;
//   (e) the same report's lines in memory (reportLines);
//   (f) the window of (b) with tolerances so wide that millions of pairs
//       are filed, where the filing path is what counts.
// (a) also alone, and (b), (c) and (f), time the combination search itself:
// the candidate list, its window and the target list are built outside.

#include "search/autocalc.h"
#include "search/report.h"
#include "search/searchcore.h"
#include "settings/catalogue.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace {

class QuietHost final : public SearchHost
{
public:
    void setMessage(const QString &) override {}
    void showResult(const CalcDisplay &) override {}
    void setNormalisedTexts(const QString &, const QString &, const QString &, const QString &,
                            const QString &) override
    {
    }
    // OK to start; No to the large-result question and to opening the report.
    Answer ask(const QString &, const QString &, Buttons buttons, Answer) override
    {
        return buttons == Buttons::OkCancel ? Answer::Ok : Answer::No;
    }
    void setBusy(bool) override {}
    void lockInput() override {}
    void unlockInput() override {}
    void processEvents() override {}
    bool breakRequested() const override { return false; }
    void clearBreak() override {}
    ReportTexts reportTexts() const override { return texts; }
    bool openFile(const QString &) override { return true; }
    QDateTime now() const override { return QDateTime::currentDateTime(); }

    ReportTexts texts;
};

const char *const kTopologyNames[] = {"L", "Pi", "T", "BridgedT"};

// The main window's initial texts.
SearchJob defaultJob(AttType type)
{
    SearchJob job;
    job.attType = type;
    job.ztgtText = QStringLiteral("2K");
    job.zinText = QStringLiteral("20K");
    job.zoutText = QStringLiteral("20K");
    job.r2Text = QStringLiteral("20K");
    job.r3Text = QStringLiteral("20K");
    job.dbTolText = QStringLiteral("10");
    job.zTolText = QStringLiteral("5");
    job.fromText = QStringLiteral("0");
    job.toText = QStringLiteral("100");
    job.stepText = QStringLiteral("2");
    job.minResText = QStringLiteral("10");
    job.maxResText = QStringLiteral("91M");
    job.seriesName = QString::fromUtf16(kDefaultSeriesName);
    return job;
}

// A matched 2 kΩ job whose pads do find pairs (the fixed arms at 680 Ω).
SearchJob matchedJob(AttType type)
{
    SearchJob job = defaultJob(type);
    job.zinText = job.zoutText = QStringLiteral("2K");
    job.r2Text = job.r3Text = QStringLiteral("680");
    return job;
}

const Catalogue &catalogue()
{
    static const Catalogue loaded = [] {
        const QString folder = QStringLiteral(OHMIX_BENCH_DATA);
        Catalogue c = loadCatalogue(QDir(folder).filePath(QStringLiteral("Ohmix.ini")), folder);
        if (c.seriesNames.size() < 2) {
            std::fprintf(stderr, "E192 series not found in %s\n", OHMIX_BENCH_DATA);
            std::exit(1);
        }
        return c;
    }();
    return loaded;
}

// The combination search of a checked job.
void runSearch(benchmark::State &state, const SearchJob &job)
{
    const CheckResult checked = checkSearchJob(job);
    if (!checked.values) {
        state.SkipWithError("job refused");
        return;
    }
    const CheckedJob &v = *checked.values;
    QuietHost host;
    const SearchParams params = searchParams(job.attType, v, QDateTime::currentDateTime());

    CandidateList candidates = makeCandidateList(job, catalogue());
    setCandidateWindow(candidates, v.minRes, v.maxRes);
    std::int64_t pairs = 0;
    std::int64_t hits = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto targets = makeTargetList(job, checked.texts, v.dbTol, host);
        state.ResumeTiming();
        const SearchOutcome outcome = searchCombinations(params, *targets, candidates, host);
        benchmark::DoNotOptimize(targets->data());
        pairs += outcome.patternCount;
        hits = outcome.hitCount;
    }
    state.counters["pairs/s"] = benchmark::Counter(double(pairs), benchmark::Counter::kIsRate);
    state.counters["ns/pair"] =
        benchmark::Counter(double(pairs), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["hits"] = double(hits);
    state.counters["pairs"] = double(pairs / std::max<std::int64_t>(1, std::int64_t(state.iterations())));
}

// (a) The whole default job, report included.
void BM_DefaultJob(benchmark::State &state)
{
    const auto type = AttType(state.range(0));
    state.SetLabel(kTopologyNames[state.range(0)]);
    QTemporaryDir folder;
    SearchJob job = defaultJob(type);
    job.programFolder = folder.path();
    QuietHost host;
    host.texts = {job.ztgtText, job.zinText, job.zoutText, job.r2Text, job.r3Text, job.seriesName};
    for (auto _ : state)
        autoCalc(job, catalogue(), host);
    // 168 candidates from 10 Ω to 91 MΩ.
    const double pairs = 168.0 * 168.0 * double(state.iterations());
    state.counters["pairs/s"] = benchmark::Counter(pairs, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DefaultJob)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// (a) The pair loops of the default job alone.
void BM_DefaultSearch(benchmark::State &state)
{
    state.SetLabel(kTopologyNames[state.range(0)]);
    runSearch(state, defaultJob(AttType(state.range(0))));
}
BENCHMARK(BM_DefaultSearch)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// (b) E192 over 1 Ω to 100 MΩ: 1537 candidates, 2 362 369 pairs, 51 targets.
void BM_E192Search(benchmark::State &state)
{
    state.SetLabel(kTopologyNames[state.range(0)]);
    SearchJob job = matchedJob(AttType(state.range(0)));
    job.seriesName = QStringLiteral("E192");
    job.minResText = QStringLiteral("1");
    job.maxResText = QStringLiteral("100M");
    runSearch(state, job);
}
BENCHMARK(BM_E192Search)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// (c) 1000 targets, 0.1 dB to 100 dB, on the E24 window of (a).
void BM_Direct1000Search(benchmark::State &state)
{
    state.SetLabel(kTopologyNames[state.range(0)]);
    SearchJob job = matchedJob(AttType(state.range(0)));
    job.stepMode = StepMode::DirectList;
    QStringList list;
    for (int k = 1; k <= 1000; ++k)
        list << QString::number(k / 10.0);
    job.targetListText = list.join(u',');
    runSearch(state, job);
}
BENCHMARK(BM_Direct1000Search)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// (f) The window of (b), dB tolerance 20 %, Z tolerance 500 %: millions of
// filings, most pairs under several targets (a 20 % band holds 50 dB for
// every target from 41.7 dB to 62.5 dB).
void BM_E192WideSearch(benchmark::State &state)
{
    state.SetLabel(kTopologyNames[state.range(0)]);
    SearchJob job = matchedJob(AttType(state.range(0)));
    job.seriesName = QStringLiteral("E192");
    job.minResText = QStringLiteral("1");
    job.maxResText = QStringLiteral("100M");
    job.dbTolText = QStringLiteral("20");
    job.zTolText = QStringLiteral("500");
    runSearch(state, job);
}
BENCHMARK(BM_E192WideSearch)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The records of (d) and (e): 51 sections of about 3922 records each, over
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
        QuietHost host;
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

// (d) A report of 200 000 records, written to its file.
void BM_Report200k(benchmark::State &state)
{
    const ReportJob report;
    QuietHost host;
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
