// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// Every ohmix-cli command the documents quote, run as the text says, so that
// no document can drift from the program: README.md, both pages of the user
// guide, and the help of the program and of each of its commands.
//
// What counts as a quoted command:
//  - in a fenced code block (```) of a Markdown page, a line "$ ohmix-cli …"
//    (a transcript: the lines below it, up to the next "$ " line or the end
//    of the block, are what it prints) or a line "ohmix-cli …" (a command
//    alone, whose output is not shown);
//  - in a help text, a line "ohmix-cli …" or "$ ohmix-cli …" below a line
//    "Examples:", up to the next empty line. The commands of the program's
//    help ("Commands:") are asked for their own help, so a new command's
//    examples are run as soon as it lists them;
//  - in the manual page ohmix-cli(1), the lines of its EXAMPLES.
// In shown output "…" stands for any text within a line, and a line of "…"
// alone for any number of lines.
//
// Each command runs through /bin/sh (quotes, "~" and redirections work as a
// user types them) twice: on a fresh build (the program and its DATA/ in
// build/default/app/ of a folder of its own, which is the working folder,
// with that app/ on the PATH) and on an installed copy (~/.local as
// "cmake --install --prefix ~/.local" lays it out, the home folder the
// working folder); and a third time on that installed copy after the
// window's first start, which wrote its settings file. What a command
// prints must be the same on all three. The home folder shows as "~" in the
// output, the fresh build's folder as the repository's root. A command must
// exit with 0 and print what is shown; a quoted analyse with --z and no
// --source or --load must be a pad matched to that impedance (within 1 %,
// at the input only for the L pad, which is matched there only). The
// guide's worked example on the command line must also write the report the
// guide prints.

#include "guideexample.h"
#include "testfiles.h"

#include "settings/inifile.h"
#include "settings/keytable.h"
#include "fields/mainfields.h"
#include "settings/programpaths.h"
#include "settings/textencoding.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

namespace {

constexpr int kTimeoutMs = 60000;
const QString kEllipsis = QStringLiteral("…");

struct Quoted
{
    QString where;      // "README.md:123"
    QString command;    // the line as the shell takes it
    bool shown = false; // a transcript: `output` is what it prints
    QStringList output;
};

// The commands of one Markdown page, and the lines that quote a command
// outside a fenced block (which would escape this test).
std::vector<Quoted> markdownCommands(const QString &name, const QString &text, QStringList *unfenced)
{
    std::vector<Quoted> found;
    const QStringList lines = QString(text).remove(u'\r').split(u'\n');
    static const QRegularExpression indented(QStringLiteral("^(    |\\t)\\s*(\\$ )?ohmix-cli "));
    bool inBlock = false;
    Quoted *open = nullptr;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line.trimmed().startsWith(QStringLiteral("```"))) {
            inBlock = !inBlock;
            open = nullptr;
            continue;
        }
        const QString where = QStringLiteral("%1:%2").arg(name).arg(i + 1);
        if (!inBlock) {
            if (indented.match(line).hasMatch() && unfenced)
                *unfenced << where;
            continue;
        }
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QStringLiteral("$ "))) {
            open = nullptr;
            const QString command = trimmed.mid(2).trimmed();
            if (command.startsWith(QStringLiteral("ohmix-cli "))) {
                found.push_back({where, command, true, {}});
                open = &found.back();
            }
        } else if (trimmed.startsWith(QStringLiteral("ohmix-cli "))) {
            open = nullptr;
            found.push_back({where, trimmed, false, {}});
        } else if (open) {
            open->output << line;
        }
    }
    return found;
}

// The commands below "Examples:" of one help text.
std::vector<Quoted> helpCommands(const QString &name, const QString &text)
{
    std::vector<Quoted> found;
    bool inExamples = false;
    for (const QString &line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed == u"Examples:" || trimmed == u"Example:") {
            inExamples = true;
            continue;
        }
        if (trimmed.isEmpty()) {
            inExamples = false;
            continue;
        }
        if (!inExamples)
            continue;
        const QString command = trimmed.startsWith(QStringLiteral("$ ")) ? trimmed.mid(2) : trimmed;
        if (command.startsWith(QStringLiteral("ohmix-cli ")))
            found.push_back({name, command, false, {}});
    }
    return found;
}

// Whether `actual` is what `shown` shows: "…" within a line is any text, a
// line of "…" alone any number of lines.
bool lineMatches(const QString &shown, const QString &actual)
{
    QStringList pieces = shown.split(kEllipsis);
    for (QString &piece : pieces)
        piece = QRegularExpression::escape(piece);
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(pieces.join(QStringLiteral(".*"))));
    return pattern.match(actual).hasMatch();
}

