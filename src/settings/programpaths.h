// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// Where the program keeps its files: the settings file Ohmix.ini, the
// folders of series files DATA/ and the report result.txt. Only start-up
// asks; everything else is handed the paths it needs.
//
// Two modes:
//  - portable: all three beside the program, in its own folder, which the
//    user owns (a build tree, a folder copied from elsewhere);
//  - installed: the program runs from a system prefix (bin/ohmix beside
//    share/ohmix/). The settings file is the user's (~/.config/ohmix), series
//    files come from the user's DATA/ (~/.local/share/ohmix/DATA) and then the
//    shipped ones installed in share/ohmix/series/ (never in DATA/, so that
//    installing into ~/.local leaves the user's files alone), and the report
//    goes to the user's documents folder, under Ohmix/. On Windows the
//    programs sit at the top of their folder (Program Files\Ohmix\ohmix.exe
//    beside share\ohmix\), and the settings file and the user's DATA\ share
//    %APPDATA%\Ohmix.
//
// The mode the program's folder implies: installed when share/ohmix lies
// where the install layout puts it (../share/ohmix, share/ohmix on Windows)
// and the folder is not writable or holds no DATA folder of its own;
// portable otherwise. An option (--portable,
// --installed) or the environment variable OHMIX_MODE ("portable",
// "installed") forces one; the option wins.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

enum class PathMode { Portable, Installed };

// What the user or the environment asked for; Detect lets the folder decide.
enum class ModeChoice { Detect, Portable, Installed };

inline constexpr const char *kModeVariable = "OHMIX_MODE";
inline constexpr const char *kReportFileName = "result.txt";

struct ProgramPaths
{
    PathMode mode = PathMode::Portable;
    ModeChoice choice = ModeChoice::Detect; // how the mode was chosen
    QString programFolder;
    QString iniPath;           // the settings file
    QStringList seriesFolders; // the DATA folders; a series file in an earlier one wins
    QString reportFolder;      // the folder of the report; in installed mode it may not exist yet
    QString reportPath;        // reportFolder + "/result.txt"
};

// The user's folders that installed mode uses. Empty documents: there is no
// documents folder.
struct UserFolders
{
    QString config;    // the per-user configuration folder of the program
    QString data;      // the per-user data folder of the program
    QString documents; // the user's documents folder
};

// The folders QStandardPaths gives for the program named "ohmix"
// (AppConfigLocation, AppDataLocation, DocumentsLocation), whichever program
// asks, so that every front end of the system shares them. A documents
// folder that does not exist, or that is the home folder itself (the desktop
// turned it off), counts as none.
UserFolders standardUserFolders();

// share/ohmix of the prefix the program's folder would belong to
// (programFolder/../share/ohmix, cleaned), whether it exists or not.
QString installedShareFolder(const QString &programFolder);

// The folder of the shipped series of that prefix: share/ohmix/series.
QString installedSeriesFolder(const QString &programFolder);

// The mode rule above, for a folder nobody forced.
PathMode detectedMode(const QString &programFolder);

// The choice in the program's arguments (the last of --portable and
// --installed), else in OHMIX_MODE; Detect when neither says. `arguments`
// are the program's arguments without the program name. An OHMIX_MODE of
// any other value is ignored.
ModeChoice modeChoice(const QStringList &arguments);

ProgramPaths portablePaths(const QString &programFolder);
ProgramPaths installedPaths(const QString &programFolder, const UserFolders &user);

// The paths for the program in `programFolder` in the mode `choice` names,
// with the user's standard folders.
ProgramPaths programPaths(const QString &programFolder, ModeChoice choice);

// Creates the folder of the settings file when it is missing (installed
// mode: ~/.config/ohmix may not exist yet). False when it cannot be made.
bool makeSettingsFolder(const ProgramPaths &paths);

// Creates the report's folder when it is missing; false when it cannot be
// made. Portable mode makes nothing: the folder is the program's.
bool makeReportFolder(const ProgramPaths &paths);

// What `ohmix --help` shows of them: the mode and why, and every path.
QString pathsDescription(const ProgramPaths &paths);

// The series shipped with the program, in the order a new settings file
// lists them: E3, E6, E12, E24, E48, E96, E192.
QStringList shippedSeriesNames();

// The keys of section "resisters" for a settings file that is being created:
// NAME001, NAME002, ... for each shipped series whose file is found in
// `seriesFolders` (and holds values), MAXDEF the number of the last of them
// and MAXREC the rows the longest needs (at least the 193 of the built-in
// column), MAXDEF and MAXREC first. Empty when no shipped file is found.
QList<std::pair<QString, QString>> shippedSeriesKeys(const QStringList &seriesFolders);
