// ohmix-cli through the real executable: the texts of design and analyse
// against the windows' texts, every exit status, JSON and CSV read back, the
// report byte for byte against the worked example and against the core's
// job for the same fields, and Ctrl-C in both long phases of a search. The
// main window's fields without the window (MainFields), which the program
// reads its settings into, are checked against the window's loading rules.

#include "network/topology.h"
#include "search/autocalc.h"
#include "search/searchhost.h"
#include "search/searchjob.h"
#include "settings/catalogue.h"
#include "settings/inidocument.h"
#include "settings/mainfields.h"
#include "settings/textencoding.h"
#include "testfiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <csignal>

namespace {

constexpr int kTimeoutMs = 120000;
const QString kData = QStringLiteral(OHMIX_TEST_DATA);
const QString kDefaultSeries = QStringLiteral("E-24 (default)");

struct Run
{
    int exitCode = -1;
    bool crashed = false;
    QByteArray out;
    QByteArray err;
    QString outText() const { return QString::fromUtf8(out); }
    QString errText() const { return QString::fromUtf8(err); }
};

Run finish(QProcess &process)
{
    Run run;
    if (!process.waitForFinished(kTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.crashed = true;
    }
    run.crashed = run.crashed || process.exitStatus() != QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

Run cli(const QStringList &arguments, const QString &program = QStringLiteral(OHMIX_CLI_BINARY))
{
    QProcess process;
    process.start(program, arguments);
    return finish(process);
}

// Several lines of text joined, each with its LF.
QString lines(const QStringList &list)
{
    return list.join(u'\n') + u'\n';
}

// RFC 4180, as a program reading the output would: quoted fields with
// doubled quotes, CR LF between records.
QList<QStringList> readCsv(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"' && i + 1 < text.size() && text[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            row << field;
            field.clear();
        } else if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') {
            row << field;
            rows << row;
            row.clear();
            field.clear();
            ++i;
        } else {
            field += c;
        }
    }
    if (!field.isEmpty() || !row.isEmpty())
        rows << (row << field);
    return rows;
}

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

bool sameNumber(double a, double b)
{
    return a == b || qAbs(a - b) <= 1e-12 * qMax(qAbs(a), qAbs(b));
}

// A number printed with d decimals, floored (the labels) or rounded (the
// report's columns), against the full value.
bool floorOf(const QString &shown, double value)
{
    const qsizetype point = shown.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(shown.size() - point - 1);
    const double step = std::pow(10.0, -decimals);
    const double label = shown.toDouble();
    return label <= value + 1e-9 * qMax(1.0, qAbs(value)) && value < label + step;
}

bool roundOf(const QString &shown, double value)
{
    const qsizetype point = shown.indexOf(u'.');
    const int decimals = point < 0 ? 0 : int(shown.size() - point - 1);
    return qAbs(shown.toDouble() - value) <= 0.5 * std::pow(10.0, -decimals) + 1e-9;
}

QString decodedReport(const QString &path)
{
    return decodeText(readBytes(path), TextEncoding::Cp932);
}

// One record line of the report, in its fields.
struct ReportLine
{
    QString target, r1, secondName, second, zin, zout, db, deviation;
};

QList<ReportLine> reportRecords(const QString &path)
{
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

bool copyInto(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to);
}

// A folder with a settings file and, when asked, the series files of the
// window's tests beside it.
struct Folder
{
    QTemporaryDir dir;
    QString path(const QString &name) const { return QDir(dir.path()).filePath(name); }
    QString ini() const { return path(QStringLiteral("Ohmix.ini")); }
    QString report() const { return path(QStringLiteral("result.txt")); }
    bool withSettings(const QByteArray &bytes) const { return writeBytes(ini(), bytes); }
    bool withSettingsFrom(const QString &fixture) const { return copyInto(fixture, ini()); }
    bool withE6() const
    {
        return QDir(dir.path()).mkpath(QStringLiteral("DATA")) &&
               copyInto(kData + QStringLiteral("/ui/E6.txt"), path(QStringLiteral("DATA/E6.txt")));
    }
};

