// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "network/network.h"

#include "value/valuetext.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <vector>

namespace {

CalcDisplay refusedDisplay()
{
    CalcDisplay display;
    display.lblMsg = translatedText("Network", kCheckValuesMessage);
    return display;
}

// Converts the texts in the given order (Z first). A text that is not a
// resistance is refused like a value of 0: nothing is computed from it.
template <std::size_t N> std::optional<std::array<double, N>> convertAll(const std::array<const QString *, N> &texts)
{
    std::array<double, N> values{};
    for (std::size_t i = 0; i < N; ++i) {
        const auto ohms = ValOhm(*texts[i]);
        if (!ohms || !(*ohms > 0))
            return std::nullopt;
        values[i] = *ohms;
    }
    return values;
}

// An infinite resistance ("1e308K") is an open circuit, and an infinite Z an
// unloaded output and an unterminated input. The ohm forms are not made for
// it: their star to delta meets ∞/∞, and a ∥ ∞ comes out as 1 / (1/a + 0),
// which is a only to rounding. A pad with an open element is analysed on the
// circuit that is left, by the same formulas read with three rules:
//
// - a ∥ ∞ = a exactly: the open branch carries no current; a + ∞ = ∞.
// - The share m / (m + s) of a divider: 0 for an open s (no current reaches
//   m), 1 for an open m with s finite (no current, so no drop across s), and
//   none (NaN) for both open: the node between them floats.
// - A star with one open arm is no star: that arm's node dangles, so the
//   delta holds the other two arms in series between their nodes and is
//   open at its two other places; with two open arms it is open everywhere.
//
// So an impedance is infinite where no path is left, and the ratio is 0
// where no path reaches the output; both have no finite answer and show the
// check message (displayOf).
namespace openCircuit {

double parallel(double a, double b)
{
    if (std::isinf(a))
        return b;
    if (std::isinf(b))
        return a;
    return ohmix_detail::parallel(a, b);
}

double share(double m, double series)
{
    if (std::isinf(series))
        return std::isinf(m) ? std::numeric_limits<double>::quiet_NaN() : 0.0;
    if (std::isinf(m))
        return 1.0;
    return m / (m + series);
}

struct Delta
{
    double inGround;
    double outGround;
    double series;
};

// Star arms at the input, the output and ground. Finite: S = ground·in +
// out·in + ground·out, and each delta element is S over the arm opposite it
// (series S/ground, input shunt S/out, output shunt S/in).
Delta starToDelta(double in, double out, double ground)
{
    constexpr double kOpen = std::numeric_limits<double>::infinity();
    const int openArms = int(std::isinf(in)) + int(std::isinf(out)) + int(std::isinf(ground));
    if (openArms >= 2)
        return {kOpen, kOpen, kOpen};
    if (std::isinf(in))
        return {kOpen, out + ground, kOpen};
    if (std::isinf(out))
        return {in + ground, kOpen, kOpen};
    if (std::isinf(ground))
        return {kOpen, kOpen, in + out};
    const double s = ground * in + out * in + ground * out;
    return {s / out, s / in, s / ground};
}

CalcResult withRatio(double zin, double zout, double ratio)
{
    CalcResult result{};
    result[CalcIndex::Zin] = zin;
    result[CalcIndex::Zout] = zout;
    ohmix_detail::setRatio(result, ratio);
    return result;
}

// Zin = R1 + (Z ∥ R2), Zout = (Z + R1) ∥ R2, ratio = h / (h + R1) with
// h = Z ∥ R2. R2 open: Zin = Zout = R1 + Z, ratio Z / (Z + R1). R1 open: Zin
// ∞, Zout = R2, ratio 0. Z open: Zin = R1 + R2, Zout = R2, ratio R2 / (R2 +
// R1).
CalcResult analyseL(double r1, double r2, double z)
{
    const double h = parallel(z, r2);
    return withRatio(r1 + h, parallel(z + r1, r2), share(h, r1));
}

// Zin = (R1 + (Z ∥ R3)) ∥ R2, Zout = (R1 + (Z ∥ R2)) ∥ R3, ratio = m / (m +
// R1) with m = Z ∥ R3. R2 open: the L pad R1, R3. R3 open: Zin = (R1 + Z) ∥
// R2, Zout = R1 + (Z ∥ R2), ratio Z / (Z + R1). R1 open: Zin = R2, Zout = R3,
// ratio 0.
CalcResult analysePI(double r1, double r2, double r3, double z)
{
    return withRatio(parallel(r1 + parallel(z, r3), r2), parallel(r1 + parallel(z, r2), r3),
                     share(parallel(z, r3), r1));
}

// Zin = R1 + ((Z + R2) ∥ R3), Zout = R2 + ((Z + R1) ∥ R3); the ratio through
// the delta of the star R1, R2, R3: m = Z ∥ (S/R1), ratio = m / (m + S/R3).
// R3 open: series R1 + R2 and no shunt, Zin = Zout = R1 + R2 + Z, ratio Z /
// (Z + R1 + R2). R1 or R2 open: no series element, ratio 0, Zin or Zout ∞.
CalcResult analyseT(double r1, double r2, double r3, double z)
{
    const Delta d = starToDelta(r1, r2, r3);
    return withRatio(r1 + parallel(z + r2, r3), r2 + parallel(z + r1, r3), share(parallel(z, d.outGround), d.series));
}

// The delta of the star R2, R3, R4, its series element bridged by R1 (Rs),
// then the π formulas with input shunt A and output shunt B. R4 open: Rs =
// (R2 + R3) ∥ R1 and no shunts. R2 open: A open, B = R3 + R4, Rs = R1. R3
// open: A = R2 + R4, B open, Rs = R1. R1 open: the T pad R2, R3, R4.
CalcResult analyseBT(double r1, double r2, double r3, double r4, double z)
{
    const Delta d = starToDelta(r2, r3, r4);
    const double rs = parallel(d.series, r1);
    return withRatio(parallel(rs + parallel(z, d.outGround), d.inGround),
                     parallel(rs + parallel(z, d.inGround), d.outGround), share(parallel(z, d.outGround), rs));
}

} // namespace openCircuit

// With an open element the figures are those of the analysis formulas in
// double, a ∥ ∞ = 1 / (1/a + 0) included (so 93 ∥ ∞ is 92.999…, not 93); the
// open-circuit rules stand in only where the formulas give no number (∞/∞ in
// the star to delta, a divider whose node floats). The ratio and its dB go
// together.
CalcResult formulasOrRules(const CalcResult &formulas, const CalcResult &rules)
{
    CalcResult result = formulas;
    for (const std::size_t k : {CalcIndex::Zin, CalcIndex::Zout}) {
        if (std::isnan(formulas[k]))
            result[k] = rules[k];
    }
    if (std::isnan(formulas[CalcIndex::Ratio]) || std::isnan(formulas[CalcIndex::DB])) {
        result[CalcIndex::Ratio] = rules[CalcIndex::Ratio];
        result[CalcIndex::DB] = rules[CalcIndex::DB];
    }
    return result;
}

template <std::size_t N> bool anyOpen(const std::array<double, N> &values)
{
    for (const double v : values) {
        if (std::isinf(v))
            return true;
    }
    return false;
}

CalcResult finish(const CalcResult &result, CalcDisplay *display)
{
    if (display)
        *display = displayOf(result);
    return result;
}

CalcResult refuse(CalcDisplay *display)
{
    if (display)
        *display = refusedDisplay();
    return CalcResult{0, 0, 0, 0};
}

} // namespace

