// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The filings a job keeps for the results window, and the table over them:
// rows against the records of the worked T pad example (tests/data/
// report_example.txt, written out by hand), orders and filters checked
// against that example's values by hand, the best pair of each target, the
// resistors of a pair per topology, the CSV and JSON of the records read
// back, and the netlist of a row solved by ngspice, whose input impedance
// must be the row's.

#include "csvreader.h"
#include "spicerun.h"
#include "testfiles.h"

#include "network/netlist.h"
#include "search/autocalc.h"
#include "search/jobresults.h"
#include "search/quiethost.h"
#include "search/recordexport.h"
#include "search/resulttable.h"
#include "settings/catalogue.h"
#include "value/valuetext.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>

using namespace Qt::StringLiterals;

namespace {

// A window that answers at once and keeps what the job hands it.
class KeepingHost final : public QuietHost
{
public:
    KeepingHost()
    {
        setClock(QDateTime(QDate(2024, 5, 1), QTime(10, 0, 3)));
        setOpens(true);
    }
    void setMessage(const QString &text) override
    {
        if (onMessage)
            onMessage(*this, text);
    }
    Answer ask(const QString &, const QString &, Buttons buttons, Answer preset) override
    {
        if (buttons == Buttons::OkCancel)
            return Answer::Ok;
        return answerLarge && preset == Answer::No ? Answer::Yes : Answer::No;
    }
    void lockInput() override { calls << u"lock"_s; }
    bool breakRequested() const override { return breakFlag; }
    void clearBreak() override { breakFlag = false; }
    ReportTexts reportTexts() const override { return texts; }
    void keepResults(std::shared_ptr<const JobResults> results) override
    {
        calls << (results ? u"results"_s : u"none"_s);
        kept = std::move(results);
    }

    ReportTexts texts;
    bool breakFlag = false;
    bool answerLarge = false; // Yes to the question on a large result: no report
    std::function<void(KeepingHost &, const QString &)> onMessage;
    QStringList calls;
    std::shared_ptr<const JobResults> kept;
};

const Catalogue &builtIn()
{
    static const Catalogue catalogue = loadCatalogue(QString(), QString());
    return catalogue;
}

// The worked example of the report: a T pad, 2K everywhere, fixed R2 680,
// 10 % and 5 %, E24 from 560 to 3K, targets 6 and 40 dB.
SearchJob exampleJob(const QString &folder)
{
    SearchJob job = initialSearchJob(AttType::T);
    job.ztgtText = job.zinText = job.zoutText = u"2K"_s;
    job.r2Text = u"680"_s;
    job.stepMode = StepMode::DirectList;
    job.targetListText = u"6,40"_s;
    job.minResText = u"560"_s;
    job.maxResText = u"3K"_s;
    job.programFolder = folder;
    return job;
}

ReportTexts textsOf(const SearchJob &job)
{
    return {job.ztgtText, job.zinText, job.zoutText, job.r2Text, job.r3Text, job.seriesName};
}

std::shared_ptr<const JobResults> runJob(const SearchJob &job, KeepingHost &host)
{
    host.texts = textsOf(job);
    autoCalc(job, builtIn(), host);
    return host.kept;
}

// The example job's results, run once.
std::shared_ptr<const JobResults> example()
{
    static QTemporaryDir dir;
    static std::shared_ptr<const JobResults> results = [] {
        KeepingHost host;
        return runJob(exampleJob(dir.path()), host);
    }();
    return results;
}

// The record lines of a report file, each split into its fields: target,
// R1, second name, second value, Zin, Zout, dB, deviation.
QList<QStringList> reportRecords(const QString &path)
{
    QStringDecoder decoder("CP932");
    const QString text = decoder(readBytes(path));
    static const QRegularExpression record(
        uR"(^\s*(-?[0-9.]+)dB → R1=\s*(\S+), (R\d)=\s*(\S+), Zin=\s*(\S+), Zout=\s*(\S+),\s*(\S+)\[dB\]\s*(\S+)%$)"_s);
    QList<QStringList> records;
    for (const QString &line : text.split(u"\r\n"_s)) {
        const QRegularExpressionMatch m = record.match(line);
        if (m.hasMatch())
            records << m.capturedTexts().mid(1);
    }
    return records;
}

// "R1/second" of each shown row, in order.
QStringList pairsShown(const ResultTable &table)
{
    QStringList pairs;
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        const ReportRecord r = table.record(row);
        pairs << r.r1Text + u'/' + r.secondText;
    }
    return pairs;
}

