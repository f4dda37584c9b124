// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// A host of the search that shows nothing and asks nobody: every call does
// nothing, the questions are answered by a policy given at construction,
// the clock is fixed or the wall clock. For a job run without a window (the
// step attenuator's candidate search) and for every test, benchmark and
// fuzzer, which override only the calls they watch. A new host call is one
// default here and one in each real front end.

#include "search/searchhost.h"

#include <QDateTime>

// How a quiet host answers the job's questions.
enum class AnswerPolicy {
    Preset,         // the button the box preselects
    StartNoOthers,  // OK to start; No to every Yes/No question (write a large report, open nothing)
    StartYesOthers, // OK to start; Yes to every Yes/No question
};

class QuietHost : public SearchHost
{
public:
    explicit QuietHost(AnswerPolicy policy = AnswerPolicy::Preset) : m_policy(policy) {}

    void setMessage(const QString &) override {}
    void showResult(const CalcDisplay &) override {}
    void setNormalisedTexts(const QString &, const QString &, const QString &, const QString &,
                            const QString &) override
    {
    }
    Answer ask(const QString &title, const QString &text, Buttons buttons, Answer preset) override;
    void setBusy(bool) override {}
    void lockInput() override {}
    void unlockInput() override {}
    void processEvents() override {}
    bool breakRequested() const override { return false; }
    void clearBreak() override {}
    ReportTexts reportTexts() const override { return m_texts; }
    // Nothing is opened; the result is the one set (false unless set).
    bool openFile(const QString &) override { return m_opens; }
    // The fixed clock when one is set, else the wall clock.
    QDateTime now() const override { return m_clock.isValid() ? m_clock : QDateTime::currentDateTime(); }

    void setReportTexts(const ReportTexts &texts) { m_texts = texts; }
    void setClock(const QDateTime &clock) { m_clock = clock; }
    void setOpens(bool opens) { m_opens = opens; }

    // The answer a policy gives.
    static Answer answerOf(AnswerPolicy policy, Buttons buttons, Answer preset);

private:
    AnswerPolicy m_policy;
    ReportTexts m_texts;
    QDateTime m_clock;
    bool m_opens = false;
};
