// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The combination search: every ordered pair of window candidates, analysed
// as the two free resistors of the pad and filed under every target whose
// band holds it.
//
// Two ways to the same filings. The partner run (partnerrun.h) looks, for
// each candidate, only at the partners that can match it, found by binary
// searches over the ascending window: about n log n analyses instead of
// n * n. The all-pairs loop analyses every pair; it is the reference the
// partner run is checked against, and it runs wherever the partner run's
// reasoning does not hold (see partnerRunHolds). Either way the pairs are
// filed in the order i ascending, then j ascending, with the same values,
// and the window sees the same texts: the pattern count is that of all
// pairs, and the labels end on the last pair of that order.
//
// The all-pairs loop is kept tight: each candidate is read once, a pair's
// two impedances are tested before anything else (most pairs fail there),
// and only a pair that passes looks up its targets. The window is served
// between blocks of pairs (of rows, in the partner run), and only when some
// milliseconds have passed since the last time: then the progress line and
// the labels of the pair analysed last are brought up to date and pending
// events run, so a press of Break acts promptly however long the job,
// without an event loop pass per pair.
//
// The bound on the filings is looked at only where a pair is filed, off the
// loop's common path: a job that would pass it ends before the system runs
// out of memory, with everything filed so far still there to be discarded.

#include "search/searchcore.h"
#include "search/searchtexts.h"

#include "search/cores.h"
#include "search/partnerrun.h"
#include "value/valuetext.h"

#include <QElapsedTimer>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <bit>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <exception>
#include <limits>
#include <mutex>
#include <new>
#include <numeric>
#include <span>
#include <thread>

// The clones are chosen through an ifunc, which ELF has and Windows'
// executables have not: there the one build for any x86-64 runs (the same
// filings, only slower).
#ifdef __ELF__
#define OHMIX_AVX2_CLONES [[gnu::target_clones("avx2", "default")]]
#else
#define OHMIX_AVX2_CLONES
#endif

namespace {

constexpr std::int64_t kProgressEvery = 100;

// From this many candidates on, a search left to choose runs its partner
// run on every core: a job of two-part values (some 12 000 candidates for
// E24 from 10 Ω to 1 MΩ). Below it one thread takes a few milliseconds at
// most, about what waking the others costs, so single values stay on one.
constexpr std::int64_t kThreadedWindow = 8192;

// Inputs inside these bounds keep every intermediate of the four analyses
// (which multiply at most two inputs and divide such a product by a third)
// between 1e-180 and 1e180: no overflow, no subnormal, nothing that rounds
// to 0 or to infinity, so each operation has a relative error of at most
// 2^-53, as the narrowing on the attenuation assumes (partnerrun.h).
constexpr double kLeastOhms = 1e-60;
constexpr double kMostOhms = 1e60;

bool within(double ohms)
{
    return ohms >= kLeastOhms && ohms <= kMostOhms; // false for a NaN
}

// The pads with their fixed values bound: (first free, second free) ->
// result. With it, what the partner run needs to know of each pad: along
// which candidate its runs lie (kColumns: along R1 for a fixed second free
// resistor, else along the second for a fixed R1), whether the attenuation
// in dB falls along them (kDbFalls) or rises or stays, and whether it stays
// to the bit (kDbFlat: its formula does not take the run's resistor). Each
// formula below is exactly the one of network.h; a ∥ b is 1 / (1/a + 1/b),
// weakly rising in a and in b as computed (partnerrun.h).
//
// L: Zin = R1 + z ∥ R2 and Zout = (z + R1) ∥ R2 rise with R2; the ratio
// h / (h + R1), h = z ∥ R2, rises with h and so with R2.
struct PadL
{
    static constexpr bool kColumns = false;
    static constexpr bool kDbFalls = false;
    static constexpr bool kDbFlat = false;
    double z;
    CalcResult operator()(double r1, double r2) const { return analyseL(r1, r2, z); }
    bool inputsWithin() const { return within(z); }
};

// π: Zin = (R1 + z ∥ R3) ∥ R2 and Zout = (R1 + z ∥ R2) ∥ R3 rise with R2;
// the ratio m / (m + R1), m = z ∥ R3, does not take R2 at all, so a row
// whose attenuation lies in no band is passed over whole. It falls with R1,
// so the rows that may lie in a band are runs of rows, found as a row's
// partners are.
struct PadPi
{
    static constexpr bool kColumns = false;
    static constexpr bool kDbFalls = false;
    static constexpr bool kDbFlat = true;
    double r3, z;
    CalcResult operator()(double r1, double r2) const { return analysePI(r1, r2, r3, z); }
    bool inputsWithin() const { return within(r3) && within(z); }
};

// T: Zin = R1 + (z + R2) ∥ R3 and Zout = R2 + (z + R1) ∥ R3 rise with R3.
// The ratio m / (m + a): a = S/R3 = R1 + R2 + R1·R2/R3 falls and
// b = S/R1 = R3 + R2 + R2·R3/R1 rises with R3, m = z ∥ b with it, so the
// ratio rises (exactly; as computed within the bound of partnerrun.h).
struct PadT
{
    static constexpr bool kColumns = false;
    static constexpr bool kDbFalls = false;
    static constexpr bool kDbFlat = false;
    double r2, z;
    CalcResult operator()(double r1, double r3) const { return analyseT(r1, r2, r3, z); }
    bool inputsWithin() const { return within(r2) && within(z); }
};

// Bridged-T: for a fixed R4, S, the arms a = S/R3, b = S/R2, c = S/R4 and
// m = z ∥ b are fixed, and rs = c ∥ R1 rises with R1; Zin = (rs + z ∥ b) ∥ a
// and Zout = (rs + z ∥ a) ∥ b rise with rs, the ratio m / (m + rs) falls.
// For a fixed R1 there is no such order, as S and all three arms move with
// R4: hence the runs along R1, one for each R4.
struct PadBT
{
    static constexpr bool kColumns = true;
    static constexpr bool kDbFalls = true;
    static constexpr bool kDbFlat = false;
    double r2, r3, z;
    CalcResult operator()(double r1, double r4) const { return analyseBT(r1, r2, r3, r4, z); }
    bool inputsWithin() const { return within(r2) && within(r3) && within(z); }
};

// The targets ordered by targetDB. With 0 <= dbTol < 1 both band ends fall
// (weakly) as targetDB rises, since multiplying by a positive constant
// rounds monotonically: so lowDB <= dB holds from some place on, dB <= highDB
// up to some place, and the targets holding a dB form one run.
class BandIndex
{
public:
    explicit BandIndex(const std::vector<TargetBucket> &targets) : m_order(targets.size())
    {
        std::iota(m_order.begin(), m_order.end(), std::size_t(0));
        const auto byTarget = [&targets](std::size_t a, std::size_t b) {
            return targets[a].targetDB < targets[b].targetDB;
        };
        // Constant-interval lists, and most typed ones, are in order already.
        if (!std::is_sorted(m_order.begin(), m_order.end(), byTarget))
            std::stable_sort(m_order.begin(), m_order.end(), byTarget);
        m_low.reserve(targets.size());
        m_high.reserve(targets.size());
        for (const std::size_t k : m_order) {
            m_low.push_back(targets[k].lowDB);
            m_high.push_back(targets[k].highDB);
        }
    }

    // The targets (creation indices, in order of targetDB) whose band holds
    // db, both ends included.
    std::span<const std::size_t> holding(double db) const
    {
        const auto [from, count] = holdingRange(db);
        return targets(from, count);
    }

    // The same targets as a stretch of the order: where it starts, how many.
    std::pair<std::uint32_t, std::uint32_t> holdingRange(double db) const
    {
        const auto first = std::partition_point(m_low.begin(), m_low.end(), [db](double low) { return low > db; });
        const auto last = std::partition_point(m_high.begin(), m_high.end(), [db](double high) { return high >= db; });
        const auto from = first - m_low.begin();
        const auto to = last - m_high.begin();
        if (to <= from)
            return {0, 0};
        return {std::uint32_t(from), std::uint32_t(to - from)};
    }

    std::span<const std::size_t> targets(std::uint32_t from, std::uint32_t count) const
    {
        return std::span<const std::size_t>(m_order).subspan(from, count);
    }

private:
    std::vector<std::size_t> m_order;
    std::vector<double> m_low;
    std::vector<double> m_high;
};

// A column's stretch of rows that may match: rows [first, last).
struct Stretch
{
    std::int32_t column;
    std::int32_t first;
    std::int32_t last;
};
// What a stretch takes while a list of them doubles.
constexpr std::int64_t kStretchBytes = 2 * std::int64_t(sizeof(Stretch));

// Of a list of stretches: how many, the rows they hold together (the work of
// the rows: each is an analysis), and the rows from the first where one
// begins to the last where one ends. No row outside those has a column open.
struct StretchTally
{
    std::int64_t count = 0;
    std::int64_t held = 0;
    std::int64_t first = std::numeric_limits<std::int64_t>::max();
    std::int64_t last = std::numeric_limits<std::int64_t>::min();

