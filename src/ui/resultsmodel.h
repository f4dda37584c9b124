// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The results window's table: a model over the core's ResultTable, which
// holds the rows, their order and their filters. Nothing is kept per row;
// the engineering figures are worked out for the rows the view asks for
// and remembered per pair, since a pair filed under several targets is the
// same pad.

#include "search/recordexport.h"
#include "search/resulttable.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QJsonArray>

#include <memory>

class ResultsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ResultsModel(QObject *parent = nullptr);

    // A new job's filings (nullptr: none); filters and order start afresh.
    void setResults(std::shared_ptr<const JobResults> results);
    const ResultTable &table() const { return m_table; }

    void setFilter(ResultFilter filter);
    // The level and the tolerance the figures' columns are worked out for.
    void setFigureInputs(const InputLevel &level, double tolerancePercent);

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    // A value column sorts; a figures' column gives the report's order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The text a cell shows, for the view, the clipboard and the picture.
    QString cellText(int row, int column) const;
    QStringList headerTexts() const;
    RowFigures figures(int row) const;
    RowFigures figuresOfFiling(std::uint32_t filing) const;
    // The columns the exports add after the report's record, for the
    // columns the table shows beyond it (Z deviation, power, loss range),
    // and their values for a filing: the numbers behind the cells' texts.
    static QStringList exportColumnNames();
    QJsonArray exportValues(std::uint32_t filing) const;
    // The export of the shown rows in their order, or of every filing in
    // the report's order, each with every column the table shows.
    bool writeRecords(RecordFormat format, const RecordSummary &summary, bool allRows, const ByteSink &out) const;

private:
    ResultTable m_table;
    InputLevel m_level{LevelKind::PowerW, 1};
    double m_tolerance = 1;
    mutable QHash<quint64, RowFigures> m_figures; // by the pair's candidate positions
};
