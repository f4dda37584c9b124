// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "cli/figureoptions.h"

#include "cli/padoptions.h"

#include "cli/boardoutput.h"
#include "settings/packagefiles.h"
#include "settings/programpaths.h"
#include "value/valuetext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <array>
#include <cmath>

namespace {

// Reads the options that ask for a pad's engineering figures and turns their texts into one
// FigureOptions value. readFigureOptions() first checks that options which qualify another have it
// beside them, then reads terminations, level, rating, package, tolerance and spread in that
// order, stopping at the first error. Its helpers return an empty value on failure and leave the
// exit status in the reference passed down, so a caller must look at the result before the status.
// The package table is built from the program's folders with the user's own file laid over it.
// This struct ties a unit's suffix to its level kind, and one table of them serves both reading
// and printing.
struct LevelUnit
{
    // Compared with the end of the given text, case included, and printed again by levelUnit().
    const char *suffix;
    LevelKind kind;
};

// Longest suffix first, so that "Vemf" is not read as "V" and "mW" not as "W".
constexpr std::array<LevelUnit, 5> kLevelUnits{{{"Vemf", LevelKind::SourceEmf},
                                                {"dBm", LevelKind::PowerDBm},
                                                {"mW", LevelKind::PowerMW},
                                                {"W", LevelKind::PowerW},
                                                {"V", LevelKind::InputVoltage}}};

// Seeds up to 2^53 travel through JSON as numbers without loss.
constexpr std::uint64_t kMaxSeed = std::uint64_t(1) << 53;

// Quotes the value as the user gave it, so the option must be set. A factor of 2 gives
// "--derating: '2' is no derating factor: above 0, up to 1". All three parts go into one arg()
// call, so a percent sign and digit inside the value are not taken for a placeholder.
ExitStatus badValue(const Invocation &invocation, const char *option, const QString &why)
{
    return invocation.usageError(
        QStringLiteral("--%1: '%2' %3").arg(QLatin1StringView(option), invocation.value(option), why));
}

// True when the needed option is there, or when none of those that depend on it is; status is
// written only on false. The list order picks the one named: with --seed and --spread but no
// --tolerance the message is about --seed.
bool needs(const Invocation &invocation, std::initializer_list<const char *> options, const char *needed,
           ExitStatus &status)
{
    if (invocation.isSet(needed))
        return true;
    for (const char *option : options) {
        if (invocation.isSet(option)) {
            status = invocation.usageError(
                QStringLiteral("--%1 needs --%2").arg(QLatin1StringView(option), QLatin1StringView(needed)));
            return false;
        }
    }
    return true;
}

// An option not given yields the fallback, so an empty result means an error whose status is
// already set.
std::optional<double> termination(const Invocation &invocation, const char *option, double fallback, ExitStatus &status)
{
    if (!invocation.isSet(option))
        return fallback;
    // The minus sign is looked at before the value is read, so that it gets its own message
    // instead of the general one below.
    if (const auto minus = minusSignError(invocation, option, invocation.value(option))) {
        status = *minus;
        return std::nullopt;
    }
    if (const std::optional<double> ohms = ValOhm(invocation.value(option)))
        return ohms;
    status = badValue(invocation, option, QStringLiteral("is not a resistance value (such as 600, 4.7K or 0)"));
    return std::nullopt;
}

} // namespace

// Splits the text into number and unit. The number stays in the unit given: "500mW" becomes 500
// with the kind PowerMW, not 0.5 W. A text without one of the units, such as "5", is refused
// because its kind would be open.
std::optional<InputLevel> levelOf(const QString &given)
{
    const QString text = given.trimmed();
    for (const LevelUnit &unit : kLevelUnits) {
        const QLatin1StringView suffix(unit.suffix);
        if (!text.endsWith(suffix))
            continue;
        // The first matching suffix settles the unit. If the rest is not a number the text is
        // refused, without trying the shorter suffixes that follow.
        const std::optional<double> number = ParseNumber(text.chopped(suffix.size()));
        if (!number || !std::isfinite(*number))
            return std::nullopt;
        // A level in dBm is logarithmic, so 0 and negative numbers are real powers there: "-3dBm"
        // passes while "-3W" and "0V" do not.
        if (unit.kind != LevelKind::PowerDBm && !(*number > 0))
            return std::nullopt;
        return InputLevel{unit.kind, *number};
    }
    return std::nullopt;
}

