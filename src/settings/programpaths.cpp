// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "settings/programpaths.h"

#include "settings/catalogue.h"
#include "settings/keytable.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <tuple>

namespace {

// The program's name in the user's folders: ~/.config/ohmix,
// ~/.local/share/ohmix, Documents/Ohmix (and %APPDATA%\Ohmix on Windows).
constexpr const char *kProgramName = "ohmix";
constexpr const char *kDocumentsSubfolder = "Ohmix";
constexpr const char *kDataFolder = "DATA";
// The shipped series of an installation, in a folder of their own beside the
// user's DATA: an install, a reinstall or an uninstall into the user's own
// prefix (~/.local) then never touches a file the user keeps in DATA.
constexpr const char *kShippedFolder = "series";

// The path from the installed program's folder to its shared files, from the
// install layout (bin/ and share/ by default).
#ifdef OHMIX_INSTALLED_SHARE
constexpr const char *kInstalledShare = OHMIX_INSTALLED_SHARE;
#else
constexpr const char *kInstalledShare = "../share/ohmix";
#endif

#ifdef OHMIX_SHIPPED_SERIES
constexpr const char *kShippedSeries = OHMIX_SHIPPED_SERIES;
#else
// The order counts: shippedSeriesKeys numbers its NAME keys in the order of this list.
constexpr const char *kShippedSeries = "E3,E6,E12,E24,E48,E96,E192";
#endif

// The built-in column's rows: a new settings file asks for no fewer.
constexpr int kBuiltInRows = 8 * 24 + 1;

// Matches exactly, so the caller has to trim and lower-case first. An empty name matches neither
// and gives nullopt.
std::optional<ModeChoice> choiceNamed(QStringView name)
{
    if (name == u"portable")
        return ModeChoice::Portable;
    if (name == u"installed")
        return ModeChoice::Installed;
    return std::nullopt;
}

QString dataFolderOf(const QString &folder)
{
    return QDir(folder).filePath(QLatin1StringView(kDataFolder));
}

QString shown(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// The per-user folders of settings and data. Windows keeps both of a
// program in one roaming folder, %APPDATA%\Ohmix (AppDataLocation, less the
// organisation and program names Qt appends); elsewhere the generic folders
// with the program's name appended, which is what AppConfigLocation and
// AppDataLocation give the program "ohmix" without an organisation. Either
// way every front end shares them whatever its own name.
std::pair<QString, QString> settingsAndDataFolders()
{
#ifdef Q_OS_WIN
    QDir roaming(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    if (!QCoreApplication::organizationName().isEmpty())
        roaming.cdUp();
    if (!QCoreApplication::applicationName().isEmpty())
        roaming.cdUp();
    const QString folder = roaming.filePath(QLatin1StringView(kDocumentsSubfolder));
    return {folder, folder};
#else
    const QString name = QLatin1StringView(kProgramName);
    return {QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)).filePath(name),
            QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)).filePath(name)};
#endif
}

} // namespace

UserFolders standardUserFolders()
{
    UserFolders user;
    std::tie(user.config, user.data) = settingsAndDataFolders();
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QFileInfo info(documents);
    if (!documents.isEmpty() && info.isDir() &&
        QDir(documents).canonicalPath() != QDir(QDir::homePath()).canonicalPath())
        user.documents = documents;
    return user;
}

QString installedShareFolder(const QString &programFolder)
{
    // cleanPath folds the ".." as text, without following symbolic links: by default /usr/bin
    // gives /usr/share/ohmix.
    return QDir::cleanPath(QDir(programFolder).filePath(QLatin1StringView(kInstalledShare)));
}

QString installedSeriesFolder(const QString &programFolder)
{
    return QDir(installedShareFolder(programFolder)).filePath(QLatin1StringView(kShippedFolder));
}

PathMode detectedMode(const QString &programFolder)
{
    // A folder the user cannot write is no place for settings or reports.
    // One the user (or root) can write, but without a DATA folder of its own,
    // is a system prefix too: /usr/bin run by root, or ~/.local/bin.
    if (!QFileInfo(installedShareFolder(programFolder)).isDir())
        return PathMode::Portable;
    const QFileInfo folder(programFolder);
    // Either condition is enough for installed mode. A writable folder with its own DATA stays
    // portable even when a shared folder lies beside it.
    if (!folder.isWritable() || !QFileInfo(dataFolderOf(programFolder)).isDir())
        return PathMode::Installed;
    return PathMode::Portable;
}

ModeChoice modeChoice(const QStringList &arguments)
{
    std::optional<ModeChoice> fromArguments;
    for (const QString &argument : arguments) {
        if (argument == u"--portable")
            fromArguments = ModeChoice::Portable;
        else if (argument == u"--installed")
            fromArguments = ModeChoice::Installed;
    }
    if (fromArguments)
        return *fromArguments;
    // Trimming and lower-casing let " Portable " count as "portable". An unset variable reads as
    // an empty string and so ends as Detect.
    const QString variable = qEnvironmentVariable(kModeVariable).trimmed().toLower();
    return choiceNamed(variable).value_or(ModeChoice::Detect);
}