// For finite values the text forms run the ohm forms, so that the Calc
// button and the search see the same bits; an open circuit takes the
// formulas above.

CalcResult calcL(const QString &r1, const QString &r2, const QString &z, CalcDisplay *display)
{
    const auto v = convertAll<3>({&z, &r1, &r2});
    if (!v)
        return refuse(display);
    const auto [zOhms, r1Ohms, r2Ohms] = *v;
    return finish(anyOpen(*v) ? formulasOrRules(analyseL(r1Ohms, r2Ohms, zOhms),
                                                openCircuit::analyseL(r1Ohms, r2Ohms, zOhms))
                              : analyseL(r1Ohms, r2Ohms, zOhms),
                  display);
}

CalcResult calcPI(const QString &r1, const QString &r2, const QString &r3, const QString &z, CalcDisplay *display)
{
    const auto v = convertAll<4>({&z, &r1, &r2, &r3});
    if (!v)
        return refuse(display);
    const auto [zOhms, r1Ohms, r2Ohms, r3Ohms] = *v;
    return finish(anyOpen(*v) ? formulasOrRules(analysePI(r1Ohms, r2Ohms, r3Ohms, zOhms),
                                                openCircuit::analysePI(r1Ohms, r2Ohms, r3Ohms, zOhms))
                              : analysePI(r1Ohms, r2Ohms, r3Ohms, zOhms),
                  display);
}

