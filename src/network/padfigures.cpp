// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "network/padfigures.h"

#include "network/network.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <random>

using namespace Qt::StringLiterals;

namespace {

// Nodes of every pad: 0 ground, 1 input, 2 output, 3 middle (T and
// bridged-T only).
constexpr int kGround = 0;
constexpr int kIn = 1;
constexpr int kOut = 2;
constexpr int kMid = 3;
constexpr int kNodes = 4;

struct Branch
{
    int a;
    int b;
};

// Where each resistor R1.. sits, per topology (the assignment of
// topology.h); the figures below read only this table.
constexpr std::array<std::array<Branch, 4>, kTopologyCount> kBranches{{
    {{{kIn, kOut}, {kOut, kGround}, {}, {}}},
    {{{kIn, kOut}, {kIn, kGround}, {kOut, kGround}, {}}},
    {{{kIn, kMid}, {kMid, kOut}, {kMid, kGround}, {}}},
    {{{kIn, kOut}, {kIn, kMid}, {kMid, kOut}, {kMid, kGround}}},
}};

struct Element
{
    int a;
    int b;
    double g; // conductance, siemens
};

struct Network
{
    std::array<Element, 6> elements{};
    int count = 0;

    void add(int a, int b, double g) { elements[static_cast<std::size_t>(count++)] = {a, b, g}; }
};

using Voltages = std::array<double, kNodes>;

QString checkValuesMessage()
{
    return translatedText("Network", kCheckValuesMessage);
}

QString rangeMessage()
{
    return QCoreApplication::translate("Figures", "計算結果が数値の範囲を超えました。値を確認して下さい。");
}

int resistorCount(AttType type)
{
    return topology(type).resistorCount;
}

const std::array<Branch, 4> &branches(AttType type)
{
    const auto index = static_cast<std::size_t>(type);
    return kBranches[index < kTopologyCount ? index : 0];
}

bool positiveFinite(double x)
{
    return std::isfinite(x) && x > 0;
}

// The parts of a pad in resistor order, flattened: R1's, then R2's, ...
// What a tolerance moves, one factor each.
struct FlatParts
{
    int count = 0;
    std::array<double, 8> ohms{};
};

FlatParts flatParts(const PadParts &pad, int resistors)
{
    FlatParts flat;
    for (int i = 0; i < resistors; ++i) {
        const ResistorParts &r = pad.r[static_cast<std::size_t>(i)];
        for (int k = 0; k < r.count(); ++k)
            flat.ohms[static_cast<std::size_t>(flat.count++)] = r.ohms[static_cast<std::size_t>(k)];
    }
    return flat;
}

// The pad's values with the flattened parts scaled by `factor(k)`.
template <class Factor> PadValues scaledValues(const PadParts &pad, int resistors, const Factor &factor)
{
    PadValues values{pad.type, {}};
    int k = 0;
    for (int i = 0; i < resistors; ++i) {
        ResistorParts r = pad.r[static_cast<std::size_t>(i)];
        for (int p = 0; p < r.count(); ++p)
            r.ohms[static_cast<std::size_t>(p)] *= factor(k++);
        values.r[static_cast<std::size_t>(i)] = r.value();
    }
    return values;
}

bool validParts(const PadParts &pad)
{
    if (static_cast<std::size_t>(pad.type) >= kTopologyCount)
        return false;
    for (int i = 0; i < topology(pad.type).resistorCount; ++i) {
        const ResistorParts &r = pad.r[static_cast<std::size_t>(i)];
        for (int k = 0; k < r.count(); ++k) {
            if (!(std::isfinite(r.ohms[static_cast<std::size_t>(k)]) && r.ohms[static_cast<std::size_t>(k)] > 0))
                return false;
        }
    }
    return true;
}

bool validPad(const PadValues &pad)
{
    if (static_cast<std::size_t>(pad.type) >= kTopologyCount)
        return false;
    for (int i = 0; i < resistorCount(pad.type); ++i) {
        if (!positiveFinite(pad.r[static_cast<std::size_t>(i)]))
            return false;
    }
    return true;
}

bool validEnds(const Terminations &ends)
{
    return std::isfinite(ends.source) && ends.source >= 0 && positiveFinite(ends.load);
}

Network padNetwork(const PadValues &pad)
{
    Network net;
    const auto &where = branches(pad.type);
    for (int i = 0; i < resistorCount(pad.type); ++i) {
        const auto k = static_cast<std::size_t>(i);
        net.add(where[k].a, where[k].b, 1 / pad.r[k]);
    }
    return net;
}

// Nodal analysis: the voltages of the free nodes solve G·v = i, with the
// fixed nodes (ground always, plus those given) moved to the right-hand side.
// Gaussian elimination with partial pivoting on at most three unknowns. A
// node no element touches stays at 0.
Voltages solve(const Network &net, const std::array<std::optional<double>, kNodes> &fixedIn)
{
    auto fixed = fixedIn;
    fixed[kGround] = 0.0;
    std::array<bool, kNodes> used{};
    for (int e = 0; e < net.count; ++e) {
        used[static_cast<std::size_t>(net.elements[static_cast<std::size_t>(e)].a)] = true;
        used[static_cast<std::size_t>(net.elements[static_cast<std::size_t>(e)].b)] = true;
    }
    std::array<int, kNodes> column{};
    std::array<int, kNodes> node{};
    int n = 0;
    for (int k = 0; k < kNodes; ++k) {
        column[static_cast<std::size_t>(k)] = -1;
        if (used[static_cast<std::size_t>(k)] && !fixed[static_cast<std::size_t>(k)]) {
            column[static_cast<std::size_t>(k)] = n;
            node[static_cast<std::size_t>(n++)] = k;
        }
    }
    double m[kNodes][kNodes + 1] = {};
    for (int e = 0; e < net.count; ++e) {
        const Element &el = net.elements[static_cast<std::size_t>(e)];
        const int ends[2] = {el.a, el.b};
        for (int s = 0; s < 2; ++s) {
            const int here = ends[s];
            const int there = ends[1 - s];
            const int row = column[static_cast<std::size_t>(here)];
            if (row < 0)
                continue;
            m[row][row] += el.g;
            const int col = column[static_cast<std::size_t>(there)];
            if (col >= 0)
                m[row][col] -= el.g;
            else
                m[row][n] += el.g * fixed[static_cast<std::size_t>(there)].value_or(0.0);
        }
    }
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int r = c + 1; r < n; ++r) {
            if (std::fabs(m[r][c]) > std::fabs(m[pivot][c]))
                pivot = r;
        }
        if (pivot != c) {
            for (int k = 0; k <= n; ++k)
                std::swap(m[c][k], m[pivot][k]);
        }
        for (int r = c + 1; r < n; ++r) {
            const double f = m[r][c] / m[c][c];
            for (int k = c; k <= n; ++k)
                m[r][k] -= f * m[c][k];
        }
    }
    Voltages v{};
    for (int k = 0; k < kNodes; ++k)
        v[static_cast<std::size_t>(k)] = fixed[static_cast<std::size_t>(k)].value_or(0.0);
    for (int r = n - 1; r >= 0; --r) {
        double sum = m[r][n];
        for (int k = r + 1; k < n; ++k)
            sum -= m[r][k] * v[static_cast<std::size_t>(node[static_cast<std::size_t>(k)])];
        v[static_cast<std::size_t>(node[static_cast<std::size_t>(r)])] = sum / m[r][r];
    }
    return v;
}

