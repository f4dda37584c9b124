// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The exports into the PCB tools: the KiCad schematic read back as
// S-expressions and its connectivity worked out from the geometry as KiCad
// joins it (wire ends, junctions, labels), the bill of materials against the
// schematic, and ngspice on the netlist of the same pads.

#include "csvreader.h"
#include "spicerun.h"

#include "export/boardparts.h"
#include "export/bom.h"
#include "export/kicadschematic.h"
#include "network/netlist.h"
#include "network/network.h"

#include <QtTest>

#include <map>
#include <set>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(Pad)

namespace {

// An S-expression: an atom (a word or a quoted string) or a list.
struct Sexp
{
    QString atom;
    bool isList = false;
    std::vector<Sexp> items;

    QString head() const { return isList && !items.empty() ? items.front().atom : QString(); }
    const Sexp *child(const QString &name) const
    {
        for (const Sexp &item : items) {
            if (item.head() == name)
                return &item;
        }
        return nullptr;
    }
};

// Reads one expression at `pos`; false on an unbalanced or bad text.
bool parseSexp(const QString &text, qsizetype &pos, Sexp &out)
{
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    if (pos >= text.size())
        return false;
    if (text[pos] == u'(') {
        out.isList = true;
        ++pos;
        for (;;) {
            while (pos < text.size() && text[pos].isSpace())
                ++pos;
            if (pos >= text.size())
                return false;
            if (text[pos] == u')') {
                ++pos;
                return true;
            }
            Sexp item;
            if (!parseSexp(text, pos, item))
                return false;
            out.items.push_back(std::move(item));
        }
    }
    if (text[pos] == u'"') {
        ++pos;
        while (pos < text.size() && text[pos] != u'"') {
            if (text[pos] == u'\\')
                ++pos;
            out.atom += text[pos++];
        }
        ++pos;
        return pos <= text.size();
    }
    if (text[pos] == u')')
        return false;
    while (pos < text.size() && !text[pos].isSpace() && text[pos] != u'(' && text[pos] != u')')
        out.atom += text[pos++];
    return true;
}

struct Point
{
    long x = 0; // hundredths of a millimetre
    long y = 0;
    bool operator<(const Point &o) const { return x != o.x ? x < o.x : y < o.y; }
    bool operator==(const Point &o) const { return x == o.x && y == o.y; }
};

Point pointOf(const Sexp &list, int from = 1)
{
    return {std::lround(list.items[std::size_t(from)].atom.toDouble() * 100),
            std::lround(list.items[std::size_t(from + 1)].atom.toDouble() * 100)};
}

// What the schematic holds, with the net of every pin as KiCad would join
// them.
struct ReadSchematic
{
    bool parsed = false;
    bool hasDeviceR = false;
    QStringList references;
    QStringList values;
    QStringList footprints;
    std::vector<std::array<int, 2>> pinNets; // per symbol: the net of pin 1 and pin 2
    std::map<int, std::set<QString>> globalLabels;
};

struct UnionFind
{
    std::map<Point, Point> parent;
    Point find(Point p)
    {
        auto it = parent.find(p);
        if (it == parent.end()) {
            parent[p] = p;
            return p;
        }
        if (it->second == p)
            return p;
        const Point root = find(it->second);
        parent[p] = root;
        return root;
    }
    void join(Point a, Point b) { parent[find(a)] = find(b); }
};

bool inside(Point p, Point a, Point b)
{
    if (p == a || p == b)
        return false;
    if (a.x == b.x && p.x == a.x)
        return p.y > std::min(a.y, b.y) && p.y < std::max(a.y, b.y);
    if (a.y == b.y && p.y == a.y)
        return p.x > std::min(a.x, b.x) && p.x < std::max(a.x, b.x);
    return false;
}

ReadSchematic readSchematic(const QByteArray &bytes)
{
    ReadSchematic read;
    const QString text = QString::fromUtf8(bytes);
    Sexp root;
    qsizetype pos = 0;
    if (!parseSexp(text, pos, root) || root.head() != u"kicad_sch"_s)
        return read;
    while (pos < text.size() && text[pos].isSpace())
        ++pos;
    read.parsed = pos == text.size();
    if (const Sexp *lib = root.child(u"lib_symbols"_s)) {
        for (const Sexp &s : lib->items)
            read.hasDeviceR |= s.head() == u"symbol"_s && s.items.size() > 1 && s.items[1].atom == u"Device:R"_s;
    }
    std::vector<std::pair<Point, Point>> wires;
    std::vector<Point> junctions;
    std::vector<std::pair<Point, QString>> labels; // a global label's name marked with "g:"
    std::vector<std::array<Point, 2>> pins;
    for (const Sexp &item : root.items) {
        const QString head = item.head();
        if (head == u"wire"_s) {
            const Sexp *pts = item.child(u"pts"_s);
            wires.push_back({pointOf(pts->items[1]), pointOf(pts->items[2])});
        } else if (head == u"junction"_s) {
            junctions.push_back(pointOf(*item.child(u"at"_s)));
        } else if (head == u"label"_s || head == u"global_label"_s) {
            labels.push_back(
                {pointOf(*item.child(u"at"_s)), (head == u"global_label"_s ? u"g:"_s : u"l:"_s) + item.items[1].atom});
        } else if (head == u"symbol"_s && item.child(u"lib_id"_s)) {
            if (item.child(u"lib_id"_s)->items[1].atom != u"Device:R"_s)
                continue;
            const Sexp *at = item.child(u"at"_s);
            const Point c = pointOf(*at);
            // Device:R at angle 0: pin 1 3.81 mm above the centre, pin 2 below.
            if (at->items.size() > 3 && at->items[3].atom != u"0"_s)
                return {};
            pins.push_back({Point{c.x, c.y - 381}, Point{c.x, c.y + 381}});
            for (const Sexp &p : item.items) {
                if (p.head() != u"property"_s)
                    continue;
                const QString name = p.items[1].atom;
                if (name == u"Reference"_s)
                    read.references << p.items[2].atom;
                else if (name == u"Value"_s)
                    read.values << p.items[2].atom;
                else if (name == u"Footprint"_s)
                    read.footprints << p.items[2].atom;
            }
        }
    }
    UnionFind nets;
    for (const auto &[a, b] : wires)
        nets.join(a, b);
    // Only a junction or a label joins the middle of a wire; a bare wire end
    // or pin there stays apart, as KiCad keeps it.
    std::vector<Point> joiners = junctions;
    for (const auto &label : labels)
        joiners.push_back(label.first);
    for (const Point &p : joiners) {
        for (const auto &[a, b] : wires) {
            if (inside(p, a, b))
                nets.join(p, a);
        }
    }
    std::map<QString, Point> byName;
    for (const auto &[p, name] : labels) {
        if (byName.count(name))
            nets.join(p, byName[name]);
        byName[name] = p;
    }
    std::map<Point, int> netIds;
    const auto idOf = [&](Point p) {
        const Point root = nets.find(p);
        auto it = netIds.find(root);
        if (it == netIds.end())
            it = netIds.emplace(root, int(netIds.size())).first;
        return it->second;
    };
    for (const auto &pin : pins)
        read.pinNets.push_back({idOf(pin[0]), idOf(pin[1])});
    for (const auto &[p, name] : labels) {
        if (name.startsWith(u"g:"_s))
            read.globalLabels[idOf(p)].insert(name.mid(2));
    }
    return read;
}

// The netlist's lines of the board's parts, in the board's order: name and
// both nodes.
std::vector<QStringList> spiceParts(const QString &deck, const BoardParts &board)
{
    std::vector<QStringList> parts;
    for (const BoardPart &part : board.parts) {
        for (const QString &line : deck.split(u'\n')) {
            const QStringList words = line.split(u' ');
            if (words.size() == 4 && words[0] == part.spiceName)
                parts.push_back(words);
        }
    }
    return parts;
}

// Two pins share a net in the schematic exactly when their parts share a
// node in the deck; the ports carry their labels.
void sameConnectivity(const ReadSchematic &sch, const BoardParts &board, const QString &deck,
                      const QStringList &references)
{
    const std::vector<QStringList> spice = spiceParts(deck, board);
    QCOMPARE(spice.size(), std::size_t(references.size()));
    QCOMPARE(sch.pinNets.size(), spice.size());
    const std::map<QString, QString> portOf{
        {u"in"_s, u"IN"_s}, {u"out"_s, u"OUT"_s}, {u"0"_s, u"GND"_s}, {u"inn"_s, u"INN"_s}, {u"outn"_s, u"OUTN"_s}};
    for (std::size_t i = 0; i < spice.size(); ++i) {
        for (int pi = 0; pi < 2; ++pi) {
            const QString node = spice[i][1 + pi];
            const int net = sch.pinNets[i][std::size_t(pi)];
            if (portOf.count(node)) {
                QVERIFY2(sch.globalLabels.count(net) && sch.globalLabels.at(net).count(portOf.at(node)),
                         qPrintable(references[qsizetype(i)] + u" pin "_s + QString::number(pi + 1)));
            }
            for (std::size_t j = 0; j < spice.size(); ++j) {
                for (int pj = 0; pj < 2; ++pj) {
                    const bool sameNode = spice[j][1 + pj] == node;
                    const bool sameNet = sch.pinNets[j][std::size_t(pj)] == net;
                    QVERIFY2(sameNode == sameNet, qPrintable(u"%1.%2 and %3.%4"_s.arg(references[qsizetype(i)])
                                                                 .arg(pi + 1)
                                                                 .arg(references[qsizetype(j)])
                                                                 .arg(pj + 1)));
                }
            }
        }
    }
}

Pad pad(AttType type, std::array<ResistorParts, kMaxPositions> r, Terminations ends, PadForm form = PadForm::Single)
{
    Pad p;
    p.form = form;
    p.type = type;
    p.r = r;
    p.ends = ends;
    return p;
}

} // namespace

