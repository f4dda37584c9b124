// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// ohmix-cli through the real executable: the texts of design and analyse
// against the windows' texts, every exit status, JSON and CSV read back, the
// report byte for byte against the worked example and against the core's
// job for the same fields, and Ctrl-C in both long phases of a search. The
// main window's fields without the window (MainFields), which the program
// reads its settings into, are checked against the window's loading rules.

#include "csvreader.h"
#include "faultfs.h"
#include "fields/mainfields.h"
#include "network/padfigures.h"
#include "network/spread.h"
#include "network/topology.h"
#include "network/unequal.h"
#include "search/autocalc.h"
#include "search/quiethost.h"
#include "search/searchhost.h"
#include "search/searchjob.h"
#include "settings/catalogue.h"
#include "settings/inidocument.h"
#include "settings/textencoding.h"
#include "testfiles.h"
#include "testlanguage.h"
#include "text/figuretext.h"
#include "value/dataformats.h"
#include "value/valuetext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <tuple>

using namespace Qt::StringLiterals;

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The pad between other terminations.
Pad at(Pad pad, const Terminations &ends)
{
    // The pad is taken by value, so giving it other terminations leaves the caller's pad as it
    // was. figures() relies on this: it hands one fetched pad to four core functions, and still
    // reads that pad's type afterwards.
    pad.ends = ends;
    return pad;
}

// Two minutes, in milliseconds, for one run of the program. QProcess waits 30 seconds by default,
// so the longer bound must be passed explicitly; a program that hangs then ends as a failed run
// instead of holding up the whole test executable.
constexpr int kTimeoutMs = 120000;
// The folder of the fixtures, set by the build. Below it the tests use cli/ for the worked
// example's settings, ui/ for settings files and series shared with the window's tests, catalogue/
// for series files, and the expected report itself.
const QString kData = QStringLiteral(OHMIX_TEST_DATA);
const QString kDefaultSeries = QStringLiteral("E-24 (default)");

// What one finished process left behind. The streams are kept as raw bytes because some checks
// count bytes or look for a UTF-8 sequence, and are decoded on request. The exit code means
// something only while crashed is false, which is why several tests check crashed first.
struct Run
{
    // The value before a process has ended is -1, which is none of the statuses the tests expect
    // (0, 1, 2, 3 and 130), so a Run that was not filled in cannot pass for a success.
    int exitCode = -1;
    bool crashed = false;
    QByteArray out;
    QByteArray err;
    QString outText() const { return QString::fromUtf8(out); }
    QString errText() const { return QString::fromUtf8(err); }
};

// Waits for a started process and collects its status and both streams. The process must still be
// running as far as QProcess knows: waitForFinished also returns false for one already seen to
// end, and this function would then report a crash. Tests that let the event loop run before
// calling it should therefore check the state first, as interruptInTheReport does.
Run finish(QProcess &process)
{
    Run run;
    // False covers a timeout as well as a program that could not be started. Both are recorded as
    // crashed, so the caller sees a failed run and not an exit code left at its default.
    if (!process.waitForFinished(kTimeoutMs)) {
        process.kill();
        // The second wait lets QProcess take note of the killed child. Without it the exit status
        // and the streams below would be read from a process still counted as running, and its
        // destructor would find it so.
        process.waitForFinished();
        run.crashed = true;
    }
    // The flag is combined and not assigned, so a timeout recorded above stays recorded. A process
    // ended by a signal it does not handle also counts, since QProcess reports that as a crash
    // exit.
    run.crashed = run.crashed || process.exitStatus() != QProcess::NormalExit;
    run.exitCode = process.exitCode();
    // Both streams are read after the end. QProcess empties the pipes into its own buffers while
    // it waits, so a program that prints a large JSON or CSV result does not block on a full pipe.
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// One complete run of the command line, with nothing on its standard input. The child inherits
// this process's environment and working directory. The program can be replaced by another path,
// which withoutSettingsFile uses to run a copy from a folder of its own.
Run cli(const QStringList &arguments, const QString &program = QStringLiteral(OHMIX_CLI_BINARY))
{
    QProcess process;
    process.start(program, arguments);
    return finish(process);
}

// Several lines of text joined, each with its LF.
QString lines(const QStringList &list)
{
    // join puts a line feed between the entries, so the last one needs its own. An empty list
    // therefore gives a single line feed and not an empty text.
    return list.join(u'\n') + u'\n';
}

// The root object of a JSON text. A text that does not parse is reported as a warning and gives an
// empty object, as does a root that is no object; later lookups then see empty strings, zeros and
// undefined values, and the comparisons of the calling test fail on those.
QJsonObject readJson(const QByteArray &bytes)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("%s", qPrintable(error.errorString()));
    return document.object();
}

// The ohms a display text stands for, read by hand: "2.97KΩ" is 2970.
double ohmsOfText(QString text)
{
    // The unit sign goes first so that a prefix becomes the last character. The sign may be
    // missing, which lets design() use the same function for its arguments: "600" is 600 and
    // "100M" is 100 times 1e6. A text that is no number gives 0.
    text.remove(u'Ω');
    double unit = 1;
    if (text.endsWith(u'K'))
        unit = 1e3;
    else if (text.endsWith(u'M'))
        unit = 1e6;
    if (unit != 1)
        text.chop(1);
    return text.toDouble() * unit;
}

// Equality up to a relative error of 1e-12. Scaling 2.97 by 1000 can differ from 2970 in its last
// bits, and a text of 15 digits is off by a little more: 66.6666666666667 differs from 200/3 by
// about 3e-14, where some 7e-11 is allowed. The plain comparison first settles equal values, two
// zeros included.
bool sameNumber(double a, double b)
{
    return a == b || qAbs(a - b) <= 1e-12 * qMax(qAbs(a), qAbs(b));
}

// A number printed with d decimals, floored (the labels) or rounded (the
// report's columns), against the full value.
bool floorOf(const QString &shown, double value)
{
    // The number of printed decimals gives the size of the step. "-20.8278538" has seven, so the
    // step is 1e-7 and the full value must lie from -20.8278538 up to, but not including,
    // -20.8278537. Flooring goes downwards for negative values too, so the label is not the value
    // with its digits cut off.
    const qsizetype point = shown.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(shown.size() - point - 1);
    const double step = std::pow(10.0, -decimals);
    const double label = shown.toDouble();
    // The slack is on the lower side, for a label whose nearest double lies just above the value
    // it was floored from. It grows with the value, as the spacing of doubles does. The upper side
    // stays strict, so a label rounded down by a whole step is refused.
    return label <= value + 1e-9 * qMax(1.0, qAbs(value)) && value < label + step;
}

// The counterpart of floorOf for rounded columns: the value may lie half a unit of the last
// printed decimal to either side. "6.00" has two decimals and accepts values from 5.995 to 6.005;
// the extra 1e-9 covers halves that a double cannot hold exactly.
bool roundOf(const QString &shown, double value)
{
    const qsizetype point = shown.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(shown.size() - point - 1);
    return qAbs(shown.toDouble() - value) <= 0.5 * std::pow(10.0, -decimals) + 1e-9;
}

// The report is written in code page 932, so searching it for Japanese text or an arrow needs this
// decoding first. Line ends stay CR LF, which is why callers split at both characters. Tests that
// compare whole reports use the bytes instead.
QString decodedReport(const QString &path)
{
    return decodeText(readBytes(path), TextEncoding::Cp932);
}

// One record line of the report, in its fields.
struct ReportLine
{
    // The columns stay texts because roundOf needs the number of decimals as printed. The second
    // resistor is R2, R3 or R4 depending on the pad, so its name is kept beside its value.
    QString target, r1, secondName, second, zin, zout, db, deviation;
};

QList<ReportLine> reportRecords(const QString &path)
{
    // The eight groups follow the order of ReportLine's members, which the append below fills by
    // position; a group added or moved here must be moved there too. Columns are padded with
    // blanks, hence the optional spaces before the values. The anchors at both ends keep headings,
    // candidate lists and the footer from being taken for records.
    static const QRegularExpression record(QStringLiteral(
        "^ *(-?[0-9.]+)dB → R1= *(\\S+), (R[234])= *(\\S+), Zin= *(\\S+), Zout= *(\\S+), *(\\S+)\\[dB\\] "
        "*(\\S+)%$"));
    QList<ReportLine> records;
    for (const QString &line : decodedReport(path).split(QStringLiteral("\r\n"))) {
        const QRegularExpressionMatch m = record.match(line);
        if (m.hasMatch())
            records.append({m.captured(1), m.captured(2), m.captured(3), m.captured(4), m.captured(5), m.captured(6),
                            m.captured(7), m.captured(8)});
    }
    return records;
}

// QFile::copy refuses to replace an existing file, so the old one is removed first. When there is
// none the failed removal is ignored and the result of the copy alone decides.
bool copyInto(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

// A folder with a settings file and, when asked, the series files of the
// window's tests beside it.
struct Folder
{
    // The temporary folder is deleted with everything in it when the Folder goes out of scope. A
    // test must therefore read the report and let its processes end before that; the Folder is
    // declared first in the tests for this reason. Paths are built from it by name, and a path
    // being returned does not mean that the file exists.
    QTemporaryDir dir;
    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }
    QString ini() const { return path(QStringLiteral("Ohmix.ini")); }
    QString report() const { return path(QStringLiteral("result.txt")); }
    bool withSettings(const QByteArray &bytes) const { return writeBytes(ini(), bytes); }
    bool withSettingsFrom(const QString &fixture) const { return copyInto(fixture, ini()); }
    bool withE6() const
    {
        // The series files are looked for in DATA beside the settings file. The folder has to
        // exist before the copy, which the order of the two conditions ensures; mkpath also
        // succeeds when the folder is already there.
        return QDir(dir.path()).mkpath(QStringLiteral("DATA")) &&
               copyInto(kData + QStringLiteral("/ui/E6.txt"), path(QStringLiteral("DATA/E6.txt")));
    }
};

// The window's job run by the core itself, with its report texts read from
// the job as the window reads them from its fields.
class ReferenceHost final : public QuietHost
{
public:
    // Answers the core's questions without a window. The texts printed in the report do not come
    // from the job that autoCalc receives but are handed to the host here, so the host must be
    // built from the same job.
    explicit ReferenceHost(const SearchJob &job) : QuietHost(AnswerPolicy::StartNoOthers)
    {
        // The texts are matched by position: Ztgt, Zin, Zout, R2, R3 and the series name. Two of
        // them exchanged would still compile, and would show up as a report that differs from the
        // program's.
        setReportTexts({job.ztgtText, job.zinText, job.zoutText, job.r2Text, job.r3Text, job.seriesName});
        setOpens(true);
    }
};

// The bytes the core writes for a job, for comparison with the program's report. The job is a
// copy, as its folder and report path are replaced below. The settings path may be empty, which
// withoutSettingsFile uses for a run that has no settings file.
QByteArray referenceReport(SearchJob job, const QString &iniPath, const QString &folder)
{
    // A folder of its own keeps the reference from overwriting the report under test. It is
    // removed on return, after the return expression has read the file into memory.
    QTemporaryDir out;
    // The folder is given to the job and to the catalogue alike, and callers pass the one the
    // program itself works in, so that both sides find the same series files.
    job.programFolder = folder;
    job.reportPath = QDir(out.path()).filePath(QStringLiteral("reference.txt"));
    ReferenceHost host(job);
    autoCalc(job, loadCatalogue(iniPath, folder), host);
    return readBytes(job.reportPath);
}

// "SigCgt" of the process: whether it catches SIGINT yet, so that the signal
// is sent only once the program handles it.
bool catchesInterrupt(qint64 pid)
{
    // The kernel's view of the process, through the Linux proc file system. A process that has
    // gone has no such file, and the answer is then false, so a caller that polls simply goes on
    // until its own timeout.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        // The mask is hexadecimal and signal n is bit n - 1. SIGINT is 2, so a mask ending in 4002
        // is shifted by one to 2001 and its last bit is set. Sent before the handler is in place,
        // the signal would end the process by default and the test would see a crash instead of
        // status 130.
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGINT - 1)) & 1;
    }
    return false;
}

// A series of n values 1, 2, ... n ohms.
QByteArray denseSeries(int n)
{
    // The file begins with a comment line and has CR LF line ends. The number of pairs a search
    // tries is the square of n, which is how the callers choose the size: 600 values make 360000
    // pairs, 1000 make a million and 20000 make 400 million.
    QByteArray text = "; 1 ohm steps\r\n";
    for (int i = 1; i <= n; ++i)
        text += QByteArray::number(i) + "\r\n";
    return text;
}

// A figure's text as every window shows it (its own table of cases is in
// tst_text), by the unit the text output writes it in.
QString shown(double value, const QString &unit = QString())
{
    // A unit that is not in the table, the empty default included, is formatted as a plain number
    // such as a VSWR or a reflection. A mistyped unit is therefore not reported here but shows as
    // a text that differs from the program's.
    static const QHash<QString, FigureUnit> units{{QStringLiteral("Ω"), FigureUnit::Ohm},
                                                  {QStringLiteral("V"), FigureUnit::Volt},
                                                  {QStringLiteral("A"), FigureUnit::Ampere},
                                                  {QStringLiteral("W"), FigureUnit::Watt},
                                                  {QStringLiteral("dB"), FigureUnit::Decibel},
                                                  {QStringLiteral("%"), FigureUnit::Percent}};
    return figureText(value, units.value(unit, FigureUnit::Plain));
}

// One line of a figure group as the text output lays it out: two blanks, the key filled up to 16
// characters, a blank and the value. "input RL" has 8 characters, so 9 blanks stand before its
// value. A key longer than 16 would not be cut but would push the value to the right.
QString figureLine(const QString &key, const QString &value)
{
    return QStringLiteral("  ") + key.leftJustified(16) + u' ' + value + u'\n';
}

// A CSV row by its header's names.
QHash<QString, QString> csvByName(const QList<QStringList> &csv)
{
    // A result is taken only when it has exactly a header and one row of the same width; otherwise
    // the hash stays empty and lookups in it give empty texts. figures() checks for this before it
    // uses the fields. Of two equal header names the later column would win.
    QHash<QString, QString> fields;
    if (csv.size() != 2 || csv[0].size() != csv[1].size())
        return fields;
    for (qsizetype i = 0; i < csv[0].size(); ++i)
        fields.insert(csv[0][i], csv[1][i]);
    return fields;
}

// The position in the list is cast to the core's type, so the order must stay that of the TYPE
// numbers: l is 0, pi 1, t 2 and bt 3. A name outside the list gives no value; designUnequal
// dereferences the result directly and so may use these four alone.
std::optional<AttType> typeOf(const QString &name)
{
    const QStringList names{"l", "pi", "t", "bt"};
    const qsizetype i = names.indexOf(name);
    return i < 0 ? std::nullopt : std::optional<AttType>(AttType(int(i)));
}

// What the figure options of one analyse ask for, as the core takes it.
struct FigureAsk
{
    // Whether a group of figures is expected is told by match, by level and tolerance having a
    // value, and by spread. The defaults of samples, seed and shape are the ones the program is
    // expected to use when an option is left out, so a row sets just what its arguments name.
    bool match = false;
    std::optional<InputLevel> level;
    PowerRating rating;
    std::optional<double> tolerance;
    bool spread = false;
    SpreadShape shape = SpreadShape::Uniform;
    int samples = 10000;
    std::uint64_t seed = 1;
};

} // namespace

// These let the three types travel through the data tables with addColumn and QFETCH. They have to
// stand at file scope and after the complete definition of FigureAsk, hence the break in the
// anonymous namespace above.
Q_DECLARE_METATYPE(Pad)
Q_DECLARE_METATYPE(Terminations)
Q_DECLARE_METATYPE(FigureAsk)

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds the slots by their names and runs the tests in the order declared here. A slot
    // ending in _data fills the rows for the test of the same name and runs before it, so the two
    // names have to be changed together.
    void initTestCase();
    void figures_data();
    void figures();
    void powerByHand();
    void designUnequal_data();
    void designUnequal();
    void figureHelp();
    void design_data();
    void design();
    void analyse_data();
    void analyse();
    void exits_data();
    void exits();
    void help();
    void series();
    void steps();

    void fieldsLoadAsTheWindow_data();
    void fieldsLoadAsTheWindow();

    void exampleReport_data();
    void exampleReport();
    void reportOfTheCoreJob_data();
    void reportOfTheCoreJob();
    void withoutSettingsFile();
    void windowsOwnFiles_data();
    void windowsOwnFiles();
    void quietPrintsOnlyErrors_data();
    void quietPrintsOnlyErrors();
    void oneJsonLayout_data();
    void oneJsonLayout();
    void recordsMatchTheReport_data();
    void recordsMatchTheReport();
    void largeResult();
    void twoPartSearch();
    void memoryBound_data();
    void memoryBound();
    void sameReportOnAnyThreads_data();
    void sameReportOnAnyThreads();
    void twoPartAnalyse();
    void packageLimits();
    void interruptInTheSearch();
    void interruptInTheReport();
    void designFigures();
    void hugeFigures();
    void noCandidates();
    void reportFaults_data();
    void reportFaults();
    void boardFormats_data();
    void boardFormats();
    void boardOutFullDisk();
    void searchRecordBoard();
    void twoWritersAtOnce();
};

// Qt Test calls this once before the first test, so the choice holds for the runs that follow.
// memoryBound overrides it for single runs with --lang.
void TestCli::initTestCase()
{
    // The messages compared here are the Japanese ones.
    startProgramsInJapanese();
}

// The arguments are given as typed, and the resistors as the text output prints them, in the order
// R1, R2 and so on. The number of entries also tells design() how many resistors the pad has.
void TestCli::design_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("z");
    QTest::addColumn<QString>("gain");
    // For the L pad with K = 0.1 the series resistor is 600·(1 - K) = 540 and the shunt 600·K/(1 -
    // K) = 60/0.9 = 66.67. Texts carry up to 15 significant digits, so the last digit of
    // 66.6666666666667 is rounded.
    QTest::addColumn<QStringList>("resistors");

    // The worked example of the design: 600 ohms, -20 dB (K = 0.1, N = 10).
    QTest::newRow("L") << "l"
                       << "600"
                       << "-20" << QStringList{"540Ω", "66.6666666666667Ω"};
    // With N = 10 the series resistor is 600·(N² - 1)/(2N) = 600·99/20 = 2970, and each shunt is
    // 600·(N + 1)/(N - 1) = 600·11/9 = 733.33.
    QTest::newRow("pi") << "pi"
                        << "600"
                        << "-20" << QStringList{"2.97KΩ", "733.333333333333Ω", "733.333333333333Ω"};
    // The T pad exchanges the roles: both arms are 600·(N - 1)/(N + 1) = 600·9/11 = 490.91 and the
    // shunt R3 is 600·2N/(N² - 1) = 12000/99 = 121.21.
    QTest::newRow("T") << "t"
                       << "600"
                       << "-20" << QStringList{"490.909090909091Ω", "490.909090909091Ω", "121.212121212121Ω"};
    // R2 and R3 equal the impedance whatever the loss. The bridging resistor R1 is 600·(N - 1) =
    // 5400 and the shunt R4 is 600/(N - 1) = 66.67.
    QTest::newRow("bridged-T") << "bt"
                               << "600"
                               << "-20" << QStringList{"5.4KΩ", "600Ω", "600Ω", "66.6666666666667Ω"};
    // The test lowers the type and strips the unit from the gain before it compares them with the
    // JSON fields, so this row also shows that the program reports both in their normal form.
    QTest::newRow("type names in capitals, gain with its unit")
        << "PI"
        << "600"
        << "-20dB" << QStringList{"2.97KΩ", "733.333333333333Ω", "733.333333333333Ω"};
    // 100M and -120 dB (N = 10^6): R2 = R3 = 100M·1000001/999999, R4 =
    // 100M/999999, each to 15 digits.
    QTest::newRow("pi at the extremes") << "pi"
                                        << "100M"
                                        << "-120"
                                        << QStringList{"49999999.99995MΩ", "100.0002000002MΩ", "100.0002000002MΩ"};
    // R1 is 100M·(10^6 - 1), nearly 10^14 ohms, and the text still counts it in M. R4 is at the
    // other end of the scale, 100M/999999, and needs the digits after the decimal point to differ
    // from 100.
    QTest::newRow("bridged-T at the extremes")
        << "bt"
        << "100M"
        << "-120" << QStringList{"99999900MΩ", "100MΩ", "100MΩ", "100.0001000001Ω"};
}

