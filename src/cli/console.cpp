// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "cli/console.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif
#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>
#include <windows.h>
#endif

namespace {

// An errno value, 0 while nothing has failed; nothing resets it.
int g_outError = 0;

void put(std::FILE *stream, const QByteArray &bytes)
{
    if (bytes.isEmpty())
        return;
    // Failures on stderr are not recorded. EIO stands in when errno is 0, which would read as no
    // error.
    if (std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()), stream) != std::size_t(bytes.size()) &&
        stream == stdout && g_outError == 0)
        g_outError = errno != 0 ? errno : EIO;
}

} // namespace

namespace console {

void prepare()
{
#ifdef Q_OS_WIN
    // The bytes the program writes are the bytes a pipe or a file gets, as on
    // Linux: no "\r" added before each "\n" (the console starts a new line
    // at "\n" alone).
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The console shows the UTF-8 as text, and gets its own code page back
    // when the program ends, so the prompt that follows is as it was.
    static const UINT consoleCodePage = GetConsoleOutputCP();
    if (consoleCodePage != 0 && consoleCodePage != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
        std::atexit([] { SetConsoleOutputCP(consoleCodePage); });
    // The progress line on stderr redraws itself with "\r" and the escape
    // that clears to the end of the line, which the console then obeys.
    static const HANDLE errorHandle = GetStdHandle(STD_ERROR_HANDLE);
    static DWORD errorMode = 0;
    if (GetConsoleMode(errorHandle, &errorMode) &&
        SetConsoleMode(errorHandle, errorMode | ENABLE_VIRTUAL_TERMINAL_PROCESSING))
        std::atexit([] { SetConsoleMode(errorHandle, errorMode); });
#endif
}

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
#if defined(Q_OS_UNIX)
    return ::isatty(STDERR_FILENO) == 1;
#elif defined(Q_OS_WIN)
    return _isatty(_fileno(stderr)) != 0;
#else
    return false;
#endif
}

} // namespace console
