// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// ohmix-cli analyse: what the main window's Calc shows for the typed
// resistors and the input impedance.

#include "cli/boardoutput.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/figureoutput.h"
#include "cli/padoptions.h"
#include "network/network.h"
#include "value/resistorparts.h"
#include "value/valuetext.h"

#include <QJsonArray>
#include <QJsonObject>

#include <array>

namespace {

// Turns a typed pad into Calc's impedances, ratio and dB plus the optional figure groups, and
// prints them as text, JSON or CSV or hands the pad to the board exports. The work is a chain of
// checks, each of which leaves with its own exit status, so the output stage sees only a pad that
// was read and calculated. Two pads run side by side: the typed one, which Calc terminates in --z,
// and a copy carrying the source and load for the figures and the exports. The command record at
// the end is what ties the option setup and the run to the command table.
void addOptions(QCommandLineParser &parser)
{
    addPadOptions(parser);
    addFigureOptions(parser);
    parser.addOption(boardFormatOption());
    parser.addOption(centreTapOption());
    parser.addOption(boardOutOption());
}

// Helpers that can refuse the command line write their exit status into `status` and return empty,
// so each of those early returns passes `status` on untouched. Refusals by the calculation itself
// go through invocation.fail with CheckFailed instead.
ExitStatus run(const Invocation &invocation)
{
    ExitStatus status = ExitStatus::Success;
    const std::optional<CommandFormat> chosenFormat = commandFormat(invocation, status);
    if (!chosenFormat)
        return status;
    const auto [board, format] = *chosenFormat;
    const std::optional<PadTexts> given = requiredPadTexts(invocation, status);
    if (!given)
        return status;
    const PadTexts &texts = *given;
    // Type and zin are dereferenced further down without a test, so requiredPadTexts has to refuse
    // a command line that lacks either of them.
    const std::optional<AttType> type = texts.type;
    const std::optional<QString> z = texts.zin;
    // Needed only by the CSV branch, to know which of the four resistor columns hold a value.
    const int count = topology(*type).resistorCount;
    // Every text reads by now. A resistor of two parts ("1.2K+220",
    // "4.7K//10K") goes into the analysis as its combined value; the figures
    // take each part.
    const PadReading reading = readPad(texts);
    if (!reading.pad)
        return invocation.fail(ExitStatus::CheckFailed, reading.reason);
    const Pad &pad = *reading.pad;
    // The --z value goes in as the fallback for the two ends: with --z 600 --load 150 the figures
    // work between 600 and 150, while Calc keeps 600 at both.
    const std::optional<FigureOptions> options = readFigureOptions(invocation, ohmsOf(*z), status);
    if (!options)
        return status;
    // Called for its refusal alone, and the value is dropped: --centre-tap is thereby refused for
    // text, JSON and CSV too, which never reach writePadBoard. An empty `board` compares unequal
    // to Spice, so those formats count as having no netlist.
    if (!balancedReturnOf(invocation, pad.form, board == BoardFormat::Spice, status))
        return status;

    CalcDisplay display;
    // One calculation gives both forms of the answer: `result` holds the numbers that JSON and CSV
    // print, `display` the label texts. A set lblMsg means that Calc refused the values, so it
    // must be tested before either is used.
    const CalcResult result = calcPad(pad, &display);
    if (display.lblMsg)
        return invocation.fail(ExitStatus::CheckFailed, *display.lblMsg);
    const QString zin = display.lblZin.value_or(QString());
    const QString zout = display.lblZout.value_or(QString());
    const QString ratio = display.lblLevel.value_or(QString());
    const QString db = display.lbldB.value_or(QString());
    // A copy, because changing the ends of `pad` itself would mix the --source and --load
    // terminations into what is still printed from it.
    Pad between = pad;
    between.ends = options->ends;
    // The board formats leave here, before any figures are worked out, so a figure that the core
    // would refuse does not stop an export. The comment line records Calc's labels at --z, while
    // the exported pad carries the ends from the options.
    if (board) {
        const QString calc = QStringLiteral("Calc at %1 ohms: Zin %2, Zout %3, %4 dB").arg(NumberText(ohmsOf(*z)), zin, zout, db);
        return writePadBoard(invocation, *board, between, partDetails(options->package, options->tolerance), {calc});
    }
    const FigureResult<PadFigureSet> figures = padFigureSet(between, *options);
    if (!figures)
        return invocation.fail(ExitStatus::CheckFailed, figures.reason);

    // A board format has returned by now, so an --out seen here belongs to text, JSON or CSV,
    // which go to stdout only.
    if (invocation.isSet("out"))
        return invocation.usageError(QStringLiteral("--out: only with --format kicad, bom or spice"));
    switch (format) {
    case OutputFormat::Text:
        console::out(QStringLiteral("Zin   %1\nZout  %2\nratio %3\ndB    %4\n").arg(zin, zout, ratio, db) +
                     figuresText(*figures, *options));
        break;
    case OutputFormat::Json: {
        const QJsonArray resistors = resistorsJson(texts, pad);
        // The figures form the base object and Calc's members are inserted into it below.
        // QJsonObject::insert replaces an existing key, so a figure group must not share a name
        // with a member of `calc`.
        QJsonObject json = figuresJson(*figures, *options);
        // The top-level zin, zout, ratio and db are unrounded numbers for programs; the same names
        // under "labels" are the texts that the window shows.
        const QJsonObject calc{{QStringLiteral("command"), QStringLiteral("analyse")},
                               {QStringLiteral("type"), typeName(*type, texts.form)},
                               {QStringLiteral("z"), ohmsOf(*z)},
                               {QStringLiteral("resistors"), resistors},
                               {QStringLiteral("zin"), result[CalcIndex::Zin]},
                               {QStringLiteral("zout"), result[CalcIndex::Zout]},
                               {QStringLiteral("ratio"), result[CalcIndex::Ratio]},
                               {QStringLiteral("db"), result[CalcIndex::DB]},
                               {QStringLiteral("labels"), QJsonObject{{QStringLiteral("zin"), zin},
                                                                      {QStringLiteral("zout"), zout},
                                                                      {QStringLiteral("ratio"), ratio},
                                                                      {QStringLiteral("db"), db}}}};
        for (auto it = calc.begin(); it != calc.end(); ++it)
            json.insert(it.key(), it.value());
        console::outBytes(jsonText(json));
        break;
    }
    case OutputFormat::Csv: {
        QStringList row{typeName(*type, texts.form), csvNumber(ohmsOf(*z))};
        // Four cells are written whatever the topology, with empty ones past `count`, so that zin
        // stays in the seventh column. A type with two resistors gives r1, r2 and two empty cells.
        for (int i = 0; i < 4; ++i)
            row << (i < count ? csvNumber(pad.r[std::size_t(i)].value()) : QString());
        for (const std::size_t k : {CalcIndex::Zin, CalcIndex::Zout, CalcIndex::Ratio, CalcIndex::DB})
            row << csvNumber(result[k]);
        // These ten names must match the row built above cell by cell: type and z, four resistors,
        // four results. A column added to one needs its partner at the same place in the other.
        QStringList header{QStringLiteral("type"),  QStringLiteral("z"),  QStringLiteral("r1"),  QStringLiteral("r2"),
                           QStringLiteral("r3"),    QStringLiteral("r4"), QStringLiteral("zin"), QStringLiteral("zout"),
                           QStringLiteral("ratio"), QStringLiteral("db")};
        // The figure groups follow in a fixed order, whatever JSON's key order.
        const QJsonObject json = figuresJson(*figures, *options);
        // Each group present extends header and row together, so the two stay equally long. A
        // group that was not asked for adds no columns, which makes the width of the record depend
        // on the options given.
        for (const QString &group : {QStringLiteral("match"), QStringLiteral("power"), QStringLiteral("tolerance")}) {
            if (json.contains(group))
                appendCsvColumns(group, json[group], header, row);
        }
        console::out(csvRecord(header) + csvRecord(row));
        break;
    }
    }
    return ExitStatus::Success;
}

} // namespace

