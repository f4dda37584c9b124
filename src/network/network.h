// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// Analysis and design of the four attenuator pads. The analysis exists in two
// forms: on texts, as the Calc button and the labels need it, and on ohms,
// inline, for the combination search's inner loop. Both compute bit for bit
// the same values.

#include "network/pad.h"
#include "network/topology.h"
#include "text/translation.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cmath>
#include <optional>
#include <vector>

// The four figures of an analysis, indexed by CalcIndex. All 0 when refused.
// With an open circuit (an infinite value) an impedance can be infinite and
// the ratio 0 (dB -inf), or NaN where the output node is left floating.
using CalcResult = std::array<double, 4>;

// The places of the four figures in a CalcResult.
namespace CalcIndex {
inline constexpr std::size_t Ratio = 0; // Vout/Vin
inline constexpr std::size_t DB = 1;    // the ratio in dB, negative for attenuation
inline constexpr std::size_t Zin = 2;   // input impedance, ohms
inline constexpr std::size_t Zout = 3;  // output impedance, ohms
} // namespace CalcIndex

// The texts an analysis shows, in the order the window writes them:
// lblZin, lblZout, lblLevel, lbldB, or only lblMsg when the inputs are
// refused. A label without a text is left as it is.
struct CalcDisplay
{
    std::optional<QString> lblZin;
    std::optional<QString> lblZout;
    std::optional<QString> lblLevel;
    std::optional<QString> lbldB;
    std::optional<QString> lblMsg;
};

// Shown in the interface language: translatedText("Network", kCheckValuesMessage).
inline constexpr const char16_t *kCheckValuesMessage =
    OHMIX_TR16("Network", "抵抗値と入出力インピーダンス値を確認して下さい。");

// Text forms: each text read with ValOhm (Z first). A text that fails the
// conversion, or a value not above 0, gives the check message and zeros. An
// infinite value ("1e308K") is analysed as an open circuit; for finite values
// the result is the ohm form's, bit for bit. The display follows displayOf.
CalcResult calcL(const QString &r1, const QString &r2, const QString &z, CalcDisplay *display = nullptr);
CalcResult calcPI(const QString &r1, const QString &r2, const QString &r3, const QString &z,
                  CalcDisplay *display = nullptr);
CalcResult calcT(const QString &r1, const QString &r2, const QString &r3, const QString &z,
                 CalcDisplay *display = nullptr);
CalcResult calcBT(const QString &r1, const QString &r2, const QString &r3, const QString &r4, const QString &z,
                  CalcDisplay *display = nullptr);

// The text form of `type` on the texts of R1 to R4 as the main window holds
// them: the topology's resistors (its resistorCount) are read, the others
// ignored. A number outside 0 to 3 analyses nothing: zeros, and the display
// is left as it is.
CalcResult calcPad(AttType type, const std::array<QString, 4> &r, const QString &z, CalcDisplay *display = nullptr);

// The same on a pad read already: its positions' combined values,
// terminated on both ports in its source impedance. A value not above 0
// gives the check message, an infinite one an open circuit; bit for bit the
// text form's result for the texts of these values.
CalcResult calcPad(const Pad &pad, CalcDisplay *display = nullptr);

// The display texts of a result (Trunc3 of the impedances, Trunc7 of ratio
// and dB), as calc* writes them; used where a result is shown later. A
// refused (all-zero) result, one whose ratio is not above 0 and one with an
// entry that is not finite give the check message alone, as calc* does.
CalcDisplay displayOf(const CalcResult &result);

// Ohm forms, for the search: values not above 0 give all zeros. Finite
// values only: the search's checks keep infinite ones out, and the text forms
// analyse an open circuit apart, so the pair loop pays nothing for it.
// Inline because the search calls them for every pair it tries. Each formula
// is evaluated exactly in the order written (the build forbids contraction),
// so the search and the Calc button see the same bits.
namespace ohmix_detail {

// Parallel value, always as 1 / (1/a + 1/b).
inline double parallel(double a, double b)
{
    return 1 / (1 / a + 1 / b);
}

// ln 10 rounded to double: a literal, so that no build folds std::log(10)
// differently from another.
inline constexpr double kLn10 = 2.302585092994045684017991454684364208;

// Fills ratio and dB; ratio = m / (m + series element).
inline void setRatio(CalcResult &result, double ratio)
{
    result[CalcIndex::Ratio] = ratio;
    result[CalcIndex::DB] = (std::log(ratio) * 20) / kLn10;
}

} // namespace ohmix_detail