CalcResult calcT(const QString &r1, const QString &r2, const QString &r3, const QString &z, CalcDisplay *display)
{
    const auto v = convertAll<4>({&z, &r1, &r2, &r3});
    if (!v)
        return refuse(display);
    const auto [zOhms, r1Ohms, r2Ohms, r3Ohms] = *v;
    return finish(anyOpen(*v) ? formulasOrRules(analyseT(r1Ohms, r2Ohms, r3Ohms, zOhms),
                                                openCircuit::analyseT(r1Ohms, r2Ohms, r3Ohms, zOhms))
                              : analyseT(r1Ohms, r2Ohms, r3Ohms, zOhms),
                  display);
}

CalcResult calcBT(const QString &r1, const QString &r2, const QString &r3, const QString &r4, const QString &z,
                  CalcDisplay *display)
{
    const auto v = convertAll<5>({&z, &r1, &r2, &r3, &r4});
    if (!v)
        return refuse(display);
    const auto [zOhms, r1Ohms, r2Ohms, r3Ohms, r4Ohms] = *v;
    return finish(anyOpen(*v) ? formulasOrRules(analyseBT(r1Ohms, r2Ohms, r3Ohms, r4Ohms, zOhms),
                                                openCircuit::analyseBT(r1Ohms, r2Ohms, r3Ohms, r4Ohms, zOhms))
                              : analyseBT(r1Ohms, r2Ohms, r3Ohms, r4Ohms, zOhms),
                  display);
}

namespace {

// The analysis of values read already (Z first), with the refusals and the
// open circuit of the text forms.
CalcResult analyseValues(AttType type, double z, const std::array<double, kMaxPositions> &r, CalcDisplay *display)
{
    if (static_cast<std::size_t>(type) >= kTopologyCount)
        return CalcResult{0, 0, 0, 0};
    const int count = topology(type).resistorCount;
    bool open = std::isinf(z);
    if (!(z > 0))
        return refuse(display);
    for (int i = 0; i < count; ++i) {
        const double x = r[std::size_t(i)];
        if (!(x > 0))
            return refuse(display);
        open = open || std::isinf(x);
    }
    switch (type) {
    case AttType::L:
        return finish(open ? formulasOrRules(analyseL(r[0], r[1], z), openCircuit::analyseL(r[0], r[1], z))
                           : analyseL(r[0], r[1], z),
                      display);
    case AttType::Pi:
        return finish(open ? formulasOrRules(analysePI(r[0], r[1], r[2], z), openCircuit::analysePI(r[0], r[1], r[2], z))
                           : analysePI(r[0], r[1], r[2], z),
                      display);
    case AttType::T:
        return finish(open ? formulasOrRules(analyseT(r[0], r[1], r[2], z), openCircuit::analyseT(r[0], r[1], r[2], z))
                           : analyseT(r[0], r[1], r[2], z),
                      display);
    case AttType::BridgedT:
        return finish(open ? formulasOrRules(analyseBT(r[0], r[1], r[2], r[3], z),
                                             openCircuit::analyseBT(r[0], r[1], r[2], r[3], z))
                           : analyseBT(r[0], r[1], r[2], r[3], z),
                      display);
    }
    return CalcResult{0, 0, 0, 0};
}

} // namespace

// The routines differ in how many texts they take; read, the texts are
// analysed as values.
CalcResult calcPad(AttType type, const std::array<QString, 4> &r, const QString &z, CalcDisplay *display)
{
    if (static_cast<std::size_t>(type) >= kTopologyCount)
        return CalcResult{0, 0, 0, 0};
    const int count = topology(type).resistorCount;
    const auto zOhms = ValOhm(z);
    if (!zOhms)
        return refuse(display);
    std::array<double, kMaxPositions> values{};
    for (int i = 0; i < count; ++i) {
        const auto ohms = ValOhm(r[std::size_t(i)]);
        if (!ohms)
            return refuse(display);
        values[std::size_t(i)] = *ohms;
    }
    return analyseValues(type, *zOhms, values, display);
}

