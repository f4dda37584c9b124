// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// ohmix-cli design: what the initial parameter dialog's OK puts into the
// resistor fields, after the dialog's own checks.

#include "cli/boardoutput.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/figureoutput.h"
#include "cli/padoptions.h"
#include "network/designinput.h"
#include "network/network.h"
#include "network/unequal.h"
#include "text/figuretext.h"
#include "value/valuetext.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

// Designs a resistor pad from the impedances and gain on the command line, then prints its values
// as text, JSON or CSV, or hands the pad to a board writer. The command entry at the end names
// addOptions() and run(); run() reads the options in a fixed order and passes the job to
// runUnequal() when the two impedances differ as numbers. Both paths check the input, then design,
// then choose the output, so a refused value returns before a result is printed. The option
// readers report failure by an empty result, with the exit status left in a variable that run()
// returns at once.
constexpr int kMaxResistors = 4;

// The ranges in these texts are only help: the values are checked later, in run() and
// runUnequal(). The names must stay the same strings that those two pass to isSet() and value().
void addOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("type"),
                      QStringLiteral("The topology: l, pi, t or bt (bridged-T), or a balanced form: u, o, h or bh "
                                     "(bridged-H)."),
                      QStringLiteral("l|pi|t|bt|u|o|h|bh")});
    parser.addOption({{QStringLiteral("z"), QStringLiteral("zin")},
                      QStringLiteral("The impedance the pad is matched to at its input, 1 to 100M ohms (600, 4.7K, "
                                     "2.2M); --z, -z and --zin are one option."),
                      QStringLiteral("ohms")});
    parser.addOption({QStringLiteral("zout"),
                      QStringLiteral("The output impedance, 1 to 100M ohms (default: --z). When it differs from "
                                     "--z the pad is designed between the two."),
                      QStringLiteral("ohms")});
    // The parser cannot demand this option, because the need for it depends on the other values:
    // run() requires it between equal impedances, runUnequal() requires it for pi and T but turns
    // it away for the L.
    parser.addOption({QStringLiteral("gain"),
                      QStringLiteral("The gain in dB, below 0 and not below -120 (-6); the minimum-loss L takes "
                                     "none."),
                      QStringLiteral("dB")});
    parser.addOption(boardFormatOption());
    parser.addOption(centreTapOption());
    parser.addOption(boardOutOption());
}

// Turns the field that failed a check into the option to blame, with its dashes, ready to stand
// before the message. Gain leaves the switch by its break and gets the return at the end, so every
// path yields a name.
QString optionOf(DesignInput input)
{
    switch (input) {
    case DesignInput::Zin:
        return QStringLiteral("--z");
    case DesignInput::Zout:
        return QStringLiteral("--zout");
    case DesignInput::Gain:
        break;
    }
    return QStringLiteral("--gain");
}

// The ohm notation where StrOhm() has one for the value, else the plain number, so the JSON and
// CSV text of a resistor is not left blank.
QString resistorText(double ohms)
{
    return StrOhm(ohms).value_or(NumberText(ohms));
}

// The text line of a resistor: a position split between the lines says its
// value is each line's part.
QString resistorLine(int i, const QString &text, int count)
{
    // The index counts from 0 and the printed name from 1: index 0 with the text 2.97KΩ and a
    // count of 2 gives "R1 2.97KΩ (each line)".
    return count > 1 ? QStringLiteral("R%1 %2 (each line)\n").arg(i + 1).arg(text)
                     : QStringLiteral("R%1 %2\n").arg(i + 1).arg(text);
}

