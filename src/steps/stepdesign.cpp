// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "steps/stepdesign.h"

#include "network/netlist.h"
#include "network/network.h"
#include "network/typenames.h"
#include "value/valuetext.h"

#include <QCoreApplication>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <queue>

namespace {

// A refused FigureResult holds no value and tests false. Callers check it before they read the
// figures and hand its reason on.
template <typename T> FigureResult<T> refused(const QString &reason)
{
    return {std::nullopt, reason};
}

template <typename T> FigureResult<T> accepted(T value)
{
    return {std::move(value), {}};
}

// The shared reason for a request, a section count or a pad that is refused in this code. Where
// padPower or sectionCandidates gives its own reason, that one is passed on instead.
QString noSectionMessage()
{
    return QCoreApplication::translate("Steps", "区間の抵抗値を計算できませんでした。値を確認して下さい。");
}

// The chain's states from the sections' two-ports and through paths, in
// chain order.
std::vector<StepState> statesOf(const StepRequest &request, const std::vector<TwoPort> &sections,
                                const std::vector<double> &nominal)
{
    const std::size_t n = sections.size();
    std::vector<TwoPort> through(n);
    for (std::size_t i = 0; i < n; ++i)
        through[i] = request.throughOf(i);
    const double z = request.z;
    // One state per subset of the sections, so 3 sections give masks 0 to 7. The shift and the
    // size of the table rely on the callers having run validRequest, which limits n to
    // kMaxSections (4096 states).
    const std::uint32_t count = std::uint32_t(1) << n;
    std::vector<StepState> states(count);
    double bypassed = 0;
    for (std::uint32_t mask = 0; mask < count; ++mask) {
        TwoPort chain;
        double nominalDb = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const bool in = (mask >> i) & 1U;
            chain = cascade(chain, in ? sections[i] : through[i]);
            if (in)
                nominalDb += nominal[i];
        }
        const double v = loadVoltage(chain, z, z);
        // Mask 0 has to be computed first: its voltage is the reference that every later state is
        // divided into.
        if (mask == 0)
            bypassed = v;
        StepState &s = states[mask];
        s.mask = mask;
        s.nominalDb = nominalDb;
        // With 0.5 V at the load when all is bypassed and 0.25 V in this state, the attenuation is
        // 20·log10(2) = 6.02 dB. Against a nominal 6 dB that is an error of +0.02. The reference
        // state is set to exactly 0, so its error is 0 too.
        s.db = mask == 0 ? 0 : 20 * std::log10(bypassed / v);
        s.errorDb = s.db - nominalDb;
        s.zin = inputImpedance(chain, z);
        s.returnLossDb = returnLossDb(s.zin, z);
    }
    return states;
}

// The worst |error| of a set of states.
double worstError(const std::vector<StepState> &states)
{
    double worst = 0;
    for (const StepState &s : states)
        worst = std::max(worst, std::abs(s.errorDb));
    return worst;
}

// A candidate of the chooser: its error in the model and its two-port.
struct Scored
{
    // Signed: above 0 the section attenuates too much, below 0 too little. The search depends on
    // the sign to let sections cancel each other.
    double errorDb;
    // Kept so that padTwoPort runs once per candidate and not again for every finalist that uses
    // it.
    TwoPort port;
};

// The branch and bound over the additive model. A choice's model error is
// max(P, N), P the sum of the chosen positive errors, N of the negative
// ones' magnitudes: the worst state switches in exactly the sections of one
// sign. Adding sections never lowers P or N, and the sections still open
// add at least their smallest |error| to P + N, so
//   max(P, N, (P + N + rest) / 2)
// bounds every completion from below.
class ModelSearch
{
public:
    // Only a reference to `candidates` is held, so the lists must outlive the search. Each section
    // needs at least one candidate and `keep` must be at least 1, because visit reads the heap's
    // top as soon as its size equals `keep`.
    ModelSearch(const std::vector<std::vector<Scored>> &candidates, std::size_t keep)
        : m_candidates(candidates), m_keep(keep), m_pick(candidates.size(), 0)
    {
        // m_rest[i] is the sum of the smallest |error| of sections i to the last, filled from the
        // end. Smallest errors of 0.01, 0.02 and 0.03 give {0.06, 0.05, 0.03, 0}; the extra 0
        // serves the complete choice.
        m_rest.assign(candidates.size() + 1, 0);
        for (std::size_t i = candidates.size(); i-- > 0;) {
            double least = HUGE_VAL;
            for (const Scored &c : candidates[i])
                least = std::min(least, std::abs(c.errorDb));
            m_rest[i] = m_rest[i + 1] + least;
        }
    }

