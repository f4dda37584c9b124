// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The automatic search: the checks and their messages, the normalised texts,
// the target lists of both modes, the candidate list and its window, the
// combination search by the partner run and by all pairs (each against a
// literal pair-by-pair, target-by-target reference), the progress line and
// a stop of either, and the whole job through a fake window:
// the worked T pad example byte for byte, every way out through the one
// clean-up, the question above 10000 filings, and the bound on the filings a
// job keeps.
//
// Expected values are hand calculations (the overlapping bands, line counts)
// or the worked example's report; the reference for the filed pairs is the
// plain loop of the search's definition over the text forms of the analysis.

#include "testfiles.h"

#include "search/autocalc.h"
#include "search/quiethost.h"
#include "search/report.h"
#include "search/searchcore.h"
#include "settings/catalogue.h"
#include "value/valuetext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <new>

namespace {

// The message lines are compared character by character, so a change of wording in the search must
// be made here too. This one ends a job stopped by Break in the target list, the search or the
// report, and a job whose large-result question is answered Yes.
const QString kStopped = QStringLiteral("処理中断");
// Also a trigger: hooks compare the current message with this text to find the yields inside the
// search. They match until the first count is shown, because a progress line appends a line break
// and the count and is then no longer equal.
const QString kSearching = QStringLiteral("各抵抗の組み合わせを計算しています");
// Also a trigger, for the tests that move the clock or press Break while the report is being
// written.
const QString kWriting = QStringLiteral("結果の集計・出力中");
const QString kCheckValues = QString::fromUtf16(kCheckValuesMessage);
// The question is whether to break off the output, so Yes means no report and No means go on. The
// line breaks are CR LF and part of the comparison.
const QString kLargeText = QStringLiteral("処理結果が10000行を超えています。ステップ数を大きくとるか\r\n"
                                          "許容誤差を狭めて計算しなおした方が良いと思われますが・・・\r\n"
                                          "ファイルへの出力を中断しますか？");

// One recorded call of ask. FakeHost fills it with a braced list, so the order of the members must
// stay that of the arguments there.
struct Question
{
    QString title;
    QString text;
    Buttons buttons;
    Answer preset;
};

// The window as the job sees it. It records what the user would see and
// answers from a list (then OK to a confirmation, No to a Yes/No question).
class FakeHost final : public QuietHost
{
public:
    // The hook runs last, when the message, its history and the trace already hold the new text. A
    // hook that moves the clock here therefore acts before the job's next step.
    void setMessage(const QString &text) override
    {
        message = text;
        messages << text;
        trace << QStringLiteral("message ") + text;
        if (onMessage)
            onMessage(*this, text);
    }
    // Leaves no entry in the trace, so the order checked by phasesInOrder does not depend on how
    // often the labels are refreshed. The display count serves that purpose instead.
    void showResult(const CalcDisplay &display) override
    {
        ++displays;
        lastDisplay = display;
        // The display's message is optional. Without one the message line keeps its old text,
        // which is what lets progressAtYields tell a fresh count from one left standing.
        if (display.lblMsg) {
            message = *display.lblMsg;
            messages << message;
        }
    }
    // Goes to the log and not to the trace. The normalisation test relies on this being the first
    // log entry, and phasesInOrder expects no such entry in its list.
    void setNormalisedTexts(const QString &diffPer, const QString &zPer, const QString &from, const QString &to,
                            const QString &step) override
    {
        normalised = {diffPer, zPer, from, to, step};
        log << QStringLiteral("normalised");
    }
    Answer ask(const QString &title, const QString &text, Buttons buttons, Answer preset) override
    {
        // Recorded before an answer is chosen, so a question that falls back to the default answer
        // is counted like the others.
        questions.push_back({title, text, buttons, preset});
        trace << QStringLiteral("ask ") + title;
        // Answers are used up in the order of the questions: {Ok, Yes} confirms the start and then
        // agrees to open the report. With a large result the second answer goes to the question
        // about breaking off.
        if (!answers.isEmpty())
            return answers.takeFirst();
        return buttons == Buttons::OkCancel ? Answer::Ok : Answer::No;
    }
    void setBusy(bool on) override
    {
        busy = on;
        // The pointer, lock and break entries are written to both lists. The log stays short
        // enough for checkCleanedUp to look at its last three entries, while the trace sets the
        // same calls among messages and yields.
        log << (on ? QStringLiteral("busy on") : QStringLiteral("busy off"));
        trace << log.last();
    }
    void lockInput() override
    {
        ++lockCalls;
        locked = true;
        log << QStringLiteral("lock");
        trace << log.last();
    }
    void unlockInput() override
    {
        ++unlockCalls;
        locked = false;
        log << QStringLiteral("unlock");
        trace << log.last();
    }
    // Stands in for the event loop, and is where a test acts as the user in the middle of a job.
    // The hook may press Break, change the report texts or throw, as
    // outOfMemoryEndsThroughTheCleanUp does.
    void processEvents() override
    {
        // Counted before the hook runs, so a hook that tests for events == 3 acts during the third
        // yield itself. Unlike the trace, the count does not merge neighbouring yields.
        ++events;
        if (trace.isEmpty() || trace.last() != QLatin1String("events")) // one entry for a run of yields
            trace << QStringLiteral("events");
        if (onEvents)
            onEvents(*this);
    }
    // The flag stays set until clearBreak. A Break pressed in one yield is thus still there when
    // the job next asks, and checkCleanedUp can tell whether it was taken back at the end.
    bool breakRequested() const override { return breakFlag; }
    void clearBreak() override
    {
        breakFlag = false;
        log << QStringLiteral("clear");
        trace << log.last();
    }
    // Returns the texts as they are at the moment of the call, apart from those in the SearchJob.
    // phasesInOrder uses this to change the output Z during the search and find the new one in the
    // report.
    ReportTexts reportTexts() const override { return texts; }
    bool openFile(const QString &path) override
    {
        opened << path;
        trace << QStringLiteral("open");
        return openSucceeds;
    }
    // The clock stands still unless a test moves it, so elapsed times are exact: 00:00:00 by
    // default, or just what a hook has added.
    QDateTime now() const override { return clock; }

