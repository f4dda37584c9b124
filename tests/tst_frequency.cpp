// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The frequency response: S-parameters from the impedance and the
// admittance matrix and from the nodal analysis of a circuit, against the
// textbook forms of a lone series and a lone shunt element between real
// ports (S11 = Z / (Z + r1 + r2) shifted by r2 − r1, S21 = 2√(r1·r2) /
// (Z + r1 + r2); shunt Y: S11 = −Y·Z0 / (2 + Y·Z0), S21 = 2 / (2 + Y·Z0));
// the sweep's frequencies; the Touchstone file's lines.

#include "export/touchstone.h"
#include "network/frequency.h"

#include <QTest>

#include <cmath>
#include <numbers>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(Complex)

namespace {

constexpr double kOmega1GHz = 2 * std::numbers::pi * 1e9;

bool near(Complex a, Complex b)
{
    return std::abs(a - b) < 1e-12;
}

QString text(Complex c)
{
    return QStringLiteral("%1%2%3j").arg(c.real(), 0, 'g', 17).arg(c.imag() < 0 ? "" : "+").arg(c.imag(), 0, 'g', 17);
}

// One part between two nodes.
PadCircuit lone(int a, int b, double ohms)
{
    PadCircuit c;
    c.nodeCount = 3;
    c.input = {1, 0};
    c.output = {2, 0};
    c.parts = {{a, b, ohms, u"R1"_s}};
    return c;
}

} // namespace

class TestFrequency : public QObject
{
    Q_OBJECT

private slots:
    void loneElements_data();
    void loneElements();
    void floatingBalancedCircuit();
    void refusals();
    void figures();
    void frequencies_data();
    void frequencies();
    void touchstoneEqualPorts();
    void touchstoneUnequalPorts();
};

void TestFrequency::loneElements_data()
{
    QTest::addColumn<bool>("series"); // else shunt across both ports
    QTest::addColumn<double>("ohms");
    QTest::addColumn<double>("esl");
    QTest::addColumn<double>("epc");
    QTest::addColumn<double>("r1");
    QTest::addColumn<double>("r2");
    QTest::newRow("series 100 Ω between 50 Ω") << true << 100.0 << 0.0 << 0.0 << 50.0 << 50.0;
    QTest::newRow("series 100 Ω from 50 Ω into 75 Ω") << true << 100.0 << 0.0 << 0.0 << 50.0 << 75.0;
    QTest::newRow("series 10 Ω with 2 nH and 0.5 pF at 1 GHz") << true << 10.0 << 2e-9 << 0.5e-12 << 50.0 << 50.0;
    QTest::newRow("shunt 25 Ω between 50 Ω") << false << 25.0 << 0.0 << 0.0 << 50.0 << 50.0;
    QTest::newRow("shunt 200 Ω with 1.8 nH and 0.6 pF at 1 GHz") << false << 200.0 << 1.8e-9 << 0.6e-12 << 50.0 << 50.0;
}

