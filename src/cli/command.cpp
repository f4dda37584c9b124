// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "cli/command.h"

#include "cli/console.h"
#include "settings/keytable.h"
#include "settings/programpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

// Turns the parsed options of one command run into what the command works with: an output format,
// the settings input and the series catalogue. A command calls readSettings first and hands its
// result to readCatalogue, which takes the series folders and the settings contents from it. A
// reader that fails prints its message on stderr, sets `status` and returns nullopt; on success it
// leaves `status` alone, so the caller tests the result before it looks there. The invocation
// holds references to the command and the parser, and both must outlive it.
Invocation::Invocation(const Command &command, const QCommandLineParser &parser) : m_command(command), m_parser(parser)
{
}

// Empty both for an option not given and for one given an empty value; isSet tells the two apart.
QString Invocation::value(const char *option) const
{
    return m_parser.value(QString::fromLatin1(option));
}

bool Invocation::isSet(const char *option) const
{
    return m_parser.isSet(QString::fromLatin1(option));
}

ExitStatus Invocation::usageError(const QString &message) const
{
    const QString name = QString::fromLatin1(m_command.name);
    // The two-argument arg() fills both places in one pass, so a "%1" inside the message, say from
    // a file name, stays as typed. Chained arg() calls would replace it.
    console::err(QStringLiteral("ohmix-cli %1: %2\nTry 'ohmix-cli %1 --help'.\n").arg(name, message));
    return ExitStatus::Usage;
}

// Hands `status` back unchanged, so a caller can report and set its own status in one statement.
ExitStatus Invocation::fail(ExitStatus status, const QString &message) const
{
    console::err(QStringLiteral("ohmix-cli %1: %2\n").arg(QString::fromLatin1(m_command.name), message));
    return status;
}

void Invocation::warn(const QString &message) const
{
    console::err(QStringLiteral("ohmix-cli %1: warning: %2\n").arg(QString::fromLatin1(m_command.name), message));
}

std::optional<OutputFormat> Invocation::format(ExitStatus &status) const
{
    if (!isSet("format"))
        return OutputFormat::Text;
    const std::optional<OutputFormat> format = outputFormatNamed(value("format"));
    if (!format)
        status = usageError(QStringLiteral("--format: unknown format '%1' (text, json or csv)").arg(value("format")));
    return format;
}

// The names here must match the strings that readSettings and readCatalogue ask for. "defaults"
// has no value name, which makes it a plain switch.
void addSettingsOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("settings"),
                      QStringLiteral("The settings file (default: the window's Ohmix.ini, beside the program or, "
                                     "installed, in the user's configuration folder; see ohmix --help). Another "
                                     "file than the window's also moves the series folder to DATA beside it and "
                                     "the report to result.txt beside it."),
                      QStringLiteral("file")});
    parser.addOption({QStringLiteral("defaults"),
                      QStringLiteral("Read no settings file: the fields of a first start and the series it would "
                                     "list, the window's series folders and report place. Nothing is written but "
                                     "the report.")});
    parser.addOption({QStringLiteral("data"),
                      QStringLiteral("The folder of the series files (default: the window's, or DATA beside the "
                                     "file --settings names)."),
                      QStringLiteral("dir")});
}

namespace {

bool sameFile(const QString &a, const QString &b)
{
    const QFileInfo first(a);
    const QFileInfo second(b);
    // canonicalFilePath follows links but is empty for a missing file, so without this test two
    // different missing files would compare equal.
    if (first.exists() && second.exists())
        return first.canonicalFilePath() == second.canonicalFilePath();
    // With a file missing, only the spelling can be compared: /a/b/../x.ini equals /a/x.ini, but
    // links are not followed.
    return QDir::cleanPath(first.absoluteFilePath()) == QDir::cleanPath(second.absoluteFilePath());
}

// The places of the window whose settings file `file` is, in the mode its
// folder implies (or that OHMIX_MODE forces), or else in the other mode;
// nullopt when `file` is no window's own.
std::optional<ProgramPaths> windowOf(const QString &file)
{
    const QString folder = QCoreApplication::applicationDirPath();
    const ProgramPaths own = programPaths(folder, modeChoice({}));
    if (sameFile(file, own.iniPath))
        return own;
    const ProgramPaths other =
        own.mode == PathMode::Portable ? installedPaths(folder, standardUserFolders()) : portablePaths(folder);
    if (sameFile(file, other.iniPath))
        return other;
    return std::nullopt;
}

} // namespace