    QString message;
    QStringList messages;
    int displays = 0;
    CalcDisplay lastDisplay;
    QStringList normalised;
    QList<Question> questions;
    // When this list runs out, ask falls back to its defaults. Tests that leave it empty therefore
    // confirm the start and decline to open the report.
    QList<Answer> answers;
    bool busy = false;
    int lockCalls = 0;
    int unlockCalls = 0;
    bool locked = false;
    int events = 0;
    bool breakFlag = false;
    ReportTexts texts;
    QStringList opened;
    bool openSucceeds = true;
    QDateTime clock = QDateTime(QDate(2024, 5, 1), QTime(10, 0, 0));
    QStringList log;
    QStringList trace; // messages, questions, pointer, lock, yields, break, opening, in order
    std::function<void(FakeHost &)> onEvents;
    std::function<void(FakeHost &, const QString &)> onMessage;
};

const Catalogue &builtIn()
{
    // Loaded at the first call and then shared. It is handed out as a const reference, so no test
    // can change the series for the tests after it; seriesColumnByName builds a catalogue of its
    // own.
    static const Catalogue catalogue = loadCatalogue(QString(), QString());
    return catalogue;
}

// The worked example: T pad, 2 kΩ, R2 680 Ω, 560 Ω to 3 kΩ, targets 6 and 40.
SearchJob exampleJob(const QString &folder)
{
    SearchJob job = initialSearchJob(AttType::T);
    job.zinText = job.zoutText = QStringLiteral("2K");
    job.r2Text = QStringLiteral("680");
    job.stepMode = StepMode::DirectList;
    job.targetListText = QStringLiteral("6,40");
    job.minResText = QStringLiteral("560");
    job.maxResText = QStringLiteral("3K");
    job.programFolder = folder;
    return job;
}

// What the window would show for an unchanged job. The report takes its heading texts from the
// host, so a test that compares the report must put these into host.texts first. The order is that
// of the members of ReportTexts.
ReportTexts textsOf(const SearchJob &job)
{
    return {job.ztgtText, job.zinText, job.zoutText, job.r2Text, job.r3Text, job.seriesName};
}

// Finds the text behind one of the short names used in the data tables. The pointer leads into the
// caller's job and is valid as long as that job is; an unknown name gives nullptr.
QString *textField(SearchJob &job, const QString &field)
{
    // Built anew at each call, since the pointers belong to the job passed in. A new text field
    // needs an entry here before a data row can name it.
    const std::pair<const char *, QString *> fields[] = {
        {"ztgt", &job.ztgtText}, {"zin", &job.zinText},     {"zout", &job.zoutText},       {"r2", &job.r2Text},
        {"r3", &job.r3Text},     {"dbTol", &job.dbTolText}, {"zTol", &job.zTolText},       {"from", &job.fromText},
        {"to", &job.toText},     {"step", &job.stepText},   {"list", &job.targetListText}, {"min", &job.minResText},
        {"max", &job.maxResText}};
    for (const auto &[name, text] : fields) {
        if (field == QLatin1String(name))
            return text;
    }
    return nullptr;
}

// "field=value" changes to a job; "type" takes L, Pi, T or BT, "mode" direct.
void apply(SearchJob &job, const QStringList &changes)
{
    // Changes are applied in order and a later one wins over an earlier one for the same field.
    // QVERIFY2 in here returns from this helper alone: the test is marked as failed but its body
    // goes on.
    for (const QString &change : changes) {
        // Split at the first equals sign, so a later one would belong to the value. With none,
        // indexOf gives -1 and both parts become the whole text; that names no field, and the
        // change fails below.
        const qsizetype eq = change.indexOf(u'=');
        const QString field = change.left(eq);
        const QString value = change.mid(eq + 1);
        if (field == QLatin1String("type")) {
            const QStringList types{"L", "Pi", "T", "BT"};
            QVERIFY2(types.contains(value), qPrintable(change));
            // The position in the list is cast to the enum, so the four names must stand in the
            // order of AttType's values: L is 0, Pi 1, T 2 and BT 3.
            job.attType = AttType(types.indexOf(value));
        } else if (field == QLatin1String("mode")) {
            // A value other than "direct" selects the constant interval.
            job.stepMode = value == QLatin1String("direct") ? StepMode::DirectList : StepMode::ConstantInterval;
        } else {
            QString *text = textField(job, field);
            QVERIFY2(text, qPrintable(change));
            *text = value;
        }
    }
}

// Read as raw bytes, with no decoding and no conversion of line ends, because the comparison is
// meant to cover the encoding and the CR LF as well. The macro must expand to a string literal to
// be joined with the file name.
QByteArray exampleReport()
{
    return readBytes(QStringLiteral(OHMIX_TEST_DATA "/report_example.txt"));
}

QString reportPath(const QTemporaryDir &folder)
{
    return QDir(folder.path()).filePath(QStringLiteral("result.txt"));
}

// Every way out after LockInput ends alike: pointer normal, inputs unlocked
// once, Break cleared, and nothing after the clean-up.
void checkCleanedUp(const FakeHost &host)
{
    // Exactly one call, not at least one: a second unlock on some way out would fail here. Tests
    // whose job ends at a failed check cannot use this helper, as such a job does not lock at all.
    QCOMPARE(host.lockCalls, 1);
    QCOMPARE(host.unlockCalls, 1);
    QVERIFY(!host.locked);
    QVERIFY(!host.breakFlag);
    QVERIFY(!host.busy);
    // Checked first so that a log that is too short fails with a plain statement and not as a
    // confusing list comparison.
    QVERIFY(host.log.size() >= 3);
    // The order matters as well as the presence. The log holds no messages or questions; their
    // place before the clean-up is checked through the trace in phasesInOrder.
    QCOMPARE(host.log.mid(host.log.size() - 3),
             (QStringList{QStringLiteral("busy off"), QStringLiteral("unlock"), QStringLiteral("clear")}));
}

// The phases of a checked job up to the search, for tests of the search alone.
struct Prepared
{
    // When values is empty in here a check has failed, and the other three members are still in
    // their default state. A caller that doubts its texts must look at this first.
    CheckResult checked;
    CandidateList candidates;
    std::vector<TargetBucket> targets;
    SearchParams params;
};

// Runs the phases in the order they depend on each other: the window needs the candidate list and
// the checked limits, the targets need the normalised texts. No question, message or lock is
// involved, so a test sees just the search's own calls on the host.
Prepared prepare(const SearchJob &job, const FakeHost &host)
{
    Prepared p;
    p.checked = checkSearchJob(job);
    if (!p.checked.values)
        return p;
    const CheckedJob &v = *p.checked.values;
    p.candidates = makeCandidateList(job, builtIn());
    setCandidateWindow(p.candidates, v.minRes, v.maxRes);
    // A target list stopped by Break becomes an empty list here. With a fresh host the flag is
    // down and the list is complete.
    p.targets = makeTargetList(job, p.checked.texts, v.dbTol, host).value_or(std::vector<TargetBucket>{});
    // The host's clock goes in as the start of the search, so elapsed times read 00:00:00 until
    // the test moves the clock.
    p.params = searchParams(job.attType, v, host.clock);
    return p;
}

// Every display text of the list, the placeholder's first.
QStringList allTexts(const CandidateList &candidates)
{
    QStringList texts;
    for (std::int32_t i = 0; i < candidates.positionCount(); ++i)
        texts << candidates.textAt(i);
    return texts;
}

QStringList windowTexts(const CandidateList &candidates)
{
    QStringList texts;
    for (std::int32_t i = candidates.candLo; i <= candidates.candHi; ++i)
        texts << candidates.textAt(i);
    return texts;
}

} // namespace

// Qt Test runs the private slots, and a slot whose name ends in _data supplies the rows for the
// slot without that ending, which then runs once per row. The tests build their own job and host,
// and share nothing but the constant built-in catalogue.
class TestSearch : public QObject
{
    Q_OBJECT

private slots:
    void checks_data();
    void checks();
    void normalisation_data();
    void normalisation();
    void cancelChangesNothing();

    void targetLists_data();
    void targetLists();
    void targetBands();
    void targetListStopsOnBreak();

    void candidateWindow_data();
    void candidateWindow();
    void candidateListOfTheBuiltInSeries();
    void seriesColumnByName();

    void searchFilesAsDefined_data();
    void searchFilesAsDefined();
    void pairUnderTwoOverlappingTargets();
    void searchAgainKeepsEarlierCopies();
    void progressAtYields_data();
    void progressAtYields();
    void refusedAnalysisLeavesItsMessage();
    void stopInTheSearchShowsTheLastPair_data();
    void stopInTheSearchShowsTheLastPair();

    void exampleReportByteForByte();
    void phasesInOrder();
    void exits_data();
    void exits();
    void outOfMemoryEndsThroughTheCleanUp();
    void filingBound_data();
    void filingBound();
    void largeResultQuestion_data();
    void largeResultQuestion();
    void finalLineOfSmallWindows_data();
    void finalLineOfSmallWindows();

    void elapsed_data();
    void elapsed();
};

// ---- checks ----

