// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// Reading and writing one key of an INI file, keeping every other byte of a
// hand-kept file as it was (comments, order, line ends, other sections).

#include <QList>
#include <QString>

#include <utility>

struct IniWriteResult
{
    bool ok = true;
    QString reason; // why the write failed, for the user; empty when ok
    explicit operator bool() const { return ok; }
};

// The value of `key` in `section`, blanks trimmed and one pair of enclosing
// double quotes removed; "" for a missing file, section or key, for the
// stored text "not found", and for an empty file name. At most 254 bytes.
QString GetIniString(const QString &section, const QString &key, const QString &file);

// Writes " " + value as the value of `key`, in place when the key exists,
// otherwise appended to its section (section and file created as needed).
// An empty file name writes nothing and succeeds. The file is replaced
// atomically: a write that fails (full disk, short write, read-only folder)
// leaves the old file byte for byte and gives the system's reason. A file
// that is not a regular file of a settings file's size is never written.
IniWriteResult PutIniString(const QString &section, const QString &key, const QString &value, const QString &file);

// Sets several keys of one section in one replacement of the file, leaving
// it as the same PutIniString calls in this order would, the failure of one
// key included (the keys before it are written, it and the rest are not).
// A failed write of the file leaves it byte for byte as it was.
IniWriteResult PutIniStrings(const QString &section, const QList<std::pair<QString, QString>> &values,
                             const QString &file);

class IniDocument;

// The same on a file read before, whose bytes `doc` holds (empty, with
// `exists` false, for a file that is not there): the keys go into `doc` and
// the file is replaced by it, without reading it again. `doc` takes the
// keys only when the file took them.
IniWriteResult PutIniStringsTo(IniDocument &doc, bool exists, const QString &section,
                               const QList<std::pair<QString, QString>> &values, const QString &file);
