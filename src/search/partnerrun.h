// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The partner run of the combination search: for one candidate of the
// window, the partners that can form a matching pair with it, found by
// binary searches over the ascending window instead of by analysing every
// pair.
//
// Why it finds every match. For a fixed candidate, the pad's input and
// output impedance are weakly monotone in its partner (which pad and which
// direction: the pad table in combinations.cpp), not only in exact
// arithmetic but also as computed: each +, / and 1 / (1/a + 1/b) is
// correctly rounded, rounding is monotone, and the values are positive
// throughout, so a larger partner can never give a smaller computed
// impedance. The partners whose Zin and Zout both lie in [zLow, zHigh] are
// therefore one run of positions, found exactly by two binary searches.
//
// The attenuation in dB is monotone along the run in exact arithmetic, but
// not quite as computed: the ratio's numerator and denominator round apart,
// and the logarithm need not be monotone to the last bit. Each computed
// value is close to the exact one of the same formula for the same inputs,
// though, which is monotone: the ratio comes out of fewer than 30 roundings
// of sums, products and quotients of positive numbers inside the normal
// range (no cancellation), a relative error below 30 * 2^-53 < 4e-15, which
// moves 20 * log10 by less than 4e-14 dB; the logarithm (within a few units
// in the last place) and the two scalings add less than 1e-15 * |dB|. The
// bands are widened here by 2^-30 * (1 + |bound|), which covers twice that
// many thousand times over. A binary search against a widened band can then
// only err by keeping a position too many, never by dropping one that
// matches (see narrow), and every position kept still meets the exact tests
// before it is filed; the widening costs a candidate now and then at the end
// of a band.
//
// Included by combinations.cpp alone: it must be compiled with that file's
// floating-point options.

#include "search/searchtypes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace partner {

// The first position in [first, last) at which `holds` is false, for a
// predicate that holds on a prefix of the range (std::partition_point over
// positions). On a range where the predicate is not quite of that shape the
// result p still keeps two facts the narrowing builds on: holds(p) was seen
// false (or p is last), and holds(p - 1) was seen true (or p is first).
template <class Holds> std::int64_t partitionPoint(std::int64_t first, std::int64_t last, const Holds &holds)
{
    std::int64_t count = last - first;
    while (count > 0) {
        const std::int64_t step = count / 2;
        const std::int64_t middle = first + step;
        if (holds(middle)) {
            first = middle + 1;
            count -= step + 1;
        } else {
            count = step;
        }
    }
    return first;
}

// partitionPoint for a predicate that holds exactly on a prefix, given a
// guess of where its point lies (the point of a neighbouring row): probes
// outwards from the guess in doubling steps, then bisects the bracket found.
// About 2 log2 |point - guess| probes instead of log2 (last - first).
template <class Holds>
std::int64_t partitionPointNear(std::int64_t first, std::int64_t last, std::int64_t guess, const Holds &holds)
{
    guess = std::clamp(guess, first, last);
    std::int64_t low = first; // the point lies in [low, high]
    std::int64_t high = last;
    if (guess < last && holds(guess)) {
        low = guess + 1;
        for (std::int64_t step = 1;; step *= 2) {
            const std::int64_t probe = guess + step;
            if (probe >= last)
                break;
            if (!holds(probe)) {
                high = probe;
                break;
            }
            low = probe + 1;
        }
    } else {
        high = guess;
        for (std::int64_t step = 1;; step *= 2) {
            const std::int64_t probe = guess - step;
            if (probe < first)
                break;
            if (holds(probe)) {
                low = probe + 1;
                break;
            }
            high = probe;
        }
    }
    return partitionPoint(low, high, holds);
}

