// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The frequency sweep of a pad of real parts. One table of circuits ×
// frequencies is checked against ngspice's AC analysis of the netlist made
// from the same wiring with the same parasitics (S11 = 2·V(in)/E − 1, S21 =
// 2·V(out)/E·√(r1/r2) for a source EMF E behind r1 and a load r2); at zero
// parasitics the sweep gives the resistive analysis; the Touchstone file of
// ohmix-cli sweep read by scikit-rf gives the sweep's JSON figures.

#include "spicerun.h"
#include "testfiles.h"

#include "network/netlist.h"
#include "network/network.h"
#include "network/padfigures.h"
#include "network/sweep.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

// Checks padSweep three ways, each with its own table of rows: against ngspice run on a deck from
// padAcNetlist, against calcPad and padMatch with no parasitics, and against scikit-rf reading the
// command-line program's s2p output. The helpers above the class build pads, run programs and turn
// printed text into numbers. The first two tests call the library directly, while the third sees
// only the program's output, so it covers argument parsing and file writing too. Pad and
// Parasitics are declared as metatypes because QTest stores column values by metatype.
Q_DECLARE_METATYPE(Pad)
Q_DECLARE_METATYPE(Parasitics)

namespace {

// Positions a type does not use are passed as {}, and the form keeps the default of Pad, so a
// balanced pad has to set it afterwards.
Pad makePad(AttType type, std::array<ResistorParts, 4> r, double source, double load)
{
    Pad pad;
    pad.type = type;
    pad.r = r;
    pad.ends = {source, load};
    return pad;
}

ResistorParts one(double ohms)
{
    return singlePart(ohms);
}

// vr(in), vi(in), vr(out), vi(out) as ngspice prints them, "name = value";
// for a balanced pad the voltages between the lines, vr(in,inn) ...
std::optional<std::array<double, 4>> spiceVoltages(const QString &output, bool balanced)
{
    std::array<double, 4> v{};
    const char *single[] = {"vr(in)", "vi(in)", "vr(out)", "vi(out)"};
    const char *lines[] = {"vr(in,inn)", "vi(in,inn)", "vr(out,outn)", "vi(out,outn)"};
    const char *const *names = balanced ? lines : single;
    for (int k = 0; k < 4; ++k) {
        // The names hold parentheses, which a pattern would read as a group, hence the escape.
        // MultilineOption lets ^ and $ match at each line of the whole output, so vr(in) cannot
        // match inside a longer line.
        const QRegularExpression line(u"^%1 = (\\S+)$"_s.arg(QRegularExpression::escape(QLatin1StringView(names[k]))),
                                      QRegularExpression::MultilineOption);
        const auto m = line.match(output);
        bool ok = false;
        if (m.hasMatch())
            v[std::size_t(k)] = m.captured(1).toDouble(&ok);
        // One missing or non-numeric voltage voids the whole set, so a failed run cannot pass as
        // zeros from the initialised array.
        if (!ok)
            return std::nullopt;
    }
    return v;
}

// The deck with its analysis in ngspice's control block: a .print table
// has seven digits, the control block's print all of them.
QString withAllDigits(QString deck)
{
    // The first group is the arguments of .ac and the second the vectors of .print, so the control
    // block repeats whatever the deck asked for. The pattern needs the two lines next to each
    // other; otherwise the deck comes back unchanged.
    static const QRegularExpression analysis(u"\\.ac ([^\\n]*)\\n\\.print ac ([^\\n]*)\\n"_s);
    deck.replace(analysis, u".control\nset numdgt=15\nac \\1\nprint \\2\n.endc\n"_s);
    return deck;
}

// For a voltage-like quantity: a magnitude of 0.1 gives -20 dB. Zero gives minus infinity, and the
// difference of two such values is NaN, which fails a "less than" check.
double dB(Complex s)
{
    return 20 * std::log10(std::abs(s));
}

// Standard output and standard error stay apart, so messages cannot mix with the JSON or s2p text
// that is parsed from out.
struct Run
{
    bool crashed = false;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    QString errText() const { return QString::fromUtf8(err); }
};

Run runProgram(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    Run run;
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        run.crashed = true;
    }
    run.exitCode = process.exitCode();
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

// Qt Test calls each _data slot first and then its test once per row. QFETCH finds a column by
// name, so a variable there must have the name and type given to addColumn.
class TestSweep : public QObject
{
    Q_OBJECT

private slots:
    void againstNgspice_data();
    void againstNgspice();
    void idealPartsAreTheResistiveAnalysis_data();
    void idealPartsAreTheResistiveAnalysis();
    void touchstoneInScikitRf_data();
    void touchstoneInScikitRf();
};

void TestSweep::againstNgspice_data()
{
    QTest::addColumn<Pad>("pad");
    QTest::addColumn<Parasitics>("parasitics");
    QTest::addColumn<double>("hertz");

    struct Circuit
    {
        const char *name;
        Pad pad;
        Parasitics parasitics;
    };
    // Designed pads (10 dB π and L, 20 dB T, 6 dB bridged-T) with the
    // shipped packages' typical parasitics, a π of two-part positions
    // between unequal ports, and every form the topology record lists.
    std::vector<Circuit> circuits{
        {"L 50 ohm with 0603", makePad(AttType::L, {one(41.1), one(60.8), {}, {}}, 50, 50), {1.0e-9, 0.3e-12}},
        {"pi 10 dB 50 ohm with 0402",
         makePad(AttType::Pi, {one(71.15), one(96.25), one(96.25), {}}, 50, 50),
         {0.8e-9, 0.2e-12}},
        {"T 20 dB 75 ohm with 1206",
         makePad(AttType::T, {one(61.36), one(61.36), one(15.15), {}}, 75, 75),
         {1.8e-9, 0.6e-12}},
        {"bridged-T 6 dB 50 ohm with 0805",
         makePad(AttType::BridgedT, {one(50.2), one(50), one(50), one(49.8)}, 50, 50),
         {1.2e-9, 0.4e-12}},
        {"H 20 dB 600 ohm, balanced, with 0805",
         [] {
             // A 20 dB T has N = 10: its arms are 600·9/11 = 490.9 ohm, halved to 245.45 for each
             // line, and its shunt 2·600·10/99 = 121.21 ohm stays whole between the lines.
             Pad h = makePad(AttType::T, {one(245.45), one(245.45), one(121.21), {}}, 600, 600);
             h.form = PadForm::Balanced;
             return h;
         }(),
         {1.2e-9, 0.4e-12}},
        {"pi of pairs from 50 into 75 ohm",
         makePad(AttType::Pi,
                 {twoParts(PartForm::Series, 68, 3.3), twoParts(PartForm::Parallel, 180, 220), one(110), {}}, 50, 75),
         {0.5e-9, 0.15e-12}},
    };
    for (const Circuit &c : circuits) {
        for (const double hertz : {1e6, 1e9, 6e9, 20e9}) {
            // Six circuits at four frequencies make 24 rows. With %g the frequencies read 1e+06,
            // 1e+09, 6e+09 and 2e+10, which keeps the row names distinct.
            QTest::addRow("%s at %g Hz", c.name, hertz) << c.pad << c.parasitics << hertz;
        }
    }
}

void TestSweep::againstNgspice()
{
    QFETCH(Pad, pad);
    QFETCH(Parasitics, parasitics);
    QFETCH(double, hertz);
    const auto sweep = padSweep(pad, parasitics, {hertz});
    QVERIFY2(sweep, qPrintable(sweep.reason));
    const PortMatrix &s = sweep.value->front().s;

    QString error;
    // The same frequency twice with a count of one gives a single point, which ngspice prints as
    // the "name = value" lines that spiceVoltages looks for.
    const QString deck = padAcNetlist(pad, parasitics, {hertz, hertz, 1, false});
    const SpiceOutput output = runNgspice(withAllDigits(deck), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const auto v = spiceVoltages(output.text, pad.form == PadForm::Balanced);
    QVERIFY2(v, qPrintable(deck + output.text + output.error));
    const Complex vin((*v)[0], (*v)[1]);
    const Complex vout((*v)[2], (*v)[3]);
    // The EMF is taken as 1 V, so it drops out of both formulas: a matched input shows 0.5 V and
    // S11 = 0. The root scales for unequal ports, √(50/75) = 0.816 for the pad from 50 into 75
    // ohm.
    const Complex s11 = 2.0 * vin - 1.0;
    const Complex s21 = 2.0 * vout * std::sqrt(pad.ends.source / pad.ends.load);
    QVERIFY2(std::abs(dB(s.p11) - dB(s11)) < 1e-4,
             qPrintable(u"S11 %1 dB, ngspice %2 dB"_s.arg(dB(s.p11), 0, 'g', 12).arg(dB(s11), 0, 'g', 12)));
    QVERIFY2(std::abs(dB(s.p21) - dB(s21)) < 1e-4,
             qPrintable(u"S21 %1 dB, ngspice %2 dB"_s.arg(dB(s.p21), 0, 'g', 12).arg(dB(s21), 0, 'g', 12)));
    // std::arg gives angles from -π to π and the difference is not wrapped, so the rows must keep
    // S21 away from the negative real axis, where equal phases can differ by 2π.
    QVERIFY(std::abs(std::arg(s.p21) - std::arg(s21)) < 1e-5);
    // These pads are reciprocal.
    QVERIFY(std::abs(s.p12 - s.p21) < 1e-12);
}

void TestSweep::idealPartsAreTheResistiveAnalysis_data()
{
    QTest::addColumn<Pad>("pad");
    QTest::newRow("L, the window's defaults") << makePad(AttType::L, {one(100e3), one(20e3), {}, {}}, 20e3, 20e3);
    QTest::newRow("pi, the window's defaults")
        << makePad(AttType::Pi, {one(100e3), one(20e3), one(20e3), {}}, 20e3, 20e3);
    QTest::newRow("T, the window's defaults")
        << makePad(AttType::T, {one(100e3), one(20e3), one(20e3), {}}, 20e3, 20e3);
    QTest::newRow("bridged-T, the window's defaults")
        << makePad(AttType::BridgedT, {one(100e3), one(20e3), one(20e3), one(2e3)}, 20e3, 20e3);
    // Both ports are 50 ohm here, unlike the similar pad in the ngspice table, because the test
    // uses one reference for both ends.
    QTest::newRow("pi of pairs") << makePad(
        AttType::Pi, {twoParts(PartForm::Series, 68, 3.3), twoParts(PartForm::Parallel, 180, 220), one(110), {}}, 50,
        50);
}

void TestSweep::idealPartsAreTheResistiveAnalysis()
{
    QFETCH(Pad, pad);
    // Without parasitics nothing depends on frequency, so 0 Hz, 1 GHz and 20 GHz must all give the
    // same resistive figures.
    const auto sweep = padSweep(pad, {}, {0, 1e9, 20e9});
    QVERIFY2(sweep, qPrintable(sweep.reason));
    const double z = pad.ends.source;
    const CalcResult calc = calcPad(pad, nullptr);
    for (const FrequencyPoint &point : *sweep.value) {
        // For example, S11 = 1/3 at 50 ohm gives 50·(4/3)/(2/3) = 100 ohm.
        const PortMatrix &s = point.s;
        // Zin from S11; Vout/Vin = S21 / (1 + S11) between equal ports.
        const Complex zin = z * (1.0 + s.p11) / (1.0 - s.p11);
        const Complex zout = z * (1.0 + s.p22) / (1.0 - s.p22);
        const Complex ratio = s.p21 / (1.0 + s.p11);
        // The difference is complex, so a stray reactance fails this check as well as a wrong
        // resistance.
        QVERIFY2(std::abs(zin - calc[CalcIndex::Zin]) < 1e-9 * calc[CalcIndex::Zin],
                 qPrintable(u"%1 vs %2"_s.arg(zin.real()).arg(calc[CalcIndex::Zin])));
        QVERIFY(std::abs(zout - calc[CalcIndex::Zout]) < 1e-9 * calc[CalcIndex::Zout]);
        QVERIFY(std::abs(ratio - calc[CalcIndex::Ratio]) < 1e-12);
        QVERIFY(std::abs(20 * std::log10(std::abs(ratio)) - calc[CalcIndex::DB]) < 1e-9);
        const auto match = padMatch(pad);
        QVERIFY(match);
        // Insertion loss comes from S21 itself, while the ratio above is relative to the actual
        // input voltage. The two differ by 20·log10|1 + S11| and agree at a matched input, so both
        // need a check.
        QVERIFY(std::abs(*insertionLossDb(s.p21, z, z) - match->insertionLossDb) < 1e-9);
    }
}

void TestSweep::touchstoneInScikitRf_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QList<double>>("references");
    const QStringList pi{"--type", "pi", "--z", "50", "--r1", "71.15", "--r2", "96.25", "--r3", "96.25"};
    QTest::newRow("equal ports: version 1.0")
        << pi + QStringList{"--package", "0402", "--from", "1M", "--to", "20G", "--points", "7", "--log"}
        << QList<double>{50, 50};
    // The pad and parasitics repeat the pi of pairs in the ngspice table, written as the program
    // takes them: + for series, // for parallel, and frequencies in mixed notations.
    QTest::newRow("unequal ports: version 2.0 with [Reference]")
        << QStringList{"--type",   "pi",   "--z", "50",    "--load", "75",    "--r1",  "68+3.3", "--r2",
                       "180//220", "--r3", "110", "--esl", "0.5n",   "--epc", "0.15p", "--freq", "1e6,1G,6GHz,20G"}
        << QList<double>{50, 75};
}

void TestSweep::touchstoneInScikitRf()
{
    QFETCH(QStringList, arguments);
    QFETCH(QList<double>, references);
    const QString cli = QStringLiteral(OHMIX_CLI_BINARY);
    // Both runs get identical arguments except for the format, so point k of the JSON is point k
    // of the s2p file.
    const Run json = runProgram(cli, QStringList{"sweep"} + arguments + QStringList{"--format", "json"});
    QCOMPARE(json.exitCode, 0);
    const Run s2p = runProgram(cli, QStringList{"sweep"} + arguments + QStringList{"--format", "s2p"});
    QCOMPARE(s2p.exitCode, 0);
    QTemporaryDir dir;
    QByteArray file = s2p.out;
    // Debian's scikit-rf (0.15) reads version 2.0's [Reference] into its
    // Touchstone reader (its Network keeps the option line's R), and not the
    // data order keyword, which only states the order version 1.0 has.
    if (references[0] != references[1]) {
        // replace() does nothing when the text is absent, so this check makes sure the keyword was
        // written before it is taken out.
        QVERIFY(file.contains("[Two-Port Data Order] 21_12\n"));
        file.replace("[Two-Port Data Order] 21_12\n", "");
    }
    // scikit-rf takes the number of ports from the file extension, so the name has to end in .s2p.
    const QString path = dir.filePath(u"pad.s2p"_s);
    QVERIFY(writeBytes(path, file));
    const QString script =
        u"import json, sys, warnings\n"
        "warnings.simplefilter('ignore')\n"
        "import skrf\n"
        "from skrf.io.touchstone import Touchstone\n"
        "n = skrf.Network(sys.argv[1])\n"
        "t = Touchstone(sys.argv[1])\n"
        "print(json.dumps({'f': list(n.f), 'z0': [float(r) for r in t.reference],\n"
        "  'db': [[[n.s_db[k, i, j] for j in range(2)] for i in range(2)] for k in range(len(n.f))],\n"
        "  'deg': [[[n.s_deg[k, i, j] for j in range(2)] for i in range(2)] for k in range(len(n.f))]}))\n"_s;
    // With -c, Python puts the first argument after the script in sys.argv[1], here the path of
    // the file.
    const Run skrf = runProgram(u"/usr/bin/python3"_s, {u"-c"_s, script, path});
    QVERIFY2(skrf.exitCode == 0,
             qPrintable(u"python3-scikit-rf (scripts/setup.sh) could not read the file: "_s + skrf.errText()));
    // Anything printed before the first brace is skipped. Text that does not parse gives an empty
    // object, which the next check reports along with the raw output.
    const QJsonObject read = QJsonDocument::fromJson(skrf.out.mid(skrf.out.indexOf("{"))).object();
    QVERIFY2(!read.isEmpty(), skrf.out.constData());
    QCOMPARE(read[u"z0"_s].toArray().at(0).toDouble(), references[0]);
    QCOMPARE(read[u"z0"_s].toArray().at(1).toDouble(), references[1]);
    const QJsonArray points = QJsonDocument::fromJson(json.out).object()[u"points"_s].toArray();
    // Equal sizes keep the index k of the loop below inside both arrays.
    QCOMPARE(read[u"f"_s].toArray().size(), points.size());
    // The row is the port the wave leaves and the column the port driven, as in scikit-rf's [k, i,
    // j]: keys[1][0] is s21.
    const char *keys[2][2] = {{"s11", "s12"}, {"s21", "s22"}};
    for (qsizetype k = 0; k < points.size(); ++k) {
        const QJsonObject p = points[k].toObject();
        QCOMPARE(read[u"f"_s][k].toDouble(), p[u"freq_hz"_s].toDouble());
        for (int i = 0; i < 2; ++i) {
            for (int j = 0; j < 2; ++j) {
                const QString key = QString::fromLatin1(keys[i][j]);
                const double db = read[u"db"_s][k][i][j].toDouble();
                const double deg = read[u"deg"_s][k][i][j].toDouble();
                // 1e-9 dB is a relative 1.15e-10 in magnitude, so the file has to carry some ten
                // significant digits or more.
                QVERIFY2(std::abs(db - p[key + u"_db"_s].toDouble()) < 1e-9,
                         qPrintable(u"%1 at %2: %3 vs %4"_s.arg(key).arg(k).arg(db).arg(p[key + u"_db"_s].toDouble())));
                QVERIFY(std::abs(deg - p[key + u"_deg"_s].toDouble()) < 1e-9);
            }
        }
        // Reciprocal: S21 = S12.
        QVERIFY(std::abs(read[u"db"_s][k][1][0].toDouble() - read[u"db"_s][k][0][1].toDouble()) < 1e-9);
    }
}

// The guiless main creates a QCoreApplication, so the test needs no display. The moc file is
// included below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSweep)
#include "tst_sweep.moc"
