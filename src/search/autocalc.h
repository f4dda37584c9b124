// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The whole job behind the AutoCalc button: confirmation, normalisation and
// checks, candidate list, targets, combination search, report, clean-up.

#include "search/searchhost.h"
#include "search/searchjob.h"
#include "search/searchtypes.h"
#include "settings/catalogue.h"

#include <QString>

#include <cstdint>

// Above this many filings the job asks whether the report is wanted at all.
inline constexpr std::int64_t kLargeResult = 10000;

// How a job ended, for a front end that reports it in its own way; the
// window has shown all of it through the host already.
enum class JobEnd {
    Cancelled,      // the confirmation was not answered OK
    CheckFailed,    // a check refused the inputs: `message`; nothing locked
    Stopped,        // Break, before the report: an existing report untouched
    Refused,        // Yes to the question on a large result: no report
    TooManyFilings, // the job's bound on memory (or on filings) reached, or memory ran out
    ReportStopped,  // Break while the records were written: no footer
    ReportFailed,   // the report could not be written: `message`
    Written         // the report is complete
};

struct JobOutcome
{
    JobEnd end = JobEnd::Cancelled;
    QString message;               // what lblMsg shows at the end
    std::int64_t patternCount = 0; // pairs analysed
    std::int64_t pairTotal = 0;    // candCount * candCount
    std::int64_t hitCount = 0;     // filings
    std::int64_t lineCount = 0;    // lines in the report file (also after a stop in it)
    std::int64_t recordsLeft = 0;  // records not written when the report stopped
    QString reportPath;            // where the report is or was being written
};

// Runs one job to its end. Every way out after the inputs are locked passes
// through the one clean-up (pointer normal, inputs unlocked, break cleared).
// A search that would file more than `maxFilings` pairs, or whose
// candidates, tables and filings would pass the job's memory budget, ends
// with the message of the bound, before any question and without touching
// result.txt; tests lower the bound to a few filings. Memory that really
// runs out ends it with the out-of-memory message. The question on a
// large result is asked above `largeResult` filings.
JobOutcome autoCalc(const SearchJob &job, const Catalogue &catalogue, SearchHost &host,
                    std::int64_t maxFilings = kMaxFilings, std::int64_t largeResult = kLargeResult);
