// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The design of a pad between two unequal impedances: a π or T pad with the
// attenuation asked for, or the minimum-loss L. It shows the smallest
// attenuation the impedances allow and the values designed, and puts them
// into the main window, which then analyses them.

#include "ui/mainwindowlink.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class frmUnequal : public QDialog
{
    Q_OBJECT

public:
    explicit frmUnequal(MainWindowLink &main);

    // The values designed, R1 first, as the main window's fields take them;
    // empty while the inputs have no design.
    QStringList design() const;
    int designType() const; // AttType of the design
    PadForm designForm() const { return m_form; }
    // The design into the main window: false when there is none or the main
    // window's inputs are locked.
    bool applyToMain();

private:
    void redesign();
    void updateApply();

    MainWindowLink &m_main;
    QStringList m_design;
    int m_type = 1;
    PadForm m_form = PadForm::Single; // of the design shown: the main window's balanced box when it was made
    bool m_mainLocked = false;

    QLineEdit *txtZin = nullptr, *txtZout = nullptr, *txtLoss = nullptr;
    std::array<QRadioButton *, 3> optType{}; // π, T, L of minimum loss
    QLabel *lblMinimum = nullptr, *lblMsg = nullptr;
    std::array<QLabel *, 3> lblR{};
    QPushButton *btnApply = nullptr;
};
