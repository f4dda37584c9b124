// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// A window's controls as data: one row per control with its name, kind,
// parent, caption and place, in the order the controls are created. That
// order is also the stacking order (a later sibling lies over an earlier
// one) and the toolkit's first tab order. Places are in twips (1/1440 inch,
// 15 twips a pixel at 96 dpi), left, top, width and height inside the
// parent's client area.

#include "network/topology.h"

#include <QRect>
#include <QWidget>

#include <array>
#include <span>

struct Twips
{
    int left, top, width, height;
};

enum class ControlKind {
    Label,  // also the picture area, which shows a pixmap instead of a caption
    Text,   // one-line text field
    Button, // command button
    Option, // option button, exclusive with the other options of its frame
    Check,  // check box
    Frame,  // frame with a caption
    Panel,  // frame without border or caption
    List    // drop-down list the user can only pick from
};

struct FormControl
{
    const char *name; // object name, as the window's design names it: "txtR1", "optType(2)"
    ControlKind kind;
    const char *parent;      // object name of the frame that holds it; nullptr: the window
    const char16_t *caption; // a text field's initial text; nullptr: none
    Twips place;
    Qt::Alignment align = {}; // of a label's caption; empty: the toolkit's default
    const char16_t *toolTip = nullptr;
};

// The captions of the topology options, AttType order, in both windows, as
// the core's topology table names them (and marks them for the translation).
inline constexpr std::array<const char16_t *, 4> kTypeCaptions{kTopologies[0].caption, kTopologies[1].caption,
                                                               kTopologies[2].caption, kTopologies[3].caption};

// Twips to pixels at the widget's logical resolution: 15 twips a pixel at
// 96 dpi, other resolutions in proportion, rounded to the nearest pixel.
int twipsToPixels(const QWidget &widget, int twips);
QRect twipsToPixels(const QWidget &widget, const Twips &place);

// Creates every control of the table in `window`, named, captioned and
// placed. A frame comes before the controls it holds. Captions and tooltips
// are shown in the interface language: the table marks them with
// OHMIX_TR16(context, ...), the topology captions with the core's context.
void buildForm(QWidget &window, std::span<const FormControl> controls, const char *context);

// The control of that name and kind; the window's form has created it.
template <class T> T *formControl(const QWidget &window, const char *name)
{
    T *control = window.findChild<T *>(QLatin1StringView(name));
    Q_ASSERT_X(control, "formControl", name);
    return control;
}

// The group of like controls name(0), name(1), ...
template <class T, std::size_t N> std::array<T *, N> formControls(const QWidget &window, const char *name)
{
    std::array<T *, N> controls{};
    for (std::size_t i = 0; i < N; ++i) {
        const QByteArray indexed = QByteArray(name) + '(' + QByteArray::number(qulonglong(i)) + ')';
        controls[i] = formControl<T>(window, indexed.constData());
    }
    return controls;
}
