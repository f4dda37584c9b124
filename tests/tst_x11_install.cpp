// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The program as an installation leaves it: "cmake --install" into a
// temporary prefix, made read-only, then the installed program started on a
// (virtual) X server with a home folder of its own. It must keep its
// settings in the user's configuration folder, list the series installed
// with it, write its report into the user's documents and name it there,
// leave the prefix as installed, and its desktop entry and AppStream
// metadata must pass the desktop's own validators.

#include "testfiles.h"
#include "testlanguage.h"
#include "x11program.h"

#include "settings/inifile.h"
#include "settings/programpaths.h"
#include "ui/frmmain.h"
#include "version.h"

#include <QComboBox>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A limit on waits for events, generous for a busy machine; a failing QTRY
// waits three times as long, which must stay below the test function's
// five minutes.
constexpr int kTimeoutMs = 60000;
constexpr int kInstallTimeoutMs = 180000;

const QString kAppId = QStringLiteral(OHMIX_APP_ID);
const QStringList kShipped = {"E3", "E6", "E12", "E24", "E48", "E96", "E192"};
const QString kMainTitle = QStringLiteral("インピーダンス計算 ver");

// The output of a tool, or a null string when it could not run or failed;
// `output` gets what it said either way.
bool runTool(const QString &program, const QStringList &arguments, QString *output,
             const QProcessEnvironment &env = QProcessEnvironment::systemEnvironment(), int timeout = kTimeoutMs)
{
    QProcess tool;
    tool.setProcessEnvironment(env);
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    const bool finished = tool.waitForFinished(timeout);
    if (output)
        *output = QString::fromLocal8Bit(tool.readAll()) + (finished ? QString() : tool.errorString());
    return finished && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

QString xdotool(const QStringList &arguments)
{
    QString output;
    return runTool(QStringLiteral("xdotool"), arguments, &output) ? output.trimmed() : QString();
}

QString visibleWindow(const QString &title)
{
    return xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), title});
}

// Every file and folder below `root` with its permissions, for the check
// that the installed tree is left as it was.
QStringList treeOf(const QString &root)
{
    QStringList entries;
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        entries << QDir(root).relativeFilePath(it.filePath()) + u' ' + QString::number(int(it.fileInfo().size()));
    }
    entries.sort();
    return entries;
}

void setWritable(const QString &root, bool writable)
{
    const QFileDevice::Permissions write = QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    QStringList paths{root};
    QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        paths << it.next();
    for (const QString &path : paths) {
        const QFileDevice::Permissions now = QFile::permissions(path);
        QFile::setPermissions(path, writable ? now | QFileDevice::WriteOwner : now & ~write);
    }
}

// A user of the installed program: a home folder with a documents folder,
// none of the XDG variables of the machine's user.
struct User
{
    QTemporaryDir home;
    QString path(const QString &relative) const { return home.filePath(relative); }
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS", "OHMIX_MODE"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("run")));
        return env;
    }
    bool prepare() const
    {
        return QDir().mkpath(path(QStringLiteral("Documents"))) && QDir().mkpath(path(QStringLiteral("run"))) &&
               QFile::setPermissions(path(QStringLiteral("run")),
                                     QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
};

// The installed window with its questions answered: OK to start a search,
// No to opening the report.
class InstalledWindow : public frmMain
{
public:
    using frmMain::frmMain;
    QStringList questions;
    Answer askUser(const QString &, const QString &text, Buttons buttons, Answer) override
    {
        questions << text;
        return buttons == Buttons::OkCancel ? Answer::Ok : Answer::No;
    }
    void showError(const QString &, const QString &text) override { questions << text; }
    template <class T> T *control(const char *name) const { return findChild<T *>(QLatin1String(name)); }
};

// Restores an environment variable of this process on the way out.
class ScopedVariable
{
public:
    ScopedVariable(const char *name, const QByteArray &value)
        : m_name(name), m_old(qgetenv(name)), m_wasSet(qEnvironmentVariableIsSet(name))
    {
        qputenv(name, value);
    }
    ~ScopedVariable()
    {
        if (m_wasSet)
            qputenv(m_name, m_old);
        else
            qunsetenv(m_name);
    }

private:
    const char *m_name;
    QByteArray m_old;
    bool m_wasSet;
};

} // namespace

class TestX11Install : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void installedFiles();
    void desktopEntryAndMetadataValidate();
    void helpNamesTheUsersFiles();
    void installedProgramRuns();
    void reportNamedInTheMessages();

private:
    QTemporaryDir m_prefix;
    QStringList m_installedTree;
    QString installed(const QString &relative) const { return m_prefix.filePath(relative); }
    QString program() const { return installed(QStringLiteral("bin/ohmix")); }
};

