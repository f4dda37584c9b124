// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "cli/figureoutput.h"

#include "cli/formats.h"
#include "text/figuretext.h"
#include "value/valuetext.h"

#include <QJsonArray>

#include <cmath>

namespace {

// Computes the figure groups asked for a pad and renders them as text, as JSON or as flat CSV
// columns. padFigureSet comes first and fills one optional per group; figuresText and figuresJson
// then test those optionals, not the request flags, to decide what to print. Both read the options
// again for labels, level and tolerance, so they need the same options the set was computed with.
// CSV has no path of its own from the set: appendCsvColumns flattens a JSON value, so a key
// renamed in the JSON also renames a CSV column.
constexpr int kKeyWidth = 16;

// Two spaces, the key padded to 16 and one more space put each value 19 characters in.
// leftJustified does not cut a longer key here, so such a key pushes its value to the right
// instead of losing text.
QString line(const QString &key, const QString &value)
{
    return QStringLiteral("  ") + key.leftJustified(kKeyWidth) + u' ' + value + u'\n';
}

QString ohms(double value)
{
    return figureText(value, FigureUnit::Ohm);
}

QString db(double value)
{
    return figureText(value, FigureUnit::Decibel);
}

QString percent(double value)
{
    return figureText(value, FigureUnit::Percent);
}

QString plain(double value)
{
    return figureText(value, FigureUnit::Plain);
}

// The rows are appended to `text` itself; figuresText relies on that and ignores the returned
// string. `name` is read as Latin-1, so anything outside that set belongs in the literals, as Γ
// does.
QString portText(const char *name, const PortMatch &port, QString &text)
{
    const QString prefix = QString::fromLatin1(name);
    text += line(prefix + QStringLiteral(" Z"), ohms(port.impedance));
    text += line(prefix + QStringLiteral(" Γ"), plain(port.reflection));
    // A port without reflection has an infinite return loss, which no figure can show; the empty
    // optional stands for it and prints as a word.
    text += line(prefix + QStringLiteral(" RL"),
                 port.returnLossDb ? db(*port.returnLossDb) : QStringLiteral("perfect"));
    text += line(prefix + QStringLiteral(" VSWR"), plain(port.vswr));
    return text;
}

// The three arguments are plain doubles, so a swapped order compiles and only shows as figures
// with the wrong units.
QString vip(double voltage, double current, double power)
{
    return figureText(voltage, FigureUnit::Volt) + QStringLiteral("  ") + figureText(current, FigureUnit::Ampere) +
           QStringLiteral("  ") + figureText(power, FigureUnit::Watt);
}

QString rangeText(const FigureRange &range, FigureUnit unit)
{
    return figureText(range.low, unit) + QStringLiteral(" .. ") + figureText(range.high, unit);
}

// All four figures go in with a single arg call, which does not scan inserted text again for place
// markers.
QString statsText(const SpreadStats &s, FigureUnit unit)
{
    return QStringLiteral("mean %1  sd %2  %3 .. %4")
        .arg(figureText(s.mean, unit), figureText(s.deviation, unit), figureText(s.low, unit),
             figureText(s.high, unit));
}

// An empty return loss becomes null instead of a missing key, so readers find the same keys for
// each port and the CSV keeps its column.
QJsonObject portJson(const PortMatch &port)
{
    return {{QStringLiteral("impedance"), port.impedance},
            {QStringLiteral("reference"), port.reference},
            {QStringLiteral("reflection"), port.reflection},
            {QStringLiteral("return_loss_db"), port.returnLossDb ? QJsonValue(*port.returnLossDb) : QJsonValue()},
            {QStringLiteral("vswr"), port.vswr}};
}

QJsonObject rangeJson(const FigureRange &range)
{
    return {{QStringLiteral("low"), range.low}, {QStringLiteral("high"), range.high}};
}

QJsonObject statsJson(const SpreadStats &s)
{
    return {{QStringLiteral("mean"), s.mean},
            {QStringLiteral("deviation"), s.deviation},
            {QStringLiteral("low"), s.low},
            {QStringLiteral("high"), s.high}};
}

// Resistors are counted from 0 in the code and from 1 in the output: index 0 is R1.
QString resistorName(int i)
{
    return QStringLiteral("R%1").arg(i + 1);
}

// The name of a part in the text output: its resistor and its value.
QString partName(const Pad &pad, int i, int k)
{
    // This local hides the ohms() helper inside the function. Both indices are used unchecked, so
    // k must be below the resistor's part count.
    const double ohms = pad.r[std::size_t(i)].ohms[std::size_t(k)];
    // Where StrOhm has no text for the value, the plain number is shown, so a part is not left
    // without one.
    return resistorName(i) + u' ' + StrOhm(ohms).value_or(NumberText(ohms));
}

// The share stays a fraction here, while the text output multiplies it by 100: 0.25 in JSON is 25
// in the percent figure. figuresJson renames this key for a resistor of two parts.
QJsonObject powerJson(const ResistorPower &r)
{
    return {{QStringLiteral("voltage"), r.voltage},
            {QStringLiteral("current"), r.current},
            {QStringLiteral("power"), r.power},
            {QStringLiteral("share"), r.share}};
}

// The check of part k of resistor i, when a package was given.
const PartCheck *partCheck(const PadFigureSet &set, int i, int k)
{
    // Null means there is nothing to report; limitsText and addLimits both accept it and add
    // nothing, so callers pass the result on untested.
    if (!set.package)
        return nullptr;
    // Both indices have to fit, since two parts of one resistor share the resistor number. The
    // pointer leads into the set's own list and is good only while the set lives unchanged.
    for (const PartCheck &part : set.package->parts) {
        if (part.resistor == i && part.part == k)
            return &part;
    }
    return nullptr;
}

// The voltage share and the limits a part breaks, after its power share.
QString limitsText(const PartCheck *check)
{
    if (!check)
        return {};
    // The voltage share is a fraction like the power share, so 0.5 is shown as 50 percent.
    QString text = QStringLiteral("  V ") + percent(100 * check->voltageShare);
    // limitNames separates several names by commas. In text they become " and ", because the
    // "limits" row of figuresText uses commas between parts; JSON keeps the commas.
    if (check->broken)
        text += QStringLiteral("  over ") + limitNames(check->broken).replace(u',', QStringLiteral(" and "));
    return text;
}

// Without a check both keys are left out, not set to null. With one, "over" is written even when
// no limit is broken, where the text output stays silent, so the keys do not depend on the
// outcome.
void addLimits(QJsonObject &entry, const PartCheck *check)
{
    if (!check)
        return;
    entry.insert(QStringLiteral("voltage_share"), check->voltageShare);
    entry.insert(QStringLiteral("over"), limitNames(check->broken));
}

// The product shown is the check's own allowed power, not one worked out here, so `rating` must be
// the rating the set was computed with or the printed equation does not add up. One arg call fills
// all six markers, which leaves a % in a package name as it is.
QString packageText(const PackageCheck &check, const PowerRating &rating)
{
    return QStringLiteral("package %1 at %2: %3 × %4 = %5, limit %6")
        .arg(check.package.name, figureText(check.ambientC, FigureUnit::Celsius),
             figureText(rating.watts, FigureUnit::Watt), plain(rating.derating),
             figureText(check.allowedW, FigureUnit::Watt), figureText(check.package.limitV, FigureUnit::Volt));
}

} // namespace

