// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// Whole-file reads and writes that no fault can turn into lost data reported
// as success: a full disk, a short write, a FIFO or a device where a file was
// expected. Every reason these return is the text the user is shown: the
// common system reasons in Japanese, any other in the system's words.

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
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
// given. Keeps the old file's permissions. A FileDraft written at once.
bool replaceFile(const QString &path, const QByteArray &bytes, QString *reason);

// A file written in pieces and put in place whole. The bytes go to a draft
// beside the target, unbuffered, every write checked; commit() flushes the
// draft to the disk and renames it over the target, so a reader, another
// writer or a power loss finds the old file or the new one, never a mix.
// Any failure, and a draft never committed, removes the draft and leaves the
// old file byte for byte.
//
// Only a regular file or a missing name is replaced: a FIFO, a device or a
// folder in the target's place is refused by open() at once, never opened
// (a FIFO would block the writer until a reader came). A target that is a
// symbolic link keeps the link: the file it points to is replaced.
class FileDraft
{
public:
    explicit FileDraft(const QString &target);
    ~FileDraft(); // cancels a draft not committed
    FileDraft(const FileDraft &) = delete;
    FileDraft &operator=(const FileDraft &) = delete;

    // Creates the draft. False with the reason (the target is no regular
    // file, the folder is missing or not writable).
    bool open(QString *reason);
    // Every byte or false with the system's reason (no space left, file too
    // large); after a failure the draft is gone and nothing more is written.
    bool write(QByteArrayView bytes, QString *reason);
    // Flushes the draft to the disk and puts it in the target's place; false
    // with the reason, the old file kept.
    bool commit(QString *reason);
    // Removes the draft; the target stays as it was.
    void cancel();

    bool isOpen() const { return m_file.isOpen(); }
    // The file that commit() replaces: the target, or what its link names.
    QString finalPath() const { return m_finalPath; }

private:
    QString m_target;
    QString m_finalPath;
    QFile m_file;
};

// Puts the file `from` in the place of `to` in one step, replacing a file of
// that name: the only call of the system's rename in the program.
bool renameOver(const QString &from, const QString &to, QString *reason);

// The user's words for a system reason: the common ones (no space left,
// permission denied, read-only filesystem, not found, is a directory, quota
// exceeded, input/output error, file too large) in Japanese, the rest as the
// system gave them.
QString reasonText(const QString &systemReason);
