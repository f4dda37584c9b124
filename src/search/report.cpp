// The report is built line by line by the formatters below and either
// collected (reportLines) or encoded and written as it goes
// (writeResultReport). The writer streams: head, candidate list and section
// headers go out without a pause; before a record it yields to the window at
// most every few milliseconds, so a Break press is seen promptly without
// paying for an event loop pass per record, and a stop leaves exactly the
// lines written so far.
//
// Numbers are printed as the search files them: each analysed value passes
// through its 15-digit general text and is read back, and that value is what
// the columns show and what the band of an impedance column is chosen by.

#include "search/report.h"

#include "settings/fileio.h"
#include "value/valuetext.h"
#include "version.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>

namespace {

// A line under construction. Records are built here, character by character,
// without the checks and calls of QString's appends.
using Line = std::u16string;

constexpr int kRuleWidth = 91;
constexpr int kSectionRuleWidth = 60;
constexpr qsizetype kListLineLimit = 60;
constexpr int kCandidateWidth = 8;
constexpr int kPercentWidth = 3;
constexpr qint64 kYieldIntervalMs = 10;
constexpr qsizetype kWriteChunk = 64 * 1024;
constexpr std::int64_t kProgressEvery = 100;

const QString kTitleL = QStringLiteral(" インピーダンス Ｌ型アッテネータ組み合わせリスト");
const QString kTitlePi = QStringLiteral(" インピーダンス π型アッテネータ組み合わせリスト");
const QString kTitleT = QStringLiteral(" インピーダンス Ｔ型アッテネータ組み合わせリスト");
const QString kTitleBT = QStringLiteral(" インピーダンス ブリッジＴ型アッテネータ組み合わせリスト");

const QString kWritingMessage = QStringLiteral("結果の集計・出力中");
const QString kStoppedMessage = QStringLiteral("処理中断");

QString rule(int width)
{
    return QString(width, QLatin1Char('-'));
}

// The last `width` characters of blanks joined with `text`; a longer text is
// kept whole rather than losing its leading characters.
QString rightAligned(const QString &text, int width)
{
    if (text.size() >= width)
        return text;
    return QString(width - text.size(), QLatin1Char(' ')) + text;
}

// A typed resistance as the report shows it. StrOhm cannot read a text like
// "1500K" (unit letter after a number above 999), which the job's checks
// admit; then the ohms that ValOhm reads are shown instead ("1.5MΩ"). A text
// that neither can read is printed as typed.
QString ohmText(const QString &typed)
{
    if (const auto text = StrOhm(typed))
        return *text;
    if (const auto ohms = ValOhm(typed)) {
        if (const auto text = StrOhm(*ohms))
            return *text;
    }
    return typed;
}

// What ParseNumber(NumberText(x)) gives: the value of x's general text (15
// significant digits, correctly rounded) read back, without building the two
// texts; a record needs four of these, and the texts would cost more than the
// rest of the record. The 15 digits form an integer M below 2^53 and the
// power of ten is exact up to 10^22, so the one division (or product) rounds
// M·10^k to the nearest double, as reading the text does. Values far outside
// anything a pad yields take the texts themselves.
double generalValue(double x)
{
    static constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                              1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    if (x == 0)
        return 0; // "0", negative zero included
    const double magnitude = std::fabs(x);
    if (magnitude >= 1e-7 && magnitude < 1e37) {
        // "d.dddddddddddddde±X..": 15 significant digits, correctly rounded.
        char buffer[32];
        const char *end =
            std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14).ptr;
        std::uint64_t mantissa = std::uint64_t(buffer[0] - '0');
        for (int k = 2; k < 16; ++k)
            mantissa = mantissa * 10 + std::uint64_t(buffer[k] - '0');
        int exponent = 0;
        std::from_chars(buffer + (buffer[17] == '+' ? 18 : 17), end, exponent);
        const int shift = exponent - 14;
        if (shift >= -22 && shift <= 22) {
            const double digits = double(mantissa);
            const double value = shift >= 0 ? digits * kPowersOfTen[shift] : digits / kPowersOfTen[-shift];
            return x < 0 ? -value : value;
        }
    }
    if (!std::isfinite(x))
        return x; // no text reads back as an infinity: the column shows its own text
    const QString text = NumberText(x);
    return ParseNumber(text).value_or(LeadingNumber(text));
}

