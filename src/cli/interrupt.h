// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// Ctrl-C (SIGINT) and SIGTERM as the window's Break button. The signal
// handler only writes a byte into a pipe; the pipe's notifier sets the break
// flag when the job next lets pending events run, which the search and the
// report do every few milliseconds. On Windows the console's Ctrl-C and
// Ctrl-Break do the same through a queued call. So a search stops where Break would stop
// it, and the report is never cut inside a line.

#include <QObject>

class QSocketNotifier;

class Interrupt final : public QObject
{
public:
    // Installs the handlers; the previous ones come back with the object.
    Interrupt();
    ~Interrupt() override;

    bool requested() const { return m_requested; } // the break flag
    void clear() { m_requested = false; }          // the job's clean-up clears it
    void request() { m_requested = true; }         // what a signal does

private:
    QSocketNotifier *m_notifier = nullptr;
    bool m_requested = false;
};
