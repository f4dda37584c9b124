// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The report "result.txt": the worked T pad example byte for byte, the head of
// every topology, the candidate list wrapping, section headers and records,
// fields that widen, the encoding, stopping in the middle and files that
// cannot be written.
//
// Hit values of the example were computed independently (the T pad formulas
// evaluated in Python, same order of operations); the other expected lines
// are written out by hand.

#include "faultfs.h"
#include "testfiles.h"

#include "search/quiethost.h"
#include "search/report.h"
#include "search/searchcore.h"
#include "value/valuetext.h"
#include "version.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>
#include <cmath>
#include <random>
#include <thread>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// The full width of the report. It closes the candidate list and frames the footer.
const QString kRule91(91, QLatin1Char('-'));
// Follows the text of a section header. That text takes 31 characters in its normal width, so
// header and rule together are 91 long, the same as the full rule.
const QString kRule60(60, QLatin1Char('-'));

// A window that answers at once. It notes what the window would show at
// each yield and can press Break at a given yield.
class FakeHost : public QuietHost
{
public:
    void setMessage(const QString &text) override { messages << text; }
    void setBusy(bool busy) override { busyCalls << busy; }
    void processEvents() override
    {
        ++yields;
        if (watchedCount)
            seen.push_back({*watchedCount, messages.value(messages.size() - 1)});
        if (!watchedPath.isEmpty()) {
            QFile file(watchedPath);
            fileAtYield = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
        }
        if (breakAtYield > 0 && yields >= breakAtYield)
            breakFlag = true;
    }
    bool breakRequested() const override
    {
        // Asked right after a yield: answering slowly for the first ones
        // makes the report yield again at its next look at the clock,
        // however fast it writes its records.
        if (yields <= slowYields)
            std::this_thread::sleep_for(std::chrono::milliseconds(12));
        return breakFlag;
    }
    void clearBreak() override { breakFlag = false; }
    bool openFile(const QString &) override { return true; }
    QDateTime now() const override { return clock; }

    QStringList messages;
    QList<bool> busyCalls;
    int yields = 0;
    int breakAtYield = 0;
    int slowYields = 0; // the yields after which the window is slow to answer
    // What the window could show at each yield: remaining count, message.
    const std::int64_t *watchedCount = nullptr;
    std::vector<std::pair<std::int64_t, QString>> seen;
    QString watchedPath;
    QByteArray fileAtYield; // what a reader of watchedPath finds at the last yield
    bool breakFlag = false;
    QDateTime clock;
};

// Start of the search in every example. Tests set the host's clock relative to it to get a known
// elapsed time.
const QDateTime kSearchStart(QDate(2024, 5, 1), QTime(10, 0, 0));

// Owns everything a report needs. The input holds plain pointers to the candidates and targets
// beside it, which is why the three live together and must stay in place until the report is done.
struct Job
{
    ReportInput input;
    CandidateList candidates;
    std::vector<TargetBucket> targets;

    // Has to be spelled out, because declaring the copy constructor below takes away the implicit
    // default one.
    Job() = default;
    // A copy would carry pointers into the job it was copied from, and these would dangle once
    // that job is gone.
    Job(const Job &) = delete;

    // Connects the pointers just before use. Tests may fill or replace the candidates and targets
    // before or after the call, since the pointers name the members and not their contents. Until
    // it has been called once, input must not be handed to the report.
    ReportInput &ready()
    {
        input.candidates = &candidates;
        input.targets = &targets;
        return input;
    }
};

// Builds one target section. Without hits it is a target that no pair reached, for which the
// report prints a notice in place of records.
TargetBucket bucket(double targetDB, std::vector<Hit> hits = {})
{
    TargetBucket b;
    b.targetDB = targetDB;
    for (const Hit &hit : hits)
        b.hits.push_back(hit);
    return b;
}

// The T pad job: target, input and output Z "2K", fixed R2 "680", tolerances
// 10 % and 5 %, E24 between 560 and 3K, targets 6 and 40 dB. The list holds
// one value below and one above the window, which must not be printed.
void fillExample(Job &job)
{
    job.input.attType = AttType::T;
    // The order is target Z, input Z, output Z, R2, R3 and the series name. The T pad has a fixed
    // R2 only, so the R3 text "20K" is filled in but must not turn up in the report.
    job.input.texts = {QStringLiteral("2K"),  QStringLiteral("2K"),  QStringLiteral("2K"),
                       QStringLiteral("680"), QStringLiteral("20K"), QStringLiteral("E-24 (default)")};
    // Tolerances are stored as fractions although the report prints them in percent.
    job.input.dbTol = 10 / 100.0;
    job.input.zTol = 5 / 100.0;
    job.input.searchStart = kSearchStart;
    job.candidates.candText =
        QStringList{QStringLiteral("0Ω"),    QStringLiteral("510Ω"),  QStringLiteral("560Ω"),  QStringLiteral("620Ω"),
                    QStringLiteral("680Ω"),  QStringLiteral("750Ω"),  QStringLiteral("820Ω"),  QStringLiteral("910Ω"),
                    QStringLiteral("1KΩ"),   QStringLiteral("1.1KΩ"), QStringLiteral("1.2KΩ"), QStringLiteral("1.3KΩ"),
                    QStringLiteral("1.5KΩ"), QStringLiteral("1.6KΩ"), QStringLiteral("1.8KΩ"), QStringLiteral("2KΩ"),
                    QStringLiteral("2.2KΩ"), QStringLiteral("2.4KΩ"), QStringLiteral("2.7KΩ"), QStringLiteral("3KΩ"),
                    QStringLiteral("3.3KΩ")};
    // Runs parallel to the texts: the same position names the same resistor. Position 0 is the 0 Ω
    // entry.
    job.candidates.candValue = {0,    510,  560,  620,  680,  750,  820,  910,  1000, 1100, 1200,
                                1300, 1500, 1600, 1800, 2000, 2200, 2400, 2700, 3000, 3300};
    // Both ends belong to the window: position 2 is 560 Ω and position 19 is 3 KΩ, which leaves
    // out 510 Ω and 3.3 KΩ on either side.
    job.candidates.candLo = 2;
    job.candidates.candHi = 19;
    // R1 position, R3 position, Zin, Zout, dB of the pairs within the bands.
    job.targets = {bucket(6, {{2, 18, 1904.9814126394053, 1994.0684410646386, -5.565585167205937},
                              {2, 19, 1975.4929577464789, 2061.294964028777, -5.437451423421273},
                              {3, 18, 1964.9814126394053, 2009.6992481203008, -5.834939248997385},
                              {3, 19, 2035.4929577464789, 2078.576512455516, -5.69733379008569},
                              {4, 17, 1946.1417322834645, 1946.1417322834645, -6.2759388098983155},
                              {4, 18, 2024.9814126394053, 2024.9814126394053, -6.0961911402259865},
                              {4, 19, 2095.492957746479, 2095.492957746479, -5.949665819613261},
                              {5, 17, 2016.1417322834645, 1961.5533980582525, -6.5828706824558},
                              {5, 18, 2094.9814126394053, 2042.3853211009175, -6.39137379920157}}),
                   bucket(40)};
}

