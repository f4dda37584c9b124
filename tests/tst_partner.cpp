// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The partner run of the combination search against the all-pairs
// reference: seeded random jobs over the four topologies, single-ended and
// balanced (impedances, fixed values, tolerances, windows of real series
// and of random values with duplicates, target lists) must give the same
// filings in the same order with the same bits, the same counts and
// outcome, the same labels at the end, and, under a bound on the filings,
// the same filings kept and the same end. Jobs the partner run cannot take
// (a fixed value of 0, values out of order) must fall back to all pairs.
//
// The reference is the all-pairs loop, which tst_search checks against the
// literal definition of the search.
//
// Jobs of two-part values (series and parallel pairs of a few values) go the
// same way, and the partner run on several threads, in blocks of a row or
// a few, must give the filings of one thread: against the reference, under
// a bound on the filings, and as the report of a large E24 job, line for
// line; a stop request on several threads ends the search as on one.

#include "search/quiethost.h"
#include "search/report.h"
#include "search/searchcore.h"
#include "settings/catalogue.h"
#include "value/valuetext.h"

#include <QRandomGenerator>
#include <QTest>

#include <bit>
#include <cmath>

namespace {

// Keeps what the window would show; never asks to stop.
class RecordingHost final : public QuietHost
{
public:
    RecordingHost() { setClock(QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0))); }
    void setMessage(const QString &text) override { message = text; }
    void showResult(const CalcDisplay &display) override
    {
        last = display;
        ++displays;
    }
    void processEvents() override { ++yields; }

    QString message;
    CalcDisplay last;
    int displays = 0;
    int yields = 0;
};

struct Job
{
    QString description; // for the failure message
    CandidateList candidates;
    std::vector<TargetBucket> targets;
    SearchParams params;
    bool partnerExpected = true;
};

struct Run
{
    SearchOutcome outcome;
    std::vector<TargetBucket> targets;
    RecordingHost host;
};

Run runSearch(const Job &job, bool allPairs, std::int64_t maxFilings, const SearchPacing &pacing, int threads = 1)
{
    Run run;
    run.targets = job.targets;
    SearchParams params = job.params;
    params.allPairs = allPairs;
    params.maxFilings = maxFilings;
    params.threads = threads;
    run.outcome = searchCombinations(params, run.targets, job.candidates, run.host, pacing);
    return run;
}