// The window's job run by the core itself, with its report texts read from
// the job as the window reads them from its fields.
class ReferenceHost final : public SearchHost
{
public:
    explicit ReferenceHost(const SearchJob &job) : m_job(job) {}
    void setMessage(const QString &) override {}
    void showResult(const CalcDisplay &) override {}
    void setNormalisedTexts(const QString &, const QString &, const QString &, const QString &,
                            const QString &) override
    {
    }
    Answer ask(const QString &, const QString &, Buttons buttons, Answer) override
    {
        return buttons == Buttons::OkCancel ? Answer::Ok : Answer::No;
    }
    void setBusy(bool) override {}
    void lockInput() override {}
    void unlockInput() override {}
    void processEvents() override {}
    bool breakRequested() const override { return false; }
    void clearBreak() override {}
    ReportTexts reportTexts() const override
    {
        return {m_job.ztgtText, m_job.zinText, m_job.zoutText, m_job.r2Text, m_job.r3Text, m_job.seriesName};
    }
    bool openFile(const QString &) override { return true; }
    QDateTime now() const override { return QDateTime::currentDateTime(); }

private:
    const SearchJob &m_job;
};

QByteArray referenceReport(SearchJob job, const QString &iniPath, const QString &folder)
{
    QTemporaryDir out;
    job.programFolder = folder;
    job.reportPath = QDir(out.path()).filePath(QStringLiteral("reference.txt"));
    ReferenceHost host(job);
    autoCalc(job, loadCatalogue(iniPath, folder), host);
    return readBytes(job.reportPath);
}

// The main window's initial texts, as the window's tests know them.
SearchJob initialJob()
{
    SearchJob job;
    job.attType = AttType::L;
    job.ztgtText = QStringLiteral("2K");
    job.zinText = QStringLiteral("20K");
    job.zoutText = QStringLiteral("20K");
    job.r2Text = QStringLiteral("20K");
    job.r3Text = QStringLiteral("20K");
    job.dbTolText = QStringLiteral("10");
    job.zTolText = QStringLiteral("5");
    job.fromText = QStringLiteral("0");
    job.toText = QStringLiteral("100");
    job.stepText = QStringLiteral("2");
    job.minResText = QStringLiteral("10");
    job.maxResText = QStringLiteral("91M");
    job.seriesName = kDefaultSeries;
    return job;
}

// "SigCgt" of the process: whether it catches SIGINT yet, so that the signal
// is sent only once the program handles it.
bool catchesInterrupt(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:"))
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (SIGINT - 1)) & 1;
    }
    return false;
}

// A series of n values 1, 2, ... n ohms.
QByteArray denseSeries(int n)
{
    QByteArray text = "; 1 ohm steps\r\n";
    for (int i = 1; i <= n; ++i)
        text += QByteArray::number(i) + "\r\n";
    return text;
}

} // namespace

class TestCli : public QObject
{
    Q_OBJECT

private slots:
    void design_data();
    void design();
    void analyse_data();
    void analyse();
    void exits_data();
    void exits();
    void help();
    void series();

    void fieldsLoadAsTheWindow_data();
    void fieldsLoadAsTheWindow();

    void exampleReport_data();
    void exampleReport();
    void reportOfTheCoreJob_data();
    void reportOfTheCoreJob();
    void withoutSettingsFile();
    void recordsMatchTheReport_data();
    void recordsMatchTheReport();
    void largeResult();
    void interruptInTheSearch();
    void interruptInTheReport();
};

