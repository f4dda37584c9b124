// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "ui/frequencyplot.h"

#include "text/figuretext.h"
#include "ui/plotframe.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

using plotframe::kMargin;
using plotframe::tickStep;

using Curve = std::optional<double> FrequencyPlot::Point::*;
// Draws three dB curves against a logarithmic frequency axis, with grid, ticks and legend, in a
// single widget. setPoints() stores the points and settles both axis ranges; paintEvent() only
// reads them, so a repaint after a resize or font change needs no new data. place() is the one
// mapping from hertz and dB to pixels, shared by grid, ticks and curves, within the rectangle that
// plotArea() derives from the font. Curves, colours and legend captions are matched by index, so
// their three lists must keep the same order and length.
constexpr std::array<Curve, 3> kCurves{&FrequencyPlot::Point::s21Db, &FrequencyPlot::Point::returnLossInDb,
                                       &FrequencyPlot::Point::returnLossOutDb};
const std::array<QColor, 3> kColours{QColor(0, 90, 200), QColor(210, 60, 30), QColor(30, 150, 60)};

} // namespace

FrequencyPlot::FrequencyPlot(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frequencyPlot"));
    setMinimumSize(minimumSizeHint());
    setAccessibleDescription(tr("周波数特性: |S21| とリターンロス (dB)、対数の周波数軸"));
}

QSize FrequencyPlot::sizeHint() const
{
    return {560, 320};
}

QSize FrequencyPlot::minimumSizeHint() const
{
    return {300, 200};
}

QStringList FrequencyPlot::legend() const
{
    return {tr("|S21| (dB)"), tr("入力側リターンロス (dB)"), tr("出力側リターンロス (dB)")};
}

void FrequencyPlot::setPoints(std::vector<Point> points)
{
    m_points = std::move(points);
    // The infinities mean that nothing usable was seen. A bound still infinite after the loop
    // leaves that axis at its former range.
    double low = INFINITY, high = -INFINITY, yLow = INFINITY, yHigh = -INFINITY;
    for (const Point &p : m_points) {
        // Written as a negation so that NaN is skipped too; a test for hertz <= 0 would let it
        // through.
        if (!(p.hertz > 0))
            continue;
        low = std::min(low, std::log10(p.hertz));
        high = std::max(high, std::log10(p.hertz));
        for (const Curve curve : kCurves) {
            if (const std::optional<double> &v = p.*curve; v && std::isfinite(*v)) {
                yLow = std::min(yLow, *v);
                yHigh = std::max(yHigh, *v);
            }
        }
    }
    // A single point at 1 MHz gives an axis from 5.5 to 6.5. With equal ends place() would divide
    // by zero.
    if (std::isfinite(low)) {
        // The range itself; a single frequency in a decade of its own.
        m_logLow = high > low ? low : low - 0.5;
        m_logHigh = high > low ? high : high + 0.5;
    }
    if (std::isfinite(yLow)) {
        // The span counts as at least 1 dB, so that a flat curve still gets a step. Both ends are
        // then rounded outward to whole steps: were the step 2, values from -7.3 to -3.1 would
        // give an axis from -8 to -2.
        const double step = tickStep(std::max(yHigh - yLow, 1.0), 6);
        m_yLow = std::floor(yLow / step) * step;
        m_yHigh = std::ceil(yHigh / step) * step;
        // Values that all lie on one multiple of the step round to the same number at both ends,
        // which would leave the axis without height.
        if (m_yHigh - m_yLow < step)
            m_yHigh = m_yLow + step;
    }
    update();
}

QRectF FrequencyPlot::plotArea() const
{
    const QFontMetrics metrics(font());
    // Room for the widest dB label expected. The legend gets one and a half text heights above the
    // plot, which leaves two and a half below it for the labels of the frequency axis.
    const double left = kMargin + metrics.horizontalAdvance(QStringLiteral("-000.0")) + 4;
    return QRectF(left, kMargin + metrics.height() * 1.5, width() - left - 2 * kMargin,
                  height() - 2 * kMargin - 4 * metrics.height());
}

QPointF FrequencyPlot::place(double hertz, double db) const
{
    // hertz must be above 0 for the logarithm. On the default axis of 6 to 10, 100 MHz has the
    // logarithm 8 and lands halfway across. The dB part is subtracted from the bottom because
    // widget coordinates grow downwards.
    const QRectF area = plotArea();
    const double x = area.left() + (std::log10(hertz) - m_logLow) / (m_logHigh - m_logLow) * area.width();
    const double y = area.bottom() - (db - m_yLow) / (m_yHigh - m_yLow) * area.height();
    return {x, y};
}

