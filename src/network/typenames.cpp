// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "network/typenames.h"

// Turns topology names into values and back through kTopologies. Reading scans the table for a
// match; writing uses the enum value as the index, so the table must stay in AttType order.
std::optional<AttType> typeNamed(const QString &name)
{
    for (const Topology &t : kTopologies) {
        if (name.compare(QLatin1StringView(t.name), Qt::CaseInsensitive) == 0)
            return t.type;
    }
    return std::nullopt;
}

QString typeName(AttType type)
{
    const auto i = static_cast<std::size_t>(type);
    return QString::fromLatin1(i < kTopologyCount ? kTopologies[i].name : "?");
}

std::optional<FormType> formTypeNamed(const QString &name)
{
    for (const Topology &t : kTopologies) {
        // Both forms are tried for each topology, so one name settles type and form together: "H"
        // gives T with Balanced.
        for (const PadForm form : {PadForm::Single, PadForm::Balanced}) {
            if (name.compare(QLatin1StringView(formName(t.type, form)), Qt::CaseInsensitive) == 0)
                return FormType{t.type, form};
        }
    }
    return std::nullopt;
}

QString typeName(AttType type, PadForm form)
{
    const auto i = static_cast<std::size_t>(type);
    return QString::fromLatin1(i < kTopologyCount ? formName(type, form) : "?");
}