    // The best `keep` choices of the model, best first.
    std::vector<std::vector<std::size_t>> run()
    {
        visit(0, 0, 0);
        std::vector<std::vector<std::size_t>> best;
        while (!m_best.empty()) {
            best.push_back(m_best.top().second);
            m_best.pop();
        }
        // The heap gives up its worst entry first, so the list comes out in reverse.
        std::reverse(best.begin(), best.end());
        return best;
    }

private:
    // Goes depth first, one section per level, with the sums of the positive and negative errors
    // chosen so far. m_pick is overwritten in place and needs no undoing, since each level sets
    // its own entry before a complete choice is stored.
    void visit(std::size_t section, double positive, double negative)
    {
        // With 0.03 positive, 0.01 negative and 0.04 still to come at least, the bound is (0.03 +
        // 0.01 + 0.04) / 2 = 0.04: even perfectly balanced, the total splits into two halves of
        // that size. For a complete choice the rest is 0 and the bound is the model error itself.
        const double bound = std::max({positive, negative, (positive + negative + m_rest[section]) / 2});
        // Nothing may be cut before `keep` choices are stored, or fewer than asked for could come
        // back. After that a branch that can at best equal the worst one kept is dropped. Without
        // the cut, 12 sections of 8 candidates would mean 8^12 choices.
        if (m_best.size() == m_keep && bound >= m_best.top().first)
            return;
        if (section == m_candidates.size()) {
            m_best.emplace(std::max(positive, negative), m_pick);
            if (m_best.size() > m_keep)
                m_best.pop();
            return;
        }
        // With lists sorted by |error|, the first choices reached are already good, so the heap's
        // top falls early and more is cut.
        for (std::size_t k = 0; k < m_candidates[section].size(); ++k) {
            const double e = m_candidates[section][k].errorDb;
            m_pick[section] = k;
            // An error moves one of the two sums: −0.02 adds 0.02 to `negative` and leaves
            // `positive` as it is.
            visit(section + 1, positive + std::max(e, 0.0), negative + std::max(-e, 0.0));
        }
    }

    const std::vector<std::vector<Scored>> &m_candidates;
    std::size_t m_keep;
    std::vector<std::size_t> m_pick;
    std::vector<double> m_rest;
    std::priority_queue<std::pair<double, std::vector<std::size_t>>> m_best; // worst on top
};

// Choices of the model computed state by state.
constexpr std::size_t kFinalists = 48;

bool validRequest(const StepRequest &request)
{
    // The upper limit guards the 2^n tables built from the request. A section of 0 dB is refused,
    // while a switch of 0 ohms is allowed; the list of switches may be shorter than that of the
    // sections.
    if (!(std::isfinite(request.z) && request.z > 0) || request.nominalDb.empty() ||
        request.nominalDb.size() > std::size_t(kMaxSections))
        return false;
    for (double d : request.nominalDb) {
        if (!(std::isfinite(d) && d > 0))
            return false;
    }
    for (double r : request.switchOhms) {
        if (!(std::isfinite(r) && r >= 0))
            return false;
    }
    return true;
}

} // namespace

// An empty result can only mean a refusal, as a valid request has at least one section and so two
// states.
std::vector<StepState> stepStates(const StepRequest &request, const std::vector<Pad> &sections)
{
    if (!validRequest(request) || sections.size() != request.nominalDb.size())
        return {};
    std::vector<TwoPort> ports;
    for (const Pad &pad : sections) {
        const auto port = padTwoPort(pad);
        if (!port)
            return {};
        ports.push_back(*port);
    }
    return statesOf(request, ports, request.nominalDb);
}

