// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "network/complexsolve.h"

#include <algorithm>
#include <cmath>

// Solves for all right-hand sides in one pass: the matrix is reduced to an upper triangle, each
// row step is applied to the right-hand sides too, and the unknowns are then found from the last
// row upwards. Both arguments are working copies, and the solutions overwrite rhs.
std::optional<std::vector<std::vector<Complex>>> solveComplex(ComplexMatrix a, std::vector<std::vector<Complex>> rhs)
{
    const int n = a.size;
    for (const auto &b : rhs) {
        if (int(b.size()) != n)
            return std::nullopt;
    }
    double largest = 0;
    for (const Complex &c : a.cells)
        largest = std::max(largest, std::abs(c));
    // A system of size 0 has no entries and is already solved; a matrix of zeros alone is refused.
    if (!(largest > 0) || !std::isfinite(largest))
        return n == 0 ? std::optional(rhs) : std::nullopt;
    for (int c = 0; c < n; ++c) {
        int pivot = c;
        for (int r = c + 1; r < n; ++r) {
            if (std::abs(a.at(r, c)) > std::abs(a.at(pivot, c)))
                pivot = r;
        }
        // Written as a negated "greater than" so that a NaN pivot is refused too.
        if (!(std::abs(a.at(pivot, c)) > largest * 1e-300))
            return std::nullopt;
        if (pivot != c) {
            for (int k = 0; k < n; ++k)
                std::swap(a.at(c, k), a.at(pivot, k));
            for (auto &b : rhs)
                std::swap(b[std::size_t(c)], b[std::size_t(pivot)]);
        }
        for (int r = c + 1; r < n; ++r) {
            const Complex f = a.at(r, c) / a.at(c, c);
            if (f == Complex(0))
                continue;
            // Columns left of c are already zero in both rows, so the subtraction starts at c.
            for (int k = c; k < n; ++k)
                a.at(r, k) -= f * a.at(c, k);
            for (auto &b : rhs)
                b[std::size_t(r)] -= f * b[std::size_t(c)];
        }
    }
    for (auto &b : rhs) {
        // Row r needs the unknowns after it, which this order has already put into b.
        for (int r = n - 1; r >= 0; --r) {
            Complex sum = b[std::size_t(r)];
            for (int k = r + 1; k < n; ++k)
                sum -= a.at(r, k) * b[std::size_t(k)];
            b[std::size_t(r)] = sum / a.at(r, r);
            if (!std::isfinite(b[std::size_t(r)].real()) || !std::isfinite(b[std::size_t(r)].imag()))
                return std::nullopt;
        }
    }
    return rhs;
}