// Takes its own copy of the text, since it trims and shortens it. "1/4W" loses the W, is split at
// the slash and gives 0.25.
std::optional<double> ratingOf(QString text)
{
    text = text.trimmed();
    if (text.endsWith(u'W'))
        text.chop(1);
    std::optional<double> watts;
    // With a slash, both sides must be numbers and the lower one not 0; otherwise watts stays
    // empty and the test below refuses the text.
    if (const qsizetype slash = text.indexOf(u'/'); slash >= 0) {
        const auto top = ParseNumber(text.left(slash));
        const auto bottom = ParseNumber(text.mid(slash + 1));
        if (top && bottom && *bottom != 0)
            watts = *top / *bottom;
    } else {
        watts = ParseNumber(text);
    }
    // The finite test is needed after the division too, since two finite numbers can give a
    // quotient too large for a double.
    if (!watts || !std::isfinite(*watts) || !(*watts > 0))
        return std::nullopt;
    return watts;
}

// Registers names and help only. Ranges and the dependence of one option on another are checked in
// readFigureOptions(), so the two have to be changed together.
void addFigureOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("source"),
                      QStringLiteral("The source impedance for the figures, 0 for an ideal voltage source "
                                     "(default: --z). Prints the match, except against 0."),
                      QStringLiteral("ohms")});
    parser.addOption({QStringLiteral("load"),
                      QStringLiteral("The load impedance for the figures (default: --z). Prints the match."),
                      QStringLiteral("ohms")});
    parser.addOption({QStringLiteral("level"),
                      QStringLiteral("The input level; prints the power of each resistor: power into the pad in W, "
                                     "mW or dBm (1W, 500mW, 30dBm), the voltage across the pad's input in V (2V), "
                                     "or the source's open-circuit voltage (EMF) in Vemf (2Vemf)."),
                      QStringLiteral("level")});
    parser.addOption({QStringLiteral("rating"),
                      QStringLiteral("The resistors' rating in W with --level: 1/16, 1/10, 1/8, 1/4, 1/2, 1, 2 or "
                                     "any other above 0, as a number or a fraction (default: 1/4)."),
                      QStringLiteral("W")});
    parser.addOption({QStringLiteral("derating"),
                      QStringLiteral("The share of the rating allowed, above 0 and up to 1, with --level "
                                     "(default: 1)."),
                      QStringLiteral("factor")});
    // The package options are a function of their own, so that they can be registered without the
    // other figure options.
    addPackageOptions(parser);
    parser.addOption({QStringLiteral("ambient"),
                      QStringLiteral("With --package, the ambient temperature in degrees Celsius (default: %1): the "
                                     "package's rating falls linearly from its knee to its zero-power temperature.")
                          .arg(kDefaultAmbientC),
                      QStringLiteral("C")});
    parser.addOption({QStringLiteral("tolerance"),
                      QStringLiteral("The resistors' tolerance in percent, above 0 and below 100 (1%, 0.5); "
                                     "prints the worst-case ranges from the corners."),
                      QStringLiteral("percent")});
    parser.addOption({QStringLiteral("samples"),
                      QStringLiteral("With --tolerance, a Monte Carlo spread of this many pads, %1 to %2 "
                                     "(default: 10000 when --seed or --spread asks for a spread).")
                          .arg(kMinSpreadSamples)
                          .arg(kMaxSpreadSamples),
                      QStringLiteral("n")});
    parser.addOption({QStringLiteral("seed"),
                      QStringLiteral("The spread's seed, 0 to 2^53 (default: 1); the same seed gives the same "
                                     "figures everywhere."),
                      QStringLiteral("n")});
    parser.addOption({QStringLiteral("spread"),
                      QStringLiteral("The resistors' spread within the tolerance: uniform (default) or normal (the "
                                     "tolerance is 3 sigma)."),
                      QStringLiteral("uniform|normal")});
}

// The package names in this help are fixed text, while the error in requestedPackage() lists the
// names from the table actually loaded.
void addPackageOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("package"),
                      QStringLiteral("The resistors' package from the package table (0201, 0402, 0603, 0805, 1206, "
                                     "1210, 2010, 2512, axial-1/4W; typical values): its rating, voltage limit and "
                                     "parasitics."),
                      QStringLiteral("name")});
    parser.addOption({QStringLiteral("packages"),
                      QStringLiteral("A package table of your own, in the form of the shipped packages.csv: its rows "
                                     "add packages or replace shipped ones of the same name."),
                      QStringLiteral("file")});
}

