// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "ui/resultsplot.h"

#include "ui/plotframe.h"
#include "value/valuetext.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using plotframe::kMargin;
using plotframe::tickStep;
using plotframe::tickText;
// In widget pixels, and equal to the radius of the ring around the current row's point.
constexpr double kHitRadius = 6;

} // namespace

ResultsPlot::ResultsPlot(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("plot"));
    // Without tracking, move events come only while a button is held, and the tips would not
    // appear on hovering.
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

// Fixes both scales once per set of points, so that painting and hit testing share them through
// place(). The y axis is symmetrical about zero error; the x axis runs over the targets, taken as
// positive attenuations.
void ResultsPlot::setPoints(std::vector<Point> points, double dbTol)
{
    m_points = std::move(points);
    m_dbTol = dbTol;
    // The scales: the targets that have a pair (all of them where none
    // has), every error bar and the band at the far end.
    const bool anyFiled =
        std::any_of(m_points.begin(), m_points.end(), [](const Point &p) { return bool(p.attenuation); });
    // Starting with low above high lets the first target set both, and an empty set of points
    // shows up below as low > high.
    double low = std::numeric_limits<double>::infinity(), high = -low;
    double y = 0;
    for (const Point &p : m_points) {
        if (anyFiled && !p.attenuation)
            continue;
        low = std::min(low, p.target);
        high = std::max(high, p.target);
        for (const std::optional<double> &v : {p.attenuation, p.low, p.high}) {
            // The distance counts in either direction: target 10 with a low end of 9.7 and a high
            // end of 10.2 asks for 0.3.
            if (v && std::isfinite(*v))
                y = std::max(y, std::fabs(*v - p.target));
        }
    }
    if (!(low <= high)) {
        low = 0;
        high = 1;
    }
    // 6 % of the span on each side, but at least 0.5 dB, so a single target still gets an axis:
    // target 10 alone runs from 9.5 to 10.5.
    const double margin = std::max((high - low) * 0.06, 0.5);
    m_xLow = std::max(0.0, low - margin);
    m_xHigh = high + margin;
    // The band is widest at the far end: a tolerance of 0.01 at 10.5 dB needs 0.105.
    y = std::max(y, m_dbTol * m_xHigh);
    // With no error and no tolerance the range would be zero, and place() divides by it.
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

// The left margin holds the widest y label expected plus the 4 pixel gap drawYTick leaves. One
// line of text stays free above for the y title and two below, for the target labels and the x
// title.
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
    // Widget coordinates grow downwards, so the error is measured up from the bottom edge: m_yLow
    // lands on the bottom, m_yHigh on the top.
    const double y = area.bottom() - (error - m_yLow) / (m_yHigh - m_yLow) * area.height();
    return {x, y};
}

// Gives the index of the nearest point within kHitRadius, or -1. `nearest` shrinks with every hit,
// and on a tie the later point wins, which is also the one painted on top.
int ResultsPlot::pointAt(const QPoint &where) const
{
    int found = -1;
    double nearest = kHitRadius;
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const Point &p = m_points[i];
        // paintEvent draws no mark for such a target, so there must be nothing to hit either.
        if (!p.attenuation && (p.target < m_xLow || p.target > m_xHigh))
            continue;
        // A target without a pair is hit at the centre of its cross, which spans the 8 pixels
        // above the axis.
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
    const QFontMetrics metrics(font());
    const QRectF area = plotArea();
    if (!plotframe::drawFrame(painter, *this, area, tr("減衰 − 目標 (dB)"), tr("目標 (dB)")))
        return;
    const QColor text = palette().color(QPalette::Text);
    const QColor grid = palette().color(QPalette::Midlight);

    // Grid and ticks: no more target labels than the plot's width holds in
    // the window's font.
    const double labelRoom = metrics.horizontalAdvance(QStringLiteral("-000.0")) + 2 * metrics.averageCharWidth();
    // One label per labelRoom of width, held between 2 and 6: 300 pixels with room 60 aim at 5.
    const double xStep = tickStep(m_xHigh - m_xLow, std::clamp(int(area.width() / labelRoom), 2, 6));
    const double yStep = tickStep(m_yHigh - m_yLow, 5);
    double labelsEnd = -std::numeric_limits<double>::infinity();
    // Starts at the first multiple of the step inside the axis: from 9.5 with step 2, ceil(4.75) *
    // 2 = 10.
    for (double x = std::ceil(m_xLow / xStep) * xStep; x <= m_xHigh; x += xStep) {
        const QPointF at = place(x, 0);
        painter.setPen(grid);
        painter.drawLine(QPointF(at.x(), area.top()), QPointF(at.x(), area.bottom()));
        painter.setPen(text);
        // In the sign of the targets' list and of the report: "-10"; kept
        // inside the widget rather than cut at its edge, and never over the
        // label before it.
        const QString label = tickText(x == 0 ? 0 : -x, xStep);
        const double w = metrics.horizontalAdvance(label) + 4;
        const double left = std::clamp(at.x() - w / 2, 0.0, width() - w);
        // Only the label is dropped; its grid line is already drawn.
        if (left < labelsEnd)
            continue;
        painter.drawText(QRectF(left, area.bottom() + 2, w, metrics.height()), Qt::AlignCenter, label);
        labelsEnd = left + w;
    }
    for (double y = std::ceil(m_yLow / yStep) * yStep; y <= m_yHigh; y += yStep) {
        plotframe::drawYTick(painter, *this, area, place(m_xLow, y).y(), tickText(y, yStep));
    }

    // The accepted band: |attenuation - target| <= dbTol * target.
    painter.setClipRect(area);
    // The tolerance is a share of the target, so the band is a wedge: at 0.01 it reaches ±0.095 at
    // 9.5 dB and ±0.105 at 10.5 dB. The clip is set only now because the labels above lie outside
    // the area.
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
        // The bar needs both ends, and is drawn before the dot so that the dot lies over it.
        if (p.low && p.high) {
            const QPointF lo = place(p.target, *p.low - p.target);
            const QPointF hi = place(p.target, *p.high - p.target);
            painter.setPen(QPen(text, 1));
            painter.drawLine(lo, hi);
            painter.drawLine(lo + QPointF(-3, 0), lo + QPointF(3, 0));
            painter.drawLine(hi + QPointF(-3, 0), hi + QPointF(3, 0));
        }
        // Pen and brush are set anew for each dot, since the bar, the cross and the ring leave
        // others behind.
        painter.setPen(Qt::NoPen);
        painter.setBrush(mark);
        painter.drawEllipse(at, 3, 3);
        // The first test keeps points without a row from being ringed when the current row is
        // negative too.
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
    // A point without a row still has its tip but selects nothing when clicked.
    if (i >= 0 && m_points[std::size_t(i)].row >= 0)
        emit rowClicked(m_points[std::size_t(i)].row);
    QWidget::mousePressEvent(event);
}
