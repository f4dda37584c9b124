// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The package tables on disk: the packages.csv beside the series files,
// read through the checked file layer and parsed by the core
// (network/packages.h).

#include "network/packages.h"

#include <QString>
#include <QStringList>

// The table from the packages.csv of each of `seriesFolders` (the user's
// first, as the series files are looked up): the last folder's file is read
// first and each earlier folder's rows add or replace packages by name. A
// folder without the file is skipped; a file refused keeps the others' rows.
PackageTable loadPackages(const QStringList &seriesFolders);

// One packages file read through the checked file layer: only a regular
// file of at most a settings file's size.
PackageFileRead readPackageFile(const QString &path);
