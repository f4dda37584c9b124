// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "network/padfigures.h"

#include "network/network.h"
#include "network/nodalsolver.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <initializer_list>

using namespace figures_detail;

namespace {

bool positiveFinite(double x)
{
    return std::isfinite(x) && x > 0;
}

double dB20(double ratio)
{
    return 20 * std::log10(ratio);
}

PortMatch portMatch(double impedance, double reference)
{
    PortMatch p;
    p.impedance = impedance;
    p.reference = reference;
    p.reflection = (impedance - reference) / (impedance + reference);
    const double mag = std::fabs(p.reflection);
    if (mag > 0)
        p.returnLossDb = -dB20(mag);
    // Both impedances are finite and positive, so |Γ| < 1.
    p.vswr = (1 + mag) / (1 - mag);
    return p;
}

bool allFinite(std::initializer_list<double> values)
{
    return std::all_of(values.begin(), values.end(), [](double x) { return std::isfinite(x); });
}

NodalNetwork networkOf(const Pad &pad)
{
    return nodalNetwork(pad.type, pad.form, pad.values());
}

// The positions' power as resistors of their combined values, at level k
// (volts across the input) of the forward solution.
bool positionPower(const Pad &pad, const ForwardSolution &f, double k, PowerFigures &p)
{
    const std::array<double, kMaxPositions> ohms = pad.values();
    const Wiring &w = wiring(pad.type, pad.form);
    bool finite = true;
    for (int e = 0; e < w.count; ++e) {
        const Wire &wire = w.wires[static_cast<std::size_t>(e)];
        const auto n = static_cast<std::size_t>(wire.position);
        ResistorPower &r = p.resistors[n];
        r.voltage = std::fabs(k * (f.v[static_cast<std::size_t>(wire.a)] - f.v[static_cast<std::size_t>(wire.b)]));
        r.current = r.voltage / ohms[n];
        r.power = r.voltage * r.current;
        r.share = r.power / p.allowed;
        p.padPower += r.power;
        finite = finite && allFinite({r.voltage, r.current, r.power, r.share});
    }
    return finite;
}

// Each part's share of its position: two in series carry the position's
// current, two in parallel take its voltage.
bool partsPower(const Pad &pad, PowerFigures &p)
{
    bool finite = true;
    for (int i = 0; i < p.count; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const ResistorParts &r = pad.r[n];
        ResistorPower &position = p.resistors[n];
        auto &parts = p.parts[n];
        if (r.form == PartForm::Single) {
            parts[0] = position;
            continue;
        }
        for (std::size_t k = 0; k < 2; ++k) {
            ResistorPower &part = parts[k];
            if (r.form == PartForm::Series) {
                // The resistor's current through both: V_k = I·R_k.
                part.current = position.current;
                part.voltage = position.current * r.ohms[k];
            } else {
                // Its voltage across both: I_k = V / R_k.
                part.voltage = position.voltage;
                part.current = position.voltage / r.ohms[k];
            }
            part.power = part.voltage * part.current;
            part.share = part.power / p.allowed;
            finite = finite && allFinite({part.voltage, part.current, part.power, part.share});
        }
        position.share = std::max(parts[0].share, parts[1].share);
    }
    return finite;
}

} // namespace