// Runs one design three times, as text, JSON and CSV, and compares the three with the row and so
// with each other. The text is compared exactly, the numbers up to a relative 1e-12, because the
// JSON and CSV ohms are the designed values and not the printed, rounded ones.
void TestCli::design()
{
    QFETCH(QString, type);
    QFETCH(QString, z);
    QFETCH(QString, gain);
    QFETCH(QStringList, resistors);
    const QStringList arguments{"design", "--type", type, "--z", z, "--gain", gain};

    const Run text = cli(arguments);
    QCOMPARE(text.exitCode, 0);
    QVERIFY(!text.crashed);
    QCOMPARE(text.errText(), QString());
    QStringList expected;
    // Resistors have no names in the data; the position gives the name, starting at R1.
    for (qsizetype i = 0; i < resistors.size(); ++i)
        expected << QStringLiteral("R%1 %2").arg(i + 1).arg(resistors[i]);
    QCOMPARE(text.outText(), lines(expected));
    // The two bytes are the Greek capital omega, U+03A9. The separate ohm sign, U+2126, looks the
    // same but has other bytes and would not be found here.
    QVERIFY(text.out.contains("\xCE\xA9")); // UTF-8, whatever the locale

    const QJsonObject json = readJson(cli(arguments + QStringList{"--format", "json"}).out);
    QCOMPARE(json["command"].toString(), QStringLiteral("design"));
    QCOMPARE(json["type"].toString(), type.toLower());
    QCOMPARE(json["z"].toDouble(), ohmsOfText(z));
    // No --zout is given, so the output impedance must be reported as equal to the input one.
    QCOMPARE(json["zout"].toDouble(), ohmsOfText(z));
    QCOMPARE(json["gain"].toDouble(), QString(gain).remove(QStringLiteral("dB")).toDouble());
    const QJsonArray values = json["resistors"].toArray();
    QCOMPARE(values.size(), resistors.size());
    for (qsizetype i = 0; i < resistors.size(); ++i) {
        const QJsonObject r = values[i].toObject();
        QCOMPARE(r["name"].toString(), QStringLiteral("R%1").arg(i + 1));
        QCOMPARE(r["text"].toString(), resistors[i]);
        // The text of 200/3 ends in a rounded digit while the JSON holds the value itself, so
        // these two can differ by a few units in the fifteenth digit and are not compared for
        // identity.
        QVERIFY2(sameNumber(r["ohms"].toDouble(), ohmsOfText(resistors[i])), qPrintable(resistors[i]));
    }

    const QList<QStringList> csv = readCsv(cli(arguments + QStringList{"--format", "csv"}).outText());
    QCOMPARE(csv.size(), 2);
    // The CSV has room for four resistors whatever the pad, so that its columns do not depend on
    // the type: four leading columns, then a text and an ohms column for each resistor, twelve in
    // all.
    QCOMPARE(csv[0], (QStringList{"type", "z", "zout", "gain", "r1", "r1_ohms", "r2", "r2_ohms", "r3", "r3_ohms", "r4",
                                  "r4_ohms"}));
    QCOMPARE(csv[1].size(), 12);
    QCOMPARE(csv[1][0], type.toLower());
    QCOMPARE(csv[1][1].toDouble(), ohmsOfText(z));
    for (qsizetype i = 0; i < 4; ++i) {
        // Resistor i has its text in column 4 + 2i and its ohms in 5 + 2i, so the last one uses
        // columns 10 and 11. value(i) returns an empty text beyond the end of the list, which
        // makes the same comparison demand an empty cell for a resistor the pad has not.
        QCOMPARE(csv[1][4 + 2 * i], resistors.value(i));
        if (i < resistors.size())
            QVERIFY(sameNumber(csv[1][5 + 2 * i].toDouble(), ohmsOfText(resistors[i])));
        else
            QVERIFY(csv[1][5 + 2 * i].isEmpty());
    }
}

void TestCli::analyse_data()
{
    // The rows give the pad at the command line and the labels expected from it. For the L pad Zin
    // is 100K + (20K ∥ 20K) = 110000, Zout is 20K ∥ 120K = 17142.857, and the ratio is 10K/110K =
    // 0.0909. Its level is -20.827853703 dB, which is floored to -20.8278538.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("labels"); // Zin, Zout, ratio, dB as the window shows them

    // The window's initial texts: R1 100K, R2 20K, R3 20K, R4 2K, Z 20K.
    QTest::newRow("L") << QStringList{"--type", "l", "--r1", "100K", "--r2", "20K", "--z", "20K"}
                       << QStringList{"110000", "17142.857", "0.090909", "-20.8278538"};
    // The shunt at the output and the load make 10K, so the input sees 20K ∥ 110K = 16923.076. The
    // pad is symmetrical and Zout is the same. The ratio equals that of the L pad, since the shunt
    // across the input does not change the voltage there.
    QTest::newRow("pi") << QStringList{"--type", "pi", "--r1", "100K", "--r2", "20K", "--r3", "20K", "--z", "20K"}
                        << QStringList{"16923.076", "16923.076", "0.090909", "-20.8278538"};
    // R2 and the load make 40K beside R3, so the node sees 20K ∥ 40K = 13333.3 and Zin is
    // 113333.3. The node has 13333.3/113333.3 of the input voltage and the load half of that,
    // 0.0588235. From the output, 20K + (20K ∥ 120K) = 37142.857. The impedance is given as --zin
    // here.
    QTest::newRow("T") << QStringList{"--type", "t", "--r1", "100K", "--r2", "20K", "--r3", "20K", "--zin", "20K"}
                       << QStringList{"113333.333", "37142.857", "0.0588235", "-24.6089785"};
    // The impedance comes in its short form -z, so the rows together cover the three spellings of
    // one option; the test expects 20000 from each of them.
    QTest::newRow("bridged-T") << QStringList{"--type", "bt",  "--r1", "100K", "--r2", "20K",
                                              "--r3",   "20K", "--r4", "2K",   "-z",   "20K"}
                               << QStringList{"18540.145", "18540.145", "0.1338582", "-17.467096"};
    // "-100K" in the window's R1 analyses as 100K (ValOhm drops the sign);
    // on the command line it is a usage error (exits, "--r1 with a minus sign").
}

// The same pad is analysed in three formats. The text shows four labels that are cut down to a few
// decimals, while JSON and CSV hold the full numbers, so the labels serve as bounds for those
// numbers and not as their values.
void TestCli::analyse()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, labels);
    arguments.prepend(QStringLiteral("analyse"));

    const Run text = cli(arguments);
    QCOMPARE(text.exitCode, 0);
    QCOMPARE(text.errText(), QString());
    QCOMPARE(text.outText(),
             lines({"Zin   " + labels[0], "Zout  " + labels[1], "ratio " + labels[2], "dB    " + labels[3]}));

    // The numbers in full, of which the labels are the floored texts.
    const QJsonObject json = readJson(cli(arguments + QStringList{"--format", "json"}).out);
    // This local object hides the function of the same name for the rest of the test. The loop
    // below reads the label texts from it and the full numbers from the surrounding object, under
    // the same four keys.
    const QJsonObject shown = json["labels"].toObject();
    const char *const keys[] = {"zin", "zout", "ratio", "db"};
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(shown[keys[k]].toString(), labels[k]);
        QVERIFY2(floorOf(labels[k], json[keys[k]].toDouble()), keys[k]);
    }
    QCOMPARE(json["z"].toDouble(), 20000.0);
    // The resistor was typed as 100K, so this checks that the JSON holds plain ohms without a
    // prefix.
    QCOMPARE(json["resistors"].toArray().first().toObject()["ohms"].toDouble(), 100000.0);

    const QList<QStringList> csv = readCsv(cli(arguments + QStringList{"--format", "csv"}).outText());
    QCOMPARE(csv.size(), 2);
    QCOMPARE(csv[0], (QStringList{"type", "z", "r1", "r2", "r3", "r4", "zin", "zout", "ratio", "db"}));
    QCOMPARE(csv[1][1], QStringLiteral("20000"));
    QCOMPARE(csv[1][2], QStringLiteral("100000"));
    // The four results follow type, z and the four resistor columns, hence the offset of 6. For
    // doubles QCOMPARE allows a relative difference of about 1e-12, which covers a CSV number that
    // was written with fewer digits than the JSON one.
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(csv[1][6 + k].toDouble(), json[keys[k]].toDouble());
        QVERIFY(floorOf(labels[k], csv[1][6 + k].toDouble()));
    }
}

// Each row name starts with the status it expects. Status 1 stands for values or jobs that are
// refused, 2 for a command line that does not read, and 3 for files that cannot be read or
// written. Where a message names an option, that prefix is part of what is checked.
void TestCli::exits_data()
{
    QTest::addColumn<QStringList>("arguments"); // {dir} is a folder holding the worked example's settings
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message"); // a part of stderr

    // Valid command lines that the rows extend. A row that appends one option to them fails
    // because of that option alone, and an appended --set comes after the settings file has been
    // read.
    const QStringList design{"design", "--type", "l", "--z", "600", "--gain", "-6"};
    const QStringList analyse{"analyse", "--type", "pi", "--z", "50", "--r1", "150", "--r2", "37.35", "--r3", "150"};
    const QStringList search{"search", "--settings", "{dir}/Ohmix.ini"};

    QTest::newRow("0: design") << design << 0 << QString();
    QTest::newRow("0: version") << QStringList{"--version"} << 0 << QString();
    // -120 is the last gain accepted; together with the row for -120.5 below it fixes the boundary
    // as belonging to the range. The 100M row does the same for the impedance.
    QTest::newRow("0: a gain of -120 passes")
        << QStringList{"design", "--type", "l", "--z", "1", "--gain", "-120"} << 0 << QString();
    QTest::newRow("0: 100M passes") << QStringList{"design", "--type", "t", "--z", "100M", "--gain", "-1"} << 0
                                    << QString();

    QTest::newRow("1: design Z 0.5") << QStringList{"design", "--type", "l", "--z", "0.5", "--gain", "-6"} << 1
                                     << "--z: 基本入力Ｚ値は 1～100M までの値を入力して下さい";
    QTest::newRow("1: design Z 100.1M") << QStringList{"design", "--type", "l", "--z", "100.1M", "--gain", "-6"} << 1
                                        << "基本入力Ｚ値は 1～100M までの値を入力して下さい";
    QTest::newRow("1: design Zout 0.5") << design + QStringList{"--zout", "0.5"} << 1
                                        << "--zout: 基本出力Ｚ値は 1～100M までの値を入力して下さい";
    QTest::newRow("1: gain 0") << QStringList{"design", "--type", "l", "--z", "600", "--gain", "0"} << 1
                               << "--gain: 初期ゲインは 0未満-120以上 の値を入力して下さい";
    QTest::newRow("1: gain -120.5") << QStringList{"design", "--type", "bt", "--z", "600", "--gain", "-120.5"} << 1
                                    << "初期ゲインは 0未満-120以上 の値を入力して下さい";
    // A gain that is no number counts as 0, which lies outside the range and so gives status 1.
    // Impedances behave differently: a text that does not read as one, as in the row with "6OO"
    // below, is a usage error with status 2.
    QTest::newRow("1: gain of words reads as 0") << QStringList{"design", "--type", "l", "--z", "600", "--gain", "abc"}
                                                 << 1 << "初期ゲインは 0未満-120以上 の値を入力して下さい";
    QTest::newRow("1: analyse R2 0") << QStringList{"analyse", "--type", "l", "--z", "600", "--r1", "1", "--r2", "0"}
                                     << 1 << "抵抗値と入出力インピーダンス値を確認して下さい。";
    QTest::newRow("1: search check") << search + QStringList{"--set", "DIFFPER=0.5"} << 1
                                     << "dB許容誤差は 1～20 までの整数値を入力して下さい";
    // COPYZ has to be 0 here. With copying on, the search would put the input impedance into the
    // empty output field and the check would have nothing to refuse.
    QTest::newRow("1: output Z checked though the search does not use it")
        << search + QStringList{"--set", "COPYZ=0", "--set", "ZOUT="} << 1
        << "基本出力Ｚ値は 0.1～500M までの値を入力して下さい";
    // The worked example has 9 filings, so 8 is the largest bound that stops it. A bound equal to
    // the count passes, as largeResult checks with its own numbers.
    QTest::newRow("1: more filings than --max-filings")
        << search + QStringList{"--max-filings", "8"} << 1 << "処理中断 (9 filings, more than --max-filings 8";

    QTest::newRow("2: no command") << QStringList{} << 2 << "no command given";
    QTest::newRow("2: unknown command") << QStringList{"calc"} << 2 << "unknown command 'calc'";
    QTest::newRow("2: unknown option") << design + QStringList{"--colour"} << 2 << "Unknown option 'colour'";
    QTest::newRow("2: option without its value") << QStringList{"design", "--type"} << 2 << "--type";
    QTest::newRow("2: unknown topology") << QStringList{"design", "--type", "x", "--z", "600", "--gain", "-6"} << 2
                                         << "--type: unknown topology 'x'";
    QTest::newRow("2: no topology") << QStringList{"analyse", "--z", "600"} << 2 << "--type is required";
    // The text is the digit 6 followed by two letters O, a typing error that looks like 600 and
    // must not be read as 6.
    QTest::newRow("2: a value text that does not read")
        << QStringList{"design", "--type", "l", "--z", "6OO", "--gain", "-6"} << 2
        << "--z: '6OO' is not a resistance value";
    QTest::newRow("2: R2 that does not read")
        << QStringList{"analyse", "--type", "l", "--z", "600", "--r1", "1", "--r2", "20R"} << 2
        << "--r2: '20R' is not a resistance value";
    QTest::newRow("2: a resistor the pad has not")
        << analyse + QStringList{"--r4", "1"} << 2 << "--r4: the pi pad has no R4";
    QTest::newRow("2: a resistor missing")
        << QStringList{"analyse", "--type", "bt", "--z", "600", "--r1", "1", "--r2", "1", "--r3", "1"} << 2
        << "--r4 is required";
    QTest::newRow("2: unknown format") << design + QStringList{"--format", "xml"} << 2 << "--format: unknown format";
    QTest::newRow("2: a stray argument") << design + QStringList{"now"} << 2 << "unexpected argument 'now'";
    QTest::newRow("2: unknown --set key")
        << search + QStringList{"--set", "GAIN=-6"} << 2 << "--set: unknown key 'GAIN'";
    QTest::newRow("2: --set without =") << search + QStringList{"--set", "TYPE"} << 2 << "give KEY=VALUE";
    QTest::newRow("2: --set of a topology that is none")
        << search + QStringList{"--set", "TYPE=4"} << 2 << "TYPE takes 0 to 3";
    QTest::newRow("2: --set of a check value that is none")
        << search + QStringList{"--set", "COPYZ=yes"} << 2 << "COPYZ takes 0";
    QTest::newRow("2: --set of a series the list has not")
        << search + QStringList{"--set", "RESNAME=E12"} << 2 << "RESNAME=E12: no such series";
    QTest::newRow("2: --max-filings of words")
        << search + QStringList{"--max-filings", "many"} << 2 << "--max-filings: 'many'";
    QTest::newRow("2: --max-memory of 0") << search + QStringList{"--max-memory", "0"} << 2 << "--max-memory: '0'";
    QTest::newRow("2: --max-memory above the bound")
        << search + QStringList{"--max-memory", "1025"} << 2 << "--max-memory: '1025'";
    QTest::newRow("2: --threads below 0") << search + QStringList{"--threads", "-1"} << 2 << "--threads: '-1'";
    QTest::newRow("2: --threads of words") << search + QStringList{"--threads", "all"} << 2 << "--threads: 'all'";
    QTest::newRow("2: --combine of another kind")
        << search + QStringList{"--combine", "series,bridge"} << 2 << "--combine: 'series,bridge'";
    QTest::newRow("2: --set of a two-part kind that is no check value")
        << search + QStringList{"--set", "COMBINESERIES=on"} << 2 << "COMBINESERIES takes 0";
    QTest::newRow("2: a two-part resistor missing a part")
        << QStringList{"analyse", "--type", "l", "--z", "600", "--r1", "1K+", "--r2", "600"} << 2
        << "--r1: '1K+' is not a resistance value";

    // An L pad that is matched at its input, 300 + (600 ∥ 600) = 600 ohms. It analyses without
    // complaint, so the rows built on it fail because of the figure options they add.
    const QStringList figures{"analyse", "--type", "l", "--z", "600", "--r1", "300", "--r2", "600"};
    QTest::newRow("1: figures of a load of 0")
        << figures + QStringList{"--load", "0"} << 1 << "抵抗値と入出力インピーダンス値を確認して下さい。";
    // The level itself fits a double, but a power needs its square, 1e400, and a double ends near
    // 1.8e308. The program has to say so instead of printing an infinity.
    QTest::newRow("1: a level beyond the doubles")
        << figures + QStringList{"--level", "1e200V"} << 1 << "計算結果が数値の範囲を超えました。";
    // The least loss between 600 and 150 ohms follows from their ratio 4: 20·log10(√4 + √3) =
    // 11.43895 dB, printed as 11.439. A loss of 11.43 dB is below that and would need a negative
    // resistor.
    QTest::newRow("1: unequal pi below the least loss")
        << QStringList{"design", "--type", "pi", "--z", "600", "--zout", "150", "--gain", "-11.43"} << 1
        << "この入出力インピーダンスでは減衰量を最小値 11.439 dB より大きくして下さい。";
    // 11.438 dB is below the exact bound of 11.43895 by less than a thousandth. The T pad here
    // goes from 150 to 600, which shows that the bound does not depend on which end has the higher
    // impedance.
    QTest::newRow("1: unequal T at the least loss itself")
        << QStringList{"design", "--type", "t", "--zin", "150", "--zout", "600", "--gain", "-11.438"} << 1
        << "最小値 11.439 dB";
    QTest::newRow("1: unequal bridged-T")
        << QStringList{"design", "--type", "bt", "--z", "600", "--zout", "150", "--gain", "-20"} << 1
        << "ブリッジＴ型は入出力インピーダンスが等しい場合のみ設計できます。";
    // 200M would pass the search's range, which ends at 500M, but a design takes 1 to 100M. The
    // check on the range comes before the one on the least loss, whose message would otherwise
    // appear.
    QTest::newRow("1: unequal output impedance out of the dialog's range")
        << QStringList{"design", "--type", "pi", "--z", "600", "--zout", "200M", "--gain", "-20"} << 1
        << "--zout: 基本出力Ｚ値は 1～100M までの値を入力して下さい";
    // Two unequal impedances already determine both resistors of a minimum-loss L pad and with
    // them its loss, so there is nothing left for a gain to choose. It is treated as a mistake in
    // the command line and the message gives the loss that results.
    QTest::newRow("2: minimum-loss L with a gain")
        << QStringList{"design", "--type", "l", "--z", "600", "--zout", "150", "--gain", "-20"} << 2
        << "--gain: the minimum-loss L pad between 600 and 150 ohms has the loss 11.439 dB";
    QTest::newRow("2: unequal pi without a gain")
        << QStringList{"design", "--type", "pi", "--z", "600", "--zout", "150"} << 2 << "--gain is required";
    // ValOhm drops a leading minus as the window's fields do; on the command
    // line it is a mistake, named with its option.
    QTest::newRow("2: --z with a minus sign")
        << QStringList{"design", "--type", "pi", "--z", "-600", "--gain", "-20"} << 2
        << "--z: '-600' has a minus sign; a resistance is not negative";
    QTest::newRow("2: --zout with a minus sign")
        << QStringList{"design", "--type", "pi", "--z", "600", "--zout", "-600", "--gain", "-20"} << 2
        << "--zout: '-600' has a minus sign";
    QTest::newRow("2: --source with a minus sign")
        << figures + QStringList{"--source", "-5"} << 2 << "--source: '-5' has a minus sign";
    // The value has a blank before its minus sign. The sign must be noticed behind leading blanks
    // as well, and the message quotes the text as it was given.
    QTest::newRow("2: --r1 with a minus sign")
        << QStringList{"analyse", "--type", "l", "--z", "600", "--r1", " -300", "--r2", "600"} << 2
        << "--r1: ' -300' has a minus sign";
    QTest::newRow("2: --out without a name") << search + QStringList{"--out", ""} << 2
                                             << "--out: a file name is needed";
    QTest::newRow("2: --source that does not read")
        << figures + QStringList{"--source", "low"} << 2 << "--source: 'low' is not a resistance value";
    QTest::newRow("2: --load that does not read")
        << figures + QStringList{"--load", "6OO"} << 2 << "--load: '6OO' is not a resistance value";
    QTest::newRow("2: --level without a unit")
        << figures + QStringList{"--level", "1"} << 2 << "--level: '1' is no level";
    QTest::newRow("2: --level of 0 W") << figures + QStringList{"--level", "0W"} << 2 << "--level: '0W' is no level";
    QTest::newRow("2: --level of a negative voltage")
        << figures + QStringList{"--level", "-2V"} << 2 << "--level: '-2V' is no level";
    QTest::newRow("2: --level in kW") << figures + QStringList{"--level", "1kW"} << 2 << "--level: '1kW' is no level";
    QTest::newRow("2: --level in dBW") << figures + QStringList{"--level", "0dBW"} << 2
                                       << "--level: '0dBW' is no level";
    QTest::newRow("2: --rating without --level")
        << figures + QStringList{"--rating", "1/4"} << 2 << "--rating needs --level";
    QTest::newRow("2: --derating without --level")
        << figures + QStringList{"--derating", "0.5"} << 2 << "--derating needs --level";
    QTest::newRow("2: --rating of 0") << figures + QStringList{"--level", "1W", "--rating", "0"} << 2
                                      << "--rating: '0' is no rating";
    QTest::newRow("2: --rating over 0") << figures + QStringList{"--level", "1W", "--rating", "1/0"} << 2
                                        << "--rating: '1/0' is no rating";
    QTest::newRow("2: --derating above 1") << figures + QStringList{"--level", "1W", "--derating", "1.5"} << 2
                                           << "--derating: '1.5' is no derating factor";
    QTest::newRow("2: --derating of 0") << figures + QStringList{"--level", "1W", "--derating", "0"} << 2
                                        << "--derating: '0' is no derating factor";
    // At 100 % the low corner would be a resistor of 0 ohms. The row also shows that the percent
    // sign is accepted as part of the text and that the message repeats it.
    QTest::newRow("2: --tolerance of 100%")
        << figures + QStringList{"--tolerance", "100%"} << 2 << "--tolerance: '100%' is no tolerance";
    QTest::newRow("2: --tolerance of 0") << figures + QStringList{"--tolerance", "0"} << 2
                                         << "--tolerance: '0' is no tolerance";
    QTest::newRow("2: --tolerance of words")
        << figures + QStringList{"--tolerance", "tight"} << 2 << "--tolerance: 'tight' is no tolerance";
    QTest::newRow("2: --samples without --tolerance")
        << figures + QStringList{"--samples", "100"} << 2 << "--samples needs --tolerance";
    QTest::newRow("2: --spread without --tolerance")
        << figures + QStringList{"--spread", "normal"} << 2 << "--spread needs --tolerance";
    QTest::newRow("2: --samples of 1") << figures + QStringList{"--tolerance", "1", "--samples", "1"} << 2
                                       << "--samples: '1' is no sample count";
    QTest::newRow("2: --samples above the most") << figures + QStringList{"--tolerance", "1", "--samples", "1000001"}
                                                 << 2 << "--samples: '1000001' is no sample count";
    // This is 2^53 + 1, the first whole number that a double cannot hold. The JSON output writes
    // the seed as a number, and a reader that uses doubles would get a different seed back from
    // this one.
    QTest::newRow("2: --seed above 2^53") << figures + QStringList{"--tolerance", "1", "--seed", "9007199254740993"}
                                          << 2 << "--seed: '9007199254740993' is no seed";
    QTest::newRow("2: --seed negative") << figures + QStringList{"--tolerance", "1", "--seed", "-1"} << 2
                                        << "--seed: '-1' is no seed";
    QTest::newRow("2: --spread of another shape")
        << figures + QStringList{"--tolerance", "1", "--spread", "gauss"} << 2 << "--spread: 'gauss' is no spread";

    // Three sections have 2³ = 8 switch states, numbered 0 to 7. The netlist row below asks for
    // state 8, the first number beyond them, and the one for switch resistances gives two values
    // where three sections need one or three.
    const QStringList steps{"steps", "--type", "pi", "--steps", "1,2,4", "--settings", "{dir}/Ohmix.ini"};
    QTest::newRow("0: steps") << steps << 0 << QString();
    QTest::newRow("2: steps without --steps")
        << QStringList{"steps", "--type", "pi"} << 2 << "--steps is required";
    QTest::newRow("2: steps of 0 dB") << QStringList{"steps", "--type", "t", "--steps", "1,0"} << 2
                                      << "--steps: '1,0' is not a list of 1 to 12 attenuations above 0 dB";
    QTest::newRow("2: two switch resistances for three sections")
        << steps + QStringList{"--switch-ohms", "0.1,0.2"} << 2 << "--switch-ohms: '0.1,0.2'";
    QTest::newRow("2: a netlist of no state") << steps + QStringList{"--netlist", "8"} << 2
                                              << "--netlist: '8' is no state of 3 sections (0 to 7)";
    QTest::newRow("2: a centre tap of a single-ended chain")
        << steps + QStringList{"--netlist", "1", "--centre-tap"} << 2 << "--centre-tap: only for a balanced form";
    QTest::newRow("2: a centre tap without a netlist")
        << QStringList{"analyse", "--type", "h", "--r1", "245.45", "--r2", "245.45", "--r3", "121.21", "--z", "600",
                       "--centre-tap"}
        << 2 << "--centre-tap: only for a netlist";
    QTest::newRow("2: a rating without a level") << steps + QStringList{"--rating", "1"} << 2
                                                 << "--rating and --derating need --level";
    // The range lies above the values of the series, so there is nothing to build the sections
    // from. The command line itself is in order, hence status 1 and not 2.
    QTest::newRow("1: steps from a range without values")
        << steps + QStringList{"--min", "200M", "--max", "300M"} << 1 << "範囲に系列の値がありません";
    QTest::newRow("3: steps into no folder") << steps + QStringList{"--out", "{dir}/no/such/folder/steps.txt"} << 3
                                             << "{dir}/no/such/folder/steps.txt not written";
    // A package supplies the rating, so it needs a level and excludes --rating. The rows that
    // follow change one of these conditions at a time; 85 degrees still leaves some power, 155
    // leaves none.
    const QStringList packaged = figures + QStringList{"--level", "1W", "--package", "0603"};
    QTest::newRow("0: a package at an ambient") << packaged + QStringList{"--ambient", "85"} << 0 << QString();
    QTest::newRow("1: no power at the zero-power temperature")
        << packaged + QStringList{"--ambient", "155"} << 1 << "ゼロ電力温度 155 ℃ 以上です";
    QTest::newRow("2: a package not in the table") << figures + QStringList{"--level", "1W", "--package", "0604"} << 2
                                                   << "--package: no package '0604' in the table (0201, 0402, 0603";
    QTest::newRow("2: a package and a bare rating") << packaged + QStringList{"--rating", "1/8"} << 2
                                                    << "--rating: the package gives the rating";
    QTest::newRow("2: --ambient without --package") << figures + QStringList{"--level", "1W", "--ambient", "85"} << 2
                                                    << "--ambient needs --package";
    QTest::newRow("2: --package without --level") << figures + QStringList{"--package", "0603"} << 2
                                                  << "--package needs --level";
    QTest::newRow("2: an ambient of words") << packaged + QStringList{"--ambient", "hot"} << 2
                                            << "--ambient: 'hot' is no temperature";

    // A π pad between 50 ohms for the frequency sweep. The frequencies come either as a list or as
    // a range, and the rows check that one of the two forms is given, that they are not mixed, and
    // that a range has both ends.
    const QStringList sweep{"sweep", "--type", "pi", "--z", "50", "--r1", "71.15", "--r2", "96.25", "--r3", "96.25"};
    QTest::newRow("0: sweep") << sweep + QStringList{"--freq", "1G,3GHz"} << 0 << QString();
    QTest::newRow("0: sweep of a range") << sweep + QStringList{"--from", "1M", "--to", "20G", "--points", "5", "--log"}
                                         << 0 << QString();
    QTest::newRow("2: sweep without frequencies") << sweep << 2 << "the frequencies are required";
    QTest::newRow("2: sweep with both forms of frequencies")
        << sweep + QStringList{"--freq", "1G", "--from", "1M"} << 2
        << "--from: give the frequencies either as --freq or as --from and --to";
    QTest::newRow("2: sweep --from without --to") << sweep + QStringList{"--from", "1M"} << 2
                                                  << "--to is required with --from";
    QTest::newRow("2: sweep of a frequency that is no number") << sweep + QStringList{"--freq", "1G,3X"} << 2
                                                               << "--freq: '3X' is no frequency";
    // A logarithmic range divides the ratio of its ends into equal factors, and 0 has no
    // logarithm. The message names both options because the range as a whole is refused.
    QTest::newRow("2: sweep log from 0") << sweep + QStringList{"--from", "0", "--to", "1G", "--log"} << 2
                                         << "--from, --to:";
    QTest::newRow("2: sweep with a package and an ESL")
        << sweep + QStringList{"--freq", "1G", "--package", "0402", "--esl", "1n"} << 2
        << "--esl: the package gives the parasitics";
    QTest::newRow("2: sweep with an ESL of words") << sweep + QStringList{"--freq", "1G", "--esl", "much"} << 2
                                                   << "--esl: 'much' is no value in H";
    // Power waves are referred to the impedance of the port, so a source of 0 ohms is refused
    // here. The analyse command accepts the same value as an ideal voltage source.
    QTest::newRow("2: sweep against an ideal voltage source")
        << sweep + QStringList{"--freq", "1G", "--source", "0"} << 2 << "--source: '0' is no port impedance";
    QTest::newRow("2: sweep in an unknown format") << sweep + QStringList{"--freq", "1G", "--format", "s3p"} << 2
                                                   << "--format: unknown format 's3p' (text, json, csv or s2p)";

    // Paths stay written with {dir} until the test has made its folder. The messages use the same
    // mark, so that a row can require the path that failed to be named in full.
    QTest::newRow("3: settings file missing")
        << QStringList{"search", "--settings", "{dir}/none.ini"} << 3 << "cannot read the settings file {dir}/none.ini";
    QTest::newRow("3: settings file a folder")
        << QStringList{"series", "--settings", "{dir}"} << 3 << "cannot read the settings file {dir}";
    QTest::newRow("3: --data no folder") << search + QStringList{"--data", "{dir}/nothing"} << 3 << "not a folder";
    QTest::newRow("3: report not writable") << search + QStringList{"--out", "{dir}/no/such/folder/result.txt"} << 3
                                            << "結果ファイルを書き込めませんでした: {dir}/no/such/folder/result.txt";
}

