// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// Pad analysis and design. Expected values come from the worked table of the
// default pads, from DC operating points solved by ngspice (netlist and
// command in tests/data/pads.cir) and from hand calculation; the design is
// checked by analysing what it builds.

#include "network/network.h"
#include "value/valuetext.h"

#include <QTest>

#include <cmath>
#include <cstring>
#include <limits>

using namespace Qt::StringLiterals;

// Qt Test suite that feeds resistor and impedance texts, and plain ohm values, to the pad analysis
// and design functions and compares numbers and label texts with fixed expectations. A slot ending
// in _data fills a table, and the slot it is named after then runs once per row, fetching the
// columns by name. Text rows go through calc() to calcPad(); analyse() takes the same pads in
// ohms, so both routes can be compared. The slots share nothing but the constants below. The macro
// declares AttType to Qt's meta-type system, through which table columns are stored and fetched.
Q_DECLARE_METATYPE(AttType)

namespace {

// The Calc button's analysis of `type` on resistor texts R1.. and Z; a
// topology with fewer resistors gets empty texts for the rest.
CalcResult calc(AttType type, const QStringList &r, const QString &z, CalcDisplay *display)
{
    // value() returns an empty QString past the end of the list, where at() would assert, so a
    // two-entry L pad is enough. Callers that need just the numbers pass a null display.
    return calcPad(type, {r.value(0), r.value(1), r.value(2), r.value(3)}, z, display);
}

// Counterpart of calc() for values already in ohms. It picks the function for the topology and
// passes as many entries of r as that pad has resistors; the rest are ignored, so r[2] and r[3]
// don't matter for an L pad.
CalcResult analyse(AttType type, const std::array<double, 4> &r, double z)
{
    switch (type) {
    case AttType::L:
        return analyseL(r[0], r[1], z);
    case AttType::Pi:
        return analysePI(r[0], r[1], r[2], z);
    case AttType::T:
        return analyseT(r[0], r[1], r[2], z);
    case AttType::BridgedT:
        return analyseBT(r[0], r[1], r[2], r[3], z);
    }
    // Reached for a value outside the four enumerators; the result is then value-initialised.
    return {};
}

// The tolerance scales with the expected value, so an expected 0 demands an exact 0. A NaN on
// either side makes the comparison false. Don't call it with an infinite expectation; sameValue()
// handles that case.
bool near(double actual, double expected, double relative)
{
    return std::fabs(actual - expected) <= std::fabs(expected) * relative;
}

// near(), where an infinity must be that infinity and a NaN a NaN.
bool sameValue(double actual, double expected)
{
    // NaN compares unequal even to itself, so it has to be tested by kind.
    if (std::isnan(expected))
        return std::isnan(actual);
    // near() would get infinities backwards: inf - inf is NaN, which fails, while a finite value
    // gives inf <= inf, which passes. Plain equality also checks the sign, which matters for the
    // -inf dB of a ratio of 0.
    if (std::isinf(expected))
        return actual == expected;
    // 1e-14 is about 45 times the double epsilon, enough for a few rounding steps but not for a
    // wrong formula.
    return near(actual, expected, 1e-14);
}

// R1 to R4 in order. Pads with fewer resistors use the leading entries, so the L pad is 100K and
// 20K.
const QStringList kDefaults{u"100K"_s, u"20K"_s, u"20K"_s, u"2K"_s};
// Taken from the constant instead of spelt out here, so rewording the message doesn't break the
// tests.
const QString kCheck = QString::fromUtf16(kCheckValuesMessage);

} // namespace

// Qt Test finds the private slots through the meta-object, so a new test needs a declaration here
// as well as a body. A _data slot must carry the exact name of its test plus the suffix, or the
// test runs without its rows.
class TestNetwork : public QObject
{
    Q_OBJECT

private slots:
    void defaultPads_data();
    void defaultPads();
    void simulator_data();
    void simulator();
    void refused_data();
    void refused();
    void ratioBeyondDoubles_data();
    void ratioBeyondDoubles();
    void openCircuit_data();
    void openCircuit();
    void openZByTheFormulas();
    void signIsDropped();
    void noTopologyNoAnalysis();
    void smallRatioInExponentForm();
    void textAndOhmFormsAgree_data();
    void textAndOhmFormsAgree();
    void design_data();
    void design();
    void designFails_data();
    void designFails();
    void designedPadIsMatched_data();
    void designedPadIsMatched();
    void smallDesignedValues();
    void ohmFormsGuard();
};

