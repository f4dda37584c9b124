// The real program binary on a (virtual) X server: started in a folder of its
// own, as a user would, it creates its settings file, saves on its way out,
// runs once per folder and says what it needs when there is no display.

#include "testfiles.h"

#include "basmain.h"
#include "settings/inifile.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace {

constexpr int kTimeoutMs = 30000;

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

// True once `process` holds the instance lock of `folder`: from then on it
// treats SIGTERM as the end of the session.
bool holdsInstanceLock(const QString &folder, const QProcess &process)
{
    const QByteArray content = readBytes(instanceLockPath(folder));
    return content.split('\n').value(0).toLongLong() == process.processId() && process.processId() > 0;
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

} // namespace

class TestX11Program : public QObject
{
    Q_OBJECT

private slots:
    void firstStartCreatesSettings();
    void savesOnExit();
    void secondInstanceEndsAtOnce();
    void withoutDisplay();
};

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

QTEST_GUILESS_MAIN(TestX11Program)
#include "tst_x11_program.moc"