void TestCli::design_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("z");
    QTest::addColumn<QString>("gain");
    QTest::addColumn<QStringList>("resistors");

    // The worked example of the design: 600 ohms, -20 dB (K = 0.1, N = 10).
    QTest::newRow("L") << "l"
                       << "600"
                       << "-20" << QStringList{"540Ω", "66.6666666666667Ω"};
    QTest::newRow("pi") << "pi"
                        << "600"
                        << "-20" << QStringList{"2.97KΩ", "733.333333333333Ω", "733.333333333333Ω"};
    QTest::newRow("T") << "t"
                       << "600"
                       << "-20" << QStringList{"490.909090909091Ω", "490.909090909091Ω", "121.212121212121Ω"};
    QTest::newRow("bridged-T") << "bt"
                               << "600"
                               << "-20" << QStringList{"5.4KΩ", "600Ω", "600Ω", "66.6666666666667Ω"};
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
    QTest::newRow("bridged-T at the extremes")
        << "bt"
        << "100M"
        << "-120" << QStringList{"99999900MΩ", "100MΩ", "100MΩ", "100.0001000001Ω"};
}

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
    for (qsizetype i = 0; i < resistors.size(); ++i)
        expected << QStringLiteral("R%1 %2").arg(i + 1).arg(resistors[i]);
    QCOMPARE(text.outText(), lines(expected));
    QVERIFY(text.out.contains("\xCE\xA9")); // UTF-8, whatever the locale

    const QJsonObject json = readJson(cli(arguments + QStringList{"--format", "json"}).out);
    QCOMPARE(json["command"].toString(), QStringLiteral("design"));
    QCOMPARE(json["type"].toString(), type.toLower());
    QCOMPARE(json["z"].toDouble(), ohmsOfText(z));
    QCOMPARE(json["zout"].toDouble(), ohmsOfText(z));
    QCOMPARE(json["gain"].toDouble(), QString(gain).remove(QStringLiteral("dB")).toDouble());
    const QJsonArray values = json["resistors"].toArray();
    QCOMPARE(values.size(), resistors.size());
    for (qsizetype i = 0; i < resistors.size(); ++i) {
        const QJsonObject r = values[i].toObject();
        QCOMPARE(r["name"].toString(), QStringLiteral("R%1").arg(i + 1));
        QCOMPARE(r["text"].toString(), resistors[i]);
        QVERIFY2(sameNumber(r["ohms"].toDouble(), ohmsOfText(resistors[i])), qPrintable(resistors[i]));
    }

    const QList<QStringList> csv = readCsv(cli(arguments + QStringList{"--format", "csv"}).outText());
    QCOMPARE(csv.size(), 2);
    QCOMPARE(csv[0], (QStringList{"type", "z", "zout", "gain", "r1", "r1_ohms", "r2", "r2_ohms", "r3", "r3_ohms", "r4",
                                  "r4_ohms"}));
    QCOMPARE(csv[1].size(), 12);
    QCOMPARE(csv[1][0], type.toLower());
    QCOMPARE(csv[1][1].toDouble(), ohmsOfText(z));
    for (qsizetype i = 0; i < 4; ++i) {
        QCOMPARE(csv[1][4 + 2 * i], resistors.value(i));
        if (i < resistors.size())
            QVERIFY(sameNumber(csv[1][5 + 2 * i].toDouble(), ohmsOfText(resistors[i])));
        else
            QVERIFY(csv[1][5 + 2 * i].isEmpty());
    }
}

void TestCli::analyse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("labels"); // Zin, Zout, ratio, dB as the window shows them

    // The window's initial texts: R1 100K, R2 20K, R3 20K, R4 2K, Z 20K.
    QTest::newRow("L") << QStringList{"--type", "l", "--r1", "100K", "--r2", "20K", "--z", "20K"}
                       << QStringList{"110000", "17142.857", "0.090909", "-20.8278538"};
    QTest::newRow("pi") << QStringList{"--type", "pi", "--r1", "100K", "--r2", "20K", "--r3", "20K", "--z", "20K"}
                        << QStringList{"16923.076", "16923.076", "0.090909", "-20.8278538"};
    QTest::newRow("T") << QStringList{"--type", "t", "--r1", "100K", "--r2", "20K", "--r3", "20K", "--zin", "20K"}
                       << QStringList{"113333.333", "37142.857", "0.0588235", "-24.6089785"};
    QTest::newRow("bridged-T") << QStringList{"--type", "bt",  "--r1", "100K", "--r2", "20K",
                                              "--r3",   "20K", "--r4", "2K",   "-z",   "20K"}
                               << QStringList{"18540.145", "18540.145", "0.1338582", "-17.467096"};
    QTest::newRow("R1 -100K analyses as 100K")
        << QStringList{"--type", "l", "--r1", "-100K", "--r2", "20K", "--z", "20K"}
        << QStringList{"110000", "17142.857", "0.090909", "-20.8278538"};
}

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
    const QJsonObject shown = json["labels"].toObject();
    const char *const keys[] = {"zin", "zout", "ratio", "db"};
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(shown[keys[k]].toString(), labels[k]);
        QVERIFY2(floorOf(labels[k], json[keys[k]].toDouble()), keys[k]);
    }
    QCOMPARE(json["z"].toDouble(), 20000.0);
    QCOMPARE(json["resistors"].toArray().first().toObject()["ohms"].toDouble(), 100000.0);

    const QList<QStringList> csv = readCsv(cli(arguments + QStringList{"--format", "csv"}).outText());
    QCOMPARE(csv.size(), 2);
    QCOMPARE(csv[0], (QStringList{"type", "z", "r1", "r2", "r3", "r4", "zin", "zout", "ratio", "db"}));
    QCOMPARE(csv[1][1], QStringLiteral("20000"));
    QCOMPARE(csv[1][2], QStringLiteral("100000"));
    for (int k = 0; k < 4; ++k) {
        QCOMPARE(csv[1][6 + k].toDouble(), json[keys[k]].toDouble());
        QVERIFY(floorOf(labels[k], csv[1][6 + k].toDouble()));
    }
}

