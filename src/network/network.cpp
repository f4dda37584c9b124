#include "network/network.h"

#include "value/valuetext.h"

#include <cmath>
#include <initializer_list>
#include <vector>

namespace {

CalcDisplay refusedDisplay()
{
    CalcDisplay display;
    display.lblMsg = QString::fromUtf16(kCheckValuesMessage);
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

CalcResult calcL(const QString &r1, const QString &r2, const QString &z, CalcDisplay *display)
{
    const auto v = convertAll<3>({&z, &r1, &r2});
    if (!v)
        return refuse(display);
    return finish(analyseL((*v)[1], (*v)[2], (*v)[0]), display);
}

CalcResult calcPI(const QString &r1, const QString &r2, const QString &r3, const QString &z, CalcDisplay *display)
{
    const auto v = convertAll<4>({&z, &r1, &r2, &r3});
    if (!v)
        return refuse(display);
    return finish(analysePI((*v)[1], (*v)[2], (*v)[3], (*v)[0]), display);
}

CalcResult calcT(const QString &r1, const QString &r2, const QString &r3, const QString &z, CalcDisplay *display)
{
    const auto v = convertAll<4>({&z, &r1, &r2, &r3});
    if (!v)
        return refuse(display);
    return finish(analyseT((*v)[1], (*v)[2], (*v)[3], (*v)[0]), display);
}

CalcResult calcBT(const QString &r1, const QString &r2, const QString &r3, const QString &r4, const QString &z,
                  CalcDisplay *display)
{
    const auto v = convertAll<5>({&z, &r1, &r2, &r3, &r4});
    if (!v)
        return refuse(display);
    return finish(analyseBT((*v)[1], (*v)[2], (*v)[3], (*v)[4], (*v)[0]), display);
}

CalcDisplay displayOf(const CalcResult &result)
{
    // A zero ratio is the mark of a refused record. Positive values whose
    // formulas leave the doubles (a subnormal impedance, star products that
    // underflow) give a ratio of 0 or NaN as well: nothing worth showing.
    if (!(result[0] > 0))
        return refusedDisplay();
    CalcDisplay display;
    display.lblZin = Trunc3(result[2]);
    display.lblZout = Trunc3(result[3]);
    display.lblLevel = Trunc7(result[0]);
    display.lbldB = Trunc7(result[1]);
    return display;
}

std::optional<QStringList> designPad(AttType type, const QString &z, const QString &g)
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

    QStringList texts;
    for (const double value : values) {
        // Guards the texts against gains and impedances the dialog refuses
        // (an infinite gain, an impedance near the limit of a double).
        if (!std::isfinite(value))
            return std::nullopt;
        const auto text = StrOhm(value);
        if (!text)
            return std::nullopt;
        texts.append(*text);
    }
    return texts;
}
