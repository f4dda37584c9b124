// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "network/spread.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>

using namespace figures_detail;

namespace {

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
SpreadStats statsOf(std::vector<double> values)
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
    const bool spread = scale > 0 && std::isfinite(scale);
    if (spread) {
        for (double x : values) {
            const double d = (x - mean) / scale;
            squares += d * d;
        }
    }
    s.deviation = spread ? scale * std::sqrt(squares / (n - 1)) : 0;
    std::sort(values.begin(), values.end());
    s.low = percentileOfSorted(values, 0.001);
    s.high = percentileOfSorted(values, 0.999);
    return s;
}

} // namespace

std::vector<std::array<double, 4>> spreadFactors(int partCount, double percent, SpreadShape shape, int samples,
                                                 std::uint64_t seed)
{
    std::vector<std::array<double, 4>> rows;
    if (!validPercent(percent) || samples < 0)
        return rows;
    SpreadSampler sampler(percent, shape, seed);
    rows.resize(static_cast<std::size_t>(samples), {1, 1, 1, 1});
    for (auto &row : rows) {
        for (int i = 0; i < std::clamp(partCount, 0, 4); ++i)
            row[static_cast<std::size_t>(i)] = sampler.factor();
    }
    return rows;
}

FigureResult<std::vector<PadCorner>> spreadSamples(const Pad &pad, double percent, SpreadShape shape, int samples,
                                                   std::uint64_t seed)
{
    using Samples = std::vector<PadCorner>;
    if (!validPad(pad) || !validEnds(pad.ends))
        return refusedFigure<Samples>(checkValuesMessage());
    if (!validPercent(percent))
        return refusedFigure<Samples>(percentMessage());
    if (samples < kMinSpreadSamples || samples > kMaxSpreadSamples)
        return refusedFigure<Samples>(QCoreApplication::translate("Figures", "試行回数は%1以上%2以下で指定して下さい。")
                                          .arg(kMinSpreadSamples)
                                          .arg(kMaxSpreadSamples));
    SpreadSampler sampler(percent, shape, seed);
    Samples drawn;
    drawn.reserve(static_cast<std::size_t>(samples));
    for (int s = 0; s < samples; ++s) {
        // The parts in order, each its own draw.
        const auto values = scaledValues(pad, [&sampler](int) { return sampler.factor(); });
        const auto c = figuresOf(pad.type, pad.form, values, pad.ends);
        if (!c)
            return refusedFigure<Samples>(rangeMessage());
        drawn.push_back(*c);
    }
    return acceptedFigure(std::move(drawn));
}

SpreadFigures spreadOf(const std::vector<PadCorner> &samples)
{
    const auto column = [&samples](double PadCorner::*figure) {
        std::vector<double> values;
        values.reserve(samples.size());
        for (const PadCorner &c : samples)
            values.push_back(c.*figure);
        return statsOf(std::move(values));
    };
    SpreadFigures f;
    f.samples = int(samples.size());
    f.voltageLossDb = column(&PadCorner::voltageLossDb);
    f.insertionLossDb = column(&PadCorner::insertionLossDb);
    f.powerLossDb = column(&PadCorner::powerLossDb);
    f.zin = column(&PadCorner::zin);
    f.zout = column(&PadCorner::zout);
    return f;
}

FigureResult<SpreadFigures> toleranceSpread(const Pad &pad, double percent, SpreadShape shape, int samples,
                                            std::uint64_t seed)
{
    const FigureResult<std::vector<PadCorner>> drawn = spreadSamples(pad, percent, shape, samples, seed);
    if (!drawn)
        return refusedFigure<SpreadFigures>(drawn.reason);
    return acceptedFigure(spreadOf(*drawn));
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
