#pragma once

// The lines of the report, produced once and in order by one generator into a
// sink: the report file (report.cpp: encoding, buffering, yielding, stopping)
// is one sink, the lines in memory (reportLines) another.

#include "search/report.h"

#include <QStringView>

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
    // per report, writes the numbers as ASCII and hands each record, without
    // its line end, to recordBytes. Those bytes are what encoding the text
    // of record would give. No encoder (the default): records come as text.
    virtual Cp932Encoder *recordEncoder() { return nullptr; }
    virtual bool recordBytes(std::string_view bytes)
    {
        static_cast<void>(bytes);
        return false;
    }
};

// All lines of the report of `input`, head to footer, into `sink`. False when
// the sink ended the report at a record.
bool generateReport(const ReportInput &input, ReportSink &sink);