void TestNetwork::defaultPads_data()
{
    // Column names and types must match the QFETCH lines of the test; a mismatch shows up at run
    // time, not when compiling.
    QTest::addColumn<AttType>("type");
    QTest::addColumn<QString>("zin");
    QTest::addColumn<QString>("zout");
    QTest::addColumn<QString>("level");
    QTest::addColumn<QString>("dB");

    // Z ∥ R2 = 10000, so Zin = 110000 and the ratio is 10000 / 110000. The expected texts are cut
    // downwards, not rounded to nearest: 17142.857142… ends at three decimals, and -20.82785370…
    // becomes -20.8278538 because downwards means away from zero for a negative number. Trailing
    // zeros are dropped, as in 0.090909.
    QTest::newRow("L") << AttType::L << u"110000"_s << u"17142.857"_s << u"0.090909"_s << u"-20.8278538"_s;
    // R1 + Z ∥ R3 = 110000, in parallel with R2 gives 16923.0769…. R2 equals R3, so both ends see
    // the same impedance.
    QTest::newRow("π") << AttType::Pi << u"16923.076"_s << u"16923.076"_s << u"0.090909"_s << u"-20.8278538"_s;
    // (R2 + Z) ∥ R3 = 13333.33, plus R1 gives Zin. The ratio has two stages: 13333.33 / 113333.33
    // at the inner node, then Z / (R2 + Z) = 1/2, together 1/17.
    QTest::newRow("T") << AttType::T << u"113333.333"_s << u"37142.857"_s << u"0.0588235"_s << u"-24.6089785"_s;
    // Turning R2, R3, R4 into a delta gives shunts of 24000 and a series arm of 240000, which lies
    // parallel to R1: 70588.2. With Z ∥ 24000 = 10909.1 the ratio is 10909.1 / 81497.3 = 0.13385….
    QTest::newRow("bridged-T") << AttType::BridgedT << u"18540.145"_s << u"18540.145"_s << u"0.1338582"_s
                               << u"-17.467096"_s;
}

void TestNetwork::defaultPads()
{
    QFETCH(AttType, type);
    QFETCH(QString, zin);
    QFETCH(QString, zout);
    QFETCH(QString, level);
    QFETCH(QString, dB);

    CalcDisplay display;
    // The returned numbers are dropped on purpose: this test is about the label texts, simulator()
    // about the values.
    calc(type, kDefaults, u"20K"_s, &display);
    QCOMPARE(display.lblZin, std::optional<QString>(zin));
    QCOMPARE(display.lblZout, std::optional<QString>(zout));
    QCOMPARE(display.lblLevel, std::optional<QString>(level));
    QCOMPARE(display.lbldB, std::optional<QString>(dB));
    // A successful analysis must leave the message unset, since a set message stands for a refusal
    // elsewhere in these tests.
    QCOMPARE(display.lblMsg, std::nullopt);
}

void TestNetwork::simulator_data()
{
    QTest::addColumn<AttType>("type");
    QTest::addColumn<QStringList>("r");
    QTest::addColumn<QString>("z");
    QTest::addColumn<double>("zin");
    QTest::addColumn<double>("zout");
    QTest::addColumn<double>("ratio");

    // ngspice 39, "ngspice -b tests/data/pads.cir", numdgt=15: zin and ratio
    // with Z as load, zout with Z as source impedance.
    QTest::newRow("L defaults") << AttType::L << kDefaults << u"20K"_s << 1.100000000000000e+05 << 1.714285714285714e+04
                                << 9.090909090909091e-02;
    // Z ∥ R2 = 400, so Zin = 870 and the ratio is 400 / 870.
    QTest::newRow("L 470, 1.2K, Z 600") << AttType::L << QStringList{u"470"_s, u"1.2K"_s} << u"600"_s
                                        << 8.700000000000000e+02 << 5.656387665198238e+02 << 4.597701149425287e-01;
    QTest::newRow("π defaults") << AttType::Pi << kDefaults << u"20K"_s << 1.692307692307692e+04
                                << 1.692307692307692e+04 << 9.090909090909091e-02;
    // Unequal shunts tell R2 at the input from R3 at the output; with the defaults, where both are
    // 20K, swapping them would go unnoticed. The Ω suffix here and the small k in the T row also
    // exercise the reading of units.
    QTest::newRow("π 1.5K, 330, 680, Z 50") << AttType::Pi << QStringList{u"1.5K"_s, u"330"_s, u"680Ω"_s} << u"50"_s
                                            << 2.719687568435652e+02 << 4.720321931589538e+02 << 3.011514614703277e-02;
    QTest::newRow("T defaults") << AttType::T << kDefaults << u"20K"_s << 1.133333333333333e+05 << 3.714285714285714e+04
                                << 5.882352941176471e-02;
    QTest::newRow("T 220, 47, 1K, Z 75") << AttType::T << QStringList{u"220"_s, u"47"_s, u"1k"_s} << u"75"_s
                                         << 3.287344028520499e+02 << 2.747992277992277e+02 << 2.033402017134801e-01;
    QTest::newRow("bridged-T defaults") << AttType::BridgedT << kDefaults << u"20K"_s << 1.854014598540146e+04
                                        << 1.854014598540146e+04 << 1.338582677165354e-01;
    // R2 and R3 differ, so Zin and Zout must come out different, unlike in the symmetric default
    // pad.
    QTest::newRow("bridged-T 3.3K, 560, 680, 82, Z 600")
        << AttType::BridgedT << QStringList{u"3.3K"_s, u"560"_s, u"680"_s, u"82"_s} << u"600"_s << 5.510903535696058e+02
        << 6.366912797554215e+02 << 1.433149625479569e-01;
}

void TestNetwork::simulator()
{
    QFETCH(AttType, type);
    QFETCH(QStringList, r);
    QFETCH(QString, z);
    QFETCH(double, zin);
    QFETCH(double, zout);
    QFETCH(double, ratio);

    const CalcResult result = calc(type, r, z, nullptr);
    // The simulator prints 16 digits; the formulas agree to rounding.
    QVERIFY2(near(result[CalcIndex::Zin], zin, 1e-13), qPrintable(NumberText(result[CalcIndex::Zin])));
    QVERIFY2(near(result[CalcIndex::Zout], zout, 1e-13), qPrintable(NumberText(result[CalcIndex::Zout])));
    QVERIFY2(near(result[CalcIndex::Ratio], ratio, 1e-13), qPrintable(NumberText(result[CalcIndex::Ratio])));
    // The decibels are not a simulator output; they are derived here from its ratio, so a ratio of
    // 1/11 asks for about -20.83.
    QVERIFY(near(result[CalcIndex::DB], 20 * std::log10(ratio), 1e-13));
}