bool linesMatch(const QStringList &shown, qsizetype s, const QStringList &actual, qsizetype a)
{
    if (s == shown.size())
        return a == actual.size();
    if (shown[s].trimmed() == kEllipsis) {
        for (qsizetype next = a; next <= actual.size(); ++next) {
            if (linesMatch(shown, s + 1, actual, next))
                return true;
        }
        return false;
    }
    return a < actual.size() && lineMatches(shown[s], actual[a]) && linesMatch(shown, s + 1, actual, a + 1);
}

enum class Setup { FreshBuild, Installed, FirstStart };

// The settings file the window writes at its first start: each key of the
// main window with its initial value (those written only once changed
// left out), and the shipped series found in `seriesFolders`.
bool writeFirstStartSettings(const QString &path, const QStringList &seriesFolders)
{
    const MainFields fields;
    QList<std::pair<QString, QString>> values;
    for (const SettingKey &key : kSettingKeys) {
        if (!key.mainWindow || key.writtenWhenChanged)
            continue;
        const QString text = fields.fieldValue(key);
        values.append({QString::fromLatin1(key.key), key.writeAs == WriteAs::Quoted ? u'"' + text + u'"' : text});
    }
    return QDir().mkpath(QFileInfo(path).path()) && PutIniStrings(QString::fromLatin1(kSettingSection), values, path) &&
           PutIniStrings(QString::fromLatin1(kResistersSection), shippedSeriesKeys(seriesFolders), path);
}

// A place to run in, laid out as a fresh build or an installed copy, and a
// user of the page's language with a home folder of their own.
class Place
{
public:
    explicit Place(Setup setup) : m_setup(setup) {}

    bool prepare()
    {
        if (!m_root.isValid() || !QDir().mkpath(home(QStringLiteral("Documents"))))
            return false;
        const QString bin = m_setup == Setup::FreshBuild ? root(QStringLiteral("build/default/app"))
                                                         : home(QStringLiteral(".local/bin"));
        const QString series = m_setup == Setup::FreshBuild ? root(QStringLiteral("build/default/app/DATA"))
                                                            : home(QStringLiteral(".local/share/ohmix/series"));
        if (!QDir().mkpath(bin) || !QDir().mkpath(series))
            return false;
        m_bin = bin;
        // A hard link stands for a copy: the program finds its files from
        // the path it was started by.
        const QString program = QDir(bin).filePath(QStringLiteral("ohmix-cli"));
        if (::link(OHMIX_CLI_BINARY, QFile::encodeName(program).constData()) != 0 &&
            !QFile::copy(QStringLiteral(OHMIX_CLI_BINARY), program))
            return false;
        for (const QString &name : QDir(QStringLiteral(OHMIX_SERIES_DIR)).entryList(QDir::Files)) {
            if (!QFile::copy(QStringLiteral(OHMIX_SERIES_DIR "/") + name, QDir(series).filePath(name)))
                return false;
        }
        return m_setup != Setup::FirstStart ||
               writeFirstStartSettings(home(QStringLiteral(".config/ohmix/Ohmix.ini")),
                                       {home(QStringLiteral(".local/share/ohmix/DATA")), series});
    }

    QString root(const QString &relative = QString()) const
    {
        return relative.isEmpty() ? m_root.path() : m_root.filePath(relative);
    }
    QString home(const QString &relative = QString()) const
    {
        return root(relative.isEmpty() ? QStringLiteral("home") : QStringLiteral("home/") + relative);
    }
    // Where the window, and so a search without --settings, writes its report.
    QString report() const
    {
        return m_setup == Setup::FreshBuild ? root(QStringLiteral("build/default/app/result.txt"))
                                            : home(QStringLiteral("Documents/Ohmix/result.txt"));
    }

    struct Result
    {
        int status = -1;
        QStringList out; // the lines of stdout, the places shown as a user sees them
        QByteArray outBytes;
        QString err;
    };

    Result run(const QString &command, const QString &language) const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                 "XDG_CONFIG_DIRS", "XDG_DATA_DIRS", "OHMIX_MODE"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("LANG"),
                   language == u"ja" ? QStringLiteral("ja_JP.UTF-8") : QStringLiteral("en_US.UTF-8"));
        env.insert(QStringLiteral("HOME"), home());
        env.insert(QStringLiteral("PATH"), m_bin + QStringLiteral(":/usr/bin:/bin"));
        QProcess shell;
        shell.setProcessEnvironment(env);
        shell.setWorkingDirectory(m_setup == Setup::FreshBuild ? root() : home());
        shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), command});
        Result result;
        if (!shell.waitForFinished(kTimeoutMs)) {
            shell.kill();
            shell.waitForFinished();
            result.err = QStringLiteral("(timed out)");
            return result;
        }
        result.status = shell.exitStatus() == QProcess::NormalExit ? shell.exitCode() : -1;
        result.outBytes = shell.readAllStandardOutput();
        result.err = QString::fromUtf8(shell.readAllStandardError());
        QString text = QString::fromUtf8(result.outBytes).remove(u'\r');
        text.replace(home(), QStringLiteral("~"));
        text.replace(root() + u'/', QString());
        result.out = text.split(u'\n');
        if (!result.out.isEmpty() && result.out.last().isEmpty())
            result.out.removeLast();
        return result;
    }

