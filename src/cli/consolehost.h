// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The search job's view of the console, as frmMain::Host is the window's:
// the job runs in the core and reaches the terminal only through these
// calls. The fields are a MainFields; the questions are answered as a user
// pressing Enter would (OK, then the preset answer), except that the
// question on a large result can be answered Yes (stop) for --max-filings;
// nothing is ever opened; Ctrl-C is the Break button. With a terminal on
// stderr the window's progress line becomes a line there.

#include "cli/interrupt.h"
#include "fields/mainfields.h"
#include "search/report.h"
#include "search/searchhost.h"

#include <QElapsedTimer>

#include <functional>

class ConsoleHost final : public SearchHost
{
public:
    struct Options
    {
        bool progress = false;        // a progress line on stderr
        bool stopLargeResult = false; // answer the large-result question Yes
        // The report is complete; the lists live only for the call.
        std::function<void(const ReportInput &input, std::int64_t lineCount)> onReport;
        // The job's findings, kept for a record's export.
        std::function<void(std::shared_ptr<const JobResults> results)> onResults;
    };

    ConsoleHost(MainFields &fields, Interrupt &interrupt, Options options);
    ~ConsoleHost() override;

    // The job asked whether a large result should be written.
    bool askedLargeResult() const { return m_askedLarge; }
    // Takes the progress line away, before the job's outcome is told.
    void endProgress();

    void setMessage(const QString &text) override;
    void showResult(const CalcDisplay &display) override;
    void setNormalisedTexts(const QString &diffPer, const QString &zPer, const QString &from, const QString &to,
                            const QString &step) override;
    Answer ask(const QString &title, const QString &text, Buttons buttons, Answer defaultAnswer) override;
    void setBusy(bool busy) override;
    void lockInput() override;
    void unlockInput() override;
    void processEvents() override;
    bool breakRequested() const override;
    void clearBreak() override;
    ReportTexts reportTexts() const override;
    bool openFile(const QString &path) override;
    QDateTime now() const override;
    void reportWritten(const ReportInput &input, std::int64_t lineCount) override;
    void keepResults(std::shared_ptr<const JobResults> results) override;

private:
    void showProgress(const QString &line, bool force);

    MainFields &m_fields;
    Interrupt &m_interrupt;
    Options m_options;
    bool m_reportWritten = false;
    bool m_askedLarge = false;
    bool m_progressShown = false;
    QElapsedTimer m_sinceProgress;
};
