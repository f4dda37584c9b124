// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "network/sweep.h"

#include <QCoreApplication>

// Wraps a package's parasitics as a part model, and sweeps a pad's S-parameters over a list of
// frequencies. The sweep builds the circuit once and solves it at each frequency in the order
// given. The first refusal ends it with that reason, and the points gathered so far are dropped.
PartModel packageModel(const Package &package)
{
    return {package.name, {package.eslH, package.epcF}};
}

FigureResult<std::vector<FrequencyPoint>> padSweep(const Pad &pad, const Parasitics &parasitics,
                                                   const std::vector<double> &frequencies)
{
    FigureResult<std::vector<FrequencyPoint>> result;
    // Negated so that a NaN source is refused along with zero and negative ones.
    if (!(pad.ends.source > 0)) {
        result.reason = QCoreApplication::translate(
            "Figures", "信号源Ｚが 0 (理想電圧源) ではＳパラメータを求められません。信号源Ｚを指定して下さい。");
        return result;
    }
    const PadCircuit circuit = padCircuit(pad);
    std::vector<FrequencyPoint> points;
    points.reserve(frequencies.size());
    for (const double hertz : frequencies) {
        const FigureResult<PortMatrix> s = padSParameters(circuit, parasitics, hertz, pad.ends.source, pad.ends.load);
        if (!s) {
            result.reason = s.reason;
            return result;
        }
        points.push_back({hertz, *s});
    }
    result.value = std::move(points);
    return result;
}
