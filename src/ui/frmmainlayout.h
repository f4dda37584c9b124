#pragma once

// The main window's layout as data: where every control stands, how each
// topology places and colours the resistor and terminal fields, and which
// fields each topology keeps equal. Places and sizes are in twips
// (1/1440 inch, 15 twips a pixel at 96 dpi), relative to the window's client
// area or to the frame that holds the control.

#include <array>
#include <cstddef>

namespace frmMainLayout {

inline constexpr int kWindowWidth = 6165;
inline constexpr int kWindowHeight = 8745;

// The picture behind the fields, in pixels at 96 dpi.
inline constexpr int kPictureWidth = 380;
inline constexpr int kPictureHeight = 197;

struct Place
{
    const char *name; // object name of the control
    int left, top, width, height;
};

// The controls that chgType never moves. Each place is inside the control's
// parent: the window, fraTypeSelect, Frame1 or fraAutoParam.
// clang-format off
inline constexpr Place kPlaces[] = {
    {"Label4", 120, 0, 6135, 375},
    {"imgBase", 120, 120, 5700, 2955},
    {"btnFirst", 4320, 240, 1695, 375},
    {"Label5", 240, 720, 975, 255},
    {"Label6", 4680, 720, 975, 255},
    {"txtZin", 120, 960, 975, 270},
    {"txtZout", 4560, 960, 975, 270},
    {"txtR1", 2280, 600, 975, 270},
    {"txtR2", 2280, 960, 975, 270},
    {"txtR3", 2280, 1320, 975, 270},
    {"txtR4", 2280, 1680, 975, 270},
    {"fraTypeSelect", 120, 1920, 1215, 1335},
    {"optType(0)", 240, 240, 855, 255},
    {"optType(1)", 240, 480, 855, 255},
    {"optType(2)", 240, 720, 855, 255},
    {"optType(3)", 240, 960, 855, 255},
    {"chkCopyZ", 4080, 2160, 1575, 255},
    {"btnCalc", 4440, 2520, 975, 375},
    {"btnClear", 5400, 2520, 615, 375},
    {"Label7", 3600, 3000, 2415, 1095},
    {"Label1", 3600, 3120, 855, 255},
    {"lblZin", 4680, 3120, 1335, 255},
    {"Label2", 3600, 3360, 855, 255},
    {"lblZout", 4680, 3360, 1335, 255},
    {"Label3", 3600, 3600, 855, 255},
    {"lbldB", 4680, 3600, 1335, 255},
    {"Label12", 3600, 3840, 855, 255},
    {"lblLevel", 4680, 3840, 1335, 255},
    {"Frame1", 120, 3600, 1335, 615},
    {"optStep(0)", 0, 0, 975, 255},
    {"optStep(1)", 0, 240, 1935, 255},
    {"fraAutoParam", 120, 4200, 5895, 3855},
    {"Label9(0)", 240, 360, 1215, 255},
    {"Label9(1)", 1680, 360, 1215, 255},
    {"Label9(2)", 3000, 360, 1215, 255},
    {"lblZtgt", 4320, 360, 1215, 255},
    {"Label13", 240, 360, 1815, 255},
    {"Label10(0)", 120, 600, 255, 255},
    {"txtFrom", 240, 600, 855, 270},
    {"Label11", 1200, 600, 375, 255},
    {"Label10(1)", 1560, 600, 255, 255},
    {"txtTo", 1680, 600, 855, 270},
    {"txtStep", 3000, 600, 855, 270},
    {"txtZtgt", 4320, 600, 855, 270},
    {"txtTargetDB", 240, 600, 3615, 270},
    {"Label9(3)", 240, 960, 1215, 255},
    {"Label9(4)", 1680, 960, 1215, 255},
    {"Label9(5)", 3000, 960, 1215, 255},
    {"Label9(6)", 4320, 960, 1215, 255},
    {"Label8(0)", 0, 1250, 255, 255},
    {"txtDiffPer", 240, 1200, 855, 270},
    {"Label8(1)", 1440, 1250, 255, 255},
    {"txtZPer", 1680, 1200, 855, 270},
    {"txtMinRes", 3000, 1200, 855, 270},
    {"txtMaxRes", 4320, 1200, 855, 270},
    {"Label9(7)", 240, 1560, 1575, 255},
    {"cboResisters", 240, 1800, 3495, 300},
    {"Label9(8)", 240, 2160, 1575, 255},
    {"chkAddRes(0)", 285, 2400, 255, 255},
    {"chkAddRes(1)", 285, 2760, 255, 255},
    {"chkAddRes(2)", 285, 3120, 255, 255},
    {"chkAddRes(3)", 285, 3480, 255, 255},
    {"txtAddRes(0)", 480, 2400, 3495, 270},
    {"txtAddRes(1)", 480, 2760, 3495, 270},
    {"txtAddRes(2)", 480, 3120, 3495, 270},
    {"txtAddRes(3)", 480, 3480, 3495, 270},
    {"btnAutoCalc", 4080, 3360, 1095, 375},
    {"btnBreak", 5160, 3360, 615, 375},
    {"lblMsg", 120, 8160, 5175, 495},
    {"btnExit", 5280, 8280, 615, 375},
};
// clang-format on

// The fields whose place or colour depends on the topology. The order is
// that of the linked-copy table's rows below.
enum class TypeField : int { Zin, Zout, R1, R2, R3, R4, Ztgt };
inline constexpr std::size_t kTypeFieldCount = 7;

enum class Shown { At, Hidden, InPlace }; // InPlace: colour only (txtZtgt)

struct FieldLayout
{
    Shown shown;
    int left, top;
    bool lightBlue; // the common values that linked copying keeps equal
};

inline constexpr FieldLayout whiteAt(int left, int top)
{
    return {Shown::At, left, top, false};
}
inline constexpr FieldLayout blueAt(int left, int top)
{
    return {Shown::At, left, top, true};
}
inline constexpr FieldLayout kHidden{Shown::Hidden, 0, 0, false};
inline constexpr FieldLayout kWhiteInPlace{Shown::InPlace, 0, 0, false};
inline constexpr FieldLayout kBlueInPlace{Shown::InPlace, 0, 0, true};

// kTypeLayout[type][field], fields in TypeField order.
inline constexpr std::array<std::array<FieldLayout, kTypeFieldCount>, 4> kTypeLayout{{
    // L
    {whiteAt(120, 960), whiteAt(4560, 960), whiteAt(1680, 960), whiteAt(2280, 1680), kHidden, kHidden, kWhiteInPlace},
    // pi
    {whiteAt(120, 960), whiteAt(4560, 960), whiteAt(2280, 960), blueAt(1320, 1680), blueAt(3240, 1680), kHidden,
     kWhiteInPlace},
    // T
    {whiteAt(120, 960), whiteAt(4560, 960), blueAt(1560, 960), blueAt(3120, 960), whiteAt(2280, 1680), kHidden,
     kWhiteInPlace},
    // bridged-T
    {blueAt(120, 960), whiteAt(4560, 960), whiteAt(2280, 360), blueAt(1680, 960), blueAt(2880, 960),
     whiteAt(2280, 1680), kBlueInPlace},
}};

// A short list of fields, in the order the copies are made.
struct FieldList
{
    std::size_t count = 0;
    std::array<TypeField, 4> fields{};
};

struct Copy
{
    TypeField to, from;
};

struct CopyList
{
    std::size_t count = 0;
    std::array<Copy, 3> copies{};
};

// The copies chgType makes when it applies a topology, copying on or off.
inline constexpr std::array<CopyList, 4> kTypeCopies{{
    {0, {}},
    {1, {{{TypeField::R3, TypeField::R2}}}},
    {1, {{{TypeField::R2, TypeField::R1}}}},
    {3, {{{TypeField::Zin, TypeField::Ztgt}, {TypeField::R2, TypeField::Ztgt}, {TypeField::R3, TypeField::Ztgt}}}},
}};

// kLinks[field][type]: where a change of `field` is copied while chkCopyZ is
// ticked. Zout and R4 have no change reaction.
inline constexpr FieldList kNone{};
inline constexpr std::array<std::array<FieldList, 4>, kTypeFieldCount> kLinks{{
    // Zin
    {{{1, {TypeField::Zout}},
      {1, {TypeField::Zout}},
      {1, {TypeField::Zout}},
      {4, {TypeField::R2, TypeField::R3, TypeField::Ztgt, TypeField::Zout}}}},
    // Zout
    {{kNone, kNone, kNone, kNone}},
    // R1
    {{kNone, kNone, {1, {TypeField::R2}}, kNone}},
    // R2
    {{kNone, {1, {TypeField::R3}}, {1, {TypeField::R1}}, {3, {TypeField::R3, TypeField::Zin, TypeField::Ztgt}}}},
    // R3
    {{kNone, {1, {TypeField::R2}}, kNone, {3, {TypeField::R2, TypeField::Zin, TypeField::Ztgt}}}},
    // R4
    {{kNone, kNone, kNone, kNone}},
    // Ztgt
    {{kNone, kNone, kNone, {3, {TypeField::R2, TypeField::R3, TypeField::Zin}}}},
}};

} // namespace frmMainLayout
