#pragma once

// Reading and writing one key of an INI file, keeping every other byte of a
// hand-kept file as it was (comments, order, line ends, other sections).

#include <QString>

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
// atomically.
IniWriteResult PutIniString(const QString &section, const QString &key, const QString &value, const QString &file);
