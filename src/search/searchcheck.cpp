// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// Set-up of a search: the normalisation of the numeric texts, the checks in
// their fixed order, and the target list of both step modes.

#include "search/searchcore.h"

#include "network/topology.h"
#include "text/translation.h"
#include "value/valuetext.h"

#include <QStringList>

#include <cmath>

namespace {

constexpr double kMinOhms = 0.1;
constexpr double kMaxOhms = 500000000;

constexpr TrText kDbTolMessage = OHMIX_TR("Search", "dB許容誤差は 1～20 までの整数値を入力して下さい");
constexpr TrText kZTolMessage = OHMIX_TR("Search", "Z許容誤差は 1～500 までの整数値を入力して下さい");
constexpr TrText kFromMessage = OHMIX_TR("Search", "開始値は 0～100 までの実数値を入力して下さい");
constexpr TrText kToMessage = OHMIX_TR("Search", "終了値は 0～100 までの実数値を入力して下さい");
constexpr TrText kStepMessage = OHMIX_TR("Search", "ステップ値は 0～10 までの実数値を入力して下さい");
constexpr TrText kOrderMessage = OHMIX_TR("Search", "開始値 < 終了値となるよう入力して下さい");
constexpr TrText kListEmptyMessage = OHMIX_TR("Search", "算出dBの列挙が誤っています");
constexpr TrText kListShortMessage = OHMIX_TR("Search", "算出dBは少なくとも２つ以上必要です");
constexpr TrText kResMessage = OHMIX_TR("Search", "抵抗値は 0.1～500M までの値を入力して下さい");
constexpr TrText kResOrderMessage = OHMIX_TR("Search", "最小値 < 最大値となるよう入力して下さい");
constexpr TrText kZtgtMessage = OHMIX_TR("Search", "目標出力Z値は 0.1～500M までの値を入力して下さい");
constexpr TrText kZinMessage = OHMIX_TR("Search", "基本入力Ｚ値は 0.1～500M までの値を入力して下さい");
constexpr TrText kZoutMessage = OHMIX_TR("Search", "基本出力Ｚ値は 0.1～500M までの値を入力して下さい");

// Inclusive range; a NaN is outside every range.
bool within(double v, double low, double high)
{
    return v >= low && v <= high;
}

// Tolerance text: a whole number, rounded down. No text when it cannot be
// read at all; the check of that tolerance then refuses the job.
std::optional<QString> normaliseTolerance(const QString &text)
{
    if (const auto value = ParseNumber(text))
        return NumberText(std::floor(*value));
    return std::nullopt;
}

// dB text: one decimal, rounded down ("2.35" is 2.3, "-1.25" is -1.3).
double normaliseTenths(const QString &text)
{
    return std::floor(LeadingNumber(text) * 10) / 10;
}

// The value the checks see: the text written back, read again. A value too
// large for a number text ("inf" reads as 0) is tested as the number itself,
// so that it fails its range instead of passing as 0.
double readBack(double normalised)
{
    return std::isfinite(normalised) ? LeadingNumber(NumberText(normalised)) : normalised;
}

// Whole tenths of a normalised dB text; exact for one-decimal texts.
double tenthsOf(const QString &text)
{
    return std::floor(LeadingNumber(text) * 10);
}

// An ohm text inside [0.1, 500M]; a text ValOhm cannot read is outside, and
// so is an open circuit ("1e308K" reads as +inf).
std::optional<double> ohmsWithin(const QString &text)
{
    const auto ohms = ValOhm(text);
    if (ohms && within(*ohms, kMinOhms, kMaxOhms))
        return ohms;
    return std::nullopt;
}

TargetBucket makeTarget(double targetDB, double dbTol)
{
    TargetBucket bucket;
    bucket.targetDB = targetDB;
    bucket.lowDB = -((1 + dbTol) * targetDB);
    bucket.highDB = -((1 - dbTol) * targetDB);
    return bucket;
}

} // namespace

