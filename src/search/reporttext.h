#pragma once

// The lines of the report, produced once and in order by one generator into a
// sink: the report file (report.cpp: encoding, buffering, yielding, stopping)
// is one sink, the lines in memory (reportLines) another.

#include "search/report.h"

#include <QStringView>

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
};

// All lines of the report of `input`, head to footer, into `sink`. False when
// the sink ended the report at a record.
bool generateReport(const ReportInput &input, ReportSink &sink);