void FrequencyPlot::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    const QRectF area = plotArea();
    if (!plotframe::drawFrame(painter, *this, area, tr("dB"), tr("周波数 (Hz)")))
        return;
    const QColor text = palette().color(QPalette::Text);
    const QColor grid = palette().color(QPalette::Midlight);

    // A line at every decade, labelled; fainter ones at 2 to 9 times it.
    for (int decade = int(std::floor(m_logLow)); decade <= int(std::ceil(m_logHigh)); ++decade) {
        for (int m = 1; m < 10; ++m) {
            const double hertz = m * std::pow(10.0, decade);
            const double at10 = std::log10(hertz);
            // The decades were rounded outward, so lines beyond the axis are dropped here. The
            // small slack keeps a line that belongs on an end but comes out a rounding error past
            // it.
            if (at10 < m_logLow - 1e-9 || at10 > m_logHigh + 1e-9)
                continue;
            const QPointF at = place(hertz, m_yLow);
            QColor line = grid;
            if (m != 1)
                line.setAlpha(90);
            painter.setPen(line);
            painter.drawLine(QPointF(at.x(), area.top()), QPointF(at.x(), area.bottom()));
            if (m == 1) {
                painter.setPen(text);
                // Kept inside the widget at both ends, and right of the
                // axis, clear of the lowest dB label in a large font.
                const QString label = figureText(hertz, FigureUnit::Hertz);
                const double w = metrics.horizontalAdvance(label) + 4;
                const double left = std::max(std::min(at.x() - w / 2, width() - w), area.left());
                painter.drawText(QRectF(left, area.bottom() + 2, w, metrics.height()), Qt::AlignCenter, label);
            }
        }
    }
    const double yStep = tickStep(m_yHigh - m_yLow, 6);
    // Repeated addition gathers rounding error; half a step of slack keeps the topmost tick from
    // being lost to it.
    for (double y = m_yLow; y <= m_yHigh + yStep / 2; y += yStep) {
        const QPointF at = place(std::pow(10.0, m_logLow), y);
        plotframe::drawYTick(painter, *this, area, at.y(), plotframe::tickText(y, yStep));
    }
    painter.setPen(QPen(text, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(area);

    // The curves; a point without a value (a perfect match) breaks its line.
    painter.save();
    painter.setClipRect(area.adjusted(-1, -1, 1, 1));
    for (std::size_t c = 0; c < kCurves.size(); ++c) {
        QPainterPath path;
        // Tells whether the path has a point to draw on from. After a gap the next point starts a
        // new stretch, so no line bridges the missing values.
        bool open = false;
        for (const Point &p : m_points) {
            const std::optional<double> &v = p.*kCurves[c];
            if (!(p.hertz > 0) || !v || !std::isfinite(*v)) {
                open = false;
                continue;
            }
            const QPointF at = place(p.hertz, *v);
            if (open)
                path.lineTo(at);
            else
                path.moveTo(at);
            open = true;
        }
        // The output's return loss dashed: on a symmetric pad it lies on the input's.
        painter.setPen(QPen(kColours[c], 2, c == 2 ? Qt::DashLine : Qt::SolidLine));
        painter.drawPath(path);
        if (m_points.size() == 1 && m_points.front().*kCurves[c]) // one point: a mark to see
            painter.drawEllipse(place(m_points.front().hertz, *(m_points.front().*kCurves[c])), 3, 3);
    }
    painter.restore();

    // The legend, across the top right.
    const QStringList captions = legend();
    double x = area.right();
    // Laid out from the right edge leftwards, so the last caption comes first. Each line sample
    // starts 22 pixels left of its text and is 18 long, leaving a gap of 4; another 12 separate it
    // from the next caption.
    for (qsizetype c = captions.size() - 1; c >= 0; --c) {
        const double w = metrics.horizontalAdvance(captions[c]);
        x -= w;
        painter.setPen(text);
        painter.drawText(QRectF(x, kMargin - 2, w, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter, captions[c]);
        x -= 22;
        painter.setPen(QPen(kColours[std::size_t(c)], 2, c == 2 ? Qt::DashLine : Qt::SolidLine));
        const double y = kMargin - 2 + metrics.height() / 2.0;
        painter.drawLine(QPointF(x, y), QPointF(x + 18, y));
        x -= 12;
    }
}
