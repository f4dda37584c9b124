// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The exports into the PCB tools from the command line: --format kicad, bom
// or spice of a pad (analyse, design, a search record) or of a step
// attenuator's sections, to stdout or into --out through the checked file
// layer.

#include "cli/command.h"
#include "export/boardparts.h"

#include <QByteArray>
#include <QCommandLineOption>

enum class BoardFormat { Kicad, Bom, Spice };

// The board format --format names, or nullopt for any other (text, json,
// csv, or a name the command's own check refuses).
std::optional<BoardFormat> boardFormat(const Invocation &invocation);

// --format naming the board formats besides text, json and csv.
QCommandLineOption boardFormatOption();
// --out FILE for the commands that print to stdout otherwise.
QCommandLineOption boardOutOption();

// The bytes on stdout, or into --out through the checked layer (status Io
// with the path and the reason when it fails, the old file kept).
ExitStatus writeOutput(const Invocation &invocation, const QByteArray &bytes);

// The export of one pad: its schematic, its bill or its netlist.
ExitStatus writePadBoard(const Invocation &invocation, BoardFormat format, const Pad &pad, const PartDetails &details,
                         const QStringList &comments = {});