bool sameBits(double a, double b)
{
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

bool sameDisplay(const CalcDisplay &a, const CalcDisplay &b)
{
    return a.lblZin == b.lblZin && a.lblZout == b.lblZout && a.lblLevel == b.lblLevel && a.lbldB == b.lbldB &&
           a.lblMsg == b.lblMsg;
}

// Empty when both runs agree, else what differs first.
QString difference(const Run &reference, const Run &partner)
{
    const SearchOutcome &r = reference.outcome;
    const SearchOutcome &p = partner.outcome;
    if (r.end != p.end)
        return QStringLiteral("end %1 vs %2").arg(int(r.end)).arg(int(p.end));
    if (r.patternCount != p.patternCount)
        return QStringLiteral("patternCount %1 vs %2").arg(r.patternCount).arg(p.patternCount);
    if (r.hitCount != p.hitCount)
        return QStringLiteral("hitCount %1 vs %2").arg(r.hitCount).arg(p.hitCount);
    for (std::size_t t = 0; t < reference.targets.size(); ++t) {
        const BucketHits &a = reference.targets[t].hits;
        const BucketHits &b = partner.targets[t].hits;
        if (a.size() != b.size())
            return QStringLiteral("target %1: %2 vs %3 filings").arg(t).arg(a.size()).arg(b.size());
        for (std::size_t k = 0; k < a.size(); ++k) {
            if (a[k].r1Pos != b[k].r1Pos || a[k].rxPos != b[k].rxPos || !sameBits(a[k].zin, b[k].zin) ||
                !sameBits(a[k].zout, b[k].zout) || !sameBits(a[k].db, b[k].db))
                return QStringLiteral("target %1, filing %2: (%3, %4) vs (%5, %6)")
                    .arg(t)
                    .arg(k)
                    .arg(a[k].r1Pos)
                    .arg(a[k].rxPos)
                    .arg(b[k].r1Pos)
                    .arg(b[k].rxPos);
        }
    }
    // The labels at the end of a completed search: those of the last pair
    // of the all-pairs order. (An early end leaves those of the last yield,
    // whose place depends on the pacing and the clock.)
    if (r.end == SearchEnd::Completed && !sameDisplay(reference.host.last, partner.host.last))
        return QStringLiteral("labels at the end");
    return {};
}

class Random
{
public:
    explicit Random(quint32 seed) : m_gen(seed) {}
    int between(int low, int high) { return int(m_gen.bounded(low, high + 1)); } // both included
    double uniform(double low, double high) { return low + (high - low) * m_gen.generateDouble(); }
    double logUniform(double low, double high) { return std::exp(uniform(std::log(low), std::log(high))); }
    bool chance(double p) { return m_gen.generateDouble() < p; }

private:
    QRandomGenerator m_gen;
};

const Catalogue &builtIn()
{
    static const Catalogue catalogue = loadCatalogue(QString(), QString());
    return catalogue;
}

QString textOf(double ohms)
{
    return StrOhm(ohms).value_or(NumberText(ohms) + QStringLiteral("Ω"));
}

// Three significant digits, as the E96 series is made.
double e96(int step)
{
    const double mantissa = std::round(std::pow(10.0, (step % 96) / 96.0) * 100) / 100;
    return mantissa * std::pow(10.0, step / 96);
}

// A candidate list of sorted values with their display texts, the window
// over all of them.
CandidateList listOf(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    CandidateList list;
    list.candValue.push_back(0);
    list.candText << textOf(0);
    for (const double v : values) {
        list.candValue.push_back(v);
        list.candText << textOf(v);
    }
    list.candLo = 1;
    list.candHi = std::int32_t(values.size());
    return list;
}

// A window of candidates from low to high (or of some other stretch, when
// `low` is 0): of the built-in series with some values added, of E96 or of
// random values with repeats.
CandidateList randomWindow(Random &rnd, double low, double high, QString &what)
{
    if (!(low > 0)) {
        low = rnd.logUniform(0.1, 1e6);
        high = low * rnd.logUniform(1.001, 1e4);
    }
    switch (rnd.between(0, 2)) {
    case 0: {
        // The built-in E24 series, through the job's own list and window,
        // with some of its own values added again and some others.
        SearchJob job;
        job.seriesName = QString::fromUtf16(kDefaultSeriesName);
        QStringList added;
        for (int k = rnd.between(0, 6); k > 0; --k)
            added << (rnd.chance(0.5) ? QString::number(rnd.between(1, 99) * 100)
                                      : QString::number(rnd.logUniform(low, high), 'g', 4));
        job.addUse[0] = true;
        job.addText[0] = added.join(u',');
        CandidateList list = makeCandidateList(job, builtIn());
        setCandidateWindow(list, low, high);
        what = QStringLiteral("E24 %1..%2 + {%3}").arg(low).arg(high).arg(job.addText[0]);
        return list;
    }
    case 1: {
        const int first = std::max(0, int(std::floor(std::log10(low) * 96)));
        const int count = std::clamp(int(std::log10(high / low) * 96), 1, 300);
        std::vector<double> values;
        for (int k = 0; k < count; ++k)
            values.push_back(e96(first + k));
        what = QStringLiteral("E96 from %1, %2 values").arg(e96(first)).arg(count);
        return listOf(values);
    }
    default: {
        // One value in four repeated once or more.
        std::vector<double> values;
        const int count = rnd.between(1, 250);
        while (int(values.size()) < count) {
            const double v = rnd.logUniform(low, high);
            for (int copies = rnd.chance(0.25) ? rnd.between(2, 4) : 1; copies > 0; --copies)
                values.push_back(v);
        }
        what = QStringLiteral("%1 random values %2..%3").arg(values.size()).arg(low).arg(high);
        return listOf(values);
    }
    }
}

// Targets near `db` (anywhere from 0 to 100 dB when it is negative): a
// constant interval, or a direct list out of order with repeats and zeros.
std::vector<TargetBucket> randomTargets(Random &rnd, double db, double dbTol, QString &what)
{
    const double centre = db >= 0 ? db : rnd.uniform(0, 100);
    std::vector<double> dbs;
    if (rnd.chance(0.5)) {
        const int from = std::max(0, int(centre * 10) - rnd.between(0, 200));
        const int to = from + rnd.between(0, 400);
        const int step = rnd.between(1, 50);
        for (int k = from; k <= to; k += step)
            dbs.push_back(k / 10.0);
        what = QStringLiteral("%1 to %2 step %3").arg(from / 10.0).arg(to / 10.0).arg(step / 10.0);
    } else {
        for (int k = rnd.between(1, 40); k > 0; --k)
            dbs.push_back(rnd.chance(0.1) ? 0.0 : std::floor(std::max(0.0, centre + rnd.uniform(-10, 10)) * 100) / 100);
        if (rnd.chance(0.3))
            dbs.push_back(dbs.front());
        what = QStringLiteral("%1 listed").arg(dbs.size());
    }
    std::vector<TargetBucket> targets;
    for (const double d : dbs) {
        TargetBucket t;
        t.targetDB = d;
        t.lowDB = -((1 + dbTol) * d);
        t.highDB = -((1 - dbTol) * d);
        targets.push_back(t);
    }
    return targets;
}

// Two in three jobs are built around a pad of some attenuation matched to
// z (its fixed values a little off, the window around its free values, the
// targets near its attenuation), so that they file pairs; the others are
// random throughout.
Job randomJob(Random &rnd, int index)
{
    Job job;
    const auto type = AttType(index % 4);
    CheckedJob checked;
    checked.dbTol = rnd.between(1, 20) / 100.0;
    checked.zin = rnd.logUniform(1, 1e6);
    const double z = checked.zin;
    const auto near = [&rnd](double ohms) { return ohms * rnd.logUniform(0.8, 1.25); };

    double db = -1;
    double low = 0, high = 0;
    int zTolPercent = 0;
    if (rnd.chance(2.0 / 3)) {
        db = rnd.uniform(0.5, 60);
        const double k = std::pow(10.0, db / 20);
        double free1 = 0, free2 = 0; // R1 and the second free resistor of the matched pad
        switch (type) {
        case AttType::L: // matched on the input side
            free1 = z * (k - 1) / k;
            free2 = z / (k - 1);
            break;
        case AttType::Pi:
            free1 = z * (k * k - 1) / (2 * k);
            free2 = z * (k + 1) / (k - 1);
            checked.r3 = near(free2);
            break;
        case AttType::T:
            free1 = z * (k - 1) / (k + 1);
            free2 = 2 * z * k / (k * k - 1);
            checked.r2 = near(free1);
            break;
        case AttType::BridgedT:
            free1 = z * (k - 1);
            free2 = z / (k - 1);
            checked.r2 = near(z);
            checked.r3 = near(z);
            break;
        }
        low = std::max(0.1, std::min(free1, free2) / rnd.logUniform(1, 20));
        high = std::min(5e8, std::max(free1, free2) * rnd.logUniform(1, 20));
        checked.ztgt = z;
        zTolPercent = rnd.between(1, 40);
    } else {
        checked.ztgt = rnd.chance(0.5) ? z : z * rnd.logUniform(0.25, 4);
        zTolPercent = rnd.chance(0.2) ? rnd.between(100, 500) : rnd.between(1, 60);
        const auto fixed = [&rnd, z] {
            return rnd.chance(0.3) ? z * rnd.logUniform(0.2, 5) : rnd.logUniform(0.5, 1e7);
        };
        checked.r2 = type == AttType::T || type == AttType::BridgedT ? fixed() : 0;
        checked.r3 = type == AttType::Pi || type == AttType::BridgedT ? fixed() : 0;
    }
    checked.zTol = zTolPercent / 100.0;
    // A fixed value of 0 now and then: every pair refused, all pairs analysed.
    if (type != AttType::L && rnd.chance(0.04)) {
        (type == AttType::T ? checked.r2 : checked.r3) = 0;
        job.partnerExpected = false;
    }
    job.params = searchParams(type, checked, QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0)));

    QString window;
    job.candidates = randomWindow(rnd, low, high, window);
    QString targets;
    job.targets = randomTargets(rnd, db, checked.dbTol, targets);
    job.description = QStringLiteral("job %1: type %2, z %3, ztgt %4 ±%5%, r2 %6, r3 %7, dB ±%8%, %9, targets %10")
                          .arg(index)
                          .arg(int(type))
                          .arg(checked.zin)
                          .arg(checked.ztgt)
                          .arg(zTolPercent)
                          .arg(checked.r2)
                          .arg(checked.r3)
                          .arg(checked.dbTol * 100)
                          .arg(window, targets);
    return job;
}