// Between unequal impedances: pi and T for the loss asked, the L with the
// least loss there is, the core refusing what cannot be built.
ExitStatus runUnequal(const Invocation &invocation, OutputFormat format, std::optional<BoardFormat> board,
                      FormType formType, const QString &zin, const QString &zout)
{
    // The precondition is that zin and zout read as different numbers; run() sends equal ones down
    // its own path. The type says which topology is computed, the form only how the result is laid
    // out over the lines.
    const AttType type = formType.type;
    const PadForm form = formType.form;
    const double in = ohmsOf(zin);
    const double out = ohmsOf(zout);
    // The form plays no part in this test, so a balanced L is a minimum-loss design just as the
    // unbalanced one is.
    const bool minimumL = type == AttType::L;
    if (!minimumL && !invocation.isSet("gain"))
        return invocation.usageError(QStringLiteral("--gain is required"));
    // The L takes no gain; a gain the dialog takes stands in, so that the
    // impedances still meet the dialog's checks in its order.
    const QString gain = invocation.isSet("gain") ? invocation.value("gain") : QStringLiteral("-1");
    // This check comes before the refusal of --gain for the L below. An L with a gain that fails
    // the check therefore ends with CheckFailed, and only one with an acceptable gain gets the
    // usage error.
    if (const auto failure = checkDesignInput(zin, zout, gain))
        return invocation.fail(ExitStatus::CheckFailed,
                               optionOf(failure->input) + QStringLiteral(": ") + failure->message);
    // The message names the loss the pad will have, so it needs impedances that have already
    // passed the check. For 600 and 150 ohms that loss is about 11.439 dB.
    if (minimumL && invocation.isSet("gain"))
        return invocation.usageError(QStringLiteral("--gain: the minimum-loss L pad between %1 and %2 ohms has the "
                                                    "loss %3; leave --gain out")
                                         .arg(NumberText(in), NumberText(out), figureText(minimumLossDb(in, out), FigureUnit::Decibel)));
    const double lossDb = minimumL ? minimumLossDb(in, out) : -LeadingNumber(gain);
    const FigureResult<Pad> single = minimumL ? designMinimumLossL(in, out) : designUnequal(type, in, out, lossDb);
    // Impedances and gain can each be in range and still allow no pad together, such as 600 to 150
    // ohms with a loss of 10 dB, which lies under the 11.439 dB minimum. The reason from the
    // design is passed on unchanged.
    if (!single)
        return invocation.fail(ExitStatus::CheckFailed, single.reason);
    // The design is made for the unbalanced pad and converted afterwards. The loss and the
    // orientation of the L are taken from the impedances, so they are the same for both forms.
    const std::optional<Pad> pad = padInForm(*single, form);
    const int count = topology(type).resistorCount;
    const QString design = minimumL ? QStringLiteral("minimum-loss") : QStringLiteral("unequal");
    // From the lower impedance up, the minimum-loss L is turned round.
    const bool turned = minimumL && minimumLossLTurned(in, out);
    // A board format returns from inside this block, so the switch below deals only with the
    // printed formats.
    if (board) {
        // The designed pad is constant, so a copy takes the real terminations. Its resistors are
        // the computed values, not texts read back as in run().
        Pad between = *pad;
        between.ends = {in, out};
        return writePadBoard(invocation, *board, between, {},
                             {QStringLiteral("%1 design, power loss %2").arg(design, figureText(lossDb, FigureUnit::Decibel))});
    }

    switch (format) {
    case OutputFormat::Text:
        for (int i = 0; i < count; ++i)
            console::out(resistorLine(i, figureText(pad->r[std::size_t(i)].value(), FigureUnit::Ohm), lineCount(type, form, i)));
        console::out(QStringLiteral("power loss %1\n").arg(figureText(lossDb, FigureUnit::Decibel)));
        if (minimumL)
            console::out(turned ? QStringLiteral("ends R2 across the input (%1 Ω), R1 to the output (%2 Ω)\n")
                                      .arg(NumberText(in), NumberText(out))
                                : QStringLiteral("ends R1 from the input (%1 Ω), R2 across the output (%2 Ω)\n")
                                      .arg(NumberText(in), NumberText(out)));
        break;
    case OutputFormat::Json: {
        QJsonArray values;
        for (int i = 0; i < count; ++i) {
            // JSON carries the number as computed beside its written form, so a script need not
            // parse a unit suffix or accept the rounding of a text.
            const double ohms = pad->r[std::size_t(i)].value();
            values.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("R%1").arg(i + 1)},
                                      {QStringLiteral("text"), resistorText(ohms)},
                                      {QStringLiteral("ohms"), ohms},
                                      {QStringLiteral("count"), lineCount(type, form, i)}});
        }
        // The gain is derived from the loss, not copied from the option, so it is filled in for
        // the L too: 600 to 150 ohms gives about -11.439 although no --gain was given.
        QJsonObject json{{QStringLiteral("command"), QStringLiteral("design")},
                         {QStringLiteral("design"), design},
                         {QStringLiteral("type"), typeName(type, form)},
                         {QStringLiteral("z"), in},
                         {QStringLiteral("zout"), out},
                         {QStringLiteral("gain"), -lossDb},
                         {QStringLiteral("power_loss_db"), lossDb},
                         {QStringLiteral("resistors"), values}};
        // This key is present for the L alone; a reader of the JSON must not expect it for pi or
        // T. CSV keeps the column and leaves it blank instead.
        if (minimumL)
            json.insert(QStringLiteral("shunt_across"), turned ? QStringLiteral("input") : QStringLiteral("output"));
        console::outBytes(jsonText(json));
        break;
    }
    case OutputFormat::Csv: {
        // These four columns and the resistor pairs come first, in the same order as in the CSV of
        // run(). The three columns special to unequal pads are appended after them, which keeps
        // the shared positions equal.
        QStringList header{QStringLiteral("type"), QStringLiteral("z"), QStringLiteral("zout"), QStringLiteral("gain")};
        QStringList row{typeName(type, form), csvNumber(in), csvNumber(out), csvNumber(-lossDb)};
        // The header has four pairs of columns whatever the topology. A pi has three resistors, so
        // its r4 and r4_ohms stay blank and the later columns do not shift.
        for (int i = 0; i < kMaxResistors; ++i) {
            header << QStringLiteral("r%1").arg(i + 1) << QStringLiteral("r%1_ohms").arg(i + 1);
            const bool has = i < count;
            const double ohms = pad->r[std::size_t(i)].value();
            row << (has ? resistorText(ohms) : QString()) << (has ? csvNumber(ohms) : QString());
        }
        header << QStringLiteral("design") << QStringLiteral("power_loss_db") << QStringLiteral("shunt_across");
        row << design << csvNumber(lossDb)
            << (minimumL ? (turned ? QStringLiteral("input") : QStringLiteral("output")) : QString());
        console::out(csvRecord(header) + csvRecord(row));
        break;
    }
    }
    return ExitStatus::Success;
}

