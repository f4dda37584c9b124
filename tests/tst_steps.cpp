// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// Step attenuators: every state against a cascade of chain matrices written
// here from the resistor values (no nodal analysis, no code of the core),
// the exact design against its nominal figures, the choice against each
// section's own best, and the netlist of the worst state against ngspice.

#include "spicerun.h"
#include "steps/stepdesign.h"
#include "steps/stepexport.h"
#include "value/valuetext.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>
#include <complex>

using namespace Qt::StringLiterals;

namespace {

// Chain matrix [[A, B], [C, D]].
struct Abcd
{
    double a, b, c, d;
};

Abcd times(const Abcd &x, const Abcd &y)
{
    return {x.a * y.a + x.b * y.c, x.a * y.b + x.b * y.d, x.c * y.a + x.d * y.c, x.c * y.b + x.d * y.d};
}

Abcd series(double r)
{
    return {1, r, 0, 1};
}

Abcd shunt(double r)
{
    return {1, 0, 1 / r, 1};
}

// The bridged-T as the T of R2, R4, R3 with R1 across it: admittance
// matrices add in parallel. Y of a chain matrix: Y11 = D/B, Y12 = Y21 = -1/B
// (reciprocal), Y22 = A/B; back: A = -Y22/Y21, B = -1/Y21, C = -det/Y21,
// D = -Y11/Y21.
Abcd bridgedT(double r1, double r2, double r3, double r4)
{
    const Abcd t = times(times(series(r2), shunt(r4)), series(r3));
    const double y11 = t.d / t.b + 1 / r1;
    const double y22 = t.a / t.b + 1 / r1;
    const double y21 = -1 / t.b - 1 / r1;
    const double det = y11 * y22 - y21 * y21;
    return {-y22 / y21, -1 / y21, -det / y21, -y11 / y21};
}

// Between balanced terminations a balanced section is its single-ended
// form with the parts in the lines in series round the loop: L and π
// split R1, T R1 and R2, bridged-T R1, R2 and R3; the shunts between the
// lines stay.
constexpr int kSplitPositions[] = {1, 1, 2, 3};

Abcd sectionMatrix(const Pad &pad)
{
    auto r = pad.values();
    if (pad.form == PadForm::Balanced) {
        for (int i = 0; i < kSplitPositions[int(pad.type)]; ++i)
            r[std::size_t(i)] *= 2;
    }
    switch (pad.type) {
    case AttType::L:
        return times(series(r[0]), shunt(r[1]));
    case AttType::Pi:
        return times(times(shunt(r[1]), series(r[0])), shunt(r[2]));
    case AttType::T:
        return times(times(series(r[0]), shunt(r[2])), series(r[1]));
    case AttType::BridgedT:
        return bridgedT(r[0], r[1], r[2], r[3]);
    }
    return series(0);
}

// Load voltage for 1 V EMF behind z into z, and the input impedance.
double loadV(const Abcd &m, double z)
{
    return z / (m.a * z + m.b + z * (m.c * z + m.d));
}

double zinOf(const Abcd &m, double z)
{
    return (m.a * z + m.b) / (m.c * z + m.d);
}

struct Figures
{
    double db;
    double zin;
};

// A state by the test's own cascade.
Figures stateByHand(const StepRequest &request, const StepDesign &design, std::uint32_t mask)
{
    // A bypassed balanced section has its switch in each line.
    const double lines = request.form == PadForm::Balanced ? 2 : 1;
    const auto chain = [&](std::uint32_t m) {
        Abcd c = series(0);
        for (std::size_t i = 0; i < design.sections.size(); ++i)
            c = times(c, ((m >> i) & 1U) ? sectionMatrix(design.sections[i].pad) : series(lines * request.switchOhmsOf(i)));
        return c;
    };
    const Abcd c = chain(mask);
    return {20 * std::log10(loadV(chain(0), request.z) / loadV(c, request.z)), zinOf(c, request.z)};
}

const Catalogue &catalogue()
{
    static const Catalogue c =
        loadCatalogue(QStringLiteral(OHMIX_TEST_DATA "/steps/Ohmix.ini"), QStringLiteral(OHMIX_SERIES_DIR "/.."));
    return c;
}

std::vector<double> dbList(const QString &text)
{
    std::vector<double> list;
    for (const QString &piece : text.split(u','))
        list.push_back(piece.toDouble());
    return list;
}

// ngspice's operating point of a deck, to 15 digits: the deck as exported,
// with a control block that only prints more digits than .print does. The
// ports' voltages are across both lines of a balanced chain, and named
// "v(in)" and "v(out)" either way.
QHash<QString, double> spiceValues(const QString &deck, QString *error, PadForm form = PadForm::Single)
{
    QString withDigits = deck;
    const QString ports = form == PadForm::Balanced ? u"v(in,inn) v(out,outn)"_s : u"v(in) v(out)"_s;
    withDigits.replace(u"\n.end\n"_s, u"\n.control\nset numdgt=15\nop\nprint %1 i(vs)\n.endc\n.end\n"_s.arg(ports));
    const SpiceOutput output = runNgspice(withDigits, error);
    QHash<QString, double> values;
    static const QRegularExpression line(u"^(v\\(in(?:,inn)?\\)|v\\(out(?:,outn)?\\)|i\\(vs\\)) = ([-+0-9.eE]+)$"_s);
    for (const QString &text : output.text.split(u'\n')) {
        const auto m = line.match(text.trimmed());
        if (m.hasMatch())
            values.insert(m.captured(1).remove(QRegularExpression(u",[a-z]+"_s)), m.captured(2).toDouble());
    }
    if (values.size() != 3 && error->isEmpty())
        *error = u"ngspice printed no values: "_s + output.error;
    return values;
}

} // namespace