void TestCli::exits_data()
{
    QTest::addColumn<QStringList>("arguments"); // {dir} is a folder holding the worked example's settings
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message"); // a part of stderr

    const QStringList design{"design", "--type", "l", "--z", "600", "--gain", "-6"};
    const QStringList analyse{"analyse", "--type", "pi", "--z", "50", "--r1", "150", "--r2", "37.35", "--r3", "150"};
    const QStringList search{"search", "--settings", "{dir}/Ohmix.ini"};

    QTest::newRow("0: design") << design << 0 << QString();
    QTest::newRow("0: version") << QStringList{"--version"} << 0 << QString();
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
    QTest::newRow("1: gain of words reads as 0") << QStringList{"design", "--type", "l", "--z", "600", "--gain", "abc"}
                                                 << 1 << "初期ゲインは 0未満-120以上 の値を入力して下さい";
    QTest::newRow("1: analyse R2 0") << QStringList{"analyse", "--type", "l", "--z", "600", "--r1", "1", "--r2", "0"}
                                     << 1 << "抵抗値と入出力インピーダンス値を確認して下さい。";
    QTest::newRow("1: search check") << search + QStringList{"--set", "DIFFPER=0.5"} << 1
                                     << "dB許容誤差は 1～20 までの整数値を入力して下さい";
    QTest::newRow("1: output Z checked though the search does not use it")
        << search + QStringList{"--set", "COPYZ=0", "--set", "ZOUT="} << 1
        << "基本出力Ｚ値は 0.1～500M までの値を入力して下さい";
    QTest::newRow("1: more filings than --max-filings")
        << search + QStringList{"--max-filings", "8"} << 1 << "処理中断 (9 filings, more than --max-filings 8";

    QTest::newRow("2: no command") << QStringList{} << 2 << "no command given";
    QTest::newRow("2: unknown command") << QStringList{"calc"} << 2 << "unknown command 'calc'";
    QTest::newRow("2: unknown option") << design + QStringList{"--colour"} << 2 << "Unknown option 'colour'";
    QTest::newRow("2: option without its value") << QStringList{"design", "--type"} << 2 << "--type";
    QTest::newRow("2: unknown topology") << QStringList{"design", "--type", "h", "--z", "600", "--gain", "-6"} << 2
                                         << "--type: unknown topology 'h'";
    QTest::newRow("2: no topology") << QStringList{"analyse", "--z", "600"} << 2 << "--type is required";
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

    QTest::newRow("3: settings file missing")
        << QStringList{"search", "--settings", "{dir}/none.ini"} << 3 << "cannot read the settings file {dir}/none.ini";
    QTest::newRow("3: settings file a folder")
        << QStringList{"series", "--settings", "{dir}"} << 3 << "cannot read the settings file {dir}";
    QTest::newRow("3: --data no folder") << search + QStringList{"--data", "{dir}/nothing"} << 3 << "not a folder";
    QTest::newRow("3: report not writable") << search + QStringList{"--out", "{dir}/no/such/folder/result.txt"} << 3
                                            << "結果ファイルを書き込めませんでした: {dir}/no/such/folder/result.txt";
}

void TestCli::exits()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, message);
    Folder folder;
    QVERIFY(folder.withSettingsFrom(kData + QStringLiteral("/cli/example.ini")));
    for (QString &argument : arguments)
        argument.replace(QStringLiteral("{dir}"), folder.dir.path());
    message.replace(QStringLiteral("{dir}"), folder.dir.path());

    const Run run = cli(arguments);
    QVERIFY(!run.crashed);
    QCOMPARE(run.exitCode, status);
    if (status == 0) {
        QCOMPARE(run.errText(), QString());
        QVERIFY(!run.out.isEmpty());
        return;
    }
    QVERIFY2(run.errText().contains(message), qPrintable(run.errText()));
    QVERIFY(run.out.isEmpty());
    if (status == 2)
        QVERIFY2(run.errText().contains(QStringLiteral("--help")), qPrintable(run.errText()));
    // A search that ends before its report leaves no report behind.
    QVERIFY(!QFileInfo::exists(folder.report()));
}

