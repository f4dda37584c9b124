// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "fields/mainfields.h"

#include "settings/inidocument.h"

#include <algorithm>
#include <optional>

namespace {

bool hasPrefix(const SettingKey &key, const char *prefix)
{
    return QLatin1StringView(key.field).startsWith(QLatin1StringView(prefix));
}

const SettingKey &padKey(PadField field)
{
    return settingKey(kPadFieldKeys[static_cast<std::size_t>(field)]);
}

// The pad field a key's control is, if it is one of the seven.
std::optional<PadField> padFieldOf(const SettingKey &key)
{
    for (std::size_t f = 0; f < kPadFieldCount; ++f) {
        if (kPadFieldKeys[f] == key.id)
            return PadField(int(f));
    }
    return std::nullopt;
}

} // namespace

FieldKind fieldKind(const SettingKey &key)
{
    if (!key.mainWindow)
        return FieldKind::None;
    if (hasPrefix(key, "opt"))
        return FieldKind::Options;
    // A checkable menu entry (act) holds a check value as a box does.
    if (hasPrefix(key, "chk") || hasPrefix(key, "act"))
        return FieldKind::Check;
    if (hasPrefix(key, "cbo"))
        return FieldKind::List;
    return FieldKind::Text;
}

int optionCount(const SettingKey &key)
{
    if (QLatin1StringView(key.field) == QLatin1StringView("optType"))
        return int(kTopologyCount);
    if (QLatin1StringView(key.field) == QLatin1StringView("optStep"))
        return 2;
    return 0;
}

const SettingKey *mainWindowKey(QStringView name)
{
    for (const SettingKey &k : kSettingKeys) {
        if (k.mainWindow && name.compare(QLatin1StringView(k.key), Qt::CaseInsensitive) == 0)
            return &k;
    }
    return nullptr;
}

void loadSetting(const IniDocument &ini, SettingTarget &target)
{
    // One reading of the file for all keys; each value is what the profile
    // reader hands over for it.
    const QString section = QString::fromLatin1(kSettingSection);
    for (const SettingKey *entry : settingKeysInLoadOrder()) {
        const QString value = ini.profileString(section, QString::fromLatin1(entry->key));
        if (entry->readAs == ReadAs::Text)
            target.loadText(*entry, value);
        else
            target.loadNumber(*entry, leadingInteger(value));
    }
}

MainFields::MainFields()
{
    // As the window is built: the initial values go in before any reaction
    // is connected, then the initial topology is applied.
    for (const SettingKey &k : kSettingKeys) {
        if (k.mainWindow && k.initial)
            slot(k) = QString::fromUtf16(k.initial);
    }
    chgType(AttType(leadingInteger(value(Setting::TYPE))));
}

void MainFields::load(const IniDocument &ini)
{
    loadSetting(ini, *this);
}

void MainFields::setText(const SettingKey &key, const QString &text)
{
    if (const auto field = padFieldOf(key))
        assignPadText(*field, text);
    else if (fieldKind(key) == FieldKind::Text)
        slot(key) = text; // no other field has a change reaction
}

void MainFields::setCheck(const SettingKey &key, int value)
{
    // No check box's click reaction changes a field: the add lists' boxes
    // only enable their fields.
    if (fieldKind(key) == FieldKind::Check)
        slot(key) = QString::number(value);
}

void MainFields::selectOption(const SettingKey &key, int index)
{
    if (fieldKind(key) != FieldKind::Options || index < 0 || index >= optionCount(key))
        return;
    slot(key) = QString::number(index);
    // The click reaction: optType applies its topology; optStep only shows
    // and hides fields.
    if (QLatin1StringView(key.field) == QLatin1StringView("optType"))
        chgType(AttType(index));
}

void MainFields::selectSeries(const QString &name)
{
    slot(settingKey(Setting::RESNAME)) = name;
}

void MainFields::chgType(AttType type)
{
    chgTypeCopies(*this, type);
}

void MainFields::suspendLinkedCopying(bool suspended)
{
    m_linksSuspended = suspended;
}

QString MainFields::value(Setting key) const
{
    return fieldValue(settingKey(key));
}

QString MainFields::padText(PadField field) const
{
    return slot(padKey(field));
}

void MainFields::assignPadText(PadField field, const QString &text)
{
    QString &current = slot(padKey(field));
    if (current == text)
        return;
    current = text;
    linkedCopy(*this, field);
}

AttType MainFields::curType() const
{
    return m_curType;
}

void MainFields::setCurType(AttType type)
{
    m_curType = type;
}

bool MainFields::copying() const
{
    return !m_linksSuspended && value(Setting::COPYZ) == QLatin1StringView("1");
}

void MainFields::loadText(const SettingKey &key, const QString &text)
{
    setText(key, text);
}

void MainFields::loadNumber(const SettingKey &key, int n)
{
    switch (fieldKind(key)) {
    case FieldKind::Check:
        // A menu entry has no greyed state: on for 1 alone, as the window
        // shows it.
        if (hasPrefix(key, "act"))
            setCheck(key, n == 1 ? 1 : 0);
        else
            setCheck(key, n >= 0 && n <= 2 ? n : 0);
        break;
    case FieldKind::Options:
        selectOption(key, n >= 0 && n < optionCount(key) ? n : 0);
        break;
    case FieldKind::Text:
    case FieldKind::List:
    case FieldKind::None:
        break;
    }
}

QString MainFields::fieldValue(const SettingKey &key) const
{
    return key.mainWindow ? slot(key) : QString();
}

QString &MainFields::slot(const SettingKey &key)
{
    return m_values[std::size_t(&key - kSettingKeys.data())];
}

const QString &MainFields::slot(const SettingKey &key) const
{
    return m_values[std::size_t(&key - kSettingKeys.data())];
}
