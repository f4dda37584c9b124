// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The physical parts of a pad as a board is built from them: what the
// schematic and the bill of materials both list. Made from the one wiring
// (wiredPad), so that the schematic, the bill and the SPICE netlist name the
// same parts between the same nodes.
//
// References: "R<n>" for a position of one part, and "R<n>_1", "R<n>_2", ...
// for a position of several (two parts in series or in parallel, the halves
// a balanced form puts in each line, or both), numbered in wiredPad's order.
// A reference ends in its number because KiCad takes one that does not
// ("R1A") for a part still to be annotated and stops its netlist export to
// ask. A chain of sections (a step attenuator) numbers its parts by
// hundreds: section 1 is R101, R102_1, ..., section 2 is R201, ...
//
// Nets are the netlist's node names ("0", "in", "out", "mid", "r1s", and in a
// chain "n1", "mid_2"); netLabel gives the name the schematic shows ("GND",
// "IN", "MID_2").

#include "network/netlist.h"
#include "network/packages.h"
#include "network/pad.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What every part of the export shares, as the user chose it; empty texts
// where nothing is chosen.
struct PartDetails
{
    QString footprint; // "Resistor_SMD:R_0603_1608Metric"
    QString tolerance; // "1%"
    QString power;     // the package's rating: "0.1W"
};

struct BoardPart
{
    QString reference; // "R1", "R1_1", "R203_2"
    QString spiceName; // the netlist's element: "R1a", "R2_3a"
    double ohms = 0;
    QString value; // "1.2k", "50", "1M"
    int a = 0;     // net index into BoardParts::nets
    int b = 0;
};

struct BoardParts
{
    QString title;                // the pad's description, for a title block
    QStringList comments;         // lines below the title
    std::vector<QString> nets;    // node names
    std::vector<bool> ports;      // per net: a port (global label) or an inner node
    std::vector<BoardPart> parts; // in wiredPad's order, section by section
    PartDetails details;
};

// The parts of one pad.
BoardParts padBoardParts(const Pad &pad, const PartDetails &details, const QStringList &comments = {});

// The parts of a chain of sections, every section switched in: "in" before
// the first, "n1".. between them, "out" after the last. Through stages add
// no parts (the switches are the builder's).
BoardParts chainBoardParts(const std::vector<Pad> &sections, const Terminations &ends, const PartDetails &details,
                           const QStringList &comments = {});

// The name a schematic gives a net: "GND" for ground, the node's name in
// capitals otherwise.
QString netLabel(const QString &node);

// A part's value as schematics and bills write it: the program's resistance
// text (StrOhm) without the unit sign, kilo as "k" ("1.2k", "47", "2.2M").
// Empty where StrOhm fails (a value beyond any text).
QString partValueText(double ohms);

// The footprint of KiCad's standard libraries for a package of the shipped
// table ("0603" is "Resistor_SMD:R_0603_1608Metric"); empty for a package of
// the user's own whose case the table does not know.
QString kicadFootprint(const QString &packageName);

// The details of a chosen package and tolerance (percent), either absent.
PartDetails partDetails(const std::optional<Package> &package, const std::optional<double> &tolerancePercent);
