// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// What the plots of the tool windows draw alike: the frame, the axes'
// titles, the ticks' steps and texts and the horizontal grid lines with
// their labels. Each plot keeps its own scales and what it draws on them.

#include <QRectF>
#include <QString>

class QPainter;
class QWidget;

namespace plotframe {

// The space between the widget's edge and what is drawn in it, pixels.
constexpr int kMargin = 8;

// A step of 1, 2 or 5 times a power of ten giving about `count` ticks over
// `span`; 1 where the span is not above 0.
double tickStep(double span, int count);

// A tick's value cut to the step's decimals, so that 0.30000000000000004
// reads 0.3; a value within half a step of zero reads 0 (never "-0").
QString tickText(double v, double step);

// Fills the widget with the base colour and draws its border; then, where
// `area` is large enough to draw in, the titles of the y axis (top left) and
// of the x axis (bottom right). False when the area is too small: nothing
// more should be drawn.
bool drawFrame(QPainter &painter, const QWidget &widget, const QRectF &area, const QString &yTitle,
               const QString &xTitle);

// A grid line across `area` at the height `y`, its label right-aligned in
// the left margin.
void drawYTick(QPainter &painter, const QWidget &widget, const QRectF &area, double y, const QString &label);

} // namespace plotframe
