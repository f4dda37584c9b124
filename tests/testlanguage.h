// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The programs a test starts speak the language of the user they run for.
// A test that reads their Japanese texts runs them for a Japanese user,
// whatever language the machine or the developer's session names.

#include <QtGlobal>

// For the programs this test process starts from now on: Japanese named
// as the user's language (LANGUAGE, which Qt reads first), none of the
// session's variables that would name another. The locale is C.UTF-8, which
// every machine has: a locale the machine lacks (ja_JP.UTF-8 where it was
// never generated) would leave a program in the C locale, whose window
// titles a tool such as xdotool cannot match.
inline void startProgramsInJapanese()
{
    for (const char *name : {"LC_ALL", "LC_MESSAGES"})
        qunsetenv(name);
    qputenv("LANG", "C.UTF-8");
    qputenv("LANGUAGE", "ja");
}
