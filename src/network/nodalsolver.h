// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The DC nodal solver of a pad, on the wiring of its topology record: each
// position's combined value stamped as a conductance on each of its wires,
// the terminations added as the question needs them. Real arithmetic on at
// most kNodeCount nodes; the figures (padfigures.h) and the spread
// (spread.h) ask it their questions.

#include "network/topology.h"

#include <array>
#include <optional>

struct NodalElement
{
    int a = 0;
    int b = 0;
    double g = 0; // conductance, siemens
};

struct NodalNetwork
{
    std::array<NodalElement, kMaxWires + 2> elements{};
    int count = 0;

    void add(int a, int b, double g) { elements[static_cast<std::size_t>(count++)] = {a, b, g}; }
};

using NodeVoltages = std::array<double, kNodeCount>;

// The network of positions with combined values `ohms` (R1 first), wired as
// `type` and `form` wire them. The values must be finite and above 0.
NodalNetwork nodalNetwork(AttType type, PadForm form, const std::array<double, kMaxPositions> &ohms);

// The voltages of the free nodes, with ground and the nodes given fixed.
// A node no element touches stays at 0.
NodeVoltages solveNodes(const NodalNetwork &net, const std::array<std::optional<double>, kNodeCount> &fixed);

// The current the network's elements draw out of node `at`.
double currentOut(const NodalNetwork &net, const NodeVoltages &v, int at);

// 1 V across the input, the load on the output: the node voltages and the
// input current (1 / Zin).
struct ForwardSolution
{
    NodeVoltages v{};
    double iin = 0;
};
ForwardSolution solveForward(const NodalNetwork &pad, double load);

// The output impedance with the source on the input (an ideal source of 0
// shorts it).
double outputImpedance(const NodalNetwork &pad, double source);

// The impedance at `port` (Node::In or Node::Out) with the other port open
// or shorted.
double portImpedance(const NodalNetwork &pad, Node port, bool shortOther);
