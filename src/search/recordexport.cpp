// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "search/recordexport.h"

#include "network/typenames.h"
#include "search/resulttable.h"
#include "value/dataformats.h"
#include "value/valuetext.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonObject>

#include <optional>

namespace {

// A text that ValOhm does not read as a value gives 0, so the ohms field is still filled and the
// export goes on.
double ohmsOfText(const QString &text)
{
    return ValOhm(text).value_or(0);
}

// A null list counts as single values, so callers may dereference candidates only where this gave
// true.
bool combining(const CandidateList *candidates)
{
    return candidates && candidates->combined();
}

QString formName(PartForm form)
{
    // Single leaves the switch for the return at the end, which also catches a value outside the
    // enum. Without a default label the compiler can warn when a form is added but not handled
    // here.
    switch (form) {
    case PartForm::Single:
        break;
    case PartForm::Series:
        return QStringLiteral("series");
    case PartForm::Parallel:
        return QStringLiteral("parallel");
    }
    return QStringLiteral("single");
}

// The ohms of a record's resistor: of its text for single values (as the
// report's text reads), the value analysed for a job of two-part values,
// whose texts do not read as one value.
double ohmsOf(const CandidateList *candidates, std::int32_t position, const QString &text)
{
    return combining(candidates) ? candidateParts(*candidates, position).value() : ohmsOfText(text);
}

QStringList csvRow(const ReportRecord &r, const CandidateList *candidates)
{
    // The cells follow the order of recordColumnNames(), which the header row is made from; change
    // both together. The target goes out negated, a targetDB of 20 as -20, while db is written as
    // held.
    QStringList row{csvNumber(-r.targetDB),
                    r.r1Text,
                    csvNumber(ohmsOf(candidates, r.r1Pos, r.r1Text)),
                    r.secondText,
                    csvNumber(ohmsOf(candidates, r.secondPos, r.secondText)),
                    csvNumber(r.zin),
                    csvNumber(r.zout),
                    csvNumber(r.db),
                    csvNumber(r.deviation)};
    if (combining(candidates)) {
        // Five cells for R1, then five for the second resistor, in the order in which
        // recordColumnNames(candidates) names them.
        for (const std::int32_t position : {r.r1Pos, r.secondPos}) {
            const ResistorParts parts = candidateParts(*candidates, position);
            const QStringList texts = candidatePartTexts(*candidates, position);
            row << formName(parts.form) << texts.value(0) << csvNumber(parts.ohms[0]);
            // A single value fills its second part with two empty cells: every row of a combined
            // job then has 9 + 2 * 5 = 19 cells here, and the columns appended later stay under
            // their names.
            if (parts.count() > 1)
                row << texts.value(1) << csvNumber(parts.ohms[1]);
            else
                row << QString() << QString();
        }
    }
    return row;
}

QJsonArray jsonParts(const CandidateList &candidates, std::int32_t position)
{
    const ResistorParts parts = candidateParts(candidates, position);
    const QStringList texts = candidatePartTexts(candidates, position);
    QJsonArray array;
    // One object per part that exists, so a single value gives an array of one; unlike the CSV
    // row, nothing is padded. value(k) yields an empty text should the list of texts be shorter
    // than the parts.
    for (int k = 0; k < parts.count(); ++k)
        array.append(QJsonObject{{QStringLiteral("text"), texts.value(k)},
                                 {QStringLiteral("ohms"), parts.ohms[std::size_t(k)]}});
    return array;
}

QJsonObject jsonRecord(const ReportRecord &r, const CandidateList *candidates)
{
    QJsonObject record{{QStringLiteral("target_db"), -r.targetDB},
                       {QStringLiteral("r1"), r.r1Text},
                       {QStringLiteral("r1_ohms"), ohmsOf(candidates, r.r1Pos, r.r1Text)},
                       {QStringLiteral("second"), r.secondText},
                       {QStringLiteral("second_ohms"), ohmsOf(candidates, r.secondPos, r.secondText)},
                       {QStringLiteral("zin"), r.zin},
                       {QStringLiteral("zout"), r.zout},
                       {QStringLiteral("db"), r.db},
                       {QStringLiteral("deviation"), r.deviation}};
    // The parts go in as arrays under r1_parts and second_parts, not under the numbered part names
    // of the CSV header. A QJsonObject keeps its keys sorted, so the order of insertion does not
    // show in the output.
    if (combining(candidates)) {
        record.insert(QStringLiteral("r1_form"), formName(candidateParts(*candidates, r.r1Pos).form));
        record.insert(QStringLiteral("r1_parts"), jsonParts(*candidates, r.r1Pos));
        record.insert(QStringLiteral("second_form"), formName(candidateParts(*candidates, r.secondPos).form));
        record.insert(QStringLiteral("second_parts"), jsonParts(*candidates, r.secondPos));
    }
    return record;
}

// The physical parts of R1 and of the second resistor in a balanced job:
// 2 for a position split between the lines, 1 for one between them. No
// such columns for a single-ended job, whose records stay as they were.
std::optional<std::array<int, 2>> partCounts(const ReportInput &input)
{
    if (input.form != PadForm::Balanced)
        return std::nullopt;
    // Index 0 is R1 and index 1 the second resistor, the order countNames has in
    // writeSearchRecords. The counts depend on the job alone, so one call serves all its records.
    return std::array{lineCount(input.attType, input.form, 0),
                      lineCount(input.attType, input.form, secondFreePosition(input.attType))};
}

} // namespace