// Loads the table anew on each call and prints its warnings each time, so one call per run is
// enough.
PackageTable readPackageTable(const Invocation &invocation)
{
    // The window's series folders, where the shipped table lies beside the
    // series files.
    const QStringList folders = programPaths(QCoreApplication::applicationDirPath(), modeChoice({})).seriesFolders;
    // The shipped rows must be in the table before the user's file is added, or that file could
    // not replace them by name. A relative file name is resolved against the current directory.
    PackageTable table = loadPackages(folders);
    if (invocation.isSet("packages"))
        addPackageFile(table, readPackageFile(QFileInfo(invocation.value("packages")).absoluteFilePath()));
    // The messages are printed after both steps, so those about the user's file are included.
    for (const QString &message : table.messages())
        invocation.warn(message);
    return table;
}

// An empty result has two meanings: no package asked for, or an unknown one. A caller tells them
// apart by whether --package is set.
std::optional<Package> requestedPackage(const Invocation &invocation, ExitStatus &status)
{
    if (!invocation.isSet("package"))
        return std::nullopt;
    const PackageTable table = readPackageTable(invocation);
    const QString name = invocation.value("package");
    // The table is local and find() points into it, so the package is returned as a copy.
    if (const Package *package = table.find(name))
        return *package;
    // Collected only for the error message, which shows "none" when the table has no rows.
    QStringList names;
    for (const Package &p : table.packages)
        names << p.name;
    status = invocation.usageError(QStringLiteral("--package: no package '%1' in the table (%2)")
                                       .arg(name, names.isEmpty() ? QStringLiteral("none") : names.join(u", ")));
    return std::nullopt;
}

