// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The short names of the topologies that programs read and write: "l",
// "pi", "t", "bt", for the console program's options and the records'
// "type" of every export (the records' `name`, topology.h).

#include "network/topology.h"

#include <QString>

#include <optional>

// Letter case ignored; empty for any other name.
std::optional<AttType> typeNamed(const QString &name);
// "?" for a number that names no topology.
QString typeName(AttType type);

// A topology and its form, as the eight names "l", "pi", "t", "bt" and "u",
// "o", "h", "bh" (the balanced forms) give them.
struct FormType
{
    AttType type = AttType::L;
    PadForm form = PadForm::Single;
};

// Any of the eight names, letter case ignored; empty for another.
std::optional<FormType> formTypeNamed(const QString &name);
// The name of a topology in a form; "?" for a number that names no topology.
QString typeName(AttType type, PadForm form);
