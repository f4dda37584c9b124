// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// What distinguishes the four topologies, as data: one record per AttType.
// The option captions, the report's title and schematic, the names programs
// read and write, the names of the resistors the search varies and which
// ones it keeps at their typed values, and the wiring (which resistor sits
// between which nodes) are read from here; a figure, a netlist or a front
// end that needs one of them reads the record instead of switching on the
// type. Only the closed formulas (network.h, designPad) and the pair loop of
// the search, which binds them at compile time for speed, are written per
// topology.
//
// The wiring:
// - Node: ground, the input and output ports and the inner nodes; kNodeNames
//   are their names in a netlist.
// - Wire: one branch of a resistor position (R1 = position 0) between two
//   nodes. A position may have several wires: the balanced form puts one
//   part of each series position in each line, so its typed value is the
//   value of each of those parts, and keeps the positions between the lines
//   as one part. A form is a Wiring, data in the record, never a new switch.
// - Wiring::inReturn, outReturn: the second terminal of each port. Ground
//   for the single-ended form; the balanced form floats, its ports are the
//   two lines' nodes (in, inn) and (out, outn), and a solver takes inn as
//   its reference.
// - wiring(type, form): the wires of a form. The nodal solver
//   (nodalsolver.h) stamps each position's combined value on its wires; the
//   physical parts (wiring.h) expand two-part positions into their parts
//   with inner nodes, for the netlist and every export.

#include "text/translation.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>

enum class AttType : int { L = 0, Pi = 1, T = 2, BridgedT = 3 };

inline constexpr std::size_t kTopologyCount = 4;

// How a pad is built around its positions: single-ended (the line and
// ground) or balanced (two lines, the series positions split between them).
enum class PadForm : std::uint8_t { Single = 0, Balanced = 1 };
inline constexpr std::size_t kFormCount = 2;

// The nodes of a pad: ground, the ports, the middle of T and bridged-T; the
// second line's ports and middle for the balanced form.
enum class Node : std::uint8_t { Ground = 0, In = 1, Out = 2, Mid = 3, InN = 4, OutN = 5, MidN = 6 };
inline constexpr std::size_t kNodeCount = 7;

// A node's name in a SPICE netlist, indexed by Node.
inline constexpr std::array<const char *, kNodeCount> kNodeNames{"0", "in", "out", "mid", "inn", "outn", "midn"};

// The most resistor positions of any topology, and the most wires of any
// form.
inline constexpr int kMaxPositions = 4;
inline constexpr int kMaxWires = 8;

// One branch of position `position` (0 = R1) between nodes a and b.
struct Wire
{
    int position = 0;
    Node a = Node::Ground;
    Node b = Node::Ground;
};

// The wires of one form of a topology, in position order.
struct Wiring
{
    int count = 0;
    std::array<Wire, kMaxWires> wires{};
    Node inReturn = Node::Ground;
    Node outReturn = Node::Ground;
};


// A resistor whose typed value a schematic line of the report shows.
enum class ShownValue { None, R2, R3 };

// One line of the report's schematic: the drawing, then, for a fixed
// resistor, its value and ")" (the drawing ends in "(R2 = ").
struct SchematicLine
{
    const char16_t *text;
    ShownValue value = ShownValue::None;
};

// What the balanced form of a topology is called.
struct BalancedNames
{
    const char *name;            // what programs read and write: "u", "o", "h", "bh"
    const char *englishName;     // in the console program's messages
    const char16_t *reportTitle; // line 1 of the report of a balanced search
    std::array<SchematicLine, 9> schematic;
    const char16_t *caption; // in the windows, beside Topology::caption; translatedText("Topology", ...)
};