// The job with its window thinned to a few values (3 to 18) spread over it,
// made a window of two-part values of one kind or both, whose pairs fill the
// stretch between them; bounds a little beyond the values.
void makeTwoPart(Random &rnd, Job &job)
{
    CandidateList &list = job.candidates;
    if (list.candCount() == 0)
        return;
    const std::int64_t keep = std::min<std::int64_t>(list.candCount(), rnd.between(3, 18));
    const std::int64_t stride = list.candCount() / keep;
    const auto ohms = [&list](std::int64_t i) { return ValOhm(list.textAt(std::int32_t(i))).value_or(0); };
    std::vector<double> values;
    for (std::int64_t k = 0; k < keep; ++k)
        values.push_back(ohms(list.candLo + k * stride));
    const double minRes = values.front() / rnd.logUniform(1, 3);
    const double maxRes = values.back() * rnd.logUniform(1, 3);
    list = listOf(values);
    const int kinds = rnd.between(1, 3);
    combineCandidates(list, {(kinds & 1) != 0, (kinds & 2) != 0}, minRes, maxRes);
    job.description += QStringLiteral(", two parts (%1) of %2 values, %3 candidates")
                           .arg(kinds)
                           .arg(list.partText.size())
                           .arg(list.candCount());
}

// The E24 values from 10 Ω to 1 MΩ with both kinds of pairs (12 166
// candidates), the targets 2 to 40 dB with 10 %, impedances within 5 % of
// 2 kΩ, the fixed values near those of a pad matched to it.
Job e24TwoPartJob(AttType type)
{
    Job job;
    SearchJob search;
    search.seriesName = QString::fromUtf16(kDefaultSeriesName);
    job.candidates = makeCandidateList(search, builtIn());
    setCandidateWindow(job.candidates, 10, 1e6);
    combineCandidates(job.candidates, {true, true}, 10, 1e6);
    CheckedJob checked;
    checked.zin = checked.ztgt = 2000;
    checked.zTol = 0.05;
    // The bridged-T files far more: a narrower band keeps its report small.
    checked.dbTol = type == AttType::BridgedT ? 0.005 : 0.1;
    checked.r2 = type == AttType::BridgedT ? 2000 : 680;
    checked.r3 = type == AttType::BridgedT ? 2000 : 3900;
    job.params = searchParams(type, checked, QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0)));
    for (const double db : {2.0, 4.0, 6.0, 10.0, 20.0, 40.0}) {
        TargetBucket t;
        t.targetDB = db;
        t.lowDB = -((1 + checked.dbTol) * db);
        t.highDB = -((1 - checked.dbTol) * db);
        job.targets.push_back(t);
    }
    job.description = QStringLiteral("E24 two-part job, type %1").arg(int(type));
    return job;
}

