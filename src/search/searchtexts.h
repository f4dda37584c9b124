// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The fixed texts of a search that more than one of its phases shows, and
// the reading of its progress texts by a front end that shows progress in a
// form of its own.

#include "text/translation.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace SearchTexts {

// lblMsg after a stop request, wherever the job stopped.
inline constexpr TrText kStopped = OHMIX_TR("Search", "処理中断");
// lblMsg while the pairs run; the progress line adds its counts below it.
inline constexpr TrText kSearching = OHMIX_TR("Search", "各抵抗の組み合わせを計算しています");
// The progress line under kSearching: the pairs covered and all pairs; then,
// at the yields, the elapsed time.
inline constexpr TrText kPatterns = OHMIX_TR("Search", "(パターン数:%1 / %2)");
inline constexpr TrText kPatternsElapsed = OHMIX_TR("Search", " 経過時間 %1");
// lblMsg while the report is written; then with the records still to write
// and the elapsed time.
inline constexpr TrText kWriting = OHMIX_TR("Search", "結果の集計・出力中");
inline constexpr TrText kWritingProgress = OHMIX_TR("Search", "結果の集計・出力中 　残り:%1 / 経過時間%2");

} // namespace SearchTexts

// What a progress text of the job says, in either language.
struct ProgressReading
{
    enum class Phase {
        Pairs,   // done of total pairs covered
        Records, // done: the records still to write
        Writing  // the report is being written, no counts yet
    };
    Phase phase = Phase::Pairs;
    std::int64_t done = 0;
    std::int64_t total = 0;
    QString elapsed; // empty when the text has no time (the end of the pairs)
};

// The reading of a text the job showed in lblMsg; nullopt for any other text.
// For the thread that shows the job's messages.
std::optional<ProgressReading> readProgressText(const QString &message);
