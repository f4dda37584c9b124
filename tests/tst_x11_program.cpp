// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The real program binary on a (virtual) X server: started in a folder of its
// own, as a user would, it creates its settings file, saves on its way out,
// runs once per folder and says what it needs when there is no display.

#include "testfiles.h"
#include "testlanguage.h"
#include "x11program.h"

#include "basmain.h"
#include "settings/inifile.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A limit on waits for events, generous for a busy machine; a failing QTRY
// waits three times as long, which must stay below the test function's
// five minutes.
constexpr int kTimeoutMs = 60000;

// The program looks for everything beside itself, so each test gets its
// own copy in its own folder.
QString installProgram(const QTemporaryDir &dir)
{
    const QString target = dir.filePath(QStringLiteral("ohmix"));
    if (!QFile::copy(QStringLiteral(OHMIX_APP_BINARY), target))
        return {};
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner);
    return target;
}

// Started from elsewhere: the program must use its own folder, not the
// working directory.
void start(QProcess &process, const QString &program, const QString &workingDirectory = QDir::tempPath())
{
    process.setWorkingDirectory(workingDirectory);
    process.start(program, {});
}

QString setting(const QString &iniPath, const char *key)
{
    return GetIniString(QStringLiteral("setting"), QString::fromLatin1(key), iniPath);
}

// Ends the program the way the system ends a session, and expects it to go.
void endNormally(QProcess &process)
{
    process.terminate();
    QVERIFY(process.waitForFinished(kTimeoutMs));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
}

// Real input through the X server, as a user gives it; empty when xdotool
// failed or found nothing.
QString xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(kTimeoutMs) || tool.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

// What became of the program, for a failure's message: still running, or
// how it ended and what it wrote.
QByteArray fateOf(QProcess &process)
{
    if (process.state() != QProcess::NotRunning)
        return "the program is running";
    return "the program ended (" + QByteArray(process.exitStatus() == QProcess::CrashExit ? "crash" : "exit ") +
           QByteArray::number(process.exitCode()) + "): " + process.readAllStandardError();
}

bool haveXdotool()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

// The id of the visible window with this exact title, empty when none.
QString visibleWindow(const QString &title)
{
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                    QLatin1Char('^') + title + QLatin1Char('$')});
}

const QString kDialogTitle = QStringLiteral("初期パラメータ入力");
const QString kMainTitle = QStringLiteral("インピーダンス計算 ver");

// A click at a point of a window's client area, in pixels.
void clickAt(const QString &window, int x, int y)
{
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QString::number(x), QString::number(y),
             QStringLiteral("click"), QStringLiteral("1")});
}

} // namespace

class TestX11Program : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void firstStartCreatesSettings();
    void savesOnExit();
    void secondInstanceEndsAtOnce();
    void withoutDisplay();
    void dialogOkBeforeActivation();
    void terminatedDuringJob();
};

void TestX11Program::initTestCase()
{
    // The windows are found by their Japanese titles.
    startProgramsInJapanese();
}