// The groups are computed in order of need: the package check uses the power figures, and the
// worst match uses the tolerance corners. The first refusal returns at once and drops the groups
// already computed, so a caller gets either the full set or a reason.
FigureResult<PadFigureSet> padFigureSet(const Pad &pad, const FigureOptions &options)
{
    PadFigureSet set;
    set.pad = pad;
    // padMatch is given only the pad, while the headings print options.ends. The pad must
    // therefore carry the same terminations as the options, or labels and figures disagree.
    if (options.match) {
        const auto match = padMatch(pad);
        if (!match)
            return refusedFigure<PadFigureSet>(match.reason);
        set.match = *match;
    }
    // The package check sits inside this block because it needs the computed power; a package
    // given without a level leaves set.package empty. It has no refusal of its own.
    if (options.level) {
        const auto power = padPower(pad, *options.level, options.rating);
        if (!power)
            return refusedFigure<PadFigureSet>(power.reason);
        set.power = *power;
        if (options.package)
            set.package = checkPackage(pad, *power, *options.package, options.ambientC);
    }
    if (options.tolerance) {
        const auto corners = toleranceCorners(pad, *options.tolerance);
        if (!corners)
            return refusedFigure<PadFigureSet>(corners.reason);
        // Stored before the worst match, which is searched for in these corners and not in the
        // nominal pad.
        set.corners = *corners;
        // Beside the nominal match, when that is asked for.
        if (options.match)
            set.worst = worstMatch(*corners, options.ends);
        // The spread draws on the same tolerance as the corners, so without a tolerance a request
        // for it has no effect. The seed goes in from the options and is printed with the result.
        if (options.spread) {
            const auto spread = toleranceSpread(pad, *options.tolerance, options.shape, options.samples, options.seed);
            if (!spread)
                return refusedFigure<PadFigureSet>(spread.reason);
            set.spread = *spread;
        }
    }
    // With no group asked for, the set is still accepted; figuresText then gives an empty string
    // and figuresJson an empty object.
    return acceptedFigure(set);
}

