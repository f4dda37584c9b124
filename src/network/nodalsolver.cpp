// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "network/nodalsolver.h"

#include <cmath>
#include <utility>

namespace {

// Turns a pad's wiring into a list of conductances and solves it for the node voltages. The port
// questions share one method: put 1 V across the port, solve, and take the reciprocal of the
// current drawn there as the impedance. Loads and sources are added to a copy of the network,
// while the current is summed over the pad's own elements, so a termination is not counted. The
// input's return decides the path: where it is ground, fixed voltages are enough, and otherwise
// the reference moves with the question and shorts are made by merging nodes.
constexpr int kGround = int(Node::Ground);
constexpr int kIn = int(Node::In);
constexpr int kOut = int(Node::Out);
constexpr int kNodes = int(kNodeCount);

} // namespace

NodalNetwork nodalNetwork(AttType type, PadForm form, const std::array<double, kMaxPositions> &ohms)
{
    // Spreads the values from positions to wires: a position that sits on two wires gives both the
    // same value. Nothing is halved here, so a split position must come in with the value of one
    // wire.
    const Wiring &w = wiring(type, form);
    WireValues values{};
    for (int i = 0; i < w.count; ++i)
        values[static_cast<std::size_t>(i)] = ohms[static_cast<std::size_t>(w.wires[static_cast<std::size_t>(i)].position)];
    return wireNetwork(type, form, values);
}

NodalNetwork wireNetwork(AttType type, PadForm form, const WireValues &ohms)
{
    NodalNetwork net;
    const Wiring &w = wiring(type, form);
    net.inReturn = int(w.inReturn);
    net.outReturn = int(w.outReturn);
    // Wire i becomes element i, and terminations are appended behind the wires. A value of 0 would
    // give an infinite conductance and spoil the elimination.
    for (int i = 0; i < w.count; ++i) {
        const Wire &e = w.wires[static_cast<std::size_t>(i)];
        net.add(int(e.a), int(e.b), 1 / ohms[static_cast<std::size_t>(i)]);
    }
    return net;
}

NodalPorts nodalPorts(AttType type, PadForm form)
{
    const Wiring &w = wiring(type, form);
    return {kIn, int(w.inReturn), kOut, int(w.outReturn)};
}

