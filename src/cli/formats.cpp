// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "cli/formats.h"

// Compares the whole name, case included, so "json" is found but "JSON" is not; any other name
// gives nullopt.
std::optional<OutputFormat> outputFormatNamed(const QString &name)
{
    if (name == QLatin1StringView("text"))
        return OutputFormat::Text;
    if (name == QLatin1StringView("json"))
        return OutputFormat::Json;
    if (name == QLatin1StringView("csv"))
        return OutputFormat::Csv;
    return std::nullopt;
}
