// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// Resistor packages: what a physical part of a given case size may take
// (its rated power, derated with the ambient temperature, and its limiting
// element voltage) and what it adds at high frequency (a series inductance
// and a parallel capacitance). The table is a file, packages.csv, shipped
// beside the series files; a user's file of the same name in an earlier
// series folder adds packages or replaces shipped ones by name.
//
// File form (UTF-8, comma-separated, a line starting with "#" is a comment,
// blank lines are skipped): a header line naming the seven columns
//   name,power_w,knee_c,zero_power_c,voltage_v,esl_nh,epc_pf
// then one package a line: the name (what --package and the window's list
// show, unique; a later line of the same name replaces an earlier one),
// the rated power in watts at and below the knee temperature, the knee and
// the zero-power temperature in °C, the limiting element voltage in volts,
// ESL in nanohenries and EPC in picofarads. A field may be quoted ("0603").

#include "network/padfigures.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

inline constexpr const char *kPackagesFileName = "packages.csv";

struct Package
{
    QString name;
    double ratedW = 0;  // at and below the knee, above 0
    double kneeC = 70;  // °C
    double zeroC = 155; // °C, above the knee: no power allowed from here
    double limitV = 0;  // limiting element voltage, volts rms, above 0
    double eslH = 0;    // series inductance, henries, 0 or more
    double epcF = 0;    // parallel capacitance, farads, 0 or more
};

// The power a part of `package` may take at `ambientC`: the rating up to the
// knee, falling linearly to 0 at the zero-power temperature (0603, 0.1 W,
// 70 °C to 155 °C, at 100 °C: 0.1 W × 55/85 = 64.7 mW). 0 at and above the
// zero-power temperature.
double deratedPower(const Package &package, double ambientC);

// What reading one packages file gave: its packages in file order, or the
// line (1-based) and the reason it was refused. A refused file gives no
// packages at all: half a table would be a table the user did not write.
struct PackageFileRead
{
    QString path;
    std::vector<Package> packages;
    int line = 0;   // of the refusal; 0 when the file was read
    QString reason; // empty when the file was read
};

// The packages of a file's bytes.
PackageFileRead parsePackages(const QByteArray &bytes);

struct PackageTable
{
    std::vector<Package> packages;      // the shipped order, a user's new ones after
    std::vector<PackageFileRead> reads; // every file found, the installed one first
    // The package named `name` (exact, case-sensitive), or nullptr.
    const Package *find(const QString &name) const;
    // The refusals as the user is shown them: "<path> の 3 行目: <reason>".
    QStringList messages() const;
};

// Adds the packages of `read` to the table, replacing those of the same
// name where they stand, and keeps the read among the table's reads.
void addPackageFile(PackageTable &table, PackageFileRead read);

// The rules a package adds to a pad's power: each physical part against the
// derated power and the limiting voltage.
enum class PartLimit : unsigned { None = 0, Power = 1, Voltage = 2 };

struct PartCheck
{
    int resistor = 0; // 0 = R1
    int part = 0;     // 0 or 1 within its resistor
    double ohms = 0;
    double voltage = 0;
    double power = 0;
    double powerShare = 0;   // power / derated power
    double voltageShare = 0; // voltage / limiting voltage
    unsigned broken = 0;     // PartLimit bits
};

struct PackageCheck
{
    Package package;
    double ambientC = 25;
    double allowedW = 0;          // derated power of one part
    std::vector<PartCheck> parts; // every physical part, resistor by resistor
    bool anyBroken = false;
};

// The rating padPower takes for `package` at `ambientC`: the package's
// rated power, derated by deratedPower / rated power; nullopt with the
// reason when no power is allowed there (at or above the zero-power
// temperature) or the ambient is not finite.
FigureResult<PowerRating> packageRating(const Package &package, double ambientC);

// Each physical part of `pad` with the figures padPower gave for the rating
// of packageRating, checked against both limits.
PackageCheck checkPackage(const Pad &pad, const PowerFigures &power, const Package &package, double ambientC);

// "power", "voltage", "power,voltage" or "" for the bits of PartCheck::broken.
QString limitNames(unsigned broken);
