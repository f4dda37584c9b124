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

namespace {

// The title, the comments, the source and the terminations' first half.
QString deckHead(const Pad &pad, const QStringList &comments, const QString &how)
{
    const Terminations &ends = pad.ends;
    QString deck = QStringLiteral("* Ohmix: %1 pad between %2 and %3 ohms\n")
                       .arg(typeName(pad.type), NumberText(ends.source), NumberText(ends.load));
    for (const QString &comment : comments)
        deck += asciiComment(comment);
    deck += how;
    if (ends.source > 0)
        deck += QStringLiteral("VS src 0 DC 1 AC 1\nRS src in %1\n").arg(NumberText(ends.source));
    else
        deck += QStringLiteral("VS in 0 DC 1 AC 1\n");
    return deck;
}

} // namespace

QString padNetlist(const Pad &pad, const QStringList &comments)
{
    QString deck = deckHead(pad, comments, QStringLiteral("* Zin = V(in) / -I(VS); Vout/Vin = V(out) / V(in)\n"));
    const WiredPad wired = wiredPad(pad);
    for (const WiredPart &part : wired.parts) {
        deck += QStringLiteral("%1 %2 %3 %4\n")
                    .arg(part.name, wired.nodes[std::size_t(part.a)], wired.nodes[std::size_t(part.b)],
                         NumberText(part.ohms));
    }
    deck += QStringLiteral("RL out 0 %1\n").arg(NumberText(pad.ends.load));
    deck += QStringLiteral(".dc VS 1 1 1\n.print dc v(in) v(out) i(vs)\n.end\n");
    return deck;
}

QString padAcNetlist(const Pad &pad, const Parasitics &parasitics, const AcSweep &sweep, const QStringList &comments)
{
    QString deck =
        deckHead(pad, comments,
                 QStringLiteral(
                     "* each part (R + jwL) || C: L %1 H, C %2 F\n* S11 = 2 V(in) - 1; S21 = 2 V(out) sqrt(%3 / %4)\n")
                     .arg(NumberText(parasitics.eslH), NumberText(parasitics.epcF), NumberText(pad.ends.source),
                          NumberText(pad.ends.load)));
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
    deck += QStringLiteral("RL out 0 %1\n").arg(NumberText(pad.ends.load));
    deck += QStringLiteral(".ac %1 %2 %3 %4\n")
                .arg(sweep.perDecade ? QStringLiteral("dec") : QStringLiteral("lin"))
                .arg(sweep.points)
                .arg(NumberText(sweep.from), NumberText(sweep.to));
    deck += QStringLiteral(".print ac vr(in) vi(in) vr(out) vi(out)\n.end\n");
    return deck;
}