void TestX11Program::firstStartCreatesSettings()
{
    QTemporaryDir dir;
    const QString program = installProgram(dir);
    QVERIFY(!program.isEmpty());
    const QString iniPath = dir.filePath(QStringLiteral("Ohmix.ini"));

    QTemporaryDir elsewhere;
    QProcess process;
    start(process, program, elsewhere.path());
    QVERIFY(process.waitForStarted(kTimeoutMs));
    QTRY_VERIFY_WITH_TIMEOUT(holdsInstanceLock(dir.path(), process), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(iniPath), kTimeoutMs);
    // Created from the main window's initial texts.
    QCOMPARE(setting(iniPath, "ZIN"), QStringLiteral("20K"));
    QCOMPARE(setting(iniPath, "R1"), QStringLiteral("100K"));
    QCOMPARE(process.state(), QProcess::Running);

    endNormally(process);
    QCOMPARE(setting(iniPath, "ZIN"), QStringLiteral("20K"));
    QVERIFY(!QFile::exists(instanceLockPath(dir.path())));
    QCOMPARE(QDir(elsewhere.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList());
}

void TestX11Program::savesOnExit()
{
    QTemporaryDir dir;
    const QString program = installProgram(dir);
    QVERIFY(!program.isEmpty());
    const QString iniPath = dir.filePath(QStringLiteral("Ohmix.ini"));
    // A hand-kept file that asks for the dialog first and lacks most keys.
    const QByteArray handKept = "; kept by hand\r\n[setting]\r\nR1=47K\r\nFIRSTWIN=1\r\n";
    QVERIFY(writeBytes(iniPath, handKept));

    QProcess process;
    start(process, program);
    QVERIFY(process.waitForStarted(kTimeoutMs));
    QTRY_VERIFY_WITH_TIMEOUT(holdsInstanceLock(dir.path(), process), kTimeoutMs);
    QCOMPARE(readBytes(iniPath), handKept); // an existing file is not written at start

    endNormally(process);
    const QByteArray saved = readBytes(iniPath);
    QVERIFY(saved.startsWith("; kept by hand\r\n[setting]\r\n"));
    QCOMPARE(setting(iniPath, "R1"), QStringLiteral("47K"));
    // Keys the hand-kept file lacked are written by the close.
    QCOMPARE(setting(iniPath, "TYPE"), QStringLiteral("0"));
    QVERIFY(saved.contains("\nZTGT="));
    QCOMPARE(setting(iniPath, "FIRSTWIN"), QStringLiteral("1"));
}

void TestX11Program::secondInstanceEndsAtOnce()
{
    QTemporaryDir dir;
    const QString program = installProgram(dir);
    QVERIFY(!program.isEmpty());

    QProcess first;
    start(first, program);
    QVERIFY(first.waitForStarted(kTimeoutMs));
    QTRY_VERIFY_WITH_TIMEOUT(holdsInstanceLock(dir.path(), first), kTimeoutMs);

    // Same folder: ends by itself, silently and successfully.
    QProcess second;
    start(second, program);
    QVERIFY(second.waitForFinished(kTimeoutMs));
    QCOMPARE(second.exitStatus(), QProcess::NormalExit);
    QCOMPARE(second.exitCode(), 0);
    QCOMPARE(first.state(), QProcess::Running);
    QVERIFY(holdsInstanceLock(dir.path(), first));

    // Another folder is another program.
    QTemporaryDir otherDir;
    const QString otherProgram = installProgram(otherDir);
    QProcess other;
    start(other, otherProgram);
    QVERIFY(other.waitForStarted(kTimeoutMs));
    QTRY_VERIFY_WITH_TIMEOUT(holdsInstanceLock(otherDir.path(), other), kTimeoutMs);
    endNormally(other);

    // A crash leaves its lock behind; the next start takes it over.
    first.kill();
    QVERIFY(first.waitForFinished(kTimeoutMs));
    QVERIFY(QFile::exists(instanceLockPath(dir.path())));
    QProcess third;
    start(third, program);
    QVERIFY(third.waitForStarted(kTimeoutMs));
    QTRY_VERIFY_WITH_TIMEOUT(holdsInstanceLock(dir.path(), third), kTimeoutMs);
    QCOMPARE(third.state(), QProcess::Running);
    endNormally(third);
}

void TestX11Program::withoutDisplay()
{
    QTemporaryDir dir;
    const QString program = installProgram(dir);
    QVERIFY(!program.isEmpty());

    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    QProcess process;
    process.setProcessEnvironment(env);
    start(process, program);
    QVERIFY(process.waitForFinished(kTimeoutMs));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
    const QString message = QString::fromLocal8Bit(process.readAllStandardError());
    QVERIFY2(message.startsWith(QStringLiteral("No display found")), qPrintable(message));
    QVERIFY2(message.contains(QStringLiteral("xvfb-run -a ") + program), qPrintable(message));
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("Ohmix.ini"))));
}

