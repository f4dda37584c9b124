// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "text/translation.h"

#include <QPointer>
#include <QTranslator>

namespace {

// Where the build puts the compiled English translation (translations/).
constexpr const char *kEnglishTranslation = ":/i18n/ohmix_en.qm";

UiLanguage g_language = UiLanguage::Japanese;
QPointer<QTranslator> g_translator;

} // namespace

bool installTranslation(UiLanguage language)
{
    if (g_translator) {
        QCoreApplication::removeTranslator(g_translator);
        delete g_translator;
    }
    g_language = UiLanguage::Japanese;
    if (language == UiLanguage::Japanese)
        return true;
    // Owned by the application, so that it outlives every text shown.
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QString::fromLatin1(kEnglishTranslation)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    g_translator = translator;
    g_language = language;
    return true;
}

UiLanguage interfaceLanguage()
{
    return g_language;
}

QString translatedText(const char *context, const char16_t *source)
{
    if (g_language == UiLanguage::Japanese)
        return QString::fromUtf16(source);
    return QCoreApplication::translate(context, QString::fromUtf16(source).toUtf8().constData());
}
