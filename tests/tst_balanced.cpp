// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The balanced forms U, O, H and bridged-H: designed against their closed
// forms at 600 Ω 20 dB, analysed back, and their figures against ngspice
// on the program's own netlist of both lines.

#include "spicerun.h"

#include "network/netlist.h"
#include "network/network.h"
#include "network/padfigures.h"
#include "network/wiring.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(AttType)

namespace {

constexpr double kZ = 600;
constexpr double kK = 10; // 20 dB

std::vector<double> closedForm(AttType type)
{
    const double z = kZ;
    const double k = kK;
    switch (type) {
    case AttType::L:
        return {z * (1 - 1 / k) / 2, z / (k - 1)};
    case AttType::Pi:
        return {z * (k * k - 1) / (4 * k), z * (k + 1) / (k - 1), z * (k + 1) / (k - 1)};
    case AttType::T:
        return {z * (k - 1) / (2 * (k + 1)), z * (k - 1) / (2 * (k + 1)), 2 * z * k / (k * k - 1)};
    case AttType::BridgedT:
        return {z * (k - 1) / 2, z / 2, z / 2, z / (k - 1)};
    }
    return {};
}

Pad balancedPad(AttType type, const std::vector<double> &ohms)
{
    std::array<double, kMaxPositions> values{};
    for (std::size_t i = 0; i < ohms.size(); ++i)
        values[i] = ohms[i];
    Pad pad = singlePartsPad(type, values, {kZ, kZ});
    pad.form = PadForm::Balanced;
    return pad;
}

} // namespace

class TestBalanced : public QObject
{
    Q_OBJECT

private slots:
    void forms_data();
    void designAndAnalysis();
    void designAndAnalysis_data() { forms_data(); }
    void againstSpice();
    void againstSpice_data();
    void tolerancePerPart();
    void searchRecordsAnalyseToTheirDb_data();
    void searchRecordsAnalyseToTheirDb();
};

void TestBalanced::forms_data()
{
    QTest::addColumn<AttType>("type");
    QTest::addColumn<int>("parts");
    QTest::newRow("U: R1 in each line, R2 between") << AttType::L << 3;
    QTest::newRow("O: R1 in each line, R2 and R3 between") << AttType::Pi << 4;
    QTest::newRow("H: four arms and a shunt") << AttType::T << 5;
    QTest::newRow("bridged-H: six in the lines, R4 between") << AttType::BridgedT << 7;
}

void TestBalanced::designAndAnalysis()
{
    QFETCH(AttType, type);
    QFETCH(int, parts);
    const auto designed = designValues(type, PadForm::Balanced, u"600"_s, u"-20"_s);
    QVERIFY(designed);
    const std::vector<double> expected = closedForm(type);
    QCOMPARE(designed->size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i)
        QVERIFY2(std::fabs((*designed)[i] - expected[i]) <= 1e-9 * expected[i], qPrintable(u"R%1"_s.arg(i + 1)));

    const Pad pad = balancedPad(type, *designed);
    QCOMPARE(int(wiredPad(pad).parts.size()), parts);
    QCOMPARE(figures_detail::partCount(pad), parts);
    const CalcResult calc = calcPad(pad);
    QVERIFY(std::fabs(calc[CalcIndex::DB] + 20) < 1e-9);
    if (type != AttType::L)
        QVERIFY(std::fabs(calc[CalcIndex::Zin] - kZ) < 1e-9 * kZ);
    // The floating network of both lines says what the closed formulas of
    // the equivalent say.
    const auto figures = padFigures(pad);
    QVERIFY(figures);
    QVERIFY(std::fabs(figures->voltageLossDb + calc[CalcIndex::DB]) < 1e-9);
    QVERIFY(std::fabs(figures->zin - calc[CalcIndex::Zin]) < 1e-9 * kZ);
    QVERIFY(std::fabs(figures->zout - calc[CalcIndex::Zout]) < 1e-9 * kZ);
}

void TestBalanced::againstSpice_data()
{
    QTest::addColumn<AttType>("type");
    QTest::addColumn<BalancedReturn>("ground");
    QTest::newRow("U") << AttType::L << BalancedReturn::Floating;
    QTest::newRow("O") << AttType::Pi << BalancedReturn::Floating;
    QTest::newRow("H") << AttType::T << BalancedReturn::Floating;
    QTest::newRow("bridged-H") << AttType::BridgedT << BalancedReturn::Floating;
    // Source and load centre-tapped to node 0: the lines are alike, so the
    // figures are the floating deck's.
    QTest::newRow("H, centre-tapped") << AttType::T << BalancedReturn::CentreTap;
}