void TestNetwork::refused_data()
{
    QTest::addColumn<AttType>("type");
    QTest::addColumn<QStringList>("r");
    QTest::addColumn<QString>("z");

    // count is the number of resistors the pad uses; it locates the last one for the rows below.
    const struct
    {
        AttType type;
        const char *name;
        int count;
    } pads[] = {{AttType::L, "L", 2}, {AttType::Pi, "π", 3}, {AttType::T, "T", 3}, {AttType::BridgedT, "bridged-T", 4}};
    for (const auto &pad : pads) {
        // Trimmed to the pad's own resistors, so that the last entry is one the analysis reads.
        // Spoiling an unused entry would prove nothing.
        const QStringList r = kDefaults.mid(0, pad.count);
        // Works on a copy, so each row spoils exactly one value and r stays good for the next.
        auto with = [&](int index, const QString &text) {
            QStringList changed = r;
            changed[index] = text;
            return changed;
        };
        const QByteArray n(pad.name);
        QTest::newRow(n + ": R2 0") << pad.type << with(1, u"0"_s) << u"20K"_s;
        QTest::newRow(n + ": Z 0K") << pad.type << r << u"0K"_s;
        QTest::newRow(n + ": R1 abc") << pad.type << with(0, u"abc"_s) << u"20K"_s;
        QTest::newRow(n + ": R1 empty") << pad.type << with(0, QString()) << u"20K"_s;
        // The number itself is beyond a double here and is refused. That differs from "1e308K" in
        // openCircuit_data(), where the number fits, the multiplier overflows it, and the result
        // counts as an open element.
        QTest::newRow(n + ": Z overflows") << pad.type << r << u"1e999"_s;
        // R is not accepted as a unit. For the L pad the last resistor is R2, so this row and the
        // next spoil the same entry as the first one does.
        QTest::newRow(n + ": last R 20R") << pad.type << with(pad.count - 1, u"20R"_s) << u"20K"_s;
        QTest::newRow(n + ": last R 0") << pad.type << with(pad.count - 1, u"0Ω"_s) << u"20K"_s;
    }
}

void TestNetwork::refused()
{
    QFETCH(AttType, type);
    QFETCH(QStringList, r);
    QFETCH(QString, z);

    CalcDisplay display;
    // Preset so that the check below shows the old label being cleared, not merely left unset.
    display.lblZin = u"untouched"_s;
    const CalcResult result = calc(type, r, z, &display);
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    QCOMPARE(result, (CalcResult{0, 0, 0, 0}));
    QCOMPARE(display.lblMsg, std::optional<QString>(kCheck));
    QCOMPARE(display.lblZin, std::nullopt);
    QCOMPARE(display.lblZout, std::nullopt);
    QCOMPARE(display.lblLevel, std::nullopt);
    QCOMPARE(display.lbldB, std::nullopt);
    // All zeros also means refusal to displayOf(), so callers that work in ohms get the same
    // message as the text route.
    QCOMPARE(displayOf(result).lblMsg, std::optional<QString>(kCheck));
}

void TestNetwork::ratioBeyondDoubles_data()
{
    QTest::addColumn<AttType>("type");
    QTest::addColumn<QStringList>("r");
    QTest::addColumn<QString>("z");

    // Positive values for which the formulas leave the doubles: 1/Z is
    // infinite for a subnormal Z, so Z ∥ R2 is 0 and the ratio 0; star
    // products of 1e-200 underflow to S = 0, and m / (m + A) is 0 / 0.
    const QStringList tiny{u"1e-200"_s, u"1e-200"_s, u"1e-200"_s, u"1e-200"_s};
    QTest::newRow("L, subnormal Z: ratio 0") << AttType::L << kDefaults << u"1e-320"_s;
    // 1e-200 · 1e-200 would be 1e-400, far below the smallest subnormal double of about 4.9e-324,
    // hence exactly 0.
    QTest::newRow("T, star products underflow: ratio NaN") << AttType::T << tiny << u"1"_s;
    QTest::newRow("bridged-T, star products underflow: ratio NaN") << AttType::BridgedT << tiny << u"1"_s;
}

void TestNetwork::ratioBeyondDoubles()
{
    QFETCH(AttType, type);
    QFETCH(QStringList, r);
    QFETCH(QString, z);

    // No "0", "nan" or "-inf" in the labels: the check message, as for a
    // value of 0.
    CalcDisplay display;
    const CalcResult result = calc(type, r, z, &display);
    // Written as a negation because it must hold for NaN too; ratio <= 0 would be false there and
    // fail the two underflow rows.
    QVERIFY(!(result[CalcIndex::Ratio] > 0));
    QCOMPARE(display.lblMsg, std::optional<QString>(kCheck));
    QCOMPARE(display.lblZin, std::nullopt);
    QCOMPARE(display.lblZout, std::nullopt);
    QCOMPARE(display.lblLevel, std::nullopt);
    QCOMPARE(display.lbldB, std::nullopt);
}

