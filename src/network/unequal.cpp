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

namespace {

// The impedances the design takes, as the initial dialog admits them: far
// beyond, the formulas overflow into a pad of infinities.
constexpr double kLowestImpedance = 1;
constexpr double kHighestImpedance = 100e6;

std::optional<QString> impedanceFault(double zin, double zout)
{
    if (!positiveFinite(zin) || !positiveFinite(zout))
        return QCoreApplication::translate("Design", "入出力インピーダンス値を確認して下さい。");
    for (const double z : {zin, zout}) {
        if (z < kLowestImpedance || z > kHighestImpedance)
            return QCoreApplication::translate("Design", "入出力インピーダンスは 1～100M Ω の範囲で指定して下さい。");
    }
    return std::nullopt;
}

} // namespace

FigureResult<Pad> designUnequal(AttType type, double zin, double zout, double lossDb)
{
    if (type == AttType::L)
        return refused(QCoreApplication::translate("Design", "Ｌ型は最小損失パッドとして設計して下さい。"));
    if (static_cast<std::size_t>(type) >= kTopologyCount)
        return refused(translatedText("Network", kCheckValuesMessage));
    if (const auto fault = impedanceFault(zin, zout))
        return refused(*fault);
    if (type == AttType::BridgedT && zin != zout)
        return refused(
            QCoreApplication::translate("Design", "ブリッジＴ型は入出力インピーダンスが等しい場合のみ設計できます。"));
    if (!std::isfinite(lossDb) || !(lossDb > 0))
        return refused(QCoreApplication::translate("Design", "減衰量は0 dBより大きくして下さい。"));
    const double minimum = minimumLossDb(zin, zout);
    if (!(lossDb > minimum)) {
        // Rounded up: every loss the message names as allowed is allowed.
        return refused(QCoreApplication::translate(
                           "Design", "この入出力インピーダンスでは減衰量を最小値 %1 dB より大きくして下さい。")
                           .arg(NumberText(std::ceil(minimum * 1000) / 1000)));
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

bool minimumLossLTurned(double zin, double zout)
{
    return zin < zout;
}

FigureResult<Pad> designMinimumLossL(double zin, double zout)
{
    if (const auto fault = impedanceFault(zin, zout))
        return refused(*fault);
    if (zin == zout)
        return refused(QCoreApplication::translate(
            "Design", "最小損失Ｌ型は入力インピーダンスと出力インピーダンスが異なる場合に設計できます。"));
    // From the high side Zh down to the low side Zl, Zh = R1 + (R2 ∥ Zl)
    // and Zl = R2 ∥ (R1 + Zh) give R1 = √(Zh·(Zh − Zl)) and
    // R2 = Zl·√(Zh / (Zh − Zl)). From a lower zin up it is the same pad
    // turned round: R1 towards zout, R2 across zin.
    const double high = std::max(zin, zout);
    const double low = std::min(zin, zout);
    Design pad;
    pad.type = AttType::L;
    pad.r[0] = std::sqrt(high * (high - low));
    pad.r[1] = low * std::sqrt(high / (high - low));
    return checked(pad, high, low);
}
