// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "fields/padfields.h"

// Applies the copy tables to a set of fields through PadFieldAccess, where every assignment that
// changes a text may call back into linkedCopy before the loop here goes on.
void chgTypeCopies(PadFieldAccess &fields, AttType type)
{
    const auto n = static_cast<std::size_t>(type);
    // A negative type wraps to a huge index, so this one test catches both ends.
    if (n >= kTopologyCount)
        return;
    fields.setCurType(type);
    const PadCopyList &copies = kTypeCopies[n];
    for (std::size_t i = 0; i < copies.count; ++i)
        fields.assignPadText(copies.copies[i].to, fields.padText(copies.copies[i].from));
}

void linkedCopy(PadFieldAccess &fields, PadField changed)
{
    if (!fields.copying())
        return;
    const auto type = static_cast<std::size_t>(fields.curType());
    if (type >= kTopologyCount)
        return;
    // Last topology, Zin changed to "75": R2 takes it, passes it to R3, and R3 to Ztgt; only Zout
    // is left for this loop.
    const PadFieldList &targets = kLinks[static_cast<std::size_t>(changed)][type];
    // The source is read before each copy, as the window reads its field.
    for (std::size_t i = 0; i < targets.count; ++i)
        fields.assignPadText(targets.fields[i], fields.padText(changed));
}

void copyBeforeCalc(PadFieldAccess &fields)
{
    if (fields.copying())
        fields.assignPadText(PadField::Zout, fields.padText(PadField::Zin));
}