// A window that asks to stop at its `at`-th yield, and keeps the progress
// lines it was shown.
class StoppingHost final : public QuietHost
{
public:
    explicit StoppingHost(int at) : m_at(at) { setClock(QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0))); }
    void setMessage(const QString &text) override { messages << text; }
    void processEvents() override { ++yields; }
    bool breakRequested() const override { return yields >= m_at; }

    QStringList messages;
    int yields = 0;

private:
    int m_at;
};

} // namespace

class TestPartner : public QObject
{
    Q_OBJECT

private slots:
    void sameAsAllPairs();
    void twoPartJobsSameAsAllPairs();
    void threadsGiveTheSameReport_data();
    void threadsGiveTheSameReport();
    void stopOnThreads();
    void fallsBackWhereRunsDoNotHold_data();
    void fallsBackWhereRunsDoNotHold();
};

void TestPartner::sameAsAllPairs()
{
    Random rnd(20240501);
    constexpr int kJobs = 600;
    int narrowed = 0;
    int withFilings = 0;
    int bounded = 0;
    std::int64_t filings = 0;
    for (int index = 0; index < kJobs; ++index) {
        const Job job = randomJob(rnd, index);
        // Now and then a yield at nearly every row, so the window's texts
        // are written often on the way; the end must not show it.
        const SearchPacing pacing = rnd.chance(0.2) ? SearchPacing{64, 0} : SearchPacing{};
        const Run reference = runSearch(job, true, kMaxFilings, pacing);
        const Run partner = runSearch(job, false, kMaxFilings, pacing);
        QVERIFY2(!reference.outcome.partnerRun, qPrintable(job.description));
        const QString diff = difference(reference, partner);
        QVERIFY2(diff.isEmpty(), qPrintable(job.description + QStringLiteral(": ") + diff));
        const std::int64_t c = job.candidates.candCount();
        QCOMPARE(partner.outcome.end, SearchEnd::Completed);
        QCOMPARE(partner.outcome.patternCount, c * c);
        if (!job.partnerExpected)
            QVERIFY2(!partner.outcome.partnerRun, qPrintable(job.description));
        narrowed += partner.outcome.partnerRun ? 1 : 0;
        withFilings += reference.outcome.hitCount > 0 ? 1 : 0;
        filings += reference.outcome.hitCount;

        // The same job of a balanced pad, whose series R1 is two parts.
        if (index % 3 == 1) {
            Job balanced = job;
            balanced.params.form = PadForm::Balanced;
            const QString d = difference(runSearch(balanced, true, kMaxFilings, pacing),
                                         runSearch(balanced, false, kMaxFilings, pacing));
            QVERIFY2(d.isEmpty(), qPrintable(job.description + QStringLiteral(", balanced: ") + d));
        }

        // A bound on the filings somewhere in the job: the same filings
        // kept, the same end at the same pair; a bound of exactly the
        // filings lets both complete.
        if (reference.outcome.hitCount > 0 && index % 3 == 0) {
            const std::int64_t all = reference.outcome.hitCount;
            for (const std::int64_t bound : {std::int64_t(0), std::int64_t(rnd.between(0, int(all - 1))), all}) {
                const Run r = runSearch(job, true, bound, pacing);
                const Run p = runSearch(job, false, bound, pacing);
                const QString d = difference(r, p);
                QVERIFY2(d.isEmpty(), qPrintable(job.description + QStringLiteral(", bound %1: ").arg(bound) + d));
                QCOMPARE(p.outcome.end, bound < all ? SearchEnd::TooManyFilings : SearchEnd::Completed);
            }
            ++bounded;
        }
    }
    // The jobs must mean something: most take the partner run, and many file.
    QVERIFY2(narrowed > kJobs * 8 / 10, qPrintable(QString::number(narrowed)));
    QVERIFY2(withFilings > kJobs / 3, qPrintable(QString::number(withFilings)));
    QVERIFY2(bounded > 40, qPrintable(QString::number(bounded)));
    qInfo("%d jobs, %d by the partner run, %d with filings (%lld in all), %d under a bound", kJobs, narrowed,
          withFilings, qlonglong(filings), bounded);
}

