// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The language of the interface. The program is written in Japanese: every
// text in the code is the Japanese text the user sees, byte for byte, and
// the Japanese interface is those texts with no translation loaded. English
// is the translation translations/ohmix_en.ts, compiled into the program.
//
// Which one: the option --lang (window and ohmix-cli), else the window's
// setting LANGUAGE, else the user's languages as the system names them
// (Japanese first in the list: Japanese; another language: English). A
// system that names no language at all (the C or POSIX locale) keeps the
// Japanese program.
//
// Every front end asks interfaceLanguage(); only start-up installs one.

#include <QCoreApplication>
#include <QString>
#include <QStringList>

#include <optional>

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

// The settings key of the window's choice, in section "setting"; written
// only when the user picks a language in the window.
inline constexpr const char *kLanguageKey = "LANGUAGE";

// "ja" or "en", letter case and blanks ignored; nullopt for anything else.
std::optional<UiLanguage> languageNamed(const QString &name);

// "ja" or "en": the value of --lang and of the setting.
QString languageCode(UiLanguage language);

// The choice: `option` when given, else the setting when it names a
// language, else the first of the user's languages (best first, as
// QLocale::uiLanguages() gives them: "ja-JP", "en", "fr-FR") that the
// program has; English when the list names only others; Japanese when it
// names none ("C", "POSIX" or empty).
UiLanguage chooseLanguage(std::optional<UiLanguage> option, const QString &setting, const QStringList &uiLanguages);

// The user's languages as the system names them, best first (on Linux from
// LANGUAGE, LC_ALL, LC_MESSAGES and LANG).
QStringList systemUiLanguages();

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