QString figuresText(const PadFigureSet &set, const FigureOptions &options)
{
    // Built once, as the match, power and tolerance headings all name the same terminations.
    const QString ends =
        QStringLiteral("source %1, load %2").arg(ohms(options.ends.source), ohms(options.ends.load));
    QString text;
    if (set.match) {
        const MatchFigures &m = *set.match;
        text += QStringLiteral("match (%1)\n").arg(ends);
        // An ideal source reflects everything: the input is left out.
        if (m.input)
            portText("input", *m.input, text);
        portText("output", m.output, text);
        text += line(QStringLiteral("insertion loss"), db(m.insertionLossDb));
        text += line(QStringLiteral("power loss"), db(m.powerLossDb));
        text += line(QStringLiteral("matched loss"), db(m.matchedLossDb));
        text += line(QStringLiteral("image Zin"), ohms(m.imageIn));
        text += line(QStringLiteral("image Zout"), ohms(m.imageOut));
    }
    if (set.power) {
        const PowerFigures &p = *set.power;
        // Both headings show rated power × derating = allowed power. With a package the allowed
        // figure comes from the check and the voltage limit is added; otherwise it comes from the
        // power figures.
        if (set.package)
            text += QStringLiteral("power (%1, %2; %3)\n")
                        .arg(options.levelText, ends, packageText(*set.package, options.rating));
        else
            text += QStringLiteral("power (%1, %2; rating %3 × %4 = %5)\n")
                        .arg(options.levelText, ends, figureText(options.rating.watts, FigureUnit::Watt),
                             plain(options.rating.derating), figureText(p.allowed, FigureUnit::Watt));
        for (int i = 0; i < p.count; ++i) {
            const ResistorPower &r = p.resistors[std::size_t(i)];
            // Chooses the layout. One part: a single row with its share and its limits. Two parts:
            // a row with the total and the larger part's share, then one row for each part; the
            // limits move to those rows, since partCheck answers for a part and not for the sum.
            const bool single = set.pad.r[std::size_t(i)].count() == 1;
            // A resistor of two parts takes the total power; the share is its
            // larger part's, and named so.
            // A position split between the lines: each line's part takes this.
            const bool split = lineCount(set.pad.type, set.pad.form, i) > 1;
            text += line(resistorName(i) + (split ? QStringLiteral(" (each line)") : QString()), vip(r.voltage, r.current, r.power) + QStringLiteral("  ") +
                                              (single ? QString() : QStringLiteral("largest part ")) +
                                              percent(100 * r.share) +
                                              (single ? limitsText(partCheck(set, i, 0)) : QString()));
            // A resistor of two parts: each part on a line of its own, under it.
            for (int k = 0; k < set.pad.r[std::size_t(i)].count() && set.pad.r[std::size_t(i)].count() > 1; ++k) {
                const ResistorPower &part = set.power->parts[std::size_t(i)][std::size_t(k)];
                // The extra space sets the part one column deeper than its resistor. The value is
                // part of the key here, so a long one may pass the 16 columns and shift the
                // figures.
                text += line(QStringLiteral(" ") + partName(set.pad, i, k),
                             vip(part.voltage, part.current, part.power) + QStringLiteral("  ") +
                                 percent(100 * part.share) + limitsText(partCheck(set, i, k)));
            }
        }
        text += line(QStringLiteral("source EMF"), figureText(p.sourceEmf, FigureUnit::Volt));
        text += line(QStringLiteral("input"), vip(p.inputVoltage, p.inputCurrent, p.inputPower));
        text += line(QStringLiteral("load"), vip(p.loadVoltage, p.loadCurrent, p.loadPower));
        text += line(QStringLiteral("pad"), figureText(p.padPower, FigureUnit::Watt));
        // worstPart is read only when the worst resistor has more than one part; otherwise the
        // resistor's name says enough.
        const bool worstOfTwo = set.pad.r[std::size_t(p.worst)].count() > 1;
        text += line(QStringLiteral("worst"),
                     (worstOfTwo ? partName(set.pad, p.worst, set.power->worstPart) : resistorName(p.worst)) +
                         (p.overloaded ? QStringLiteral(" overloaded") : QString()));
        if (set.package) {
            QStringList broken;
            // Collects one entry for each part over a limit, such as "R1 over X and Y", later
            // joined by commas. The + operators bind before <<, so the name and its limits are
            // appended as one string.
            for (const PartCheck &part : set.package->parts) {
                if (part.broken)
                    broken << (set.pad.r[std::size_t(part.resistor)].count() > 1
                                   ? partName(set.pad, part.resistor, part.part)
                                   : resistorName(part.resistor)) +
                                  QStringLiteral(" over ") +
                                  limitNames(part.broken).replace(u',', QStringLiteral(" and "));
            }
            text += line(QStringLiteral("limits"),
                         broken.isEmpty() ? QStringLiteral("every part within") : broken.join(QStringLiteral(", ")));
        }
    }
    if (set.corners) {
        const CornerRanges &c = *set.corners;
        // The tolerance is already in percent and is not multiplied by 100, unlike the power and
        // voltage shares.
        text += QStringLiteral("tolerance (±%1, %2)\n").arg(percent(*options.tolerance), ends);
        text += line(QStringLiteral("voltage loss"), rangeText(c.voltageLossDb, FigureUnit::Decibel));
        text += line(QStringLiteral("insertion loss"), rangeText(c.insertionLossDb, FigureUnit::Decibel));
        // The flag comes from the corner computation and only adds a remark to the row; the range
        // is printed the same way in both cases.
        text += line(QStringLiteral("power loss"), rangeText(c.powerLossDb, FigureUnit::Decibel) +
                                                       (c.powerLossFromCorners ? QStringLiteral("  (corners)") : QString()));
        text += line(QStringLiteral("Zin"), rangeText(c.zin, FigureUnit::Ohm));
        text += line(QStringLiteral("Zout"), rangeText(c.zout, FigureUnit::Ohm));
        if (set.worst) {
            // Puts return loss and VSWR on one row, where portText gives each its own. A missing
            // return loss reads "perfect" here too.
            const auto worstText = [](const PortMatch &port) {
                return (port.returnLossDb ? db(*port.returnLossDb) : QStringLiteral("perfect")) +
                       QStringLiteral("  VSWR ") + plain(port.vswr);
            };
            if (set.worst->input)
                text += line(QStringLiteral("worst input RL"), worstText(*set.worst->input));
            text += line(QStringLiteral("worst output RL"), worstText(set.worst->output));
        }
    }
    if (set.spread) {
        const SpreadFigures &s = *set.spread;
        // The calls are chained, so each fills the lowest marker left: shape, samples, seed. The %
        // signs before a space or bracket are not markers and stay. The sample count is the one
        // the result reports, not the one requested.
        text += QStringLiteral("spread (%1, %2 samples, seed %3; 0.1 % .. 99.9 %)\n")
                    .arg(spreadName(options.shape))
                    .arg(s.samples)
                    .arg(options.seed);
        text += line(QStringLiteral("voltage loss"), statsText(s.voltageLossDb, FigureUnit::Decibel));
        text += line(QStringLiteral("insertion loss"), statsText(s.insertionLossDb, FigureUnit::Decibel));
        text += line(QStringLiteral("power loss"), statsText(s.powerLossDb, FigureUnit::Decibel));
        text += line(QStringLiteral("Zin"), statsText(s.zin, FigureUnit::Ohm));
        text += line(QStringLiteral("Zout"), statsText(s.zout, FigureUnit::Ohm));
    }
    return text;
}

