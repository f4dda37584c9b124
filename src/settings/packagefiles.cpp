// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "settings/packagefiles.h"

#include "settings/fileio.h"

#include <QDir>
#include <QFileInfo>

// Reads package files and merges them into one table, walking the folders backwards so that an
// earlier folder's rows are added last.
PackageFileRead readPackageFile(const QString &path)
{
    QString why;
    const std::optional<QByteArray> bytes = readRegularFile(path, kMaxSettingsFileBytes, &why);
    PackageFileRead read;
    if (bytes) {
        read = parsePackages(*bytes);
    } else {
        read.reason = why;
    }
    // Set after the parse, whose result replaces the whole struct.
    read.path = path;
    return read;
}

PackageTable loadPackages(const QStringList &seriesFolders)
{
    PackageTable table;
    for (qsizetype f = seriesFolders.size() - 1; f >= 0; --f) {
        const QString path = QDir(seriesFolders[f]).filePath(QLatin1StringView(kPackagesFileName));
        const QFileInfo info(path);
        // exists() follows links and is false for a dangling one; isSymLink() still sends that to
        // readPackageFile.
        if (info.exists() || info.isSymLink())
            addPackageFile(table, readPackageFile(path));
    }
    return table;
}