void TestX11Install::initTestCase()
{
    // The installed program's window is found by its Japanese title.
    startProgramsInJapanese();
    QVERIFY(m_prefix.isValid());
    QString output;
    QVERIFY2(runTool(QStringLiteral(OHMIX_CMAKE_COMMAND),
                     {QStringLiteral("--install"), QStringLiteral(OHMIX_BUILD_DIR), QStringLiteral("--prefix"),
                      m_prefix.path()},
                     &output, QProcessEnvironment::systemEnvironment(), kInstallTimeoutMs),
             qPrintable(output));
    // Read-only, as a system prefix is for its users. (Root may still write:
    // the check that nothing changed below it does not rely on this.)
    setWritable(m_prefix.path(), false);
    m_installedTree = treeOf(m_prefix.path());
}

void TestX11Install::cleanupTestCase()
{
    setWritable(m_prefix.path(), true);
}

void TestX11Install::installedFiles()
{
    QVERIFY(QFileInfo(program()).isExecutable());
    for (const QString &name : kShipped) {
        const QString file = installed(QStringLiteral("share/ohmix/series/") + name + QStringLiteral(".txt"));
        QCOMPARE(readBytes(file), readBytes(QStringLiteral(OHMIX_SERIES_DIR "/") + name + QStringLiteral(".txt")));
    }
    QVERIFY(QFile::exists(installed(QStringLiteral("share/icons/hicolor/scalable/apps/") + kAppId + ".svg")));
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const QString png = installed(QStringLiteral("share/icons/hicolor/%1x%1/apps/%2.png").arg(size).arg(kAppId));
        const QImage image(png);
        QVERIFY2(!image.isNull(), qPrintable(png));
        QCOMPARE(image.size(), QSize(size, size));
    }

    // The user guide, each page with the pictures it names.
    for (const char *page : {"guide.ja.md", "guide.en.md"}) {
        const QString text =
            QString::fromUtf8(readBytes(installed(QStringLiteral("share/doc/ohmix/") + QLatin1StringView(page))));
        QVERIFY2(text.startsWith(QStringLiteral("# Ohmix ")), page);
        static const QRegularExpression picture(QStringLiteral(R"(\]\((images/[^)]+\.png)\))"));
        int pictures = 0;
        for (const QRegularExpressionMatch &m : picture.globalMatch(text)) {
            const QString png = installed(QStringLiteral("share/doc/ohmix/") + m.captured(1));
            QVERIFY2(!QImage(png).isNull(), qPrintable(png));
            ++pictures;
        }
        QVERIFY(pictures > 0);
    }
    // ohmix-cli names the installed guide.
    QString help;
    QVERIFY(runTool(installed(QStringLiteral("bin/ohmix-cli")), {QStringLiteral("--help")}, &help));
    QVERIFY2(help.contains(installed(QStringLiteral("share/doc/ohmix/guide.en.md"))), qPrintable(help));

    const QString desktop = installed(QStringLiteral("share/applications/") + kAppId + ".desktop");
    const QString entry = QString::fromUtf8(readBytes(desktop));
    for (const QString &line :
         {QStringLiteral("Exec=ohmix\n"), QStringLiteral("Icon=") + kAppId + "\n", QStringLiteral("Name[ja]="),
          QStringLiteral("Comment[ja]="), QStringLiteral("GenericName="), QStringLiteral("Keywords=")})
        QVERIFY2(entry.contains(u'\n' + line), qPrintable(line));
    QVERIFY(entry.contains(QStringLiteral("\nCategories=Science;Electronics;Engineering;\n")));

    const QString metainfo = QString::fromUtf8(readBytes(installed("share/metainfo/" + kAppId + ".metainfo.xml")));
    QVERIFY(metainfo.contains(QStringLiteral("<id>") + kAppId + "</id>"));
    QVERIFY(metainfo.contains(QStringLiteral("<launchable type=\"desktop-id\">") + kAppId + ".desktop</launchable>"));
    const QString version = QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
    QVERIFY(metainfo.contains(QStringLiteral("<release version=\"") + version + "\""));
    QVERIFY(metainfo.contains(QStringLiteral("<summary xml:lang=\"ja\">")));
    // The screenshot is one tst_x11_screenshots takes.
    QVERIFY(metainfo.contains(QStringLiteral("/frmMain-0-L.png</image>")));
    // The licence, in the package's metadata and its copyright file.
    QVERIFY(metainfo.contains(QStringLiteral("<project_license>GPL-3.0-or-later</project_license>")));
    const QString copyright = QString::fromUtf8(readBytes(installed(QStringLiteral("share/doc/ohmix/copyright"))));
    QVERIFY2(copyright.startsWith(QStringLiteral("Format: https://www.debian.org/doc/packaging-manuals/"
                                                 "copyright-format/1.0/\n")),
             qPrintable(copyright));
    QVERIFY(copyright.contains(QStringLiteral("\nFiles: *\nCopyright: 2026-2027 The Ohmix developers\nLicense: GPL-3+\n")));
    QVERIFY(copyright.contains(QStringLiteral("/usr/share/common-licenses/GPL-3")));
}