// Options not given keep the defaults of FigureOptions. On an empty result the status is set and
// the values read so far are dropped.
std::optional<FigureOptions> readFigureOptions(const Invocation &invocation, double z, ExitStatus &status)
{
    FigureOptions figures;
    // A package without a level still names the parts' footprint for the
    // exports into the PCB tools.
    const bool boards = boardFormat(invocation).has_value();
    // The tests stop at the first that fails, so one usage error is printed, not several. With a
    // board format the package needs no level: --package 0805 alone is then accepted, but refused
    // for a printed report.
    if (!needs(invocation, {"rating", "derating"}, "level", status) ||
        (!boards && !needs(invocation, {"package"}, "level", status)) ||
        !needs(invocation, {"ambient", "packages"}, "package", status) ||
        !needs(invocation, {"samples", "seed", "spread"}, "tolerance", status))
        return std::nullopt;

    // Both ends fall back to the same impedance, so giving only --load leaves the source at z.
    const auto source = termination(invocation, "source", z, status);
    if (!source)
        return std::nullopt;
    const auto load = termination(invocation, "load", z, status);
    if (!load)
        return std::nullopt;
    figures.ends = {*source, *load};
    // An ideal voltage source (0) reflects everything whatever the pad: the
    // match then shows its output side alone.
    figures.match = invocation.isSet("source") || invocation.isSet("load");

    // The text is kept beside the parsed level so that the output can repeat what the user typed.
    if (invocation.isSet("level")) {
        figures.levelText = invocation.value("level");
        figures.level = levelOf(figures.levelText);
        if (!figures.level) {
            status = badValue(invocation, "level",
                              QStringLiteral("is no level: a number above 0 with W, mW, V or Vemf (1W, 500mW, 2V, "
                                             "2Vemf), or any number with dBm (30dBm)"));
            return std::nullopt;
        }
    }
    // Read before the package, so an unreadable --rating is reported as such even when --package
    // would rule it out anyway.
    if (invocation.isSet("rating")) {
        const auto watts = ratingOf(invocation.value("rating"));
        if (!watts) {
            status = badValue(invocation, "rating", QStringLiteral("is no rating: watts above 0 (0.25, 1/4, 2)"));
            return std::nullopt;
        }
        figures.rating.watts = *watts;
    }
    // The range is tested in its positive form and then negated, which also refuses a value that
    // is not a number, since comparisons with it are false. Exactly 1 is allowed, 0 is not.
    if (invocation.isSet("derating")) {
        const auto factor = ParseNumber(invocation.value("derating").trimmed());
        if (!factor || !(*factor > 0 && *factor <= 1)) {
            status = badValue(invocation, "derating", QStringLiteral("is no derating factor: above 0, up to 1"));
            return std::nullopt;
        }
        figures.rating.derating = *factor;
    }

    // The package supplies the whole rating, so an explicit rating or derating is refused here;
    // otherwise the assignment at the end of this block would silently overwrite it.
    if (invocation.isSet("package")) {
        for (const char *bare : {"rating", "derating"}) {
            if (invocation.isSet(bare)) {
                status = invocation.usageError(
                    QStringLiteral("--%1: the package gives the rating; --rating and --derating are for a part "
                                   "not in the table")
                        .arg(QLatin1StringView(bare)));
                return std::nullopt;
            }
        }
        // Absolute zero itself is accepted. Without --ambient the default in FigureOptions stays
        // and is used for the rating below.
        if (invocation.isSet("ambient")) {
            const auto ambient = ParseNumber(invocation.value("ambient").trimmed());
            if (!ambient || !std::isfinite(*ambient) || *ambient < -273.15) {
                status = badValue(invocation, "ambient",
                                  QStringLiteral("is no temperature: degrees Celsius, -273.15 or above"));
                return std::nullopt;
            }
            figures.ambientC = *ambient;
        }
        // Empty can only mean an unknown name here, because --package is known to be set; the
        // status is then already written.
        figures.package = requestedPackage(invocation, status);
        if (!figures.package)
            return std::nullopt;
        // A refusal here is a failed check, not a usage error: the options read well, but this
        // package has no rating at this temperature.
        const FigureResult<PowerRating> rating = packageRating(*figures.package, figures.ambientC);
        if (!rating) {
            status = invocation.fail(ExitStatus::CheckFailed, rating.reason);
            return std::nullopt;
        }
        figures.rating = *rating;
    }

    // The percent sign is optional, and the value is kept in percent: "1%" and "1" both store 1,
    // not 0.01. Neither 0 nor 100 is allowed.
    if (invocation.isSet("tolerance")) {
        QString text = invocation.value("tolerance").trimmed();
        if (text.endsWith(u'%'))
            text.chop(1);
        const auto percent = ParseNumber(text);
        if (!percent || !(*percent > 0 && *percent < 100)) {
            status =
                badValue(invocation, "tolerance", QStringLiteral("is no tolerance: percent above 0, below 100 (1%)"));
            return std::nullopt;
        }
        figures.tolerance = percent;
    }
    // Any one of the three options asks for a spread, and the others keep their defaults: --seed 7
    // alone means 10000 samples, uniform.
    figures.spread = invocation.isSet("samples") || invocation.isSet("seed") || invocation.isSet("spread");
    if (invocation.isSet("samples")) {
        // toInt() clears ok for text that is not a whole number and for one too large for an int,
        // so the range test only sees real counts. Both limits are allowed.
        bool ok = false;
        const int samples = invocation.value("samples").trimmed().toInt(&ok);
        if (!ok || samples < kMinSpreadSamples || samples > kMaxSpreadSamples) {
            status = badValue(invocation, "samples",
                              QStringLiteral("is no sample count: a whole number from %1 to %2")
                                  .arg(kMinSpreadSamples)
                                  .arg(kMaxSpreadSamples));
            return std::nullopt;
        }
        figures.samples = samples;
    }
    if (invocation.isSet("seed")) {
        bool ok = false;
        const qulonglong seed = invocation.value("seed").trimmed().toULongLong(&ok);
        // 2^53 itself passes. The next whole number, 2^53 + 1, has no exact double and would come
        // out of JSON as a different seed.
        if (!ok || seed > kMaxSeed) {
            status = badValue(invocation, "seed", QStringLiteral("is no seed: a whole number from 0 to 2^53"));
            return std::nullopt;
        }
        figures.seed = seed;
    }
    if (invocation.isSet("spread")) {
        // The name must match exactly, in lower case and without spaces around it. Comparing with
        // spreadName() keeps the words accepted here the same as those printed.
        const QString name = invocation.value("spread");
        if (name == spreadName(SpreadShape::Uniform)) {
            figures.shape = SpreadShape::Uniform;
        } else if (name == spreadName(SpreadShape::Normal)) {
            figures.shape = SpreadShape::Normal;
        } else {
            status = badValue(invocation, "spread", QStringLiteral("is no spread: uniform or normal"));
            return std::nullopt;
        }
    }
    return figures;
}

// The reverse of levelOf(), using the same table. Each kind occurs there once, so the order that
// matters for reading has no effect here; a kind without a row gives an empty text.
QString levelUnit(LevelKind kind)
{
    for (const LevelUnit &unit : kLevelUnits) {
        if (unit.kind == kind)
            return QString::fromLatin1(unit.suffix);
    }
    return {};
}

// Serves both the output and the reading of --spread, so a new shape needs its word here as well
// as a branch in readFigureOptions(). Every shape other than Normal is called uniform.
QString spreadName(SpreadShape shape)
{
    return shape == SpreadShape::Normal ? QStringLiteral("normal") : QStringLiteral("uniform");
}