// A job of each topology with filings: 600 Ω, fixed resistors 620 where the
// topology has them, E24 from 10 to 10K, a few targets, 20 % on Z.
SearchJob topologyJob(AttType type, const QString &folder)
{
    SearchJob job = exampleJob(folder);
    job.attType = type;
    job.ztgtText = job.zinText = job.zoutText = u"600"_s;
    job.r2Text = job.r3Text = u"620"_s;
    job.targetListText = u"1,3,6,10,20"_s;
    job.zTolText = u"20"_s;
    job.minResText = u"10"_s;
    job.maxResText = u"10K"_s;
    return job;
}

} // namespace

Q_DECLARE_METATYPE(ResultColumn)
Q_DECLARE_METATYPE(AttType)

class TestResults : public QObject
{
    Q_OBJECT

private slots:
    void rowsAreTheReportsRecords();
    void kept_data();
    void kept();
    void sorted_data();
    void sorted();
    void filtered_data();
    void filtered();
    void bestPerTarget();
    void bestBreaksTiesByImpedance();
    void pairResistors_data();
    void pairResistors();
    void figuresOfARow();
    void figuresOfTwoPartRows();
    void exportReadsBack_data();
    void exportReadsBack();
    void exportQuotesFields();
    void netlistGivesTheRowsZin_data();
    void netlistGivesTheRowsZin();
};

void TestResults::rowsAreTheReportsRecords()
{
    const std::shared_ptr<const JobResults> results = example();
    QVERIFY(results);
    const ResultTable table(results);
    const QList<QStringList> expected = reportRecords(QStringLiteral(OHMIX_TEST_DATA "/report_example.txt"));
    QCOMPARE(expected.size(), 9);
    QCOMPARE(table.filingCount(), std::size_t(9));
    QCOMPARE(table.rowCount(), std::size_t(9));
    QCOMPARE(table.filingsPerTarget(), (std::vector<std::int64_t>{9, 0}));
    const ResultColumn columns[] = {ResultColumn::Target, ResultColumn::R1, ResultColumn::Second,
                                    ResultColumn::Zin,    ResultColumn::Zout, ResultColumn::DB,
                                    ResultColumn::DbDeviation};
    const int fields[] = {0, 1, 3, 4, 5, 6, 7};
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        const QStringList &record = expected[qsizetype(row)];
        QCOMPARE(record[2], u"R3"_s);
        for (std::size_t k = 0; k < std::size(columns); ++k)
            QCOMPARE(table.text(row, columns[k]), record[fields[k]]);
        // The numbers behind the texts, as printed to their last digit.
        QVERIFY(std::fabs(table.value(row, ResultColumn::Zin) - record[4].toDouble()) <= 0.05);
        QVERIFY(std::fabs(table.value(row, ResultColumn::DB) - record[6].toDouble()) <= 0.00005);
        QCOMPARE(table.value(row, ResultColumn::Target), -6.0);
    }
    // The job as its report printed it.
    QCOMPARE(results->attType, AttType::T);
    QCOMPARE(results->texts.r2, u"680"_s);
    QCOMPARE(results->termination, 2000.0);
    QCOMPARE(results->reportLines, std::int64_t(39));
    // The report's Z deviation by hand: 560 Ω and 2.7 kΩ give Zin 1904.98,
    // Zout 1994.07; the input is farther from 2K, (1904.98 - 2000) / 20 %.
    QCOMPARE(table.text(0, ResultColumn::ZDeviation), u"-4.75"_s);
    QCOMPARE(table.text(6, ResultColumn::ZDeviation), u"4.77"_s);
}

