// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "cli/boardoutput.h"

#include "cli/console.h"
#include "export/bom.h"
#include "export/kicadschematic.h"
#include "network/netlist.h"
#include "settings/fileio.h"

#include <QDir>
#include <QFileInfo>

// Decides which output a command was asked for and delivers a pad as a schematic, a bill of
// materials or a netlist. A command first splits --format into a board format or a plain one, then
// passes the pad on; the export is built whole in memory and only then goes to stdout or into the
// --out file. The check of --centre-tap sits in one function, used both by commands up front and
// by the export itself, so both refuse the same combinations.
std::optional<BoardFormat> boardFormat(const Invocation &invocation)
{
    if (!invocation.isSet("format"))
        return std::nullopt;
    const QString name = invocation.value("format");
    if (name == QLatin1StringView("kicad"))
        return BoardFormat::Kicad;
    if (name == QLatin1StringView("bom"))
        return BoardFormat::Bom;
    if (name == QLatin1StringView("spice"))
        return BoardFormat::Spice;
    return std::nullopt;
}

std::optional<CommandFormat> commandFormat(const Invocation &invocation, ExitStatus &status)
{
    const std::optional<BoardFormat> board = boardFormat(invocation);
    // The board names are tried first because Invocation::format is asked only about what is left:
    // "bom" returns here, "json" goes on, and so does an unknown name, to be refused there.
    if (board)
        return CommandFormat{board, OutputFormat::Text};
    const std::optional<OutputFormat> format = invocation.format(status);
    if (!format)
        return std::nullopt;
    return CommandFormat{std::nullopt, *format};
}

QCommandLineOption boardFormatOption()
{
    return {QStringLiteral("format"),
            QStringLiteral("Output format: text (default), json or csv; or the pad for the PCB tools: kicad (a KiCad "
                           "6 schematic), bom (a bill of materials, CSV) or spice (a SPICE netlist)."),
            QStringLiteral("text|json|csv|kicad|bom|spice")};
}

QCommandLineOption boardOutOption()
{
    return {{QStringLiteral("o"), QStringLiteral("out")},
            QStringLiteral("Write the output into FILE instead of stdout (the old file stays whole on any failure)."),
            QStringLiteral("file")};
}

QCommandLineOption centreTapOption()
{
    return {QStringLiteral("centre-tap"),
            QStringLiteral("With --format spice of a balanced form: the source's and the load's centre points at "
                           "node 0 (half the EMF and half the load in each line) instead of a floating deck.")};
}

std::optional<BalancedReturn> balancedReturnOf(const Invocation &invocation, PadForm form, bool netlist,
                                               ExitStatus &status)
{
    // Without the option the answer is Floating for any form and any format, so callers may ask
    // before they know whether a netlist will be written.
    if (!invocation.isSet("centre-tap"))
        return BalancedReturn::Floating;
    // The format is tested before the form: --type l --format bom --centre-tap gets the message
    // about the netlist, not the one about the balanced form.
    if (!netlist) {
        status = invocation.usageError(QStringLiteral("--centre-tap: only for a netlist (--format spice)"));
        return std::nullopt;
    }
    if (form != PadForm::Balanced) {
        status = invocation.usageError(
            QStringLiteral("--centre-tap: only for a balanced form (--type u, o, h or bh); a single-ended pad's "
                           "netlist is grounded already"));
        return std::nullopt;
    }
    return BalancedReturn::CentreTap;
}

ExitStatus writeOutput(const Invocation &invocation, const QByteArray &bytes)
{
    if (!invocation.isSet("out")) {
        console::outBytes(bytes);
        return ExitStatus::Success;
    }
    // An empty name is refused before QFileInfo sees it, since no path can be made from it.
    if (invocation.value("out").isEmpty())
        return invocation.usageError(QStringLiteral("--out: a file name is needed"));
    // Made absolute so that the failure message shows the full place, not a name relative to the
    // working folder.
    const QString path = QFileInfo(invocation.value("out")).absoluteFilePath();
    QString reason;
    if (!replaceFile(path, bytes, &reason))
        return invocation.fail(ExitStatus::Io,
                               QStringLiteral("%1 not written: %2").arg(QDir::toNativeSeparators(path), reason));
    return ExitStatus::Success;
}

// Success here means only that the bytes were handed to the console; runCommand asks
// console::finishOut afterwards whether stdout took them.
ExitStatus writeStdout(const QByteArray &bytes)
{
    console::outBytes(bytes);
    return ExitStatus::Success;
}

ExitStatus writePadBoard(const Invocation &invocation, BoardFormat format, const Pad &pad, const PartDetails &details,
                         const QStringList &comments, bool useOut)
{
    ExitStatus status = ExitStatus::Success;
    // Checked for all three formats, although only the netlist uses the value, so that
    // --centre-tap with kicad or bom is an error and not silently ignored.
    const std::optional<BalancedReturn> balancedReturn =
        balancedReturnOf(invocation, pad.form, format == BoardFormat::Spice, status);
    if (!balancedReturn)
        return status;
    QByteArray bytes;
    switch (format) {
    case BoardFormat::Kicad:
        bytes = kicadSchematic(padBoardParts(pad, details, comments));
        break;
    case BoardFormat::Bom:
        bytes = bomCsv(padBoardParts(pad, details, comments)).toUtf8();
        break;
    case BoardFormat::Spice:
        // The netlist takes no part details, so the package and tolerance in `details` reach only
        // the schematic and the bill.
        bytes = padNetlist(pad, comments, *balancedReturn).toUtf8();
        break;
    }
    return useOut ? writeOutput(invocation, bytes) : writeStdout(bytes);
}
