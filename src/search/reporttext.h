// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The lines of the report, produced once and in order by one generator into a
// sink: the report file (report.cpp: encoding, buffering, yielding, stopping)
// is one sink, the lines in memory (reportLines) another.

#include "search/report.h"

#include <QStringView>

#include <functional>
#include <string_view>

class Cp932Encoder;

class ReportSink
{
public:
    virtual ~ReportSink() = default;

    // A line of the head, the candidate list, a section header or notice, or
    // the footer. These go out without a pause.
    virtual void line(QStringView text) = 0;

    // A record line. The view lasts only for the call. False ends the report
    // before its next line (a stop request, a failed write).
    virtual bool record(QStringView text) = 0;

    // A sink that writes code page 932 may take its records as bytes: it
    // names the encoder it writes with, the generator encodes through it the
    // pieces that repeat (the fixed texts, the aligned candidate texts) once
    // per report, writes the numbers as ASCII and writes each record in
    // room the sink lends: recordRoom lends room for `size` bytes (nullptr
    // ends the report before the record: a stop request, a failed write),
    // recordWritten takes the `length` bytes written at its start, without
    // the line end (false ends the report there). Those bytes are what
    // encoding the text of record would give. Such a sink takes the lines of
    // the candidate list as bytes too, where its texts are kept in one
    // piece. No encoder (the default): records come as text.
    virtual Cp932Encoder *recordEncoder() { return nullptr; }
    virtual void lineBytes(std::string_view bytes) { static_cast<void>(bytes); }
    virtual char *recordRoom(std::size_t size)
    {
        static_cast<void>(size);
        return nullptr;
    }
    virtual bool recordWritten(std::size_t length)
    {
        static_cast<void>(length);
        return false;
    }
};

// All lines of the report of `input`, head to footer, into `sink`. False when
// the sink ended the report at a record.
bool generateReport(const ReportInput &input, ReportSink &sink);

// One record of the report with its values unformatted: what its record line
// prints, for a front end that gives the records in another form.
struct ReportRecord
{
    double targetDB = 0;  // the section's target attenuation (the line prints it negated)
    std::int32_t r1Pos = 0;     // R1's position in the candidate list (candidateParts gives its parts)
    std::int32_t secondPos = 0; // the second free resistor's
    QString r1Text;       // candText at the R1 position
    QString secondText;   // candText at the second free resistor's position
    double zin = 0;       // input impedance as filed (read back from its general text)
    double zout = 0;      // output impedance as filed
    double db = 0;        // attenuation in dB as filed, negative
    double deviation = 0; // percent of the target, positive when the pair attenuates less
};

// The records of `input` in the report's order; false from `record` ends
// them, and then the result is false.
bool forEachReportRecord(const ReportInput &input, const std::function<bool(const ReportRecord &)> &record);

// The candidate text at a position, as the records print it (what
// ReportRecord's r1Text and secondText hold); a position outside the list,
// which the search never files, reads "?". Every front end that shows a
// filed pair names its resistors through this.
QString candidateAt(const CandidateList *candidates, std::int32_t position);

// The record of one filing (`hit` filed under a target of `targetDB`), as
// forEachReportRecord gives it; `r` keeps its texts' room between calls.
void setReportRecord(ReportRecord &r, const CandidateList *candidates, double targetDB, const Hit &hit);

// The columns of a record line as the report prints them, blanks and all:
// the target (negated, "  -6.0"), an impedance in the width and decimals of
// its band ("  1905.0"), the attenuation ("-5.5656") and the deviation
// ("   7.24"). A value passes through its general text first, as the
// report's numbers do.
QString reportTargetColumn(double targetDB);
QString reportImpedanceColumn(double ohms);
QString reportDbColumn(double db);
QString reportDeviationColumn(double deviation);