class TestExport : public QObject
{
    Q_OBJECT

private slots:
    void boards_data();
    void boards();
    void spiceAgrees_data();
    void spiceAgrees();
    void chain();
    void chainForms_data();
    void chainForms();
};

void TestExport::boards_data()
{
    QTest::addColumn<Pad>("pad");
    QTest::addColumn<QStringList>("references");
    QTest::addColumn<QStringList>("values");
    const Terminations z600{600, 600};
    QTest::newRow("L") << pad(AttType::L, {singlePart(540), singlePart(66.6667)}, z600) << QStringList{u"R1"_s, u"R2"_s}
                       << QStringList{u"540"_s, u"66.6667"_s};
    QTest::newRow("pi") << pad(AttType::Pi, {singlePart(2970), singlePart(733.333), singlePart(733.333)}, z600)
                        << QStringList{u"R1"_s, u"R2"_s, u"R3"_s}
                        << QStringList{u"2.97k"_s, u"733.333"_s, u"733.333"_s};
    QTest::newRow("T of a series and a parallel pair")
        << pad(AttType::T,
               {twoParts(PartForm::Series, 1200, 220), singlePart(470), twoParts(PartForm::Parallel, 100, 220)}, z600)
        << QStringList{u"R1_1"_s, u"R1_2"_s, u"R2"_s, u"R3_1"_s, u"R3_2"_s}
        << QStringList{u"1.2k"_s, u"220"_s, u"470"_s, u"100"_s, u"220"_s};
    QTest::newRow("bridged-T, megohms") << pad(AttType::BridgedT,
                                               {singlePart(2.2e6), singlePart(600), singlePart(600), singlePart(0.5)},
                                               z600)
                                        << QStringList{u"R1"_s, u"R2"_s, u"R3"_s, u"R4"_s}
                                        << QStringList{u"2.2M"_s, u"600"_s, u"600"_s, u"0.5"_s};
}