// Runs one command line in a folder that holds the worked example's settings and checks its status
// and streams. A success must print something and leave stderr empty; a failure must explain
// itself on stderr and leave stdout empty, so that a pipe receives no part of a result.
void TestCli::exits()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    Folder folder;
    QVERIFY(folder.withSettingsFrom(kData + QStringLiteral("/cli/example.ini")));
    // The rows are made before the folder exists, so its path is filled in here. The loop takes
    // references because the arguments are changed in place.
    for (QString &argument : arguments)
        argument.replace(QStringLiteral("{dir}"), folder.dir.path());
    message.replace(QStringLiteral("{dir}"), folder.dir.path());

    const Run run = cli(arguments);
    QVERIFY(!run.crashed);
    QCOMPARE(run.exitCode, status);
    // The checks below the return concern failures: a successful search does leave a report, and
    // its stdout is not empty.
    if (status == 0) {
        QCOMPARE(run.errText(), QString());
        QVERIFY(!run.out.isEmpty());
        return;
    }
    QVERIFY2(run.errText().contains(message), qPrintable(run.errText()));
    QVERIFY(run.out.isEmpty());
    // A usage error must point to the help. The other statuses concern values and files, where it
    // would not answer the question, and nothing is required of them.
    if (status == 2)
        QVERIFY2(run.errText().contains(QStringLiteral("--help")), qPrintable(run.errText()));
    // A search that ends before its report leaves no report behind.
    QVERIFY(!QFileInfo::exists(folder.report()));
}

// Compares the help texts with the options, settings keys and statuses they have to name. The help
// for a command can be asked for in three ways, and the three outputs must be identical byte for
// byte.
void TestCli::help()
{
    const Run program = cli({"--help"});
    QCOMPARE(program.exitCode, 0);
    const QString text = program.outText();
    // The two leading blanks and the one behind the name match the layout of a list entry, so a
    // command mentioned in running text is not enough.
    for (const char *command : {"design", "analyse", "search", "series", "steps", "help"})
        QVERIFY2(text.contains(QStringLiteral("  %1 ").arg(QLatin1StringView(command))), command);
    for (const char *status : {"  0 ", "  1 ", "  2 ", "  3 ", "  130 "})
        QVERIFY2(text.contains(QLatin1StringView(status)), status);
    QCOMPARE(cli({"help"}).out, program.out);
    // It names the user guide, which the build folder holds beside the program.
    const QString guide = QStringLiteral(OHMIX_BUILD_DIR "/docs/guide.en.md");
    // The path printed must be that of the guide in the build folder, and the next line checks
    // that there is a file at that place and not just a text that looks like one.
    QVERIFY2(text.contains(guide), qPrintable(text));
    QVERIFY(QFile::exists(guide));

    // For each command the texts its help must contain. Besides option names the lists hold a full
    // format list, a two-part value as an example and the name of the window's button, so a change
    // to those words has to be made here as well.
    const QList<std::pair<const char *, QStringList>> options = {
        {"design", {"--type", "--z", "--zin", "--zout", "--gain", "--format", "--help"}},
        {"analyse", {"--type", "--z", "--zin", "--r1", "--r2", "--r3", "--r4", "--format", "--help"}},
        {"search",
         {"--settings", "--defaults", "--data", "--type", "--set", "--out", "-o", "--max-filings",
          "--format <text|json|csv|kicad|bom|spice>", "--record", "--centre-tap", "--quiet", "-q", "--help",
          "1.2KΩ+220Ω", "Search button (自動計算)"}},
        {"series", {"--settings", "--defaults", "--data", "--help"}},
        {"steps",
         {"--type", "--steps", "--z", "--settings", "--defaults", "--data", "--series", "--combine", "--min", "--max",
          "--switch-ohms", "--level", "--rating", "--derating", "--netlist", "--out", "--format", "--help"}},
    };
    for (const auto &[command, names] : options) {
        const Run own = cli({QLatin1StringView(command), "--help"});
        QCOMPARE(own.exitCode, 0);
        QVERIFY(own.outText().startsWith(QStringLiteral("Usage: ohmix-cli %1").arg(QLatin1StringView(command))));
        for (const QString &name : names)
            QVERIFY2(own.outText().contains(name), qPrintable(QLatin1StringView(command) + u' ' + name));
        // The usage line names every format that --format takes.
        const QRegularExpressionMatch formats =
            QRegularExpression(QStringLiteral("--format <([^>]+)>")).match(own.outText());
        // The formats are taken from the option's own description and looked for in the first
        // line, which is the usage line. A format added to one and not the other fails here.
        // Commands without --format have no match and are passed over.
        if (formats.hasMatch())
            QVERIFY2(own.outText().section(u'\n', 0, 0).contains(QStringLiteral("--format ") + formats.captured(1)),
                     command);
        QCOMPARE(cli({"help", QLatin1StringView(command)}).out, own.out);
        QCOMPARE(cli({"--help", QLatin1StringView(command)}).out, own.out);
    }
    // Every settings key that --set takes is named in the search's help.
    const QString search = cli({"search", "--help"}).outText();
    // The table of settings is the program's own, so a key added to it for the main window fails
    // here until the search's help names it.
    for (const SettingKey &key : kSettingKeys) {
        if (key.mainWindow)
            QVERIFY2(search.contains(QLatin1StringView(key.key)), key.key);
    }
}

// The three forms of one design agree with each other: the JSON's states
// are every mask once, its worst error the largest, the CSV and the text
// table a line per state.
void TestCli::steps()
{
    // The worked example's settings supply the series for the steps. One argument list serves for
    // the JSON, CSV and text runs, so the three describe the same design of four bridged-T
    // sections.
    Folder folder;
    QVERIFY(folder.withSettingsFrom(kData + QStringLiteral("/cli/example.ini")));
    // The type is the third entry, and the balanced run further down replaces it by that position.
    // Options can be added behind it but not in front.
    const QStringList arguments{"steps", "--type", "bt", "--steps", "1,2,4,8", "--z", "75",
                                "--settings", folder.dir.filePath("Ohmix.ini"), "--level", "10dBm"};
    const Run json = cli(arguments + QStringList{"--format", "json"});
    QCOMPARE(json.exitCode, 0);
    const QJsonObject object = readJson(json.out);
    const QJsonArray sections = object.value("sections").toArray();
    QCOMPARE(sections.size(), 4);
    for (const QJsonValue &section : sections) {
        QCOMPARE(section["resistors"].toArray().size(), 4);
        for (const char *key : {"nominal_db", "db", "error_db"})
            QVERIFY2(section[key].isDouble(), key);
        QCOMPARE(section["resistors"][0]["name"].toString(), QStringLiteral("R1"));
        QVERIFY(section["resistors"][0]["ohms"].toDouble() > 0);
        QVERIFY(section["resistors"][0]["text"].toString().endsWith(u'Ω'));
    }
    const QJsonArray states = object.value("states").toArray();
    QCOMPARE(states.size(), 16);
    // The test finds the extremes itself from the states. The lowest return loss starts at
    // infinity so that the first finite one replaces it; if no state had a finite one, the
    // comparison with the reported value would fail.
    double worst = 0;
    double lowestReturnLoss = HUGE_VAL;
    for (qsizetype i = 0; i < states.size(); ++i) {
        QCOMPARE(states[i]["mask"].toInt(), int(i));
        // Bit k of the state number switches section k in. As the steps are 1, 2, 4 and 8 dB the
        // nominal loss equals the number itself: state 5 has bits 0 and 2 set, so 1 + 4 = 5 dB.
        // The states must come in this order, since the position is compared with the mask.
        const double nominal = (i & 1 ? 1 : 0) + (i & 2 ? 2 : 0) + (i & 4 ? 4 : 0) + (i & 8 ? 8 : 0);
        QCOMPARE(states[i]["nominal_db"].toDouble(), nominal);
        // The error is the real attenuation less the nominal one, so a positive error means too
        // much loss. The sign matters for this check; the worst error just below is found by size.
        QVERIFY(std::abs(states[i]["error_db"].toDouble() - (states[i]["db"].toDouble() - nominal)) < 1e-12);
        worst = std::max(worst, std::abs(states[i]["error_db"].toDouble()));
        // A perfect match has an infinite return loss, which JSON cannot hold as a number and
        // which is written as null. Such states do not take part in the search for the lowest one.
        if (states[i]["return_loss_db"].isDouble())
            lowestReturnLoss = std::min(lowestReturnLoss, states[i]["return_loss_db"].toDouble());
    }
    QVERIFY(states[0]["return_loss_db"].isNull()); // the ideal through path matches exactly
    // The reported worst error keeps its sign, whereas the test has collected magnitudes, so the
    // sign is dropped before the two are compared.
    QCOMPARE(std::abs(object.value("worst_error_db").toDouble()), worst);
    QCOMPARE(object.value("worst_return_loss_db").toDouble(), lowestReturnLoss);
    // Four sections with four resistors each give 16 entries, which happens to equal the number of
    // states but is counted separately.
    QVERIFY(object.value("power")["parts"].toArray().size() == 16);

    const Run csv = cli(arguments + QStringList{"--format", "csv"});
    QCOMPARE(csv.exitCode, 0);
    // One line of headings and 16 states, each ended by CR LF.
    QCOMPARE(csv.outText().count(QStringLiteral("\r\n")), 17);
    const Run text = cli(arguments);
    QCOMPARE(text.exitCode, 0);
    // A row of the table starts with a star or a blank, then blanks, the state number and two more
    // blanks. This picks the rows out from the headings and the resistor list, and the checks
    // below then want equal lengths, so aligned columns, and exactly one row with a star.
    const QStringList table = text.outText().split(u'\n').filter(QRegularExpression(QStringLiteral("^[* ] +\\d+  ")));
    QCOMPARE(table.size(), 16);
    for (const QString &line : table)
        QCOMPARE(line.size(), table.first().size());
    QCOMPARE(table.filter(QRegularExpression(QStringLiteral("^\\*"))).size(), 1);

    // Balanced sections count each line's part: the bridged-H's R1 to R3
    // are in both lines, R4 between them.
    QStringList balanced = arguments;
    balanced[2] = QStringLiteral("bh");
    const Run bh = cli(balanced + QStringList{"--format", "json"});
    QCOMPARE(bh.exitCode, 0);
    const QJsonObject bhObject = readJson(bh.out);
    QCOMPARE(bhObject.value("type").toString(), QStringLiteral("bh"));
    for (const QJsonValue &section : bhObject.value("sections").toArray()) {
        QList<int> counts;
        for (const QJsonValue &resistor : section["resistors"].toArray())
            counts << resistor["count"].toInt();
        QCOMPARE(counts, (QList<int>{2, 2, 2, 1}));
    }
    QCOMPARE(bhObject.value("power")["parts"][0]["count"].toInt(), 2);
}

void TestCli::series()
{
    // The catalogue fixtures: a plain E6, a file of comments only, one of
    // odd lines (12 values; " ;text", "0", "0K", a line of blanks and "word"
    // give none), and a series without a file.
    Folder folder;
    // The list runs to 5, but NAME003 is missing. The gap must be passed over, with the entries
    // behind it still listed and in order.
    QVERIFY(folder.withSettings("[resisters]\r\nMAXDEF= 5\r\nNAME001= E6\r\nNAME002= Comments\r\nNAME004= Odd\r\n"
                                "NAME005= Missing\r\n[setting]\r\nRESNAME= \"Odd\"\r\n"));
    const QString data = kData + QStringLiteral("/catalogue/DATA");
    const Run run = cli({"series", "--settings", folder.ini(), "--data", data});
    // One file that cannot be read sets status 3, yet the table is printed completely. In it the
    // missing file has dashes where the others have counts, which sets it apart from a file that
    // was read and holds no values.
    QCOMPARE(run.exitCode, 3);
    QCOMPARE(run.outText(), lines({"name\tfile\tvalues\trefused", "E-24 (default)\t(built in)\t193\t0",
                                   "E6\t" + data + "/E6.txt\t8\t0", "Comments\t" + data + "/Comments.txt\t0\t0",
                                   "Odd\t" + data + "/Odd.txt\t12\t5", "Missing\t" + data + "/Missing.txt\t-\t-"}));
    QVERIFY2(run.errText().contains(QStringLiteral("series file %1/Missing.txt not read: ").arg(data)),
             qPrintable(run.errText()));

    // Without --data the series are looked for in DATA beside the settings.
    Folder plain;
    // These settings name E96 besides E6, and the folder is given E6 alone. The run thus ends with
    // status 3 again, and its message must show the path in DATA beside the settings file where
    // E96 was looked for.
    QVERIFY(plain.withSettingsFrom(kData + QStringLiteral("/ui/type3.ini")));
    QVERIFY(plain.withE6());
    const Run beside = cli({"series", "--settings", plain.ini()});
    QCOMPARE(beside.exitCode, 3);
    // This E6 file holds 6 values and the one in the catalogue fixtures 8, so the count also tells
    // which of the two files was read.
    QVERIFY(beside.outText().contains(QStringLiteral("\nE6\t%1\t6\t0\n").arg(plain.path("DATA/E6.txt"))));
    QVERIFY(beside.errText().contains(plain.path("DATA/E96.txt")));
}

void TestCli::fieldsLoadAsTheWindow_data()
{
    // The expected texts are in the order of kPadFieldKeys, with an empty text for a field that
    // neither the file nor a copy fills. The lines of the settings are deliberately not in loading
    // order, so a loader that followed the file would give other results.
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("expected"); // Zin, Zout, R1, R2, R3, R4, Ztgt
    QTest::addColumn<int>("type");

    // The window's loading: copying is on (as the window starts) until COPYZ
    // loads in step 4, the topology L until TYPE loads in step 2.
    QTest::newRow("ZOUT after ZIN, whose copy it replaces")
        << QByteArray("[setting]\nZOUT=75\nZIN=600\n") << QStringList{"600", "75", "", "", "", "", ""} << 0;
    // The file asks for 7K in R3, but the switch to the π pad makes R3 follow R2, so both end at
    // 5K. The next row does the same with R1 and R2 of the T pad, where 1K gives way to 47K.
    QTest::newRow("pi: the switch copies R2 into R3")
        << QByteArray("[setting]\nTYPE=1\nR3=7K\nR2=5K\n") << QStringList{"", "", "", "5K", "5K", "", ""} << 1;
    QTest::newRow("T: the switch copies R1 into R2")
        << QByteArray("[setting]\nTYPE=2\nR2=1K\nR1=47K\n") << QStringList{"", "", "47K", "47K", "", "", ""} << 2;
    // ZTGT reaches both impedances and, for the bridged-T, R2 and R3. The file's 10K and 8K are
    // lost because copying is still on at that moment; its COPYZ of 0 comes too late to prevent
    // this. R1 and R4 have no source and stay empty.
    QTest::newRow("bridged-T: ZTGT carried on into Zout although COPYZ is 0")
        << QByteArray("[setting]\nCOPYZ=0\nZTGT=600\nTYPE=3\nZOUT=8K\nZIN=10K\n")
        << QStringList{"600", "600", "", "600", "600", "", "600"} << 3;
    QTest::newRow("a TYPE that names no topology is L")
        << QByteArray("[setting]\nTYPE=7\nR2=5K\n") << QStringList{"", "", "", "5K", "", "", ""} << 0;
}

