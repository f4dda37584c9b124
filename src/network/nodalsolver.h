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
    int inReturn = 0;  // the second terminal of the input port (ground, or inn of a balanced pad)
    int outReturn = 0; // the same of the output port

    void add(int a, int b, double g) { elements[static_cast<std::size_t>(count++)] = {a, b, g}; }
};

using NodeVoltages = std::array<double, kNodeCount>;

// The network of positions with combined values `ohms` (R1 first), wired as
// `type` and `form` wire them. The values must be finite and above 0.
NodalNetwork nodalNetwork(AttType type, PadForm form, const std::array<double, kMaxPositions> &ohms);

// The combined value of each wire (its index in the wiring), for a pad
// whose lines differ (each physical part drawn on its own).
using WireValues = std::array<double, kMaxWires>;
NodalNetwork wireNetwork(AttType type, PadForm form, const WireValues &ohms);

// The ports of a network: (In, inReturn) and (Out, outReturn) of its
// wiring. The solver's questions below take inReturn as the reference.
struct NodalPorts
{
    int in = int(Node::In);
    int inReturn = int(Node::Ground);
    int out = int(Node::Out);
    int outReturn = int(Node::Ground);
};
NodalPorts nodalPorts(AttType type, PadForm form);

// The voltages of the free nodes, with ground, the input's return and the
// nodes given fixed. A node no element touches stays at 0.
NodeVoltages solveNodes(const NodalNetwork &net, const std::array<std::optional<double>, kNodeCount> &fixed);

// The same with nodes `a` and `b` joined by a short: b takes a's voltage.
NodeVoltages solveShorted(const NodalNetwork &net, const std::array<std::optional<double>, kNodeCount> &fixed, int a,
                          int b);

// The current the network's elements draw out of node `at`.
double currentOut(const NodalNetwork &net, const NodeVoltages &v, int at);

// 1 V across the input, the load on the output: the node voltages, the
// output voltage (out less its return) and the input current (1 / Zin).
struct ForwardSolution
{
    NodeVoltages v{};
    double vout = 0;
    double iin = 0;
};
ForwardSolution solveForward(const NodalNetwork &pad, double load);

// The output impedance with the source on the input (an ideal source of 0
// shorts it).
double outputImpedance(const NodalNetwork &pad, double source);

// The impedance at `port` (Node::In or Node::Out) with the other port open
// or shorted.
double portImpedance(const NodalNetwork &pad, Node port, bool shortOther);
