// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The real program started by a test on a (virtual) X server: when it holds
// its instance lock, and when the test may start talking to the server too.

#include "testfiles.h"

#include "basmain.h"

#include <QByteArray>
#include <QList>
#include <QDeadlineTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QTest>

// The instance lock the program started as `process` takes for the settings
// in `folder`. Where the lock lives depends on XDG_RUNTIME_DIR and HOME: the
// program's own, where the test gave it an environment of its own.
inline QString instanceLockOf(const QProcess &process, const QString &folder)
{
    const QProcessEnvironment env = process.processEnvironment();
    if (env.isEmpty())
        return instanceLockPath(folder);
    struct Saved
    {
        const char *name;
        bool wasSet;
        QByteArray value;
    };
    QList<Saved> saved;
    for (const char *name : {"XDG_RUNTIME_DIR", "HOME"}) {
        saved.append({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        const QString key = QString::fromLatin1(name);
        if (env.contains(key))
            qputenv(name, env.value(key).toLocal8Bit());
        else
            qunsetenv(name);
    }
    const QString path = instanceLockPath(folder);
    for (const Saved &s : saved) {
        if (s.wasSet)
            qputenv(s.name, s.value);
        else
            qunsetenv(s.name);
    }
    return path;
}

// True once `process` holds the instance lock of `folder`: from then on it
// treats SIGTERM as the end of the session.
inline bool holdsInstanceLock(const QString &folder, const QProcess &process)
{
    const QByteArray content = readBytes(instanceLockOf(process, folder));
    return content.split('\n').value(0).toLongLong() == process.processId() && process.processId() > 0;
}

// True once the program started in `folder` is connected to the X server,
// false when it ended first or the wait ran out. A test's own xdotool calls,
// which connect to the server over and over, wait for it: the server (Xvfb
// 21.1) now and then resets one of two connections that arrive together,
// and a program whose connection is reset ends in the toolkit's start-up
// ("could not connect to display"), before any window. The program takes
// its instance lock only once the toolkit is connected.
inline bool connectedToDisplay(const QProcess &process, const QString &folder, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!holdsInstanceLock(folder, process)) {
        if (process.state() == QProcess::NotRunning || deadline.hasExpired())
            return false;
        QTest::qWait(50);
    }
    return true;
}
