// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "network/wiring.h"

// Expands a pad into single resistors by walking the wires of its topology and form in table
// order. A first pass counts the wires of each position, because the first part's name already
// depends on that total. The second emits one part per wire, or two for a pair.
WiredPad wiredPad(const Pad &pad)
{
    WiredPad wired;
    for (const char *name : kNodeNames)
        wired.nodes.push_back(QString::fromLatin1(name));
    const Wiring &w = wiring(pad.type, pad.form);
    // A position on several wires (a balanced form's two lines) numbers its
    // parts by wire: "R1.2a".
    std::array<int, kMaxPositions> wiresOf{};
    for (int i = 0; i < w.count; ++i)
        ++wiresOf[std::size_t(w.wires[std::size_t(i)].position)];
    std::array<int, kMaxPositions> seen{};
    for (int i = 0; i < w.count; ++i) {
        const Wire &e = w.wires[std::size_t(i)];
        const auto p = std::size_t(e.position);
        const int wireIndex = seen[p]++;
        const ResistorParts &parts = pad.r[p];
        QString name = QStringLiteral("R%1").arg(e.position + 1);
        QString inner = QStringLiteral("r%1").arg(e.position + 1);
        if (wiresOf[p] > 1) {
            name += QStringLiteral(".%1").arg(wireIndex + 1);
            inner += QStringLiteral("_%1").arg(wireIndex + 1);
        }
        // Node values serve directly as indices: kNodeNames went in first and inner nodes are only
        // appended.
        const int a = int(e.a);
        const int b = int(e.b);
        if (parts.form == PartForm::Single) {
            wired.parts.push_back({e.position, wireIndex, 0, a, b, parts.ohms[0], name});
            continue;
        }
        // A parallel pair keeps a and b for both parts. In series the first part ends and the
        // second starts at the node just added: R1a from a to r1s, R1b from r1s to b.
        int second = a;
        int end = b;
        if (parts.form == PartForm::Series) {
            wired.nodes.push_back(inner + QLatin1Char('s'));
            second = int(wired.nodes.size()) - 1;
            end = second;
        }
        wired.parts.push_back({e.position, wireIndex, 0, a, end, parts.ohms[0], name + QLatin1Char('a')});
        wired.parts.push_back({e.position, wireIndex, 1, second, b, parts.ohms[1], name + QLatin1Char('b')});
    }
    return wired;
}