void TestResults::kept_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("withReport");
    QTest::newRow("report written") << u"written"_s << QStringList{u"lock"_s, u"none"_s, u"results"_s} << true;
    QTest::newRow("no report wanted on a large result")
        << u"refused"_s << QStringList{u"lock"_s, u"none"_s, u"results"_s} << false;
    QTest::newRow("report cannot be written") << u"failed"_s << QStringList{u"lock"_s, u"none"_s, u"results"_s}
                                              << false;
    QTest::newRow("stopped in the search: nothing kept") << u"stopped"_s << QStringList{u"lock"_s, u"none"_s}
                                                         << false;
}

void TestResults::kept()
{
    QFETCH(QString, how);
    QFETCH(QStringList, calls);
    QFETCH(bool, withReport);
    QTemporaryDir dir;
    SearchJob job = exampleJob(dir.path());
    KeepingHost host;
    std::int64_t largeResult = kLargeResult;
    if (how == u"refused"_s) {
        host.answerLarge = true;
        largeResult = 5;
    } else if (how == u"failed"_s) {
        job.reportPath = dir.filePath(u"no such folder/result.txt"_s);
    } else if (how == u"stopped"_s) {
        // The default job, large enough to look at the flag during its search.
        job.targetListText = u"6,12,20,40"_s;
        job.minResText = u"10"_s;
        job.maxResText = u"91M"_s;
        host.onMessage = [](KeepingHost &h, const QString &text) {
            if (text.startsWith(u"各抵抗の組み合わせ"_s))
                h.breakFlag = true;
        };
    }
    // What an earlier job kept is let go when this one locks the inputs.
    host.kept = example();
    host.texts = textsOf(job);
    const JobOutcome outcome = autoCalc(job, builtIn(), host, kMaxFilings, largeResult);
    QCOMPARE(host.calls, calls);
    if (how == u"stopped"_s) {
        QCOMPARE(outcome.end, JobEnd::Stopped);
        QVERIFY(!host.kept);
        return;
    }
    QVERIFY(host.kept);
    QCOMPARE(host.kept->filings, std::int64_t(9));
    QCOMPARE(ResultTable(host.kept).rowCount(), std::size_t(9));
    QCOMPARE(host.kept->reportPath.isEmpty(), !withReport);
    QCOMPARE(host.kept->reportLines, withReport ? std::int64_t(39) : std::int64_t(0));
    QCOMPARE(host.kept->texts.seriesName, job.seriesName);
}