void TestSearch::checks_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QString>("message"); // empty: the job starts

    // The numbers are those of the checks. There is no m10 because checks 9 and 10, minimum and
    // maximum, share the text of m9.
    const QString m1 = QStringLiteral("dB許容誤差は 1～20 までの整数値を入力して下さい");
    const QString m2 = QStringLiteral("Z許容誤差は 1～500 までの整数値を入力して下さい");
    const QString m3 = QStringLiteral("開始値は 0～100 までの実数値を入力して下さい");
    const QString m4 = QStringLiteral("終了値は 0～100 までの実数値を入力して下さい");
    const QString m5 = QStringLiteral("ステップ値は 0～10 までの実数値を入力して下さい");
    const QString m6 = QStringLiteral("開始値 < 終了値となるよう入力して下さい");
    const QString m7 = QStringLiteral("算出dBの列挙が誤っています");
    const QString m8 = QStringLiteral("算出dBは少なくとも２つ以上必要です");
    const QString m9 = QStringLiteral("抵抗値は 0.1～500M までの値を入力して下さい");
    const QString m11 = QStringLiteral("最小値 < 最大値となるよう入力して下さい");
    const QString m12 = QStringLiteral("目標出力Z値は 0.1～500M までの値を入力して下さい");
    const QString m13 = QStringLiteral("基本入力Ｚ値は 0.1～500M までの値を入力して下さい");
    const QString m14 = QStringLiteral("基本出力Ｚ値は 0.1～500M までの値を入力して下さい");

    QTest::newRow("the default texts pass") << QStringList{} << QString();
    QTest::newRow("1: dB tolerance 1 passes") << QStringList{"dbTol=1"} << QString();
    // The tolerance is cut to a whole number before the range is tested: 20.9 becomes 20 and
    // passes, while 0.5 in the next row becomes 0 and fails.
    QTest::newRow("1: dB tolerance 20.9 is cut to 20 and passes") << QStringList{"dbTol=20.9"} << QString();
    QTest::newRow("1: dB tolerance 0.5 is cut to 0") << QStringList{"dbTol=0.5"} << m1;
    QTest::newRow("1: dB tolerance 21") << QStringList{"dbTol=21"} << m1;
    QTest::newRow("1: dB tolerance of letters") << QStringList{"dbTol=abc"} << m1;
    QTest::newRow("1: dB tolerance with a percent sign") << QStringList{"dbTol=10%"} << m1;
    QTest::newRow("1: dB tolerance with a tab after it") << QStringList{"dbTol=10\t"} << m1;
    QTest::newRow("2: Z tolerance with a line feed after it") << QStringList{"zTol=5\n"} << m2;
    QTest::newRow("2: Z tolerance 0") << QStringList{"zTol=0"} << m2;
    QTest::newRow("2: Z tolerance 500 passes") << QStringList{"zTol=500"} << QString();
    QTest::newRow("2: Z tolerance 501") << QStringList{"zTol=501"} << m2;
    QTest::newRow("2: Z tolerance empty") << QStringList{"zTol="} << m2;
    QTest::newRow("3: start -0.1") << QStringList{"from=-0.1"} << m3;
    // Start and end are both out of range, so the expected message also shows that the start is
    // tested first.
    QTest::newRow("3: start 100.1") << QStringList{"from=100.1", "to=100.1"} << m3;
    QTest::newRow("3: start too large for a number") << QStringList{"from=1e999"} << m3;
    QTest::newRow("3, 4: start and end 100 pass") << QStringList{"from=100", "to=100"} << QString();
    QTest::newRow("4: end 101") << QStringList{"to=101"} << m4;
    // Start, end and step are cut to tenths before the test, so 100.05 is tested as 100.0 and
    // 100.1 is not.
    QTest::newRow("4: end 100.05 is cut to 100 and passes") << QStringList{"to=100.05"} << QString();
    QTest::newRow("5: step 10.1") << QStringList{"step=10.1"} << m5;
    QTest::newRow("5: step -1") << QStringList{"step=-1"} << m5;
    QTest::newRow("5: step 10 passes") << QStringList{"step=10"} << QString();
    QTest::newRow("6: end below start") << QStringList{"from=10", "to=5"} << m6;
    // The range check of the step admits 0, but from 0 to 100 such a step makes no headway. The
    // job answers with the text for the step. With start equal to end, as in the next row, one
    // target is enough and step 0 passes.
    QTest::newRow("6: step 0 from 0 to 100 would never end") << QStringList{"step=0"} << m5;
    QTest::newRow("6: step 0.05 becomes 0, start equal to end passes")
        << QStringList{"from=6", "to=6", "step=0.05"} << QString();
    QTest::newRow("7: direct list empty") << QStringList{"mode=direct", "list="} << m7;
    QTest::newRow("8: direct list without a comma") << QStringList{"mode=direct", "list=6"} << m8;
    QTest::newRow("8: 6 and a comma passes") << QStringList{"mode=direct", "list=6,"} << QString();
    // A start of 200 and a step of 0 would fail in interval mode. Here they must not matter, since
    // direct mode takes its targets from the list.
    QTest::newRow("7, 8: direct mode does not test the interval")
        << QStringList{"mode=direct", "list=6,12", "from=200", "step=0"} << QString();
    QTest::newRow("3 to 6: interval mode does not test the list") << QStringList{"list="} << QString();
    QTest::newRow("9: minimum 0.09") << QStringList{"min=0.09"} << m9;
    QTest::newRow("9: minimum 0.1 passes") << QStringList{"min=0.1"} << QString();
    QTest::newRow("9: minimum of letters") << QStringList{"min=abc"} << m9;
    QTest::newRow("10: maximum 501M") << QStringList{"max=501M"} << m9;
    QTest::newRow("10: maximum 500M passes") << QStringList{"max=500M"} << QString();
    QTest::newRow("10: maximum empty") << QStringList{"max="} << m9;
    QTest::newRow("11: minimum above maximum") << QStringList{"min=3K", "max=560"} << m11;
    // The limits are compared as values and not as texts: 1K and 1000 are the same resistance, and
    // equal limits are allowed.
    QTest::newRow("11: minimum equal to maximum passes") << QStringList{"min=1K", "max=1000"} << QString();
    QTest::newRow("12: target Z 0") << QStringList{"ztgt=0"} << m12;
    QTest::newRow("12: target Z that is no value") << QStringList{"ztgt=2X"} << m12;
    QTest::newRow("13: input Z 600M") << QStringList{"zin=600M"} << m13;
    QTest::newRow("14: output Z empty, though the search does not use it") << QStringList{"zout="} << m14;
    QTest::newRow("14: output Z 0.1 passes") << QStringList{"zout=0.1"} << QString();
    // Three fields are wrong at once, and the one with the lowest check number decides the
    // message.
    QTest::newRow("the first failing check wins") << QStringList{"dbTol=0", "min=0", "zout="} << m1;
    QTest::newRow("T: fixed R2 that is no value") << QStringList{"type=T", "r2=abc"} << kCheckValues;
    QTest::newRow("T: fixed R2 of 0 is allowed") << QStringList{"type=T", "r2=0"} << QString();
    QTest::newRow("T: R3 is free") << QStringList{"type=T", "r3=abc"} << QString();
    QTest::newRow("pi: fixed R3 that is no value") << QStringList{"type=Pi", "r3=x"} << kCheckValues;
    QTest::newRow("pi: R2 is free") << QStringList{"type=Pi", "r2=x"} << QString();
    QTest::newRow("L: no fixed resistor") << QStringList{"type=L", "r2=x", "r3=x"} << QString();
    QTest::newRow("bridged-T: fixed R3 that is no value") << QStringList{"type=BT", "r3=x"} << kCheckValues;
    // Both the fixed R2 and the output Z are wrong; the message must be that of check 14.
    QTest::newRow("checks 1 to 14 before the fixed resistors") << QStringList{"r2=x", "zout="} << m14;
    // "1e308K" reads as an open circuit (+inf): outside every ohm range, and
    // a fixed resistor the search cannot use, as when it was no value.
    const QString open = QStringLiteral("1e308K");
    QTest::newRow("9: open minimum") << QStringList{"min=" + open} << m9;
    QTest::newRow("10: open maximum") << QStringList{"max=" + open} << m9;
    QTest::newRow("12: open target Z") << QStringList{"ztgt=" + open} << m12;
    QTest::newRow("13: open input Z") << QStringList{"zin=" + open} << m13;
    // The sign makes no difference to an open circuit: minus infinity is refused like plus
    // infinity.
    QTest::newRow("14: open output Z") << QStringList{"zout=-" + open} << m14;
    QTest::newRow("T: open fixed R2") << QStringList{"type=T", "r2=" + open} << kCheckValues;
    QTest::newRow("T: open R3 is free") << QStringList{"type=T", "r3=" + open} << QString();
    QTest::newRow("pi: open fixed R3") << QStringList{"type=Pi", "r3=" + open} << kCheckValues;
    QTest::newRow("bridged-T: open fixed R2") << QStringList{"type=BT", "r2=" + open} << kCheckValues;
    // Reaches infinity by another unit: 1.8e302 times 1e6 is 1.8e308, just above the largest
    // double of about 1.797e308.
    QTest::newRow("bridged-T: open fixed R3") << QStringList{"type=BT", "r3=-1.8e302M"} << kCheckValues;
    QTest::newRow("L: open R2 field is free") << QStringList{"type=L", "r2=" + open, "r3=" + open} << QString();
}

void TestSearch::checks()
{
    QFETCH(QStringList, changes);
    QFETCH(QString, message);

    SearchJob job = initialSearchJob(AttType::T);
    apply(job, changes);
    FakeHost host;
    // A job that starts is stopped at its first target, which is enough here.
    host.onEvents = [](FakeHost &h) { h.breakFlag = true; };
    autoCalc(job, builtIn(), host);

    QCOMPARE(host.questions.size(), 1); // the confirmation only
    QVERIFY(host.log.contains(QStringLiteral("normalised")));
    if (message.isEmpty()) {
        QCOMPARE(host.message, kStopped);
        checkCleanedUp(host);
    } else {
        QCOMPARE(host.message, message);
        QCOMPARE(host.lockCalls, 0);
        QCOMPARE(host.events, 0);
        QVERIFY(!host.busy);
    }
}

void TestSearch::normalisation_data()
{
    QTest::addColumn<QStringList>("typed"); // dB tolerance, Z tolerance, start, end, step
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("written");

    // Tenths are rounded towards minus infinity and not towards zero: -1.25 becomes -1.3, while
    // 2.35 becomes 2.3. The tolerances lose their fraction, 10.9 to 10.
    QTest::newRow("whole percent and tenths, rounded down")
        << QStringList{"10.9", "5", "2.35", "-1.25", "2.05"} << 0 << QStringList{"10", "5", "2.3", "-1.3", "2"};
    // The tolerances and the interval fields differ. A tolerance that is no number keeps its text,
    // so check 1 can refuse it, while start, end and step become 0. 1e-2 is a number, but 0.01 cut
    // to tenths is 0 as well.
    QTest::newRow("texts without a number")
        << QStringList{"abc", " 7 ", "x", "", "1e-2"} << 0 << QStringList{"abc", "7", "0", "0", "0"};
    QTest::newRow("direct mode writes the interval back too")
        << QStringList{"3.99", "250.5", "99.99", "0.19", "2.05"} << 1 << QStringList{"3", "250", "99.9", "0.1", "2"};
}

void TestSearch::normalisation()
{
    QFETCH(QStringList, typed);
    QFETCH(int, mode);
    QFETCH(QStringList, written);

    SearchJob job = initialSearchJob(AttType::T);
    job.dbTolText = typed[0];
    job.zTolText = typed[1];
    job.fromText = typed[2];
    job.toText = typed[3];
    job.stepText = typed[4];
    job.stepMode = StepMode(mode);
    job.targetListText = QStringLiteral("6,12");
    FakeHost host;
    host.onEvents = [](FakeHost &h) { h.breakFlag = true; };
    autoCalc(job, builtIn(), host);
    QCOMPARE(host.normalised, written);
    // Written back before any check: the first text of the log after the box.
    QCOMPARE(host.log.first(), QStringLiteral("normalised"));
}