void TestNetwork::openCircuit_data()
{
    QTest::addColumn<AttType>("type");
    QTest::addColumn<QStringList>("r");
    QTest::addColumn<QString>("z");
    QTest::addColumn<double>("zin");
    QTest::addColumn<double>("zout");
    QTest::addColumn<double>("ratio");
    QTest::addColumn<QStringList>("shown"); // lblZin, lblZout, lblLevel, lbldB; empty: the check message

    // "1e308K" reads as +inf: the resistor is taken out of the circuit (an
    // open Z is an unloaded output and an unterminated input). Expected values
    // by hand from the circuit that is left (nodal analysis in fractions,
    // open elements omitted); the defaults are R1 100K, R2 20K, R3 20K, R4 2K,
    // Z 20K. No path: an infinite impedance or a ratio of 0, shown as the
    // check message; a floating output node: no ratio at all (NaN).
    const QString o = u"1e308K"_s;
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The last two of the four label texts; rows with a ratio of 1/6 append them to their own Zin
    // and Zout.
    const QStringList sixth{u"0.1666666"_s, u"-15.5630251"_s}; // 1/6: 20·log10(1/6) = -15.56302500767…
    const QStringList none;

    QTest::newRow("L, R2 open: R1 + Z both ways")
        << AttType::L << QStringList{u"100K"_s, o} << u"20K"_s << 120000.0 << 120000.0 << 1.0 / 6
        << QStringList{u"120000"_s, u"120000"_s} + sixth;
    // For Zout an open Z means no source branch, so R1 leads nowhere and R2 alone is left. For
    // Zin, R1 and R2 are in series.
    QTest::newRow("L, Z open: R1 + R2 in, R2 out")
        << AttType::L << QStringList{u"100K"_s, u"20K"_s} << o << 120000.0 << 20000.0 << 1.0 / 6
        << QStringList{u"120000"_s, u"20000"_s} + sixth;
    // One infinite impedance is enough to replace all labels with the message, although Zout is a
    // plain 20000.
    QTest::newRow("L, R1 open: no path to the output")
        << AttType::L << QStringList{o, u"20K"_s} << u"20K"_s << inf << 20000.0 << 0.0 << none;
    // With no current there is no drop across R1, so the ratio is 1 and the level 0 dB. The
    // infinite impedances still keep the labels from being shown.
    QTest::newRow("L, R2 and Z open: no current, ratio 1")
        << AttType::L << QStringList{u"100K"_s, o} << o << inf << inf << 1.0 << none;
    QTest::newRow("L, all open: the output floats")
        << AttType::L << QStringList{o, o} << o << inf << inf << nan << none;

    // Both impedances are finite here; it is the ratio of 0, with -inf dB, that calls for the
    // message.
    QTest::newRow("π, R1 open: the two shunts")
        << AttType::Pi << QStringList{o, u"20K"_s, u"20K"_s} << u"20K"_s << 20000.0 << 20000.0 << 0.0 << none;
    // The L pad 100K, 20K: 110000, 120000 ∥ 20000 = 120000/7, 10000/110000.
    QTest::newRow("π, R2 open: an L pad")
        << AttType::Pi << QStringList{u"100K"_s, o, u"20K"_s} << u"20K"_s << 110000.0 << 120000.0 / 7 << 1.0 / 11
        << QStringList{u"110000"_s, u"17142.857"_s, u"0.090909"_s, u"-20.8278538"_s};
    QTest::newRow("π, R3 open: (R1 + Z) ∥ R2 in, R1 + Z ∥ R2 out")
        << AttType::Pi << QStringList{u"100K"_s, u"20K"_s, o} << u"20K"_s << 120000.0 / 7 << 110000.0 << 1.0 / 6
        << QStringList{u"17142.857"_s, u"110000"_s} + sixth;
    QTest::newRow("π, Z open: (R1 + R3) ∥ R2 both ways")
        << AttType::Pi << QStringList{u"100K"_s, u"20K"_s, u"20K"_s} << o << 120000.0 / 7 << 120000.0 / 7 << 1.0 / 6
        << QStringList{u"17142.857"_s, u"17142.857"_s} + sixth;
    // Again no current through R1 and a ratio of 1, but R2 still loads the input and both
    // impedances are finite, so 1 and 0 dB are shown as ordinary values.
    QTest::newRow("π, R3 and Z open: no current, ratio 1")
        << AttType::Pi << QStringList{u"100K"_s, u"20K"_s, o} << o << 20000.0 << 120000.0 << 1.0
        << QStringList{u"20000"_s, u"120000"_s, u"1"_s, u"0"_s};

    QTest::newRow("T, R3 open: R1 + R2 + Z both ways")
        << AttType::T << QStringList{u"100K"_s, u"20K"_s, o} << u"20K"_s << 140000.0 << 140000.0 << 1.0 / 7
        << QStringList{u"140000"_s, u"140000"_s, u"0.1428571"_s, u"-16.9019609"_s}; // -16.90196080028…
    QTest::newRow("T, R1 open") << AttType::T << QStringList{o, u"20K"_s, u"20K"_s} << u"20K"_s << inf << 40000.0 << 0.0
                                << none;
    // Z still ties the output to ground, so the ratio is a true 0. In the row with R2 and Z both
    // open nothing holds the output node, and the ratio is NaN.
    QTest::newRow("T, R2 open") << AttType::T << QStringList{u"100K"_s, o, u"20K"_s} << u"20K"_s << 120000.0 << inf
                                << 0.0 << none;
    // R2 carries no current into an open output, so the ratio is R3 / (R1 + R3) = 20000 / 120000.
    QTest::newRow("T, Z open: R1 + R3 in, R2 + R3 out")
        << AttType::T << QStringList{u"100K"_s, u"20K"_s, u"20K"_s} << o << 120000.0 << 40000.0 << 1.0 / 6
        << QStringList{u"120000"_s, u"40000"_s} + sixth;
    QTest::newRow("T, R2 and Z open: the output floats")
        << AttType::T << QStringList{u"100K"_s, o, u"20K"_s} << o << 120000.0 << inf << nan << none;

    // The T pad 20K, 20K, 2K: 20000 + 40000 ∥ 2000 = 460000/21; ratio
    // (2/23)·(1/2) = 1/23, 20·log10(1/23) = -27.23455672…
    QTest::newRow("bridged-T, R1 open: a T pad")
        << AttType::BridgedT << QStringList{o, u"20K"_s, u"20K"_s, u"2K"_s} << u"20K"_s << 460000.0 / 21
        << 460000.0 / 21 << 1.0 / 23 << QStringList{u"21904.761"_s, u"21904.761"_s, u"0.0434782"_s, u"-27.2345568"_s};
    // Rs = 40000 ∥ 100000 = 200000/7; Zin = Rs + Z; ratio 7/17, -7.70701762…
    QTest::newRow("bridged-T, R4 open: (R2 + R3) ∥ R1 in series")
        << AttType::BridgedT << QStringList{u"100K"_s, u"20K"_s, u"20K"_s, o} << u"20K"_s << 340000.0 / 7
        << 340000.0 / 7 << 7.0 / 17 << QStringList{u"48571.428"_s, u"48571.428"_s, u"0.4117647"_s, u"-7.7070177"_s};
    // Output shunt R3 + R4 = 22000: Zin = R1 + Z ∥ 22000, Zout = 120000 ∥
    // 22000; ratio 11/116, -20.46130608…
    QTest::newRow("bridged-T, R2 open: R3 + R4 across the output")
        << AttType::BridgedT << QStringList{u"100K"_s, o, u"20K"_s, u"2K"_s} << u"20K"_s << 2320000.0 / 21
        << 1320000.0 / 71 << 11.0 / 116
        << QStringList{u"110476.19"_s, u"18591.549"_s, u"0.0948275"_s, u"-20.4613061"_s};
    // Mirror image of the previous row, so Zin and Zout trade places. The ratio does not carry
    // over: the 22000 shunt now sits across the source, leaving Z / (R1 + Z) = 1/6.
    QTest::newRow("bridged-T, R3 open: R2 + R4 across the input")
        << AttType::BridgedT << QStringList{u"100K"_s, u"20K"_s, o, u"2K"_s} << u"20K"_s << 1320000.0 / 71
        << 2320000.0 / 21 << 1.0 / 6 << QStringList{u"18591.549"_s, u"110476.19"_s} + sixth;
    // Delta shunts 24000, series 240000 ∥ 100000: Zin = 134000/7, ratio
    // 17/67, -11.91251762…
    QTest::newRow("bridged-T, Z open") << AttType::BridgedT << QStringList{u"100K"_s, u"20K"_s, u"20K"_s, u"2K"_s} << o
                                       << 134000.0 / 7 << 134000.0 / 7 << 17.0 / 67
                                       << QStringList{u"19142.857"_s, u"19142.857"_s, u"0.2537313"_s, u"-11.9125177"_s};
    QTest::newRow("bridged-T, R1 and R4 open: R2 + R3 alone")
        << AttType::BridgedT << QStringList{o, u"20K"_s, u"20K"_s, o} << u"20K"_s << 60000.0 << 60000.0 << 1.0 / 3
        << QStringList{u"60000"_s, u"60000"_s, u"0.3333333"_s, u"-9.5424251"_s}; // -9.54242509…
    // R4 hangs from a node that nothing else reaches, so it has no effect; R1 and Z form a plain
    // divider.
    QTest::newRow("bridged-T, R2 and R3 open: R1 alone")
        << AttType::BridgedT << QStringList{u"100K"_s, o, o, u"2K"_s} << u"20K"_s << 120000.0 << 120000.0 << 1.0 / 6
        << QStringList{u"120000"_s, u"120000"_s} + sixth;
    // No path reaches the output, yet Z holds it at ground: ratio 0, not NaN.
    QTest::newRow("bridged-T, R1, R2 and R3 open")
        << AttType::BridgedT << QStringList{o, o, o, u"2K"_s} << u"20K"_s << inf << inf << 0.0 << none;
}