void TestResults::sorted_data()
{
    QTest::addColumn<ResultColumn>("column");
    QTest::addColumn<bool>("descending");
    QTest::addColumn<QStringList>("pairs");
    // The example's rows in the report's order, with their deviations and
    // input impedances:
    //   560/2.7K 7.24 1905.0, 560/3K 9.38 1975.5, 620/2.7K 2.75 1965.0,
    //   620/3K 5.04 2035.5, 680/2.4K -4.60 1946.1, 680/2.7K -1.60 2025.0,
    //   680/3K 0.84 2095.5, 750/2.4K -9.71 2016.1, 750/2.7K -6.52 2095.0.
    const QStringList report{u"560Ω/2.7KΩ"_s, u"560Ω/3KΩ"_s,   u"620Ω/2.7KΩ"_s, u"620Ω/3KΩ"_s,  u"680Ω/2.4KΩ"_s,
                             u"680Ω/2.7KΩ"_s, u"680Ω/3KΩ"_s,   u"750Ω/2.4KΩ"_s, u"750Ω/2.7KΩ"_s};
    QTest::newRow("deviation ascending")
        << ResultColumn::DbDeviation << false
        << QStringList{u"750Ω/2.4KΩ"_s, u"750Ω/2.7KΩ"_s, u"680Ω/2.4KΩ"_s, u"680Ω/2.7KΩ"_s, u"680Ω/3KΩ"_s,
                       u"620Ω/2.7KΩ"_s, u"620Ω/3KΩ"_s,   u"560Ω/2.7KΩ"_s, u"560Ω/3KΩ"_s};
    QTest::newRow("R1 descending, equal R1 in the report's order")
        << ResultColumn::R1 << true
        << QStringList{u"750Ω/2.4KΩ"_s, u"750Ω/2.7KΩ"_s, u"680Ω/2.4KΩ"_s, u"680Ω/2.7KΩ"_s, u"680Ω/3KΩ"_s,
                       u"620Ω/2.7KΩ"_s, u"620Ω/3KΩ"_s,   u"560Ω/2.7KΩ"_s, u"560Ω/3KΩ"_s};
    QTest::newRow("R3 by value, not by text (3K after 2.7K)")
        << ResultColumn::Second << false
        << QStringList{u"680Ω/2.4KΩ"_s, u"750Ω/2.4KΩ"_s, u"560Ω/2.7KΩ"_s, u"620Ω/2.7KΩ"_s, u"680Ω/2.7KΩ"_s,
                       u"750Ω/2.7KΩ"_s, u"560Ω/3KΩ"_s,   u"620Ω/3KΩ"_s,   u"680Ω/3KΩ"_s};
    QTest::newRow("Zin ascending")
        << ResultColumn::Zin << false
        << QStringList{u"560Ω/2.7KΩ"_s, u"680Ω/2.4KΩ"_s, u"620Ω/2.7KΩ"_s, u"560Ω/3KΩ"_s,  u"750Ω/2.4KΩ"_s,
                       u"680Ω/2.7KΩ"_s, u"620Ω/3KΩ"_s,   u"750Ω/2.7KΩ"_s, u"680Ω/3KΩ"_s};
    QTest::newRow("one target: the report's order, either way") << ResultColumn::Target << true << report;
    QTest::newRow("a figures' column does not sort") << ResultColumn::Power << true << report;
}

void TestResults::sorted()
{
    QFETCH(ResultColumn, column);
    QFETCH(bool, descending);
    QFETCH(QStringList, pairs);
    ResultTable table(example());
    table.sort(column, descending);
    QCOMPARE(pairsShown(table), pairs);
    // The order holds through a filter, and the filter through the order.
    ResultFilter filter;
    filter.text = u"2.7K"_s;
    table.setFilter(filter);
    QStringList kept;
    for (const QString &pair : pairs) {
        if (pair.contains(u"2.7K"_s))
            kept << pair;
    }
    QCOMPARE(pairsShown(table), kept);
    table.sort(std::nullopt);
    QCOMPARE(table.rowCount(), std::size_t(kept.size()));
}

void TestResults::filtered_data()
{
    QTest::addColumn<QList<bool>>("targets");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("rangeColumn"); // -1: none
    QTest::addColumn<double>("low");
    QTest::addColumn<double>("high");
    QTest::addColumn<QStringList>("pairs");
    const double open = std::nan("");
    QTest::newRow("the 40 dB target alone has none") << QList<bool>{false, true} << QString() << -1 << open << open
                                                     << QStringList();
    QTest::newRow("the 6 dB target has all")
        << QList<bool>{true, false} << QString() << -1 << open << open
        << QStringList{u"560Ω/2.7KΩ"_s, u"560Ω/3KΩ"_s, u"620Ω/2.7KΩ"_s, u"620Ω/3KΩ"_s, u"680Ω/2.4KΩ"_s,
                       u"680Ω/2.7KΩ"_s, u"680Ω/3KΩ"_s, u"750Ω/2.4KΩ"_s, u"750Ω/2.7KΩ"_s};
    QTest::newRow("text in the second resistor, letter case ignored")
        << QList<bool>() << u"2.4k"_s << -1 << open << open << QStringList{u"680Ω/2.4KΩ"_s, u"750Ω/2.4KΩ"_s};
    QTest::newRow("text in R1") << QList<bool>() << u"75"_s << -1 << open << open
                                << QStringList{u"750Ω/2.4KΩ"_s, u"750Ω/2.7KΩ"_s};
    QTest::newRow("R1 from 620 to 680, bounds included")
        << QList<bool>() << QString() << int(ResultColumn::R1) << 620.0 << 680.0
        << QStringList{u"620Ω/2.7KΩ"_s, u"620Ω/3KΩ"_s, u"680Ω/2.4KΩ"_s, u"680Ω/2.7KΩ"_s, u"680Ω/3KΩ"_s};
    QTest::newRow("deviation from -2 to 3 %")
        << QList<bool>() << QString() << int(ResultColumn::DbDeviation) << -2.0 << 3.0
        << QStringList{u"620Ω/2.7KΩ"_s, u"680Ω/2.7KΩ"_s, u"680Ω/3KΩ"_s};
    QTest::newRow("Zout of 2050 and more, no upper bound")
        << QList<bool>() << QString() << int(ResultColumn::Zout) << 2050.0 << open
        << QStringList{u"560Ω/3KΩ"_s, u"620Ω/3KΩ"_s, u"680Ω/3KΩ"_s};
    QTest::newRow("text and range together")
        << QList<bool>() << u"3K"_s << int(ResultColumn::Zin) << open << 2050.0
        << QStringList{u"560Ω/3KΩ"_s, u"620Ω/3KΩ"_s};
}

