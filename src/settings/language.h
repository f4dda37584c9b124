// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The choice of the interface language (the translation itself, its
// markers and installTranslation are text/translation.h). Which one: the
// option --lang (window and ohmix-cli), else the window's setting LANGUAGE,
// else the user's languages as the system names them (Japanese first in the
// list: Japanese; another language: English). A system that names no
// language at all (the C or POSIX locale) keeps the Japanese program.
//
// Every front end asks interfaceLanguage(); only start-up installs one.

#include "text/translation.h"

#include <QString>
#include <QStringList>

#include <optional>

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
