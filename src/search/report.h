// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The report "result.txt": Shift_JIS (code page 932), CR LF after every line,
// head with schematic, candidate list, one section per target, footer. Both
// functions take their lines from generateReport (reporttext.h).

#include "network/network.h"
#include "search/searchhost.h"
#include "search/searchtypes.h"

#include <QString>

#include <cstdint>
#include <vector>

struct ReportInput
{
    AttType attType = AttType::L;
    PadForm form = PadForm::Single; // the title and schematic of the balanced form
    ReportTexts texts; // read from the window when the report starts
    double dbTol = 0;  // fraction
    double zTol = 0;   // fraction
    const CandidateList *candidates = nullptr;
    const std::vector<TargetBucket> *targets = nullptr;
    QDateTime searchStart;
    QString path; // program folder + "result.txt"
};

enum class ReportEnd { Written, Stopped, Failed };

struct ReportOutcome
{
    ReportEnd end = ReportEnd::Written;
    std::int64_t lineCount = 0; // lines in the file
    QString failure;            // path and reason, when Failed
};

// Writes the report into a draft beside `path` that replaces the old report
// when the footer is written, or after a stop with the lines written so far;
// any failure keeps the old report byte for byte. Shows progress through the host, yields before each record
// (throttled), tests the break flag after each yield. `hitCount` is counted
// down as records are written. Does not ask the final question.
ReportOutcome writeResultReport(const ReportInput &input, SearchHost &host, std::int64_t &hitCount);

// The report's lines without writing them, for tests and benchmarks.
QStringList reportLines(const ReportInput &input);
