// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "steps/stepexport.h"

#include "network/typenames.h"
#include "value/dataformats.h"
#include "value/valuetext.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <numeric>

namespace {

// A number in a column of `width` characters with `decimals` decimals,
// rounded; a number too wide widens its column rather than lose digits.
QString column(double value, int width, int decimals)
{
    const int integerWidth = std::max(1, width - (decimals > 0 ? decimals + 1 : 0));
    std::u16string text;
    appendColumn(text, generalValue(value), integerWidth, decimals);
    return QString::fromStdU16String(text).rightJustified(width);
}

QString returnLossColumn(const std::optional<double> &db, int width)
{
    return db ? column(*db, width, 2) : QStringLiteral("inf").rightJustified(width);
}

QJsonValue optionalNumber(const std::optional<double> &value)
{
    return value ? QJsonValue(*value) : QJsonValue();
}

QString resistorName(int i)
{
    return QStringLiteral("R%1").arg(i + 1);
}

QString sharePercent(double share)
{
    return column(share * 100, 7, 1) + u'%';
}

QJsonObject powerJson(const StepDesign &design, const StepPower &power)
{
    QJsonArray order;
    for (std::size_t s : power.order)
        order.append(design.nominalDb[s]);
    QJsonArray parts;
    for (const SectionPower &sp : power.sections) {
        const SectionChoice &section = design.sections[sp.section];
        for (int i = 0; i < sp.figures.count; ++i) {
            const ResistorParts &r = section.pad.r[std::size_t(i)];
            for (int k = 0; k < r.count(); ++k) {
                const ResistorPower &p = sp.figures.parts[std::size_t(i)][std::size_t(k)];
                parts.append(QJsonObject{{QStringLiteral("section_db"), design.nominalDb[sp.section]},
                                         {QStringLiteral("resistor"), resistorName(i)},
                                         {QStringLiteral("part"), k + 1},
                                         {QStringLiteral("ohms"), r.ohms[std::size_t(k)]},
                                         {QStringLiteral("voltage"), p.voltage},
                                         {QStringLiteral("current"), p.current},
                                         {QStringLiteral("power"), p.power},
                                         {QStringLiteral("share"), p.share}});
            }
        }
    }
    return {{QStringLiteral("order_db"), order},
            {QStringLiteral("worst_share"), power.worstShare},
            {QStringLiteral("parts"), parts}};
}

void appendPowerText(QString &text, const StepDesign &design, const StepPower &power)
{
    text += QStringLiteral("  section  resistor  part        ohms    voltage V      power W    share\n");
    for (const SectionPower &sp : power.sections) {
        const SectionChoice &section = design.sections[sp.section];
        for (int i = 0; i < sp.figures.count; ++i) {
            const ResistorParts &r = section.pad.r[std::size_t(i)];
            for (int k = 0; k < r.count(); ++k) {
                const ResistorPower &p = sp.figures.parts[std::size_t(i)][std::size_t(k)];
                text += QStringLiteral("  %1  %2  %3 %4 %5 %6 %7\n")
                            .arg(column(design.nominalDb[sp.section], 7, 2), resistorName(i).rightJustified(8),
                                 QString::number(k + 1).rightJustified(4), column(r.ohms[std::size_t(k)], 11, 3),
                                 column(p.voltage, 12, 6), column(p.power, 12, 6), sharePercent(p.share));
            }
        }
    }
}

} // namespace

QString stepNumberText(double value, int decimals)
{
    return column(value, 1, decimals).trimmed();
}

QString stateSectionsText(const StepDesign &design, std::uint32_t mask)
{
    QStringList in;
    for (std::size_t i = 0; i < design.nominalDb.size(); ++i) {
        if ((mask >> i) & 1U)
            in << NumberText(design.nominalDb[i]);
    }
    return in.isEmpty() ? QStringLiteral("0") : in.join(u'+');
}

QString orderText(const StepDesign &design, const std::vector<std::size_t> &order)
{
    QStringList names;
    for (std::size_t s : order)
        names << NumberText(design.nominalDb[s]);
    return names.join(QStringLiteral(", "));
}