void TestNetwork::openCircuit()
{
    QFETCH(AttType, type);
    QFETCH(QStringList, r);
    QFETCH(QString, z);
    QFETCH(double, zin);
    QFETCH(double, zout);
    QFETCH(double, ratio);
    QFETCH(QStringList, shown);

    CalcDisplay display;
    const CalcResult result = calc(type, r, z, &display);
    QVERIFY2(sameValue(result[CalcIndex::Zin], zin), qPrintable(NumberText(result[CalcIndex::Zin])));
    QVERIFY2(sameValue(result[CalcIndex::Zout], zout), qPrintable(NumberText(result[CalcIndex::Zout])));
    QVERIFY2(sameValue(result[CalcIndex::Ratio], ratio), qPrintable(NumberText(result[CalcIndex::Ratio])));
    // log10 carries the special cases along: a ratio of 0 expects -inf, 1 expects 0 and NaN
    // expects NaN.
    QVERIFY2(sameValue(result[CalcIndex::DB], 20 * std::log10(ratio)), qPrintable(NumberText(result[CalcIndex::DB])));
    // An empty list asks for the message and for every label to be unset, including those whose
    // value is finite.
    if (shown.isEmpty()) {
        QCOMPARE(display.lblMsg, std::optional<QString>(kCheck));
        QCOMPARE(display.lblZin, std::nullopt);
        QCOMPARE(display.lblZout, std::nullopt);
        QCOMPARE(display.lblLevel, std::nullopt);
        QCOMPARE(display.lbldB, std::nullopt);
    } else {
        QCOMPARE(display.lblMsg, std::nullopt);
        QCOMPARE(display.lblZin, std::optional<QString>(shown.at(0)));
        QCOMPARE(display.lblZout, std::optional<QString>(shown.at(1)));
        QCOMPARE(display.lblLevel, std::optional<QString>(shown.at(2)));
        QCOMPARE(display.lbldB, std::optional<QString>(shown.at(3)));
    }
}

