// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The step attenuator's figures as texts: the aligned table people read,
// JSON (English keys, numbers as numbers) and CSV (one record per state)
// for programs. The console program and the window write these same texts.

#include "export/boardparts.h"
#include "steps/stepdesign.h"

#include <QByteArray>
#include <QString>

#include <optional>

// What was asked, for the head of the texts.
struct StepHeading
{
    QString seriesText; // the series and the two-part kinds, as shown
    QString levelText;  // the level as given, empty without one
};

// The power figures of a design: with the sections in the order given and
// in the best order found.
struct StepPowerReport
{
    StepPower given;
    StepPower best;
    bool risingIsBest = false; // the rising-attenuation order is as good as the best
};

// The state's mask as the sections switched in, lowest section first:
// "1+4+16" dB, "0" for none.
QString stateSectionsText(const StepDesign &design, std::uint32_t mask);

// The order as the sections' attenuations: "1, 2, 4".
QString orderText(const StepDesign &design, const std::vector<std::size_t> &order);

// Sections, states, worst error, worst return loss and the power; lines end
// in LF.
QString stepText(const StepRequest &request, const StepDesign &design, const StepHeading &heading,
                 const std::optional<StepPowerReport> &power);

QByteArray stepJson(const StepRequest &request, const StepDesign &design, const StepHeading &heading,
                    const std::optional<StepPowerReport> &power);

// Header mask,sections,nominal_db,db,error_db,zin,return_loss_db, then one
// record per state (an empty return loss for a perfect match).
QString stepStatesCsv(const StepDesign &design);

// The power figures of both orders for the design, when the level is given.
FigureResult<StepPowerReport> stepPowerReport(const StepRequest &request, const StepDesign &design,
                                              const InputLevel &level, const PowerRating &rating);

// The sections as a board is built from them, every one switched in (the
// switches are the builder's): what the schematic and the bill of
// materials of the attenuator list, section 1's parts R101.., section 2's
// R201...
BoardParts stepBoardParts(const StepRequest &request, const StepDesign &design, const PartDetails &details);