namespace figures_detail {

QString checkValuesMessage()
{
    return translatedText("Network", kCheckValuesMessage);
}

QString rangeMessage()
{
    return QCoreApplication::translate("Figures", "計算結果が数値の範囲を超えました。値を確認して下さい。");
}

QString percentMessage()
{
    return QCoreApplication::translate("Figures", "許容差は0より大きく100未満の%で指定して下さい。");
}

bool validPad(const Pad &pad)
{
    if (static_cast<std::size_t>(pad.type) >= kTopologyCount)
        return false;
    for (int i = 0; i < pad.count(); ++i) {
        const ResistorParts &r = pad.r[static_cast<std::size_t>(i)];
        for (int k = 0; k < r.count(); ++k) {
            if (!positiveFinite(r.ohms[static_cast<std::size_t>(k)]))
                return false;
        }
    }
    return true;
}

bool validEnds(const Terminations &ends)
{
    return std::isfinite(ends.source) && ends.source >= 0 && positiveFinite(ends.load);
}

bool validPercent(double percent)
{
    return std::isfinite(percent) && percent > 0 && percent < 100;
}

int partCount(const Pad &pad)
{
    const Wiring &w = wiring(pad.type, pad.form);
    int count = 0;
    for (int i = 0; i < w.count; ++i)
        count += pad.r[static_cast<std::size_t>(w.wires[static_cast<std::size_t>(i)].position)].count();
    return count;
}

WireValues wireValues(const Pad &pad)
{
    return scaledValues(pad, [](int) { return 1.0; });
}

// All but the power ratio are monotone in each resistor (see
// toleranceCorners).
std::optional<PadCorner> figuresOf(AttType type, PadForm form, const WireValues &ohms, const Terminations &ends)
{
    const NodalNetwork net = wireNetwork(type, form, ohms);
    const ForwardSolution f = solveForward(net, ends.load);
    const double vout = f.vout;
    // With 1 V across the input the source's EMF is 1 + Iin·Rs; without the
    // pad the load would see EMF·RL / (Rs + RL).
    const double emf = 1 + f.iin * ends.source;
    PadCorner c;
    c.voltageLossDb = -dB20(vout);
    c.insertionLossDb = dB20((emf * ends.load / (ends.source + ends.load)) / vout);
    // Pin / PL = (1 V · Iin) / (Vout² / RL).
    c.powerLossDb = 10 * std::log10(f.iin * ends.load / (vout * vout));
    c.zin = 1 / f.iin;
    c.zout = outputImpedance(net, ends.source);
    if (!allFinite({c.voltageLossDb, c.insertionLossDb, c.powerLossDb, c.zin, c.zout}) || !(c.zin > 0) || !(c.zout > 0))
        return std::nullopt;
    return c;
}

} // namespace figures_detail

FigureResult<PowerFigures> padPower(const Pad &pad, const InputLevel &level, const PowerRating &rating)
{
    const Terminations &ends = pad.ends;
    if (!validPad(pad) || !validEnds(ends))
        return refusedFigure<PowerFigures>(checkValuesMessage());
    const bool dBm = level.kind == LevelKind::PowerDBm;
    if (!std::isfinite(level.value) || (!dBm && !(level.value > 0)))
        return refusedFigure<PowerFigures>(QCoreApplication::translate("Figures", "入力レベルを確認して下さい。"));
    if (!positiveFinite(rating.watts) || !(rating.derating > 0 && rating.derating <= 1))
        return refusedFigure<PowerFigures>(
            QCoreApplication::translate("Figures", "定格電力とディレーティング係数を確認して下さい。"));

    const ForwardSolution f = solveForward(networkOf(pad), ends.load);
    // The circuit is linear: solve it for 1 V across the input and scale
    // every voltage by k. Power into the pad is k²·Iin(1 V).
    double k = 0;
    switch (level.kind) {
    case LevelKind::PowerW:
        k = std::sqrt(level.value / f.iin);
        break;
    case LevelKind::PowerMW:
        k = std::sqrt(level.value / 1000 / f.iin);
        break;
    case LevelKind::PowerDBm:
        k = std::sqrt(std::pow(10.0, level.value / 10) / 1000 / f.iin);
        break;
    case LevelKind::SourceEmf:
        k = level.value / (1 + f.iin * ends.source);
        break;
    case LevelKind::InputVoltage:
        k = level.value;
        break;
    }

    PowerFigures p;
    p.count = pad.count();
    p.allowed = rating.watts * rating.derating;
    p.inputVoltage = k;
    p.inputCurrent = k * f.iin;
    p.inputPower = k * p.inputCurrent;
    p.sourceEmf = k + p.inputCurrent * ends.source;
    p.loadVoltage = k * f.vout;
    p.loadCurrent = p.loadVoltage / ends.load;
    p.loadPower = p.loadVoltage * p.loadCurrent;
    bool finite = allFinite({k, p.inputCurrent, p.inputPower, p.sourceEmf, p.loadVoltage, p.loadCurrent, p.loadPower});
    finite = positionPower(pad, f, k, p) && finite;
    if (!finite || !std::isfinite(p.padPower) || !(p.inputPower > 0))
        return refusedFigure<PowerFigures>(rangeMessage());
    if (!partsPower(pad, p))
        return refusedFigure<PowerFigures>(rangeMessage());
    for (int i = 1; i < p.count; ++i) {
        if (p.resistors[static_cast<std::size_t>(i)].share > p.resistors[static_cast<std::size_t>(p.worst)].share)
            p.worst = i;
    }
    const auto &worst = p.parts[static_cast<std::size_t>(p.worst)];
    p.worstPart = pad.r[static_cast<std::size_t>(p.worst)].count() > 1 && worst[1].share > worst[0].share ? 1 : 0;
    p.overloaded = p.resistors[static_cast<std::size_t>(p.worst)].share > 1;
    return acceptedFigure(p);
}

