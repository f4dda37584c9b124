// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// ohmix-cli sweep: the pad's S-parameters over frequency, each physical part
// a real component with its package's parasitics, as text, JSON, CSV or a
// Touchstone file.

#include "cli/command.h"
#include "cli/console.h"
#include "cli/figureoptions.h"
#include "cli/figureoutput.h"
#include "cli/padoptions.h"
#include "export/sweepcsv.h"
#include "export/touchstone.h"
#include "network/sweep.h"
#include "text/figuretext.h"
#include "value/sivalue.h"
#include "value/valuetext.h"

#include <QJsonArray>
#include <QJsonObject>

#include <cmath>
#include <limits>

namespace {

// Computes a resistor pad's S-parameters over a set of frequencies and prints them as text, JSON,
// CSV or a Touchstone file. run reads the format, the pad with its two terminations, the
// parasitics and the frequencies in that order, and stops at the first failure; padSweep then
// gives the points that the final switch writes. The readers set the shared status whenever they
// return an empty optional, so run only passes it on. The source and load resistances serve twice,
// as terminations of the circuit and as the references of the ports.
enum class SweepFormat { Text, Json, Csv, S2p };

// Used both as the fallback in readFrequencies and in the help of --points, so the two cannot
// drift apart.
constexpr int kDefaultPoints = 201;

void addOptions(QCommandLineParser &parser)
{
    addPadOptions(parser);
    parser.addOption({QStringLiteral("source"),
                      QStringLiteral("The source impedance, port 1's reference (default: --z); above 0."),
                      QStringLiteral("ohms")});
    parser.addOption({QStringLiteral("load"), QStringLiteral("The load impedance, port 2's reference (default: --z)."),
                      QStringLiteral("ohms")});
    addPackageOptions(parser);
    parser.addOption({QStringLiteral("esl"),
                      QStringLiteral("Each part's series inductance, for a part not in the table: henries with an SI "
                                     "prefix (0.8n, 1.2nH; default 0)."),
                      QStringLiteral("H")});
    parser.addOption({QStringLiteral("epc"),
                      QStringLiteral("Each part's parallel capacitance: farads with an SI prefix (0.2p, 0.3pF; "
                                     "default 0)."),
                      QStringLiteral("F")});
    parser.addOption({QStringLiteral("freq"),
                      QStringLiteral("The frequencies, joined by commas: hertz with an SI prefix (1e9,3G,6GHz)."),
                      QStringLiteral("list")});
    parser.addOption(
        {QStringLiteral("from"), QStringLiteral("The first frequency of a range (1M)."), QStringLiteral("Hz")});
    parser.addOption(
        {QStringLiteral("to"), QStringLiteral("The last frequency of a range (20G)."), QStringLiteral("Hz")});
    // The limit shown is the constant that readFrequencies tests against, so the help follows when
    // it changes.
    parser.addOption({QStringLiteral("points"),
                      QStringLiteral("The frequencies of the range, 1 to %1 (default: %2).")
                          .arg(kMaxSweepPoints)
                          .arg(kDefaultPoints),
                      QStringLiteral("n")});
    parser.addOption({QStringLiteral("log"), QStringLiteral("Space the range's frequencies evenly on a log scale.")});
    parser.addOption({QStringLiteral("format"),
                      QStringLiteral("Output format: text (default), json, csv or s2p (a Touchstone file)."),
                      QStringLiteral("format")});
}

// Maps --format to this command's own set, which is the shared OutputFormat plus s2p. Text is the
// result when the option is absent.
std::optional<SweepFormat> sweepFormat(const Invocation &invocation, ExitStatus &status)
{
    if (!invocation.isSet("format"))
        return SweepFormat::Text;
    // Has to come before invocation.format(), whose OutputFormat has no value for s2p.
    if (invocation.value("format") == QLatin1StringView("s2p"))
        return SweepFormat::S2p;
    const std::optional<OutputFormat> format = invocation.format(status);
    if (!format) {
        // Replaces the status that format() left with that of a message that also lists s2p.
        status = invocation.usageError(
            QStringLiteral("--format: unknown format '%1' (text, json, csv or s2p)").arg(invocation.value("format")));
        return std::nullopt;
    }
    // Without a default label a compiler can warn when OutputFormat gains a value not handled
    // here. Text leaves by break and shares the return below.
    switch (*format) {
    case OutputFormat::Json:
        return SweepFormat::Json;
    case OutputFormat::Csv:
        return SweepFormat::Csv;
    case OutputFormat::Text:
        break;
    }
    return SweepFormat::Text;
}

// Reads an option as a number with an SI prefix, at least 0, or above 0 when `positive` is set. It
// does not ask whether the option was given, so callers check that first. `unit` is passed to the
// parser and shown in the message; `example` is only shown.
std::optional<double> siOption(const Invocation &invocation, const char *option, const char *unit, bool positive,
                               const char *example, ExitStatus &status)
{
    const std::optional<double> value = readSiValue(invocation.value(option), QString::fromLatin1(unit));
    if (value && *value >= 0 && (!positive || *value > 0))
        return value;
    status = invocation.usageError(QStringLiteral("--%1: '%2' is no value in %3 (%4)")
                                       .arg(QLatin1StringView(option), invocation.value(option),
                                            QLatin1StringView(unit), QLatin1StringView(example)));
    return std::nullopt;
}

// Takes the parasitics from one of two sources that exclude each other: a package, or --esl and
// --epc given by hand. With none of these options it returns a default PartModel. The package name
// stays empty unless a package was chosen, which modelText and the JSON output rely on.
std::optional<PartModel> readModel(const Invocation &invocation, ExitStatus &status)
{
    if (invocation.isSet("package")) {
        // A conflict is refused before the package is looked up, so neither source silently
        // overrides the other.
        for (const char *bare : {"esl", "epc"}) {
            if (invocation.isSet(bare)) {
                status = invocation.usageError(
                    QStringLiteral("--%1: the package gives the parasitics; --esl and --epc are for a part not "
                                   "in the table")
                        .arg(QLatin1StringView(bare)));
                return std::nullopt;
            }
        }
        const std::optional<Package> package = requestedPackage(invocation, status);
        if (!package)
            return std::nullopt;
        return packageModel(*package);
    }
    // Without --package nothing below would use this option, so it is refused rather than ignored.
    if (invocation.isSet("packages")) {
        status = invocation.usageError(QStringLiteral("--packages needs --package"));
        return std::nullopt;
    }
    // Each option replaces only its own field: --esl 0.8n alone sets eslH to 0.8e-9 and leaves
    // epcF at its default.
    PartModel model;
    if (invocation.isSet("esl")) {
        const auto esl = siOption(invocation, "esl", "H", false, "0.8n", status);
        if (!esl)
            return std::nullopt;
        model.parasitics.eslH = *esl;
    }
    if (invocation.isSet("epc")) {
        const auto epc = siOption(invocation, "epc", "F", false, "0.2p", status);
        if (!epc)
            return std::nullopt;
        model.parasitics.epcF = *epc;
    }
    return model;
}

// Accepts either a list (--freq) or a range (--from and --to, with --points and --log), never a
// mix. A list is returned in the order typed, repeats included; a range is expanded by
// sweepFrequencies.
std::optional<std::vector<double>> readFrequencies(const Invocation &invocation, ExitStatus &status)
{
    // True even with one end alone, so that the code further down can name the end that is missing
    // instead of asking for frequencies in general.
    const bool range = invocation.isSet("from") || invocation.isSet("to");
    if (invocation.isSet("freq")) {
        // --points and --log count as conflicts too, since they shape a range and would have no
        // effect on a list.
        for (const char *option : {"from", "to", "points", "log"}) {
            if (invocation.isSet(option)) {
                status = invocation.usageError(
                    QStringLiteral("--%1: give the frequencies either as --freq or as --from and --to")
                        .arg(QLatin1StringView(option)));
                return std::nullopt;
            }
        }
        std::vector<double> list;
        for (const QString &text : invocation.value("freq").split(u',')) {
            const std::optional<double> hertz = readSiValue(text, QStringLiteral("Hz"));
            // 0 Hz passes: only a negative frequency or a text that does not parse is refused. The
            // first bad piece ends the reading, and the message quotes that piece rather than the
            // whole list.
            if (!hertz || *hertz < 0) {
                status = invocation.usageError(
                    QStringLiteral("--freq: '%1' is no frequency (1e9, 3G, 6GHz)").arg(text.trimmed()));
                return std::nullopt;
            }
            list.push_back(*hertz);
        }
        return list;
    }
    // --points or --log without either end also arrives here, as neither of them makes `range`
    // true.
    if (!range) {
        status = invocation.usageError(QStringLiteral("the frequencies are required: --freq, or --from and --to"));
        return std::nullopt;
    }
    for (const char *option : {"from", "to"}) {
        // At least one end is set at this point, so at most one is missing. The first letter tells
        // which: with only --to given, the loop stops at "from", and its 'f' selects "to" for the
        // message "--from is required with --to".
        if (!invocation.isSet(option)) {
            status = invocation.usageError(
                QStringLiteral("--%1 is required with --%2")
                    .arg(QLatin1StringView(option), QLatin1StringView(option[0] == 'f' ? "to" : "from")));
            return std::nullopt;
        }
    }
    // 0 is accepted at both ends here; whether it suits the chosen spacing is left to
    // sweepFrequencies.
    const auto from = siOption(invocation, "from", "Hz", false, "1M", status);
    if (!from)
        return std::nullopt;
    const auto to = siOption(invocation, "to", "Hz", false, "20G", status);
    if (!to)
        return std::nullopt;
    int points = kDefaultPoints;
    if (invocation.isSet("points")) {
        bool ok = false;
        // A plain decimal integer, unlike the frequencies: "201" passes, while "1k" and "2e2" fail
        // the conversion and are refused.
        points = invocation.value("points").trimmed().toInt(&ok);
        if (!ok || points < 1 || points > kMaxSweepPoints) {
            status = invocation.usageError(QStringLiteral("--points: '%1' is no count of points: 1 to %2")
                                               .arg(invocation.value("points"))
                                               .arg(kMaxSweepPoints));
            return std::nullopt;
        }
    }
    // Nothing above compares the two ends; the rules of a range are applied in this call. Its
    // reason is reported as a usage error because the options themselves are at fault, whereas a
    // failure of padSweep in run gives CheckFailed.
    const FigureResult<std::vector<double>> list = sweepFrequencies(*from, *to, points, invocation.isSet("log"));
    if (!list) {
        status = invocation.usageError(QStringLiteral("--from, --to: %1 (from up to to, from above 0 with --log, "
                                                      "one point only where they are equal)")
                                           .arg(list.reason));
        return std::nullopt;
    }
    return *list.value;
}

// A default QJsonValue is null, so a figure that is absent appears as null under its key. JSON has
// no number for infinity, which the text table shows in the same case.
QJsonValue optionalJson(const std::optional<double> &value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

// Describes the parasitics for the text heading and the Touchstone comment alike. The words
// "package" and "(typical)" appear only with a package name, so values given by hand are not
// presented as taken from the table.
QString modelText(const PartModel &model)
{
    const QString values = QStringLiteral("ESL %1, EPC %2")
                               .arg(figureText(model.parasitics.eslH, FigureUnit::Henry),
                                    figureText(model.parasitics.epcF, FigureUnit::Farad));
    return model.package.isEmpty() ? values : QStringLiteral("package %1 (typical): %2").arg(model.package, values);
}

ExitStatus run(const Invocation &invocation)
{
    ExitStatus status = ExitStatus::Success;
    const std::optional<SweepFormat> format = sweepFormat(invocation, status);
    if (!format)
        return status;
    const std::optional<PadTexts> texts = requiredPadTexts(invocation, status);
    if (!texts)
        return status;
    // The texts can be present and still make no pad; the reading then holds no pad but a reason,
    // and the command ends with CheckFailed.
    const PadReading reading = readPad(*texts);
    if (!reading.pad)
        return invocation.fail(ExitStatus::CheckFailed, reading.reason);
    // A copy, because the reading is const and the terminations are about to be changed.
    Pad pad = *reading.pad;
    const double z = ohmsOf(texts->zin);
    // `end` points into the local pad, so assigning through it sets pad.ends. Both ends start from
    // --z and an option then replaces its own: --z 50 with --load 75 gives source 50 and load 75.
    for (const auto &[option, end] : {std::pair{"source", &pad.ends.source}, {"load", &pad.ends.load}}) {
        *end = z;
        if (invocation.isSet(option)) {
            const std::optional<double> ohms = ValOhm(invocation.value(option));
            if (!ohms || !(*ohms > 0))
                return invocation.usageError(QStringLiteral("--%1: '%2' is no port impedance (above 0: 50, 75)")
                                                 .arg(QLatin1StringView(option), invocation.value(option)));
            *end = *ohms;
        }
    }
    const std::optional<PartModel> model = readModel(invocation, status);
    if (!model)
        return status;
    const std::optional<std::vector<double>> frequencies = readFrequencies(invocation, status);
    if (!frequencies)
        return status;
    // Only the parasitics enter the calculation; the package name in the model serves the labels
    // of the output.
    const FigureResult<std::vector<FrequencyPoint>> sweep = padSweep(pad, model->parasitics, *frequencies);
    if (!sweep)
        return invocation.fail(ExitStatus::CheckFailed, sweep.reason);
    // Taken after the options have been applied, so that each format refers its figures to the
    // same impedances the circuit was solved with.
    const double r1 = pad.ends.source;
    const double r2 = pad.ends.load;
    // As analyse writes its terminations; the Touchstone comment, ASCII,
    // spells the ohms out after a plain number.
    const QString ends =
        QStringLiteral("source %1, load %2").arg(figureText(r1, FigureUnit::Ohm), figureText(r2, FigureUnit::Ohm));
    const QString commentEnds = QStringLiteral("source %1 Ω, load %2 Ω")
                                    .arg(figureText(r1, FigureUnit::Plain), figureText(r2, FigureUnit::Plain));

    // The cases differ only in how they present the same points. Each leaves by break to the
    // common Success at the end.
    switch (*format) {
    case SweepFormat::S2p: {
        QStringList comments{QStringLiteral("Ohmix %1 pad: %2").arg(typeName(pad.type, pad.form), resistorsText(*texts)),
                             QStringLiteral("%1; each part (R + jwL) || C, %2").arg(commentEnds, modelText(*model))};
        console::outBytes(touchstoneFile(*sweep.value, r1, r2, comments));
        break;
    }
    case SweepFormat::Text: {
        QString text = QStringLiteral("sweep (%1 pad, %2; each part (R + jωL) ∥ C, %3)\n")
                           .arg(typeName(pad.type, pad.form), ends, modelText(*model));
        const QStringList header{QStringLiteral("freq"),    QStringLiteral("S11"),     QStringLiteral("S11 angle"),
                                 QStringLiteral("S21"),     QStringLiteral("S21 angle"), QStringLiteral("S22"),
                                 QStringLiteral("S22 angle"), QStringLiteral("VSWR in"), QStringLiteral("VSWR out"),
                                 QStringLiteral("IL")};
        constexpr int kWidth = 12;
        // leftJustified pads a cell to the width but does not cut a longer one, so the added blank
        // keeps neighbours apart even then. "S11" takes 3 characters, 9 blanks of padding and the
        // separator, 13 in all. trimmed() drops the padding after the last cell.
        const auto row = [](const QStringList &cells) {
            QString line;
            for (const QString &cell : cells)
                line += cell.leftJustified(kWidth) + u' ';
            return line.trimmed() + u'\n';
        };
        text += row(header);
        // No figure is an infinite one: a perfect match's loss or VSWR.
        const auto cell = [](const std::optional<double> &v, double none, FigureUnit unit) {
            // `none` carries the sign of the limit: a magnitude of 0 in dB tends to minus
            // infinity, while a VSWR or an insertion loss without bound tends to plus infinity.
            return figureText(v.value_or(none), unit);
        };
        constexpr double inf = std::numeric_limits<double>::infinity();
        using enum FigureUnit;
        // The cells must follow the order of the header, as nothing but position links them. S12
        // is left out of this table; the JSON output has it.
        for (const FrequencyPoint &point : *sweep.value) {
            const PointFigures f = pointFigures(point, r1, r2);
            // Blanks are removed from the frequency alone, which keeps the first column a single
            // word.
            text +=
                row({figureText(f.hertz, Hertz).remove(u' '), cell(f.s11Db, -inf, Decibel), figureText(f.s11Deg, Degree),
                     cell(f.s21Db, -inf, Decibel), figureText(f.s21Deg, Degree), cell(f.s22Db, -inf, Decibel),
                     figureText(f.s22Deg, Degree), cell(f.vswrIn, inf, Plain), cell(f.vswrOut, inf, Plain),
                     cell(f.insertionLossDb, inf, Decibel)});
        }
        console::out(text);
        break;
    }
    case SweepFormat::Json: {
        QJsonArray points;
        for (const FrequencyPoint &point : *sweep.value) {
            // The angles are plain numbers and are written even where the matching dB value is
            // null, so a reader of the JSON should test the dB value first.
            const PointFigures f = pointFigures(point, r1, r2);
            points.append(QJsonObject{{QStringLiteral("freq_hz"), f.hertz},
                                      {QStringLiteral("s11_db"), optionalJson(f.s11Db)},
                                      {QStringLiteral("s11_deg"), f.s11Deg},
                                      {QStringLiteral("s21_db"), optionalJson(f.s21Db)},
                                      {QStringLiteral("s21_deg"), f.s21Deg},
                                      {QStringLiteral("s12_db"), optionalJson(f.s12Db)},
                                      {QStringLiteral("s12_deg"), f.s12Deg},
                                      {QStringLiteral("s22_db"), optionalJson(f.s22Db)},
                                      {QStringLiteral("s22_deg"), f.s22Deg},
                                      {QStringLiteral("vswr_in"), optionalJson(f.vswrIn)},
                                      {QStringLiteral("vswr_out"), optionalJson(f.vswrOut)},
                                      {QStringLiteral("insertion_loss_db"), optionalJson(f.insertionLossDb)}});
        }
        // QJsonObject keeps its keys sorted, so the order in which they are listed here is not
        // preserved. "package" is null, not an empty string, when no package was chosen.
        const QJsonObject json{
            {QStringLiteral("command"), QStringLiteral("sweep")},
            {QStringLiteral("type"), typeName(pad.type, pad.form)},
            {QStringLiteral("source"), r1},
            {QStringLiteral("load"), r2},
            {QStringLiteral("resistors"), resistorsJson(*texts, pad)},
            {QStringLiteral("model"),
             QJsonObject{{QStringLiteral("package"), model->package.isEmpty() ? QJsonValue() : model->package},
                         {QStringLiteral("esl_h"), model->parasitics.eslH},
                         {QStringLiteral("epc_f"), model->parasitics.epcF},
                         {QStringLiteral("part"), QStringLiteral("(R + jwL) || C")}}},
            {QStringLiteral("points"), points}};
        console::outBytes(jsonText(json));
        break;
    }
    // Passes the raw points with the two reference impedances, not the PointFigures that the text
    // and JSON cases work out for themselves.
    case SweepFormat::Csv:
        console::out(sweepCsv(*sweep.value, r1, r2));
        break;
    }
    return ExitStatus::Success;
}

} // namespace

// The help names the JSON keys and the part's formula that run writes as literals, so renaming one
// there means changing it here as well.
const Command kSweepCommand = {
    "sweep",
    "sweep --type l|pi|t|bt|u|o|h|bh --z OHMS --r1 OHMS ... [--source OHMS] [--load OHMS] [--package NAME | --esl H --epc F] "
    "--freq LIST | --from HZ --to HZ [--points N] [--log] [--format text|json|csv|s2p]",
    "the pad's S-parameters over frequency, each part with its package's parasitics",
    addOptions,
    "Each physical part is its resistance in series with its inductance (ESL),\n"
    "shunted by its capacitance (EPC): (R + jwL) || C, from --package (the\n"
    "package table's typical values) or --esl and --epc; neither: ideal parts.\n"
    "The circuit is the pad's wiring, a part of two (1.2K+220, 4.7K//10K) as two\n"
    "parts, solved between the source and the load; S11, S21, S12, S22 are\n"
    "referred to their impedances. Values of frequencies and parasitics take the\n"
    "SI prefixes p n u m k M G (m is milli, M mega; unlike a resistance text).\n"
    "Prints per frequency: |S| in dB and its angle in degrees, the VSWR of both\n"
    "ports and the insertion loss (the load's voltage without the pad over that\n"
    "with it). JSON: {\"points\": [{\"freq_hz\", \"s11_db\", \"s11_deg\", \"s21_db\",\n"
    "\"s21_deg\", \"s12_db\", \"s12_deg\", \"s22_db\", \"s22_deg\", \"vswr_in\", \"vswr_out\",\n"
    "\"insertion_loss_db\"}, ...]} with the pad and the model; an S of exactly 0 (a\n"
    "perfect match) has null dB. s2p: a Touchstone file, version 1.0 (# HZ S DB\n"
    "R 50) where source and load are equal, version 2.0 with [Reference] where\n"
    "they differ.\n"
    "\n"
    "Examples:\n"
    "  ohmix-cli sweep --type pi --r1 71.15 --r2 96.25 --r3 96.25 --z 50 --package 0402 --freq 1e9,3e9,6e9\n"
    "  ohmix-cli sweep --type t --r1 61.36 --r2 61.36 --r3 15.15 --z 75 --esl 1.8n --epc 0.6p --from 1M --to 20G "
    "--points 201 --log --format s2p",
    run,
};