class TestSteps : public QObject
{
    Q_OBJECT

private slots:
    void designedFromSeries_data();
    void designedFromSeries();
    void exactValuesAreExact_data();
    void exactValuesAreExact();
    void powerBalances();
};

void TestSteps::designedFromSeries_data()
{
    QTest::addColumn<AttType>("type");
    QTest::addColumn<PadForm>("form");
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QString>("series");
    QTest::addColumn<double>("switchOhms");
    QTest::addColumn<bool>("twoParts");        // series and parallel pairs too
    QTest::addColumn<bool>("choiceBeatsEach"); // the case where the two differ

    QTest::newRow("pi, binary 1 to 32 dB, E96")
        << AttType::Pi << PadForm::Single << u"1,2,4,8,16,32"_s << u"E96"_s << 0.0 << false << true;
    QTest::newRow("t, binary 1 to 32 dB, E96") << AttType::T << PadForm::Single << u"1,2,4,8,16,32"_s << u"E96"_s << 0.0 << false << false;
    QTest::newRow("bridged-t, binary, E96")
        << AttType::BridgedT << PadForm::Single << u"1,2,4,8,16,32"_s << u"E96"_s << 0.0 << false << false;
    QTest::newRow("l, binary, E96") << AttType::L << PadForm::Single << u"1,2,4,8,16,32"_s << u"E96"_s << 0.0 << false << false;
    QTest::newRow("pi, 1 2 3 4 10 20 30 40 dB, E12")
        << AttType::Pi << PadForm::Single << u"1,2,3,4,10,20,30,40"_s << u"E12"_s << 0.0 << false << false;
    QTest::newRow("t, decades, E96, 0.05 ohm switches")
        << AttType::T << PadForm::Single << u"10,20,40"_s << u"E96"_s << 0.05 << false << false;
    QTest::newRow("pi, binary, E12 with two-part values")
        << AttType::Pi << PadForm::Single << u"1,2,4,8"_s << u"E12"_s << 0.0 << true << false;
    QTest::newRow("U, binary, E96") << AttType::L << PadForm::Balanced << u"1,2,4,8,16,32"_s << u"E96"_s << 0.0
                                    << false << false;
    QTest::newRow("O, 1 2 3 4 10 20 30 40 dB, E24")
        << AttType::Pi << PadForm::Balanced << u"1,2,3,4,10,20,30,40"_s << u"E24"_s << 0.0 << false << false;
    QTest::newRow("H, decades, E96, 0.05 ohm switches in each line")
        << AttType::T << PadForm::Balanced << u"10,20,40"_s << u"E96"_s << 0.05 << false << false;
    QTest::newRow("bridged-H, binary, E12 with two-part values")
        << AttType::BridgedT << PadForm::Balanced << u"1,2,4,8"_s << u"E12"_s << 0.0 << true << false;
}

