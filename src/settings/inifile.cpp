// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "settings/inifile.h"

#include "settings/fileio.h"
#include "settings/inidocument.h"

#include <QDir>
#include <QFileInfo>

namespace {

IniWriteResult failure(const QString &file, const QString &why)
{
    return {false, QDir::toNativeSeparators(file) + QStringLiteral(": ") + why};
}

} // namespace

QString GetIniString(const QString &section, const QString &key, const QString &file)
{
    if (file.isEmpty())
        return {};
    return IniDocument::load(file).profileString(section, key);
}

IniWriteResult PutIniString(const QString &section, const QString &key, const QString &value, const QString &file)
{
    return PutIniStrings(section, {{key, value}}, file);
}

IniWriteResult PutIniStrings(const QString &section, const QList<std::pair<QString, QString>> &values,
                             const QString &file)
{
    if (file.isEmpty())
        return {};

    // A file that exists but cannot be read must not be replaced by one that
    // holds these keys alone: that would lose everything else in it. A FIFO
    // or a device in its place is no settings file, and is left alone too.
    QByteArray before;
    const QFileInfo info(file);
    const bool exists = info.exists() || info.isSymLink();
    if (exists) {
        QString why;
        const std::optional<QByteArray> bytes = readRegularFile(file, kMaxSettingsFileBytes, &why);
        if (!bytes)
            return failure(file, why);
        before = *bytes;
    }

    IniDocument doc(before);
    return PutIniStringsTo(doc, exists, section, values, file);
}

IniWriteResult PutIniStringsTo(IniDocument &doc, bool exists, const QString &section,
                               const QList<std::pair<QString, QString>> &values, const QString &file)
{
    if (file.isEmpty())
        return {};
    // As the same single writes would: the keys before one that cannot be
    // stored are written, the rest not.
    const QByteArray before = doc.bytes();
    IniDocument edited = doc;
    IniWriteResult result;
    for (const auto &[key, value] : values) {
        QString reason;
        if (!edited.setValue(section, key, value, &reason)) {
            result = failure(file, reason);
            break;
        }
    }
    const QByteArray after = edited.bytes();
    if (exists && after == before)
        return result;
    if (!exists && !result && after.isEmpty())
        return result;

    QString why;
    if (!replaceFile(file, after, &why))
        return failure(file, why);
    doc = std::move(edited);
    return result;
}
