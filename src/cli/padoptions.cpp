// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "cli/padoptions.h"

#include "network/typenames.h"
#include "value/resistorparts.h"

#include <QJsonObject>

#include "value/valuetext.h"
#include <array>

// Declares the pad's command-line options, checks what was typed for them and gathers it in a
// PadTexts, which two further functions list as JSON or text. The readers share one contract: on
// bad input they put the usage error in `status` and return nullopt, and on success they leave
// `status` alone, so a caller looks at it only after an empty result. minusSignError works the
// other way round, as a value from it is the error. Texts are passed on as typed; the checks only
// prove that they can be read.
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

// The minus check has to come before ValOhm, which would read "-50" as 50 and let the mistake
// through. The text is returned unchanged, so later output can show what was typed.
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

// Entry i is the option for resistor i + 1. Help, parsing and the PadTexts entries all count on
// this order.
constexpr std::array<const char *, 4> kResistorOptions = {"r1", "r2", "r3", "r4"};

} // namespace

// All four resistor options are declared whatever the topology, since the type is known only after
// parsing; requiredPadTexts turns away those the chosen pad lacks.
void addPadOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("type"),
                      QStringLiteral("The topology: l, pi, t or bt (bridged-T), or a balanced form: u, o, h or bh "
                                     "(bridged-H); a split resistor's value is that of each line's part."),
                      QStringLiteral("l|pi|t|bt|u|o|h|bh")});
    parser.addOption({{QStringLiteral("z"), QStringLiteral("zin")},
                      QStringLiteral("The termination on both sides, as the window's Z-input field (50, 4.7K); "
                                     "--z, -z and --zin are one option."),
                      QStringLiteral("ohms")});
    for (std::size_t i = 0; i < kResistorOptions.size(); ++i) {
        parser.addOption({QString::fromLatin1(kResistorOptions[i]),
                          i < 2   ? QStringLiteral("R%1 of the pad.").arg(i + 1)
                          : i < 3 ? QStringLiteral("R3 of the pi, T and bridged-T pads.")
                                  : QStringLiteral("R4 of the bridged-T pad."),
                          QStringLiteral("ohms")});
    }
}

std::optional<PadTexts> requiredPadTexts(const Invocation &invocation, ExitStatus &status)
{
    // Read first because the number of resistors depends on it. It also decides which error is
    // reported when several options are wrong.
    const std::optional<FormType> formType = requiredFormType(invocation, status);
    if (!formType)
        return std::nullopt;
    const AttType *type = &formType->type;
    const std::optional<QString> z = requiredResistance(invocation, "z", status);
    if (!z)
        return std::nullopt;
    const int count = topology(*type).resistorCount;
    // The one --z text fills both termination fields. The resistor texts start empty, and those
    // beyond the pad's count stay so.
    PadTexts texts{*type, {}, *z, *z, formType->form};
    // Runs over all four options, not just the pad's own, so a surplus one is an error and not
    // silently ignored. With a count of 2, --r3 is answered by "has no R3 (it has R1 and R2)";
    // with 3 the wording is "R1 to R3".
    for (int i = 0; i < 4; ++i) {
        const char *option = kResistorOptions[std::size_t(i)];
        if (i >= count) {
            if (invocation.isSet(option)) {
                status = invocation.usageError(
                    QStringLiteral("--%1: the %2 pad has no R%3 (it has R1 %4 R%5)")
                        .arg(QLatin1StringView(option), QLatin1StringView(formEnglishName(*type, formType->form)))
                        .arg(i + 1)
                        .arg(count == 2 ? QStringLiteral("and") : QStringLiteral("to"))
                        .arg(count));
                return std::nullopt;
            }
            continue;
        }
        // Unlike --z, a resistor may be given as a combination of parts, such as 1.2K+220.
        const std::optional<QString> text = requiredPartsResistance(invocation, option, status);
        if (!text)
            return std::nullopt;
        texts.r[std::size_t(i)] = *text;
    }
    return texts;
}

// Both arguments are indexed by the same i, so `pad` must have been made from these texts;
// otherwise "text" and "ohms" describe different resistors.
QJsonArray resistorsJson(const PadTexts &texts, const Pad &pad)
{
    QJsonArray resistors;
    for (int i = 0; i < pad.count(); ++i) {
        const ResistorParts &each = pad.r[std::size_t(i)];
        QJsonObject resistor{{QStringLiteral("name"), QStringLiteral("R%1").arg(i + 1)},
                             {QStringLiteral("text"), texts.r[std::size_t(i)]},
                             {QStringLiteral("ohms"), each.value()},
                             {QStringLiteral("count"), lineCount(pad.type, pad.form, i)}};
        // "form" and "parts" appear only for a resistor of several parts, so their presence tells
        // the two cases apart. "ohms" above is then the value of the whole.
        if (each.count() > 1) {
            QJsonArray partList;
            for (int k = 0; k < each.count(); ++k)
                partList.append(QJsonObject{{QStringLiteral("ohms"), each.ohms[std::size_t(k)]}});
            resistor.insert(QStringLiteral("form"),
                            each.form == PartForm::Series ? QStringLiteral("series") : QStringLiteral("parallel"));
            resistor.insert(QStringLiteral("parts"), partList);
        }
        resistors.append(resistor);
    }
    return resistors;
}

// The topology's count sets the length, which keeps unused entries out of the list.
QString resistorsText(const PadTexts &texts)
{
    QStringList list;
    for (int i = 0; i < topology(texts.type).resistorCount; ++i)
        list << QStringLiteral("R%1 %2").arg(i + 1).arg(texts.r[std::size_t(i)]);
    return list.join(QStringLiteral(", "));
}

std::optional<FormType> requiredFormType(const Invocation &invocation, ExitStatus &status)
{
    if (!invocation.isSet("type")) {
        status = invocation.usageError(QStringLiteral("--type is required: l, pi, t, bt, u, o, h or bh"));
        return std::nullopt;
    }
    const QString name = invocation.value("type");
    if (const auto type = formTypeNamed(name))
        return type;
    status = invocation.usageError(
        QStringLiteral("--type: unknown topology '%1' (l, pi, t, bt, u, o, h or bh)").arg(name));
    return std::nullopt;
}

// A missing option and an unreadable one give different messages, so the user sees which of the
// two it was.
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
    // The minus check covers only the start of the whole text; the rest is for readResistorParts
    // to accept or refuse.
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

// The fallback is returned without a check, so the caller must pass a text that can be read.
std::optional<QString> optionalResistance(const Invocation &invocation, const char *option, const QString &fallback,
                                          ExitStatus &status)
{
    if (!invocation.isSet(option))
        return fallback;
    return readableResistance(invocation, option, invocation.value(option), status);
}

// Unreadable text gives 0 and no error, so a caller that must notice it has to check the text
// first, as the readers above do.
double ohmsOf(const QString &text)
{
    return ValOhm(text).value_or(0);
}