void TestNetwork::openZByTheFormulas()
{
    // Z "1e308K" is +∞: the analysis's a ∥ b = 1 / (1/a + 1/b) in double gives
    // 93 ∥ ∞ = 1 / (1/93) = 92.99999999999999, not the open circuit's exact
    // 93 (by hand: 1/93 rounds down, its inverse lands one step below 93).
    const QString open = u"1e308K"_s;
    const double h = 1 / (1 / 93.0);
    // Guards the premise: if the arithmetic gave exactly 93, the label checks below could not tell
    // the formula from the exact circuit.
    QVERIFY(h < 93);
    CalcDisplay l;
    const CalcResult lr = calcL(u"7"_s, u"93"_s, open, &l);
    // QCOMPARE allows doubles a relative difference of about 1e-12, far more than the one step
    // between h and 93. The label texts decide the matter: cutting downwards turns
    // 99.99999999999999 into 99.999, where an exact 100 would show as 100.
    QCOMPARE(lr[CalcIndex::Zin], 7 + h);
    QCOMPARE(lr[CalcIndex::Zout], h);
    QCOMPARE(l.lblZin, std::optional<QString>(u"99.999"_s));
    QCOMPARE(l.lblZout, std::optional<QString>(u"92.999"_s));
    // T 7, 50, 93: Zin = 7 + ((∞ + 50) ∥ 93), Zout = 50 + ((∞ + 7) ∥ 93).
    CalcDisplay t;
    const CalcResult tr = calcT(u"7"_s, u"50"_s, u"93"_s, open, &t);
    QCOMPARE(tr[CalcIndex::Zin], 7 + h);
    // 50 + h falls halfway between 143 and the double below it and rounds to the even 143. The
    // lost step therefore disappears from Zout, and the label check that follows uses Zin.
    QCOMPARE(tr[CalcIndex::Zout], 50 + h);
    QCOMPARE(t.lblZin, std::optional<QString>(u"99.999"_s));
}

void TestNetwork::signIsDropped()
{
    for (const AttType type : {AttType::L, AttType::Pi, AttType::T, AttType::BridgedT}) {
        QStringList negative = kDefaults;
        // R1 is the one to negate because all four topologies read it. Dropping the sign belongs
        // to the text route; the ohm forms refuse a negative value, see ohmFormsGuard().
        negative[0] = u"-100K"_s;
        QCOMPARE(calc(type, negative, u"20K"_s, nullptr), calc(type, kDefaults, u"20K"_s, nullptr));
    }
}

void TestNetwork::noTopologyNoAnalysis()
{
    CalcDisplay display;
    display.lblMsg = u"untouched"_s;
    // 4 is none of the four topologies. The result is zeros as for refused values, but the display
    // must be left exactly as it was: neither cleared nor given the check message.
    QCOMPARE(calcPad(AttType(4), {u"100K"_s, u"20K"_s, u"20K"_s, u"2K"_s}, u"20K"_s, &display),
             (CalcResult{0, 0, 0, 0}));
    QCOMPARE(display.lblMsg, std::optional<QString>(u"untouched"_s));
    QCOMPARE(display.lblZin, std::nullopt);
}

void TestNetwork::smallRatioInExponentForm()
{
    // Z ∥ R2 = 10000, ratio = 10000 / 316210000 = 3.16245e-5 (about -90 dB).
    CalcDisplay display;
    calcL(u"316.2M"_s, u"20K"_s, u"20K"_s, &display);
    // With the seven decimals used for larger levels, just 0.0000316 would be left of this ratio.
    QCOMPARE(display.lblLevel, std::optional<QString>(u"3.16E-05"_s));
}

void TestNetwork::textAndOhmFormsAgree_data()
{
    QTest::addColumn<AttType>("type");
    QTest::addColumn<QStringList>("r");
    QTest::addColumn<QString>("z");

    const QStringList odd{u"12.34K"_s, u"0.1"_s, u"91M"_s, u"4k7"_s};
    // Decimal fractions such as 3.3 have no exact double, and scaling by K or M can round again. A
    // difference in the order of these steps between the two routes would show in the last bits.
    const QStringList awkward{u"3.3"_s, u"1.234567M"_s, u"0.999K"_s, u"75"_s};
    for (const AttType type : {AttType::L, AttType::Pi, AttType::T, AttType::BridgedT}) {
        const QByteArray n = QByteArray::number(static_cast<int>(type));
        QTest::newRow("defaults, type " + n) << type << kDefaults << u"20K"_s;
        QTest::newRow("extreme values, type " + n) << type << odd << u"500M"_s;
        QTest::newRow("awkward values, type " + n) << type << awkward << u"0.1"_s;
    }
}

