// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// Where the program keeps its files: the mode a folder implies and how it is
// forced, the user's folders of installed mode, the series looked up in the
// user's DATA before the installed one, what a new settings file names, and
// the shipped series files themselves. Expected paths are written out from
// the folder layout; expected series values are those of the IEC 60063
// tables.

#include "testfiles.h"

#include "settings/catalogue.h"
#include "settings/programpaths.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// Qt Test cases that build small folder trees in temporary directories, call the path and
// catalogue functions on them, and compare the answers with paths and values spelled out by hand.
// Tests that depend on the user's folders hold a TemporaryHome, which swaps environment variables
// and puts them back at the end of its scope. The environment belongs to the whole process, so
// that object has to exist before a test sets a variable or asks for a user folder. The series
// tests read the files below kSeries, a folder fixed at compile time by a macro, either directly
// or as copies in a temporary folder.
const QString kSeries = QStringLiteral(OHMIX_SERIES_DIR);

// mkpath creates missing parents too and also succeeds when the folder already exists, so callers
// can ask for a deep path such as share/ohmix/series in one step.
bool makeFolder(const QString &path)
{
    return QDir().mkpath(path);
}

// Asks for the effective user, the one the system checks file permissions against. Elsewhere than
// on Unix the answer is a plain no, so nothing is skipped there.
bool runningAsRoot()
{
#ifdef Q_OS_UNIX
    return ::geteuid() == 0;
#else
    return false;
#endif
}

