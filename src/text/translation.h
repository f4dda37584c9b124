// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The translation of the interface, on the ground floor so that every room
// can mark its texts. The program is written in Japanese: every text in the
// code is the Japanese text the user sees, byte for byte, and the Japanese
// interface is those texts with no translation loaded. English is the
// translation translations/ohmix_en.ts, compiled into the program.
//
// - OHMIX_TR("Context", "text") and OHMIX_TR16: the markers lupdate reads.
// - translatedText(context, source): a text marked with OHMIX_TR16 in the
//   interface language.
// - installTranslation(language): only start-up calls it (the choice of the
//   language is settings/language.h).

#include <QCoreApplication>
#include <QString>

enum class UiLanguage { Japanese, English };

// A Japanese source text with its context, in the interface language
// wherever it is used as a QString: a constant that is declared once and
// shown in the language of the moment it is shown.
struct TrText
{
    const char *context;
    const char *source; // UTF-8
    QString text() const { return QCoreApplication::translate(context, source); }
    operator QString() const { return text(); }
};

// The two markers lupdate reads as QT_TRANSLATE_NOOP (the option
// -tr-function-alias in translations/Translations.cmake):
// OHMIX_TR("Context", "text") is that TrText; OHMIX_TR16 marks a UTF-16
// text, which lupdate could not read as u"text" (look it up with
// translatedText).
#define OHMIX_TR(context, text)                                                                                        \
    TrText                                                                                                             \
    {                                                                                                                  \
        context, text                                                                                                  \
    }
#define OHMIX_TR16(context, text) u"" text

// Makes `language` the interface language of this process: loads its
// translation into the application (none for Japanese, and an English one
// installed before is taken out again). False when the translation could not
// be loaded; the interface then stays Japanese. Call it before the windows
// are built: a text already shown keeps its language.
bool installTranslation(UiLanguage language);

// The interface language installTranslation made current; Japanese before.
UiLanguage interfaceLanguage();

// A text marked with OHMIX_TR16 in the interface language.
QString translatedText(const char *context, const char16_t *source);
