// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// ohmix-cli steps: a step attenuator of matched sections from a resistor
// series, every switch state computed, as the window's step attenuator
// designs it.

#include "cli/boardoutput.h"
#include "cli/command.h"
#include "export/bom.h"
#include "export/kicadschematic.h"
#include "cli/console.h"
#include "cli/figureoptions.h"
#include "cli/padoptions.h"
#include "cli/searchoptions.h"
#include "settings/fileio.h"
#include "steps/stepexport.h"
#include "value/valuetext.h"

#include <QDir>
#include <QFileInfo>

namespace {

// Designs a step attenuator from the command line and writes it in one of several forms. run fills
// a StepRequest (what to build) and a StepSeries (which real values may be used), stopping at the
// first wrong option; designSteps then works from both and the catalogue. The output follows a
// fixed precedence: a --netlist mask, then a board format, then text, JSON or CSV. Helpers that
// take the shared status set it and give an empty optional on a failure, and run returns that
// status at once. --series is checked late, as it needs the catalogue.
void addOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("type"),
                      QStringLiteral("The sections' topology: l, pi, t or bt, or a balanced form: u, o, h or bh "
                                     "(bridged-H), every section with both lines."),
                      QStringLiteral("type")});
    // The defaults in these option texts are words only. run passes the matching fallbacks to
    // resistance(): 50 for --z, 1 for --min and 1e6 for --max, so a change to one needs a change
    // to the other.
    parser.addOption({QStringLiteral("z"), QStringLiteral("The impedance of source and load (default 50)."),
                      QStringLiteral("ohms")});
    parser.addOption({QStringLiteral("steps"),
                      QStringLiteral("The sections' attenuations in dB, comma separated, in chain order from the "
                                     "source (1,2,4,8,16,32)."),
                      QStringLiteral("dB,...")});
    addSettingsOptions(parser);
    parser.addOption({QStringLiteral("series"),
                      QStringLiteral("The resistor series (default: the one the settings select; see ohmix-cli "
                                     "series)."),
                      QStringLiteral("name")});
    parser.addOption({QStringLiteral("combine"),
                      QStringLiteral("Two-part values besides the single ones: series, parallel, both "
                                     "(series,parallel) or none (default)."),
                      QStringLiteral("kinds")});
    parser.addOption(
        {QStringLiteral("min"), QStringLiteral("The smallest resistor value (default 1)."), QStringLiteral("ohms")});
    parser.addOption(
        {QStringLiteral("max"), QStringLiteral("The largest resistor value (default 1M)."), QStringLiteral("ohms")});
    parser.addOption({QStringLiteral("switch-ohms"),
                      QStringLiteral("The resistance of a bypassed section's through path: one value for every "
                                     "section or one per section, comma separated (default 0, ideal)."),
                      QStringLiteral("ohms")});
    parser.addOption({QStringLiteral("level"),
                      QStringLiteral("The input level; prints the power of every part with all sections in: power "
                                     "into the attenuator in W, mW or dBm, or V across its input, or Vemf of the "
                                     "source (1W, 10dBm, 2V)."),
                      QStringLiteral("level")});
    parser.addOption({QStringLiteral("rating"), QStringLiteral("The parts' rating in W with --level (default 1/4)."),
                      QStringLiteral("W")});
    parser.addOption({QStringLiteral("derating"),
                      QStringLiteral("The share of the rating allowed, above 0 and up to 1, with --level "
                                     "(default 1)."),
                      QStringLiteral("factor")});
    parser.addOption({QStringLiteral("netlist"),
                      QStringLiteral("Prints the SPICE netlist of the state MASK (bit i set when section i is in) "
                                     "in place of the figures, or writes it to --out."),
                      QStringLiteral("mask")});
    parser.addOption({{QStringLiteral("o"), QStringLiteral("out")},
                      QStringLiteral("Writes the output to this file rather than to stdout."),
                      QStringLiteral("file")});
    parser.addOption(boardFormatOption());
    parser.addOption(centreTapOption());
}

// A list of numbers separated by commas; empty for a piece that is no number.
std::optional<std::vector<double>> numberList(const QString &text)
{
    // A returned list has at least one number, since split gives one piece even for an empty text.
    // Sign and range are left to the callers, whose rules differ: --steps wants values above 0,
    // --switch-ohms takes 0 as well.
    std::vector<double> numbers;
    for (const QString &piece : text.split(u',')) {
        const auto n = ParseNumber(piece.trimmed());
        if (!n)
            return std::nullopt;
        numbers.push_back(*n);
    }
    return numbers;
}