// Appends FormatFixed(v, width, decimals, round on, blank padding) for a v
// that already is a general-text value, so that FormatFixed's first step (the
// general text read back) gives v again. Same arithmetic, in the same order,
// but without temporary texts, and the integer field widens instead of
// losing leading digits or its minus sign; a 64-bit integer part also takes
// the impedances of 2^31 ohms and more that FormatFixed refuses. Whenever the
// value fits, the text is FormatFixed's.
void appendColumn(Line &out, double v, int width, int decimals)
{
    static constexpr double kPowers[] = {1, 10, 100, 1000, 10000};
    const double p = decimals >= 0 && decimals < 5 ? kPowers[decimals] : std::pow(10.0, decimals);
    double a = v * p;
    const bool negative = a < 0;
    if (negative)
        a = -a;
    const double q = (a + 0.5) / p;
    const double whole = std::trunc(q);
    if (!(whole < 9.0e18)) { // not finite, or no integer type holds it
        const QString text = rightAligned(NumberText(v), width);
        out.append(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size()));
        return;
    }
    const auto integer = static_cast<std::uint64_t>(whole);
    const double fractionDigits = std::trunc(p * (q - whole));
    const auto fraction = static_cast<std::uint64_t>(fractionDigits > 0 ? fractionDigits : 0);

    char digits[24];
    int count = 0;
    std::uint64_t rest = integer;
    do {
        digits[count++] = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    for (int used = count + (negative ? 1 : 0); used < width; ++used)
        out += u' ';
    if (negative)
        out += u'-';
    while (count > 0)
        out += char16_t(digits[--count]);
    if (decimals <= 0)
        return;

    // The last `decimals` characters of zeros joined with the fraction digits.
    out += u'.';
    rest = fraction;
    do {
        digits[count++] = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0 && count < int(sizeof digits));
    for (int k = count; k < decimals; ++k)
        out += u'0';
    for (int k = std::min(count, decimals) - 1; k >= 0; --k)
        out += char16_t(digits[k]);
}

// A report column of any number: its general-text value, then the column.
QString column(double x, int width, int decimals)
{
    Line text;
    appendColumn(text, generalValue(x), width, decimals);
    return QString::fromStdU16String(text);
}

// Impedance column: the band of the value sets width and decimals so that a
// value inside it fills 8 characters.
void appendImpedance(Line &out, double v)
{
    if (v >= 0 && v < 10)
        appendColumn(out, v, 3, 4);
    else if (v >= 10 && v < 100)
        appendColumn(out, v, 4, 3);
    else if (v >= 100 && v < 1000)
        appendColumn(out, v, 5, 2);
    else if (v >= 1000 && v < 10000)
        appendColumn(out, v, 6, 1);
    else
        appendColumn(out, v, 8, 0);
}

// Whole percent of a tolerance fraction, right-aligned in 3 characters.
QString percentField(double fraction)
{
    return rightAligned(NumberText(fraction * 100), kPercentWidth);
}

QString title(AttType type)
{
    switch (type) {
    case AttType::L:
        return kTitleL;
    case AttType::Pi:
        return kTitlePi;
    case AttType::T:
        return kTitleT;
    case AttType::BridgedT:
        return kTitleBT;
    }
    return kTitleL;
}

QString secondResistorName(AttType type)
{
    switch (type) {
    case AttType::L:
    case AttType::Pi:
        return QStringLiteral("R2");
    case AttType::T:
        return QStringLiteral("R3");
    case AttType::BridgedT:
        return QStringLiteral("R4");
    }
    return QStringLiteral("R2");
}

// Lines 4 to 12: the topology's schematic with the resistors the search kept
// fixed.
QStringList schematic(AttType type, const ReportTexts &texts)
{
    switch (type) {
    case AttType::L:
        return {QString(),
                QStringLiteral(" >-----R1--+----------->"),
                QStringLiteral("           |"),
                QStringLiteral("           R2"),
                QStringLiteral("           |"),
                QStringLiteral("          ---"),
                QStringLiteral("          ///"),
                QString(),
                QString()};
    case AttType::Pi:
        return {QString(),
                QStringLiteral(" >-----+---R1--+------->"),
                QStringLiteral("       |       |"),
                QStringLiteral("       R2      R3"),
                QStringLiteral("       |       |"),
                QStringLiteral("      ---     ---"),
                QStringLiteral("      ///     ///   (R3 = ") + ohmText(texts.r3) + QLatin1Char(')'),
                QString(),
                QString()};
    case AttType::T:
        return {QString(),
                QStringLiteral(" >-----R1--+---R2----->"),
                QStringLiteral("           |"),
                QStringLiteral("           R3"),
                QStringLiteral("           |"),
                QStringLiteral("          ---"),
                QStringLiteral("          ///       (R2 = ") + ohmText(texts.r2) + QLatin1Char(')'),
                QString(),
                QString()};
    case AttType::BridgedT:
        return {QStringLiteral("    +------R1-----+"),
                QStringLiteral("    |             |"),
                QStringLiteral(" >--+--R2--+--R3--+--->"),
                QStringLiteral("           |"),
                QStringLiteral("           R4"),
                QStringLiteral("           |"),
                QStringLiteral("          ---       (R2 = ") + ohmText(texts.r2) + QLatin1Char(')'),
                QStringLiteral("          ///       (R3 = ") + ohmText(texts.r3) + QLatin1Char(')'),
                QString()};
    }
    return {};
}

