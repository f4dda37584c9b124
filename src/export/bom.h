// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// A bill of materials of a pad's physical parts as CSV (RFC 4180, UTF-8,
// CR LF, a header row): one row per distinct value and footprint, in the
// order the parts first appear, with the columns
//   Designator,Quantity,Value,Ohms,Footprint,Tolerance,Power
// Designator lists the row's references joined by "," (so the field is
// quoted where there are several); Quantity counts them, so the quantities
// add up to the pad's physical parts (a position of two parts counts two).

#include "export/boardparts.h"

#include <QString>

QString bomCsv(const BoardParts &board);
