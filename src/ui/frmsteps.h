// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The step attenuator: a chain of matched sections switched in or
// bypassed, designed from a resistor series of the catalogue. The window
// reads its fields, asks the core for the design, and shows the chosen
// sections, every switch state (the worst marked) and the power of every
// part; it exports the states as CSV, any state as a SPICE netlist, and
// the sections as a KiCad schematic and a bill of materials. Its own
// "平衡型" box makes every section balanced (both lines, each series
// resistor once per line); the picture shows one section of the form
// chosen.

#include "settings/catalogue.h"
#include "steps/stepexport.h"

#include <QDialog>

#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSortFilterProxyModel;
class QTabWidget;
class QTableView;
class StepsModel;

class frmSteps : public QDialog
{
    Q_OBJECT

public:
    // `catalogue`: the series the window offers, `folder` where its exports
    // are suggested.
    frmSteps(const Catalogue &catalogue, const QString &folder, QWidget *parent = nullptr);

    // Designs from the fields; false with the reason in the message line.
    bool designFromFields();
    const std::optional<StepDesign> &design() const { return m_design; }

    // The exports, to a path chosen already; false with the reason shown.
    bool exportCsv(const QString &path);
    bool exportNetlist(const QString &path, std::uint32_t mask);
    // The state the netlist export takes: the row selected in the states
    // table, else the worst state.
    std::uint32_t chosenState() const;
    // The sections' form for the next design, as the "平衡型" box says.
    void setBalanced(bool balanced);

private:
    void showPicture();
    std::optional<BoardParts> boardParts() const;
    void chooseCsv();
    void chooseNetlist();
    bool writeExport(const QString &path, const QByteArray &bytes);
    void setMessage(const QString &text);

    const Catalogue &m_catalogue;
    QString m_folder;
    StepRequest m_request;
    std::optional<StepDesign> m_design;

    QComboBox *cboSteps = nullptr, *cboType = nullptr, *cboSeries = nullptr, *cboLevelUnit = nullptr,
              *cboRating = nullptr;
    QLineEdit *txtZ = nullptr, *txtMin = nullptr, *txtMax = nullptr, *txtSwitch = nullptr, *txtLevel = nullptr;
    QCheckBox *chkSeries = nullptr, *chkParallel = nullptr, *chkBalanced = nullptr;
    QPushButton *btnDesign = nullptr, *btnCsv = nullptr, *btnNetlist = nullptr, *btnKicad = nullptr,
                *btnBom = nullptr;
    QLabel *lblMsg = nullptr, *lblPower = nullptr, *imgType = nullptr;
    PartDetails m_details; // of the design shown
    QTabWidget *tabs = nullptr;
    QTableView *grdSections = nullptr, *grdStates = nullptr, *grdPower = nullptr;
    StepsModel *m_sections = nullptr, *m_states = nullptr, *m_power = nullptr;
    QSortFilterProxyModel *m_sortedStates = nullptr;
};