// The spread and the worst match have no key at the top level; both are nested under "tolerance".
// As in the text, options.level and options.tolerance are dereferenced on the strength of the
// groups present, so the set and the options must belong together.
QJsonObject figuresJson(const PadFigureSet &set, const FigureOptions &options)
{
    QJsonObject json;
    const double source = options.ends.source;
    const double load = options.ends.load;
    // With an ideal source "input" is null instead of left out, so the keys of this group do not
    // vary.
    if (set.match) {
        const MatchFigures &m = *set.match;
        json.insert(QStringLiteral("match"), QJsonObject{{QStringLiteral("source"), source},
                                                         {QStringLiteral("load"), load},
                                                         {QStringLiteral("input"),
                                                          m.input ? QJsonValue(portJson(*m.input)) : QJsonValue()},
                                                         {QStringLiteral("output"), portJson(m.output)},
                                                         {QStringLiteral("insertion_loss_db"), m.insertionLossDb},
                                                         {QStringLiteral("power_loss_db"), m.powerLossDb},
                                                         {QStringLiteral("matched_loss_db"), m.matchedLossDb},
                                                         {QStringLiteral("image_in"), m.imageIn},
                                                         {QStringLiteral("image_out"), m.imageOut}});
    }
    if (set.power) {
        const PowerFigures &p = *set.power;
        QJsonArray resistors;
        for (int i = 0; i < p.count; ++i) {
            const ResistorPower &r = p.resistors[std::size_t(i)];
            // Starts from the four electrical figures and adds the rest. The order of the inserts
            // does not matter, as QJsonObject keeps its keys sorted.
            QJsonObject resistor = powerJson(r);
            resistor.insert(QStringLiteral("name"), resistorName(i));
            resistor.insert(QStringLiteral("count"), lineCount(set.pad.type, set.pad.form, i));
            const ResistorParts &parts = set.pad.r[std::size_t(i)];
            // take removes "share" and hands over its value, so {"share": 0.3} becomes
            // {"largest_part_share": 0.3} and nobody reads it as the share of the whole resistor.
            if (parts.count() > 1)
                resistor.insert(QStringLiteral("largest_part_share"), resistor.take(QStringLiteral("share")));
            // A single part has its limits on the resistor itself; with two parts they go on the
            // entries of "parts" below.
            if (parts.count() == 1)
                addLimits(resistor, partCheck(set, i, 0));
            if (parts.count() > 1) {
                QJsonArray each;
                for (int k = 0; k < parts.count(); ++k) {
                    QJsonObject part = powerJson(set.power->parts[std::size_t(i)][std::size_t(k)]);
                    // The name, counted from 1, is what appendCsvColumns makes a column from: the
                    // second part of R1 gives "power_resistors_r1_parts_2_ohms".
                    part.insert(QStringLiteral("name"), QString::number(k + 1));
                    part.insert(QStringLiteral("ohms"), parts.ohms[std::size_t(k)]);
                    addLimits(part, partCheck(set, i, k));
                    each.append(part);
                }
                resistor.insert(QStringLiteral("parts"), each);
            }
            resistors.append(resistor);
        }
        // allowed_w is the power figures' value even when a package was given, while the text
        // heading then shows the package check's.
        QJsonObject power{{QStringLiteral("source"), source},
                          {QStringLiteral("load"), load},
                          {QStringLiteral("level"), options.level->value},
                          {QStringLiteral("level_unit"), levelUnit(options.level->kind)},
                          {QStringLiteral("rating_w"), options.rating.watts},
                          {QStringLiteral("derating"), options.rating.derating},
                          {QStringLiteral("allowed_w"), p.allowed},
                          {QStringLiteral("resistors"), resistors},
                          {QStringLiteral("source_emf"), p.sourceEmf},
                          {QStringLiteral("input_voltage"), p.inputVoltage},
                          {QStringLiteral("input_current"), p.inputCurrent},
                          {QStringLiteral("input_power"), p.inputPower},
                          {QStringLiteral("load_voltage"), p.loadVoltage},
                          {QStringLiteral("load_current"), p.loadCurrent},
                          {QStringLiteral("load_power"), p.loadPower},
                          {QStringLiteral("pad_power"), p.padPower},
                          {QStringLiteral("worst"), resistorName(p.worst)},
                          {QStringLiteral("overloaded"), p.overloaded}};
        // Present only for a worst resistor of several parts, and counted from 1 to match the part
        // names: worstPart 0 is written as 1.
        if (set.pad.r[std::size_t(p.worst)].count() > 1)
            power.insert(QStringLiteral("worst_part"), set.power->worstPart + 1);
        if (set.package) {
            const Package &pk = set.package->package;
            power.insert(QStringLiteral("package"), QJsonObject{{QStringLiteral("name"), pk.name},
                                                                {QStringLiteral("power_w"), pk.ratedW},
                                                                {QStringLiteral("knee_c"), pk.kneeC},
                                                                {QStringLiteral("zero_power_c"), pk.zeroC},
                                                                {QStringLiteral("voltage_v"), pk.limitV},
                                                                {QStringLiteral("esl_h"), pk.eslH},
                                                                {QStringLiteral("epc_f"), pk.epcF}});
            power.insert(QStringLiteral("ambient_c"), set.package->ambientC);
            power.insert(QStringLiteral("over_limits"), set.package->anyBroken);
        }
        // insert stores the object as it is now, so anything added to `power` after this would not
        // reach the result. The same holds for `tolerance` below.
        json.insert(QStringLiteral("power"), power);
    }
    if (set.corners) {
        const CornerRanges &c = *set.corners;
        QJsonObject tolerance{
            {QStringLiteral("source"), source},
            {QStringLiteral("load"), load},
            {QStringLiteral("percent"), *options.tolerance},
            {QStringLiteral("corners"), QJsonObject{{QStringLiteral("voltage_loss_db"), rangeJson(c.voltageLossDb)},
                                                    {QStringLiteral("insertion_loss_db"), rangeJson(c.insertionLossDb)},
                                                    {QStringLiteral("power_loss_db"), rangeJson(c.powerLossDb)},
                                                    {QStringLiteral("power_loss_from_corners"), c.powerLossFromCorners},
                                                    {QStringLiteral("zin"), rangeJson(c.zin)},
                                                    {QStringLiteral("zout"), rangeJson(c.zout)}}}};
        if (set.spread) {
            const SpreadFigures &s = *set.spread;
            tolerance.insert(QStringLiteral("spread"),
                             QJsonObject{{QStringLiteral("shape"), spreadName(options.shape)},
                                         {QStringLiteral("samples"), s.samples},
                                         {QStringLiteral("seed"), double(options.seed)},
                                         {QStringLiteral("voltage_loss_db"), statsJson(s.voltageLossDb)},
                                         {QStringLiteral("insertion_loss_db"), statsJson(s.insertionLossDb)},
                                         {QStringLiteral("power_loss_db"), statsJson(s.powerLossDb)},
                                         {QStringLiteral("zin"), statsJson(s.zin)},
                                         {QStringLiteral("zout"), statsJson(s.zout)}});
        }
        if (set.worst) {
            // Shorter than portJson: the reference and the reflection are not repeated for the
            // worst case.
            const auto worstJson = [](const PortMatch &port) {
                return QJsonObject{{QStringLiteral("impedance"), port.impedance},
                                   {QStringLiteral("return_loss_db"),
                                    port.returnLossDb ? QJsonValue(*port.returnLossDb) : QJsonValue()},
                                   {QStringLiteral("vswr"), port.vswr}};
            };
            tolerance.insert(QStringLiteral("worst"),
                             QJsonObject{{QStringLiteral("input"), set.worst->input
                                                                       ? QJsonValue(worstJson(*set.worst->input))
                                                                       : QJsonValue()},
                                         {QStringLiteral("output"), worstJson(set.worst->output)}});
        }
        json.insert(QStringLiteral("tolerance"), tolerance);
    }
    return json;
}