void TestResults::filtered()
{
    QFETCH(QList<bool>, targets);
    QFETCH(QString, text);
    QFETCH(int, rangeColumn);
    QFETCH(double, low);
    QFETCH(double, high);
    QFETCH(QStringList, pairs);
    ResultTable table(example());
    ResultFilter filter;
    filter.targets.assign(targets.begin(), targets.end());
    filter.text = text;
    if (rangeColumn >= 0)
        filter.rangeColumn = ResultColumn(rangeColumn);
    if (!std::isnan(low))
        filter.low = low;
    if (!std::isnan(high))
        filter.high = high;
    table.setFilter(filter);
    QCOMPARE(pairsShown(table), pairs);
    // Taking the filter away gives every row back.
    table.setFilter({});
    QCOMPARE(table.rowCount(), std::size_t(9));
}

void TestResults::bestPerTarget()
{
    ResultTable table(example());
    // The smallest |deviation| of the 6 dB target is 0.84 %: 680 Ω and 3 kΩ.
    const std::vector<std::optional<std::size_t>> best = table.bestRowOfEachTarget();
    QCOMPARE(best.size(), std::size_t(2));
    QCOMPARE(best[0], std::optional<std::size_t>(6));
    QVERIFY(!best[1]);
    ResultFilter filter;
    filter.bestPerTarget = true;
    table.setFilter(filter);
    QCOMPARE(pairsShown(table), QStringList{u"680Ω/3KΩ"_s});
    // The best of what the other filters leave: with 2.7K, -1.60 %.
    filter.text = u"2.7K"_s;
    table.setFilter(filter);
    QCOMPARE(pairsShown(table), QStringList{u"680Ω/2.7KΩ"_s});
    // The plot's choice follows the shown rows whatever their order.
    table.setFilter({});
    table.sort(ResultColumn::DbDeviation, true);
    QCOMPARE(table.record(*table.bestRowOfEachTarget()[0]).r1Text, u"680Ω"_s);
}

void TestResults::bestBreaksTiesByImpedance()
{
    // Four filings of one target, made by hand: two at the same distance
    // from 10 dB, of which the second is nearer the target impedance, and
    // two exactly alike further down, of which the first stays.
    auto results = std::make_shared<JobResults>();
    results->attType = AttType::L;
    results->ztgt = 600;
    results->termination = 600;
    results->candidates.candText = QStringList{u"0Ω"_s, u"100Ω"_s, u"200Ω"_s, u"300Ω"_s, u"400Ω"_s};
    results->candidates.candLo = 1;
    results->candidates.candHi = 4;
    TargetBucket near;
    near.targetDB = 10;
    near.hits.push_back({1, 1, 640, 600, -10.5});  // 5 %, Z 6.67 %
    near.hits.push_back({2, 2, 610, 590, -9.5});   // -5 %, Z 1.67 %
    near.hits.push_back({3, 3, 600, 600, -11.0});  // 10 %
    TargetBucket other;
    other.targetDB = 20;
    other.hits.push_back({4, 4, 600, 600, -21.0});
    other.hits.push_back({3, 4, 600, 600, -21.0});
    results->targets = {near, other};
    results->filings = 5;
    ResultTable table(results);
    ResultFilter filter;
    filter.bestPerTarget = true;
    table.setFilter(filter);
    QCOMPARE(pairsShown(table), (QStringList{u"200Ω/200Ω"_s, u"400Ω/400Ω"_s}));
}