    void add(const Stretch &s)
    {
        ++count;
        held += s.last - s.first;
        first = std::min<std::int64_t>(first, s.first);
        last = std::max<std::int64_t>(last, s.last);
    }
    void add(const StretchTally &t)
    {
        count += t.count;
        held += t.held;
        first = std::min(first, t.first);
        last = std::max(last, t.last);
    }
};

// The stretches by row: the columns that open at each row, and those that
// close, in flat lists (a list per row would cost more than the search for
// a window of millions of candidates). The stretches are counted and put in
// place on `threads` threads, part by part (within a row the columns then
// come in no fixed order, which the open columns, a set, do not see), and
// summed by stretches of rows. The rows are those from `first` on that the
// stretches lie in, `rows` of them: the rows no stretch holds take no room.
class RowEvents
{
public:
    RowEvents(std::int64_t first, std::int64_t rows, const std::vector<std::vector<Stretch>> &parts, int threads)
        : m_first(first), m_openAt(zeros(rows + 3)), m_closeAt(zeros(rows + 3))
    {
        const auto partCount = std::int64_t(parts.size());
        const bool apart = threads > 1 && partCount > 1;
        // Each row's events counted at row + 2.
        runOnThreads(apart ? threads : 1, partCount, [&](std::int64_t p) {
            for (const Stretch &s : parts[std::size_t(p)]) {
                add(apart, m_openAt[std::size_t(s.first - first) + 2]);
                add(apart, m_closeAt[std::size_t(s.last - first) + 2]);
            }
        });
        // The counts summed, at row + 1 the events of the rows before it:
        // each stretch of rows on its own, then the sums of the stretches
        // before it added. A sum left as it was is not written, so that a
        // page of rows without events stays the system's page of zeros.
        const std::int64_t size = rows + 3;
        const std::int64_t pieces = std::clamp<std::int64_t>(size / 16384, 1, 4 * std::max(threads, 1));
        const auto from = [size, pieces](std::int64_t k) { return std::size_t(size * k / pieces); };
        std::vector<std::uint32_t> openSums(std::size_t(pieces) + 1, 0), closeSums(std::size_t(pieces) + 1, 0);
        const auto sum = [](std::uint32_t &at, std::uint32_t &sum) {
            if (at != 0)
                at = sum += at;
            else if (sum != 0)
                at = sum;
        };
        runOnThreads(threads, pieces, [&](std::int64_t k) {
            std::uint32_t opens = 0, closes = 0;
            for (std::size_t r = from(k); r < from(k + 1); ++r) {
                sum(m_openAt[r], opens);
                sum(m_closeAt[r], closes);
            }
            openSums[std::size_t(k) + 1] = opens;
            closeSums[std::size_t(k) + 1] = closes;
        });
        for (std::size_t k = 1; k < openSums.size(); ++k) {
            openSums[k] += openSums[k - 1];
            closeSums[k] += closeSums[k - 1];
        }
        runOnThreads(threads, pieces, [&](std::int64_t k) {
            const std::uint32_t opens = openSums[std::size_t(k)], closes = closeSums[std::size_t(k)];
            for (std::size_t r = from(k); r < from(k + 1); ++r) {
                if (opens != 0)
                    m_openAt[r] += opens;
                if (closes != 0)
                    m_closeAt[r] += closes;
            }
        });
        // Each column put at its row's next place, which leaves at row r
        // where the events of row r begin.
        m_opens.resize(openSums.back());
        m_closes.resize(closeSums.back());
        runOnThreads(apart ? threads : 1, partCount, [&](std::int64_t p) {
            for (const Stretch &s : parts[std::size_t(p)]) {
                m_opens[add(apart, m_openAt[std::size_t(s.first - first) + 1])] = s.column;
                m_closes[add(apart, m_closeAt[std::size_t(s.last - first) + 1])] = s.column;
            }
        });
    }
    // What the events of `rows` rows and `stretches` stretches take, while
    // they are made.
    static std::int64_t bytes(std::int64_t rows, std::int64_t stretches)
    {
        return (rows + 2) * std::int64_t(4 * sizeof(std::uint32_t)) + stretches * std::int64_t(2 * sizeof(std::int32_t));
    }

    // Whether any column opens or closes at the row (one of the rows from
    // `first` on, as all below).
    bool any(std::int64_t row) const
    {
        const auto r = std::size_t(row - m_first);
        return m_openAt[r] != m_openAt[r + 1] || m_closeAt[r] != m_closeAt[r + 1];
    }
    std::span<const std::int32_t> opens(std::int64_t row) const
    {
        const auto r = std::size_t(row - m_first);
        return std::span(m_opens).subspan(m_openAt[r], m_openAt[r + 1] - m_openAt[r]);
    }
    std::span<const std::int32_t> closes(std::int64_t row) const
    {
        const auto r = std::size_t(row - m_first);
        return std::span(m_closes).subspan(m_closeAt[r], m_closeAt[r + 1] - m_closeAt[r]);
    }

private:
    // Counts of zero in memory not yet touched (fresh pages from the system
    // read as zero): the threads that count and sum touch it first.
    struct Release
    {
        void operator()(std::uint32_t *counts) const { std::free(counts); }
    };
    using Counts = std::unique_ptr<std::uint32_t[], Release>;
    static Counts zeros(std::int64_t size)
    {
        auto *const counts = static_cast<std::uint32_t *>(std::calloc(std::size_t(size), sizeof(std::uint32_t)));
        if (!counts)
            throw std::bad_alloc();
        return Counts(counts);
    }
    // count++, shared with other threads or not.
    static std::uint32_t add(bool shared, std::uint32_t &count)
    {
        if (shared)
            return std::atomic_ref<std::uint32_t>(count).fetch_add(1, std::memory_order_relaxed);
        return count++;
    }