CheckResult checkSearchJob(const SearchJob &job)
{
    CheckResult result;
    const auto dbTolText = normaliseTolerance(job.dbTolText);
    const auto zTolText = normaliseTolerance(job.zTolText);
    const double from = normaliseTenths(job.fromText);
    const double to = normaliseTenths(job.toText);
    const double step = normaliseTenths(job.stepText);
    result.texts.dbTol = dbTolText.value_or(job.dbTolText);
    result.texts.zTol = zTolText.value_or(job.zTolText);
    result.texts.from = NumberText(from);
    result.texts.to = NumberText(to);
    result.texts.step = NumberText(step);

    const auto fail = [&result](const QString &message) {
        result.message = message;
        return result;
    };

    // 1, 2: tolerances in whole percent.
    if (!dbTolText || !within(std::floor(LeadingNumber(*dbTolText)), 1, 20))
        return fail(kDbTolMessage);
    if (!zTolText || !within(std::floor(LeadingNumber(*zTolText)), 1, 500))
        return fail(kZTolMessage);
    CheckedJob values;
    values.dbTol = std::floor(*ParseNumber(*dbTolText)) / 100;
    values.zTol = std::floor(*ParseNumber(*zTolText)) / 100;

    if (job.stepMode == StepMode::ConstantInterval) {
        // 3 to 6, then a step that never advances: only a single target
        // (start equal to end) can do without one.
        const double fromValue = readBack(from);
        const double toValue = readBack(to);
        const double stepValue = readBack(step);
        if (!within(fromValue, 0, 100))
            return fail(kFromMessage);
        if (!within(toValue, 0, 100))
            return fail(kToMessage);
        if (!within(stepValue, 0, 10))
            return fail(kStepMessage);
        if (toValue < fromValue)
            return fail(kOrderMessage);
        if (tenthsOf(result.texts.step) == 0 && tenthsOf(result.texts.from) != tenthsOf(result.texts.to))
            return fail(kStepMessage);
    } else {
        // 7, 8.
        if (job.targetListText.isEmpty())
            return fail(kListEmptyMessage);
        if (!job.targetListText.contains(u','))
            return fail(kListShortMessage);
    }

    // 9 to 14, on the texts as typed.
    const auto minRes = ohmsWithin(job.minResText);
    if (!minRes)
        return fail(kResMessage);
    const auto maxRes = ohmsWithin(job.maxResText);
    if (!maxRes)
        return fail(kResMessage);
    if (*minRes > *maxRes)
        return fail(kResOrderMessage);
    const auto ztgt = ohmsWithin(job.ztgtText);
    if (!ztgt)
        return fail(kZtgtMessage);
    const auto zin = ohmsWithin(job.zinText);
    if (!zin)
        return fail(kZinMessage);
    if (!ohmsWithin(job.zoutText))
        return fail(kZoutMessage);

    // The fixed resistors of the topology: a text that is no value would
    // make every analysis fail. A fixed value of 0 is allowed; its pairs are
    // refused by the analysis and tested as all-zero results. An open circuit
    // ("1e308K") is refused like a text that is no value: the pair loop runs
    // the finite formulas only.
    const Topology &pad = topology(job.attType);
    if (pad.fixedR2) {
        const auto r2 = ValOhm(job.r2Text);
        if (!r2 || std::isinf(*r2))
            return fail(translatedText("Network", kCheckValuesMessage));
        values.r2 = *r2;
    }
    if (pad.fixedR3) {
        const auto r3 = ValOhm(job.r3Text);
        if (!r3 || std::isinf(*r3))
            return fail(translatedText("Network", kCheckValuesMessage));
        values.r3 = *r3;
    }

    values.minRes = *minRes;
    values.maxRes = *maxRes;
    values.ztgt = *ztgt;
    values.zin = *zin;
    result.values = values;
    return result;
}

std::optional<std::vector<TargetBucket>> makeTargetList(const SearchJob &job, const NormalisedTexts &texts,
                                                        double dbTol, const SearchHost &host)
{
    std::vector<TargetBucket> targets;
    if (job.stepMode == StepMode::ConstantInterval) {
        // In whole tenths, so that stepping does not drift; a step of 0
        // (admitted only with start equal to end) gives the start alone.
        const double a = tenthsOf(texts.from);
        const double b = tenthsOf(texts.to);
        const double s = tenthsOf(texts.step);
        for (double k = a; k <= b; k += s) {
            if (host.breakRequested())
                return std::nullopt;
            targets.push_back(makeTarget(k / 10, dbTol));
            if (!(s > 0))
                break;
        }
    } else {
        // Every piece counts, the empty ones included (they read as 0);
        // order and duplicates stay.
        const QStringList pieces = job.targetListText.split(u',');
        targets.reserve(std::size_t(pieces.size()));
        for (const QString &piece : pieces) {
            if (host.breakRequested())
                return std::nullopt;
            // LeadingNumber skips the blanks around the piece itself; a
            // full-width blank is no blank there, as in every number field.
            // fabs rather than a sign test, so that "-0" gives 0 like "0".
            targets.push_back(makeTarget(std::fabs(LeadingNumber(piece)), dbTol));
        }
    }
    return targets;
}