// On failure the states are left empty, while the nominal values have already been replaced by the
// request's.
bool computeStates(const StepRequest &request, StepDesign &design)
{
    std::vector<Pad> parts;
    for (const SectionChoice &s : design.sections)
        parts.push_back(s.pad);
    design.nominalDb = request.nominalDb;
    design.states = stepStates(request, parts);
    if (design.states.empty())
        return false;
    // The search for the worst starts from the all-bypassed state, whose error is 0. Only a larger
    // |error| replaces it, so the lowest mask wins a tie.
    design.worst = 0;
    design.worstReturnLossDb.reset();
    design.worstReturnLossState = 0;
    for (std::size_t k = 0; k < design.states.size(); ++k) {
        const StepState &s = design.states[k];
        if (std::abs(s.errorDb) > std::abs(design.states[design.worst].errorDb))
            design.worst = k;
        if (s.returnLossDb && (!design.worstReturnLossDb || *s.returnLossDb < *design.worstReturnLossDb)) {
            design.worstReturnLossDb = s.returnLossDb;
            design.worstReturnLossState = k;
        }
    }
    // The state with only bit i set is section i alone, for example states[4] for the third
    // section. Its figures replace those the candidate came with, so they now include the through
    // paths of the other sections.
    for (std::size_t i = 0; i < design.sections.size(); ++i) {
        const StepState &alone = design.states[std::size_t(1) << i];
        design.sections[i].db = alone.db;
        design.sections[i].errorDb = alone.errorDb;
    }
    return true;
}

FigureResult<StepDesign> chooseSections(const StepRequest &request, const StepCandidates &candidates)
{
    if (!validRequest(request) || candidates.sections.size() != request.nominalDb.size())
        return refused<StepDesign>(noSectionMessage());
    const std::size_t n = candidates.sections.size();
    std::vector<std::vector<Scored>> scored(n);
    for (std::size_t i = 0; i < n; ++i) {
        if (candidates.sections[i].empty())
            return refused<StepDesign>(noSectionMessage());
        for (const SectionChoice &c : candidates.sections[i]) {
            const auto port = padTwoPort(c.pad);
            if (!port)
                return refused<StepDesign>(noSectionMessage());
            scored[i].push_back({c.errorDb, *port});
        }
    }
    std::vector<std::vector<std::size_t>> choices = ModelSearch(scored, kFinalists).run();
    // Each section's own best: the lists are sorted by |error|.
    const std::vector<std::size_t> bestEach(n, 0);
    // The model may have dropped this choice. Adding it ensures that it is computed as well, which
    // fills bestEachWorstErrorDb and gives the winner something it cannot be worse than.
    if (std::find(choices.begin(), choices.end(), bestEach) == choices.end())
        choices.push_back(bestEach);

    StepDesign design;
    double winner = HUGE_VAL;
    std::optional<double> winnerReturnLoss;
    std::vector<std::size_t> chosen = bestEach;
    for (const std::vector<std::size_t> &choice : choices) {
        std::vector<TwoPort> ports(n);
        for (std::size_t i = 0; i < n; ++i)
            ports[i] = scored[i][choice[i]].port;
        // This is the costly step: 49 choices of 12 sections make 49 · 4096 = 200704 states, which
        // is why the model narrows the field first.
        const std::vector<StepState> states = statesOf(request, ports, request.nominalDb);
        const double worst = worstError(states);
        std::optional<double> returnLoss;
        for (const StepState &s : states) {
            if (s.returnLossDb && (!returnLoss || *s.returnLossDb < *returnLoss))
                returnLoss = s.returnLossDb;
        }
        if (choice == bestEach)
            design.bestEachWorstErrorDb = worst;
        // Ties go to the better match, an empty return loss being perfect.
        const bool better = worst < winner ||
                            (worst == winner && (!returnLoss || (winnerReturnLoss && *returnLoss > *winnerReturnLoss)));
        if (better) {
            winner = worst;
            winnerReturnLoss = returnLoss;
            chosen = choice;
        }
        ++design.choicesTried;
    }
    for (std::size_t i = 0; i < n; ++i)
        design.sections.push_back(candidates.sections[i][chosen[i]]);
    // Only the winner's indices were kept in the loop, so its states are computed once more here,
    // together with the indices of the worst ones.
    if (!computeStates(request, design))
        return refused<StepDesign>(noSectionMessage());
    return accepted(std::move(design));
}