// The current the pad's elements draw out of `at`.
double currentOut(const Network &pad, const Voltages &v, int at)
{
    double sum = 0;
    for (int e = 0; e < pad.count; ++e) {
        const Element &el = pad.elements[static_cast<std::size_t>(e)];
        if (el.a == at)
            sum += el.g * (v[static_cast<std::size_t>(at)] - v[static_cast<std::size_t>(el.b)]);
        else if (el.b == at)
            sum += el.g * (v[static_cast<std::size_t>(at)] - v[static_cast<std::size_t>(el.a)]);
    }
    return sum;
}

// 1 V across the input, the load on the output.
struct Forward
{
    Voltages v;
    double iin; // = 1 / Zin
};

Forward forward(const Network &pad, double load)
{
    Network net = pad;
    net.add(kOut, kGround, 1 / load);
    Forward f;
    f.v = solve(net, {std::nullopt, 1.0, std::nullopt, std::nullopt});
    f.iin = currentOut(pad, f.v, kIn);
    return f;
}

// Output impedance with the source on the input (an ideal source shorts it).
double outputImpedance(const Network &pad, double source)
{
    Network net = pad;
    std::array<std::optional<double>, kNodes> fixed{std::nullopt, std::nullopt, 1.0, std::nullopt};
    if (source > 0)
        net.add(kIn, kGround, 1 / source);
    else
        fixed[kIn] = 0.0;
    const Voltages v = solve(net, fixed);
    return 1 / currentOut(pad, v, kOut);
}

