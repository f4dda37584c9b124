// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "cli/searchoptions.h"

namespace {

// Turns the --combine text into a CombineKinds in two steps: the inner parser gives an empty
// optional for an unknown name, and the public reader turns that into a usage error, so that an
// absent option and a wrong one stay apart.
std::optional<CombineKinds> combineKinds(const QString &text)
{
    CombineKinds kinds;
    if (text.trimmed() == QLatin1StringView("none"))
        return kinds;
    // split keeps empty pieces, so "series," is refused, as is "none" beside another name; a
    // repeated name only sets its flag again.
    for (const QString &piece : text.split(u',')) {
        const QString name = piece.trimmed();
        if (name == QLatin1StringView("series"))
            kinds.series = true;
        else if (name == QLatin1StringView("parallel"))
            kinds.parallel = true;
        else
            return std::nullopt;
    }
    return kinds;
}

} // namespace

std::optional<std::optional<CombineKinds>> combineOption(const Invocation &invocation, ExitStatus &status)
{
    if (!invocation.isSet("combine"))
        return std::optional<CombineKinds>();
    const std::optional<CombineKinds> kinds = combineKinds(invocation.value("combine"));
    if (!kinds) {
        status = invocation.usageError(QStringLiteral("--combine: '%1' is not a list of series and parallel (or none)")
                                           .arg(invocation.value("combine")));
        return std::nullopt;
    }
    return kinds;
}
