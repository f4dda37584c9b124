// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// What the fuzz targets share: the property check that aborts (so that
// libFuzzer keeps the input as a reproducer) and the small record layout of
// the inputs.
//
// Inputs are bytes split into records at 0x1E and into fields at 0x1F, two
// control characters that no fixture holds: a fixture file is then an input
// of one record, and a seed stays readable in a hex editor.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <cstdio>
#include <cstdlib>

inline constexpr char kRecordSeparator = '\x1E';
inline constexpr char kFieldSeparator = '\x1F';
// A field starting with this byte holds raw UTF-16 code units (little
// endian) instead of UTF-8, so that lone surrogates reach the core too.
inline constexpr char kUtf16Mark = '\x1D';

[[noreturn]] inline void fuzzFail(const char *file, int line, const char *condition, const QString &detail)
{
    std::fprintf(stderr, "\n%s:%d: property violated: %s\n", file, line, condition);
    if (!detail.isEmpty())
        std::fprintf(stderr, "  %s\n", detail.toUtf8().constData());
    std::fflush(stderr);
    std::abort();
}

// A property of the input: aborts with the condition and `detail` (a
// QString built only when the check fails) when it does not hold.
#define FUZZ_CHECK(condition, detail)                                                                                  \
    do {                                                                                                               \
        if (!(condition))                                                                                              \
            fuzzFail(__FILE__, __LINE__, #condition, (detail));                                                        \
    } while (false)

inline QList<QByteArrayView> splitBytes(QByteArrayView bytes, char separator)
{
    QList<QByteArrayView> parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= bytes.size(); ++i) {
        if (i == bytes.size() || bytes[i] == separator) {
            parts << bytes.sliced(start, i - start);
            start = i + 1;
        }
    }
    return parts;
}

// A text field: UTF-8 (invalid bytes become replacement characters), or raw
// UTF-16 after the mark.
inline QString textOf(QByteArrayView field)
{
    if (field.startsWith(kUtf16Mark)) {
        const QByteArrayView units = field.sliced(1);
        QString text;
        for (qsizetype i = 0; i + 1 < units.size(); i += 2)
            text += QChar(char16_t(quint8(units[i]) | (quint8(units[i + 1]) << 8)));
        return text;
    }
    return QString::fromUtf8(field);
}

// For messages: a text with its control characters visible.
inline QString shown(const QString &text)
{
    QString out;
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F || c.isSurrogate())
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return u'"' + out + u'"';
}

inline QString shownBytes(QByteArrayView bytes)
{
    return QString::fromLatin1(bytes.toByteArray().toPercentEncoding(" =[];#\"'.,:-_"));
}

inline QString shown(double x)
{
    return QString::number(x, 'g', 17);
}