// L: R1 series, R2 across the output.
inline CalcResult analyseL(double r1, double r2, double z)
{
    using namespace ohmix_detail;
    CalcResult result{0, 0, 0, 0};
    if (!(z > 0) || !(r1 > 0) || !(r2 > 0))
        return result;
    result[CalcIndex::Zin] = r1 + parallel(z, r2);
    result[CalcIndex::Zout] = parallel(z + r1, r2);
    const double h = parallel(z, r2);
    setRatio(result, h / (h + r1));
    return result;
}

// π: R1 series, R2 across the input, R3 across the output.
inline CalcResult analysePI(double r1, double r2, double r3, double z)
{
    using namespace ohmix_detail;
    CalcResult result{0, 0, 0, 0};
    if (!(z > 0) || !(r1 > 0) || !(r2 > 0) || !(r3 > 0))
        return result;
    result[CalcIndex::Zin] = parallel(r1 + parallel(z, r3), r2);
    result[CalcIndex::Zout] = parallel(r1 + parallel(z, r2), r3);
    const double m = parallel(z, r3);
    setRatio(result, m / (m + r1));
    return result;
}

// T: R1 input arm, R2 output arm, R3 from the middle to ground.
inline CalcResult analyseT(double r1, double r2, double r3, double z)
{
    using namespace ohmix_detail;
    CalcResult result{0, 0, 0, 0};
    if (!(z > 0) || !(r1 > 0) || !(r2 > 0) || !(r3 > 0))
        return result;
    result[CalcIndex::Zin] = r1 + parallel(z + r2, r3);
    result[CalcIndex::Zout] = r2 + parallel(z + r1, r3);
    // Star to delta: S = R3·R1 + R2·R1 + R3·R2; the series element is S/R3
    // (the arm opposite it), the output shunt S/R1. The input shunt sits
    // across the ideal source and does not change the ratio.
    const double s = r3 * r1 + r2 * r1 + r3 * r2;
    const double a = s / r3;
    const double b = s / r1;
    const double m = parallel(z, b);
    setRatio(result, m / (m + a));
    return result;
}

// Bridged-T: R2 input arm, R3 output arm, R4 middle to ground, R1 bridging.
inline CalcResult analyseBT(double r1, double r2, double r3, double r4, double z)
{
    using namespace ohmix_detail;
    CalcResult result{0, 0, 0, 0};
    if (!(z > 0) || !(r1 > 0) || !(r2 > 0) || !(r3 > 0) || !(r4 > 0))
        return result;
    // Star R2, R3, R4 to delta: S = R4·R2 + R3·R2 + R4·R3; input shunt S/R3,
    // output shunt S/R2, series S/R4, which R1 bridges.
    const double s = r4 * r2 + r3 * r2 + r4 * r3;
    const double a = s / r3;
    const double b = s / r2;
    const double c = s / r4;
    const double rs = parallel(c, r1);
    result[CalcIndex::Zin] = parallel(rs + parallel(z, b), a);
    result[CalcIndex::Zout] = parallel(rs + parallel(z, a), b);
    const double m = parallel(z, b);
    setRatio(result, m / (m + rs));
    return result;
}

// Matched pad of `type` for impedance text z and gain text g (dB, below 0):
// the texts R1.. as far as the topology has them (StrOhm). Fails where the
// gain is so close to 0 that a divisor becomes 0 in double arithmetic.
std::optional<QStringList> designPad(AttType type, const QString &z, const QString &g);

// The designed values behind designPad's texts, in ohms, unrounded (the
// texts cut a kilo value to 5 characters: 10434.578… shows as "10.43KΩ").
std::optional<std::vector<double>> designValues(AttType type, const QString &z, const QString &g);

// The same in `form`: a balanced form's split positions each at half the
// single-ended value (padInForm), the texts StrOhm of those.
std::optional<std::vector<double>> designValues(AttType type, PadForm form, const QString &z, const QString &g);
std::optional<QStringList> designPad(AttType type, PadForm form, const QString &z, const QString &g);