void TestFrequency::loneElements()
{
    QFETCH(bool, series);
    QFETCH(double, ohms);
    QFETCH(double, esl);
    QFETCH(double, epc);
    QFETCH(double, r1);
    QFETCH(double, r2);
    const Parasitics parasitics{esl, epc};
    // The part by hand: (R + jωL) ∥ 1/(jωC).
    const Complex zr(ohms, kOmega1GHz * esl);
    const Complex zc = epc > 0 ? 1.0 / Complex(0, kOmega1GHz * epc) : Complex(0);
    const Complex z = epc > 0 ? zr * zc / (zr + zc) : zr;
    const Complex y = 1.0 / z;
    PortMatrix expected;
    const PadCircuit circuit = series ? lone(1, 2, ohms) : lone(1, 0, ohms);
    PadCircuit shunt = circuit;
    if (series) {
        const Complex d = z + r1 + r2;
        expected = {(z + r2 - r1) / d, 2 * std::sqrt(r1 * r2) / d, 2 * std::sqrt(r1 * r2) / d, (z + r1 - r2) / d};
        // A series element has an admittance matrix and no impedance matrix.
        const auto fromY = sFromAdmittance({y, -y, -y, y}, r1, r2);
        QVERIFY(fromY);
        QVERIFY2(near(fromY->p11, expected.p11), qPrintable(text(fromY->p11)));
        QVERIFY(near(fromY->p21, expected.p21));
        QVERIFY(near(fromY->p22, expected.p22));
    } else {
        const Complex yz = y * r1;
        expected = {-yz / (2.0 + yz), 2.0 / (2.0 + yz), 2.0 / (2.0 + yz), -yz / (2.0 + yz)};
        // Its ports tied together: the output a second node joined by a wire
        // is no part, so the shunt sits at both ports' node.
        shunt.nodeCount = 2;
        shunt.output = {1, 0};
        const auto fromZ = sFromImpedance({z, z, z, z}, r1, r2);
        QVERIFY(fromZ);
        QVERIFY2(near(fromZ->p11, expected.p11), qPrintable(text(fromZ->p11)));
        QVERIFY(near(fromZ->p21, expected.p21));
        QVERIFY(near(fromZ->p12, expected.p12));
    }
    const FigureResult<PortMatrix> s = padSParameters(shunt, parasitics, 1e9, r1, r2);
    QVERIFY2(s, qPrintable(s.reason));
    QVERIFY2(near(s->p11, expected.p11), qPrintable(text(s->p11) + u" vs "_s + text(expected.p11)));
    QVERIFY(near(s->p21, expected.p21));
    QVERIFY(near(s->p12, expected.p12));
    QVERIFY(near(s->p22, expected.p22));
}

void TestFrequency::floatingBalancedCircuit()
{
    // R in each leg, ports between the legs and no ground anywhere: the same
    // as 2R in series.
    PadCircuit c;
    c.nodeCount = 5;
    c.input = {1, 2};
    c.output = {3, 4};
    c.parts = {{1, 3, 30, u"R1"_s}, {2, 4, 30, u"R2"_s}};
    const FigureResult<PortMatrix> s = padSParameters(c, {}, 1e6, 50, 50);
    QVERIFY2(s, qPrintable(s.reason));
    QVERIFY(near(s->p11, 60.0 / 160));
    QVERIFY(near(s->p21, 100.0 / 160));
}

void TestFrequency::refusals()
{
    PadCircuit island = lone(1, 2, 100);
    island.nodeCount = 5;
    island.parts.push_back({3, 4, 10, u"R2"_s}); // touches nothing else
    QVERIFY(!padSParameters(island, {}, 1e9, 50, 50));
    QVERIFY(!padSParameters(lone(1, 2, 0), {}, 1e9, 50, 50));
    QVERIFY(!padSParameters(lone(1, 2, 100), {-1e-9, 0}, 1e9, 50, 50));
    QVERIFY(!padSParameters(lone(1, 2, 100), {}, qInf(), 50, 50));
    QVERIFY(!padSParameters(lone(1, 2, 100), {}, 1e9, 0, 50));
    QVERIFY(!padSParameters(lone(1, 7, 100), {}, 1e9, 50, 50));
    QVERIFY(padSParameters(lone(1, 2, 100), {}, 0, 50, 50));
}

void TestFrequency::figures()
{
    // Γ = 1/3: VSWR 2; a series 100 Ω between 50 Ω: S21 = 1/2, 6.02 dB.
    QCOMPARE(*vswrOf(Complex(0, 1.0 / 3)), 2.0);
    QVERIFY(!vswrOf(1.0));
    QVERIFY(std::abs(*insertionLossDb(0.5, 50, 50) - 20 * std::log10(2.0)) < 1e-12);
    // From 50 Ω into 200 Ω the source alone puts 4/5 of its EMF on the load.
    QVERIFY(std::abs(*insertionLossDb(0.8, 50, 200) - 0) < 1e-12);
    QCOMPARE(angleDegrees(Complex(0, -2)), -90.0);
    QCOMPARE(angleDegrees(0), 0.0);
    QVERIFY(!magnitudeDb(0));
    QCOMPARE(touchstoneDb(0), -400.0);
}

