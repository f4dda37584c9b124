// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "settings/settingsstore.h"

#include <QFileInfo>

// Keeps a parsed copy of one settings file, with a stamp of its existence, size and times.
// reload() fills both. put() compares the stamp with the file as it is now: if they match it
// writes from the copy, otherwise it works on the file itself and reloads.
SettingsStore::SettingsStore(const QString &path) : m_path(path)
{
    reload();
}

void SettingsStore::reload()
{
    m_document = IniDocument();
    m_unreadable.clear();
    // Taken before the read, so an edit landing in between differs from the stamp and the next
    // put() does not write from the older copy.
    m_stamp = stampNow();
    m_existed = m_stamp.exists;
    if (m_path.isEmpty() || !m_existed)
        return;
    QString why;
    if (std::optional<IniDocument> read = IniDocument::read(m_path, &why))
        m_document = std::move(*read);
    else
        m_unreadable = why;
}

QString SettingsStore::value(Setting key) const
{
    if (m_path.isEmpty())
        return {};
    return m_document.profileString(QString::fromLatin1(kSettingSection), QString::fromLatin1(settingKey(key).key));
}

IniWriteResult SettingsStore::put(const QString &section, const QList<std::pair<QString, QString>> &values)
{
    if (m_path.isEmpty())
        return {};
    IniWriteResult result;
    if (m_unreadable.isEmpty() && stampNow() == m_stamp) {
        result = PutIniStringsTo(m_document, m_existed, section, values, m_path);
    } else {
        // Changed, or never read: the file's own rules, on what it holds now.
        result = PutIniStrings(section, values, m_path);
        reload();
        return result;
    }
    // The write changed the size or times; with the old stamp the next put() would take that for
    // an outside edit.
    m_stamp = stampNow();
    m_existed = m_stamp.exists;
    return result;
}

SettingsStore::Stamp SettingsStore::stampNow() const
{
    Stamp stamp;
    if (m_path.isEmpty())
        return stamp;
    const QFileInfo info(m_path);
    stamp.exists = info.exists() || info.isSymLink();
    if (!stamp.exists)
        return stamp;
    stamp.size = info.size();
    stamp.modified = info.fileTime(QFileDevice::FileModificationTime);
    stamp.changed = info.fileTime(QFileDevice::FileMetadataChangeTime);
    return stamp;
}