FigureResult<StepPowerReport> stepPowerReport(const StepRequest &request, const StepDesign &design,
                                              const InputLevel &level, const PowerRating &rating)
{
    std::vector<std::size_t> given(design.sections.size());
    std::iota(given.begin(), given.end(), std::size_t(0));
    const auto inGiven = stepPower(request, design, given, level, rating);
    if (!inGiven)
        return {std::nullopt, inGiven.reason};
    const auto best = bestPowerOrder(request, design, level, rating);
    if (!best)
        return {std::nullopt, best.reason};
    std::vector<std::size_t> rising = given;
    std::stable_sort(rising.begin(), rising.end(),
                     [&design](std::size_t a, std::size_t b) { return design.nominalDb[a] < design.nominalDb[b]; });
    const auto inRising = stepPower(request, design, rising, level, rating);
    if (!inRising)
        return {std::nullopt, inRising.reason};
    StepPowerReport report{*inGiven, *best, inRising->worstShare <= best->worstShare};
    return {report, {}};
}

QString stepText(const StepRequest &request, const StepDesign &design, const StepHeading &heading,
                 const std::optional<StepPowerReport> &power)
{
    QString text = QStringLiteral("step attenuator: %1 sections, %2, %3 ohms, %4\n")
                       .arg(design.sections.size())
                       .arg(typeName(request.type), NumberText(request.z), heading.seriesText);
    text += QStringLiteral("\nsections\n  nominal dB      built dB     error dB  resistors\n");
    for (std::size_t i = 0; i < design.sections.size(); ++i) {
        const SectionChoice &s = design.sections[i];
        QStringList resistors;
        for (int r = 0; r < s.texts.size(); ++r)
            resistors << QStringLiteral("%1 %2").arg(resistorName(r), s.texts[r]);
        text += QStringLiteral("  %1  %2  %3  %4\n")
                    .arg(column(design.nominalDb[i], 10, 2), column(s.db, 12, 6), column(s.errorDb, 11, 6),
                         resistors.join(QStringLiteral(", ")));
    }
    text += QStringLiteral(
        "\nstates (mask: bit i set when section i is in)\n"
        "  mask  sections           nominal dB      built dB     error dB     Zin ohms  return loss dB\n");
    for (std::size_t k = 0; k < design.states.size(); ++k) {
        const StepState &s = design.states[k];
        text += QStringLiteral("%1%2  %3  %4  %5  %6  %7  %8\n")
                    .arg(k == design.worst ? QStringLiteral("* ") : QStringLiteral("  "))
                    .arg(QString::number(s.mask).rightJustified(4), stateSectionsText(design, s.mask).leftJustified(17),
                         column(s.nominalDb, 10, 2), column(s.db, 12, 6), column(s.errorDb, 11, 6),
                         column(s.zin, 11, 4), returnLossColumn(s.returnLossDb, 14));
    }
    const StepState &worst = design.states[design.worst];
    text += QStringLiteral("\nworst error          %1 dB in state %2 (%3 dB)\n")
                .arg(stepNumberText(worst.errorDb, 6))
                .arg(worst.mask)
                .arg(stateSectionsText(design, worst.mask));
    text += QStringLiteral("each section's best %1 dB worst error (%2 choices computed)\n")
                .arg(stepNumberText(design.bestEachWorstErrorDb, 6).rightJustified(9))
                .arg(design.choicesTried);
    if (design.worstReturnLossDb)
        text += QStringLiteral("worst return loss    %1 dB in state %2\n")
                    .arg(stepNumberText(*design.worstReturnLossDb, 2))
                    .arg(design.states[design.worstReturnLossState].mask);
    else
        text += QStringLiteral("worst return loss    inf (every state matched)\n");
    if (power) {
        text += QStringLiteral("\npower at %1, all sections in, order %2 dB: worst part at %3 of its rating\n")
                    .arg(heading.levelText, orderText(design, power->given.order),
                         sharePercent(power->given.worstShare).trimmed());
        appendPowerText(text, design, power->given);
        text += QStringLiteral("best order %1 dB: worst part at %2 of its rating; rising attenuation first is %3\n")
                    .arg(orderText(design, power->best.order), sharePercent(power->best.worstShare).trimmed(),
                         power->risingIsBest ? QStringLiteral("the best") : QStringLiteral("not the best"));
    }
    return text;
}