FigureResult<MatchFigures> padMatch(const Pad &pad)
{
    const Terminations &ends = pad.ends;
    if (!validPad(pad) || !validEnds(ends))
        return refusedFigure<MatchFigures>(checkValuesMessage());
    const auto c = figuresOf(pad.type, pad.form, wireValues(pad), ends);
    if (!c)
        return refusedFigure<MatchFigures>(rangeMessage());
    const NodalNetwork net = networkOf(pad);
    MatchFigures m;
    // An ideal source reflects everything, whatever the pad: no input side.
    if (ends.source > 0)
        m.input = portMatch(c->zin, ends.source);
    m.output = portMatch(c->zout, ends.load);
    m.insertionLossDb = c->insertionLossDb;
    m.powerLossDb = c->powerLossDb;
    // Image parameters from the open- and short-circuit impedances:
    // Zi1 = √(Zoc1·Zsc1), Zi2 = √(Zoc2·Zsc2), tanh θ = √(Zsc1 / Zoc1); the
    // power ratio between image terminations is e^{2θ} = (1 + tanh θ) /
    // (1 − tanh θ) (any text on two-port image parameters, e.g. the classic
    // filter theory of Zobel).
    const double oc1 = portImpedance(net, Node::In, false);
    const double sc1 = portImpedance(net, Node::In, true);
    const double oc2 = portImpedance(net, Node::Out, false);
    const double sc2 = portImpedance(net, Node::Out, true);
    const double t = std::sqrt(sc1 / oc1);
    m.imageIn = std::sqrt(oc1 * sc1);
    m.imageOut = std::sqrt(oc2 * sc2);
    m.matchedLossDb = 10 * std::log10((1 + t) / (1 - t));
    if (!allFinite({m.input ? m.input->vswr : 1, m.output.vswr, m.powerLossDb, m.matchedLossDb, m.imageIn,
                    m.imageOut}) ||
        (m.input && m.input->returnLossDb && !std::isfinite(*m.input->returnLossDb)) ||
        (m.output.returnLossDb && !std::isfinite(*m.output.returnLossDb)))
        return refusedFigure<MatchFigures>(rangeMessage());
    return acceptedFigure(m);
}

FigureResult<PadCorner> padFigures(const Pad &pad)
{
    if (!validPad(pad) || !validEnds(pad.ends))
        return refusedFigure<PadCorner>(checkValuesMessage());
    const auto c = figuresOf(pad.type, pad.form, wireValues(pad), pad.ends);
    if (!c)
        return refusedFigure<PadCorner>(rangeMessage());
    return acceptedFigure(*c);
}

