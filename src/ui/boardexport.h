// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The two exports into the PCB tools that the results and details windows
// offer beside the SPICE netlist: "KiCad 回路図…" (a menu: save the schematic
// to a file, or copy it to the clipboard) and "部品表 (CSV)…". The windows
// give the pad's parts; the file goes through the checked layer, and a
// failure shows an error box with the path and the reason.

#include "export/boardparts.h"

#include <QString>

#include <functional>

class QPushButton;
class QWidget;

struct BoardExportButtons
{
    QPushButton *btnKicad = nullptr;
    QPushButton *btnBom = nullptr;
};

// The buttons, owned by `owner`. `parts` gives the pad's parts when asked
// (nullopt when no pad is shown: nothing happens), `folder` the folder the
// file dialog starts in, `message` the window's message line; the files
// offered are named after `base` ("pad.kicad_sch", "pad-bom.csv").
BoardExportButtons makeBoardExportButtons(QWidget *owner, std::function<std::optional<BoardParts>()> parts,
                                          std::function<QString()> folder,
                                          std::function<void(const QString &)> message,
                                          const QString &base = QStringLiteral("pad"));

// Writes `bytes` to `path`; on failure the error box (and the message) with
// the path and the reason. True when written.
bool writeBoardFile(QWidget *owner, const QString &path, const QByteArray &bytes,
                    const std::function<void(const QString &)> &message);