// Impedance at `port` with the other port open or shorted.
double portImpedance(const Network &pad, int port, bool shortOther)
{
    const int other = port == kIn ? kOut : kIn;
    std::array<std::optional<double>, kNodes> fixed{};
    fixed[static_cast<std::size_t>(port)] = 1.0;
    if (shortOther)
        fixed[static_cast<std::size_t>(other)] = 0.0;
    const Voltages v = solve(pad, fixed);
    return 1 / currentOut(pad, v, port);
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

template <typename T> FigureResult<T> refused(const QString &reason)
{
    return {std::nullopt, reason};
}

template <typename T> FigureResult<T> accepted(T value)
{
    return {std::move(value), QString()};
}

// Figures of a pad already checked; empty when one is beyond double. All
// but the power ratio are monotone in each resistor (see toleranceCorners).
std::optional<PadCorner> figuresOf(const PadValues &pad, const Terminations &ends)
{
    const Network net = padNetwork(pad);
    const Forward f = forward(net, ends.load);
    const double vout = f.v[kOut];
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

bool validPercent(double percent)
{
    return std::isfinite(percent) && percent > 0 && percent < 100;
}

QString percentMessage()
{
    return QCoreApplication::translate("Figures", "許容差は0より大きく100未満の%で指定して下さい。");
}

// The draws of the spread. std::mt19937_64 is defined bit for bit by the
// language; the transforms to uniform and normal are our own, since the
// standard distributions may differ between libraries. Uniform: the top 53
// bits as a fraction in [0, 1). Normal: Marsaglia's polar method (needs only
// log and sqrt; sqrt is correctly rounded everywhere), both values of a pair
// used in turn.
class SpreadSampler
{
public:
    SpreadSampler(double percent, SpreadShape shape, std::uint64_t seed)
        : m_t(percent / 100), m_shape(shape), m_engine(seed)
    {
    }

    // One factor 1 + deviation within ±t: a normal draw beyond the
    // tolerance (3σ) is drawn again, as a part outside its tolerance is
    // sorted out, so the spread never goes past the corners.
    double factor()
    {
        if (m_shape == SpreadShape::Uniform)
            return 1 + m_t * (2 * unit() - 1);
        for (;;) {
            const double z = normal();
            if (std::fabs(z) <= 3)
                return 1 + (m_t / 3) * z;
        }
    }

private:
    double unit() { return static_cast<double>(m_engine() >> 11) * 0x1.0p-53; }

    double normal()
    {
        if (m_spare) {
            const double z = *m_spare;
            m_spare.reset();
            return z;
        }
        for (;;) {
            const double x = 2 * unit() - 1;
            const double y = 2 * unit() - 1;
            const double s = x * x + y * y;
            if (s >= 1 || s == 0)
                continue;
            const double scale = std::sqrt(-2 * std::log(s) / s);
            m_spare = y * scale;
            return x * scale;
        }
    }

    double m_t;
    SpreadShape m_shape;
    std::mt19937_64 m_engine;
    std::optional<double> m_spare;
};

// Mean and deviation without overflow for any finite values (impedances of
// 1e154 Ω and more would square past double): a running mean, and the
// squares of the distances taken relative to the largest distance.
SpreadStats statsOf(std::vector<double> &values)
{
    SpreadStats s;
    const auto n = static_cast<double>(values.size());
    double mean = 0;
    double k = 0;
    for (double x : values)
        mean += (x - mean) / ++k;
    s.mean = mean;
    double scale = 0;
    for (double x : values)
        scale = std::max(scale, std::fabs(x - mean));
    double squares = 0;
    if (scale > 0 && std::isfinite(scale)) {
        for (double x : values) {
            const double d = (x - mean) / scale;
            squares += d * d;
        }
    }
    s.deviation = scale > 0 && std::isfinite(scale) ? scale * std::sqrt(squares / (n - 1)) : 0;
    std::sort(values.begin(), values.end());
    s.low = percentileOfSorted(values, 0.001);
    s.high = percentileOfSorted(values, 0.999);
    return s;
}

} // namespace

FigureResult<PowerFigures> padPower(const PadValues &pad, const Terminations &ends, const InputLevel &level,
                                    const PowerRating &rating)
{
    if (!validPad(pad) || !validEnds(ends))
        return refused<PowerFigures>(checkValuesMessage());
    const bool dBm = level.kind == LevelKind::PowerDBm;
    if (!std::isfinite(level.value) || (!dBm && !(level.value > 0)))
        return refused<PowerFigures>(QCoreApplication::translate("Figures", "入力レベルを確認して下さい。"));
    if (!positiveFinite(rating.watts) || !(rating.derating > 0 && rating.derating <= 1))
        return refused<PowerFigures>(
            QCoreApplication::translate("Figures", "定格電力とディレーティング係数を確認して下さい。"));

    const Network net = padNetwork(pad);
    const Forward f = forward(net, ends.load);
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
    p.count = resistorCount(pad.type);
    p.allowed = rating.watts * rating.derating;
    p.inputVoltage = k;
    p.inputCurrent = k * f.iin;
    p.inputPower = k * p.inputCurrent;
    p.sourceEmf = k + p.inputCurrent * ends.source;
    p.loadVoltage = k * f.v[kOut];
    p.loadCurrent = p.loadVoltage / ends.load;
    p.loadPower = p.loadVoltage * p.loadCurrent;
    const auto &where = branches(pad.type);
    bool finite = allFinite({k, p.inputCurrent, p.inputPower, p.sourceEmf, p.loadVoltage, p.loadCurrent, p.loadPower});
    for (int i = 0; i < p.count; ++i) {
        const auto n = static_cast<std::size_t>(i);
        ResistorPower &r = p.resistors[n];
        r.voltage =
            std::fabs(k * (f.v[static_cast<std::size_t>(where[n].a)] - f.v[static_cast<std::size_t>(where[n].b)]));
        r.current = r.voltage / pad.r[n];
        r.power = r.voltage * r.current;
        r.share = r.power / p.allowed;
        p.padPower += r.power;
        finite = finite && allFinite({r.voltage, r.current, r.power, r.share});
        if (r.share > p.resistors[static_cast<std::size_t>(p.worst)].share)
            p.worst = i;
    }
    if (!finite || !std::isfinite(p.padPower) || !(p.inputPower > 0))
        return refused<PowerFigures>(rangeMessage());
    p.overloaded = p.resistors[static_cast<std::size_t>(p.worst)].share > 1;
    return accepted(p);
}

PadValues PadParts::values() const
{
    PadValues pad{type, {}};
    for (std::size_t i = 0; i < r.size(); ++i)
        pad.r[i] = r[i].value();
    return pad;
}

PadParts padParts(const PadValues &pad)
{
    PadParts parts{pad.type, {}};
    for (std::size_t i = 0; i < pad.r.size(); ++i)
        parts.r[i] = singlePart(pad.r[i]);
    return parts;
}

FigureResult<PartsPowerFigures> padPower(const PadParts &pad, const Terminations &ends, const InputLevel &level,
                                         const PowerRating &rating)
{
    if (!validParts(pad))
        return refused<PartsPowerFigures>(checkValuesMessage());
    const FigureResult<PowerFigures> whole = padPower(pad.values(), ends, level, rating);
    if (!whole)
        return refused<PartsPowerFigures>(whole.reason);
    PartsPowerFigures f;
    f.pad = *whole;
    bool finite = true;
    for (int i = 0; i < f.pad.count; ++i) {
        const auto n = static_cast<std::size_t>(i);
        const ResistorParts &r = pad.r[n];
        ResistorPower &position = f.pad.resistors[n];
        auto &parts = f.parts[n];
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
            part.share = part.power / f.pad.allowed;
            finite = finite && allFinite({part.voltage, part.current, part.power, part.share});
        }
        position.share = std::max(parts[0].share, parts[1].share);
    }
    if (!finite)
        return refused<PartsPowerFigures>(rangeMessage());
    f.pad.worst = 0;
    for (int i = 1; i < f.pad.count; ++i) {
        if (f.pad.resistors[static_cast<std::size_t>(i)].share >
            f.pad.resistors[static_cast<std::size_t>(f.pad.worst)].share)
            f.pad.worst = i;
    }
    const auto &worst = f.parts[static_cast<std::size_t>(f.pad.worst)];
    f.worstPart = pad.r[static_cast<std::size_t>(f.pad.worst)].count() > 1 && worst[1].share > worst[0].share ? 1 : 0;
    f.pad.overloaded = f.pad.resistors[static_cast<std::size_t>(f.pad.worst)].share > 1;
    return accepted(f);
}

