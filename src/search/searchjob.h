// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The inputs of one automatic search, read from the main window's controls
// when the AutoCalc button is pressed (searchJobOf).

#include "network/network.h"

#include <QString>

#include <array>

class MainFieldValues;

enum class StepMode : int { ConstantInterval = 0, DirectList = 1 };

// The kinds of two-part values a job adds to the single ones; none: the job
// of single values alone.
struct CombineKinds
{
    bool series = false;   // a + b
    bool parallel = false; // a ∥ b
    bool any() const { return series || parallel; }
};

struct SearchJob
{
    AttType attType = AttType::L;
    // Balanced: R1.. are each line's part, the search varies those and the
    // analysis takes the single-ended equivalent (pad.h).
    PadForm form = PadForm::Single;
    QString ztgtText;  // target impedance
    QString zinText;   // termination of every analysis
    QString zoutText;  // validated only
    QString r2Text;    // fixed R2 of T and bridged-T
    QString r3Text;    // fixed R3 of pi and bridged-T
    QString dbTolText; // whole percent
    QString zTolText;  // whole percent
    StepMode stepMode = StepMode::ConstantInterval;
    QString fromText, toText, stepText; // dB, attenuation as positive numbers
    QString targetListText;             // direct list, comma separated
    QString minResText, maxResText;
    QString seriesName;
    std::array<bool, 4> addUse{};
    std::array<QString, 4> addText;
    CombineKinds combine;  // COMBINESERIES, COMBINEPARALLEL
    QString programFolder; // where result.txt is written
    QString reportPath;    // the report's path; empty: programFolder + "result.txt"
    // Threads of the search; 0: as many as pay, on the cores the process
    // may use. The report is the same on any number.
    int threads = 0;
    // The memory the search may hold, in bytes; 0 or more than
    // kSearchBudget: kSearchBudget.
    std::int64_t memoryBudget = 0;
};

// The job of the main window's fields: its current topology (curType, not
// the selected option), the texts of its fields and of the series list, the
// step option, the add lists whose boxes are ticked (check value 1), the
// kinds of two-part values that are on (value 1). The folders are the
// caller's.
SearchJob searchJobOf(const MainFieldValues &fields);

// The job of the main window as it starts, from the initial values of the
// key table, with the built-in series selected and `type` as its topology:
// the fixture every test, benchmark and fuzzer starts from.
SearchJob initialSearchJob(AttType type = AttType::L);
