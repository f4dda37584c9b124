// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The options of analyse that ask for the pad's engineering figures (its
// terminations, the input level and the resistors' rating, the tolerance
// and its spread), read into the core's own types. Only the form of a value
// and the range that gives it a meaning are checked here; whatever else the
// figures refuse is the core's to say.

#include "cli/command.h"
#include "network/packages.h"
#include "network/padfigures.h"
#include "network/spread.h"

#include <QCommandLineParser>

#include <cstdint>
#include <optional>

// An ambient temperature that derates nothing in any shipped package.
inline constexpr double kDefaultAmbientC = 25;

void addFigureOptions(QCommandLineParser &parser);

// --package and --packages: the table (the shipped one in the series
// folders of the program, with the named file's rows over it); a file
// refused is a warning on stderr, the rest of the table kept.
void addPackageOptions(QCommandLineParser &parser);
PackageTable readPackageTable(const Invocation &invocation);

// The package --package names, or nullopt: a usage error naming the
// packages there are when the name is none of them (`status`), or none
// asked for (`status` untouched).
std::optional<Package> requestedPackage(const Invocation &invocation, ExitStatus &status);

// The figure options of one run; a group is set only when its options are.
struct FigureOptions
{
    Terminations ends;
    bool match = false; // --source or --load given, and a source above 0
    std::optional<InputLevel> level;
    QString levelText; // as given, for the output
    PowerRating rating;
    // --package: the rating derated at --ambient, and each part checked
    // against the package's voltage as well.
    std::optional<Package> package;
    double ambientC = kDefaultAmbientC;
    std::optional<double> tolerance; // percent
    bool spread = false;             // --samples, --seed or --spread given
    SpreadShape shape = SpreadShape::Uniform;
    int samples = 10000;
    std::uint64_t seed = 1;
};

// Reads the options; `z` (ohms) is the default of both terminations. A
// value that does not read, or an option without the one it qualifies, is a
// usage error naming the option (into `status`), nullopt then.
std::optional<FigureOptions> readFigureOptions(const Invocation &invocation, double z, ExitStatus &status);

// A level as --level takes it: a number and a unit (1W, 500mW, 10dBm, 2V,
// 3Vemf); empty for another text, a number not finite, or a level not
// above 0 (dBm any finite value).
std::optional<InputLevel> levelOf(const QString &given);

// A rating in watts as --rating takes it: "0.25", "1/4", either with a final
// "W"; empty unless above 0 and finite.
std::optional<double> ratingOf(QString text);

// The unit suffix of a level kind as --level takes it: W, mW, dBm, V, Vemf.
QString levelUnit(LevelKind kind);
QString spreadName(SpreadShape shape);
