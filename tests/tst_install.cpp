// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The README's install into ~/.local, run twice, and its uninstall, as a
// user runs them from the repository's root: the user's own files in the
// folders the program shares with the installation (the series files in
// ~/.local/share/ohmix/DATA, the settings, a report) stay byte for byte; the
// uninstall leaves none of the installed files and none of the program's
// folders it emptied. The commands are read from the README (the block after
// "<!-- install" and the block after "<!-- uninstall"), so that the test is
// of what the README tells.

#include "testfiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

// The user's own files: path below the home folder, bytes.
using UserFiles = QList<std::pair<QString, QByteArray>>;

constexpr int kTimeoutMs = 180000;

// The fenced block after the first line starting with `marker`.
QStringList blockAfter(const QStringList &lines, const QString &marker)
{
    qsizetype i = 0;
    while (i < lines.size() && !lines[i].startsWith(marker))
        ++i;
    while (i < lines.size() && !lines[i].startsWith(QStringLiteral("```")))
        ++i;
    QStringList block;
    for (++i; i < lines.size() && !lines[i].startsWith(QStringLiteral("```")); ++i)
        block << lines[i];
    return block;
}

// Every file below `root`, relative to it.
QStringList filesBelow(const QString &root)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(root).relativeFilePath(it.next());
    files.sort();
    return files;
}

// A user's home in a folder that stands for the repository's root, whose
// build/default is the build of these tests.
class Checkout
{
public:
    bool prepare()
    {
        return m_root.isValid() && QDir().mkpath(home()) && QDir().mkpath(m_root.filePath(QStringLiteral("build"))) &&
               QFile::link(QStringLiteral(OHMIX_BUILD_DIR), m_root.filePath(QStringLiteral("build/default")));
    }
    QString home(const QString &relative = QString()) const
    {
        return m_root.filePath(relative.isEmpty() ? QStringLiteral("home") : QStringLiteral("home/") + relative);
    }
    // The script as the user's shell runs it in the repository's root.
    bool run(const QString &script, QString *output) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home());
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "DESTDIR"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("PATH"),
                   QFileInfo(QStringLiteral(OHMIX_CMAKE_COMMAND)).path() + QStringLiteral(":/usr/bin:/bin"));
        QProcess shell;
        shell.setProcessEnvironment(env);
        shell.setWorkingDirectory(m_root.path());
        shell.setProcessChannelMode(QProcess::MergedChannels);
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-e"), QStringLiteral("-c"), script});
        const bool finished = shell.waitForFinished(kTimeoutMs);
        *output = script + u'\n' + QString::fromLocal8Bit(shell.readAll());
        return finished && shell.exitStatus() == QProcess::NormalExit && shell.exitCode() == 0;
    }

private:
    QTemporaryDir m_root;
};

} // namespace

class TestInstall : public QObject
{
    Q_OBJECT

private slots:
    void usersFilesSurvive_data();
    void usersFilesSurvive();
};

void TestInstall::usersFilesSurvive_data()
{
    // The user's files below the home folder, byte for byte.
    QTest::addColumn<UserFiles>("files");
    QTest::newRow("a user with own series, settings and a report")
        << UserFiles{{".local/share/ohmix/DATA/E96.txt", "; my own E96, CR LF\r\n1.02K\r\n1.05K\r\n"},
                     {".local/share/ohmix/DATA/Mine.txt", "# kept\n4.7K\n"},
                     {".local/share/ohmix/result.txt", "a report of mine\r\n"},
                     {".config/ohmix/Ohmix.ini", "[resisters]\r\nMAXDEF=1\r\nNAME001=Mine\r\n"}};
    QTest::newRow("a user with nothing of their own") << UserFiles{};
}

void TestInstall::usersFilesSurvive()
{
    QFETCH(UserFiles, files);
    const QStringList readme =
        QString::fromUtf8(readBytes(QStringLiteral(OHMIX_SOURCE_DIR "/README.md"))).remove(u'\r').split(u'\n');
    QString install;
    for (const QString &line : blockAfter(readme, QStringLiteral("<!-- install"))) {
        if (line.contains(QStringLiteral("~/.local")) && !line.startsWith(QStringLiteral("sudo ")))
            install = line;
    }
    QVERIFY2(install.startsWith(QStringLiteral("cmake --install ")), qPrintable(install));
    const QString uninstall = blockAfter(readme, QStringLiteral("<!-- uninstall")).join(u'\n');
    QVERIFY2(uninstall.contains(QStringLiteral("install_manifest.txt")), qPrintable(uninstall));

    Checkout checkout;
    QVERIFY(checkout.prepare());
    for (const auto &[path, bytes] : files) {
        QVERIFY(QDir().mkpath(QFileInfo(checkout.home(path)).path()));
        QVERIFY(writeBytes(checkout.home(path), bytes));
    }
    const auto usersFilesAsTheyWere = [&] {
        for (const auto &[path, bytes] : files) {
            if (readBytes(checkout.home(path)) != bytes)
                return false;
        }
        return true;
    };

    QString output;
    QStringList installed;
    for (int round = 1; round <= 2; ++round) {
        QVERIFY2(checkout.run(install, &output), qPrintable(output));
        QVERIFY2(usersFilesAsTheyWere(), qPrintable(QStringLiteral("after install %1").arg(round)));
        installed = filesBelow(checkout.home(QStringLiteral(".local")));
        // The shipped series beside, never in, the user's folder.
        QVERIFY(installed.contains(QStringLiteral("share/ohmix/series/E96.txt")));
        QVERIFY(installed.contains(QStringLiteral("share/man/man1/ohmix-cli.1.gz")));
        for (const QString &file : installed) {
            const bool users = std::any_of(files.begin(), files.end(),
                                           [&](const auto &f) { return QStringLiteral(".local/") + file == f.first; });
            QVERIFY2(users || !file.startsWith(QStringLiteral("share/ohmix/DATA/")), qPrintable(file));
        }
    }

    QVERIFY2(checkout.run(uninstall, &output), qPrintable(output));
    QVERIFY2(usersFilesAsTheyWere(), "after uninstall");
    QStringList left = filesBelow(checkout.home(QStringLiteral(".local")));
    QStringList users;
    for (const auto &[path, bytes] : files) {
        if (path.startsWith(QStringLiteral(".local/")))
            users << path.mid(7);
    }
    users.sort();
    QCOMPARE(left, users);
    // No folder of the program's own is left empty.
    for (const char *folder : {"share/doc/ohmix", "share/ohmix/series", "share/ohmix", "share/doc/ohmix/images"}) {
        const QString path = checkout.home(QStringLiteral(".local/") + QLatin1StringView(folder));
        QVERIFY2(!QFileInfo(path).isDir() || !QDir(path).isEmpty(), folder);
    }
}

QTEST_GUILESS_MAIN(TestInstall)
#include "tst_install.moc"
