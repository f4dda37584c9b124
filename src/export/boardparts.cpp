// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "export/boardparts.h"

#include "network/typenames.h"
#include "network/wiring.h"
#include "value/valuetext.h"

#include <array>
#include <map>
#include <utility>

namespace {

// Turns a wired pad, or a chain of them, into a flat list of resistors whose ends are indices into
// a table of net names. Each builder fills in the title and details, calls addPorts so that the
// port nets take the first indices, and then adds one entry per wired part, with netIndex finding
// or appending its nets. References come last, since letterReferences must know how many parts
// share a position before it can name the first of them.
bool isPortNode(const QString &node)
{
    // The pad's outer nodes, both lines of a balanced form's ports among
    // them: what a board joins to the rest of the circuit. The inner ones
    // (the middle of a T, a series pair's join) stay local.
    for (const Node n : {Node::Ground, Node::In, Node::Out, Node::InN, Node::OutN}) {
        if (node == QLatin1StringView(kNodeNames[std::size_t(n)]))
            return true;
    }
    return false;
}

// Numbers each position's parts when it has more than one.
void letterReferences(std::vector<BoardPart> &parts, std::size_t from, const std::vector<int> &positions,
                      const QString &prefix)
{
    // Two passes, because a position's first part needs a suffix only if another follows. With
    // prefix R and positions 1, 2, 2, 3 the counts are 1, 2 and 1, and the references come out as
    // R1, R2_1, R2_2, R3.
    std::map<int, int> count;
    for (int p : positions)
        ++count[p];
    std::map<int, int> seen;
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const int p = positions[i];
        QString reference = prefix + QString::number(p);
        if (count[p] > 1)
            reference += QStringLiteral("_%1").arg(++seen[p]);
        // positions covers only the parts appended since from, so its entry i belongs to
        // parts[from + i].
        parts[from + i].reference = reference;
    }
}

// Returns the index of a node's net, appending the net when its name is new. Nothing is removed or
// reordered, so an index stored in a part stays valid while the table grows. nets and ports must
// grow together, since both are read with the same index.
int netIndex(BoardParts &board, const QString &node)
{
    for (std::size_t i = 0; i < board.nets.size(); ++i) {
        if (board.nets[i] == node)
            return int(i);
    }
    board.nets.push_back(node);
    board.ports.push_back(isPortNode(node));
    return int(board.nets.size()) - 1;
}

// On an empty board this gives the ports the indices 0 to 4, ground last, and inner nodes follow
// from 5. The schematic stacks its rails in index order, so the order here decides the drawing. A
// port is listed even if no part touches it.
void addPorts(BoardParts &board)
{
    for (const Node n : {Node::In, Node::Out, Node::InN, Node::OutN, Node::Ground})
        netIndex(board, QString::fromLatin1(kNodeNames[std::size_t(n)]));
}

} // namespace

QString netLabel(const QString &node)
{
    if (node == QLatin1StringView(kNodeNames[std::size_t(Node::Ground)]))
        return QStringLiteral("GND");
    return node.toUpper();
}

QString partValueText(double ohms)
{
    const std::optional<QString> text = StrOhm(ohms);
    if (!text)
        return {};
    QString value = *text;
    value.remove(QChar(0x03A9));
    value.replace(u'K', u'k');
    return value;
}

QString kicadFootprint(const QString &packageName)
{
    // Case size (inch) to the metric name of the standard footprint library.
    static constexpr std::array<std::pair<const char *, const char *>, 8> smd{{{"0201", "0603"},
                                                                               {"0402", "1005"},
                                                                               {"0603", "1608"},
                                                                               {"0805", "2012"},
                                                                               {"1206", "3216"},
                                                                               {"1210", "3225"},
                                                                               {"2010", "5025"},
                                                                               {"2512", "6332"}}};
    // Only the inch column is compared, which matters for 0603: it is also the metric name of
    // 0201, yet it gives R_0603_1608Metric.
    for (const auto &[inch, metric] : smd) {
        if (packageName == QLatin1StringView(inch))
            return QStringLiteral("Resistor_SMD:R_%1_%2Metric").arg(QLatin1StringView(inch), QLatin1StringView(metric));
    }
    if (packageName == QLatin1StringView("axial-1/4W"))
        return QStringLiteral("Resistor_THT:R_Axial_DIN0207_L6.3mm_D2.5mm_P10.16mm_Horizontal");
    return {};
}

