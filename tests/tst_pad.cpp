// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The pad value: texts read into a pad once and written back once, the
// physical parts its topology's wiring gives, the netlist made from them
// (checked by ngspice against the closed forms), and the analysis of a pad
// against the text form of the window's Calc.

#include "spicerun.h"

#include "network/frequency.h"
#include "network/netlist.h"
#include "network/network.h"
#include "network/pad.h"
#include "network/padfigures.h"
#include "network/wiring.h"
#include "value/valuetext.h"

#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Qt::StringLiterals;

// Takes pads through reading, writing, wiring, netlist, AC circuit and analysis, and compares each
// stage with figures worked by hand or with another way to the same result. The _data slots supply
// rows of texts or ready pads to the slots of the same name; the two slots without rows build one
// pad each. AttType, PadTexts and Pad are registered as metatypes so that they can be columns. No
// state passes between slots, but netlistOfParts also needs ngspice to run.
Q_DECLARE_METATYPE(AttType)
Q_DECLARE_METATYPE(PadTexts)
Q_DECLARE_METATYPE(Pad)

namespace {

ResistorParts series(double a, double b)
{
    return twoParts(PartForm::Series, a, b);
}

ResistorParts parallel(double a, double b)
{
    return twoParts(PartForm::Parallel, a, b);
}

// Sets no form, so the pad keeps Pad's default. Resistors left out of the list are
// value-initialised, and the topology's count decides how many are used.
Pad makePad(AttType type, std::array<ResistorParts, 4> r, Terminations ends)
{
    Pad pad;
    pad.type = type;
    pad.r = r;
    pad.ends = ends;
    return pad;
}

// Fields left out of the list are null strings, which matters only for those within the topology's
// count.
PadTexts texts(AttType type, std::array<QString, 4> r, const QString &zin, const QString &zout)
{
    return {type, r, zin, zout};
}

// Makes a resistor one comparable text, so that a failure shows both sides. For a single part the
// second value is written as 0, whatever the unused slot holds.
QString partsLine(const ResistorParts &r)
{
    return u"%1:%2,%3"_s.arg(int(r.form)).arg(r.ohms[0]).arg(r.form == PartForm::Single ? 0 : r.ohms[1]);
}

} // namespace

class TestPad : public QObject
{
    Q_OBJECT

private slots:
    void readsTexts_data();
    void readsTexts();
    void refusesTexts_data();
    void refusesTexts();
    void textsRoundTrip();
    void wiredParts_data();
    void wiredParts();
    void netlistOfParts();
    void circuitOfPad_data();
    void circuitOfPad();
    void analysisOfPad_data();
    void analysisOfPad();
};

void TestPad::readsTexts_data()
{
    QTest::addColumn<PadTexts>("texts");
    QTest::addColumn<Pad>("expected");
    const Terminations z600{600, 600};
    QTest::newRow("an L pad, single parts") << texts(AttType::L, {u"300"_s, u"600"_s}, u"600"_s, u"600"_s)
                                            << makePad(AttType::L, {singlePart(300), singlePart(600)}, z600);
    // The k scales the digits 47 and does not stand for a decimal point, and a minus sign is
    // dropped.
    QTest::newRow("4k7 is 47000, -20K is 20000, Ω ignored")
        << texts(AttType::Pi, {u"4k7"_s, u"-20K"_s, u"10Ω"_s}, u"1M"_s, u"2.2k"_s)
        << makePad(AttType::Pi, {singlePart(47000), singlePart(20000), singlePart(10)}, {1e6, 2200});
    // The series pair is expected larger part first and the parallel pair smaller part first,
    // though both texts give them the other way round. The plus in 1e+3 belongs to the exponent
    // and makes no pair.
    QTest::newRow("two parts in series and in parallel, in text order")
        << texts(AttType::T, {u"220+1.2K"_s, u"10K//4.7K"_s, u"1e+3"_s}, u"50"_s, u"75"_s)
        << makePad(AttType::T, {series(1200, 220), parallel(4700, 10000), singlePart(1000)}, {50, 75});
    // An L has two resistors, so the junk in the third and fourth fields must not count as a
    // failure.
    QTest::newRow("the texts past the topology's count are not read")
        << texts(AttType::L, {u"1"_s, u"2"_s, u"junk"_s, u"junk"_s}, u"3"_s, u"4"_s)
        << makePad(AttType::L, {singlePart(1), singlePart(2)}, {3, 4});
    // 1e308K overflows to infinity. Reading refuses only what is no number; analysisOfPad covers
    // values that read but cannot be analysed.
    QTest::newRow("0 and an infinite value read; the analysis judges them")
        << texts(AttType::BridgedT, {u"0"_s, u"1e308K"_s, u"1"_s, u"1"_s}, u"0"_s, u"1"_s)
        << makePad(AttType::BridgedT,
                   {singlePart(0), singlePart(std::numeric_limits<double>::infinity()), singlePart(1), singlePart(1)},
                   {0, 1});
}