private:
    Setup m_setup;
    QTemporaryDir m_root;
    QString m_bin;
};

QString readText(const QString &path)
{
    return QString::fromUtf8(readBytes(path));
}

// The words of a command line; the first is the program.
QStringList wordsOf(const QString &command)
{
    return guideShellWords(command);
}

QString optionValue(const QStringList &words, const QStringList &names)
{
    QString value;
    for (qsizetype i = 1; i < words.size(); ++i) {
        for (const QString &name : names) {
            if (words[i] == name && i + 1 < words.size())
                value = words[i + 1];
            else if (words[i].startsWith(name + u'='))
                value = words[i].mid(name.size() + 1);
        }
    }
    return value;
}

struct Page
{
    QString name;
    QString language;
    QString text;
};

QList<Page> pages()
{
    return {
        {QStringLiteral("README.md"), QStringLiteral("en"), readText(QStringLiteral(OHMIX_SOURCE_DIR "/README.md"))},
        {QStringLiteral("docs/guide.en.md"), QStringLiteral("en"),
         readText(QStringLiteral(OHMIX_DOCS_DIR "/guide.en.md"))},
        {QStringLiteral("docs/guide.ja.md"), QStringLiteral("ja"),
         readText(QStringLiteral(OHMIX_DOCS_DIR "/guide.ja.md"))}};
}

// The EXAMPLES of a manual page, as man shows them: "\-" a hyphen, "\e" a
// backslash, which joins a line with the next.
Page manualExamples(const QString &name, const QString &source)
{
    QStringList examples;
    bool inExamples = false;
    bool inBlock = false;
    QString pending;
    for (QString line : source.split(u'\n')) {
        if (line.startsWith(QStringLiteral(".SH"))) {
            inExamples = line == u".SH EXAMPLES";
            continue;
        }
        if (!inExamples)
            continue;
        if (line == u".nf" || line == u".fi") {
            inBlock = line == u".nf";
            continue;
        }
        if (!inBlock)
            continue;
        line.replace(QStringLiteral("\\-"), QStringLiteral("-")).replace(QStringLiteral("\\e"), QStringLiteral("\\"));
        pending += line.trimmed();
        if (pending.endsWith(u'\\')) {
            pending.chop(1);
            continue;
        }
        examples << QStringLiteral("  ") + pending;
        pending.clear();
    }
    return {name, QStringLiteral("en"), QStringLiteral("Examples:\n") + examples.join(u'\n') + u'\n'};
}

// The program's help and every command's, as a user asks for them, and the
// examples of its manual page.
QList<Page> helpPages()
{
    const auto help = [](const QStringList &arguments) {
        QProcess cli;
        cli.start(QStringLiteral(OHMIX_CLI_BINARY), arguments);
        cli.waitForFinished(kTimeoutMs);
        return QString::fromUtf8(cli.readAllStandardOutput());
    };
    const QString program = help({QStringLiteral("--help")});
    QList<Page> found{{QStringLiteral("ohmix-cli --help"), QStringLiteral("en"), program},
                      manualExamples(QStringLiteral("ohmix-cli(1)"),
                                     readText(QStringLiteral(OHMIX_SOURCE_DIR "/packaging/ohmix-cli.1.in")))};
    bool inCommands = false;
    static const QRegularExpression commandLine(QStringLiteral("^  ([a-z][a-z-]*)  "));
    for (const QString &line : program.split(u'\n')) {
        if (line == u"Commands:") {
            inCommands = true;
            continue;
        }
        if (line.isEmpty())
            inCommands = false;
        const QRegularExpressionMatch m = commandLine.match(line);
        if (inCommands && m.hasMatch() && m.captured(1) != u"help") {
            const QString name = m.captured(1);
            found.append({QStringLiteral("ohmix-cli %1 --help").arg(name), QStringLiteral("en"),
                          help({name, QStringLiteral("--help")})});
        }
    }
    return found;
}