void TestExport::boards()
{
    QFETCH(Pad, pad);
    QFETCH(QStringList, references);
    QFETCH(QStringList, values);
    PartDetails details;
    details.footprint = kicadFootprint(u"0603"_s);
    details.tolerance = u"1%"_s;
    details.power = u"0.1W"_s;
    const BoardParts board = padBoardParts(pad, details, {u"a \"quoted\" comment"_s});
    const QByteArray file = kicadSchematic(board);
    const ReadSchematic sch = readSchematic(file);
    QVERIFY2(sch.parsed, file.constData());
    QVERIFY(file.startsWith("(kicad_sch (version 20211123) (generator ohmix)"));
    QVERIFY(sch.hasDeviceR);
    QCOMPARE(sch.references, references);
    QCOMPARE(sch.values, values);
    QCOMPARE(sch.footprints, QStringList(references.size(), u"Resistor_SMD:R_0603_1608Metric"_s));

    // Two pins share a net in the schematic exactly when their parts share a
    // node in the netlist; the ports carry their labels.
    sameConnectivity(sch, board, padNetlist(pad), references);
    if (QTest::currentTestFailed())
        return;

    // The clipboard holds the same drawing without the file around it, as
    // KiCad's editor pastes it.
    const QByteArray clip = kicadClipboard(board);
    QVERIFY(!clip.contains("kicad_sch"));
    const ReadSchematic pasted = readSchematic("(kicad_sch " + clip + ")");
    QVERIFY(pasted.parsed && pasted.hasDeviceR);
    QCOMPARE(pasted.references, sch.references);
    QCOMPARE(pasted.pinNets, sch.pinNets);

    // The bill lists the schematic's references, each once, and counts them.
    const QList<QStringList> bom = readCsv(bomCsv(board));
    QCOMPARE(bom.value(0), (QStringList{u"Designator"_s, u"Quantity"_s, u"Value"_s, u"Ohms"_s, u"Footprint"_s,
                                        u"Tolerance"_s, u"Power"_s}));
    QStringList designators;
    int quantity = 0;
    for (qsizetype r = 1; r < bom.size(); ++r) {
        const QStringList row = bom[r];
        const QStringList refs = row[0].split(u',');
        QCOMPARE(row[1].toInt(), refs.size());
        QCOMPARE(row[4], details.footprint);
        QCOMPARE(row[5], u"1%"_s);
        QCOMPARE(row[6], u"0.1W"_s);
        designators << refs;
        quantity += row[1].toInt();
    }
    QCOMPARE(quantity, references.size());
    designators.sort();
    QStringList sorted = references;
    sorted.sort();
    QCOMPARE(designators, sorted);
}

