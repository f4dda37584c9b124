// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "value/dataformats.h"

#include <cmath>

#include "value/valuetext.h"

#include <QJsonDocument>

QString csvRecord(const QStringList &fields)
{
    QString record;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            record += u',';
        const QString &field = fields[i];
        if (field.contains(u',') || field.contains(u'"') || field.contains(u'\r') || field.contains(u'\n')) {
            QString quoted = field;
            // Inner quotes are doubled before the outer ones are added: a"b becomes "a""b".
            // Swapping the steps would double the outer quotes too.
            quoted.replace(u'"', QStringLiteral("\"\""));
            record += u'"' + quoted + u'"';
        } else {
            record += field;
        }
    }
    record += QStringLiteral("\r\n");
    return record;
}

QString csvNumber(double value)
{
    // A figure that is no number has no field: never "inf" or "nan".
    if (!std::isfinite(value))
        return QString();
    return NumberText(value);
}

QByteArray jsonText(const QJsonObject &object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Indented);
}