// The order is that of the cells in csvRow, which are matched to these names by position only.
QStringList recordColumnNames()
{
    return {QStringLiteral("target_db"), QStringLiteral("r1"),          QStringLiteral("r1_ohms"),
            QStringLiteral("second"),    QStringLiteral("second_ohms"), QStringLiteral("zin"),
            QStringLiteral("zout"),      QStringLiteral("db"),          QStringLiteral("deviation")};
}

QStringList recordColumnNames(const CandidateList *candidates)
{
    QStringList names = recordColumnNames();
    // A combined job goes from 9 names to 19: r1_form, r1_part1, r1_part1_ohms, r1_part2,
    // r1_part2_ohms, then the same five for second.
    if (combining(candidates)) {
        for (const QString &name : {QStringLiteral("r1"), QStringLiteral("second")}) {
            names << name + QStringLiteral("_form") << name + QStringLiteral("_part1")
                  << name + QStringLiteral("_part1_ohms") << name + QStringLiteral("_part2")
                  << name + QStringLiteral("_part2_ohms");
        }
    }
    return names;
}

RecordSummary recordSummary(const ReportInput &input, std::int64_t lineCount, const QDateTime &now)
{
    RecordSummary s;
    s.reportPath = input.path;
    s.lines = lineCount;
    // Every candidate is paired with every candidate, itself included: 100 candidates make 10000
    // pairs. Without a list, pairs stays 0, as filings does without targets.
    if (input.candidates)
        s.pairs = input.candidates->candCount() * input.candidates->candCount();
    if (input.targets) {
        // Hits are summed over the buckets, so a pair filed under two targets counts twice, as it
        // also makes two records.
        for (const TargetBucket &bucket : *input.targets)
            s.filings += std::int64_t(bucket.hits.size());
    }
    s.elapsed = elapsedText(input.searchStart, now);
    return s;
}