std::optional<SettingsInput> readSettings(const Invocation &invocation, ExitStatus &status)
{
    const bool named = invocation.isSet("settings");
    const bool defaults = invocation.isSet("defaults");
    // Refused before any file is looked at. From here on, --defaults implies the window's own
    // path.
    if (named && defaults) {
        status =
            invocation.usageError(QStringLiteral("--defaults reads no settings file: give it or --settings, not both"));
        return std::nullopt;
    }
    SettingsInput settings;
    const QString given = named ? invocation.value("settings")
                                : programPaths(QCoreApplication::applicationDirPath(), modeChoice({})).iniPath;
    const QFileInfo info(given);
    // A relative name counts from the working directory, not from the program's folder.
    settings.path = info.absoluteFilePath();
    // The window's own file, named or not, brings the window's places, so
    // that both programs share one set of files.
    const std::optional<ProgramPaths> window = windowOf(settings.path);
    if (window) {
        // The program's folder, which need not be the one that holds the settings file.
        settings.folder = window->programFolder;
        settings.seriesFolders = window->seriesFolders;
        settings.reportPath = window->reportPath;
    } else {
        // For /tmp/x/a.ini the folder is /tmp/x, the series come from /tmp/x/DATA and the report
        // goes to /tmp/x.
        settings.folder = info.absolutePath();
        settings.seriesFolders = {QDir(settings.folder).filePath(QStringLiteral("DATA"))};
        settings.reportPath = QDir(settings.folder).filePath(QLatin1StringView(kReportFileName));
    }
    // The window's file that is not there yet is a first start; any other
    // file named must be read.
    if (!defaults && (info.exists() || info.isSymLink() || !window)) {
        // exists() follows links and is false for a dangling one; the isSymLink test sends that
        // case to the read instead of letting it count as a first start.
        QString why;
        settings.ini = IniDocument::read(settings.path, &why);
        if (!settings.ini) {
            status = invocation.fail(ExitStatus::Io, QStringLiteral("cannot read the settings file %1: %2")
                                                         .arg(QDir::toNativeSeparators(settings.path), why));
            return std::nullopt;
        }
    }
    return settings;
}

std::optional<Catalogue> readCatalogue(const Invocation &invocation, const SettingsInput &settings, ExitStatus &status)
{
    QString dataFolder;
    if (invocation.isSet("data")) {
        const QFileInfo data(invocation.value("data"));
        // An empty --data value fails here too, so an accepted folder is never an empty string.
        if (!data.isDir()) {
            status = invocation.fail(
                ExitStatus::Io,
                QStringLiteral("--data %1: not a folder").arg(QDir::toNativeSeparators(invocation.value("data"))));
            return std::nullopt;
        }
        dataFolder = data.absoluteFilePath();
    }
    // Empty therefore means that --data was not given. When given, it replaces the whole list of
    // folders, while settings.folder stays as it was.
    const QStringList folders = dataFolder.isEmpty() ? settings.seriesFolders : QStringList{dataFolder};
    if (settings.ini)
        return loadCatalogue(*settings.ini, settings.folder, folders);
    // What a first start writes into the new file's section "resisters",
    // held here in memory only.
    IniDocument firstStart;
    // The keys come from the same `folders`, so --data also decides which series a first start
    // would name.
    for (const auto &[key, value] : shippedSeriesKeys(folders)) {
        QString why;
        firstStart.setValue(QLatin1StringView(kResistersSection), key, value, &why);
    }
    return loadCatalogue(firstStart, settings.folder, folders);
}
