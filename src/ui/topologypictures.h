// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The four schematics shown behind the main window's fields. The resistor
// and terminal fields are laid over the resistors, so the drawings follow
// the field places of the layout table: the signal line runs through the
// row of the series fields, each shunt branch through its field.

#include "network/network.h"

#include <QFont>
#include <QList>
#include <QPixmap>
#include <QRectF>
#include <QString>

#include <array>

// The picture of `type`: black line drawing on light grey, 380 x 197 pixels
// at 96 dpi, multiplied by `scale` for other resolutions. `font` gives the
// family of the title and the resistor names.
QPixmap topologyPicture(AttType type, qreal scale, const QFont &font);

// The same in `form`: the balanced form draws the second line where the
// single-ended form has ground, the shunts between the lines, and each
// series resistor once more in the second line (mirrored, its name below
// it); its title is the balanced form's letter.
QPixmap topologyPicture(AttType type, PadForm form, qreal scale, const QFont &font);

// A text of a picture and the rectangle round its glyphs, in pixels at 96 dpi.
struct PictureText
{
    QString text;
    QRectF ink;
};
// Every text the picture of `type` in `form` draws (the title first, then
// the resistors' names), placed as topologyPicture places them: for laying
// things beside them and for tests that nothing covers another.
QList<PictureText> pictureTexts(AttType type, PadForm form, const QFont &font);

// The picture of `type` with texts where the main window lays its fields
// over it: Zin and Zout at the ports, R1 to R4 on their resistors, each in
// a box of the field's size and colour (light blue for the values that
// linked copying keeps equal), so that a pad shown elsewhere looks as the
// main window shows it. The resistors the topology does not have are left
// out whatever their texts.
QPixmap topologyPicture(AttType type, qreal scale, const QFont &font, const QString &zin, const QString &zout,
                        const std::array<QString, 4> &resistors);
// The same in `form`: the balanced form's drawing (both lines) under the
// boxes, which hold each line's part of a split position as the main
// window's fields do.
QPixmap topologyPicture(AttType type, PadForm form, qreal scale, const QFont &font, const QString &zin,
                        const QString &zout, const std::array<QString, 4> &resistors);

// The name of resistor position `position` (0 = R1) as the windows caption
// it: "R1", or "R1 (各線)" for a position split between the lines, whose
// value is that of each line's part.
QString positionName(AttType type, PadForm form, int position);
// A name or a value marked as each line's: "R1 (各線)", "240Ω (各線)".
QString eachLineName(const QString &text);

// The background of the pictures, for tests and for the window around them.
inline constexpr QRgb kPictureBackground = qRgb(212, 212, 212);
