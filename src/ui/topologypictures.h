#pragma once

// The four schematics shown behind the main window's fields. The resistor
// and terminal fields are laid over the resistors, so the drawings follow
// the field places of the layout table: the signal line runs through the
// row of the series fields, each shunt branch through its field.

#include "network/network.h"

#include <QFont>
#include <QPixmap>

// The picture of `type`: black line drawing on light grey, 380 x 197 pixels
// at 96 dpi, multiplied by `scale` for other resolutions. `font` gives the
// family of the title and the resistor names.
QPixmap topologyPicture(AttType type, qreal scale, const QFont &font);

// The background of the pictures, for tests and for the window around them.
inline constexpr QRgb kPictureBackground = qRgb(212, 212, 212);
