// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The figures of the pad in the main window's fields between a source and a
// load: the power in each resistor at a level, the match at both ports, and
// how far the figures move within a tolerance, with a histogram of the
// Monte Carlo attenuation. It follows the main window's fields and its own
// inputs as they change; the figures are the core's.

#include "network/packages.h"
#include "network/padfigures.h"
#include "network/spread.h"
#include "ui/mainwindowlink.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QWidget>

#include <vector>

class frmSweep;
class QComboBox;
class QPushButton;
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
    // A draw of the spread is running (its figures follow when it ends).
    bool spreadPending() const;
    // The level (its text and the index of its unit, in the units' order of
    // both figure windows) and the tolerance text, as another window had
    // them, so that both show the figures of the same conditions.
    void setConditions(const MainWindowLink::DetailConditions &conditions);
    // The packages offered after the first entry, a part rated by hand
    // (the rating and derating fields); the refusals of its files are shown
    // in the message line.
    void setPackages(const PackageTable &table);
    // The frequency response window of the same pad, with the package
    // chosen here.
    frmSweep *showSweep();
    // The frequency response window once made, else nullptr.
    frmSweep *sweepWindow() const;

private:
    void buildControls();
    void fitToFigures();
    void clearFigures();
    // The inputs as read; empty where one does not read (its message added).
    struct Inputs
    {
        AttType type = AttType::L;
        PadTexts texts; // as read: the main window's fields, the terminations of this window's where typed
        std::optional<Pad> pad;
        std::optional<InputLevel> level;
        std::optional<PowerRating> rating;
        std::optional<double> tolerance;
        std::optional<int> samples;
        std::optional<std::uint64_t> seed;
        SpreadShape shape = SpreadShape::Uniform;
    };
    Inputs readInputs();
    // What the spread's draw depends on.
    struct SpreadKey
    {
        Pad pad;
        double tolerance = 0;
        SpreadShape shape = SpreadShape::Uniform;
        int samples = 0;
        std::uint64_t seed = 0;
    };
    static bool sameSpread(const SpreadKey &a, const SpreadKey &b);
    void startSpread();
    void spreadDrawn();
    void showCorners(const CornerRanges &corners);
    void showSpread();
    void showPower(const PowerFigures &power);
    void showLimits(const PackageCheck &check);
    void showWorstMatch(const CornerRanges &corners, const Pad &pad, double tolerance);
    const Package *chosenPackage() const;
    void showMatch(const MatchFigures &match);
    void addMessage(const QString &text);

    MainWindowLink &m_main;
    QStringList m_messages;
    // The rows of the power table: each position (-1), and after a position
    // of two parts each of its parts (0, 1).
    struct PowerRow
    {
        int position = 0;
        int part = -1;
    };
    void layoutPowerRows(const Pad &pad);
    void showPicture(const PadTexts &texts);
    std::vector<PowerRow> m_powerRows;
    Pad m_pad;                                // as read
    std::optional<SpreadKey> m_spreadKey;     // of the spread shown or to be shown
    std::optional<SpreadKey> m_spreadDrawing; // of the draw running
    bool m_spreadRunning = false;
    std::optional<SpreadFigures> m_spread; // of m_spreadKey, once drawn
    QString m_spreadReason;                // why m_spreadKey has none
    std::vector<double> m_losses;          // the drawn attenuations
    QFutureWatcher<FigureResult<std::vector<PadCorner>>> m_spreadWatcher;

    QLineEdit *txtLevel = nullptr, *txtSource = nullptr, *txtLoad = nullptr, *txtDerating = nullptr;
    QLineEdit *txtSamples = nullptr, *txtSeed = nullptr;
    QComboBox *cboLevelUnit = nullptr, *cboRating = nullptr, *cboTolerance = nullptr, *cboShape = nullptr;
    QTableWidget *tblPower = nullptr, *tblMatch = nullptr, *tblTolerance = nullptr;
    QLabel *lblTotals = nullptr, *lblLoss = nullptr, *lblMsg = nullptr;
    // The balanced pad drawn with both lines, so that the rows of its
    // physical parts (R1.1, R1.2) can be told apart; hidden for a
    // single-ended pad, whose parts are the main window's fields.
    QLabel *lblPad = nullptr;
    SpreadHistogram *histogram = nullptr;

    PackageTable m_packages;
    QComboBox *cboPackage = nullptr;
    QLineEdit *txtAmbient = nullptr;
    QPushButton *btnSweep = nullptr;
    QLabel *lblWorst = nullptr; // the corners' worst match, beside the nominal
    QPointer<frmSweep> m_sweep;
};
