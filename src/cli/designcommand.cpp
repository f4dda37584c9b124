// ohmix-cli design: what the initial parameter dialog's OK puts into the
// resistor fields, after the dialog's own checks.

#include "cli/command.h"
#include "cli/console.h"
#include "cli/padoptions.h"
#include "network/designinput.h"
#include "network/network.h"
#include "value/valuetext.h"

#include <QJsonArray>
#include <QJsonObject>

namespace {

constexpr int kMaxResistors = 4;

void addOptions(QCommandLineParser &parser)
{
    parser.addOption({QStringLiteral("type"), QStringLiteral("The topology: l, pi, t or bt (bridged-T)."),
                      QStringLiteral("l|pi|t|bt")});
    parser.addOption({{QStringLiteral("z"), QStringLiteral("zin")},
                      QStringLiteral("The impedance the pad is matched to, 1 to 100M ohms (600, 4.7K, 2.2M); --z, "
                                     "-z and --zin are one option."),
                      QStringLiteral("ohms")});
    parser.addOption({QStringLiteral("zout"),
                      QStringLiteral("The output impedance, checked as the dialog checks it; it changes no value "
                                     "(default: --z)."),
                      QStringLiteral("ohms")});
    parser.addOption({QStringLiteral("gain"), QStringLiteral("The gain in dB, below 0 and not below -120 (-6)."),
                      QStringLiteral("dB")});
    parser.addOption(formatOption());
}

QString optionOf(DesignInput input)
{
    switch (input) {
    case DesignInput::Zin:
        return QStringLiteral("--z");
    case DesignInput::Zout:
        return QStringLiteral("--zout");
    case DesignInput::Gain:
        break;
    }
    return QStringLiteral("--gain");
}

ExitStatus run(const Invocation &invocation)
{
    ExitStatus status = ExitStatus::Success;
    const std::optional<OutputFormat> format = invocation.format();
    if (!format)
        return invocation.usageError(
            QStringLiteral("--format: unknown format '%1' (text, json or csv)").arg(invocation.value("format")));
    const std::optional<AttType> type = requiredType(invocation, status);
    if (!type)
        return status;
    const std::optional<QString> z = requiredResistance(invocation, "z", status);
    if (!z)
        return status;
    const std::optional<QString> zout = optionalResistance(invocation, "zout", *z, status);
    if (!zout)
        return status;
    if (!invocation.isSet("gain"))
        return invocation.usageError(QStringLiteral("--gain is required"));
    const QString gain = invocation.value("gain");

    if (const auto failure = checkDesignInput(*z, *zout, gain))
        return invocation.fail(ExitStatus::CheckFailed,
                               optionOf(failure->input) + QStringLiteral(": ") + failure->message);
    const std::optional<QStringList> resistors = designPad(*type, *z, gain);
    if (!resistors)
        return invocation.fail(ExitStatus::CheckFailed,
                               QStringLiteral("--gain: ") + QString::fromUtf16(kDesignGainMessage));

    switch (*format) {
    case OutputFormat::Text:
        for (qsizetype i = 0; i < resistors->size(); ++i)
            console::out(QStringLiteral("R%1 %2\n").arg(i + 1).arg(resistors->at(i)));
        break;
    case OutputFormat::Json: {
        QJsonArray values;
        for (qsizetype i = 0; i < resistors->size(); ++i) {
            values.append(QJsonObject{{QStringLiteral("name"), QStringLiteral("R%1").arg(i + 1)},
                                      {QStringLiteral("text"), resistors->at(i)},
                                      {QStringLiteral("ohms"), ohmsOf(resistors->at(i))}});
        }
        console::outBytes(jsonText({{QStringLiteral("command"), QStringLiteral("design")},
                                    {QStringLiteral("type"), typeName(*type)},
                                    {QStringLiteral("z"), ohmsOf(*z)},
                                    {QStringLiteral("zout"), ohmsOf(*zout)},
                                    {QStringLiteral("gain"), LeadingNumber(gain)},
                                    {QStringLiteral("resistors"), values}}));
        break;
    }
    case OutputFormat::Csv: {
        QStringList header{QStringLiteral("type"), QStringLiteral("z"), QStringLiteral("zout"), QStringLiteral("gain")};
        QStringList row{typeName(*type), csvNumber(ohmsOf(*z)), csvNumber(ohmsOf(*zout)),
                        csvNumber(LeadingNumber(gain))};
        for (int i = 0; i < kMaxResistors; ++i) {
            header << QStringLiteral("r%1").arg(i + 1) << QStringLiteral("r%1_ohms").arg(i + 1);
            const bool has = i < resistors->size();
            row << (has ? resistors->at(i) : QString()) << (has ? csvNumber(ohmsOf(resistors->at(i))) : QString());
        }
        console::out(csvRecord(header) + csvRecord(row));
        break;
    }
    }
    return ExitStatus::Success;
}

} // namespace

const Command kDesignCommand = {
    "design",
    "design --type l|pi|t|bt --z OHMS --gain DB [--zout OHMS] [--format text|json|csv]",
    "the resistors of a matched pad, as the initial dialog puts them into the fields",
    addOptions,
    "Prints one line per resistor the topology has, \"R1 2.97KΩ\", the texts the\n"
    "initial dialog's OK puts into the fields (R1 to R4 as the topology has them).\n"
    "A value that fails the dialog's checks ends with its message and status 1.",
    run,
};