void TestCli::help()
{
    const Run program = cli({"--help"});
    QCOMPARE(program.exitCode, 0);
    const QString text = program.outText();
    for (const char *command : {"design", "analyse", "search", "series", "help"})
        QVERIFY2(text.contains(QStringLiteral("  %1 ").arg(QLatin1StringView(command))), command);
    for (const char *status : {"  0 ", "  1 ", "  2 ", "  3 ", "  130 "})
        QVERIFY2(text.contains(QLatin1StringView(status)), status);
    QCOMPARE(cli({"help"}).out, program.out);

    const QList<std::pair<const char *, QStringList>> options = {
        {"design", {"--type", "--z", "--zin", "--zout", "--gain", "--format", "--help"}},
        {"analyse", {"--type", "--z", "--zin", "--r1", "--r2", "--r3", "--r4", "--format", "--help"}},
        {"search",
         {"--settings", "--data", "--set", "--out", "-o", "--max-filings", "--format", "--quiet", "-q", "--help"}},
        {"series", {"--settings", "--data", "--help"}},
    };
    for (const auto &[command, names] : options) {
        const Run own = cli({QLatin1StringView(command), "--help"});
        QCOMPARE(own.exitCode, 0);
        QVERIFY(own.outText().startsWith(QStringLiteral("Usage: ohmix-cli %1").arg(QLatin1StringView(command))));
        for (const QString &name : names)
            QVERIFY2(own.outText().contains(name), qPrintable(QLatin1StringView(command) + u' ' + name));
        QCOMPARE(cli({"help", QLatin1StringView(command)}).out, own.out);
        QCOMPARE(cli({"--help", QLatin1StringView(command)}).out, own.out);
    }
    // Every settings key that --set takes is named in the search's help.
    const QString search = cli({"search", "--help"}).outText();
    for (const SettingKey &key : kSettingKeys) {
        if (key.mainWindow)
            QVERIFY2(search.contains(QLatin1StringView(key.key)), key.key);
    }
}

void TestCli::series()
{
    // The catalogue fixtures: a plain E6, a file of comments only, one of
    // odd lines (12 values; " ;text", "0", "0K", a line of blanks and "word"
    // give none), and a series without a file.
    Folder folder;
    QVERIFY(folder.withSettings("[resisters]\r\nMAXDEF= 5\r\nNAME001= E6\r\nNAME002= Comments\r\nNAME004= Odd\r\n"
                                "NAME005= Missing\r\n[setting]\r\nRESNAME= \"Odd\"\r\n"));
    const QString data = kData + QStringLiteral("/catalogue/DATA");
    const Run run = cli({"series", "--settings", folder.ini(), "--data", data});
    QCOMPARE(run.exitCode, 3);
    QCOMPARE(run.outText(), lines({"name\tfile\tvalues\trefused", "E-24 (default)\t(built in)\t193\t0",
                                   "E6\t" + data + "/E6.txt\t8\t0", "Comments\t" + data + "/Comments.txt\t0\t0",
                                   "Odd\t" + data + "/Odd.txt\t12\t5", "Missing\t" + data + "/Missing.txt\t-\t-"}));
    QVERIFY2(run.errText().contains(QStringLiteral("series file %1/Missing.txt not read: ").arg(data)),
             qPrintable(run.errText()));

    // Without --data the series are looked for in DATA beside the settings.
    Folder plain;
    QVERIFY(plain.withSettingsFrom(kData + QStringLiteral("/ui/type3.ini")));
    QVERIFY(plain.withE6());
    const Run beside = cli({"series", "--settings", plain.ini()});
    QCOMPARE(beside.exitCode, 3);
    QVERIFY(beside.outText().contains(QStringLiteral("\nE6\t%1\t6\t0\n").arg(plain.path("DATA/E6.txt"))));
    QVERIFY(beside.errText().contains(plain.path("DATA/E96.txt")));
}

