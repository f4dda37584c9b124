// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The texts of the report: head with the topology's schematic, candidate
// list, one section per target, footer.
//
// Numbers are printed as the search files them: each analysed value passes
// through its 15-digit general text and is read back (generalValue), and that
// value is what the columns show and what the band of an impedance column is
// chosen by.
//
// Records are the bulk of a large report, so they are put together in the
// sink's own form: for the file, code page 932 bytes, the pieces that repeat
// encoded once per report and the numbers written as ASCII, so that a record
// costs no encoding and no text of its own.

#include "search/reporttext.h"

#include "network/topology.h"
#include "settings/textencoding.h"
#include "value/valuetext.h"
#include "version.h"

#include <QStringList>

#include <algorithm>
#include <cstring>
#include <functional>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

namespace {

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

// Width and decimals of an impedance column: the band of the value, so that
// a value inside it fills 8 characters.
struct ColumnShape
{
    int width;
    int decimals;
};

constexpr ColumnShape impedanceShape(double v)
{
    if (v >= 0 && v < 10)
        return {3, 4};
    if (v >= 10 && v < 100)
        return {4, 3};
    if (v >= 100 && v < 1000)
        return {5, 2};
    if (v >= 1000 && v < 10000)
        return {6, 1};
    return {8, 0};
}


// A line under construction. Records are built here, character by character,
// without the checks and calls of QString's appends.
using Line = std::u16string;

constexpr char16_t kOhmSign = u'Ω';

// `text` in code page 932 bytes.
std::string encodedText(Cp932Encoder &encoder, QStringView text)
{
    QByteArray bytes;
    encoder.append(bytes, text);
    return bytes.toStdString();
}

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

// Whole percent of a tolerance fraction, right-aligned in 3 characters.
QString percentField(double fraction)
{
    return rightAligned(NumberText(fraction * 100), kPercentWidth);
}

// Lines 1 to 18.
QStringList headLines(const ReportInput &input)
{
    const ReportTexts &texts = input.texts;
    QStringList lines;
    lines.reserve(18);
    lines << ohmText(texts.ztgt) + QString::fromUtf16(formReportTitle(input.attType, input.form)) << QString()
          << QString();
    for (const SchematicLine &line : formSchematic(input.attType, input.form)) {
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

// A text's ASCII characters appended to a line of either form.
void appendAscii(QString &line, std::string_view ascii)
{
    line.append(QLatin1StringView(ascii.data(), qsizetype(ascii.size())));
}
void appendAscii(std::string &line, std::string_view ascii)
{
    line.append(ascii);
}

// The lines of a list of texts lo .. hi, in either form: `start` is what
// opens a line, `append(line, k)` appends text k and gives its length in
// characters, `put(line)` takes a line made. Every line but the last ends
// with ","; a line is closed as soon as it passes 60 characters.
template <class Line, class Append, class Put>
void listLines(qsizetype lo, qsizetype hi, const Line &start, qsizetype startLength, const Append &append,
               const Put &put)
{
    // Each line made in room for a long one: no text of its own per entry.
    constexpr qsizetype kRoom = 2 * kListLineLimit;
    Line line;
    qsizetype length = 0; // in characters; 0 until a line is begun
    for (qsizetype i = lo; i <= hi; ++i) {
        if (length == 0) {
            line.reserve(kRoom);
            line.append(start);
            length = startLength;
        } else {
            appendAscii(line, ", ");
            length += 2;
        }
        length += append(line, i);
        if (length > kListLineLimit && i != hi) {
            appendAscii(line, ",");
            put(std::move(line));
            line = Line();
            length = 0;
        }
    }
    if (length != 0)
        put(std::move(line));
}

QStringList listLines(const QStringList &texts, qsizetype lo, qsizetype hi)
{
    QStringList lines;
    lines.reserve((hi - lo + 1) / 4 + 1);
    const QString start = QStringLiteral("　　　");
    listLines<QString>(
        lo, hi, start, start.size(),
        [&texts](QString &line, qsizetype k) {
            line.append(texts.at(k));
            return texts.at(k).size();
        },
        [&lines](QString &&line) { lines << std::move(line); });
    return lines;
}

// The two-part candidates are too many to list one by one (some 12 000 of
// E24 from 10 Ω to 1 MΩ): the list names the single values they are made
// of, and one line after it their kinds and number.
QString twoPartLine(const CandidateList &candidates)
{
    return QStringLiteral("　　２本組の候補 [直列(+) ") + QString::number(candidates.seriesPairs) +
           QStringLiteral(", 並列(//) ") + QString::number(candidates.parallelPairs) + QStringLiteral("]");
}

// The window of a list of single values; one reaching past the list
// prints what the list holds.
std::pair<std::int32_t, std::int32_t> listedWindow(const CandidateList &candidates)
{
    return {std::max<std::int32_t>(candidates.candLo, 0),
            std::min<std::int32_t>(candidates.candHi, candidates.positionCount() - 1)};
}

QStringList candidateLines(const CandidateList *candidates)
{
    if (!candidates)
        return {};
    if (candidates->combined()) {
        QStringList lines = listLines(candidates->partText, 0, candidates->partText.size() - 1);
        lines << twoPartLine(*candidates);
        return lines;
    }
    const auto [lo, hi] = listedWindow(*candidates);
    if (!candidates->shownTexts)
        return listLines(candidates->candText, lo, hi);
    QStringList lines;
    const QString start = QStringLiteral("　　　");
    const ShownTexts &texts = *candidates->shownTexts;
    listLines<QString>(
        lo, hi, start, start.size(),
        [&texts](QString &line, qsizetype k) {
            const std::string_view ascii = texts.ascii(std::int32_t(k));
            appendAscii(line, ascii);
            line.append(QChar(kOhmSign));
            return qsizetype(ascii.size()) + 1;
        },
        [&lines](QString &&line) { lines << std::move(line); });
    return lines;
}

// The same lines into a sink that takes bytes, where the list's texts are
// kept in one piece: each text's characters and the encoded "Ω", without
// a text of its own. False where the lines are left to candidateLines.
bool putCandidateBytes(const CandidateList *candidates, ReportSink &sink, Cp932Encoder &encoder)
{
    if (!candidates || candidates->combined() || !candidates->shownTexts)
        return false;
    const auto [lo, hi] = listedWindow(*candidates);
    const ShownTexts &texts = *candidates->shownTexts;
    const std::string start = encodedText(encoder, u"　　　");
    const std::string ohm = encodedText(encoder, QStringView(&kOhmSign, 1));
    listLines<std::string>(
        lo, hi, start, 3,
        [&texts, &ohm](std::string &line, qsizetype k) {
            const std::string_view ascii = texts.ascii(std::int32_t(k));
            line.append(ascii);
            line.append(ohm);
            return qsizetype(ascii.size()) + 1;
        },
        [&sink](std::string &&line) { sink.lineBytes(line); });
    return true;
}

// The width of the records' resistor columns: 8, in which every single
// value of a series fits; for a job with two-part values that of its
// longest candidate text, so that the columns after them stay aligned
// through the whole report (every record line of it is then longer by the
// same number of characters, twice the width beyond 8).
int candidateWidth(const CandidateList *candidates)
{
    int width = kCandidateWidth;
    if (!candidates || !candidates->combined())
        return width;
    const std::int32_t lo = std::max<std::int32_t>(candidates->candLo, 0);
    const std::int32_t hi = std::min<std::int32_t>(candidates->candHi, candidates->positionCount() - 1);
    // The window of the whole list, as it is made: its longest text is known.
    if (lo <= 1 && hi == candidates->positionCount() - 1) {
        width = std::max(width, int(candidates->longestText));
        if (lo == 0)
            width = std::max(width, int(candidates->textLengthAt(0)));
        return width;
    }
    for (std::int32_t i = lo; i <= hi; ++i)
        width = std::max(width, int(candidates->textLengthAt(i)));
    return width;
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

// A record's pieces in the form the sink takes: UTF-16 text, or the bytes of
// code page 932. The numbers and the literals between them are ASCII, the
// same characters in either.
template <class Text> struct RecordText;

template <> struct RecordText<Line>
{
    Cp932Encoder *encoder = nullptr;
    Line operator()(QStringView text) const { return text.toString().toStdU16String(); }
};

template <> struct RecordText<std::string>
{
    Cp932Encoder *encoder = nullptr;
    std::string operator()(QStringView text) const { return encodedText(*encoder, text); }
};

// Room after every piece a record is put together from, and after the
// record itself: a short piece is copied in one step of this fixed size
// (reading and writing past its end within the room), not character by
// character nor through a call.
constexpr std::size_t kCopyRoom = 32;

template <class Char> Char *copyPiece(Char *to, const Char *from, std::size_t size)
{
    if (size <= kCopyRoom)
        std::memcpy(to, from, kCopyRoom * sizeof(Char));
    else
        std::memcpy(to, from, size * sizeof(Char));
    return to + size;
}

// A piece of fixed text, with the room after it.
template <class Text> class Piece
{
public:
    using Char = typename Text::value_type;
    explicit Piece(Text text) : m_size(text.size()), m_chars(std::move(text)) { m_chars.resize(m_size + kCopyRoom); }
    std::size_t size() const { return m_size; }
    Char *putAt(Char *to) const { return copyPiece(to, m_chars.data(), m_size); }

private:
    std::size_t m_size;
    Text m_chars;
};

// The candidate texts right-aligned in their width, in the sink's form, each
// made the first time a record prints it (a report prints few of them, or
// none, and the list holds every value of the series) and kept one after
// another in a pool with the room after it.
template <class Text> class AlignedTexts
{
public:
    using Char = typename Text::value_type;
    // Where a text lies in the pool.
    struct Span
    {
        std::uint32_t from = 0;
        std::uint32_t size = 0; // 0: not made yet (a made text has at least the width)
    };

    AlignedTexts(const CandidateList *candidates, const RecordText<Text> &make)
        : m_candidates(candidates), m_make(make), m_width(candidateWidth(candidates)), m_ohm(make(u"Ω"))
    {
        if (candidates) {
            m_count = candidates->positionCount();
            if (!candidates->combined())
                m_shown = candidates->shownTexts.get();
        }
        m_unknown = add(make(rightAligned(QStringLiteral("?"), m_width)));
        if (m_count <= kListed)
            m_listed.resize(std::size_t(m_count));
    }

    // The text at `position`; made now if it was not. A span made later
    // may move the pool: take data() after the spans of a record.
    Span at(std::int32_t position)
    {
        if (position < 0 || position >= m_count)
            return m_unknown;
        Span &span = m_count <= kListed ? m_listed[std::size_t(position)] : m_texts[position];
        if (span.size == 0)
            span = make(position);
        return span;
    }
    const Char *data() const { return m_pool.data(); }

private:
    Span make(std::int32_t position)
    {
        if (!m_shown)
            return add(m_make(rightAligned(m_candidates->textAt(position), m_width)));
        // A text kept in one piece: blanks, its characters and "Ω", without
        // a text of its own.
        const std::string_view ascii = m_shown->ascii(position);
        const std::size_t length = ascii.size() + 1;
        Text text(length < std::size_t(m_width) ? std::size_t(m_width) - length : 0, Char(' '));
        text.append(ascii.begin(), ascii.end());
        text.append(m_ohm);
        return add(text);
    }

    Span add(const Text &text)
    {
        m_pool.resize(m_used);
        m_pool.append(text);
        const Span span{std::uint32_t(m_used), std::uint32_t(text.size())};
        m_used = m_pool.size();
        m_pool.resize(m_used + kCopyRoom, Char(' '));
        return span;
    }

    const CandidateList *m_candidates;
    const ShownTexts *m_shown = nullptr;
    const RecordText<Text> &m_make;
    int m_width;
    Text m_ohm;
    Text m_pool;
    std::size_t m_used = 0;
    Span m_unknown;
    std::int32_t m_count = 0;
    // A room for every text of a list of single values; only the texts
    // printed for a list of two-part values, which may hold millions.
    static constexpr std::int32_t kListed = 1 << 16;
    std::vector<Span> m_listed;
    std::unordered_map<std::int32_t, Span> m_texts;
};

// Record lines of one section; the parts that do not change within a section
// are made once.
template <class Text> class RecordFormatter
{
public:
    using Make = RecordText<Text>;
    using Char = typename Text::value_type;

    RecordFormatter(const TargetBucket &bucket, AlignedTexts<Text> &aligned, const Piece<Text> &second,
                    const Make &make)
        : m_targetDB(bucket.targetDB), m_aligned(aligned),
          m_head(make(column(-bucket.targetDB, 5, 1) + QStringLiteral("dB → R1="))), m_second(second)
    {
    }

    // A record's candidate texts, made where they were not, and the room
    // its line takes at most.
    struct Prepared
    {
        typename AlignedTexts<Text>::Span first;
        typename AlignedTexts<Text>::Span second;
        std::size_t bound;
    };
    Prepared prepare(const Hit &hit)
    {
        const auto first = m_aligned.at(hit.r1Pos);
        const auto second = m_aligned.at(hit.rxPos);
        return {first, second,
                m_head.size() + first.size + m_second.size() + second.size + 4 * columnSizeBound(8, 4) + 32 +
                    kCopyRoom};
    }

    // Writes the record into `buffer` (grown when it is short, never
    // cleared, so that a record costs no allocation and no fill) and gives
    // its length.
    std::size_t write(Text &buffer, const Hit &hit)
    {
        const Prepared prepared = prepare(hit);
        if (buffer.size() < prepared.bound)
            buffer.resize(prepared.bound);
        return write(buffer.data(), prepared, hit);
    }

    // The same at `start`, which has room for prepared.bound characters.
    std::size_t write(Char *start, const Prepared &prepared, const Hit &hit)
    {
        // The values as filed: the band of an impedance column is chosen by
        // the value that is printed.
        const double zin = generalValue(hit.zin);
        const double zout = generalValue(hit.zout);
        const double db = generalValue(hit.db);
        const Char *const texts = m_aligned.data();
        Char *p = start;
        p = m_head.putAt(p);
        p = copyPiece(p, texts + prepared.first.from, prepared.first.size);
        p = m_second.putAt(p);
        p = copyPiece(p, texts + prepared.second.from, prepared.second.size);
        p = put(p, ", Zin=");
        p = writeImpedance(p, zin);
        p = put(p, ", Zout=");
        p = writeImpedance(p, zout);
        p = put(p, ", ");
        p = writeColumnOf<3, 4>(p, db);
        p = put(p, "[dB] ");
        p = writeColumnOf<4, 2>(p, generalValue(deviation(db)));
        *p++ = Char('%');
        return std::size_t(p - start);
    }

private:
    // An ASCII literal.
    template <std::size_t N> static Char *put(Char *p, const char (&literal)[N])
    {
        for (std::size_t k = 0; k + 1 < N; ++k)
            *p++ = Char(literal[k]);
        return p;
    }

    static Char *writeImpedance(Char *p, double v)
    {
        // Each shape by a column made for it; the width names the shape.
        static_assert(impedanceShape(1).decimals == 4 && impedanceShape(10).decimals == 3 &&
                      impedanceShape(100).decimals == 2 && impedanceShape(1000).decimals == 1 &&
                      impedanceShape(10000).width == 8 && impedanceShape(10000).decimals == 0);
        switch (impedanceShape(v).width) {
        case 3:
            return writeColumnOf<3, 4>(p, v);
        case 4:
            return writeColumnOf<4, 3>(p, v);
        case 5:
            return writeColumnOf<5, 2>(p, v);
        case 6:
            return writeColumnOf<6, 1>(p, v);
        default:
            return writeColumnOf<8, 0>(p, v);
        }
    }

    double deviation(double db) const
    {
        return deviationOf(m_targetDB, db);
    }

    double m_targetDB;
    AlignedTexts<Text> &m_aligned;
    Piece<Text> m_head;
    const Piece<Text> &m_second;
};

// The sections, their records in the sink's form.
template <class Text> bool putSections(const ReportInput &input, ReportSink &sink, const RecordText<Text> &make)
{
    AlignedTexts<Text> aligned(input.candidates, make);
    const Piece<Text> second(
        make(QStringLiteral(", ") + QString::fromUtf16(topology(input.attType).secondFreeName) + QLatin1Char('=')));
    Text line;
    static const std::vector<TargetBucket> noTargets;
    for (const TargetBucket &bucket : input.targets ? *input.targets : noTargets) {
        sink.line(sectionHeader(bucket.targetDB));
        if (bucket.hits.empty()) {
            sink.line(noticeLine(bucket.targetDB));
            continue;
        }
        RecordFormatter<Text> records(bucket, aligned, second, make);
        for (const Hit &hit : bucket.hits) {
            if constexpr (std::is_same_v<Text, std::string>) {
                // Into the sink's own buffer.
                const auto prepared = records.prepare(hit);
                char *const room = sink.recordRoom(prepared.bound);
                if (!room || !sink.recordWritten(records.write(room, prepared, hit)))
                    return false;
            } else {
                const std::size_t length = records.write(line, hit);
                if (!sink.record(QStringView(line.data(), qsizetype(length))))
                    return false;
            }
        }
    }
    return true;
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
    Cp932Encoder *const bytes = sink.recordEncoder();
    if (!bytes || !putCandidateBytes(input.candidates, sink, *bytes))
        putLines(sink, candidateLines(input.candidates));
    sink.line(QString());
    sink.line(rule(kRuleWidth));

    if (Cp932Encoder *const encoder = sink.recordEncoder()) {
        if (!putSections(input, sink, RecordText<std::string>{encoder}))
            return false;
    } else if (!putSections(input, sink, RecordText<Line>{})) {
        return false;
    }

    putLines(sink, footerLines());
    return true;
}

QString candidateAt(const CandidateList *candidates, std::int32_t position)
{
    if (!candidates || position < 0 || position >= candidates->positionCount())
        return QStringLiteral("?");
    return candidates->textAt(position);
}

void setReportRecord(ReportRecord &r, const CandidateList *candidates, double targetDB, const Hit &hit)
{
    r.targetDB = targetDB;
    r.r1Pos = hit.r1Pos;
    r.secondPos = hit.rxPos;
    r.r1Text = candidateAt(candidates, hit.r1Pos);
    r.secondText = candidateAt(candidates, hit.rxPos);
    r.zin = generalValue(hit.zin);
    r.zout = generalValue(hit.zout);
    r.db = generalValue(hit.db);
    r.deviation = generalValue(deviationOf(targetDB, r.db));
}

bool forEachReportRecord(const ReportInput &input, const std::function<bool(const ReportRecord &)> &record)
{
    if (!input.targets)
        return true;
    ReportRecord r;
    for (const TargetBucket &bucket : *input.targets) {
        for (const Hit &hit : bucket.hits) {
            setReportRecord(r, input.candidates, bucket.targetDB, hit);
            if (!record(r))
                return false;
        }
    }
    return true;
}

QString reportTargetColumn(double targetDB)
{
    return column(-targetDB, 5, 1);
}

QString reportImpedanceColumn(double ohms)
{
    const double v = generalValue(ohms);
    const ColumnShape shape = impedanceShape(v);
    return column(v, shape.width, shape.decimals);
}

QString reportDbColumn(double db)
{
    return column(db, 3, 4);
}

QString reportDeviationColumn(double deviation)
{
    return column(deviation, 4, 2);
}