    std::int64_t m_first;
    Counts m_openAt, m_closeAt;
    std::vector<std::int32_t> m_opens, m_closes;
};

// The columns open at a row, in ascending order: a bit per column, and a
// bit per word of them that holds any, so that a row with few open columns
// among millions is passed in a few steps.
class OpenColumns
{
public:
    explicit OpenColumns(std::int64_t columns)
        : m_words((std::size_t(columns) + 63) / 64, 0), m_top((m_words.size() + 63) / 64, 0)
    {
    }
    // A column's stretches are disjoint; one may end where the next begins,
    // hence the closing first.
    void step(std::span<const std::int32_t> closes, std::span<const std::int32_t> opens)
    {
        for (const std::int32_t j : closes)
            close(j);
        for (const std::int32_t j : opens)
            open(j);
    }
    void open(std::int32_t j)
    {
        const auto w = std::size_t(j) / 64;
        const std::uint64_t bit = std::uint64_t(1) << (j % 64);
        if (m_words[w] & bit)
            return;
        if (m_words[w] == 0)
            m_top[w / 64] |= std::uint64_t(1) << (w % 64);
        m_words[w] |= bit;
        ++m_count;
    }
    void close(std::int32_t j)
    {
        const auto w = std::size_t(j) / 64;
        const std::uint64_t bit = std::uint64_t(1) << (j % 64);
        if (!(m_words[w] & bit))
            return;
        m_words[w] &= ~bit;
        if (m_words[w] == 0)
            m_top[w / 64] &= ~(std::uint64_t(1) << (w % 64));
        --m_count;
    }
    std::int64_t count() const { return m_count; }
    // each(j) for the open columns in ascending order, until it gives false.
    template <class Each> bool forEach(const Each &each) const
    {
        if (m_count == 0)
            return true;
        for (std::size_t t = 0; t < m_top.size(); ++t) {
            for (std::uint64_t words = m_top[t]; words != 0; words &= words - 1) {
                const std::size_t w = t * 64 + std::size_t(std::countr_zero(words));
                for (std::uint64_t bits = m_words[w]; bits != 0; bits &= bits - 1) {
                    if (!each(std::int32_t(w * 64) + std::countr_zero(bits)))
                        return false;
                }
            }
        }
        return true;
    }
    std::vector<std::int32_t> list() const
    {
        std::vector<std::int32_t> columns;
        columns.reserve(std::size_t(m_count));
        forEach([&columns](std::int32_t j) {
            columns.push_back(j);
            return true;
        });
        return columns;
    }

private:
    std::vector<std::uint64_t> m_words;
    std::vector<std::uint64_t> m_top;
    std::int64_t m_count = 0;
};

template <class Pad> class PairSearch
{
public:
    PairSearch(const Pad &pad, const SearchParams &params, std::vector<TargetBucket> &targets,
               const CandidateList &candidates, SearchHost &host, const SearchPacing &pacing)
        : m_pad(pad), m_params(params), m_targets(targets), m_bands(targets), m_lo(candidates.candLo),
          m_count(candidates.candCount()), m_host(host), m_pacing(pacing),
          m_perCheck(std::max<std::int64_t>(1, pacing.pairsPerCheck)), m_pairs(pairsFor(targets)),
          m_budget(params.budget ? *params.budget : m_ownBudget)
    {
        for (TargetBucket &t : m_targets)
            t.hits.share(m_pairs);
        // Each candidate once, at the value of its display text: as the
        // window read it, or read here for a list whose window was set by
        // hand. A text that is no value is refused like 0.
        // A window of millions is read on the threads, a piece each, and
        // looked over for the partner run's conditions in the same pass.
        m_values = std::make_unique_for_overwrite<double[]>(std::size_t(m_count));
        const int threads = m_count >= kThreadedWindow ? threadCount() : 1;
        const std::int64_t pieces = threads > 1 ? 4 * std::int64_t(threads) : 1;
        std::vector<char> ordered(std::size_t(pieces), 0);
        runOnThreads(threads, pieces, [&](std::int64_t k) {
            const std::int64_t first = m_count * k / pieces;
            const std::int64_t last = m_count * (k + 1) / pieces;
            double *const v = m_values.get();
            candidates.ohmsOf(std::int32_t(m_lo + first), last - first, v + first);
            bool holds = true;
            for (std::int64_t j = first; j < last; ++j) {
                v[j] = std::isnan(v[j]) ? 0 : v[j];
                holds = holds && within(v[j]) && (j == first || v[j] >= v[j - 1]);
            }
            ordered[std::size_t(k)] = holds;
        });
        m_ordered = std::all_of(ordered.begin(), ordered.end(), [](char holds) { return holds != 0; });
        for (std::int64_t k = 1; k < pieces && m_ordered; ++k) {
            const std::int64_t first = m_count * k / pieces;
            if (first > 0 && first < m_count)
                m_ordered = m_values[std::size_t(first)] >= m_values[std::size_t(first) - 1];
        }
        m_withinBudget = charge(std::int64_t(sizeof(double)) * m_count);
    }

    // The pairs' store of a search: a new one, or the one the same targets
    // filed into before when they hold no hits now and nothing else holds
    // it, emptied, so that a search run again keeps the room of the last.
    static std::shared_ptr<FiledPairs> pairsFor(const std::vector<TargetBucket> &targets)
    {
        if (targets.empty())
            return std::make_shared<FiledPairs>();
        const std::shared_ptr<FiledPairs> &held = targets.front().hits.pairs();
        const bool reusable = held && std::size_t(held.use_count()) == targets.size() &&
                              std::all_of(targets.begin(), targets.end(), [&held](const TargetBucket &t) {
                                  return t.hits.empty() && t.hits.pairs() == held;
                              });
        if (!reusable)
            return std::make_shared<FiledPairs>();
        held->clear();
        return held;
    }

    SearchOutcome run()
    {
        if (!m_withinBudget)
            return outcome(SearchEnd::TooManyFilings, 0);
        m_filingRoom = filingRoom();
        if (!partnerRunHolds())
            return allPairs();
        SearchOutcome outcome = Pad::kColumns ? columnRuns() : rowRuns();
        outcome.partnerRun = true;
        return outcome;
    }

private:
    // Whether the reasoning of partnerrun.h holds for this job: every value
    // positive and inside the bounds above, the window ascending, and an
    // impedance band that compares. Otherwise all pairs are analysed:
    // - a fixed resistor or a candidate that reads as 0 (or as nothing) is
    //   refused by the analysis, and the all-zero results of its pairs follow
    //   no order (with a Z tolerance of 100 % or more they even match a 0 dB
    //   target);
    // - values beyond the bounds can overflow or leave the normal range,
    //   where the error bound on the attenuation is lost, and an infinite
    //   intermediate can make the impedances NaN;
    // - a window whose display texts read back out of order has no runs;
    // - a NaN impedance bound fails both comparisons, which no binary search
    //   can stand.
    // A Z tolerance of 100 % or more (zLow <= 0) is no reason by itself:
    // with positive values it only makes the lower impedance test always
    // hold, and the run is still a run.
    bool partnerRunHolds() const
    {
        if (m_params.allPairs || !m_pad.inputsWithin() || std::isnan(m_params.zLow) || std::isnan(m_params.zHigh))
            return false;
        return m_ordered;
    }

    // The reference: every pair in turn. Built twice, for AVX2 and for any
    // x86-64, the better one chosen when the program starts: the wider
    // vectors take four pairs' impedances at a time. Either clone rounds
    // every operation alike (no contraction into fused multiply-adds, which
    // AVX2 alone does not have anyway), so the filings are the same.
    OHMIX_AVX2_CLONES SearchOutcome allPairs()
    {
        // Locals the filing call cannot reach, so that what depends only on
        // the fixed values or on the outer candidate is computed once.
        const Pad pad = m_pad;
        const double zLow = m_params.zLow;
        const double zHigh = m_params.zHigh;
        const double *const v = m_values.get();
        const std::int64_t c = m_count;
        const std::int64_t perCheck = m_perCheck;
        const auto blockSize = std::size_t(std::min(perCheck, std::max<std::int64_t>(c, 1)));
        m_zin.assign(blockSize, 0);
        m_zout.assign(blockSize, 0);
        std::int64_t untilCheck = 0; // look at the clock before the first pair
        for (std::int64_t i = 0; i < c; ++i) {
            const double vi = v[i];
            std::int64_t j = 0;
            while (j < c) {
                if (untilCheck == 0) {
                    if (due() && !serveWindow(i * c + j))
                        return outcome(SearchEnd::Stopped, i * c + j);
                    untilCheck = perCheck;
                }
                const std::int64_t end = j + std::min(c - j, untilCheck);
                untilCheck -= end - j;
                // Two passes over the block: the first only computes the
                // impedances (no call, no branch the compiler cannot turn
                // into a select, so it handles several pairs per
                // instruction); the second tests them and files the rare
                // pairs that pass.
                const std::int64_t n = end - j;
                const double *const vb = v + j;
                double *const zin = m_zin.data();
                double *const zout = m_zout.data();
                for (std::int64_t k = 0; k < n; ++k) {
                    // Only the impedances are kept, so the ratio and its
                    // logarithm drop out; a pair that passes is analysed
                    // again in full, to the same bits.
                    const CalcResult r = pad(vi, vb[k]);
                    zin[k] = r[CalcIndex::Zin];
                    zout[k] = r[CalcIndex::Zout];
                }
                for (std::int64_t k = 0; k < n; ++k) {
                    if (zin[k] >= zLow && zin[k] <= zHigh && zout[k] >= zLow && zout[k] <= zHigh) [[unlikely]] {
                        if (!fileAt(i, j + k))
                            return outcome(SearchEnd::TooManyFilings, i * c + j + k + 1);
                    }
                }
                j = end;
            }
        }
        return completed();
    }

    // The partner run along the second free resistor: row i (R1) after row
    // i, each with the one run of partners whose impedances pass, narrowed
    // to the stretches whose attenuation may lie in a band. A function of
    // its own, as the compiler then inlines the analyses into its loop
    // (and drops the logarithm where only the impedances are used).
    [[gnu::noinline, gnu::flatten]] SearchOutcome rowRuns()
    {
        const std::int64_t c = m_count;
        const partner::DbBands bands(m_targets, Pad::kDbFalls);
        if (const int threads = threadCount(); threads > 1)
            return rowRunsOnThreads(bands, threads);
        std::int64_t effort = m_perCheck;                // look at the clock before the first row
        std::pair<std::int64_t, std::int64_t> run{0, c}; // the previous row's, where the searches start
        const auto file = [this](std::int64_t i, std::int64_t j, const CalcResult &r) { return fileIfMatch(i, j, r); };
        // A pad whose attenuation does not take the second resistor: the
        // runs of rows whose attenuation (at any partner, the first here)
        // may lie in a band, so that the rows between them take no analysis.
        std::vector<std::pair<std::int64_t, std::int64_t>> rows;
        if constexpr (Pad::kDbFlat) {
            // Down the rows the attenuation rises, as the bands were made
            // for: the narrowing walks them from the last.
            static_assert(!Pad::kDbFalls);
            if (c > 0) {
                const Pad pad = m_pad;
                const double *const v = m_values.get();
                bands.narrow(
                    0, c,
                    [&](std::int64_t k) {
                        ++effort;
                        return pad(v[c - 1 - k], v[0])[CalcIndex::DB];
                    },
                    [&rows, c](std::int64_t first, std::int64_t last) {
                        rows.emplace_back(c - last, c - first);
                        return true;
                    });
                std::reverse(rows.begin(), rows.end());
            }
        }
        std::size_t stretch = 0; // the run of rows that row i is in or comes before
        std::int64_t opens = rows.empty() ? c : rows.front().first;
        for (std::int64_t i = 0; i < c; ++i) {
            if (!pace(effort, i * c))
                return outcome(SearchEnd::Stopped, i * c);
            ++effort; // a row counts, even one passed over without an analysis
            if constexpr (Pad::kDbFlat) {
                if (i < opens)
                    continue;
                if (i + 1 == rows[stretch].second)
                    opens = ++stretch < rows.size() ? rows[stretch].first : c;
            }
            const std::int64_t refused = scanRow(i, bands, run, effort, file);
            if (refused >= 0)
                return outcome(SearchEnd::TooManyFilings, i * c + refused + 1);
        }
        return completed();
    }

    // Row i of the partner run along the second free resistor, each pair
    // that may match handed to file(i, j, result), which gives false to end
    // the row there. `run` is the neighbouring row's run of partners, where
    // the searches start, and becomes this row's; `effort` counts the
    // analyses. -1 when the row is done, else the partner whose filing was
    // refused.
    template <class File>
    std::int64_t scanRow(std::int64_t i, const partner::DbBands &bands, std::pair<std::int64_t, std::int64_t> &run,
                         std::int64_t &effort, const File &file) const
    {
        if (bands.empty())
            return -1;
        const Pad pad = m_pad;
        const double *const v = m_values.get();
        const double vi = v[i];
        const auto at = [pad, vi, v, &effort](std::int64_t j) {
            ++effort;
            return pad(vi, v[j]);
        };
        if constexpr (Pad::kDbFlat) {
            if (!bands.mayHold(at(0)[CalcIndex::DB]))
                return -1;
        }
        run = impedanceRun(at, run);
        const auto [from, to] = run;
        std::int64_t refused = -1; // the pair that would pass the bound on the filings
        if constexpr (Pad::kDbFlat) {
            // The whole run has the attenuation of the first partner, to the
            // bit, which a band holds: the narrowing would take all of it.
            for (std::int64_t j = from; j < to; ++j) {
                if (!file(i, j, at(j)))
                    return j;
            }
            return -1;
        }
        bands.narrow(
            from, to, [&at](std::int64_t j) { return at(j)[CalcIndex::DB]; },
            [&](std::int64_t first, std::int64_t last) {
                for (std::int64_t j = first; j < last; ++j) {
                    if (!file(i, j, at(j))) {
                        refused = j;
                        return false;
                    }
                }
                return true;
            });
        return refused;
    }

    // The partner run along R1 (bridged-T). Rows must still be filed in
    // order, so the runs of every column come first: each column's run of
    // rows, narrowed like a row's, opens a column at the row where a stretch
    // begins and closes it where it ends. Then the rows in order, each with
    // the columns open at it, in ascending order. A function of its own, as
    // rowRuns.
    [[gnu::noinline, gnu::flatten]] SearchOutcome columnRuns()
    {
        const std::int64_t c = m_count;
        const partner::DbBands bands(m_targets, Pad::kDbFalls);
        if (const int threads = threadCount(); threads > 1)
            return columnRunsOnThreads(bands, threads);
        std::vector<std::vector<Stretch>> stretches(1);
        StretchTally tally;
        std::int64_t effort = m_perCheck;                // look at the clock before the first column
        std::pair<std::int64_t, std::int64_t> run{0, c}; // the previous column's, where the searches start
        for (std::int64_t j = 0; j < c && !bands.empty(); ++j) {
            // No pair is covered yet: a stop here leaves the labels alone.
            if (!pace(effort, 0))
                return outcome(SearchEnd::Stopped, 0);
            ++effort;
            std::int64_t found = 0;
            scanColumn(j, bands, run, effort, [&](std::int64_t first, std::int64_t last) {
                stretches[0].push_back({std::int32_t(j), std::int32_t(first), std::int32_t(last)});
                tally.add(stretches[0].back());
                ++found;
            });
            if (!charge(kStretchBytes * found))
                return outcome(SearchEnd::TooManyFilings, 0);
        }
        if (!charge(RowEvents::bytes(c, tally.count)))
            return outcome(SearchEnd::TooManyFilings, 0);
        if (tally.count == 0)
            return completed(); // no row has a pair that may match
        const RowEvents events(tally.first, tally.last - tally.first, stretches, 1);
        stretches = {};
        m_filingRoom = filingRoom();

        OpenColumns open(c);
        const auto file = [this](std::int64_t i, std::int64_t j, const CalcResult &r) { return fileIfMatch(i, j, r); };
        for (std::int64_t i = tally.first; i < tally.last; ++i) {
            if (!pace(effort, i * c))
                return outcome(SearchEnd::Stopped, i * c);
            ++effort;
            open.step(events.closes(i), events.opens(i));
            const std::int64_t refused = scanOpenColumns(i, open, effort, file);
            if (refused >= 0)
                return outcome(SearchEnd::TooManyFilings, i * c + refused + 1);
        }
        return completed();
    }

    // Column j of the partner run along R1: its stretches of rows that may
    // match, each handed to stretch(first, last), in ascending order.
    template <class Stretch>
    void scanColumn(std::int64_t j, const partner::DbBands &bands, std::pair<std::int64_t, std::int64_t> &run,
                    std::int64_t &effort, const Stretch &stretch) const
    {
        const Pad pad = m_pad;
        const double *const v = m_values.get();
        const double vj = v[j];
        const auto at = [pad, vj, v, &effort](std::int64_t i) {
            ++effort;
            return pad(v[i], vj);
        };
        run = impedanceRun(at, run);
        const auto [from, to] = run;
        bands.narrow(
            from, to, [&at](std::int64_t i) { return at(i)[CalcIndex::DB]; },
            [&](std::int64_t first, std::int64_t last) {
                stretch(first, last);
                return true;
            });
    }

    // Row i of the partner run along R1: the pairs of the columns open at
    // it, in ascending order, each handed to file as in scanRow.
    template <class File>
    std::int64_t scanOpenColumns(std::int64_t i, const OpenColumns &open, std::int64_t &effort,
                                 const File &file) const
    {
        const Pad pad = m_pad;
        const double *const v = m_values.get();
        const double vi = v[i];
        std::int64_t refused = -1;
        open.forEach([&](std::int32_t j) {
            ++effort;
            if (file(i, j, pad(vi, v[j])))
                return true;
            refused = j;
            return false;
        });
        return refused;
    }

    // ---- the partner run on several threads ----
    //
    // The rows are cut into blocks, which the threads take in ascending
    // order, each block's filings kept in a list of its own; the window is
    // served from this thread meanwhile, its progress line counting the
    // rows the threads have done. At the end the blocks' lists are filed in
    // block order, as one thread would file them pair by pair: the filings,
    // their order, the counts and the end are those of a run on one thread,
    // and so is every byte of the report. The bound on the filings: once the
    // threads together have filed past it, no new block is taken; the
    // blocks taken are then a run from the first, which holds the pair at
    // which one thread would have stopped, and the filing in order stops
    // there too. A block's own list stops at the bound as well, so that no
    // block holds more than the bound.

    // The blocks of one phase on the threads: the flags every row looks
    // at, and the counts that threads add to, each on a cache line of its
    // own, so that a count added to does not take the flags' line from the
    // cores that read it at every row.
    struct Shared
    {
        alignas(64) std::atomic<bool> broken{false}; // stop: a stop request, or memory that ran out
        std::atomic<bool> full{false};               // the threads' filings passed the bound: no new block
        alignas(64) std::atomic<std::int64_t> filed{0};
        alignas(64) std::atomic<std::int64_t> filedBytes{0};
        alignas(64) std::atomic<std::int64_t> rowsDone{0};
    };

    // The rows a thread has done, added to the threads' count once its
    // block ends, not row by row: a count written by every thread at every
    // row keeps its cache line moving between the cores, and costs them
    // more than the rows. The progress line moves a block at a time.
    class RowTally
    {
    public:
        explicit RowTally(std::atomic<std::int64_t> &total) : m_total(total) {}
        RowTally(const RowTally &) = delete;
        RowTally &operator=(const RowTally &) = delete;
        ~RowTally()
        {
            if (m_rows > 0)
                m_total.fetch_add(m_rows, std::memory_order_relaxed);
        }
        void add() { ++m_rows; }

    private:
        std::atomic<std::int64_t> &m_total;
        std::int64_t m_rows = 0;
    };

    // A pair a thread filed, with the targets it falls under (a stretch of
    // the band index's order), so that filing it in order takes no search.
    struct BlockHit
    {
        Hit hit;
        std::uint32_t from;
        std::uint32_t count;
    };

    // A block's filings, in pieces of a size that the allocator serves from
    // its own pools: a list that grew by doubling would soon be mapped from
    // the system apart, and each of its moves would unmap memory, which
    // stalls every thread of the program while their address translations
    // are flushed.
    class BlockHits
    {
    public:
        void push_back(const BlockHit &hit)
        {
            if (m_size % kPiece == 0)
                m_pieces.push_back(std::make_unique_for_overwrite<BlockHit[]>(kPiece));
            m_pieces.back()[m_size % kPiece] = hit;
            ++m_size;
        }
        const BlockHit &operator[](std::size_t k) const { return m_pieces[k / kPiece][k % kPiece]; }
        std::size_t size() const { return m_size; }
        void clear() { m_pieces.clear(), m_size = 0; }

    private:
        static constexpr std::size_t kPiece = 1024; // 40 KiB
        std::vector<std::unique_ptr<BlockHit[]>> m_pieces;
        std::size_t m_size = 0;
    };

    // A cache line or more each: the threads take neighbouring blocks at
    // once, and counts of one written beside another's would make their
    // cores pass the line back and forth.
    struct alignas(64) Block
    {
        BlockHits hits;           // the pairs that pass and fall under a target, in order
        std::int64_t filings = 0; // their filings
        std::int64_t bytes = 0;   // what they take once filed (filingCost)
        std::int64_t toldBytes = 0;
        bool taken = false;       // a thread took the block (and ended it)
        // The first row the thread did not scan, once the threads together
        // had filed past the bound (the block's end when it scanned all),
        // and the columns open there for the bridged-T's rows.
        std::int64_t next = std::numeric_limits<std::int64_t>::max();
        std::unique_ptr<OpenColumns> open;
        // Along the second free resistor: the block's first row, and its
        // rows that no thread has taken yet, [from, to) in one word (from
        // above), taken a few at a time by the thread that scans the block
        // and halved by a thread that has no block left to take.
        std::int64_t first = 0;
        std::atomic<std::uint64_t> untaken{0};
        std::chrono::steady_clock::time_point since; // when its scan began
        bool half = false;                            // taken from a block scanned for long
    };

    static std::uint64_t rowsWord(std::int64_t from, std::int64_t to)
    {
        return std::uint64_t(from) << 32 | std::uint64_t(to);
    }
    // The block's next untaken rows, up to `most` of them, taken: [from,
    // to), empty when none is left. Rows of a light block are taken a few
    // at a time, as an exchange costs about as much as a row without
    // partners.
    static std::pair<std::int64_t, std::int64_t> takeRows(Block &block, std::int64_t most)
    {
        std::uint64_t word = block.untaken.load(std::memory_order_relaxed);
        for (;;) {
            const auto from = std::int64_t(word >> 32);
            const auto to = std::int64_t(word & 0xffffffffu);
            if (from >= to)
                return {0, 0};
            const std::int64_t taken = std::min(to, from + most);
            if (block.untaken.compare_exchange_weak(word, rowsWord(taken, to), std::memory_order_relaxed))
                return {from, taken};
        }
    }
    // The upper half of the block's untaken rows, taken from it: [from,
    // to), or an empty stretch when fewer than two are left.
    static std::pair<std::int64_t, std::int64_t> takeHalf(Block &block)
    {
        std::uint64_t word = block.untaken.load(std::memory_order_relaxed);
        for (;;) {
            const auto from = std::int64_t(word >> 32);
            const auto to = std::int64_t(word & 0xffffffffu);
            if (to - from < 2)
                return {0, 0};
            const std::int64_t middle = from + (to - from) / 2;
            if (block.untaken.compare_exchange_weak(word, rowsWord(from, middle), std::memory_order_relaxed))
                return {middle, to};
        }
    }

    // Threads for the partner run: those the search was given, or, when
    // left to it, every core for a window large enough to be worth it.
    int threadCount() const
    {
        if (m_params.threads > 0)
            return m_params.threads;
        // A π row whose attenuation lies in no band is passed over after one
        // analysis: its rows are too light to share out.
        if (Pad::kDbFlat || m_count < kThreadedWindow)
            return 1;
        return availableCores();
    }

    // Runs task(block index) for blocks 0 .. count - 1 on `threads` threads
    // in ascending order of taking, while this thread serves the window
    // (as it stands after covered() pairs) every pacing interval. A task
    // looks at `broken` between rows; it sets `full` to have no further
    // block taken. False on a stop request, once every thread has ended.
    template <class Task, class Covered>
    bool onThreads(int threads, std::int64_t count, const Task &task, const Covered &covered, std::atomic<bool> &broken,
                   std::atomic<bool> &full)
    {
        std::atomic<std::int64_t> next{0};
        // What the threads report back through, shared with them, so that it
        // lives until the last of them has let go of it.
        struct Ending
        {
            std::mutex mutex;
            std::condition_variable ended;
            int running = 0;
            std::exception_ptr failure;
        };
        const auto ending = std::make_shared<Ending>();
        ending->running = threads;
        const auto work = [&next, count, &task, &broken, &full] {
            for (;;) {
                if (broken.load(std::memory_order_relaxed) || full.load(std::memory_order_relaxed))
                    break;
                const std::int64_t b = next.fetch_add(1);
                if (b >= count)
                    break;
                task(b);
            }
        };
        QThreadPool &pool = searchThreadPool();
        if (pool.maxThreadCount() < threads)
            pool.setMaxThreadCount(threads);
        for (int t = 0; t < threads; ++t) {
            pool.start([ending, &work, &broken] {
                std::exception_ptr failure;
                try {
                    work();
                } catch (...) {
                    // Memory ran out in a thread: the others stop, and the
                    // job sees it as it would on one thread.
                    failure = std::current_exception();
                    broken = true;
                }
                const std::lock_guard lock(ending->mutex);
                if (failure && !ending->failure)
                    ending->failure = failure;
                if (--ending->running == 0)
                    ending->ended.notify_all();
            });
        }
        bool stopped = false;
        const auto interval = std::chrono::milliseconds(std::max<std::int64_t>(0, m_pacing.yieldIntervalMs));
        // The window is served once the threads are under way, before the
        // first wait: on a busy machine the threads may end before this
        // thread is back from starting them, and a stop asked for in the
        // meantime would otherwise never be seen.
        for (;;) {
            if (!stopped && !serveWindow(covered())) {
                stopped = true;
                broken = true; // the threads stop at their next row; the wait goes on until they have
            }
            std::unique_lock lock(ending->mutex);
            if (ending->ended.wait_for(lock, interval, [&ending] { return ending->running == 0; }))
                break;
        }
        const std::exception_ptr failure = ending->failure;
        if (failure)
            std::rethrow_exception(failure);
        return !stopped;
    }

    // Many blocks for every thread, so that a thread whose rows hold more
    // of the work than others' does not hold up the end: the matches crowd
    // into a few stretches of rows. As many whatever the threads, so that
    // what the blocks take, and so the budget, does not depend on them.
    static constexpr std::int64_t kBlocks = 1024;

    // Where the blocks of `count` rows (or columns) begin, the end last:
    // about equal numbers of them.
    std::vector<std::int64_t> evenBlocks(std::int64_t count) const
    {
        const std::int64_t per = std::max<std::int64_t>(1, count / kBlocks);
        std::vector<std::int64_t> starts;
        for (std::int64_t first = 0; first < count; first += per)
            starts.push_back(first);
        starts.push_back(count);
        return starts;
    }

    // What a thread files into a block: the pair, when it passes the six
    // tests and falls under a target. False once the block holds more
    // filings than the bound (or the threads together have passed it,
    // which sets `full`).
    bool fileInBlock(Block &block, std::int64_t i, std::int64_t j, const CalcResult &r) const
    {
        const double zLow = m_params.zLow;
        const double zHigh = m_params.zHigh;
        if (!(r[CalcIndex::Zin] >= zLow && r[CalcIndex::Zin] <= zHigh && r[CalcIndex::Zout] >= zLow &&
              r[CalcIndex::Zout] <= zHigh))
            return true;
        const auto [from, count] = m_bands.holdingRange(r[CalcIndex::DB]);
        if (count == 0)
            return true;
        block.hits.push_back(
            {{std::int32_t(m_lo + i), std::int32_t(m_lo + j), r[CalcIndex::Zin], r[CalcIndex::Zout], r[CalcIndex::DB]},
             from,
             count});
        block.filings += count;
        block.bytes += filingCost(count);
        return block.filings <= m_params.maxFilings && block.bytes <= m_filingRoom;
    }

    // After each row of a block: its filings so far added to the threads'
    // count (`told` of them were added before); `full` once that passes the
    // bound.
    void tell(Block &block, std::int64_t &told, Shared &shared) const
    {
        if (block.filings == told)
            return;
        const std::int64_t news = block.filings - told;
        told = block.filings;
        const std::int64_t bytes = block.bytes - block.toldBytes;
        block.toldBytes = block.bytes;
        if (shared.filed.fetch_add(news, std::memory_order_relaxed) + news > m_params.maxFilings ||
            shared.filedBytes.fetch_add(bytes, std::memory_order_relaxed) + bytes > m_filingRoom)
            shared.full = true;
    }

    // The blocks' lists filed in block order, as one thread files them. A
    // block its thread left unfinished, once the threads together had
    // filed past the bound, is finished here, its rows from `next` on
    // scanned and filed on this thread by resume(block, row), which gives
    // the position of the pair the bound refused, or -1: the stop falls
    // where one thread would make it, and the blocks never hold much more
    // than the bound while the threads run. The bound is looked at a block
    // at a time (pair by pair only in the block that passes it), and the
    // lists that fit are put into the targets on the threads (placeHits).
    template <class Resume>
    SearchOutcome fileBlocks(const std::vector<Block *> &blocks, const std::vector<std::int64_t> &starts, int threads,
                             const Resume &resume)
    {
        const std::int64_t c = m_count;
        std::vector<Placing> placing;
        std::size_t pending = 0; // the pairs in `placing`
        const auto place = [&] {
            placeHits(placing, threads);
            for (const Placing &p : placing)
                p.hits->clear();
            placing.clear();
            pending = 0;
        };
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            Block &block = *blocks[b];
            if (!block.taken)
                break; // after the pair that passes the bound, which an earlier block holds
            if (block.filings <= m_params.maxFilings - m_hitCount && block.bytes <= m_filingRoom - m_filedBytes) {
                m_hitCount += block.filings;
                m_filedBytes += block.bytes;
                placing.push_back({&block.hits, block.hits.size()});
                pending += block.hits.size();
                // A share at a time, so that the lists filed are let go
                // of as the filings grow, and the two are not held whole
                // at once.
                if (pending >= kPlacedAtOnce)
                    place();
            } else {
                // The sums are those of the list's pairs, so one of them is
                // refused: the filings before it are kept.
                std::int64_t refused = -1; // the pair that would pass the bound
                std::size_t fits = 0;
                for (; fits < block.hits.size(); ++fits) {
                    const BlockHit &h = block.hits[fits];
                    if (h.count > m_params.maxFilings - m_hitCount ||
                        filingCost(h.count) > m_filingRoom - m_filedBytes) {
                        refused = std::int64_t(h.hit.r1Pos - m_lo) * c + (h.hit.rxPos - m_lo);
                        break;
                    }
                    m_hitCount += h.count;
                    m_filedBytes += filingCost(h.count);
                }
                placing.push_back({&block.hits, fits});
                if (refused >= 0) {
                    place();
                    return outcome(SearchEnd::TooManyFilings, refused + 1);
                }
            }
            if (block.next >= starts[b + 1])
                continue;
            place(); // the resumed rows' filings come after the lists
            for (std::int64_t i = block.next; i < starts[b + 1]; ++i) {
                const std::int64_t at = resume(block, i);
                if (at >= 0)
                    return outcome(SearchEnd::TooManyFilings, at + 1);
            }
        }
        place();
        return completed();
    }