FigureResult<MatchFigures> padMatch(const PadValues &pad, const Terminations &ends)
{
    if (!validPad(pad) || !validEnds(ends))
        return refused<MatchFigures>(checkValuesMessage());
    const auto c = figuresOf(pad, ends);
    if (!c)
        return refused<MatchFigures>(rangeMessage());
    const Network net = padNetwork(pad);
    MatchFigures m;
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
    const double oc1 = portImpedance(net, kIn, false);
    const double sc1 = portImpedance(net, kIn, true);
    const double oc2 = portImpedance(net, kOut, false);
    const double sc2 = portImpedance(net, kOut, true);
    const double t = std::sqrt(sc1 / oc1);
    m.imageIn = std::sqrt(oc1 * sc1);
    m.imageOut = std::sqrt(oc2 * sc2);
    m.matchedLossDb = 10 * std::log10((1 + t) / (1 - t));
    if (!allFinite({m.input ? m.input->vswr : 1, m.output.vswr, m.powerLossDb, m.matchedLossDb, m.imageIn,
                    m.imageOut}) ||
        (m.input && m.input->returnLossDb && !std::isfinite(*m.input->returnLossDb)) ||
        (m.output.returnLossDb && !std::isfinite(*m.output.returnLossDb)))
        return refused<MatchFigures>(rangeMessage());
    return accepted(m);
}

