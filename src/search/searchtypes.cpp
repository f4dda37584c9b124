// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "search/searchtypes.h"

QString elapsedText(const QDateTime &start, const QDateTime &now)
{
    qint64 seconds = start.secsTo(now);
    if (seconds < 0)
        seconds = 0; // a clock set back during the job shows no negative time
    seconds %= 24 * 3600;
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