void TestFrequency::frequencies_data()
{
    QTest::addColumn<double>("from");
    QTest::addColumn<double>("to");
    QTest::addColumn<int>("points");
    QTest::addColumn<bool>("log");
    QTest::addColumn<QList<double>>("expected"); // empty: refused
    QTest::newRow("linear 0 to 1 GHz") << 0.0 << 1e9 << 5 << false << QList<double>{0, 2.5e8, 5e8, 7.5e8, 1e9};
    QTest::newRow("log 1 MHz to 10 GHz, a point a decade")
        << 1e6 << 1e10 << 5 << true << QList<double>{1e6, 1e7, 1e8, 1e9, 1e10};
    QTest::newRow("one point") << 1e9 << 1e9 << 1 << true << QList<double>{1e9};
    QTest::newRow("log from 0") << 0.0 << 1e9 << 3 << true << QList<double>{};
    QTest::newRow("backwards") << 2e9 << 1e9 << 3 << false << QList<double>{};
    QTest::newRow("one point of a range") << 1e6 << 1e9 << 1 << false << QList<double>{};
    QTest::newRow("too many") << 1e6 << 1e9 << kMaxSweepPoints + 1 << false << QList<double>{};
}

void TestFrequency::frequencies()
{
    QFETCH(double, from);
    QFETCH(double, to);
    QFETCH(int, points);
    QFETCH(bool, log);
    QFETCH(QList<double>, expected);
    const FigureResult<std::vector<double>> list = sweepFrequencies(from, to, points, log);
    QCOMPARE(bool(list), !expected.isEmpty());
    if (!list)
        return;
    QCOMPARE(int(list->size()), int(expected.size()));
    for (std::size_t i = 0; i < list->size(); ++i)
        QVERIFY2(std::abs((*list)[i] - expected[qsizetype(i)]) <= 1e-12 * expected[qsizetype(i)],
                 qPrintable(QString::number((*list)[i], 'g', 17)));
}

void TestFrequency::touchstoneEqualPorts()
{
    // A series 100 Ω between 50 Ω: S11 = S22 = 1/2, S21 = S12 = 1/2.
    const PortMatrix half{0.5, 0.5, 0.5, 0.5};
    const PortMatrix shifted{Complex(0, 0.1), Complex(-0.5, 0), Complex(-0.5, 0), 0};
    const QByteArray file = touchstoneFile({{1e6, half}, {2.5e9, shifted}}, 50, 50, {u"π pad, 50 Ω"_s});
    QCOMPARE(file, QByteArray("! ? pad, 50 ohm\n"
                              "# HZ S DB R 50\n"
                              "! freq_hz s11_db s11_deg s21_db s21_deg s12_db s12_deg s22_db s22_deg\n"
                              "1000000 -6.02059991327962 0 -6.02059991327962 0 -6.02059991327962 0 "
                              "-6.02059991327962 0\n"
                              "2500000000 -20 90 -6.02059991327962 180 -6.02059991327962 180 -400 0\n"));
}

void TestFrequency::touchstoneUnequalPorts()
{
    const PortMatrix s{0.5, 0.5, 0.5, 0.5};
    const QByteArray file = touchstoneFile({{1e9, s}}, 50, 75);
    QCOMPARE(file, QByteArray("[Version] 2.0\n"
                              "# HZ S DB R 50\n"
                              "[Number of Ports] 2\n"
                              "[Two-Port Data Order] 21_12\n"
                              "[Number of Frequencies] 1\n"
                              "[Reference]\n"
                              "50 75\n"
                              "[Network Data]\n"
                              "! freq_hz s11_db s11_deg s21_db s21_deg s12_db s12_deg s22_db s22_deg\n"
                              "1000000000 -6.02059991327962 0 -6.02059991327962 0 -6.02059991327962 0 "
                              "-6.02059991327962 0\n"
                              "[End]\n"));
}

QTEST_GUILESS_MAIN(TestFrequency)
#include "tst_frequency.moc"