void TestPad::readsTexts()
{
    QFETCH(PadTexts, texts);
    QFETCH(Pad, expected);
    const PadReading reading = readPad(texts);
    QVERIFY(reading.failed.empty());
    QVERIFY(reading.reason.isEmpty());
    QVERIFY(reading.pad);
    const Pad &pad = *reading.pad;
    QCOMPARE(pad.type, expected.type);
    QCOMPARE(pad.form, PadForm::Single);
    QCOMPARE(pad.count(), topology(expected.type).resistorCount);
    // Only the resistors the topology has are compared; what the slots past them hold is left
    // open.
    for (int i = 0; i < pad.count(); ++i)
        QCOMPARE(partsLine(pad.r[std::size_t(i)]), partsLine(expected.r[std::size_t(i)]));
    QCOMPARE(pad.ends.source, expected.ends.source);
    QCOMPARE(pad.ends.load, expected.ends.load);
}

void TestPad::refusesTexts_data()
{
    QTest::addColumn<PadTexts>("texts");
    QTest::addColumn<QList<int>>("failed");
    QTest::newRow("R2 is no resistance") << texts(AttType::L, {u"300"_s, u"abc"_s}, u"600"_s, u"600"_s)
                                         << QList<int>{int(PadInput::R2)};
    // The list names every bad field, not just the first, with the resistors before the
    // impedances. 1+ fails because its second part is missing.
    QTest::newRow("every field in order")
        << texts(AttType::Pi, {u""_s, u"20R"_s, u"1+"_s}, u"x"_s, u""_s)
        << QList<int>{int(PadInput::R1), int(PadInput::R2), int(PadInput::R3), int(PadInput::Zin), int(PadInput::Zout)};
    QTest::newRow("an impedance of two parts is no impedance")
        << texts(AttType::T, {u"1"_s, u"1"_s, u"1"_s}, u"1+1"_s, u"1"_s) << QList<int>{int(PadInput::Zin)};
    // No topology stands behind the number 7, so there is no resistor count to go by; the refusal
    // is reported once, at R1, though the texts themselves would read.
    QTest::newRow("a number that names no topology")
        << texts(AttType(7), {u"1"_s, u"1"_s}, u"1"_s, u"1"_s) << QList<int>{int(PadInput::R1)};
}

void TestPad::refusesTexts()
{
    // The fetched variable hides the helper function texts() inside this slot.
    QFETCH(PadTexts, texts);
    QFETCH(QList<int>, failed);
    const PadReading reading = readPad(texts);
    QVERIFY(!reading.pad);
    QList<int> seen;
    // Turned into plain numbers to compare with the column, which holds a list of int.
    for (const PadInput input : reading.failed)
        seen << int(input);
    QCOMPARE(seen, failed);
    QCOMPARE(reading.reason, u"抵抗値と入出力インピーダンス値を確認して下さい。"_s);
}

void TestPad::textsRoundTrip()
{
    // One resistor of each form, and ends that differ, so that a swap of source and load would
    // show.
    const Pad pad = makePad(AttType::BridgedT,
                            {parallel(4700, 10000), singlePart(600), series(1200, 220), singlePart(66.7)}, {600, 150});
    const std::optional<PadTexts> t = padTexts(pad);
    QVERIFY(t);
    QCOMPARE(t->type, AttType::BridgedT);
    // The extra parentheses keep the commas of the array type from splitting the macro's
    // arguments. Resistances are written with Ω, the impedances below as bare numbers.
    QCOMPARE(t->r, (std::array<QString, 4>{u"4.7KΩ//10KΩ"_s, u"600Ω"_s, u"1.2KΩ+220Ω"_s, u"66.7Ω"_s}));
    QCOMPARE(t->zin, u"600"_s);
    QCOMPARE(t->zout, u"150"_s);
    // The Ω signs and the K suffixes just written must read back to the same parts.
    const PadReading back = readPad(*t);
    QVERIFY(back.pad);
    for (std::size_t i = 0; i < 4; ++i)
        QCOMPARE(partsLine(back.pad->r[i]), partsLine(pad.r[i]));
    QCOMPARE(back.pad->ends.load, 150.0);
}

