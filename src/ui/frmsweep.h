// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The frequency response of the pad in the main window's fields, each part
// a real component: the package's parasitics (or ESL and EPC typed for a
// part not in the table), a frequency range, the plot of |S21| and both
// return losses on a logarithmic axis, and export to a Touchstone file and
// CSV. It follows the main window's fields and its own inputs as they
// change; the figures are the core's sweep.

#include "network/packages.h"
#include "network/sweep.h"

#include <QWidget>

class FrequencyPlot;
class MainWindowLink;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class frmSweep : public QWidget
{
    Q_OBJECT

public:
    frmSweep(MainWindowLink &main, QWidget *parent);

    // The packages to offer after the first entry, the part typed by hand.
    void setPackages(const PackageTable &table);
    // Chooses a package by name (an unknown or empty name: the part typed
    // by hand).
    void choosePackage(const QString &name);

    // The sweep again, from the fields as they are now.
    void refresh();
    const std::vector<FrequencyPoint> &points() const { return m_points; }

    enum class ExportKind { Touchstone, Csv };
    // Writes the sweep shown to `path` through the checked file layer;
    // false with the reason (naming the file) when it could not.
    bool exportTo(const QString &path, ExportKind kind, QString *error) const;

private:
    void exportWithDialog(ExportKind kind);
    std::optional<PartModel> readModel(QStringList &messages) const;

    MainWindowLink &m_main;
    PackageTable m_table;
    std::vector<FrequencyPoint> m_points;
    Pad m_pad;
    PartModel m_model;

    QComboBox *cboPackage = nullptr;
    QLineEdit *txtEsl = nullptr, *txtEpc = nullptr, *txtFrom = nullptr, *txtTo = nullptr, *txtPoints = nullptr;
    QLineEdit *txtSource = nullptr, *txtLoad = nullptr;
    QPushButton *btnTouchstone = nullptr, *btnCsv = nullptr;
    FrequencyPlot *plot = nullptr;
    QLabel *lblSummary = nullptr, *lblMsg = nullptr;
};
