// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "export/bom.h"

#include "value/dataformats.h"

#include <algorithm>

#include <vector>

// Groups the board's parts by resistance and writes one CSV record per group after the header.
// Values are compared as exact doubles, not as printed text, so two that differ slightly keep
// separate rows. Parts of 100, 50 and 100 ohms give two rows, the first with quantity 2. A board
// without parts gives the header alone.
QString bomCsv(const BoardParts &board)
{
    struct Row
    {
        double ohms = 0;
        QStringList references;
    };
    // Every part of one export shares its footprint, so the value alone
    // tells the rows apart.
    std::vector<Row> rows;
    for (const BoardPart &part : board.parts) {
        auto row = std::find_if(rows.begin(), rows.end(), [&](const Row &r) { return r.ohms == part.ohms; });
        if (row == rows.end()) {
            // push_back may move the rows and invalidate the iterator, so it is taken anew from
            // the end.
            rows.push_back({part.ohms, {}});
            row = rows.end() - 1;
        }
        row->references << part.reference;
    }
    const PartDetails &d = board.details;
    QString csv = csvRecord({QStringLiteral("Designator"), QStringLiteral("Quantity"), QStringLiteral("Value"),
                             QStringLiteral("Ohms"), QStringLiteral("Footprint"), QStringLiteral("Tolerance"),
                             QStringLiteral("Power")});
    for (const Row &row : rows) {
        csv += csvRecord({row.references.join(u','), QString::number(row.references.size()), partValueText(row.ohms),
                          csvNumber(row.ohms), d.footprint, d.tolerance, d.power});
    }
    return csv;
}
