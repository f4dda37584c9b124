// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The phases of one automatic search, each on plain values, so that the job
// (autoCalc) strings them together and tests and benchmarks can run any one
// of them alone.

#include "network/network.h"
#include "search/searchhost.h"
#include "search/searchjob.h"
#include "search/searchtypes.h"
#include "settings/catalogue.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// The five numeric texts after normalisation, as they are written back into
// their boxes. A tolerance text that cannot be read stays as typed.
struct NormalisedTexts
{
    QString dbTol, zTol, from, to, step;
};

// The values derived by the checks, in ohms and fractions.
struct CheckedJob
{
    double dbTol = 0; // whole percent / 100
    double zTol = 0;  // whole percent / 100
    double minRes = 0;
    double maxRes = 0;
    double ztgt = 0;
    double zin = 0;
    double r2 = 0; // fixed R2 where the topology has one, else 0
    double r3 = 0; // fixed R3 where the topology has one, else 0
};

struct CheckResult
{
    NormalisedTexts texts;
    std::optional<CheckedJob> values; // empty when a check failed
    QString message;                  // the message of the first failed check
};

// Normalises the five numeric texts, then applies the checks in their fixed
// order; the first failure gives its message. Pure: shows nothing.
CheckResult checkSearchJob(const SearchJob &job);

// The targets in creation order, with their dB bands for `dbTol`; the
// constant-interval texts are the normalised ones. Empty when the list
// stopped because the break flag was found set before a target.
std::optional<std::vector<TargetBucket>> makeTargetList(const SearchJob &job, const NormalisedTexts &texts,
                                                        double dbTol, const SearchHost &host);

// The sorted candidates of the job's series and added values, with their
// display texts; the window is left empty.
CandidateList makeCandidateList(const SearchJob &job, const Catalogue &catalogue);

// Sets candLo and candHi to the positions whose display-text values lie in
// [minRes, maxRes]; empty when no candidate reaches the minimum.
void setCandidateWindow(CandidateList &candidates, double minRes, double maxRes);

// Turns the window of a single-value list into the candidates of a job that
// also takes two-part values of `kinds`: the window's single values and every
// series (a + b) and parallel (a ∥ b) pair of them whose value lies in
// [minRes, maxRes], each value once (the rules are in twoparts.cpp), in
// ascending order of value, the window over all of them. The single values
// stay as the list held them, duplicates included; they become the list's
// parts (partOhms, partText). A list of no kinds is left as it is. Made on
// `threads` threads (0: every core the process may use); the list is the
// same on any number.
// The candidates are counted against `budget` before they are made; where
// they would pass it, nothing is made and SearchBudgetExceeded is thrown.
void combineCandidates(CandidateList &candidates, const CombineKinds &kinds, double minRes, double maxRes,
                       int threads = 0, SearchBudget *budget = nullptr);

// What the pair loops need besides the candidates and the targets.
struct SearchParams
{
    AttType attType = AttType::L;
    PadForm form = PadForm::Single; // balanced: every value is each line's part
    double r2 = 0; // fixed R2 of T and bridged-T, ohms
    double r3 = 0; // fixed R3 of pi and bridged-T, ohms
    double z = 0;  // termination on both ports, ohms
    double zLow = 0;
    double zHigh = 0;
    QDateTime searchStart;
    std::int64_t maxFilings = kMaxFilings; // the search stops rather than pass it
    // What the search's tables and filings are counted against, beside what
    // the job's candidates already took; none: a budget of its own of
    // kSearchBudget. The search stops rather than pass it.
    SearchBudget *budget = nullptr;
    // The reference: analyse every pair, also where the partner run would
    // find the same filings with far fewer analyses.
    bool allPairs = false;
    // Threads of the partner run; 0: every core for a large window (as with
    // two-part values), one thread for a small one. The filings are the
    // same on any number of threads.
    int threads = 0;
};

// The search's inputs of a checked job: fixed resistors, termination, and the
// impedance band [ztgt * (1 - zTol), ztgt * (zTol + 1)].
SearchParams searchParams(AttType attType, const CheckedJob &checked, const QDateTime &searchStart);

// Pacing of the window while the pairs run. The defaults keep the window
// responsive (Break seen within a few milliseconds) at a negligible cost;
// tests set the interval to 0 to yield at every check.
struct SearchPacing
{
    // Analyses between two looks at the clock: pairs in the all-pairs loop;
    // in the partner run analyses of all kinds and one for each row, looked
    // at between two rows.
    std::int64_t pairsPerCheck = 4096;
    std::int64_t yieldIntervalMs = 10; // least time between two yields
    // On several threads, how long a block of rows is scanned before a
    // thread with no block left may take half of its rows (most blocks take
    // microseconds, and halving them would cost more than it gains); tests
    // set 0 to halve wherever a thread may.
    std::int64_t halveAfterUs = 200;
};

enum class SearchEnd { Completed, Stopped, TooManyFilings };

struct SearchOutcome
{
    SearchEnd end = SearchEnd::Completed;
    std::int64_t patternCount = 0; // pairs covered: analysed, or passed over by the partner run
    std::int64_t hitCount = 0;     // filings; a pair under two targets counts twice
    bool partnerRun = false;       // found by the partner run rather than by all pairs
};

// Covers every ordered pair of the window and files each match under every
// target whose band holds it, in the order i ascending, then j ascending.
// Where it can, by the partner run (only the pairs that can match are
// analysed, rows of pairs at a time), otherwise, or with
// `params.allPairs`, by analysing every pair; the filings, the counts and
// what the window shows at the end are the same either way. Shows progress
// (the pairs covered) and the pair covered last at its yields; on a stop
// request shows "処理中断", and the count is of the pairs covered (on
// several threads, of the rows the threads have done). Does not
// show the end-of-search text; a completed search counts all pairs and
// leaves the labels on the last one. A pair whose filings would take the
// count past `params.maxFilings`, or whose memory would pass the budget, is
// not filed and ends the search (TooManyFilings) without a message; the
// hits filed so far stay. Tables that would pass the budget end it so
// before the first pair.
SearchOutcome searchCombinations(const SearchParams &params, std::vector<TargetBucket> &targets,
                                 const CandidateList &candidates, SearchHost &host, const SearchPacing &pacing = {});

// "各抵抗の組み合わせを計算しています", CR LF, "(パターン数:n / total)" and,
// when `elapsed` is given, " 経過時間 " and the elapsed time.
QString searchProgressText(std::int64_t patternCount, std::int64_t total,
                           const std::optional<QString> &elapsed = std::nullopt);
