// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The main window as the automatic search's host: the job runs in the core
// (search/autocalc.h) and reaches the window only through frmMain::Host; the
// question boxes, the error box and the end of the session are here too.

#include "ui/frmmain.h"

#include "search/autocalc.h"
#include "search/jobresults.h"
#include "search/searchjob.h"
#include "ui/frmmainparts.h"
#include "ui/uihelpers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <cstdio>

namespace {

constexpr const char16_t *kOk = u"OK";
constexpr const char *kCancel = QT_TRANSLATE_NOOP("frmMain", "キャンセル");
constexpr const char *kYes = QT_TRANSLATE_NOOP("frmMain", "はい(&Y)");
constexpr const char *kNo = QT_TRANSLATE_NOOP("frmMain", "いいえ(&N)");

} // namespace

frmMain::Host::~Host()
{
    if (m_window.m_busy)
        QApplication::restoreOverrideCursor();
}

void frmMain::Host::setMessage(const QString &text)
{
    m_window.lblMsg->setText(shownText(text));
}

void frmMain::Host::showResult(const CalcDisplay &display)
{
    m_window.showDisplay(display);
}

void frmMain::Host::setNormalisedTexts(const QString &diffPer, const QString &zPer, const QString &from,
                                       const QString &to, const QString &step)
{
    assignText(m_window.txtDiffPer, diffPer);
    assignText(m_window.txtZPer, zPer);
    assignText(m_window.txtFrom, from);
    assignText(m_window.txtTo, to);
    assignText(m_window.txtStep, step);
}

Answer frmMain::Host::ask(const QString &title, const QString &text, Buttons buttons, Answer defaultAnswer)
{
    return m_window.askUser(title, text, buttons, defaultAnswer);
}

void frmMain::Host::setBusy(bool busy)
{
    // The override cursor is a stack: push and pop exactly once each.
    if (busy == m_window.m_busy)
        return;
    m_window.m_busy = busy;
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void frmMain::Host::lockInput()
{
    m_window.LockInput();
}

void frmMain::Host::unlockInput()
{
    m_window.UnlockInput();
}

void frmMain::Host::processEvents()
{
    QCoreApplication::processEvents();
}

bool frmMain::Host::breakRequested() const
{
    return m_window.m_breakRequested;
}

void frmMain::Host::clearBreak()
{
    m_window.m_breakRequested = false;
}

ReportTexts frmMain::Host::reportTexts() const
{
    return {m_window.txtZtgt->text(), m_window.txtZin->text(), m_window.txtZout->text(),
            m_window.txtR2->text(),   m_window.txtR3->text(),  m_window.cboResisters->currentText()};
}

// Where the desktop has no application for the report, the results window
// shows the job's filings in its place.
bool frmMain::Host::openFile(const QString &path)
{
    if (m_window.openWithDesktop(path))
        return true;
    if (!m_window.m_jobResults)
        return false;
    m_window.showResults();
    return true;
}

QDateTime frmMain::Host::now() const
{
    return QDateTime::currentDateTime();
}

bool frmMain::Host::sessionEnding() const
{
    return m_window.m_endRequested;
}

void frmMain::Host::keepResults(std::shared_ptr<const JobResults> results)
{
    m_window.m_jobResults = std::move(results);
    emit m_window.jobResultsChanged();
}

// ---- the window's side ----

void frmMain::btnAutoCalcClick()
{
    clearResults();
    copyBeforeCalc(*m_fields);

    SearchJob job = searchJobOf(*m_fields);
    // Installed, the report goes into the user's documents, whose folder
    // Ohmix/ is made for it; the messages then name its full path.
    job.programFolder = m_paths.reportFolder;
    job.threads = m_searchThreads;
    if (m_paths.mode == PathMode::Installed) {
        job.reportPath = m_paths.reportPath;
        makeReportFolder(m_paths);
    }
    m_jobRunning = true;
    const JobOutcome outcome = autoCalc(job, m_catalogue, *m_host);
    m_jobRunning = false;
    // During the job the labels show the pair being tried; once it has
    // ended they would belong to no pad the fields show. The message line
    // keeps its last word.
    for (QLabel *label : {lblZin, lblZout, lbldB, lblLevel})
        label->clear();
    // The message line holds the path and the reason as well; a box makes
    // sure the old report, which stays, is not taken for this job's.
    if (outcome.end == JobEnd::ReportFailed)
        showError(QString::fromUtf16(kErrorTitle), outcome.message);
    // The end of the session came during the job: now that it has stopped
    // and cleaned up, the window closes and saves.
    if (m_endRequested)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

std::shared_ptr<const JobResults> frmMain::jobResults() const
{
    return m_jobResults;
}

// ---- boxes ----

Answer frmMain::askUser(const QString &title, const QString &text, Buttons buttons, Answer defaultAnswer)
{
    const std::unique_ptr<QMessageBox> box = programBox(this, QMessageBox::NoIcon, title, shownText(text));
    QPushButton *first = nullptr;
    QPushButton *second = nullptr;
    Answer firstAnswer = Answer::Ok;
    Answer secondAnswer = Answer::Cancel;
    if (buttons == Buttons::OkCancel) {
        first = box->addButton(QString::fromUtf16(kOk), QMessageBox::AcceptRole);
        second = box->addButton(tr(kCancel), QMessageBox::RejectRole);
    } else {
        first = box->addButton(tr(kYes), QMessageBox::YesRole);
        second = box->addButton(tr(kNo), QMessageBox::NoRole);
        firstAnswer = Answer::Yes;
        secondAnswer = Answer::No;
    }
    box->setDefaultButton(defaultAnswer == firstAnswer ? first : second);
    box->setEscapeButton(second); // closing the box answers Cancel or No
    if (m_endRequested)
        return secondAnswer; // nobody is there to answer
    m_openBox = box.get();
    QAbstractButton *clicked = runBox(*box);
    m_openBox = nullptr;
    if (m_endRequested)
        return secondAnswer;
    return clicked == first ? firstAnswer : secondAnswer;
}

void frmMain::showError(const QString &title, const QString &text)
{
    if (m_endRequested) {
        // The session is ending: a box would hold up the end until the
        // system kills the program.
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return;
    }
    const std::unique_ptr<QMessageBox> box = programBox(this, QMessageBox::Critical, title, text);
    box->addButton(QString::fromUtf16(kOk), QMessageBox::AcceptRole);
    runBox(*box);
}

void frmMain::endSession()
{
    m_endRequested = true;
    if (m_jobRunning) {
        // The job stops at its next look at the flag and closes the window
        // on its way out; a question it is waiting for is closed for it.
        m_breakRequested = true;
        if (m_openBox)
            m_openBox->reject();
        return;
    }
    close();
}

bool frmMain::sessionEnding() const
{
    return m_endRequested;
}
