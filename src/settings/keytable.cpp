// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "settings/keytable.h"

#include "settings/inidocument.h"
#include "value/valuetext.h"

#include <algorithm>
#include <climits>
#include <cmath>

int threadsSetting(const IniDocument &ini)
{
    const std::optional<QString> text =
        ini.value(QString::fromLatin1(kSettingSection), QString::fromLatin1(settingKey(Setting::THREADS).key));
    return text ? std::clamp(leadingInteger(*text), 0, kMostThreads) : 0;
}

namespace {

constexpr std::size_t kLoadedKeys =
    std::size_t(std::ranges::count_if(kSettingKeys, [](const SettingKey &k) { return k.loadStep > 0; }));

static_assert(std::ranges::all_of(kSettingKeys, [](const SettingKey &k) { return k.loadStep >= 0 && k.loadStep <= 8; }),
              "every loaded key has a step from 1 to 8");

// The rows loadSetting reads, by index, step by step and in table order
// within a step.
constexpr std::array<std::size_t, kLoadedKeys> kLoadIndex = [] {
    std::array<std::size_t, kLoadedKeys> order{};
    std::size_t next = 0;
    for (int step = 1; step <= 8; ++step) {
        for (std::size_t i = 0; i < kSettingKeys.size(); ++i) {
            if (kSettingKeys[i].loadStep == step)
                order[next++] = i;
        }
    }
    return order;
}();

const std::array<const SettingKey *, kLoadedKeys> kLoadOrder = [] {
    std::array<const SettingKey *, kLoadedKeys> order{};
    for (std::size_t i = 0; i < kLoadedKeys; ++i)
        order[i] = &kSettingKeys[kLoadIndex[i]];
    return order;
}();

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