void TestNetwork::textAndOhmFormsAgree()
{
    QFETCH(AttType, type);
    QFETCH(QStringList, r);
    QFETCH(QString, z);

    CalcDisplay display;
    const CalcResult fromTexts = calc(type, r, z, &display);
    std::array<double, 4> ohms{};
    // All four texts are converted whatever the topology, so every list in the table needs four
    // readable entries; dereferencing an empty optional would be undefined.
    for (int i = 0; i < 4; ++i)
        ohms[i] = *ValOhm(r[i]);
    const CalcResult fromOhms = analyse(type, ohms, *ValOhm(z));
    // The search files a pair on exactly these bits: they must not differ.
    QVERIFY(std::memcmp(fromTexts.data(), fromOhms.data(), sizeof fromTexts) == 0);
    // The labels made from the ohm result must equal those the text route filled in, so the
    // formatting is compared as well as the bits.
    const CalcDisplay shown = displayOf(fromOhms);
    QCOMPARE(shown.lblZin, display.lblZin);
    QCOMPARE(shown.lblZout, display.lblZout);
    QCOMPARE(shown.lblLevel, display.lblLevel);
    QCOMPARE(shown.lbldB, display.lbldB);
    QCOMPARE(shown.lblMsg, display.lblMsg);
}

void TestNetwork::design_data()
{
    QTest::addColumn<AttType>("type");
    QTest::addColumn<QString>("z");
    QTest::addColumn<QString>("g");
    QTest::addColumn<QStringList>("texts");

    // -20 dB is a voltage ratio of K = 0.1: R1 = 600 · 0.9 = 540 and R2 = 600 · 0.1 / 0.9 = 66.67.
    // Check: 66.67 ∥ 600 = 60, and 540 + 60 = 600.
    QTest::newRow("L 600 -20") << AttType::L << u"600"_s << u"-20"_s << QStringList{u"540Ω"_s, u"66.6666666666667Ω"_s};
    // With N = 1/K = 10: R1 = 600 · 99 / 20 = 2970, and both shunts are 600 · 11 / 9 = 733.33.
    QTest::newRow("π 600 -20") << AttType::Pi << u"600"_s << u"-20"_s
                               << QStringList{u"2.97KΩ"_s, u"733.333333333333Ω"_s, u"733.333333333333Ω"_s};
    // The series arms are 600 · 9 / 11 = 490.91, the shunt 2 · 600 · 10 / 99 = 121.21.
    QTest::newRow("T 600 -20") << AttType::T << u"600"_s << u"-20"_s
                               << QStringList{u"490.909090909091Ω"_s, u"490.909090909091Ω"_s, u"121.212121212121Ω"_s};
    // R1 = 600 · (10 - 1), R4 = 600 / (10 - 1), and R2 and R3 equal the impedance itself.
    QTest::newRow("bridged-T 600 -20") << AttType::BridgedT << u"600"_s << u"-20"_s
                                       << QStringList{u"5.4KΩ"_s, u"600Ω"_s, u"600Ω"_s, u"66.6666666666667Ω"_s};
    // N = 1e6: R1 = (1e12 - 1)·5e7 / 1e6, R2 = 1000001·1e8 / 999999.
    QTest::newRow("π 100M -120") << AttType::Pi << u"100M"_s << u"-120"_s
                                 << QStringList{u"49999999.99995MΩ"_s, u"100.0002000002MΩ"_s, u"100.0002000002MΩ"_s};
    // N - 1 = 999999 multiplies Z for R1 and divides it for R4, so one pad spans from 100 Ω to
    // about 1e14 Ω and tests the choice of unit at both ends.
    QTest::newRow("bridged-T 100M -120") << AttType::BridgedT << u"100M"_s << u"-120"_s
                                         << QStringList{u"99999900MΩ"_s, u"100MΩ"_s, u"100MΩ"_s, u"100.0001000001Ω"_s};
    QTest::newRow("gain text read by its leading number")
        << AttType::BridgedT << u"600Ω"_s << u"-20dB"_s
        << QStringList{u"5.4KΩ"_s, u"600Ω"_s, u"600Ω"_s, u"66.6666666666667Ω"_s};
}

void TestNetwork::design()
{
    QFETCH(AttType, type);
    QFETCH(QString, z);
    QFETCH(QString, g);
    QFETCH(QStringList, texts);
    const auto designed = designPad(type, z, g);
    // A failing QCOMPARE returns from the slot, so the dereference below is not reached with an
    // empty optional.
    QCOMPARE(designed, std::optional<QStringList>(texts));
    // One text per resistor of the pad, as the dialog fills R1 onwards.
    QCOMPARE(designed->size(), topology(type).resistorCount);
}

