// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The state of one search that the combination search fills and the report
// prints.

#include "value/resistorparts.h"
#include "value/valuetext.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <atomic>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <vector>

// One filed pair: candidate positions and the analysis values.
struct Hit
{
    std::int32_t r1Pos; // position of R1 in candText
    std::int32_t rxPos; // position of the second free resistor
    double zin;         // CalcResult Zin
    double zout;        // CalcResult Zout
    double db;          // CalcResult DB
};

// The pairs of one search, each filed pair once in the order found, however
// many targets it is filed under. Held in blocks that never move: the store
// grows by one block at a time, with no copy of what it holds and no moment
// at which old and new room are both taken.
class FiledPairs
{
public:
    std::uint32_t add(const Hit &hit)
    {
        if (m_size % kBlock == 0 && m_size / kBlock == m_blocks.size())
            m_blocks.push_back(std::make_unique<Hit[]>(kBlock));
        m_blocks[m_size / kBlock][m_size % kBlock] = hit;
        return std::uint32_t(m_size++);
    }
    const Hit &operator[](std::uint32_t k) const { return m_blocks[k / kBlock][k % kBlock]; }
    std::size_t size() const { return m_size; }
    // Room for `count` more pairs, to be written by set, several threads at
    // once each at pairs of its own: the position of the first.
    std::uint32_t extend(std::size_t count)
    {
        const std::size_t first = m_size;
        m_size += count;
        while (m_blocks.size() * kBlock < m_size)
            m_blocks.push_back(std::make_unique<Hit[]>(kBlock));
        return std::uint32_t(first);
    }
    void set(std::uint32_t k, const Hit &hit) { m_blocks[k / kBlock][k % kBlock] = hit; }
    // No pairs; the blocks stay for the next search of the same targets.
    void clear() { m_size = 0; }

private:
    // 64 KiB: below the size from which malloc maps each block from the
    // system apart (and unmaps it when freed), so blocks are reused.
    static constexpr std::size_t kBlock = 2048;
    std::vector<std::unique_ptr<Hit[]>> m_blocks;
    std::size_t m_size = 0;
};

// The hits of one target: a 4-byte reference per filing into the pairs its
// search filed, shared by all targets of that search. Reads like a list of
// hits; push_back files a new pair of its own (for lists made by hand).
class BucketHits
{
public:
    class const_iterator
    {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Hit;
        using difference_type = std::ptrdiff_t;
        using pointer = const Hit *;
        using reference = const Hit &;
        const_iterator(const FiledPairs *pairs, const std::uint32_t *ref) : m_pairs(pairs), m_ref(ref) {}
        const Hit &operator*() const { return (*m_pairs)[*m_ref]; }
        const Hit *operator->() const { return &**this; }
        const_iterator &operator++()
        {
            ++m_ref;
            return *this;
        }
        bool operator==(const const_iterator &other) const { return m_ref == other.m_ref; }

    private:
        const FiledPairs *m_pairs;
        const std::uint32_t *m_ref;
    };

    std::size_t size() const { return m_refs.size(); }
    bool empty() const { return m_refs.empty(); }
    const Hit &operator[](std::size_t k) const { return (*m_pairs)[m_refs[k]]; }
    const Hit &front() const { return (*this)[0]; }
    const_iterator begin() const { return {m_pairs.get(), m_refs.data()}; }
    const_iterator end() const { return {m_pairs.get(), m_refs.data() + m_refs.size()}; }

    void push_back(const Hit &hit)
    {
        if (!m_pairs)
            m_pairs = std::make_shared<FiledPairs>();
        m_refs.push_back(m_pairs->add(hit));
    }
    // No hits; the room for the references stays, as a list's would, and so
    // does the link to the pairs, which a search of the same targets may
    // take up again (see pairs).
    void clear() { m_refs.clear(); }
    const std::shared_ptr<FiledPairs> &pairs() const { return m_pairs; }

    // Moves the hits into `pairs`, to be shared with other targets (the hits
    // already held are copied over); addShared then files a pair of it.
    void share(const std::shared_ptr<FiledPairs> &pairs)
    {
        if (m_pairs == pairs)
            return;
        for (std::uint32_t &ref : m_refs)
            ref = pairs->add((*m_pairs)[ref]);
        m_pairs = pairs;
    }
    void addShared(std::uint32_t pair) { m_refs.push_back(pair); }
    // Room for `count` more references to shared pairs, written in place
    // through sharedRefs (by several threads at once, each at its own).
    void extendShared(std::size_t count) { m_refs.resize(m_refs.size() + count); }
    std::uint32_t *sharedRefs() { return m_refs.data(); }

private:
    std::shared_ptr<FiledPairs> m_pairs;
    std::vector<std::uint32_t> m_refs;
};