// Reads one resistance option. An option not given yields the fallback, which is not checked; a
// given one must parse to a finite value above 0. The result is empty only when status has been
// set, so a caller just returns status.
std::optional<double> resistance(const Invocation &invocation, const char *option, double fallback, ExitStatus &status)
{
    if (!invocation.isSet(option))
        return fallback;
    // Comes before the parsing so that a text this check objects to keeps the check's own status
    // and does not reach the general message below.
    if (const auto minus = minusSignError(invocation, option, invocation.value(option))) {
        status = *minus;
        return std::nullopt;
    }
    const auto ohms = ValOhm(invocation.value(option));
    // The sign test alone would let infinity through, hence isfinite. A text that does not parse
    // and a value of 0 end in the same message.
    if (ohms && std::isfinite(*ohms) && *ohms > 0)
        return ohms;
    status = invocation.usageError(QStringLiteral("--%1: '%2' is not a resistance above 0 (such as 50, 4.7K)")
                                       .arg(QLatin1StringView(option), invocation.value(option)));
    return std::nullopt;
}

ExitStatus run(const Invocation &invocation)
{
    // Success is only the starting value: `return status` is right just after a helper has failed
    // and replaced it.
    ExitStatus status = ExitStatus::Success;
    const std::optional<CommandFormat> chosenFormat = commandFormat(invocation, status);
    if (!chosenFormat)
        return status;
    // board is an optional and is tested ahead of format further down, so format decides the
    // output only while board is empty.
    const auto [board, format] = *chosenFormat;
    const std::optional<FormType> type = requiredFormType(invocation, status);
    if (!type)
        return status;
    StepRequest request;
    request.type = type->type;
    request.form = type->form;
    const auto z = resistance(invocation, "z", 50, status);
    if (!z)
        return status;
    request.z = *z;
    if (!invocation.isSet("steps"))
        return invocation.usageError(QStringLiteral("--steps is required: the sections' dB, such as 1,2,4,8"));
    const auto steps = numberList(invocation.value("steps"));
    // The tests run from left to right, so the list is looked into only once it is known to exist.
    // The predicate negates the wanted condition so that NaN is refused too; `d <= 0` would be
    // false for it. The upper limit also bounds the shifts by the number of sections below, which
    // need a count under 32.
    if (!steps || steps->empty() || steps->size() > std::size_t(kMaxSections) ||
        std::any_of(steps->begin(), steps->end(), [](double d) { return !(std::isfinite(d) && d > 0); }))
        return invocation.usageError(
            QStringLiteral("--steps: '%1' is not a list of 1 to %2 attenuations above 0 dB, comma separated")
                .arg(invocation.value("steps"))
                .arg(kMaxSections));
    request.nominalDb = *steps;
    if (invocation.isSet("switch-ohms")) {
        const auto ohms = numberList(invocation.value("switch-ohms"));
        // With --steps 1,2,4 the lists "0.1" and "0.1,0.1,0.2" pass, while "0.1,0.2" fits neither
        // length and is refused. 0 is taken here, unlike in resistance(), because it stands for an
        // ideal switch.
        if (!ohms || (ohms->size() != 1 && ohms->size() != steps->size()) ||
            std::any_of(ohms->begin(), ohms->end(), [](double r) { return !(std::isfinite(r) && r >= 0); }))
            return invocation.usageError(
                QStringLiteral("--switch-ohms: '%1' is not one resistance of 0 or more, nor one per section")
                    .arg(invocation.value("switch-ohms")));
        // Either way switchOhms ends up with one entry per section: "0.05" with four steps becomes
        // four entries of 0.05.
        request.switchOhms = ohms->size() == 1 ? std::vector<double>(steps->size(), ohms->front()) : *ohms;
    }
    StepSeries series;
    const auto combine = combineOption(invocation, status);
    if (!combine)
        return status;
    // The outer optional was tested just above. The inner one is empty when --combine was not
    // given, and series.combine then keeps the default of StepSeries; "none" does overwrite it.
    if (*combine)
        series.combine = **combine;
    const auto minRes = resistance(invocation, "min", 1, status);
    if (!minRes)
        return status;
    const auto maxRes = resistance(invocation, "max", 1e6, status);
    if (!maxRes)
        return status;
    // The comparison includes the fallbacks: --min 2M alone is refused, as the maximum is then
    // 1e6. Equal limits pass.
    if (*maxRes < *minRes)
        return invocation.usageError(QStringLiteral("--max is below --min"));
    series.minRes = *minRes;
    series.maxRes = *maxRes;

    std::optional<InputLevel> level;
    PowerRating rating;
    if (invocation.isSet("level")) {
        level = levelOf(invocation.value("level"));
        if (!level)
            return invocation.usageError(
                QStringLiteral("--level: '%1' is no level: a number above 0 with W, mW, V or Vemf (1W, 500mW, 2V, "
                               "3Vemf), or any number with dBm")
                    .arg(invocation.value("level")));
    } else if (invocation.isSet("rating") || invocation.isSet("derating")) {
        // Reached only without --level. The two options describe the power report, so they are
        // refused here rather than dropped silently, and the code below can take a level for
        // granted wherever one of them is set.
        return invocation.usageError(QStringLiteral("--rating and --derating need --level"));
    }
    if (invocation.isSet("rating")) {
        const auto watts = ratingOf(invocation.value("rating"));
        if (!watts)
            return invocation.usageError(QStringLiteral("--rating: '%1' is no rating: watts above 0 (0.25, 1/4, 2)")
                                             .arg(invocation.value("rating")));
        rating.watts = *watts;
    }
    if (invocation.isSet("derating")) {
        const auto factor = ParseNumber(invocation.value("derating").trimmed());
        // A factor of 1 passes and 0 does not. The range is tested in negated form because NaN
        // fails both comparisons and so is refused as well.
        if (!factor || !(*factor > 0 && *factor <= 1))
            return invocation.usageError(QStringLiteral("--derating: '%1' is no derating factor: above 0, up to 1")
                                             .arg(invocation.value("derating")));
        rating.derating = *factor;
    }
    // Mask 0 is a valid state, every section bypassed, so an optional rather than the number
    // itself tells whether the option was given.
    std::optional<std::uint32_t> netlistMask;
    if (invocation.isSet("netlist")) {
        bool ok = false;
        // Base 0 lets the prefix choose the base as in C: 5, 0x5 and 05 all name the state with
        // sections 0 and 2 in.
        const uint mask = invocation.value("netlist").toUInt(&ok, 0);
        // n sections have the masks 0 to 2^n - 1: with four, 1U << 4 is 16, so 15 is the highest
        // taken and 16 is refused.
        if (!ok || mask >= (1U << steps->size()))
            return invocation.usageError(QStringLiteral("--netlist: '%1' is no state of %2 sections (0 to %3)")
                                             .arg(invocation.value("netlist"))
                                             .arg(steps->size())
                                             .arg((1U << steps->size()) - 1));
        netlistMask = mask;
    }
    // The third argument says whether a netlist will be written, be it through the mask or the
    // spice format. An empty board compares unequal to Spice, so no separate test for it is
    // needed.
    const std::optional<BalancedReturn> balancedReturn =
        balancedReturnOf(invocation, request.form, netlistMask || board == BoardFormat::Spice, status);
    if (!balancedReturn)
        return status;

    // The files are read only after the checks above, so a mistake in those options is reported
    // without waiting for the settings and the series.
    const std::optional<SettingsInput> settings = readSettings(invocation, status);
    if (!settings)
        return status;
    const std::optional<Catalogue> catalogue = readCatalogue(invocation, *settings, status);
    if (!catalogue)
        return status;
    // value() gives an empty name for an index outside the list, where operator[] would be
    // undefined.
    series.seriesName = catalogue->seriesNames.value(catalogue->selected);
    if (invocation.isSet("series")) {
        series.seriesName = invocation.value("series");
        // The match is exact and case sensitive, so "e96" does not find "E96"; the message lists
        // the names to choose from.
        if (!catalogue->seriesNames.contains(series.seriesName))
            return invocation.usageError(
                QStringLiteral("--series %1: no such series (the list holds: %2)")
                    .arg(series.seriesName, catalogue->seriesNames.join(QStringLiteral(", "))));
    }

    // The options are well formed by now, so a failure here ends with CheckFailed and the design's
    // own reason, not with a usage error.
    const auto design = designSteps(request, series, *catalogue);
    if (!design)
        return invocation.fail(ExitStatus::CheckFailed, design.reason);
    // Tests whether a mask was given, not whether it is nonzero. Standing ahead of the board
    // formats, it takes precedence over them.
    if (netlistMask)
        return writeOutput(invocation, stepNetlist(request, *design, *netlistMask, *balancedReturn).toUtf8());
    // A board shows one state, the one with every bit set: three sections give (1U << 3) - 1 = 7,
    // bits 0 to 2.
    if (board) {
        // Every section switched in: the parts a builder places.
        const std::uint32_t all = (1U << design->sections.size()) - 1U;
        if (*board == BoardFormat::Spice)
            return writeOutput(invocation, stepNetlist(request, *design, all, *balancedReturn).toUtf8());
        PartDetails details;
        // The parts carry a power text only when the user stated a rating; the default that
        // PowerRating holds is not passed on as if it had been asked for.
        if (invocation.isSet("rating"))
            details.power = NumberText(rating.watts) + u'W';
        const BoardParts parts = stepBoardParts(request, *design, details);
        // Spice has returned above, so whatever is not Kicad is written as the bill of materials.
        // A further BoardFormat needs its own branch before this line.
        return writeOutput(invocation, *board == BoardFormat::Kicad ? kicadSchematic(parts) : bomCsv(parts).toUtf8());
    }

    // The heading records which values the search could use: E96 with both kinds of pairs reads
    // "E96 +series +parallel".
    StepHeading heading;
    heading.seriesText = series.seriesName;
    if (series.combine.series)
        heading.seriesText += QStringLiteral(" +series");
    if (series.combine.parallel)
        heading.seriesText += QStringLiteral(" +parallel");
    std::optional<StepPowerReport> power;
    if (level) {
        heading.levelText = invocation.value("level").trimmed();
        // Runs for the CSV output too, which does not print the power: a level whose report fails
        // ends the command in any of the three formats.
        const auto report = stepPowerReport(request, *design, *level, rating);
        if (!report)
            return invocation.fail(ExitStatus::CheckFailed, report.reason);
        power = *report;
    }
    // Each case returns, so the line after the switch serves only a value outside the three.
    switch (format) {
    case OutputFormat::Text:
        return writeOutput(invocation, stepText(request, *design, heading, power).toUtf8());
    case OutputFormat::Json:
        return writeOutput(invocation, stepJson(request, *design, heading, power));
    case OutputFormat::Csv:
        return writeOutput(invocation, stepStatesCsv(*design).toUtf8());
    }
    return ExitStatus::Success;
}

} // namespace

