// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// ohmix-cli: the second front end of the Ohmix core, for scripts and batch
// work. Qt Core only: it needs no display.

#include "cli/cli.h"
#include "cli/console.h"
#include "version.h"

#include <QCoreApplication>

int main(int argc, char *argv[])
{
    console::prepare();
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ohmix-cli"));
    QCoreApplication::setApplicationVersion(
        QStringLiteral("%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision));
    return runCli(QCoreApplication::arguments());
}