void TestPartner::twoPartJobsSameAsAllPairs()
{
    Random rnd(20240617);
    constexpr int kJobs = 240;
    int narrowed = 0;
    int withFilings = 0;
    int bounded = 0;
    for (int index = 0; index < kJobs; ++index) {
        Job job = randomJob(rnd, index);
        makeTwoPart(rnd, job);
        const SearchPacing pacing = rnd.chance(0.2) ? SearchPacing{64, 0} : SearchPacing{};
        const int threads = rnd.between(2, 5);
        const Run reference = runSearch(job, true, kMaxFilings, pacing);
        const Run partner = runSearch(job, false, kMaxFilings, pacing);
        const Run threaded = runSearch(job, false, kMaxFilings, pacing, threads);
        QVERIFY2(difference(reference, partner).isEmpty(),
                 qPrintable(job.description + QStringLiteral(": ") + difference(reference, partner)));
        QVERIFY2(difference(reference, threaded).isEmpty(),
                 qPrintable(job.description + QStringLiteral(", %1 threads: ").arg(threads) +
                            difference(reference, threaded)));
        QCOMPARE(threaded.outcome.partnerRun, partner.outcome.partnerRun);
        narrowed += partner.outcome.partnerRun ? 1 : 0;
        withFilings += reference.outcome.hitCount > 0 ? 1 : 0;

        // The bound on the filings met by the threads together: the same
        // filings kept and the same end at the same pair as on one thread.
        if (reference.outcome.hitCount > 0 && index % 2 == 0) {
            const std::int64_t all = reference.outcome.hitCount;
            for (const std::int64_t bound : {std::int64_t(0), std::int64_t(rnd.between(0, int(all - 1))), all}) {
                const Run r = runSearch(job, true, bound, pacing);
                const Run t = runSearch(job, false, bound, pacing, threads);
                const QString d = difference(r, t);
                QVERIFY2(d.isEmpty(), qPrintable(job.description + QStringLiteral(", bound %1: ").arg(bound) + d));
            }
            ++bounded;
        }
    }
    QVERIFY2(narrowed > kJobs * 8 / 10, qPrintable(QString::number(narrowed)));
    QVERIFY2(withFilings > kJobs / 3, qPrintable(QString::number(withFilings)));
    QVERIFY2(bounded > 20, qPrintable(QString::number(bounded)));
}