void TestSearch::cancelChangesNothing()
{
    FakeHost host;
    host.answers = {Answer::Cancel};
    host.message = QStringLiteral("before");
    SearchJob job = initialSearchJob(AttType::T);
    job.ztgtText = QStringLiteral("2k2");
    autoCalc(job, builtIn(), host);

    QCOMPARE(host.questions.size(), 1);
    const Question &q = host.questions.first();
    QCOMPARE(q.title, QStringLiteral("自動計算の開始"));
    QCOMPARE(q.text, QStringLiteral("出力Ｚ = 2k2 を目標値とした自動計算を行います。\r\n"
                                    "result.txt というファイルで出力され、既にあった場合上書きされます。\r\n"
                                    "開始しても良いですか？（かなり時間がかかります）"));
    QCOMPARE(q.buttons, Buttons::OkCancel);
    QCOMPARE(q.preset, Answer::Ok);
    QCOMPARE(host.message, QStringLiteral("before"));
    QVERIFY(host.messages.isEmpty());
    QVERIFY(host.log.isEmpty());
}

// ---- targets ----

void TestSearch::targetLists_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QList<double>>("targets");

    // Both ends count: 100 / 2 + 1 = 51 targets.
    QList<double> everySecond;
    for (int k = 0; k <= 100; k += 2)
        everySecond << k;

    QTest::newRow("start 6, end 6") << QStringList{"from=6", "to=6", "step=2"} << QList<double>{6};
    QTest::newRow("start 6, end 6, step 0") << QStringList{"from=6", "to=6", "step=0"} << QList<double>{6};
    QTest::newRow("0 to 100 step 2: 51 targets") << QStringList{} << everySecond;
    QTest::newRow("step 2.05 is step 2") << QStringList{"step=2.05"} << everySecond;
    // The steps give 0, 0.3, 0.6 and 0.9. The next would be 1.2, beyond the end of 1, and the end
    // itself is not added to fill the gap.
    QTest::newRow("the end is reached exactly or not at all")
        << QStringList{"from=0", "to=1", "step=0.3"} << QList<double>{0, 0.3, 0.6, 0.9};
    // 0.1 has no exact binary form, so adding it again and again collects an error. The fourth
    // target must still come out as 100 and must not be lost to a sum slightly above the end.
    QTest::newRow("tenths do not drift") << QStringList{"from=99.7", "to=100", "step=0.1"}
                                         << QList<double>{99.7, 99.8, 99.9, 100};
    // A comma separates two pieces even when nothing follows it, and the empty piece reads 0. This
    // is why check 8 accepts "6," as a list of two.
    QTest::newRow("direct: 6 and a comma") << QStringList{"mode=direct", "list=6,"} << QList<double>{6, 0};
    QTest::newRow("direct: signs dropped, order and duplicates kept")
        << QStringList{"mode=direct", "list=-6, 12,12"} << QList<double>{6, 12, 12};
    QTest::newRow("direct: not sorted") << QStringList{"mode=direct", "list=40,6,20.5"} << QList<double>{40, 6, 20.5};
    QTest::newRow("direct: a letter reads 0") << QStringList{"mode=direct", "list=3,x"} << QList<double>{3, 0};
    QTest::newRow("direct: empty pieces read 0") << QStringList{"mode=direct", "list=,,"} << QList<double>{0, 0, 0};
    // The number at the start of a piece counts and the rest is ignored, as are the ordinary
    // blanks around it. The -0 must come out as a plain 0, which targetLists tests by the sign
    // bit.
    QTest::newRow("direct: a unit after the number")
        << QStringList{"mode=direct", "list= 6dB ,-0"} << QList<double>{6, 0};
    // As in every number field: a full-width blank is no blank.
    QTest::newRow("direct: a full-width blank before a number reads 0")
        << QStringList{"mode=direct", "list=6,\u300012"} << QList<double>{6, 0};
}

void TestSearch::targetLists()
{
    QFETCH(QStringList, changes);
    QFETCH(QList<double>, targets);

    SearchJob job = initialSearchJob(AttType::T);
    apply(job, changes);
    const CheckResult checked = checkSearchJob(job);
    QVERIFY2(checked.values, qPrintable(checked.message));
    FakeHost host;
    const auto list = makeTargetList(job, checked.texts, checked.values->dbTol, host);
    QVERIFY(list);
    QList<double> got;
    for (const TargetBucket &bucket : *list) {
        got << bucket.targetDB;
        QVERIFY(bucket.hits.empty());
        QVERIFY(!std::signbit(bucket.targetDB));
    }
    QCOMPARE(got, targets);
}

void TestSearch::targetBands()
{
    // 10 %: 40 dB accepts -44 to -36, 42 dB -46.2 to -37.8, 0 dB only 0.
    SearchJob job = initialSearchJob(AttType::T);
    apply(job, {"mode=direct", "list=40,42,0"});
    FakeHost host;
    const CheckResult checked = checkSearchJob(job);
    const auto list = makeTargetList(job, checked.texts, checked.values->dbTol, host);
    QVERIFY(list && list->size() == 3);
    QVERIFY(qAbs((*list)[0].lowDB - -44) < 1e-12 && qAbs((*list)[0].highDB - -36) < 1e-12);
    QVERIFY(qAbs((*list)[1].lowDB - -46.2) < 1e-12 && qAbs((*list)[1].highDB - -37.8) < 1e-12);
    QCOMPARE((*list)[2].lowDB, 0.0);
    QCOMPARE((*list)[2].highDB, 0.0);
}

void TestSearch::targetListStopsOnBreak()
{
    for (const StepMode mode : {StepMode::ConstantInterval, StepMode::DirectList}) {
        SearchJob job = initialSearchJob(AttType::T);
        job.stepMode = mode;
        job.targetListText = QStringLiteral("6,12");
        const CheckResult checked = checkSearchJob(job);
        FakeHost host;
        host.breakFlag = true;
        QVERIFY(!makeTargetList(job, checked.texts, checked.values->dbTol, host));
    }
}

// ---- candidates ----

void TestSearch::candidateWindow_data()
{
    QTest::addColumn<QString>("ticked"); // one digit per add box
    QTest::addColumn<QStringList>("added");
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QStringList>("window");

    const QStringList none{"", "", "", ""};
    // The series runs 430, 470, 510 here. An added value equal to one of the series is kept beside
    // it and not merged, so 470 and 1.5K stand twice and their combinations are searched twice.
    QTest::newRow("1.5K and 470 sorted into place, twice where the series has them")
        << "1000" << QStringList{"1.5K, 470", "", "", ""} << "400"
        << "1.6K" << QStringList{"430Ω", "470Ω", "470Ω",  "510Ω",  "560Ω",  "620Ω",  "680Ω",  "750Ω", "820Ω",
                                 "910Ω", "1KΩ",  "1.1KΩ", "1.2KΩ", "1.3KΩ", "1.5KΩ", "1.5KΩ", "1.6KΩ"};
    // The sign of an entry is dropped, so -220 is added as 220 and stands beside the 220 of the
    // series.
    QTest::newRow("100, 0, -220 and 1000M add 100 and 220")
        << "0100" << QStringList{"", "100, 0, -220, 1000M", "", ""} << "90"
        << "250" << QStringList{"91Ω",  "100Ω", "100Ω", "110Ω", "120Ω", "130Ω", "150Ω",
                                "160Ω", "180Ω", "200Ω", "220Ω", "220Ω", "240Ω"};
    // 5.5 would fall between 5.1 and 5.6 if the second box counted. Its text is ignored as long as
    // the box is not ticked.
    QTest::newRow("a ticked empty box and an unticked one add nothing")
        << "1000" << QStringList{"", "5.5", "", ""} << "5"
        << "6.5" << QStringList{"5.1Ω", "5.6Ω", "6.2Ω"};
    QTest::newRow("entries that are no value are dropped") << "0001" << QStringList{"", "", "", "abc,,7,"} << "6.5"
                                                           << "7.6" << QStringList{"6.8Ω", "7Ω", "7.5Ω"};
    // Of the three entries just 5.1K, with ordinary blanks around it, is read; it appears twice.
    // 4.7K and 4.3K carry a full-width blank and remain single, from the series alone.
    QTest::newRow("entries with a full-width blank are no value, as in every ohm field")
        << "1000" << QStringList{"\u30004.7K,4.3K\u3000, 5.1K ", "", "", ""} << "4.3K"
        << "5.1K" << QStringList{"4.3KΩ", "4.7KΩ", "5.1KΩ", "5.1KΩ"};
    QTest::newRow("4.7K in the series and added") << "0010" << QStringList{"", "", "4.7K", ""} << "4.7K"
                                                  << "4.7K" << QStringList{"4.7KΩ", "4.7KΩ"};
    QTest::newRow("minimum and maximum 1K: one candidate") << "0000" << none << "1K"
                                                           << "1K" << QStringList{"1KΩ"};
    // The built-in 0.1 x 24 is a hair above 2.4; it shows and is analysed as 2.4.
    QTest::newRow("2.4 by the value shown") << "0000" << none << "2.4"
                                            << "2.4" << QStringList{"2.4Ω"};
    QTest::newRow("up to 2.4 by the value shown")
        << "0000" << none << "1"
        << "2.4" << QStringList{"1Ω", "1.1Ω", "1.2Ω", "1.3Ω", "1.5Ω", "1.6Ω", "1.8Ω", "2Ω", "2.2Ω", "2.4Ω"};
    // The window goes by the value shown. By its exact value, 12345 would lie above a maximum of
    // 12.34K and drop out.
    QTest::newRow("12345 shows and counts as 12.34K") << "1000" << QStringList{"12345", "", "", ""} << "12.34K"
                                                      << "12.34K" << QStringList{"12.34KΩ"};
    // The series starts at 1 Ω, so nothing lies in 0.1 to 0.5. The next row is the opposite case:
    // the series ends at 100 MΩ, below the minimum.
    QTest::newRow("every candidate above the maximum") << "0000" << none << "0.1"
                                                       << "0.5" << QStringList{};
    QTest::newRow("no candidate reaches the minimum") << "0000" << none << "200M"
                                                      << "500M" << QStringList{};
}

