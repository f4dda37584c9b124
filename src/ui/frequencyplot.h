// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The pad's frequency response: |S21| and the return loss of both ports in
// dB against frequency on a logarithmic axis, with a legend. A plain
// drawing with QPainter, as the results window draws its plot.

#include <QString>
#include <QWidget>

#include <optional>
#include <vector>

class FrequencyPlot : public QWidget
{
    Q_OBJECT

public:
    struct Point
    {
        double hertz = 0;                      // above 0
        std::optional<double> s21Db;           // |S21| in dB, negative for a pad
        std::optional<double> returnLossInDb;  // −|S11| in dB; empty for a perfect match
        std::optional<double> returnLossOutDb; // −|S22| in dB
    };

    explicit FrequencyPlot(QWidget *parent = nullptr);

    void setPoints(std::vector<Point> points); // empty: the frame alone
    const std::vector<Point> &points() const { return m_points; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    // The captions of the legend, in the curves' order.
    QStringList legend() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QRectF plotArea() const;
    QPointF place(double hertz, double db) const;

    std::vector<Point> m_points;
    double m_logLow = 6, m_logHigh = 10; // log10 of the frequency range
    double m_yLow = -1, m_yHigh = 1;
};