bool writeSearchRecords(RecordFormat format, const ReportInput &input, const RecordSummary &summary,
                        const ByteSink &out, const RecordSource &records, const RecordColumns &added)
{
    const auto addedValues = [&added](const ReportRecord &r) {
        QJsonArray values = added.values ? added.values(r) : QJsonArray();
        // Too few values, or no callback at all, are filled up with null: three names and one
        // value give two nulls. The loops below rely on there being at least one value per name.
        while (values.size() < added.names.size())
            values.append(QJsonValue());
        return values;
    };
    const RecordSource all = [&input](const RecordVisitor &visit) { return forEachReportRecord(input, visit); };
    // Both sides are named RecordSource objects, so the reference binds to one of them without a
    // copy; `all` has to outlive its use below.
    const RecordSource &source = records ? records : all;
    // Set by the visitors to what the sink last answered; the source's own return value is not
    // looked at. It stays true when there are no records, so an empty export succeeds.
    bool written = true;
    const std::optional<std::array<int, 2>> counts = partCounts(input);
    // Empty exactly when counts holds nothing, which is why the JSON loop over these names may
    // dereference counts without a test.
    const QStringList countNames =
        counts ? QStringList{QStringLiteral("r1_count"), QStringLiteral("second_count")} : QStringList();
    if (format == RecordFormat::Csv) {
        const CandidateList *const candidates = input.candidates;
        // The header goes out even when no record follows. Rows append their cells in this same
        // order: the record's own, the counts, the added ones.
        if (!out(csvRecord(recordColumnNames(candidates) + countNames + added.names).toUtf8()))
            return false;
        source([&](const ReportRecord &r) {
            QStringList row = csvRow(r, candidates);
            if (counts)
                row << QString::number((*counts)[0]) << QString::number((*counts)[1]);
            if (!added.names.isEmpty()) {
                // A null is not a double and its toString() is empty, which gives the empty field.
                for (const QJsonValue &value : addedValues(r))
                    row << (value.isDouble() ? csvNumber(value.toDouble()) : value.toString());
            }
            // Assigns and returns in one: a refusal by the sink ends the source at this record and
            // is remembered for the result.
            return written = out(csvRecord(row).toUtf8());
        });
        return written;
    }
    // The records are streamed, never held as one document, yet the text is
    // byte for byte what Qt's indented writer makes of the whole object, as
    // for every other JSON the program writes: the head with an empty
    // "records" (its keys in their sorted places), the records spliced in at
    // the array's depth.
    const QJsonObject head{{QStringLiteral("command"), QStringLiteral("search")},
                           {QStringLiteral("type"), typeName(input.attType, input.form)},
                           {QStringLiteral("second_name"), QString::fromUtf16(topology(input.attType).secondFreeName)},
                           {QStringLiteral("series"), input.texts.seriesName},
                           {QStringLiteral("report"), QDir::toNativeSeparators(summary.reportPath)},
                           {QStringLiteral("lines"), double(summary.lines)},
                           {QStringLiteral("pairs"), double(summary.pairs)},
                           {QStringLiteral("filings"), double(summary.filings)},
                           {QStringLiteral("elapsed"), summary.elapsed},
                           {QStringLiteral("records"), QJsonArray()}};
    const QByteArray text = jsonText(head);
    const QByteArray opening = "\"records\": [\n";
    // The cut falls just after the line that opens the array, so the rest of the text starts with
    // the closing bracket's line. The first match is the real key: inside a JSON string the quotes
    // would be escaped.
    const qsizetype split = text.indexOf(opening) + opening.size();
    if (!out(text.left(split)))
        return false;
    bool first = true;
    source([&](const ReportRecord &r) {
        QJsonObject object = jsonRecord(r, input.candidates);
        for (qsizetype k = 0; k < countNames.size(); ++k)
            object.insert(countNames[k], (*counts)[std::size_t(k)]);
        if (!added.names.isEmpty()) {
            const QJsonArray values = addedValues(r);
            // Indexing by name ignores surplus values. insert replaces an existing key, so an
            // added name must differ from the record's own keys.
            for (qsizetype k = 0; k < added.names.size(); ++k)
                object.insert(added.names[k], values[k]);
        }
        QByteArray record = jsonText(object);
        record.chop(1); // its final line end
        // Records sit two levels deep, at 8 spaces, so a key that jsonText puts at 4 lands at 12.
        // Line ends within texts are escaped in JSON, so only the layout's own are touched.
        record.replace("\n", "\n        ");
        // The comma goes before each record but the first, since the visitor cannot know which one
        // is the last. The first line's indent is added here because the replacement reaches only
        // the lines after it.
        written = out((first ? "        " : ",\n        ") + record);
        first = false;
        return written;
    });
    // After records, the last one still needs its line end before the closing bracket; with none,
    // the two halves of the head join unchanged. Once the sink has refused a piece, the tail is
    // not offered to it.
    return written && out((first ? QByteArray() : QByteArray("\n")) + text.mid(split));
}
