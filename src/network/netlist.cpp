// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "network/netlist.h"

#include "network/typenames.h"
#include "value/valuetext.h"

#include <array>

namespace {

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

} // namespace

QString padNetlist(const PadValues &pad, const Terminations &ends, const QStringList &comments)
{
    const Topology &t = topology(pad.type);
    QString deck = QStringLiteral("* Ohmix: %1 pad between %2 and %3 ohms\n")
                       .arg(typeName(pad.type), NumberText(ends.source), NumberText(ends.load));
    for (const QString &comment : comments)
        deck += asciiComment(comment);
    deck += QStringLiteral("* Zin = V(in) / -I(VS); Vout/Vin = V(out) / V(in)\n");
    if (ends.source > 0)
        deck += QStringLiteral("VS src 0 DC 1 AC 1\nRS src in %1\n").arg(NumberText(ends.source));
    else
        deck += QStringLiteral("VS in 0 DC 1 AC 1\n");
    const auto &branches = kBranches[static_cast<std::size_t>(t.type)];
    for (int i = 0; i < t.resistorCount; ++i) {
        const Branch &b = branches[std::size_t(i)];
        deck += QStringLiteral("R%1 %2 %3 %4\n")
                    .arg(i + 1)
                    .arg(QLatin1StringView(b.a), QLatin1StringView(b.b), NumberText(pad.r[std::size_t(i)]));
    }
    deck += QStringLiteral("RL out 0 %1\n").arg(NumberText(ends.load));
    deck += QStringLiteral(".dc VS 1 1 1\n.print dc v(in) v(out) i(vs)\n.end\n");
    return deck;
}
