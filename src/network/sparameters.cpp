// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "network/sparameters.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Converts 2×2 two-port matrices to S and reduces single complex values to dB, degrees, VSWR and
// insertion loss. The admittance and impedance routes both depend on this inverse and pass its
// nullopt on when the matrix is singular. The admittance route then shares the port scaling of
// sFromLoadedImpedance.
std::optional<PortMatrix> inverse(const PortMatrix &m)
{
    const Complex det = m.p11 * m.p22 - m.p12 * m.p21;
    const double size = std::max({std::abs(m.p11 * m.p22), std::abs(m.p12 * m.p21), 1e-300});
    // The limit is relative to the larger product, so the units' scale hardly matters; the negated
    // comparison also refuses a NaN determinant.
    if (!(std::abs(det) > size * 1e-15))
        return std::nullopt;
    return PortMatrix{m.p22 / det, -m.p12 / det, -m.p21 / det, m.p11 / det};
}

} // namespace

PortMatrix sFromLoadedImpedance(const PortMatrix &loaded, double r1, double r2)
{
    const double g1 = 1 / r1;
    const double g2 = 1 / r2;
    const double g12 = std::sqrt(g1 * g2);
    // With r1 = 50 and loaded.p11 = 25, p11 becomes 2·25/50 − 1 = 0, a matched port.
    return {2 * g1 * loaded.p11 - 1.0, 2 * g12 * loaded.p12, 2 * g12 * loaded.p21, 2 * g2 * loaded.p22 - 1.0};
}

std::optional<PortMatrix> sFromAdmittance(const PortMatrix &y, double r1, double r2)
{
    const std::optional<PortMatrix> loaded = inverse({y.p11 + 1 / r1, y.p12, y.p21, y.p22 + 1 / r2});
    if (!loaded)
        return std::nullopt;
    return sFromLoadedImpedance(*loaded, r1, r2);
}

std::optional<PortMatrix> sFromImpedance(const PortMatrix &z, double r1, double r2)
{
    const double g1 = 1 / r1;
    const double g2 = 1 / r2;
    const double g12 = std::sqrt(g1 * g2);
    const PortMatrix n{g1 * z.p11, g12 * z.p12, g12 * z.p21, g2 * z.p22};
    const std::optional<PortMatrix> d = inverse({n.p11 + 1.0, n.p12, n.p21, n.p22 + 1.0});
    if (!d)
        return std::nullopt;
    const PortMatrix a{n.p11 - 1.0, n.p12, n.p21, n.p22 - 1.0};
    return PortMatrix{a.p11 * d->p11 + a.p12 * d->p21, a.p11 * d->p12 + a.p12 * d->p22, a.p21 * d->p11 + a.p22 * d->p21,
                   a.p21 * d->p12 + a.p22 * d->p22};
}

std::optional<double> magnitudeDb(Complex s)
{
    const double size = std::abs(s);
    if (!(size > 0) || !std::isfinite(size))
        return std::nullopt;
    return 20 * std::log10(size);
}

double angleDegrees(Complex s)
{
    if (s == Complex(0))
        return 0;
    return std::arg(s) * 180 / std::numbers::pi;
}

std::optional<double> vswrOf(Complex reflection)
{
    const double g = std::abs(reflection);
    // Negated so that NaN is refused too; g = 0.5 gives 1.5 / 0.5 = 3.
    if (!(g < 1))
        return std::nullopt;
    return (1 + g) / (1 - g);
}

std::optional<double> insertionLossDb(Complex s21, double r1, double r2)
{
    // The factor is 1 for equal ports; 50 and 200 give 250 / (2·100) = 1.25.
    const std::optional<double> db = magnitudeDb(s21 * ((r1 + r2) / (2 * std::sqrt(r1 * r2))));
    if (!db)
        return std::nullopt;
    return -*db;
}