const Command kAnalyseCommand = {
    "analyse",
    "analyse --type l|pi|t|bt|u|o|h|bh --z OHMS --r1 OHMS --r2 OHMS [--r3 OHMS] [--r4 OHMS] [--source OHMS] [--load OHMS] "
    "[--level LEVEL ...] [--tolerance P ...] [--package NAME] [--format text|json|csv|kicad|bom|spice] [--centre-tap] [--out FILE]",
    "input and output impedance, voltage ratio and dB of a pad, as Calc shows them",
    addOptions,
    "Prints the four result labels of the window after Calc, the same texts:\n"
    "  Zin   input impedance (ohms)     Zout  output impedance (ohms)\n"
    "  ratio Vout/Vin                   dB    the ratio in dB\n"
    "The pad takes the resistors its topology has, each in its place:\n"
    "  l   R1 series, R2 shunt at the output\n"
    "  pi  R1 series, R2 shunt at the input, R3 shunt at the output\n"
    "  t   R1 series at the input, R2 series at the output, R3 shunt\n"
    "  bt  R1 bridge, R2 series at the input, R3 series at the output, R4 shunt\n"
    "A value of 0 ends with the window's message and status 1. Values read as in\n"
    "the window: m and M are both mega, and a letter multiplies wherever it\n"
    "stands (4k7 is 47000, not 4700).\n"
    "--z terminates both ends in one impedance, as the window's Calc does: a pad\n"
    "between unequal impedances (600 to 150) shows a Zin and a dB of that\n"
    "termination, not of its design; --source 600 --load 150 gives its match.\n"
    "A resistor may be two parts, in series (--r1 1.2K+220) or in parallel\n"
    "(--r2 4.7K//10K): the pad takes the combined value, the figures each part\n"
    "(its own power, its own tolerance); power and JSON list the parts.\n"
    "u, o, h and bh are the balanced forms of l, pi, t and bt, between balanced\n"
    "terminations: each series resistor is one part in each line, and its value\n"
    "is that of each part (h: --r1 and --r2 the arms of each line, --r3 between\n"
    "the lines). Power lists a split resistor once, \"(each line)\", for each of\n"
    "its two parts; the tolerance moves every physical part on its own.\n"
    "\n"
    "The figures follow, each group only when its options are given, between the\n"
    "source and the load (both --z unless given):\n"
    "  match      with --source or --load: each port's impedance, reflection,\n"
    "             return loss and VSWR; insertion loss (the load's voltage without\n"
    "             the pad over that with it), power loss 10*log10(Pin/PL), and the\n"
    "             pad's own loss between its image impedances\n"
    "  power      with --level: voltage, current, power and share of the allowed\n"
    "             power (rating x derating) of each resistor; input, load, pad\n"
    "  tolerance  with --tolerance: the worst-case ranges from the corners; with\n"
    "             --samples, --seed or --spread also a seeded Monte Carlo spread\n"
    "             (mean, sample deviation, the 0.1 % and 99.9 % points)\n"
    "Losses are positive for a pad that attenuates. Text shows 6 significant\n"
    "digits, rounded, each with its unit as the windows show it (163.636 mW);\n"
    "JSON adds the objects \"match\", \"power\", \"tolerance\" with the\n"
    "numbers in full; CSV adds columns named by those JSON paths (match_input_vswr,\n"
    "power_resistors_r1_power, tolerance_corners_zin_low). Figures the core refuses\n"
    "end with its message and status 1.\n"
    "\n"
    "--format kicad writes the pad as a KiCad 6 schematic (.kicad_sch: one Device:R\n"
    "per physical part, R1, R2.. and R1_1, R1_2 for a position of two parts, labels\n"
    "IN, OUT, GND), bom its bill of materials (CSV: Designator, Quantity, Value,\n"
    "Ohms, Footprint, Tolerance, Power) and spice its SPICE netlist between the\n"
    "source and the load; --package gives the footprint and the power field,\n"
    "--tolerance the tolerance; --out FILE writes it there instead of stdout.\n"
    "The netlist of a balanced form floats, tied to node 0 by one idle resistor;\n"
    "with --centre-tap the centre points of the source and the load are node 0\n"
    "instead (half the EMF and half the load in each line).\n"
    "\n"
    "Examples:\n"
    "  ohmix-cli analyse --type pi --r1 2.97K --r2 733.333 --r3 733.333 --z 600\n"
    "  ohmix-cli analyse --type t --r1 490.9 --r2 490.9 --r3 121.2 --z 600 --level 1W --tolerance 1%\n"
    "  ohmix-cli analyse --type pi --r1 1.485K --r2 973.77 --r3 163.187 --z 600 --source 600 --load 150",
    run,
};
