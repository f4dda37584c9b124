#pragma once

#include <QLineEdit>
#include <QString>

// Puts a text into a field as the program does: a text equal to the one the
// field holds is no change at all (no reaction runs and the view stays where
// it is), and a new text is shown from its start.
inline void assignText(QLineEdit *field, const QString &text)
{
    if (field->text() == text)
        return;
    field->setText(text);
    field->setCursorPosition(0);
}