// The report's lines: Shift_JIS, CR LF.
QStringList reportLines(const QString &path)
{
    const QByteArray bytes = readBytes(path);
    if (!bytes.endsWith("\r\n"))
        return {QStringLiteral("(no report, or not ended by CR LF: %1)").arg(path)};
    QStringList lines = decodeText(bytes, TextEncoding::Cp932).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

} // namespace

Q_DECLARE_METATYPE(Setup)

class TestDocuments : public QObject
{
    Q_OBJECT

private slots:
    void everyPageQuotesInFencedBlocks();
    void commands_data();
    void commands();
};

void TestDocuments::everyPageQuotesInFencedBlocks()
{
    // A command quoted outside a fenced block would escape the test; and a
    // page or help that no longer yields one means the reading broke.
    QStringList unfenced;
    for (const Page &page : pages())
        QVERIFY2(!markdownCommands(page.name, page.text, &unfenced).empty(), qPrintable(page.name));
    QVERIFY2(unfenced.isEmpty(), qPrintable(QStringLiteral("quote these in a fenced block: ") + unfenced.join(u' ')));
    for (const Page &help : helpPages())
        QVERIFY2(!helpCommands(help.name, help.text).empty(), qPrintable(help.name + QStringLiteral(": no Examples")));
}

void TestDocuments::commands_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QStringList>("output");
    QTest::addColumn<QStringList>("report"); // the report the command must write; empty: not checked
    QTest::addColumn<Setup>("setup");

    std::vector<std::pair<Page, std::vector<Quoted>>> sources;
    for (const Page &page : pages())
        sources.push_back({page, markdownCommands(page.name, page.text, nullptr)});
    for (const Page &help : helpPages())
        sources.push_back({help, helpCommands(help.name, help.text)});
    for (const auto &[page, commands] : sources) {
        const GuideExample example =
            page.name.startsWith(QStringLiteral("docs/guide")) ? readGuideExample(page.text) : GuideExample();
        for (const Quoted &quoted : commands) {
            const QStringList report = !example.command.isEmpty() && wordsOf(quoted.command).mid(1) == example.command
                                           ? example.report
                                           : QStringList();
            for (const auto &[setup, name] :
                 {std::pair{Setup::FreshBuild, "fresh build"}, std::pair{Setup::Installed, "installed"},
                  std::pair{Setup::FirstStart, "after a first start"}}) {
                QTest::addRow("%s %s: %s", qPrintable(quoted.where), name, qPrintable(quoted.command))
                    << page.language << quoted.command << quoted.shown << quoted.output << report << setup;
            }
        }
    }
}

void TestDocuments::commands()
{
    QFETCH(QString, language);
    QFETCH(QString, command);
    QFETCH(bool, shown);
    QFETCH(QStringList, output);
    QFETCH(QStringList, report);
    QFETCH(Setup, setup);
    Place place(setup);
    QVERIFY(place.prepare());

    const Place::Result result = place.run(command, language);
    QVERIFY2(result.status == 0, qPrintable(QStringLiteral("status %1: %2").arg(result.status).arg(result.err)));
    if (shown)
        QVERIFY2(
            linesMatch(output, 0, result.out, 0),
            qPrintable(QStringLiteral("shown:\n%1\nprinted:\n%2").arg(output.join(u'\n'), result.out.join(u'\n'))));
    if (!report.isEmpty())
        QCOMPARE(reportLines(place.report()), report);

    // A quoted analyse between one impedance on both ends is a pad matched
    // to it: a mis-wired pad would teach the wrong places of the resistors.
    const QStringList words = wordsOf(command);
    const QString z = optionValue(words, {QStringLiteral("--z"), QStringLiteral("-z"), QStringLiteral("--zin")});
    const bool terminated = !optionValue(words, {QStringLiteral("--source"), QStringLiteral("--load")}).isEmpty();
    if (words.value(1) == u"analyse" && !z.isEmpty() && !terminated) {
        const Place::Result json = place.run(command + QStringLiteral(" --format json"), language);
        QCOMPARE(json.status, 0);
        const QJsonObject figures = QJsonDocument::fromJson(json.outBytes).object();
        const double ohms = figures[QStringLiteral("z")].toDouble();
        QVERIFY(ohms > 0);
        const auto near = [ohms](double value) { return qAbs(value - ohms) <= 0.01 * ohms; };
        QVERIFY2(near(figures[QStringLiteral("zin")].toDouble()), qPrintable(json.out.join(u'\n')));
        if (figures[QStringLiteral("type")].toString() != u"l")
            QVERIFY2(near(figures[QStringLiteral("zout")].toDouble()), qPrintable(json.out.join(u'\n')));
    }
}

QTEST_GUILESS_MAIN(TestDocuments)
#include "tst_documents.moc"
