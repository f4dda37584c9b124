// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// What the two windows share: how the program puts a text into a field,
// check values and option selections as the settings file stores them, the
// reason of a failed write, the message boxes, and the units of an input
// level in the figure windows.

#include "network/padfigures.h"

#include <QMessageBox>
#include <QString>

#include <memory>
#include <span>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QRadioButton;

inline constexpr const char16_t *kErrorTitle = u"ERROR";

// Puts a text into a field as the program does: a text equal to the one the
// field holds is no change at all (no reaction runs and the view stays where
// it is), and a new text is shown from its start.
void assignText(QLineEdit *field, const QString &text);

// True when the box is ticked (not clear, not greyed).
bool ticked(const QCheckBox *box);

// A message text joins its lines with CR LF; a label shows LF only.
QString shownText(const QString &text);

// The check value as the settings file stores it: 0 clear, 1 ticked,
// 2 greyed.
int checkValue(const QCheckBox *box);

// Sets the box to a check value; a value that names no state (outside 0 to
// 2, only in a hand-edited file) gives `otherwise`.
void setCheckValue(QCheckBox *box, int value, Qt::CheckState otherwise);

// A box greyed by the settings file goes back to two states once the user
// clicks it.
void twoStatesOnceClicked(QCheckBox *box);

// The index of the lowest-numbered selected option, 0 when none is.
int selectedOption(std::span<QRadioButton *const> options);

// Clears every option, then selects option n, so that the selection always
// runs its click reaction, even when n was selected before. An n that names
// no option selects the first.
void selectOption(std::span<QRadioButton *const> options, int n);

// The reason of a failed settings write names the file it was writing first
// ("path: why"). A box that names the settings file on a line of its own
// shows only the why, so that the path stands there once (and the draft of
// a first start, `written`, is never shown as if it were the file).
QString writeFailureReason(const QString &reason, const QString &written);

// A message box of the program: modal over `owner` and in its font. The
// caller adds its own buttons, or passes standard ones.
std::unique_ptr<QMessageBox> programBox(QWidget *owner, QMessageBox::Icon icon, const QString &title,
                                        const QString &text,
                                        QMessageBox::StandardButtons buttons = QMessageBox::NoButton);

// Shows the box and waits for the answer: the button clicked, nullptr when
// the box was closed some other way. Some desktops put a picture on a box's
// standard buttons; the program's buttons carry their text only.
QAbstractButton *runBox(QMessageBox &box);

// An editable list that only offers its values: what is typed stays as
// typed, neither completed inline ("0.2" is not "0.25") nor added to the
// list.
void keepTypedText(QComboBox *list);

// Escape closes the window wherever its focus is, as its close button does,
// also where no window manager draws a title bar.
void closeOnEscape(QWidget *window);

// The units an input level is given in, as the figure windows list them:
// the list's entries, and the kind of the entry at `index` (the first for
// an index out of the list).
void addLevelUnits(QComboBox *list);
LevelKind levelUnitAt(int index);