PartDetails partDetails(const std::optional<Package> &package, const std::optional<double> &tolerancePercent)
{
    PartDetails details;
    // A package whose case kicadFootprint does not know leaves the footprint empty but still gives
    // its rating.
    if (package) {
        details.footprint = kicadFootprint(package->name);
        details.power = NumberText(package->ratedW) + u'W';
    }
    if (tolerancePercent)
        details.tolerance = NumberText(*tolerancePercent) + u'%';
    return details;
}

BoardParts padBoardParts(const Pad &pad, const PartDetails &details, const QStringList &comments)
{
    BoardParts board;
    board.title = QStringLiteral("Ohmix: %1 pad between %2 and %3 ohms")
                      .arg(typeName(pad.type, pad.form), NumberText(pad.ends.source), NumberText(pad.ends.load));
    board.comments = comments;
    board.details = details;
    addPorts(board);
    const WiredPad wired = wiredPad(pad);
    std::vector<int> positions;
    for (const WiredPart &p : wired.parts) {
        BoardPart part;
        part.spiceName = p.name;
        part.ohms = p.ohms;
        part.value = partValueText(p.ohms);
        part.a = netIndex(board, wired.nodes[std::size_t(p.a)]);
        part.b = netIndex(board, wired.nodes[std::size_t(p.b)]);
        board.parts.push_back(part);
        // The wiring's position 0 is R1 on the board.
        positions.push_back(p.position + 1);
    }
    letterReferences(board.parts, 0, positions, QStringLiteral("R"));
    return board;
}

BoardParts chainBoardParts(const std::vector<Pad> &sections, const Terminations &ends, const PartDetails &details,
                           const QStringList &comments)
{
    BoardParts board;
    // The first section's type stands for the whole chain in the title. An empty chain has no
    // front() to ask; it gives a board with ports but no parts.
    const QString type =
        sections.empty() ? QString() : typeName(sections.front().type, sections.front().form);
    board.title = QStringLiteral("Ohmix: step attenuator of %1 %2 sections between %3 and %4 ohms")
                      .arg(sections.size())
                      .arg(type, NumberText(ends.source), NumberText(ends.load));
    board.comments = comments;
    board.details = details;
    addPorts(board);
    const int count = int(sections.size());
    for (int k = 0; k < count; ++k) {
        const WiredPad wired = wiredPad(sections[std::size_t(k)]);
        // The chain's node names, as its netlist has them.
        const auto node = [&](int index) { return chainNode(wired.nodes[std::size_t(index)], k, count); };
        const std::size_t from = board.parts.size();
        std::vector<int> positions;
        for (const WiredPart &p : wired.parts) {
            BoardPart part;
            // The section number goes in after the R: R3a of section 2 becomes R2_3a.
            part.spiceName = QStringLiteral("R%1_%2").arg(k + 1).arg(p.name.mid(1));
            part.ohms = p.ohms;
            part.value = partValueText(p.ohms);
            // netIndex matches by name, so two sections that meet at the same chain node get the
            // same index there, and that is what joins them.
            part.a = netIndex(board, node(p.a));
            part.b = netIndex(board, node(p.b));
            board.parts.push_back(part);
            positions.push_back(p.position + 1);
        }
        // For section 2 the prefix is R20, so position 3 becomes R203, or R203_1 and R203_2 when
        // it has two parts.
        letterReferences(board.parts, from, positions, QStringLiteral("R%1").arg(k + 1) + u'0');
    }
    return board;
}
