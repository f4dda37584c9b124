// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "network/netlist.h"

#include "network/typenames.h"
#include "value/valuetext.h"

#include <array>
#include <optional>

namespace {

struct ChainPlace
{
    int stage;
    int stages;
};

struct Branch
{
    const char *a;
    const char *b;
};

// The two nodes of R1 to R4 per topology, indexed by AttType, as
// topology.h places the resistors.
constexpr std::array<std::array<Branch, 4>, kTopologyCount> kBranches{{
    {{{"in", "out"}, {"out", "0"}, {}, {}}},                           // L: R1 series, R2 across the output
    {{{"in", "out"}, {"in", "0"}, {"out", "0"}, {}}},                  // pi: R2 across the input, R3 the output
    {{{"in", "mid"}, {"mid", "out"}, {"mid", "0"}, {}}},               // T: R1, R2 the arms, R3 to ground
    {{{"in", "out"}, {"in", "mid"}, {"mid", "out"}, {"mid", "0"}}},    // bridged-T: R1 the bridge
}};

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

// The resistor lines of one pad; with a stage, its resistors are named
// R<stage>_<i> and its nodes in, out and mid become n<stage>, n<stage + 1>
// and m<stage> ("in" and "out" at the chain's ends).
QString padElements(const PadValues &pad, const std::optional<ChainPlace> &place)
{
    const Topology &t = topology(pad.type);
    const auto node = [&place](const char *name) {
        const QLatin1StringView n(name);
        if (!place || n == QLatin1StringView("0"))
            return QString(n);
        if (n == QLatin1StringView("mid"))
            return QStringLiteral("m%1").arg(place->stage + 1);
        const int k = n == QLatin1StringView("in") ? place->stage : place->stage + 1;
        if (k == 0)
            return QStringLiteral("in");
        if (k == place->stages)
            return QStringLiteral("out");
        return QStringLiteral("n%1").arg(k);
    };
    QString lines;
    const auto &branches = kBranches[static_cast<std::size_t>(t.type)];
    for (int i = 0; i < t.resistorCount; ++i) {
        const Branch &b = branches[std::size_t(i)];
        const QString name = place ? QStringLiteral("R%1_%2").arg(place->stage + 1).arg(i + 1)
                                   : QStringLiteral("R%1").arg(i + 1);
        lines += QStringLiteral("%1 %2 %3 %4\n").arg(name, node(b.a), node(b.b), NumberText(pad.r[std::size_t(i)]));
    }
    return lines;
}

QString deckHead(const QString &title, const Terminations &ends, const QStringList &comments)
{
    QString deck = title;
    for (const QString &comment : comments)
        deck += asciiComment(comment);
    deck += QStringLiteral("* Zin = V(in) / -I(VS); Vout/Vin = V(out) / V(in)\n");
    if (ends.source > 0)
        deck += QStringLiteral("VS src 0 DC 1 AC 1\nRS src in %1\n").arg(NumberText(ends.source));
    else
        deck += QStringLiteral("VS in 0 DC 1 AC 1\n");
    return deck;
}

QString deckTail(const Terminations &ends)
{
    return QStringLiteral("RL out 0 %1\n.dc VS 1 1 1\n.print dc v(in) v(out) i(vs)\n.end\n")
        .arg(NumberText(ends.load));
}

} // namespace

QString chainNetlist(const std::vector<ChainStage> &stages, const Terminations &ends, const QStringList &comments)
{
    QString deck = deckHead(QStringLiteral("* Ohmix: chain of %1 stages between %2 and %3 ohms\n")
                                .arg(stages.size())
                                .arg(NumberText(ends.source), NumberText(ends.load)),
                            ends, comments);
    const int count = int(stages.size());
    for (int k = 0; k < count; ++k) {
        const ChainStage &stage = stages[std::size_t(k)];
        const ChainPlace place{k, count};
        if (stage.pad) {
            deck += padElements(*stage.pad, place);
            continue;
        }
        // A through path: its resistance, or a source of 0 V where it is
        // ideal (a resistor of 0 ohms is no SPICE element).
        const QString a = k == 0 ? QStringLiteral("in") : QStringLiteral("n%1").arg(k);
        const QString b = k + 1 == count ? QStringLiteral("out") : QStringLiteral("n%1").arg(k + 1);
        if (stage.throughOhms > 0)
            deck += QStringLiteral("RT%1 %2 %3 %4\n").arg(k + 1).arg(a, b, NumberText(stage.throughOhms));
        else
            deck += QStringLiteral("VT%1 %2 %3 DC 0\n").arg(k + 1).arg(a, b);
    }
    return deck + deckTail(ends);
}

QString padNetlist(const PadValues &pad, const Terminations &ends, const QStringList &comments)
{
    QString deck = deckHead(QStringLiteral("* Ohmix: %1 pad between %2 and %3 ohms\n")
                                .arg(typeName(pad.type), NumberText(ends.source), NumberText(ends.load)),
                            ends, comments);
    return deck + padElements(pad, {}) + deckTail(ends);
}
