// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "network/netlist.h"

#include "network/typenames.h"
#include "network/wiring.h"
#include "value/valuetext.h"

namespace {

QString asciiComment(const QString &text)
{
    QString line = QStringLiteral("* ");
    for (const QChar c : text) {
        if (c == QChar(0x03A9))
            line += QStringLiteral("ohm");
        else if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            line += c;
        else
            line += QLatin1Char('?');
    }
    return line + QLatin1Char('\n');
}

// `how` says how the printed values give the figures.
QString deckHead(const QString &title, const Terminations &ends, const QStringList &comments,
                 const QString &how = QStringLiteral("* Zin = V(in) / -I(VS); Vout/Vin = V(out) / V(in)\n"))
{
    QString deck = title;
    for (const QString &comment : comments)
        deck += asciiComment(comment);
    deck += how;
    if (ends.source > 0)
        deck += QStringLiteral("VS src 0 DC 1 AC 1\nRS src in %1\n").arg(NumberText(ends.source));
    else
        deck += QStringLiteral("VS in 0 DC 1 AC 1\n");
    return deck;
}

QString deckTail(const Terminations &ends)
{
    return QStringLiteral("RL out 0 %1\n.dc VS 1 1 1\n.print dc v(in) v(out) i(vs)\n.end\n").arg(NumberText(ends.load));
}

// The part lines of a pad, each node's name and each part's name through
// `node` and `part`.
template <class NodeName, class PartName> QString partLines(const Pad &pad, const NodeName &node, const PartName &part)
{
    QString lines;
    const WiredPad wired = wiredPad(pad);
    for (const WiredPart &p : wired.parts) {
        lines += QStringLiteral("%1 %2 %3 %4\n")
                     .arg(part(p.name), node(wired.nodes[std::size_t(p.a)]), node(wired.nodes[std::size_t(p.b)]),
                          NumberText(p.ohms));
    }
    return lines;
}

// A balanced pad floats: a balanced source (its resistance half in each
// line) drives in and inn, the load sits between out and outn, and nothing
// of the pad touches node 0. SPICE wants a reference all the same: one
// resistor from the source's return "sn" to node 0, the only element at
// node 0, so no current flows in it and every figure is that of the
// floating circuit.
QString balancedSource(const Terminations &ends)
{
    QString lines;
    if (ends.source > 0) {
        const QString half = NumberText(ends.source / 2);
        lines += QStringLiteral("VS sp sn DC 1 AC 1\nRSP sp in %1\nRSN inn sn %1\n").arg(half);
    } else {
        lines += QStringLiteral("VS in inn DC 1 AC 1\n");
    }
    return lines +
           QStringLiteral("RREF %1 0 1e12\n").arg(ends.source > 0 ? QStringLiteral("sn") : QStringLiteral("inn"));
}

// The source with its centre point at node 0: half the EMF in each line.
QString centreTappedSource(const Terminations &ends)
{
    if (ends.source > 0) {
        const QString half = NumberText(ends.source / 2);
        return QStringLiteral("VS sp 0 DC 0.5 AC 0.5\nVSN 0 sn DC 0.5 AC 0.5\nRSP sp in %1\nRSN inn sn %1\n").arg(half);
    }
    return QStringLiteral("VS in 0 DC 0.5 AC 0.5\nVSN 0 inn DC 0.5 AC 0.5\n");
}

// The title's end: how the deck refers the lines to node 0.
QString balancedSuffix(BalancedReturn balancedReturn)
{
    return balancedReturn == BalancedReturn::CentreTap ? QStringLiteral(", balanced, centre-tapped")
                                                       : QStringLiteral(", balanced");
}

QString balancedHead(const QString &title, const Terminations &ends, const QStringList &comments,
                     BalancedReturn balancedReturn)
{
    QString deck = title;
    for (const QString &comment : comments)
        deck += asciiComment(comment);
    deck += QStringLiteral("* Zin = V(in,inn) / -I(VS); Vout/Vin = V(out,outn) / V(in,inn)\n");
    return deck + (balancedReturn == BalancedReturn::CentreTap ? centreTappedSource(ends) : balancedSource(ends));
}

QString balancedTail(const Terminations &ends, BalancedReturn balancedReturn)
{
    const QString load = balancedReturn == BalancedReturn::CentreTap
                             ? QStringLiteral("RL out 0 %1\nRLN 0 outn %1\n").arg(NumberText(ends.load / 2))
                             : QStringLiteral("RL out outn %1\n").arg(NumberText(ends.load));
    // The sweep's one point is VS's own value: half the EMF when VSN has
    // the other half.
    const QString point =
        balancedReturn == BalancedReturn::CentreTap ? QStringLiteral("0.5 0.5 1") : QStringLiteral("1 1 1");
    return load + QStringLiteral(".dc VS %1\n.print dc v(in,inn) v(out,outn) i(vs)\n.end\n").arg(point);
}

QString balancedNetlist(const Pad &pad, const QStringList &comments, BalancedReturn balancedReturn)
{
    const Terminations &ends = pad.ends;
    const auto same = [](const QString &name) { return name; };
    return balancedHead(QStringLiteral("* Ohmix: %1 pad between %2 and %3 ohms%4\n")
                            .arg(QLatin1StringView(formName(pad.type, pad.form)), NumberText(ends.source),
                                 NumberText(ends.load), balancedSuffix(balancedReturn)),
                        ends, comments, balancedReturn) +
           partLines(pad, same, same) + balancedTail(ends, balancedReturn);
}

QString nodeName(Node node)
{
    return QString::fromLatin1(kNodeNames[std::size_t(node)]);
}

} // namespace