// Reads the options one after another and stops at the first that fails, so the order here decides
// which error is reported when several are wrong.
ExitStatus run(const Invocation &invocation)
{
    // The readers below overwrite this when they fail. It is returned only after one of them came
    // back empty; the normal end returns Success by itself.
    ExitStatus status = ExitStatus::Success;
    const std::optional<CommandFormat> chosenFormat = commandFormat(invocation, status);
    if (!chosenFormat)
        return status;
    // When board holds a value, both paths return from their board branch before they look at
    // format.
    const auto [board, format] = *chosenFormat;
    // The printed formats go to standard output, so --out without a board format is refused
    // instead of being silently ignored.
    if (!board && invocation.isSet("out"))
        return invocation.usageError(QStringLiteral("--out: only with --format kicad, bom or spice"));
    const std::optional<FormType> formType = requiredFormType(invocation, status);
    if (!formType)
        return status;
    const AttType *type = &formType->type;
    const PadForm form = formType->form;
    // Only success or failure matters here. Comparing an empty optional with Spice gives false, so
    // the printed formats count as not Spice.
    if (!balancedReturnOf(invocation, form, board == BoardFormat::Spice, status))
        return status;
    const std::optional<QString> z = requiredResistance(invocation, "z", status);
    if (!z)
        return status;
    // Without --zout this yields the text of --z, which makes the two equal and keeps the design
    // on the path below.
    const std::optional<QString> zout = optionalResistance(invocation, "zout", *z, status);
    if (!zout)
        return status;
    // Numbers are compared, not texts, so two spellings of the same resistance count as equal. The
    // comparison is exact: the smallest difference leads to the unequal design.
    if (ohmsOf(*zout) != ohmsOf(*z))
        return runUnequal(invocation, format, board, *formType, *z, *zout);
    // Here the L needs a gain as well; only between unequal impedances does its loss follow from
    // the impedances.
    if (!invocation.isSet("gain"))
        return invocation.usageError(QStringLiteral("--gain is required"));
    const QString gain = invocation.value("gain");

    if (const auto failure = checkDesignInput(*z, *zout, gain))
        return invocation.fail(ExitStatus::CheckFailed,
                               optionOf(failure->input) + QStringLiteral(": ") + failure->message);
    // The texts and the numbers come from two calls with the same arguments and are later paired
    // by index. Loops bounded by the number of texts also read the numbers, so both lists must
    // keep the same length and order.
    const std::optional<QStringList> resistors = designPad(*type, form, *z, gain);
    // The figures the texts are cut from, for json and csv.
    const std::optional<std::vector<double>> ohms = designValues(*type, form, *z, gain);
    // The impedances have passed their check by now, so a design that yields nothing is reported
    // against --gain, with status 1.
    if (!resistors || !ohms)
        return invocation.fail(ExitStatus::CheckFailed,
                               QStringLiteral("--gain: ") + translatedText("Design", kDesignGainMessage));
    if (board) {
        // The pad of the texts shown, as the window's fields take them.
        PadTexts texts;
        texts.type = *type;
        texts.form = form;
        // Two bounds are needed: one for the list being read, one for the fixed set of positions
        // being filled.
        for (qsizetype i = 0; i < resistors->size() && i < kMaxPositions; ++i)
            texts.r[std::size_t(i)] = resistors->at(i);
        // Both ends take the text of --z. This point is reached only when --zout reads as the same
        // number, so nothing is lost by it.
        texts.zin = *z;
        texts.zout = *z;
        // Reading the texts back gives the board the values the user sees, with their rounding,
        // while runUnequal() passes on the computed ones.
        const PadReading reading = readPad(texts);
        if (!reading.pad)
            return invocation.fail(ExitStatus::CheckFailed, reading.reason);
        return writePadBoard(invocation, *board, *reading.pad, {},
                             {QStringLiteral("designed for %1 dB").arg(NumberText(LeadingNumber(gain)))});
    }

    switch (format) {
    case OutputFormat::Text:
        for (qsizetype i = 0; i < resistors->size(); ++i)
            console::out(resistorLine(int(i), resistors->at(i), lineCount(*type, form, int(i))));
        break;
    case OutputFormat::Json: {
        QJsonArray values;
        // The text shown and the number behind it go out side by side; count tells how many parts
        // the position stands for, which a parts total has to multiply by.
        for (qsizetype i = 0; i < resistors->size(); ++i) {
            values.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("R%1").arg(i + 1)},
                                      {QStringLiteral("text"), resistors->at(i)},
                                      {QStringLiteral("ohms"), ohms->at(std::size_t(i))},
                                      {QStringLiteral("count"), lineCount(*type, form, int(i))}});
        }
        console::outBytes(jsonText({{QStringLiteral("command"), QStringLiteral("design")},
                                    {QStringLiteral("type"), typeName(*type, form)},
                                    {QStringLiteral("z"), ohmsOf(*z)},
                                    {QStringLiteral("zout"), ohmsOf(*zout)},
                                    {QStringLiteral("gain"), LeadingNumber(gain)},
                                    {QStringLiteral("resistors"), values}}));
        break;
    }
    case OutputFormat::Csv: {
        QStringList header{QStringLiteral("type"), QStringLiteral("z"), QStringLiteral("zout"), QStringLiteral("gain")};
        // The gain is the number read from the option, with its sign, so --gain -20 appears as
        // -20.
        QStringList row{typeName(*type, form), csvNumber(ohmsOf(*z)), csvNumber(ohmsOf(*zout)),
                        csvNumber(LeadingNumber(gain))};
        // The column count is fixed here as well: an L fills r1 and r2 and leaves the cells of r3
        // and r4 blank. The test comes before at(), which must not be called beyond the list.
        for (int i = 0; i < kMaxResistors; ++i) {
            header << QStringLiteral("r%1").arg(i + 1) << QStringLiteral("r%1_ohms").arg(i + 1);
            const bool has = i < resistors->size();
            row << (has ? resistors->at(i) : QString()) << (has ? csvNumber(ohms->at(std::size_t(i))) : QString());
        }
        console::out(csvRecord(header) + csvRecord(row));
        break;
    }
    }
    return ExitStatus::Success;
}

} // namespace

