// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// A whole search job through autoCalc, with a fake window.
//
// Input: two records separated by 0x1E. The first holds the job's texts,
// separated by 0x1F, in this order: topology ("0" L, "1" π, "2" T, "3"
// bridged-T), target Z, Z input, Z output, R2, R3, dB tolerance, Z
// tolerance, step mode ("1" direct list), start, end, step, direct list,
// minimum, maximum, series name, then the four added lists (a leading "+"
// ticks the box). The second is the window's script, one letter each:
//   O C Y N   the answers to the questions, in order (then OK to the
//             confirmation, No to every other question)
//   B         Break pressed before the job
//   0 to 9    Break pressed during the n-th pass of pending events
//   F         the desktop cannot open the report
//   W         result.txt cannot be written (a folder of that name)
//   H         the clock moves an hour at each reading (else a second)
//
// Jobs are kept small (a window of at most 50 candidates, at most 12000
// pair and target tests): larger inputs are skipped, not cut, so that what
// runs is the job as typed.
//
// Properties: the window is left unlocked with the normal pointer and Break
// cleared whenever the job locked it, untouched otherwise; lock and unlock
// pair up; the questions are the ones the job may ask, with their buttons
// and preselection; a finished report ends with the footer, holds as many
// lines as the final question says, and lists exactly the pairs that the
// plain text analysis of every pair files, in the report's layout; a report
// stopped by Break holds whole lines of it and no footer.

#include "fuzzsupport.h"

#include "network/network.h"
#include "search/autocalc.h"
#include "search/quiethost.h"
#include "search/searchcore.h"
#include "settings/catalogue.h"
#include "settings/textencoding.h"
#include "value/valuetext.h"
#include "version.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr qsizetype kFieldLength = 40;
constexpr qsizetype kListLength = 200;
constexpr std::int64_t kMaxCandidates = 50;
constexpr std::int64_t kMaxTests = 12000;

const QString kConfirmTitle = QStringLiteral("自動計算の開始");
const QString kInformation = QStringLiteral("Information");
const QString kStopped = QStringLiteral("処理中断");
const QString kWriting = QStringLiteral("結果の集計・出力中");
const QString kLargeText = QStringLiteral("処理結果が10000行を超えています。ステップ数を大きくとるか\r\n"
                                          "許容誤差を狭めて計算しなおした方が良いと思われますが・・・\r\n"
                                          "ファイルへの出力を中断しますか？");
const QString kRule = QString(91, u'-');

// The program folder: the catalogue's series files (the test fixtures), and
// the report.
struct Program
{
    QTemporaryDir dir;
    Catalogue catalogue;
    QString report;
};

Program &program()
{
    static Program *const p = [] {
        auto *p = new Program;
        const QString data = p->dir.filePath(QStringLiteral("DATA"));
        QDir().mkpath(data);
        for (const QString &name : {QStringLiteral("E6"), QStringLiteral("Odd"), QStringLiteral("Comments")})
            QFile::copy(QStringLiteral(OHMIX_TEST_DATA "/catalogue/DATA/") + name + QStringLiteral(".txt"),
                        data + u'/' + name + QStringLiteral(".txt"));
        const QString ini = p->dir.filePath(QStringLiteral("Ohmix.ini"));
        QFile file(ini);
        if (file.open(QIODevice::WriteOnly))
            file.write("[resisters]\r\nMAXDEF=3\r\nMAXREC=200\r\nNAME001=E6\r\nNAME002=Odd\r\nNAME003=Comments\r\n");
        file.close();
        p->catalogue = loadCatalogue(ini, p->dir.path());
        p->report = p->dir.filePath(QStringLiteral("result.txt"));
        return p;
    }();
    return *p;
}

struct Question
{
    QString title;
    QString text;
    Buttons buttons;
    Answer preset;
};