void TestSearch::candidateWindow()
{
    QFETCH(QString, ticked);
    QFETCH(QStringList, added);
    QFETCH(QString, minimum);
    QFETCH(QString, maximum);
    QFETCH(QStringList, window);

    SearchJob job = initialSearchJob(AttType::T);
    for (std::size_t i = 0; i < 4; ++i) {
        job.addUse[i] = ticked.at(qsizetype(i)) == u'1';
        job.addText[i] = added.at(qsizetype(i));
    }
    CandidateList list = makeCandidateList(job, builtIn());
    setCandidateWindow(list, *ValOhm(minimum), *ValOhm(maximum));
    QCOMPARE(windowTexts(list), window);
    QCOMPARE(list.candCount(), std::int64_t(window.size()));
}

void TestSearch::candidateListOfTheBuiltInSeries()
{
    const SearchJob job = initialSearchJob(AttType::T);
    CandidateList list = makeCandidateList(job, builtIn());
    QCOMPARE(list.candValue.size(), std::size_t(194)); // the placeholder and 193 values
    QCOMPARE(list.candValue[0], 0.0);
    QCOMPARE(list.positionCount(), 194);
    QCOMPARE(list.textAt(0), QStringLiteral("0Ω"));
    QCOMPARE(list.textAt(1), QStringLiteral("1Ω"));
    QCOMPARE(list.textAt(193), QStringLiteral("100MΩ"));
    setCandidateWindow(list, 10, 91000000);
    QCOMPARE(list.candCount(), std::int64_t(168));
    QCOMPARE(list.textAt(list.candLo), QStringLiteral("10Ω"));
    QCOMPARE(list.textAt(list.candHi), QStringLiteral("91MΩ"));
}

void TestSearch::seriesColumnByName()
{
    Catalogue catalogue;
    catalogue.seriesNames = {QString::fromUtf16(kDefaultSeriesName), QStringLiteral("S"), QStringLiteral("S")};
    catalogue.resTable = {
        {kEmptyCell, 100, 200}, {kEmptyCell, 5, kEmptyCell, 7, kEmptyCell}, {kEmptyCell, 4, kEmptyCell, 3}};
    SearchJob job = initialSearchJob(AttType::T);
    job.seriesName = QStringLiteral("S"); // the last column of that name
    QCOMPARE(allTexts(makeCandidateList(job, catalogue)), (QStringList{"0Ω", "3Ω", "4Ω"}));
    job.seriesName = QStringLiteral("s"); // no such name: the built-in column
    QCOMPARE(allTexts(makeCandidateList(job, catalogue)), (QStringList{"0Ω", "100Ω", "200Ω"}));

    // The texts a job leaves in the catalogue serve the next one only while
    // the column holds the same values; a copy shares them, not its values.
    job.seriesName = QStringLiteral("S");
    catalogue.resTable[2][1] = 47;
    QCOMPARE(allTexts(makeCandidateList(job, catalogue)), (QStringList{"0Ω", "3Ω", "47Ω"}));
    Catalogue copy = catalogue;
    copy.resTable[2][3] = 2200;
    QCOMPARE(allTexts(makeCandidateList(job, copy)), (QStringList{"0Ω", "47Ω", "2.2KΩ"}));
    const CandidateList again = makeCandidateList(job, catalogue);
    QCOMPARE(allTexts(again), (QStringList{"0Ω", "3Ω", "47Ω"}));
    QCOMPARE(again.candOhms, (std::vector<double>{0, 3, 47}));
}

// ---- the combination search ----

void TestSearch::searchFilesAsDefined_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<bool>("allPairs");
    // Wide bands that overlap, targets out of order and twice: every pair
    // goes to every target whose band holds it, in the order of the pairs.
    const QStringList common{
        "mode=direct", "list=12,6,6,40,0,3,20,7.5,100", "dbTol=20", "zTol=50", "ztgt=600", "zin=600", "min=10",
        "max=10K"};
    const std::pair<const char *, QStringList> pads[] = {{"L", {"type=L"}},
                                                         {"pi", {"type=Pi", "r3=1.5K"}},
                                                         {"T", {"type=T", "r2=100"}},
                                                         {"bridged-T", {"type=BT", "r2=600", "r3=600"}}};
    for (const auto &[name, changes] : pads) {
        // The four pads run through both ways of searching, against the same reference. The pad's
        // changes come after the common ones, so they would win if they named the same field.
        QTest::addRow("%s, partner run", name) << common + changes << false;
        QTest::addRow("%s, all pairs", name) << common + changes << true;
    }
}

void TestSearch::searchFilesAsDefined()
{
    QFETCH(QStringList, changes);
    QFETCH(bool, allPairs);
    SearchJob job = initialSearchJob(AttType::T);
    apply(job, changes);
    FakeHost host;
    Prepared p = prepare(job, host);
    QVERIFY(p.checked.values);
    p.params.allPairs = allPairs;
    const SearchOutcome outcome = searchCombinations(p.params, p.targets, p.candidates, host);
    QCOMPARE(outcome.end, SearchEnd::Completed);
    QCOMPARE(outcome.partnerRun, !allPairs);
    const std::int64_t c = p.candidates.candCount();
    QCOMPARE(c, std::int64_t(73)); // 10 Ω to 10 kΩ
    QCOMPARE(outcome.patternCount, c * c);

    // The literal definition: each pair through the text form of its
    // analysis, then each target in turn with its six tests.
    const CandidateList &cand = p.candidates;
    const double zLow = p.params.zLow;
    const double zHigh = p.params.zHigh;
    std::vector<std::vector<Hit>> expected(p.targets.size());
    for (std::int32_t i = cand.candLo; i <= cand.candHi; ++i) {
        for (std::int32_t j = cand.candLo; j <= cand.candHi; ++j) {
            const QString a = cand.textAt(i);
            const QString b = cand.textAt(j);
            CalcResult r{};
            switch (job.attType) {
            case AttType::L:
                r = calcL(a, b, job.zinText);
                break;
            case AttType::Pi:
                r = calcPI(a, b, job.r3Text, job.zinText);
                break;
            case AttType::T:
                r = calcT(a, job.r2Text, b, job.zinText);
                break;
            case AttType::BridgedT:
                r = calcBT(a, job.r2Text, job.r3Text, b, job.zinText);
                break;
            }
            for (std::size_t t = 0; t < p.targets.size(); ++t) {
                const TargetBucket &bucket = p.targets[t];
                if (r[CalcIndex::DB] >= bucket.lowDB && r[CalcIndex::DB] <= bucket.highDB &&
                    r[CalcIndex::Zin] >= zLow && r[CalcIndex::Zin] <= zHigh && r[CalcIndex::Zout] >= zLow &&
                    r[CalcIndex::Zout] <= zHigh)
                    expected[t].push_back({i, j, r[CalcIndex::Zin], r[CalcIndex::Zout], r[CalcIndex::DB]});
            }
        }
    }

    std::int64_t filed = 0;
    for (std::size_t t = 0; t < p.targets.size(); ++t) {
        const BucketHits &got = p.targets[t].hits;
        QCOMPARE(got.size(), expected[t].size());
        for (std::size_t k = 0; k < got.size(); ++k) {
            const Hit &g = got[k];
            const Hit &e = expected[t][k];
            QCOMPARE(g.r1Pos, e.r1Pos);
            QCOMPARE(g.rxPos, e.rxPos);
            // The same bits as the analysis of the Calc button.
            QVERIFY(g.zin == e.zin && g.zout == e.zout && g.db == e.db);
        }
        filed += std::int64_t(got.size());
    }
    QCOMPARE(outcome.hitCount, filed);
    QVERIFY2(filed > 100, "the case must file pairs to mean anything");
    // Duplicated targets hold the same pairs.
    QCOMPARE(p.targets[1].hits.size(), p.targets[2].hits.size());
}

