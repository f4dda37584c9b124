// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// A switched (step) attenuator: a chain of matched sections between a
// source and a load of the same impedance, each section switched in or
// bypassed by a through path. The design runs in three phases, each on
// plain values so that a test can run any one alone:
//
// 1. Candidates (sectionCandidates): for every section the combination
//    search of real values is run at that section's attenuation, and the
//    best few pairs are kept, as many that attenuate too much as too little.
// 2. Choice (chooseSections): the sections' errors nearly add, so the
//    worst state of a choice is close to max(sum of the positive errors,
//    sum of the negative ones). A branch and bound over that sum finds the
//    best few choices exactly for the model; each of them, and the choice of
//    every section's own best candidate, is then computed state by state,
//    and the one whose worst state is the best wins. It is therefore never
//    worse than taking each section's best candidate alone.
// 3. Figures (stepStates, stepPower): every state by cascading the
//    sections' two-ports, and the power of every part with all sections in.

#include "network/netlist.h"
#include "network/padfigures.h"
#include "search/searchjob.h"
#include "settings/catalogue.h"
#include "steps/twoport.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

// Sections in one attenuator at most: 2^12 states.
inline constexpr int kMaxSections = 12;

// The attenuator as asked for.
struct StepRequest
{
    AttType type = AttType::Pi;
    PadForm form = PadForm::Single; // every section's
    double z = 50;                  // source and load, ohms
    std::vector<double> nominalDb;  // each section's attenuation, dB above 0, in chain order
    // Per section, the through path's resistance (in each line of a
    // balanced chain: each line has its switch); missing entries 0.
    std::vector<double> switchOhms;
    double switchOhmsOf(std::size_t section) const { return section < switchOhms.size() ? switchOhms[section] : 0; }
    // The two-port of section `section` bypassed.
    TwoPort throughOf(std::size_t section) const { return throughPath(form, switchOhmsOf(section)); }
};

// Where the real values come from.
struct StepSeries
{
    QString seriesName; // a series of the catalogue
    CombineKinds combine;
    double minRes = 1;
    double maxRes = 1e6;
};

// One built section: its parts and display texts, and its own figures in
// the chain: `db` the attenuation of the state with it alone switched in.
struct SectionChoice
{
    Pad pad;           // its terminations unused: the chain sets what each section sees
    QStringList texts; // one per resistor R1.., as the candidates show them
    double db = 0;
    double errorDb = 0; // db − nominal
};

// The candidates of every section, in chain order; each list sorted by
// |error|, best first.
struct StepCandidates
{
    std::vector<std::vector<SectionChoice>> sections;
};

inline constexpr int kCandidatesPerSection = 8;

// Phase 1. Fails with the reason (in the interface language) when the
// series gives no values in the range or a section has no candidate.
FigureResult<StepCandidates> sectionCandidates(const StepRequest &request, const StepSeries &series,
                                               const Catalogue &catalogue, int perSection = kCandidatesPerSection);

struct StepState
{
    std::uint32_t mask = 0;             // bit i set: section i switched in
    double nominalDb = 0;               // sum of the sections' nominal attenuations
    double db = 0;                      // attenuation relative to the all-bypassed state
    double errorDb = 0;                 // db − nominalDb
    double zin = 0;                     // looking into the chain with the load on its end
    std::optional<double> returnLossDb; // against the source; empty for a perfect match
};

// Every state, mask 0 to 2^n − 1, of `sections` (chain order) between the
// request's terminations. Empty when a section is refused.
std::vector<StepState> stepStates(const StepRequest &request, const std::vector<Pad> &sections);

// The chosen attenuator with all its states.
struct StepDesign
{
    std::vector<double> nominalDb;
    std::vector<SectionChoice> sections;
    std::vector<StepState> states;
    std::size_t worst = 0;                   // index of the state of largest |error|
    std::optional<double> worstReturnLossDb; // the lowest; empty when every state is a perfect match
    std::size_t worstReturnLossState = 0;
    // The worst |error| of taking each section's own best candidate, for
    // comparison; equal to the chosen one's where that choice won.
    double bestEachWorstErrorDb = 0;
    int choicesTried = 0; // computed state by state

    double worstErrorDb() const { return states.empty() ? 0 : states[worst].errorDb; }
};

// Phase 2 and the states of the winner. Fails where a section has no
// candidate.
FigureResult<StepDesign> chooseSections(const StepRequest &request, const StepCandidates &candidates);

// Fills the states, the worst and the return loss of a design whose
// sections are set (the sections' own db and error too).
bool computeStates(const StepRequest &request, StepDesign &design);

// The power of every part with all sections switched in.
struct SectionPower
{
    std::size_t section = 0; // index in the design (chain order of the request)
    PowerFigures figures;
};

struct StepPower
{
    std::vector<std::size_t> order; // sections from the source on
    std::vector<SectionPower> sections;
    double worstShare = 0;        // the largest share of a part's allowed power
    std::size_t worstSection = 0; // index into `sections`
    int worstResistor = 0;
    int worstPart = 0;
};

// The parts' power with the sections in `order` (indices into the design),
// all switched in, at `level` into the chain's input. Refused as padPower
// refuses.
FigureResult<StepPower> stepPower(const StepRequest &request, const StepDesign &design,
                                  const std::vector<std::size_t> &order, const InputLevel &level,
                                  const PowerRating &rating);

// The order of the sections that keeps the worst part's share lowest.
// A dynamic programme over the sets of sections placed first finds the
// best order on each section's figures into the impedance (its worst
// part's share per watt in, the power it passes on); that order, the given
// one and the order by rising attenuation are then computed exactly and the
// best of them kept.
FigureResult<StepPower> bestPowerOrder(const StepRequest &request, const StepDesign &design, const InputLevel &level,
                                       const PowerRating &rating);

// The whole design: phase 1 and phase 2.
FigureResult<StepDesign> designSteps(const StepRequest &request, const StepSeries &series, const Catalogue &catalogue);

// A SPICE netlist of the state `mask`: the source, every section switched
// in or its through path, the load; what the netlist of one pad prints,
// for the chain.
QString stepNetlist(const StepRequest &request, const StepDesign &design, std::uint32_t mask,
                    BalancedReturn balancedReturn = BalancedReturn::Floating);
