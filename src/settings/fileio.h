// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// Whole-file reads and writes that no fault can turn into lost data reported
// as success: a full disk, a short write, a FIFO or a device where a file was
// expected. Every reason these return is the text the user is shown: the
// common system reasons in Japanese, any other in the system's words.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

class QIODevice;

// The settings file is a page of text; a bigger one is no settings file.
inline constexpr qint64 kMaxSettingsFileBytes = 1024 * 1024;

// The bytes of `path` when it is a regular file (a link to one counts) of at
// most `maxBytes`; nullopt with the reason otherwise. Never blocks on a FIFO
// and never reads past `maxBytes` (a link to /dev/zero).
std::optional<QByteArray> readRegularFile(const QString &path, qint64 maxBytes, QString *reason);

// Writes every byte of `bytes` to an open device, going on after a short
// write, so that the reason of a failure is the system's and never "Unknown
// error". False with the reason at the first write that fails.
bool writeAll(QIODevice &device, QByteArrayView bytes, QString *reason);

// Replaces the file with `bytes` atomically: on any failure (full disk,
// read-only folder) the old file stays byte for byte and the reason is
// given. Keeps the old file's permissions.
bool replaceFile(const QString &path, const QByteArray &bytes, QString *reason);

// The user's words for a system reason: the common ones (no space left,
// permission denied, read-only filesystem, not found, is a directory, quota
// exceeded, input/output error, file too large) in Japanese, the rest as the
// system gave them.
QString reasonText(const QString &systemReason);