// `order` must name each section once. Its length and range are checked here, but a repeated index
// is not, so that is up to the caller.
FigureResult<StepPower> stepPower(const StepRequest &request, const StepDesign &design,
                                  const std::vector<std::size_t> &order, const InputLevel &level,
                                  const PowerRating &rating)
{
    const std::size_t n = order.size();
    if (n == 0 || n != design.sections.size())
        return refused<StepPower>(noSectionMessage());
    std::vector<TwoPort> ports(n);
    for (std::size_t k = 0; k < n; ++k) {
        if (order[k] >= design.sections.size())
            return refused<StepPower>(noSectionMessage());
        const auto port = padTwoPort(design.sections[order[k]].pad);
        if (!port)
            return refused<StepPower>(noSectionMessage());
        ports[k] = *port;
    }
    // What each section sees at its output: the rest of the chain and the
    // load.
    std::vector<double> rest(n + 1, request.z);
    // Runs from the load back to position 1, because the impedance into one section depends on
    // what follows it. rest[n] is the load, and position k works into rest[k + 1]; rest[0] is not
    // used.
    for (std::size_t k = n; k-- > 1;)
        rest[k] = inputImpedance(ports[k], rest[k + 1]);
    StepPower power;
    power.order = order;
    double voltage = 0;
    for (std::size_t k = 0; k < n; ++k) {
        // The first section takes the level from the source; each further
        // one the voltage the one before leaves across it.
        Pad section = design.sections[order[k]].pad;
        // The voltage carried over was computed with this section already loading the one before.
        // A source impedance other than 0 would divide it a second time.
        section.ends = k == 0 ? Terminations{request.z, rest[1]} : Terminations{0, rest[k + 1]};
        const InputLevel in = k == 0 ? level : InputLevel{LevelKind::InputVoltage, voltage};
        const auto figures = padPower(section, in, rating);
        if (!figures)
            return refused<StepPower>(figures.reason);
        voltage = figures->loadVoltage;
        power.sections.push_back({order[k], *figures});
        const PowerFigures &f = *figures;
        const double share = f.parts[std::size_t(f.worst)][std::size_t(f.worstPart)].share;
        // The first section is taken whatever its share, so the indices always point at a real
        // part. On a tie the section nearer the source stays. `worstSection` is the position in
        // `order`, not the index in the design.
        if (k == 0 || share > power.worstShare) {
            power.worstShare = share;
            power.worstSection = k;
            power.worstResistor = f.worst;
            power.worstPart = f.worstPart;
        }
    }
    return accepted(std::move(power));
}