// The user's environment of one test: HOME in a temporary folder and no
// XDG variables, so that the user's folders are the defaults below HOME.
class TemporaryHome
{
public:
    // Each variable is saved before it is touched. m_dir is already constructed when this body
    // runs, so its path can serve as HOME.
    TemporaryHome()
    {
        for (const char *name : kVariables) {
            // qgetenv gives an empty value both for an unset variable and for one set to nothing;
            // the separate flag keeps the two apart for the destructor.
            m_saved.append({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
            qunsetenv(name);
        }
        // HOME is saved apart from the list because it is replaced, not unset.
        m_saved.append({"HOME", qgetenv("HOME"), qEnvironmentVariableIsSet("HOME")});
        qputenv("HOME", m_dir.path().toLocal8Bit());
    }
    // Puts back every saved variable, including those a test has set itself meanwhile, provided
    // they are in kVariables or are HOME. The members are destroyed after this body, so HOME no
    // longer names the temporary folder when that folder is removed.
    ~TemporaryHome()
    {
        for (const Saved &s : m_saved) {
            if (s.wasSet)
                qputenv(s.name, s.value);
            else
                qunsetenv(s.name);
        }
    }
    QString path(const QString &relative = QString()) const
    {
        return relative.isEmpty() ? m_dir.path() : m_dir.filePath(relative);
    }

private:
    // OHMIX_MODE is cleared along with the XDG variables, so that a mode set in the developer's
    // shell cannot decide a test. A test that sets a further variable needs it listed here, or the
    // value leaks into the tests after it.
    static constexpr const char *kVariables[] = {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS",
                                                 "OHMIX_MODE"};
    struct Saved
    {
        // Points at string literals, which live as long as the program, so the pointer is still
        // good in the destructor.
        const char *name;
        QByteArray value;
        bool wasSet;
    };
    QTemporaryDir m_dir;
    QList<Saved> m_saved;
};

// A missing result and an empty series both become an empty list, so callers check the size or
// isEmpty() before they use the values.
QList<double> valuesOf(const std::optional<std::vector<double>> &values)
{
    return values ? QList<double>(values->begin(), values->end()) : QList<double>();
}

} // namespace

// Qt Test calls the private slots in the order declared here. A slot ending in _data fills the
// table for the slot of the same name without the suffix, which then runs once per row with a
// fresh set of locals.
class TestPaths : public QObject
{
    Q_OBJECT

private slots:
    void detectedMode_data();
    void detectedMode();
    void forcedMode_data();
    void forcedMode();
    void installedPaths();
    void installedPathsWithoutDocuments();
    void installedIntoTheUsersPrefix();
    void usersSeriesWin();
    void newSettingsNameShippedSeries_data();
    void newSettingsNameShippedSeries();
    void shippedFiles_data();
    void shippedFiles();
    void shippedKnownValues_data();
    void shippedKnownValues();
};

void TestPaths::detectedMode_data()
{
    QTest::addColumn<bool>("ownData");       // program folder holds DATA/
    QTest::addColumn<QString>("share");      // what ../share/ohmix is: "", "folder", "file"
    QTest::addColumn<bool>("readOnly");      // program folder without write permission
    QTest::addColumn<bool>("installedMode"); // expected

    QTest::newRow("build tree: DATA beside the program") << true << "" << false << false;
    QTest::newRow("the program alone in a folder of the user's") << false << "" << false << false;
    // Write permission alone does not make a folder portable: with share/ohmix present and no DATA
    // beside the program, the mode is installed.
    QTest::newRow("prefix the user may write (root, ~/.local), no DATA beside") << false << "folder" << false << true;
    QTest::newRow("prefix, but a DATA of its own beside the program") << true << "folder" << false << false;
    // Only a folder counts as share/ohmix; a plain file of that name leaves the mode portable.
    QTest::newRow("share/ohmix a plain file") << false << "file" << false << false;
    // Differs from the row before last only in the write permission, and that turns the answer
    // round: a DATA folder does not keep a read-only program folder portable when share/ohmix
    // exists.
    QTest::newRow("read-only prefix") << true << "folder" << true << true;
    // Missing write permission is not enough by itself; without share/ohmix the mode stays
    // portable.
    QTest::newRow("read-only folder without share/ohmix") << true << "" << true << false;
}

void TestPaths::detectedMode()
{
    QFETCH(bool, ownData);
    QFETCH(QString, share);
    QFETCH(bool, readOnly);
    QFETCH(bool, installedMode);
    if (readOnly && runningAsRoot())
        QSKIP("root writes into any folder: a folder without write permission is writable for it");

    QTemporaryDir prefix;
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    QVERIFY(makeFolder(bin));
    if (ownData)
        QVERIFY(makeFolder(bin + QStringLiteral("/DATA")));
    if (share == u"folder")
        QVERIFY(makeFolder(prefix.filePath(QStringLiteral("share/ohmix"))));
    else if (share == u"file")
        QVERIFY(makeFolder(prefix.filePath(QStringLiteral("share"))) &&
                writeBytes(prefix.filePath(QStringLiteral("share/ohmix")), "x"));
    const QFile::Permissions writable = QFile::permissions(bin);
    // Reading and entering stay allowed, only writing is taken away. This has to come after DATA
    // is made inside the folder, since nothing can be created there afterwards.
    if (readOnly)
        QVERIFY(QFile::setPermissions(bin, QFile::ReadOwner | QFile::ExeOwner));

    // The folder is worked out from the program folder alone: the same path is expected in rows
    // where share/ohmix is absent or a plain file.
    QCOMPARE(installedShareFolder(bin), prefix.filePath(QStringLiteral("share/ohmix")));
    // The leading :: is needed because this slot has the same name as the free function and would
    // hide it.
    const PathMode mode = ::detectedMode(bin);
    QFile::setPermissions(bin, writable);
    QCOMPARE(mode == PathMode::Installed, installedMode);

    const TemporaryHome home;
    const ProgramPaths paths = programPaths(bin, ModeChoice::Detect);
    QCOMPARE(paths.mode, mode);
    QCOMPARE(paths.iniPath,
             installedMode ? home.path(QStringLiteral(".config/ohmix/Ohmix.ini")) : bin + QStringLiteral("/Ohmix.ini"));
}

void TestPaths::forcedMode_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("variable"); // OHMIX_MODE; empty: unset
    QTest::addColumn<int>("choice");       // ModeChoice