// Why the corners bound the range. Take any one resistor R = 1/g between
// nodes a and b. It enters the nodal matrix only in rows a and b, as
// +g·(e_a − e_b) and −g·(e_a − e_b); adding row a to row b leaves g in row a
// alone, so every determinant of the matrix, and every determinant with one
// column replaced by the right-hand side (which g enters, if at all, in the
// same row), is affine in g. By Cramer's rule each node voltage is then
// (p + q·g) / (r + s·g). The denominator is the determinant of a connected
// resistive network's reduced nodal matrix, positive definite for every
// g > 0, so the function has no pole there and is monotone in g (its
// derivative (q·r − p·s) / (r + s·g)² keeps one sign), hence in R.
// - voltageLossDb: −20·log10 V(out) with 1 V at the input: monotone in V(out).
// - insertionLossDb: the load voltage for a fixed EMF is a node voltage of
//   the network with the source resistor in it: monotone likewise.
// - zin, zout: a driving-point resistance is the ratio of the cofactor of
//   its node to the determinant, both affine in g: monotone (in fact
//   non-decreasing, Rayleigh's monotonicity law).
// This holds for the bridged-T too, whose R1 closes a loop: the argument
// needs no series-parallel structure. A function monotone in each variable
// separately takes its extremes over a box at the box's corners, so the
// 2^count corners give the exact range. The power ratio
// Pin / PL = RL·Iin / Vout² is not of this form (a quadratic over a square
// in g). In the L, π and T it is monotone all the same: with the load RL,
// L: Pin/PL = RL·(R1 + h)/h² with h = R2 ∥ RL, rising in R1 and falling in
// h (d/dh (R1 + h)/h² = −(h + 2·R1)/h³), h rising in R2; π: the L of R1
// and R3 plus Vin²/R2 over PL, a term falling in R2 and R3 and rising in R1
// as the L's part does; T: monotone as well, as the tests' scans of each
// resistor's range against the corners show. In a bridged-T it is not: it
// can peak inside the range of R2 (R1..R4 = 4410.4, 277, 783.3, 59.3 Ω into
// 42 Ω at ±10 %: a scan of R2 rises 0.004 dB above every corner), so its
// range is the corners' and flagged; the spread gives its distribution.
//
// A series or parallel value rises with each of its parts, so every figure
// that is monotone in a resistor is monotone in each of its parts as well,
// and the corners of the parts bound it as those of the resistors do.
FigureResult<CornerRanges> toleranceCorners(const Pad &pad, double percent)
{
    if (!validPad(pad) || !validEnds(pad.ends))
        return refusedFigure<CornerRanges>(checkValuesMessage());
    if (!validPercent(percent))
        return refusedFigure<CornerRanges>(percentMessage());
    const int count = partCount(pad);
    const double t = percent / 100;
    CornerRanges ranges;
    bool first = true;
    auto widen = [&first](FigureRange &range, double x) {
        if (first) {
            range = {x, x};
            return;
        }
        range.low = std::min(range.low, x);
        range.high = std::max(range.high, x);
    };
    for (int mask = 0; mask < (1 << count); ++mask) {
        const auto corner = scaledValues(pad, [mask, t](int k) { return (mask >> k) & 1 ? 1 + t : 1 - t; });
        const auto c = figuresOf(pad.type, pad.form, corner, pad.ends);
        if (!c)
            return refusedFigure<CornerRanges>(rangeMessage());
        widen(ranges.voltageLossDb, c->voltageLossDb);
        widen(ranges.insertionLossDb, c->insertionLossDb);
        widen(ranges.powerLossDb, c->powerLossDb);
        widen(ranges.zin, c->zin);
        widen(ranges.zout, c->zout);
        first = false;
    }
    // Two lines whose parts wander apart are no longer the two-port of one
    // equivalent pad: no proof of monotone power loss covers them.
    ranges.powerLossFromCorners = pad.type == AttType::BridgedT || pad.form == PadForm::Balanced;
    return acceptedFigure(ranges);
}

PortMatch matchAgainst(double impedance, double reference)
{
    return portMatch(impedance, reference);
}

WorstMatch worstMatch(const CornerRanges &corners, const Terminations &ends)
{
    const auto worse = [](const PortMatch &a, const PortMatch &b) {
        return std::fabs(a.reflection) >= std::fabs(b.reflection) ? a : b;
    };
    WorstMatch worst;
    if (ends.source > 0)
        worst.input = worse(portMatch(corners.zin.low, ends.source), portMatch(corners.zin.high, ends.source));
    worst.output = worse(portMatch(corners.zout.low, ends.load), portMatch(corners.zout.high, ends.load));
    return worst;
}
