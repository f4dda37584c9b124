// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// Where a tool window opens: beside the main window, inside the screen's
// available area, also where no window manager places windows (which would
// otherwise open every one at 0,0, one over the other); and its place kept
// as a short text in the settings file for the next start.

#include <QString>

#include <span>

class QWidget;

// The window's place as the settings file keeps it: "x,y,width,height", the
// frame's corner and the client area's size, in the screen's pixels.
QString placeText(const QWidget *window);

// The window at the place of `text`, moved and shrunk as far as needed to
// lie inside the available area of the screen it is on. False, and the
// window left alone, for a text that names no place.
bool restorePlace(QWidget *window, const QString &text);

// A shown window whose frame reaches past the available area of its screen
// moved back inside, as far as it fits (the frame is known only once the
// window is shown).
void keepOnScreen(QWidget *window);

// The window beside `main`: at the side of it (right, left, below, above)
// where, kept inside the screen's available area, it covers the least of
// the main window and of the `others` shown; no larger than that area.
void placeBeside(QWidget *window, const QWidget *main, std::span<QWidget *const> others);