    const int detect = int(ModeChoice::Detect);
    const int portable = int(ModeChoice::Portable);
    const int installed = int(ModeChoice::Installed);
    QTest::newRow("nothing said") << QStringList() << "" << detect;
    QTest::newRow("--installed") << QStringList{"--installed"} << "" << installed;
    QTest::newRow("--portable among Qt's own options")
        << QStringList{"-platform", "xcb", "--portable"} << "" << portable;
    QTest::newRow("the last option wins") << QStringList{"--portable", "--installed"} << "" << installed;
    QTest::newRow("OHMIX_MODE=installed") << QStringList() << "installed" << installed;
    // The value is compared without regard to case and surrounding blanks: " Portable " counts as
    // portable.
    QTest::newRow("OHMIX_MODE=Portable, blanks and case") << QStringList() << " Portable " << portable;
    QTest::newRow("OHMIX_MODE of another word is ignored") << QStringList() << "system" << detect;
    QTest::newRow("an option wins over OHMIX_MODE") << QStringList{"--portable"} << "installed" << portable;
    // Options must match in full. "--installed=no" begins like the option and "-installed" lacks
    // one dash, so both are passed over and the choice stays Detect.
    QTest::newRow("a look-alike option is no option") << QStringList{"--installed=no", "-installed"} << "" << detect;
}

void TestPaths::forcedMode()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, variable);
    QFETCH(int, choice);
    // Must come before the variable is set below: the constructor clears OHMIX_MODE, and the
    // destructor stops one row's value from reaching the next. This relies on kModeVariable and
    // the entry in kVariables being the same name.
    const TemporaryHome home;
    if (!variable.isEmpty())
        qputenv(kModeVariable, variable.toLocal8Bit());
    QCOMPARE(int(modeChoice(arguments)), choice);

    // Forced, the mode holds whatever the folder is: here a build-tree-like
    // folder, portable by itself.
    QTemporaryDir folder;
    QVERIFY(makeFolder(folder.filePath(QStringLiteral("DATA"))));
    const ProgramPaths paths = programPaths(folder.path(), modeChoice(arguments));
    // Detect and Portable both count as not installed here, because the folder has a DATA of its
    // own and no share/ohmix, so detection also ends at portable.
    const bool installed = choice == int(ModeChoice::Installed);
    QCOMPARE(paths.mode == PathMode::Installed, installed);
    QCOMPARE(paths.iniPath, installed ? home.path(QStringLiteral(".config/ohmix/Ohmix.ini"))
                                      : folder.filePath(QStringLiteral("Ohmix.ini")));
}

