// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// What distinguishes the four topologies, as data: one record per AttType.
// The option captions, the report's title and schematic, the names of the
// resistors the search varies and which ones it keeps at their typed values
// are read from here; a figure or a front end that needs one of them reads
// the record instead of switching on the type. Only the formulas themselves
// (network.h) and the pair loop of the search, which binds them at compile
// time for speed, are written per topology.

#include "settings/language.h"

#include <array>
#include <cstddef>

enum class AttType : int { L = 0, Pi = 1, T = 2, BridgedT = 3 };

inline constexpr std::size_t kTopologyCount = 4;

// A resistor whose typed value a schematic line of the report shows.
enum class ShownValue { None, R2, R3 };

// One line of the report's schematic: the drawing, then, for a fixed
// resistor, its value and ")" (the drawing ends in "(R2 = ").
struct SchematicLine
{
    const char16_t *text;
    ShownValue value = ShownValue::None;
};

struct Topology
{
    AttType type;
    const char16_t *caption;     // the option buttons optType of both windows; translatedText("Topology", ...)
    const char16_t *reportTitle; // line 1 of the report, after the target impedance
    int resistorCount;           // R1 up to R<count>
    // The search varies R1 and this resistor; the report's records name it.
    const char16_t *secondFreeName;
    bool fixedR2;                           // the search keeps R2 at its typed value
    bool fixedR3;                           // the search keeps R3 at its typed value
    std::array<SchematicLine, 9> schematic; // lines 4 to 12 of the report
};

// clang-format off
inline constexpr std::array<Topology, kTopologyCount> kTopologies{{
    {AttType::L, OHMIX_TR16("Topology", "Ｌ型"), u" インピーダンス Ｌ型アッテネータ組み合わせリスト", 2, u"R2", false, false,
     {{{u""},
       {u" >-----R1--+----------->"},
       {u"           |"},
       {u"           R2"},
       {u"           |"},
       {u"          ---"},
       {u"          ///"},
       {u""},
       {u""}}}},
    {AttType::Pi, OHMIX_TR16("Topology", "π型"), u" インピーダンス π型アッテネータ組み合わせリスト", 3, u"R2", false, true,
     {{{u""},
       {u" >-----+---R1--+------->"},
       {u"       |       |"},
       {u"       R2      R3"},
       {u"       |       |"},
       {u"      ---     ---"},
       {u"      ///     ///   (R3 = ", ShownValue::R3},
       {u""},
       {u""}}}},
    {AttType::T, OHMIX_TR16("Topology", "Ｔ型"), u" インピーダンス Ｔ型アッテネータ組み合わせリスト", 3, u"R3", true, false,
     {{{u""},
       {u" >-----R1--+---R2----->"},
       {u"           |"},
       {u"           R3"},
       {u"           |"},
       {u"          ---"},
       {u"          ///       (R2 = ", ShownValue::R2},
       {u""},
       {u""}}}},
    {AttType::BridgedT, OHMIX_TR16("Topology", "BT型"), u" インピーダンス ブリッジＴ型アッテネータ組み合わせリスト", 4, u"R4", true, true,
     {{{u"    +------R1-----+"},
       {u"    |             |"},
       {u" >--+--R2--+--R3--+--->"},
       {u"           |"},
       {u"           R4"},
       {u"           |"},
       {u"          ---       (R2 = ", ShownValue::R2},
       {u"          ///       (R3 = ", ShownValue::R3},
       {u""}}}},
}};
// clang-format on

// The record of `type`. A number outside 0 to 3 is no topology; it reads as
// the L pad rather than past the end of the table.
constexpr const Topology &topology(AttType type)
{
    const auto index = static_cast<std::size_t>(type);
    return kTopologies[index < kTopologyCount ? index : 0];
}

namespace topology_detail {

constexpr bool indexedByType()
{
    for (std::size_t i = 0; i < kTopologyCount; ++i) {
        if (static_cast<std::size_t>(kTopologies[i].type) != i)
            return false;
    }
    return true;
}

// The report shows the values of exactly the resistors the search keeps
// fixed.
constexpr bool schematicsShowTheFixedValues()
{
    for (const Topology &t : kTopologies) {
        bool showsR2 = false;
        bool showsR3 = false;
        for (const SchematicLine &line : t.schematic) {
            showsR2 = showsR2 || line.value == ShownValue::R2;
            showsR3 = showsR3 || line.value == ShownValue::R3;
        }
        if (showsR2 != t.fixedR2 || showsR3 != t.fixedR3)
            return false;
    }
    return true;
}

} // namespace topology_detail

static_assert(topology_detail::indexedByType(), "kTopologies is indexed by AttType");
static_assert(topology_detail::schematicsShowTheFixedValues(), "a schematic shows the fixed values");
