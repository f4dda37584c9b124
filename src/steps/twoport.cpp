// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "steps/twoport.h"

#include "network/nodalsolver.h"

#include <array>
#include <cmath>

// Builds chain matrices and reads results off them. A pad's matrix comes from two solutions of its
// nodal network, a path's from its resistance alone; cascade joins them in signal order, which
// matters as the product does not commute. The remaining functions apply to a single matrix or to
// a whole chain.
TwoPort cascade(const TwoPort &first, const TwoPort &next)
{
    return {first.a * next.a + first.b * next.c, first.a * next.b + first.b * next.d,
            first.c * next.a + first.d * next.c, first.c * next.b + first.d * next.d};
}

TwoPort seriesPath(double ohms)
{
    return {1, ohms, 0, 1};
}

TwoPort throughPath(PadForm form, double ohmsPerLine)
{
    return seriesPath(ohmsPerLine * throughWiring(form).count);
}

std::optional<TwoPort> padTwoPort(const Pad &pad)
{
    const auto ohms = pad.equivalentValues();
    for (int i = 0; i < pad.count(); ++i) {
        // Written as a negation so that NaN is refused as well.
        if (!(std::isfinite(ohms[std::size_t(i)]) && ohms[std::size_t(i)] > 0))
            return std::nullopt;
    }
    // The values are already the single-ended equivalents, so the wiring must be Single too.
    const NodalNetwork net = nodalNetwork(pad.type, PadForm::Single, ohms);
    const NodalPorts ports = nodalPorts(pad.type, PadForm::Single);
    const int in = ports.in;
    const int out = ports.out;
    std::array<std::optional<double>, kNodeCount> fixed{};
    fixed[std::size_t(in)] = 1.0;
    const NodeVoltages open = solveNodes(net, fixed);
    const NodeVoltages shorted = solveShorted(net, fixed, ports.outReturn, out);
    const double v2 = open[std::size_t(out)] - open[std::size_t(ports.outReturn)];
    // The current into the short is what the network's elements draw out
    // of the input less what they push back out of the output.
    const double i2 = -currentOut(net, shorted, out);
    TwoPort p{1 / v2, 1 / i2, currentOut(net, open, in) / v2, currentOut(net, shorted, in) / i2};
    // A zero v2 or i2 above ends up here as infinity or NaN.
    if (!std::isfinite(p.a) || !std::isfinite(p.b) || !std::isfinite(p.c) || !std::isfinite(p.d))
        return std::nullopt;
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
    // For 60 ohms against 50: 10/110 is 0.0909, a return loss of 20.8 dB.
    const double gamma = std::abs((impedance - reference) / (impedance + reference));
    if (!(gamma > 0))
        return std::nullopt;
    return -20 * std::log10(gamma);
}