void TestX11Program::dialogOkBeforeActivation()
{
    if (!haveXdotool())
        QSKIP("xdotool is needed to click as a user does");
    QTemporaryDir dir;
    const QString program = installProgram(dir);
    QVERIFY(!program.isEmpty());
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("Ohmix.ini")), "[setting]\nFIRSTWIN=1\n"));

    QProcess process;
    start(process, program);
    QVERIFY(process.waitForStarted(kTimeoutMs));
    QVERIFY2(connectedToDisplay(process, dir.path(), kTimeoutMs), fateOf(process).constData());
    QString dialog;
    QTRY_VERIFY2_WITH_TIMEOUT(!(dialog = visibleWindow(kDialogTitle)).isEmpty(), fateOf(process).constData(),
                              kTimeoutMs);
    // OK is the first thing the user clicks (at 1440, 1560 twips, 1215 x 375):
    // the dialog's first activation arrives after OK has hidden it.
    clickAt(dialog, 136, 116);
    QTRY_VERIFY2_WITH_TIMEOUT(!xdotool({"search", "--onlyvisible", "--name", kMainTitle}).isEmpty(),
                              fateOf(process).constData(), kTimeoutMs);
    QTest::qWait(1000);
    QVERIFY2(visibleWindow(kDialogTitle).isEmpty(), "the dialog is still on screen after OK");
    endNormally(process);
}

void TestX11Program::terminatedDuringJob()
{
    if (!haveXdotool())
        QSKIP("xdotool is needed to click as a user does");
    QTemporaryDir dir;
    const QString program = installProgram(dir);
    QVERIFY(!program.isEmpty());
    // A series of 60000 values under a pi pad whose R3 reads 0: every pair is
    // refused, so the search analyses all 3.6e9 of them (the partner run
    // takes no such job), far longer than the test waits.
    QByteArray series;
    for (int i = 0; i < 60000; ++i)
        series += QByteArray::number(1000 + i) + "\n";
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("DATA")));
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("DATA/Long.txt")), series));
    const QString iniPath = dir.filePath(QStringLiteral("Ohmix.ini"));
    QVERIFY(writeBytes(iniPath, "[setting]\nFIRSTWIN=0\nRESNAME= \"Long\"\nZIN=2K\nZOUT=2K\nZTGT=2K\nFROM=6\nTO=6\n"
                                "STEP=2\nDIFFPER=1\nZPER=1\nMINRES=1\nMAXRES=91M\nTYPE=1\nR3=0\n"
                                "[resisters]\nMAXDEF=1\nNAME001=Long\n"));
    const QByteArray oldReport = "an earlier report\r\n";
    QVERIFY(writeBytes(dir.filePath(QStringLiteral("result.txt")), oldReport));

    QProcess process;
    start(process, program);
    QVERIFY(process.waitForStarted(kTimeoutMs));
    QVERIFY2(connectedToDisplay(process, dir.path(), kTimeoutMs), fateOf(process).constData());
    QString window;
    QTRY_VERIFY2_WITH_TIMEOUT(!(window = xdotool({"search", "--onlyvisible", "--name", kMainTitle})).isEmpty(),
                              fateOf(process).constData(), kTimeoutMs);
    // AutoCalc (4080, 3360 twips in its frame at 120, 4200; 1095 x 375),
    // then Return on the question. The menu bar above the form (some 20
    // pixels) moves it down: the button spans 504 to 529 below the bar.
    clickAt(window, 316, 540);
    QString question;
    QTRY_VERIFY2_WITH_TIMEOUT(!(question = visibleWindow(QStringLiteral("自動計算の開始"))).isEmpty(),
                              fateOf(process).constData(), kTimeoutMs);
    // The focus moved to the box first, then the key as the user presses it
    // (a key sent to a window bypasses the focus, and its release reaches
    // whatever has the focus next).
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), question});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QTRY_VERIFY_WITH_TIMEOUT(visibleWindow(QStringLiteral("自動計算の開始")).isEmpty(), kTimeoutMs);
    QTest::qWait(1500);
    QCOMPARE(process.state(), QProcess::Running);

    // The desktop's log-out: SIGTERM, then SIGKILL a few seconds later.
    process.terminate();
    QVERIFY2(process.waitForFinished(5000), "the job did not stop for SIGTERM");
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    // Closed as after Break: settings saved, the earlier report untouched.
    QCOMPARE(setting(iniPath, "RESNAME"), QStringLiteral("Long"));
    QCOMPARE(setting(iniPath, "ZTGT"), QStringLiteral("2K"));
    QCOMPARE(readBytes(dir.filePath(QStringLiteral("result.txt"))), oldReport);
}

QTEST_GUILESS_MAIN(TestX11Program)
#include "tst_x11_program.moc"
