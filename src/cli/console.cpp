// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "cli/console.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

int g_outError = 0;

void put(std::FILE *stream, const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    if (std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream) != std::size_t(bytes.size()) &&
        stream == stdout && g_outError == 0)
        g_outError = errno != 0 ? errno : EIO;
}

} // namespace

namespace console {

void out(const QString &text)
{
    put(stdout, text.toUtf8());
}

void outBytes(const QByteArray &bytes)
{
    put(stdout, bytes);
}

void err(const QString &text)
{
    // Unbuffered already; a message must be out before a crash or a kill.
    put(stderr, text.toUtf8());
}

QString finishOut()
{
    if (std::fflush(stdout) != 0 && g_outError == 0)
        g_outError = errno != 0 ? errno : EIO;
    if (g_outError == 0 && std::ferror(stdout))
        g_outError = EIO;
    return g_outError == 0 ? QString() : QString::fromLocal8Bit(std::strerror(g_outError));
}

bool stderrIsTerminal()
{
#ifdef Q_OS_UNIX
    return ::isatty(STDERR_FILENO) == 1;
#else
    return false;
#endif
}

} // namespace console
