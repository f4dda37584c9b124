// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// Everything the search job needs from the window that runs it. The main
// window implements it; tests fake it. The job never shows anything itself.

#include "network/network.h"

struct ReportInput;
struct JobResults;

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>

enum class Buttons { OkCancel, YesNo };
enum class Answer { Ok, Cancel, Yes, No };

// The texts the report prints, read from the window when it is written (a
// text typed into txtZout during the job is the one printed).
struct ReportTexts
{
    QString ztgt, zin, zout, r2, r3, seriesName;
};

class SearchHost
{
public:
    virtual ~SearchHost() = default;

    virtual void setMessage(const QString &text) = 0;        // lblMsg
    virtual void showResult(const CalcDisplay &display) = 0; // the labels of the pair analysed last
    // The normalised texts written back before the checks.
    virtual void setNormalisedTexts(const QString &diffPer, const QString &zPer, const QString &from, const QString &to,
                                    const QString &step) = 0;
    // A modal question; closing the box answers Cancel or No.
    virtual Answer ask(const QString &title, const QString &text, Buttons buttons, Answer defaultAnswer) = 0;
    virtual void setBusy(bool busy) = 0; // hourglass on or off
    virtual void lockInput() = 0;        // LockInput
    virtual void unlockInput() = 0;      // UnlockInput
    virtual void processEvents() = 0;    // let pending window events run once
    virtual bool breakRequested() const = 0;
    virtual void clearBreak() = 0;
    virtual ReportTexts reportTexts() const = 0;
    // Opens a file with the desktop's application; false when that failed.
    virtual bool openFile(const QString &path) = 0;
    virtual QDateTime now() const = 0; // wall clock, to the second
    // The system is ending the program: besides the break flag, which the
    // window sets too, the job writes nothing more, whatever a question
    // closed on the way answered.
    virtual bool sessionEnding() const { return false; }
    // The report is complete (`lineCount` lines), before the final message
    // and question: what it was written from, for a front end that gives
    // the records in another form too. The lists live only for the call.
    virtual void reportWritten(const ReportInput &input, std::int64_t lineCount)
    {
        (void)input;
        (void)lineCount;
    }
    // The filings of the job, for a front end that shows them after it:
    // given once its search has run to its end (before the report's final
    // question, and also when no report follows), and as nullptr when a
    // job locks the inputs, so that the filings of the one before are let
    // go before the new search files its own.
    virtual void keepResults(std::shared_ptr<const JobResults> results) { (void)results; }
};