// The window as the job sees it: answers from the script, and a record of
// everything the job did to it. Lock and pointer misuse abort at once.
class ScriptedHost final : public QuietHost
{
public:
    void setMessage(const QString &text) override
    {
        messages << text;
        log << QStringLiteral("message");
    }
    void showResult(const CalcDisplay &display) override
    {
        if (display.lblMsg)
            messages << *display.lblMsg;
        log << QStringLiteral("result");
    }
    void setNormalisedTexts(const QString &, const QString &, const QString &, const QString &,
                            const QString &) override
    {
        ++normalisedCalls;
        FUZZ_CHECK(!locked, QStringLiteral("the texts are written back before LockInput"));
        log << QStringLiteral("normalised");
    }
    Answer ask(const QString &title, const QString &text, Buttons buttons, Answer preset) override
    {
        questions.push_back({title, text, buttons, preset});
        log << QStringLiteral("ask");
        if (!answers.isEmpty())
            return answers.takeFirst();
        return buttons == Buttons::OkCancel ? Answer::Ok : Answer::No;
    }
    void setBusy(bool on) override
    {
        busy = on;
        log << (on ? QStringLiteral("busy on") : QStringLiteral("busy off"));
    }
    void lockInput() override
    {
        FUZZ_CHECK(!locked, QStringLiteral("LockInput while locked"));
        locked = true;
        ++lockCalls;
        log << QStringLiteral("lock");
    }
    void unlockInput() override
    {
        FUZZ_CHECK(locked, QStringLiteral("UnlockInput while not locked"));
        locked = false;
        ++unlockCalls;
        log << QStringLiteral("unlock");
    }
    void processEvents() override
    {
        if (breakAtEvent == events)
            breakFlag = true;
        ++events;
        log << QStringLiteral("events");
    }
    bool breakRequested() const override { return breakFlag; }
    void clearBreak() override
    {
        breakFlag = false;
        log << QStringLiteral("clear");
    }
    ReportTexts reportTexts() const override { return texts; }
    bool openFile(const QString &path) override
    {
        opened << path;
        log << QStringLiteral("open");
        return openSucceeds;
    }
    QDateTime now() const override
    {
        clock = clock.addSecs(clockStep);
        return clock;
    }

    QStringList messages;
    QStringList log;
    QList<Question> questions;
    QList<Answer> answers;
    QStringList opened;
    ReportTexts texts;
    int normalisedCalls = 0;
    int lockCalls = 0;
    int unlockCalls = 0;
    int events = 0;
    int breakAtEvent = -1;
    bool locked = false;
    bool busy = false;
    bool breakFlag = false;
    bool openSucceeds = true;
    qint64 clockStep = 1;
    mutable QDateTime clock = QDateTime(QDate(2024, 5, 1), QTime(23, 59, 0));
};

SearchJob jobOf(QByteArrayView record)
{
    const QList<QByteArrayView> f = splitBytes(record, kFieldSeparator);
    auto text = [&f](qsizetype i, qsizetype limit = kFieldLength) { return textOf(f.value(i)).left(limit); };
    // Every text from the record, over the window's initial job.
    SearchJob job = initialSearchJob();
    const QString type = text(0);
    job.attType = AttType(type.startsWith(u'1') ? 1 : type.startsWith(u'2') ? 2 : type.startsWith(u'3') ? 3 : 0);
    job.ztgtText = text(1);
    job.zinText = text(2);
    job.zoutText = text(3);
    job.r2Text = text(4);
    job.r3Text = text(5);
    job.dbTolText = text(6);
    job.zTolText = text(7);
    job.stepMode = text(8).startsWith(u'1') ? StepMode::DirectList : StepMode::ConstantInterval;
    job.fromText = text(9);
    job.toText = text(10);
    job.stepText = text(11);
    job.targetListText = text(12, kListLength);
    job.minResText = text(13);
    job.maxResText = text(14);
    job.seriesName = text(15);
    for (int i = 0; i < 4; ++i) {
        QString add = text(16 + i, kListLength);
        job.addUse[std::size_t(i)] = add.startsWith(u'+');
        if (job.addUse[std::size_t(i)])
            add.remove(0, 1);
        job.addText[std::size_t(i)] = add;
    }
    job.programFolder = program().dir.path();
    return job;
}

