// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// How close each target came: for every target the best shown pair, drawn
// as its attenuation minus the target (a pair exactly on target lies on the
// zero line), with the worst-case range within the chosen resistor
// tolerance as an error bar and the accepted dB band (± the job's dB
// tolerance of the target) as a shaded wedge. The axis spans the targets
// that have a pair; a target without one inside it is marked as missing, a
// dashed line with a cross at the axis, not as a value. The targets read
// negative, as in the targets' list and the report. A plain drawing with QPainter, as the details
// window draws its histogram; hovering a point names its pair.

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class ResultsPlot : public QWidget
{
    Q_OBJECT

public:
    struct Point
    {
        double target = 0;                 // attenuation in dB, positive
        std::optional<double> attenuation; // of the best pair, positive; empty: the target has none
        std::optional<double> low, high;   // its worst-case range, positive dB
        QString label;                     // what hovering shows
        int row = -1;                      // the table row of the pair
    };

    explicit ResultsPlot(QWidget *parent = nullptr);

    void setPoints(std::vector<Point> points, double dbTol);
    const std::vector<Point> &points() const { return m_points; }
    void setCurrentRow(int row); // the selected row's point is drawn ringed
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The point under a place of the widget, as hovering and clicking find
    // it; -1 when none is near.
    int pointAt(const QPoint &place) const;
    // The targets the x axis spans, positive dB: those that have a pair.
    std::pair<double, double> targetRange() const { return {m_xLow, m_xHigh}; }

signals:
    void rowClicked(int row);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QRectF plotArea() const;
    QPointF place(double target, double error) const;

    std::vector<Point> m_points;
    double m_dbTol = 0;
    int m_currentRow = -1;
    double m_xLow = 0, m_xHigh = 1, m_yLow = -1, m_yHigh = 1;
};