// Reads a report back as text lines. Splitting leaves an empty piece after the last CR LF, which
// is dropped so that the size of the list is the number of lines. Line endings are lost here;
// tests that care about them look at the bytes.
QStringList fileLines(const QString &path)
{
    QStringDecoder decoder("CP932");
    const QString text = decoder(readBytes(path));
    QStringList lines = text.split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// A one-record report whose record line is the last but five.
QString recordLine(AttType type, double targetDB, const QStringList &texts, Hit hit)
{
    Job job;
    job.input.attType = type;
    job.candidates.candText = QStringList{QStringLiteral("0Ω")} + texts;
    job.candidates.candLo = 1;
    job.candidates.candHi = std::int32_t(texts.size());
    job.targets = {bucket(targetDB, {hit})};
    const QStringList lines = reportLines(job.ready());
    // Five footer lines follow the record: a blank line, a rule, the program line, the credit line
    // and a rule. The record is therefore at size - 6, however many lines the candidate list
    // takes.
    return lines.value(lines.size() - 6);
}

} // namespace

// Lets these types serve as columns of the data tables. The macro must stand at global scope,
// outside the unnamed namespace.
Q_DECLARE_METATYPE(AttType)
Q_DECLARE_METATYPE(Hit)

class TestReport : public QObject
{
    Q_OBJECT

private slots:
    void exampleIsByteIdentical();
    void exampleLinesAndMessages();
    void head_data();
    void head();
    void titleBytes_data();
    void titleBytes();
    void candidateList_data();
    void candidateList();
    void sectionHeaders_data();
    void sectionHeaders();
    void records_data();
    void records();
    void recordsAgreeWithFormatFixed();
    void twoPartReport();
    void typedTextsStrOhmCannotRead();
    void unencodableCharacters();
    void lineCountMatchesFile();
    void stopInTheMiddle();
    void stopBeforeTheFirstRecord();
    void progressEveryHundred();
    void fileCannotBeWritten_data();
    void fileCannotBeWritten();
    void linkAndReplacement();
    void readOnlyFolder();
};

// Compares the finished file with a stored one, so that layout, rounding, encoding and line
// endings are all fixed at once.
void TestReport::exampleIsByteIdentical()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Job job;
    fillExample(job);
    job.input.path = dir.filePath(QStringLiteral("result.txt"));
    FakeHost host;
    host.clock = kSearchStart.addSecs(207);
    // The number of records still to be printed. The writer counts it down with each record, so a
    // complete report of these nine hits ends at 0.
    std::int64_t hitCount = 9;

    const ReportOutcome outcome = writeResultReport(job.ready(), host, hitCount);

    QCOMPARE(outcome.end, ReportEnd::Written);
    // 18 head lines, 2 lines of candidates, blank line and rule, then a header with 9 records, a
    // header with its notice and 5 footer lines: 39.
    QCOMPARE(outcome.lineCount, 39);
    QCOMPARE(hitCount, 0);
    const QByteArray expected = readBytes(QStringLiteral(OHMIX_TEST_DATA "/report_example.txt"));
    QVERIFY(!expected.isEmpty());
    const QByteArray written = readBytes(job.input.path);
    // Line by line first, because a failure then shows the two differing lines. Whatever the
    // decoded lines cannot show, such as a wrong line ending, is left to the comparison of bytes
    // at the end.
    if (written != expected) {
        const QStringList got = fileLines(job.input.path);
        const QStringList want = fileLines(QStringLiteral(OHMIX_TEST_DATA "/report_example.txt"));
        // Goes to the longer of the two lists; value() gives an empty string past the end of the
        // shorter one, so missing or surplus lines are reported too.
        for (qsizetype i = 0; i < std::max(got.size(), want.size()); ++i)
            QCOMPARE(got.value(i), want.value(i));
    }
    QCOMPARE(written, expected);
}

void TestReport::exampleLinesAndMessages()
{
    QTemporaryDir dir;
    Job job;
    fillExample(job);
    job.input.path = dir.filePath(QStringLiteral("result.txt"));
    FakeHost host;
    std::int64_t hitCount = 9;
    writeResultReport(job.ready(), host, hitCount);

    // The lines without the file are the same lines.
    QCOMPARE(reportLines(job.input), fileLines(QStringLiteral(OHMIX_TEST_DATA "/report_example.txt")));
    // Writing starts with its message and the hourglass; a finished file
    // leaves the final message to the job.
    QCOMPARE(host.messages.value(0), QStringLiteral("結果の集計・出力中"));
    // Busy is switched on once and not off again by the writer; that is left to whoever started
    // it.
    QCOMPARE(host.busyCalls, QList<bool>{true});
    QVERIFY(!host.messages.contains(QStringLiteral("処理中断")));
    QVERIFY(host.yields >= 1); // the first record always yields
}

