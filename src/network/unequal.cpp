// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "network/unequal.h"

#include "network/network.h"
#include "value/valuetext.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace {

bool positiveFinite(double x)
{
    return std::isfinite(x) && x > 0;
}

FigureResult<Pad> refused(const QString &reason)
{
    return {std::nullopt, reason};
}

// The designed values, ohms.
struct Design
{
    AttType type = AttType::L;
    std::array<double, kMaxPositions> r{};
};

FigureResult<Pad> checked(const Design &design, double zin, double zout)
{
    for (int i = 0; i < topology(design.type).resistorCount; ++i) {
        if (!positiveFinite(design.r[static_cast<std::size_t>(i)]))
            return refused(
                QCoreApplication::translate("Design", "計算結果が数値の範囲を超えました。値を確認して下さい。"));
    }
    return {singlePartsPad(design.type, design.r, {zin, zout}), QString()};
}

} // namespace

// A matched pad needs its shunt arms' denominators K − 2·√(K·ρ) + 1 above 0
// (π), equivalently its low-side series arm above 0 (T), ρ = Zhi / Zlo. As a
// quadratic in √K this holds beyond its larger root √K = √ρ + √(ρ − 1); at
// that root the pad degenerates into the minimum-loss L.
double minimumLossDb(double zin, double zout)
{
    if (!positiveFinite(zin) || !positiveFinite(zout))
        return 0;
    const double rho = std::max(zin, zout) / std::min(zin, zout);
    return 20 * std::log10(std::sqrt(rho) + std::sqrt(rho - 1));
}

FigureResult<Pad> designUnequal(AttType type, double zin, double zout, double lossDb)
{
    if (type == AttType::L)
        return refused(QCoreApplication::translate("Design", "Ｌ型は最小損失パッドとして設計して下さい。"));
    if (static_cast<std::size_t>(type) >= kTopologyCount)
        return refused(translatedText("Network", kCheckValuesMessage));
    if (!positiveFinite(zin) || !positiveFinite(zout))
        return refused(QCoreApplication::translate("Design", "入出力インピーダンス値を確認して下さい。"));
    if (type == AttType::BridgedT && zin != zout)
        return refused(
            QCoreApplication::translate("Design", "ブリッジＴ型は入出力インピーダンスが等しい場合のみ設計できます。"));
    if (!std::isfinite(lossDb) || !(lossDb > 0))
        return refused(QCoreApplication::translate("Design", "減衰量は0 dBより大きくして下さい。"));
    const double minimum = minimumLossDb(zin, zout);
    if (!(lossDb > minimum)) {
        return refused(QCoreApplication::translate(
                           "Design", "この入出力インピーダンスでは減衰量を最小値 %1 dB より大きくして下さい。")
                           .arg(Trunc3(minimum)));
    }

    // K is the power ratio Pin / PL of the matched pad.
    const double k = std::pow(10.0, lossDb / 10);
    Design pad;
    pad.type = type;
    switch (type) {
    case AttType::Pi:
        // Series R = ((K − 1) / 2)·√(Z1·Z2 / K); shunt at port i:
        // Zi·(K − 1) / (K − 2·√(K·Zi / Zj) + 1). Solving Zin = Z1 and
        // Zout = Z2 with Pin / PL = K, as in the usual engineering tables
        // (Reference Data for Radio Engineers, attenuator section).
        pad.r[0] = ((k - 1) / 2) * std::sqrt(zin * zout / k);
        pad.r[1] = zin * (k - 1) / (k - 2 * std::sqrt(k * zin / zout) + 1);
        pad.r[2] = zout * (k - 1) / (k - 2 * std::sqrt(k * zout / zin) + 1);
        break;
    case AttType::T: {
        // Shunt R = 2·√(K·Z1·Z2) / (K − 1); arm at port i:
        // Zi·(K + 1) / (K − 1) − shunt. Same source.
        const double shunt = 2 * std::sqrt(k * zin * zout) / (k - 1);
        pad.r[0] = zin * (k + 1) / (k - 1) - shunt;
        pad.r[1] = zout * (k + 1) / (k - 1) - shunt;
        pad.r[2] = shunt;
        break;
    }
    case AttType::BridgedT: {
        // The equal-impedance design with N = √K, the voltage ratio.
        const double n = std::sqrt(k);
        pad.r[0] = (n - 1) * zin;
        pad.r[1] = zin;
        pad.r[2] = zin;
        pad.r[3] = zin / (n - 1);
        break;
    }
    case AttType::L:
        break;
    }
    return checked(pad, zin, zout);
}

FigureResult<Pad> designMinimumLossL(double zin, double zout)
{
    if (!positiveFinite(zin) || !positiveFinite(zout))
        return refused(QCoreApplication::translate("Design", "入出力インピーダンス値を確認して下さい。"));
    if (!(zin > zout))
        return refused(QCoreApplication::translate(
            "Design", "最小損失Ｌ型は入力インピーダンスが出力インピーダンスより大きい場合に設計できます。"));
    // Zin = R1 + (R2 ∥ Zout) and Zout = R2 ∥ (R1 + Zin) give
    // R1 = √(Zin·(Zin − Zout)) and R2 = Zout·√(Zin / (Zin − Zout)).
    Design pad;
    pad.type = AttType::L;
    pad.r[0] = std::sqrt(zin * (zin - zout));
    pad.r[1] = zout * std::sqrt(zin / (zin - zout));
    return checked(pad, zin, zout);
}