void TestSearch::searchAgainKeepsEarlierCopies()
{
    // The pair of pairUnderTwoOverlappingTargets, filed once under 40 and 42
    // dB. A copy of the filed targets shares their pairs; searching the
    // cleared targets again into 110 Ω (R2 || 110 = 108.80, Zin = 10108.80,
    // -39.36 dB: the same two bands) must not write over them.
    SearchJob job = initialSearchJob(AttType::T);
    apply(job, {"type=L", "mode=direct", "list=40,42,50", "zin=100", "ztgt=7.5K", "zTol=50", "min=10K", "max=10K"});
    FakeHost host;
    Prepared p = prepare(job, host);
    QCOMPARE(searchCombinations(p.params, p.targets, p.candidates, host).hitCount, std::int64_t(2));
    std::vector<TargetBucket> kept = p.targets;
    const auto again = [&p, &host](double z) {
        for (TargetBucket &t : p.targets)
            t.hits.clear();
        p.params.z = z;
        return searchCombinations(p.params, p.targets, p.candidates, host).hitCount;
    };
    QCOMPARE(again(110), std::int64_t(2));
    for (int t = 0; t < 2; ++t) {
        QCOMPARE(kept[std::size_t(t)].hits.size(), std::size_t(1));
        QVERIFY(qAbs(kept[std::size_t(t)].hits.front().zin - 10099.00990099) < 1e-6);
        QVERIFY(qAbs(p.targets[std::size_t(t)].hits.front().zin - 10108.80316) < 1e-4);
    }
    // Without the copy the pairs' room is taken up again, and the search
    // into 100 Ω files what the first did.
    kept.clear();
    QCOMPARE(again(100), std::int64_t(2));
    QVERIFY(qAbs(p.targets[1].hits.front().zin - 10099.00990099) < 1e-6);
    QVERIFY(qAbs(p.targets[1].hits.front().db - -40.17200343524) < 1e-9);
}

void TestSearch::pairUnderTwoOverlappingTargets()
{
    // L pad, R1 = R2 = 10 kΩ into 100 Ω: R2 || 100 = 99.0099, ratio
    // 99.0099 / 10099.0099 = 0.0098039, -40.172 dB: inside 40 dB's band
    // [-44, -36] and 42 dB's [-46.2, -37.8], not 50 dB's [-55, -45].
    // Zin = 10099.0, Zout = 10000 || 10100 = 5024.9, both in 7.5 kΩ ± 50 %.
    SearchJob job = initialSearchJob(AttType::T);
    apply(job, {"type=L", "mode=direct", "list=40,42,50", "zin=100", "ztgt=7.5K", "zTol=50", "min=10K", "max=10K"});
    FakeHost host;
    Prepared p = prepare(job, host);
    const SearchOutcome outcome = searchCombinations(p.params, p.targets, p.candidates, host);
    QCOMPARE(outcome.patternCount, std::int64_t(1));
    QCOMPARE(outcome.hitCount, std::int64_t(2));
    QCOMPARE(p.targets[0].hits.size(), std::size_t(1));
    QCOMPARE(p.targets[1].hits.size(), std::size_t(1));
    QCOMPARE(p.targets[2].hits.size(), std::size_t(0));
    for (int t = 0; t < 2; ++t) {
        const Hit &hit = p.targets[std::size_t(t)].hits.front();
        QCOMPARE(hit.r1Pos, 97); // 10 kΩ is row 97 of the built-in series
        QCOMPARE(hit.rxPos, 97);
        QVERIFY(qAbs(hit.zin - 10099.00990099) < 1e-6);
        QVERIFY(qAbs(hit.zout - 5024.87562189) < 1e-6);
        QVERIFY(qAbs(hit.db - -40.17200343524) < 1e-9);
    }
}

void TestSearch::progressAtYields_data()
{
    QTest::addColumn<bool>("allPairs");
    QTest::addColumn<int>("perCheck");
    QTest::addColumn<int>("yields");
    QTest::addColumn<QList<int>>("shown"); // the counts on the line at the second to fourth yield, and the last
    QTest::addColumn<int>("displays");

    // 168 candidates, 28224 pairs; every look at the clock yields, and the
    // line shows the last multiple of 100 reached. All pairs, a look every
    // 250 pairs: yields before pairs 0, 250, ..., 28000.
    QTest::newRow("all pairs") << true << 250 << 113 << QList<int>{200, 500, 700, 28000} << 112 + 1;
    // The partner run covers rows of 168 pairs; a look before every row:
    // yields after 0, 168, 336, 504, ..., 28056 pairs.
    QTest::newRow("partner run") << false << 1 << 168 << QList<int>{100, 300, 500, 28000} << 167 + 1;
}

void TestSearch::progressAtYields()
{
    QFETCH(bool, allPairs);
    QFETCH(int, perCheck);
    QFETCH(int, yields);
    QFETCH(QList<int>, shown);
    QFETCH(int, displays);

    SearchJob job = initialSearchJob(AttType::T);
    FakeHost host;
    Prepared p = prepare(job, host);
    p.params.allPairs = allPairs;
    host.clock = p.params.searchStart.addSecs(3661);
    QStringList seen; // lblMsg at each yield
    host.onEvents = [&seen](FakeHost &h) { seen << h.message; };
    const SearchOutcome outcome = searchCombinations(p.params, p.targets, p.candidates, host, {perCheck, 0});
    QCOMPARE(outcome.patternCount, std::int64_t(28224));
    QCOMPARE(outcome.partnerRun, !allPairs);
    QCOMPARE(seen.size(), yields);
    QCOMPARE(seen.at(0), QString()); // nothing analysed yet: the line stays as it was
    const QString line = kSearching + QStringLiteral("\r\n(パターン数:%1 / 28224) 経過時間 01:01:01");
    QCOMPARE(seen.at(1), line.arg(shown.at(0)));
    QCOMPARE(seen.at(2), line.arg(shown.at(1)));
    QCOMPARE(seen.at(3), line.arg(shown.at(2)));
    QCOMPARE(seen.last(), line.arg(shown.at(3)));
    QCOMPARE(host.displays, displays); // at each yield after a pair, and at the end
    // The end shows the last pair of all, 91M with 91M.
    QCOMPARE(host.lastDisplay.lbldB, displayOf(calcT("91MΩ", "20K", "91MΩ", "20K")).lbldB);
}

void TestSearch::refusedAnalysisLeavesItsMessage()
{
    // A fixed R3 of 0 refuses every pi pair: its message stands between
    // the multiples of 100, as each refused analysis writes it again.
    SearchJob job = initialSearchJob(AttType::T);
    apply(job, {"type=Pi", "r3=0"});
    FakeHost host;
    Prepared p = prepare(job, host);
    QStringList seen;
    host.onEvents = [&seen](FakeHost &h) { seen << h.message; };
    const SearchOutcome outcome = searchCombinations(p.params, p.targets, p.candidates, host, {250, 0});
    QCOMPARE(outcome.hitCount, std::int64_t(0)); // 0 dB matches only with a Z tolerance of 100 % or more
    QCOMPARE(seen.at(1), kCheckValues);
    QCOMPARE(seen.at(2), kSearching + QStringLiteral("\r\n(パターン数:500 / 28224) 経過時間 00:00:00"));
    QCOMPARE(seen.at(3), kCheckValues);
    QVERIFY(!host.lastDisplay.lblZin); // the labels keep their texts
    QCOMPARE(host.message, kCheckValues);
}

void TestSearch::stopInTheSearchShowsTheLastPair_data()
{
    QTest::addColumn<bool>("allPairs");
    QTest::addColumn<int>("perCheck");
    QTest::addColumn<int>("covered");
    QTest::addColumn<int>("i");
    QTest::addColumn<int>("j");

    // Break at the third yield. All pairs, a look every 500 pairs: before
    // pair 1000, which is i = 5, j = 159 of the window (999 = 5 * 168 + 159).
    QTest::newRow("all pairs") << true << 500 << 1000 << 5 << 159;
    // The partner run, a look before every row: the third before row 2,
    // after 336 pairs, the last of them i = 1, j = 167.
    QTest::newRow("partner run") << false << 1 << 336 << 1 << 167;
}

void TestSearch::stopInTheSearchShowsTheLastPair()
{
    QFETCH(bool, allPairs);
    QFETCH(int, perCheck);
    QFETCH(int, covered);
    QFETCH(int, i);
    QFETCH(int, j);

    SearchJob job = initialSearchJob(AttType::T);
    apply(job, {"type=L"});
    FakeHost host;
    Prepared p = prepare(job, host);
    p.params.allPairs = allPairs;
    host.onEvents = [](FakeHost &h) {
        if (h.events == 3)
            h.breakFlag = true;
    };
    const SearchOutcome outcome = searchCombinations(p.params, p.targets, p.candidates, host, {perCheck, 0});
    QCOMPARE(outcome.end, SearchEnd::Stopped);
    QCOMPARE(outcome.patternCount, std::int64_t(covered));
    QCOMPARE(host.message, kStopped);
    const CandidateList &c = p.candidates;
    const CalcDisplay last = displayOf(calcL(c.textAt(c.candLo + i), c.textAt(c.candLo + j), job.zinText));
    QCOMPARE(host.lastDisplay.lblZin, last.lblZin);
    QCOMPARE(host.lastDisplay.lbldB, last.lbldB);
}

// ---- the whole job ----

