// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "ui/resultsplot.h"

#include "value/valuetext.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kMargin = 8;
constexpr double kHitRadius = 6;

// A step of 1, 2 or 5 times a power of ten giving about `count` ticks.
double tickStep(double span, int count)
{
    if (!(span > 0))
        return 1;
    const double raw = span / count;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0}) {
        if (raw <= m * magnitude)
            return m * magnitude;
    }
    return 10 * magnitude;
}

QString tickText(double v, double step)
{
    // Cut to the step's decimals so that 0.30000000000000004 reads 0.3.
    const int decimals = step >= 1 ? 0 : int(std::ceil(-std::log10(step)));
    return QString::number(v, 'f', decimals);
}

} // namespace

ResultsPlot::ResultsPlot(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("plot"));
    setMouseTracking(true);
    setMinimumSize(minimumSizeHint());
    setAccessibleDescription(tr("目標ごとの最良の組み合わせ: 減衰 − 目標 (dB)、許容差による最悪値の範囲、許容dB帯"));
}

QSize ResultsPlot::sizeHint() const
{
    return {360, 240};
}

QSize ResultsPlot::minimumSizeHint() const
{
    return {220, 160};
}

void ResultsPlot::setPoints(std::vector<Point> points, double dbTol)
{
    m_points = std::move(points);
    m_dbTol = dbTol;
    // The scales: the targets that have a pair (all of them where none
    // has), every error bar and the band at the far end.
    const bool anyFiled =
        std::any_of(m_points.begin(), m_points.end(), [](const Point &p) { return bool(p.attenuation); });
    double low = std::numeric_limits<double>::infinity(), high = -low;
    double y = 0;
    for (const Point &p : m_points) {
        if (anyFiled && !p.attenuation)
            continue;
        low = std::min(low, p.target);
        high = std::max(high, p.target);
        for (const std::optional<double> &v : {p.attenuation, p.low, p.high}) {
            if (v && std::isfinite(*v))
                y = std::max(y, std::fabs(*v - p.target));
        }
    }
    if (!(low <= high)) {
        low = 0;
        high = 1;
    }
    const double margin = std::max((high - low) * 0.06, 0.5);
    m_xLow = std::max(0.0, low - margin);
    m_xHigh = high + margin;
    y = std::max(y, m_dbTol * m_xHigh);
    if (!(y > 0))
        y = 1;
    m_yLow = -y * 1.1;
    m_yHigh = y * 1.1;
    update();
}

void ResultsPlot::setCurrentRow(int row)
{
    if (row == m_currentRow)
        return;
    m_currentRow = row;
    update();
}

QRectF ResultsPlot::plotArea() const
{
    const QFontMetrics metrics(font());
    const double left = kMargin + metrics.horizontalAdvance(QStringLiteral("-00.00")) + 4;
    return QRectF(left, kMargin + metrics.height(), width() - left - kMargin,
                  height() - 2 * kMargin - 3 * metrics.height());
}

QPointF ResultsPlot::place(double target, double error) const
{
    const QRectF area = plotArea();
    const double x = area.left() + (target - m_xLow) / (m_xHigh - m_xLow) * area.width();
    const double y = area.bottom() - (error - m_yLow) / (m_yHigh - m_yLow) * area.height();
    return {x, y};
}

int ResultsPlot::pointAt(const QPoint &where) const
{
    int found = -1;
    double nearest = kHitRadius;
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const Point &p = m_points[i];
        if (!p.attenuation && (p.target < m_xLow || p.target > m_xHigh))
            continue;
        const QPointF at = p.attenuation ? place(p.target, *p.attenuation - p.target)
                                         : QPointF(place(p.target, 0).x(), plotArea().bottom() - 4);
        const double d = std::hypot(at.x() - where.x(), at.y() - where.y());
        if (d <= nearest) {
            nearest = d;
            found = int(i);
        }
    }
    return found;
}

