// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// Phase 1 of a step attenuator: the search of real values run once per
// section. The resistors the search keeps fixed take the series values
// nearest the design's (below and above, each tried); the search then
// varies the two free ones within a band of attenuation and impedance that
// is widened until enough pairs are found. Every pair found is computed in
// the chain (its attenuation against its own through path) and the best
// kept, half of them attenuating too much and half too little where the
// series allows, so that the choice can balance one section against
// another.

#include "network/network.h"
#include "search/quiethost.h"
#include "search/searchcore.h"
#include "steps/stepdesign.h"
#include "value/valuetext.h"

#include <QCoreApplication>
#include <QSet>

#include <algorithm>
#include <cmath>

namespace {

// Bands of the search: relative to the attenuation and to the impedance.
constexpr double kFirstDbBand = 0.004;
constexpr double kFirstZBand = 0.02;
constexpr double kLastDbBand = 0.25;
constexpr double kLastZBand = 0.5;
// Pairs one section's search may file: far more than are kept, few enough
// to stay quick however wide the band.
constexpr std::int64_t kMaxSectionFilings = 200000;

// The position of the resistor the search varies besides R1, from the
// record's name of it ("R2" .. "R4").
int secondFree(const Topology &t)
{
    return int(t.secondFreeName[1]) - int(u'1');
}

// Up to two positions of the window: the nearest value at or below
// `ohms` and the nearest above.
std::vector<std::int32_t> nearestPositions(const CandidateList &list, const std::vector<double> &values, double ohms)
{
    std::int32_t below = -1;
    std::int32_t above = -1;
    for (std::int32_t p = list.candLo; p <= list.candHi; ++p) {
        const double v = values[std::size_t(p)];
        if (v <= ohms && (below < 0 || v > values[std::size_t(below)]))
            below = p;
        if (v > ohms && (above < 0 || v < values[std::size_t(above)]))
            above = p;
    }
    std::vector<std::int32_t> positions;
    for (std::int32_t p : {below, above}) {
        if (p >= 0)
            positions.push_back(p);
    }
    return positions;
}

} // namespace

