// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The program's entry point: the start-up routine. See basmain.h for the
// order of its steps.

#include "basmain.h"

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLockFile>
#include <QTranslator>

#include <cstdio>

int main(int argc, char **argv)
{
    const QStringList arguments = programArguments(argc, argv);
    if (helpRequested(arguments)) {
        const QCoreApplication console(argc, argv);
        const ProgramPaths paths = programPaths(QCoreApplication::applicationDirPath(), modeChoice(arguments));
        std::fputs(helpText(paths).toLocal8Bit().constData(), stdout);
        return 0;
    }

    // Without a display Qt would abort inside QApplication's constructor
    // with a message about platform plugins that helps nobody.
    if (!displayAvailable()) {
        const QString path = QString::fromLocal8Bit(argc > 0 ? argv[0] : "ohmix");
        std::fputs(noDisplayMessage(path).toLocal8Bit().constData(), stderr);
        return 1;
    }

    QApplication app(argc, argv);
    // The desktop entry of the installed program: its icon and name go with
    // the window.
    QGuiApplication::setDesktopFileName(QStringLiteral(OHMIX_APP_ID));
    watchTerminationSignals();
    const ProgramPaths paths = programPaths(QCoreApplication::applicationDirPath(), modeChoice(arguments));
    // The language before any window is built; the toolkit's own texts (a
    // text field's context menu) in it too, like the rest of the program.
    // The settings file is read here, once; the windows read this copy.
    auto settings = std::make_shared<SettingsStore>(paths.iniPath);
    const UiLanguage language = startLanguage(arguments, *settings);
    installTranslation(language);
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QStringLiteral("qtbase_") + languageCode(interfaceLanguage()),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&toolkitTexts);
    // A settings folder that cannot be made is reported by the main window,
    // which then fails to create the file in it.
    makeSettingsFolder(paths);

    // A second instance on the same settings file ends here, silently.
    QLockFile instanceLock(instanceLockPath(QFileInfo(paths.iniPath).path()));
    if (anotherInstanceRuns(instanceLock))
        return 0;

    ProgramWindows windows = loadWindows(paths, std::move(settings));
    connectSessionEnd(windows);
    showFirstWindow(windows);
    return app.exec();
}