// The initialisers are matched to the members of Command by position, so their order matters. The
// usage line, the long help and addOptions() each spell out the options separately; a changed
// option has to be changed in all three.
const Command kDesignCommand = {
    "design",
    "design --type l|pi|t|bt|u|o|h|bh --z OHMS --gain DB [--zout OHMS] [--format text|json|csv|kicad|bom|spice] "
    "[--centre-tap] [--out FILE]",
    "the resistors of a matched pad, as the initial dialog puts them into the fields",
    addOptions,
    "Prints one line per resistor the topology has, \"R1 2.97KΩ\", the texts the\n"
    "initial dialog's OK puts into the fields (R1 to R4 as the topology has them).\n"
    "A value that fails the dialog's checks ends with its message and status 1.\n"
    "pi, T and bridged-T are matched to --z at both ends; the L of equal\n"
    "impedances is matched at its input only (its output impedance is not --z).\n"
    "\n"
    "With a --zout that differs from --z (or --zin), the pad is matched to --z at\n"
    "its input and to --zout at its output, and a last line gives its power loss,\n"
    "\"power loss 20 dB\". Between unequal impedances the attenuation is the power\n"
    "ratio\n"
    "10*log10(Pin/PL) of the matched pad (for equal impedances the same as the\n"
    "voltage dB); --gain is its negative. pi and T take any loss above the least\n"
    "these impedances allow, 20*log10(sqrt(r) + sqrt(r - 1)) with r the ratio of\n"
    "the larger impedance to the smaller (11.439 dB for 600 to 150 ohms); a loss\n"
    "not above it, or a bridged-T, ends with the reason and status 1. --type l\n"
    "gives the minimum-loss L, which has exactly that least loss and takes no\n"
    "--gain: its series R1 on the higher impedance's side, its shunt R2 across\n"
    "the lower; from a lower --z up to --zout it is turned round (R2 across the\n"
    "input), and a line \"ends ...\" says which end is which. JSON and CSV add\n"
    "\"design\" (unequal or minimum-loss), \"power_loss_db\" and, for the L,\n"
    "\"shunt_across\" (input or output).\n"
    "\n"
    "--format kicad, bom or spice writes the designed pad for the PCB tools: a KiCad\n"
    "6 schematic, a bill of materials (CSV) or a SPICE netlist between --z and\n"
    "--zout, as analyse --format does (--centre-tap too); --out FILE writes it\n"
    "there.\n"
    "\n"
    "Examples:\n"
    "  ohmix-cli design --type t --z 600 --gain -20\n"
    "  ohmix-cli design --type h --z 600 --gain -20\n"
    "  ohmix-cli design --type h --z 600 --gain -20 --format spice --centre-tap\n"
    "  ohmix-cli design --type pi --z 600 --zout 150 --gain -20 --format json\n"
    "  ohmix-cli design --type l --z 600 --zout 150",
    run,
};
