// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The initial parameter dialog: input and output impedance, gain and
// topology of a new pad. OK checks them, carries them into the main window,
// designs the pad there and hands over to the main window; the main window's
// "初期入力に戻る" brings the user back here. The dialog lives as long as the
// main window and is only shown and hidden.

#include "ui/mainwindowlink.h"

#include <QDialog>

#include <array>

class QLineEdit;
class QPushButton;
class QRadioButton;
class QCheckBox;

class frmParam : public QDialog
{
    Q_OBJECT

public:
    // The constructor is the dialog's loading: it reads ZIN, ZOUT, GAIN, TYPE
    // and FIRSTWIN from the main window's settings file and selects its
    // topology in the main window too. The dialog is owned by the main
    // window.
    explicit frmParam(MainWindowLink &main);
    ~frmParam() override;

    // OK: the checks, then the hand-over to the main window. Returns false
    // when a check failed (its message box has been shown and closed).
    bool okClicked();

    // The main window's "初期入力に戻る": take its impedances, lock its
    // inputs, show the dialog on top and hide the main window.
    void returnFromMain();

    // Shows the main window, unlocks it and hides the dialog.
    void showMain();

    // Closing because the program ends; any other close request is refused.
    void unload();

    bool isTopMost() const;

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

public slots:
    // Esc is a close request like any other: refused.
    void reject() override;

private:
    void load();
    void optTypeClicked(int index);
    void setTopMost(bool on);
    void centreOnOwner();
    bool saveDialogKeys();
    bool mainVisible() const;

    MainWindowLink &m_main;
    QString m_iniPath;
    bool m_firstActivate = false;
    bool m_placed = false;
    bool m_unloading = false;

    // Controls, named as the dialog's design names them (object names too).
    QLineEdit *txtZin = nullptr, *txtZout = nullptr, *txtGain = nullptr;
    std::array<QRadioButton *, 4> optType{};
    QPushButton *OKButton = nullptr;
    QCheckBox *chkInitWindow = nullptr;
};