void TestX11Install::desktopEntryAndMetadataValidate()
{
    QString output;
    const QString desktop = installed(QStringLiteral("share/applications/") + kAppId + ".desktop");
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate")).isEmpty(),
             "desktop-file-validate is missing: scripts/setup.sh installs desktop-file-utils");
    QVERIFY2(runTool(QStringLiteral("desktop-file-validate"), {desktop}, &output), qPrintable(output));
    QVERIFY2(output.trimmed().isEmpty(), qPrintable(output)); // not even a hint

    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("appstreamcli")).isEmpty(),
             "appstreamcli is missing: scripts/setup.sh installs appstream");
    const QString metainfo = installed(QStringLiteral("share/metainfo/") + kAppId + ".metainfo.xml");
    QVERIFY2(runTool(QStringLiteral("appstreamcli"), {QStringLiteral("validate"), QStringLiteral("--no-net"), metainfo},
                     &output),
             qPrintable(output));
}

void TestX11Install::helpNamesTheUsersFiles()
{
    User user;
    QVERIFY(user.prepare());
    QProcessEnvironment env = user.environment();
    env.remove(QStringLiteral("DISPLAY")); // --help needs none
    QString output;
    QVERIFY2(runTool(program(), {QStringLiteral("--help")}, &output, env), qPrintable(output));
    QVERIFY2(output.contains(QStringLiteral("Mode: installed")), qPrintable(output));
    for (const QString &path :
         {user.path(QStringLiteral(".config/ohmix/Ohmix.ini")), user.path(QStringLiteral(".local/share/ohmix/DATA")),
          installed(QStringLiteral("share/ohmix/series")), user.path(QStringLiteral("Documents/Ohmix/result.txt"))})
        QVERIFY2(output.contains(path), qPrintable(path + u'\n' + output));

    // Forced portable it would keep everything beside itself.
    QVERIFY(runTool(program(), {QStringLiteral("--help"), QStringLiteral("--portable")}, &output, env));
    QVERIFY2(output.contains(QStringLiteral("Mode: portable")), qPrintable(output));
    QVERIFY2(output.contains(installed(QStringLiteral("bin/Ohmix.ini"))), qPrintable(output));
    QCOMPARE(treeOf(m_prefix.path()), m_installedTree);
}

void TestX11Install::installedProgramRuns()
{
    if (QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
        QSKIP("xdotool is needed to click as a user does");
    User user;
    QVERIFY(user.prepare());
    const QString ini = user.path(QStringLiteral(".config/ohmix/Ohmix.ini"));
    const QString report = user.path(QStringLiteral("Documents/Ohmix/result.txt"));
    const QString settingsFolder = user.path(QStringLiteral(".config/ohmix"));

    // First start: the settings file appears in the user's folder and names
    // the installed series.
    QProcess first;
    first.setProcessEnvironment(user.environment());
    first.setWorkingDirectory(user.home.path());
    first.start(program(), {});
    QVERIFY(first.waitForStarted(kTimeoutMs));
    QVERIFY2(connectedToDisplay(first, settingsFolder, kTimeoutMs), first.readAllStandardError().constData());
    QTRY_VERIFY_WITH_TIMEOUT(!visibleWindow(kMainTitle).isEmpty(), kTimeoutMs);
    QVERIFY(QFile::exists(ini));
    QCOMPARE(GetIniString(QStringLiteral("resisters"), QStringLiteral("MAXDEF"), ini), QStringLiteral("7"));
    QCOMPARE(GetIniString(QStringLiteral("resisters"), QStringLiteral("MAXREC"), ini), QStringLiteral("1345"));
    for (int i = 0; i < kShipped.size(); ++i)
        QCOMPARE(
            GetIniString(QStringLiteral("resisters"), QStringLiteral("NAME%1").arg(i + 1, 3, 10, QChar(u'0')), ini),
            kShipped[i]);
    first.terminate();
    QVERIFY(first.waitForFinished(kTimeoutMs));
    QCOMPARE(first.exitCode(), 0);
    QCOMPARE(GetIniString(QStringLiteral("setting"), QStringLiteral("ZIN"), ini), QStringLiteral("20K"));

    // A small search over the installed E96, as a user starts it.
    for (const auto &[key, value] : QList<std::pair<QString, QString>>{
             {"RESNAME", "\"E96\""}, {"MINRES", "1K"}, {"MAXRES", "2K"}, {"FROM", "6"}, {"TO", "6"}})
        QVERIFY(PutIniString(QStringLiteral("setting"), key, value, ini));
    QProcess second;
    second.setProcessEnvironment(user.environment());
    second.start(program(), {});
    QVERIFY(second.waitForStarted(kTimeoutMs));
    QVERIFY2(connectedToDisplay(second, settingsFolder, kTimeoutMs), second.readAllStandardError().constData());
    QString window;
    QTRY_VERIFY_WITH_TIMEOUT(!(window = visibleWindow(kMainTitle)).isEmpty(), kTimeoutMs);
    // AutoCalc (4080, 3360 twips in its frame at 120, 4200), then Return on
    // the question. The menu bar above the form (some 20 pixels) moves it
    // down: the button spans 504 to 529 below the bar.
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), window, QStringLiteral("316"),
             QStringLiteral("540"), QStringLiteral("click"), QStringLiteral("1")});
    QString question;
    QTRY_VERIFY_WITH_TIMEOUT(!(question = visibleWindow(QStringLiteral("自動計算の開始"))).isEmpty(), kTimeoutMs);
    // The focus moved to the box first, then the key as the user presses it
    // (a key sent to a window bypasses the focus, and its release reaches
    // whatever has the focus next).
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), question});
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    // The final question: No, so that no viewer is started.
    QString information;
    QTRY_VERIFY_WITH_TIMEOUT(!(information = visibleWindow(QStringLiteral("^Information$"))).isEmpty(), kTimeoutMs);
    QVERIFY(QFile::exists(report));
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), information});
    xdotool({QStringLiteral("key"), QStringLiteral("Escape")});
    QTRY_VERIFY_WITH_TIMEOUT(visibleWindow(QStringLiteral("^Information$")).isEmpty(), kTimeoutMs);
    second.terminate();
    QVERIFY(second.waitForFinished(kTimeoutMs));
    QCOMPARE(second.exitCode(), 0);

    const QByteArray text = readBytes(report);
    QVERIFY(text.contains(" [E96]:\r\n"));
    QVERIFY(text.contains(", 1.02K")); // an E96 value, from the installed file
    QVERIFY(text.contains("\r\n Output by Ohmix.exe Ver "));
    // Nothing was written into the installation.
    QCOMPARE(treeOf(m_prefix.path()), m_installedTree);
}

