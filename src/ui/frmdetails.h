// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The figures of the pad in the main window's fields between a source and a
// load: the power in each resistor at a level, the match at both ports, and
// how far the figures move within a tolerance, with a histogram of the
// Monte Carlo attenuation. It follows the main window's fields and its own
// inputs as they change; the figures are the core's.

#include "network/padfigures.h"
#include "network/spread.h"
#include "ui/mainwindowlink.h"

#include <QWidget>

#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QTableWidget;

// The spread of the attenuation as bars; a plain drawing of its values.
class SpreadHistogram : public QWidget
{
    Q_OBJECT

public:
    explicit SpreadHistogram(QWidget *parent = nullptr);
    void setValues(std::vector<double> values); // empty: nothing drawn
    const std::vector<int> &bins() const { return m_bins; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::vector<int> m_bins;
    double m_low = 0, m_high = 0;
};

class frmDetails : public QWidget
{
    Q_OBJECT

public:
    // A window of its own beside the main window (its child, when it has one).
    explicit frmDetails(MainWindowLink &main);

    // The figures again, from the fields as they are now.
    void refresh();
    // The level (its text and the index of its unit, in the units' order of
    // both figure windows) and the tolerance text, as another window had
    // them, so that both show the figures of the same conditions.
    void setConditions(const QString &level, int unit, const QString &tolerance);

private:
    void buildControls();
    void clearFigures();
    bool readInputs(Pad *pad, InputLevel *level, PowerRating *rating, double *tolerance, int *samples,
                    std::uint64_t *seed);
    void showPower(const PowerFigures &power);
    void showMatch(const MatchFigures &match);
    void showTolerance(const CornerRanges &corners, const SpreadFigures &spread);
    void addMessage(const QString &text);

    MainWindowLink &m_main;
    QStringList m_messages;
    std::array<double, 4> m_values{}; // the resistors as read

    QLineEdit *txtLevel = nullptr, *txtSource = nullptr, *txtLoad = nullptr, *txtDerating = nullptr;
    QLineEdit *txtSamples = nullptr, *txtSeed = nullptr;
    QComboBox *cboLevelUnit = nullptr, *cboRating = nullptr, *cboTolerance = nullptr, *cboShape = nullptr;
    QTableWidget *tblPower = nullptr, *tblMatch = nullptr, *tblTolerance = nullptr;
    QLabel *lblTotals = nullptr, *lblLoss = nullptr, *lblMsg = nullptr;
    SpreadHistogram *histogram = nullptr;
};