// The help text repeats rules that run applies, such as the mask's bit order and the order of the
// sections, so a change to either belongs in both.
const Command kStepsCommand = {
    "steps",
    "steps --type l|pi|t|bt|u|o|h|bh --steps DB,DB,... [--z OHMS] [--settings FILE] [--data DIR] [--series NAME] "
    "[--combine series,parallel] [--min R] [--max R] [--switch-ohms R[,R...]] [--level L [--rating W] "
    "[--derating F]] [--netlist MASK] [--centre-tap] [--out FILE] [--format text|json|csv|kicad|bom|spice]",
    "a step attenuator: real values for every section, chosen for the worst switch state",
    addOptions,
    "Designs a chain of matched sections, each switched in or bypassed, from the\n"
    "series' real values: for every section the search of real values is run at its\n"
    "attenuation, and one of its best pairs is chosen per section so that the worst\n"
    "of all 2^n states errs least. Every state is then computed exactly by\n"
    "cascading the sections' two-ports between source and load of --z ohms, a\n"
    "bypassed section being its through path (--switch-ohms). A state's mask has\n"
    "bit i set when section i (of --steps, from 0) is in; its dB is relative to\n"
    "the state with every section bypassed, its error that dB less the sum of the\n"
    "nominal dB. text prints the sections and an aligned table of the states, the\n"
    "worst marked \"*\"; json gives sections, states, worst_error_db and\n"
    "worst_return_loss_db; csv one record per state. With --level, the power of\n"
    "every part with all sections in, in the order given and in the order that\n"
    "keeps the worst part's share of its rating lowest. --netlist MASK prints the\n"
    "SPICE netlist of one state instead. --format kicad, bom or spice writes the\n"
    "sections, every one switched in, for the PCB tools: a KiCad 6 schematic of\n"
    "them in cascade (section 1's parts R101, R102.., section 2's R201..; the\n"
    "switches are left to the board), their bill of materials, or the netlist of\n"
    "the state with all sections in.\n"
    "\n"
    "A balanced chain (--type u, o, h or bh) has both lines through every section:\n"
    "each series resistor is one part in each line, its value that of each part\n"
    "(\"(each line)\" in the text, \"count\": 2 in json), the search of each section\n"
    "is the balanced one, and a bypassed section has its switch, --switch-ohms, in\n"
    "each line. Its netlist drives and loads both lines, as analyse's does, and\n"
    "--centre-tap puts the centre points of the source and the load at node 0.\n"
    "\n"
    "Examples:\n"
    "  ohmix-cli steps --type pi --steps 1,2,4,8,16,32 --series E96\n"
    "  ohmix-cli steps --type t --z 75 --steps 1,2,3,4,10,20,30,40 --series E24 --switch-ohms 0.05 --format json\n"
    "  ohmix-cli steps --type pi --steps 16,1,8 --series E96 --level 1W --rating 1/2\n"
    "  ohmix-cli steps --type bt --steps 1,2,4,8 --series E96 --netlist 5\n"
    "  ohmix-cli steps --type h --z 600 --steps 1,2,4,8,16 --series E96 --format bom\n"
    "  ohmix-cli steps --type o --z 600 --steps 10,20 --series E96 --netlist 2 --centre-tap",
    run,
};