void TestPad::wiredParts_data()
{
    QTest::addColumn<Pad>("pad");
    QTest::addColumn<QStringList>("parts");
    // Drawn from the schematics of the report: name, its two nodes, ohms.
    QTest::newRow("L") << makePad(AttType::L, {singlePart(300), singlePart(600)}, {})
                       << QStringList{u"R1 in out 300"_s, u"R2 out 0 600"_s};
    QTest::newRow("pi") << makePad(AttType::Pi, {singlePart(1), singlePart(2), singlePart(3)}, {})
                        << QStringList{u"R1 in out 1"_s, u"R2 in 0 2"_s, u"R3 out 0 3"_s};
    QTest::newRow("T") << makePad(AttType::T, {singlePart(1), singlePart(2), singlePart(3)}, {})
                       << QStringList{u"R1 in mid 1"_s, u"R2 mid out 2"_s, u"R3 mid 0 3"_s};
    // A series pair needs a node of its own between its parts, r3s for R3 and r4s for R4; the
    // parallel pair of R1 adds none, both parts lying between in and out.
    QTest::newRow("bridged-T of pairs") << makePad(AttType::BridgedT,
                                                   {parallel(1, 2), singlePart(3), series(5, 4), series(7, 6)}, {})
                                        << QStringList{u"R1a in out 1"_s,  u"R1b in out 2"_s,  u"R2 in mid 3"_s,
                                                       u"R3a mid r3s 5"_s, u"R3b r3s out 4"_s, u"R4a mid r4s 7"_s,
                                                       u"R4b r4s 0 6"_s};
}

void TestPad::wiredParts()
{
    QFETCH(Pad, pad);
    QFETCH(QStringList, parts);
    const WiredPad wired = wiredPad(pad);
    QStringList seen;
    for (const WiredPart &p : wired.parts) {
        // The part holds indices into the node list; writing out the names lets the test compare
        // connections without fixing the order of the nodes.
        seen << p.name + u' ' + wired.nodes[std::size_t(p.a)] + u' ' + wired.nodes[std::size_t(p.b)] + u' ' +
                    NumberText(p.ohms);
        // Each of these pads is single-ended, so its parts all lie on wire 0.
        QCOMPARE(p.wire, 0);
        // The digit in the name counts from 1, the position from 0: R3b has position 2 and part 1.
        QCOMPARE(p.name.mid(1, 1).toInt(), p.position + 1);
        QCOMPARE(p.part, p.name.endsWith(u'b') ? 1 : 0);
    }
    QCOMPARE(seen, parts);
}

void TestPad::netlistOfParts()
{
    // A T pad of pairs: R1 = 1.2K + 220, R2 = 4.7K ∥ 10K, R3 = 330 Ω,
    // between 50 Ω and 600 Ω. By hand: R1 = 1420, R2 = 47000/14.7, and with
    // 1 V at the input Zin = R1 + R3 ∥ (R2 + RL), V(out) = V(mid)·RL/(R2 + RL).
    const Pad pad = makePad(AttType::T, {series(1200, 220), parallel(4700, 10000), singlePart(330)}, {50, 600});
    const QString deck = padNetlist(pad);
    const QStringList lines = deck.split(u'\n');
    // A pair must reach the netlist as two resistors, not as its combined value. Only whole lines
    // match, so names, nodes and values are all checked.
    for (const QString &line :
         {u"R1a in r1s 1200"_s, u"R1b r1s mid 220"_s, u"R2a mid out 4700"_s, u"R2b mid out 10000"_s, u"R3 mid 0 330"_s})
        QVERIFY2(lines.contains(line), qPrintable(line + u'\n' + deck));
    QString error;
    const QHash<QString, double> v = runSpicePoint(deck, &error);
    // An empty result means the run gave nothing to read, so the error and the whole netlist are
    // shown.
    QVERIFY2(!v.isEmpty(), qPrintable(error + u'\n' + deck));
    const double r1 = 1420;
    // 4700 · 10000 / 14700 = 3197.28 Ω. From it follow a branch of 3797.28 Ω, a shunt of 303.61 Ω,
    // an input of 1723.61 Ω and a ratio of about 0.02783.
    const double r2 = 47000.0 / 14.7;
    const double r3 = 330;
    const double branch = r2 + 600;
    const double shunt = r3 * branch / (r3 + branch);
    const double zin = r1 + shunt;
    const double ratio = (shunt / zin) * (600 / branch);
    // ngspice prints 7 significant digits.
    const double spiceZin = v[u"v(in)"_s] / -v[u"vs#branch"_s];
    // Rounding to 7 digits shifts a value by at most 5e-7 of itself, and a quotient of two by
    // about 1e-6; the bound allows twice that.
    QVERIFY2(std::fabs(spiceZin - zin) <= 2e-6 * zin, qPrintable(u"%1 against %2"_s.arg(spiceZin).arg(zin)));
    const double spiceRatio = v[u"v(out)"_s] / v[u"v(in)"_s];
    QVERIFY2(std::fabs(spiceRatio - ratio) <= 2e-6 * ratio, qPrintable(u"%1 against %2"_s.arg(spiceRatio).arg(ratio)));
}

