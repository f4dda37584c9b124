// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The output formats of design, analyse and search: text for people, JSON
// (English keys, numbers as numbers) and CSV (RFC 4180, UTF-8, a header row)
// for programs.

#include "value/dataformats.h"

#include <QString>

#include <optional>

enum class OutputFormat { Text, Json, Csv };

// "text", "json" or "csv".
std::optional<OutputFormat> outputFormatNamed(const QString &name);
