// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The console program's two streams. Everything goes out as UTF-8, whatever
// the locale says; a write that fails is remembered, so that the program can
// end with an I/O status instead of claiming success.

#include <QByteArray>
#include <QString>

namespace console {

// Sets the streams up before the first write: on Windows, UTF-8 on the
// console and no newline translation, so that both systems write the same
// bytes. Nothing to do elsewhere.
void prepare();

void out(const QString &text);
void outBytes(const QByteArray &bytes);
void err(const QString &text);

// Flushes stdout; the reason when some write to it failed (a full disk, a
// closed pipe), empty when all went out.
QString finishOut();

bool stderrIsTerminal();

} // namespace console