void TestSearch::exampleReportByteForByte()
{
    QTemporaryDir folder;
    const SearchJob job = exampleJob(folder.path());
    FakeHost host;
    host.texts = textsOf(job);
    host.answers = {Answer::Ok, Answer::Yes};
    // 1 h 2 min 3 s pass while the report is written.
    host.onMessage = [](FakeHost &h, const QString &text) {
        // Moves the clock by 3723 s once, at the message that opens the writing phase. The time in
        // the final message must therefore include the report and not end with the search.
        if (text == kWriting)
            h.clock = h.clock.addSecs(3723);
    };
    autoCalc(job, builtIn(), host);

    const QByteArray expected = exampleReport();
    QVERIFY(!expected.isEmpty());
    // Compared as bytes, so the encoding, the blanks and the line ends are all part of what is
    // fixed.
    QCOMPARE(readBytes(reportPath(folder)), expected);
    QVERIFY(host.messages.contains(kSearching + QStringLiteral("\r\n(パターン数:324 / 324)")));
    QCOMPARE(host.message, QStringLiteral("処理終了 (所要時間 01:02:03)"));
    QCOMPARE(host.questions.size(), 2);
    const Question &last = host.questions.last();
    QCOMPARE(last.title, QStringLiteral("Information"));
    // The 39 lines are the 23 up to the first section header, the 9 records under 6 dB, the header
    // and notice for 40 dB, and 5 lines of footer.
    QCOMPARE(last.text, QStringLiteral("result.txt に 39 行のデータを出力しました。\r\nファイルを開きますか？"));
    QCOMPARE(last.buttons, Buttons::YesNo);
    QCOMPARE(last.preset, Answer::Yes);
    QCOMPARE(host.opened, QStringList{reportPath(folder)});
    // The labels show the last pair analysed: 3K with 3K.
    QCOMPARE(host.lastDisplay.lbldB, displayOf(calcT("3KΩ", "680", "3KΩ", "2K")).lbldB);
    checkCleanedUp(host);
}

void TestSearch::phasesInOrder()
{
    // What the window sees of the example job, in order: the confirmation,
    // checks, lock and one yield, the target list under the hourglass, the
    // search, its final line and one yield, the report, the final message
    // and one yield, the final question, the opening, the clean-up. An
    // output Z typed while the search runs is the one the report prints.
    QTemporaryDir folder;
    const SearchJob job = exampleJob(folder.path());
    FakeHost host;
    host.texts = textsOf(job);
    host.answers = {Answer::Ok, Answer::Yes};
    host.onEvents = [](FakeHost &h) {
        // True at the yields inside the search, after the job has been checked. The report prints
        // 600 as output Z, so it must ask the host for the texts after the search.
        if (h.message == kSearching)
            h.texts.zout = QStringLiteral("600");
    };
    autoCalc(job, builtIn(), host);

    // Break is cleared once after the target list and again in the clean-up. A Break pressed
    // before the job thus still stops the target list, but one left over cannot reach the search.
    // The label updates during the search are not in this list.
    const QStringList expected{"ask 自動計算の開始",
                               "message ",
                               "lock",
                               "events",
                               "message dB毎の格納領域を作成しています",
                               "busy on",
                               "busy off",
                               "clear",
                               "message " + kSearching,
                               "busy on",
                               "events",
                               "message " + kSearching + "\r\n(パターン数:324 / 324)",
                               "busy off",
                               "events",
                               "message " + kWriting,
                               "busy on",
                               "events", // before the records
                               "busy off",
                               "message 処理終了 (所要時間 00:00:00)",
                               "events",
                               "ask Information",
                               "open",
                               "busy off",
                               "unlock",
                               "clear"};
    QCOMPARE(host.trace, expected);
    // The report is encoded in CP932. Splitting at the line feed leaves the carriage return on the
    // text, which is why the expected line ends in one. value gives an empty text, and so a failed
    // comparison, if the report is too short.
    const QStringList lines = QString(QStringDecoder("CP932")(readBytes(reportPath(folder)))).split(u'\n');
    QCOMPARE(lines.value(13), QStringLiteral("　　基準出力Ｚ　　  : 600Ω\r"));
}

void TestSearch::exits_data()
{
    QTest::addColumn<QString>("breakAt"); // where Break is pressed: "", "before", "search", "report"
    QTest::addColumn<QList<Answer>>("answers");
    QTest::addColumn<bool>("openSucceeds");
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("reportLines"); // lines in result.txt; -1 none

    const QList<Answer> ok{Answer::Ok};
    const QString finished = QStringLiteral("処理終了 (所要時間 00:00:00)");
    QTest::newRow("Break before the job: the target list stops") << "before" << ok << true << true << kStopped << -1;
    QTest::newRow("Break in the search") << "search" << ok << true << true << kStopped << -1;
    // Head, list, blank line, rule and the first section header.
    QTest::newRow("Break in the report") << "report" << ok << true << true << kStopped << 23;
    // The worked example has 39 lines in full, against the 23 of the row above, which stops just
    // before the records.
    QTest::newRow("normal end, No to opening") << "" << ok << true << true << finished << 39;
    QTest::newRow("normal end, opened") << "" << QList<Answer>{Answer::Ok, Answer::Yes} << true << true << finished
                                        << 39;
    // The %1 stands for the path of the report, which is not known until the test has made its
    // folder; exits fills it in.
    QTest::newRow("normal end, the desktop cannot open it")
        << "" << QList<Answer>{Answer::Ok, Answer::Yes} << false << true
        << QStringLiteral("ファイルを開けませんでした。結果は %1 にあります。") << 39;
    QTest::newRow("the report cannot be written") << "" << ok << true << false << QString() << -1;
}

void TestSearch::exits()
{
    QFETCH(QString, breakAt);
    QFETCH(QList<Answer>, answers);
    QFETCH(bool, openSucceeds);
    QFETCH(bool, writable);
    QFETCH(QString, message);
    QFETCH(int, reportLines);

    QTemporaryDir folder;
    // A folder that does not exist cannot take the report.
    const QString programFolder = writable ? folder.path() : QDir(folder.path()).filePath(QStringLiteral("gone"));
    const SearchJob job = exampleJob(programFolder);
    const QString path = QDir(programFolder).filePath(QStringLiteral("result.txt"));
    FakeHost host;
    host.texts = textsOf(job);
    host.answers = answers;
    host.openSucceeds = openSucceeds;
    // Pressed before the job starts. The job must not clear the flag until the target list has
    // looked at it.
    host.breakFlag = breakAt == QLatin1String("before");
    // Break comes at a yield, as it would from a user. For "search" that is the first yield of the
    // search, before a pair is covered; for "report" it is the yield before the records.
    host.onEvents = [breakAt](FakeHost &h) {
        if (breakAt == QLatin1String("search") && h.message == kSearching)
            h.breakFlag = true;
        if (breakAt == QLatin1String("report") && h.message == kWriting)
            h.breakFlag = true;
    };
    autoCalc(job, builtIn(), host);

    if (message.contains(QLatin1String("%1")))
        message = message.arg(QDir::toNativeSeparators(path));
    if (writable) {
        QCOMPARE(host.message, message);
    } else {
        // The path and the reason, in the message line.
        QVERIFY2(host.message.contains(QDir::toNativeSeparators(path)), qPrintable(host.message));
        // A failed write must not lead to the question about opening the file.
        QCOMPARE(host.questions.size(), 1);
    }
    if (reportLines < 0) {
        QVERIFY(!QFileInfo::exists(path));
    } else {
        const QByteArray expected = exampleReport();
        // Finds the end of the wanted number of lines: each turn moves behind the next CR LF. With
        // 39 lines the result is the whole report, with 23 the part that was written before the
        // stop.
        qsizetype end = 0;
        for (int n = 0; n < reportLines; ++n)
            end = expected.indexOf("\r\n", end) + 2;
        QCOMPARE(readBytes(path), expected.left(end));
    }
    // The second answer is Yes in the rows that have one, so the job must try to open the file
    // once. The failed attempt counts too, as the host records the path before it reports failure.
    QCOMPARE(host.opened.size(), answers.size() > 1 ? 1 : 0);
    if (breakAt == QLatin1String("search"))
        QCOMPARE(host.displays, 0); // stopped before the first pair
    checkCleanedUp(host);
}

void TestSearch::outOfMemoryEndsThroughTheCleanUp()
{
    QTemporaryDir folder;
    const SearchJob job = exampleJob(folder.path());
    FakeHost host;
    host.texts = textsOf(job);
    // Throws out of a yield in the middle of the search, so the exception passes through the
    // search's own code on its way to autoCalc, which has to turn it into a message and still
    // clean up.
    host.onEvents = [](FakeHost &h) {
        if (h.message == kSearching)
            throw std::bad_alloc();
    };
    autoCalc(job, builtIn(), host);
    QCOMPARE(host.message, QStringLiteral("メモリが不足したため処理を中断しました"));
    QVERIFY(!QFileInfo::exists(reportPath(folder)));
    checkCleanedUp(host);
}

