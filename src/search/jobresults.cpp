// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "search/jobresults.h"

// Fills a fresh report input from the kept job, leaving the job itself unchanged.
ReportInput JobResults::reportInput() const
{
    ReportInput input;
    input.attType = attType;
    input.form = form;
    input.texts = texts;
    input.dbTol = dbTol;
    input.zTol = zTol;
    // Both lists go by address, not copied, so a later change to either shows through inputs
    // already handed out.
    input.candidates = &candidates;
    input.targets = &targets;
    input.searchStart = searchStart;
    input.path = reportPath;
    return input;
}