FigureResult<PadCorner> padFigures(const PadValues &pad, const Terminations &ends)
{
    if (!validPad(pad) || !validEnds(ends))
        return refused<PadCorner>(checkValuesMessage());
    const auto c = figuresOf(pad, ends);
    if (!c)
        return refused<PadCorner>(rangeMessage());
    return accepted(*c);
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
// resistor's range against the corners show. In a bridged-T it is not: it can peak inside the range of R2 (R1..R4 =
// 4410.4, 277, 783.3, 59.3 Ω into 42 Ω at ±10 %: a scan of R2 rises
// 0.004 dB above every corner), so its range is the corners' and flagged.
FigureResult<CornerRanges> toleranceCorners(const PadValues &pad, const Terminations &ends, double percent)
{
    if (!validPad(pad))
        return refused<CornerRanges>(checkValuesMessage());
    return toleranceCorners(padParts(pad), ends, percent);
}

// A series or parallel value rises with each of its parts, so every figure
// that is monotone in a resistor is monotone in each of its parts as well,
// and the corners of the parts bound it as those of the resistors do.
FigureResult<CornerRanges> toleranceCorners(const PadParts &pad, const Terminations &ends, double percent)
{
    if (!validParts(pad) || !validEnds(ends))
        return refused<CornerRanges>(checkValuesMessage());
    if (!validPercent(percent))
        return refused<CornerRanges>(percentMessage());
    const int count = flatParts(pad, resistorCount(pad.type)).count;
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
        const PadValues corner =
            scaledValues(pad, resistorCount(pad.type), [mask, t](int k) { return (mask >> k) & 1 ? 1 + t : 1 - t; });
        const auto c = figuresOf(corner, ends);
        if (!c)
            return refused<CornerRanges>(rangeMessage());
        widen(ranges.voltageLossDb, c->voltageLossDb);
        widen(ranges.insertionLossDb, c->insertionLossDb);
        widen(ranges.powerLossDb, c->powerLossDb);
        widen(ranges.zin, c->zin);
        widen(ranges.zout, c->zout);
        first = false;
    }
    ranges.powerLossFromCorners = pad.type == AttType::BridgedT;
    return accepted(ranges);
}