// The title and the circuit drawing of each topology. The same input texts are used for all rows,
// so a row also shows which fixed resistors the topology prints: none for L, R3 for pi, R2 for T
// and both for bridged-T.
void TestReport::head_data()
{
    QTest::addColumn<AttType>("type");
    QTest::addColumn<QStringList>("lines"); // lines 1 to 12

    QTest::newRow("L: no fixed resistor")
        << AttType::L
        << QStringList{QStringLiteral("20KΩ インピーダンス Ｌ型アッテネータ組み合わせリスト"),
                       QString(),
                       QString(),
                       QString(),
                       QStringLiteral(" >-----R1--+----------->"),
                       QStringLiteral("           |"),
                       QStringLiteral("           R2"),
                       QStringLiteral("           |"),
                       QStringLiteral("          ---"),
                       QStringLiteral("          ///"),
                       QString(),
                       QString()};
    QTest::newRow("pi: fixed R3") << AttType::Pi
                                  << QStringList{QStringLiteral("20KΩ インピーダンス π型アッテネータ組み合わせリスト"),
                                                 QString(),
                                                 QString(),
                                                 QString(),
                                                 QStringLiteral(" >-----+---R1--+------->"),
                                                 QStringLiteral("       |       |"),
                                                 QStringLiteral("       R2      R3"),
                                                 QStringLiteral("       |       |"),
                                                 QStringLiteral("      ---     ---"),
                                                 QStringLiteral("      ///     ///   (R3 = 20KΩ)"),
                                                 QString(),
                                                 QString()};
    QTest::newRow("T: fixed R2") << AttType::T
                                 << QStringList{QStringLiteral("20KΩ インピーダンス Ｔ型アッテネータ組み合わせリスト"),
                                                QString(),
                                                QString(),
                                                QString(),
                                                QStringLiteral(" >-----R1--+---R2----->"),
                                                QStringLiteral("           |"),
                                                QStringLiteral("           R3"),
                                                QStringLiteral("           |"),
                                                QStringLiteral("          ---"),
                                                QStringLiteral("          ///       (R2 = 4.7KΩ)"),
                                                QString(),
                                                QString()};
    QTest::newRow("bridged-T: fixed R2 and R3")
        << AttType::BridgedT
        << QStringList{QStringLiteral("20KΩ インピーダンス ブリッジＴ型アッテネータ組み合わせリスト"),
                       QString(),
                       QString(),
                       QStringLiteral("    +------R1-----+"),
                       QStringLiteral("    |             |"),
                       QStringLiteral(" >--+--R2--+--R3--+--->"),
                       QStringLiteral("           |"),
                       QStringLiteral("           R4"),
                       QStringLiteral("           |"),
                       QStringLiteral("          ---       (R2 = 4.7KΩ)"),
                       QStringLiteral("          ///       (R3 = 20KΩ)"),
                       QString()};
}

void TestReport::head()
{
    QFETCH(AttType, type);
    QFETCH(QStringList, lines);
    Job job;
    job.input.attType = type;
    // Typed in different spellings to show how they are printed: "20000" appears as 20KΩ and
    // "4700" as 4.7KΩ, while "1.5k" keeps its small k and becomes 1.5kΩ.
    job.input.texts = {QStringLiteral("20000"), QStringLiteral("600"), QStringLiteral("1.5k"),
                       QStringLiteral("4700"),  QStringLiteral("20K"), QStringLiteral("E-96")};
    // 20 % and 500 % show that the number is right-aligned in three places: "± 20%" and "±500%".
    job.input.dbTol = 20 / 100.0;
    job.input.zTol = 500 / 100.0;
    const QStringList report = reportLines(job.ready());

    QCOMPARE(report.mid(0, 12), lines);
    // The parameter block is the same for every topology.
    const QStringList block{QStringLiteral("　　基準入力Ｚ　　  : 600Ω"),
                            QStringLiteral("　　基準出力Ｚ　　  : 1.5kΩ"),
                            QStringLiteral("　　仕上がりdB誤差  : ± 20%"),
                            QStringLiteral("　　目標Ｚ値誤差　  : ±500%"),
                            QString(),
                            QStringLiteral("　　使用候補の抵抗値 [E-96]:")};
    QCOMPARE(report.mid(12, 6), block);
}

void TestReport::titleBytes_data()
{
    // Code page 932 bytes of each title after "20KΩ", from an independent
    // Shift_JIS table.
    QTest::addColumn<AttType>("type");
    QTest::addColumn<QByteArray>("bytes");
    // Hex text of the parts that all titles share. A row puts the bytes of its own topology
    // between the two and converts the whole.
    const QByteArray tail = "834183628365836c815b835e916782dd8d8782ed82b9838a83588367";
    const QByteArray impedance = "20834383938373815b835f8393835820";
    QTest::newRow("L") << AttType::L << QByteArray::fromHex(impedance + "826b8c5e" + tail);
    QTest::newRow("pi") << AttType::Pi << QByteArray::fromHex(impedance + "83ce8c5e" + tail);
    QTest::newRow("T") << AttType::T << QByteArray::fromHex(impedance + "82738c5e" + tail);
    QTest::newRow("bridged-T") << AttType::BridgedT
                               << QByteArray::fromHex(impedance + "8375838a8362835782738c5e" + tail);
}

void TestReport::titleBytes()
{
    // An almost empty job is enough, since only the target impedance and the topology go into the
    // title. There are no candidates and no targets, and the report must still be written to its
    // end.
    QFETCH(AttType, type);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    Job job;
    job.input.attType = type;
    job.input.texts.ztgt = QStringLiteral("20K");
    job.input.path = dir.filePath(QStringLiteral("result.txt"));
    FakeHost host;
    std::int64_t hitCount = 0;
    QCOMPARE(writeResultReport(job.ready(), host, hitCount).end, ReportEnd::Written);

    const QByteArray file = readBytes(job.input.path);
    // The ohm sign is given as its two bytes. Everything before the first CR LF is compared, so
    // nothing may precede or follow the title.
    QCOMPARE(file.left(file.indexOf("\r\n")), QByteArray("20K\x83\xb6") + bytes);
    // The file must not begin with a UTF-8 byte order mark.
    QVERIFY(!file.startsWith("\xef\xbb\xbf"));
    // The last line is a rule, and it is ended like every other line.
    QVERIFY(file.endsWith("-\r\n"));
    QCOMPARE(file.count("\r\n"), file.count('\n')); // no bare line feed
}

void TestReport::candidateList_data()
{
    QTest::addColumn<QStringList>("texts"); // positions 1..n, the window covers all
    QTest::addColumn<QStringList>("lines"); // from line 19 to the rule

    // With no texts the upper end of the window is 0 and lies below the lower end 1. No list line
    // is printed then, not even an empty indented one.
    QTest::newRow("empty window: blank line and rule only") << QStringList{} << QStringList{QString(), kRule91};
    QTest::newRow("one candidate") << QStringList{QStringLiteral("1KΩ")}
                                   << QStringList{QStringLiteral("　　　1KΩ"), QString(), kRule91};
    // "　　　10Ω" and nine ", 100Ω": exactly 60 characters, not past 60.
    QStringList sixty{QStringLiteral("10Ω")};
    for (int i = 0; i < 9; ++i)
        sixty << QStringLiteral("100Ω");
    const QString sixtyLine = QStringLiteral("　　　10Ω") + QStringLiteral(", 100Ω").repeated(9);
    QTest::newRow("exactly 60 characters, last") << sixty << QStringList{sixtyLine, QString(), kRule91};
    QTest::newRow("the last candidate passing 60 ends the list without comma")
        << sixty + QStringList{QStringLiteral("1Ω")}
        << QStringList{sixtyLine + QStringLiteral(", 1Ω"), QString(), kRule91};
    // The length is looked at after a value has been added: ", 1Ω" brings the line to 64, which
    // closes it. A further value follows, so the line ends in a comma and the next one starts with
    // the indent again.
    QTest::newRow("passing 60 closes the line with comma")
        << sixty + QStringList{QStringLiteral("1Ω"), QStringLiteral("1.5MΩ")}
        << QStringList{sixtyLine + QStringLiteral(", 1Ω,"), QStringLiteral("　　　1.5MΩ"), QString(), kRule91};
}