void TestSearch::filingBound_data()
{
    QTest::addColumn<QStringList>("changes"); // to the worked example
    QTest::addColumn<qint64>("maxFilings");
    QTest::addColumn<qint64>("memory"); // the job's budget in bytes; 0: the default
    QTest::addColumn<int>("lines");     // of the report; -1: stopped before it

    // The example files 9 pairs, all under 6 dB.
    QTest::newRow("example, 9 filings within a bound of 9: the report") << QStringList() << qint64(9) << qint64(0) << 39;
    QTest::newRow("example, bound 8: stopped at the ninth filing") << QStringList() << qint64(8) << qint64(0) << -1;
    QTest::newRow("example, bound 0: stopped at the first") << QStringList() << qint64(0) << qint64(0) << -1;
    // 18 candidates take 144 bytes, a filing of a pair of its own 40, which
    // half of the rest may take.
    QTest::newRow("example within a budget of 864 bytes: the report")
        << QStringList() << qint64(kMaxFilings) << qint64(144 + 2 * 9 * 40) << 39;
    QTest::newRow("example, a budget of 863 bytes: stopped at the ninth filing")
        << QStringList() << qint64(kMaxFilings) << qint64(144 + 2 * 9 * 40 - 1) << -1;
    QTest::newRow("example, a budget below its candidates: stopped before the first pair")
        << QStringList() << qint64(kMaxFilings) << qint64(100) << -1;
    // The one pair of L 10K/10K into 100 Ω lies in the bands of 40 and 42 dB
    // (pairUnderTwoOverlappingTargets): two filings at once. Lines: 18 head,
    // 1 list line, blank and rule, 2 headers with a record each, a header
    // with its notice, 5 footer lines = 32.
    const QStringList overlapping{"type=L", "list=40,42,50", "zin=100", "ztgt=7.5K", "zTol=50", "min=10K", "max=10K"};
    QTest::newRow("a pair under two targets, bound 2: the report") << overlapping << qint64(2) << qint64(0) << 32;
    QTest::newRow("a pair under two targets, bound 1: stopped though one filing fits")
        << overlapping << qint64(1) << qint64(0) << -1;
}

void TestSearch::filingBound()
{
    QFETCH(QStringList, changes);
    QFETCH(qint64, maxFilings);
    QFETCH(qint64, memory);
    QFETCH(int, lines);

    QTemporaryDir folder;
    SearchJob job = exampleJob(folder.path());
    apply(job, changes);
    job.memoryBudget = memory;
    // The report of an earlier job, which a stopped job must leave alone.
    const QByteArray earlier("earlier report\r\n\x82\xa0\r\n");
    const QString path = reportPath(folder);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(earlier), qint64(earlier.size()));
    }
    FakeHost host;
    host.texts = textsOf(job);
    autoCalc(job, builtIn(), host, maxFilings);

    if (lines < 0) {
        // The bound's own words, not those of memory that ran out.
        QCOMPARE(host.message, QStringLiteral("検索メモリの上限 %1 MiB で中断しました。"
                                              "許容誤差を狭めるか、ステップを大きくするか、小さな系列にして下さい。")
                                   .arg(memory > 0 ? 1 : 1024));
        QCOMPARE(host.questions.size(), 1); // the confirmation alone
        QVERIFY(!host.messages.contains(kWriting));
        QCOMPARE(readBytes(path), earlier);
    } else {
        QVERIFY2(host.message.startsWith(QStringLiteral("処理終了 (所要時間 ")), qPrintable(host.message));
        QCOMPARE(host.questions.size(), 2);
        QCOMPARE(host.questions.last().text,
                 QStringLiteral("result.txt に %1 行のデータを出力しました。\r\nファイルを開きますか？").arg(lines));
        QCOMPARE(readBytes(path).count("\r\n"), lines);
        if (changes.isEmpty())
            QCOMPARE(readBytes(path), exampleReport());
    }
    checkCleanedUp(host);
}

void TestSearch::largeResultQuestion_data()
{
    QTest::addColumn<int>("filings");
    QTest::addColumn<Answer>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("lines");

    // One candidate and n targets of 0 dB; every pi pair is refused (fixed
    // R3 of 0) and its all-zero result lies in every 0 dB band with a Z
    // tolerance of 100 %: n filings. Lines: 18 head, 1 list line, blank and
    // rule, n headers, n records, 5 footer lines = 26 + 2n.
    QTest::newRow("10000 filings: no question") << 10000 << Answer::No << false << 20026;
    // The question starts above 10000 filings: 10000 pass without it, 10001 bring it up. The lines
    // follow the sum above, 26 + 2 * 10001 = 20028.
    QTest::newRow("10001 filings, No: the report") << 10001 << Answer::No << true << 20028;
    QTest::newRow("10001 filings, Yes: no report") << 10001 << Answer::Yes << true << -1;
}

void TestSearch::largeResultQuestion()
{
    QFETCH(int, filings);
    QFETCH(Answer, answer);
    QFETCH(bool, asked);
    QFETCH(int, lines);

    QTemporaryDir folder;
    SearchJob job = exampleJob(folder.path());
    QStringList zeros;
    // One pair is enough for the many filings, because the targets are equal and the pair is filed
    // under each of them. This keeps the search itself short.
    for (int k = 0; k < filings; ++k)
        zeros << QStringLiteral("0");
    // The tolerance of 100 % takes the Z range around 2K down to 0, which the all-zero result of a
    // refused pair needs to be accepted.
    apply(job, {"type=Pi", "r3=0", "zTol=100", "min=1K", "max=1K", "list=" + zeros.join(u',')});
    FakeHost host;
    host.texts = textsOf(job);
    // The question about opening the report gets no answer here, so the host declines it by
    // default and nothing is opened.
    host.answers = {Answer::Ok};
    if (asked)
        host.answers << answer;
    autoCalc(job, builtIn(), host);

    // The confirmation, the question about the size if it is due, and the one about opening if a
    // report was written.
    QCOMPARE(host.questions.size(), 1 + (asked ? 1 : 0) + (lines >= 0 ? 1 : 0));
    if (asked) {
        const Question &q = host.questions.at(1);
        QCOMPARE(q.title, QStringLiteral("Information"));
        QCOMPARE(q.text, kLargeText);
        QCOMPARE(q.buttons, Buttons::YesNo);
        // The preset is No, so a hurried return key leads to the report and does not throw the
        // result away.
        QCOMPARE(q.preset, Answer::No);
    }
    const QString path = reportPath(folder);
    if (lines < 0) {
        // Yes ends like a Break, with the same message, and leaves no file behind.
        QCOMPARE(host.message, kStopped);
        QVERIFY(!QFileInfo::exists(path));
    } else {
        QCOMPARE(host.questions.last().text,
                 QStringLiteral("result.txt に %1 行のデータを出力しました。\r\nファイルを開きますか？").arg(lines));
        QCOMPARE(readBytes(path).count("\r\n"), lines);
    }
    checkCleanedUp(host);
}

void TestSearch::finalLineOfSmallWindows_data()
{
    QTest::addColumn<QString>("minimum");
    QTest::addColumn<QString>("maximum");
    QTest::addColumn<QString>("line");

    // The candidates are 1K, 1.1K and 1.2K, so 3 * 3 = 9 pairs.
    QTest::newRow("3 candidates: 9 pairs") << "1K"
                                           << "1.2K"
                                           << "(パターン数:9 / 9)";
    // The series starts at 1 Ω, so the window is empty. The job must still show its final line, 0
    // of 0, and run on to a normal end.
    QTest::newRow("an empty window: no pair") << "0.1"
                                              << "0.5"
                                              << "(パターン数:0 / 0)";
}

void TestSearch::finalLineOfSmallWindows()
{
    QFETCH(QString, minimum);
    QFETCH(QString, maximum);
    QFETCH(QString, line);

    QTemporaryDir folder;
    SearchJob job = exampleJob(folder.path());
    job.minResText = minimum;
    job.maxResText = maximum;
    FakeHost host;
    host.texts = textsOf(job);
    autoCalc(job, builtIn(), host);

    // Looks for the bare text by equality, so a progress line cannot be taken for the start of the
    // search.
    const qsizetype start = host.messages.indexOf(kSearching);
    QVERIFY(start >= 0);
    // Fewer than 100 pairs: no count shows before the final line.
    QCOMPARE(host.messages.at(start + 1), kSearching + QStringLiteral("\r\n") + line);
    QVERIFY(host.message.startsWith(QStringLiteral("処理終了 (所要時間 ")));
    checkCleanedUp(host);
}

// ---- elapsed time ----

void TestSearch::elapsed_data()
{
    QTest::addColumn<qint64>("milliseconds");
    QTest::addColumn<QString>("text");

    QTest::newRow("none") << qint64(0) << "00:00:00";
    // The sum is 12317 s. Hours, minutes and seconds are all different, so two of them swapped
    // would be noticed.
    QTest::newRow("3 h 25 min 17 s") << qint64((3 * 3600 + 25 * 60 + 17) * 1000) << "03:25:17";
    QTest::newRow("seconds are cut") << qint64(59999) << "00:00:59";
    // 25 h 2 min 3 s: the 24 hours of a full day are left out and 1 h remains.
    QTest::newRow("whole days are dropped") << qint64((25 * 3600 + 2 * 60 + 3) * 1000) << "01:02:03";
    QTest::newRow("a clock set back shows no time") << qint64(-5000) << "00:00:00";
}

void TestSearch::elapsed()
{
    QFETCH(qint64, milliseconds);
    QFETCH(QString, text);
    // Half a minute before midnight, so the rows with a longer time end on another date. A
    // difference taken between the times of day alone would fail.
    const QDateTime start(QDate(2024, 5, 1), QTime(23, 59, 30));
    QCOMPARE(elapsedText(start, start.addMSecs(milliseconds)), text);
}

// Runs on an application object without a GUI, which is enough because FakeHost takes the place of
// the window.
QTEST_GUILESS_MAIN(TestSearch)
#include "tst_search.moc"