QStringList headLines(const ReportInput &input)
{
    const ReportTexts &texts = input.texts;
    QStringList lines;
    lines.reserve(18);
    lines << ohmText(texts.ztgt) + title(input.attType) << QString() << QString();
    lines << schematic(input.attType, texts);
    lines << QStringLiteral("　　基準入力Ｚ　　  : ") + ohmText(texts.zin);
    lines << QStringLiteral("　　基準出力Ｚ　　  : ") + ohmText(texts.zout);
    lines << QStringLiteral("　　仕上がりdB誤差  : ±") + percentField(input.dbTol) + QLatin1Char('%');
    lines << QStringLiteral("　　目標Ｚ値誤差　  : ±") + percentField(input.zTol) + QLatin1Char('%');
    lines << QString();
    lines << QStringLiteral("　　使用候補の抵抗値 [") + texts.seriesName + QStringLiteral("]:");
    return lines;
}

// Every line but the last ends with ","; a line is closed as soon as it
// passes 60 characters.
QStringList candidateLines(const CandidateList *candidates)
{
    QStringList lines;
    if (!candidates)
        return lines;
    // A window reaching past the list prints what the list holds.
    const std::int32_t lo = std::max<std::int32_t>(candidates->candLo, 0);
    const std::int32_t hi = std::int32_t(std::min<qsizetype>(candidates->candHi, candidates->candText.size() - 1));
    QString line;
    for (std::int32_t i = lo; i <= hi; ++i) {
        if (line.isEmpty())
            line = QStringLiteral("　　　") + candidates->candText.at(i);
        else
            line += QStringLiteral(", ") + candidates->candText.at(i);
        if (line.size() > kListLineLimit && i != hi) {
            lines << line + QLatin1Char(',');
            line.clear();
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

QString sectionHeader(double targetDB)
{
    // Ideal voltage ratio of the target in percent, with e as a literal.
    const double ratio = 100 / std::pow(2.71828182845905, targetDB * std::log(10.0) / 20);
    return QLatin1Char('*') + column(-targetDB, 4, 1) + QStringLiteral("dB (Vout/Vin=") + column(ratio, 3, 4) +
           QStringLiteral("%) ") + rule(kSectionRuleWidth);
}

QString noticeLine(double targetDB)
{
    return column(-targetDB, 5, 1) + QStringLiteral("dB can not match these pattern.");
}

// Record lines of one section; the parts that do not change within a section
// are built once.
class RecordFormatter
{
public:
    RecordFormatter(const TargetBucket &bucket, const std::vector<Line> &alignedText, const QString &secondName)
        : m_targetDB(bucket.targetDB), m_alignedText(alignedText),
          m_head((column(-bucket.targetDB, 5, 1) + QStringLiteral("dB → R1=")).toStdU16String()),
          m_second((QStringLiteral(", ") + secondName + QLatin1Char('=')).toStdU16String())
    {
    }

    // Appends the record line of `hit` to `text`.
    void append(Line &text, const Hit &hit) const
    {
        // The values as filed: the band of an impedance column is chosen by
        // the value that is printed.
        const double zin = generalValue(hit.zin);
        const double zout = generalValue(hit.zout);
        const double db = generalValue(hit.db);
        text += m_head;
        text += aligned(hit.r1Pos);
        text += m_second;
        text += aligned(hit.rxPos);
        text += u", Zin=";
        appendImpedance(text, zin);
        text += u", Zout=";
        appendImpedance(text, zout);
        text += u", ";
        appendColumn(text, db, 3, 4);
        text += u"[dB] ";
        appendColumn(text, generalValue(deviation(db)), 4, 2);
        text += u'%';
    }

private:
    // Distance from the target in percent of the target, positive when the
    // pair attenuates less. A 0 dB target only ever holds 0 dB records, whose
    // distance is 0 (the division would have no value).
    double deviation(double db) const
    {
        if (m_targetDB == 0)
            return 0;
        double a = (db * -1) / m_targetDB;
        a = a * 100;
        a = a - 100;
        return a * -1;
    }

    const Line &aligned(std::int32_t position) const
    {
        static const Line unknown = rightAligned(QStringLiteral("?"), kCandidateWidth).toStdU16String();
        if (position < 0 || std::size_t(position) >= m_alignedText.size())
            return unknown;
        return m_alignedText[std::size_t(position)];
    }

    double m_targetDB;
    const std::vector<Line> &m_alignedText;
    Line m_head;
    Line m_second;
};

std::vector<Line> alignedCandidateTexts(const CandidateList *candidates)
{
    std::vector<Line> aligned;
    if (!candidates)
        return aligned;
    aligned.reserve(std::size_t(candidates->candText.size()));
    for (const QString &text : candidates->candText)
        aligned.push_back(rightAligned(text, kCandidateWidth).toStdU16String());
    return aligned;
}

QStringList footerLines()
{
    return {
        QString(), rule(kRuleWidth),
        QStringLiteral(" Output by Ohmix.exe Ver %1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision),
        QString::fromUtf16(kCreditText), rule(kRuleWidth)};
}

// Shift_JIS (code page 932) bytes. ASCII goes out as it is; any other
// character is encoded once and remembered. A character the code page
// cannot hold becomes "?": the converter's own substitute would be a
// double-byte mark that no reader shows as a question mark, and its
// nearest-match fallbacks (a yen sign for a backslash) would change the text.
class Cp932Encoder
{
public:
    bool isValid() const { return QStringEncoder("CP932").isValid(); }

    void append(QByteArray &out, QStringView text)
    {
        // Code page 932 needs at most two bytes per UTF-16 unit.
        const qsizetype start = out.size();
        out.resize(start + 2 * text.size());
        char *const begin = out.data();
        char *p = begin + start;
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = text[i].unicode();
            if (c < 0x80) {
                *p++ = char(c);
                continue;
            }
            char32_t codePoint = c;
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
                codePoint = QChar::surrogateToUcs4(c, text[i + 1].unicode());
                ++i;
            }
            const QByteArray &bytes = bytesOf(codePoint);
            for (const char b : bytes)
                *p++ = b;
        }
        out.resize(p - begin);
    }

private:
    const QByteArray &bytesOf(char32_t codePoint)
    {
        auto it = m_cache.constFind(codePoint);
        if (it == m_cache.constEnd())
            it = m_cache.insert(codePoint, encode(codePoint));
        return *it;
    }

    static QByteArray encode(char32_t codePoint)
    {
        const QByteArray unencodable(1, '?');
        if (QChar::isSurrogate(codePoint))
            return unencodable; // a lone half of a pair is no character
        const QString character = QString::fromUcs4(&codePoint, 1);
        QStringEncoder encoder("CP932");
        const QByteArray bytes = encoder(character);
        if (encoder.hasError() || bytes.isEmpty())
            return unencodable;
        QStringDecoder decoder("CP932");
        const QString back = decoder(bytes);
        if (decoder.hasError() || back != character)
            return unencodable;
        return bytes;
    }

    QHash<char32_t, QByteArray> m_cache;
};

// The report file, written in place. Lines are encoded into a buffer that
// goes to the file in chunks and before every yield, so that whatever the
// window may see of the file is whole lines.
class ReportFile
{
public:
    explicit ReportFile(const QString &path) : m_file(path) {}

    bool open()
    {
        if (!m_encoder.isValid()) {
            m_reason = QStringLiteral("Shift_JIS (CP932) への変換が使えません");
            return false;
        }
        // Unbuffered: the lines are buffered here already, and a write to
        // the system must fail where it fails, with its reason.
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered)) {
            m_reason = reasonText(m_file.errorString());
            return false;
        }
        m_buffer.reserve(kWriteChunk + 1024);
        return true;
    }

    void write(QStringView line)
    {
        m_encoder.append(m_buffer, line);
        m_buffer += "\r\n";
        ++m_lineCount;
        if (m_buffer.size() >= kWriteChunk)
            flush();
    }

    void write(const QStringList &lines)
    {
        for (const QString &line : lines)
            write(line);
    }

    // Hands the buffered lines to the system. False once any write failed.
    bool flush()
    {
        if (m_failed)
            return false;
        if (!m_buffer.isEmpty()) {
            QString why;
            if (!writeAll(m_file, m_buffer, &why))
                fail(why);
            m_buffer.clear();
        }
        if (!m_failed && !m_file.flush())
            fail();
        return !m_failed;
    }

    bool close()
    {
        flush();
        m_file.close();
        if (!m_failed && m_file.error() != QFileDevice::NoError)
            fail();
        return !m_failed;
    }

    bool failed() const { return m_failed; }
    std::int64_t lineCount() const { return m_lineCount; }
    QString reason() const { return m_reason; }

private:
    void fail(const QString &why = QString())
    {
        if (!m_failed)
            m_reason = why.isEmpty() ? reasonText(m_file.errorString()) : why;
        m_failed = true;
    }

    QFile m_file;
    Cp932Encoder m_encoder;
    QByteArray m_buffer;
    std::int64_t m_lineCount = 0;
    bool m_failed = false;
    QString m_reason;
};