void TestReport::candidateList()
{
    QFETCH(QStringList, texts);
    QFETCH(QStringList, lines);
    Job job;
    job.candidates.candText = QStringList{QStringLiteral("0Ω")} + texts;
    job.candidates.candLo = 1;
    job.candidates.candHi = std::int32_t(texts.size());
    const QStringList report = reportLines(job.ready());
    QCOMPARE(report.mid(18, lines.size()), lines);
    // The total makes sure that nothing else was printed between the rule and the footer.
    QCOMPARE(report.size(), 18 + lines.size() + 5); // no targets, then the footer
}

// The percentage is the voltage ratio 10^(-dB/20): 6 dB gives 0.501187 and so 50.1187 %, 100 dB
// gives 0.00001 and so 0.0010 %. Targets are kept as positive numbers and printed as negative
// ones, except 0 dB, which must show no minus sign. Header and notice both carry the target, in
// the same form.
void TestReport::sectionHeaders_data()
{
    QTest::addColumn<double>("targetDB");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("notice");

    QTest::newRow("0 dB") << 0.0 << QStringLiteral("*   0.0dB (Vout/Vin=100.0000%) ") + kRule60
                          << QStringLiteral("    0.0dB can not match these pattern.");
    QTest::newRow("6 dB") << 6.0 << QStringLiteral("*  -6.0dB (Vout/Vin= 50.1187%) ") + kRule60
                          << QStringLiteral("   -6.0dB can not match these pattern.");
    QTest::newRow("20.5 dB: 10^(-20.5/20) = 9.4406 %")
        << 20.5 << QStringLiteral("* -20.5dB (Vout/Vin=  9.4406%) ") + kRule60
        << QStringLiteral("  -20.5dB can not match these pattern.");
    QTest::newRow("100 dB") << 100.0 << QStringLiteral("*-100.0dB (Vout/Vin=  0.0010%) ") + kRule60
                            << QStringLiteral(" -100.0dB can not match these pattern.");
    // A direct list piece too large for a number ("1e999") reads as an
    // infinite target: no band holds a pair, and the header must not claim 0 dB.
    QTest::newRow("infinite target") << qInf() << QStringLiteral("*-infdB (Vout/Vin=  0.0000%) ") + kRule60
                                     << QStringLiteral(" -infdB can not match these pattern.");
    // Wider than the header's field: the minus sign is kept.
    QTest::newRow("1000 dB widens") << 1000.0 << QStringLiteral("*-1000.0dB (Vout/Vin=  0.0000%) ") + kRule60
                                    << QStringLiteral("-1000.0dB can not match these pattern.");
}

void TestReport::sectionHeaders()
{
    QFETCH(double, targetDB);
    QFETCH(QString, header);
    QFETCH(QString, notice);
    Job job;
    job.targets = {bucket(targetDB)};
    const QStringList report = reportLines(job.ready());
    // With an empty window the head takes 18 lines, then come a blank line and the rule, so the
    // first header is at index 20 and its notice at 21.
    QCOMPARE(report.value(20), header);
    QCOMPARE(report.value(21), notice);
    // The width holds for targets that fit their field. The 1000 dB row and the infinite one are
    // left out.
    if (targetDB < 1000)
        QCOMPARE(header.size(), 91);
}

// One record per row with the full expected line. The decimals of an impedance depend on its size:
// four below 10, three below 100, two below 1000, one below 10000 and none from there on, which
// keeps the column 8 wide.
void TestReport::records_data()
{
    QTest::addColumn<AttType>("type");
    QTest::addColumn<double>("targetDB");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<Hit>("hit");
    QTest::addColumn<QString>("line");

    // Positions 1 and 2 of the candidate list. The first text fits the 8 character column and the
    // second does not.
    const QStringList two{QStringLiteral("47Ω"), QStringLiteral("1.234567891MΩ")};
    // Bands of the impedance columns; dev = -((-dB / t) * 100 - 100).
    QTest::newRow("L: bands 9.5 and 99.5, R2 named")
        << AttType::L << 6.0 << two << Hit{1, 1, 9.5, 99.5, -6.3}
        << QStringLiteral("   -6.0dB → R1=     47Ω, R2=     47Ω, Zin=  9.5000, Zout=  99.500,  -6.3000[dB]   -5.00%");
    QTest::newRow("pi: bands 600 and 20000")
        << AttType::Pi << 10.0 << two << Hit{1, 1, 600, 20000, -9.5}
        << QStringLiteral("  -10.0dB → R1=     47Ω, R2=     47Ω, Zin=  600.00, Zout=   20000,  -9.5000[dB]    5.00%");
    // A band begins at its lower edge: 10 is printed with three decimals and 1000 with one.
    QTest::newRow("T: band edges 10 and 1000")
        << AttType::T << 20.0 << two << Hit{1, 1, 10, 1000, -20}
        << QStringLiteral("  -20.0dB → R1=     47Ω, R3=     47Ω, Zin=  10.000, Zout=  1000.0, -20.0000[dB]    0.00%");
    // The band is chosen before rounding. 9.99996 is below 10 and gets four decimals, which round
    // it up to 10.0000 instead of moving it to the next band's 10.000.
    QTest::newRow("bridged-T: R4 named, 9.99996 rounds up in its band")
        << AttType::BridgedT << 20.0 << two << Hit{1, 1, 9.99996, 100, -21}
        << QStringLiteral("  -20.0dB → R1=     47Ω, R4=     47Ω, Zin= 10.0000, Zout=  100.00, -21.0000[dB]   -5.00%");
    // Dividing by the target is impossible at 0 dB, so the deviation is set to 0.00.
    QTest::newRow("zero result under a 0 dB target: deviation 0.00")
        << AttType::T << 0.0 << two << Hit{1, 1, 0, 0, 0}
        << QStringLiteral("    0.0dB → R1=     47Ω, R3=     47Ω, Zin=  0.0000, Zout=  0.0000,   0.0000[dB]    0.00%");
    // Values wider than their fields keep every digit and the sign.
    QTest::newRow("long candidate text kept whole")
        << AttType::L << 6.0 << two << Hit{2, 1, 20000, 20000, -6}
        << QStringLiteral(
               "   -6.0dB → R1=1.234567891MΩ, R2=     47Ω, Zin=   20000, Zout=   20000,  -6.0000[dB]    0.00%");
    QTest::newRow("100 dB and more keeps the minus sign")
        << AttType::L << 100.0 << two << Hit{1, 1, 20000, 20000, -100.5}
        << QStringLiteral(" -100.0dB → R1=     47Ω, R2=     47Ω, Zin=   20000, Zout=   20000, -100.5000[dB]   -0.50%");
    // The second value is beyond the range of a signed 32-bit integer, and its half is rounded up.
    QTest::newRow("impedances of 100 MΩ and of 2^31 Ω and more")
        << AttType::L << 6.0 << two << Hit{1, 1, 123456789.4, 3000000000.5, -6}
        << QStringLiteral(
               "   -6.0dB → R1=     47Ω, R2=     47Ω, Zin=123456789, Zout=3000000001,  -6.0000[dB]    0.00%");
    // The analysed value passes through 15 significant digits before it is
    // rounded: 1904.94999999999999 reads as 1904.95 and rounds up.
    QTest::newRow("15-digit text before rounding")
        << AttType::T << 6.0 << two << Hit{1, 1, 1904.9499999999998, 99.99999999999999, -5.99995}
        << QStringLiteral("   -6.0dB → R1=     47Ω, R3=     47Ω, Zin=  1905.0, Zout=  100.00,  -6.0000[dB]    0.00%");
}