void TestPartner::threadsGiveTheSameReport_data()
{
    QTest::addColumn<int>("type");
    QTest::newRow("L") << 0;
    QTest::newRow("pi") << 1;
    QTest::newRow("T") << 2;
    QTest::newRow("bridged-T") << 3;
}

void TestPartner::threadsGiveTheSameReport()
{
    QFETCH(int, type);
    const Job job = e24TwoPartJob(AttType(type));
    QCOMPARE(job.candidates.candCount(), 12166);
    const auto reportOf = [&job, type](const Run &run) {
        ReportInput input;
        input.attType = AttType(job.params.attType);
        input.texts = {"2K", "2K", "2K", "680", "680", "E-24 (default)"};
        input.dbTol = type == int(AttType::BridgedT) ? 0.005 : 0.1;
        input.zTol = 0.05;
        input.candidates = &job.candidates;
        input.targets = &run.targets;
        return reportLines(input);
    };
    const Run one = runSearch(job, false, kMaxFilings, {}, 1);
    QVERIFY(one.outcome.partnerRun);
    QCOMPARE(one.outcome.end, SearchEnd::Completed);
    QVERIFY2(one.outcome.hitCount > 1000, qPrintable(QString::number(one.outcome.hitCount)));
    qInfo("%lld filings", qlonglong(one.outcome.hitCount));
    const QStringList report = reportOf(one);
    for (const int threads : {2, 7, 0}) {
        const Run many = runSearch(job, false, kMaxFilings, {}, threads);
        QCOMPARE(many.outcome.end, SearchEnd::Completed);
        QCOMPARE(many.outcome.patternCount, one.outcome.patternCount);
        QCOMPARE(many.outcome.hitCount, one.outcome.hitCount);
        QVERIFY2(sameDisplay(many.host.last, one.host.last), "labels at the end");
        QVERIFY2(reportOf(many) == report, qPrintable(QStringLiteral("%1 threads").arg(threads)));
    }
    // The bound met among many filings, which the threads put into the
    // targets in parts: the same filings kept, the same end at the same pair.
    const std::int64_t bound = one.outcome.hitCount * 2 / 3 + 1;
    const Run oneBounded = runSearch(job, false, bound, {}, 1);
    QCOMPARE(oneBounded.outcome.end, SearchEnd::TooManyFilings);
    for (const int threads : {2, 7}) {
        const Run many = runSearch(job, false, bound, {}, threads);
        const QString d = difference(oneBounded, many);
        QVERIFY2(d.isEmpty(), qPrintable(QStringLiteral("%1 threads, bound %2: ").arg(threads).arg(bound) + d));
    }
}