void TestCli::fieldsLoadAsTheWindow_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("expected"); // Zin, Zout, R1, R2, R3, R4, Ztgt
    QTest::addColumn<int>("type");

    // The window's loading: copying is on (as the window starts) until COPYZ
    // loads in step 4, the topology L until TYPE loads in step 2.
    QTest::newRow("ZOUT after ZIN, whose copy it replaces")
        << QByteArray("[setting]\nZOUT=75\nZIN=600\n") << QStringList{"600", "75", "", "", "", "", ""} << 0;
    QTest::newRow("pi: the switch copies R2 into R3")
        << QByteArray("[setting]\nTYPE=1\nR3=7K\nR2=5K\n") << QStringList{"", "", "", "5K", "5K", "", ""} << 1;
    QTest::newRow("T: the switch copies R1 into R2")
        << QByteArray("[setting]\nTYPE=2\nR2=1K\nR1=47K\n") << QStringList{"", "", "47K", "47K", "", "", ""} << 2;
    QTest::newRow("bridged-T: ZTGT carried on into Zout although COPYZ is 0")
        << QByteArray("[setting]\nCOPYZ=0\nZTGT=600\nTYPE=3\nZOUT=8K\nZIN=10K\n")
        << QStringList{"600", "600", "", "600", "600", "", "600"} << 3;
    QTest::newRow("a TYPE that names no topology is L")
        << QByteArray("[setting]\nTYPE=7\nR2=5K\n") << QStringList{"", "", "", "5K", "", "", ""} << 0;
}

void TestCli::fieldsLoadAsTheWindow()
{
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, expected);
    QFETCH(int, type);
    MainFields fields;
    fields.load(IniDocument(ini));
    QStringList texts;
    for (const char *key : kPadFieldKeys)
        texts << fields.value(key);
    QCOMPARE(texts, expected);
    QCOMPARE(int(fields.curType()), type);
}

void TestCli::exampleReport_data()
{
    QTest::addColumn<QStringList>("changes");

    QTest::newRow("the settings file alone") << QStringList{};
    // Copying is off for --set: a linked copy would carry R1 into the fixed
    // R2 of the T pad.
    QTest::newRow("R1 typed: no linked copy into R2") << QStringList{"--set", "R1=1K"};
    QTest::newRow("the switch to T copies R1 into R2, which is typed after it")
        << QStringList{"--set", "R1=100K", "--set", "TYPE=l", "--set", "TYPE=t", "--set", "R2=680"};
    QTest::newRow("Z-output typed: AutoCalc copies Z-input into it") << QStringList{"--set", "ZOUT=600"};
    QTest::newRow("keys in small letters, a tolerance as the window writes it back")
        << QStringList{"--set", "diffper=10", "--set", "StepType=1"};
}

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
    QCOMPARE(summary.mid(0, 4), (QStringList{"report  " + folder.report(), "lines   39", "filings 9", "pairs   324"}));
    QVERIFY(summary[4].startsWith(QStringLiteral("elapsed 00:00:")));

    // --out writes the same report elsewhere and leaves result.txt alone.
    QVERIFY(QFile::remove(folder.report()));
    const QString elsewhere = folder.path(QStringLiteral("elsewhere.txt"));
    QCOMPARE(cli(QStringList{"search", "--settings", folder.ini(), "-o", elsewhere} + changes).exitCode, 0);
    QCOMPARE(readBytes(elsewhere), readBytes(kData + QStringLiteral("/report_example.txt")));
    QVERIFY(!QFileInfo::exists(folder.report()));
}