// The most memory one job's search may hold: its candidates, the search's
// tables, the threads' blocks and the filings, each counted at what it
// takes at most (a list that doubles, at its doubled room). A job that
// would pass it stops, with a message naming the bound, before it takes
// the memory. A constant rather than a share of the machine's memory: the
// same job ends the same way on every machine, the core needs no platform
// query, and physical memory is not what a process may take (other
// programs, container limits). An option may lower it, never raise it.
constexpr std::int64_t kSearchBudget = std::int64_t(1) << 30;

// What a filing costs against the budget: a 4-byte reference under its
// target, 8 while the target's list doubles; a filed pair 32 bytes once.
constexpr std::int64_t kFilingBytes = 8;
constexpr std::int64_t kFiledPairBytes = std::int64_t(sizeof(Hit));

// The most filings one job keeps whatever the budget: the references'
// range. Within the budget it is never reached (2^30 bytes hold at most
// 2^27 references); tests lower it to a few filings.
constexpr std::int64_t kMaxFilings = (std::int64_t(1) << 32) - 1;

// Memory counted against the budget of one job, by every thread of it.
// Charges only add within a phase that runs on several threads, so whether
// the budget is passed does not depend on their order.
class SearchBudget
{
public:
    explicit SearchBudget(std::int64_t limit = kSearchBudget) : m_limit(limit) {}
    // Adds `bytes`; false, counting them all the same, when that passes the
    // limit (and from then on).
    bool charge(std::int64_t bytes)
    {
        return m_used.fetch_add(bytes, std::memory_order_relaxed) + bytes <= m_limit;
    }
    void release(std::int64_t bytes) { m_used.fetch_sub(bytes, std::memory_order_relaxed); }
    std::int64_t used() const { return m_used.load(std::memory_order_relaxed); }
    std::int64_t limit() const { return m_limit; }
    std::int64_t room() const { return std::max<std::int64_t>(0, m_limit - used()); }

private:
    std::int64_t m_limit;
    std::atomic<std::int64_t> m_used{0};
};

// Thrown where a phase of the job would pass its budget (the search itself
// ends on its filings without it).
struct SearchBudgetExceeded
{
};

struct TargetBucket
{
    double targetDB = 0; // attenuation, never negative
    double lowDB = 0;    // -((1 + dbTol) * targetDB)
    double highDB = 0;   // -((1 - dbTol) * targetDB)
    BucketHits hits;     // in the order they were found
};

// How a candidate of a combining job is made: its form and its parts, as
// positions of the list's parts (partOhms, partText), the part that sets the
// value most first. A single value names its part twice.
struct CandidateForm
{
    PartForm form = PartForm::Single;
    std::int32_t first = 0;
    std::int32_t second = 0;
};

// One candidate of a combining job, kept small (there may be millions): the
// value it is analysed at (a single value's reading of its text, NaN where
// that reads as none), and how it is made. Its text is made when a record
// prints it.
struct CombinedCandidate
{
    double ohms = 0;
    std::int32_t first = 0;
    std::int32_t second = 0;
    PartForm form = PartForm::Single;
};
static_assert(sizeof(CombinedCandidate) <= 24);

