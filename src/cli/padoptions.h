// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The pad options that design and analyse share: the topology and the
// resistance texts, read as the windows read their fields.

#include "cli/command.h"
#include "network/typenames.h"
#include "network/pad.h"

#include <QCommandLineParser>
#include <QJsonArray>

#include <QString>

#include <optional>

// The options of a pad: --type, --z (--zin, -z) and --r1 to --r4.
void addPadOptions(QCommandLineParser &parser);

// The pad's texts from those options, every one that the topology has
// required (its resistors may be two parts) and none that it has not; Zin
// and Zout both --z. A usage error (into `status`) otherwise.
std::optional<PadTexts> requiredPadTexts(const Invocation &invocation, ExitStatus &status);

// --type, required, of the eight names: the single-ended l, pi, t, bt and
// the balanced u, o, h, bh.
std::optional<FormType> requiredFormType(const Invocation &invocation, ExitStatus &status);

// The pad's resistors as JSON: {"name", "text", "ohms", "count"} each
// ("count" the physical parts of the position: 2 for one split between the
// lines of a balanced pad, else 1), "form" and
// "parts" [{"ohms"}] for two parts.
QJsonArray resistorsJson(const PadTexts &texts, const Pad &pad);

// "R1 71.15, R2 96.25, R3 96.25": the resistor texts, for a file's comment.
QString resistorsText(const PadTexts &texts);

// The text of a resistance option, required: a usage error naming the
// option when it is missing or does not read as a resistance at all (a
// value that reads is left to the window's checks).
std::optional<QString> requiredResistance(const Invocation &invocation, const char *option, ExitStatus &status);

// The usage error for a resistance option's text that starts with a minus
// sign (exit 2, naming the option); nullopt for any other text.
std::optional<ExitStatus> minusSignError(const Invocation &invocation, const char *option, const QString &text);

// As requiredResistance, for a resistor that may also be two parts in
// series or in parallel ("1.2K+220", "4.7K//10K").
std::optional<QString> requiredPartsResistance(const Invocation &invocation, const char *option, ExitStatus &status);

// As requiredResistance, for an option that may be left out: `fallback`.
std::optional<QString> optionalResistance(const Invocation &invocation, const char *option, const QString &fallback,
                                          ExitStatus &status);

// The ohms of a text that reads as a resistance (0 otherwise).
double ohmsOf(const QString &text);