void TestX11Install::reportNamedInTheMessages()
{
    // The installed program's window, here in this process: the user's
    // folders come from HOME, the mode from the installed program's folder.
    User user;
    QVERIFY(user.prepare());
    const ScopedVariable home("HOME", user.home.path().toLocal8Bit());
    const ScopedVariable config("XDG_CONFIG_HOME", user.path(QStringLiteral(".config")).toLocal8Bit());
    const ScopedVariable data("XDG_DATA_HOME", user.path(QStringLiteral(".local/share")).toLocal8Bit());
    const ProgramPaths paths = programPaths(installed(QStringLiteral("bin")), ModeChoice::Detect);
    QCOMPARE(paths.mode, PathMode::Installed);
    QVERIFY(makeSettingsFolder(paths));
    // The user's own E12 hides the installed one.
    QVERIFY(QDir().mkpath(user.path(QStringLiteral(".local/share/ohmix/DATA"))));
    QVERIFY(writeBytes(user.path(QStringLiteral(".local/share/ohmix/DATA/E12.txt")), "1.5K\r\n1.6K\r\n"));

    InstalledWindow w(paths);
    QComboBox *list = w.control<QComboBox>("cboResisters");
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->itemText(i);
    QCOMPARE(items, QStringList{"E-24 (default)"} + kShipped);
    QVERIFY2(w.control<QLabel>("lblMsg")->text().isEmpty(), qPrintable(w.control<QLabel>("lblMsg")->text()));

    list->setCurrentIndex(3); // E12
    w.control<QLineEdit>("txtFrom")->setText(QStringLiteral("6"));
    w.control<QLineEdit>("txtTo")->setText(QStringLiteral("6"));
    QTest::mouseClick(w.control<QPushButton>("btnAutoCalc"), Qt::LeftButton);

    const QString report = QDir::toNativeSeparators(user.path(QStringLiteral("Documents/Ohmix/result.txt")));
    QCOMPARE(w.questions.size(), 2);
    QVERIFY2(w.questions[0].contains(u'\n' + report + QStringLiteral(" というファイルで出力され")),
             qPrintable(w.questions[0]));
    QVERIFY2(w.questions[1].startsWith(report + QStringLiteral(" に ")), qPrintable(w.questions[1]));
    const QByteArray text = readBytes(report);
    QVERIFY(text.contains("1.5K"));
    QVERIFY(!text.contains("1.2K")); // nothing of the installed E12
    QCOMPARE(treeOf(m_prefix.path()), m_installedTree);
}

QTEST_MAIN(TestX11Install)
#include "tst_x11_install.moc"