// Works on the fields directly in this process and starts no program. What is checked here is the
// basis of the search tests, in which the same loading rules decide the job that a settings file
// stands for.
void TestCli::fieldsLoadAsTheWindow()
{
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, expected);
    QFETCH(int, type);
    MainFields fields;
    fields.load(IniDocument(ini));
    QStringList texts;
    for (const Setting key : kPadFieldKeys)
        texts << fields.value(key);
    QCOMPARE(texts, expected);
    QCOMPARE(int(fields.curType()), type);
}

void TestCli::exampleReport_data()
{
    // Each row is a different way of arriving at the worked example's job, so the report must not
    // change by a byte. A row whose option did have an effect on the report would fail.
    QTest::addColumn<QStringList>("changes");

    QTest::newRow("the settings file alone") << QStringList{};
    // Copying is off for --set: a linked copy would carry R1 into the fixed
    // R2 of the T pad.
    QTest::newRow("R1 typed: no linked copy into R2") << QStringList{"--set", "R1=1K"};
    // The settings are for a T pad already, so the type goes to L and back to make a real switch.
    // That switch copies 100K from R1 into the fixed R2, and the last --set puts 680 there again.
    // This shows that the options take effect in the order given.
    QTest::newRow("the switch to T copies R1 into R2, which is typed after it")
        << QStringList{"--set", "R1=100K", "--set", "TYPE=l", "--set", "TYPE=t", "--set", "R2=680"};
    QTest::newRow("Z-output typed: AutoCalc copies Z-input into it") << QStringList{"--set", "ZOUT=600"};
    // The settings file has 10.9 as its tolerance. That the report is the same with 10 shows that
    // the search works with the whole number.
    QTest::newRow("keys in small letters, a tolerance as the window writes it back")
        << QStringList{"--set", "diffper=10", "--set", "StepType=1"};
}

// Checks the report against the stored one and the summary on stdout against known counts. Both
// runs use the same changes; the second names another file for the report.
void TestCli::exampleReport()
{
    QFETCH(QStringList, changes);
    Folder folder;
    QVERIFY(folder.withSettingsFrom(kData + QStringLiteral("/cli/example.ini")));
    const Run run = cli(QStringList{"search", "--settings", folder.ini()} + changes);
    QCOMPARE(run.exitCode, 0);
    // No progress line and no note: stderr is no terminal.
    QCOMPARE(run.errText(), QString());
    QCOMPARE(readBytes(folder.report()), readBytes(kData + QStringLiteral("/report_example.txt")));
    const QStringList summary = run.outText().split(u'\n');
    // The 18 candidates between 560 ohms and 3K make 18·18 = 324 pairs, of which 9 are filed. The
    // elapsed time differs from run to run, so its line is compared up to the minutes.
    QCOMPARE(summary.mid(0, 4), (QStringList{"report  " + folder.report(), "lines   39", "filings 9", "pairs   324"}));
    QVERIFY(summary[4].startsWith(QStringLiteral("elapsed 00:00:")));

    // --out writes the same report elsewhere and leaves result.txt alone.
    QVERIFY(QFile::remove(folder.report()));
    const QString elsewhere = folder.path(QStringLiteral("elsewhere.txt"));
    QCOMPARE(cli(QStringList{"search", "--settings", folder.ini(), "-o", elsewhere} + changes).exitCode, 0);
    QCOMPARE(readBytes(elsewhere), readBytes(kData + QStringLiteral("/report_example.txt")));
    // The first report was removed before the second run, so its absence now shows that --out does
    // not also write to the usual place.
    QVERIFY(!QFileInfo::exists(folder.report()));
}

void TestCli::reportOfTheCoreJob_data()
{
    // The settings, the options and the job they should lead to. The job lists just the fields in
    // which it differs from the program's initial one; an empty text as in "from=" is a difference
    // too and sets the field to nothing.
    QTest::addColumn<QString>("fixture"); // a settings file of the tests' data, or one's text
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QStringList>("job"); // the job the window would run: "field=text" over the initial job

    // The file holds 5K for R3, but the job expects 1K, because loading TYPE 1 copies R2. The
    // settings are given as text here, which the test recognises by the opening bracket.
    QTest::newRow("pi loaded: the switch has copied R2 into R3")
        << "[setting]\r\nR2= 1K\r\nR3= 5K\r\nZIN= 600\r\nZOUT= 600\r\nDIFFPER= 10\r\nZPER= 5\r\nMINRES= "
           "100\r\nMAXRES= 10K\r\nTYPE= 1\r\nSTEPTYPE= 1\r\nZTGT= 600\r\nCOPYZ= 0\r\nTARGETDBS= \"6,10\"\r\n"
        << QStringList{}
        << QStringList{"type=1", "ztgt=600", "zin=600", "zout=600", "r2=1K",     "r3=1K",   "dbTol=10", "zTol=5",
                       "from=",  "to=",      "step=",   "mode=1",   "list=6,10", "min=100", "max=10K"};
    // The fixture is for a T pad with 680 ohms in R2. Switching to π by an option must do what the
    // window's button does and copy that into R3.
    QTest::newRow("pi switched by --set: R3 takes R2's text")
        << "cli/example.ini" << QStringList{"--set", "TYPE=1"}
        << QStringList{"type=1",     "zin=2K",  "zout=2K", "r2=680", "r3=680",
                       "dbTol=10.9", "min=560", "max=3K",  "mode=1", "list=6,40"};
    // R3 is set after the switch and keeps its 1K. In the other order the copy made by the switch
    // would replace it.
    QTest::newRow("pi with R3 typed") << "cli/example.ini" << QStringList{"--set", "TYPE=pi", "--set", "R3=1K"}
                                      << QStringList{"type=1",     "zin=2K",  "zout=2K", "r2=680", "r3=1K",
                                                     "dbTol=10.9", "min=560", "max=3K",  "mode=1", "list=6,40"};
    // What the window's tests see after loading type3.ini: ZTGT in R2, R3,
    // Zin and Zout, E6 selected, the first add list ticked, the third greyed.
    QTest::newRow("bridged-T from a user's settings")
        << "ui/type3.ini" << QStringList{}
        << QStringList{"type=3", "ztgt=600",  "zin=600", "zout=600",       "r2=600", "r3=600",       "dbTol=8",
                       "zTol=3", "from=3",    "to=30",   "step=1.5",       "mode=1", "list=6,12,20", "min=47",
                       "max=1M", "series=E6", "use0=1",  "add0=5.1K,5.6K", "add2=33"};
    // An empty job means the initial one without a change, so this row holds the program's
    // built-in defaults against the settings of a first start.
    QTest::newRow("the window's first start, every 2 dB from 0 to 100")
        << "ui/firststart.ini" << QStringList{} << QStringList{};
    // The settings keys count the add lists from 1 and the job counts them from 0, so USEADDRES2
    // and ADDRES2 become use1 and add1. Copying is on in these settings, which is why the single
    // ZIN appears in both zin and zout.
    QTest::newRow("first start with an add list and constant interval from 10 to 20")
        << "ui/firststart.ini"
        << QStringList{"--set", "USEADDRES2=1", "--set", "ADDRES2=2.1K, 1.95K", "--set", "FROM=10", "--set",
                       "TO=20", "--set",        "ZIN=2K"}
        << QStringList{"use1=1", "add1=2.1K, 1.95K", "from=10", "to=20", "zin=2K", "zout=2K"};
    QTest::newRow("first start with COPYZ clear: Z-output stays as typed")
        << "ui/firststart.ini" << QStringList{"--set", "COPYZ=0", "--set", "ZIN=2K", "--set", "ZOUT=1.9K"}
        << QStringList{"zin=2K", "zout=1.9K"};
}

void TestCli::reportOfTheCoreJob()
{
    // The row's job is built by hand and run through the core, and the program's report must equal
    // the core's. The settings file therefore passes through the program's own reading, while the
    // expected job does not depend on it except for the series.
    QFETCH(QString, fixture);
    QFETCH(QStringList, changes);
    QFETCH(QStringList, job);
    Folder folder;
    QVERIFY(fixture.startsWith(u'[') ? folder.withSettings(fixture.toUtf8())
                                     : folder.withSettingsFrom(kData + u'/' + fixture));
    // The E6 file is provided for each row although one row selects it, so that the folder is the
    // same for the program and for the reference.
    QVERIFY(folder.withE6());

    SearchJob expected = initialSearchJob();
    for (const QString &change : job) {
        // The name ends at the first equals sign and the rest is the text, commas included, as in
        // "list=6,12,20". A name that starts with add or use carries the index of the list behind
        // its three letters; those indices are not checked here and must stay within the job's
        // arrays.
        const QString field = change.section(u'=', 0, 0);
        const QString text = change.section(u'=', 1);
        if (field == QLatin1StringView("type"))
            expected.attType = AttType(text.toInt());
        else if (field == QLatin1StringView("mode"))
            expected.stepMode = StepMode(text.toInt());
        else if (field.startsWith(QLatin1StringView("add")))
            expected.addText[field.mid(3).toUInt()] = text;
        else if (field.startsWith(QLatin1StringView("use")))
            expected.addUse[field.mid(3).toUInt()] = text == QLatin1StringView("1");
        else {
            // Pointers into the job being built, so that the remaining fields can be set by name
            // with one loop. The table is made anew for each change, which costs little and keeps
            // it beside its use.
            const std::pair<const char *, QString *> texts[] = {
                {"ztgt", &expected.ztgtText},  {"zin", &expected.zinText},         {"zout", &expected.zoutText},
                {"r2", &expected.r2Text},      {"r3", &expected.r3Text},           {"dbTol", &expected.dbTolText},
                {"zTol", &expected.zTolText},  {"from", &expected.fromText},       {"to", &expected.toText},
                {"step", &expected.stepText},  {"list", &expected.targetListText}, {"min", &expected.minResText},
                {"max", &expected.maxResText}, {"series", &expected.seriesName}};
            bool known = false;
            for (const auto &[name, target] : texts) {
                if (field == QLatin1StringView(name)) {
                    *target = text;
                    known = true;
                }
            }
            // A misspelled field would otherwise leave the job at its initial value and make the
            // row test something else than it says.
            QVERIFY2(known, qPrintable(change));
        }
    }

    const Run run = cli(QStringList{"search", "--settings", folder.ini(), "--quiet"} + changes);
    QCOMPARE(run.exitCode, 0);
    const QByteArray reference = referenceReport(expected, folder.ini(), folder.dir.path());
    // Without this, a reference that could not be written might be compared with a report that is
    // missing as well, and two empty results would be equal.
    QVERIFY(!reference.isEmpty());
    QCOMPARE(readBytes(folder.report()), reference);
}

void TestCli::withoutSettingsFile()
{
    // Beside a program without Ohmix.ini the fields keep the window's
    // initial values, as at a first start; the report goes beside the
    // program and no settings file is made.
    Folder folder;
    // The program looks for its settings beside its own executable, so it is copied into an empty
    // folder and run from there. QFile::copy keeps the permissions, and the copy can be executed.
    const QString program = folder.path(QStringLiteral("ohmix-cli"));
    QVERIFY(QFile::copy(QStringLiteral(OHMIX_CLI_BINARY), program));
    const Run run = cli({"search", "--set", "ZIN=2K", "--set", "ZPER=20"}, program);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(!QFileInfo::exists(folder.ini()));
    SearchJob expected = initialSearchJob();
    expected.zinText = expected.zoutText = QStringLiteral("2K"); // the AutoCalc copy
    expected.zTolText = QStringLiteral("20");
    // The reference also gets no settings file, so both sides work with the built-in series. The
    // target impedance and the other fields stay as initialSearchJob has them.
    QCOMPARE(readBytes(folder.report()), referenceReport(expected, QString(), folder.dir.path()));
}

namespace {

// ohmix-cli installed into a prefix of its own (bin/, the shipped series in
// share/ohmix/series/), run by a user with a home folder of their own.
struct InstalledCopy
{
    // Two temporary folders stand for the installation and the user's home, so a test can tell
    // which of them a file was read from or written to. Both are removed with the object, which
    // must outlive the run.
    QTemporaryDir prefix;
    QTemporaryDir home;
    QString program() const { return prefix.filePath(QStringLiteral("bin/ohmix-cli")); }
    QString inHome(const QString &relative) const { return QDir(home.path()).filePath(relative); }
    // Builds the installation and stops at the first step that fails. The Documents folder has to
    // be there because the window's report belongs below it. The shipped series are copied file by
    // file, so a series added to the source folder is included without a change here.
    bool prepare() const
    {
        if (!QDir().mkpath(prefix.filePath(QStringLiteral("bin"))) ||
            !QDir().mkpath(prefix.filePath(QStringLiteral("share/ohmix/series"))) ||
            !QDir().mkpath(inHome(QStringLiteral("Documents"))) ||
            !QFile::copy(QStringLiteral(OHMIX_CLI_BINARY), program()))
            return false;
        for (const QString &name : QDir(QStringLiteral(OHMIX_SERIES_DIR)).entryList(QDir::Files)) {
            if (!QFile::copy(QStringLiteral(OHMIX_SERIES_DIR "/") + name,
                             prefix.filePath(QStringLiteral("share/ohmix/series/") + name)))
                return false;
        }
        return true;
    }
    Run run(const QStringList &arguments) const
    {
        // The XDG variables take precedence over HOME when the standard folders are looked up.
        // Left in place they would lead the program to the configuration and data of whoever runs
        // the tests. OHMIX_MODE goes too, so that a setting in the developer's shell has no
        // influence.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CONFIG_DIRS", "XDG_DATA_DIRS", "OHMIX_MODE"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), home.path());
        QProcess process;
        // The environment and the working directory have to be set before the start; they do not
        // affect a process that is already running. The working directory is the home, so a file
        // written to a relative path would not end up in the source tree.
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(home.path());
        // The rows are written before the home folder exists, so they mark its place with {home},
        // which is filled in here for each argument.
        QStringList expanded;
        for (const QString &argument : arguments)
            expanded << QString(argument).replace(QStringLiteral("{home}"), home.path());
        process.start(program(), expanded);
        return finish(process);
    }
};

// The first column of ohmix-cli series, below its header.
QStringList listedSeries(const QString &table)
{
    // Takes the names up to the first tab and leaves out the heading. Empty parts are skipped
    // because the table ends in a line feed; otherwise the list would have an empty name at its
    // end.
    QStringList names;
    for (const QString &line : table.split(u'\n', Qt::SkipEmptyParts).mid(1))
        names << line.section(u'\t', 0, 0);
    return names;
}

// What is offered when there is no settings file: the built-in series first, then the shipped ones
// in order of size. The comparison is of whole lists, so the order counts.
const QStringList kFirstStartList{"E-24 (default)", "E3", "E6", "E12", "E24", "E48", "E96", "E192"};

} // namespace

void TestCli::windowsOwnFiles_data()
{
    // Two commands share this table. A row with an empty report runs series and compares the list
    // of names; one with a report path runs search, and its series column then holds the single
    // name that the report must mention.
    QTest::addColumn<QByteArray>("ini");        // the window's settings file; empty: none yet
    QTest::addColumn<QStringList>("arguments"); // {home} is the user's home
    QTest::addColumn<QStringList>("series");    // what series lists, or the report's series
    QTest::addColumn<QString>("report");        // where search writes, below the home; empty: series

    // The place where the window keeps its settings when HOME is the user's folder. Naming it
    // explicitly must give the same behaviour as not naming it.
    const QStringList windowFile{"--settings", "{home}/.config/ohmix/Ohmix.ini"};
    // A first start's settings, then the user's choices.
    IniDocument own(readBytes(kData + QStringLiteral("/ui/firststart.ini")));
    // The bytes are taken before the loop changes the document, so this copy has no list of
    // series. Moved below the loop it would contain the two entries added there.
    const QByteArray noList = own.bytes();
    QString why;
    // The choices reduce the search to values from 1K to 2K and one target of 6 dB, so the
    // installed runs stay short. The list names two shipped series without giving their folders,
    // which the program has to find in the installation.
    for (const auto &[section, key, value] :
         std::initializer_list<std::tuple<const char *, const char *, const char *>>{{"setting", "RESNAME", "\"E96\""},
                                                                                     {"setting", "MINRES", "1K"},
                                                                                     {"setting", "MAXRES", "2K"},
                                                                                     {"setting", "FROM", "6"},
                                                                                     {"setting", "TO", "6"},
                                                                                     {"resisters", "MAXDEF", "2"},
                                                                                     {"resisters", "NAME001", "E12"},
                                                                                     {"resisters", "NAME002", "E96"}})
        QVERIFY(own.setValue(QString::fromLatin1(section), QString::fromLatin1(key), QString::fromLatin1(value), &why));

    // No settings file yet: the series a first start would name.
    QTest::newRow("series, no settings file") << QByteArray() << QStringList{"series"} << kFirstStartList << QString();
    QTest::newRow("series --settings naming the window's file, not there yet")
        << QByteArray() << QStringList{"series"} + windowFile << kFirstStartList << QString();
    QTest::newRow("--defaults reads none, though there is one without a list")
        << noList << QStringList{"series", "--defaults"} << kFirstStartList << QString();
    QTest::newRow("a file without [resisters] lists the built-in series, as the window does")
        << noList << QStringList{"series"} + windowFile << QStringList{"E-24 (default)"} << QString();
    QTest::newRow("series --settings naming the window's file: its series folders")
        << own.bytes() << QStringList{"series"} + windowFile << QStringList{"E-24 (default)", "E12", "E96"}
        << QString();
    QTest::newRow("search --settings naming the window's file: the window's report")
        << own.bytes() << QStringList{"search", "--quiet"} + windowFile << QStringList{"E96"}
        << QStringLiteral("Documents/Ohmix/result.txt");
    // --defaults ignores the settings file, so the range and the target have to be repeated as
    // options. The series is E12 and not the E96 chosen in the file, which would show if the file
    // were read after all.
    QTest::newRow("search --defaults: the window's report, from the first start's fields")
        << own.bytes()
        << QStringList{"search", "--quiet",   "--defaults", "--set",  "RESNAME=E12", "--set", "MINRES=1K",
                       "--set",  "MAXRES=2K", "--set",      "FROM=6", "--set",       "TO=6"}
        << QStringList{"E12"} << QStringLiteral("Documents/Ohmix/result.txt");
}

void TestCli::windowsOwnFiles()
{
    // The installed window's own files through the command line: named
    // with --settings or not, they bring the window's series folders and
    // report place; without a file, the series of a first start; nothing
    // is written into the configuration folder.
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, series);
    QFETCH(QString, report);
    InstalledCopy copy;
    QVERIFY(copy.prepare());
    const QString settings = copy.inHome(QStringLiteral(".config/ohmix/Ohmix.ini"));
    // With no settings the configuration folder is not created either, which is the state before a
    // first start.
    if (!ini.isEmpty())
        QVERIFY(QDir().mkpath(QFileInfo(settings).path()) && writeBytes(settings, ini));
    const Run run = copy.run(arguments);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
    if (report.isEmpty()) {
        QCOMPARE(listedSeries(run.outText()), series);
        // The path in the table must lead into the installation, which shows that the shipped file
        // was found by its folder and not through the settings. The count and the 0 say that the
        // file was read completely, without a refused line.
        if (series.contains(QStringLiteral("E96"))) {
            const QString shipped = copy.prefix.filePath(QStringLiteral("share/ohmix/series/E96.txt"));
            QVERIFY2(run.outText().contains(QStringLiteral("\nE96\t%1\t673\t0\n").arg(shipped)),
                     qPrintable(run.outText()));
        }
    } else {
        const QString text = decodedReport(copy.inHome(report));
        QVERIFY2(text.contains(QStringLiteral(" [%1]:\r\n").arg(series.first())), qPrintable(text.left(800)));
        // A value of the shipped file, within 1K to 2K.
        QVERIFY(text.contains(series.first() == u"E96" ? QStringLiteral("1.02K") : QStringLiteral("1.2K")));
    }
    // Only the window writes its settings; nothing else lands beside them.
    const QStringList config = QDir(copy.inHome(QStringLiteral(".config/ohmix"))).entryList(QDir::Files);
    // Listing a folder that does not exist gives an empty list, so the same comparison works for
    // rows without a settings file and also shows that none was made.
    QCOMPARE(config, ini.isEmpty() ? QStringList() : QStringList{"Ohmix.ini"});
    if (!ini.isEmpty())
        QCOMPARE(readBytes(settings), ini);
}

void TestCli::quietPrintsOnlyErrors_data()
{
    // The last column is used in two ways: as a part of the normal output, and for the failing row
    // as the complete message behind the command's name in a quiet run. That row must therefore
    // give the full text.
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("stderr"); // without --quiet, a part of it

    QTest::newRow("a series file not read is a warning")
        << QStringList{"--set", "FROM=6", "--set", "TO=6"} << 0 << "warning: series file ";
    // Wide tolerances and a long range of values take the L pad above 10000 filings, where the
    // window would ask. The series is set again here and replaces the E6 chosen by the test, since
    // the later option wins.
    QTest::newRow("above 10000 filings, the note") << QStringList{"--set", "RESNAME=E-24 (default)",
                                                                  "--set", "TYPE=l",
                                                                  "--set", "ZPER=500",
                                                                  "--set", "DIFFPER=20",
                                                                  "--set", "MINRES=10",
                                                                  "--set", "MAXRES=1M"}
                                                   << 0 << "note: ";
    QTest::newRow("a check that fails is an error")
        << QStringList{"--set", "DIFFPER=0"} << 1 << "dB許容誤差は 1～20 までの整数値を入力して下さい";
}

