// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// Texts for programs rather than people: CSV (RFC 4180, UTF-8, a header row)
// and JSON (English keys, numbers as numbers). The console program and the
// results window write their records through these, so that a file of
// either reads the same.

#include <QByteArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

// One CSV record: fields joined by ","; a field holding ",", a double quote,
// CR or LF is quoted, its quotes doubled; CR LF at the end.
QString csvRecord(const QStringList &fields);

// A number in a CSV field: the program's general number text (15 significant
// digits, "." as the decimal point, exponent form "1E+15" far out), which
// every spreadsheet reads.
QString csvNumber(double value); // empty for a value not finite

// The object as JSON text, the one layout of every JSON the program writes:
// Qt's indented form (four blanks a level, a line end after the closing
// brace), keys in alphabetical order, as QJsonObject keeps them.
QByteArray jsonText(const QJsonObject &object);