QString padNetlist(const Pad &pad, const QStringList &comments, BalancedReturn balancedReturn)
{
    if (pad.form == PadForm::Balanced)
        return balancedNetlist(pad, comments, balancedReturn);
    const Terminations &ends = pad.ends;
    const auto same = [](const QString &name) { return name; };
    return deckHead(QStringLiteral("* Ohmix: %1 pad between %2 and %3 ohms\n")
                        .arg(typeName(pad.type, pad.form), NumberText(ends.source), NumberText(ends.load)),
                    ends, comments) +
           partLines(pad, same, same) + deckTail(ends);
}

QString chainNode(const QString &node, int stage, int count)
{
    // The second line's ends are named after the first's: "inn" beside
    // "in", "n1n" beside "n1".
    const auto between = [count](int k) {
        if (k == 0)
            return nodeName(Node::In);
        return k == count ? nodeName(Node::Out) : QStringLiteral("n%1").arg(k);
    };
    const auto second = [](const QString &first) { return first + QLatin1Char('n'); };
    if (node == nodeName(Node::Ground))
        return node;
    if (node == nodeName(Node::In))
        return between(stage);
    if (node == nodeName(Node::Out))
        return between(stage + 1);
    if (node == nodeName(Node::InN))
        return second(between(stage));
    if (node == nodeName(Node::OutN))
        return second(between(stage + 1));
    return QStringLiteral("%1_%2").arg(node).arg(stage + 1);
}

