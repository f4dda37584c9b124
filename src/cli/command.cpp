// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "cli/command.h"

#include "cli/console.h"
#include "settings/programpaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

Invocation::Invocation(const Command &command, const QCommandLineParser &parser) : m_command(command), m_parser(parser)
{
}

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
    console::err(QStringLiteral("ohmix-cli %1: %2\nTry 'ohmix-cli %1 --help'.\n").arg(name, message));
    return ExitStatus::Usage;
}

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

QCommandLineOption formatOption()
{
    return {QStringLiteral("format"), QStringLiteral("Output format: text (default), json or csv."),
            QStringLiteral("text|json|csv")};
}

void addSettingsOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("settings"),
                      QStringLiteral("The settings file (default: the window's Ohmix.ini, beside the program or, "
                                     "installed, in the user's configuration folder; see ohmix --help)."),
                      QStringLiteral("file")});
    parser.addOption({QStringLiteral("data"),
                      QStringLiteral("The folder of the series files (default: DATA beside the settings file)."),
                      QStringLiteral("dir")});
}

std::optional<SettingsInput> readSettings(const Invocation &invocation, ExitStatus &status)
{
    const bool named = invocation.isSet("settings");
    SettingsInput settings;
    QString given;
    if (named) {
        given = invocation.value("settings");
        const QString folder = QFileInfo(given).absolutePath();
        settings.seriesFolders = {QDir(folder).filePath(QStringLiteral("DATA"))};
        settings.reportPath = QDir(folder).filePath(QLatin1StringView(kReportFileName));
    } else {
        // The window's own files, in the mode its folder implies (or that
        // OHMIX_MODE forces), so that both programs share them.
        const ProgramPaths paths = programPaths(QCoreApplication::applicationDirPath(), modeChoice({}));
        given = paths.iniPath;
        settings.seriesFolders = paths.seriesFolders;
        settings.reportPath = paths.reportPath;
    }
    const QFileInfo info(given);
    settings.path = info.absoluteFilePath();
    settings.folder = info.absolutePath();
    if (named || info.exists() || info.isSymLink()) {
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
        if (!data.isDir()) {
            status = invocation.fail(
                ExitStatus::Io,
                QStringLiteral("--data %1: not a folder").arg(QDir::toNativeSeparators(invocation.value("data"))));
            return std::nullopt;
        }
        dataFolder = data.absoluteFilePath();
    }
    const QString iniPath = settings.ini ? settings.path : QString();
    return loadCatalogue(iniPath, settings.folder,
                         dataFolder.isEmpty() ? settings.seriesFolders : QStringList{dataFolder});
}