void TestCli::quietPrintsOnlyErrors()
{
    // --quiet leaves on stderr what ends a run with a failure, and nothing
    // else: not the warnings, not the notes.
    QFETCH(QStringList, changes);
    QFETCH(int, status);
    QFETCH(QString, stderr);
    Folder folder;
    // A section with two series is added to a first start's settings. E6 is provided and Gone is
    // not, so each run has one series file that it cannot read, and with it a warning to suppress.
    QVERIFY(folder.withSettings(readBytes(kData + QStringLiteral("/ui/firststart.ini")) +
                                "[resisters]\r\nMAXDEF=2\r\nNAME001=E6\r\nNAME002=Gone\r\n"));
    QVERIFY(folder.withE6());
    // E6 is selected, so the missing series is not the one the search needs and the run can still
    // succeed with status 0.
    const QStringList search{"search", "--settings", folder.ini(), "--set", "RESNAME=E6"};
    const Run loud = cli(search + changes);
    QCOMPARE(loud.exitCode, status);
    QVERIFY2(loud.errText().contains(stderr), qPrintable(loud.errText()));
    // The same job again with the one option added. The status must be the same, so --quiet
    // changes what is printed and not what is done.
    const Run quiet = cli(search + changes + QStringList{"--quiet"});
    QCOMPARE(quiet.exitCode, status);
    if (status == 0)
        QCOMPARE(quiet.errText(), QString());
    else
        QCOMPARE(quiet.errText(), QStringLiteral("ohmix-cli search: %1\n").arg(stderr));
}

void TestCli::oneJsonLayout_data()
{
    QTest::addColumn<QStringList>("arguments"); // {dir} holds the worked example's settings

    QTest::newRow("design") << QStringList{"design", "--type", "bt", "--z", "600", "--gain", "-20"};
    QTest::newRow("design, unequal") << QStringList{"design", "--type", "pi",     "--z", "600",
                                                    "--zout", "150",    "--gain", "-20"};
    QTest::newRow("analyse with every figure") << QStringList{
        "analyse",  "--type", "pi",     "--z", "600",     "--r1", "820",         "--r2", "1.2K//10K", "--r3", "1.2K",
        "--source", "600",    "--load", "150", "--level", "1W",   "--tolerance", "1%",   "--samples", "100"};
    QTest::newRow("search") << QStringList{"search", "--settings", "{dir}/Ohmix.ini"};
    // Neither 40 nor 60 dB can be met with these values, so the list of records is empty. An empty
    // array is written differently from a filled one, which matters for output that is written
    // piece by piece.
    QTest::newRow("search without a filing")
        << QStringList{"search", "--settings", "{dir}/Ohmix.ini", "--set", "TARGETDBS=40,60"};
    QTest::newRow("search of two parts") << QStringList{"search",          "--settings", "{dir}/Ohmix.ini", "--combine",
                                                        "series,parallel", "--set",      "MAXRES=2K"};
}

void TestCli::oneJsonLayout()
{
    // Every command's JSON is what Qt's indented writer makes of the object
    // it holds: one layout, the keys in alphabetical order, the streamed
    // records of the search included.
    QFETCH(QStringList, arguments);
    // The output is parsed and written again by Qt, and the two texts must be equal. The keys come
    // out sorted because QJsonObject keeps them so. The comparison covers the indentation, the
    // form of the numbers and the line feed at the end.
    Folder folder;
    QVERIFY(folder.withSettingsFrom(kData + QStringLiteral("/cli/example.ini")));
    // The format is appended after the folder has been filled in, so the rows do not have to name
    // it.
    arguments.replaceInStrings(QStringLiteral("{dir}"), folder.dir.path());
    arguments << QStringLiteral("--format") << QStringLiteral("json");
    const Run run = cli(arguments);
    QVERIFY2(run.exitCode == 0, qPrintable(run.errText()));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(run.out, &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    QCOMPARE(run.outText(), QString::fromUtf8(document.toJson(QJsonDocument::Indented)));
}

void TestCli::recordsMatchTheReport_data()
{
    // The rows differ in pad type and size: the T pad with few records, a bridged-T with a list of
    // added values, and an L pad with hundreds. The second resistor of a record is a different one
    // for each type.
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("changes");

    QTest::newRow("the worked example") << "cli/example.ini" << QStringList{};
    QTest::newRow("bridged-T with an add list") << "ui/type3.ini" << QStringList{"--set", "ZPER=20"};
    QTest::newRow("L, hundreds of records")
        << "ui/firststart.ini" << QStringList{"--set", "ZIN=2K", "--set", "ZPER=50", "--set", "DIFFPER=20"};
}

void TestCli::recordsMatchTheReport()
{
    // One search is run with CSV and once more with JSON output, and both are held against the
    // report record by record. The report is read after the first run; the second run writes it
    // again for the same job.
    QFETCH(QString, fixture);
    QFETCH(QStringList, changes);
    Folder folder;
    QVERIFY(folder.withSettingsFrom(kData + u'/' + fixture));
    QVERIFY(folder.withE6());
    const QStringList arguments = QStringList{"search", "--settings", folder.ini(), "--quiet"} + changes;

    const Run csvRun = cli(arguments + QStringList{"--format", "csv"});
    QCOMPARE(csvRun.exitCode, 0);
    const QList<ReportLine> records = reportRecords(folder.report());
    QVERIFY(!records.isEmpty());
    QList<QStringList> csv = readCsv(csvRun.outText());
    // Taking the heading out leaves row i of the CSV for record i of the report, so the three
    // lists can be walked with one index.
    QCOMPARE(csv.takeFirst(),
             (QStringList{"target_db", "r1", "r1_ohms", "second", "second_ohms", "zin", "zout", "db", "deviation"}));
    QCOMPARE(csv.size(), records.size());

    const Run jsonRun = cli(arguments + QStringList{"--format", "json"});
    QCOMPARE(jsonRun.exitCode, 0);
    const QJsonObject json = readJson(jsonRun.out);
    const QJsonArray items = json["records"].toArray();
    QCOMPARE(items.size(), records.size());
    QCOMPARE(json["filings"].toInt(), int(records.size()));
    // The number of lines counts line ends, including those of the heading, the list of candidates
    // and the footer, and so is larger than the number of filings.
    QCOMPARE(json["lines"].toInt(), int(decodedReport(folder.report()).count(QStringLiteral("\r\n"))));
    QCOMPARE(json["report"].toString(), folder.report());
    // The second resistor has the same name in each record of one search, so it is stated once for
    // the whole result and checked against the first record.
    QCOMPARE(json["second_name"].toString(), records.first().secondName);

    for (qsizetype i = 0; i < records.size(); ++i) {
        const ReportLine &line = records[i];
        const QStringList &row = csv[i];
        const QString where = QStringLiteral("record %1").arg(i + 1);
        QCOMPARE(row.size(), 9);
        // The report shows rounded columns and the CSV full numbers, so the printed text sets how
        // close the two have to be. Resistances are compared as texts as well, since both outputs
        // take them from the same value.
        QVERIFY2(roundOf(line.target, row[0].toDouble()), qPrintable(where));
        QCOMPARE(row[1], line.r1);
        QVERIFY(sameNumber(row[2].toDouble(), ohmsOfText(line.r1)));
        QCOMPARE(row[3], line.second);
        QVERIFY(sameNumber(row[4].toDouble(), ohmsOfText(line.second)));
        QVERIFY2(roundOf(line.zin, row[5].toDouble()), qPrintable(where + u' ' + line.zin + u' ' + row[5]));
        QVERIFY2(roundOf(line.zout, row[6].toDouble()), qPrintable(where + u' ' + line.zout + u' ' + row[6]));
        QVERIFY2(roundOf(line.db, row[7].toDouble()), qPrintable(where + u' ' + line.db + u' ' + row[7]));
        QVERIFY2(roundOf(line.deviation, row[8].toDouble()), qPrintable(where));

        const QJsonObject item = items[i].toObject();
        QCOMPARE(item["r1"].toString(), row[1]);
        QCOMPARE(item["second"].toString(), row[3]);
        // Pairs the JSON keys with the CSV columns of the same number. Columns 1 and 3 are missing
        // because they hold texts, which were compared just before; the two arrays must be changed
        // together.
        const char *const numbers[] = {"target_db", "r1_ohms", "second_ohms", "zin", "zout", "db", "deviation"};
        const int columns[] = {0, 2, 4, 5, 6, 7, 8};
        for (int k = 0; k < 7; ++k)
            QVERIFY2(sameNumber(item[numbers[k]].toDouble(), row[columns[k]].toDouble()), numbers[k]);
    }
}

// The value a record's parts make, as the report's texts read: a + b, or
// a·b / (a + b).
double partsValue(const QString &form, double a, double b)
{
    // A single value returns its first part and ignores the second, which is an empty cell in the
    // CSV and reads as 0. With 150 and 150 in series the result is 300, and 1200 beside 1200 in
    // parallel gives 600.
    if (form == QLatin1StringView("series"))
        return a + b;
    if (form == QLatin1StringView("parallel"))
        return a * b / (a + b);
    return a;
}

void TestCli::memoryBound_data()
{
    // Two kinds of job pass the bound at different stages, one while the candidates are made and
    // the other while results are collected. Messages are given complete, in the language that the
    // row asks for.
    QTest::addColumn<QStringList>("job"); // beside --max-memory 1
    QTest::addColumn<QString>("lang");
    QTest::addColumn<QString>("message");
    const QString ja = QStringLiteral("検索メモリの上限 1 MiB で中断しました。"
                                      "許容誤差を狭めるか、ステップを大きくするか、小さな系列にして下さい。");
    const QString en = QStringLiteral("Stopped at the search's memory bound of 1 MiB: narrow the tolerances, raise the "
                                      "step or take a smaller series.");
    // Some 74 000 two-part candidates of E24 from 1 Ω to 100 MΩ.
    const QStringList candidates{"--combine", "series,parallel", "--set", "MINRES=1", "--set", "MAXRES=100M"};
    // Single values, but some 120 000 filings of a matched bridged-T.
    const QStringList filings{"--set", "TYPE=bt", "--set", "R2=2K", "--set", "R3=2K", "--set", "MINRES=1",
                              "--set", "MAXRES=100M", "--set", "STEPTYPE=0", "--set", "STEP=1",
                              "--set", "DIFFPER=20", "--set", "ZPER=50"};
    QTest::newRow("the candidates pass it") << candidates << "ja" << ja;
    QTest::newRow("the candidates pass it, in English") << candidates << "en" << en;
    QTest::newRow("the filings pass it") << filings << "ja" << ja;
    // The same job without parallel work. The bound must be noticed by a search on one thread in
    // the same way, and lead to the same message.
    QTest::newRow("the filings pass it on one thread") << filings + QStringList{"--threads", "1"} << "ja" << ja;
}

void TestCli::memoryBound()
{
    // The job's bound, not the machine's memory: status 1 with the bound's
    // own words, and no report (the earlier one kept).
    QFETCH(QStringList, job);
    QFETCH(QString, lang);
    QFETCH(QString, message);
    Folder folder;
    QVERIFY(folder.withSettingsFrom(kData + QStringLiteral("/cli/example.ini")));
    // Something recognisable in the report's place. A search that opened the report before it was
    // finished would have emptied this file by the time it stopped.
    const QByteArray earlier("earlier report\r\n");
    {
        // The inner block closes the file, and so writes it out, before the program is started.
        QFile file(folder.report());
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(earlier), qint64(earlier.size()));
    }
    // The language is an option of the program and stands before the command. The job's options
    // come last and do not touch the bound.
    const Run run = cli(QStringList{"--lang", lang, "search", "--settings", folder.ini(), "--max-memory", "1"} + job);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.errText(), QStringLiteral("ohmix-cli search: %1\n").arg(message));
    QCOMPARE(readBytes(folder.report()), earlier);
    // Without the option the same job fits.
    QCOMPARE(cli(QStringList{"search", "--settings", folder.ini(), "--quiet"} + job).exitCode, 0);
}

void TestCli::sameReportOnAnyThreads_data()
{
    // An entry that begins with THREADS= is written to the settings file, the others are passed as
    // options. The last row has both and expects the option to win; since the reports are equal
    // anyway, that row shows that the combination is accepted.
    QTest::addColumn<QStringList>("threads"); // options, or THREADS=n for the settings file
    QTest::newRow("--threads 1") << QStringList{"--threads", "1"};
    QTest::newRow("--threads 2") << QStringList{"--threads", "2"};
    QTest::newRow("--threads 7") << QStringList{"--threads", "7"};
    QTest::newRow("--threads 0: every core") << QStringList{"--threads", "0"};
    QTest::newRow("THREADS 3 in the settings file") << QStringList{"THREADS=3"};
    QTest::newRow("THREADS of words in the file: automatic") << QStringList{"THREADS=many"};
    QTest::newRow("--threads over THREADS") << QStringList{"THREADS=0", "--threads", "5"};
}

void TestCli::sameReportOnAnyThreads()
{
    // A two-part job large enough for the search to share out (some 12 000
    // candidates, thousands of filings): the same report whatever threads
    // it runs on, as it is on one; the file's THREADS key is read and left
    // as it was.
    QFETCH(QStringList, threads);
    // The job is run on one thread first, and that report is the measure for the others. A
    // difference would mean that the order in which threads finish had found its way into the
    // result.
    Folder folder;
    QVERIFY(folder.withSettingsFrom(kData + QStringLiteral("/cli/example.ini")));
    const QStringList job{"search", "--settings", folder.ini(), "--quiet", "--combine", "series,parallel",
                          "--set", "TYPE=bt", "--set", "R2=2K", "--set", "R3=2K", "--set", "MINRES=10",
                          "--set", "MAXRES=1M", "--set", "DIFFPER=1", "--set", "ZPER=1"};
    QCOMPARE(cli(job + QStringList{"--threads", "1"}).exitCode, 0);
    const QByteArray one = readBytes(folder.report());
    // Makes sure that the job has enough records to be worth sharing out. A report with a handful
    // of records would be equal on any number of threads without saying much.
    QVERIFY(one.count("dB \x81\xA8 ") > 1000); // "dB → " in code page 932: records
    // The report is removed so that the second run has to write its own; a leftover of the first
    // would otherwise be compared with itself.
    QVERIFY(QFile::remove(folder.report()));
    QStringList options;
    for (const QString &t : threads) {
        // The key is appended at the end of the file and so belongs to the last section there. It
        // needs the CR LF of the other lines.
        if (t.startsWith(QStringLiteral("THREADS="))) {
            QFile ini(folder.ini());
            QVERIFY(ini.open(QIODevice::Append));
            ini.write(t.toLatin1() + "\r\n");
        } else {
            options << t;
        }
    }
    // Read after the key was appended and before the run, so the last comparison shows that the
    // program itself did not write to the file.
    const QByteArray settings = readBytes(folder.ini());
    QCOMPARE(cli(job + options).exitCode, 0);
    QCOMPARE(readBytes(folder.report()), one);
    QCOMPARE(readBytes(folder.ini()), settings);
}

void TestCli::twoPartSearch()
{
    // The worked example's T job (E24 from 560 Ω to 3 kΩ, 6 and 40 dB) with
    // two-part values: the report the core writes for the same job; the
    // list of the 18 single values, then the line of the pairs; records
    // aligned; CSV and JSON with each resistor's form and parts.
    Folder folder;
    // One folder serves for the whole test, and each search replaces the report in it. The report
    // is therefore read right after the run it belongs to, before the next one starts.
    QVERIFY(folder.withSettingsFrom(kData + QStringLiteral("/cli/example.ini")));
    const QStringList search{"search", "--settings", folder.ini(), "--quiet"};
    const Run run = cli(search + QStringList{"--combine", "series,parallel"});
    QCOMPARE(run.exitCode, 0);
    const QByteArray report = readBytes(folder.report());
    SearchJob job = initialSearchJob();
    job.attType = AttType::T;
    job.zinText = job.zoutText = job.r2Text = QStringLiteral("2K");
    job.r2Text = QStringLiteral("680");
    job.dbTolText = QStringLiteral("10.9");
    job.minResText = QStringLiteral("560");
    job.maxResText = QStringLiteral("3K");
    job.stepMode = StepMode::DirectList;
    job.targetListText = QStringLiteral("6,40");
    // The first flag stands for values in series and the second for values in parallel. The
    // remaining fields repeat the worked example, so the reference and the settings file describe
    // one job.
    job.combine = {true, true};
    QCOMPARE(report, referenceReport(job, folder.ini(), folder.dir.path()));

    const QStringList lines = decodedReport(folder.report()).split(QStringLiteral("\r\n"));
    // The list of candidates starts at the nineteenth line, index 18, with ten values on a line:
    // 10 and 8 make the 18 single values. noCandidates looks at the same index and finds the list
    // empty there.
    QCOMPARE(lines.mid(18, 2), (QStringList{"　　　560Ω, 620Ω, 680Ω, 750Ω, 820Ω, 910Ω, 1KΩ, 1.1KΩ, 1.2KΩ, 1.3KΩ,",
                                            "　　　1.5KΩ, 1.6KΩ, 1.8KΩ, 2KΩ, 2.2KΩ, 2.4KΩ, 2.7KΩ, 3KΩ"}));
    QVERIFY2(lines[20].startsWith(QStringLiteral("　　２本組の候補 [直列(+) ")), qPrintable(lines[20]));
    // Lengths are taken from the decoded lines, so they count characters and not bytes. Two-part
    // texts are longer than single ones, and equal lengths show that the columns were widened for
    // them.
    QList<qsizetype> lengths;
    for (const QString &line : lines) {
        if (line.contains(QStringLiteral("dB → ")))
            lengths << line.size();
    }
    // With single values the example has 9 filings, so more than 9 means that pairs have been
    // filed too.
    QVERIFY(lengths.size() > 9);
    QVERIFY(std::all_of(lengths.begin(), lengths.end(), [&lengths](qsizetype n) { return n == lengths.first(); }));

    // --set of the settings key is the same choice.
    const QByteArray first = report;
    QCOMPARE(cli(search + QStringList{"--set", "COMBINESERIES=1", "--set", "COMBINEPARALLEL=1"}).exitCode, 0);
    QCOMPARE(readBytes(folder.report()), first);

    const Run csvRun = cli(search + QStringList{"--combine", "series,parallel", "--format", "csv"});
    QCOMPARE(csvRun.exitCode, 0);
    QList<QStringList> csv = readCsv(csvRun.outText());
    QCOMPARE(csv.takeFirst(),
             (QStringList{"target_db", "r1", "r1_ohms", "second", "second_ohms", "zin", "zout", "db", "deviation",
                          "r1_form", "r1_part1", "r1_part1_ohms", "r1_part2", "r1_part2_ohms", "second_form",
                          "second_part1", "second_part1_ohms", "second_part2", "second_part2_ohms"}));
    QCOMPARE(csv.size(), lengths.size());
    int twoParts = 0;
    for (const QStringList &row : csv) {
        // Columns 9 and 14 hold the form of the first and the second resistor. From there the
        // first part has its text at + 1 and its ohms at + 2, the second part at + 3 and + 4, so
        // one loop body serves both.
        for (const int at : {9, 14}) {
            const QString &form = row[at];
            const QString text = at == 9 ? row[1] : row[3];
            const double ohms = (at == 9 ? row[2] : row[4]).toDouble();
            // The value is recomputed from the parts and compared with the ohms of the whole
            // resistor. This is independent of the texts, which the branches below compare on
            // their own.
            QVERIFY2(sameNumber(partsValue(form, row[at + 2].toDouble(), row[at + 4].toDouble()), ohms),
                     qPrintable(text));
            if (form == QLatin1StringView("single")) {
                QCOMPARE(row[at + 1], text);
                QCOMPARE(row[at + 3], QString());
            } else {
                ++twoParts;
                // The text of a pair is that of its parts with the sign between them, + for series
                // and // for parallel, in the order of the parts. It is the same notation that
                // --r1 and --r2 of analyse accept.
                QCOMPARE(row[at + 1] + (form == QLatin1StringView("series") ? "+" : "//") + row[at + 3], text);
                QVERIFY(sameNumber(row[at + 2].toDouble(), ohmsOfText(row[at + 1])));
            }
        }
    }
    QVERIFY(twoParts > 0);

    const Run jsonRun = cli(search + QStringList{"--combine", "series,parallel", "--format", "json"});
    QCOMPARE(jsonRun.exitCode, 0);
    const QJsonArray records = readJson(jsonRun.out)["records"].toArray();
    QCOMPARE(records.size(), csv.size());
    // JSON lists the parts that exist, so a single value has one entry where the CSV leaves its
    // second part empty. The texts and ohms must be those of the CSV row at the same index.
    for (qsizetype i = 0; i < records.size(); ++i) {
        const QJsonObject record = records[i].toObject();
        QCOMPARE(record["r1_form"].toString(), csv[i][9]);
        const QJsonArray parts = record["second_parts"].toArray();
        QCOMPARE(parts.size(), csv[i][14] == QLatin1StringView("single") ? 1 : 2);
        QCOMPARE(parts[0]["text"].toString(), csv[i][15]);
        QCOMPARE(parts[0]["ohms"].toDouble(), csv[i][16].toDouble());
    }

    // A settings file that holds the choice, and --combine none over it:
    // the worked example byte for byte.
    QByteArray settings = readBytes(folder.ini());
    // The new key goes behind an existing line, so it lands in the right section. The replacement
    // depends on that line being written exactly so in the fixture; if it were not found nothing
    // would change, and the check for pairs two lines further would fail.
    settings.replace("USEADDRES= 0", "USEADDRES= 0\r\nCOMBINEPARALLEL= 1");
    QVERIFY(folder.withSettings(settings));
    QCOMPARE(cli(search).exitCode, 0);
    // Only the parallel form was switched on in the file, so the line of pairs must count 0 in
    // series.
    QVERIFY(decodedReport(folder.report()).contains(QStringLiteral("　　２本組の候補 [直列(+) 0, 並列(//) ")));
    QCOMPARE(cli(search + QStringList{"--combine", "none"}).exitCode, 0);
    QCOMPARE(readBytes(folder.report()), readBytes(kData + QStringLiteral("/report_example.txt")));
}