void TestResults::pairResistors_data()
{
    QTest::addColumn<AttType>("type");
    QTest::addColumn<QStringList>("resistors");
    // First free a, second free b, fixed R2 f2 and R3 f3: the search's
    // table of free and fixed resistors per topology.
    QTest::newRow("L: R1, R2 free") << AttType::L << QStringList{u"a"_s, u"b"_s, u"-"_s, u"-"_s};
    QTest::newRow("pi: R3 fixed") << AttType::Pi << QStringList{u"a"_s, u"b"_s, u"f3"_s, u"-"_s};
    QTest::newRow("T: R2 fixed, R3 free") << AttType::T << QStringList{u"a"_s, u"f2"_s, u"b"_s, u"-"_s};
    QTest::newRow("bridged-T: R4 free") << AttType::BridgedT << QStringList{u"a"_s, u"f2"_s, u"f3"_s, u"b"_s};
}

void TestResults::pairResistors()
{
    QFETCH(AttType, type);
    QFETCH(QStringList, resistors);
    const std::array<QString, 4> r = ::pairResistors<QString>(type, u"a"_s, u"b"_s, u"f2"_s, u"f3"_s, u"-"_s);
    QCOMPARE(QStringList(r.begin(), r.end()), resistors);
}

void TestResults::figuresOfARow()
{
    // 680 Ω, 680 Ω and 2.4 kΩ between 2K: Zin 1946.14 Ω. At 1 W into the
    // pad the current into it flows through R1, which takes 1 W · 680 /
    // Zin = 0.349409 W, the most of the three.
    const ResultTable table(example());
    const RowFigures f = table.figures(table.filingOfRow(4), {LevelKind::PowerW, 1}, 1);
    QVERIFY(f.maxPower);
    QCOMPARE(f.maxPowerResistor, 0);
    QVERIFY(std::fabs(*f.maxPower - 680 / 1946.1417322834645) < 1e-9);
    // Within ±1 % the attenuation moves around its nominal -6.2759 dB.
    QVERIFY(f.lossRange);
    QVERIFY(f.lossRange->low < -6.2759 && -6.2759 < f.lossRange->high);
    QVERIFY(f.lossRange->high - f.lossRange->low < 0.2);
}

void TestResults::figuresOfTwoPartRows()
{
    // The example job with series and parallel pairs. A resistor of two
    // parts: the pad sees their value, its power is shared by the parts,
    // the larger share max(a, b) / (a + b) of it (the current through both
    // in series, the voltage across both in parallel); the row's largest
    // power is that of the part that takes most.
    QTemporaryDir dir;
    SearchJob job = exampleJob(dir.path());
    job.combine = {true, true};
    KeepingHost host;
    const std::shared_ptr<const JobResults> results = runJob(job, host);
    QVERIFY(results && results->candidates.combined());
    const ResultTable table(results);
    QVERIFY(table.rowCount() > 9);
    int twoParts = 0;
    for (std::size_t row = 0; row < table.rowCount(); ++row) {
        const std::uint32_t filing = table.filingOfRow(row);
        const Pad parts = table.padOfFiling(filing);
        QCOMPARE(parts.ends.source, results->termination);
        QCOMPARE(parts.ends.load, results->termination);
        const std::array<double, 4> values = parts.values();
        const auto whole = padPower(singlePartsPad(parts.type, values, {2000, 2000}), {LevelKind::PowerW, 1}, {});
        QVERIFY(whole);
        double most = 0;
        for (std::size_t i = 0; i < 3; ++i) {
            const ResistorParts &r = parts.r[i];
            QVERIFY(std::fabs(r.value() - values[i]) <= 1e-12 * values[i]);
            const double share = r.count() == 1 ? 1 : std::max(r.ohms[0], r.ohms[1]) / (r.ohms[0] + r.ohms[1]);
            most = std::max(most, whole->resistors[i].power * share);
            twoParts += r.count() - 1;
        }
        QCOMPARE(parts.r[1].form, PartForm::Single); // the fixed R2 of the T pad
        const RowFigures f = table.figures(filing, {LevelKind::PowerW, 1}, 1);
        QVERIFY(f.maxPower);
        QVERIFY2(std::fabs(*f.maxPower - most) <= 1e-12 * most, qPrintable(table.text(row, ResultColumn::R1)));
    }
    QVERIFY(twoParts > 0);
}