void TestBalanced::againstSpice()
{
    QFETCH(AttType, type);
    QFETCH(BalancedReturn, ground);
    const Pad pad = balancedPad(type, closedForm(type));
    const QString deck = padNetlist(pad, {}, ground);
    QVERIFY(deck.contains(ground == BalancedReturn::CentreTap ? u"RL out 0 300\nRLN 0 outn 300\n"_s
                                                              : u"RL out outn 600\n"_s));
    QCOMPARE(deck.contains(u"RREF "_s), ground == BalancedReturn::Floating);
    // The program's deck, its analysis line replaced by a control block that
    // prints the ports' figures and each physical part's voltage to 15
    // digits.
    const WiredPad wired = wiredPad(pad);
    QString control = u".control\nset numdgt=15\nop\nlet vin = v(in) - v(inn)\nlet vout = v(out) - v(outn)\n"
                      u"let iin = -i(vs)\nprint vin vout iin\n"_s;
    for (std::size_t k = 0; k < wired.parts.size(); ++k) {
        const WiredPart &part = wired.parts[k];
        control += u"let vp%1 = v(%2) - v(%3)\nprint vp%1\n"_s.arg(k).arg(wired.nodes[std::size_t(part.a)],
                                                                       wired.nodes[std::size_t(part.b)]);
    }
    QString withParts = deck.left(deck.indexOf(u".dc "_s)) + control + u".endc\n.end\n"_s;
    QString error;
    QHash<QString, double> s;
    {
        const SpiceOutput output = runNgspice(withParts, &error);
        static const QRegularExpression line(u"^([a-z0-9_]+)\\s*=\\s*([-+0-9.eE]+)$"_s);
        for (const QString &text : output.text.split(u'\n')) {
            const auto m = line.match(text.trimmed());
            if (m.hasMatch())
                s.insert(m.captured(1), m.captured(2).toDouble());
        }
        if (s.isEmpty())
            QFAIL(qPrintable(error + output.error));
    }
    const double vin = s.value(u"vin"_s);
    const double vout = s.value(u"vout"_s);
    const double iin = s.value(u"iin"_s);
    QVERIFY(iin > 0);
    const auto figures = padFigures(pad);
    QVERIFY(figures);
    QVERIFY2(std::fabs(vin / iin - figures->zin) <= 1e-6 * figures->zin, qPrintable(QString::number(vin / iin)));
    QVERIFY(std::fabs(-20 * std::log10(vout / vin) - figures->voltageLossDb) <= 1e-6);

    // Each physical part's power at the deck's 1 V EMF: both parts of a
    // split position take what the figures give the position.
    const auto power = padPower(pad, {LevelKind::SourceEmf, 1}, {1, 1});
    QVERIFY(power);
    for (std::size_t k = 0; k < wired.parts.size(); ++k) {
        const WiredPart &part = wired.parts[k];
        const double v = s.value(u"vp%1"_s.arg(k));
        const double expected = power->resistors[std::size_t(part.position)].power;
        // A matched bridged-H carries almost nothing in its output arms: the
        // bound is then a share of the input power.
        QVERIFY2(std::fabs(v * v / part.ohms - expected) <= 1e-6 * std::max(expected, 1e-9 * power->inputPower), qPrintable(u"%1 %2 %3"_s.arg(part.name).arg(v * v / part.ohms).arg(expected)));
    }
    double total = 0;
    for (int i = 0; i < pad.count(); ++i)
        total += lineCount(type, PadForm::Balanced, i) * power->resistors[std::size_t(i)].power;
    QVERIFY(std::fabs(total - power->padPower) <= 1e-12);
    // The pad's power is what the source gives less what the load takes.
    const double spicePad = vin * iin - vout * vout / kZ;
    QVERIFY2(std::fabs(spicePad - power->padPower) <= 1e-6 * power->padPower,
             qPrintable(u"%1 against %2"_s.arg(spicePad).arg(power->padPower)));
}