// The column as the report prints it: FormatFixed's text, rounded, blank
// padded; a field too narrow for the digits widens rather than losing them.
std::optional<QString> column(double v, int width, int decimals)
{
    const std::optional<QString> wide = FormatFixed(v, 21, std::int16_t(decimals), true, false);
    if (!wide)
        return std::nullopt;
    const QString text = wide->trimmed();
    const qsizetype total = width + (decimals > 0 ? 1 + decimals : 0);
    return text.size() >= total ? text : QString(total - text.size(), u' ') + text;
}

double generalValue(double x)
{
    return ParseNumber(NumberText(x)).value_or(x);
}

std::optional<QString> impedanceColumn(double v)
{
    if (v >= 0 && v < 10)
        return column(v, 3, 4);
    if (v >= 10 && v < 100)
        return column(v, 4, 3);
    if (v >= 100 && v < 1000)
        return column(v, 5, 2);
    if (v >= 1000 && v < 10000)
        return column(v, 6, 1);
    return column(v, 8, 0);
}

QString aligned(const QString &text)
{
    return text.size() >= 8 ? text : QString(8 - text.size(), u' ') + text;
}

// The lines from the candidate list on, as the report's layout has them,
// for the pairs that the text analysis files. nullopt where a column holds a
// value that FormatFixed cannot write (the report's own choice then).
struct ExpectedReport
{
    QStringList lines;
    std::int64_t hits = 0; // filings: record lines
    bool comparable = true;
};

ExpectedReport expectedReport(const SearchJob &job, const CheckedJob &checked, const CandidateList &candidates,
                              const std::vector<TargetBucket> &targets, bool withLines)
{
    ExpectedReport out;
    QStringList texts;
    for (std::int32_t i = 0; i < candidates.positionCount(); ++i)
        texts << candidates.textAt(i);

    // Candidate list: a line closes once it passes 60 characters, and all
    // but the last end with ",".
    QString line;
    for (std::int32_t i = candidates.candLo; i <= candidates.candHi; ++i) {
        line += (line.isEmpty() ? QStringLiteral("　　　") : QStringLiteral(", ")) + texts.at(i);
        if (line.size() > 60 && i != candidates.candHi) {
            out.lines << line + u',';
            line.clear();
        }
    }
    if (!line.isEmpty())
        out.lines << line;
    out.lines << QString() << kRule;

    const SearchParams params = searchParams(job.attType, checked, QDateTime());
    auto analyse = [&](const QString &a, const QString &b) {
        switch (job.attType) {
        case AttType::L:
            return calcL(a, b, job.zinText);
        case AttType::Pi:
            return calcPI(a, b, job.r3Text, job.zinText);
        case AttType::T:
            return calcT(a, job.r2Text, b, job.zinText);
        case AttType::BridgedT:
            return calcBT(a, job.r2Text, job.r3Text, b, job.zinText);
        }
        return CalcResult{};
    };
    const QString second = job.attType == AttType::T          ? QStringLiteral("R3")
                           : job.attType == AttType::BridgedT ? QStringLiteral("R4")
                                                              : QStringLiteral("R2");
    std::vector<CalcResult> results;
    for (std::int32_t i = candidates.candLo; i <= candidates.candHi; ++i) {
        for (std::int32_t j = candidates.candLo; j <= candidates.candHi; ++j)
            results.push_back(analyse(texts.at(i), texts.at(j)));
    }

    auto orFail = [&out](const std::optional<QString> &text) {
        if (!text)
            out.comparable = false;
        return text.value_or(QString());
    };
    // The numeric columns of a record, by the bits of its three values and
    // the target: jobs with more than 10000 filings repeat a few pairs.
    QHash<QByteArray, QString> columnsOf;
    for (const TargetBucket &target : targets) {
        const double t = target.targetDB;
        const double ratio = 100 / std::pow(2.71828182845905, t * std::log(10.0) / 20);
        const auto head = column(-t, 4, 1);
        const auto ratioText = column(ratio, 3, 4);
        const auto targetText = column(-t, 5, 1);
        if (!head || !ratioText || !targetText) {
            out.comparable = false;
            continue;
        }
        out.lines << u'*' + *head + QStringLiteral("dB (Vout/Vin=") + *ratioText + QStringLiteral("%) ") +
                         QString(60, u'-');
        bool any = false;
        std::size_t k = 0;
        for (std::int32_t i = candidates.candLo; i <= candidates.candHi; ++i) {
            for (std::int32_t j = candidates.candLo; j <= candidates.candHi; ++j, ++k) {
                const CalcResult &r = results[k];
                if (!(r[1] >= target.lowDB && r[1] <= target.highDB && r[2] >= params.zLow && r[2] <= params.zHigh &&
                      r[3] >= params.zLow && r[3] <= params.zHigh))
                    continue;
                any = true;
                ++out.hits;
                if (!withLines)
                    continue;
                const QString pair = *targetText + QStringLiteral("dB → R1=") + aligned(texts.at(i)) +
                                     QStringLiteral(", ") + second + u'=' + aligned(texts.at(j));
                const std::array<double, 4> key{t, r[1], r[2], r[3]};
                const QByteArray keyBytes(reinterpret_cast<const char *>(key.data()), sizeof key);
                if (const auto known = columnsOf.constFind(keyBytes); known != columnsOf.constEnd()) {
                    out.lines << pair + *known;
                    continue;
                }
                const double zin = generalValue(r[2]);
                const double zout = generalValue(r[3]);
                const double db = generalValue(r[1]);
                double dev = 0;
                if (t != 0) {
                    double a = (db * -1) / t;
                    a = a * 100;
                    a = a - 100;
                    dev = a * -1;
                }
                const auto zinText = impedanceColumn(zin);
                const auto zoutText = impedanceColumn(zout);
                const auto dbText = column(db, 3, 4);
                const auto devText = column(dev, 4, 2);
                const QString numbers = QStringLiteral(", Zin=") + orFail(zinText) + QStringLiteral(", Zout=") +
                                        orFail(zoutText) + QStringLiteral(", ") + orFail(dbText) +
                                        QStringLiteral("[dB] ") + orFail(devText) + u'%';
                columnsOf.insert(keyBytes, numbers);
                out.lines << pair + numbers;
            }
        }
        if (!any)
            out.lines << *targetText + QStringLiteral("dB can not match these pattern.");
    }
    return out;
}