void TestSteps::designedFromSeries()
{
    QFETCH(AttType, type);
    QFETCH(PadForm, form);
    QFETCH(QString, steps);
    QFETCH(QString, series);
    QFETCH(double, switchOhms);
    QFETCH(bool, twoParts);
    QFETCH(bool, choiceBeatsEach);

    StepRequest request;
    request.type = type;
    request.form = form;
    request.z = 50;
    request.nominalDb = dbList(steps);
    request.switchOhms.assign(request.nominalDb.size(), switchOhms);
    StepSeries values;
    values.seriesName = series;
    values.combine = {twoParts, twoParts};
    values.minRes = 1;
    values.maxRes = 1e6;
    const auto design = designSteps(request, values, catalogue());
    QVERIFY2(design, qPrintable(design.reason));
    QCOMPARE(design->states.size(), std::size_t(1) << request.nominalDb.size());
    // Every section is near its attenuation: within 1 % and 0.05 dB, which
    // even E12 meets (the search's band keeps each pair near it).
    for (std::size_t i = 0; i < design->sections.size(); ++i) {
        const double error = design->sections[i].errorDb;
        QVERIFY2(std::abs(error) <= 0.01 * request.nominalDb[i] + 0.05,
                 qPrintable(u"the %1 dB section errs by %2 dB"_s.arg(request.nominalDb[i]).arg(error)));
        QCOMPARE(design->sections[i].texts.size(), design->sections[i].pad.count());
        for (const QString &text : design->sections[i].texts)
            QVERIFY(text.endsWith(u'Ω'));
    }
    if (twoParts) {
        // The case is there for the parts: the netlist's inner nodes below.
        bool pair = false;
        for (const SectionChoice &s : design->sections) {
            for (int i = 0; i < s.pad.count(); ++i)
                pair = pair || s.pad.r[std::size_t(i)].count() == 2;
        }
        QVERIFY(pair);
    }

    double worst = 0;
    for (const StepState &s : design->states) {
        const Figures hand = stateByHand(request, *design, s.mask);
        QVERIFY2(
            std::abs(s.db - hand.db) < 1e-9,
            qPrintable(u"state %1: %2 dB, by hand %3 dB"_s.arg(s.mask).arg(s.db, 0, 'g', 17).arg(hand.db, 0, 'g', 17)));
        QVERIFY(std::abs(s.zin - hand.zin) < 1e-9 * request.z);
        double nominal = 0;
        for (std::size_t i = 0; i < request.nominalDb.size(); ++i)
            nominal += ((s.mask >> i) & 1U) ? request.nominalDb[i] : 0;
        QVERIFY(std::abs(s.errorDb - (hand.db - nominal)) < 1e-9);
        worst = std::max(worst, std::abs(hand.db - nominal));
    }
    QVERIFY(std::abs(std::abs(design->worstErrorDb()) - worst) < 1e-9);
    QVERIFY(std::abs(design->worstErrorDb()) <= design->bestEachWorstErrorDb);
    if (choiceBeatsEach)
        QVERIFY2(std::abs(design->worstErrorDb()) < 0.9 * design->bestEachWorstErrorDb,
                 qPrintable(
                     u"chosen %1 dB, each best %2 dB"_s.arg(design->worstErrorDb()).arg(design->bestEachWorstErrorDb)));

    // The worst state's netlist in ngspice.
    const StepState &w = design->states[design->worst];
    QString error;
    const auto spice = spiceValues(stepNetlist(request, *design, w.mask), &error, form);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const auto bypassed = spiceValues(stepNetlist(request, *design, 0), &error, form);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const double spiceDb = 20 * std::log10(bypassed[u"v(out)"_s] / spice[u"v(out)"_s]);
    QVERIFY2(std::abs(spiceDb - w.db) < 1e-6, qPrintable(u"ngspice %1 dB, state %2 dB"_s.arg(spiceDb).arg(w.db)));
    const double spiceZin = spice[u"v(in)"_s] / -spice[u"i(vs)"_s];
    QVERIFY(std::abs(spiceZin - w.zin) < 1e-6 * request.z);
}

