// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The keys of section "setting": one table that loading, saving, the first
// start and the main window's initial values all follow. A new setting is a
// new row.

#include "settings/language.h"

#include <QString>

#include <array>
#include <cstddef>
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

// Every key of the table, in its order: a key is named in code by its
// enumerator, so a misspelt key is a compile error, and each row is checked
// at compile time to stand at its enumerator's place.
enum class Setting : int {
    R1,
    R2,
    R3,
    R4,
    ZIN,
    ZOUT,
    FROM,
    TO,
    STEP,
    DIFFPER,
    ZPER,
    MINRES,
    MAXRES,
    TYPE,
    STEPTYPE,
    ZTGT,
    COPYZ,
    RESNAME,
    TARGETDBS,
    ADDRES,
    ADDRES2,
    ADDRES3,
    ADDRES4,
    USEADDRES,
    USEADDRES2,
    USEADDRES3,
    USEADDRES4,
    COMBINESERIES,
    COMBINEPARALLEL,
    BALANCED,
    DETAILSPLACE,
    RESULTSPLACE,
    UNEQUALPLACE,
    GUIDEPLACE,
    STEPSPLACE,
    SWEEPPLACE,
    GAIN,
    FIRSTWIN,
    LANGUAGE,
    THREADS
};
inline constexpr std::size_t kSettingCount = std::size_t(Setting::THREADS) + 1;