    // The first `count` pairs of a block's list, to be filed.
    struct Placing
    {
        BlockHits *hits;
        std::size_t count;
    };

    // Pairs for each thread of the placing, at the least: a part costs an
    // array over the targets, and threads to start.
    static constexpr std::size_t kPlacedPerPart = 1024;
    // Pairs put into the targets at once, at the most a block's more: some
    // 10 MB of lists.
    static constexpr std::size_t kPlacedAtOnce = std::size_t(1) << 18;

    // The pairs of `placing`, in order, filed as file() files them one by
    // one, on up to `threads` threads. The pairs are cut into parts of
    // about equal numbers, a part to a thread. A first pass counts each
    // part's filings under each target (a pair's targets are a stretch of
    // the band index's order: one step up where it begins, one down where
    // it ends); from those counts each part knows where in each target's
    // list its references go, after the earlier parts'; a second pass then
    // writes each part's pairs and references there. No two threads write
    // the same place, and the lists come out as one thread makes them.
    void placeHits(const std::vector<Placing> &placing, int threads)
    {
        std::vector<std::size_t> firstOf(placing.size() + 1, 0); // where each list's pairs begin among all
        for (std::size_t s = 0; s < placing.size(); ++s)
            firstOf[s + 1] = firstOf[s] + placing[s].count;
        const std::size_t total = firstOf.back();
        if (total == 0)
            return;
        const std::size_t positions = m_targets.size();
        const std::size_t parts = std::clamp<std::size_t>(total / kPlacedPerPart, 1, std::size_t(std::max(1, threads)));
        const auto partStart = [total, parts](std::size_t g) { return total / parts * g + total % parts * g / parts; };
        // each(k, pair) for the pairs of part g, k their place among all.
        const auto forPart = [&](std::size_t g, const auto &each) {
            const std::size_t end = partStart(g + 1);
            std::size_t k = partStart(g);
            auto s = std::size_t(std::upper_bound(firstOf.begin(), firstOf.end(), k) - firstOf.begin()) - 1;
            for (; k < end; ++k) {
                while (k >= firstOf[s + 1])
                    ++s;
                each(k, (*placing[s].hits)[k - firstOf[s]]);
            }
        };

        // Each part's filings under each position of the order, which then
        // become the places its references go.
        std::vector<std::vector<std::uint32_t>> at(parts);
        onParts(parts, [&](std::size_t g) {
            std::vector<std::uint32_t> steps(positions + 1, 0); // counts wrap as they add up: exact modulo 2^32
            forPart(g, [&](std::size_t, const BlockHit &h) {
                ++steps[h.from];
                --steps[h.from + h.count];
            });
            std::uint32_t running = 0;
            for (std::size_t p = 0; p < positions; ++p) {
                running += steps[p];
                steps[p] = running;
            }
            steps.pop_back();
            at[g] = std::move(steps);
        });

        const std::span<const std::size_t> order = m_bands.targets(0, std::uint32_t(positions));
        std::vector<std::uint32_t *> refs(positions);
        onParts(parts, [&](std::size_t g) {
            for (std::size_t p = positions * g / parts; p < positions * (g + 1) / parts; ++p) {
                BucketHits &hits = m_targets[order[p]].hits;
                const std::size_t held = hits.size();
                std::size_t next = held;
                for (std::size_t q = 0; q < parts; ++q) {
                    const std::uint32_t count = at[q][p];
                    at[q][p] = std::uint32_t(next);
                    next += count;
                }
                if (next > held)
                    hits.extendShared(next - held);
                refs[p] = hits.sharedRefs();
            }
        });

        const std::uint32_t firstPair = m_pairs->extend(total);
        onParts(parts, [&](std::size_t g) {
            std::vector<std::uint32_t> &place = at[g];
            forPart(g, [&](std::size_t k, const BlockHit &h) {
                const auto pair = std::uint32_t(firstPair + k);
                m_pairs->set(pair, h.hit);
                for (std::uint32_t p = h.from; p < h.from + h.count; ++p)
                    refs[p][place[p]++] = pair;
            });
        });
    }

