// The texts of the report: head with the topology's schematic, candidate
// list, one section per target, footer.
//
// Numbers are printed as the search files them: each analysed value passes
// through its 15-digit general text and is read back (generalValue), and that
// value is what the columns show and what the band of an impedance column is
// chosen by.

#include "search/reporttext.h"

#include "network/topology.h"
#include "value/valuetext.h"
#include "version.h"

#include <QStringList>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

// A line under construction. Records are built here, character by character,
// without the checks and calls of QString's appends.
using Line = std::u16string;

constexpr int kRuleWidth = 91;
constexpr int kSectionRuleWidth = 60;
constexpr qsizetype kListLineLimit = 60;
constexpr int kCandidateWidth = 8;
constexpr int kPercentWidth = 3;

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

// Lines 1 to 18.
QStringList headLines(const ReportInput &input)
{
    const ReportTexts &texts = input.texts;
    const Topology &pad = topology(input.attType);
    QStringList lines;
    lines.reserve(18);
    lines << ohmText(texts.ztgt) + QString::fromUtf16(pad.reportTitle) << QString() << QString();
    for (const SchematicLine &line : pad.schematic) {
        QString text = QString::fromUtf16(line.text);
        if (line.value == ShownValue::R2)
            text += ohmText(texts.r2) + QLatin1Char(')');
        else if (line.value == ShownValue::R3)
            text += ohmText(texts.r3) + QLatin1Char(')');
        lines << text;
    }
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

// Distance from the target in percent of the target, positive when the pair
// attenuates less. A 0 dB target only ever holds 0 dB records, whose
// distance is 0 (the division would have no value).
double deviationOf(double targetDB, double db)
{
    if (targetDB == 0)
        return 0;
    double a = (db * -1) / targetDB;
    a = a * 100;
    a = a - 100;
    return a * -1;
}

// The candidate text at a position of a record; a position outside the list
// (never filed by the search) shows as "?".
const QString &candidateAt(const CandidateList *candidates, std::int32_t position)
{
    static const QString unknown = QStringLiteral("?");
    if (!candidates || position < 0 || position >= candidates->candText.size())
        return unknown;
    return candidates->candText.at(position);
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
        appendColumn(text, generalValue(deviationOf(m_targetDB, db)), 4, 2);
        text += u'%';
    }

private:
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

void putLines(ReportSink &sink, const QStringList &lines)
{
    for (const QString &line : lines)
        sink.line(line);
}

} // namespace

bool generateReport(const ReportInput &input, ReportSink &sink)
{
    putLines(sink, headLines(input));
    putLines(sink, candidateLines(input.candidates));
    sink.line(QString());
    sink.line(rule(kRuleWidth));

    const std::vector<Line> aligned = alignedCandidateTexts(input.candidates);
    const QString secondName = QString::fromUtf16(topology(input.attType).secondFreeName);
    Line line;
    line.reserve(128);
    static const std::vector<TargetBucket> noTargets;
    for (const TargetBucket &bucket : input.targets ? *input.targets : noTargets) {
        sink.line(sectionHeader(bucket.targetDB));
        if (bucket.hits.empty()) {
            sink.line(noticeLine(bucket.targetDB));
            continue;
        }
        const RecordFormatter records(bucket, aligned, secondName);
        for (const Hit &hit : bucket.hits) {
            line.clear(); // keeps its capacity: no allocation per record
            records.append(line, hit);
            if (!sink.record(QStringView(line)))
                return false;
        }
    }

    putLines(sink, footerLines());
    return true;
}

bool forEachReportRecord(const ReportInput &input, const std::function<bool(const ReportRecord &)> &record)
{
    if (!input.targets)
        return true;
    ReportRecord r;
    for (const TargetBucket &bucket : *input.targets) {
        r.targetDB = bucket.targetDB;
        for (const Hit &hit : bucket.hits) {
            r.r1Text = candidateAt(input.candidates, hit.r1Pos);
            r.secondText = candidateAt(input.candidates, hit.rxPos);
            r.zin = generalValue(hit.zin);
            r.zout = generalValue(hit.zout);
            r.db = generalValue(hit.db);
            r.deviation = generalValue(deviationOf(bucket.targetDB, r.db));
            if (!record(r))
                return false;
        }
    }
    return true;
}
