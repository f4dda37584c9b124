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

} // namespace

QString padNetlist(const Pad &pad, const QStringList &comments)
{
    const Terminations &ends = pad.ends;
    QString deck = QStringLiteral("* Ohmix: %1 pad between %2 and %3 ohms\n")
                       .arg(typeName(pad.type), NumberText(ends.source), NumberText(ends.load));
    for (const QString &comment : comments)
        deck += asciiComment(comment);
    deck += QStringLiteral("* Zin = V(in) / -I(VS); Vout/Vin = V(out) / V(in)\n");
    if (ends.source > 0)
        deck += QStringLiteral("VS src 0 DC 1 AC 1\nRS src in %1\n").arg(NumberText(ends.source));
    else
        deck += QStringLiteral("VS in 0 DC 1 AC 1\n");
    const WiredPad wired = wiredPad(pad);
    for (const WiredPart &part : wired.parts) {
        deck += QStringLiteral("%1 %2 %3 %4\n")
                    .arg(part.name, wired.nodes[std::size_t(part.a)], wired.nodes[std::size_t(part.b)],
                         NumberText(part.ohms));
    }
    deck += QStringLiteral("RL out 0 %1\n").arg(NumberText(ends.load));
    deck += QStringLiteral(".dc VS 1 1 1\n.print dc v(in) v(out) i(vs)\n.end\n");
    return deck;
}
