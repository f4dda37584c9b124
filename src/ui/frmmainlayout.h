// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The main window's form as data: every control with its caption and place,
// and how each topology places and colours the resistor and terminal fields.
// Which fields each topology copies and keeps equal is a rule of the core
// (fields/padfields.h). Places are in twips, relative to the window's
// client area or to the frame that holds the control.

#include "fields/padfields.h"
#include "ui/form.h"

#include <array>
#include <cstddef>

namespace frmMainLayout {

inline constexpr int kWindowWidth = 6165;
inline constexpr int kWindowHeight = 8745;

// The picture behind the fields, in pixels at 96 dpi.
inline constexpr int kPictureWidth = 380;
inline constexpr int kPictureHeight = 197;

using enum ControlKind;

inline constexpr Qt::Alignment kTopLeft = Qt::AlignLeft | Qt::AlignTop;
inline constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;
inline constexpr const char *kTypeFrame = "fraTypeSelect";
inline constexpr const char *kStepFrame = "Frame1";
inline constexpr const char *kSearchFrame = "fraAutoParam";
inline constexpr const char16_t *kCopyTip =
    OHMIX_TR16("frmMain", "Ｚｉｎ→Ｚｏｕｔ，π型Ｒ２→Ｒ３,Ｔ型Ｒ１→Ｒ２,BT型Ｒ２→Ｒ３");
inline constexpr const char16_t *kAddResTip =
    OHMIX_TR16("frmMain", "使用候補の抵抗値に追加したい数値をカンマ区切りで列挙します");

// Every control of the window, from the bottom up: the picture lies under
// everything and the labels under the fields. The text fields, check boxes
// and options take their initial values from the settings key table, and
// chgType moves the resistor fields from the places given here.
// clang-format off
inline constexpr FormControl kControls[] = {
    {"imgBase", Label, nullptr, nullptr, {120, 120, 5700, 2955}, kTopLeft},
    {"Label4", Label, nullptr, OHMIX_TR16("frmMain", "※水色の入力欄は共通項目のため　「計算時にコピー」　チェック時連動です"),
     {120, 0, 6135, 375}, kTopLeft},
    {"Label7", Label, nullptr, nullptr, {3600, 3000, 2415, 1095}},
    {"Label5", Label, nullptr, u"Z-input", {240, 720, 975, 255}},
    {"Label6", Label, nullptr, u"Z-output", {4680, 720, 975, 255}},
    {"Label1", Label, nullptr, OHMIX_TR16("frmMain", "入力Ｚ(Ω)"), {3600, 3120, 855, 255}, kRight},
    {"lblZin", Label, nullptr, nullptr, {4680, 3120, 1335, 255}},
    {"Label2", Label, nullptr, OHMIX_TR16("frmMain", "出力Ｚ(Ω)"), {3600, 3360, 855, 255}, kRight},
    {"lblZout", Label, nullptr, nullptr, {4680, 3360, 1335, 255}},
    {"Label3", Label, nullptr, OHMIX_TR16("frmMain", "減衰(dB)"), {3600, 3600, 855, 255}, kRight},
    {"lbldB", Label, nullptr, nullptr, {4680, 3600, 1335, 255}},
    {"Label12", Label, nullptr, OHMIX_TR16("frmMain", "電圧比"), {3600, 3840, 855, 255}, kRight},
    {"lblLevel", Label, nullptr, nullptr, {4680, 3840, 1335, 255}},
    {"lblMsg", Label, nullptr, nullptr, {120, 8160, 5175, 495}, kTopLeft},
    {"txtZin", Text, nullptr, nullptr, {120, 960, 975, 270}},
    {"txtR1", Text, nullptr, nullptr, {2280, 600, 975, 270}},
    {"txtR2", Text, nullptr, nullptr, {2280, 960, 975, 270}},
    {"txtR3", Text, nullptr, nullptr, {2280, 1320, 975, 270}},
    {"txtR4", Text, nullptr, nullptr, {2280, 1680, 975, 270}},
    {"txtZout", Text, nullptr, nullptr, {4560, 960, 975, 270}},
    {"btnFirst", Button, nullptr, OHMIX_TR16("frmMain", "初期入力に戻る"), {4320, 240, 1695, 375}},
    {"fraTypeSelect", Frame, nullptr, u"ATT-TYPE", {120, 1920, 1215, 1335}},
    {"optType(0)", Option, kTypeFrame, kTypeCaptions[0], {240, 240, 855, 255}},
    {"optType(1)", Option, kTypeFrame, kTypeCaptions[1], {240, 480, 855, 255}},
    {"optType(2)", Option, kTypeFrame, kTypeCaptions[2], {240, 720, 855, 255}},
    {"optType(3)", Option, kTypeFrame, kTypeCaptions[3], {240, 960, 855, 255}},
    // In the free space under the topology options.
    {"chkBalanced", Check, nullptr, OHMIX_TR16("frmMain", "平衡型"), {240, 3300, 1215, 255}},
    {"chkCopyZ", Check, nullptr, OHMIX_TR16("frmMain", "計算時にコピー"), {4080, 2160, 1575, 255}, {}, kCopyTip},
    {"btnCalc", Button, nullptr, OHMIX_TR16("frmMain", "計算"), {4440, 2520, 975, 375}},
    {"btnClear", Button, nullptr, OHMIX_TR16("frmMain", "消去"), {5400, 2520, 615, 375}},
    {"Frame1", Panel, nullptr, nullptr, {120, 3600, 1335, 615}},
    {"optStep(0)", Option, kStepFrame, OHMIX_TR16("frmMain", "定間隔"), {0, 0, 975, 255}},
    {"optStep(1)", Option, kStepFrame, OHMIX_TR16("frmMain", "dB直接指定"), {0, 240, 1935, 255}},
    {"fraAutoParam", Frame, nullptr, OHMIX_TR16("frmMain", "定インピーダンスパラメータ自動算出"), {120, 4200, 5895, 3855}},
    {"Label9(0)", Label, kSearchFrame, OHMIX_TR16("frmMain", "開始(dB)"), {240, 360, 1215, 255}},
    {"Label9(1)", Label, kSearchFrame, OHMIX_TR16("frmMain", "終了(dB)"), {1680, 360, 1215, 255}},
    {"Label9(2)", Label, kSearchFrame, OHMIX_TR16("frmMain", "ステップ(dB)"), {3000, 360, 1215, 255}},
    {"Label9(3)", Label, kSearchFrame, OHMIX_TR16("frmMain", "dB許容誤差(%)"), {240, 960, 1215, 255}},
    {"Label9(4)", Label, kSearchFrame, OHMIX_TR16("frmMain", "Z許容誤差(%)"), {1680, 960, 1215, 255}},
    {"Label9(5)", Label, kSearchFrame, OHMIX_TR16("frmMain", "最小抵抗(Ω)"), {3000, 960, 1215, 255}},
    {"Label9(6)", Label, kSearchFrame, OHMIX_TR16("frmMain", "最大抵抗(Ω)"), {4320, 960, 1215, 255}},
    {"Label9(7)", Label, kSearchFrame, OHMIX_TR16("frmMain", "使用抵抗種選択"), {240, 1560, 1575, 255}},
    {"Label9(8)", Label, kSearchFrame, OHMIX_TR16("frmMain", "使用抵抗種追加"), {240, 2160, 1575, 255}},
    {"lblZtgt", Label, kSearchFrame, OHMIX_TR16("frmMain", "目標出力Z(Ω)"), {4320, 360, 1215, 255}},
    {"Label13", Label, kSearchFrame, OHMIX_TR16("frmMain", "算出dB(カンマ区切り)"), {240, 360, 1815, 255}},
    {"Label10(0)", Label, kSearchFrame, u"-", {120, 600, 255, 255}},
    {"Label11", Label, kSearchFrame, u"～", {1200, 600, 375, 255}},
    {"Label10(1)", Label, kSearchFrame, u"-", {1560, 600, 255, 255}},
    {"Label8(0)", Label, kSearchFrame, u"±", {0, 1250, 255, 255}, kRight},
    {"Label8(1)", Label, kSearchFrame, u"±", {1440, 1250, 255, 255}, kRight},
    {"txtFrom", Text, kSearchFrame, nullptr, {240, 600, 855, 270}},
    {"txtTo", Text, kSearchFrame, nullptr, {1680, 600, 855, 270}},
    {"txtStep", Text, kSearchFrame, nullptr, {3000, 600, 855, 270}},
    {"txtZtgt", Text, kSearchFrame, nullptr, {4320, 600, 855, 270}},
    {"txtTargetDB", Text, kSearchFrame, nullptr, {240, 600, 3615, 270}},
    {"txtDiffPer", Text, kSearchFrame, nullptr, {240, 1200, 855, 270}},
    {"txtZPer", Text, kSearchFrame, nullptr, {1680, 1200, 855, 270}},
    {"txtMinRes", Text, kSearchFrame, nullptr, {3000, 1200, 855, 270}},
    {"txtMaxRes", Text, kSearchFrame, nullptr, {4320, 1200, 855, 270}},
    {"cboResisters", List, kSearchFrame, nullptr, {240, 1800, 3495, 300}},
    {"chkAddRes(0)", Check, kSearchFrame, nullptr, {285, 2400, 255, 255}},
    {"txtAddRes(0)", Text, kSearchFrame, nullptr, {480, 2400, 3495, 270}, {}, kAddResTip},
    {"chkAddRes(1)", Check, kSearchFrame, nullptr, {285, 2760, 255, 255}},
    {"txtAddRes(1)", Text, kSearchFrame, nullptr, {480, 2760, 3495, 270}, {}, kAddResTip},
    {"chkAddRes(2)", Check, kSearchFrame, nullptr, {285, 3120, 255, 255}},
    {"txtAddRes(2)", Text, kSearchFrame, nullptr, {480, 3120, 3495, 270}, {}, kAddResTip},
    {"chkAddRes(3)", Check, kSearchFrame, nullptr, {285, 3480, 255, 255}},
    {"txtAddRes(3)", Text, kSearchFrame, nullptr, {480, 3480, 3495, 270}, {}, kAddResTip},
    {"btnAutoCalc", Button, kSearchFrame, OHMIX_TR16("frmMain", "自動計算"), {4080, 3360, 1095, 375}},
    {"btnBreak", Button, kSearchFrame, OHMIX_TR16("frmMain", "中断"), {5160, 3360, 615, 375}},
    {"btnExit", Button, nullptr, OHMIX_TR16("frmMain", "終了"), {5280, 8280, 615, 375}},
};
// clang-format on

// The fields whose place or colour depends on the topology are the pad
// fields of the core (fields/padfields.h), whose copy tables it holds too.
inline constexpr std::size_t kTypeFieldCount = kPadFieldCount;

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

// kTypeLayout[type][field], fields in PadField order.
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

} // namespace frmMainLayout
