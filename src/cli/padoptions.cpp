// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "cli/padoptions.h"

#include "value/resistorparts.h"
#include "value/valuetext.h"

std::optional<ExitStatus> minusSignError(const Invocation &invocation, const char *option, const QString &text)
{
    // ValOhm drops a leading minus, as the window's fields do; typed on a
    // command line it is a mistake, not a value.
    if (!text.trimmed().startsWith(u'-'))
        return std::nullopt;
    return invocation.usageError(
        QStringLiteral("--%1: '%2' has a minus sign; a resistance is not negative").arg(QLatin1StringView(option), text));
}

namespace {

std::optional<QString> readableResistance(const Invocation &invocation, const char *option, const QString &text,
                                          ExitStatus &status)
{
    if (const auto minus = minusSignError(invocation, option, text)) {
        status = *minus;
        return std::nullopt;
    }
    if (ValOhm(text))
        return text;
    status =
        invocation.usageError(QStringLiteral("--%1: '%2' is not a resistance value (such as 600, 4.7K, 2.2M or 10Ω)")
                                  .arg(QLatin1StringView(option), text));
    return std::nullopt;
}

} // namespace

std::optional<AttType> requiredType(const Invocation &invocation, ExitStatus &status)
{
    if (!invocation.isSet("type")) {
        status = invocation.usageError(QStringLiteral("--type is required: l, pi, t or bt"));
        return std::nullopt;
    }
    const QString name = invocation.value("type");
    if (const auto type = typeNamed(name))
        return type;
    status = invocation.usageError(QStringLiteral("--type: unknown topology '%1' (l, pi, t or bt)").arg(name));
    return std::nullopt;
}

std::optional<QString> requiredResistance(const Invocation &invocation, const char *option, ExitStatus &status)
{
    if (!invocation.isSet(option)) {
        status = invocation.usageError(QStringLiteral("--%1 is required").arg(QLatin1StringView(option)));
        return std::nullopt;
    }
    return readableResistance(invocation, option, invocation.value(option), status);
}

std::optional<QString> requiredPartsResistance(const Invocation &invocation, const char *option, ExitStatus &status)
{
    if (!invocation.isSet(option)) {
        status = invocation.usageError(QStringLiteral("--%1 is required").arg(QLatin1StringView(option)));
        return std::nullopt;
    }
    const QString text = invocation.value(option);
    if (const auto minus = minusSignError(invocation, option, text)) {
        status = *minus;
        return std::nullopt;
    }
    if (readResistorParts(text))
        return text;
    status = invocation.usageError(
        QStringLiteral("--%1: '%2' is not a resistance value (such as 600, 4.7K, 1.2K+220 or 4.7K//10K)")
            .arg(QLatin1StringView(option), text));
    return std::nullopt;
}

std::optional<QString> optionalResistance(const Invocation &invocation, const char *option, const QString &fallback,
                                          ExitStatus &status)
{
    if (!invocation.isSet(option))
        return fallback;
    return readableResistance(invocation, option, invocation.value(option), status);
}

double ohmsOf(const QString &text)
{
    return ValOhm(text).value_or(0);
}