void TestResults::exportReadsBack_data()
{
    QTest::addColumn<bool>("json");
    QTest::newRow("CSV") << false;
    QTest::newRow("JSON") << true;
}

void TestResults::exportReadsBack()
{
    QFETCH(bool, json);
    // The shown rows of a filtered, sorted table, as the window exports them.
    const std::shared_ptr<const JobResults> results = example();
    ResultTable table(results);
    ResultFilter filter;
    filter.rangeColumn = ResultColumn::DbDeviation;
    filter.high = 3;
    table.setFilter(filter);
    table.sort(ResultColumn::Zin, true);
    QCOMPARE(table.rowCount(), std::size_t(6));
    RecordSummary summary = recordSummary(results->reportInput(), results->reportLines, results->searchEnd);
    summary.filings = std::int64_t(table.rowCount());
    QByteArray bytes;
    const bool written = writeSearchRecords(
        json ? RecordFormat::Json : RecordFormat::Csv, results->reportInput(), summary,
        [&bytes](const QByteArray &piece) {
            bytes += piece;
            return true;
        },
        [&table](const RecordVisitor &visit) {
            for (std::size_t row = 0; row < table.rowCount(); ++row) {
                if (!visit(table.record(row)))
                    return false;
            }
            return true;
        });
    QVERIFY(written);

    QList<QStringList> rows;
    if (json) {
        QJsonParseError error;
        const QJsonObject doc = QJsonDocument::fromJson(bytes, &error).object();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(doc[u"command"_s].toString(), u"search"_s);
        QCOMPARE(doc[u"type"_s].toString(), u"t"_s);
        QCOMPARE(doc[u"second_name"_s].toString(), u"R3"_s);
        QCOMPARE(doc[u"series"_s].toString(), QString::fromUtf16(kDefaultSeriesName));
        QCOMPARE(doc[u"lines"_s].toInt(), 39);
        QCOMPARE(doc[u"pairs"_s].toInt(), 18 * 18);
        QCOMPARE(doc[u"filings"_s].toInt(), 6);
        QCOMPARE(doc[u"elapsed"_s].toString(), u"00:00:00"_s); // the host's clock stands still
        for (const QJsonValue &v : doc[u"records"_s].toArray()) {
            const QJsonObject r = v.toObject();
            QStringList row;
            for (const QString &key : recordColumnNames())
                row << (r[key].isString() ? r[key].toString() : NumberText(r[key].toDouble()));
            rows << row;
        }
    } else {
        QVERIFY(!bytes.startsWith("\xEF\xBB\xBF")); // UTF-8 without a mark
        rows = readCsv(QString::fromUtf8(bytes));
        QVERIFY(!rows.isEmpty());
        QCOMPARE(rows.takeFirst(), recordColumnNames());
    }
    QCOMPARE(rows.size(), qsizetype(table.rowCount()));
    for (std::size_t k = 0; k < table.rowCount(); ++k) {
        const ReportRecord r = table.record(k);
        const QStringList &row = rows[qsizetype(k)];
        QCOMPARE(row[0].toDouble(), -r.targetDB);
        QCOMPARE(row[1], r.r1Text);
        QCOMPARE(row[2].toDouble(), ValOhm(r.r1Text).value());
        QCOMPARE(row[3], r.secondText);
        QCOMPARE(row[5].toDouble(), r.zin);
        QCOMPARE(row[6].toDouble(), r.zout);
        QCOMPARE(row[7].toDouble(), r.db);
        QCOMPARE(row[8].toDouble(), r.deviation);
    }
}

