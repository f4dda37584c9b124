// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The records of a search for programs: CSV (RFC 4180, UTF-8, a header row,
// one row per filing) and JSON (a head that names the job, then one object
// per filing). ohmix-cli search --format csv|json writes through these, and
// so does the results window's export, so that a file of either reads the
// same.

#include "search/report.h"
#include "search/reporttext.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonArray>
#include <QString>

#include <cstdint>
#include <functional>

// What the JSON head says besides the job's inputs.
struct RecordSummary
{
    QString reportPath;       // the report the records come with; empty when none was written
    std::int64_t lines = 0;   // the report's lines
    std::int64_t pairs = 0;   // pairs the search covered: candCount squared
    std::int64_t filings = 0; // records that follow
    QString elapsed;          // "hh:mm:ss" from the search's start to `now` of recordSummary
};

// The summary of a complete report of `input` of `lineCount` lines: all its
// filings, the time from the search's start to `now`.
RecordSummary recordSummary(const ReportInput &input, std::int64_t lineCount, const QDateTime &now);

enum class RecordFormat { Csv, Json };

using RecordVisitor = std::function<bool(const ReportRecord &)>;
// Hands records to the visitor in the order they are to be written; false
// from the visitor ends it, and then it returns false.
using RecordSource = std::function<bool(const RecordVisitor &)>;
// Takes the next piece of the text; false when it could not (then writing
// stops).
using ByteSink = std::function<bool(const QByteArray &)>;

// The names of the CSV columns and the JSON record keys, in their order.
QStringList recordColumnNames();
// Those of the records of `candidates`: for a job of two-part values the
// form and the parts of R1 and of the second resistor follow (the part that
// sets the value most first; the second part empty for a single value), and
// JSON adds r1_form, r1_parts, second_form, second_parts; the ohms are then
// the values analysed.
QStringList recordColumnNames(const CandidateList *candidates);

// Columns a caller adds after a record's own (the results window's figures
// of a row): their names, the CSV columns and JSON keys, and the values of
// the record being written, one per name, a number, a text or null (an
// empty CSV field). Called once per record, in the order of the source.
struct RecordColumns
{
    QStringList names;
    std::function<QJsonArray(const ReportRecord &)> values;
};

// Writes the records, streamed: a job may file millions. A balanced job's
// records add r1_count and second_count after their own columns (as the
// design's resistors carry "count": 2 for a position split between the
// lines, its ohms each line's part; 1 for one between them). Without a source,
// every record of `input` in the report's order. False when the sink
// refused a piece.
bool writeSearchRecords(RecordFormat format, const ReportInput &input, const RecordSummary &summary,
                        const ByteSink &out, const RecordSource &records = {}, const RecordColumns &added = {});