void TestReport::records()
{
    QFETCH(AttType, type);
    QFETCH(double, targetDB);
    QFETCH(QStringList, texts);
    QFETCH(Hit, hit);
    QFETCH(QString, line);
    QCOMPARE(recordLine(type, targetDB, texts, hit), line);
}

// Rebuilds every record from the shared number functions and compares it with the report's own
// lines. This guards the report against drifting from the formatting used elsewhere.
void TestReport::recordsAgreeWithFormatFixed()
{
    // Every value that fits its column prints as the shared FormatFixed
    // prints the value filed for it (the analysed value's general text, read
    // back), in the band that value falls in. Random values over every band,
    // and values at and just below the band edges and at rounding ties.
    std::mt19937_64 random(20240501);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<double> impedances{0.00005,
                                   1.25,
                                   1.35,
                                   9.99995,
                                   9.999999999999998,
                                   10,
                                   12.345,
                                   99.995,
                                   99.99999999999999,
                                   100,
                                   999.995,
                                   999.9999999999999,
                                   1000,
                                   1904.95,
                                   9999.95,
                                   9999.999999999998,
                                   10000,
                                   20000.5,
                                   99999999.4};
    while (impedances.size() < 4000)
        impedances.push_back(std::pow(10.0, -3 + 10.99 * unit(random)));             // 0.001 to 9.8e7
    const std::vector<double> targets{0, 0.5, 1, 2, 6, 6.5, 10, 20.3, 40, 80, 83.3}; // below 100 dB

    // The value as the report files it: turned into its general text and read back. Everything
    // printed and the deviation start from this value and not from the raw double.
    auto filed = [](double x) { return *ParseNumber(NumberText(x)); };
    // Picks width and decimals by band. The first number is the places before the point and the
    // second the places after it: 3 + 1 + 4, 4 + 1 + 3, 5 + 1 + 2 and 6 + 1 + 1 all make 8, like
    // the last band without a point. The band is taken from the text's value, so 9.999999999999998
    // counts as 10.
    auto impedanceField = [&](double x) {
        const double v = LeadingNumber(NumberText(x));
        const auto [w, d] = v >= 0 && v < 10         ? std::pair{3, 4}
                            : v >= 10 && v < 100     ? std::pair{4, 3}
                            : v >= 100 && v < 1000   ? std::pair{5, 2}
                            : v >= 1000 && v < 10000 ? std::pair{6, 1}
                                                     : std::pair{8, 0};
        return *FormatFixed(filed(x), std::int16_t(w), std::int16_t(d), true, false);
    };

    Job job;
    job.input.attType = AttType::Pi;
    job.candidates.candText = QStringList{QStringLiteral("0Ω"), QStringLiteral("91MΩ"), QStringLiteral("4.7KΩ")};
    job.candidates.candLo = 1;
    job.candidates.candHi = 2;
    QStringList expected;
    // Takes the impedances two at a time, as Zin and Zout of one hit. 4000 values give 2000 hits,
    // and the eleven targets are used in turn.
    for (std::size_t k = 0; k + 1 < impedances.size(); k += 2) {
        const double t = targets[k / 2 % targets.size()];
        // Between 0.8 and 1.2 times the target. The largest possible is 83.3 x 1.2 = 99.96 dB, so
        // the sign and four decimals still fit the 8 character field, which the fixed line length
        // below relies on.
        const double db = t == 0 ? 0 : -t * (0.8 + 0.4 * unit(random));
        // Neighbouring hits have different targets, so each one starts a section of its own, and
        // the same target comes back in a later section.
        if (job.targets.empty() || job.targets.back().targetDB != t)
            job.targets.push_back(bucket(t));
        job.targets.back().hits.push_back({1, 2, impedances[k], impedances[k + 1], db});
    }
    for (const TargetBucket &b : job.targets) {
        // An empty entry keeps the expected list in step with the report, where each section
        // begins with a header. The comparison below skips these entries.
        expected << QString(); // the header, compared elsewhere
        for (const Hit &hit : b.hits) {
            // Done in single steps, because another grouping could change the last bits and with
            // them a rounded digit. For a target of 10 and -9.5 dB the steps give 0.95, 95, -5 and
            // 5.
            double dev = 0;
            if (b.targetDB != 0) {
                dev = (filed(hit.db) * -1) / b.targetDB;
                dev = dev * 100;
                dev = dev - 100;
                dev = dev * -1;
            }
            expected << *FormatFixed(-b.targetDB, 5, 1, true, false) + QStringLiteral("dB → R1=    91MΩ, R2=   4.7KΩ") +
                            QStringLiteral(", Zin=") + impedanceField(hit.zin) + QStringLiteral(", Zout=") +
                            impedanceField(hit.zout) + QStringLiteral(", ") +
                            *FormatFixed(filed(hit.db), 3, 4, true, false) + QStringLiteral("[dB] ") +
                            *FormatFixed(dev, 4, 2, true, false) + QLatin1Char('%');
        }
    }

    const QStringList lines = reportLines(job.ready());
    // 21 lines come before the first section: 18 of the head, one line with the two candidates, a
    // blank line and the rule.
    QCOMPARE(lines.size(), 21 + expected.size() + 5);
    for (qsizetype i = 0; i < expected.size(); ++i) {
        if (expected[i].isEmpty())
            continue;
        QCOMPARE(lines[21 + i], expected[i]);
        // Every field here fits its column, so all records are 88 characters long.
        QCOMPARE(lines[21 + i].size(), 88);
    }
}

