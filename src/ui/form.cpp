// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "ui/form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QGuiApplication>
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

// The toolkit takes its default font from the desktop anew on each theme
// change only for as long as no program has set one (DefaultFont below sets
// one for a moment): from then on this does it.
class DesktopFontFollower final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The toolkit tells every window of the change; the first is enough,
        // the others find the font already set.
        if (event->type() == QEvent::ThemeChange && watched->isWindowType())
            QGuiApplication::setFont(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
        return QObject::eventFilter(watched, event);
    }
};

// While it lives, `font` is the toolkit's default font. A text field lays
// out its text in the default font as it is made, and only then in its
// window's: built under the window's font, the fields load no font for a
// layout never shown (the desktop's font and its fallbacks, a twentieth of
// the work before the first frame). Only controls are made meanwhile: a
// window made under it would keep this font. Not QApplication::setFont,
// which would also drop the fonts the desktop gives to kinds of controls
// (menus, tooltips).
class DefaultFont
{
public:
    explicit DefaultFont(const QFont &font) : m_before(QGuiApplication::font()), m_set(font != m_before)
    {
        if (!m_set)
            return;
        constexpr QLatin1StringView kFollower("desktopFontFollower");
        if (!qApp->findChild<QObject *>(kFollower, Qt::FindDirectChildrenOnly)) {
            auto *follower = new DesktopFontFollower(qApp);
            follower->setObjectName(kFollower);
            qApp->installEventFilter(follower);
        }
        QGuiApplication::setFont(font);
    }
    DefaultFont(const DefaultFont &) = delete;
    DefaultFont &operator=(const DefaultFont &) = delete;
    ~DefaultFont()
    {
        if (m_set)
            QGuiApplication::setFont(m_before);
    }

private:
    const QFont m_before;
    const bool m_set;
};

QString shownText(const char16_t *text, const char *context)
{
    if (!text)
        return {};
    // By the text, not the address: a literal may have a copy per file.
    const std::u16string_view shown(text);
    // The core marks the topology captions in its own context, so a lookup in the window's context
    // would miss them.
    if (std::ranges::any_of(kTypeCaptions, [shown](const char16_t *caption) { return shown == caption; }))
        return translatedText("Topology", text);
    return translatedText(context, text);
}

} // namespace

void buildForm(QWidget &window, std::span<const FormControl> controls, const char *context)
{
    const int dpi = window.logicalDpiX();
    const DefaultFont windowFont(window.font());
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