QString failureText(const QString &path, const QString &reason)
{
    return QStringLiteral("結果ファイルを書き込めませんでした: ") + QDir::toNativeSeparators(path) +
           QStringLiteral(" (") + reason + QLatin1Char(')');
}

QString progressText(std::int64_t remaining, const QString &elapsed)
{
    return QStringLiteral("結果の集計・出力中 　残り:") + QString::number(remaining) + QStringLiteral(" / 経過時間") +
           elapsed;
}

ReportOutcome endWithFailure(ReportFile &file, const QString &path, SearchHost &host)
{
    file.close();
    ReportOutcome outcome;
    outcome.end = ReportEnd::Failed;
    outcome.lineCount = file.lineCount();
    outcome.failure = failureText(path, file.reason());
    host.setMessage(outcome.failure);
    return outcome;
}

} // namespace

ReportOutcome writeResultReport(const ReportInput &input, SearchHost &host, std::int64_t &hitCount)
{
    host.setMessage(kWritingMessage);
    host.setBusy(true);

    ReportFile file(input.path);
    if (!file.open())
        return endWithFailure(file, input.path, host);

    file.write(headLines(input));
    file.write(candidateLines(input.candidates));
    file.write(QString());
    file.write(rule(kRuleWidth));

    const std::vector<Line> aligned = alignedCandidateTexts(input.candidates);
    const QString secondName = secondResistorName(input.attType);
    QElapsedTimer sinceYield; // invalid until the first record: that one always yields
    std::int64_t progressShown = 0;
    std::int64_t progressDue = 0;
    Line line;
    line.reserve(128);

    static const std::vector<TargetBucket> noTargets;
    for (const TargetBucket &bucket : input.targets ? *input.targets : noTargets) {
        file.write(sectionHeader(bucket.targetDB));
        if (bucket.hits.empty()) {
            file.write(noticeLine(bucket.targetDB));
            continue;
        }
        const RecordFormatter records(bucket, aligned, secondName);
        for (const Hit &hit : bucket.hits) {
            if (!sinceYield.isValid() || sinceYield.elapsed() >= kYieldIntervalMs) {
                if (progressDue != progressShown) {
                    host.setMessage(progressText(progressDue, elapsedText(input.searchStart, host.now())));
                    progressShown = progressDue;
                }
                if (!file.flush())
                    return endWithFailure(file, input.path, host);
                host.processEvents();
                sinceYield.start();
                if (host.breakRequested()) {
                    host.setMessage(kStoppedMessage);
                    if (!file.close())
                        return endWithFailure(file, input.path, host);
                    return {ReportEnd::Stopped, file.lineCount(), QString()};
                }
            }
            line.clear(); // keeps its capacity: no allocation per record
            records.append(line, hit);
            file.write(QStringView(line));
            if (file.failed())
                return endWithFailure(file, input.path, host);
            --hitCount;
            if (hitCount > 0 && hitCount % kProgressEvery == 0)
                progressDue = hitCount;
        }
    }

    file.write(footerLines());
    if (!file.close())
        return endWithFailure(file, input.path, host);
    return {ReportEnd::Written, file.lineCount(), QString()};
}

QStringList reportLines(const ReportInput &input)
{
    QStringList lines = headLines(input);
    lines << candidateLines(input.candidates) << QString() << rule(kRuleWidth);
    const std::vector<Line> aligned = alignedCandidateTexts(input.candidates);
    const QString secondName = secondResistorName(input.attType);
    if (input.targets) {
        for (const TargetBucket &bucket : *input.targets) {
            lines << sectionHeader(bucket.targetDB);
            if (bucket.hits.empty()) {
                lines << noticeLine(bucket.targetDB);
                continue;
            }
            const RecordFormatter records(bucket, aligned, secondName);
            Line line;
            for (const Hit &hit : bucket.hits) {
                line.clear();
                records.append(line, hit);
                lines << QString::fromStdU16String(line);
            }
        }
    }
    lines << footerLines();
    return lines;
}