void TestReport::twoPartReport()
{
    // 220 Ω, 1.2 kΩ, 4.7 kΩ and 10 kΩ with both kinds of pairs: the list
    // names the four values, a line the pairs (10 of each kind, none equal
    // to another value); the resistor columns take the width of the longest
    // text, "4.7KΩ//4.7KΩ" (12), in every record, so that the columns after
    // them line up.
    Job job;
    job.input.attType = AttType::T;
    job.candidates.candValue = {0, 220, 1200, 4700, 10000};
    job.candidates.candText = QStringList{"0Ω", "220Ω", "1.2KΩ", "4.7KΩ", "10KΩ"};
    setCandidateWindow(job.candidates, 10, 1e6);
    combineCandidates(job.candidates, {true, true}, 10, 1e6);
    const auto at = [&job](const QString &text) {
        for (std::int32_t i = 0; i < job.candidates.positionCount(); ++i) {
            if (job.candidates.textAt(i) == text)
                return i;
        }
        return -1;
    };
    QVERIFY(at("1.2KΩ+220Ω") > 0 && at("4.7KΩ//10KΩ") > 0 && at("4.7KΩ//4.7KΩ") > 0);
    job.targets = {bucket(10, {{at("1.2KΩ+220Ω"), at("4.7KΩ//10KΩ"), 600, 20000, -9.5},
                               {at("220Ω"), at("4.7KΩ//4.7KΩ"), 1905.0471, 99.5, -10.5}})};
    const QStringList report = reportLines(job.ready());
    QCOMPARE(report.mid(18, 4), (QStringList{"　　　220Ω, 1.2KΩ, 4.7KΩ, 10KΩ",
                                             "　　２本組の候補 [直列(+) 10, 並列(//) 10]", QString(), kRule91}));
    QCOMPARE(report.value(23),
             "  -10.0dB → R1=  1.2KΩ+220Ω, R3= 4.7KΩ//10KΩ, Zin=  600.00, Zout=   20000,  -9.5000[dB]    5.00%");
    QCOMPARE(report.value(24),
             "  -10.0dB → R1=        220Ω, R3=4.7KΩ//4.7KΩ, Zin=  1905.0, Zout=  99.500, -10.5000[dB]   -5.00%");
    QCOMPARE(report.value(23).size(), 88 + 2 * (12 - 8));
    QCOMPARE(report.size(), 18 + 2 + 2 + 1 + 2 + 5);
}

// Large numbers with a unit letter are brought to their usual form: "1200k" becomes 1.2MΩ and
// "2000K" becomes 2MΩ. A text that cannot be read at all is printed as it was typed, without an
// ohm sign added. Bridged-T is used because it prints both fixed resistors.
void TestReport::typedTextsStrOhmCannotRead()
{
    // "1500K" reads as 1.5 MΩ but has no display text of its own.
    Job job;
    job.input.attType = AttType::BridgedT;
    job.input.texts = {QStringLiteral("1500K"), QStringLiteral("2000K"), QStringLiteral("20K"),
                       QStringLiteral("1200k"), QStringLiteral("1500X"), QStringLiteral("E24")};
    const QStringList report = reportLines(job.ready());
    QCOMPARE(report.value(0), QStringLiteral("1.5MΩ インピーダンス ブリッジＴ型アッテネータ組み合わせリスト"));
    QCOMPARE(report.value(9), QStringLiteral("          ---       (R2 = 1.2MΩ)"));
    QCOMPARE(report.value(10), QStringLiteral("          ///       (R3 = 1500X)")); // neither reads it: as typed
    QCOMPARE(report.value(12), QStringLiteral("　　基準入力Ｚ　　  : 2MΩ"));
    QCOMPARE(report.value(13), QStringLiteral("　　基準出力Ｚ　　  : 20KΩ"));
}

void TestReport::unencodableCharacters()
{
    QTemporaryDir dir;
    Job job;
    // Euro, e acute, yen sign, an emoji (one character, two UTF-16 units) and
    // a lone surrogate have no place in code page 932; backslash, tilde,
    // half-width katakana and circled digits do.
    job.input.texts.seriesName =
        QStringLiteral("€é¥") + QString::fromUcs4(U"\U0001F600") + QChar(0xD800) + QStringLiteral("\\~ｶﾅ①");
    job.input.path = dir.filePath(QStringLiteral("result.txt"));
    FakeHost host;
    std::int64_t hitCount = 0;
    QCOMPARE(writeResultReport(job.ready(), host, hitCount).end, ReportEnd::Written);

    const QList<QByteArray> lines = readBytes(job.input.path).split('\n');
    // Five question marks for five characters: the emoji gives one although it takes two UTF-16
    // units, and the lone surrogate gives one as well. Splitting at the line feed leaves the
    // carriage return at the end of each line.
    QCOMPARE(lines.value(17), QByteArray::fromHex("814081408e6797708cf395e282cc92ef8d52926c205b") +
                                  QByteArray("?????\\~\xb6\xc5\x87\x40]:\r"));

    // A candidate text in a record goes out the same way: "①" as its two
    // bytes, "€" as "?", right-aligned by characters, not by bytes.
    Job records;
    fillExample(records);
    // Position 2 is R1 of the example's first hit, so the changed text appears in the first record
    // as well as in the candidate list.
    records.candidates.candText[2] = QStringLiteral("①€");
    records.input.path = dir.filePath(QStringLiteral("records.txt"));
    QCOMPARE(writeResultReport(records.ready(), host, hitCount).end, ReportEnd::Written);
    const QList<QByteArray> recordBytes = readBytes(records.input.path).split('\n');
    // Two characters in a column of eight need six blanks in front, although they take three bytes
    // in the file. Index 23 is the first record: 18 head lines, 2 list lines, blank line, rule and
    // header come before it.
    QCOMPARE(recordBytes.value(23),
             QByteArray("   -6.0dB \x81\xa8 R1=      \x87\x40?, R3=   2.7K\x83\xb6, Zin=  1905.0, "
                        "Zout=  1994.1,  -5.5656[dB]    7.24%\r"));
}

