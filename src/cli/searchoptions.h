// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The options of the resistor search that search and steps read alike.

#include "cli/command.h"
#include "search/searchjob.h"

#include <optional>

// --combine: the kinds named, comma separated (series, parallel), or "none"
// alone for neither; an empty inner value where the option is not given.
// Empty after a usage error (into `status`) for any other text.
std::optional<std::optional<CombineKinds>> combineOption(const Invocation &invocation, ExitStatus &status);
