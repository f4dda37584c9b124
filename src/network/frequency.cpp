// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "network/frequency.h"

#include "network/network.h"
#include "network/wiring.h"

#include <QCoreApplication>

#include <cmath>
#include <numbers>

namespace {

// Finds a pad's S-parameters at one frequency by nodal analysis, and also makes the frequency list
// of a sweep and derives the figures of a point. A Pad becomes a PadCircuit of numbered nodes, its
// parts become complex admittances in one matrix, and the port voltages solved from it are turned
// into S. Inputs that cannot be used give a translated reason in place of a value. Nothing is kept
// between calls, so each frequency is computed afresh.
template <typename T> FigureResult<T> refusal(const QString &reason)
{
    FigureResult<T> result;
    result.reason = reason;
    return result;
}

bool finiteAtLeastZero(double x)
{
    return std::isfinite(x) && x >= 0;
}

} // namespace

// The signal nodes are the same for every pad; the node each port returns to depends on the pad's
// type and form.
PadCircuit padCircuit(const Pad &pad)
{
    const WiredPad wired = wiredPad(pad);
    PadCircuit circuit;
    circuit.nodeCount = int(wired.nodes.size());
    const Wiring &w = wiring(pad.type, pad.form);
    circuit.input = {int(Node::In), int(w.inReturn)};
    circuit.output = {int(Node::Out), int(w.outReturn)};
    for (const WiredPart &part : wired.parts)
        circuit.parts.push_back({part.a, part.b, part.ohms, part.name});
    return circuit;
}

// The resistance in series with its inductance, and the capacitance across both. At omega 0 both
// parasitics drop out: 50 ohms give 0.02 S. There ohms must not be 0, which padSParameters checks
// beforehand.
Complex partAdmittance(double ohms, const Parasitics &parasitics, double omega)
{
    return 1.0 / Complex(ohms, omega * parasitics.eslH) + Complex(0, omega * parasitics.epcF);
}

FigureResult<PortMatrix> padSParameters(const PadCircuit &circuit, const Parasitics &parasitics, double hertz, double r1,
                                     double r2)
{
    const QString checkValues = translatedText("Network", kCheckValuesMessage);
    if (!finiteAtLeastZero(parasitics.eslH) || !finiteAtLeastZero(parasitics.epcF) || !finiteAtLeastZero(hertz) ||
        !(std::isfinite(r1) && r1 > 0) || !(std::isfinite(r2) && r2 > 0))
        return refusal<PortMatrix>(checkValues);
    const auto inRange = [&](int node) { return node >= 0 && node < circuit.nodeCount; };
    // A negative node count gives an empty list here, and the range checks below then refuse the
    // circuit.
    std::vector<bool> used(std::size_t(std::max(circuit.nodeCount, 0)), false);
    for (const CircuitPart &p : circuit.parts) {
        if (!inRange(p.a) || !inRange(p.b) || !(std::isfinite(p.ohms) && p.ohms > 0))
            return refusal<PortMatrix>(checkValues);
        used[std::size_t(p.a)] = used[std::size_t(p.b)] = true;
    }
    for (const PortNodes &port : {circuit.input, circuit.output}) {
        if (!inRange(port.plus) || !inRange(port.minus) || port.plus == port.minus)
            return refusal<PortMatrix>(checkValues);
        used[std::size_t(port.plus)] = used[std::size_t(port.minus)] = true;
    }
    // Index 0 exists by now, since each port has passed with two different nodes in range. Only
    // voltage differences are read later, so a circuit that does not use node 0 can be measured
    // from the input's return instead.
    const int reference = used[0] ? 0 : circuit.input.minus;
    // Each node but the reference is an unknown.
    std::vector<int> column(used.size(), -1);
    int unknowns = 0;
    // A node that no part or port touches gets no column: its row would be all zeros and make the
    // whole system singular.
    for (std::size_t n = 0; n < used.size(); ++n) {
        if (used[n] && int(n) != reference)
            column[n] = unknowns++;
    }
    ComplexMatrix y(unknowns);
    // An admittance between two nodes: +g on both diagonals, −g off them.
    const auto stamp = [&](int a, int b, Complex g) {
        // The reference has column −1 and no equation, so a part tied to it adds only to the other
        // node's diagonal.
        const int ca = column[std::size_t(a)];
        const int cb = column[std::size_t(b)];
        if (ca >= 0)
            y.at(ca, ca) += g;
        if (cb >= 0)
            y.at(cb, cb) += g;
        if (ca >= 0 && cb >= 0) {
            y.at(ca, cb) -= g;
            y.at(cb, ca) -= g;
        }
    };
    const double omega = 2 * std::numbers::pi * hertz;
    for (const CircuitPart &p : circuit.parts)
        stamp(p.a, p.b, partAdmittance(p.ohms, parasitics, omega));
    // The port resistances belong in the matrix before it is solved, because sFromLoadedImpedance
    // expects the loaded impedances and is given the same r1 and r2. They are plain conductances,
    // without parasitics.
    stamp(circuit.input.plus, circuit.input.minus, 1 / r1);
    stamp(circuit.output.plus, circuit.output.minus, 1 / r2);
    // A unit current into each port in turn; the port voltages it makes are
    // the loaded impedance matrix (Y + G0)⁻¹.
    std::vector<std::vector<Complex>> drives;
    for (const PortNodes &port : {circuit.input, circuit.output}) {
        std::vector<Complex> current(static_cast<std::size_t>(unknowns));
        // The current enters at plus and leaves at minus; a terminal that is the reference has no
        // row to put it in.
        if (column[std::size_t(port.plus)] >= 0)
            current[std::size_t(column[std::size_t(port.plus)])] += 1.0;
        if (column[std::size_t(port.minus)] >= 0)
            current[std::size_t(column[std::size_t(port.minus)])] -= 1.0;
        drives.push_back(std::move(current));
    }
    const auto voltages = solveComplex(std::move(y), std::move(drives));
    if (!voltages)
        return refusal<PortMatrix>(
            QCoreApplication::translate("Figures", "計算結果が数値の範囲を超えました。値を確認して下さい。"));
    const auto across = [&](const std::vector<Complex> &v, const PortNodes &port) {
        const auto at = [&](int node) {
            const int c = column[std::size_t(node)];
            return c >= 0 ? v[std::size_t(c)] : Complex(0);
        };
        return at(port.plus) - at(port.minus);
    };
    // The row is the port measured, the column the port driven: the second entry is the voltage
    // across the input while the output is driven.
    const PortMatrix loaded{across((*voltages)[0], circuit.input), across((*voltages)[1], circuit.input),
                         across((*voltages)[0], circuit.output), across((*voltages)[1], circuit.output)};
    return {sFromLoadedImpedance(loaded, r1, r2), {}};
}