// Four sections, two with a record and two with only a notice, to check that the reported number
// of lines is what is really in the file.
void TestReport::lineCountMatchesFile()
{
    QTemporaryDir dir;
    Job job;
    fillExample(job);
    // A pair in two overlapping bands is listed under both targets.
    const Hit shared{4, 18, 2024.9814126394053, 2024.9814126394053, -6.0961911402259865};
    job.targets = {bucket(0), bucket(6, {shared}), bucket(6.5, {shared}), bucket(40)};
    job.input.path = dir.filePath(QStringLiteral("result.txt"));
    FakeHost host;
    std::int64_t hitCount = 2;
    const ReportOutcome outcome = writeResultReport(job.ready(), host, hitCount);

    QCOMPARE(outcome.end, ReportEnd::Written);
    const QStringList lines = fileLines(job.input.path);
    // 18 head, 2 list, 2 rule, 4 headers, 2 notices, 2 records, 5 footer.
    QCOMPARE(lines.size(), 35);
    QCOMPARE(outcome.lineCount, 35);
    QCOMPARE(hitCount, 0);
    // The second copy of the record is measured against its own target, so only the target and the
    // deviation differ between the two lines.
    QCOMPARE(lines.value(27).left(30), QStringLiteral("   -6.5dB → R1=    680Ω, R3=  "));
    QCOMPARE(lines.value(27).right(8), QStringLiteral("   6.21%")); // 100 - 6.09619114/6.5 * 100
    QCOMPARE(lines.mid(30), (QStringList{QString(), kRule91, QStringLiteral(" Output by Ohmix.exe Ver 0.1.2"),
                                         QString::fromUtf16(kCreditText), kRule91}));
}

namespace {

// A report long enough to yield many times on any machine: one section of
// identical records.
void fillLong(Job &job, std::int64_t records)
{
    job.input.attType = AttType::T;
    job.input.searchStart = kSearchStart;
    job.candidates.candText = QStringList{QStringLiteral("0Ω"), QStringLiteral("2KΩ")};
    job.candidates.candLo = 1;
    job.candidates.candHi = 1;
    job.targets = {bucket(6, std::vector<Hit>(std::size_t(records), Hit{1, 1, 2000, 2000, -6}))};
}

const QString kLongRecord =
    QStringLiteral("   -6.0dB → R1=     2KΩ, R3=     2KΩ, Zin=  2000.0, Zout=  2000.0,  -6.0000[dB]    0.00%");

} // namespace

void TestReport::stopInTheMiddle()
{
    QTemporaryDir dir;
    Job job;
    constexpr std::int64_t total = 200000;
    fillLong(job, total);
    job.input.path = dir.filePath(QStringLiteral("result.txt"));
    const QByteArray old = "the report of the job before\r\n";
    QVERIFY(writeBytes(job.input.path, old));
    FakeHost host;
    host.breakAtYield = 2; // the first yield comes before the first record
    host.slowYields = 1;
    host.watchedPath = job.input.path;
    std::int64_t hitCount = total;

    const ReportOutcome outcome = writeResultReport(job.ready(), host, hitCount);

    QCOMPARE(outcome.end, ReportEnd::Stopped);
    QCOMPARE(host.yields, 2);
    QCOMPARE(host.messages.last(), QStringLiteral("処理中断"));
    const std::int64_t written = total - hitCount;
    QVERIFY(written > 0 && written < total);
    // Head, one list line, rule, header and the records so far: no footer.
    const QStringList lines = fileLines(job.input.path);
    QCOMPARE(lines.size(), 22 + written);
    QCOMPARE(outcome.lineCount, 22 + written);
    QCOMPARE(lines.value(18), QStringLiteral("　　　2KΩ"));
    QCOMPARE(lines.value(21), QStringLiteral("*  -6.0dB (Vout/Vin= 50.1187%) ") + kRule60);
    QCOMPARE(lines.value(22), kLongRecord);
    QCOMPARE(lines.last(), kLongRecord);
    // While the records were written a reader found the old report whole;
    // the stop puts the lines so far in its place, and no draft is left.
    QCOMPARE(host.fileAtYield, old);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("result.txt")});
}

void TestReport::stopBeforeTheFirstRecord()
{
    // A Break already pressed is seen at the first record.
    QTemporaryDir dir;
    Job job;
    fillExample(job);
    job.input.path = dir.filePath(QStringLiteral("result.txt"));
    FakeHost host;
    // Set before the call, so the writer must not clear a Break left over from the search. The
    // check comes before the first record is printed.
    host.breakFlag = true;
    std::int64_t hitCount = 9;
    const ReportOutcome outcome = writeResultReport(job.ready(), host, hitCount);

    QCOMPARE(outcome.end, ReportEnd::Stopped);
    // The head and the first section header are already out: 18 + 2 + 2 + 1. No record was
    // printed, so hitCount keeps its 9.
    QCOMPARE(outcome.lineCount, 23);
    QCOMPARE(hitCount, 9);
    QCOMPARE(host.messages.last(), QStringLiteral("処理中断"));
    QCOMPARE(fileLines(job.input.path), fileLines(QStringLiteral(OHMIX_TEST_DATA "/report_example.txt")).mid(0, 23));
}

void TestReport::progressEveryHundred()
{
    QTemporaryDir dir;
    Job job;
    constexpr std::int64_t total = 200000;
    fillLong(job, total);
    job.input.path = dir.filePath(QStringLiteral("result.txt"));
    FakeHost host;
    host.clock = kSearchStart.addSecs(24 * 3600 + 207); // whole days are dropped
    std::int64_t hitCount = total;
    host.watchedCount = &hitCount;
    host.slowYields = 3;

    QCOMPARE(writeResultReport(job.ready(), host, hitCount).end, ReportEnd::Written);

    QCOMPARE(hitCount, 0);
    QVERIFY2(host.seen.size() >= 3, "the job yields while it writes");
    // Whenever the window can repaint, it shows the last positive multiple of
    // 100 that the remaining count has reached after a record.
    for (const auto &[remaining, message] : host.seen) {
        const std::int64_t reached = (remaining + 99) / 100 * 100;
        const QString expected = reached >= total
                                     ? QStringLiteral("結果の集計・出力中")
                                     : QStringLiteral("結果の集計・出力中 　残り:%1 / 経過時間00:03:27").arg(reached);
        QCOMPARE(message, expected);
    }
    QCOMPARE(host.seen.front().first, total); // the first record yields
    QVERIFY(!host.messages.contains(QStringLiteral("結果の集計・出力中 　残り:0 / 経過時間00:03:27")));
    QCOMPARE(fileLines(job.input.path).size(), 22 + total + 5);
}