std::vector<std::array<double, 4>> spreadFactors(int resistorCount, double percent, SpreadShape shape, int samples,
                                                 std::uint64_t seed)
{
    std::vector<std::array<double, 4>> rows;
    if (!validPercent(percent) || samples < 0)
        return rows;
    SpreadSampler sampler(percent, shape, seed);
    rows.resize(static_cast<std::size_t>(samples), {1, 1, 1, 1});
    for (auto &row : rows) {
        for (int i = 0; i < std::clamp(resistorCount, 0, 4); ++i)
            row[static_cast<std::size_t>(i)] = sampler.factor();
    }
    return rows;
}

FigureResult<SpreadFigures> toleranceSpread(const PadValues &pad, const Terminations &ends, double percent,
                                            SpreadShape shape, int samples, std::uint64_t seed)
{
    if (!validPad(pad))
        return refused<SpreadFigures>(checkValuesMessage());
    return toleranceSpread(padParts(pad), ends, percent, shape, samples, seed);
}

FigureResult<SpreadFigures> toleranceSpread(const PadParts &pad, const Terminations &ends, double percent,
                                            SpreadShape shape, int samples, std::uint64_t seed)
{
    if (!validParts(pad) || !validEnds(ends))
        return refused<SpreadFigures>(checkValuesMessage());
    if (!validPercent(percent))
        return refused<SpreadFigures>(percentMessage());
    if (samples < kMinSpreadSamples || samples > kMaxSpreadSamples)
        return refused<SpreadFigures>(QCoreApplication::translate("Figures", "試行回数は%1以上%2以下で指定して下さい。")
                                          .arg(kMinSpreadSamples)
                                          .arg(kMaxSpreadSamples));
    const int count = resistorCount(pad.type);
    SpreadSampler sampler(percent, shape, seed);
    std::vector<double> loss, insertion, power, zin, zout;
    for (auto *v : {&loss, &insertion, &power, &zin, &zout})
        v->reserve(static_cast<std::size_t>(samples));
    for (int s = 0; s < samples; ++s) {
        // The parts in order, each its own draw.
        const PadValues drawn = scaledValues(pad, count, [&sampler](int) { return sampler.factor(); });
        const auto c = figuresOf(drawn, ends);
        if (!c)
            return refused<SpreadFigures>(rangeMessage());
        loss.push_back(c->voltageLossDb);
        insertion.push_back(c->insertionLossDb);
        power.push_back(c->powerLossDb);
        zin.push_back(c->zin);
        zout.push_back(c->zout);
    }
    SpreadFigures f;
    f.samples = samples;
    f.voltageLossDb = statsOf(loss);
    f.insertionLossDb = statsOf(insertion);
    f.powerLossDb = statsOf(power);
    f.zin = statsOf(zin);
    f.zout = statsOf(zout);
    return accepted(f);
}

double percentileOfSorted(const std::vector<double> &sorted, double p)
{
    if (sorted.empty())
        return 0;
    const double h = static_cast<double>(sorted.size() - 1) * std::clamp(p, 0.0, 1.0);
    const auto lo = static_cast<std::size_t>(std::floor(h));
    if (lo + 1 >= sorted.size())
        return sorted.back();
    return sorted[lo] + (h - static_cast<double>(lo)) * (sorted[lo + 1] - sorted[lo]);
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