    // Runs task(part) for parts 0 .. count - 1, one on this thread and the
    // others on the search's threads, and returns once all have ended; a
    // failure in any (memory that ran out) is thrown here.
    template <class Task> static void onParts(std::size_t count, const Task &task)
    {
        if (count <= 1) {
            task(std::size_t(0));
            return;
        }
        struct Ending
        {
            std::mutex mutex;
            std::condition_variable ended;
            std::size_t running = 0;
            std::exception_ptr failure;
        };
        const auto ending = std::make_shared<Ending>();
        ending->running = count - 1;
        QThreadPool &pool = searchThreadPool();
        if (pool.maxThreadCount() < int(count))
            pool.setMaxThreadCount(int(count));
        for (std::size_t g = 1; g < count; ++g) {
            pool.start([ending, &task, g] {
                std::exception_ptr failure;
                try {
                    task(g);
                } catch (...) {
                    failure = std::current_exception();
                }
                const std::lock_guard lock(ending->mutex);
                if (failure && !ending->failure)
                    ending->failure = failure;
                if (--ending->running == 0)
                    ending->ended.notify_all();
            });
        }
        std::exception_ptr failure;
        try {
            task(std::size_t(0));
        } catch (...) {
            failure = std::current_exception();
        }
        std::unique_lock lock(ending->mutex);
        ending->ended.wait(lock, [&ending] { return ending->running == 0; });
        if (!failure)
            failure = ending->failure;
        if (failure)
            std::rethrow_exception(failure);
    }

