// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// ohmix-cli series: the series list of the window, with what reading each
// series file gave.

#include "cli/command.h"
#include "cli/console.h"

#include <QDir>

namespace {

// Reads the settings, then the catalogue of resistor series they lead to, and prints a
// tab-separated table with one row per series. The table goes out before the failed reads are
// reported, so an unreadable file still leaves a complete list. Failures to read the settings or
// the catalogue itself end the command with no table.
void addOptions(QCommandLineParser &parser)
{
    addSettingsOptions(parser);
}

ExitStatus run(const Invocation &invocation)
{
    ExitStatus status = ExitStatus::Success;
    const std::optional<SettingsInput> settings = readSettings(invocation, status);
    if (!settings)
        return status;
    const std::optional<Catalogue> catalogue = readCatalogue(invocation, *settings, status);
    if (!catalogue)
        return status;

    QString table = QStringLiteral("name\tfile\tvalues\trefused\n");
    // seriesNames and reads run in parallel: entry i of one belongs to entry i of the other, so
    // reads must not be the shorter.
    for (qsizetype i = 0; i < catalogue->seriesNames.size(); ++i) {
        const SeriesRead &read = catalogue->reads[std::size_t(i)];
        const QString file = read.path.isEmpty() ? QStringLiteral("(built in)") : QDir::toNativeSeparators(read.path);
        // A failed read shows "-" in both count columns, which keeps it apart from a file that was
        // read and gave 0 values.
        const bool ok = read.failure.isEmpty();
        table += QStringLiteral("%1\t%2\t%3\t%4\n")
                     .arg(catalogue->seriesNames[i], file, ok ? QString::number(read.values) : QStringLiteral("-"),
                          ok ? QString::number(read.refused) : QStringLiteral("-"));
    }
    console::out(table);
    for (const SeriesRead &read : catalogue->reads) {
        // No return here: each failed file gets its own message, and status keeps what the last
        // fail() gave.
        if (!read.failure.isEmpty())
            status = invocation.fail(
                ExitStatus::Io,
                QStringLiteral("series file %1 not read: %2").arg(QDir::toNativeSeparators(read.path), read.failure));
    }
    return status;
}

} // namespace

const Command kSeriesCommand = {
    "series",
    "series [--settings FILE | --defaults] [--data DIR]",
    "the resistor series the window lists: name, file, values read, lines refused",
    addOptions,
    "Prints one line per series, in the window's list order, columns separated by\n"
    "tabs under a header: the name, the file read, the values stored, the value\n"
    "lines that gave no value. A series file that cannot be read is listed with\n"
    "\"-\" and named on stderr with the reason; the status is then 3.\n"
    "The series are those of the window's list: the built-in \"E-24 (default)\"\n"
    "(1 ohm to 100 Mohm) and the files named in section \"resisters\" of the\n"
    "settings file (a first start names the shipped E3 to E192, 1 ohm to 10 Mohm).\n"
    "\n"
    "Examples:\n"
    "  ohmix-cli series\n"
    "  ohmix-cli series --defaults",
    run,
};