FigureResult<StepCandidates> sectionCandidates(const StepRequest &request, const StepSeries &series,
                                               const Catalogue &catalogue, int perSection)
{
    const auto fail = [](const QString &reason) { return FigureResult<StepCandidates>{std::nullopt, reason}; };
    const Topology &t = topology(request.type);
    SearchJob job;
    job.attType = request.type;
    job.seriesName = series.seriesName;
    CandidateList list = makeCandidateList(job, catalogue);
    setCandidateWindow(list, series.minRes, series.maxRes);
    if (series.combine.any())
        combineCandidates(list, series.combine, series.minRes, series.maxRes);
    if (list.candCount() == 0)
        return fail(QCoreApplication::translate("Steps", "最小抵抗値～最大抵抗値の範囲に系列の値がありません。"));
    std::vector<double> values(std::size_t(list.candHi) + 1, 0);
    for (std::int32_t p = list.candLo; p <= list.candHi; ++p)
        values[std::size_t(p)] = candidateParts(list, p).value();

    const double z = request.z;
    const int second = secondFree(t);
    QuietHost host;
    StepCandidates result;
    for (std::size_t section = 0; section < request.nominalDb.size(); ++section) {
        const double nominal = request.nominalDb[section];
        const QString sectionName = NumberText(nominal);
        const auto sectionFail = [&]() {
            return fail(
                QCoreApplication::translate("Steps", "%1 dB の区間の候補が見つかりません。系列・範囲を確認して下さい。")
                    .arg(sectionName));
        };
        // In a balanced chain each split position's design is each line's
        // part, the value the balanced search varies and the fixed
        // resistors are picked near.
        const auto texts = designPad(request.type, request.form, NumberText(z), NumberText(-nominal));
        if (!texts)
            return sectionFail();
        std::array<double, kMaxPositions> designOhms{};
        for (int i = 0; i < t.resistorCount; ++i)
            designOhms[std::size_t(i)] = ValOhm(texts->value(i)).value_or(0);
        Pad design = singlePartsPad(request.type, designOhms);
        design.form = request.form;
        const auto designPort = padTwoPort(design);
        if (!designPort)
            return sectionFail();
        // A pad matched on its input only (the L) faces the source with
        // another impedance at its output: the band holds that one too.
        const TwoPort &dp = *designPort;
        const double designZout = (dp.d * z + dp.b) / (dp.c * z + dp.a);
        const double zLowEnd = std::min(z, designZout);
        const double zHighEnd = std::max(z, designZout);

        // The fixed resistors' choices: every combination of the nearest
        // values of each.
        std::vector<std::pair<int, std::vector<std::int32_t>>> fixed;
        if (t.fixedR2)
            fixed.push_back({1, nearestPositions(list, values, designOhms[1])});
        if (t.fixedR3)
            fixed.push_back({2, nearestPositions(list, values, designOhms[2])});
        std::vector<std::vector<std::int32_t>> fixedChoices{{}};
        for (const auto &[resistor, positions] : fixed) {
            std::vector<std::vector<std::int32_t>> next;
            for (const auto &choice : fixedChoices) {
                for (std::int32_t p : positions) {
                    auto c = choice;
                    c.push_back(p);
                    next.push_back(c);
                }
            }
            fixedChoices = next;
        }

        const TwoPort through = request.throughOf(section);
        const double throughVoltage = loadVoltage(through, z, z);
        std::vector<SectionChoice> found;
        QSet<QString> seen;
        for (double dbBand = kFirstDbBand, zBand = kFirstZBand;; dbBand *= 2, zBand *= 2) {
            found.clear();
            seen.clear();
            for (const auto &choice : fixedChoices) {
                SearchParams params;
                params.attType = request.type;
                params.form = request.form;
                params.z = z;
                params.zLow = zLowEnd * (1 - zBand);
                params.zHigh = zHighEnd * (1 + zBand);
                params.searchStart = host.now();
                params.maxFilings = kMaxSectionFilings;
                for (std::size_t f = 0; f < fixed.size(); ++f) {
                    const double ohms = values[std::size_t(choice[f])];
                    (fixed[f].first == 1 ? params.r2 : params.r3) = ohms;
                }
                std::vector<TargetBucket> targets(1);
                targets[0].targetDB = nominal;
                targets[0].lowDB = -((1 + dbBand) * nominal);
                targets[0].highDB = -((1 - dbBand) * nominal);
                searchCombinations(params, targets, list, host);
                for (const Hit &hit : targets[0].hits) {
                    SectionChoice c;
                    c.pad.type = request.type;
                    c.pad.form = request.form;
                    c.texts = QStringList(t.resistorCount, QString());
                    const auto place = [&](int resistor, std::int32_t position) {
                        c.pad.r[std::size_t(resistor)] = candidateParts(list, position);
                        c.texts[resistor] = list.textAt(position);
                    };
                    place(0, hit.r1Pos);
                    place(second, hit.rxPos);
                    for (std::size_t f = 0; f < fixed.size(); ++f)
                        place(fixed[f].first, choice[f]);
                    const QString key = c.texts.join(u'|');
                    if (seen.contains(key))
                        continue;
                    const auto port = padTwoPort(c.pad);
                    if (!port)
                        continue;
                    c.db = 20 * std::log10(throughVoltage / loadVoltage(*port, z, z));
                    c.errorDb = c.db - nominal;
                    if (!std::isfinite(c.errorDb))
                        continue;
                    seen.insert(key);
                    found.push_back(c);
                }
            }
            if (found.size() >= std::size_t(2 * perSection) || dbBand >= kLastDbBand || zBand >= kLastZBand)
                break;
        }
        if (found.empty())
            return sectionFail();
        const auto byError = [](const SectionChoice &a, const SectionChoice &b) {
            return std::abs(a.errorDb) < std::abs(b.errorDb);
        };
        std::stable_sort(found.begin(), found.end(), byError);
        // Half above, half below, the rest by |error| where one side runs
        // short.
        std::vector<SectionChoice> kept;
        std::vector<bool> taken(found.size(), false);
        const int half = perSection / 2;
        int over = 0;
        int under = 0;
        for (std::size_t k = 0; k < found.size(); ++k) {
            int &side = found[k].errorDb >= 0 ? over : under;
            if (side < half) {
                ++side;
                taken[k] = true;
            }
        }
        for (std::size_t k = 0; k < found.size() && over + under < perSection; ++k) {
            if (!taken[k]) {
                taken[k] = true;
                ++over;
            }
        }
        for (std::size_t k = 0; k < found.size(); ++k) {
            if (taken[k])
                kept.push_back(found[k]);
        }
        result.sections.push_back(kept);
    }
    return {result, {}};
}
