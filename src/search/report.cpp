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
#include <cmath>

namespace {

constexpr int kRuleWidth = 91;
constexpr int kSectionRuleWidth = 60;
constexpr qsizetype kListLineLimit = 60;
constexpr int kCandidateWidth = 8;
constexpr int kPercentWidth = 3;
constexpr qint64 kYieldIntervalMs = 10;
constexpr qsizetype kWriteChunk = 64 * 1024;
constexpr std::int64_t kProgressEvery = 100;
// The padding FormatFixed builds is 20 characters; every report field is
// narrower, so a 20-wide call shows the whole integer part.
constexpr std::int16_t kWideField = 20;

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

// FormatFixed's steps with a 64-bit integer part, for the values whose
// integer part leaves the 32-bit range (impedances of 2^31 Ω and more, which
// a wide impedance tolerance can file).
QString wideIntegerFixed(double value, int width, int decimals)
{
    const double v = LeadingNumber(NumberText(value));
    if (!std::isfinite(v))
        return rightAligned(NumberText(v), width);
    const double p = std::pow(10.0, decimals);
    double a = v * p;
    const bool negative = a < 0;
    if (negative)
        a = -a;
    const double q = (a + 0.5) / p;
    const double whole = std::trunc(q);
    const auto fraction = static_cast<std::int64_t>(std::trunc(p * (q - whole)));
    QString field = QString::number(whole, 'f', 0);
    if (negative)
        field.prepend(QLatin1Char('-'));
    field = rightAligned(field, width);
    if (decimals == 0)
        return field;
    return field + QLatin1Char('.') + QString::number(fraction).rightJustified(decimals, QLatin1Char('0'));
}

// A rounded, blank-padded FormatFixed column that widens instead of dropping
// leading digits or the minus sign. Whenever the value fits, the text is
// exactly FormatFixed(value, width, decimals, true, false): both keep the
// tail of the same blank-padded integer field.
QString column(double value, std::int16_t width, std::int16_t decimals)
{
    const auto wide = FormatFixed(value, kWideField, decimals, true, false);
    if (!wide)
        return wideIntegerFixed(value, width, decimals);
    const qsizetype tail = decimals > 0 ? decimals + 1 : 0;
    const qsizetype integerField = wide->size() - tail;
    qsizetype firstUsed = 0;
    while (firstUsed < integerField && wide->at(firstUsed) == QLatin1Char(' '))
        ++firstUsed;
    const qsizetype keep = std::max<qsizetype>(width, integerField - firstUsed);
    return wide->right(keep + tail);
}

// The value that the search files for an analysis result: its general text,
// read back.
double filedValue(double analysed)
{
    const QString text = NumberText(analysed);
    return ParseNumber(text).value_or(LeadingNumber(text));
}

// Impedance column: the band of the value sets width and decimals so that a
// value inside it fills 8 characters.
QString impedanceColumn(double v)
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

QString candidateText(const CandidateList &candidates, std::int32_t position)
{
    if (position < 0 || position >= candidates.candText.size())
        return QStringLiteral("?"); // a position the list does not hold: shown, never read past the list
    return candidates.candText.at(position);
}

// Every line but the last ends with ","; a line is closed as soon as it
// passes 60 characters.
QStringList candidateLines(const CandidateList *candidates)
{
    QStringList lines;
    if (!candidates)
        return lines;
    QString line;
    for (std::int32_t i = candidates->candLo; i <= candidates->candHi; ++i) {
        if (line.isEmpty())
            line = QStringLiteral("　　　") + candidateText(*candidates, i);
        else
            line += QStringLiteral(", ") + candidateText(*candidates, i);
        if (line.size() > kListLineLimit && i != candidates->candHi) {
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
    RecordFormatter(const TargetBucket &bucket, const std::vector<QString> &alignedText, const QString &secondName)
        : m_targetDB(bucket.targetDB), m_alignedText(alignedText),
          m_head(column(-bucket.targetDB, 5, 1) + QStringLiteral("dB → R1=")),
          m_second(QStringLiteral(", ") + secondName + QLatin1Char('='))
    {
    }

    QString line(const Hit &hit) const
    {
        const double zin = filedValue(hit.zin);
        const double zout = filedValue(hit.zout);
        const double db = filedValue(hit.db);
        QString text;
        text.reserve(96);
        text += m_head;
        text += aligned(hit.r1Pos);
        text += m_second;
        text += aligned(hit.rxPos);
        text += QStringLiteral(", Zin=");
        text += impedanceColumn(zin);
        text += QStringLiteral(", Zout=");
        text += impedanceColumn(zout);
        text += QStringLiteral(", ");
        text += column(db, 3, 4);
        text += QStringLiteral("[dB] ");
        text += column(deviation(db), 4, 2);
        text += QLatin1Char('%');
        return text;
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

    const QString &aligned(std::int32_t position) const
    {
        static const QString unknown = rightAligned(QStringLiteral("?"), kCandidateWidth);
        if (position < 0 || std::size_t(position) >= m_alignedText.size())
            return unknown;
        return m_alignedText[std::size_t(position)];
    }

    double m_targetDB;
    const std::vector<QString> &m_alignedText;
    QString m_head;
    QString m_second;
};

std::vector<QString> alignedCandidateTexts(const CandidateList *candidates)
{
    std::vector<QString> aligned;
    if (!candidates)
        return aligned;
    aligned.reserve(std::size_t(candidates->candText.size()));
    for (const QString &text : candidates->candText)
        aligned.push_back(rightAligned(text, kCandidateWidth));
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
        const qsizetype n = text.size();
        for (qsizetype i = 0; i < n; ++i) {
            const char16_t c = text[i].unicode();
            if (c < 0x80) {
                out += char(c);
                continue;
            }
            char32_t codePoint = c;
            if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
                codePoint = QChar::surrogateToUcs4(c, text[i + 1].unicode());
                ++i;
            }
            out += bytesOf(codePoint);
        }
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
            m_reason = QStringLiteral("Shift_JIS (CP932) encoder not available");
            return false;
        }
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            m_reason = m_file.errorString();
            return false;
        }
        m_buffer.reserve(kWriteChunk + 1024);
        return true;
    }

    void write(const QString &line)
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
            if (m_file.write(m_buffer) != m_buffer.size())
                fail();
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
    void fail()
    {
        if (!m_failed)
            m_reason = m_file.errorString();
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

    const std::vector<QString> aligned = alignedCandidateTexts(input.candidates);
    const QString secondName = secondResistorName(input.attType);
    QElapsedTimer sinceYield; // invalid until the first record: that one always yields
    std::int64_t progressShown = 0;
    std::int64_t progressDue = 0;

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
            file.write(records.line(hit));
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
    const std::vector<QString> aligned = alignedCandidateTexts(input.candidates);
    const QString secondName = secondResistorName(input.attType);
    if (input.targets) {
        for (const TargetBucket &bucket : *input.targets) {
            lines << sectionHeader(bucket.targetDB);
            if (bucket.hits.empty()) {
                lines << noticeLine(bucket.targetDB);
                continue;
            }
            const RecordFormatter records(bucket, aligned, secondName);
            for (const Hit &hit : bucket.hits)
                lines << records.line(hit);
        }
    }
    lines << footerLines();
    return lines;
}