void ResultsPlot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const QFontMetrics metrics(font());
    const QRectF area = plotArea();
    if (area.width() < 20 || area.height() < 20)
        return;
    const QColor text = palette().color(QPalette::Text);
    const QColor grid = palette().color(QPalette::Midlight);

    painter.setPen(text);
    painter.drawText(QRectF(kMargin, 2, width() - 2 * kMargin, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     tr("減衰 − 目標 (dB)"));
    painter.drawText(QRectF(kMargin, height() - kMargin - metrics.height(), width() - 2 * kMargin, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, tr("目標 (dB)"));

    // Grid and ticks.
    const double xStep = tickStep(m_xHigh - m_xLow, 6);
    const double yStep = tickStep(m_yHigh - m_yLow, 5);
    for (double x = std::ceil(m_xLow / xStep) * xStep; x <= m_xHigh; x += xStep) {
        const QPointF at = place(x, 0);
        painter.setPen(grid);
        painter.drawLine(QPointF(at.x(), area.top()), QPointF(at.x(), area.bottom()));
        painter.setPen(text);
        // In the sign of the targets' list and of the report: "-10".
        painter.drawText(QRectF(at.x() - 30, area.bottom() + 2, 60, metrics.height()), Qt::AlignCenter,
                         tickText(x == 0 ? 0 : -x, xStep));
    }
    for (double y = std::ceil(m_yLow / yStep) * yStep; y <= m_yHigh; y += yStep) {
        const QPointF at = place(m_xLow, y);
        painter.setPen(grid);
        painter.drawLine(QPointF(area.left(), at.y()), QPointF(area.right(), at.y()));
        painter.setPen(text);
        painter.drawText(QRectF(kMargin, at.y() - metrics.height() / 2.0, area.left() - kMargin - 4, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, tickText(std::fabs(y) < yStep / 2 ? 0 : y, yStep));
    }

    // The accepted band: |attenuation - target| <= dbTol * target.
    painter.setClipRect(area);
    QPainterPath band;
    band.moveTo(place(m_xLow, m_dbTol * m_xLow));
    band.lineTo(place(m_xHigh, m_dbTol * m_xHigh));
    band.lineTo(place(m_xHigh, -m_dbTol * m_xHigh));
    band.lineTo(place(m_xLow, -m_dbTol * m_xLow));
    band.closeSubpath();
    QColor shade = palette().color(QPalette::Highlight);
    shade.setAlpha(40);
    painter.fillPath(band, shade);
    painter.setPen(QPen(text, 1));
    painter.drawLine(place(m_xLow, 0), place(m_xHigh, 0));

    const QColor mark = palette().color(QPalette::Highlight);
    for (const Point &p : m_points) {
        if (!p.attenuation) {
            // No pair for this target: no value to draw, only a mark at the
            // axis where it would stand (outside the axis, none).
            if (p.target < m_xLow || p.target > m_xHigh)
                continue;
            const QPointF at(place(p.target, 0).x(), area.bottom());
            painter.setPen(QPen(palette().color(QPalette::Mid), 1.5, Qt::DashLine));
            painter.drawLine(QPointF(at.x(), area.top()), at);
            painter.setPen(QPen(palette().color(QPalette::Mid), 1.5));
            painter.drawLine(at + QPointF(-4, -8), at + QPointF(4, 0));
            painter.drawLine(at + QPointF(-4, 0), at + QPointF(4, -8));
            continue;
        }
        const QPointF at = place(p.target, *p.attenuation - p.target);
        if (p.low && p.high) {
            const QPointF lo = place(p.target, *p.low - p.target);
            const QPointF hi = place(p.target, *p.high - p.target);
            painter.setPen(QPen(text, 1));
            painter.drawLine(lo, hi);
            painter.drawLine(lo + QPointF(-3, 0), lo + QPointF(3, 0));
            painter.drawLine(hi + QPointF(-3, 0), hi + QPointF(3, 0));
        }
        painter.setPen(Qt::NoPen);
        painter.setBrush(mark);
        painter.drawEllipse(at, 3, 3);
        if (p.row >= 0 && p.row == m_currentRow) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(text, 1.5));
            painter.drawEllipse(at, 6, 6);
        }
    }
}

void ResultsPlot::mouseMoveEvent(QMouseEvent *event)
{
    const int i = pointAt(event->position().toPoint());
    if (i >= 0)
        QToolTip::showText(event->globalPosition().toPoint(), m_points[std::size_t(i)].label, this);
    else
        QToolTip::hideText();
    QWidget::mouseMoveEvent(event);
}

void ResultsPlot::mousePressEvent(QMouseEvent *event)
{
    const int i = pointAt(event->position().toPoint());
    if (i >= 0 && m_points[std::size_t(i)].row >= 0)
        emit rowClicked(m_points[std::size_t(i)].row);
    QWidget::mousePressEvent(event);
}