// Walks the value depth first and adds one name and one field together for each leaf, which keeps
// header and row the same length. An empty object or array adds nothing. Strings go in as they
// are, without CSV quoting.
void appendCsvColumns(const QString &prefix, const QJsonValue &value, QStringList &header, QStringList &row)
{
    // An empty prefix, as at the top level, adds no leading underscore: "match" stays "match", and
    // "input" under it becomes "match_input".
    auto join = [&prefix](const QString &key) { return prefix.isEmpty() ? key : prefix + u'_' + key; };
    switch (value.type()) {
    case QJsonValue::Object: {
        const QJsonObject object = value.toObject();
        // The keys come sorted, so the column order follows the names and not the order of the
        // inserts in figuresJson.
        for (auto it = object.begin(); it != object.end(); ++it)
            appendCsvColumns(join(it.key()), it.value(), header, row);
        return;
    }
    case QJsonValue::Array: {
        const QJsonArray array = value.toArray();
        for (qsizetype i = 0; i < array.size(); ++i) {
            // Elements are expected to be objects; toObject turns anything else into an empty one,
            // which yields no column. The name is taken out because it becomes part of the path
            // and would otherwise be a column as well.
            QJsonObject element = array[i].toObject();
            const QString name = element.take(QStringLiteral("name")).toString();
            // An element without a name is known by its position from 1, so the first becomes "_1"
            // after the prefix.
            appendCsvColumns(join(name.isEmpty() ? QString::number(i + 1) : name.toLower()), element, header, row);
        }
        return;
    }
    case QJsonValue::Double:
        header << prefix;
        row << csvNumber(value.toDouble());
        return;
    case QJsonValue::Bool:
        header << prefix;
        row << (value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        return;
    case QJsonValue::String:
        header << prefix;
        row << value.toString();
        return;
    // Null ends up here and keeps its place with an empty field. A null where an object could
    // stand gives one column: a missing input is "match_input" alone, without the columns of its
    // figures.
    default:
        header << prefix;
        row << QString();
        return;
    }
}