// Nodal analysis: the voltages of the free nodes solve G·v = i, with the
// fixed nodes (ground always, plus those given) moved to the right-hand side.
// Gaussian elimination with partial pivoting.
NodeVoltages solveNodes(const NodalNetwork &net, const std::array<std::optional<double>, kNodeCount> &fixedIn)
{
    // A local copy, because ground and the reference are added to what the caller fixed. Ground is
    // 0 V whatever the caller gave, while the input's return is set only if the caller left it
    // open.
    auto fixed = fixedIn;
    fixed[kGround] = 0.0;
    // A floating (balanced) pad is referred to its input's return.
    if (!fixed[static_cast<std::size_t>(net.inReturn)])
        fixed[static_cast<std::size_t>(net.inReturn)] = 0.0;
    // A node without elements would give a row of zeros and a zero pivot, so it gets no unknown.
    std::array<bool, kNodeCount> used{};
    for (int e = 0; e < net.count; ++e) {
        used[static_cast<std::size_t>(net.elements[static_cast<std::size_t>(e)].a)] = true;
        used[static_cast<std::size_t>(net.elements[static_cast<std::size_t>(e)].b)] = true;
    }
    // column maps a node to its unknown, or -1 if it has none; node maps back from unknown to
    // node.
    std::array<int, kNodeCount> column{};
    std::array<int, kNodeCount> node{};
    int n = 0;
    for (int k = 0; k < kNodes; ++k) {
        column[static_cast<std::size_t>(k)] = -1;
        if (used[static_cast<std::size_t>(k)] && !fixed[static_cast<std::size_t>(k)]) {
            column[static_cast<std::size_t>(k)] = n;
            node[static_cast<std::size_t>(n++)] = k;
        }
    }
    // Column n holds the right-hand side. Ground is always fixed, so n stays below kNodes.
    double m[kNodes][kNodes + 1] = {};
    for (int e = 0; e < net.count; ++e) {
        const NodalElement &el = net.elements[static_cast<std::size_t>(e)];
        // Each element is entered once from each end. With 0.01 S from a node at 1 V to a free
        // node and 0.01 S on to ground, the free node's row reads 0.02·v = 0.01, so v is 0.5 V. An
        // element with both ends on one node, as a short can leave, adds and subtracts the same g.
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
    // Needs a path from each unknown to some fixed node, or the matrix is singular. Row swaps
    // reorder equations, not unknowns, so node[] stays valid.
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
    NodeVoltages v{};
    for (int k = 0; k < kNodes; ++k)
        v[static_cast<std::size_t>(k)] = fixed[static_cast<std::size_t>(k)].value_or(0.0);
    // Back substitution from the last unknown up: the voltages a row needs are in v already.
    for (int r = n - 1; r >= 0; --r) {
        double sum = m[r][n];
        for (int k = r + 1; k < n; ++k)
            sum -= m[r][k] * v[static_cast<std::size_t>(node[static_cast<std::size_t>(k)])];
        v[static_cast<std::size_t>(node[static_cast<std::size_t>(r)])] = sum / m[r][r];
    }
    return v;
}

NodeVoltages solveShorted(const NodalNetwork &net, const std::array<std::optional<double>, kNodeCount> &fixed, int a,
                          int b)
{
    // The short merges b into a: every element at b moves to a.
    NodalNetwork merged = net;
    // An element between a and b ends with both ends at a and carries no current. A voltage fixed
    // at b has no effect on the merged network, so it must be given at a.
    for (int e = 0; e < merged.count; ++e) {
        NodalElement &el = merged.elements[static_cast<std::size_t>(e)];
        if (el.a == b)
            el.a = a;
        if (el.b == b)
            el.b = a;
    }
    if (merged.inReturn == b)
        merged.inReturn = a;
    NodeVoltages v = solveNodes(merged, fixed);
    // No element touches b after the merge, so the solution does not hold its voltage. The copy
    // lets currentOut work on the unmerged pad.
    v[static_cast<std::size_t>(b)] = v[static_cast<std::size_t>(a)];
    return v;
}

double currentOut(const NodalNetwork &pad, const NodeVoltages &v, int at)
{
    // Positive when current leaves the node into the elements. With 1 V across a port this sum is
    // the port's conductance.
    double sum = 0;
    for (int e = 0; e < pad.count; ++e) {
        const NodalElement &el = pad.elements[static_cast<std::size_t>(e)];
        if (el.a == at)
            sum += el.g * (v[static_cast<std::size_t>(at)] - v[static_cast<std::size_t>(el.b)]);
        else if (el.b == at)
            sum += el.g * (v[static_cast<std::size_t>(at)] - v[static_cast<std::size_t>(el.a)]);
    }
    return sum;
}

ForwardSolution solveForward(const NodalNetwork &pad, double load)
{
    NodalNetwork net = pad;
    // The load goes to the output's return, which in a balanced pad is not ground; vout is a
    // difference for the same reason.
    net.add(kOut, pad.outReturn, 1 / load);
    ForwardSolution f;
    std::array<std::optional<double>, kNodeCount> fixed{};
    fixed[kIn] = 1.0;
    f.v = solveNodes(net, fixed);
    f.vout = f.v[kOut] - f.v[static_cast<std::size_t>(pad.outReturn)];
    f.iin = currentOut(pad, f.v, kIn);
    return f;
}

double outputImpedance(const NodalNetwork &pad, double source)
{
    NodalNetwork net = pad;
    std::array<std::optional<double>, kNodeCount> fixed{};
    if (pad.inReturn == kGround) {
        fixed[kOut] = 1.0;
        // An ideal source has no finite conductance to add, so the input is held at 0 V instead,
        // which shorts it to ground.
        if (source > 0)
            net.add(kIn, kGround, 1 / source);
        else
            fixed[kIn] = 0.0;
        const NodeVoltages v = solveNodes(net, fixed);
        return 1 / currentOut(pad, v, kOut);
    }
    // A floating pad: 1 V across the output, referred to the input's return.
    fixed[kOut] = 1.0;
    fixed[static_cast<std::size_t>(pad.outReturn)] = 0.0;
    // Moves the reference to the output's return. Otherwise solveNodes would pin the input's
    // return to 0 V, although it has to float here.
    net.inReturn = pad.outReturn;
    NodeVoltages v;
    if (source > 0) {
        net.add(kIn, pad.inReturn, 1 / source);
        v = solveNodes(net, fixed);
    } else {
        // The shorted input settles at a voltage not known beforehand, so its two nodes are merged
        // rather than fixed.
        v = solveShorted(net, fixed, pad.inReturn, kIn);
    }
    return 1 / currentOut(pad, v, kOut);
}

double portImpedance(const NodalNetwork &pad, Node port, bool shortOther)
{
    const int at = int(port);
    const int other = at == kIn ? kOut : kIn;
    std::array<std::optional<double>, kNodeCount> fixed{};
    fixed[static_cast<std::size_t>(at)] = 1.0;
    if (pad.inReturn == kGround) {
        // Left unfixed, the other port is open and its node finds its own voltage.
        if (shortOther)
            fixed[static_cast<std::size_t>(other)] = 0.0;
        const NodeVoltages v = solveNodes(pad, fixed);
        return 1 / currentOut(pad, v, at);
    }
    const int atReturn = at == kIn ? pad.inReturn : pad.outReturn;
    const int otherReturn = at == kIn ? pad.outReturn : pad.inReturn;
    NodalNetwork net = pad;
    // The port being measured supplies the reference, so the far port floats, and a short across
    // it has to be a merge.
    net.inReturn = atReturn;
    fixed[static_cast<std::size_t>(atReturn)] = 0.0;
    const NodeVoltages v = shortOther ? solveShorted(net, fixed, otherReturn, other) : solveNodes(net, fixed);
    return 1 / currentOut(pad, v, at);
}