FigureResult<std::vector<double>> sweepFrequencies(double from, double to, int points, bool logarithmic)
{
    const QString reason = QCoreApplication::translate("Figures", "周波数の範囲を確認して下さい。");
    // A logarithmic sweep divides by its start, so that must be above 0. A single point cannot
    // hold two different ends, so it needs them equal.
    if (!finiteAtLeastZero(from) || !finiteAtLeastZero(to) || to < from || points < 1 || points > kMaxSweepPoints ||
        (logarithmic && !(from > 0)) || (points == 1 && to != from))
        return refusal<std::vector<double>>(reason);
    std::vector<double> list;
    list.reserve(std::size_t(points));
    for (int i = 0; i < points; ++i) {
        const double t = points == 1 ? 0 : double(i) / double(points - 1);
        // Three points from 1 MHz to 100 MHz have t = 0.5 in the middle: 10 MHz when logarithmic,
        // 50.5 MHz when linear.
        list.push_back(logarithmic ? from * std::pow(to / from, t) : from + (to - from) * t);
    }
    // The ends exactly as given, not as the arithmetic rounds them.
    list.back() = to;
    return {list, {}};
}

PointFigures pointFigures(const FrequencyPoint &point, double r1, double r2)
{
    const PortMatrix &s = point.s;
    PointFigures f;
    f.hertz = point.hertz;
    f.s11Db = magnitudeDb(s.p11);
    f.s21Db = magnitudeDb(s.p21);
    f.s12Db = magnitudeDb(s.p12);
    f.s22Db = magnitudeDb(s.p22);
    f.s11Deg = angleDegrees(s.p11);
    f.s21Deg = angleDegrees(s.p21);
    f.s12Deg = angleDegrees(s.p12);
    f.s22Deg = angleDegrees(s.p22);
    f.vswrIn = vswrOf(s.p11);
    f.vswrOut = vswrOf(s.p22);
    // The return loss is the same figure with its sign turned, −20 dB becoming 20 dB; it is set
    // only where the S has a dB value.
    if (f.s11Db)
        f.returnLossInDb = -*f.s11Db;
    if (f.s22Db)
        f.returnLossOutDb = -*f.s22Db;
    f.insertionLossDb = insertionLossDb(s.p21, r1, r2);
    return f;
}