void TestNetwork::designFails_data()
{
    QTest::addColumn<AttType>("type");
    QTest::addColumn<QString>("z");
    QTest::addColumn<QString>("g");
    QTest::addColumn<bool>("ok");

    // -1e-16 dB: K and N both round to exactly 1. -5e-16 dB: N rounds to 1
    // while K stays one step below 1.
    for (const AttType type : {AttType::L, AttType::Pi, AttType::T, AttType::BridgedT}) {
        const QByteArray n = QByteArray::number(static_cast<int>(type));
        QTest::newRow("-1e-16 dB, type " + n) << type << u"600"_s << u"-1e-16"_s << false;
        // The L pad is designed from 1 - K, which is still about 1.1e-16 and not 0. The other pads
        // need N - 1, which has become 0, so they have no usable values.
        QTest::newRow("-5e-16 dB, type " + n) << type << u"600"_s << u"-5e-16"_s << (type == AttType::L);
        // No attenuation leaves nothing to build: the L formula, for one, gives R1 = Z · (1 - 1) =
        // 0.
        QTest::newRow("0 dB, type " + n) << type << u"600"_s << u"0"_s << false;
        QTest::newRow("gain without a number, type " + n) << type << u"600"_s << u"abc"_s << false;
        QTest::newRow("impedance not a number, type " + n) << type << u"abc"_s << u"-20"_s << false;
    }
}

void TestNetwork::designFails()
{
    QFETCH(AttType, type);
    QFETCH(QString, z);
    QFETCH(QString, g);
    QFETCH(bool, ok);

    const auto texts = designPad(type, z, g);
    QCOMPARE(texts.has_value(), ok);
    if (ok) {
        // At -5e-16 dB the 600 Ω L pad has an R1 near 7e-14 Ω and an R2 near 5e18 Ω. Such texts
        // must still read back as finite values above 0, or the analysis would refuse the pad just
        // designed.
        for (const QString &text : *texts) {
            const auto ohms = ValOhm(text);
            QVERIFY2(ohms && std::isfinite(*ohms) && *ohms > 0, qPrintable(text));
        }
    }
}

void TestNetwork::designedPadIsMatched_data()
{
    QTest::addColumn<AttType>("type");
    QTest::addColumn<QString>("z");
    QTest::addColumn<QString>("g");
    QTest::addColumn<double>("ratio");

    // Impedances and gains whose designed values all stay below 1 kΩ (or are
    // exact in kilo-ohms), so the texts carry 15 digits. Ratios 10^(G/20).
    const struct
    {
        const char *z;
        const char *g;
        double ratio;
    } cases[] = {{"600", "-20", 0.1}, {"10", "-3", 0.707945784384138},  {"10", "-6", 0.501187233627272},
                 {"10", "-40", 0.01}, {"1", "-0.5", 0.944060876285923}, {"1", "-60", 0.001}};
    // Every topology is paired with every case, giving 24 rows.
    for (const AttType type : {AttType::L, AttType::Pi, AttType::T, AttType::BridgedT}) {
        for (const auto &c : cases) {
            QTest::newRow(QByteArray::number(static_cast<int>(type)) + " Z " + c.z + " G " + c.g)
                << type << QString::fromLatin1(c.z) << QString::fromLatin1(c.g) << c.ratio;
        }
    }
}

void TestNetwork::designedPadIsMatched()
{
    QFETCH(AttType, type);
    QFETCH(QString, z);
    QFETCH(QString, g);
    QFETCH(double, ratio);

    const auto texts = designPad(type, z, g);
    // Returns from the slot when the design failed, before *texts is used.
    QVERIFY(texts);
    const CalcResult result = calc(type, *texts, z, nullptr);
    const double ohms = *ValOhm(z);
    // Round trip: the designed texts, terminated by Z, must present Z again at the input. 1e-12 is
    // wider than the simulator's 1e-13 and leaves room for the rounding of the resistor texts.
    QVERIFY2(near(result[CalcIndex::Zin], ohms, 1e-12), qPrintable(NumberText(result[CalcIndex::Zin])));
    // The L pad is matched at its input only.
    if (type != AttType::L)
        QVERIFY2(near(result[CalcIndex::Zout], ohms, 1e-12), qPrintable(NumberText(result[CalcIndex::Zout])));
    QVERIFY2(near(result[CalcIndex::Ratio], ratio, 1e-12), qPrintable(NumberText(result[CalcIndex::Ratio])));
}

void TestNetwork::smallDesignedValues()
{
    // Z·(1 - 10^(-0.5/20)) = 0.0559391237140766 (30-digit arithmetic).
    const auto texts = designPad(AttType::L, u"1"_s, u"-0.5"_s);
    QVERIFY(texts);
    // The value must appear in plain decimals, with its leading zeros and no exponent. The prefix
    // stops short of the last digits, where rounding may differ; the next check covers those
    // numerically.
    QVERIFY(texts->at(0).startsWith(u"0.05593912371407"_s));
    QVERIFY(near(*ValOhm(texts->at(0)), 0.0559391237140766, 1e-13));
}

void TestNetwork::ohmFormsGuard()
{
    // The same all-zero result that the text route returns for refused values.
    const CalcResult zeros{0, 0, 0, 0};
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QCOMPARE(analyseL(100, 0, 50), zeros);
    QCOMPARE(analysePI(100, 20, 20, 0), zeros);
    QCOMPARE(analyseT(-1, 20, 20, 50), zeros);
    QCOMPARE(analyseBT(100, 20, 20, 0, 50), zeros);
    // NaN needs its own case because a guard written as r <= 0 is false for it and would let it
    // through into the formulas.
    QVERIFY(analyseBT(100, 20, nan, 2, 50) == zeros);
}

// Runs the slots under a QCoreApplication, so no display is needed. The moc file included after it
// holds the meta-object code that Q_OBJECT requires for a class defined in a .cpp file.
QTEST_GUILESS_MAIN(TestNetwork)
#include "tst_network.moc"
