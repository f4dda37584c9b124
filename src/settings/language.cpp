// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "settings/language.h"

#include <QLocale>

// Turns language codes into UiLanguage values and back, and picks the interface language from an
// option, a stored setting and a list of locale tags. chooseLanguage passes both the setting and
// the first part of a tag through languageNamed, so the two sources accept the same codes.
std::optional<UiLanguage> languageNamed(const QString &name)
{
    const QString code = name.trimmed().toLower();
    if (code == QLatin1StringView("ja"))
        return UiLanguage::Japanese;
    if (code == QLatin1StringView("en"))
        return UiLanguage::English;
    return std::nullopt;
}

QString languageCode(UiLanguage language)
{
    return language == UiLanguage::English ? QStringLiteral("en") : QStringLiteral("ja");
}

UiLanguage chooseLanguage(std::optional<UiLanguage> option, const QString &setting, const QStringList &uiLanguages)
{
    if (option)
        return *option;
    if (const std::optional<UiLanguage> stored = languageNamed(setting))
        return *stored;
    bool named = false;
    for (const QString &tag : uiLanguages) {
        // "ja-JP", "ja_JP", "en-Latn-US": the language is the first part.
        const QString language = tag.section(u'-', 0, 0).section(u'_', 0, 0).toLower();
        if (language.isEmpty() || language == QLatin1StringView("c") || language == QLatin1StringView("posix"))
            continue;
        if (const std::optional<UiLanguage> known = languageNamed(language))
            return *known;
        // Remembered, not returned, since a later tag may still match: "fr-FR", "ja-JP" gives
        // Japanese, "fr-FR" alone English, "C" alone Japanese.
        named = true;
    }
    return named ? UiLanguage::English : UiLanguage::Japanese;
}

QStringList systemUiLanguages()
{
    return QLocale::system().uiLanguages();
}
