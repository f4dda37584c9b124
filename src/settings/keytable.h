// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The keys of section "setting": one table that loading, saving, the first
// start and the main window's initial values all follow. A new setting is a
// new row.

#include <QString>

#include <array>
#include <span>

inline constexpr const char *kSettingSection = "setting";
inline constexpr const char *kResistersSection = "resisters";
inline constexpr const char *kIniFileName = "Ohmix.ini";

enum class WriteAs {
    Text,   // the field's text
    Quoted, // the field's text in double quotes
    Number  // a selected option index or a check value, as a decimal integer
};

enum class ReadAs {
    Text,          // the text as read
    LeadingNumber, // LeadingNumber of the text, rounded half to even
    LeadingExact   // LeadingNumber, not rounded (FIRSTWIN at start-up)
};

struct SettingKey
{
    const char *key;   // "R1", "USEADDRES2"
    const char *field; // object name of the control: "txtR1", "optType", "chkAddRes(1)"
    WriteAs writeAs;
    ReadAs readAs;
    // The step of loadSetting that loads the key, 1 to 8; the keys of one
    // step load in table order. 0: loadSetting leaves it alone.
    int loadStep;
    // The main window's control starts with this value, in the form the
    // settings file holds it before any quoting (a text, a check value, an
    // option index), and so the first start writes it. nullptr for the
    // dialog's keys.
    const char16_t *initial;
    bool mainWindow; // written by saveSetting
    // Written by saveSetting only when its value is not the one the window
    // started with (loaded, or the initial value where the file has none),
    // so that a setting added later leaves a file that never held it, and
    // the file of a first start, byte for byte as before.
    bool writtenWhenChanged = false;
};

// In saveSetting's order; GAIN and FIRSTWIN (written by the dialog) and
// LANGUAGE (written by the window's language menu) last.
extern const std::array<SettingKey, 33> kSettingKeys;

inline constexpr const char *kThreadsKey = "THREADS";
// More threads than this are taken as this many: far beyond any machine's
// cores, and a typing slip must not start a million threads.
inline constexpr int kMostThreads = 1024;

class IniDocument;
// THREADS of section "setting": 0 (automatic) where the file has none or
// holds a number below 1; at most kMostThreads.
int threadsSetting(const IniDocument &ini);

// The keys loadSetting reads, in its order.
std::span<const SettingKey *const> settingKeysInLoadOrder();

// LeadingNumber of the text, rounded to the nearest integer, halves to even,
// clamped to the int range (a hand-edited "1e30" must not overflow).
int leadingInteger(const QString &text);
