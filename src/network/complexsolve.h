// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// Dense complex linear systems A·x = b, small enough (the nodes of one pad)
// that Gaussian elimination is the whole story.

#include <complex>
#include <optional>
#include <vector>

using Complex = std::complex<double>;

// A square matrix, row by row.
struct ComplexMatrix
{
    int size = 0;
    std::vector<Complex> cells; // size × size

    explicit ComplexMatrix(int n = 0) : size(n), cells(std::size_t(n) * std::size_t(n)) {}
    Complex &at(int row, int column) { return cells[std::size_t(row) * std::size_t(size) + std::size_t(column)]; }
    Complex at(int row, int column) const { return cells[std::size_t(row) * std::size_t(size) + std::size_t(column)]; }
};

// x with A·x = each column of `rhs` (one vector per right-hand side), by
// elimination with partial pivoting on |a|. nullopt when A is singular to
// working precision (a pivot below 1e-300 of the largest entry, or a result
// not finite): a node that nothing ties to ground.
std::optional<std::vector<std::vector<Complex>>> solveComplex(ComplexMatrix a, std::vector<std::vector<Complex>> rhs);
