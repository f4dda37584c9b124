// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// Two-part candidates: the single values of the window, and the series and
// parallel pairs of them, as one ascending list the search runs over like a
// list of single values.
//
// Which values are listed, and in which form:
// - Every single value of the window stays, duplicates included, as it is
//   analysed and printed without the choice.
// - The parts of a pair are two values of the window (the same value twice
//   included: 1 kΩ + 1 kΩ); a part whose display text reads as no value, or
//   as no value above 0, takes part in no pair.
// - A pair is listed only when its value, like every single value, lies
//   within the job's minimum and maximum (bounds included): a series pair
//   above the maximum and a parallel pair below the minimum are left out.
// - Values are the same when they differ by at most 1e-12 of the smaller:
//   far below any resistor's tolerance, and enough to take a value reached
//   by two pairs of parts as one where the parts are not whole ohms (2.2 +
//   2.7 and 1.5 + 3.6 need not give the same double). Going up the sorted
//   values, a value starts a group of those the same as it.
// - A group that holds a single value lists its single values and no pair.
//   Otherwise it lists one pair, the simplest: a series pair before a
//   parallel one, then the pair of smaller parts (the smaller larger part,
//   then the smaller smaller part, which for one value prefers the evenly
//   shared pair: 15 Ω + 16 Ω before 11 Ω + 20 Ω, 20 Ω ∥ 20 Ω before
//   11 Ω ∥ 110 Ω), then the pair of earlier positions (copies of one
//   value in the window).
// - The list is in ascending order of value; within a group its single
//   values keep their order. A pair's value is the one its form gives
//   (seriesOhms, parallelOhms), and it is analysed at that value.
//
// How they are made: the pairs are never all held at once. The range of
// values is cut into slices of about equal numbers of pairs (from a sample
// of them), each slice made, sorted and grouped apart, on every core, and
// the slices' candidates put one after the other. A slice begins at a value
// below which no pair lies within the sameness of values, so that no group
// spans two slices: each slice groups as the whole list would.

#include "search/searchcore.h"

#include "search/cores.h"
#include "value/valuetext.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cmath>
#include <limits>
#include <span>

