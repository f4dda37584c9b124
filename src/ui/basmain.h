// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// Start-up and end of the program. The start-up routine in main() runs, in
// this order: --help (which needs no display), the display check, the watch
// for termination signals, the choice of where the files live
// (settings/programpaths.h), the interface language (startLanguage), the
// single-instance check, the loading of the main window and of the dialog
// (loadWindows, connectSessionEnd), and the choice of the first window
// (showFirstWindow). From then on everything happens in the two windows
// until the main window closes; its close saves the settings and ends the
// program, whether the user, the window manager or the desktop session
// asked for it.

#include "frmmain.h"
#include "settings/language.h"
#include "settings/programpaths.h"
#include "settings/settingsstore.h"

#include <QString>
#include <QStringList>

#include <memory>

class QLockFile;
class frmParam;

struct ProgramWindows
{
    std::unique_ptr<frmMain> main;
    frmParam *param = nullptr; // owned by the main window
};

// True when the toolkit can open a window here; false on a Linux machine
// without DISPLAY or WAYLAND_DISPLAY where no platform was chosen either.
bool displayAvailable();

// What the program says instead of starting without a display, naming
// `programPath` in the command that runs it under a virtual X server.
QString noDisplayMessage(const QString &programPath);

// The program's arguments without its name, as the system handed them.
QStringList programArguments(int argc, char **argv);

// True when the arguments ask for the help text (--help, -h).
bool helpRequested(const QStringList &arguments);

// The interface language of this start (settings/language.h): the option
// --lang ja|en (also --lang=en; the last one counts), else the setting
// LANGUAGE of the settings file, else the system's. A --lang that names no
// language is left out with a warning on stderr.
UiLanguage startLanguage(const QStringList &arguments, const SettingsStore &settings);

// What `ohmix --help` prints: the options, and where the files live in the
// mode the program would use.
QString helpText(const ProgramPaths &paths);

// The lock file shared by every instance whose settings file lies in
// `settingsFolder` (in portable mode the program's folder), so that one
// settings file has one instance. It lives in the user's runtime or
// temporary folder, not beside the settings, so it leaves nothing behind
// there.
QString instanceLockPath(const QString &settingsFolder);

// Takes `lock` for this instance. True when another running instance holds
// it. A lock left behind by an instance that crashed is taken over. When no
// lock can be made at all (no writable folder), the program starts
// unguarded rather than not at all, so this returns false.
bool anotherInstanceRuns(QLockFile &lock);

// Loads the main window (its settings file, settings and catalogue) and
// then the dialog; nothing is shown. The main window's close ends the
// program: the dialog is unloaded and the event loop left.
ProgramWindows loadWindows(const QString &programFolder);
// The same with the files where `paths` puts them, and the settings file
// as start-up has read it (read now when none is given).
ProgramWindows loadWindows(const ProgramPaths &paths, std::shared_ptr<SettingsStore> settings = {});

// FIRSTWIN of the settings file: the main window comes first exactly when
// its leading number is 0 (a missing key reads as 0). Not rounded: "0.4"
// opens the dialog.
bool mainWindowFirst(const SettingsStore &settings);

// Shows the window FIRSTWIN names.
void showFirstWindow(const ProgramWindows &windows);

// SIGTERM (the session or the system ending the program) and SIGHUP (its
// terminal gone) become a quit order in the event loop, so that they end the
// program the way the session manager's quit order does. Called first
// thing, so that a signal arriving while the windows load is not lost.
void watchTerminationSignals();

// Makes the end of the desktop session a close request for the main window:
// the session manager's save request is refused while the inputs are
// locked, and a quit order (the session manager's, or a signal above)
// ends the session of the main window: a running job stops as Break stops
// it, then the window closes, even with the dialog called back, and saves
// the settings. If the program ends any other way, the settings are still
// saved once on the way out.
void connectSessionEnd(const ProgramWindows &windows);