void TestPartner::stopOnThreads()
{
    // A stop at the threads' second look at the window (the first is
    // before they start; the threads take a few milliseconds in all, so a
    // later look may never come), after progress lines counted from the
    // rows the threads have done: "処理中断", the count of the pairs
    // covered, no filing kept from the threads.
    const Job job = e24TwoPartJob(AttType::BridgedT);
    std::vector<TargetBucket> targets = job.targets;
    SearchParams params = job.params;
    params.threads = 4;
    StoppingHost host(2);
    const SearchOutcome outcome = searchCombinations(params, targets, job.candidates, host, {64, 0});
    QCOMPARE(outcome.end, SearchEnd::Stopped);
    QCOMPARE(host.messages.last(), QStringLiteral("処理中断"));
    const std::int64_t c = job.candidates.candCount();
    QCOMPARE(outcome.patternCount % c, 0);
    // The threads may have done every row by the time the stop is seen.
    QVERIFY(outcome.patternCount <= c * c);
    for (const TargetBucket &t : targets)
        QVERIFY(t.hits.empty());
    for (const QString &message : host.messages.mid(0, host.messages.size() - 1))
        QVERIFY2(message.contains(QStringLiteral(" / %1)").arg(c * c)), qPrintable(message));
}

void TestPartner::fallsBackWhereRunsDoNotHold_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<double>("r2");
    QTest::addColumn<double>("r3");
    QTest::addColumn<QStringList>("window");
    QTest::addColumn<double>("zTol");
    QTest::addColumn<bool>("partner");

    const QStringList e24{"100", "120", "150", "180", "220", "270", "330", "390", "470", "560"};
    QTest::newRow("T, fixed values in range: the partner run") << 2 << 220.0 << 0.0 << e24 << 0.5 << true;
    QTest::newRow("a Z tolerance of 500 %: still the partner run") << 3 << 220.0 << 330.0 << e24 << 5.0 << true;
    QTest::newRow("pi, fixed R3 of 0: all pairs") << 1 << 0.0 << 0.0 << e24 << 0.5 << false;
    QTest::newRow("bridged-T, fixed R2 of 0: all pairs") << 3 << 0.0 << 330.0 << e24 << 0.5 << false;
    QTest::newRow("T, fixed R2 of 1e70 ohms: all pairs") << 2 << 1e70 << 0.0 << e24 << 0.5 << false;
    QTest::newRow("L, a candidate that reads as nothing: all pairs")
        << 0 << 0.0 << 0.0 << QStringList{"100", "x", "220"} << 0.5 << false;
    QTest::newRow("L, display texts out of order: all pairs")
        << 0 << 0.0 << 0.0 << QStringList{"100", "330", "220"} << 0.5 << false;
}

void TestPartner::fallsBackWhereRunsDoNotHold()
{
    QFETCH(int, type);
    QFETCH(double, r2);
    QFETCH(double, r3);
    QFETCH(QStringList, window);
    QFETCH(double, zTol);
    QFETCH(bool, partner);

    Job job;
    job.candidates.candValue.assign(std::size_t(window.size()) + 1, 0);
    job.candidates.candText = QStringList{"0Ω"} + window;
    job.candidates.candLo = 1;
    job.candidates.candHi = std::int32_t(window.size());
    CheckedJob checked;
    checked.zin = 330;
    checked.ztgt = 330;
    checked.zTol = zTol;
    checked.dbTol = 0.2;
    checked.r2 = r2;
    checked.r3 = r3;
    job.params = searchParams(AttType(type), checked, QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0)));
    for (const double db : {0.0, 3.0, 6.0, 10.0, 20.0}) {
        TargetBucket t;
        t.targetDB = db;
        t.lowDB = -1.2 * db;
        t.highDB = -0.8 * db;
        job.targets.push_back(t);
    }
    const Run reference = runSearch(job, true, kMaxFilings, {});
    const Run run = runSearch(job, false, kMaxFilings, {});
    QCOMPARE(run.outcome.partnerRun, partner);
    QCOMPARE(difference(reference, run), QString());
    const std::int64_t c = window.size();
    QCOMPARE(run.outcome.patternCount, c * c);
}

QTEST_GUILESS_MAIN(TestPartner)
#include "tst_partner.moc"
