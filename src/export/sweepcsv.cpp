// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "export/sweepcsv.h"

#include "value/dataformats.h"

// Writes a frequency sweep as CSV, one record per point in the order given, after a header.
// pointFigures turns each point into its figures for the resistances r1 and r2. No points give the
// header alone.
QString sweepCsv(const std::vector<FrequencyPoint> &points, double r1, double r2)
{
    QString csv =
        csvRecord({QStringLiteral("freq_hz"), QStringLiteral("s11_db"), QStringLiteral("s11_deg"),
                   QStringLiteral("s21_db"), QStringLiteral("s21_deg"), QStringLiteral("s12_db"),
                   QStringLiteral("s12_deg"), QStringLiteral("s22_db"), QStringLiteral("s22_deg"),
                   QStringLiteral("vswr_in"), QStringLiteral("vswr_out"), QStringLiteral("insertion_loss_db")});
    // An absent figure becomes an empty field, so the columns after it stay in place.
    const auto number = [](const std::optional<double> &v) { return v ? csvNumber(*v) : QString(); };
    for (const FrequencyPoint &point : points) {
        const PointFigures f = pointFigures(point, r1, r2);
        // The fields must keep the order of the header's names.
        csv += csvRecord({csvNumber(f.hertz), number(f.s11Db), csvNumber(f.s11Deg), number(f.s21Db),
                          csvNumber(f.s21Deg), number(f.s12Db), csvNumber(f.s12Deg), number(f.s22Db),
                          csvNumber(f.s22Deg), number(f.vswrIn), number(f.vswrOut), number(f.insertionLossDb)});
    }
    return csv;
}