// Every physical part moves on its own: an H pad has five, and one arm
// alone off its value unbalances the lines yet keeps the loss within the
// corners.
void TestBalanced::tolerancePerPart()
{
    const Pad pad = balancedPad(AttType::T, closedForm(AttType::T));
    const auto corners = toleranceCorners(pad, 1);
    QVERIFY(corners);
    Pad single = pad;
    single.form = PadForm::Single;
    single.r[0].ohms[0] *= 2;
    single.r[1].ohms[0] *= 2;
    const auto equivalent = toleranceCorners(single, 1);
    QVERIFY(equivalent);
    // Both lines at +1 % are the equivalent's corner; so the ranges agree.
    QVERIFY(std::fabs(corners->zin.high - equivalent->zin.high) < 1e-9);
    QVERIFY(std::fabs(corners->voltageLossDb.low - equivalent->voltageLossDb.low) < 1e-9);
    QVERIFY(corners->powerLossFromCorners);
}

void TestBalanced::searchRecordsAnalyseToTheirDb_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<AttType>("topology");
    QTest::addColumn<QStringList>("fixed"); // --set of the fixed values
    QTest::addColumn<std::vector<int>>("positions"); // R1, the second free, the fixed ones
    QTest::newRow("O, R3 between the lines") << u"o"_s << AttType::Pi << QStringList{u"R3=750"_s} << std::vector<int>{0, 1};
    QTest::newRow("H, R2 in each line") << u"h"_s << AttType::T << QStringList{u"R2=240"_s} << std::vector<int>{0, 2};
    QTest::newRow("bridged-H, R2 and R3 in each line")
        << u"bh"_s << AttType::BridgedT << QStringList{u"R2=300"_s, u"R3=300"_s} << std::vector<int>{0, 3};
}

// A balanced search varies each line's part; every record it files, taken
// as a balanced pad, analyses to the dB and Zin it was filed with.
void TestBalanced::searchRecordsAnalyseToTheirDb()
{
    QFETCH(QString, type);
    QFETCH(AttType, topology);
    QFETCH(QStringList, fixed);
    QFETCH(std::vector<int>, positions);
    QTemporaryDir dir;
    QStringList arguments{u"search"_s, u"--defaults"_s, u"--type"_s, type, u"--set"_s, u"ZIN=600"_s,
                          u"--set"_s, u"ZTGT=600"_s, u"--set"_s, u"FROM=20"_s, u"--set"_s, u"TO=20"_s,
                          u"--set"_s, u"MINRES=10"_s, u"--set"_s, u"MAXRES=10K"_s, u"--format"_s, u"json"_s,
                          u"--quiet"_s, u"--out"_s, dir.filePath(u"result.txt"_s)};
    for (const QString &set : fixed)
        arguments << u"--set"_s << set;
    QProcess cli;
    cli.start(QStringLiteral(OHMIX_CLI_BINARY), arguments);
    QVERIFY(cli.waitForFinished(60000));
    QCOMPARE(cli.exitCode(), 0);
    const QJsonObject json = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
    QCOMPARE(json[u"type"_s].toString(), type);
    const QJsonArray records = json[u"records"_s].toArray();
    QVERIFY(!records.isEmpty());
    for (const QJsonValue &value : records) {
        const QJsonObject record = value.toObject();
        // R1 is split in every form, the second free resistor never.
        QCOMPARE(record[u"r1_count"_s].toInt(), 2);
        QCOMPARE(record[u"second_count"_s].toInt(), 1);
        std::array<double, kMaxPositions> ohms{};
        ohms[std::size_t(positions[0])] = record[u"r1_ohms"_s].toDouble();
        ohms[std::size_t(positions[1])] = record[u"second_ohms"_s].toDouble();
        for (const QString &set : fixed)
            ohms[std::size_t(set.mid(1, 1).toInt() - 1)] = set.mid(3).toDouble();
        Pad pad = singlePartsPad(topology, ohms, {kZ, kZ});
        pad.form = PadForm::Balanced;
        const CalcResult calc = calcPad(pad);
        QVERIFY(std::fabs(calc[CalcIndex::DB] - record[u"db"_s].toDouble()) <= 1e-9);
        QVERIFY(std::fabs(calc[CalcIndex::Zin] - record[u"zin"_s].toDouble()) <= 1e-9 * kZ);
    }
}

QTEST_GUILESS_MAIN(TestBalanced)
#include "tst_balanced.moc"