void TestCli::twoPartAnalyse()
{
    // The L pad of powerByHand with each resistor made of two equal parts:
    // 150 + 150 for R1 (300), 1.2K ∥ 1.2K for R2 (600). The pad is the same,
    // its figures too; each part takes half its resistor's power (R1's
    // 0.5 W, R2's 0.25 W), so R1's parts are each twice the 0.125 W allowed
    // and the worst. Corners with both parts of a resistor at ±1 % are those
    // of the resistor at ±1 %.
    const QStringList two{"analyse", "--type", "l", "--r1", "150+150", "--r2", "1.2K//1.2K", "--z", "600"};
    const QStringList one{"analyse", "--type", "l", "--r1", "300", "--r2", "600", "--z", "600"};
    const QStringList figures{"--source",   "600", "--level",     "1W", "--rating", "1/4",
                              "--derating", "0.5", "--tolerance", "1",  "--format", "json"};
    const Run run = cli(two + figures);
    QCOMPARE(run.exitCode, 0);
    const QJsonObject json = readJson(run.out);
    const QJsonObject single = readJson(cli(one + figures).out);
    QCOMPARE(json["zin"].toDouble(), single["zin"].toDouble());
    QCOMPARE(json["labels"].toObject(), single["labels"].toObject());
    QCOMPARE(json["resistors"][0]["ohms"].toDouble(), 300.0);
    QCOMPARE(json["resistors"][1]["form"].toString(), QStringLiteral("parallel"));
    QCOMPARE(json["resistors"][1]["parts"][1]["ohms"].toDouble(), 1200.0);
    const QJsonObject power = json["power"].toObject();
    const QJsonArray r1Parts = power["resistors"][0]["parts"].toArray();
    const QJsonArray r2Parts = power["resistors"][1]["parts"].toArray();
    QCOMPARE(r1Parts.size(), 2);
    for (qsizetype k = 0; k < 2; ++k) {
        // R1 carries 1/√600 A, so each 150 ohm part takes 150/600 = 0.25 W. The parts of R2 have
        // √150 V across them and take 150/1200 = 0.125 W. A quarter watt derated to half allows
        // 0.125 W, which puts R1's parts at twice the limit and R2's exactly at it.
        QVERIFY(qAbs(r1Parts[k]["power"].toDouble() - 0.25) < 1e-12);
        QVERIFY(qAbs(r1Parts[k]["share"].toDouble() - 2) < 1e-12);
        QVERIFY(qAbs(r1Parts[k]["current"].toDouble() - 1 / std::sqrt(600.0)) < 1e-12);
        QVERIFY(qAbs(r2Parts[k]["power"].toDouble() - 0.125) < 1e-12);
        QVERIFY(qAbs(r2Parts[k]["voltage"].toDouble() - std::sqrt(150.0)) < 1e-9);
    }
    // A resistor of two parts: the share beside its total power is its
    // larger part's, and named so.
    QVERIFY(qAbs(power["resistors"][0]["largest_part_share"].toDouble() - 2) < 1e-12);
    // The plain name must be gone, so that a reader of the JSON does not take the share of one
    // part for that of the total power.
    QVERIFY(!power["resistors"][0].toObject().contains("share"));
    QCOMPARE(power["worst"].toString(), QStringLiteral("R1"));
    QCOMPARE(power["worst_part"].toInt(), 1);
    QVERIFY(power["overloaded"].toBool());
    QVERIFY(qAbs(power["pad_power"].toDouble() - single["power"]["pad_power"].toDouble()) < 1e-12);
    const QJsonObject corners = json["tolerance"]["corners"].toObject();
    const QJsonObject singleCorners = single["tolerance"]["corners"].toObject();
    // Voltage loss, power loss and both impedances are compared at both ends of their range. The
    // difference allowed is relative, as the parts are added up in another order than a single
    // resistor.
    for (const QString &figure : QStringList{"voltage_loss_db", "power_loss_db", "zin", "zout"}) {
        for (const QString &end : QStringList{"low", "high"})
            QVERIFY2(qAbs(corners[figure][end].toDouble() - singleCorners[figure][end].toDouble()) <
                         1e-12 * qAbs(singleCorners[figure][end].toDouble()),
                     qPrintable(figure + u' ' + end));
    }

    // Text: each part under its resistor, the worst named by its part.
    const Run text = cli(two + QStringList{"--level", "1W", "--rating", "1/4", "--derating", "0.5"});
    QCOMPARE(text.exitCode, 0);
    // Each 150 ohm part has 150/√600 = √600/4 volts across it and carries the whole current. The
    // share of 2 appears as 200 %. The source is not given, so the run relies on it being equal to
    // the 600 ohms of --z.
    QVERIFY2(text.outText().contains(
                 figureLine(" R1 150Ω", QStringLiteral("%1  %2  %3  %4")
                                            .arg(shown(std::sqrt(600.0) / 4, "V"), shown(1 / std::sqrt(600.0), "A"),
                                                 shown(0.25, "W"), shown(200, "%")))),
             qPrintable(text.outText()));
    QVERIFY2(text.outText().contains(figureLine("worst", "R1 150Ω overloaded")), qPrintable(text.outText()));
    // The resistor's row: the total of its parts, the share its larger part's.
    QVERIFY2(text.outText().contains(figureLine("R1", QStringLiteral("%1  %2  %3  largest part %4")
                                                          .arg(shown(std::sqrt(600.0) / 2, "V"),
                                                               shown(1 / std::sqrt(600.0), "A"), shown(0.5, "W"),
                                                               shown(200, "%")))),
             qPrintable(text.outText()));
}

void TestCli::packageLimits()
{
    // The 10 dB π between 50 Ω at 100 W: its input shunt has the input's
    // √(100·50) = 70.71 V, over 0402's 50 V; the same shunt as two parts in
    // parallel gives each part the whole voltage again.
    const QStringList pad{"analyse", "--type", "pi", "--z", "50", "--r1", "71.15", "--r3", "96.25", "--level", "100W",
                          "--package", "0402", "--format", "json"};
    const Run single = cli(pad + QStringList{"--r2", "96.25"});
    QCOMPARE(single.exitCode, 0);
    // The subscripts go through QJsonValue where an object holds an array or another object, and
    // give an undefined value when something is missing. A changed key thus shows as a wrong
    // number or an empty text in the comparisons, not as a crash.
    const QJsonObject power = readJson(single.out)[u"power"_s].toObject();
    QCOMPARE(power[u"package"_s][u"voltage_v"_s].toDouble(), 50.0);
    QCOMPARE(power[u"rating_w"_s].toDouble(), 0.0625);
    QCOMPARE(power[u"over_limits"_s].toBool(), true);
    const QJsonObject r2 = power[u"resistors"_s][1].toObject();
    // Both limits are exceeded: 5000/96.25 is about 52 W against a sixteenth of a watt, and 70.71
    // V against 50 V. The limits are listed in a fixed order, separated by a comma.
    QCOMPARE(r2[u"over"_s].toString(), u"power,voltage"_s);
    // The voltage share is about 1.4142. The resistor values are rounded to two decimals, so the
    // pad's input is not exactly 50 ohms and the voltage differs slightly from the ideal one,
    // which is why the comparison allows 1e-4.
    QVERIFY(std::abs(r2[u"voltage_share"_s].toDouble() - std::sqrt(5000.0) / 50) < 1e-4);

    // Two resistors of 192.5 ohms in parallel make 96.25 again. Sharing halves the power in each
    // but not the voltage, so the voltage limit is exceeded exactly as before, and the power is
    // still far above its own.
    const Run pair = cli(pad + QStringList{"--r2", "192.5//192.5"});
    QCOMPARE(pair.exitCode, 0);
    const QJsonArray parts = readJson(pair.out)[u"power"_s][u"resistors"_s][1][u"parts"_s].toArray();
    QCOMPARE(parts.size(), 2);
    for (const QJsonValue &part : parts) {
        QCOMPARE(part[u"over"_s].toString(), u"power,voltage"_s);
        QVERIFY(std::abs(part[u"voltage_share"_s].toDouble() - std::sqrt(5000.0) / 50) < 1e-4);
    }

    // A table of one's own replaces 0402 by a part that takes 100 W and
    // 100 V: nothing breaks. A table that does not read is named with its
    // line, and the shipped one serves.
    QTemporaryDir dir;
    const QString mine = dir.filePath(u"mine.csv"_s);
    // A table has seven columns. This one gives 0402 enough power and voltage for the pad, so the
    // change in the outcome can come from nowhere but the table named in the option.
    QVERIFY(writeBytes(mine, "name,power_w,knee_c,zero_power_c,voltage_v,esl_nh,epc_pf\n0402,100,70,155,100,0,0\n"));
    // The shared arguments already ask for JSON. The second --format comes later and takes effect,
    // so the list does not have to be taken apart.
    const Run own = cli(pad + QStringList{"--r2", "96.25", "--packages", mine, "--format", "text"});
    QCOMPARE(own.exitCode, 0);
    QVERIFY2(own.outText().contains(u"  limits           every part within\n"_s), qPrintable(own.outText()));
    // The last column is missing from the second line. The run still succeeds and the mistake is a
    // message on stderr; that R2 is over its limits again shows that the figures come from the
    // shipped table.
    QVERIFY(writeBytes(mine, "name,power_w,knee_c,zero_power_c,voltage_v,esl_nh,epc_pf\n0402,100,70,155,100,0\n"));
    const Run bad = cli(pad + QStringList{"--r2", "96.25", "--packages", mine, "--format", "text"});
    QCOMPARE(bad.exitCode, 0);
    QVERIFY2(bad.errText().contains(QDir::toNativeSeparators(mine) + u" の 2 行目: 列の数が 7 ではなく 6 です"_s),
             qPrintable(bad.errText()));
    QVERIFY2(bad.outText().contains(u"R2 over power and voltage"_s), qPrintable(bad.outText()));
}

void TestCli::largeResult()
{
    // 10571 filings: above 10000 the window asks whether to write the
    // report; the program writes it and says so, unless --max-filings asks
    // it to stop.
    Folder folder;
    QVERIFY(folder.withSettingsFrom(kData + QStringLiteral("/ui/firststart.ini")));
    // The tolerances are wide enough for 10571 filings. The exact number matters, since the two
    // bounds tested are that number and the one below it.
    const QStringList job{"search", "--settings", folder.ini(), "--set",     "ZIN=2K",
                          "--set",  "ZPER=100",   "--set",      "DIFFPER=20"};

    // One filing too many is enough to stop, and then no report is written. The message gives the
    // count found, so a user can tell which bound would have been enough.
    const Run stopped = cli(job + QStringList{"--max-filings", "10570"});
    QCOMPARE(stopped.exitCode, 1);
    QVERIFY2(stopped.errText().contains(QStringLiteral("処理中断 (10571 filings, more than --max-filings 10570")),
             qPrintable(stopped.errText()));
    QVERIFY(!QFileInfo::exists(folder.report()));

    // A bound that equals the count lets the search finish. Since the user has named a bound and
    // it was kept, no note about the size is printed.
    const Run bound = cli(job + QStringList{"--max-filings", "10571"});
    QCOMPARE(bound.exitCode, 0);
    QCOMPARE(bound.errText(), QString());
    QVERIFY(bound.outText().contains(QStringLiteral("filings 10571\n")));

    const Run written = cli(job);
    QCOMPARE(written.exitCode, 0);
    // The lines are counted in the file itself, and the note on stderr and the summary on stdout
    // must both give that number.
    const qsizetype lineCount = readBytes(folder.report()).count("\r\n");
    QVERIFY2(written.errText().contains(QStringLiteral("note: 10571 filings, more than 10000")) &&
                 written.errText().contains(QStringLiteral("has %1 lines").arg(lineCount)),
             qPrintable(written.errText()));
    QVERIFY(written.outText().contains(QStringLiteral("lines   %1\n").arg(lineCount)));
    QCOMPARE(cli(job + QStringList{"--quiet"}).errText(), QString());
}

void TestCli::interruptInTheSearch()
{
    // 20000 candidates: 400 million pairs, far more than the moment before
    // the interrupt takes; a π pad whose fixed R3 is 0 is searched over every
    // pair. An existing report stays as it was.
    Folder folder;
    // The settings name one series that the test makes itself, with values one ohm apart. Its size
    // decides how long the search runs, and so whether there is time to interrupt it.
    QVERIFY(folder.withSettings("[resisters]\r\nMAXDEF= 1\r\nNAME001= Dense\r\n[setting]\r\n"));
    QVERIFY(QDir(folder.dir.path()).mkpath(QStringLiteral("DATA")));
    QVERIFY(writeBytes(folder.path(QStringLiteral("DATA/Dense.txt")), denseSeries(20000)));
    // An earlier report is in place because a search that is stopped before writing must not
    // disturb it.
    QVERIFY(writeBytes(folder.report(), "the last report\r\n"));

    QProcess process;
    // MAXRES lies far above the last value, so the range excludes none of the 20000 candidates. R3
    // is set after TYPE, as the switch would copy R2 into it.
    process.start(QStringLiteral(OHMIX_CLI_BINARY),
                  {"search",     "--settings", folder.ini(), "--set",    "RESNAME=Dense", "--set",      "TYPE=pi",
                   "--set",      "R3=0",       "--set",      "ZIN=600",    "--set",      "ZOUT=600", "--set",         "ZTGT=600",   "--set",
                   "DIFFPER=10", "--set",      "ZPER=1",     "--set",    "FROM=0",        "--set",      "TO=100",
                   "--set",      "STEP=10",    "--set",      "MINRES=1", "--set",         "MAXRES=100M"});
    // The process number is valid once the process has started; asked for earlier it would be 0,
    // and a signal sent to 0 goes to the tests' own process group.
    QVERIFY(process.waitForStarted());
    // Polls until the handler is installed. While it waits the event loop runs, and a program that
    // ended too early would let the condition fail until the timeout.
    QTRY_VERIFY_WITH_TIMEOUT(catchesInterrupt(process.processId()), 20000);
    // The handler is in place before the search begins, so a short pause is added to let the pairs
    // be under way. If the signal came too soon, the message would not be the one about an
    // interrupted search.
    QThread::msleep(200);
    ::kill(pid_t(process.processId()), SIGINT);
    const Run run = finish(process);
    QVERIFY(!run.crashed);
    // By the convention of shells, a program stopped by a signal has the status 128 plus its
    // number, and SIGINT is 2. The program ends by itself with that status, hence no crash.
    QCOMPARE(run.exitCode, 130);
    QVERIFY2(run.errText().contains(QStringLiteral("処理中断: interrupted in the search after ")) &&
                 run.errText().contains(QStringLiteral(" of 400000000 pairs; no report was written")),
             qPrintable(run.errText()));
    QCOMPARE(readBytes(folder.report()), QByteArray("the last report\r\n"));
}

void TestCli::interruptInTheReport()
{
    // Every pair of 1000 candidates lies inside the impedance band
    // (500 %), so the report has hundreds of thousands of records; it is
    // stopped while they are written and keeps what it holds, without its
    // footer, as the window's Break leaves it.
    Folder folder;
    QVERIFY(folder.withSettings("[resisters]\r\nMAXDEF= 1\r\nNAME001= Dense\r\n[setting]\r\n"));
    QVERIFY(QDir(folder.dir.path()).mkpath(QStringLiteral("DATA")));
    // A thousand values make a million pairs: few enough for the search to finish soon, and with
    // enough records for the writing to take a while.
    QVERIFY(writeBytes(folder.path(QStringLiteral("DATA/Dense.txt")), denseSeries(1000)));

    QProcess process;
    process.start(QStringLiteral(OHMIX_CLI_BINARY),
                  {"search",     "--settings", folder.ini(), "--set",    "RESNAME=Dense", "--set",      "TYPE=pi",
                   "--set",      "R3=0",       "--set",      "ZIN=600",    "--set",      "ZOUT=600", "--set",         "ZTGT=600",   "--set",
                   "DIFFPER=20", "--set",      "ZPER=500",   "--set",    "FROM=0",        "--set",      "TO=100",
                   "--set",      "STEP=5",     "--set",      "MINRES=1", "--set",         "MAXRES=100M"});
    QVERIFY(process.waitForStarted());
    // The report grows in a draft beside result.txt, which has no report yet.
    const auto draftSize = [&folder] {
        const QFileInfoList drafts =
            QDir(folder.dir.path()).entryInfoList({QStringLiteral("result.txt.*")}, QDir::Files | QDir::Hidden);
        return drafts.isEmpty() ? qint64(0) : drafts.first().size();
    };
    // The second condition ends the wait as soon as the program stops by itself. The checks that
    // follow then fail at once and name the cause, instead of after a minute.
    QTRY_VERIFY_WITH_TIMEOUT(draftSize() > 0 || process.state() != QProcess::Running, 60000);
    QVERIFY(!QFile::exists(folder.report()));
    // The signal is useful only while the program is running, and finish() needs a process that
    // has not ended. If this fails the report was written faster than the test could react.
    QCOMPARE(process.state(), QProcess::Running);
    QVERIFY(process.processId() > 0);
    ::kill(pid_t(process.processId()), SIGINT);
    const Run run = finish(process);
    QVERIFY(!run.crashed);
    QCOMPARE(run.exitCode, 130);

    // The groups are the path, the lines written, the records not written and the total. They are
    // compared with the file below, so the message has to be correct and not just present.
    static const QRegularExpression said(QStringLiteral("処理中断: interrupted while writing the report; (.+) holds "
                                                        "its first (\\d+) lines without the footer, (\\d+) of (\\d+) "
                                                        "records not written \\(exit status 130\\)"));
    const QRegularExpressionMatch m = said.match(run.errText());
    QVERIFY2(m.hasMatch(), qPrintable(run.errText()));
    QCOMPARE(m.captured(1), folder.report());
    const QByteArray bytes = readBytes(folder.report());
    // The draft has been given the report's name and holds exactly the lines that the message
    // claims. Ending in CR LF means that no line was cut in the middle, even though the signal
    // came at an arbitrary moment.
    QCOMPARE(bytes.count("\r\n"), m.captured(2).toLongLong());
    QVERIFY(bytes.endsWith("\r\n")); // whole lines only, and no footer
    QVERIFY(!bytes.contains("Output by Ohmix.exe"));
    QVERIFY(m.captured(3).toLongLong() > 0);
    // The total less the records not written must be the number of records that can be read back
    // from the file.
    QCOMPARE(qsizetype(m.captured(4).toLongLong() - m.captured(3).toLongLong()), reportRecords(folder.report()).size());
}

void TestCli::boardFormats_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("first");    // the output's first line
    QTest::addColumn<QString>("contains"); // and a line it holds
    // A π pad between 600 ohms that the first three rows export in different formats. Each row
    // adds the one option whose effect its expected line shows: a package, a tolerance or a
    // source.
    const QStringList pi{u"analyse"_s, u"--type"_s, u"pi"_s, u"--r1"_s, u"2.97K"_s, u"--r2"_s, u"733.333"_s,
                         u"--r3"_s,    u"733.333"_s, u"--z"_s, u"600"_s};
    QTest::newRow("analyse kicad with a package")
        << (pi + QStringList{u"--package"_s, u"0603"_s, u"--format"_s, u"kicad"_s})
        << u"(kicad_sch (version 20211123) (generator ohmix)"_s
        << u"    (property \"Footprint\" \"Resistor_SMD:R_0603_1608Metric\" (id 2) (at 53.34 53.34 0) (effects (font (size 1.27 1.27)) hide))"_s;
    // Resistors of equal value share one line with their names and a quantity. The names contain a
    // comma and are therefore quoted. Columns for which nothing was given, here footprint and
    // power, stay empty.
    QTest::newRow("analyse bom with a tolerance")
        << (pi + QStringList{u"--tolerance"_s, u"1%"_s, u"--format"_s, u"bom"_s})
        << u"Designator,Quantity,Value,Ohms,Footprint,Tolerance,Power"_s << u"\"R2,R3\",2,733.333,733.333,,1%,"_s;
    QTest::newRow("analyse spice between source and load")
        << (pi + QStringList{u"--source"_s, u"50"_s, u"--format"_s, u"spice"_s})
        << u"* Ohmix: pi pad between 50 and 600 ohms"_s << u"RS src in 50"_s;
    // The T pad is designed and not typed in, so its values have 15 digits. Its two arms are equal
    // and come together in one line.
    QTest::newRow("design of two impedances, bom")
        << QStringList{u"design"_s, u"--type"_s, u"t"_s, u"--z"_s, u"600"_s, u"--gain"_s, u"-20"_s, u"--format"_s,
                       u"bom"_s}
        << u"Designator,Quantity,Value,Ohms,Footprint,Tolerance,Power"_s << u"\"R1,R2\",2,490.909090909091,490.909090909091,,,"_s;
    QTest::newRow("steps kicad")
        << QStringList{u"steps"_s, u"--type"_s, u"pi"_s, u"--steps"_s, u"1,2"_s, u"--format"_s, u"kicad"_s}
        << u"(kicad_sch (version 20211123) (generator ohmix)"_s << u"      (reference \"R203\") (unit 1)"_s;
    QTest::newRow("steps of H sections, kicad: each arm once per line")
        << QStringList{u"steps"_s, u"--type"_s, u"h"_s, u"--z"_s, u"600"_s, u"--steps"_s, u"1,2"_s, u"--format"_s,
                       u"kicad"_s}
        << u"(kicad_sch (version 20211123) (generator ohmix)"_s << u"      (reference \"R202_2\") (unit 1)"_s;
    // In the second line of the chain the nodes have names ending in n. The expected text stops
    // before the resistance, since the comparison is with the beginning of a line.
    QTest::newRow("steps of O sections, spice: the second line into the next section")
        << QStringList{u"steps"_s, u"--type"_s, u"o"_s, u"--steps"_s, u"1,2"_s, u"--format"_s, u"spice"_s}
        << u"* Ohmix: chain of 2 stages between 50 and 50 ohms, balanced"_s << u"R2_1.2 n1n outn "_s;
}

// The exports into the PCB tools print the pad's file; each holds what the
// tool reads first and a line of the pad's own.
void TestCli::boardFormats()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, first);
    QFETCH(QString, contains);
    const Run run = cli(arguments);
    QCOMPARE(run.errText(), QString());
    QCOMPARE(run.exitCode, 0);
    // The formats do not share one kind of line end: the parts list has CR LF. Both kinds are
    // accepted here so that one comparison works for every row.
    const QStringList lines = run.outText().split(QRegularExpression(u"\\r?\\n"_s));
    QCOMPARE(lines.value(0), first);
    bool found = false;
    // The line is compared from its start, so a row may leave out what follows, but its
    // indentation has to be exact.
    for (const QString &line : lines)
        found |= line.startsWith(contains);
    QVERIFY2(found, qPrintable(run.outText()));
}