struct Topology
{
    AttType type;
    const char *name;            // what programs read and write: "l", "pi", "t", "bt"
    const char *englishName;     // in the console program's messages: "L", "pi", "T", "bridged-T"
    const char16_t *caption;     // the option buttons optType of both windows; translatedText("Topology", ...)
    const char16_t *reportTitle; // line 1 of the report, after the target impedance
    int resistorCount;           // R1 up to R<count>
    // The search varies R1 and this resistor; the report's records name it.
    const char16_t *secondFreeName;
    bool fixedR2;                           // the search keeps R2 at its typed value
    bool fixedR3;                           // the search keeps R3 at its typed value
    std::array<SchematicLine, 9> schematic; // lines 4 to 12 of the report
    Wiring single;                          // the single-ended form
    Wiring balanced;                        // the balanced form
    BalancedNames balancedNames;
};

namespace topology_detail {

constexpr Wire wire(int position, Node a, Node b)
{
    return {position, a, b};
}

} // namespace topology_detail

// clang-format off
using topology_detail::wire;
inline constexpr std::array<Topology, kTopologyCount> kTopologies{{
    {AttType::L, "l", "L", OHMIX_TR16("Topology", "Ｌ型"), u" インピーダンス Ｌ型アッテネータ組み合わせリスト", 2, u"R2", false, false,
     {{{u""},
       {u" >-----R1--+----------->"},
       {u"           |"},
       {u"           R2"},
       {u"           |"},
       {u"          ---"},
       {u"          ///"},
       {u""},
       {u""}}},
     // R1 series, R2 across the output
     {2, {{wire(0, Node::In, Node::Out), wire(1, Node::Out, Node::Ground)}}},
     // R1 in each line, R2 across the output between the lines
     {3, {{wire(0, Node::In, Node::Out), wire(0, Node::InN, Node::OutN), wire(1, Node::Out, Node::OutN)}}, Node::InN, Node::OutN},
     {"u", "U", u" インピーダンス Ｕ型アッテネータ組み合わせリスト",
      {{{u""},
        {u" >-----R1--+----------->"},
        {u"           |"},
        {u"           R2"},
        {u"           |"},
        {u" >-----R1--+----------->"},
        {u""},
        {u""},
        {u""}}}, OHMIX_TR16("Topology", "Ｕ型")}},
    {AttType::Pi, "pi", "pi", OHMIX_TR16("Topology", "π型"), u" インピーダンス π型アッテネータ組み合わせリスト", 3, u"R2", false, true,
     {{{u""},
       {u" >-----+---R1--+------->"},
       {u"       |       |"},
       {u"       R2      R3"},
       {u"       |       |"},
       {u"      ---     ---"},
       {u"      ///     ///   (R3 = ", ShownValue::R3},
       {u""},
       {u""}}},
     // R1 series, R2 across the input, R3 across the output
     {3, {{wire(0, Node::In, Node::Out), wire(1, Node::In, Node::Ground), wire(2, Node::Out, Node::Ground)}}},
     // R1 in each line, R2 and R3 across the input and the output between the lines
     {4, {{wire(0, Node::In, Node::Out), wire(0, Node::InN, Node::OutN), wire(1, Node::In, Node::InN), wire(2, Node::Out, Node::OutN)}}, Node::InN, Node::OutN},
     {"o", "O", u" インピーダンス Ｏ型アッテネータ組み合わせリスト",
      {{{u""},
        {u" >-----+---R1--+------->"},
        {u"       |       |"},
        {u"       R2      R3"},
        {u"       |       |"},
        {u" >-----+---R1--+------->   (R3 = ", ShownValue::R3},
        {u""},
        {u""},
        {u""}}}, OHMIX_TR16("Topology", "Ｏ型")}},
    {AttType::T, "t", "T", OHMIX_TR16("Topology", "Ｔ型"), u" インピーダンス Ｔ型アッテネータ組み合わせリスト", 3, u"R3", true, false,
     {{{u""},
       {u" >-----R1--+---R2----->"},
       {u"           |"},
       {u"           R3"},
       {u"           |"},
       {u"          ---"},
       {u"          ///       (R2 = ", ShownValue::R2},
       {u""},
       {u""}}},
     // R1 input arm, R2 output arm, R3 middle to ground
     {3, {{wire(0, Node::In, Node::Mid), wire(1, Node::Mid, Node::Out), wire(2, Node::Mid, Node::Ground)}}},
     // R1 and R2 the arms of each line, R3 between the lines' middles
     {5, {{wire(0, Node::In, Node::Mid), wire(0, Node::InN, Node::MidN), wire(1, Node::Mid, Node::Out), wire(1, Node::MidN, Node::OutN), wire(2, Node::Mid, Node::MidN)}}, Node::InN, Node::OutN},
     {"h", "H", u" インピーダンス Ｈ型アッテネータ組み合わせリスト",
      {{{u""},
        {u" >-----R1--+---R2----->"},
        {u"           |"},
        {u"           R3"},
        {u"           |"},
        {u" >-----R1--+---R2----->   (R2 = ", ShownValue::R2},
        {u""},
        {u""},
        {u""}}}, OHMIX_TR16("Topology", "Ｈ型")}},
    {AttType::BridgedT, "bt", "bridged-T", OHMIX_TR16("Topology", "BT型"), u" インピーダンス ブリッジＴ型アッテネータ組み合わせリスト", 4, u"R4", true, true,
     {{{u"    +------R1-----+"},
       {u"    |             |"},
       {u" >--+--R2--+--R3--+--->"},
       {u"           |"},
       {u"           R4"},
       {u"           |"},
       {u"          ---       (R2 = ", ShownValue::R2},
       {u"          ///       (R3 = ", ShownValue::R3},
       {u""}}},
     // R1 bridging, R2 input arm, R3 output arm, R4 middle to ground
     {4, {{wire(0, Node::In, Node::Out), wire(1, Node::In, Node::Mid), wire(2, Node::Mid, Node::Out), wire(3, Node::Mid, Node::Ground)}}},
     // R1 bridging and R2, R3 the arms of each line, R4 between the lines' middles
     {7, {{wire(0, Node::In, Node::Out), wire(0, Node::InN, Node::OutN), wire(1, Node::In, Node::Mid), wire(1, Node::InN, Node::MidN),
           wire(2, Node::Mid, Node::Out), wire(2, Node::MidN, Node::OutN), wire(3, Node::Mid, Node::MidN)}}, Node::InN, Node::OutN},
     {"bh", "bridged-H", u" インピーダンス ブリッジＨ型アッテネータ組み合わせリスト",
      {{{u"    +------R1-----+"},
        {u"    |             |"},
        {u" >--+--R2--+--R3--+--->"},
        {u"           |"},
        {u"           R4"},
        {u"           |"},
        {u" >--+--R2--+--R3--+--->   (R2 = ", ShownValue::R2},
        {u"    |             |"},
        {u"    +------R1-----+       (R3 = ", ShownValue::R3}}}, OHMIX_TR16("Topology", "BH型")}},
}};
// clang-format on