ProgramPaths portablePaths(const QString &programFolder)
{
    ProgramPaths paths;
    paths.mode = PathMode::Portable;
    paths.programFolder = programFolder;
    paths.iniPath = QDir(programFolder).filePath(QLatin1StringView(kIniFileName));
    paths.seriesFolders = {dataFolderOf(programFolder)};
    paths.reportFolder = programFolder;
    paths.reportPath = QDir(programFolder).filePath(QLatin1StringView(kReportFileName));
    return paths;
}

ProgramPaths installedPaths(const QString &programFolder, const UserFolders &user)
{
    ProgramPaths paths;
    paths.mode = PathMode::Installed;
    paths.programFolder = programFolder;
    paths.iniPath = QDir(user.config).filePath(QLatin1StringView(kIniFileName));
    paths.seriesFolders = {dataFolderOf(user.data), installedSeriesFolder(programFolder)};
    paths.reportFolder =
        user.documents.isEmpty() ? user.data : QDir(user.documents).filePath(QLatin1StringView(kDocumentsSubfolder));
    paths.reportPath = QDir(paths.reportFolder).filePath(QLatin1StringView(kReportFileName));
    return paths;
}

ProgramPaths programPaths(const QString &programFolder, ModeChoice choice)
{
    const PathMode mode = choice == ModeChoice::Portable    ? PathMode::Portable
                          : choice == ModeChoice::Installed ? PathMode::Installed
                                                            : detectedMode(programFolder);
    ProgramPaths paths = mode == PathMode::Portable ? portablePaths(programFolder)
                                                    : installedPaths(programFolder, standardUserFolders());
    // Neither builder sets the choice, which would stay Detect; pathsDescription needs the real
    // one to say why the mode applies.
    paths.choice = choice;
    return paths;
}

bool makeSettingsFolder(const ProgramPaths &paths)
{
    if (paths.mode == PathMode::Portable)
        return true;
    // mkpath also creates missing parents and succeeds when the folder is already there.
    return QDir().mkpath(QFileInfo(paths.iniPath).path());
}

bool makeReportFolder(const ProgramPaths &paths)
{
    if (paths.mode == PathMode::Portable)
        return true;
    return QDir().mkpath(paths.reportFolder);
}

QString pathsDescription(const ProgramPaths &paths)
{
    QString why;
    switch (paths.choice) {
    case ModeChoice::Detect:
        why = paths.mode == PathMode::Installed ? QStringLiteral("%1 exists beside the program's folder, which is not "
                                                                 "writable or has no DATA folder of its own")
                                                      .arg(shown(installedShareFolder(paths.programFolder)))
                                                : QStringLiteral("the program's folder is its own");
        break;
    case ModeChoice::Portable:
    case ModeChoice::Installed:
        // ProgramPaths doesn't record whether an option or the variable forced the mode, so the
        // text names them all.
        why = QStringLiteral("forced by --portable, --installed or %1").arg(QLatin1StringView(kModeVariable));
        break;
    }
    QStringList series;
    for (const QString &folder : paths.seriesFolders)
        series << shown(folder);
    // One arg() call with all the strings fills the markers in a single pass, so a path that
    // itself contains "%1" is left as it is.
    return QStringLiteral("Mode: %1 (%2)\n"
                          "  program folder: %3\n"
                          "  settings file:  %4\n"
                          "  series files:   %5\n"
                          "  report:         %6\n")
        .arg(paths.mode == PathMode::Installed ? QStringLiteral("installed") : QStringLiteral("portable"), why,
             shown(paths.programFolder), shown(paths.iniPath), series.join(QStringLiteral(", then ")),
             shown(paths.reportPath));
}

QStringList shippedSeriesNames()
{
    // Skipping empty parts means a doubled or trailing comma yields no nameless series: "E3,,E6,"
    // gives E3 and E6.
    return QString::fromLatin1(kShippedSeries).split(u',', Qt::SkipEmptyParts);
}

QList<std::pair<QString, QString>> shippedSeriesKeys(const QStringList &seriesFolders)
{
    QList<std::pair<QString, QString>> names;
    std::size_t longest = 0;
    for (const QString &name : shippedSeriesNames()) {
        const std::optional<std::vector<double>> values = readSeries(seriesFolders, name);
        if (!values || values->empty())
            continue;
        longest = std::max(longest, values->size());
        // The number comes from the names kept so far, so a skipped series leaves no gap: if E3 is
        // missing, E6 becomes NAME001. That also makes the count below equal to the last number
        // used.
        names.append({QStringLiteral("NAME%1").arg(names.size() + 1, 3, 10, QLatin1Char('0')), name});
    }
    if (names.isEmpty())
        return {};
    // The longest series can only raise the row count: 40 values still give 193 rows, 250 values
    // give 250.
    const int rows = std::max(kBuiltInRows, int(longest));
    QList<std::pair<QString, QString>> keys = {{QStringLiteral("MAXDEF"), QString::number(names.size())},
                                               {QStringLiteral("MAXREC"), QString::number(rows)}};
    return keys + names;
}
