// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The exports into the PCB tools from the command line: --format kicad, bom
// or spice of a pad (analyse, design, a search record) or of a step
// attenuator's sections, to stdout or into --out through the checked file
// layer.

#include "cli/command.h"
#include "export/boardparts.h"
#include "network/netlist.h"

#include <QByteArray>
#include <QCommandLineOption>

enum class BoardFormat { Kicad, Bom, Spice };

// The board format --format names, or nullopt for any other (text, json,
// csv, or a name the command's own check refuses).
std::optional<BoardFormat> boardFormat(const Invocation &invocation);

// What --format asks of a command that writes the board formats too.
struct CommandFormat
{
    std::optional<BoardFormat> board;         // kicad, bom or spice
    OutputFormat format = OutputFormat::Text; // text beside a board format
};

// The board format, or else text, json or csv as Invocation::format reads
// it; empty after a usage error (into `status`).
std::optional<CommandFormat> commandFormat(const Invocation &invocation, ExitStatus &status);

// --format naming the board formats besides text, json and csv.
QCommandLineOption boardFormatOption();
// --out FILE for the commands that print to stdout otherwise.
QCommandLineOption boardOutOption();

// --centre-tap: a balanced pad's netlist with the centre points of its
// source and load at node 0 (netlist.h).
QCommandLineOption centreTapOption();

// How the netlist of a pad of `form` refers its lines to node 0: floating,
// or centre-tapped with --centre-tap, which is a usage error (into
// `status`, empty returned) without a netlist or for a single-ended form.
std::optional<BalancedReturn> balancedReturnOf(const Invocation &invocation, PadForm form, bool netlist,
                                               ExitStatus &status);

// The bytes on stdout, or into --out through the checked layer (status Io
// with the path and the reason when it fails, the old file kept).
ExitStatus writeOutput(const Invocation &invocation, const QByteArray &bytes);

// The bytes on stdout, whatever --out says (search's --out is its report).
ExitStatus writeStdout(const QByteArray &bytes);

// The export of one pad: its schematic, its bill or its netlist, through
// writeOutput, or on stdout only where `useOut` is false.
ExitStatus writePadBoard(const Invocation &invocation, BoardFormat format, const Pad &pad, const PartDetails &details,
                         const QStringList &comments = {}, bool useOut = true);
