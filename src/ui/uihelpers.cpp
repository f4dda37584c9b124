// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "ui/uihelpers.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

// Moves values between Qt widgets and the plain texts and numbers the windows work with, and
// builds and runs message boxes. Getters and setters share one numbering: setCheckValue takes back
// what checkValue returns, and selectOption takes selectedOption's index for the same button
// order. A box from programBox gets any further buttons before it goes to runBox. addLevelUnits
// and levelUnitAt read one table, so the entries of a list that was empty match its indexes.
void assignText(QLineEdit *field, const QString &text)
{
    if (field->text() == text)
        return;
    field->setText(text);
    field->setCursorPosition(0);
}

// Qt's own numbers differ (greyed is 1, ticked is 2), so a plain cast would swap the two in the
// stored value.
int checkValue(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    case Qt::Unchecked:
        break;
    }
    return 0;
}

void setCheckValue(QCheckBox *box, int value, Qt::CheckState otherwise)
{
    Qt::CheckState state = otherwise;
    switch (value) {
    case 0:
        state = Qt::Unchecked;
        break;
    case 1:
        state = Qt::Checked;
        break;
    case 2:
        state = Qt::PartiallyChecked;
        break;
    default:
        break;
    }
    // Tests the resulting state, not the value, so that a greyed `otherwise` turns on the third
    // state too.
    if (state == Qt::PartiallyChecked)
        box->setTristate(true);
    box->setCheckState(state);
}

void twoStatesOnceClicked(QCheckBox *box)
{
    // setCheckState does not emit clicked, so setting a stored 2 leaves the box greyed until it is
    // clicked.
    QObject::connect(box, &QCheckBox::clicked, box, [box] { box->setTristate(false); });
}

int selectedOption(std::span<QRadioButton *const> options)
{
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i]->isChecked())
            return int(i);
    }
    return 0;
}

void selectOption(std::span<QRadioButton *const> options, int n)
{
    for (QRadioButton *option : options) {
        // An auto-exclusive group refuses to clear its selected button, so exclusivity is off
        // while each one is cleared.
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    if (n < 0 || n >= int(options.size()))
        n = 0;
    options[std::size_t(n)]->setChecked(true);
}

bool ticked(const QCheckBox *box)
{
    // isChecked() is true for a greyed box as well, so the full state is compared.
    return box->checkState() == Qt::Checked;
}

QString shownText(const QString &text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

QString writeFailureReason(const QString &reason, const QString &written)
{
    const QString prefix = QDir::toNativeSeparators(written) + QStringLiteral(": ");
    return reason.startsWith(prefix) ? reason.mid(prefix.size()) : reason;
}

std::unique_ptr<QMessageBox> programBox(QWidget *owner, QMessageBox::Icon icon, const QString &title,
                                        const QString &text, QMessageBox::StandardButtons buttons)
{
    auto box = std::make_unique<QMessageBox>(owner);
    box->setFont(owner->font());
    box->setIcon(icon);
    box->setWindowTitle(title);
    box->setText(text);
    if (buttons != QMessageBox::NoButton)
        box->setStandardButtons(buttons);
    return box;
}

QAbstractButton *runBox(QMessageBox &box)
{
    for (QAbstractButton *button : box.buttons())
        button->setIcon(QIcon());
    box.exec();
    // The button belongs to the box: the pointer holds only while the box lives.
    return box.clickedButton();
}

namespace {

struct LevelUnit
{
    const char *caption;
    LevelKind kind;
};
constexpr LevelUnit kLevelUnits[] = {{QT_TRANSLATE_NOOP("LevelUnit", "W"), LevelKind::PowerW},
                                     {QT_TRANSLATE_NOOP("LevelUnit", "mW"), LevelKind::PowerMW},
                                     {QT_TRANSLATE_NOOP("LevelUnit", "dBm"), LevelKind::PowerDBm},
                                     {QT_TRANSLATE_NOOP("LevelUnit", "V入力"), LevelKind::InputVoltage},
                                     {QT_TRANSLATE_NOOP("LevelUnit", "V起電力"), LevelKind::SourceEmf}};

} // namespace

void keepTypedText(QComboBox *list)
{
    // The list must be editable already, since making it so creates the completer removed here.
    list->setCompleter(nullptr);
    list->setInsertPolicy(QComboBox::NoInsert);
}

void closeOnEscape(QWidget *window)
{
    auto *close = new QAction(window);
    close->setObjectName(QStringLiteral("actClose"));
    close->setShortcut(QKeySequence(Qt::Key_Escape));
    close->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(close, &QAction::triggered, window, &QWidget::close);
    // The shortcut works only once the action is added to a widget.
    window->addAction(close);
}

void addLevelUnits(QComboBox *list)
{
    for (const LevelUnit &unit : kLevelUnits)
        list->addItem(QCoreApplication::translate("LevelUnit", unit.caption));
}

LevelKind levelUnitAt(int index)
{
    // An index of -1, a list without a selection, gives PowerW.
    return index >= 0 && index < int(std::size(kLevelUnits)) ? kLevelUnits[index].kind : kLevelUnits[0].kind;
}