void TestReport::fileCannotBeWritten_data()
{
    QTest::addColumn<QString>("name"); // below a temporary folder, or absolute
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");

    QTest::newRow("folder missing") << QStringLiteral("no-such-folder/result.txt") << QString()
                                    << QStringLiteral("(ファイルまたはフォルダが見つかりません)");
    QTest::newRow("a folder in its place")
        << QStringLiteral("result.txt/") << QString() << QStringLiteral("(ファイルではなくフォルダです)");
    // Refused before anything is opened: a device is never written to.
    QTest::newRow("a device in its place")
        << QStringLiteral("/dev/full") << QString() << QStringLiteral("(通常のファイルではありません)");
    // Opened for writing, a FIFO would hold the job until a reader came.
    QTest::newRow("a FIFO in its place")
        << QStringLiteral("result.txt") << QStringLiteral("fifo") << QStringLiteral("(通常のファイルではありません)");
    QTest::newRow("no block left on the filesystem")
        << QStringLiteral("result.txt") << QStringLiteral("full") << QStringLiteral("(ディスクの空き容量がありません)");
    // The first write is cut short without a reason; the reason is that of
    // the write that failed, never "Unknown error".
    QTest::newRow("short write, then the size limit")
        << QStringLiteral("result.txt") << QStringLiteral("limit") << QStringLiteral("(ファイルが大きすぎます)");
}

void TestReport::fileCannotBeWritten()
{
    QFETCH(QString, name);
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    QTemporaryDir dir;
    SmallFilesystem fs(64 * 1024);
    QString path = name.startsWith(QLatin1Char('/')) ? name : dir.filePath(name);
    // The report of the job before, which a failure must leave as it was.
    const QByteArray old = "the report of the job before\r\n";
    if (fault == QStringLiteral("full")) {
        if (!fs.ready())
            QSKIP(fs.skipReason());
        path = fs.filePath(name);
        QVERIFY(writeBytes(path, old));
        QVERIFY(fs.fill());
    } else if (fault == QStringLiteral("limit")) {
        QVERIFY(writeBytes(path, old));
    } else if (fault == QStringLiteral("fifo")) {
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    if (path.endsWith(QLatin1Char('/'))) {
        path.chop(1);
        QVERIFY(QDir().mkdir(path));
    }
    if (!QFile::exists(QStringLiteral("/dev/full")) && name == QStringLiteral("/dev/full"))
        QSKIP("no /dev/full here");
    Job job;
    fillExample(job);
    job.input.path = path;
    FakeHost host;
    std::int64_t hitCount = 9;

    ReportOutcome outcome;
    if (fault == QStringLiteral("limit")) {
        FileSizeLimit limit(100);
        QVERIFY(limit.ok());
        outcome = writeResultReport(job.ready(), host, hitCount);
    } else {
        outcome = writeResultReport(job.ready(), host, hitCount);
    }

    QCOMPARE(outcome.end, ReportEnd::Failed);
    QCOMPARE(outcome.failure,
             QStringLiteral("結果ファイルを書き込めませんでした: ") + QDir::toNativeSeparators(path) + u' ' + reason);
    QCOMPARE(host.messages.last(), outcome.failure); // the user is told in the message line
    // Whatever held the name holds it still, and no draft is left beside it.
    const QFileInfo after(path);
    if (fault == QStringLiteral("full") || fault == QStringLiteral("limit"))
        QCOMPARE(readBytes(path), old);
    if (fault == QStringLiteral("fifo"))
        QVERIFY(!after.isFile() && after.exists());
    if (!name.startsWith(QLatin1Char('/')) && after.dir().exists()) {
        const QStringList left = after.dir().entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        QVERIFY2(left.filter(QStringLiteral("result.txt.")).isEmpty(), qPrintable(left.join(u' ')));
    }
}

// Two things that hold the report's name without being one.
void TestReport::linkAndReplacement()
{
    QTemporaryDir dir;
    Job job;
    fillExample(job);
    const QByteArray expected = readBytes(QStringLiteral(OHMIX_TEST_DATA "/report_example.txt"));

    // A report path that is a symbolic link stays a link; the file it names
    // takes the report, keeping its permissions.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("kept")));
    const QString target = dir.filePath(QStringLiteral("kept/result.txt"));
    QVERIFY(writeBytes(target, "old\r\n"));
    QVERIFY(QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
    job.input.path = dir.filePath(QStringLiteral("result.txt"));
    QVERIFY(QFile::link(QStringLiteral("kept/result.txt"), job.input.path));
    FakeHost host;
    std::int64_t hitCount = 9;
    QCOMPARE(writeResultReport(job.ready(), host, hitCount).end, ReportEnd::Written);
    QVERIFY(QFileInfo(job.input.path).isSymLink());
    QCOMPARE(readBytes(target), expected);
    // Owner, group and others: the current user's flags repeat the owner's.
    QCOMPARE(QFileInfo(target).permissions() & QFileDevice::Permissions::fromInt(0x7077),
             QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
    QCOMPARE(QDir(dir.filePath(QStringLiteral("kept"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("result.txt")});

    // A link that names no file yet: the file is made where it points.
    const QString dangling = dir.filePath(QStringLiteral("dangling.txt"));
    QVERIFY(QFile::link(QStringLiteral("kept/new.txt"), dangling));
    job.input.path = dangling;
    hitCount = 9;
    QCOMPARE(writeResultReport(job.ready(), host, hitCount).end, ReportEnd::Written);
    QVERIFY(QFileInfo(dangling).isSymLink());
    QCOMPARE(readBytes(dir.filePath(QStringLiteral("kept/new.txt"))), expected);
}

void TestReport::readOnlyFolder()
{
    if (geteuid() == 0)
        QSKIP("the superuser writes into read-only folders");
    QTemporaryDir dir;
    // Read and execute without write: the folder can be entered, but no file can be created in it.
    QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    Job job;
    fillExample(job);
    job.input.path = dir.filePath(QStringLiteral("result.txt"));
    FakeHost host;
    std::int64_t hitCount = 9;
    const ReportOutcome outcome = writeResultReport(job.ready(), host, hitCount);
    // Write permission is given back before the checks, because a failing check leaves the test at
    // once and the temporary folder has to be removable afterwards.
    QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QCOMPARE(outcome.end, ReportEnd::Failed);
    QVERIFY(outcome.failure.contains(job.input.path));
    QVERIFY(outcome.failure.contains(QStringLiteral("(アクセスが許可されていません)")));
    // A refused report must leave no file behind, not even an empty one.
    QVERIFY(!QFile::exists(job.input.path));
}

QTEST_GUILESS_MAIN(TestReport)
#include "tst_report.moc"