void TestPaths::installedPaths()
{
    const TemporaryHome home;
    // The documents folder has to exist before the paths are asked for; without it the report
    // would go to the user's data folder, as the next test shows.
    QVERIFY(makeFolder(home.path(QStringLiteral("Documents"))));
    QTemporaryDir prefix;
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    // Making the series folder also makes share/ohmix above it. Together with a bin that holds no
    // DATA, that is what Detect needs to answer installed.
    QVERIFY(makeFolder(bin) && makeFolder(prefix.filePath(QStringLiteral("share/ohmix/series"))));

    const ProgramPaths paths = programPaths(bin, ModeChoice::Detect);
    QCOMPARE(paths.mode, PathMode::Installed);
    QCOMPARE(paths.programFolder, bin);
    QCOMPARE(paths.iniPath, home.path(QStringLiteral(".config/ohmix/Ohmix.ini")));
    // The order matters, not just the contents: a series is taken from the first folder that has
    // it, so the user's folder stands before the installed one.
    QCOMPARE(paths.seriesFolders, (QStringList{home.path(QStringLiteral(".local/share/ohmix/DATA")),
                                               prefix.filePath(QStringLiteral("share/ohmix/series"))}));
    QCOMPARE(paths.reportFolder, home.path(QStringLiteral("Documents/Ohmix")));
    QCOMPARE(paths.reportPath, home.path(QStringLiteral("Documents/Ohmix/result.txt")));

    // Nothing is made until it is needed; then the folders appear.
    QVERIFY(!QFile::exists(home.path(QStringLiteral(".config/ohmix"))));
    QVERIFY(!QFile::exists(paths.reportFolder));
    // Working out the paths created nothing; these two calls do. The report folder is a second
    // step because it lies in another tree than the settings.
    QVERIFY(makeSettingsFolder(paths) && makeReportFolder(paths));
    QVERIFY(QFileInfo(home.path(QStringLiteral(".config/ohmix"))).isDir());
    QVERIFY(QFileInfo(paths.reportFolder).isDir());

    // The XDG variables move the user's folders.
    qputenv("XDG_CONFIG_HOME", home.path(QStringLiteral("cfg")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", home.path(QStringLiteral("dat")).toLocal8Bit());
    // The environment is read anew on each call, so the new variables take effect here while the
    // earlier result in paths keeps its old folders.
    const ProgramPaths moved = programPaths(bin, ModeChoice::Detect);
    QCOMPARE(moved.iniPath, home.path(QStringLiteral("cfg/ohmix/Ohmix.ini")));
    // Only the user's folder follows XDG_DATA_HOME. The installed series folder depends on the
    // prefix.
    QCOMPARE(moved.seriesFolders.first(), home.path(QStringLiteral("dat/ohmix/DATA")));

    // What --help shows.
    const QString description = pathsDescription(paths);
    // The description is made from the struct handed in: it has to show the folders of paths,
    // although the XDG variables now point elsewhere.
    QVERIFY2(description.startsWith(QStringLiteral("Mode: installed (")), qPrintable(description));
    for (const QString &path : {paths.iniPath, paths.seriesFolders[0], paths.seriesFolders[1], paths.reportPath})
        QVERIFY2(description.contains(QDir::toNativeSeparators(path)), qPrintable(path));
}

void TestPaths::installedPathsWithoutDocuments()
{
    // No documents folder, or one that is the home folder itself (the
    // desktop's way to turn it off): the report goes to the user's data
    // folder, which is the program's own.
    const TemporaryHome home;
    QTemporaryDir prefix;
    const QString bin = prefix.filePath(QStringLiteral("bin"));
    QVERIFY(makeFolder(bin));
    // Calls the free function directly, past the detection: this bin has no share/ohmix beside it,
    // so Detect would answer portable. The :: again avoids the slot of the same name.
    QCOMPARE(::installedPaths(bin, standardUserFolders()).reportPath,
             home.path(QStringLiteral(".local/share/ohmix/result.txt")));

    QVERIFY(makeFolder(home.path(QStringLiteral(".config"))));
    QVERIFY(writeBytes(home.path(QStringLiteral(".config/user-dirs.dirs")), "XDG_DOCUMENTS_DIR=\"$HOME/\"\n"));
    // An empty name stands for no documents folder, and installedPaths then falls back to the
    // user's data folder.
    QCOMPARE(standardUserFolders().documents, QString());
    QCOMPARE(::installedPaths(bin, standardUserFolders()).reportPath,
             home.path(QStringLiteral(".local/share/ohmix/result.txt")));

    // The folder itself is made as well as named in the file, and its name lies outside ASCII, so
    // the entry has to survive being read as UTF-8.
    QVERIFY(makeFolder(home.path(QStringLiteral("書類"))));
    QVERIFY(writeBytes(home.path(QStringLiteral(".config/user-dirs.dirs")),
                       QStringLiteral("XDG_DOCUMENTS_DIR=\"$HOME/書類\"\n").toUtf8()));
    // standardUserFolders() is called again after each change of user-dirs.dirs; a result kept
    // from before would still say that there is no documents folder.
    QCOMPARE(::installedPaths(bin, standardUserFolders()).reportPath,
             home.path(QStringLiteral("書類/Ohmix/result.txt")));
}

void TestPaths::installedIntoTheUsersPrefix()
{
    // cmake --install --prefix ~/.local: the installed share/ohmix is the
    // user's data folder, yet the shipped series have a folder of their own
    // in it, so that the user's DATA holds the user's files only.
    const TemporaryHome home;
    const QString bin = home.path(QStringLiteral(".local/bin"));
    QVERIFY(makeFolder(bin) && makeFolder(home.path(QStringLiteral(".local/share/ohmix/series"))));
    const ProgramPaths paths = programPaths(bin, ModeChoice::Detect);
    QCOMPARE(paths.mode, PathMode::Installed);
    // Both folders lie under the same .local/share/ohmix and differ only in the last part, DATA
    // against series. If the shipped files went into DATA, they would mix with the user's own.
    QCOMPARE(paths.seriesFolders, (QStringList{home.path(QStringLiteral(".local/share/ohmix/DATA")),
                                               home.path(QStringLiteral(".local/share/ohmix/series"))}));
}

void TestPaths::usersSeriesWin()
{
    QTemporaryDir root;
    const QString user = root.filePath(QStringLiteral("user/DATA"));
    const QString installed = root.filePath(QStringLiteral("share/DATA"));
    const QString program = root.filePath(QStringLiteral("bin"));
    QVERIFY(makeFolder(user) && makeFolder(installed) && makeFolder(program));
    // Only two values, so that this file cannot be mistaken for the shipped E12, which has 7 x 12
    // + 1 = 85.
    QVERIFY(writeBytes(user + QStringLiteral("/E12.txt"), "; my own E12\r\n100\r\n120\r\n"));
    QVERIFY(writeBytes(user + QStringLiteral("/Mine.txt"), "4.7K\r\n"));
    QVERIFY(QFile::copy(kSeries + QStringLiteral("/E12.txt"), installed + QStringLiteral("/E12.txt")));
    QVERIFY(QFile::copy(kSeries + QStringLiteral("/E6.txt"), installed + QStringLiteral("/E6.txt")));
    const QString ini = root.filePath(QStringLiteral("Ohmix.ini"));
    // Four names for four cases: E12 is in both folders, E6 only in the installed one, Mine only
    // in the user's, and Gone in neither.
    QVERIFY(writeBytes(ini, "[resisters]\nMAXDEF=4\nNAME001=E12\nNAME002=E6\nNAME003=Mine\nNAME004=Gone\n"));

    // The order of the list is the order of the search, the user's folder first.
    const Catalogue cat = loadCatalogue(ini, program, {user, installed});
    // Index 0 is the built-in series, so NAME001 lands at index 1. Gone keeps its place although
    // it has no file, which leaves the numbering of the others unchanged.
    QCOMPARE(cat.seriesNames, (QStringList{"E-24 (default)", "E12", "E6", "Mine", "Gone"}));
    // Outside the program's folder every file is named by its full path; a
    // missing one where the user would put it.
    QCOMPARE(cat.seriesFiles, (QStringList{QString(), user + "/E12.txt", installed + "/E6.txt", user + "/Mine.txt",
                                           user + "/Gone.txt"}));
    QCOMPARE(cat.unreadable, QStringList{user + "/Gone.txt"});
    // The first index is the series, the second the value, counted from 1: the user's first line,
    // 100, is at [1][1].
    QCOMPARE(cat.resTable[1][1], 100.0);
    QCOMPARE(cat.resTable[1][2], 120.0);
    QCOMPARE(cat.resTable[1][3], kEmptyCell); // nothing of the installed E12
    // Row 43 is the last of the E6 values, 10 Mohm, which shows that the installed file was read
    // to its end.
    QCOMPARE(cat.resTable[2][43], 1e7);       // the installed E6: 7 x 6 + 1 values
    // The K suffix in the user's file multiplies by a thousand: 4.7K is stored as 4700.
    QCOMPARE(cat.resTable[3][1], 4700.0);
}

void TestPaths::newSettingsNameShippedSeries_data()
{
    QTest::addColumn<QStringList>("present"); // shipped files copied into the folder; "E3 tiny": a short E3
    QTest::addColumn<QStringList>("keys");    // key=value in the order written

    // MAXREC follows the longest series named: E192 has 7 x 192 + 1 = 1345 values.
    QTest::newRow("all shipped") << QStringList{"E3", "E6", "E12", "E24", "E48", "E96", "E192"}
                                 << QStringList{"MAXDEF=7",    "MAXREC=1345", "NAME001=E3",
                                                "NAME002=E6",  "NAME003=E12", "NAME004=E24",
                                                "NAME005=E48", "NAME006=E96", "NAME007=E192"};
    // The files are given as E96, E6 but named E6 first, so the order comes from the shipped list.
    // The numbers run on without gaps for series that are absent. MAXREC is 7 x 96 + 1 = 673.
    QTest::newRow("only E96 and E6, in shipped order")
        << QStringList{"E96", "E6"} << QStringList{"MAXDEF=2", "MAXREC=673", "NAME001=E6", "NAME002=E96"};
    // The file has three values, yet MAXREC does not fall below 193.
    QTest::newRow("a short file still leaves room for the built-in column")
        << QStringList{"E3 tiny"} << QStringList{"MAXDEF=1", "MAXREC=193", "NAME001=E3"};
    QTest::newRow("nothing shipped found: no section") << QStringList() << QStringList();
    // The file exists but holds only a comment line, so it has no values and counts the same as a
    // missing one.
    QTest::newRow("an empty file is not named") << QStringList{"E3 empty"} << QStringList();
}

void TestPaths::newSettingsNameShippedSeries()
{
    QFETCH(QStringList, present);
    QFETCH(QStringList, keys);
    QTemporaryDir folder;
    for (const QString &entry : present) {
        // Only the first word names the file: "E3 tiny" and "E3 empty" both become E3.txt, and the
        // second word picks the contents below.
        const QString target = folder.filePath(entry.section(u' ', 0, 0) + QStringLiteral(".txt"));
        if (entry.endsWith(u" tiny"))
            QVERIFY(writeBytes(target, "1\r\n2.2\r\n4.7\r\n"));
        else if (entry.endsWith(u" empty"))
            QVERIFY(writeBytes(target, "; nothing\r\n"));
        else
            QVERIFY(QFile::copy(kSeries + u'/' + entry + QStringLiteral(".txt"), target));
    }
    QStringList written;
    // The pairs are joined in the order they are returned, so the comparison checks the order as
    // well as the values.
    for (const auto &[key, value] : shippedSeriesKeys({folder.path()}))
        written << key + u'=' + value;
    QCOMPARE(written, keys);
}

void TestPaths::shippedFiles_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("perDecade");
    for (int n : {3, 6, 12, 24, 48, 96, 192})
        QTest::newRow(qPrintable(QStringLiteral("E%1").arg(n))) << QStringLiteral("E%1").arg(n) << n;
}

void TestPaths::shippedFiles()
{
    QFETCH(QString, name);
    QFETCH(int, perDecade);
    // Exactly once: the name has to be in the list of shipped series and must not be repeated
    // there.
    QCOMPARE(shippedSeriesNames().count(name), 1);
    const QList<double> values = valuesOf(readSeries({kSeries}, name));

    // 1 ohm to the 1 Mohm decade, then 10 Mohm.
    QCOMPARE(values.size(), 7 * perDecade + 1);
    QCOMPARE(values.first(), 1.0);
    QCOMPARE(values.last(), 1e7);
    for (int k = 0; k < 7; ++k) {
        const double low = std::pow(10.0, k);
        // Counts from low up to but not including ten times low. The closing 10 Mohm falls outside
        // the last decade, which gives the extra 1 in the size: for E6, seven decades of 6 and one
        // more make 43.
        const auto inDecade =
            std::count_if(values.begin(), values.end(), [&](double v) { return v >= low && v < 10 * low; });
        QCOMPARE(int(inDecade), perDecade);
    }
    // Strictly rising, so a value written twice fails as well as one out of order.
    for (qsizetype i = 1; i < values.size(); ++i)
        QVERIFY2(values[i] > values[i - 1], qPrintable(QString::number(values[i])));

    // The series file format: comment lines first, every line ended by CR LF.
    const QByteArray bytes = readBytes(kSeries + u'/' + name + QStringLiteral(".txt"));
    QVERIFY(bytes.startsWith(";"));
    // Every LF must be part of a CR LF pair: a single line ended by LF alone makes the second
    // count larger.
    QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
    QVERIFY(bytes.endsWith("\r\n"));
}

void TestPaths::shippedKnownValues_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QList<double>>("present");
    QTest::addColumn<QList<double>>("absent");

    // The absent values are taken from the next finer series, here 3.3 and 1500 of E6, so a file
    // with too fine a series in it is caught. The present ones are spread over several decades.
    // The rows for E6, E12, E48 and E96 are built the same way.
    QTest::newRow("E3") << "E3" << QList<double>{2.2, 47, 470, 4700, 220e3, 4.7e6} << QList<double>{3.3, 1e3 * 1.5};
    QTest::newRow("E6") << "E6" << QList<double>{1.5, 33, 680, 6.8e3, 150e3, 3.3e6} << QList<double>{1.2, 2.7};
    QTest::newRow("E12") << "E12" << QList<double>{1.2, 18, 560, 8.2e3, 27e3, 3.9e6} << QList<double>{1.1, 5.1};
    // The eight places where E24 is not the rounded geometric series.
    QTest::newRow("E24, off the geometric series")
        << "E24" << QList<double>{2.7, 30, 330, 3.6e3, 39e3, 430e3, 4.7e6, 8.2}
        << QList<double>{2.6, 29, 320, 3.5e3, 38e3, 420e3, 4.6e6, 8.3};
    QTest::newRow("E48") << "E48" << QList<double>{1.05, 15.4, 953, 3.01e3, 68.1e3, 9.09e6} << QList<double>{1.02};
    QTest::newRow("E96") << "E96" << QList<double>{1.02, 4.87, 97.6, 1.02e3, 487e3, 9.76e6} << QList<double>{1.01};
    // E192 keeps 9.20 where the formula gives 9.19.
    QTest::newRow("E192, 9.20 not 9.19") << "E192" << QList<double>{1.01, 9.2, 920, 92e3, 9.2e6, 9.88e6}
                                         << QList<double>{9.19, 919, 91.9e3};
}

void TestPaths::shippedKnownValues()
{
    QFETCH(QString, name);
    QFETCH(QList<double>, present);
    QFETCH(QList<double>, absent);
    const QList<double> values = valuesOf(readSeries({kSeries}, name));
    // A file that cannot be read gives an empty list, on which the checks for absent values would
    // pass without testing anything.
    QVERIFY(!values.isEmpty());
    // Stored as the double nearest the decimal value, as the literal is.
    for (double v : present)
        QVERIFY2(values.contains(v), qPrintable(QString::number(v)));
    // This comparison is exact as well, so an absent value is caught only if written as the same
    // decimal the file would hold.
    for (double v : absent)
        QVERIFY2(!values.contains(v), qPrintable(QString::number(v)));
}

// The guiless main runs with a core application only, so no display is needed. The moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_GUILESS_MAIN(TestPaths)
#include "tst_paths.moc"
