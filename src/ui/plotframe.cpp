// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "ui/plotframe.h"

#include <QPainter>
#include <QWidget>

#include <cmath>

namespace plotframe {

// Scales the raw step to its power of ten and takes the first of 1, 2 or 5 times it that is not
// smaller. Span 7 with count 5 gives raw 1.4 and magnitude 1, so the step is 2.
double tickStep(double span, int count)
{
    // Written as a negation so that a NaN span also ends here, before the logarithm.
    if (!(span > 0))
        return 1;
    const double raw = span / count;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double m : {1.0, 2.0, 5.0}) {
        if (raw <= m * magnitude)
            return m * magnitude;
    }
    // A raw step above 5 magnitudes goes to the next power: span 40 with count 5 gives raw 8, so
    // 10.
    return 10 * magnitude;
}

QString tickText(double v, double step)
{
    // Step 0.05 has -log10 of about 1.3, rounded up to 2 decimals; steps from 1 up need none.
    const int decimals = step >= 1 ? 0 : int(std::ceil(-std::log10(step)));
    return QString::number(std::fabs(v) < step / 2 ? 0 : v, 'f', decimals);
}

bool drawFrame(QPainter &painter, const QWidget &widget, const QRectF &area, const QString &yTitle,
               const QString &xTitle)
{
    painter.fillRect(widget.rect(), widget.palette().color(QPalette::Base));
    painter.setPen(widget.palette().color(QPalette::Mid));
    painter.drawRect(widget.rect().adjusted(0, 0, -1, -1));
    // The background and border are painted by now, so a widget too small for a plot still shows
    // an empty frame.
    if (area.width() < 20 || area.height() < 20)
        return false;
    const QFontMetrics metrics(widget.font());
    const int width = widget.width();
    painter.setPen(widget.palette().color(QPalette::Text));
    painter.drawText(QRectF(kMargin, 2, width - 2 * kMargin, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     yTitle);
    painter.drawText(
        QRectF(kMargin, widget.height() - kMargin - metrics.height(), width - 2 * kMargin, metrics.height()),
        Qt::AlignRight | Qt::AlignVCenter, xTitle);
    return true;
}

void drawYTick(QPainter &painter, const QWidget &widget, const QRectF &area, double y, const QString &label)
{
    const QFontMetrics metrics(widget.font());
    painter.setPen(widget.palette().color(QPalette::Midlight));
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    painter.setPen(widget.palette().color(QPalette::Text));
    // Centred on the grid line and ending 4 pixels left of the area.
    painter.drawText(QRectF(kMargin, y - metrics.height() / 2.0, area.left() - kMargin - 4, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, label);
}

} // namespace plotframe
