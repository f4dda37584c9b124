// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// ngspice in batch mode on a netlist written to a temporary folder: its
// standard output, or an empty text with the reason in `error` when it is
// not installed or did not run to its end. Batch mode ends with 1 even after
// a good run (it misses a .print line), so the caller judges by the values
// printed.

#include "testfiles.h"

#include <QHash>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

struct SpiceOutput
{
    QString text;  // standard output
    QString error; // standard error, for a reason when no values are found
};

inline SpiceOutput runNgspice(const QString &netlist, QString *error)
{
    const QString program = QStandardPaths::findExecutable(QStringLiteral("ngspice"));
    if (program.isEmpty()) {
        *error = QStringLiteral("ngspice not installed: run scripts/setup.sh");
        return {};
    }
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("pad.cir"));
    if (!writeBytes(path, netlist.toUtf8())) {
        *error = QStringLiteral("cannot write ") + path;
        return {};
    }
    QProcess spice;
    spice.setWorkingDirectory(dir.path());
    spice.start(program, {QStringLiteral("-b"), path});
    if (!spice.waitForFinished(60000) || spice.exitStatus() != QProcess::NormalExit) {
        *error = QStringLiteral("ngspice failed: ") + QString::fromLocal8Bit(spice.readAllStandardError());
        return {};
    }
    return {QString::fromLocal8Bit(spice.readAllStandardOutput()),
            QString::fromLocal8Bit(spice.readAllStandardError())};
}

// The values of the one DC point a netlist's ".print dc" prints, by column
// name; empty with the reason when ngspice could not run.
inline QHash<QString, double> runSpicePoint(const QString &deck, QString *error)
{
    const SpiceOutput output = runNgspice(deck, error);
    // The table: a header "Index v-sweep v(in) ...", then the row of values.
    QStringList names;
    QHash<QString, double> values;
    for (const QString &line : output.text.split(QLatin1Char('\n'))) {
        const QStringList words = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (!words.isEmpty() && words.first() == QStringLiteral("Index"))
            names = words;
        else if (!names.isEmpty() && words.size() == names.size() && words.first() == QStringLiteral("0")) {
            for (qsizetype i = 1; i < words.size(); ++i)
                values.insert(names[i], words[i].toDouble());
            break;
        }
    }
    if (values.isEmpty() && error->isEmpty())
        *error = QStringLiteral("ngspice printed no values: ") + output.error;
    return values;
}