    // The untaken rows of `block` of the partner run along the second free
    // resistor, on a thread, taken a few at a time (another thread may take
    // half of those left; a half's rows are taken one by one). A function of its own, as rowRuns: within a
    // lambda the analyses were called, not inlined, and the logarithm was
    // taken where only the impedances are used.
    [[gnu::noinline, gnu::flatten]] void rowBlock(const partner::DbBands &bands, Block &block, Shared &shared) const
    {
        std::pair<std::int64_t, std::int64_t> run{0, m_count};
        std::int64_t effort = 0;
        std::int64_t told = 0;
        const auto file = [&](std::int64_t i, std::int64_t j, const CalcResult &r) { return fileInBlock(block, i, j, r); };
        RowTally tally(shared.rowsDone);
        const std::int64_t atOnce = block.half || m_pacing.halveAfterUs <= 0 ? 1 : 8;
        for (;;) {
            const auto [from, to] = takeRows(block, atOnce);
            if (from >= to)
                break;
            for (std::int64_t i = from; i < to; ++i) {
                if (shared.broken.load(std::memory_order_relaxed))
                    return;
                if (shared.full.load(std::memory_order_relaxed)) {
                    block.next = i;
                    block.taken = true;
                    return;
                }
                const bool refused = scanRow(i, bands, run, effort, file) >= 0;
                tell(block, told, shared);
                if (refused) {
                    // The block holds the pair at which the filing in order stops.
                    block.taken = true;
                    return;
                }
                tally.add();
            }
        }
        block.taken = true;
    }

    // Columns [first, last) of the partner run along R1, on a thread: their
    // stretches, in column order.
    [[gnu::noinline, gnu::flatten]] std::vector<Stretch> columnBlock(const partner::DbBands &bands, std::int64_t first,
                                                                    std::int64_t last, const Shared &shared) const
    {
        std::pair<std::int64_t, std::int64_t> run{0, m_count};
        std::int64_t effort = 0;
        std::vector<Stretch> found;
        for (std::int64_t j = first; j < last; ++j) {
            if (shared.broken.load(std::memory_order_relaxed))
                break;
            scanColumn(j, bands, run, effort, [&](std::int64_t from, std::int64_t to) {
                found.push_back({std::int32_t(j), std::int32_t(from), std::int32_t(to)});
            });
        }
        return found;
    }

    // Rows [first, last) of the partner run along R1, on a thread, into
    // `block`, the columns open at the first row in `open`.
    [[gnu::noinline, gnu::flatten]] void openColumnBlock(const RowEvents &events, OpenColumns &open, Block &block,
                                                        std::int64_t first, std::int64_t last, Shared &shared) const
    {
        std::int64_t effort = 0;
        std::int64_t told = 0;
        const auto file = [&](std::int64_t i, std::int64_t j, const CalcResult &r) { return fileInBlock(block, i, j, r); };
        RowTally tally(shared.rowsDone);
        for (std::int64_t i = first; i < last; ++i) {
            if (shared.broken.load(std::memory_order_relaxed))
                return;
            if (i > first && events.any(i))
                open.step(events.closes(i), events.opens(i));
            if (shared.full.load(std::memory_order_relaxed)) {
                // Row i's columns are open already.
                block.next = i;
                block.open = std::make_unique<OpenColumns>(std::move(open));
                break;
            }
            const bool refused = scanOpenColumns(i, open, effort, file) >= 0;
            tell(block, told, shared);
            if (refused)
                break; // the block holds the pair at which the filing in order stops
            tally.add();
        }
        block.taken = true;
    }

