// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The real program on a (virtual) X server under the language variables of
// its users, which Qt reads itself: the window's language at start-up from
// the system, the setting and --lang; and the user's switch in the language
// menu, made with real clicks and keys, taking effect at the next start.

#include "testfiles.h"
#include "x11program.h"

#include "settings/inifile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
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

const QString kJapaneseTitle = QStringLiteral("インピーダンス計算 ver");
const QString kEnglishTitle = QStringLiteral("Impedance Calculator ver");

// The program looks for everything beside itself: a copy in a folder of
// its own.
QString installProgram(const QTemporaryDir &dir)
{
    const QString target = dir.filePath(QStringLiteral("ohmix"));
    if (!QFile::copy(QStringLiteral(OHMIX_APP_BINARY), target))
        return {};
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner);
    return target;
}

QString xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(kTimeoutMs) || tool.exitCode() != 0)
        return {};
    return QString::fromUtf8(tool.readAllStandardOutput()).trimmed();
}

// The program with the language variables given and no others of the
// session; its main window found by its process.
struct Program
{
    QProcess process;
    QString window;

    bool start(const QString &path, const QStringList &environment, const QStringList &arguments = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
            env.remove(QString::fromLatin1(name));
        for (const QString &assignment : environment)
            env.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
        process.setProcessEnvironment(env);
        process.start(path, arguments);
        if (!process.waitForStarted(kTimeoutMs))
            return false;
        // The program keeps its settings beside itself.
        if (!connectedToDisplay(process, QFileInfo(path).path(), kTimeoutMs))
            return false;
        QDeadlineTimer deadline(kTimeoutMs);
        while (window.isEmpty() && !deadline.hasExpired()) {
            QTest::qWait(100);
            window = xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--pid"),
                              QString::number(process.processId())})
                         .section(u'\n', 0, 0);
        }
        return !window.isEmpty();
    }
    QString title() const { return xdotool({QStringLiteral("getwindowname"), window}); }
    bool end()
    {
        process.terminate();
        return process.waitForFinished(kTimeoutMs) && process.exitCode() == 0;
    }
};

bool haveXdotool()
{
    return !QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty();
}

} // namespace

class TestX11Language : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void startLanguage_data();
    void startLanguage();
    void menuSwitch();
};

void TestX11Language::initTestCase()
{
    if (!haveXdotool())
        QSKIP("xdotool is needed to find and drive the window");
}

void TestX11Language::startLanguage_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("title");

    QTest::newRow("LANG=ja_JP.UTF-8") << QStringList{"LANG=ja_JP.UTF-8"} << QByteArray() << QStringList{}
                                      << kJapaneseTitle;
    QTest::newRow("LANG=en_US.UTF-8") << QStringList{"LANG=en_US.UTF-8"} << QByteArray() << QStringList{}
                                      << kEnglishTitle;
    QTest::newRow("LANG=C: no language named")
        << QStringList{"LANG=C"} << QByteArray() << QStringList{} << kJapaneseTitle;
    QTest::newRow("the setting over the system")
        << QStringList{"LANG=ja_JP.UTF-8"} << QByteArray("[setting]\r\nLANGUAGE= en\r\n") << QStringList{}
        << kEnglishTitle;
    QTest::newRow("--lang over the setting")
        << QStringList{"LANG=en_US.UTF-8"} << QByteArray("[setting]\r\nLANGUAGE= en\r\n") << QStringList{"--lang", "ja"}
        << kJapaneseTitle;
}

void TestX11Language::startLanguage()
{
    QFETCH(QStringList, environment);
    QFETCH(QByteArray, settings);
    QFETCH(QStringList, arguments);
    QFETCH(QString, title);
    QTemporaryDir dir;
    const QString program = installProgram(dir);
    QVERIFY(!program.isEmpty());
    if (!settings.isEmpty())
        QVERIFY(writeBytes(dir.filePath(QStringLiteral("Ohmix.ini")), settings));
    Program ohmix;
    QVERIFY(ohmix.start(program, environment, arguments));
    QTRY_VERIFY2_WITH_TIMEOUT(ohmix.title().startsWith(title), qPrintable(ohmix.title()), kTimeoutMs);
    QVERIFY(ohmix.end());
}

void TestX11Language::menuSwitch()
{
    // An English user picks 日本語 under Tools → Language: the window stays
    // English and says when the change comes; the next start is Japanese,
    // and picking English again brings the English back after that.
    QTemporaryDir dir;
    const QString program = installProgram(dir);
    QVERIFY(!program.isEmpty());
    const QString iniPath = dir.filePath(QStringLiteral("Ohmix.ini"));
    const QStringList english{QStringLiteral("LANG=en_US.UTF-8")};

    const auto pick = [](Program &ohmix, int entry) {
        // The Tools menu and its Language entry by their keys, the same in
        // both languages (Alt+T, L), then the entry of the language. There
        // is no window manager to give the window the keyboard: it is given
        // the focus as one would.
        xdotool({"windowfocus", "--sync", ohmix.window});
        QTest::qWait(300);
        xdotool({"key", "alt+t"});
        QTest::qWait(500);
        xdotool({"key", "l"});
        QTest::qWait(500);
        for (int i = 0; i < entry; ++i)
            xdotool({"key", "Down"});
        xdotool({"key", "Return"});
        QTest::qWait(500);
    };

    Program first;
    QVERIFY(first.start(program, english));
    QTRY_VERIFY_WITH_TIMEOUT(first.title().startsWith(kEnglishTitle), kTimeoutMs);
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(iniPath), kTimeoutMs);
    QVERIFY(!readBytes(iniPath).contains("LANGUAGE"));
    pick(first, 0); // 日本語
    QTRY_COMPARE_WITH_TIMEOUT(GetIniString(QStringLiteral("setting"), QStringLiteral("LANGUAGE"), iniPath),
                              QStringLiteral("ja"), kTimeoutMs);
    QVERIFY(first.title().startsWith(kEnglishTitle));
    QVERIFY(first.end());
    QCOMPARE(GetIniString(QStringLiteral("setting"), QStringLiteral("LANGUAGE"), iniPath), QStringLiteral("ja"));

    Program second;
    QVERIFY(second.start(program, english));
    QTRY_VERIFY_WITH_TIMEOUT(second.title().startsWith(kJapaneseTitle), kTimeoutMs);
    pick(second, 1); // English
    QTRY_COMPARE_WITH_TIMEOUT(GetIniString(QStringLiteral("setting"), QStringLiteral("LANGUAGE"), iniPath),
                              QStringLiteral("en"), kTimeoutMs);
    QVERIFY(second.end());

    Program third;
    QVERIFY(third.start(program, {QStringLiteral("LANG=ja_JP.UTF-8")}));
    QTRY_VERIFY_WITH_TIMEOUT(third.title().startsWith(kEnglishTitle), kTimeoutMs);
    QVERIFY(third.end());
}

QTEST_MAIN(TestX11Language)
#include "tst_x11_language.moc"