void TestCli::reportOfTheCoreJob_data()
{
    QTest::addColumn<QString>("fixture"); // a settings file of the tests' data, or one's text
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<QStringList>("job"); // the job the window would run: "field=text" over the initial job

    QTest::newRow("pi loaded: the switch has copied R2 into R3")
        << "[setting]\r\nR2= 1K\r\nR3= 5K\r\nZIN= 600\r\nZOUT= 600\r\nDIFFPER= 10\r\nZPER= 5\r\nMINRES= "
           "100\r\nMAXRES= 10K\r\nTYPE= 1\r\nSTEPTYPE= 1\r\nZTGT= 600\r\nCOPYZ= 0\r\nTARGETDBS= \"6,10\"\r\n"
        << QStringList{}
        << QStringList{"type=1", "ztgt=600", "zin=600", "zout=600", "r2=1K",     "r3=1K",   "dbTol=10", "zTol=5",
                       "from=",  "to=",      "step=",   "mode=1",   "list=6,10", "min=100", "max=10K"};
    QTest::newRow("pi switched by --set: R3 takes R2's text")
        << "cli/example.ini" << QStringList{"--set", "TYPE=1"}
        << QStringList{"type=1",     "zin=2K",  "zout=2K", "r2=680", "r3=680",
                       "dbTol=10.9", "min=560", "max=3K",  "mode=1", "list=6,40"};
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
    QTest::newRow("the window's first start, every 2 dB from 0 to 100")
        << "ui/firststart.ini" << QStringList{} << QStringList{};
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
    QFETCH(QString, fixture);
    QFETCH(QStringList, changes);
    QFETCH(QStringList, job);
    Folder folder;
    QVERIFY(fixture.startsWith(u'[') ? folder.withSettings(fixture.toUtf8())
                                     : folder.withSettingsFrom(kData + u'/' + fixture));
    QVERIFY(folder.withE6());

    SearchJob expected = initialJob();
    for (const QString &change : job) {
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
            QVERIFY2(known, qPrintable(change));
        }
    }

    const Run run = cli(QStringList{"search", "--settings", folder.ini(), "--quiet"} + changes);
    QCOMPARE(run.exitCode, 0);
    const QByteArray reference = referenceReport(expected, folder.ini(), folder.dir.path());
    QVERIFY(!reference.isEmpty());
    QCOMPARE(readBytes(folder.report()), reference);
}

void TestCli::withoutSettingsFile()
{
    // Beside a program without Ohmix.ini the fields keep the window's
    // initial values, as at a first start; the report goes beside the
    // program and no settings file is made.
    Folder folder;
    const QString program = folder.path(QStringLiteral("ohmix-cli"));
    QVERIFY(QFile::copy(QStringLiteral(OHMIX_CLI_BINARY), program));
    const Run run = cli({"search", "--set", "ZIN=2K", "--set", "ZPER=20"}, program);
    QCOMPARE(run.exitCode, 0);
    QVERIFY(!QFileInfo::exists(folder.ini()));
    SearchJob expected = initialJob();
    expected.zinText = expected.zoutText = QStringLiteral("2K"); // the AutoCalc copy
    expected.zTolText = QStringLiteral("20");
    QCOMPARE(readBytes(folder.report()), referenceReport(expected, QString(), folder.dir.path()));
}

void TestCli::recordsMatchTheReport_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QStringList>("changes");

    QTest::newRow("the worked example") << "cli/example.ini" << QStringList{};
    QTest::newRow("bridged-T with an add list") << "ui/type3.ini" << QStringList{"--set", "ZPER=20"};
    QTest::newRow("L, hundreds of records")
        << "ui/firststart.ini" << QStringList{"--set", "ZIN=2K", "--set", "ZPER=50", "--set", "DIFFPER=20"};
}

void TestCli::recordsMatchTheReport()
{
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
    QCOMPARE(csv.takeFirst(),
             (QStringList{"target_db", "r1", "r1_ohms", "second", "second_ohms", "zin", "zout", "db", "deviation"}));
    QCOMPARE(csv.size(), records.size());

    const Run jsonRun = cli(arguments + QStringList{"--format", "json"});
    QCOMPARE(jsonRun.exitCode, 0);
    const QJsonObject json = readJson(jsonRun.out);
    const QJsonArray items = json["records"].toArray();
    QCOMPARE(items.size(), records.size());
    QCOMPARE(json["filings"].toInt(), int(records.size()));
    QCOMPARE(json["lines"].toInt(), int(decodedReport(folder.report()).count(QStringLiteral("\r\n"))));
    QCOMPARE(json["report"].toString(), folder.report());
    QCOMPARE(json["second_name"].toString(), records.first().secondName);

    for (qsizetype i = 0; i < records.size(); ++i) {
        const ReportLine &line = records[i];
        const QStringList &row = csv[i];
        const QString where = QStringLiteral("record %1").arg(i + 1);
        QCOMPARE(row.size(), 9);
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
        const char *const numbers[] = {"target_db", "r1_ohms", "second_ohms", "zin", "zout", "db", "deviation"};
        const int columns[] = {0, 2, 4, 5, 6, 7, 8};
        for (int k = 0; k < 7; ++k)
            QVERIFY2(sameNumber(item[numbers[k]].toDouble(), row[columns[k]].toDouble()), numbers[k]);
    }
}

