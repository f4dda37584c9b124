// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The checks of the initial parameter dialog's OK: the inputs a matched pad
// is designed from, before anything is changed.

#include "text/translation.h"

#include <QString>

#include <optional>

// Shown as translatedText("Design", ...).
inline constexpr const char16_t *kDesignZinMessage =
    OHMIX_TR16("Design", "基本入力Ｚ値は 1～100M までの値を入力して下さい");
inline constexpr const char16_t *kDesignZoutMessage =
    OHMIX_TR16("Design", "基本出力Ｚ値は 1～100M までの値を入力して下さい");
inline constexpr const char16_t *kDesignGainMessage =
    OHMIX_TR16("Design", "初期ゲインは 0未満-120以上 の値を入力して下さい");

enum class DesignInput { Zin, Zout, Gain };

struct DesignCheckFailure
{
    DesignInput input; // the input the message is about
    QString message;
};

// The first check that fails, in the dialog's order: the input impedance,
// the output impedance (1 to 100M ohms each; a text that is no resistance
// fails like one out of range), the gain (LeadingNumber, below 0 and not
// below -120). nullopt when all pass. The design of a gain that passes can
// still fail (a divisor of 0 a hair below 0 dB); the dialog then shows
// kDesignGainMessage too.
std::optional<DesignCheckFailure> checkDesignInput(const QString &zin, const QString &zout, const QString &gain);
