// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "network/typenames.h"

#include <array>

namespace {

constexpr std::array<const char *, kTopologyCount> kTypeNames = {"l", "pi", "t", "bt"};

} // namespace

std::optional<AttType> typeNamed(const QString &name)
{
    for (std::size_t i = 0; i < kTypeNames.size(); ++i) {
        if (name.compare(QLatin1StringView(kTypeNames[i]), Qt::CaseInsensitive) == 0)
            return AttType(int(i));
    }
    return std::nullopt;
}

QString typeName(AttType type)
{
    const auto i = static_cast<std::size_t>(type);
    return QString::fromLatin1(i < kTypeNames.size() ? kTypeNames[i] : "?");
}
