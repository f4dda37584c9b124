// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "steps/stepexport.h"

#include "network/typenames.h"
#include "text/figuretext.h"
#include "value/dataformats.h"
#include "value/valuetext.h"

#include <QJsonArray>
#include <QJsonObject>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// Turns a finished step design into an aligned text, JSON, CSV and the parts of a board. The
// design's figures arrive computed; the writers look them up by section, state and resistor index
// and format them. The power figures are made beforehand by stepPowerReport and passed as an
// optional to both the text and the JSON, which leave their power part out when it is empty. The
// text and the CSV name a state through the same mask reader, so its sections read alike in both.
// Nothing is kept between calls.
QString returnLossText(const std::optional<double> &db)
{
    return figureText(db ? *db : HUGE_VAL, FigureUnit::Decibel);
}

// Columns of figures, each as wide as its widest text or its heading,
// right-aligned, except those marked left (names and lists). A row's leading
// mark ("* " for the worst state) stands before the first column.
struct TextTable {
    QStringList headings;
    // One flag per heading: the cells' column number indexes this without a check, so a table with
    // a new column needs a new flag too.
    std::vector<bool> left;
    // Runs parallel to rows, one mark for each row. A mark has to be two characters wide, as the
    // heading line starts with two spaces and the columns would shift against it otherwise.
    std::vector<QString> marks;
    std::vector<QStringList> rows;

    QString text() const
    {
        // Widths are counted in characters and sized by the headings, so a row may have fewer
        // cells than there are headings but not more. With the heading "error" (5) and a cell
        // "0.01 dB" (7) the column becomes 7 wide.
        std::vector<qsizetype> widths(std::size_t(headings.size()));
        for (qsizetype c = 0; c < headings.size(); ++c)
            widths[std::size_t(c)] = headings[c].size();
        for (const QStringList &row : rows) {
            for (qsizetype c = 0; c < row.size(); ++c)
                widths[std::size_t(c)] = std::max(widths[std::size_t(c)], row[c].size());
        }
        // Formats the heading and the rows alike, so it can run only after the loop above has seen
        // every row and the widths are final.
        const auto line = [&](const QString &mark, const QStringList &cells) {
            QString out = mark;
            for (qsizetype c = 0; c < cells.size(); ++c) {
                if (c > 0)
                    out += QStringLiteral("  ");
                // A left-aligned cell at the end of a line is not padded, which keeps trailing
                // spaces out of the text. A right-aligned one gets its padding in front, so it
                // needs no such case.
                const bool last = c + 1 == cells.size();
                if (left[std::size_t(c)])
                    out += last ? cells[c] : cells[c].leftJustified(widths[std::size_t(c)]);
                else
                    out += cells[c].rightJustified(widths[std::size_t(c)]);
            }
            return out + u'\n';
        };
        QString out = line(QStringLiteral("  "), headings);
        for (std::size_t r = 0; r < rows.size(); ++r)
            out += line(marks[r], rows[r]);
        return out;
    }
};

QJsonValue optionalNumber(const std::optional<double> &value)
{
    // A default QJsonValue is null, so the key stays in the object and a program reading it can
    // tell "no figure" from a number.
    return value ? QJsonValue(*value) : QJsonValue();
}

QString resistorName(int i)
{
    // Positions count from 0 in the code and from 1 in the names: position 0 is "R1".
    return QStringLiteral("R%1").arg(i + 1);
}

// A resistor as the text tables name it: a position split between the
// lines of a balanced section says that the figures are each line's part's,
// as the analysis's text does.
QString resistorLabel(const Pad &pad, int i)
{
    return lineCount(pad.type, pad.form, i) > 1 ? resistorName(i) + QStringLiteral(" (each line)") : resistorName(i);
}

QString sharePercent(double share)
{
    // The share is a fraction of the rating: 0.5 gives "50 %", and a part loaded above its rating
    // shows more than 100 %.
    return figureText(share * 100, FigureUnit::Percent);
}

