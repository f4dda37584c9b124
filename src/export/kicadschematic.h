// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// A KiCad schematic (.kicad_sch, the S-expression form of KiCad 6 and
// later, file version 20211123) of a pad's physical parts: one Device:R
// symbol per part with its Reference, Value, Footprint, Tolerance and Power,
// the Device:R symbol itself embedded in lib_symbols (the file opens without
// any library), and a title block with the pad's description.
//
// The drawing is a ladder made from the nets alone, so that every wiring
// (any topology, form or chain) draws the same way: each net but ground is
// a horizontal rail at the top, named by a label at its left end (a global
// label for a port, IN, OUT, and a local one for an inner node); the parts
// stand in a row below, pin 1 joined straight up to its rail, pin 2 either
// down to the ground rail at the bottom or round beside the part up to its
// rail. A wire end on the middle of a rail gets a junction.
//
// UUIDs are derived from the content, so that the same pad gives the same
// file byte for byte. UTF-8, lines ended by LF.

#include "export/boardparts.h"

#include <QByteArray>

QByteArray kicadSchematic(const BoardParts &board);

// The same drawing as the clipboard of KiCad's schematic editor holds it:
// lib_symbols and the items, without the file around them. Pasted into
// KiCad 6 (Ctrl+V) it becomes parts, wires and labels; a whole file pasted
// becomes one text item. KiCad gives pasted symbols the reference "R?" until
// it annotates them.
QByteArray kicadClipboard(const BoardParts &board);
