// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// Speed of the step attenuator's design, through the core:
//   (a) six binary sections (1 to 32 dB) at 50 Ω from E96 over 1 Ω to
//       1 MΩ, whole (the search per section, the choice, every state), per
//       topology and in each balanced form (4 to 7: U, O, H, bridged-H, the
//       balanced search per section); the design must stay well under 2 s;
//   (b) the same with eight sections (1, 2, 3, 4, 10, 20, 30, 40 dB);
//   (c) the choice alone on the candidates of (a), and the states alone;
//   (d) six binary sections from E24 with two-part values (series and
//       parallel), π, where the search per section is the larger part;
//   (e) the best power order of (a) at 1 W.

#include "steps/stepdesign.h"

#include <benchmark/benchmark.h>

#include <QDir>

#include <cstdio>
#include <cstdlib>

namespace {

const Catalogue &catalogue()
{
    static const Catalogue loaded = [] {
        const QString folder = QStringLiteral(OHMIX_BENCH_DATA);
        Catalogue c = loadCatalogue(QDir(folder).filePath(QStringLiteral("Ohmix.ini")), folder);
        if (!c.seriesNames.contains(QStringLiteral("E96"))) {
            std::fprintf(stderr, "E96 series not found in %s\n", OHMIX_BENCH_DATA);
            std::exit(1);
        }
        return c;
    }();
    return loaded;
}

StepRequest request(AttType type, std::vector<double> steps)
{
    StepRequest r;
    r.type = type;
    r.z = 50;
    r.nominalDb = std::move(steps);
    return r;
}

StepSeries e96()
{
    StepSeries s;
    s.seriesName = QStringLiteral("E96");
    s.minRes = 1;
    s.maxRes = 1e6;
    return s;
}

const std::vector<double> kBinary{1, 2, 4, 8, 16, 32};
const std::vector<double> kEight{1, 2, 3, 4, 10, 20, 30, 40};

void fail(benchmark::State &state, const QString &reason)
{
    state.SkipWithError(reason.toUtf8().constData());
}

void BM_StepsBinaryE96(benchmark::State &state)
{
    StepRequest r = request(AttType(state.range(0) % 4), kBinary);
    r.form = state.range(0) >= 4 ? PadForm::Balanced : PadForm::Single;
    for (auto _ : state) {
        const auto design = designSteps(r, e96(), catalogue());
        if (!design)
            return fail(state, design.reason);
        benchmark::DoNotOptimize(design->worst);
    }
    state.SetLabel("six binary sections, E96, type " + std::to_string(state.range(0)));
}
BENCHMARK(BM_StepsBinaryE96)->DenseRange(0, 7)->Unit(benchmark::kMillisecond);

void BM_StepsEightE96(benchmark::State &state)
{
    const StepRequest r = request(AttType(state.range(0)), kEight);
    for (auto _ : state) {
        const auto design = designSteps(r, e96(), catalogue());
        if (!design)
            return fail(state, design.reason);
        benchmark::DoNotOptimize(design->worst);
    }
    state.SetLabel("eight sections 1..40 dB, E96, type " + std::to_string(state.range(0)));
}
BENCHMARK(BM_StepsEightE96)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_StepsChoiceOnly(benchmark::State &state)
{
    const StepRequest r = request(AttType::Pi, state.range(0) == 0 ? kBinary : kEight);
    const auto candidates = sectionCandidates(r, e96(), catalogue());
    if (!candidates)
        return fail(state, candidates.reason);
    for (auto _ : state) {
        const auto design = chooseSections(r, *candidates);
        benchmark::DoNotOptimize(design->worst);
    }
    state.SetLabel(state.range(0) == 0 ? "pi, six sections" : "pi, eight sections");
}
BENCHMARK(BM_StepsChoiceOnly)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);

void BM_StepsStatesOnly(benchmark::State &state)
{
    const StepRequest r = request(AttType::Pi, kEight);
    const auto design = designSteps(r, e96(), catalogue());
    if (!design)
        return fail(state, design.reason);
    std::vector<Pad> parts;
    for (const SectionChoice &s : design->sections)
        parts.push_back(s.pad);
    for (auto _ : state)
        benchmark::DoNotOptimize(stepStates(r, parts).size());
    state.SetLabel("pi, eight sections, 256 states");
}
BENCHMARK(BM_StepsStatesOnly)->Unit(benchmark::kMicrosecond);

void BM_StepsTwoPartsE24(benchmark::State &state)
{
    const StepRequest r = request(AttType::Pi, kBinary);
    StepSeries s;
    s.seriesName = QString::fromUtf16(u"E-24 (default)");
    s.combine = {true, true};
    s.minRes = 1;
    s.maxRes = 1e6;
    for (auto _ : state) {
        const auto design = designSteps(r, s, catalogue());
        if (!design)
            return fail(state, design.reason);
        benchmark::DoNotOptimize(design->worst);
    }
    state.SetLabel("pi, six binary sections, E24 series and parallel pairs");
}
BENCHMARK(BM_StepsTwoPartsE24)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StepsPowerOrder(benchmark::State &state)
{
    const StepRequest r = request(AttType::Pi, kEight);
    const auto design = designSteps(r, e96(), catalogue());
    if (!design)
        return fail(state, design.reason);
    for (auto _ : state) {
        const auto best = bestPowerOrder(r, *design, {LevelKind::PowerW, 1}, PowerRating{});
        benchmark::DoNotOptimize(best->worstShare);
    }
    state.SetLabel("pi, eight sections, 1 W");
}
BENCHMARK(BM_StepsPowerOrder)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
