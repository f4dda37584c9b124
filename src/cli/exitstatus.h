// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The exit statuses of ohmix-cli, as its --help and the README list them.
enum class ExitStatus : int {
    Success = 0,
    CheckFailed = 1,  // the inputs failed a check, or the search ended before its report
    Usage = 2,        // the command line is wrong
    Io = 3,           // a file could not be read or written
    Interrupted = 130 // Ctrl-C or SIGTERM stopped a search, as Break does (128 + SIGINT)
};

inline int exitCode(ExitStatus status)
{
    return static_cast<int>(status);
}