void TestExport::spiceAgrees_data()
{
    QTest::addColumn<Pad>("pad");
    // Matched 600 ohm pads of 20 dB (hand-computed values).
    QTest::newRow("L") << pad(AttType::L, {singlePart(540), singlePart(66.6666666666667)}, {600, 600});
    QTest::newRow("pi") << pad(
        AttType::Pi, {singlePart(2970), singlePart(733.333333333333), singlePart(733.333333333333)}, {600, 600});
    QTest::newRow("T of two parts") << pad(AttType::T,
                                           {twoParts(PartForm::Series, 470, 20.9090909), singlePart(490.909090909091),
                                            twoParts(PartForm::Parallel, 242.424242424242, 242.424242424242)},
                                           {600, 600});
    QTest::newRow("balanced U") << pad(AttType::L, {singlePart(270), singlePart(66.6666666666667)}, {600, 600},
                                       PadForm::Balanced);
}

void TestExport::spiceAgrees()
{
    QFETCH(Pad, pad);
    // The window's Calc terminates both ports in the source impedance.
    const CalcResult calc = calcPad(pad);
    QString error;
    const QHash<QString, double> v = runSpicePoint(padNetlist(pad), &error);
    QVERIFY2(!v.isEmpty(), qPrintable(error));
    const bool balanced = pad.form == PadForm::Balanced;
    const double vin = balanced ? v[u"v(in)-v(inn)"_s] : v[u"v(in)"_s];
    const double vout = balanced ? v[u"v(out)-v(outn)"_s] : v[u"v(out)"_s];
    const double zin = vin / -v[u"vs#branch"_s];
    const double ratio = vout / vin;
    // ngspice prints 7 significant digits.
    QVERIFY2(std::fabs(zin - calc[CalcIndex::Zin]) <= 2e-6 * zin, qPrintable(QString::number(zin)));
    QVERIFY2(std::fabs(ratio - calc[CalcIndex::Ratio]) <= 2e-6 * ratio, qPrintable(QString::number(ratio)));
    QVERIFY2(std::fabs(zin - 600) < 0.01, qPrintable(QString::number(zin)));
    QVERIFY2(std::fabs(20 * std::log10(ratio) + 20) < 1e-3, qPrintable(QString::number(ratio)));
}

