// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The three views of the main window that others talk to, private to its
// sources: the search's host (frmmainsearch.cpp), the core's field rules
// (frmmain.cpp) and the tool windows' link (frmmaintools.cpp).

#include "search/searchhost.h"
#include "fields/mainfields.h"
#include "fields/padfields.h"
#include "ui/frmmain.h"
#include "ui/mainwindowlink.h"

// The search's view of the window: the job runs in the core and reaches the
// window only through these calls.
class frmMain::Host final : public SearchHost
{
public:
    explicit Host(frmMain &window) : m_window(window) {}
    ~Host() override;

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
    bool sessionEnding() const override;
    void keepResults(std::shared_ptr<const JobResults> results) override;

private:
    frmMain &m_window;
};

// The window's controls as the core's field rules see them: the copy rules
// assign the pad fields, whose change signals run the linked copying again;
// loading sets the controls; a job reads them.
class frmMain::Fields final : public PadFieldAccess, public SettingTarget, public MainFieldValues
{
public:
    explicit Fields(frmMain &window) : m_window(window) {}

    QString padText(PadField field) const override;
    void assignPadText(PadField field, const QString &text) override;
    AttType curType() const override;
    void setCurType(AttType type) override;
    bool copying() const override;

    void loadText(const SettingKey &key, const QString &text) override;
    void loadNumber(const SettingKey &key, int n) override;

    QString fieldValue(const SettingKey &key) const override;

private:
    frmMain &m_window;
};

// The tool windows' view of the window.
class frmMain::Link final : public MainWindowLink
{
public:
    explicit Link(frmMain &window);

    PadTexts padTexts() const override;
    bool applyPad(const PadEntry &pad, ApplyMode mode) override;
    void selectType(int n) override;
    bool inputsLocked() const override;
    void setInputsLocked(bool locked) override;
    std::shared_ptr<const JobResults> jobResults() const override;
    QString iniPath() const override;
    SettingsStore &settings() const override;
    QString reportFolder() const override;
    void showDetails(const DetailConditions &conditions) override;
    QWidget *mainWidget() const override;
    void presentSweep(QWidget *window, bool made) override;

private:
    frmMain &m_window;
};