void TestPad::circuitOfPad_data()
{
    QTest::addColumn<Pad>("pad");
    QTest::newRow("L") << makePad(AttType::L, {singlePart(300), singlePart(600)}, {600, 600});
    QTest::newRow("pi of pairs") << makePad(AttType::Pi, {series(2700, 270), parallel(1500, 1500), singlePart(733)},
                                            {600, 600});
    // Far from matched at 50 Ω: the input is 491 + 121 ∥ 541 = 589.9 Ω, so S11 is about 0.84. The
    // L row, matched at 600 Ω, would give about 0 even if the reflection were wrongly scaled.
    QTest::newRow("T") << makePad(AttType::T, {singlePart(491), singlePart(491), singlePart(121)}, {50, 50});
    QTest::newRow("bridged-T") << makePad(
        AttType::BridgedT, {singlePart(5400), singlePart(600), singlePart(600), singlePart(66.7)}, {600, 600});
}

void TestPad::circuitOfPad()
{
    // The AC circuit from the wiring, at 0 Hz with ideal parts, is the DC
    // circuit: between equal terminations -20·log10|S21| is the insertion
    // loss and S11 the input's reflection.
    QFETCH(Pad, pad);
    const auto s = padSParameters(padCircuit(pad), {}, 0, pad.ends.source, pad.ends.load);
    QVERIFY2(s, qPrintable(s.reason));
    const auto match = padMatch(pad);
    QVERIFY(match);
    const double loss = -20 * std::log10(std::abs(s->p21));
    QVERIFY2(std::fabs(loss - match->insertionLossDb) < 1e-9,
             qPrintable(u"%1 against %2"_s.arg(loss).arg(match->insertionLossDb)));
    QVERIFY(std::fabs(s->p11.real() - match->input->reflection) < 1e-9);
    // Resistors alone shift no phase, so any imaginary part beyond rounding would come from a
    // reactance that should be absent at 0 Hz.
    QVERIFY(std::fabs(s->p11.imag()) < 1e-12);
}

void TestPad::analysisOfPad_data()
{
    QTest::addColumn<AttType>("type");
    QTest::addColumn<QStringList>("r");
    QTest::addColumn<QString>("z");
    QTest::newRow("L") << AttType::L << QStringList{u"300"_s, u"600"_s} << u"600"_s;
    QTest::newRow("pi") << AttType::Pi << QStringList{u"2.97K"_s, u"733.333"_s, u"733.333"_s} << u"600"_s;
    // 1e308K reads as infinity, so R3 carries no current and the pad is analysed as R1 and R2 in
    // series.
    QTest::newRow("T with an open R3") << AttType::T << QStringList{u"491"_s, u"491"_s, u"1e308K"_s} << u"600"_s;
    QTest::newRow("bridged-T") << AttType::BridgedT << QStringList{u"5.4K"_s, u"600"_s, u"600"_s, u"66.7"_s}
                               << u"600"_s;
    // These last two rows read without failure; it is the analysis that refuses them, and both
    // forms must do so with the same result and message.
    QTest::newRow("a value of 0 is refused") << AttType::Pi << QStringList{u"1"_s, u"0"_s, u"1"_s} << u"600"_s;
    QTest::newRow("a Z of 0 is refused") << AttType::L << QStringList{u"1"_s, u"1"_s} << u"0"_s;
}

void TestPad::analysisOfPad()
{
    // The pad's analysis is the text form's, bit for bit, display included.
    QFETCH(AttType, type);
    QFETCH(QStringList, r);
    QFETCH(QString, z);
    std::array<QString, 4> fields;
    for (qsizetype i = 0; i < r.size(); ++i)
        fields[std::size_t(i)] = r[i];
    CalcDisplay byTexts;
    const CalcResult expected = calcPad(type, fields, z, &byTexts);
    // The text form takes one impedance only. The load of 1 Ω here differs from the 600 Ω of most
    // rows, so the results agree only if the analysis leaves the load out.
    const PadReading reading = readPad({type, fields, z, u"1"_s});
    QVERIFY(reading.pad);
    CalcDisplay byPad;
    const CalcResult result = calcPad(*reading.pad, &byPad);
    // Comparing bytes lets a NaN match the same NaN, which == never does, and tells 0 from −0.
    for (std::size_t k = 0; k < 4; ++k)
        QVERIFY(std::memcmp(&result[k], &expected[k], sizeof(double)) == 0);
    QCOMPARE(byPad.lblZin, byTexts.lblZin);
    QCOMPARE(byPad.lbldB, byTexts.lbldB);
    QCOMPARE(byPad.lblMsg, byTexts.lblMsg);
}

QTEST_GUILESS_MAIN(TestPad)
#include "tst_pad.moc"