FigureResult<StepPower> bestPowerOrder(const StepRequest &request, const StepDesign &design, const InputLevel &level,
                                       const PowerRating &rating)
{
    const std::size_t n = design.sections.size();
    if (n == 0 || n > std::size_t(kMaxSections))
        return refused<StepPower>(noSectionMessage());
    // Each section alone into the impedance at 1 W: its worst part's share
    // per watt in, and the share of the power it passes on. Shares scale
    // with the power, so the order found holds for every level.
    std::vector<double> sharePerWatt(n);
    std::vector<double> passed(n);
    for (std::size_t i = 0; i < n; ++i) {
        Pad section = design.sections[i].pad;
        section.ends = {request.z, request.z};
        const auto f = padPower(section, {LevelKind::PowerW, 1}, rating);
        if (!f)
            return refused<StepPower>(f.reason);
        // Dividing by the input power makes this a share per watt entering the section, which can
        // then be scaled by the power that earlier sections let through.
        sharePerWatt[i] = f->parts[std::size_t(f->worst)][std::size_t(f->worstPart)].share / f->inputPower;
        passed[i] = f->loadPower / f->inputPower;
    }
    // best[S]: the least worst share with the sections of S placed first,
    // in some order; the power after them is the product of their passed
    // shares, whatever that order.
    const std::size_t sets = std::size_t(1) << n;
    std::vector<double> best(sets, HUGE_VAL);
    std::vector<double> through(sets, 1);
    std::vector<int> last(sets, -1);
    best[0] = 0;
    // Adding a section sets a bit and so leads to a larger number. Going upwards, best[s] is
    // therefore final before anything is built on it.
    for (std::size_t s = 0; s < sets; ++s) {
        if (best[s] == HUGE_VAL)
            continue;
        for (std::size_t k = 0; k < n; ++k) {
            if ((s >> k) & 1U)
                continue;
            const std::size_t t = s | (std::size_t(1) << k);
            through[t] = through[s] * passed[k];
            // Take shares per watt of 0.2 and 0.6 and passed shares of 0.5 and 0.25. The first
            // section in front gives max(0.2, 0.6 · 0.5) = 0.3, the second in front max(0.6, 0.2 ·
            // 0.25) = 0.6, so best[3] is 0.3 and last[3] is 1.
            const double worst = std::max(best[s], sharePerWatt[k] * through[s]);
            if (worst < best[t]) {
                best[t] = worst;
                last[t] = int(k);
            }
        }
    }
    std::vector<std::size_t> modelOrder;
    // Starts at the full set and takes off the section placed last each time, which yields the
    // order from the load end.
    for (std::size_t s = sets - 1; s != 0; s &= ~(std::size_t(1) << std::size_t(last[s])))
        modelOrder.push_back(std::size_t(last[s]));
    std::reverse(modelOrder.begin(), modelOrder.end());

    std::vector<std::size_t> given(n);
    std::iota(given.begin(), given.end(), std::size_t(0));
    std::vector<std::size_t> rising = given;
    // Needs design.nominalDb filled, as computeStates does. Sections of equal attenuation keep
    // their chain order.
    std::stable_sort(rising.begin(), rising.end(),
                     [&design](std::size_t a, std::size_t b) { return design.nominalDb[a] < design.nominalDb[b]; });
    FigureResult<StepPower> winner = refused<StepPower>(noSectionMessage());
    for (const std::vector<std::size_t> &order : {given, rising, modelOrder}) {
        auto figures = stepPower(request, design, order, level, rating);
        if (!figures)
            return figures;
        // Only a strictly lower share replaces the winner, so on a tie the given order stays and
        // the sections are not rearranged for nothing.
        if (!winner || figures->worstShare < winner->worstShare)
            winner = std::move(figures);
    }
    return winner;
}

QString stepNetlist(const StepRequest &request, const StepDesign &design, std::uint32_t mask,
                    BalancedReturn balancedReturn)
{
    std::vector<ChainStage> stages;
    double nominalDb = 0;
    for (std::size_t i = 0; i < design.sections.size(); ++i) {
        ChainStage stage;
        // The nominal value adds up only what is switched in: mask 5 on sections of 1, 2 and 4 dB
        // gives 1 + 4 = 5 dB.
        if ((mask >> i) & 1U) {
            stage.pad = design.sections[i].pad;
            nominalDb += design.nominalDb[i];
        } else {
            stage.throughOhms = request.switchOhmsOf(i);
        }
        stages.push_back(stage);
    }
    QStringList comments;
    comments << QStringLiteral("step attenuator, %1 sections of %2, state %3: %4 dB nominal")
                    .arg(design.sections.size())
                    .arg(typeName(request.type, request.form))
                    .arg(mask)
                    .arg(NumberText(nominalDb));
    // Bypassed sections are listed with their resistors too, so the netlist of any state describes
    // the whole attenuator. R2_1 is the first resistor of the second section.
    for (std::size_t i = 0; i < design.sections.size(); ++i) {
        QStringList resistors;
        for (int r = 0; r < design.sections[i].texts.size(); ++r)
            resistors << QStringLiteral("R%1_%2 %3%4")
                             .arg(i + 1)
                             .arg(r + 1)
                             .arg(design.sections[i].texts[r],
                                  lineCount(request.type, request.form, r) > 1 ? QStringLiteral(" (each line)")
                                                                               : QString());
        comments << QStringLiteral("stage %1: %2 dB %3: %4")
                        .arg(i + 1)
                        .arg(NumberText(design.nominalDb[i]))
                        .arg(((mask >> i) & 1U) ? QStringLiteral("in") : QStringLiteral("bypassed"))
                        .arg(resistors.join(QStringLiteral(", ")));
    }
    return chainNetlist(stages, {request.z, request.z}, comments, request.form, balancedReturn);
}

FigureResult<StepDesign> designSteps(const StepRequest &request, const StepSeries &series, const Catalogue &catalogue)
{
    const auto candidates = sectionCandidates(request, series, catalogue);
    if (!candidates)
        return refused<StepDesign>(candidates.reason);
    return chooseSections(request, *candidates);
}
