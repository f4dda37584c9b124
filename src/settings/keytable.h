#pragma once

// The keys of section "setting": one table that loading, saving and the
// first start all follow.

#include <QString>

#include <array>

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
    const char16_t *firstStart; // written at the first start; nullptr: not written then
    bool mainWindow;            // written by saveSetting
};

// In saveSetting's order; GAIN and FIRSTWIN (written by the dialog) last.
extern const std::array<SettingKey, 29> kSettingKeys;

// The keys loadSetting reads, in its order.
extern const std::array<const char *, 26> kLoadOrder;

const SettingKey *findSettingKey(const QString &key);

// LeadingNumber of the text, rounded to the nearest integer, halves to even,
// clamped to the int range (a hand-edited "1e30" must not overflow).
int leadingInteger(const QString &text);