// Writes one order's figures. stepJson calls it twice, for the order given and for the best one,
// so both objects have the same keys.
QJsonObject powerJson(const StepDesign &design, const StepPower &power)
{
    QJsonArray order;
    // The order holds section indices; they are written as the sections' nominal attenuations, so
    // indices 2, 0 in a design of 1, 2 and 4 dB become 4, 1.
    for (std::size_t s : power.order)
        order.append(design.nominalDb[s]);
    QJsonArray parts;
    for (const SectionPower &sp : power.sections) {
        // sp.section is the index in the design, which need not be the place of sp in
        // power.sections. The pad and the nominal attenuation must both be looked up through it.
        const SectionChoice &section = design.sections[sp.section];
        for (int i = 0; i < sp.figures.count; ++i) {
            const ResistorParts &r = section.pad.r[std::size_t(i)];
            // The resistor's ohms and its power figures are parallel arrays by position i and part
            // k; r.count() limits k, so only parts the resistor has are read.
            for (int k = 0; k < r.count(); ++k) {
                const ResistorPower &p = sp.figures.parts[std::size_t(i)][std::size_t(k)];
                parts.append(QJsonObject{{QStringLiteral("section_db"), design.nominalDb[sp.section]},
                                         {QStringLiteral("resistor"), resistorName(i)},
                                         {QStringLiteral("part"), k + 1},
                                         {QStringLiteral("count"), lineCount(section.pad.type, section.pad.form, i)},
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

// The text counterpart of powerJson, with the same walk over sections, positions and parts. It
// leaves out the current, and says "(each line)" in the resistor's name where the JSON gives a
// count.
void appendPowerText(QString &text, const StepDesign &design, const StepPower &power)
{
    TextTable table{{QStringLiteral("section"), QStringLiteral("resistor"), QStringLiteral("part"),
                     QStringLiteral("ohms"), QStringLiteral("voltage"), QStringLiteral("power"),
                     QStringLiteral("share")},
                    {false, false, false, false, false, false, false},
                    {},
                    {}};
    for (const SectionPower &sp : power.sections) {
        const SectionChoice &section = design.sections[sp.section];
        for (int i = 0; i < sp.figures.count; ++i) {
            const ResistorParts &r = section.pad.r[std::size_t(i)];
            for (int k = 0; k < r.count(); ++k) {
                const ResistorPower &p = sp.figures.parts[std::size_t(i)][std::size_t(k)];
                // No part is singled out here, but the mark is still needed, as text() reads one
                // for each row.
                table.marks.push_back(QStringLiteral("  "));
                table.rows.push_back({figureText(design.nominalDb[sp.section], FigureUnit::Decibel),
                                      resistorLabel(section.pad, i), QString::number(k + 1),
                                      figureText(r.ohms[std::size_t(k)], FigureUnit::Ohm),
                                      figureText(p.voltage, FigureUnit::Volt), figureText(p.power, FigureUnit::Watt),
                                      sharePercent(p.share)});
            }
        }
    }
    text += table.text();
}

} // namespace

QString stateSectionsText(const StepDesign &design, std::uint32_t mask)
{
    QStringList in;
    for (std::size_t i = 0; i < design.nominalDb.size(); ++i) {
        // Bit i stands for section i, so the design may have at most 32 sections: a shift by 32 or
        // more is undefined for this type. With sections 1, 2, 4, 8 and 16 dB, mask 21 (binary
        // 10101) gives "1+4+16".
        if ((mask >> i) & 1U)
            in << NumberText(design.nominalDb[i]);
    }
    // With no bit set the join would be an empty text; "0" is also the nominal attenuation of that
    // state.
    return in.isEmpty() ? QStringLiteral("0") : in.join(u'+');
}

QString orderText(const StepDesign &design, const std::vector<std::size_t> &order)
{
    QStringList names;
    for (std::size_t s : order)
        names << NumberText(design.nominalDb[s]);
    return names.join(QStringLiteral(", "));
}

// Works out the power for the order given, the best order and the order of rising attenuation, in
// that sequence. The first one that fails ends the report, and its reason is passed on with no
// partial figures.
FigureResult<StepPowerReport> stepPowerReport(const StepRequest &request, const StepDesign &design,
                                              const InputLevel &level, const PowerRating &rating)
{
    std::vector<std::size_t> given(design.sections.size());
    // The order given is simply the indices 0, 1, 2 and so on, as the design lists its sections.
    std::iota(given.begin(), given.end(), std::size_t(0));
    const auto inGiven = stepPower(request, design, given, level, rating);
    if (!inGiven)
        return {std::nullopt, inGiven.reason};
    const auto best = bestPowerOrder(request, design, level, rating);
    if (!best)
        return {std::nullopt, best.reason};
    std::vector<std::size_t> rising = given;
    // The sort moves indices, not sections, so they still point into the design. Being stable, it
    // keeps sections of equal attenuation in the order given, which makes the result repeatable.
    std::stable_sort(rising.begin(), rising.end(),
                     [&design](std::size_t a, std::size_t b) { return design.nominalDb[a] < design.nominalDb[b]; });
    const auto inRising = stepPower(request, design, rising, level, rating);
    if (!inRising)
        return {std::nullopt, inRising.reason};
    // The worst shares are compared, not the orders: a rising order that differs from the best one
    // but loads its worst part no more still counts as best. Its own figures are then dropped.
    StepPowerReport report{*inGiven, *best, inRising->worstShare <= best->worstShare};
    return {report, {}};
}

QString stepText(const StepRequest &request, const StepDesign &design, const StepHeading &heading,
                 const std::optional<StepPowerReport> &power)
{
    // The number fills %1 first. The three texts then go in with a single arg call, which does not
    // search inserted text for place markers, so a "%" followed by a digit in the series text
    // stays as it is.
    QString text = QStringLiteral("step attenuator: %1 sections, %2, %3 ohms, %4\n")
                       .arg(design.sections.size())
                       .arg(typeName(request.type, request.form), NumberText(request.z), heading.seriesText);
    TextTable sections{{QStringLiteral("nominal"), QStringLiteral("built"), QStringLiteral("error"),
                        QStringLiteral("resistors")},
                       {false, false, false, true},
                       {},
                       {}};
    for (std::size_t i = 0; i < design.sections.size(); ++i) {
        const SectionChoice &s = design.sections[i];
        QStringList resistors;
        // The texts are matched to the pad's positions by index, so s.texts has to follow the
        // order of the pad's resistors.
        for (int r = 0; r < s.texts.size(); ++r)
            resistors << QStringLiteral("%1 %2").arg(resistorLabel(s.pad, r), s.texts[r]);
        sections.marks.push_back(QStringLiteral("  "));
        sections.rows.push_back({figureText(design.nominalDb[i], FigureUnit::Decibel),
                                 figureText(s.db, FigureUnit::Decibel), figureText(s.errorDb, FigureUnit::Decibel),
                                 resistors.join(QStringLiteral(", "))});
    }
    text += QStringLiteral("\nsections\n") + sections.text();
    TextTable states{{QStringLiteral("mask"), QStringLiteral("sections"), QStringLiteral("nominal"),
                      QStringLiteral("built"), QStringLiteral("error"), QStringLiteral("Zin"),
                      QStringLiteral("return loss")},
                     {false, true, false, false, false, false, false},
                     {},
                     {}};
    for (std::size_t k = 0; k < design.states.size(); ++k) {
        const StepState &s = design.states[k];
        // design.worst is an index into design.states, not a mask; the two agree only if the
        // states happen to be listed by mask.
        states.marks.push_back(k == design.worst ? QStringLiteral("* ") : QStringLiteral("  "));
        states.rows.push_back({QString::number(s.mask), stateSectionsText(design, s.mask),
                               figureText(s.nominalDb, FigureUnit::Decibel), figureText(s.db, FigureUnit::Decibel),
                               figureText(s.errorDb, FigureUnit::Decibel), figureText(s.zin, FigureUnit::Ohm),
                               returnLossText(s.returnLossDb)});
    }
    text += QStringLiteral("\nstates (mask: bit i set when section i is in)\n") + states.text();
    // Reads a state without a check, so the design must have at least one.
    const StepState &worst = design.states[design.worst];
    const QString worstText = figureText(worst.errorDb, FigureUnit::Decibel);
    text += QStringLiteral("\nworst error          %1 in state %2 (%3 dB)\n")
                .arg(worstText)
                .arg(worst.mask)
                .arg(stateSectionsText(design, worst.mask));
    // The labels of these summary lines are all 21 characters wide. The figure is padded to the
    // length of the one above so that they end in the same column: under "0.12 dB", "0.3 dB" gets
    // one space in front. A longer figure is not cut.
    text += QStringLiteral("each section's best  %1 worst error (%2 choices computed)\n")
                .arg(figureText(design.bestEachWorstErrorDb, FigureUnit::Decibel).rightJustified(worstText.size()))
                .arg(design.choicesTried);
    // worstReturnLossState is used as an index only when there is a worst return loss; without one
    // no state has a mismatch to name.
    if (design.worstReturnLossDb)
        text += QStringLiteral("worst return loss    %1 in state %2\n")
                    .arg(figureText(*design.worstReturnLossDb, FigureUnit::Decibel))
                    .arg(design.states[design.worstReturnLossState].mask);
    else
        text += QStringLiteral("worst return loss    inf (every state matched)\n");
    // Only the order given gets a table of its parts. The best order is summed up in one line with
    // its worst share, enough to compare the two.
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

// Gives the figures as unrounded numbers, unlike stepText, so a program need not parse units or
// prefixes. The resistor's text is included beside its ohms for display.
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
                                         {QStringLiteral("parts"), partOhms},
                                         {QStringLiteral("count"), lineCount(s.pad.type, s.pad.form, r)}});
        }
        sections.append(QJsonObject{{QStringLiteral("nominal_db"), design.nominalDb[i]},
                                    {QStringLiteral("db"), s.db},
                                    {QStringLiteral("error_db"), s.errorDb},
                                    {QStringLiteral("switch_ohms"), request.switchOhmsOf(i)},
                                    {QStringLiteral("resistors"), resistors}});
    }
    QJsonArray states;
    for (const StepState &s : design.states) {
        // QJsonValue has no constructor for an unsigned 32-bit number, and the call would be
        // ambiguous; qint64 holds every such mask without turning it negative.
        states.append(QJsonObject{{QStringLiteral("mask"), qint64(s.mask)},
                                  {QStringLiteral("nominal_db"), s.nominalDb},
                                  {QStringLiteral("db"), s.db},
                                  {QStringLiteral("error_db"), s.errorDb},
                                  {QStringLiteral("zin"), s.zin},
                                  {QStringLiteral("return_loss_db"), optionalNumber(s.returnLossDb)}});
    }
    QJsonObject json{{QStringLiteral("type"), typeName(request.type, request.form)},
                     {QStringLiteral("z"), request.z},
                     {QStringLiteral("series"), heading.seriesText},
                     {QStringLiteral("sections"), sections},
                     {QStringLiteral("states"), states},
                     {QStringLiteral("worst_error_db"), design.worstErrorDb()},
                     {QStringLiteral("worst_mask"), qint64(design.states[design.worst].mask)},
                     {QStringLiteral("worst_return_loss_db"), optionalNumber(design.worstReturnLossDb)},
                     {QStringLiteral("best_each_worst_error_db"), design.bestEachWorstErrorDb},
                     {QStringLiteral("choices_computed"), design.choicesTried}};
    // Without a report the "power" key is missing altogether, unlike an empty return loss, whose
    // key stays with a null.
    if (power) {
        QJsonObject p = powerJson(design, power->given);
        p.insert(QStringLiteral("level"), heading.levelText);
        p.insert(QStringLiteral("best"), powerJson(design, power->best));
        p.insert(QStringLiteral("rising_is_best"), power->risingIsBest);
        // insert stores a copy, so p has to be complete by now; anything added to it later would
        // not reach the output.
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
        // The cells must keep the order of the header record above. An empty return loss leaves an
        // empty field, so each record has the same number of fields.
        csv += csvRecord({QString::number(s.mask), stateSectionsText(design, s.mask), csvNumber(s.nominalDb),
                          csvNumber(s.db), csvNumber(s.errorDb), csvNumber(s.zin),
                          s.returnLossDb ? csvNumber(*s.returnLossDb) : QString()});
    }
    return csv;
}

BoardParts stepBoardParts(const StepRequest &request, const StepDesign &design, const PartDetails &details)
{
    // Pads and comments are filled in step, one of each per section, so that a comment keeps the
    // index of its pad. The sections stay in the design's order, not the best order for power.
    std::vector<Pad> sections;
    QStringList comments;
    for (std::size_t i = 0; i < design.sections.size(); ++i) {
        sections.push_back(design.sections[i].pad);
        // The first arg replaces both places of %1: the second section at 2 dB reads "section 2: 2
        // dB, R2xx".
        comments << QStringLiteral("section %1: %2 dB, R%1xx").arg(i + 1).arg(NumberText(design.nominalDb[i]));
    }
    return chainBoardParts(sections, {request.z, request.z}, details, comments);
}
