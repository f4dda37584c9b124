// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// Whole-file reads and writes for the tests' fixtures and temporary folders.

#include <QByteArray>
#include <QFile>
#include <QString>

// The file's bytes; empty when it cannot be read.
inline QByteArray readBytes(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Replaces the file with `bytes`; false when that failed.
inline bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}
