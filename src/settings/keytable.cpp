// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "settings/keytable.h"

#include "settings/inidocument.h"
#include "settings/language.h"
#include "value/valuetext.h"

#include <algorithm>
#include <climits>
#include <cmath>

constexpr std::array<SettingKey, 33> kSettingKeys = {{
    {"R1", "txtR1", WriteAs::Text, ReadAs::Text, 1, u"100K", true},
    {"R2", "txtR2", WriteAs::Text, ReadAs::Text, 1, u"20K", true},
    {"R3", "txtR3", WriteAs::Text, ReadAs::Text, 1, u"20K", true},
    {"R4", "txtR4", WriteAs::Text, ReadAs::Text, 1, u"2K", true},
    {"ZIN", "txtZin", WriteAs::Text, ReadAs::Text, 1, u"20K", true},
    {"ZOUT", "txtZout", WriteAs::Text, ReadAs::Text, 1, u"20K", true},
    {"FROM", "txtFrom", WriteAs::Text, ReadAs::Text, 1, u"0", true},
    {"TO", "txtTo", WriteAs::Text, ReadAs::Text, 1, u"100", true},
    {"STEP", "txtStep", WriteAs::Text, ReadAs::Text, 1, u"2", true},
    {"DIFFPER", "txtDiffPer", WriteAs::Text, ReadAs::Text, 1, u"10", true},
    {"ZPER", "txtZPer", WriteAs::Text, ReadAs::Text, 1, u"5", true},
    {"MINRES", "txtMinRes", WriteAs::Text, ReadAs::Text, 1, u"10", true},
    {"MAXRES", "txtMaxRes", WriteAs::Text, ReadAs::Text, 1, u"91M", true},
    {"TYPE", "optType", WriteAs::Number, ReadAs::LeadingNumber, 2, u"0", true},
    {"STEPTYPE", "optStep", WriteAs::Number, ReadAs::LeadingNumber, 7, u"0", true},
    {"ZTGT", "txtZtgt", WriteAs::Text, ReadAs::Text, 3, u"2K", true},
    {"COPYZ", "chkCopyZ", WriteAs::Number, ReadAs::LeadingNumber, 4, u"1", true},
    // Read by the catalogue, which knows the series names.
    {"RESNAME", "cboResisters", WriteAs::Quoted, ReadAs::Text, 0, u"", true},
    {"TARGETDBS", "txtTargetDB", WriteAs::Quoted, ReadAs::Text, 8, u"", true},
    {"ADDRES", "txtAddRes(0)", WriteAs::Quoted, ReadAs::Text, 5, u"", true},
    {"ADDRES2", "txtAddRes(1)", WriteAs::Quoted, ReadAs::Text, 5, u"", true},
    {"ADDRES3", "txtAddRes(2)", WriteAs::Quoted, ReadAs::Text, 5, u"", true},
    {"ADDRES4", "txtAddRes(3)", WriteAs::Quoted, ReadAs::Text, 5, u"", true},
    {"USEADDRES", "chkAddRes(0)", WriteAs::Number, ReadAs::LeadingNumber, 6, u"0", true},
    {"USEADDRES2", "chkAddRes(1)", WriteAs::Number, ReadAs::LeadingNumber, 6, u"0", true},
    {"USEADDRES3", "chkAddRes(2)", WriteAs::Number, ReadAs::LeadingNumber, 6, u"0", true},
    {"USEADDRES4", "chkAddRes(3)", WriteAs::Number, ReadAs::LeadingNumber, 6, u"0", true},
    // The two-part values of the tools menu: checkable entries, 1 when on.
    {"COMBINESERIES", "actCombineSeries", WriteAs::Number, ReadAs::LeadingNumber, 6, u"0", true, true},
    {"COMBINEPARALLEL", "actCombineParallel", WriteAs::Number, ReadAs::LeadingNumber, 6, u"0", true, true},
    // Written by the dialog's OK, never at the first start.
    {"GAIN", "txtGain", WriteAs::Text, ReadAs::Text, 0, nullptr, false},
    {"FIRSTWIN", "chkInitWindow", WriteAs::Number, ReadAs::LeadingExact, 0, nullptr, false},
    // The interface language, "ja" or "en" (settings/language.h): read at
    // start-up, written only when the user picks one in the menu, so that a
    // file without it follows the system's language.
    {kLanguageKey, "mnuLanguage", WriteAs::Text, ReadAs::Text, 0, nullptr, false},
    // The threads of the automatic search, 0 (or none) for as many as pay on
    // the CPUs the program may use. Only ever written by hand, so a file
    // without it loads and saves as before.
    {kThreadsKey, "threads", WriteAs::Number, ReadAs::LeadingNumber, 0, nullptr, false},
}};

int threadsSetting(const IniDocument &ini)
{
    const std::optional<QString> text =
        ini.value(QString::fromLatin1(kSettingSection), QString::fromLatin1(kThreadsKey));
    return text ? std::clamp(leadingInteger(*text), 0, kMostThreads) : 0;
}

namespace {

constexpr std::size_t kLoadedKeys =
    std::size_t(std::ranges::count_if(kSettingKeys, [](const SettingKey &k) { return k.loadStep > 0; }));

constexpr std::array<const SettingKey *, kLoadedKeys> kLoadOrder = [] {
    std::array<const SettingKey *, kLoadedKeys> order{};
    std::size_t next = 0;
    for (int step = 1; step <= 8; ++step) {
        for (const SettingKey &k : kSettingKeys) {
            if (k.loadStep == step)
                order[next++] = &k;
        }
    }
    return order;
}();

static_assert(std::ranges::none_of(kLoadOrder, [](const SettingKey *k) { return k == nullptr; }),
              "every loaded key has a step from 1 to 8");

} // namespace

std::span<const SettingKey *const> settingKeysInLoadOrder()
{
    return kLoadOrder;
}

int leadingInteger(const QString &text)
{
    const double x = LeadingNumber(text);
    if (std::isnan(x))
        return 0;
    // Round half to even by hand, so the result does not hang on the
    // floating-point rounding mode. x - floor(x) is exact for every double.
    double r = std::floor(x);
    const double frac = x - r;
    if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0.0))
        r += 1.0;
    if (r >= double(INT_MAX))
        return INT_MAX;
    if (r <= double(INT_MIN))
        return INT_MIN;
    return int(r);
}
