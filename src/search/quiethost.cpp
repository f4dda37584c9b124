// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "search/quiethost.h"

// Settles each question without showing it: ask drops the title and text, and answerOf picks from
// policy, buttons and preset, an OK/Cancel box getting Ok under both policies other than Preset.
Answer QuietHost::ask(const QString &, const QString &, Buttons buttons, Answer preset)
{
    return answerOf(m_policy, buttons, preset);
}

Answer QuietHost::answerOf(AnswerPolicy policy, Buttons buttons, Answer preset)
{
    switch (policy) {
    case AnswerPolicy::Preset:
        return preset;
    case AnswerPolicy::StartNoOthers:
        return buttons == Buttons::OkCancel ? Answer::Ok : Answer::No;
    case AnswerPolicy::StartYesOthers:
        return buttons == Buttons::OkCancel ? Answer::Ok : Answer::Yes;
    }
    return preset;
}
