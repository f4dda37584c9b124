// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// Pad figures: power per resistor, match, tolerance ranges and spread, and
// the unequal-impedance designs. The power and the loaded impedances are
// checked against DC operating points solved by ngspice on netlists written
// here at run time; the match and the designs against hand calculation and
// the textbook closed forms; the corners against a dense sampling.

#include "spicerun.h"

#include "network/network.h"
#include "network/padfigures.h"
#include "network/spread.h"
#include "network/unequal.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

Q_DECLARE_METATYPE(AttType)
Q_DECLARE_METATYPE(Terminations)
Q_DECLARE_METATYPE(InputLevel)

namespace {

// A pad as the tests write it: its topology and the value of each resistor,
// or the parts of each; `at` puts it between terminations.
struct Values
{
    AttType type = AttType::L;
    std::array<double, 4> r{};
};

struct Parts
{
    AttType type = AttType::L;
    std::array<ResistorParts, 4> r{};

    Values values() const
    {
        Values v{type, {}};
        for (std::size_t i = 0; i < r.size(); ++i)
            v.r[i] = r[i].value();
        return v;
    }
};

Parts partsOf(const Values &values)
{
    Parts p{values.type, {}};
    for (std::size_t i = 0; i < values.r.size(); ++i)
        p.r[i] = singlePart(values.r[i]);
    return p;
}

Pad at(const Parts &parts, const Terminations &ends)
{
    Pad pad;
    pad.type = parts.type;
    pad.r = parts.r;
    pad.ends = ends;
    return pad;
}

Pad at(const Values &values, const Terminations &ends)
{
    return singlePartsPad(values.type, values.r, ends);
}

Pad at(Pad pad, const Terminations &ends)
{
    pad.ends = ends;
    return pad;
}

// Nodes of each resistor R1.. as the netlist names them (topology.h).
struct NodePair
{
    const char *a;
    const char *b;
};

const std::array<std::array<NodePair, 4>, 4> kNetNodes{{
    {{{"in", "out"}, {"out", "0"}, {}, {}}},
    {{{"in", "out"}, {"in", "0"}, {"out", "0"}, {}}},
    {{{"in", "mid"}, {"mid", "out"}, {"mid", "0"}, {}}},
    {{{"in", "out"}, {"in", "mid"}, {"mid", "out"}, {"mid", "0"}}},
}};

int countOf(AttType type)
{
    return topology(type).resistorCount;
}

QString num(double x)
{
    return QString::number(x, 'g', 17);
}

// The figures ngspice reports, by name.
using SpiceValues = QHash<QString, double>;

// Runs ngspice in batch mode on `netlist`; every "name = number" line of
// its output becomes an entry. Empty when ngspice is missing or fails (the
// caller fails the test with the reason).
SpiceValues runSpice(const QString &netlist, QString *error)
{
    const SpiceOutput output = runNgspice(netlist, error);
    SpiceValues values;
    static const QRegularExpression line(u"^\\s*([a-z0-9_]+)\\s*=\\s*([-+0-9.eE]+)\\s*$"_s);
    for (const QString &text : output.text.split(u'\n')) {
        const auto m = line.match(text.trimmed());
        if (m.hasMatch())
            values.insert(m.captured(1), m.captured(2).toDouble());
    }
    if (values.isEmpty() && error->isEmpty())
        *error = u"ngspice printed no values: "_s + output.error;
    return values;
}

// Two copies of the pad: the forward one driven by a 1 V EMF through the
// source resistance (or straight, for a source of 0) into the load, the
// backward one driven by 1 V at its output with the source resistance
// across its input.
QString padNetlist(const Values &pad, const Terminations &ends)
{
    QString net = u"* pad figures\n"_s;
    const auto &nodes = kNetNodes[static_cast<std::size_t>(pad.type)];
    for (const char *copy : {"f", "b"}) {
        for (int i = 0; i < countOf(pad.type); ++i) {
            const auto k = static_cast<std::size_t>(i);
            auto node = [copy](const char *n) {
                return qstrcmp(n, "0") == 0 ? u"0"_s : QString::fromLatin1(copy) + QString::fromLatin1(n);
            };
            net += u"R%1%2 %3 %4 %5\n"_s.arg(QString::fromLatin1(copy))
                       .arg(i + 1)
                       .arg(node(nodes[k].a), node(nodes[k].b), num(pad.r[k]));
        }
    }
    if (ends.source > 0)
        net += u"Vf fsrc 0 1\nRSf fsrc fin "_s + num(ends.source) + u'\n';
    else
        net += u"Vf fin 0 1\n"_s;
    net += u"RLf fout 0 "_s + num(ends.load) + u'\n';
    net += u"Vb bout 0 1\n"_s;
    net += ends.source > 0 ? u"RSb bin 0 "_s + num(ends.source) + u'\n' : u"VSb bin 0 0\n"_s;
    net += u".options savecurrents\n.control\nset numdgt=15\nop\n"_s;
    net += u"let vin = v(fin)\nlet vout = v(fout)\nlet isrc = -i(vf)\nlet zout = -1 / i(vb)\n"_s;
    net += u"print vin vout isrc zout\n"_s;
    for (int i = 1; i <= countOf(pad.type); ++i)
        net += u"let ir%1 = @rf%1[i]\nprint ir%1\n"_s.arg(i);
    if (pad.type == AttType::T || pad.type == AttType::BridgedT)
        net += u"let vmid = v(fmid)\nprint vmid\n"_s;
    net += u".endc\n.end\n"_s;
    return net;
}

bool close(double actual, double expected, double relative = 1e-9)
{
    return std::fabs(actual - expected) <= relative * std::max(std::fabs(actual), std::fabs(expected));
}

#define COMPARE_CLOSE(actual, expected, relative)                                                                      \
    do {                                                                                                               \
        const double a_ = (actual);                                                                                    \
        const double e_ = (expected);                                                                                  \
        if (!close(a_, e_, relative))                                                                                  \
            QFAIL(qPrintable(u"%1 = %2, expected %3"_s.arg(QString::fromLatin1(#actual), num(a_), num(e_))));          \
    } while (false)

Values pad(AttType type, std::array<double, 4> r)
{
    return {type, r};
}

// The window's analysis with Z on both sides, for the spread's cross-check.
CalcResult analyse(const Values &p, double z)
{
    switch (p.type) {
    case AttType::L:
        return analyseL(p.r[0], p.r[1], z);
    case AttType::Pi:
        return analysePI(p.r[0], p.r[1], p.r[2], z);
    case AttType::T:
        return analyseT(p.r[0], p.r[1], p.r[2], z);
    case AttType::BridgedT:
        return analyseBT(p.r[0], p.r[1], p.r[2], p.r[3], z);
    }
    return {};
}

// The forward pad of padNetlist with every part a resistor of its own: a
// series pair through a node of its own between its resistor's nodes, a
// parallel pair side by side; part k of resistor i is R<i><a|b>.
QString partsNetlist(const Parts &pad, const Terminations &ends)
{
    QString net = u"* pad of parts\n"_s;
    const auto &nodes = kNetNodes[static_cast<std::size_t>(pad.type)];
    const auto node = [](const char *n) { return qstrcmp(n, "0") == 0 ? u"0"_s : u"f"_s + QString::fromLatin1(n); };
    for (int i = 0; i < countOf(pad.type); ++i) {
        const auto k = static_cast<std::size_t>(i);
        const ResistorParts &r = pad.r[k];
        const QString a = node(nodes[k].a);
        const QString b = node(nodes[k].b);
        switch (r.form) {
        case PartForm::Single:
            net += u"R%1a %2 %3 %4\n"_s.arg(i + 1).arg(a, b, num(r.ohms[0]));
            break;
        case PartForm::Series:
            net += u"R%1a %2 fs%1 %3\nR%1b fs%1 %4 %5\n"_s.arg(i + 1).arg(a, num(r.ohms[0]), b, num(r.ohms[1]));
            break;
        case PartForm::Parallel:
            net += u"R%1a %2 %3 %4\nR%1b %2 %3 %5\n"_s.arg(i + 1).arg(a, b, num(r.ohms[0]), num(r.ohms[1]));
            break;
        }
    }
    if (ends.source > 0)
        net += u"Vf fsrc 0 1\nRSf fsrc fin "_s + num(ends.source) + u'\n';
    else
        net += u"Vf fin 0 1\n"_s;
    net += u"RLf fout 0 "_s + num(ends.load) + u'\n';
    net += u".options savecurrents\n.control\nset numdgt=15\nop\nlet isrc = -i(vf)\nprint isrc\n"_s;
    for (int i = 1; i <= countOf(pad.type); ++i) {
        for (const char *part : {"a", "b"}) {
            if (part[0] == 'b' && pad.r[static_cast<std::size_t>(i - 1)].count() == 1)
                continue;
            net += u"let ir%1%2 = @r%1%2[i]\nprint ir%1%2\n"_s.arg(i).arg(QString::fromLatin1(part));
        }
    }
    net += u".endc\n.end\n"_s;
    return net;
}

Parts parts(AttType type, std::array<ResistorParts, 4> r)
{
    return {type, r};
}

ResistorParts series(double a, double b)
{
    return twoParts(PartForm::Series, a, b);
}

ResistorParts parallel(double a, double b)
{
    return twoParts(PartForm::Parallel, a, b);
}

} // namespace

Q_DECLARE_METATYPE(Values)
Q_DECLARE_METATYPE(Parts)

class TestFigures : public QObject
{
    Q_OBJECT

private slots:
    void powerAgainstSpice_data();
    void powerAgainstSpice();
    void powerRatingFlagsTheWorst();
    void refusals_data();
    void refusals();
    void extremesGiveFiguresOrRefusals();
    void matchByHand();
    void matchedLossIsTheImageLoss();
    void cornersByHand();
    void cornersBoundTheSampling_data();
    void cornersBoundTheSampling();
    void powerLossEscapesTheCorners();
    void spreadIsSeededAndPlatformFixed();
    void spreadStatistics();
    void percentiles();
    void partsPowerAgainstSpice_data();
    void partsPowerAgainstSpice();
    void singlePartsAreThePad();
    void partsCornersBoundTheSampling();
    void partsSpreadNarrower();
    void unequalByHand_data();
    void unequalByHand();
    void unequalDesignsMatch_data();
    void unequalDesignsMatch();
    void unequalRefusals();
    void minimumLossL();
};

void TestFigures::powerAgainstSpice_data()
{
    QTest::addColumn<Values>("pad");
    QTest::addColumn<Terminations>("ends");
    QTest::addColumn<InputLevel>("level");

    QTest::newRow("L 600 20 dB, 1 W in") << pad(AttType::L, {540, 600.0 / 9}) << Terminations{600, 600}
                                         << InputLevel{LevelKind::PowerW, 1};
    QTest::newRow("L defaults, ideal source, 10 V in")
        << pad(AttType::L, {100e3, 20e3}) << Terminations{0, 20e3} << InputLevel{LevelKind::InputVoltage, 10};
    QTest::newRow("pi 50 ohm, 30 dBm") << pad(AttType::Pi, {1.5e3, 330, 680}) << Terminations{50, 50}
                                       << InputLevel{LevelKind::PowerDBm, 30};
    QTest::newRow("pi unequal ends, 5 V EMF") << pad(AttType::Pi, {562.5, 9000, 2250.0 / 13}) << Terminations{600, 150}
                                              << InputLevel{LevelKind::SourceEmf, 5};
    QTest::newRow("T 75, 250 mW") << pad(AttType::T, {220, 47, 1e3}) << Terminations{75, 75}
                                  << InputLevel{LevelKind::PowerMW, 250};
    QTest::newRow("T unequal, -10 dBm") << pad(AttType::T, {520, 10, 160}) << Terminations{600, 150}
                                        << InputLevel{LevelKind::PowerDBm, -10};
    QTest::newRow("T mismatched, ideal source, 1 V EMF")
        << pad(AttType::T, {100e3, 20e3, 20e3}) << Terminations{0, 4.7e3} << InputLevel{LevelKind::SourceEmf, 1};
    QTest::newRow("bridged-T defaults, 2 W") << pad(AttType::BridgedT, {100e3, 20e3, 20e3, 2e3})
                                             << Terminations{20e3, 20e3} << InputLevel{LevelKind::PowerW, 2};
    QTest::newRow("bridged-T 600, unequal ends, 0.775 V in")
        << pad(AttType::BridgedT, {3.3e3, 560, 680, 82}) << Terminations{300, 1200}
        << InputLevel{LevelKind::InputVoltage, 0.775};
}

void TestFigures::powerAgainstSpice()
{
    QFETCH(Values, pad);
    QFETCH(Terminations, ends);
    QFETCH(InputLevel, level);

    QString error;
    const SpiceValues s = runSpice(padNetlist(pad, ends), &error);
    if (s.isEmpty())
        QFAIL(qPrintable(error));
    for (const char *name : {"vin", "vout", "isrc", "zout"}) {
        if (!s.contains(QString::fromLatin1(name)))
            QFAIL(qPrintable(u"ngspice did not print "_s + QString::fromLatin1(name)));
    }
    // ngspice solved it for a 1 V EMF; the circuit is linear, so the level
    // scales every voltage and current by one factor.
    const double vin1 = s[u"vin"_s];
    const double iin1 = s[u"isrc"_s];
    double k = 0;
    switch (level.kind) {
    case LevelKind::PowerW:
        k = std::sqrt(level.value / (vin1 * iin1));
        break;
    case LevelKind::PowerMW:
        k = std::sqrt(level.value * 1e-3 / (vin1 * iin1));
        break;
    case LevelKind::PowerDBm:
        k = std::sqrt(std::pow(10.0, level.value / 10) * 1e-3 / (vin1 * iin1));
        break;
    case LevelKind::SourceEmf:
        k = level.value;
        break;
    case LevelKind::InputVoltage:
        k = level.value / vin1;
        break;
    }

    const auto p = padPower(at(pad, ends), level, PowerRating{0.25, 1});
    QVERIFY2(p, qPrintable(p.reason));
    QCOMPARE(p->count, countOf(pad.type));
    constexpr double tol = 1e-9;
    COMPARE_CLOSE(p->sourceEmf, k, tol);
    COMPARE_CLOSE(p->inputVoltage, k * vin1, tol);
    COMPARE_CLOSE(p->inputCurrent, k * iin1, tol);
    COMPARE_CLOSE(p->inputPower, k * k * vin1 * iin1, tol);
    const double vout = k * s[u"vout"_s];
    COMPARE_CLOSE(p->loadVoltage, vout, tol);
    COMPARE_CLOSE(p->loadCurrent, vout / ends.load, tol);
    COMPARE_CLOSE(p->loadPower, vout * vout / ends.load, tol);
    double total = 0;
    for (int i = 0; i < p->count; ++i) {
        const QString name = u"ir%1"_s.arg(i + 1);
        QVERIFY2(s.contains(name), qPrintable(u"ngspice did not print "_s + name));
        const double current = std::fabs(k * s[name]);
        const double r = pad.r[static_cast<std::size_t>(i)];
        const ResistorPower &got = p->resistors[static_cast<std::size_t>(i)];
        COMPARE_CLOSE(got.current, current, tol);
        COMPARE_CLOSE(got.voltage, current * r, tol);
        COMPARE_CLOSE(got.power, current * current * r, tol);
        COMPARE_CLOSE(got.share, current * current * r / 0.25, tol);
        total += current * current * r;
    }
    COMPARE_CLOSE(p->padPower, total, tol);
    COMPARE_CLOSE(p->padPower + p->loadPower, p->inputPower, tol);

    const auto f = padFigures(at(pad, ends));
    QVERIFY2(f, qPrintable(f.reason));
    COMPARE_CLOSE(f->zin, vin1 / iin1, tol);
    COMPARE_CLOSE(f->zout, s[u"zout"_s], tol);
    COMPARE_CLOSE(f->voltageLossDb, 20 * std::log10(vin1 / s[u"vout"_s]), tol);
    const double direct = ends.load / (ends.source + ends.load);
    COMPARE_CLOSE(f->insertionLossDb, 20 * std::log10(direct / s[u"vout"_s]), tol);
    COMPARE_CLOSE(f->powerLossDb, 10 * std::log10(vin1 * iin1 * ends.load / (s[u"vout"_s] * s[u"vout"_s])), tol);
}

void TestFigures::powerRatingFlagsTheWorst()
{
    // L 600 Ω, 20 dB, 1 W into the pad, matched: Zin = 600, so Vin = √600;
    // Vout = Vin / 10. R1 takes (0.9·Vin)² / 540 = 0.81·600 / 540 = 0.9 W,
    // R2 takes (Vin / 10)² / 66.67 = 6 / 66.67 = 0.09 W, the load 0.01 W.
    const Values l = pad(AttType::L, {540, 600.0 / 9});
    const auto quarter = padPower(at(l, {600, 600}), {LevelKind::PowerW, 1}, {1, 0.5});
    QVERIFY2(quarter, qPrintable(quarter.reason));
    COMPARE_CLOSE(quarter->resistors[0].power, 0.9, 1e-12);
    COMPARE_CLOSE(quarter->resistors[1].power, 0.09, 1e-12);
    COMPARE_CLOSE(quarter->loadPower, 0.01, 1e-12);
    COMPARE_CLOSE(quarter->sourceEmf, 2 * std::sqrt(600.0), 1e-12);
    COMPARE_CLOSE(quarter->allowed, 0.5, 1e-15);
    COMPARE_CLOSE(quarter->resistors[0].share, 1.8, 1e-12);
    QCOMPARE(quarter->worst, 0);
    QVERIFY(quarter->overloaded);

    // 0 dBm = 1 mW: R1 0.9 mW against 1/16 W is well inside.
    const auto small = padPower(at(l, {600, 600}), {LevelKind::PowerDBm, 0}, {kStandardRatings[0], 1});
    QVERIFY(small);
    COMPARE_CLOSE(small->resistors[0].power, 0.9e-3, 1e-12);
    QVERIFY(!small->overloaded);

    // In a π the input shunt can take the most: 50 Ω, 1.5K series.
    const auto pi = padPower(at(pad(AttType::Pi, {1.5e3, 330, 680}), {50, 50}), {LevelKind::PowerW, 1}, {2, 1});
    QVERIFY(pi);
    QCOMPARE(pi->worst, 1);
    for (int i = 0; i < 3; ++i)
        QVERIFY(pi->resistors[static_cast<std::size_t>(i)].share <= pi->resistors[1].share);
}

void TestFigures::refusals_data()
{
    QTest::addColumn<Values>("pad");
    QTest::addColumn<Terminations>("ends");
    QTest::addColumn<InputLevel>("level");
    QTest::addColumn<PowerRating>("rating");
    QTest::addColumn<QString>("reason");

    const Values good = pad(AttType::T, {220, 47, 1e3});
    const QString check = QString::fromUtf16(kCheckValuesMessage);
    QTest::newRow("zero resistor") << pad(AttType::T, {220, 0, 1e3}) << Terminations{75, 75}
                                   << InputLevel{LevelKind::PowerW, 1} << PowerRating{} << check;
    QTest::newRow("infinite resistor") << pad(AttType::T, {220, INFINITY, 1e3}) << Terminations{75, 75}
                                       << InputLevel{LevelKind::PowerW, 1} << PowerRating{} << check;
    QTest::newRow("NaN load") << good << Terminations{75, NAN} << InputLevel{LevelKind::PowerW, 1} << PowerRating{}
                              << check;
    QTest::newRow("negative source") << good << Terminations{-1, 75} << InputLevel{LevelKind::PowerW, 1}
                                     << PowerRating{} << check;
    QTest::newRow("unused R4 is ignored, R3 is not") << pad(AttType::Pi, {1, 1, -1, 0}) << Terminations{1, 1}
                                                     << InputLevel{LevelKind::PowerW, 1} << PowerRating{} << check;
    QTest::newRow("zero power") << good << Terminations{75, 75} << InputLevel{LevelKind::PowerW, 0} << PowerRating{}
                                << u"入力レベルを確認して下さい。"_s;
    QTest::newRow("infinite dBm") << good << Terminations{75, 75} << InputLevel{LevelKind::PowerDBm, INFINITY}
                                  << PowerRating{} << u"入力レベルを確認して下さい。"_s;
    QTest::newRow("derating above 1") << good << Terminations{75, 75} << InputLevel{LevelKind::PowerW, 1}
                                      << PowerRating{0.25, 1.5}
                                      << u"定格電力とディレーティング係数を確認して下さい。"_s;
    QTest::newRow("zero rating") << good << Terminations{75, 75} << InputLevel{LevelKind::PowerW, 1}
                                 << PowerRating{0, 1} << u"定格電力とディレーティング係数を確認して下さい。"_s;
    QTest::newRow("power beyond double") << good << Terminations{75, 75} << InputLevel{LevelKind::PowerDBm, 1e4}
                                         << PowerRating{}
                                         << u"計算結果が数値の範囲を超えました。値を確認して下さい。"_s;
}

void TestFigures::refusals()
{
    QFETCH(Values, pad);
    QFETCH(Terminations, ends);
    QFETCH(InputLevel, level);
    QFETCH(PowerRating, rating);
    QFETCH(QString, reason);
    const auto p = padPower(at(pad, ends), level, rating);
    QVERIFY(!p);
    QCOMPARE(p.reason, reason);
}

void TestFigures::extremesGiveFiguresOrRefusals()
{
    // Values at the ends of double: a figure, when given, is finite.
    auto finite = [](std::initializer_list<double> xs) {
        return std::all_of(xs.begin(), xs.end(), [](double x) { return std::isfinite(x); });
    };
    for (double big : {1e-310, 1e-300, 1e300, 1.7e308}) {
        for (AttType type : {AttType::L, AttType::Pi, AttType::T, AttType::BridgedT}) {
            const Values p = pad(type, {big, 1, 1, big});
            for (const Terminations ends : {Terminations{1, 1}, Terminations{big, big}, Terminations{0, 1}}) {
                if (const auto f = padFigures(at(p, ends)))
                    QVERIFY(finite({f->voltageLossDb, f->insertionLossDb, f->powerLossDb, f->zin, f->zout}));
                if (const auto m = padMatch(at(p, ends))) {
                    QVERIFY(finite({m->input->vswr, m->output.vswr, m->matchedLossDb, m->imageIn, m->imageOut}));
                    QVERIFY(!m->input->returnLossDb || std::isfinite(*m->input->returnLossDb));
                }
                if (const auto w = padPower(at(p, ends), {LevelKind::PowerDBm, 60}, {}))
                    QVERIFY(finite({w->sourceEmf, w->padPower, w->loadPower, w->resistors[0].share}));
                if (const auto c = toleranceCorners(at(p, ends), 50))
                    QVERIFY(finite({c->voltageLossDb.low, c->voltageLossDb.high, c->zin.low, c->zout.high}));
            }
        }
    }
}

void TestFigures::matchByHand()
{
    // L: R1 = 50, R2 = 100 between 50 Ω and 100 Ω. Zin = 50 + 100 ∥ 100 =
    // 100, Γ = 50/150 = 1/3, return loss 20·log10 3, VSWR 2. Zout =
    // 100 ∥ (50 + 50) = 50 against 100: Γ = −1/3. For a 1 V EMF: without the
    // pad the load sees 2/3 V; with it Vin = 2/3, Vout = 1/3: insertion loss
    // 20·log10 2, and Pin / PL = (4/9 / 100) / (1/9 / 100) = 4. Image:
    // Zoc1 = 150, Zsc1 = 50 → √7500; Zoc2 = 100, Zsc2 = 100/3 → √(10000/3);
    // tanh θ = 1/√3, loss 10·log10((1 + 1/√3) / (1 − 1/√3)) = 10·log10(2 + √3).
    const auto m = padMatch(at(pad(AttType::L, {50, 100}), {50, 100}));
    QVERIFY2(m, qPrintable(m.reason));
    COMPARE_CLOSE(m->input->impedance, 100, 1e-12);
    COMPARE_CLOSE(m->input->reflection, 1.0 / 3, 1e-12);
    QVERIFY(m->input->returnLossDb);
    COMPARE_CLOSE(*m->input->returnLossDb, 20 * std::log10(3.0), 1e-12);
    COMPARE_CLOSE(m->input->vswr, 2, 1e-12);
    COMPARE_CLOSE(m->output.impedance, 50, 1e-12);
    COMPARE_CLOSE(m->output.reflection, -1.0 / 3, 1e-12);
    COMPARE_CLOSE(*m->output.returnLossDb, 20 * std::log10(3.0), 1e-12);
    COMPARE_CLOSE(m->output.vswr, 2, 1e-12);
    COMPARE_CLOSE(m->insertionLossDb, 20 * std::log10(2.0), 1e-12);
    COMPARE_CLOSE(m->powerLossDb, 10 * std::log10(4.0), 1e-12);
    COMPARE_CLOSE(m->imageIn, std::sqrt(7500.0), 1e-12);
    COMPARE_CLOSE(m->imageOut, std::sqrt(10000.0 / 3), 1e-12);
    COMPARE_CLOSE(m->matchedLossDb, 10 * std::log10(2 + std::sqrt(3.0)), 1e-12);

    // A matched symmetric π (600 Ω, 20 dB): no reflection worth a figure, and
    // every loss is the design's 20 dB.
    const auto pi = padMatch(at(pad(AttType::Pi, {2970, 2200.0 / 3, 2200.0 / 3}), {600, 600}));
    QVERIFY(pi);
    QVERIFY(!pi->input->returnLossDb || *pi->input->returnLossDb > 200);
    COMPARE_CLOSE(pi->input->vswr, 1, 1e-12);
    COMPARE_CLOSE(pi->insertionLossDb, 20, 1e-12);
    COMPARE_CLOSE(pi->powerLossDb, 20, 1e-12);
    COMPARE_CLOSE(pi->matchedLossDb, 20, 1e-12);
    COMPARE_CLOSE(pi->imageIn, 600, 1e-12);

    // A source of 0 reflects everything: the input is left out, not
    // infinite; the output side is that of any source. L 50, 100 into 100:
    // Zout = 50 ∥ 100 = 33.33, Γ = (33.33 − 100)/(133.33) = −0.5; Zin =
    // 50 + (100 ∥ 100) = 100, so 1 V in drives 10 mA and the load sees
    // 0.5 V, the whole EMF without the pad: insertion loss 20·log10 2;
    // Pin/PL = 0.01 W / (0.25 V² / 100 Ω) = 4.
    const auto ideal = padMatch(at(pad(AttType::L, {50, 100}), {0, 100}));
    QVERIFY2(ideal, qPrintable(ideal.reason));
    QVERIFY(!ideal->input);
    COMPARE_CLOSE(ideal->output.impedance, 100.0 / 3, 1e-12);
    COMPARE_CLOSE(ideal->output.reflection, -0.5, 1e-12);
    COMPARE_CLOSE(ideal->insertionLossDb, 20 * std::log10(2.0), 1e-12);
    COMPARE_CLOSE(ideal->powerLossDb, 10 * std::log10(4.0), 1e-12);
}

void TestFigures::matchedLossIsTheImageLoss()
{
    // Terminated in its own image impedances, any pad's power loss is its
    // matched loss and both ports reflect nothing.
    const std::array<Values, 4> pads{pad(AttType::L, {470, 1.2e3}), pad(AttType::Pi, {1.5e3, 330, 680}),
                                     pad(AttType::T, {220, 47, 1e3}), pad(AttType::BridgedT, {3.3e3, 560, 680, 82})};
    for (const Values &p : pads) {
        const auto any = padMatch(at(p, {50, 50}));
        QVERIFY(any);
        const auto imaged = padMatch(at(p, {any->imageIn, any->imageOut}));
        QVERIFY(imaged);
        COMPARE_CLOSE(imaged->powerLossDb, any->matchedLossDb, 1e-9);
        COMPARE_CLOSE(imaged->input->impedance, any->imageIn, 1e-9);
        COMPARE_CLOSE(imaged->output.impedance, any->imageOut, 1e-9);
    }
}

void TestFigures::cornersByHand()
{
    // L, R1 = R2 = 100, load 100, ideal source, ±10 %: Zin = R1 + R2 ∥ 100
    // runs from 90 + 9000/190 to 110 + 11000/210; Zout = R2 ∥ R1 from
    // 90 ∥ 110 = 49.5 (R1 low, R2 high gives 110 ∥ 90 too) down to
    // 90 ∥ 90 = 45, up to 110 ∥ 110 = 55. Vout/Vin = h / (h + R1), h = R2 ∥ 100:
    // least with R1 high, R2 low.
    const auto c = toleranceCorners(at(pad(AttType::L, {100, 100}), {0, 100}), 10);
    QVERIFY2(c, qPrintable(c.reason));
    COMPARE_CLOSE(c->zin.low, 90 + 9000.0 / 190, 1e-12);
    COMPARE_CLOSE(c->zin.high, 110 + 11000.0 / 210, 1e-12);
    COMPARE_CLOSE(c->zout.low, 45, 1e-12);
    COMPARE_CLOSE(c->zout.high, 55, 1e-12);
    const double hLow = 9000.0 / 190;
    const double hHigh = 11000.0 / 210;
    COMPARE_CLOSE(c->voltageLossDb.high, 20 * std::log10((hLow + 110) / hLow), 1e-12);
    COMPARE_CLOSE(c->voltageLossDb.low, 20 * std::log10((hHigh + 90) / hHigh), 1e-12);

    QCOMPARE(toleranceCorners(at(pad(AttType::L, {100, 100}), {0, 100}), 0).reason,
             u"許容差は0より大きく100未満の%で指定して下さい。"_s);
    QVERIFY(!toleranceCorners(at(pad(AttType::L, {100, 100}), {0, 100}), 100));
}

void TestFigures::cornersBoundTheSampling_data()
{
    QTest::addColumn<Values>("pad");
    QTest::addColumn<Terminations>("ends");
    QTest::addColumn<double>("percent");

    QTest::newRow("L mismatched") << pad(AttType::L, {470, 1.2e3}) << Terminations{50, 600} << 10.0;
    QTest::newRow("pi unequal") << pad(AttType::Pi, {562.5, 9000, 2250.0 / 13}) << Terminations{600, 150} << 5.0;
    QTest::newRow("T wide tolerance") << pad(AttType::T, {220, 47, 1e3}) << Terminations{75, 300} << 40.0;
    QTest::newRow("pi lopsided") << pad(AttType::Pi, {10, 5e3, 20}) << Terminations{0, 1e3} << 60.0;
    QTest::newRow("T lopsided") << pad(AttType::T, {5e3, 10, 30}) << Terminations{1e3, 5} << 60.0;
    QTest::newRow("bridged-T designed") << pad(AttType::BridgedT, {5400, 600, 600, 600.0 / 9}) << Terminations{600, 600}
                                        << 10.0;
    QTest::newRow("bridged-T lopsided") << pad(AttType::BridgedT, {50, 5e3, 10, 1e4}) << Terminations{0, 20} << 60.0;
}

void TestFigures::cornersBoundTheSampling()
{
    QFETCH(Values, pad);
    QFETCH(Terminations, ends);
    QFETCH(double, percent);

    const auto c = toleranceCorners(at(pad, ends), percent);
    QVERIFY2(c, qPrintable(c.reason));
    // A grid of 11 steps per resistor across ±t (the corners among them)
    // and a Monte Carlo cloud: no figure anywhere leaves the corners' range.
    const int count = countOf(pad.type);
    const double t = percent / 100;
    constexpr int steps = 11;
    int points = 1;
    for (int i = 0; i < count; ++i)
        points *= steps;
    std::vector<std::array<double, 4>> factors = spreadFactors(count, percent, SpreadShape::Uniform, 20000, 7);
    for (int n = 0; n < points; ++n) {
        std::array<double, 4> f{1, 1, 1, 1};
        int rest = n;
        for (int i = 0; i < count; ++i) {
            f[static_cast<std::size_t>(i)] = 1 - t + 2 * t * (rest % steps) / (steps - 1);
            rest /= steps;
        }
        factors.push_back(f);
    }
    CornerRanges seen{};
    bool first = true;
    auto inside = [](const FigureRange &r, double x) {
        const double slack = 1e-12 * std::max(std::fabs(r.low), std::fabs(r.high));
        return x >= r.low - slack && x <= r.high + slack;
    };
    auto widen = [&first](FigureRange &r, double x) {
        r.low = first ? x : std::min(r.low, x);
        r.high = first ? x : std::max(r.high, x);
    };
    for (const auto &f : factors) {
        Values moved = pad;
        for (int i = 0; i < count; ++i)
            moved.r[static_cast<std::size_t>(i)] *= f[static_cast<std::size_t>(i)];
        const auto x = padFigures(at(moved, ends));
        QVERIFY(x);
        QVERIFY(inside(c->voltageLossDb, x->voltageLossDb));
        QVERIFY(inside(c->insertionLossDb, x->insertionLossDb));
        // The power loss of a bridged-T may peak inside the box; its range
        // is the corners' and says so.
        QCOMPARE(c->powerLossFromCorners, pad.type == AttType::BridgedT);
        if (!c->powerLossFromCorners)
            QVERIFY(inside(c->powerLossDb, x->powerLossDb));
        QVERIFY(inside(c->zin, x->zin));
        QVERIFY(inside(c->zout, x->zout));
        widen(seen.voltageLossDb, x->voltageLossDb);
        widen(seen.insertionLossDb, x->insertionLossDb);
        widen(seen.powerLossDb, x->powerLossDb);
        widen(seen.zin, x->zin);
        widen(seen.zout, x->zout);
        first = false;
    }
    // The grid holds the corners, so the sampled extremes reach the range.
    for (const auto &[got, want] :
         {std::pair{seen.voltageLossDb, c->voltageLossDb}, std::pair{seen.insertionLossDb, c->insertionLossDb},
          std::pair{seen.zin, c->zin}, std::pair{seen.zout, c->zout}}) {
        COMPARE_CLOSE(got.low, want.low, 1e-12);
        COMPARE_CLOSE(got.high, want.high, 1e-12);
    }
    if (!c->powerLossFromCorners) {
        COMPARE_CLOSE(seen.powerLossDb.low, c->powerLossDb.low, 1e-12);
        COMPARE_CLOSE(seen.powerLossDb.high, c->powerLossDb.high, 1e-12);
    }
}

void TestFigures::powerLossEscapesTheCorners()
{
    // Why the power ratio has no corner range: in this bridged-T (found by a
    // random search in a separate script) it peaks inside R2's range, so a
    // scan of R2 with R1, R3 and R4 at their corners rises about 0.004 dB
    // above every corner.
    const Values bt = pad(AttType::BridgedT, {4410.4, 277, 783.3, 59.3});
    const Terminations ends{0, 42};
    constexpr double t = 0.1;
    double cornerHigh = -INFINITY;
    double scanHigh = -INFINITY;
    for (int mask = 0; mask < 16; ++mask) {
        Values moved = bt;
        for (std::size_t i = 0; i < 4; ++i)
            moved.r[i] *= (mask >> i) & 1 ? 1 + t : 1 - t;
        const auto corner = padFigures(at(moved, ends));
        QVERIFY(corner);
        cornerHigh = std::max(cornerHigh, corner->powerLossDb);
        for (int step = 0; step <= 40; ++step) {
            moved.r[1] = bt.r[1] * (1 - t + 2 * t * step / 40);
            const auto scanned = padFigures(at(moved, ends));
            QVERIFY(scanned);
            scanHigh = std::max(scanHigh, scanned->powerLossDb);
        }
    }
    QVERIFY2(scanHigh > cornerHigh + 1e-3, qPrintable(u"%1 %2"_s.arg(scanHigh).arg(cornerHigh)));
    // The range given is the corners', flagged as such.
    const auto c = toleranceCorners(at(bt, ends), 10);
    QVERIFY(c && c->powerLossFromCorners);
    COMPARE_CLOSE(c->powerLossDb.high, cornerHigh, 1e-12);
}

void TestFigures::spreadIsSeededAndPlatformFixed()
{
    // std::mt19937_64 with its default seed 5489 starts with
    // 14514284786278117030 (and its 10000th value is the standard's
    // 9981545732273789042); the uniform draw is its top 53 bits over 2^53.
    const auto one = spreadFactors(1, 10, SpreadShape::Uniform, 1, 5489);
    QCOMPARE(one.size(), std::size_t(1));
    const double u = static_cast<double>(14514284786278117030ULL >> 11) / 9007199254740992.0;
    QCOMPARE(one[0][0], 1 + 0.1 * (2 * u - 1));
    QCOMPARE(one[0][1], 1.0);

    const Values t = pad(AttType::T, {220, 47, 1e3});
    for (SpreadShape shape : {SpreadShape::Uniform, SpreadShape::Normal}) {
        const auto a = toleranceSpread(at(t, {75, 75}), 5, shape, 1000, 42);
        const auto b = toleranceSpread(at(t, {75, 75}), 5, shape, 1000, 42);
        const auto c = toleranceSpread(at(t, {75, 75}), 5, shape, 1000, 43);
        QVERIFY(a && b && c);
        QCOMPARE(a->zin.mean, b->zin.mean);
        QCOMPARE(a->voltageLossDb.high, b->voltageLossDb.high);
        QVERIFY(a->zin.mean != c->zin.mean);
    }
    QVERIFY(!toleranceSpread(at(t, {75, 75}), 5, SpreadShape::Uniform, 1, 42));
    QVERIFY(!toleranceSpread(at(t, {75, 75}), 5, SpreadShape::Uniform, kMaxSpreadSamples + 1, 42));
}

void TestFigures::spreadStatistics()
{
    // The draws themselves: uniform within ±t has σ = t/√3; normal with
    // t = 3σ cut at ±3σ (parts outside their tolerance sorted out) has the
    // deviation σ·√(1 − 6·φ(3)/(2·Φ(3) − 1)) = 0.98658·σ with σ = t/3, and its
    // 0.1 % point at Φ⁻¹(Φ(−3) + 0.001·(1 − 2·Φ(−3))) = −2.8273·σ.
    constexpr int n = 200000;
    for (SpreadShape shape : {SpreadShape::Uniform, SpreadShape::Normal}) {
        const auto rows = spreadFactors(2, 6, shape, n, 11);
        std::vector<double> x;
        for (const auto &r : rows) {
            x.push_back(r[0]);
            x.push_back(r[1]);
        }
        double mean = 0;
        for (double v : x)
            mean += v;
        mean /= static_cast<double>(x.size());
        double var = 0;
        for (double v : x)
            var += (v - mean) * (v - mean);
        const double sd = std::sqrt(var / static_cast<double>(x.size() - 1));
        std::sort(x.begin(), x.end());
        QVERIFY(std::fabs(mean - 1) < 0.0005);
        if (shape == SpreadShape::Uniform) {
            COMPARE_CLOSE(sd, 0.06 / std::sqrt(3.0), 0.01);
            QVERIFY(x.front() >= 0.94 && x.back() < 1.06);
        } else {
            COMPARE_CLOSE(sd, 0.98658 * 0.02, 0.005);
            COMPARE_CLOSE(percentileOfSorted(x, 0.001), 1 - 2.8273 * 0.02, 0.001);
            QVERIFY(x.front() >= 0.94 && x.back() <= 1.06);
        }
    }

    // Figures near 1e154 Ω square past double: the deviation is still
    // finite, and near that of R2 itself (Zout ≈ R2, uniform: t/√3).
    const auto huge =
        toleranceSpread(at(pad(AttType::T, {100, 1e154, 100}), {600, 600}), 5, SpreadShape::Uniform, 10000, 3);
    QVERIFY2(huge, qPrintable(huge.reason));
    QVERIFY(std::isfinite(huge->zout.deviation) && std::isfinite(huge->zout.mean));
    COMPARE_CLOSE(huge->zout.mean, 1e154, 0.005);
    COMPARE_CLOSE(huge->zout.deviation, 1e154 * 0.05 / std::sqrt(3.0), 0.03);

    // The spread's samples are the figures of the drawn pads (with equal
    // ends the window's analysis gives them independently), and its
    // statistics are those of its samples.
    const Values bt = pad(AttType::BridgedT, {3.3e3, 560, 680, 82});
    const auto samples = spreadSamples(at(bt, {600, 600}), 2, SpreadShape::Normal, 5000, 99);
    const auto spread = toleranceSpread(at(bt, {600, 600}), 2, SpreadShape::Normal, 5000, 99);
    QVERIFY2(samples && spread, qPrintable(spread.reason));
    QCOMPARE(samples->size(), std::size_t(5000));
    QCOMPARE(spread->samples, 5000);
    const auto draws = spreadFactors(4, 2, SpreadShape::Normal, 5000, 99);
    std::vector<double> loss;
    double mean = 0;
    for (std::size_t k = 0; k < draws.size(); ++k) {
        Values moved = bt;
        for (std::size_t i = 0; i < 4; ++i)
            moved.r[i] *= draws[k][i];
        const CalcResult r = analyse(moved, 600);
        COMPARE_CLOSE((*samples)[k].zin, r[CalcIndex::Zin], 1e-12);
        COMPARE_CLOSE((*samples)[k].voltageLossDb, -r[CalcIndex::DB], 1e-12);
        mean += (*samples)[k].zin;
        loss.push_back((*samples)[k].voltageLossDb);
    }
    COMPARE_CLOSE(spread->zin.mean, mean / 5000, 1e-12);
    std::sort(loss.begin(), loss.end());
    QCOMPARE(spread->voltageLossDb.low, percentileOfSorted(loss, 0.001));
    QCOMPARE(spread->voltageLossDb.high, percentileOfSorted(loss, 0.999));
    const auto corners = toleranceCorners(at(bt, {600, 600}), 2);
    QVERIFY(corners);
    QVERIFY(corners->zin.low <= spread->zin.low && spread->zin.high <= corners->zin.high);
    QVERIFY(spread->zin.low < spread->zin.mean && spread->zin.mean < spread->zin.high);
    QVERIFY(spread->zin.deviation > 0);
}

void TestFigures::percentiles()
{
    const std::vector<double> five{1, 2, 3, 4, 5};
    QCOMPARE(percentileOfSorted(five, 0.5), 3.0);
    COMPARE_CLOSE(percentileOfSorted(five, 0.001), 1.004, 1e-12);
    COMPARE_CLOSE(percentileOfSorted(five, 0.999), 4.996, 1e-12);
    QCOMPARE(percentileOfSorted(five, 1), 5.0);
    QCOMPARE(percentileOfSorted({}, 0.5), 0.0);
}

void TestFigures::partsPowerAgainstSpice_data()
{
    QTest::addColumn<Parts>("pad");
    QTest::addColumn<Terminations>("ends");

    QTest::newRow("L: R1 1.2K + 220, R2 4.7K ∥ 10K, 600 ohms")
        << parts(AttType::L, {series(1200, 220), parallel(4700, 10000)}) << Terminations{600, 600};
    QTest::newRow("pi: R2 two in parallel, the others single")
        << parts(AttType::Pi, {singlePart(1500), parallel(680, 680), singlePart(680)}) << Terminations{50, 50};
    QTest::newRow("T: every resistor two parts")
        << parts(AttType::T, {series(200, 20), parallel(100, 91), series(1000, 1)}) << Terminations{75, 75};
    QTest::newRow("bridged-T, ideal source")
        << parts(AttType::BridgedT, {parallel(3300, 47000), series(510, 51), singlePart(680), series(75, 7.5)})
        << Terminations{0, 600};
}

void TestFigures::partsPowerAgainstSpice()
{
    QFETCH(Parts, pad);
    QFETCH(Terminations, ends);

    QString error;
    const SpiceValues s = runSpice(partsNetlist(pad, ends), &error);
    if (s.isEmpty())
        QFAIL(qPrintable(error));
    // 1 W into the pad; ngspice solved it for a 1 V EMF.
    const auto whole = padFigures(at(pad.values(), ends));
    QVERIFY(whole);
    const double iin1 = s[u"isrc"_s];
    const double k = std::sqrt(1 / (iin1 * iin1 * whole->zin));
    const auto p = padPower(at(pad, ends), {LevelKind::PowerW, 1}, PowerRating{0.25, 1});
    QVERIFY2(p, qPrintable(p.reason));
    const auto plain = padPower(at(pad.values(), ends), {LevelKind::PowerW, 1}, PowerRating{0.25, 1});
    QVERIFY(plain);
    double worstShare = 0;
    constexpr double tol = 1e-9;
    for (int i = 0; i < countOf(pad.type); ++i) {
        const auto n = static_cast<std::size_t>(i);
        const ResistorParts &r = pad.r[n];
        double power = 0;
        for (int part = 0; part < r.count(); ++part) {
            const QString name = u"ir%1%2"_s.arg(i + 1).arg(part == 0 ? u"a"_s : u"b"_s);
            QVERIFY2(s.contains(name), qPrintable(u"ngspice did not print "_s + name));
            const double current = std::fabs(k * s[name]);
            const double ohms = r.ohms[static_cast<std::size_t>(part)];
            const ResistorPower &got = p->parts[n][static_cast<std::size_t>(part)];
            COMPARE_CLOSE(got.current, current, tol);
            COMPARE_CLOSE(got.voltage, current * ohms, tol);
            COMPARE_CLOSE(got.power, current * current * ohms, tol);
            COMPARE_CLOSE(got.share, current * current * ohms / 0.25, tol);
            power += got.power;
            worstShare = std::max(worstShare, got.share);
        }
        // The parts share their resistor's power; its share is its worst part's.
        COMPARE_CLOSE(power, plain->resistors[n].power, tol);
        COMPARE_CLOSE(p->resistors[n].power, plain->resistors[n].power, tol);
        COMPARE_CLOSE(p->resistors[n].share, std::max(p->parts[n][0].share, r.count() > 1 ? p->parts[n][1].share : 0),
                      tol);
    }
    COMPARE_CLOSE(p->resistors[static_cast<std::size_t>(p->worst)].share, worstShare, tol);
    const auto &worst = p->parts[static_cast<std::size_t>(p->worst)];
    COMPARE_CLOSE(worst[static_cast<std::size_t>(p->worstPart)].share, worstShare, tol);
    QCOMPARE(p->overloaded, worstShare > 1);
}

void TestFigures::singlePartsAreThePad()
{
    // A pad of single parts through the parts' functions: to the bit what
    // the pad's own give, the spread's draws included.
    const Values values = pad(AttType::BridgedT, {5400, 600, 600, 600.0 / 9});
    const Terminations ends{600, 600};
    const auto corners = toleranceCorners(at(values, ends), 5);
    const auto cornersOfParts = toleranceCorners(at(partsOf(values), ends), 5);
    QVERIFY(corners && cornersOfParts);
    QCOMPARE(cornersOfParts->voltageLossDb.low, corners->voltageLossDb.low);
    QCOMPARE(cornersOfParts->zout.high, corners->zout.high);
    const auto spread = toleranceSpread(at(values, ends), 5, SpreadShape::Normal, 500, 42);
    const auto spreadOfParts = toleranceSpread(at(partsOf(values), ends), 5, SpreadShape::Normal, 500, 42);
    QVERIFY(spread && spreadOfParts);
    QCOMPARE(spreadOfParts->voltageLossDb.mean, spread->voltageLossDb.mean);
    QCOMPARE(spreadOfParts->zin.deviation, spread->zin.deviation);
    const auto power = padPower(at(partsOf(values), ends), {LevelKind::PowerW, 1}, {});
    const auto plain = padPower(at(values, ends), {LevelKind::PowerW, 1}, {});
    QVERIFY(power && plain);
    for (std::size_t i = 0; i < 4; ++i) {
        QCOMPARE(power->resistors[i].share, plain->resistors[i].share);
        QCOMPARE(power->parts[i][0].power, plain->resistors[i].power);
    }
    QCOMPARE(power->worst, plain->worst);
}

void TestFigures::partsCornersBoundTheSampling()
{
    // An L pad of four parts at ±10 %: a grid of 7 steps per part holds the
    // corners; no point leaves the corners' range, and the grid reaches it.
    const Parts p = parts(AttType::L, {series(470, 47), parallel(1200, 3300)});
    const Terminations ends{50, 600};
    const auto c = toleranceCorners(at(p, ends), 10);
    QVERIFY2(c, qPrintable(c.reason));
    constexpr int steps = 7;
    FigureRange loss{}, zin{};
    bool first = true;
    for (int n = 0; n < steps * steps * steps * steps; ++n) {
        Parts moved = p;
        int rest = n;
        for (ResistorParts &r : moved.r) {
            for (int k = 0; k < r.count(); ++k) {
                r.ohms[static_cast<std::size_t>(k)] *= 0.9 + 0.2 * (rest % steps) / (steps - 1);
                rest /= steps;
            }
        }
        const auto x = padFigures(at(moved.values(), ends));
        QVERIFY(x);
        QVERIFY(x->voltageLossDb >= c->voltageLossDb.low - 1e-12 && x->voltageLossDb <= c->voltageLossDb.high + 1e-12);
        QVERIFY(x->zin >= c->zin.low * (1 - 1e-12) && x->zin <= c->zin.high * (1 + 1e-12));
        loss = {first ? x->voltageLossDb : std::min(loss.low, x->voltageLossDb), first ? x->voltageLossDb : std::max(loss.high, x->voltageLossDb)};
        zin = {first ? x->zin : std::min(zin.low, x->zin), first ? x->zin : std::max(zin.high, x->zin)};
        first = false;
    }
    COMPARE_CLOSE(loss.low, c->voltageLossDb.low, 1e-12);
    COMPARE_CLOSE(loss.high, c->voltageLossDb.high, 1e-12);
    COMPARE_CLOSE(zin.low, c->zin.low, 1e-12);
    COMPARE_CLOSE(zin.high, c->zin.high, 1e-12);
}

void TestFigures::partsSpreadNarrower()
{
    // Two equal parts drawn apart: each resistor spreads by 1/√2 of one
    // part's spread, and so, for a small tolerance (figures nearly linear
    // in the values), does every figure.
    const Terminations ends{600, 600};
    const Values single = pad(AttType::Pi, {2970, 733.333, 733.333});
    const Parts two =
        parts(AttType::Pi, {series(1485, 1485), parallel(1466.666, 1466.666), series(366.6665, 366.6665)});
    const auto one = toleranceSpread(at(single, ends), 1, SpreadShape::Uniform, 40000, 3);
    const auto both = toleranceSpread(at(two, ends), 1, SpreadShape::Uniform, 40000, 3);
    QVERIFY(one && both);
    COMPARE_CLOSE(both->voltageLossDb.mean, one->voltageLossDb.mean, 1e-4);
    const double ratio = both->voltageLossDb.deviation / one->voltageLossDb.deviation;
    QVERIFY2(ratio > 0.66 && ratio < 0.76, qPrintable(num(ratio)));
    const double zinRatio = both->zin.deviation / one->zin.deviation;
    QVERIFY2(zinRatio > 0.66 && zinRatio < 0.76, qPrintable(num(zinRatio)));
    // The corners are the resistors': a sum or a quotient of parts at ±t
    // moves by exactly ±t when the parts move together.
    const auto c1 = toleranceCorners(at(single, ends), 1);
    const auto c2 = toleranceCorners(at(two, ends), 1);
    QVERIFY(c1 && c2);
    COMPARE_CLOSE(c2->voltageLossDb.low, c1->voltageLossDb.low, 1e-6);
    COMPARE_CLOSE(c2->zout.high, c1->zout.high, 1e-6);
}

void TestFigures::unequalByHand_data()
{
    QTest::addColumn<AttType>("type");
    QTest::addColumn<double>("zin");
    QTest::addColumn<double>("zout");
    QTest::addColumn<double>("lossDb");
    QTest::addColumn<QList<double>>("expected");

    // Closed forms of the matched pads between Z1 and Z2 with K = Pin / PL
    // (Reference Data for Radio Engineers, attenuators; the same in most
    // engineering handbooks):
    //   π: series = ((K − 1) / 2)·√(Z1·Z2 / K),
    //      shunt at Zi = Zi·(K − 1) / (K − 2·√(K·Zi / Zj) + 1);
    //   T: shunt = 2·√(K·Z1·Z2) / (K − 1), arm at Zi = Zi·(K + 1) / (K − 1) − shunt.
    // 600 Ω to 150 Ω with K = 16 (12.04 dB), worked by hand:
    //   π: series 7.5·√5625 = 562.5; 600·15 / (17 − 16) = 9000; 150·15 / (17 − 4) = 2250/13.
    //   T: shunt 2·1200 / 15 = 160; 600·17/15 − 160 = 520; 150·17/15 − 160 = 10.
    const double k16 = 10 * std::log10(16.0);
    QTest::newRow("pi 600 to 150, K 16") << AttType::Pi << 600.0 << 150.0 << k16
                                         << QList<double>{562.5, 9000, 2250.0 / 13};
    QTest::newRow("pi 150 to 600, K 16") << AttType::Pi << 150.0 << 600.0 << k16
                                         << QList<double>{562.5, 2250.0 / 13, 9000};
    QTest::newRow("T 600 to 150, K 16") << AttType::T << 600.0 << 150.0 << k16 << QList<double>{520, 10, 160};
    // Equal impedances reduce to the symmetric designs: 600 Ω, 20 dB.
    QTest::newRow("pi equal, 20 dB") << AttType::Pi << 600.0 << 600.0 << 20.0
                                     << QList<double>{2970, 2200.0 / 3, 2200.0 / 3};
    QTest::newRow("T equal, 20 dB") << AttType::T << 600.0 << 600.0 << 20.0
                                    << QList<double>{5400.0 / 11, 5400.0 / 11, 12000.0 / 99};
    QTest::newRow("bridged-T equal, 20 dB")
        << AttType::BridgedT << 600.0 << 600.0 << 20.0 << QList<double>{5400, 600, 600, 600.0 / 9};
}

void TestFigures::unequalByHand()
{
    QFETCH(AttType, type);
    QFETCH(double, zin);
    QFETCH(double, zout);
    QFETCH(double, lossDb);
    QFETCH(QList<double>, expected);
    const auto d = designUnequal(type, zin, zout, lossDb);
    QVERIFY2(d, qPrintable(d.reason));
    QCOMPARE(d->type, type);
    for (int i = 0; i < expected.size(); ++i)
        COMPARE_CLOSE(d->r[static_cast<std::size_t>(i)].value(), expected[i], 1e-12);
}

void TestFigures::unequalDesignsMatch_data()
{
    QTest::addColumn<AttType>("type");
    QTest::addColumn<double>("zin");
    QTest::addColumn<double>("zout");
    QTest::addColumn<double>("lossDb");

    for (AttType type : {AttType::Pi, AttType::T}) {
        const QString name = QString::fromUtf16(topology(type).caption);
        QTest::newRow(qPrintable(name + u" 600 to 150, just above the minimum"_s)) << type << 600.0 << 150.0 << 11.44;
        QTest::newRow(qPrintable(name + u" 50 to 75, 6 dB"_s)) << type << 50.0 << 75.0 << 6.0;
        QTest::newRow(qPrintable(name + u" 75 to 50, 40 dB"_s)) << type << 75.0 << 50.0 << 40.0;
        QTest::newRow(qPrintable(name + u" 1 to 1M, 70 dB"_s)) << type << 1.0 << 1e6 << 70.0;
    }
}

void TestFigures::unequalDesignsMatch()
{
    // What the designs promise, measured by the analysis (itself checked
    // against ngspice above): each end sees its own impedance, and the power
    // ratio is the requested loss.
    QFETCH(AttType, type);
    QFETCH(double, zin);
    QFETCH(double, zout);
    QFETCH(double, lossDb);
    const auto d = designUnequal(type, zin, zout, lossDb);
    QVERIFY2(d, qPrintable(d.reason));
    const auto m = padMatch(at(*d, {zin, zout}));
    QVERIFY(m);
    COMPARE_CLOSE(m->input->impedance, zin, 1e-9);
    COMPARE_CLOSE(m->output.impedance, zout, 1e-9);
    COMPARE_CLOSE(m->powerLossDb, lossDb, 1e-9);
    COMPARE_CLOSE(m->matchedLossDb, lossDb, 1e-9);
    COMPARE_CLOSE(m->imageIn, zin, 1e-9);
}

void TestFigures::unequalRefusals()
{
    // 600 Ω to 150 Ω: ρ = 4, minimum 20·log10(2 + √3) = 11.4390 dB.
    COMPARE_CLOSE(minimumLossDb(600, 150), 20 * std::log10(2 + std::sqrt(3.0)), 1e-12);
    COMPARE_CLOSE(minimumLossDb(150, 600), 20 * std::log10(2 + std::sqrt(3.0)), 1e-12);
    QCOMPARE(minimumLossDb(600, 600), 0.0);
    QCOMPARE(minimumLossDb(0, 600), 0.0);

    const auto below = designUnequal(AttType::Pi, 600, 150, 11.43);
    QVERIFY(!below);
    QCOMPARE(below.reason, u"この入出力インピーダンスでは減衰量を最小値 11.439 dB より大きくして下さい。"_s);
    QVERIFY(!designUnequal(AttType::T, 150, 600, 11.43));
    QVERIFY(!designUnequal(AttType::T, 600, 150, minimumLossDb(600, 150)));
    QVERIFY(!designUnequal(AttType::Pi, 600, 600, 0));
    QVERIFY(!designUnequal(AttType::Pi, 600, 0, 20));
    QVERIFY(!designUnequal(AttType::Pi, 600, 150, NAN));
    QCOMPARE(designUnequal(AttType::BridgedT, 600, 150, 20).reason,
             u"ブリッジＴ型は入出力インピーダンスが等しい場合のみ設計できます。"_s);
    QVERIFY(!designUnequal(AttType::L, 600, 150, 20));
}

void TestFigures::minimumLossL()
{
    // R1 = √(Z1·(Z1 − Z2)), R2 = Z2 / √(1 − Z2 / Z1) (minimum-loss pad of the
    // handbooks); 600 to 150: R1 = √270000 = 300√3, R2 = 150 / √0.75 = 100√3.
    const auto l = designMinimumLossL(600, 150);
    QVERIFY2(l, qPrintable(l.reason));
    QCOMPARE(l->type, AttType::L);
    COMPARE_CLOSE(l->r[0].value(), 300 * std::sqrt(3.0), 1e-12);
    COMPARE_CLOSE(l->r[1].value(), 100 * std::sqrt(3.0), 1e-12);
    // It matches both sides and its loss is the minimum.
    const auto m = padMatch(at(*l, {600, 150}));
    QVERIFY(m);
    COMPARE_CLOSE(m->input->impedance, 600, 1e-12);
    COMPARE_CLOSE(m->output.impedance, 150, 1e-12);
    COMPARE_CLOSE(m->powerLossDb, minimumLossDb(600, 150), 1e-12);

    // Upwards it is the same pad turned round.
    const auto up = designMinimumLossL(150, 600);
    QVERIFY2(up, qPrintable(up.reason));
    // As drawn between the higher impedance and the lower.
    QCOMPARE(up->r[0].value(), l->r[0].value());
    QCOMPARE(up->r[1].value(), l->r[1].value());
    QCOMPARE(up->ends.source, 600.0);
    QCOMPARE(up->ends.load, 150.0);
    QVERIFY(minimumLossLTurned(150, 600) && !minimumLossLTurned(600, 150));
    QVERIFY(!designMinimumLossL(600, 600));
    QVERIFY(!designMinimumLossL(600, INFINITY));
    // Far outside the dialog's range: refused, never a pad of infinities.
    for (const auto &[zin, zout] : {std::pair{1e308, 150.0}, std::pair{150.0, 1e308}, std::pair{0.5, 150.0}}) {
        QCOMPARE(designMinimumLossL(zin, zout).reason, u"入出力インピーダンスは 1～100M Ω の範囲で指定して下さい。"_s);
        QCOMPARE(designUnequal(AttType::Pi, zin, zout, 3000).reason,
                 u"入出力インピーダンスは 1～100M Ω の範囲で指定して下さい。"_s);
    }
}

QTEST_GUILESS_MAIN(TestFigures)
#include "tst_figures.moc"
