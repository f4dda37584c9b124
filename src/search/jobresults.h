// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The filings of one job, kept after it for a front end that shows them (the
// results window): the job's inputs as its report prints them, its candidate
// list and its targets with their hits. They are moved out of the job, not
// copied, once its search has run to its end, and are read-only from then
// on; whoever shows them shares them.

#include "network/topology.h"
#include "search/report.h"
#include "search/searchhost.h"
#include "search/searchtypes.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <vector>

struct JobResults
{
    AttType attType = AttType::L;
    PadForm form = PadForm::Single;
    ReportTexts texts;      // the window's texts as the report printed them (read when it started)
    double dbTol = 0;       // fraction
    double zTol = 0;        // fraction
    double termination = 0; // ohms: the job's input impedance, on both ports of every analysis
    double ztgt = 0;        // target impedance, ohms
    double r2 = 0;          // the fixed R2 of T and bridged-T, ohms (0 where the search varies it)
    double r3 = 0;          // the fixed R3 of pi and bridged-T, ohms
    CandidateList candidates;
    std::vector<TargetBucket> targets;
    std::int64_t filings = 0; // a pair filed under two targets counts twice
    QDateTime searchStart;
    QDateTime searchEnd; // when they were kept: after the report, where one was written
    // The report written from them; empty (and no lines) when none was
    // written to its end: refused, stopped or failed.
    QString reportPath;
    std::int64_t reportLines = 0;

    // The lists as the report's functions read them (valid while this lives).
    ReportInput reportInput() const;
};