struct SettingKey
{
    Setting id;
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

// In saveSetting's order; GAIN and FIRSTWIN (written by the dialog),
// LANGUAGE (written by the window's language menu) and THREADS (written by
// hand) last.
// A row's enumerator and its key, the enumerator's name: the two cannot
// differ.
#define OHMIX_SETTING(name) Setting::name, #name
// clang-format off
inline constexpr std::array<SettingKey, kSettingCount> kSettingKeys = {{
    {OHMIX_SETTING(R1), "txtR1", WriteAs::Text, ReadAs::Text, 1, u"100K", true},
    {OHMIX_SETTING(R2), "txtR2", WriteAs::Text, ReadAs::Text, 1, u"20K", true},
    {OHMIX_SETTING(R3), "txtR3", WriteAs::Text, ReadAs::Text, 1, u"20K", true},
    {OHMIX_SETTING(R4), "txtR4", WriteAs::Text, ReadAs::Text, 1, u"2K", true},
    {OHMIX_SETTING(ZIN), "txtZin", WriteAs::Text, ReadAs::Text, 1, u"20K", true},
    {OHMIX_SETTING(ZOUT), "txtZout", WriteAs::Text, ReadAs::Text, 1, u"20K", true},
    {OHMIX_SETTING(FROM), "txtFrom", WriteAs::Text, ReadAs::Text, 1, u"0", true},
    {OHMIX_SETTING(TO), "txtTo", WriteAs::Text, ReadAs::Text, 1, u"100", true},
    {OHMIX_SETTING(STEP), "txtStep", WriteAs::Text, ReadAs::Text, 1, u"2", true},
    {OHMIX_SETTING(DIFFPER), "txtDiffPer", WriteAs::Text, ReadAs::Text, 1, u"10", true},
    {OHMIX_SETTING(ZPER), "txtZPer", WriteAs::Text, ReadAs::Text, 1, u"5", true},
    {OHMIX_SETTING(MINRES), "txtMinRes", WriteAs::Text, ReadAs::Text, 1, u"10", true},
    {OHMIX_SETTING(MAXRES), "txtMaxRes", WriteAs::Text, ReadAs::Text, 1, u"91M", true},
    {OHMIX_SETTING(TYPE), "optType", WriteAs::Number, ReadAs::LeadingNumber, 2, u"0", true},
    {OHMIX_SETTING(STEPTYPE), "optStep", WriteAs::Number, ReadAs::LeadingNumber, 7, u"0", true},
    {OHMIX_SETTING(ZTGT), "txtZtgt", WriteAs::Text, ReadAs::Text, 3, u"2K", true},
    {OHMIX_SETTING(COPYZ), "chkCopyZ", WriteAs::Number, ReadAs::LeadingNumber, 4, u"1", true},
    // Read by the catalogue, which knows the series names.
    {OHMIX_SETTING(RESNAME), "cboResisters", WriteAs::Quoted, ReadAs::Text, 0, u"", true},
    {OHMIX_SETTING(TARGETDBS), "txtTargetDB", WriteAs::Quoted, ReadAs::Text, 8, u"", true},
    {OHMIX_SETTING(ADDRES), "txtAddRes(0)", WriteAs::Quoted, ReadAs::Text, 5, u"", true},
    {OHMIX_SETTING(ADDRES2), "txtAddRes(1)", WriteAs::Quoted, ReadAs::Text, 5, u"", true},
    {OHMIX_SETTING(ADDRES3), "txtAddRes(2)", WriteAs::Quoted, ReadAs::Text, 5, u"", true},
    {OHMIX_SETTING(ADDRES4), "txtAddRes(3)", WriteAs::Quoted, ReadAs::Text, 5, u"", true},
    {OHMIX_SETTING(USEADDRES), "chkAddRes(0)", WriteAs::Number, ReadAs::LeadingNumber, 6, u"0", true},
    {OHMIX_SETTING(USEADDRES2), "chkAddRes(1)", WriteAs::Number, ReadAs::LeadingNumber, 6, u"0", true},
    {OHMIX_SETTING(USEADDRES3), "chkAddRes(2)", WriteAs::Number, ReadAs::LeadingNumber, 6, u"0", true},
    {OHMIX_SETTING(USEADDRES4), "chkAddRes(3)", WriteAs::Number, ReadAs::LeadingNumber, 6, u"0", true},
    // The two-part values of the tools menu: checkable entries, 1 when on.
    {OHMIX_SETTING(COMBINESERIES), "actCombineSeries", WriteAs::Number, ReadAs::LeadingNumber, 6, u"0", true, true},
    {OHMIX_SETTING(COMBINEPARALLEL), "actCombineParallel", WriteAs::Number, ReadAs::LeadingNumber, 6, u"0", true, true},
    // The balanced form of the topology (check box, 1 when ticked): a file
    // without it loads as single-ended.
    {OHMIX_SETTING(BALANCED), "chkBalanced", WriteAs::Number, ReadAs::LeadingNumber, 6, u"0", true, true},
    // Where each tool window was when the main window closed, "x,y,width,
    // height" in the screen's pixels (the frame's corner, the client area's
    // size); empty until the window has been opened once.
    {OHMIX_SETTING(DETAILSPLACE), "frmDetails", WriteAs::Text, ReadAs::Text, 8, u"", true, true},
    {OHMIX_SETTING(RESULTSPLACE), "frmResults", WriteAs::Text, ReadAs::Text, 8, u"", true, true},
    {OHMIX_SETTING(UNEQUALPLACE), "frmUnequal", WriteAs::Text, ReadAs::Text, 8, u"", true, true},
    {OHMIX_SETTING(GUIDEPLACE), "frmGuide", WriteAs::Text, ReadAs::Text, 8, u"", true, true},
    {OHMIX_SETTING(STEPSPLACE), "frmSteps", WriteAs::Text, ReadAs::Text, 8, u"", true, true},
    {OHMIX_SETTING(SWEEPPLACE), "frmSweep", WriteAs::Text, ReadAs::Text, 8, u"", true, true},
    // Written by the dialog's OK, never at the first start.
    {OHMIX_SETTING(GAIN), "txtGain", WriteAs::Text, ReadAs::Text, 0, nullptr, false},
    {OHMIX_SETTING(FIRSTWIN), "chkInitWindow", WriteAs::Number, ReadAs::LeadingExact, 0, nullptr, false},
    // The interface language, "ja" or "en" (settings/language.h): read at
    // start-up, written only when the user picks one in the menu, so that a
    // file without it follows the system's language.
    {OHMIX_SETTING(LANGUAGE), "mnuLanguage", WriteAs::Text, ReadAs::Text, 0, nullptr, false},
    // The threads of the automatic search, 0 (or none) for as many as pay on
    // the CPUs the program may use. Only ever written by hand, so a file
    // without it loads and saves as before.
    {OHMIX_SETTING(THREADS), "threads", WriteAs::Number, ReadAs::LeadingNumber, 0, nullptr, false},
}};
// clang-format on
#undef OHMIX_SETTING

namespace keytable_detail {

constexpr bool sameText(const char *a, const char *b)
{
    while (*a && *a == *b) {
        ++a;
        ++b;
    }
    return *a == *b;
}

// Each row at its enumerator's place, and no key twice.
constexpr bool rowsInEnumOrder()
{
    for (std::size_t i = 0; i < kSettingKeys.size(); ++i) {
        if (kSettingKeys[i].id != Setting(int(i)))
            return false;
        for (std::size_t j = 0; j < i; ++j) {
            if (sameText(kSettingKeys[i].key, kSettingKeys[j].key))
                return false;
        }
    }
    return true;
}

} // namespace keytable_detail

static_assert(keytable_detail::rowsInEnumOrder(), "kSettingKeys holds one row per Setting, in its order");
static_assert(keytable_detail::sameText(kSettingKeys[std::size_t(Setting::LANGUAGE)].key, kLanguageKey),
              "the language's key is the one settings/language.h names");

// The row of `key`.
constexpr const SettingKey &settingKey(Setting key)
{
    return kSettingKeys[std::size_t(key)];
}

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
