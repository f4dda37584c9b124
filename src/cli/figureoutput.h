// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The figure groups of analyse, from the core's functions to the three
// output formats. Text shows each figure as every window does (figureText); JSON and CSV carry the
// doubles in full (CSV columns are the JSON paths joined by "_").

#include "cli/figureoptions.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <optional>

// The groups the options asked for.
struct PadFigureSet
{
    Pad pad; // what the figures are of, between the figures' terminations
    std::optional<MatchFigures> match;
    std::optional<PowerFigures> power;
    std::optional<CornerRanges> corners;
    std::optional<SpreadFigures> spread;
    std::optional<PackageCheck> package; // with --package: every part against both limits
    std::optional<WorstMatch> worst;     // the corners' worst match, against a source above 0
};

// The groups of `pad` between its terminations (the options' --source and
// --load). Refused with the core's reason when one group is. A resistor of
// two parts has each part's power and tolerance; the match sees the
// combined values.
FigureResult<PadFigureSet> padFigureSet(const Pad &pad, const FigureOptions &options);

QString figuresText(const PadFigureSet &set, const FigureOptions &options);

// The keys "match", "power" and "tolerance", for the groups present.
QJsonObject figuresJson(const PadFigureSet &set, const FigureOptions &options);

// Appends the leaves of `value` as CSV columns named by their paths (an
// array element by its "name", lower case); null is an empty field.
void appendCsvColumns(const QString &prefix, const QJsonValue &value, QStringList &header, QStringList &row);