namespace {

constexpr double kSameValue = 1e-12;

// A value's room either side in which a computed pair value may fall out of
// the order of its larger part (a ∥ b is rounded three times): far above
// the rounding, far below the spacing of any two resistor values.
constexpr double kOrderSlack = 1e-9;

struct Entry
{
    double value; // the sort key: the value analysed (for a single value, the one the window placed it by)
    std::int32_t first; // parts in text order, positions in the parts
    std::int32_t second;
    PartForm form;
};

int formRank(PartForm form)
{
    switch (form) {
    case PartForm::Single:
        return 0;
    case PartForm::Series:
        return 1;
    case PartForm::Parallel:
        return 2;
    }
    return 3;
}

bool usablePart(double ohms)
{
    return std::isfinite(ohms) && ohms > 0;
}

// The first position in [first, last) at which below(j) is false, looked
// for outwards from `near` in doubling steps, then by halves: a few looks
// where the point lies close to the guess, as the bounds of neighbouring
// parts do. On a predicate that is a prefix but for the last bit or so, a
// place where it turns from true to false, as a search by halves finds.
template <class Below> std::int64_t pointNear(std::int64_t first, std::int64_t last, std::int64_t near, const Below &below)
{
    near = std::clamp(near, first, last);
    std::int64_t low = first; // below(low - 1) was seen true, or low is first
    std::int64_t high = last; // below(high) was seen false, or high is last
    if (near < last && below(near)) {
        low = near + 1;
        for (std::int64_t step = 1; near + step < last; step *= 2) {
            if (!below(near + step)) {
                high = near + step;
                break;
            }
            low = near + step + 1;
        }
    } else {
        high = near;
        for (std::int64_t step = 1; near - step >= first; step *= 2) {
            if (below(near - step)) {
                low = near - step + 1;
                break;
            }
            high = near - step;
        }
    }
    while (low < high) {
        const std::int64_t middle = low + (high - low) / 2;
        if (below(middle))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// The window's single values and the pairs of them.
class PairMaker
{
public:
    PairMaker(const std::vector<double> &ohms, const std::vector<double> &placed, const CombineKinds &kinds,
              double minRes, double maxRes)
        : m_ohms(ohms), m_placed(placed), m_kinds(kinds), m_minRes(minRes), m_maxRes(maxRes)
    {
        for (std::int32_t k = 0; k < std::int32_t(ohms.size()); ++k) {
            if (usablePart(ohms[std::size_t(k)]))
                m_sorted.push_back(k);
        }
        std::stable_sort(m_sorted.begin(), m_sorted.end(),
                         [&ohms](std::int32_t a, std::int32_t b) { return ohms[std::size_t(a)] < ohms[std::size_t(b)]; });
        for (const std::int32_t k : m_sorted)
            m_sortedOhms.push_back(ohms[std::size_t(k)]);
    }

    // Every pair whose value v lies in [low, high) and in the job's range,
    // handed to each(entry); `slack` widens the searches only.
    template <class Each> void pairs(double low, double high, const Each &each) const
    {
        const double from = std::max(low, m_minRes);
        const auto m = std::int64_t(m_sorted.size());
        const double *const sv = m_sortedOhms.data();
        for (int kind = 0; kind < 2; ++kind) {
            const bool series = kind == 0;
            if (series ? !m_kinds.series : !m_kinds.parallel)
                continue;
            const auto valueOf = [series](double smaller, double larger) {
                return series ? seriesOhms(larger, smaller) : parallelOhms(smaller, larger);
            };
            // The bounds of the last part, where those of the next are looked
            // for: both fall (or stay) as the smaller part rises.
            std::int64_t firstNear = m;
            std::int64_t lastNear = m;
            for (std::int64_t i = 0; i < m; ++i) {
                const double a = sv[i];
                // Partners j >= i in ascending order of the larger part: the
                // value rises with it, but for the last bit or so.
                const auto below = [&](double limit, std::int64_t near) {
                    return pointNear(i, m, near, [&](std::int64_t j) { return valueOf(a, sv[j]) < limit; });
                };
                const std::int64_t first = from > 0 ? below(from * (1 - kOrderSlack), firstNear) : i;
                firstNear = first;
                if (first >= m)
                    continue;
                const std::int64_t last = below(std::min(high, m_maxRes) * (1 + kOrderSlack), std::max(lastNear, first));
                lastNear = last;
                for (std::int64_t j = first; j < last; ++j) {
                    const double value = valueOf(a, sv[j]);
                    if (!(value >= low && value < high && value >= m_minRes && value <= m_maxRes))
                        continue;
                    // The pair's parts as the window lists them: p before q.
                    const std::int32_t p = std::min(m_sorted[std::size_t(i)], m_sorted[std::size_t(j)]);
                    const std::int32_t q = std::max(m_sorted[std::size_t(i)], m_sorted[std::size_t(j)]);
                    const double x = m_ohms[std::size_t(p)];
                    const double y = m_ohms[std::size_t(q)];
                    const std::int32_t big = x < y ? q : p;
                    const std::int32_t small = x < y ? p : q;
                    if (series)
                        each(Entry{value, big, small, PartForm::Series});
                    else
                        each(Entry{value, small, big, PartForm::Parallel});
                }
            }
        }
    }

    template <class Each> void singles(double low, double high, const Each &each) const
    {
        for (std::int32_t k = 0; k < std::int32_t(m_placed.size()); ++k) {
            const double v = m_placed[std::size_t(k)];
            if (v >= low && v < high)
                each(Entry{v, k, k, PartForm::Single});
        }
    }

    // Pair values of a sample, for the slices.
    std::vector<double> sample(std::size_t wanted) const
    {
        const auto m = std::size_t(m_sorted.size());
        const std::size_t stride = std::max<std::size_t>(1, std::size_t(std::sqrt(double(m) * double(m) / 2 / double(std::max<std::size_t>(wanted, 1)))));
        std::vector<double> values;
        for (std::size_t i = 0; i < m; i += stride) {
            for (std::size_t j = i; j < m; j += stride) {
                const double a = m_sortedOhms[i];
                const double b = m_sortedOhms[j];
                if (m_kinds.series) {
                    const double v = seriesOhms(b, a);
                    if (v >= m_minRes && v <= m_maxRes)
                        values.push_back(v);
                }
                if (m_kinds.parallel) {
                    const double v = parallelOhms(a, b);
                    if (v >= m_minRes && v <= m_maxRes)
                        values.push_back(v);
                }
            }
        }
        std::sort(values.begin(), values.end());
        return values;
    }

    // A value at or below `at` where a slice may begin: none of the values
    // listed lies just below it, within the sameness of values.
    double sliceStart(double at) const
    {
        for (;;) {
            double lowest = at;
            const auto look = [&lowest](const Entry &e) { lowest = std::min(lowest, e.value); };
            const double from = at * (1 - 2 * kSameValue);
            pairs(from, at, look);
            singles(from, at, look);
            if (lowest == at)
                return at;
            at = lowest;
        }
    }

    std::size_t partCount() const { return m_sorted.size(); }

    // The pairs in the job's range, or a few more (the searches' slack).
    std::int64_t pairsAtMost() const
    {
        std::int64_t count = 0;
        const auto m = std::int64_t(m_sorted.size());
        const double *const sv = m_sortedOhms.data();
        for (int kind = 0; kind < 2; ++kind) {
            const bool series = kind == 0;
            if (series ? !m_kinds.series : !m_kinds.parallel)
                continue;
            for (std::int64_t i = 0; i < m; ++i) {
                const double a = sv[i];
                const auto below = [&](double limit) {
                    return std::partition_point(sv + i, sv + m, [&](double b) {
                               return (series ? seriesOhms(b, a) : parallelOhms(a, b)) < limit;
                           }) -
                           sv;
                };
                count += below(m_maxRes * (1 + kOrderSlack)) - (m_minRes > 0 ? below(m_minRes * (1 - kOrderSlack)) : i);
            }
        }
        return count;
    }

    const std::vector<double> &ohms() const { return m_ohms; }

private:
    const std::vector<double> &m_ohms;
    const std::vector<double> &m_placed;
    const CombineKinds m_kinds;
    const double m_minRes;
    const double m_maxRes;
    std::vector<std::int32_t> m_sorted; // usable parts in ascending order of value
    std::vector<double> m_sortedOhms;
};

// The simpler of two entries of one value.
struct Simpler
{
    const std::vector<double> &ohms;
    double larger(const Entry &e) const
    {
        return ohms[std::size_t(e.form == PartForm::Parallel ? e.second : e.first)];
    }
    double smaller(const Entry &e) const
    {
        return ohms[std::size_t(e.form == PartForm::Parallel ? e.first : e.second)];
    }
    bool operator()(const Entry &a, const Entry &b) const
    {
        if (formRank(a.form) != formRank(b.form))
            return formRank(a.form) < formRank(b.form);
        if (larger(a) != larger(b))
            return larger(a) < larger(b);
        if (smaller(a) != smaller(b))
            return smaller(a) < smaller(b);
        if (a.first != b.first)
            return a.first < b.first;
        return a.second < b.second;
    }
};

// What a thread making slices works in, kept from one slice to the next:
// the room of a slice's entries is taken once, not once a slice (and given
// back to the system, and its pages faulted in again, each time).
struct SliceRoom
{
    std::vector<Entry> entries;
    std::vector<Entry> spare;
    std::vector<std::uint32_t> starts;
    std::vector<std::uint32_t> next;
};

// The bits of a value of no sign, in the order of the values: -0 as +0.
std::uint64_t orderBits(double value)
{
    return std::bit_cast<std::uint64_t>(value + 0.0);
}

// Entries of values of no sign sorted by value, equal values in the order
// given, in linear time for values spread as a slice's are: each goes into
// one of about as many buckets as there are entries, by the high bits of
// its value above the least (the bits rise with the values), in the order
// given, then each bucket is put in order by insertion, or by a stable sort
// where a bucket holds many. The room's spare takes the second copy.
void sortByValue(SliceRoom &room)
{
    std::vector<Entry> &entries = room.entries;
    std::vector<Entry> &spare = room.spare;
    const std::size_t n = entries.size();
    if (n < 2)
        return;
    std::uint64_t least = orderBits(entries.front().value);
    std::uint64_t most = least;
    for (const Entry &e : entries) {
        least = std::min(least, orderBits(e.value));
        most = std::max(most, orderBits(e.value));
    }
    if (least == most)
        return; // one value: the order given
    const int rangeBits = std::bit_width(most - least);
    const int bucketBits = std::bit_width(n);
    const int shift = std::max(0, rangeBits - bucketBits);
    const std::size_t buckets = std::size_t((most - least) >> shift) + 1;
    std::vector<std::uint32_t> &starts = room.starts;
    starts.assign(buckets + 1, 0);
    for (const Entry &e : entries)
        ++starts[std::size_t((orderBits(e.value) - least) >> shift) + 1];
    for (std::size_t b = 1; b <= buckets; ++b)
        starts[b] += starts[b - 1];
    spare.resize(n);
    std::vector<std::uint32_t> &next = room.next;
    next.assign(starts.begin(), starts.end() - 1);
    for (const Entry &e : entries)
        spare[next[std::size_t((orderBits(e.value) - least) >> shift)]++] = e;
    constexpr std::uint32_t kInsertionMost = 32;
    for (std::size_t b = 0; b < buckets; ++b) {
        const std::uint32_t from = starts[b];
        const std::uint32_t to = starts[b + 1];
        if (to - from < 2)
            continue;
        if (to - from > kInsertionMost) {
            std::stable_sort(spare.begin() + from, spare.begin() + to,
                             [](const Entry &x, const Entry &y) { return x.value < y.value; });
            continue;
        }
        for (std::uint32_t k = from + 1; k < to; ++k) {
            const Entry held = spare[k];
            std::uint32_t at = k;
            while (at > from && held.value < spare[at - 1].value) {
                spare[at] = spare[at - 1];
                --at;
            }
            spare[at] = held;
        }
    }
    entries.swap(spare);
}

// The candidates of the entries of one slice, sorted and grouped.
void groupSlice(SliceRoom &room, const std::vector<double> &ohms, std::vector<CombinedCandidate> &out)
{
    std::vector<Entry> &entries = room.entries;
    // By value; for one value single values first, in window order, as a
    // stable sort of the singles put in first would leave them. The
    // singles come first in `entries`, in window order. Values of no sign
    // sort by their bits, which rise with them.
    const bool plain = std::all_of(entries.begin(), entries.end(), [](const Entry &e) { return e.value >= 0; });
    if (plain && entries.size() < (std::size_t(1) << 32)) {
        sortByValue(room);
    } else {
        std::stable_sort(entries.begin(), entries.end(),
                         [](const Entry &a, const Entry &b) { return a.value < b.value; });
    }
    out.reserve(entries.size());
    const Simpler simpler{ohms};
    const auto put = [&](const Entry &e) {
        out.push_back({e.form == PartForm::Single ? ohms[std::size_t(e.first)] : e.value, e.first, e.second, e.form});
    };
    for (std::size_t g = 0; g < entries.size();) {
        const double limit = entries[g].value + kSameValue * std::fabs(entries[g].value);
        std::size_t end = g + 1;
        while (end < entries.size() && entries[end].value <= limit)
            ++end;
        const auto group = std::span(entries).subspan(g, end - g);
        const bool hasSingle =
            std::any_of(group.begin(), group.end(), [](const Entry &e) { return e.form == PartForm::Single; });
        if (hasSingle) {
            for (const Entry &e : group) {
                if (e.form == PartForm::Single)
                    put(e);
            }
        } else {
            put(*std::min_element(group.begin(), group.end(), simpler));
        }
        g = end;
    }
}

// What a candidate is charged while the list is made: its room twice, as
// when the slices were copied into the list (now they become its pieces),
// so that a job meets the budget where it did.
constexpr std::int64_t kCandidateBytes = 2 * std::int64_t(sizeof(CombinedCandidate));

// Pairs a slice holds at most, about: small enough that a thread's slice
// is soon made and that the threads end together.
constexpr std::size_t kSlicePairs = 1 << 14;

} // namespace

void combineCandidates(CandidateList &list, const CombineKinds &kinds, double minRes, double maxRes, int threads,
                       SearchBudget *budget)
{
    if (!kinds.any())
        return;
    // The window's single values as the search reads them (the list or the
    // window leaves their values read back in candOhms).
    const bool read = list.candOhms.size() == std::size_t(list.positionCount());
    std::vector<double> ohms;       // analysed value, NaN where the text reads as none
    std::vector<double> placed;     // the value the window placed it by
    std::vector<double> listValues; // candValue
    QStringList texts;
    for (std::int32_t i = list.candLo; i <= list.candHi; ++i) {
        const auto at = std::size_t(i);
        const double value = read ? list.candOhms[at] : ValOhm(list.textAt(i)).value_or(std::nan(""));
        ohms.push_back(value);
        placed.push_back(std::isnan(value) ? list.candValue[at] : value);
        listValues.push_back(list.candValue[at]);
        texts << list.textAt(i);
    }

    const PairMaker maker(ohms, placed, kinds, minRes, maxRes);
    // Every pair in the range, at most, becomes a candidate.
    const std::int64_t pairsAtMost = maker.pairsAtMost();
    if (budget && !budget->charge(kCandidateBytes * (std::int64_t(ohms.size()) + pairsAtMost)))
        throw SearchBudgetExceeded();
    // The slices' starts: quantiles of a sample of the pairs' values.
    const double pairCount = double(maker.partCount()) * double(maker.partCount() + 1) / 2 *
                             ((kinds.series ? 1 : 0) + (kinds.parallel ? 1 : 0));
    const int useThreads = threadsFor(threads);
    // At least a few slices for each thread, so that the last slices taken
    // do not leave the other threads waiting; none of fewer than some
    // thousand pairs, whose making would cost less than looking for them.
    const double wanted = std::max(pairCount / double(kSlicePairs), std::min(8.0 * useThreads, pairCount / 2048));
    const auto sliceCount = std::size_t(std::clamp(wanted, 1.0, 1e5));
    std::vector<double> starts{-std::numeric_limits<double>::infinity()};
    if (sliceCount > 1) {
        const std::vector<double> sample = maker.sample(sliceCount * 16);
        for (std::size_t s = 1; s < sliceCount && !sample.empty(); ++s) {
            const double at = sample[sample.size() * s / sliceCount];
            if (at > starts.back())
                starts.push_back(at);
        }
    }
    starts.push_back(std::numeric_limits<double>::infinity());
    // Each start moved down to where no group reaches over it.
    runOnThreads(useThreads, std::int64_t(starts.size()) - 2,
                 [&](std::int64_t s) { starts[std::size_t(s) + 1] = maker.sliceStart(starts[std::size_t(s) + 1]); });
    // A start moved below an earlier one leaves that slice empty.
    for (std::size_t s = starts.size() - 1; s-- > 1;)
        starts[s] = std::min(starts[s], starts[s + 1]);

    // The display texts' lengths, for the longest candidate text.
    std::vector<qsizetype> lengths;
    lengths.reserve(std::size_t(texts.size()));
    for (const QString &text : texts)
        lengths.push_back(text.size());
    const qsizetype seriesLength = partSeparator(PartForm::Series).size();
    const qsizetype parallelLength = partSeparator(PartForm::Parallel).size();

    struct Slice
    {
        std::vector<CombinedCandidate> candidates;
        std::int64_t series = 0;
        std::int64_t parallel = 0;
        qsizetype longest = 0;
    };
    std::vector<Slice> slices(starts.size() - 1);
    // Each thread takes the next slice to make until none is left, in the
    // room it keeps; one that fails ends the others' taking.
    const int workers = int(std::min<std::size_t>(std::size_t(std::max(useThreads, 1)), slices.size()));
    std::vector<SliceRoom> rooms(std::size_t(std::max(workers, 1)));
    std::atomic<std::size_t> nextSlice{0};
    std::atomic<bool> failed{false};
    const auto makeSlice = [&](SliceRoom &room, std::size_t s) {
        const double low = starts[s];
        const double high = starts[s + 1];
        if (!(low < high))
            return;
        // Room for about what a slice holds, so that it seldom grows by copies.
        std::vector<Entry> &entries = room.entries;
        entries.clear();
        entries.reserve(std::size_t(pairsAtMost) / slices.size() * 5 / 4 + 64);
        const auto add = [&entries](const Entry &e) { entries.push_back(e); };
        maker.singles(low, high, add);
        maker.pairs(low, high, add);
        Slice &slice = slices[s];
        groupSlice(room, ohms, slice.candidates);
        for (const CombinedCandidate &c : slice.candidates) {
            qsizetype length = lengths[std::size_t(c.first)];
            if (c.form == PartForm::Series) {
                ++slice.series;
                length += seriesLength + lengths[std::size_t(c.second)];
            } else if (c.form == PartForm::Parallel) {
                ++slice.parallel;
                length += parallelLength + lengths[std::size_t(c.second)];
            }
            slice.longest = std::max(slice.longest, length);
        }
    };
    runOnThreads(workers, workers, [&](std::int64_t worker) {
        SliceRoom &room = rooms[std::size_t(worker)];
        try {
            for (;;) {
                const std::size_t s = nextSlice.fetch_add(1);
                if (s >= slices.size() || failed.load(std::memory_order_relaxed))
                    break;
                makeSlice(room, s);
            }
        } catch (...) {
            failed = true;
            throw;
        }
        room = {};
    });
    rooms.clear();

    CandidateList combined;
    combined.twoParts = true;
    combined.candValue.push_back(list.candValue.empty() ? 0 : list.candValue.front());
    combined.candText << (list.positionCount() == 0 ? StrOhm(0.0).value_or(QString()) : list.textAt(0));
    combined.candOhms.push_back(list.candOhms.empty() ? 0 : list.candOhms.front());
    // The slices put one after the other, each as it was made.
    for (Slice &slice : slices) {
        combined.seriesPairs += slice.series;
        combined.parallelPairs += slice.parallel;
        combined.longestText = std::max(combined.longestText, slice.longest);
        combined.combinedCands.append(std::move(slice.candidates));
    }
    slices = {};
    combined.partOhms = std::move(ohms);
    combined.partValue = std::move(listValues);
    combined.partText = std::move(texts);
    combined.candLo = 1;
    combined.candHi = std::int32_t(combined.combinedCands.size());
    list = std::move(combined);
}

QString CandidateList::textAt(std::int32_t position) const
{
    if (position < 0 || position >= positionCount())
        return QString();
    if (twoParts && position > 0) {
        const CombinedCandidate &c = combinedCands[std::size_t(position) - 1];
        if (c.form == PartForm::Single)
            return partText.value(c.first);
        return partsText(c.form, partText.value(c.first), partText.value(c.second));
    }
    return shownTexts ? shownTexts->text(position) : candText.at(position);
}

qsizetype CandidateList::textLengthAt(std::int32_t position) const
{
    if (position < 0 || position >= positionCount())
        return 0;
    if (twoParts && position > 0) {
        const CombinedCandidate &c = combinedCands[std::size_t(position) - 1];
        const auto length = [this](std::int32_t k) { return k >= 0 && k < partText.size() ? partText.at(k).size() : 0; };
        if (c.form == PartForm::Single)
            return length(c.first);
        static const qsizetype series = partSeparator(PartForm::Series).size();
        static const qsizetype parallel = partSeparator(PartForm::Parallel).size();
        return length(c.first) + (c.form == PartForm::Series ? series : parallel) + length(c.second);
    }
    return shownTexts ? shownTexts->textLength(position) : candText.at(position).size();
}

double CandidateList::ohmsAt(std::int32_t position) const
{
    if (position < 0 || position >= positionCount())
        return std::numeric_limits<double>::quiet_NaN();
    if (twoParts && position > 0)
        return combinedCands[std::size_t(position) - 1].ohms;
    if (candOhms.size() == std::size_t(positionCount()))
        return candOhms[std::size_t(position)];
    return ValOhm(textAt(position)).value_or(std::numeric_limits<double>::quiet_NaN());
}

void CandidateList::ohmsOf(std::int32_t first, std::int64_t count, double *out) const
{
    const std::int64_t inList = positionCount();
    std::int64_t k = 0;
    const std::int64_t from = first;
    if (twoParts) {
        for (; k < count && from + k <= 0; ++k)
            out[k] = ohmsAt(std::int32_t(from + k));
        const std::int64_t end = std::max(k, std::min(count, inList - from));
        combinedCands.ohmsOf(std::size_t(from + k - 1), std::size_t(end - k), out + k);
        k = end;
    } else if (candOhms.size() == std::size_t(inList)) {
        for (; k < count && from + k < 0; ++k)
            out[k] = std::numeric_limits<double>::quiet_NaN();
        const std::int64_t end = std::max(k, std::min(count, inList - from));
        if (end > k)
            std::copy(candOhms.begin() + (from + k), candOhms.begin() + (from + end), out + k);
        k = end;
    }
    for (; k < count; ++k)
        out[k] = ohmsAt(std::int32_t(from + k));
}

double CandidateList::valueAt(std::int32_t position) const
{
    if (position < 0 || position >= positionCount())
        return 0;
    if (twoParts && position > 0) {
        const CombinedCandidate &c = combinedCands[std::size_t(position) - 1];
        return c.form == PartForm::Single && std::size_t(c.first) < partValue.size() ? partValue[std::size_t(c.first)]
                                                                                      : c.ohms;
    }
    return std::size_t(position) < candValue.size() ? candValue[std::size_t(position)] : 0;
}

CandidateForm CandidateList::formAt(std::int32_t position) const
{
    if (!twoParts || position <= 0 || position >= positionCount())
        return {};
    const CombinedCandidate &c = combinedCands[std::size_t(position) - 1];
    return {c.form, c.first, c.second};
}

ResistorParts candidateParts(const CandidateList &list, std::int32_t position)
{
    if (position < 0 || position >= list.positionCount())
        return singlePart(0);
    const CandidateForm form = list.formAt(position);
    if (form.form != PartForm::Single) {
        const auto part = [&list](std::int32_t k) {
            const double ohms = k >= 0 && std::size_t(k) < list.partOhms.size() ? list.partOhms[std::size_t(k)] : 0;
            return std::isnan(ohms) ? 0 : ohms;
        };
        return {form.form, {part(form.first), part(form.second)}};
    }
    const double ohms = list.ohmsAt(position);
    return singlePart(std::isnan(ohms) ? 0 : ohms);
}

QStringList candidatePartTexts(const CandidateList &list, std::int32_t position)
{
    if (position < 0 || position >= list.positionCount())
        return {};
    const CandidateForm form = list.formAt(position);
    if (form.form != PartForm::Single)
        return {list.partText.value(form.first), list.partText.value(form.second)};
    return {list.textAt(position)};
}
