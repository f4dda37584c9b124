// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "steps/twoport.h"

#include <cmath>

TwoPort cascade(const TwoPort &first, const TwoPort &next)
{
    return {first.a * next.a + first.b * next.c, first.a * next.b + first.b * next.d,
            first.c * next.a + first.d * next.c, first.c * next.b + first.d * next.d};
}

TwoPort seriesPath(double ohms)
{
    return {1, ohms, 0, 1};
}

std::optional<TwoPort> padTwoPort(const PadValues &pad)
{
    // Two loads a factor 4 apart keep both differences below well
    // conditioned for any pad; the loads scale with the pad so that a
    // kilohm pad and a milliohm one are read alike.
    double scale = 0;
    for (int i = 0; i < topology(pad.type).resistorCount; ++i)
        scale = std::max(scale, pad.r[std::size_t(i)]);
    if (!(scale > 0) || !std::isfinite(scale))
        return std::nullopt;
    const double ra = scale / 2;
    const double rb = scale * 2;
    const auto fa = padFigures(pad, {0, ra});
    const auto fb = padFigures(pad, {0, rb});
    if (!fa || !fb)
        return std::nullopt;
    const double ga = std::pow(10.0, fa->lossDb / 20); // Vin/Vout
    const double gb = std::pow(10.0, fb->lossDb / 20);
    TwoPort p;
    p.a = (ga * ra - gb * rb) / (ra - rb);
    p.b = (ga - p.a) * ra;
    // C·RL + D = Vin/Vout · RL / Zin = h(RL).
    const double ha = ga * ra / fa->zin;
    const double hb = gb * rb / fb->zin;
    p.c = (ha - hb) / (ra - rb);
    p.d = ha - p.c * ra;
    return p;
}

double loadVoltage(const TwoPort &p, double source, double load)
{
    return load / (p.a * load + p.b + source * (p.c * load + p.d));
}

double inputImpedance(const TwoPort &p, double load)
{
    return (p.a * load + p.b) / (p.c * load + p.d);
}

std::optional<double> returnLossDb(double impedance, double reference)
{
    const double gamma = std::abs((impedance - reference) / (impedance + reference));
    if (!(gamma > 0))
        return std::nullopt;
    return -20 * std::log10(gamma);
}
