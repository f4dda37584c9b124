// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// What the commands of ohmix-cli share: the table entry each command is, the
// invocation it runs with (its parsed options and how it reports failures),
// and the option readers that several commands use.

#include "cli/exitstatus.h"
#include "cli/formats.h"
#include "network/topology.h"
#include "network/typenames.h"
#include "settings/catalogue.h"
#include "settings/inidocument.h"

#include <QCommandLineParser>
#include <QString>

#include <optional>

class Invocation;

struct Command
{
    const char *name;
    const char *synopsis; // the usage line after "ohmix-cli "
    const char *summary;  // one line, for the program's help
    void (*addOptions)(QCommandLineParser &parser);
    const char *notes; // the end of the command's help: what it prints
    ExitStatus (*run)(const Invocation &invocation);
};

extern const Command kDesignCommand;
extern const Command kAnalyseCommand;
extern const Command kSearchCommand;
extern const Command kSeriesCommand;
extern const Command kSweepCommand;
extern const Command kStepsCommand;

// One run of a command: its options, and its messages on stderr, each
// starting "ohmix-cli <command>: ".
class Invocation
{
public:
    Invocation(const Command &command, const QCommandLineParser &parser);

    const QCommandLineParser &options() const { return m_parser; }
    QString value(const char *option) const;
    bool isSet(const char *option) const;

    // The message, a hint to the command's help, and the usage status.
    ExitStatus usageError(const QString &message) const;
    // The window's message (or any other) as it is, and the status.
    ExitStatus fail(ExitStatus status, const QString &message) const;
    void warn(const QString &message) const;

    // --format, text when not given; for another name nullopt, with the
    // usage error in `status`.
    std::optional<OutputFormat> format(ExitStatus &status) const;

private:
    const Command &m_command;
    const QCommandLineParser &m_parser;
};

// The settings file a command reads, as the window reads it at start-up.
struct SettingsInput
{
    QString path;   // absolute
    QString folder; // the window's program folder for these settings (DATA/ is named relative to it)
    // The file's contents; empty when the file does not exist yet (no
    // --settings, or --settings naming the window's own file) or with
    // --defaults: then the fields keep the window's initial values and the
    // series are those a first start would name, as at a first start
    // (nothing is written).
    std::optional<IniDocument> ini;
    // Where the window of this settings file reads its series and writes its
    // report: the window's own places for the window's own file (named or
    // not), DATA/ and result.txt beside any other file.
    QStringList seriesFolders;
    QString reportPath;
};

// The options --settings, --defaults and --data of search and series.
void addSettingsOptions(QCommandLineParser &parser);

// --settings, or the window's Ohmix.ini. A file that exists (or was named)
// but cannot be read ends the command with the I/O status, naming the file
// and the reason; nullopt then. --defaults with --settings is a usage error.
std::optional<SettingsInput> readSettings(const Invocation &invocation, ExitStatus &status);

// The catalogue the window would load from these settings (without a
// settings file, the one a first start would list), with the series files
// from --data when given. A --data that is no folder ends the command (I/O
// status); nullopt then.
std::optional<Catalogue> readCatalogue(const Invocation &invocation, const SettingsInput &settings, ExitStatus &status);
