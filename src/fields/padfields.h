// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The seven fields of the main window that the topology places and colours,
// and the copies between them: what the topology switch copies, and where a
// change of a field is copied while "計算時にコピー" is ticked. The rules act
// on the fields through PadFieldAccess, so that the window (its text fields,
// whose change signals run the reactions) and a front end without widgets
// (plain texts) follow one rule: each copy is a change of its field and runs
// that field's reaction before the next copy is made, and assigning a field
// the text it holds is no change, which ends every chain.

#include "network/topology.h"
#include "settings/keytable.h"

#include <QString>

#include <array>
#include <cstddef>

// In the order of the rows of the linked-copy table below.
enum class PadField : int { Zin, Zout, R1, R2, R3, R4, Ztgt };
inline constexpr std::size_t kPadFieldCount = 7;

// The settings key of each field, in PadField order: ZIN, ..., ZTGT.
inline constexpr std::array<Setting, kPadFieldCount> kPadFieldKeys = {
    Setting::ZIN, Setting::ZOUT, Setting::R1, Setting::R2, Setting::R3, Setting::R4, Setting::ZTGT};

// A short list of fields, in the order the copies are made.
struct PadFieldList
{
    std::size_t count = 0;
    std::array<PadField, 4> fields{};
};

struct PadCopy
{
    PadField to, from;
};

struct PadCopyList
{
    std::size_t count = 0;
    std::array<PadCopy, 3> copies{};
};

// The copies chgType makes when it applies a topology, copying on or off.
inline constexpr std::array<PadCopyList, kTopologyCount> kTypeCopies{{
    {0, {}},
    {1, {{{PadField::R3, PadField::R2}}}},
    {1, {{{PadField::R2, PadField::R1}}}},
    {3, {{{PadField::Zin, PadField::Ztgt}, {PadField::R2, PadField::Ztgt}, {PadField::R3, PadField::Ztgt}}}},
}};

// kLinks[field][type]: where a change of `field` is copied while copying is
// on. Zout and R4 have no change reaction.
inline constexpr PadFieldList kNoLinks{};
inline constexpr std::array<std::array<PadFieldList, kTopologyCount>, kPadFieldCount> kLinks{{
    // Zin
    {{{1, {PadField::Zout}},
      {1, {PadField::Zout}},
      {1, {PadField::Zout}},
      {4, {PadField::R2, PadField::R3, PadField::Ztgt, PadField::Zout}}}},
    // Zout
    {{kNoLinks, kNoLinks, kNoLinks, kNoLinks}},
    // R1
    {{kNoLinks, kNoLinks, {1, {PadField::R2}}, kNoLinks}},
    // R2
    {{kNoLinks, {1, {PadField::R3}}, {1, {PadField::R1}}, {3, {PadField::R3, PadField::Zin, PadField::Ztgt}}}},
    // R3
    {{kNoLinks, {1, {PadField::R2}}, kNoLinks, {3, {PadField::R2, PadField::Zin, PadField::Ztgt}}}},
    // R4
    {{kNoLinks, kNoLinks, kNoLinks, kNoLinks}},
    // Ztgt
    {{kNoLinks, kNoLinks, kNoLinks, {3, {PadField::R2, PadField::R3, PadField::Zin}}}},
}};

// The pad fields of a main window, as the copy rules see them.
class PadFieldAccess
{
public:
    virtual ~PadFieldAccess() = default;

    virtual QString padText(PadField field) const = 0;
    // A change of the field: nothing at all when it holds `text` already;
    // otherwise the text is set and the field's change reaction (linkedCopy
    // for that field) has run when this returns.
    virtual void assignPadText(PadField field, const QString &text) = 0;
    virtual AttType curType() const = 0;
    virtual void setCurType(AttType type) = 0;
    // "計算時にコピー" ticked (check value 1; greyed is not ticked).
    virtual bool copying() const = 0;
};

// The copy step of chgType(type): `type` becomes current first, so that the
// reactions its copies set off follow its links and no one else's; then its
// copies, copying on or off. The picture and the layout are the window's.
void chgTypeCopies(PadFieldAccess &fields, AttType type);

// The change reaction of `changed`: while copying is on, its text into the
// fields the current topology links to it, in order, each a change.
void linkedCopy(PadFieldAccess &fields, PadField changed);

// What Calc and AutoCalc do before they read the fields: with copying on,
// txtZout takes txtZin's text.
void copyBeforeCalc(PadFieldAccess &fields);
