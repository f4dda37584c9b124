// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "ui/form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>
#include <string_view>
#include <utility>
#include <vector>

namespace {

// Asking a widget for its resolution walks up to its window and screen; a
// form of many controls asks once.
int twipsAt(int dpi, int twips)
{
    return qRound(twips * dpi / 1440.0);
}

QRect twipsAt(int dpi, const Twips &place)
{
    return {twipsAt(dpi, place.left), twipsAt(dpi, place.top), twipsAt(dpi, place.width), twipsAt(dpi, place.height)};
}

} // namespace

int twipsToPixels(const QWidget &widget, int twips)
{
    return twipsAt(widget.logicalDpiX(), twips);
}

QRect twipsToPixels(const QWidget &widget, const Twips &place)
{
    return twipsAt(widget.logicalDpiX(), place);
}

namespace {

QString shownText(const char16_t *text, const char *context)
{
    if (!text)
        return {};
    // By the text, not the address: a literal may have a copy per file.
    const std::u16string_view shown(text);
    if (std::ranges::any_of(kTypeCaptions, [shown](const char16_t *caption) { return shown == caption; }))
        return translatedText("Topology", text);
    return translatedText(context, text);
}

} // namespace

void buildForm(QWidget &window, std::span<const FormControl> controls, const char *context)
{
    const int dpi = window.logicalDpiX();
    // A frame comes before the controls it holds: the frames made so far are
    // the parents a row can name.
    std::vector<std::pair<std::string_view, QWidget *>> frames;
    for (const FormControl &row : controls) {
        QWidget *parent = &window;
        if (row.parent) {
            const auto frame = std::ranges::find(frames, std::string_view(row.parent),
                                                 &std::pair<std::string_view, QWidget *>::first);
            parent = frame != frames.end() ? frame->second : formControl<QWidget>(window, row.parent);
        }
        const QString caption = shownText(row.caption, context);
        QWidget *control = nullptr;
        switch (row.kind) {
        case ControlKind::Label: {
            auto *label = new QLabel(caption, parent);
            if (row.align)
                label->setAlignment(row.align);
            control = label;
            break;
        }
        case ControlKind::Text:
            control = new QLineEdit(caption, parent);
            break;
        case ControlKind::Button:
            control = new QPushButton(caption, parent);
            break;
        case ControlKind::Option:
            control = new QRadioButton(caption, parent);
            break;
        case ControlKind::Check:
            control = new QCheckBox(caption, parent);
            break;
        case ControlKind::Frame:
            control = new QGroupBox(caption, parent);
            break;
        case ControlKind::Panel:
            control = new QWidget(parent);
            break;
        case ControlKind::List: {
            auto *list = new QComboBox(parent);
            list->setEditable(false);
            control = list;
            break;
        }
        }
        control->setObjectName(QLatin1StringView(row.name));
        if (row.toolTip)
            control->setToolTip(shownText(row.toolTip, context));
        control->setGeometry(twipsAt(dpi, row.place));
        if (row.kind == ControlKind::Frame || row.kind == ControlKind::Panel)
            frames.emplace_back(row.name, control);
    }
}
