// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The settings file of one run, read once: start-up reads it, and every
// reader of the run (the language, the main window's loading, the series
// catalogue, the dialog, the choice of the first window) reads the copy. A
// write puts its keys into the copy and replaces the file with it, without
// reading the file again, as long as the file is the one read or last
// written (same size and times); a file changed by hand meanwhile is read
// again first, so that the hand's edits stay. So a start and a close open
// the file twice: once to read, once to write.

#include "settings/inidocument.h"
#include "settings/inifile.h"
#include "settings/keytable.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>
#include <utility>

class SettingsStore
{
public:
    // No file: every key reads "", every write succeeds and writes nothing.
    SettingsStore() = default;
    // Reads `path` now.
    explicit SettingsStore(const QString &path);

    const QString &path() const { return m_path; }
    // The file was there when it was read last.
    bool existed() const { return m_existed; }
    // It was there and could not be read (a FIFO, a device, too large,
    // unreadable): why, for the user. Empty otherwise.
    const QString &unreadableReason() const { return m_unreadable; }

    // The file as read (an empty document when it was missing or
    // unreadable).
    const IniDocument &document() const { return m_document; }

    // What GetIniString gives for the key in section "setting".
    QString value(Setting key) const;

    // PutIniStrings on the file, with its rules and its result.
    IniWriteResult put(const QString &section, const QList<std::pair<QString, QString>> &values);

    // Reads the file again (after a first start made it).
    void reload();

private:
    struct Stamp
    {
        bool exists = false;
        qint64 size = -1;
        QDateTime modified, changed;
        bool operator==(const Stamp &) const = default;
    };
    Stamp stampNow() const;

    QString m_path;
    IniDocument m_document;
    bool m_existed = false;
    QString m_unreadable;
    Stamp m_stamp;
};
