// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "cli/consolehost.h"

#include "cli/console.h"
#include "search/searchtexts.h"

#include <QCoreApplication>

namespace {

constexpr qint64 kProgressIntervalMs = 100;

// The progress the window shows, as the job words it (in either language):
// the pairs analysed of all pairs, or the records still to write, each with
// the elapsed time. The end of the search shows its count without a time
// (and is always shown).
QString progressLine(const ProgressReading &progress)
{
    switch (progress.phase) {
    case ProgressReading::Phase::Pairs: {
        const qint64 percent = progress.total > 0 ? progress.done * 100 / progress.total : 100;
        QString line = QStringLiteral("searching: %1% of %2 pairs").arg(percent).arg(progress.total);
        if (!progress.elapsed.isEmpty())
            line += QStringLiteral(", ") + progress.elapsed;
        return line;
    }
    case ProgressReading::Phase::Records:
        return QStringLiteral("writing the report: %1 records left, %2")
            .arg(QString::number(progress.done), progress.elapsed);
    case ProgressReading::Phase::Writing:
        break;
    }
    return QStringLiteral("writing the report");
}

} // namespace

ConsoleHost::ConsoleHost(MainFields &fields, Interrupt &interrupt, Options options)
    : m_fields(fields), m_interrupt(interrupt), m_options(std::move(options))
{
}

ConsoleHost::~ConsoleHost()
{
    endProgress();
}

void ConsoleHost::setMessage(const QString &text)
{
    if (!m_options.progress)
        return;
    const std::optional<ProgressReading> progress = readProgressText(text);
    if (!progress)
        return;
    const bool searchEnd = progress->phase == ProgressReading::Phase::Pairs && progress->elapsed.isEmpty();
    showProgress(progressLine(*progress), !m_progressShown || searchEnd);
}

void ConsoleHost::showResult(const CalcDisplay &display)
{
    (void)display; // no labels here
}

void ConsoleHost::setNormalisedTexts(const QString &diffPer, const QString &zPer, const QString &from,
                                     const QString &to, const QString &step)
{
    m_fields.setText(settingKey(Setting::DIFFPER), diffPer);
    m_fields.setText(settingKey(Setting::ZPER), zPer);
    m_fields.setText(settingKey(Setting::FROM), from);
    m_fields.setText(settingKey(Setting::TO), to);
    m_fields.setText(settingKey(Setting::STEP), step);
}

Answer ConsoleHost::ask(const QString &title, const QString &text, Buttons buttons, Answer defaultAnswer)
{
    (void)title;
    (void)text;
    if (buttons == Buttons::OkCancel)
        return Answer::Ok; // the confirmation: the command is the user's OK
    if (!m_reportWritten) {
        // Before the report the only Yes/No question is the one on a large
        // result: "stop?"; its preset answer No writes the report.
        m_askedLarge = true;
        return m_options.stopLargeResult ? Answer::Yes : Answer::No;
    }
    // After it, the offer to open the report; the console opens nothing.
    (void)defaultAnswer;
    return Answer::No;
}

void ConsoleHost::setBusy(bool busy)
{
    (void)busy;
}

void ConsoleHost::lockInput() {}

void ConsoleHost::unlockInput() {}

void ConsoleHost::processEvents()
{
    // Where the interrupt's notifier is heard.
    QCoreApplication::processEvents();
}

bool ConsoleHost::breakRequested() const
{
    return m_interrupt.requested();
}

void ConsoleHost::clearBreak()
{
    m_interrupt.clear();
}

ReportTexts ConsoleHost::reportTexts() const
{
    return {m_fields.value(Setting::ZTGT), m_fields.value(Setting::ZIN), m_fields.value(Setting::ZOUT),
            m_fields.value(Setting::R2),   m_fields.value(Setting::R3),  m_fields.value(Setting::RESNAME)};
}

bool ConsoleHost::openFile(const QString &path)
{
    (void)path;
    return true;
}

QDateTime ConsoleHost::now() const
{
    return QDateTime::currentDateTime();
}

void ConsoleHost::keepResults(std::shared_ptr<const JobResults> results)
{
    if (m_options.onResults)
        m_options.onResults(std::move(results));
}

void ConsoleHost::reportWritten(const ReportInput &input, std::int64_t lineCount)
{
    m_reportWritten = true;
    endProgress();
    if (m_options.onReport)
        m_options.onReport(input, lineCount);
}

void ConsoleHost::showProgress(const QString &line, bool force)
{
    if (!force && m_sinceProgress.isValid() && m_sinceProgress.elapsed() < kProgressIntervalMs)
        return;
    console::err(QStringLiteral("\r") + line + QStringLiteral("\x1b[K"));
    m_progressShown = true;
    m_sinceProgress.start();
}

void ConsoleHost::endProgress()
{
    if (!m_progressShown)
        return;
    console::err(QStringLiteral("\r\x1b[K"));
    m_progressShown = false;
}