// A search record's pad, as the report lists it (the example's second
// filing is the T of 560, 680 and 3K), on stdout beside the report.
void TestCli::searchRecordBoard()
{
    Folder folder;
    QVERIFY(folder.withSettingsFrom(kData + QStringLiteral("/cli/example.ini")));
    // Records are counted from 1 as the report lists them. The stdout of this run is the parts
    // list alone, without the usual summary, so that it can be redirected into a file.
    const Run run = cli({u"search"_s, u"--settings"_s, folder.ini(), u"--record"_s, u"2"_s, u"--format"_s, u"bom"_s});
    QCOMPARE(run.errText(), QString());
    QCOMPARE(run.outText(), u"Designator,Quantity,Value,Ohms,Footprint,Tolerance,Power\r\nR1,1,560,560,,,\r\n"
                            u"R2,1,680,680,,,\r\nR3,1,3k,3000,,,\r\n"_s);
    QVERIFY(QFileInfo(folder.report()).isFile());
    // The example has 9 records, so 10 is the first number that does not exist. The command line
    // is valid and just this result lacks the record, hence status 1, with nothing on stdout.
    const Run beyond = cli({u"search"_s, u"--settings"_s, folder.ini(), u"--record"_s, u"10"_s, u"--format"_s,
                            u"kicad"_s});
    QCOMPARE(beyond.exitCode, 1);
    QCOMPARE(beyond.out, QByteArray());
}

// --out goes through the checked layer: a full disk keeps the old file and
// says where and why.
void TestCli::boardOutFullDisk()
{
    // A file system of 64 KiB that can be filled up without harm. Where it cannot be set up, the
    // test is skipped with the reason and does not fail.
    SmallFilesystem fs(64 * 1024);
    if (!fs.ready())
        QSKIP(fs.skipReason());
    const QString path = fs.filePath(u"pad.kicad_sch"_s);
    QVERIFY(writeBytes(path, "old"));
    // Filled after the old file was written, so the old content is complete and there is no room
    // left for a new one.
    QVERIFY(fs.fill());
    const Run run = cli({u"analyse"_s, u"--type"_s, u"l"_s, u"--r1"_s, u"540"_s, u"--r2"_s, u"66.7"_s, u"--z"_s,
                         u"600"_s, u"--format"_s, u"kicad"_s, u"--out"_s, path});
    QCOMPARE(run.exitCode, 3);
    QCOMPARE(run.errText(), u"ohmix-cli analyse: %1 not written: ディスクの空き容量がありません\n"_s.arg(path));
    // The old content must still be there, which means that the new file was not written over it
    // in place.
    QCOMPARE(readBytes(path), QByteArray("old"));
}

void TestCli::reportFaults_data()
{
    // The reason is the part in brackets that follows the path in the message. The four rows cover
    // names that are no regular file and a disk without space.
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");

    QTest::newRow("a FIFO named result.txt") << "fifo" << "(通常のファイルではありません)";
    QTest::newRow("a folder named result.txt") << "folder" << "(ファイルではなくフォルダです)";
    QTest::newRow("a device as --out") << "device" << "(通常のファイルではありません)";
    QTest::newRow("a full disk") << "full" << "(ディスクの空き容量がありません)";
}

// The report is replaced whole or not at all: what held its name before a
// failure holds it after, and the search says why (status 3), at once.
void TestCli::reportFaults()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    Folder folder;
    QVERIFY(folder.withSettingsFrom(kData + QStringLiteral("/cli/example.ini")));
    // Made for each row, though only the last one writes to it; the others use the folder or a
    // device.
    SmallFilesystem fs(256 * 1024);
    QString report = folder.report();
    const QByteArray old = "the last report\r\n";
    if (fault == QStringLiteral("fifo")) {
        // A FIFO has a name like a file but no reader here, and opening it for writing would wait
        // for one. The program has to look at what it is before it opens it.
        QCOMPARE(::mkfifo(QFile::encodeName(report).constData(), 0600), 0);
    } else if (fault == QStringLiteral("folder")) {
        QVERIFY(QDir().mkdir(report));
    } else if (fault == QStringLiteral("device")) {
        report = QStringLiteral("/dev/null");
    } else {
        if (!fs.ready())
            QSKIP(fs.skipReason());
        report = fs.filePath(QStringLiteral("result.txt"));
        QVERIFY(writeBytes(report, old));
        // As in boardOutFullDisk the old report is written first and the space taken afterwards.
        QVERIFY(fs.fill());
    }

    const Run run = cli({"search", "--settings", folder.ini(), "--out", report});
    QVERIFY(!run.crashed); // a FIFO opened for writing would have held it
    QCOMPARE(run.exitCode, 3);
    QCOMPARE(run.errText(),
             QStringLiteral("ohmix-cli search: 結果ファイルを書き込めませんでした: %1 %2\n").arg(report, reason));
    const QFileInfo after(report);
    QVERIFY(after.exists());
    // On the full disk the old report must be unchanged. In the other rows there is no content to
    // compare, so the check is that the FIFO, folder or device is still what it was and has not
    // been replaced by a file.
    if (fault == QStringLiteral("full"))
        QCOMPARE(readBytes(report), old);
    else
        QVERIFY(!after.isFile());
    // A failed attempt must not leave its draft behind. The folder looked at is that of the
    // report, which for the full disk is the small file system.
    QCOMPARE(QDir(after.absolutePath()).entryList({QStringLiteral("result.txt.*")}, QDir::AllEntries | QDir::Hidden),
             QStringList());
}

// Two searches writing one report at the same time: the file is one of the
// two reports, whole, never a mix of them.
void TestCli::twoWritersAtOnce()
{
    Folder folder;
    QVERIFY(folder.withSettings("[resisters]\r\nMAXDEF= 1\r\nNAME001= Dense\r\n[setting]\r\n"));
    QVERIFY(QDir(folder.dir.path()).mkpath(QStringLiteral("DATA")));
    QVERIFY(writeBytes(folder.path(QStringLiteral("DATA/Dense.txt")), denseSeries(600)));
    // Every pair is filed (R3 of 0 is refused, Z tolerance 500 %): 360000
    // records against 90000 of the narrower range.
    const QStringList job{"search", "--settings", folder.ini(), "--quiet", "--set", "RESNAME=Dense", "--set",
                          "TYPE=pi", "--set", "R3=0", "--set", "ZIN=600", "--set", "ZOUT=600", "--set", "ZTGT=600",
                          "--set", "ZPER=500", "--set", "DIFFPER=20", "--set", "FROM=0", "--set", "TO=100", "--set",
                          "STEP=5", "--set", "MINRES=1", "--set"};
    // The shared list ends in --set, and each of these supplies the value for it. The path of the
    // report follows in the same way behind --out, so the pieces have to be joined in this order.
    const QStringList wide = job + QStringList{"MAXRES=100M", "--out"};
    const QStringList narrow = job + QStringList{"MAXRES=300", "--out"};
    QCOMPARE(cli(wide + QStringList{folder.path(QStringLiteral("wide.txt"))}).exitCode, 0);
    QCOMPARE(cli(narrow + QStringList{folder.path(QStringLiteral("narrow.txt"))}).exitCode, 0);
    const QByteArray wideReport = readBytes(folder.path(QStringLiteral("wide.txt")));
    const QByteArray narrowReport = readBytes(folder.path(QStringLiteral("narrow.txt")));
    // The two reports must differ clearly in size, or a mixture could not be told from a whole
    // one. More than a million bytes also makes the writing long enough for the two programs to
    // overlap.
    QVERIFY(wideReport.size() > 1000000 && narrowReport.size() < wideReport.size() / 2);

    // How the two runs overlap depends on timing, so the attempt is repeated. From the second
    // round on there is also an earlier report to be replaced.
    for (int round = 0; round < 3; ++round) {
        QProcess first;
        QProcess second;
        first.start(QStringLiteral(OHMIX_CLI_BINARY), wide + QStringList{folder.report()});
        second.start(QStringLiteral(OHMIX_CLI_BINARY), narrow + QStringList{folder.report()});
        // Waiting for one process at a time does not put them in sequence: both were started
        // before and the second goes on while the first is waited for.
        const Run one = finish(first);
        const Run two = finish(second);
        QCOMPARE(one.exitCode, 0);
        QCOMPARE(two.exitCode, 0);
        const QByteArray report = readBytes(folder.report());
        QVERIFY2(report == wideReport || report == narrowReport, qPrintable(QString::number(report.size())));
    }
    // The pattern matches the report and its drafts, and just one name may be found, so neither of
    // the programs has left a draft.
    QCOMPARE(QDir(folder.dir.path()).entryList({QStringLiteral("result.txt*")}, QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("result.txt")});
}

void TestCli::figures_data()
{
    // The pad is given twice, as arguments and as the core's type, and so are the terminations.
    // The two forms must describe the same thing, because the expected figures are computed from
    // the second and the program works from the first.
    QTest::addColumn<QStringList>("padArguments");
    QTest::addColumn<QStringList>("figureArguments");
    QTest::addColumn<Pad>("pad");
    QTest::addColumn<Terminations>("ends");
    QTest::addColumn<FigureAsk>("ask");

    // Resistances in the arguments use prefixes and those in the pads plain ohms; 2.97K and 2970
    // are the same resistor. The values are rounded, so that the pads are close to a match but not
    // exactly matched, except for the L.
    const QStringList l{"--type", "l", "--r1", "300", "--r2", "600", "--z", "600"};
    const Pad lPad = singlePartsPad(AttType::L, {300, 600});
    const QStringList pi{"--type", "pi", "--r1", "2.97K", "--r2", "733.333", "--r3", "733.333", "--z", "600"};
    const Pad piPad = singlePartsPad(AttType::Pi, {2970, 733.333, 733.333});
    const QStringList t{"--type", "t", "--r1", "491", "--r2", "491", "--r3", "121", "--zin", "600"};
    const Pad tPad = singlePartsPad(AttType::T, {491, 491, 121});
    const QStringList bt{"--type", "bt", "--r1", "5.4K", "--r2", "600", "--r3", "600", "--r4", "66.7", "-z", "600"};
    const Pad btPad = singlePartsPad(AttType::BridgedT, {5400, 600, 600, 66.7});

    FigureAsk match;
    match.match = true;
    QTest::newRow("match: L matched at its input, 360 ohms at its output")
        << l << QStringList{"--source", "600"} << lPad << Terminations{600, 600} << match;
    QTest::newRow("match: pi into a 1K load")
        << pi << QStringList{"--load", "1K"} << piPad << Terminations{600, 1000} << match;
    QTest::newRow("match: T from 50 ohms into 4.7K")
        << t << QStringList{"--source", "50", "--load", "4.7K"} << tPad << Terminations{50, 4700} << match;

    // No source or load is named here, so the match group is not expected even though a level was
    // given. It is --source or --load that asks for it.
    FigureAsk watt;
    watt.level = InputLevel{LevelKind::PowerW, 1};
    QTest::newRow("power: 1W into the pi, the default 1/4 W rating")
        << pi << QStringList{"--level", "1W"} << piPad << Terminations{600, 600} << watt;
    FigureAsk milli;
    milli.level = InputLevel{LevelKind::PowerMW, 500};
    milli.rating = {1.0 / 8, 0.5};
    QTest::newRow("power: 500mW into the T, 1/8 W derated to half")
        << t << QStringList{"--level", "500mW", "--rating", "1/8", "--derating", "0.5"} << tPad
        << Terminations{600, 600} << milli;
    // With an ideal voltage source the input side has no match to report, while the output side
    // does. The level counts as power into the pad and can be given without a source impedance.
    FigureAsk dBm;
    dBm.match = true;
    dBm.level = InputLevel{LevelKind::PowerDBm, -10};
    dBm.rating = {0.1, 1};
    QTest::newRow("power: -10dBm from an ideal source, the match of the output side alone")
        << l << QStringList{"--source", "0", "--level", "-10dBm", "--rating", "0.1"} << lPad << Terminations{0, 600}
        << dBm;
    FigureAsk volts;
    volts.level = InputLevel{LevelKind::InputVoltage, 2};
    volts.rating = {2, 1};
    QTest::newRow("power: 2V across the bridged-T's input, a 2 W rating")
        << bt << QStringList{"--level", "2V", "--rating", "2W"} << btPad << Terminations{600, 600} << volts;
    // Starts as a copy of the match request, since naming the load asks for that group too. The
    // source stays at 600 ohms, and the level is the source's open voltage, so about half of it
    // reaches the pad.
    FigureAsk emf = match;
    emf.level = InputLevel{LevelKind::SourceEmf, 2};
    QTest::newRow("power and match: 2Vemf into the L with a 150 ohm load")
        << l << QStringList{"--level", "2Vemf", "--load", "150"} << lPad << Terminations{600, 150} << emf;

    FigureAsk corners;
    corners.tolerance = 1;
    QTest::newRow("tolerance: the corners of 1%")
        << pi << QStringList{"--tolerance", "1%"} << piPad << Terminations{600, 600} << corners;
    FigureAsk normal;
    normal.tolerance = 5;
    normal.spread = true;
    normal.shape = SpreadShape::Normal;
    normal.samples = 2000;
    normal.seed = 7;
    QTest::newRow("tolerance: 5 percent, a normal spread of 2000, seed 7")
        << t << QStringList{"--tolerance", "5", "--spread", "normal", "--samples", "2000", "--seed", "7"} << tPad
        << Terminations{600, 600} << normal;
    // Naming a seed without a number of samples is enough to ask for the spread. The samples stay
    // at the default of 10000, which the JSON and CSV checks then expect.
    FigureAsk seeded;
    seeded.tolerance = 0.5;
    seeded.spread = true;
    seeded.seed = 42;
    QTest::newRow("tolerance: a seed alone asks for the spread of 10000")
        << bt << QStringList{"--tolerance", "0.5%", "--seed", "42"} << btPad << Terminations{600, 600} << seeded;

    // Names the samples alone, so the shape is uniform and the seed 1. It is the row in which the
    // groups appear together, and shows that one does not displace another.
    FigureAsk all;
    all.match = true;
    all.level = InputLevel{LevelKind::PowerW, 0.1};
    all.tolerance = 2;
    all.spread = true;
    all.samples = 500;
    QTest::newRow("every group, 300 ohms to 150")
        << pi
        << QStringList{"--source", "300", "--load", "150", "--level", "0.1W", "--tolerance", "2%", "--samples", "500"}
        << piPad << Terminations{300, 150} << all;
}

void TestCli::figures()
{
    // The figures are the core's for the same pad and terminations: text
    // as the program formats them, JSON in full, CSV with 15 digits.
    QFETCH(QStringList, padArguments);
    QFETCH(QStringList, figureArguments);
    QFETCH(Pad, pad);
    QFETCH(Terminations, ends);
    QFETCH(FigureAsk, ask);
    const QStringList plain = QStringList{"analyse"} + padArguments;
    const QStringList arguments = plain + figureArguments;

    // The match is computed for each row, wanted or not. The other three are left empty when they
    // are not asked for, which spares the samples of a spread that nobody reads.
    const auto m = padMatch(at(pad, ends));
    const auto p = ask.level ? padPower(at(pad, ends), *ask.level, ask.rating) : FigureResult<PowerFigures>{};
    const auto c = ask.tolerance ? toleranceCorners(at(pad, ends), *ask.tolerance) : FigureResult<CornerRanges>{};
    const auto s = ask.spread ? toleranceSpread(at(pad, ends), *ask.tolerance, ask.shape, ask.samples, ask.seed)
                              : FigureResult<SpreadFigures>{};
    // Makes sure that the results used below exist. Each is dereferenced later under the same
    // condition, so a core function that refuses the pad fails here and not as an access to an
    // empty result.
    QVERIFY(!ask.match || m);
    QVERIFY(!ask.level || p);
    QVERIFY(!ask.tolerance || c);
    QVERIFY(!ask.spread || s);

    const Run text = cli(arguments);
    QCOMPARE(text.exitCode, 0);
    QCOMPARE(text.errText(), QString());
    const QString out = text.outText();
    // The labels first, exactly as without the figures.
    QVERIFY(out.startsWith(cli(plain).outText()));
    // The titles are looked for whether they are wanted or not, so a group that appears without
    // having been asked for fails too.
    QCOMPARE(out.contains(QStringLiteral("\nmatch (")), ask.match);
    QCOMPARE(out.contains(QStringLiteral("\npower (")), ask.level.has_value());
    QCOMPARE(out.contains(QStringLiteral("\ntolerance (")), ask.tolerance.has_value());
    QCOMPARE(out.contains(QStringLiteral("\nspread (")), ask.spread);
    QStringList expected;
    if (ask.match) {
        // An ideal source reflects everything: no input lines.
        QCOMPARE(out.contains(QStringLiteral("\n  input Z ")), ends.source > 0);
        QCOMPARE(out.contains(QStringLiteral("\n  input RL ")), ends.source > 0);
        // A source of 0 ohms has no input match and the core leaves that part empty. When there is
        // one, the return loss may still be missing: that is the exact match, for which the text
        // says "perfect".
        if (m->input)
            expected << figureLine("input Z", shown(m->input->impedance, "Ω"))
                     << figureLine("input RL",
                                   m->input->returnLossDb ? shown(*m->input->returnLossDb, "dB") : "perfect");
        expected << figureLine("output Γ", shown(m->output.reflection))
                 << figureLine("output VSWR", shown(m->output.vswr))
                 << figureLine("insertion loss", shown(m->insertionLossDb, "dB"))
                 << figureLine("power loss", shown(m->powerLossDb, "dB"))
                 << figureLine("image Zout", shown(m->imageOut, "Ω"));
    }
    if (ask.level) {
        // The core gives the share as a fraction of the power allowed, and the text shows percent,
        // so 2 becomes 200 %. Resistors are counted from 0 in the core and from 1 in the output.
        for (int i = 0; i < p->count; ++i) {
            const ResistorPower &r = p->resistors[std::size_t(i)];
            expected << figureLine(QStringLiteral("R%1").arg(i + 1),
                                   shown(r.voltage, "V") + "  " + shown(r.current, "A") + "  " + shown(r.power, "W") +
                                       "  " + shown(100 * r.share, "%"));
        }
        expected << figureLine("input", shown(p->inputVoltage, "V") + "  " + shown(p->inputCurrent, "A") + "  " +
                                            shown(p->inputPower, "W"))
                 << figureLine("pad", shown(p->padPower, "W"))
                 << figureLine("worst", QStringLiteral("R%1").arg(p->worst + 1) + (p->overloaded ? " overloaded" : ""));
    }
    if (ask.tolerance) {
        // For the bridged-T the range of the power loss carries a remark that it comes from the
        // corners. The other types have none, and the JSON says the same with a flag that is
        // checked below.
        expected << figureLine("voltage loss",
                               shown(c->voltageLossDb.low, "dB") + " .. " + shown(c->voltageLossDb.high, "dB"))
                 << figureLine("power loss", shown(c->powerLossDb.low, "dB") + " .. " + shown(c->powerLossDb.high, "dB") +
                                                 (pad.type == AttType::BridgedT ? "  (corners)" : ""))
                 << figureLine("Zout", shown(c->zout.low, "Ω") + " .. " + shown(c->zout.high, "Ω"));
        // No dB figure of the group is plain "loss".
        QVERIFY2(!out.contains(QStringLiteral("\n  loss ")), qPrintable(out));
    }
    if (ask.spread) {
        expected << figureLine(
            "Zin", QStringLiteral("mean %1  sd %2  %3 .. %4")
                       .arg(shown(s->zin.mean, "Ω"), shown(s->zin.deviation, "Ω"), shown(s->zin.low, "Ω"), shown(s->zin.high, "Ω")));
    }
    // The line feed in front ties each expected line to the start of a line. The order of the
    // lines is not checked, and the complete output is shown when one is missing.
    for (const QString &line : expected)
        QVERIFY2(out.contains(u'\n' + line), qPrintable(line + u'\n' + out));

    const QJsonObject json = readJson(cli(arguments + QStringList{"--format", "json"}).out);
    // The labels must be those of a run without figures, so asking for more does not change what
    // was there before.
    QCOMPARE(json["labels"], readJson(cli(plain + QStringList{"--format", "json"}).out)["labels"]);
    QCOMPARE(json.contains("match"), ask.match);
    QCOMPARE(json.contains("power"), ask.level.has_value());
    QCOMPARE(json.contains("tolerance"), ask.tolerance.has_value());
    if (ask.match) {
        const QJsonObject jm = json["match"].toObject();
        QCOMPARE(jm["source"].toDouble(), ends.source);
        QCOMPARE(jm["load"].toDouble(), ends.load);
        QCOMPARE(jm["input"].isNull(), !m->input);
        if (m->input) {
            const QJsonObject input = jm["input"].toObject();
            QVERIFY(sameNumber(input["impedance"].toDouble(), m->input->impedance));
            QVERIFY(sameNumber(input["reflection"].toDouble(), m->input->reflection));
            // A missing return loss is null in JSON and an empty cell in the CSV, so that a reader
            // does not take it for a loss of 0 dB.
            QCOMPARE(input["return_loss_db"].isNull(), !m->input->returnLossDb);
        }
        QVERIFY(sameNumber(jm["output"]["vswr"].toDouble(), m->output.vswr));
        QVERIFY(sameNumber(jm["insertion_loss_db"].toDouble(), m->insertionLossDb));
        QVERIFY(sameNumber(jm["matched_loss_db"].toDouble(), m->matchedLossDb));
        QVERIFY(sameNumber(jm["image_in"].toDouble(), m->imageIn));
    }
    if (ask.level) {
        const QJsonObject jp = json["power"].toObject();
        const QJsonArray resistors = jp["resistors"].toArray();
        QCOMPARE(resistors.size(), p->count);
        for (int i = 0; i < p->count; ++i) {
            const QJsonObject r = resistors[i].toObject();
            QCOMPARE(r["name"].toString(), QStringLiteral("R%1").arg(i + 1));
            QVERIFY(sameNumber(r["power"].toDouble(), p->resistors[std::size_t(i)].power));
            QVERIFY(sameNumber(r["share"].toDouble(), p->resistors[std::size_t(i)].share));
        }
        QCOMPARE(jp["level"].toDouble(), ask.level->value);
        QCOMPARE(jp["rating_w"].toDouble(), ask.rating.watts);
        QCOMPARE(jp["derating"].toDouble(), ask.rating.derating);
        QVERIFY(sameNumber(jp["allowed_w"].toDouble(), p->allowed));
        QVERIFY(sameNumber(jp["source_emf"].toDouble(), p->sourceEmf));
        QVERIFY(sameNumber(jp["load_power"].toDouble(), p->loadPower));
        QCOMPARE(jp["overloaded"].toBool(), p->overloaded);
        QCOMPARE(jp["worst"].toString(), QStringLiteral("R%1").arg(p->worst + 1));
    }
    if (ask.tolerance) {
        const QJsonObject jt = json["tolerance"].toObject();
        QCOMPARE(jt["percent"].toDouble(), *ask.tolerance);
        QVERIFY(sameNumber(jt["corners"]["zin"]["low"].toDouble(), c->zin.low));
        QVERIFY(sameNumber(jt["corners"]["voltage_loss_db"]["high"].toDouble(), c->voltageLossDb.high));
        QVERIFY(sameNumber(jt["corners"]["power_loss_db"]["low"].toDouble(), c->powerLossDb.low));
        QCOMPARE(jt["corners"]["power_loss_from_corners"].toBool(), pad.type == AttType::BridgedT);
        QVERIFY(!jt["corners"].toObject().contains("loss_db"));
        QCOMPARE(jt.contains("spread"), ask.spread);
        if (ask.spread) {
            const QJsonObject js = jt["spread"].toObject();
            QCOMPARE(js["samples"].toInt(), ask.samples);
            // JSON numbers are doubles, so the seed is compared as one. The rows use small seeds,
            // and the program accepts none that a double could not hold.
            QCOMPARE(js["seed"].toDouble(), double(ask.seed));
            QCOMPARE(js["shape"].toString(), ask.shape == SpreadShape::Normal ? "normal" : "uniform");
            QVERIFY(sameNumber(js["power_loss_db"]["mean"].toDouble(), s->powerLossDb.mean));
            QVERIFY(sameNumber(js["zout"]["deviation"].toDouble(), s->zout.deviation));
        }
    }

    const QList<QStringList> csv = readCsv(cli(arguments + QStringList{"--format", "csv"}).outText());
    const QList<QStringList> plainCsv = readCsv(cli(plain + QStringList{"--format", "csv"}).outText());
    QCOMPARE(csv.size(), 2);
    // The columns of a run without figures come first and unchanged, and the figures follow them.
    // A reader that goes by position therefore finds the old columns where they were.
    QCOMPARE(csv[0].mid(0, plainCsv[0].size()), plainCsv[0]);
    QCOMPARE(csv[1].mid(0, plainCsv[1].size()), plainCsv[1]);
    const QHash<QString, QString> field = csvByName(csv);
    QVERIFY(!field.isEmpty());
    // Group names are prefixes of the column names. Each is checked for being present exactly when
    // the group was asked for.
    for (const char *group : {"match_", "power_", "tolerance_"}) {
        const bool wanted = QByteArray(group) == "match_"   ? ask.match
                            : QByteArray(group) == "power_" ? ask.level.has_value()
                                                            : ask.tolerance.has_value();
        QCOMPARE(std::any_of(csv[0].begin(), csv[0].end(),
                             [group](const QString &name) { return name.startsWith(QLatin1StringView(group)); }),
                 wanted);
    }
    if (ask.match) {
        QCOMPARE(field["match_output_impedance"], NumberText(m->output.impedance));
        QCOMPARE(field["match_input_return_loss_db"],
                 m->input && m->input->returnLossDb ? NumberText(*m->input->returnLossDb) : QString());
        QCOMPARE(field["match_power_loss_db"], NumberText(m->powerLossDb));
    }
    if (ask.level) {
        // The last resistor of the pad is taken, whose number depends on the type: r2 for the L
        // pad, r4 for the bridged-T. Its index in the core is one less than its number in the
        // column name.
        QCOMPARE(field[QStringLiteral("power_resistors_r%1_voltage").arg(p->count)],
                 NumberText(p->resistors[std::size_t(p->count - 1)].voltage));
        QCOMPARE(field["power_input_power"], NumberText(p->inputPower));
        QCOMPARE(field["power_overloaded"], p->overloaded ? "true" : "false");
    }
    if (ask.tolerance)
        QCOMPARE(field["tolerance_corners_zout_high"], NumberText(c->zout.high));
    if (ask.spread) {
        QCOMPARE(field["tolerance_spread_voltage_loss_db_low"], NumberText(s->voltageLossDb.low));
        QCOMPARE(field["tolerance_spread_samples"], QString::number(ask.samples));
    }
}