void TestResults::exportQuotesFields()
{
    // A series name and added values whose texts hold the CSV's own marks.
    auto results = std::make_shared<JobResults>();
    results->attType = AttType::L;
    results->texts.seriesName = u"my \"best\", E24"_s;
    results->candidates.candText = QStringList{u"0Ω"_s, u"1,5\"K"_s, u"2\r\n2"_s};
    results->candidates.candLo = 1;
    results->candidates.candHi = 2;
    TargetBucket bucket;
    bucket.targetDB = 6;
    bucket.hits.push_back({1, 2, 600, 610, -6.1});
    results->targets = {bucket};
    const ResultTable table(results);
    for (const RecordFormat format : {RecordFormat::Csv, RecordFormat::Json}) {
        QByteArray bytes;
        writeSearchRecords(format, results->reportInput(), recordSummary(results->reportInput(), 0, {}),
                           [&bytes](const QByteArray &piece) {
                               bytes += piece;
                               return true;
                           });
        if (format == RecordFormat::Csv) {
            const QList<QStringList> rows = readCsv(QString::fromUtf8(bytes));
            QCOMPARE(rows.size(), 2);
            QCOMPARE(rows[1][1], u"1,5\"K"_s);
            QCOMPARE(rows[1][3], u"2\r\n2"_s);
        } else {
            const QJsonObject doc = QJsonDocument::fromJson(bytes).object();
            QCOMPARE(doc[u"series"_s].toString(), results->texts.seriesName);
            QCOMPARE(doc[u"records"_s].toArray().first().toObject()[u"second"_s].toString(), u"2\r\n2"_s);
        }
    }
}

void TestResults::netlistGivesTheRowsZin_data()
{
    QTest::addColumn<AttType>("type");
    QTest::newRow("L") << AttType::L;
    QTest::newRow("pi") << AttType::Pi;
    QTest::newRow("T") << AttType::T;
    QTest::newRow("bridged-T") << AttType::BridgedT;
}

void TestResults::netlistGivesTheRowsZin()
{
    QFETCH(AttType, type);
    QTemporaryDir dir;
    KeepingHost host;
    const std::shared_ptr<const JobResults> results = runJob(topologyJob(type, dir.path()), host);
    QVERIFY(results);
    const ResultTable table(results);
    QVERIFY(table.rowCount() >= 2);
    // The first and the last row, whatever the search found.
    for (const std::size_t row : {std::size_t(0), table.rowCount() - 1}) {
        const ReportRecord r = table.record(row);
        const QString deck =
            padNetlist(table.padOfFiling(table.filingOfRow(row)),
                       {u"target "_s + table.text(row, ResultColumn::Target) + u" dB, R1 = "_s + r.r1Text});
        QVERIFY(!deck.contains(QChar(0x03A9))); // ASCII only
        QString error;
        const QHash<QString, double> v = runSpicePoint(deck, &error);
        QVERIFY2(!v.isEmpty(), qPrintable(error + u'\n' + deck));
        const double zin = v[u"v(in)"_s] / -v[u"vs#branch"_s];
        const double db = 20 * std::log10(v[u"v(out)"_s] / v[u"v(in)"_s]);
        // ngspice prints 7 significant digits.
        QVERIFY2(std::fabs(zin - r.zin) <= 2e-5 * r.zin, qPrintable(u"%1 against %2\n"_s.arg(zin).arg(r.zin) + deck));
        QVERIFY2(std::fabs(db - r.db) <= 1e-4, qPrintable(u"%1 against %2"_s.arg(db).arg(r.db)));
    }
}

QTEST_GUILESS_MAIN(TestResults)
#include "tst_results.moc"