    // Apart from the one-thread loops, which it would otherwise crowd out of
    // the compiler's inlining.
    [[gnu::noinline]] SearchOutcome rowRunsOnThreads(const partner::DbBands &bands, int threads)
    {
        const std::int64_t c = m_count;
        if (!serveWindow(0))
            return outcome(SearchEnd::Stopped, 0);
        const std::vector<std::int64_t> starts = evenBlocks(c);
        const std::size_t count = starts.size() - 1;
        std::vector<Block> blocks(count);
        for (std::size_t b = 0; b < count; ++b) {
            blocks[b].first = starts[b];
            blocks[b].untaken.store(rowsWord(starts[b], starts[b + 1]), std::memory_order_relaxed);
        }
        // The matches crowd into a few stretches of rows, and one block may
        // hold more of the work than all the others: once no block is left
        // to take, a thread takes the upper half of the untaken rows of the
        // block that has most among those scanned for a while (the
        // pacing's), as a block of its own, and so on. The blocks being
        // scanned are in `scanning`, one place for each thread.
        const auto halveAfter = std::chrono::microseconds(m_pacing.halveAfterUs); // a half may be halved at once
        std::deque<Block> halves;
        std::mutex halving; // over halves, and the choice of the block to halve
        std::vector<std::atomic<Block *>> scanning(std::size_t{std::size_t(threads)});
        Shared shared;
        const auto scan = [&](Block &block) {
            block.since = std::chrono::steady_clock::now();
            std::atomic<Block *> *place = nullptr;
            for (std::atomic<Block *> &p : scanning) {
                Block *none = nullptr;
                if (p.compare_exchange_strong(none, &block)) {
                    place = &p;
                    break;
                }
            }
            rowBlock(bands, block, shared);
            if (place)
                place->store(nullptr);
        };
        const auto task = [&](std::int64_t b) {
            if (std::size_t(b) < count) {
                scan(blocks[std::size_t(b)]);
                return;
            }
            while (!shared.broken.load(std::memory_order_relaxed) && !shared.full.load(std::memory_order_relaxed)) {
                Block *half = nullptr;
                {
                    const std::lock_guard lock(halving);
                    const auto now = std::chrono::steady_clock::now();
                    Block *most = nullptr;
                    std::int64_t left = 1;
                    for (std::atomic<Block *> &p : scanning) {
                        Block *const block = p.load();
                        if (!block)
                            continue;
                        const std::uint64_t word = block->untaken.load(std::memory_order_relaxed);
                        const auto rows = std::int64_t(word & 0xffffffffu) - std::int64_t(word >> 32);
                        if (rows > left && (block->half || now - block->since >= halveAfter)) {
                            most = block;
                            left = rows;
                        }
                    }
                    if (!most)
                        return; // none worth halving: the thread's part is done
                    const auto [from, to] = takeHalf(*most);
                    if (from < to) {
                        half = &halves.emplace_back();
                        half->half = true;
                        half->first = from;
                        half->untaken.store(rowsWord(from, to), std::memory_order_relaxed);
                    }
                }
                if (half)
                    scan(*half);
            }
        };
        const auto covered = [&shared, c] { return shared.rowsDone.load(std::memory_order_relaxed) * c; };
        // A task for each block, then one for each thread that halves.
        if (!onThreads(threads, std::int64_t(count) + threads, task, covered, shared.broken, shared.full))
            return outcome(SearchEnd::Stopped, covered());
        // The blocks and halves in the order of their rows, each ending
        // where the next begins.
        std::vector<Block *> order;
        order.reserve(count + halves.size());
        for (Block &block : blocks)
            order.push_back(&block);
        for (Block &block : halves)
            order.push_back(&block);
        std::sort(order.begin(), order.end(), [](const Block *a, const Block *b) { return a->first < b->first; });
        std::vector<std::int64_t> ends;
        ends.reserve(order.size() + 1);
        for (const Block *block : order)
            ends.push_back(block->first);
        ends.push_back(c);
        std::pair<std::int64_t, std::int64_t> run{0, c};
        std::int64_t effort = 0;
        const auto fileHere = [this](std::int64_t i, std::int64_t j, const CalcResult &r) {
            return fileIfMatch(i, j, r);
        };
        return fileBlocks(order, ends, threads, [&](Block &, std::int64_t i) {
            const std::int64_t refused = scanRow(i, bands, run, effort, fileHere);
            return refused >= 0 ? i * c + refused : -1;
        });
    }

    [[gnu::noinline]] SearchOutcome columnRunsOnThreads(const partner::DbBands &bands, int threads)
    {
        const std::int64_t c = m_count;
        if (!serveWindow(0))
            return outcome(SearchEnd::Stopped, 0);

        // The columns' stretches, each block's gathered by the thread that
        // takes it and charged once, at its end (a count charged at every
        // column would keep its cache line moving between the cores). No
        // pair is covered yet.
        std::vector<std::vector<Stretch>> stretches;
        std::vector<StretchTally> tallies;
        if (!bands.empty()) {
            Shared shared;
            std::atomic<bool> overBudget{false};
            const std::vector<std::int64_t> starts = evenBlocks(c);
            stretches.resize(starts.size() - 1);
            tallies.resize(starts.size() - 1);
            const auto columns = [&](std::int64_t b) {
                std::vector<Stretch> found =
                    columnBlock(bands, starts[std::size_t(b)], starts[std::size_t(b) + 1], shared);
                if (!charge(kStretchBytes * std::int64_t(found.size()))) {
                    overBudget = true;
                    shared.broken = true;
                }
                StretchTally &tally = tallies[std::size_t(b)];
                for (const Stretch &s : found)
                    tally.add(s);
                stretches[std::size_t(b)] = std::move(found);
            };
            const bool done = onThreads(
                threads, std::int64_t(starts.size()) - 1, columns, [] { return std::int64_t(0); }, shared.broken,
                shared.full);
            if (overBudget)
                return outcome(SearchEnd::TooManyFilings, 0);
            if (!done)
                return outcome(SearchEnd::Stopped, 0);
        }
        StretchTally tally;
        for (const StretchTally &t : tallies)
            tally.add(t);
        tallies = {};
        if (!charge(RowEvents::bytes(c, tally.count)))
            return outcome(SearchEnd::TooManyFilings, 0);
        if (tally.count == 0)
            return completed(); // no row has a pair that may match
        // The rows from the first a stretch holds to the last: the others
        // have no column open.
        const std::int64_t firstRow = tally.first;
        const std::int64_t lastRow = tally.last;
        const RowEvents events(firstRow, lastRow - firstRow, stretches, threads);
        stretches = {};

        // Blocks of rows of about equal work: a row costs an analysis for
        // each column open at it, and one for itself. The columns open at
        // each block's first row are taken from one pass over the rows,
        // which passes a row without events in a step.
        const std::int64_t work = lastRow - firstRow + tally.held;
        const std::int64_t perBlock = std::max<std::int64_t>(1, work / kBlocks);
        std::vector<std::int64_t> starts;
        std::vector<std::vector<std::int32_t>> openAtStart;
        {
            OpenColumns open(c);
            std::int64_t inBlock = perBlock; // a block begins at the first row
            for (std::int64_t i = firstRow; i < lastRow; ++i) {
                if (events.any(i))
                    open.step(events.closes(i), events.opens(i));
                if (inBlock >= perBlock) {
                    if (!charge(std::int64_t(sizeof(std::int32_t)) * open.count()))
                        return outcome(SearchEnd::TooManyFilings, 0);
                    starts.push_back(i);
                    openAtStart.push_back(open.list());
                    inBlock = 0;
                }
                inBlock += open.count() + 1;
            }
            starts.push_back(lastRow);
        }
        // The room left after the lists of the columns open at the blocks'
        // starts, which one thread does without: the threads together stay
        // within the bound, and may stop on it a little before one thread.
        m_filingRoom = filingRoom();

        std::vector<Block> blocks(starts.size() - 1);
        Shared shared;
        const auto rows = [&](std::int64_t b) {
            OpenColumns open(c);
            for (const std::int32_t j : openAtStart[std::size_t(b)])
                open.open(j);
            openAtStart[std::size_t(b)] = {};
            openColumnBlock(events, open, blocks[std::size_t(b)], starts[std::size_t(b)], starts[std::size_t(b) + 1],
                            shared);
        };
        const auto covered = [&shared, c, firstRow] {
            return (firstRow + shared.rowsDone.load(std::memory_order_relaxed)) * c;
        };
        if (!onThreads(threads, std::int64_t(blocks.size()), rows, covered, shared.broken, shared.full))
            return outcome(SearchEnd::Stopped, covered());
        std::int64_t effort = 0;
        const auto fileHere = [this](std::int64_t i, std::int64_t j, const CalcResult &r) {
            return fileIfMatch(i, j, r);
        };
        std::vector<Block *> order;
        order.reserve(blocks.size());
        for (Block &block : blocks)
            order.push_back(&block);
        return fileBlocks(order, starts, threads, [&](Block &block, std::int64_t i) {
            if (i > block.next)
                block.open->step(events.closes(i), events.opens(i));
            const std::int64_t refused = scanOpenColumns(i, *block.open, effort, fileHere);
            return refused >= 0 ? i * c + refused : -1;
        });
    }

    // The positions [from, to) of the window at which both impedances of
    // at(k) lie in [zLow, zHigh], for impedances weakly rising with k.
    // "Zin or Zout below zLow" holds on a prefix (a union of two prefixes),
    // "Zin and Zout within zHigh" on a prefix too (their intersection). The
    // searches start from the run of the neighbouring row or column, which
    // lies close by in a dense window (for L, π and T the impedances rise
    // with R1 too, so the run only ever moves down); the result does not
    // depend on the guess.
    template <class At>
    std::pair<std::int64_t, std::int64_t> impedanceRun(const At &at, std::pair<std::int64_t, std::int64_t> guess) const
    {
        const double zLow = m_params.zLow;
        const double zHigh = m_params.zHigh;
        const std::int64_t from =
            partner::partitionPointNear(std::int64_t(0), m_count, guess.first, [&at, zLow](std::int64_t k) {
                const CalcResult r = at(k);
                return r[CalcIndex::Zin] < zLow || r[CalcIndex::Zout] < zLow;
            });
        const std::int64_t to = partner::partitionPointNear(from, m_count, guess.second, [&at, zHigh](std::int64_t k) {
            const CalcResult r = at(k);
            return r[CalcIndex::Zin] <= zHigh && r[CalcIndex::Zout] <= zHigh;
        });
        return {from, to};
    }

