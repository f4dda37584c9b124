// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "export/touchstone.h"

#include <QString>

namespace {

// Builds a complete Touchstone file in memory, appending its pieces in the order a reader meets
// them. Whether the two port impedances are equal decides the keywords around the data; the data
// lines are the same in both layouts. Numbers go through one formatter, which writes a decimal
// point whatever the locale.
QByteArray number(double x)
{
    return QByteArray::number(x, 'g', 15);
}

// A line break in the text becomes "?" as well, so a comment stays on one line and cannot spill
// into the data.
QByteArray asciiComment(const QString &text)
{
    QByteArray line = "! ";
    for (const QChar c : text) {
        if (c == QChar(0x03A9))
            line += "ohm";
        else if (c.unicode() >= 0x20 && c.unicode() < 0x7f)
            line += char(c.unicode());
        else
            line += '?';
    }
    return line + '\n';
}

} // namespace

double touchstoneDb(Complex s)
{
    return magnitudeDb(s).value_or(-400);
}

QByteArray touchstoneFile(const std::vector<FrequencyPoint> &points, double r1, double r2, const QStringList &comments)
{
    QByteArray file;
    const bool equal = r1 == r2;
    if (!equal)
        file += "[Version] 2.0\n";
    for (const QString &comment : comments)
        file += asciiComment(comment);
    file += "# HZ S DB R " + number(r1) + '\n';
    if (!equal) {
        file += "[Number of Ports] 2\n[Two-Port Data Order] 21_12\n";
        file += "[Number of Frequencies] " + QByteArray::number(qsizetype(points.size())) + '\n';
        // The impedances on a line of their own, as the format allows: a reader
        // that splits the keyword's line takes them there as well.
        file += "[Reference]\n" + number(r1) + ' ' + number(r2) + '\n';
        file += "[Network Data]\n";
    }
    file += "! freq_hz s11_db s11_deg s21_db s21_deg s12_db s12_deg s22_db s22_deg\n";
    for (const FrequencyPoint &p : points) {
        file += number(p.hertz);
        // S21 comes before S12, as "21_12" and the column heading announce; the three have to
        // change together.
        for (const Complex s : {p.s.p11, p.s.p21, p.s.p12, p.s.p22})
            file += ' ' + number(touchstoneDb(s)) + ' ' + number(angleDegrees(s));
        file += '\n';
    }
    if (!equal)
        file += "[End]\n";
    return file;
}
