// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "network/designinput.h"

#include "value/valuetext.h"

namespace {

constexpr double kMinImpedance = 1.0;
constexpr double kMaxImpedance = 100000000.0;
constexpr double kMinGain = -120.0;

bool impedanceInRange(const QString &text)
{
    // A text that cannot be read as a resistance is as unusable as one out
    // of range, so it gets the same message.
    const std::optional<double> ohms = ValOhm(text);
    return ohms && *ohms >= kMinImpedance && *ohms <= kMaxImpedance;
}

} // namespace

std::optional<DesignCheckFailure> checkDesignInput(const QString &zin, const QString &zout, const QString &gain)
{
    if (!impedanceInRange(zin))
        return DesignCheckFailure{DesignInput::Zin, translatedText("Design", kDesignZinMessage)};
    if (!impedanceInRange(zout))
        return DesignCheckFailure{DesignInput::Zout, translatedText("Design", kDesignZoutMessage)};
    const double g = LeadingNumber(gain);
    if (g >= 0.0 || g < kMinGain)
        return DesignCheckFailure{DesignInput::Gain, translatedText("Design", kDesignGainMessage)};
    return std::nullopt;
}
