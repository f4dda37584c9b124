// The combination search: every ordered pair of window candidates, analysed
// as the two free resistors of the pad and filed under every target whose
// band holds it.
//
// The pair loop is kept tight: each candidate is read once, a pair's two
// impedances are tested before anything else (most pairs fail there), and
// only a pair that passes looks up its targets. The window is served between
// blocks of pairs, and only when some milliseconds have passed since the last
// time: then the progress line and the labels of the pair analysed last are
// brought up to date and pending events run, so a press of Break acts
// promptly however long the job, without an event loop pass per pair.
//
// The bound on the filings is looked at only where a pair is filed, off the
// loop's common path: a job that would pass it ends before the system runs
// out of memory, with everything filed so far still there to be discarded.

#include "search/searchcore.h"

#include "value/valuetext.h"

#include <QElapsedTimer>

#include <algorithm>
#include <numeric>
#include <span>

namespace {

constexpr std::int64_t kProgressEvery = 100;

const QString kSearching = QStringLiteral("各抵抗の組み合わせを計算しています");
const QString kStopped = QStringLiteral("処理中断");

// The pads with their fixed values bound: (first free, second free) -> result.
struct PadL
{
    double z;
    CalcResult operator()(double r1, double r2) const { return analyseL(r1, r2, z); }
};

struct PadPi
{
    double r3, z;
    CalcResult operator()(double r1, double r2) const { return analysePI(r1, r2, r3, z); }
};

struct PadT
{
    double r2, z;
    CalcResult operator()(double r1, double r3) const { return analyseT(r1, r2, r3, z); }
};

struct PadBT
{
    double r2, r3, z;
    CalcResult operator()(double r1, double r4) const { return analyseBT(r1, r2, r3, r4, z); }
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
        const auto first = std::partition_point(m_low.begin(), m_low.end(), [db](double low) { return low > db; });
        const auto last = std::partition_point(m_high.begin(), m_high.end(), [db](double high) { return high >= db; });
        const auto from = first - m_low.begin();
        const auto to = last - m_high.begin();
        if (to <= from)
            return {};
        return std::span<const std::size_t>(m_order).subspan(std::size_t(from), std::size_t(to - from));
    }

private:
    std::vector<std::size_t> m_order;
    std::vector<double> m_low;
    std::vector<double> m_high;
};

template <class Pad> class PairSearch
{
public:
    PairSearch(const Pad &pad, const SearchParams &params, std::vector<TargetBucket> &targets,
               const CandidateList &candidates, SearchHost &host, const SearchPacing &pacing)
        : m_pad(pad), m_params(params), m_targets(targets), m_bands(targets), m_lo(candidates.candLo),
          m_count(candidates.candCount()), m_host(host), m_pacing(pacing)
    {
        // Each candidate once, at the value of its display text.
        m_values.reserve(std::size_t(m_count));
        for (std::int64_t k = 0; k < m_count; ++k) {
            const QString &text = candidates.candText.at(qsizetype(m_lo + k));
            m_values.push_back(ValOhm(text).value_or(0)); // a text that is no value is refused like 0
        }
    }

    SearchOutcome run()
    {
        // Locals the filing call cannot reach, so that what depends only on
        // the fixed values or on the outer candidate is computed once.
        const Pad pad = m_pad;
        const double zLow = m_params.zLow;
        const double zHigh = m_params.zHigh;
        const double *const v = m_values.data();
        const std::int64_t c = m_count;
        const std::int64_t perCheck = std::max<std::int64_t>(1, m_pacing.pairsPerCheck);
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
                        return {SearchEnd::Stopped, i * c + j, m_hitCount};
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
                    zin[k] = r[2];
                    zout[k] = r[3];
                }
                for (std::int64_t k = 0; k < n; ++k) {
                    if (zin[k] >= zLow && zin[k] <= zHigh && zout[k] >= zLow && zout[k] <= zHigh) [[unlikely]] {
                        if (!file(i, j + k))
                            return {SearchEnd::TooManyFilings, i * c + j + k + 1, m_hitCount};
                    }
                }
                j = end;
            }
        }
        const std::int64_t total = c * c;
        if (total > 0)
            m_host.showResult(displayOf(resultOf(total - 1)));
        return {SearchEnd::Completed, total, m_hitCount};
    }

private:
    CalcResult resultOf(std::int64_t pair) const
    {
        return m_pad(m_values[std::size_t(pair / m_count)], m_values[std::size_t(pair % m_count)]);
    }

    bool due() const { return !m_sinceYield.isValid() || m_sinceYield.elapsed() >= m_pacing.yieldIntervalMs; }

    // False, filing nothing, when the pair's filings would pass the bound.
    [[gnu::noinline]] bool file(std::int64_t i, std::int64_t j)
    {
        const CalcResult r = m_pad(m_values[std::size_t(i)], m_values[std::size_t(j)]);
        const std::span<const std::size_t> holding = m_bands.holding(r[1]);
        const auto filings = std::int64_t(holding.size());
        if (filings > m_params.maxFilings - m_hitCount)
            return false;
        const Hit hit{std::int32_t(m_lo + i), std::int32_t(m_lo + j), r[2], r[3], r[1]};
        for (const std::size_t target : holding)
            m_targets[target].hits.push_back(hit);
        m_hitCount += filings;
        return true;
    }

    // The window as it would stand after `done` pairs: the labels of the
    // last pair, the progress line of the last multiple of 100 (a refused
    // analysis leaves its own message there until the next multiple); then
    // pending events run and a stop request is looked at.
    [[gnu::noinline]] bool serveWindow(std::int64_t done)
    {
        if (done > 0) {
            const CalcResult last = resultOf(done - 1);
            m_host.showResult(displayOf(last));
            const bool refused = last[0] == 0;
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
            m_host.setMessage(kStopped);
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
    std::vector<double> m_values;
    std::vector<double> m_zin, m_zout; // impedances of the pairs of one block
    std::int64_t m_hitCount = 0;
    QElapsedTimer m_sinceYield;
};

template <class Pad>
SearchOutcome searchWith(const Pad &pad, const SearchParams &params, std::vector<TargetBucket> &targets,
                         const CandidateList &candidates, SearchHost &host, const SearchPacing &pacing)
{
    return PairSearch<Pad>(pad, params, targets, candidates, host, pacing).run();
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
    QString text = kSearching + QStringLiteral("\r\n(パターン数:") + QString::number(patternCount) +
                   QStringLiteral(" / ") + QString::number(total) + QLatin1Char(')');
    if (elapsed)
        text += QStringLiteral(" 経過時間 ") + *elapsed;
    return text;
}