void TestSteps::exactValuesAreExact_data()
{
    QTest::addColumn<AttType>("type");
    QTest::addColumn<PadForm>("form");
    QTest::newRow("pi") << AttType::Pi << PadForm::Single;
    QTest::newRow("t") << AttType::T << PadForm::Single;
    QTest::newRow("bridged-t") << AttType::BridgedT << PadForm::Single;
    QTest::newRow("l") << AttType::L << PadForm::Single;
    QTest::newRow("O, the series arm halved in each line") << AttType::Pi << PadForm::Balanced;
    QTest::newRow("H, four half arms") << AttType::T << PadForm::Balanced;
    QTest::newRow("bridged-H") << AttType::BridgedT << PadForm::Balanced;
    QTest::newRow("U") << AttType::L << PadForm::Balanced;
}

// The matched designs, by the textbook formulas with N = 10^(dB/20): π
// series Z(N² − 1)/(2N), shunts Z(N + 1)/(N − 1); T arms Z(N − 1)/(N + 1),
// shunt 2ZN/(N² − 1); bridged-T bridge Z(N − 1), arms Z, shunt Z/(N − 1);
// L series Z(1 − 1/N), shunt Z/(N − 1). A balanced section has half of
// each series value in each line.
void TestSteps::exactValuesAreExact()
{
    QFETCH(AttType, type);
    QFETCH(PadForm, form);
    const double z = 50;
    StepRequest request;
    request.type = type;
    request.form = form;
    request.z = z;
    request.nominalDb = {1, 2, 4, 8, 16, 32};
    StepDesign design;
    for (double db : request.nominalDb) {
        const double n = std::pow(10.0, db / 20);
        std::array<double, kMaxPositions> r{};
        switch (type) {
        case AttType::Pi:
            r = {z * (n * n - 1) / (2 * n), z * (n + 1) / (n - 1), z * (n + 1) / (n - 1), 0};
            break;
        case AttType::T:
            r = {z * (n - 1) / (n + 1), z * (n - 1) / (n + 1), 2 * z * n / (n * n - 1), 0};
            break;
        case AttType::BridgedT:
            r = {z * (n - 1), z, z, z / (n - 1)};
            break;
        case AttType::L:
            r = {z * (1 - 1 / n), z / (n - 1), 0, 0};
            break;
        }
        if (form == PadForm::Balanced) {
            for (int i = 0; i < kSplitPositions[int(type)]; ++i)
                r[std::size_t(i)] /= 2;
        }
        SectionChoice section;
        section.pad = singlePartsPad(type, r);
        section.pad.form = form;
        design.sections.push_back(section);
    }
    QVERIFY(computeStates(request, design));
    QCOMPARE(design.states.size(), std::size_t(64));
    for (const StepState &s : design.states) {
        QVERIFY2(std::abs(s.errorDb) < 1e-9, qPrintable(u"state %1 errs %2 dB"_s.arg(s.mask).arg(s.errorDb)));
        QVERIFY2(!s.returnLossDb || *s.returnLossDb > 100,
                 qPrintable(u"state %1: return loss %2 dB"_s.arg(s.mask).arg(*s.returnLossDb)));
    }
}

// With all sections in, the power into the chain is the power of its parts
// and of the load; the best order is no worse than the given one.
void TestSteps::powerBalances()
{
    StepRequest request;
    request.type = AttType::Pi;
    request.nominalDb = {16, 1, 8, 2};
    StepSeries values;
    values.seriesName = u"E96"_s;
    const auto design = designSteps(request, values, catalogue());
    QVERIFY2(design, qPrintable(design.reason));
    PowerRating rating;
    const auto report = stepPowerReport(request, *design, {LevelKind::PowerW, 1}, rating);
    QVERIFY2(report, qPrintable(report.reason));
    for (const StepPower *p : {&report->given, &report->best}) {
        double parts = 0;
        for (const SectionPower &sp : p->sections) {
            for (int i = 0; i < sp.figures.count; ++i) {
                for (int k = 0; k < design->sections[sp.section].pad.r[std::size_t(i)].count(); ++k)
                    parts += sp.figures.parts[std::size_t(i)][std::size_t(k)].power;
            }
        }
        const double load = p->sections.back().figures.loadPower;
        QVERIFY(std::abs(parts + load - 1) < 1e-12);
    }
    QCOMPARE(report->given.order, (std::vector<std::size_t>{0, 1, 2, 3}));
    QVERIFY(report->best.worstShare <= report->given.worstShare);
    // The 16 dB section first takes the full watt in its series arm; the
    // rising order puts the 1 dB section there.
    QVERIFY(report->best.worstShare < report->given.worstShare);
}

QTEST_GUILESS_MAIN(TestSteps)
#include "tst_steps.moc"