void TestCli::powerByHand()
{
    // L pad R1 300, R2 600 between 600 and 600: Zin = 300 + 600 || 600 = 600,
    // Zout = 600 || (300 + 600) = 360. At 1 W into the pad, Vin = √600 V,
    // Iin = 1/√600 A; R1 takes Iin²·300 = 0.5 W, the output Iin·300 = √150 V
    // across R2 and the load, 0.25 W each. Rated 1/4 W at half: R1 four
    // times, R2 twice the 0.125 W allowed.
    const QStringList pad{"analyse", "--type", "l", "--r1", "300", "--r2", "600", "--z", "600"};
    // The values are compared with results worked out on paper and not with the core's, so an
    // error that the core and the program share would be found here.
    const Run run = cli(pad + QStringList{"--source", "600", "--level", "1W", "--rating", "1/4", "--derating", "0.5",
                                          "--format", "json"});
    QCOMPARE(run.exitCode, 0);
    const QJsonObject json = readJson(run.out);
    const QJsonObject power = json["power"].toObject();
    QVERIFY(qAbs(power["input_voltage"].toDouble() - std::sqrt(600.0)) < 1e-9);
    // The pad's input equals the source impedance, so half of the source's open voltage drops
    // inside the source and the EMF is twice the input voltage.
    QVERIFY(qAbs(power["source_emf"].toDouble() - 2 * std::sqrt(600.0)) < 1e-9);
    QVERIFY(qAbs(power["resistors"][0]["power"].toDouble() - 0.5) < 1e-12);
    QVERIFY(qAbs(power["resistors"][1]["power"].toDouble() - 0.25) < 1e-12);
    QVERIFY(qAbs(power["resistors"][0]["share"].toDouble() - 4) < 1e-12);
    QVERIFY(qAbs(power["load_power"].toDouble() - 0.25) < 1e-12);
    // The pad keeps 0.5 W in R1 and 0.25 W in R2. With the 0.25 W of the load this adds up to the
    // 1 W that goes in.
    QVERIFY(qAbs(power["pad_power"].toDouble() - 0.75) < 1e-12);
    QCOMPARE(power["allowed_w"].toDouble(), 0.125);
    QCOMPARE(power["worst"].toString(), QStringLiteral("R1"));
    QVERIFY(power["overloaded"].toBool());
    // Matched at the input: no finite return loss; at the output Γ = (360 -
    // 600) / 960 = -1/4, return loss 20·log10 4, VSWR 5/3. The load gets a
    // quarter of the power: 10·log10 4 dB, as its voltage, half of the
    // source's straight into it, is halved again.
    const QJsonObject match = json["match"].toObject();
    QVERIFY(match["input"]["return_loss_db"].isNull());
    QVERIFY(qAbs(match["output"]["impedance"].toDouble() - 360) < 1e-9);
    QVERIFY(qAbs(match["output"]["reflection"].toDouble() + 0.25) < 1e-12);
    QVERIFY(qAbs(match["output"]["return_loss_db"].toDouble() - 20 * std::log10(4.0)) < 1e-9);
    QVERIFY(qAbs(match["output"]["vswr"].toDouble() - 5.0 / 3) < 1e-12);
    QVERIFY(qAbs(match["power_loss_db"].toDouble() - 10 * std::log10(4.0)) < 1e-9);
    QVERIFY(qAbs(match["insertion_loss_db"].toDouble() - 10 * std::log10(4.0)) < 1e-9);

    // The same level in every unit: 1 W is 1000 mW and 30 dBm; with the
    // source matched it takes an EMF of 2·√600 V and √600 V across the input.
    const QString emf = QString::number(2 * std::sqrt(600.0), 'g', 17);
    const QString across = QString::number(std::sqrt(600.0), 'g', 17);
    // The four levels describe one operating point, so the powers must be the same for each. The
    // last one has a blank before its unit, which has to be accepted.
    for (const QString &level : {QStringLiteral("1000mW"), QStringLiteral("30dBm"), emf + "Vemf", across + " V"}) {
        const QJsonObject other = readJson(cli(pad + QStringList{"--source", "600", "--level", level, "--rating", "1/4",
                                                                 "--derating", "0.5", "--format", "json"})
                                               .out)["power"]
                                      .toObject();
        QVERIFY2(qAbs(other["input_power"].toDouble() - 1) < 1e-9, qPrintable(level));
        QVERIFY2(qAbs(other["resistors"][0]["power"].toDouble() - 0.5) < 1e-9, qPrintable(level));
    }
    const Run text = cli(pad + QStringList{"--source", "600"});
    QVERIFY2(text.outText().contains("\n  input RL         perfect\n"), qPrintable(text.outText()));
}

void TestCli::designUnequal_data()
{
    // The same resistors appear three times: as numbers worked out by hand, as JSON texts of up to
    // 15 digits and as the text output's six digits. An unequal design rounds its text output, in
    // contrast to the equal one, which design() compares with all its digits.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<double>>("ohms"); // by hand
    QTest::addColumn<QStringList>("texts");  // those ohms in the window's resistance texts
    QTest::addColumn<double>("loss");        // dB
    QTest::addColumn<QString>("design");
    QTest::addColumn<QStringList>("shownTexts"); // the text output's, rounded to six digits

    // 600 to 150 ohms at 20 dB, K = 100. pi: R1 = (K - 1)/2·√(Z1·Z2/K) =
    // 49.5·30 = 1485, the shunts 1 / ((K + 1)/(Z (K - 1)) - 1/R1): 59400/61 at
    // the input, 14850/91 at the output. T: R3 = 2√(K·Z1·Z2)/(K - 1) =
    // 6000/99, R1 = Z1 (K + 1)/(K - 1) - R3 = 54600/99, R2 = 9150/99.
    QTest::newRow("pi 600 to 150, 20 dB")
        << QStringList{"--type", "pi", "--z", "600", "--zout", "150", "--gain", "-20"}
        << QList<double>{1485, 59400.0 / 61, 14850.0 / 91}
        << QStringList{"1.485KΩ", "973.770491803279Ω", "163.186813186813Ω"} << 20.0 << "unequal"
        << QStringList{"1.485KΩ", "973.77Ω", "163.187Ω"};
    QTest::newRow("T 600 to 150, 20 dB, --zin")
        << QStringList{"--type", "t", "--zin", "600", "--zout", "150", "--gain", "-20"}
        << QList<double>{54600.0 / 99, 9150.0 / 99, 6000.0 / 99}
        << QStringList{"551.515151515152Ω", "92.4242424242424Ω", "60.6060606060606Ω"} << 20.0 << "unequal"
        << QStringList{"551.515Ω", "92.4242Ω", "60.6061Ω"};
    // The minimum-loss L: R1 = √(Z1 (Z1 - Z2)) = 300√3, R2 = Z2/√(1 - Z2/Z1)
    // = 100√3; its loss 20·log10(√4 + √3).
    QTest::newRow("minimum-loss L 600 to 150") << QStringList{"--type", "l", "--z", "600", "--zout", "150"}
                                               << QList<double>{300 * std::sqrt(3.0), 100 * std::sqrt(3.0)}
                                               << QStringList{"519.615242270663Ω", "173.205080756888Ω"}
                                               << 20 * std::log10(2 + std::sqrt(3.0)) << "minimum-loss"
                                               << QStringList{"519.615Ω", "173.205Ω"};
}

void TestCli::designUnequal()
{
    // The output is compared in three formats, and the resistors are then put into a pad and
    // analysed. That last step tests the design by its purpose and does not depend on the formulas
    // used for the expected values.
    QFETCH(QStringList, arguments);
    QFETCH(QList<double>, ohms);
    QFETCH(QStringList, texts);
    QFETCH(double, loss);
    QFETCH(QString, design);
    QFETCH(QStringList, shownTexts);
    arguments.prepend(QStringLiteral("design"));

    const Run text = cli(arguments);
    QCOMPARE(text.exitCode, 0);
    QCOMPARE(text.errText(), QString());
    QStringList expected;
    for (qsizetype i = 0; i < shownTexts.size(); ++i)
        expected << QStringLiteral("R%1 %2").arg(i + 1).arg(shownTexts[i]);
    // The loss is printed for unequal designs because it is a power loss, which differs from the
    // voltage ratio once the impedances do. The line about the ends is added for the minimum-loss
    // L, which is not symmetrical and can be put in the wrong way round.
    expected << QStringLiteral("power loss %1").arg(shown(loss, "dB"));
    if (design == QStringLiteral("minimum-loss"))
        expected << QStringLiteral("ends R1 from the input (600 Ω), R2 across the output (150 Ω)");
    QCOMPARE(text.outText(), lines(expected));

    const QJsonObject json = readJson(cli(arguments + QStringList{"--format", "json"}).out);
    QCOMPARE(json["design"].toString(), design);
    QVERIFY(qAbs(json["power_loss_db"].toDouble() - loss) < 1e-12);
    QVERIFY(!json.contains("loss_db"));
    // The gain is the loss with its sign reversed. For the minimum-loss pad none was given, so the
    // value reported is the one that results.
    QVERIFY(qAbs(json["gain"].toDouble() + loss) < 1e-12);
    QCOMPARE(json["z"].toDouble(), 600.0);
    QCOMPARE(json["zout"].toDouble(), 150.0);
    const QJsonArray values = json["resistors"].toArray();
    QCOMPARE(values.size(), ohms.size());
    Pad pad;
    // With the command put in front, the type is the third argument. The rows must therefore keep
    // --type and its value at their beginning.
    pad.type = *typeOf(arguments[2]);
    for (qsizetype i = 0; i < ohms.size(); ++i) {
        QCOMPARE(values[i]["text"].toString(), texts[i]);
        // The ohms from the JSON are used for the pad and not the expected ones, so that the
        // analysis below judges what the program has designed.
        const double r = values[i]["ohms"].toDouble();
        QVERIFY2(qAbs(r - ohms[i]) <= 1e-12 * ohms[i], qPrintable(texts[i]));
        pad.r[std::size_t(i)] = singlePart(r);
    }
    // What the design promises: each end sees its own impedance, the load
    // gets the loss asked for.
    const auto m = padMatch(at(pad, {600, 150}));
    QVERIFY(m);
    QVERIFY(qAbs(m->input->impedance - 600) < 1e-9);
    QVERIFY(qAbs(m->output.impedance - 150) < 1e-9);
    QVERIFY(qAbs(m->powerLossDb - loss) < 1e-9);

    const QHash<QString, QString> field = csvByName(readCsv(cli(arguments + QStringList{"--format", "csv"}).outText()));
    QCOMPARE(field["design"], design);
    QCOMPARE(field["power_loss_db"], NumberText(json["power_loss_db"].toDouble()));
    QCOMPARE(field["r1"], texts[0]);
    QCOMPARE(field["r2_ohms"], NumberText(values[1]["ohms"].toDouble()));
    // A pad without R4 has nothing to show in that column. A lookup of a name that is missing
    // would give the same empty text.
    QCOMPARE(field["r4"], QString());
}

void TestCli::designFigures()
{
    // The minimum-loss L from 50 up to 75 is the 75-to-50 pad turned round:
    // R1 = √(75·25) = 43.30 on the 75 Ω side, R2 = 50·√(75/25) = 86.60
    // across the 50 Ω input.
    const QStringList up{"design", "--type", "l", "--z", "50", "--zout", "75"};
    const Run text = cli(up);
    QCOMPARE(text.exitCode, 0);
    QCOMPARE(text.outText(), lines({"R1 43.3013Ω", "R2 86.6025Ω", "power loss 5.7195 dB",
                                    "ends R2 across the input (50 Ω), R1 to the output (75 Ω)"}));
    const QJsonObject json = readJson(cli(up + QStringList{"--format", "json"}).out);
    QCOMPARE(json["shunt_across"].toString(), QStringLiteral("input"));
    // As drawn (R1 in, R2 across the output) it sits with its 75 Ω end first.
    const auto m = padMatch(singlePartsPad(
        AttType::L, {json["resistors"][0]["ohms"].toDouble(), json["resistors"][1]["ohms"].toDouble()}, {75, 50}));
    QVERIFY(m);
    QVERIFY(qAbs(m->input->impedance - 75) < 1e-9);
    QVERIFY(qAbs(m->output.impedance - 50) < 1e-9);

    // The ohms of a design are the designed values, not those of the cut
    // texts: the 1 dB π's shunts (N = 10^(1/20)) are 600·(N + 1)/(N − 1).
    const double n = std::pow(10.0, 1.0 / 20);
    const QJsonObject pi = readJson(cli({"design", "--type", "pi", "--z", "600", "--gain", "-1", "--format", "json"}).out);
    QCOMPARE(pi["resistors"][1]["text"].toString(), QStringLiteral("10.43KΩ"));
    QVERIFY(qAbs(pi["resistors"][1]["ohms"].toDouble() - 600 * (n + 1) / (n - 1)) < 1e-9);
    const QHash<QString, QString> field =
        csvByName(readCsv(cli({"design", "--type", "pi", "--z", "600", "--gain", "-1", "--format", "csv"}).outText()));
    QVERIFY(qAbs(field["r2_ohms"].toDouble() - 600 * (n + 1) / (n - 1)) < 1e-9);
}

// Figures near 1e154 Ω, whose squares pass double: every figure printed is
// a number, in text and in CSV.
void TestCli::hugeFigures()
{
    // R2 stands in series with the output, so Zout is practically R2 itself. The spread has to be
    // computed from values whose squares reach the end of a double's range.
    const QStringList arguments{"analyse", "--type", "t", "--r1", "100", "--r2", "1e154", "--r3", "100",
                                "--z",     "600",    "--tolerance", "5", "--samples", "1000"};
    const Run text = cli(arguments);
    QCOMPARE(text.exitCode, 0);
    QVERIFY2(!text.outText().contains(QStringLiteral("inf")) && !text.outText().contains(QStringLiteral("nan")),
             qPrintable(text.outText()));
    const QHash<QString, QString> field = csvByName(readCsv(cli(arguments + QStringList{"--format", "csv"}).outText()));
    // A uniform distribution over plus and minus 5 % has a standard deviation of 5 %/√3, about 2.9
    // %. A thousand samples estimate it to within a few percent, and the check allows 10. The
    // ratio is formed, so no square of these values is needed here.
    const double sd = field["tolerance_spread_zout_deviation"].toDouble();
    // Zout ≈ R2 uniform within ±5 %: σ ≈ 1e154·0.05/√3.
    QVERIFY2(qAbs(sd / (1e154 * 0.05 / std::sqrt(3.0)) - 1) < 0.1, qPrintable(field["tolerance_spread_zout_deviation"]));
    // A value that is not finite gives an empty cell and not the word inf or nan, which a
    // spreadsheet would take for text.
    QCOMPARE(csvNumber(INFINITY), QString());
    QCOMPARE(csvNumber(NAN), QString());
}

// A series with no value between MINRES and MAXRES: the report is the
// window's (an empty list, every target unmatched), and the search says it
// had nothing to try (status 1).
void TestCli::noCandidates()
{
    Folder folder;
    QVERIFY(folder.withSettingsFrom(kData + QStringLiteral("/cli/example.ini")));
    // The range lies between two neighbouring values of the series, 1.1 and 1.2 ohms, and contains
    // neither. The bounds themselves are valid, so the search starts and finds nothing to try.
    const Run run = cli({"search", "--settings", folder.ini(), "--set", "MINRES=1.11", "--set", "MAXRES=1.19"});
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.errText().startsWith(QStringLiteral("ohmix-cli search: no candidate values: ")), qPrintable(run.errText()));
    // The message names the report, because in spite of status 1 one has been written. The two
    // checks below look into it.
    QVERIFY(run.errText().contains(folder.report()));
    const QStringList lines = decodedReport(folder.report()).split(QStringLiteral("\r\n"));
    // Where the example lists its 18 values there is an empty line here, and the rule that closes
    // this part follows at once. value() returns an empty text for a line that does not exist, so
    // the rule on the next line is what proves that the list was reached.
    QCOMPARE(lines.value(18), QString()); // the empty candidate list
    QCOMPARE(lines.value(19), QString(91, u'-'));
}

void TestCli::figureHelp()
{
    // The figure options are checked here, apart from help(). The list also holds examples of
    // values, a rating as a fraction and levels with their units, since the option names do not
    // explain how those are written.
    const QString analyse = cli({"analyse", "--help"}).outText();
    for (const char *name : {"--source", "--load", "--level", "--rating", "--derating", "--tolerance", "--samples",
                             "--seed", "--spread", "1/16", "30dBm", "2Vemf", "uniform|normal"})
        QVERIFY2(analyse.contains(QLatin1StringView(name)), name);
    const QString design = cli({"design", "--help"}).outText();
    // The help has to say which loss is meant, as the ratio of powers and that of voltages differ
    // between unequal impedances.
    QVERIFY(design.contains("10*log10(Pin/PL)"));
    QVERIFY(design.contains("minimum-loss L"));

    // An output impedance equal to the input one keeps the dialog's design.
    const QStringList dialog{"design", "--type", "l", "--z", "600", "--gain", "-20"};
    // An output impedance that equals the input one must not lead to the unequal design with its
    // shorter texts and extra lines. The outputs are compared byte for byte, and the second check
    // shows that they are the full 15 digits.
    QCOMPARE(cli(dialog + QStringList{"--zout", "600"}).out, cli(dialog).out);
    QCOMPARE(cli(dialog).outText(), lines({"R1 540Ω", "R2 66.6666666666667Ω"}));
}

// Runs the tests with a QCoreApplication, so no display is needed. The class is declared in this
// source file, and the moc output has to be included behind it for the slots to be found.
QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
