// The program's entry point: the start-up routine. See basmain.h for the
// order of its steps.

#include "basmain.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLockFile>
#include <QTranslator>

#include <cstdio>

int main(int argc, char **argv)
{
    // Without a display Qt would abort inside QApplication's constructor
    // with a message about platform plugins that helps nobody.
    if (!displayAvailable()) {
        const QString path = QString::fromLocal8Bit(argc > 0 ? argv[0] : "ohmix");
        std::fputs(noDisplayMessage(path).toLocal8Bit().constData(), stderr);
        return 1;
    }

    QApplication app(argc, argv);
    // The toolkit's own texts (a text field's context menu) in Japanese, like
    // the rest of the program; without the translation they stay English.
    QTranslator toolkitTexts;
    if (toolkitTexts.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&toolkitTexts);
    watchTerminationSignals();
    const QString programFolder = QCoreApplication::applicationDirPath();

    // A second instance in the same folder ends here, silently.
    QLockFile instanceLock(instanceLockPath(programFolder));
    if (anotherInstanceRuns(instanceLock))
        return 0;

    ProgramWindows windows = loadWindows(programFolder);
    connectSessionEnd(windows);
    showFirstWindow(windows);
    return app.exec();
}