QString chainNetlist(const std::vector<ChainStage> &stages, const Terminations &ends, const QStringList &comments,
                     PadForm form, BalancedReturn balancedReturn)
{
    const bool balanced = form == PadForm::Balanced;
    const QString title = QStringLiteral("* Ohmix: chain of %1 stages between %2 and %3 ohms%4\n")
                              .arg(stages.size())
                              .arg(NumberText(ends.source), NumberText(ends.load),
                                   balanced ? balancedSuffix(balancedReturn) : QString());
    QString deck = balanced ? balancedHead(title, ends, comments, balancedReturn) : deckHead(title, ends, comments);
    const int count = int(stages.size());
    const Wiring &through = throughWiring(form);
    for (int k = 0; k < count; ++k) {
        const ChainStage &stage = stages[std::size_t(k)];
        const auto node = [&](const QString &name) { return chainNode(name, k, count); };
        if (stage.pad) {
            const auto part = [k](const QString &name) { return QStringLiteral("R%1_%2").arg(k + 1).arg(name.mid(1)); };
            deck += partLines(*stage.pad, node, part);
            continue;
        }
        // The through path in each line, numbered by line where there are
        // two, as wiredPad numbers a split position's parts.
        for (int w = 0; w < through.count; ++w) {
            const Wire &wire = through.wires[std::size_t(w)];
            const QString suffix = through.count > 1 ? QStringLiteral(".%1").arg(w + 1) : QString();
            const QString a = node(nodeName(wire.a));
            const QString b = node(nodeName(wire.b));
            if (stage.throughOhms > 0)
                deck += QStringLiteral("RT%1%2 %3 %4 %5\n").arg(k + 1).arg(suffix, a, b, NumberText(stage.throughOhms));
            else // a resistor of 0 ohms is no SPICE element
                deck += QStringLiteral("VT%1%2 %3 %4 DC 0\n").arg(k + 1).arg(suffix, a, b);
        }
    }
    return deck + (balanced ? balancedTail(ends, balancedReturn) : deckTail(ends));
}

QString padAcNetlist(const Pad &pad, const Parasitics &parasitics, const AcSweep &sweep, const QStringList &comments)
{
    const Terminations &ends = pad.ends;
    QString deck = deckHead(
        QStringLiteral("* Ohmix: %1 pad between %2 and %3 ohms\n")
            .arg(typeName(pad.type, pad.form), NumberText(ends.source), NumberText(ends.load)),
        ends, comments,
        QStringLiteral("* each part (R + jwL) || C: L %1 H, C %2 F\n* S11 = 2 V(in) - 1; S21 = 2 V(out) sqrt(%3 / %4)\n")
            .arg(NumberText(parasitics.eslH), NumberText(parasitics.epcF), NumberText(ends.source),
                 NumberText(ends.load)));
    if (pad.form == PadForm::Balanced) {
        // The balanced source of balancedNetlist: its deck head has the
        // source between in and ground, which would tie one line down.
        deck.truncate(deck.indexOf(QStringLiteral("VS ")));
        deck += balancedSource(ends);
    }
    const WiredPad wired = wiredPad(pad);
    for (const WiredPart &part : wired.parts) {
        const QString &a = wired.nodes[std::size_t(part.a)];
        const QString &b = wired.nodes[std::size_t(part.b)];
        if (parasitics.eslH > 0) {
            const QString inner = part.name + QStringLiteral("_l");
            deck += QStringLiteral("%1 %2 %3 %4\n").arg(part.name, a, inner, NumberText(part.ohms));
            deck += QStringLiteral("L%1 %2 %3 %4\n").arg(part.name, inner, b, NumberText(parasitics.eslH));
        } else {
            deck += QStringLiteral("%1 %2 %3 %4\n").arg(part.name, a, b, NumberText(part.ohms));
        }
        if (parasitics.epcF > 0)
            deck += QStringLiteral("C%1 %2 %3 %4\n").arg(part.name, a, b, NumberText(parasitics.epcF));
    }
    const bool balanced = pad.form == PadForm::Balanced;
    deck += QStringLiteral("RL out %1 %2\n").arg(balanced ? QStringLiteral("outn") : QStringLiteral("0"),
                                                  NumberText(ends.load));
    deck += QStringLiteral(".ac %1 %2 %3 %4\n")
                .arg(sweep.perDecade ? QStringLiteral("dec") : QStringLiteral("lin"))
                .arg(sweep.points)
                .arg(NumberText(sweep.from), NumberText(sweep.to));
    deck += balanced ? QStringLiteral(".print ac vr(in,inn) vi(in,inn) vr(out,outn) vi(out,outn)\n.end\n")
                     : QStringLiteral(".print ac vr(in) vi(in) vr(out) vi(out)\n.end\n");
    return deck;
}