CalcResult calcPad(const Pad &pad, CalcDisplay *display)
{
    return analyseValues(pad.type, pad.ends.source, pad.equivalentValues(), display);
}

CalcDisplay displayOf(const CalcResult &result)
{
    // A zero ratio is the mark of a refused record. Positive values whose
    // formulas leave the doubles (a subnormal impedance, star products that
    // underflow) give a ratio of 0 or NaN as well, and an open circuit gives
    // a ratio of 0 (dB -inf) or an infinite impedance: nothing worth showing.
    const bool finite = std::all_of(result.begin(), result.end(), [](double x) { return std::isfinite(x); });
    if (!(result[CalcIndex::Ratio] > 0) || !finite)
        return refusedDisplay();
    CalcDisplay display;
    display.lblZin = Trunc3(result[CalcIndex::Zin]);
    display.lblZout = Trunc3(result[CalcIndex::Zout]);
    display.lblLevel = Trunc7(result[CalcIndex::Ratio]);
    display.lbldB = Trunc7(result[CalcIndex::DB]);
    return display;
}

std::optional<std::vector<double>> designValues(AttType type, const QString &z, const QString &g)
{
    const auto zOhms = ValOhm(z);
    if (!zOhms)
        return std::nullopt;
    const double Z = *zOhms;
    const double G = LeadingNumber(g);

    // K = Vout/Vin, N = 1/K; the matched-pad formulas divide by 1 - K (L)
    // and by N - 1 (π, bridged-T) or N² - 1 (T). A gain within a few 1e-16
    // dB of 0 makes them exactly 0 in doubles, so such a gain has no pad.
    const double K = std::pow(10.0, G / 20);
    const double Rp = (K * Z) / (1 - K);
    const double N = std::pow(10.0, (G * -1) / 20);
    const double N2 = N * N;

    std::vector<double> values;
    switch (type) {
    case AttType::L:
        if (1 - K == 0)
            return std::nullopt;
        // Z - Z∥Rp equals Z·(1 - K); Rp = K·Z / (1 - K).
        values = {Z - (Z * Rp) / (Z + Rp), Rp};
        break;
    case AttType::Pi:
        if (N - 1 == 0)
            return std::nullopt;
        values = {((N2 - 1) * (Z / 2)) / N, ((N + 1) * Z) / (N - 1), ((N + 1) * Z) / (N - 1)};
        break;
    case AttType::T:
        if (N - 1 == 0 || N2 - 1 == 0)
            return std::nullopt;
        values = {((N - 1) * Z) / (N + 1), ((N - 1) * Z) / (N + 1), ((Z + Z) * N) / (N2 - 1)};
        break;
    case AttType::BridgedT:
        if (N - 1 == 0)
            return std::nullopt;
        // The two series arms are the design impedance itself.
        values = {(N - 1) * Z, Z, Z, Z / (N - 1)};
        break;
    default:
        return std::nullopt;
    }

    for (const double value : values) {
        // Guards against gains and impedances the dialog refuses (an
        // infinite gain, an impedance near the limit of a double).
        if (!std::isfinite(value) || !StrOhm(value))
            return std::nullopt;
    }
    return values;
}

std::optional<std::vector<double>> designValues(AttType type, PadForm form, const QString &z, const QString &g)
{
    std::optional<std::vector<double>> values = designValues(type, z, g);
    if (!values)
        return values;
    for (std::size_t i = 0; i < values->size(); ++i)
        (*values)[i] /= lineCount(type, form, int(i));
    return values;
}

std::optional<QStringList> designPad(AttType type, const QString &z, const QString &g)
{
    return designPad(type, PadForm::Single, z, g);
}

std::optional<QStringList> designPad(AttType type, PadForm form, const QString &z, const QString &g)
{
    const std::optional<std::vector<double>> values = designValues(type, form, z, g);
    if (!values)
        return std::nullopt;
    QStringList texts;
    for (const double value : *values)
        texts.append(*StrOhm(value));
    return texts;
}