QByteArray stepJson(const StepRequest &request, const StepDesign &design, const StepHeading &heading,
                    const std::optional<StepPowerReport> &power)
{
    QJsonArray sections;
    for (std::size_t i = 0; i < design.sections.size(); ++i) {
        const SectionChoice &s = design.sections[i];
        QJsonArray resistors;
        for (int r = 0; r < s.texts.size(); ++r) {
            const ResistorParts &parts = s.pad.r[std::size_t(r)];
            QJsonArray partOhms;
            for (int k = 0; k < parts.count(); ++k)
                partOhms.append(parts.ohms[std::size_t(k)]);
            resistors.append(QJsonObject{{QStringLiteral("name"), resistorName(r)},
                                         {QStringLiteral("ohms"), parts.value()},
                                         {QStringLiteral("text"), s.texts[r]},
                                         {QStringLiteral("parts"), partOhms}});
        }
        sections.append(QJsonObject{{QStringLiteral("nominal_db"), design.nominalDb[i]},
                                    {QStringLiteral("db"), s.db},
                                    {QStringLiteral("error_db"), s.errorDb},
                                    {QStringLiteral("switch_ohms"), request.switchOhmsOf(i)},
                                    {QStringLiteral("resistors"), resistors}});
    }
    QJsonArray states;
    for (const StepState &s : design.states) {
        states.append(QJsonObject{{QStringLiteral("mask"), qint64(s.mask)},
                                  {QStringLiteral("nominal_db"), s.nominalDb},
                                  {QStringLiteral("db"), s.db},
                                  {QStringLiteral("error_db"), s.errorDb},
                                  {QStringLiteral("zin"), s.zin},
                                  {QStringLiteral("return_loss_db"), optionalNumber(s.returnLossDb)}});
    }
    QJsonObject json{{QStringLiteral("type"), typeName(request.type)},
                     {QStringLiteral("z"), request.z},
                     {QStringLiteral("series"), heading.seriesText},
                     {QStringLiteral("sections"), sections},
                     {QStringLiteral("states"), states},
                     {QStringLiteral("worst_error_db"), design.worstErrorDb()},
                     {QStringLiteral("worst_mask"), qint64(design.states[design.worst].mask)},
                     {QStringLiteral("worst_return_loss_db"), optionalNumber(design.worstReturnLossDb)},
                     {QStringLiteral("best_each_worst_error_db"), design.bestEachWorstErrorDb},
                     {QStringLiteral("choices_computed"), design.choicesTried}};
    if (power) {
        QJsonObject p = powerJson(design, power->given);
        p.insert(QStringLiteral("level"), heading.levelText);
        p.insert(QStringLiteral("best"), powerJson(design, power->best));
        p.insert(QStringLiteral("rising_is_best"), power->risingIsBest);
        json.insert(QStringLiteral("power"), p);
    }
    return jsonText(json);
}

QString stepStatesCsv(const StepDesign &design)
{
    QString csv = csvRecord({QStringLiteral("mask"), QStringLiteral("sections"), QStringLiteral("nominal_db"),
                             QStringLiteral("db"), QStringLiteral("error_db"), QStringLiteral("zin"),
                             QStringLiteral("return_loss_db")});
    for (const StepState &s : design.states) {
        csv += csvRecord({QString::number(s.mask), stateSectionsText(design, s.mask), csvNumber(s.nominalDb),
                          csvNumber(s.db), csvNumber(s.errorDb), csvNumber(s.zin),
                          s.returnLossDb ? csvNumber(*s.returnLossDb) : QString()});
    }
    return csv;
}