// A bypassed stage of a chain (a step attenuator's section switched out):
// its through path, one series branch in each line of the form (a switch's
// contact per line), as position 0 between the form's ports.
inline constexpr std::array<Wiring, kFormCount> kThroughWirings{{
    {1, {{wire(0, Node::In, Node::Out)}}},
    {2, {{wire(0, Node::In, Node::Out), wire(0, Node::InN, Node::OutN)}}, Node::InN, Node::OutN},
}};

constexpr const Wiring &throughWiring(PadForm form)
{
    return kThroughWirings[form == PadForm::Balanced ? 1 : 0];
}

// The record of `type`. A number outside 0 to 3 is no topology; it reads as
// the L pad rather than past the end of the table.
constexpr const Topology &topology(AttType type)
{
    const auto index = static_cast<std::size_t>(type);
    return kTopologies[index < kTopologyCount ? index : 0];
}

// The wires of `form` of `type`.
constexpr const Wiring &wiring(AttType type, PadForm form = PadForm::Single)
{
    return form == PadForm::Balanced ? topology(type).balanced : topology(type).single;
}

// The physical parts of one typed value at `position` (0 = R1): 2 for a
// series position of the balanced form (one in each line), else 1.
constexpr int lineCount(AttType type, PadForm form, int position)
{
    const Wiring &w = wiring(type, form);
    int n = 0;
    for (int i = 0; i < w.count; ++i)
        n += w.wires[static_cast<std::size_t>(i)].position == position ? 1 : 0;
    return n;
}

