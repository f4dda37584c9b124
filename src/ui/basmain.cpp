// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "basmain.h"

#include "frmmain.h"
#include "frmparam.h"
#include "settings/inifile.h"
#include "settings/keytable.h"
#include "value/valuetext.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLockFile>
#include <QSocketNotifier>

#include <cstdio>
#include <optional>

#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

#ifdef Q_OS_UNIX
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace {

// Turns every way the system asks the program to end into one close request
// for the main window, and makes sure the settings are written once at the
// end even when the main window never got to close.
class SessionEnd : public QObject
{
public:
    explicit SessionEnd(frmMain *main) : QObject(main), m_main(main)
    {
        connect(main, &frmMain::unloaded, this, [this] { m_saved = true; });
        connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
            if (!m_saved) {
                m_saved = true;
                m_main->saveSetting();
            }
        });
#if QT_CONFIG(sessionmanager)
        // The session manager asks before it ends the session; a window
        // whose job is running, or that waits for the dialog, refuses.
        connect(qApp, &QGuiApplication::commitDataRequest, this, [this](QSessionManager &manager) {
            if (m_main->inputsLocked())
                manager.cancel();
        });
#endif
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Qt's own handling of a quit order closes every visible window and
        // gives up when one refuses: the dialog always refuses, and the
        // hidden main window would not be asked at all.
        if (watched == qApp && event->type() == QEvent::Quit) {
            m_main->endSession();
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    frmMain *m_main;
    bool m_saved = false;
};

#ifdef Q_OS_UNIX
int g_signalPipe[2] = {-1, -1};

void onTerminationSignal(int)
{
    // Only async-signal-safe work here: the event loop does the rest.
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}
#endif

} // namespace

bool displayAvailable()
{
#ifdef Q_OS_LINUX
    return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
           !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
#else
    return true;
#endif
}

QString noDisplayMessage(const QString &programPath)
{
    return QStringLiteral("No display found: Ohmix is a desktop program and needs one.\n"
                          "On a machine without a screen, run it under a virtual X server:\n"
                          "  xvfb-run -a %1\n")
        .arg(programPath);
}

QStringList programArguments(int argc, char **argv)
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

bool helpRequested(const QStringList &arguments)
{
    return arguments.contains(QStringLiteral("--help")) || arguments.contains(QStringLiteral("-h"));
}

UiLanguage startLanguage(const QStringList &arguments, const SettingsStore &settings)
{
    std::optional<UiLanguage> option;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString name;
        if (arguments[i] == u"--lang" && i + 1 < arguments.size())
            name = arguments[++i];
        else if (arguments[i].startsWith(u"--lang="))
            name = arguments[i].mid(7);
        else
            continue;
        if (const std::optional<UiLanguage> named = languageNamed(name))
            option = named;
        else
            std::fprintf(stderr, "ohmix: --lang %s: a language is ja or en\n", qPrintable(name));
    }
    return chooseLanguage(option, settings.value(Setting::LANGUAGE), systemUiLanguages());
}

QString helpText(const ProgramPaths &paths)
{
    return QStringLiteral("Usage: ohmix [--portable | --installed] [--lang ja|en]\n"
                          "Ohmix: design, analyse and find standard resistor values for resistive attenuator pads.\n"
                          "\n"
                          "  --portable   keep Ohmix.ini, DATA/ and result.txt beside the program\n"
                          "  --installed  keep Ohmix.ini and result.txt in the user's folders; read the series\n"
                          "               files from the user's DATA/, then from the installed ones\n"
                          "  --lang ja|en the language of the window (default: the one chosen in its menu,\n"
                          "               else the system's: Japanese, or English where the system names\n"
                          "               another language)\n"
                          "  -h, --help   show this text and where the files are\n"
                          "The environment variable %1=portable or %1=installed does the same as the option;\n"
                          "an option wins over it.\n"
                          "\n")
               .arg(QLatin1StringView(kModeVariable)) +
           pathsDescription(paths);
}

QString instanceLockPath(const QString &settingsFolder)
{
    const QFileInfo folder(settingsFolder);
    QString key = folder.canonicalFilePath();
    if (key.isEmpty())
        key = QDir::cleanPath(folder.absoluteFilePath());
    // The temporary folder may be shared by every user: the home folder in
    // the key keeps one user's instance from blocking another's.
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const bool perUser = !runtime.isEmpty() && QFileInfo(runtime).isDir();
    if (!perUser)
        key += u'\n' + QDir::homePath();
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    const QString base = perUser ? runtime : QDir::tempPath();
    return QDir(base).filePath(QStringLiteral("ohmix-%1.lock").arg(QString::fromLatin1(hash)));
}

bool anotherInstanceRuns(QLockFile &lock)
{
    // An instance holds its lock for as long as it runs, hours perhaps, so
    // age must not make a lock stale: only a holder that no longer runs.
    lock.setStaleLockTime(0);
    if (lock.tryLock(0))
        return false;
    return lock.error() == QLockFile::LockFailedError;
}

ProgramWindows loadWindows(const QString &programFolder)
{
    return loadWindows(portablePaths(programFolder));
}

ProgramWindows loadWindows(const ProgramPaths &paths, std::shared_ptr<SettingsStore> settings)
{
    ProgramWindows windows;
    windows.main = std::make_unique<frmMain>(paths, std::move(settings));
    windows.param = new frmParam(windows.main->link());

    // The main window's close ends the program; nothing else does, so a
    // message box closing while both windows are hidden must not.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    frmParam *param = windows.param;
    QObject::connect(windows.main.get(), &frmMain::unloaded, param, [param] {
        param->unload();
        QCoreApplication::exit(0);
    });
    return windows;
}

bool mainWindowFirst(const SettingsStore &settings)
{
    return LeadingNumber(settings.value(Setting::FIRSTWIN)) == 0.0;
}

void showFirstWindow(const ProgramWindows &windows)
{
    if (mainWindowFirst(windows.main->settings()))
        windows.main->show();
    else
        windows.param->show();
}

void watchTerminationSignals()
{
#ifdef Q_OS_UNIX
    if (g_signalPipe[0] >= 0 || ::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto *notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, qApp);
    QObject::connect(notifier, &QSocketNotifier::activated, qApp, [] {
        char buffer[16];
        while (::read(g_signalPipe[0], buffer, sizeof buffer) > 0) {
        }
        QCoreApplication::postEvent(qApp, new QEvent(QEvent::Quit));
    });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
#endif
}

void connectSessionEnd(const ProgramWindows &windows)
{
    new SessionEnd(windows.main.get());
}
