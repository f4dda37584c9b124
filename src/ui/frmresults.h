// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

#include "export/boardparts.h"

// 結果一覧: the filings of the last job of this run as a table, beside the
// filters, the picture of the selected pad and a plot of how close each
// target came. It reads what the main window kept of the job; its one
// write to the main window is この組み合わせを解析, which puts the pair into
// the fields as the job had them, runs the analysis and opens the details.
// Everything it shows of a row is the core's (ResultTable); the clipboard,
// the exports and the netlist go through the core's writers.

#include "search/recordexport.h"
#include "search/resulttable.h"
#include "ui/mainwindowlink.h"

#include <QTableView>
#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPushButton;
class ResultsModel;
class ResultsPlot;

// The table: Ctrl+C copies the selected rows with their header rather than
// the one current cell, Enter analyses the current row.
class ResultsView : public QTableView
{
    Q_OBJECT

public:
    using QTableView::QTableView;

signals:
    void copyRequested();
    void analyseRequested();

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

class frmResults : public QWidget
{
    Q_OBJECT

public:
    explicit frmResults(MainWindowLink &main);

    ResultsModel *model() const { return m_model; }
    ResultsView *view() const { return tblResults; }

    // The shown rows (or, with `allRows`, every filing in the report's
    // order) into `path` as CSV or JSON, written whole or not at all. False
    // with the reason (path and why) in `error`.
    bool exportRows(const QString &path, RecordFormat format, bool allRows, QString *error);
    // The selected rows, tab-separated under the header, as copied.
    QString selectedRowsText() const;
    // The SPICE deck of the current row's pad with the job's terminations;
    // empty without a current row.
    QString currentNetlist() const;
    // The shown row's pad for the PCB tools; nullopt without a row.
    std::optional<BoardParts> currentBoard() const;
    QStringList currentComments() const; // of the shown row, in English

public slots:
    // The main window's kept filings, again (a job ended or started).
    void refresh();
    void copySelectedRows();
    void copyNetlist();
    bool analyseCurrent();
    void showExportMenu();

private:
    void buildControls();
    void fillTargets();
    void applyFilter();
    void applyFigureInputs();
    void applySortChoice();
    void sortChanged(int section, Qt::SortOrder order);
    void currentRowChanged();
    void updatePlot();
    void exportWithDialog(RecordFormat format, bool allRows);
    QString jobHeader(const JobResults &results) const;
    int currentRow() const;
    void setMessage(const QString &text);

    MainWindowLink &m_main;
    ResultsModel *m_model = nullptr;
    std::shared_ptr<const JobResults> m_shown;

    QLabel *lblJob = nullptr, *lblCount = nullptr, *lblPad = nullptr, *lblMsg = nullptr;
    QListWidget *lstTargets = nullptr;
    QPushButton *btnAllTargets = nullptr, *btnNoTargets = nullptr;
    QComboBox *cboRangeColumn = nullptr, *cboSort = nullptr, *cboSortOrder = nullptr;
    QLineEdit *txtRangeLow = nullptr, *txtRangeHigh = nullptr, *txtFilter = nullptr;
    QCheckBox *chkBest = nullptr;
    QLineEdit *txtLevel = nullptr;
    QComboBox *cboLevelUnit = nullptr, *cboTolerance = nullptr;
    ResultsView *tblResults = nullptr;
    ResultsPlot *plot = nullptr;
    QPushButton *btnAnalyse = nullptr, *btnCopy = nullptr, *btnNetlist = nullptr, *btnExport = nullptr;
    QPushButton *btnKicad = nullptr, *btnBom = nullptr;
    QMenu *mnuExport = nullptr;
    std::array<int, kResultColumnCount> m_columnWidths{}; // each column's width for a value of the usual length
    bool m_filling = false;                               // the controls are being set from the results: no reactions
    bool m_replot = true; // false while refresh sets the inputs: the plot is drawn once, at its end
};