void TestCli::largeResult()
{
    // 10571 filings: above 10000 the window asks whether to write the
    // report; the program writes it and says so, unless --max-filings asks
    // it to stop.
    Folder folder;
    QVERIFY(folder.withSettingsFrom(kData + QStringLiteral("/ui/firststart.ini")));
    const QStringList job{"search", "--settings", folder.ini(), "--set",     "ZIN=2K",
                          "--set",  "ZPER=100",   "--set",      "DIFFPER=20"};

    const Run stopped = cli(job + QStringList{"--max-filings", "10570"});
    QCOMPARE(stopped.exitCode, 1);
    QVERIFY2(stopped.errText().contains(QStringLiteral("処理中断 (10571 filings, more than --max-filings 10570")),
             qPrintable(stopped.errText()));
    QVERIFY(!QFileInfo::exists(folder.report()));

    const Run bound = cli(job + QStringList{"--max-filings", "10571"});
    QCOMPARE(bound.exitCode, 0);
    QCOMPARE(bound.errText(), QString());
    QVERIFY(bound.outText().contains(QStringLiteral("filings 10571\n")));

    const Run written = cli(job);
    QCOMPARE(written.exitCode, 0);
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
    QVERIFY(folder.withSettings("[resisters]\r\nMAXDEF= 1\r\nNAME001= Dense\r\n[setting]\r\n"));
    QVERIFY(QDir(folder.dir.path()).mkpath(QStringLiteral("DATA")));
    QVERIFY(writeBytes(folder.path(QStringLiteral("DATA/Dense.txt")), denseSeries(20000)));
    QVERIFY(writeBytes(folder.report(), "the last report\r\n"));

    QProcess process;
    process.start(QStringLiteral(OHMIX_CLI_BINARY),
                  {"search",     "--settings", folder.ini(), "--set",    "RESNAME=Dense", "--set",      "TYPE=pi",
                   "--set",      "R3=0",       "--set",      "ZIN=600",    "--set",      "ZOUT=600", "--set",         "ZTGT=600",   "--set",
                   "DIFFPER=10", "--set",      "ZPER=1",     "--set",    "FROM=0",        "--set",      "TO=100",
                   "--set",      "STEP=10",    "--set",      "MINRES=1", "--set",         "MAXRES=100M"});
    QVERIFY(process.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(catchesInterrupt(process.processId()), 20000);
    QThread::msleep(200);
    ::kill(pid_t(process.processId()), SIGINT);
    const Run run = finish(process);
    QVERIFY(!run.crashed);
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
    QVERIFY(writeBytes(folder.path(QStringLiteral("DATA/Dense.txt")), denseSeries(1000)));

    QProcess process;
    process.start(QStringLiteral(OHMIX_CLI_BINARY),
                  {"search",     "--settings", folder.ini(), "--set",    "RESNAME=Dense", "--set",      "TYPE=pi",
                   "--set",      "R3=0",       "--set",      "ZIN=600",    "--set",      "ZOUT=600", "--set",         "ZTGT=600",   "--set",
                   "DIFFPER=20", "--set",      "ZPER=500",   "--set",    "FROM=0",        "--set",      "TO=100",
                   "--set",      "STEP=5",     "--set",      "MINRES=1", "--set",         "MAXRES=100M"});
    QVERIFY(process.waitForStarted());
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(folder.report()).size() > 0, 60000);
    ::kill(pid_t(process.processId()), SIGINT);
    const Run run = finish(process);
    QVERIFY(!run.crashed);
    QCOMPARE(run.exitCode, 130);

    static const QRegularExpression said(QStringLiteral("処理中断: interrupted while writing the report; (.+) holds "
                                                        "its first (\\d+) lines without the footer, (\\d+) of (\\d+) "
                                                        "records not written \\(exit status 130\\)"));
    const QRegularExpressionMatch m = said.match(run.errText());
    QVERIFY2(m.hasMatch(), qPrintable(run.errText()));
    QCOMPARE(m.captured(1), folder.report());
    const QByteArray bytes = readBytes(folder.report());
    QCOMPARE(bytes.count("\r\n"), m.captured(2).toLongLong());
    QVERIFY(bytes.endsWith("\r\n")); // whole lines only, and no footer
    QVERIFY(!bytes.contains("Output by Ohmix.exe"));
    QVERIFY(m.captured(3).toLongLong() > 0);
    QCOMPARE(qsizetype(m.captured(4).toLongLong() - m.captured(3).toLongLong()), reportRecords(folder.report()).size());
}

QTEST_GUILESS_MAIN(TestCli)
#include "tst_cli.moc"