// The candidates of a combining job in pieces: the list grows without a
// copy of what it holds, and never needs room for all of it twice. The
// pieces are of any size: a list made on threads takes each thread's
// stretch of the values as it was made, where a copy into pieces of one
// size would write every candidate a second time, into memory touched for
// the first time.
class CombinedCandidates
{
public:
    void push_back(const CombinedCandidate &c)
    {
        if (m_pieces.empty() || m_pieces.back().size() == kPiece) {
            m_pieces.emplace_back().reserve(kPiece);
            m_starts.push_back(m_size);
        }
        m_pieces.back().push_back(c);
        ++m_size;
    }
    // Candidates put after those held, without a copy (nothing for none).
    void append(std::vector<CombinedCandidate> &&piece)
    {
        if (piece.empty())
            return;
        m_starts.push_back(m_size);
        m_size += piece.size();
        m_pieces.push_back(std::move(piece));
    }
    const CombinedCandidate &operator[](std::size_t k) const
    {
        const auto p = std::size_t(std::upper_bound(m_starts.begin(), m_starts.end(), k) - m_starts.begin()) - 1;
        return m_pieces[p][k - m_starts[p]];
    }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    // The values (ohms) of candidates [first, first + count), in order.
    void ohmsOf(std::size_t first, std::size_t count, double *out) const
    {
        if (count == 0)
            return;
        auto p = std::size_t(std::upper_bound(m_starts.begin(), m_starts.end(), first) - m_starts.begin()) - 1;
        for (std::size_t k = first - m_starts[p]; count > 0; ++p, k = 0) {
            const std::vector<CombinedCandidate> &piece = m_pieces[p];
            for (; k < piece.size() && count > 0; ++k, --count)
                *out++ = piece[k].ohms;
        }
    }

private:
    static constexpr std::size_t kPiece = std::size_t(1) << 16; // 1.5 MiB, as one grows
    std::vector<std::vector<CombinedCandidate>> m_pieces;
    std::vector<std::size_t> m_starts; // where each piece begins in the list
    std::size_t m_size = 0;
};

// The candidate list: position 0 is a placeholder, real candidates 1..n.
struct CandidateList
{
    // A list of single values: one entry per position. A combining list
    // keeps the placeholder alone here and its candidates in `combinedCands`.
    std::vector<double> candValue;
    // The display texts, one per position: given one by one here, or, for
    // a list made of a catalogue column (makeCandidateList), kept in one
    // piece in `shownTexts`, which then holds them all and this none.
    // textAt and textLengthAt read either.
    QStringList candText;
    std::shared_ptr<const ShownTexts> shownTexts;
    // The value each text is analysed at, candText read back with ValOhm (NaN
    // where it reads as no value), position by position; set with the list
    // or the window, so that the search need not read the texts again.
    // Empty until then.
    std::vector<double> candOhms;
    std::int32_t candLo = 1;
    std::int32_t candHi = 0; // candHi < candLo: empty window
    std::int64_t candCount() const { return candHi >= candLo ? std::int64_t(candHi) - candLo + 1 : 0; }

    // A job that takes two-part values (combineCandidates): positions 1..n
    // at index position - 1, and the single values of the window that the
    // parts are drawn from, with their display texts and the values the
    // list held. All empty for a job of single values.
    bool twoParts = false;
    CombinedCandidates combinedCands;
    std::vector<double> partOhms;
    std::vector<double> partValue;
    QStringList partText;
    bool combined() const { return twoParts; }
    // Of positions 1..n of a combining list, counted as the list is made
    // (the report's line of the pairs and its columns' width need them, and
    // a count over millions of candidates would cost more than making them).
    std::int64_t seriesPairs = 0;
    std::int64_t parallelPairs = 0;
    qsizetype longestText = 0;

    // Positions, the placeholder included.
    std::int32_t positionCount() const
    {
        if (twoParts)
            return std::int32_t(combinedCands.size()) + 1;
        return shownTexts ? shownTexts->size() : std::int32_t(candText.size());
    }
    // The display text at a position (empty outside the list).
    QString textAt(std::int32_t position) const;
    // Its length, without making it.
    qsizetype textLengthAt(std::int32_t position) const;
    // The value it is analysed at: its text read back (NaN where that reads
    // as no value, or outside the list).
    double ohmsAt(std::int32_t position) const;
    // ohmsAt of `count` positions from `first` on, into `out`: the one pass
    // the search makes over a window of millions of candidates.
    void ohmsOf(std::int32_t first, std::int64_t count, double *out) const;
    // The value the list was made of (candValue of a single list).
    double valueAt(std::int32_t position) const;
    // Its form and parts (a single value of a list of single values names
    // position itself).
    CandidateForm formAt(std::int32_t position) const;
};

// The parts of the candidate at `position`, in ohms as the search analyses
// them: its form's parts in a combining list, else the single value (of its
// display text; 0 where that reads as no value or the position is outside
// the list).
ResistorParts candidateParts(const CandidateList &list, std::int32_t position);

// The display texts of the same parts, one or two.
QStringList candidatePartTexts(const CandidateList &list, std::int32_t position);

// "hh:mm:ss" of now - start: hours as on a 24-hour clock (whole days
// dropped), seconds cut.
QString elapsedText(const QDateTime &start, const QDateTime &now);