    SearchOutcome outcome(SearchEnd end, std::int64_t pairs) const
    {
        SearchOutcome o;
        o.end = end;
        o.patternCount = pairs;
        o.hitCount = m_hitCount;
        return o;
    }

    // Every pair covered: the labels show the last pair of the all-pairs
    // order, the count is that of all pairs.
    SearchOutcome completed()
    {
        const std::int64_t total = m_count * m_count;
        if (total > 0)
            m_host.showResult(displayOf(resultOf(total - 1)));
        return outcome(SearchEnd::Completed, total);
    }

    CalcResult resultOf(std::int64_t pair) const
    {
        return m_pad(m_values[std::size_t(pair / m_count)], m_values[std::size_t(pair % m_count)]);
    }

    bool due() const { return !m_sinceYield.isValid() || m_sinceYield.elapsed() >= m_pacing.yieldIntervalMs; }

    // Before a row or column of the partner run: a look at the clock once
    // `effort` (the analyses made since the last look, and one for each row
    // or column) reaches the pacing's count, as the all-pairs loop looks
    // after so many pairs analysed; and the window served when due, as it
    // stands after `covered` pairs. False on a stop request.
    bool pace(std::int64_t &effort, std::int64_t covered)
    {
        if (effort < m_perCheck)
            return true;
        effort = 0;
        return !due() || serveWindow(covered);
    }

    // The six exact tests of a pair the partner run kept, then its filing.
    bool fileIfMatch(std::int64_t i, std::int64_t j, const CalcResult &r)
    {
        const double zLow = m_params.zLow;
        const double zHigh = m_params.zHigh;
        if (!(r[CalcIndex::Zin] >= zLow && r[CalcIndex::Zin] <= zHigh && r[CalcIndex::Zout] >= zLow &&
              r[CalcIndex::Zout] <= zHigh))
            return true;
        return file(i, j, r);
    }

    // The pair (i, j) analysed in full and filed: off the all-pairs loop's
    // common path.
    [[gnu::noinline]] bool fileAt(std::int64_t i, std::int64_t j)
    {
        return file(i, j, m_pad(m_values[std::size_t(i)], m_values[std::size_t(j)]));
    }

    // Files pair (i, j) with result r under every target whose band holds
    // its attenuation. False, filing nothing, when the pair's filings would
    // pass the bound.
    bool file(std::int64_t i, std::int64_t j, const CalcResult &r)
    {
        const std::span<const std::size_t> holding = m_bands.holding(r[CalcIndex::DB]);
        const auto filings = std::int64_t(holding.size());
        if (filings > m_params.maxFilings - m_hitCount || (filings > 0 && filingCost(filings) > m_filingRoom - m_filedBytes))
            return false;
        if (filings == 0)
            return true;
        // The pair once, a reference under each target.
        const std::uint32_t pair = m_pairs->add(
            {std::int32_t(m_lo + i), std::int32_t(m_lo + j), r[CalcIndex::Zin], r[CalcIndex::Zout], r[CalcIndex::DB]});
        for (const std::size_t target : holding)
            m_targets[target].hits.addShared(pair);
        m_hitCount += filings;
        m_filedBytes += filingCost(filings);
        return true;
    }

    // A filed pair's memory: the pair once, a reference under each target.
    static std::int64_t filingCost(std::int64_t filings) { return kFiledPairBytes + kFilingBytes * filings; }

    bool charge(std::int64_t bytes) const { return m_budget.charge(bytes); }

    // The filings' share of what is left of the budget: half, whatever the
    // threads, for on several threads each filing is held twice for a
    // while, in a thread's block and then filed; and the stop must fall
    // where it falls on one.
    std::int64_t filingRoom() const { return m_budget.room() / 2; }

    // The window as it would stand after `done` pairs: the labels of the
    // last pair, the progress line of the last multiple of 100 (a refused
    // analysis leaves its own message there until the next multiple); then
    // pending events run and a stop request is looked at.
    [[gnu::noinline]] bool serveWindow(std::int64_t done)
    {
        if (done > 0) {
            const CalcResult last = resultOf(done - 1);
            m_host.showResult(displayOf(last));
            const bool refused = last[CalcIndex::Ratio] == 0;
            const std::int64_t shown =
                refused ? (done % kProgressEvery == 0 ? done : 0) : done / kProgressEvery * kProgressEvery;
            if (shown > 0) {
                const QString elapsed = elapsedText(m_params.searchStart, m_host.now());
                m_host.setMessage(searchProgressText(shown, m_count * m_count, elapsed));
            }
        }
        m_host.processEvents();
        m_sinceYield.start();
        if (m_host.breakRequested()) {
            m_host.setMessage(SearchTexts::kStopped);
            return false;
        }
        return true;
    }

    const Pad m_pad;
    const SearchParams &m_params;
    std::vector<TargetBucket> &m_targets;
    const BandIndex m_bands;
    const std::int64_t m_lo;
    const std::int64_t m_count;
    SearchHost &m_host;
    const SearchPacing m_pacing;
    const std::int64_t m_perCheck;
    std::unique_ptr<double[]> m_values;
    bool m_ordered = true; // every value within the bounds, in ascending order
    std::vector<double> m_zin, m_zout; // impedances of the pairs of one block
    std::int64_t m_hitCount = 0;
    const std::shared_ptr<FiledPairs> m_pairs; // shared by the targets' hits
    SearchBudget m_ownBudget;
    SearchBudget &m_budget;
    bool m_withinBudget = true;
    std::int64_t m_filingRoom = 0;  // the budget's room for the filings
    std::int64_t m_filedBytes = 0;  // what the filings take (filingCost)
    QElapsedTimer m_sinceYield;
};

template <class Pad>
SearchOutcome searchWith(const Pad &pad, const SearchParams &params, std::vector<TargetBucket> &targets,
                         const CandidateList &candidates, SearchHost &host, const SearchPacing &pacing)
{
    return PairSearch<Pad>(pad, params, targets, candidates, host, pacing).run();
}

} // namespace

namespace {

// A balanced pad's values are each line's part: its series R1 is two parts
// round the loop, so the single-ended formula takes R1 + R1 (exact), which
// keeps every order the partner run relies on. The fixed values come
// doubled where they are split (searchCombinations).
template <class Pad> struct BalancedPad : Pad
{
    CalcResult operator()(double r1, double second) const { return Pad::operator()(r1 + r1, second); }
};

template <class Pad> BalancedPad<Pad> balanced(const Pad &pad)
{
    return BalancedPad<Pad>{pad};
}

} // namespace

SearchParams searchParams(AttType attType, const CheckedJob &checked, const QDateTime &searchStart)
{
    SearchParams params;
    params.attType = attType;
    params.r2 = checked.r2;
    params.r3 = checked.r3;
    params.z = checked.zin;
    params.zLow = checked.ztgt * (1 - checked.zTol);
    params.zHigh = checked.ztgt * (checked.zTol + 1);
    params.searchStart = searchStart;
    return params;
}

SearchOutcome searchCombinations(const SearchParams &params, std::vector<TargetBucket> &targets,
                                 const CandidateList &candidates, SearchHost &host, const SearchPacing &pacing)
{
    if (params.form == PadForm::Balanced) {
        // The fixed values as the single-ended equivalent has them.
        const double r2 = params.r2 * lineCount(params.attType, params.form, 1);
        const double r3 = params.r3 * lineCount(params.attType, params.form, 2);
        switch (params.attType) {
        case AttType::L:
            return searchWith(balanced(PadL{params.z}), params, targets, candidates, host, pacing);
        case AttType::Pi:
            return searchWith(balanced(PadPi{r3, params.z}), params, targets, candidates, host, pacing);
        case AttType::T:
            return searchWith(balanced(PadT{r2, params.z}), params, targets, candidates, host, pacing);
        case AttType::BridgedT:
            return searchWith(balanced(PadBT{r2, r3, params.z}), params, targets, candidates, host, pacing);
        }
        return {};
    }
    switch (params.attType) {
    case AttType::L:
        return searchWith(PadL{params.z}, params, targets, candidates, host, pacing);
    case AttType::Pi:
        return searchWith(PadPi{params.r3, params.z}, params, targets, candidates, host, pacing);
    case AttType::T:
        return searchWith(PadT{params.r2, params.z}, params, targets, candidates, host, pacing);
    case AttType::BridgedT:
        return searchWith(PadBT{params.r2, params.r3, params.z}, params, targets, candidates, host, pacing);
    }
    return {};
}

QString searchProgressText(std::int64_t patternCount, std::int64_t total, const std::optional<QString> &elapsed)
{
    QString text = SearchTexts::kSearching.text() + QStringLiteral("\r\n") +
                   SearchTexts::kPatterns.text().arg(QString::number(patternCount), QString::number(total));
    if (elapsed)
        text += SearchTexts::kPatternsElapsed.text().arg(*elapsed);
    return text;
}