// The name programs read and write for a topology in a form: "l" .. "bt",
// "u" .. "bh".
constexpr const char *formName(AttType type, PadForm form)
{
    return form == PadForm::Balanced ? topology(type).balancedNames.name : topology(type).name;
}

// The same in the console program's messages: "L" .. "bridged-T", "U" ..
// "bridged-H".
constexpr const char *formEnglishName(AttType type, PadForm form)
{
    return form == PadForm::Balanced ? topology(type).balancedNames.englishName : topology(type).englishName;
}

// The caption of a topology in a form, for translatedText("Topology", ...):
// "Ｌ型" .. "BT型", "Ｕ型" .. "BH型".
constexpr const char16_t *formCaption(AttType type, PadForm form)
{
    return form == PadForm::Balanced ? topology(type).balancedNames.caption : topology(type).caption;
}

// The report's first line for a topology in a form.
constexpr const char16_t *formReportTitle(AttType type, PadForm form)
{
    return form == PadForm::Balanced ? topology(type).balancedNames.reportTitle : topology(type).reportTitle;
}

// The report's schematic for a topology in a form.
constexpr const std::array<SchematicLine, 9> &formSchematic(AttType type, PadForm form)
{
    return form == PadForm::Balanced ? topology(type).balancedNames.schematic : topology(type).schematic;
}

namespace topology_detail {

// Every position of a topology has a wire, the wires come in position order
// and no wire joins a node to itself.
constexpr bool wiringCoversThePositions()
{
    for (const Topology &t : kTopologies) {
      for (const Wiring *form : {&t.single, &t.balanced}) {
        const Wiring &w = *form;
        if (w.count < t.resistorCount || w.count > kMaxWires || t.resistorCount > kMaxPositions)
            return false;
        int next = 0;
        for (int i = 0; i < w.count; ++i) {
            const Wire &e = w.wires[static_cast<std::size_t>(i)];
            if (e.a == e.b || e.position < next - 1 || e.position > next || e.position >= t.resistorCount)
                return false;
            next = e.position + 1;
        }
        if (next != t.resistorCount)
            return false;
      }
    }
    return true;
}

// The balanced form splits exactly the positions that do not touch ground
// in the single-ended form, and none of its wires touches ground.
constexpr bool balancedSplitsTheSeriesPositions()
{
    for (const Topology &t : kTopologies) {
        for (int p = 0; p < t.resistorCount; ++p) {
            bool grounded = false;
            for (int i = 0; i < t.single.count; ++i) {
                const Wire &e = t.single.wires[static_cast<std::size_t>(i)];
                grounded = grounded || (e.position == p && (e.a == Node::Ground || e.b == Node::Ground));
            }
            if (lineCount(t.type, PadForm::Balanced, p) != (grounded ? 1 : 2))
                return false;
        }
        for (int i = 0; i < t.balanced.count; ++i) {
            const Wire &e = t.balanced.wires[static_cast<std::size_t>(i)];
            if (e.a == Node::Ground || e.b == Node::Ground)
                return false;
        }
    }
    return true;
}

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
        for (const auto *schematic : {&t.schematic, &t.balancedNames.schematic}) {
            bool showsR2 = false;
            bool showsR3 = false;
            for (const SchematicLine &line : *schematic) {
                showsR2 = showsR2 || line.value == ShownValue::R2;
                showsR3 = showsR3 || line.value == ShownValue::R3;
            }
            if (showsR2 != t.fixedR2 || showsR3 != t.fixedR3)
                return false;
        }
    }
    return true;
}

} // namespace topology_detail

static_assert(topology_detail::indexedByType(), "kTopologies is indexed by AttType");
static_assert(topology_detail::schematicsShowTheFixedValues(), "a schematic shows the fixed values");
static_assert(topology_detail::wiringCoversThePositions(), "every position is wired, in order");
static_assert(topology_detail::balancedSplitsTheSeriesPositions(), "the balanced form splits the series positions");