QStringList footer()
{
    return {
        QString(), kRule,
        QStringLiteral(" Output by Ohmix.exe Ver %1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision),
        QString::fromUtf16(kCreditText), kRule};
}

// The report's lines; nullopt when a line is not closed by CR LF.
std::optional<QStringList> reportLines(const QByteArray &bytes)
{
    if (!bytes.isEmpty() && !bytes.endsWith("\r\n"))
        return std::nullopt;
    QStringList lines = decodeText(bytes, TextEncoding::Cp932).split(QStringLiteral("\r\n"));
    lines.removeLast(); // after the last CR LF
    return lines;
}

void checkJob(const SearchJob &job, const ScriptedHost &host, bool breakBefore, bool reportBlocked)
{
    const QString detail =
        QStringLiteral("log: ") + host.log.join(u',') + QStringLiteral("; messages: ") + host.messages.join(u'|');

    // The confirmation comes first, always.
    FUZZ_CHECK(!host.questions.isEmpty(), detail);
    const Question &confirm = host.questions.front();
    FUZZ_CHECK(confirm.title == kConfirmTitle && confirm.buttons == Buttons::OkCancel && confirm.preset == Answer::Ok,
               detail);
    FUZZ_CHECK(confirm.text.startsWith(QStringLiteral("出力Ｚ = ") + job.ztgtText + QStringLiteral(" を目標値")),
               detail);

    FUZZ_CHECK(host.lockCalls == host.unlockCalls && host.lockCalls <= 1 && !host.locked, detail);
    FUZZ_CHECK(!host.busy, detail);
    const bool locked = host.lockCalls == 1;
    const CheckResult checked = checkSearchJob(job);
    if (host.log.size() == 1) {
        // Cancelled: nothing else happened.
        FUZZ_CHECK(!QFile::exists(program().report) || reportBlocked, detail);
        return;
    }
    FUZZ_CHECK(host.normalisedCalls == 1, detail);
    FUZZ_CHECK(locked == checked.values.has_value(), detail);
    if (!locked) {
        // Refused by a check: its message, the break request as it was, no
        // pointer, no yield, no report.
        FUZZ_CHECK(host.messages.size() == 2 && host.messages.last() == checked.message && !checked.message.isEmpty(),
                   detail);
        FUZZ_CHECK(host.breakFlag == breakBefore, detail);
        FUZZ_CHECK(!host.log.contains(QStringLiteral("busy on")) && host.events == 0 && host.questions.size() == 1,
                   detail);
        FUZZ_CHECK(!QFile::exists(program().report) || reportBlocked, detail);
        return;
    }

    // Every way out after LockInput ends in the one clean-up.
    FUZZ_CHECK(!host.breakFlag, detail);
    FUZZ_CHECK(host.log.mid(host.log.size() - 3) ==
                   (QStringList{QStringLiteral("busy off"), QStringLiteral("unlock"), QStringLiteral("clear")}),
               detail);

    // What the plain analysis of every pair of the window files.
    CandidateList candidates = makeCandidateList(job, program().catalogue);
    setCandidateWindow(candidates, checked.values->minRes, checked.values->maxRes);
    QuietHost quiet;
    const auto targets = makeTargetList(job, checked.texts, checked.values->dbTol, quiet);
    FUZZ_CHECK(targets, detail);
    const bool reportStarted = host.messages.contains(kWriting);
    const ExpectedReport expected = expectedReport(job, *checked.values, candidates, *targets, reportStarted);

    const QString lastMessage = host.messages.value(host.messages.size() - 1);
    QList<Question> later = host.questions.mid(1);
    bool largeAsked = false;
    if (!later.isEmpty() && later.front().text == kLargeText) {
        const Question large = later.takeFirst();
        FUZZ_CHECK(large.title == kInformation && large.buttons == Buttons::YesNo && large.preset == Answer::No,
                   detail);
        largeAsked = true;
    }
    if (largeAsked || reportStarted)
        FUZZ_CHECK(largeAsked == (expected.hits > 10000), detail + QStringLiteral("; %1 filings").arg(expected.hits));
    std::optional<std::int64_t> announcedLines;
    if (!later.isEmpty()) {
        const Question final = later.takeFirst();
        static const QRegularExpression finalText(QStringLiteral("^result\\.txt に (\\d+) 行のデータを出力しました。"
                                                                 "\\r\\nファイルを開きますか？$"));
        const QRegularExpressionMatch m = finalText.match(final.text);
        FUZZ_CHECK(m.hasMatch() && final.title == kInformation && final.buttons == Buttons::YesNo &&
                       final.preset == Answer::Yes,
                   detail + QStringLiteral("; question: ") + final.text);
        announcedLines = m.captured(1).toLongLong();
    }
    FUZZ_CHECK(later.isEmpty(), detail + QStringLiteral("; an unexpected question"));
    FUZZ_CHECK(host.opened.size() <= 1, detail);
    for (const QString &path : host.opened)
        FUZZ_CHECK(announcedLines && path == program().report, detail);

    if (reportBlocked) {
        FUZZ_CHECK(!announcedLines, detail);
        if (reportStarted)
            FUZZ_CHECK(lastMessage.startsWith(QStringLiteral("結果ファイルを書き込めませんでした: ")), detail);
        return;
    }
    FUZZ_CHECK(QFile::exists(program().report) == reportStarted, detail);
    if (!reportStarted) {
        FUZZ_CHECK(lastMessage == kStopped, detail);
        return;
    }

    QFile file(program().report);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly), detail);
    const std::optional<QStringList> lines = reportLines(file.readAll());
    FUZZ_CHECK(lines, detail + QStringLiteral("; the report ends inside a line"));
    FUZZ_CHECK(lines->size() >= 20, detail);
    FUZZ_CHECK(lines->at(17).startsWith(QStringLiteral("　　使用候補の抵抗値 [")), detail);

    // The rest of the report, from the candidate list on.
    const QStringList body = lines->mid(18);

    if (announcedLines) {
        FUZZ_CHECK(*announcedLines == lines->size(), detail + QStringLiteral("; the file holds %1").arg(lines->size()));
        FUZZ_CHECK(lines->mid(lines->size() - 5) == footer(),
                   detail + QStringLiteral("; the report ends ") + lines->mid(lines->size() - 5).join(u'|'));
        static const QRegularExpression done(QStringLiteral("^処理終了 \\(所要時間 \\d\\d:\\d\\d:\\d\\d\\)$"));
        FUZZ_CHECK(std::any_of(host.messages.begin(), host.messages.end(),
                               [](const QString &m) { return done.match(m).hasMatch(); }),
                   detail);
        if (expected.comparable) {
            const QStringList got = body.mid(0, body.size() - 5);
            for (qsizetype k = 0; k < std::max(got.size(), expected.lines.size()); ++k)
                FUZZ_CHECK(got.value(k) == expected.lines.value(k),
                           detail + QStringLiteral("; line %1 reads\n  %2\n  expected\n  %3")
                                        .arg(19 + k)
                                        .arg(got.value(k), expected.lines.value(k)));
        }
        return;
    }
    // Stopped by Break between two records: whole lines, no footer, and
    // what is there is the report's beginning.
    FUZZ_CHECK(lastMessage == kStopped, detail);
    FUZZ_CHECK(lines->last() != kRule, detail);
    if (expected.comparable) {
        FUZZ_CHECK(body.size() <= expected.lines.size(), detail);
        for (qsizetype k = 0; k < body.size(); ++k)
            FUZZ_CHECK(body[k] == expected.lines.value(k),
                       detail + QStringLiteral("; line %1 reads\n  %2\n  expected\n  %3")
                                    .arg(19 + k)
                                    .arg(body[k], expected.lines.value(k)));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Program &p = program();
    const QList<QByteArrayView> records = splitBytes(QByteArrayView(data, qsizetype(size)), kRecordSeparator);
    const SearchJob job = jobOf(records.value(0));

    // Only jobs small enough to run in a few milliseconds.
    const CheckResult checked = checkSearchJob(job);
    if (checked.values) {
        CandidateList candidates = makeCandidateList(job, p.catalogue);
        setCandidateWindow(candidates, checked.values->minRes, checked.values->maxRes);
        QuietHost quiet;
        const auto targets = makeTargetList(job, checked.texts, checked.values->dbTol, quiet);
        const std::int64_t c = candidates.candCount();
        if (c > kMaxCandidates || !targets ||
            c * c * std::int64_t(std::max<std::size_t>(targets->size(), 1)) > kMaxTests)
            return 0;
    }

    ScriptedHost host;
    bool breakBefore = false;
    bool reportBlocked = false;
    for (const char c : records.value(1)) {
        switch (c) {
        case 'O':
            host.answers << Answer::Ok;
            break;
        case 'C':
            host.answers << Answer::Cancel;
            break;
        case 'Y':
            host.answers << Answer::Yes;
            break;
        case 'N':
            host.answers << Answer::No;
            break;
        case 'B':
            breakBefore = true;
            break;
        case 'F':
            host.openSucceeds = false;
            break;
        case 'W':
            reportBlocked = true;
            break;
        case 'H':
            host.clockStep = 3600;
            break;
        default:
            if (c >= '0' && c <= '9')
                host.breakAtEvent = c - '0';
            break;
        }
    }
    host.breakFlag = breakBefore;
    host.texts = {job.ztgtText, job.zinText, job.zoutText, job.r2Text, job.r3Text, job.seriesName};

    QFile::remove(p.report);
    QDir(p.report).removeRecursively();
    if (reportBlocked)
        QDir().mkpath(p.report);

    autoCalc(job, p.catalogue, host);
    checkJob(job, host, breakBefore, reportBlocked);
    return 0;
}
