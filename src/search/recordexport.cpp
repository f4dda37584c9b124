#include "search/recordexport.h"

#include "network/typenames.h"
#include "value/dataformats.h"
#include "value/valuetext.h"

#include <QDir>
#include <QJsonObject>

namespace {

double ohmsOfText(const QString &text)
{
    return ValOhm(text).value_or(0);
}

QStringList csvRow(const ReportRecord &r)
{
    return {csvNumber(-r.targetDB),          r.r1Text,         csvNumber(ohmsOfText(r.r1Text)), r.secondText,
            csvNumber(ohmsOfText(r.secondText)), csvNumber(r.zin), csvNumber(r.zout),           csvNumber(r.db),
            csvNumber(r.deviation)};
}

QJsonObject jsonRecord(const ReportRecord &r)
{
    return {{QStringLiteral("target_db"), -r.targetDB},
            {QStringLiteral("r1"), r.r1Text},
            {QStringLiteral("r1_ohms"), ohmsOfText(r.r1Text)},
            {QStringLiteral("second"), r.secondText},
            {QStringLiteral("second_ohms"), ohmsOfText(r.secondText)},
            {QStringLiteral("zin"), r.zin},
            {QStringLiteral("zout"), r.zout},
            {QStringLiteral("db"), r.db},
            {QStringLiteral("deviation"), r.deviation}};
}

} // namespace

QStringList recordColumnNames()
{
    return {QStringLiteral("target_db"), QStringLiteral("r1"),          QStringLiteral("r1_ohms"),
            QStringLiteral("second"),    QStringLiteral("second_ohms"), QStringLiteral("zin"),
            QStringLiteral("zout"),      QStringLiteral("db"),          QStringLiteral("deviation")};
}

RecordSummary recordSummary(const ReportInput &input, std::int64_t lineCount, const QDateTime &now)
{
    RecordSummary s;
    s.reportPath = input.path;
    s.lines = lineCount;
    if (input.candidates)
        s.pairs = input.candidates->candCount() * input.candidates->candCount();
    if (input.targets) {
        for (const TargetBucket &bucket : *input.targets)
            s.filings += std::int64_t(bucket.hits.size());
    }
    s.elapsed = elapsedText(input.searchStart, now);
    return s;
}

bool writeSearchRecords(RecordFormat format, const ReportInput &input, const RecordSummary &summary,
                        const ByteSink &out, const RecordSource &records)
{
    const RecordSource all = [&input](const RecordVisitor &visit) { return forEachReportRecord(input, visit); };
    const RecordSource &source = records ? records : all;
    bool written = true;
    if (format == RecordFormat::Csv) {
        if (!out(csvRecord(recordColumnNames()).toUtf8()))
            return false;
        source([&](const ReportRecord &r) { return written = out(csvRecord(csvRow(r)).toUtf8()); });
        return written;
    }
    const QJsonObject head{{QStringLiteral("command"), QStringLiteral("search")},
                           {QStringLiteral("type"), typeName(input.attType)},
                           {QStringLiteral("second_name"), QString::fromUtf16(topology(input.attType).secondFreeName)},
                           {QStringLiteral("series"), input.texts.seriesName},
                           {QStringLiteral("report"), QDir::toNativeSeparators(summary.reportPath)},
                           {QStringLiteral("lines"), double(summary.lines)},
                           {QStringLiteral("pairs"), double(summary.pairs)},
                           {QStringLiteral("filings"), double(summary.filings)},
                           {QStringLiteral("elapsed"), summary.elapsed}};
    QByteArray text = jsonText(head, false).trimmed();
    text.chop(1); // the closing brace: the records follow
    if (!out(text + ",\"records\":["))
        return false;
    bool first = true;
    source([&](const ReportRecord &r) {
        written = out((first ? "\n" : ",\n") + jsonText(jsonRecord(r), false).trimmed());
        first = false;
        return written;
    });
    return written && out("\n]}\n");
}