void TestExport::chain()
{
    // Two sections in cascade: numbered by hundreds, joined at N1.
    const std::vector<Pad> sections{
        pad(AttType::Pi, {singlePart(300), singlePart(900), singlePart(900)}, {}),
        pad(AttType::T, {singlePart(100), twoParts(PartForm::Series, 100, 10), singlePart(50)}, {})};
    const BoardParts board = chainBoardParts(sections, {50, 50}, {});
    const ReadSchematic sch = readSchematic(kicadSchematic(board));
    QVERIFY(sch.parsed);
    QCOMPARE(sch.references,
             (QStringList{u"R101"_s, u"R102"_s, u"R103"_s, u"R201"_s, u"R202_1"_s, u"R202_2"_s, u"R203"_s}));
    // R101 (in..n1) and R201 (n1..mid_2) meet at n1; R103 and R102 go to ground.
    QCOMPARE(sch.pinNets[0][1], sch.pinNets[3][0]);
    QCOMPARE(sch.pinNets[0][1], sch.pinNets[2][0]);
    QCOMPARE(sch.pinNets[1][1], sch.pinNets[2][1]);
    QVERIFY(sch.globalLabels.at(sch.pinNets[1][1]).count(u"GND"_s));
    QVERIFY(sch.globalLabels.at(sch.pinNets[0][0]).count(u"IN"_s));
    QVERIFY(sch.globalLabels.at(sch.pinNets[5][1]).count(u"OUT"_s));
    QVERIFY(sch.pinNets[3][0] != sch.pinNets[3][1]);
    QVERIFY(kicadSchematic(board).contains("\n  (paper \"A4\")\n"));

    // Six π sections, 18 parts at 15.24 mm: 290 mm of parts and the labels
    // before them outgrow A4's 297 mm; A3 holds them.
    const std::vector<Pad> six(6, sections.front());
    QVERIFY(kicadSchematic(chainBoardParts(six, {50, 50}, {})).contains("\n  (paper \"A3\")\n"));
}

void TestExport::chainForms_data()
{
    QTest::addColumn<PadForm>("form");
    QTest::addColumn<QStringList>("references");
    QTest::newRow("pi then T") << PadForm::Single
                               << QStringList{u"R101"_s, u"R102"_s, u"R103"_s, u"R201"_s, u"R202"_s, u"R203"_s};
    // Both lines through every section: R1 and R2 of the H once per line.
    QTest::newRow("O then H, both lines")
        << PadForm::Balanced
        << QStringList{u"R101_1"_s, u"R101_2"_s, u"R102"_s, u"R103"_s, u"R201_1"_s,
                       u"R201_2"_s, u"R202_1"_s, u"R202_2"_s, u"R203"_s};
}

// The schematic of a chain joins its parts as the chain's netlist does,
// each line of a balanced chain from section to section.
void TestExport::chainForms()
{
    QFETCH(PadForm, form);
    QFETCH(QStringList, references);
    std::vector<Pad> sections{pad(AttType::Pi, {singlePart(300), singlePart(900), singlePart(900)}, {}, form),
                              pad(AttType::T, {singlePart(100), singlePart(100), singlePart(50)}, {}, form)};
    const BoardParts board = chainBoardParts(sections, {50, 50}, {});
    const ReadSchematic sch = readSchematic(kicadSchematic(board));
    QVERIFY(sch.parsed);
    QCOMPARE(sch.references, references);
    std::vector<ChainStage> stages;
    for (const Pad &section : sections)
        stages.push_back({section, 0});
    sameConnectivity(sch, board, chainNetlist(stages, {50, 50}, {}, form), references);
}

QTEST_GUILESS_MAIN(TestExport)
#include "tst_export.moc"