// The union of the targets' dB bands, each widened, as disjoint intervals in
// ascending order: of the attenuation itself for runs along which it rises
// (or stays), of its negative for runs along which it falls, so that the
// walk in narrow always goes upwards. Negation is exact, so the error bound
// above holds for either.
class DbBands
{
public:
    DbBands(const std::vector<TargetBucket> &targets, bool falling) : m_sign(falling ? -1.0 : 1.0)
    {
        struct Band
        {
            double low, high;
        };
        std::vector<Band> bands;
        bands.reserve(targets.size());
        for (const TargetBucket &t : targets) {
            if (!(t.lowDB <= t.highDB))
                continue; // holds no value (a NaN bound, or an empty band)
            const double low = falling ? -t.highDB : t.lowDB;
            const double high = falling ? -t.lowDB : t.highDB;
            bands.push_back({low - margin(low), high + margin(high)});
        }
        // Targets in ascending order, the common case, give the bands of a
        // rising attenuation in descending order.
        const auto byLow = [](const Band &a, const Band &b) { return a.low < b.low; };
        if (std::is_sorted(bands.rbegin(), bands.rend(), byLow))
            std::reverse(bands.begin(), bands.end());
        else if (!std::is_sorted(bands.begin(), bands.end(), byLow))
            std::sort(bands.begin(), bands.end(), byLow);
        for (const Band &b : bands) {
            if (!m_high.empty() && b.low <= m_high.back()) {
                m_high.back() = std::max(m_high.back(), b.high);
            } else {
                m_low.push_back(b.low);
                m_high.push_back(b.high);
            }
        }
    }

    // Hands take(from, to) the runs of positions in [first, last) that may
    // lie in a band, in ascending order; every position of [first, last)
    // whose computed dB (dbAt) lies in a target's band (unwidened) is in one
    // of them. dbAt must be monotone along [first, last) up to the error
    // bound above, in the direction the bands were made for. Stops, giving
    // false, when take does.
    //
    // The walk: the first band not wholly below the dB at pos; a binary
    // search for where the values reach its lower end, then one for where
    // they pass its upper end; on from there. Nothing skipped can match. A
    // value below a band's widened lower end means that no position before
    // it reaches the band's unwidened lower end (the exact values there are
    // smaller still, and the computed ones stray from them by less than the
    // margin's half); a value above a band's widened upper end, likewise,
    // that none after it comes back into the band or into one below it.
    // Every step moves pos on by at least one position.
    template <class DbAt, class Take>
    bool narrow(std::int64_t first, std::int64_t last, const DbAt &dbAt, const Take &take) const
    {
        const auto key = [this, &dbAt](std::int64_t k) { return m_sign * dbAt(k); };
        std::int64_t pos = first;
        while (pos < last) {
            const double d = key(pos);
            const auto u =
                std::size_t(std::partition_point(m_high.begin(), m_high.end(), [d](double high) { return high < d; }) -
                            m_high.begin());
            if (u == m_high.size())
                return true; // above every band, and rising
            const double low = m_low[u];
            const double high = m_high[u];
            std::int64_t from = pos;
            if (!(d >= low))
                from = partitionPoint(pos + 1, last, [&key, low](std::int64_t k) { return key(k) < low; });
            // key(pos) <= high is known when the run begins at pos.
            const std::int64_t to = partitionPoint(from == pos ? pos + 1 : from, last,
                                                   [&key, high](std::int64_t k) { return key(k) <= high; });
            if (from < to && !take(from, to))
                return false;
            pos = to;
        }
        return true;
    }

    bool empty() const { return m_low.empty(); }

    // Whether a (widened) band holds db, oriented like the bands.
    bool mayHold(double db) const
    {
        const double d = m_sign * db;
        const auto u = std::partition_point(m_high.begin(), m_high.end(), [d](double high) { return high < d; });
        return u != m_high.end() && m_low[std::size_t(u - m_high.begin())] <= d;
    }

private:
    // 2^-30 * (1 + |x|); none for an infinite bound, which stays where it is.
    static double margin(double x) { return std::isfinite(x) ? 0x1p-30 * (1 + std::fabs(x)) : 0.0; }

    double m_sign;
    std::vector<double> m_low;
    std::vector<double> m_high;
};

} // namespace partner
