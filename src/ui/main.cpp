// The program's entry point: the start-up routine. See basmain.h for the
// order of its steps.

#include "basmain.h"

#include <QApplication>
#include <QLockFile>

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
