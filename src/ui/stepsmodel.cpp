// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "ui/stepsmodel.h"

#include "text/figuretext.h"
#include "value/valuetext.h"

#include <QBrush>
#include <QColor>
#include <QFont>

namespace {

// Feeds one of three read-only tables about a step attenuator to Qt views; the kind given at
// construction picks the headers, the row source and the cell layout. setDesign copies in the
// design and its power figures and flattens the latter into one row per physical part, all inside
// a model reset. From then on rowCount sets the bounds, and data looks figures up by index in the
// stored copies, so the part rows must be rebuilt whenever either copy changes. Column numbers tie
// the header arrays to the branches of data, so a column added or moved has to change in both.
constexpr const char *kSectionHeaders[] = {
    QT_TRANSLATE_NOOP("StepsModel", "公称(dB)"), QT_TRANSLATE_NOOP("StepsModel", "減衰(dB)"),
    QT_TRANSLATE_NOOP("StepsModel", "誤差(dB)"), QT_TRANSLATE_NOOP("StepsModel", "抵抗値")};
// QT_TRANSLATE_NOOP only marks the text for translation; headerData looks it up through tr. The
// context named here has to stay the class name, or that lookup finds nothing.
constexpr const char *kStateHeaders[] = {QT_TRANSLATE_NOOP("StepsModel", "状態"),
                                         QT_TRANSLATE_NOOP("StepsModel", "入る区間(dB)"),
                                         QT_TRANSLATE_NOOP("StepsModel", "公称(dB)"),
                                         QT_TRANSLATE_NOOP("StepsModel", "減衰(dB)"),
                                         QT_TRANSLATE_NOOP("StepsModel", "誤差(dB)"),
                                         QT_TRANSLATE_NOOP("StepsModel", "Zin(Ω)"),
                                         QT_TRANSLATE_NOOP("StepsModel", "リターンロス(dB)")};
constexpr const char *kPowerHeaders[] = {
    QT_TRANSLATE_NOOP("StepsModel", "区間(dB)"), QT_TRANSLATE_NOOP("StepsModel", "抵抗"),
    QT_TRANSLATE_NOOP("StepsModel", "部品"),     QT_TRANSLATE_NOOP("StepsModel", "抵抗値(Ω)"),
    QT_TRANSLATE_NOOP("StepsModel", "電圧(V)"),  QT_TRANSLATE_NOOP("StepsModel", "電力(W)"),
    QT_TRANSLATE_NOOP("StepsModel", "定格比(%)")};

} // namespace

// Until setDesign delivers a design the table has its columns but no rows.
StepsModel::StepsModel(Kind kind, QObject *parent) : QAbstractTableModel(parent), m_kind(kind) {}

// Power without a design, or a design without power, leaves the part list empty, so the power
// table then has no rows while the other two still follow the design.
void StepsModel::setDesign(const std::optional<StepDesign> &design, const std::optional<StepPower> &power)
{
    // The copies and the part list change together between begin and end, so that no view reads
    // old row numbers against new data.
    beginResetModel();
    m_design = design;
    m_power = power;
    m_parts.clear();
    if (m_design && m_power) {
        for (std::size_t k = 0; k < m_power->sections.size(); ++k) {
            // k counts in the order of the power figures, while sp.section is the index of the
            // same section in the design. The two can differ, and the part row keeps k.
            const SectionPower &sp = m_power->sections[k];
            // Every physical part: a position split between the lines of a
            // balanced section has its rows once per line, as the details
            // window lists them, each line's part taking the same figures.
            const Pad &pad = m_design->sections[sp.section].pad;
            for (int i = 0; i < sp.figures.count; ++i) {
                const int lines = lineCount(pad.type, pad.form, i);
                for (int line = lines > 1 ? 1 : 0; line <= (lines > 1 ? lines : 0); ++line) {
                    for (int p = 0; p < pad.r[std::size_t(i)].count(); ++p)
                        m_parts.push_back({k, i, p, line});
                }
            }
        }
    }
    endResetModel();
}

int StepsModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent asks for the children of a cell, and a flat table has none.
    if (parent.isValid() || !m_design)
        return 0;
    switch (m_kind) {
    case Kind::Sections:
        return int(m_design->sections.size());
    case Kind::States:
        return int(m_design->states.size());
    case Kind::Power:
        return int(m_parts.size());
    }
    return 0;
}

// Does not depend on a design, so the headers stay up over an empty table.
int StepsModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    switch (m_kind) {
    case Kind::Sections:
        return int(std::size(kSectionHeaders));
    case Kind::States:
        return int(std::size(kStateHeaders));
    case Kind::Power:
        return int(std::size(kPowerHeaders));
    }
    return 0;
}

QVariant StepsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount())
        return {};
    const char *const *headers = m_kind == Kind::Sections ? kSectionHeaders
                                 : m_kind == Kind::States ? kStateHeaders
                                                          : kPowerHeaders;
    // Translated at each request, so the text follows the translator installed at that moment.
    return tr(headers[section]);
}

// The row counts in the model's own order, that of the design's states; a row taken from a sorted
// view has to be mapped back first.
std::optional<std::uint32_t> StepsModel::stateMask(int row) const
{
    if (m_kind != Kind::States || !m_design || row < 0 || row >= rowCount())
        return std::nullopt;
    return m_design->states[std::size_t(row)].mask;
}

QVariant StepsModel::data(const QModelIndex &index, int role) const
{
    // The row check also covers the power table's use of m_power: part rows exist only when both
    // the design and the power are set.
    if (!m_design || !index.isValid() || index.row() >= rowCount())
        return {};
    const int column = index.column();
    const auto row = std::size_t(index.row());
    if (role == Qt::TextAlignmentRole) {
        // Numbers to the right, the list of resistors as text.
        const bool text = m_kind == Kind::Sections && column == 3;
        return QVariant((text ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter);
    }
    switch (m_kind) {
    case Kind::Sections: {
        const SectionChoice &s = m_design->sections[row];
        // nominalDb runs parallel to sections, so one row number serves both. The array ends at
        // column 2, which is why column 3 must return before it is indexed.
        const double numbers[] = {m_design->nominalDb[row], s.db, s.errorDb};
        if (column == 3) {
            QStringList resistors;
            for (int r = 0; r < s.texts.size(); ++r) {
                // A position split between the lines: the text is each line's
                // part, named as the picture names it.
                const QString name = QStringLiteral("R%1").arg(r + 1);
                // Gives entries such as "R1 (各線) " followed by the value for a split position, and
                // plain "R2 " followed by the value otherwise.
                resistors << QStringLiteral("%1 %2").arg(
                    lineCount(s.pad.type, s.pad.form, r) > 1 ? tr("%1 (各線)").arg(name) : name, s.texts[r]);
            }
            if (role == Qt::DisplayRole || role == Qt::UserRole)
                return resistors.join(QStringLiteral(", "));
            return {};
        }
        if (role == Qt::UserRole)
            return numbers[column];
        if (role == Qt::DisplayRole)
            return figureText(numbers[column], FigureUnit::Decibel);
        return {};
    }
    case Kind::States: {
        const StepState &s = m_design->states[row];
        // The worst state is found by its index, so the rows must stay in the order of the
        // design's states.
        const bool worst = row == m_design->worst;
        if (role == Qt::FontRole && worst) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        if (role == Qt::BackgroundRole && worst)
            return QBrush(QColor(255, 221, 221));
        if (role == Qt::ToolTipRole && worst)
            return tr("最大誤差の状態");
        switch (column) {
        case 0:
            // The sort value stays a number although the worst state displays as "* 5". A qint64
            // holds the whole range of the 32-bit mask without turning negative.
            if (role == Qt::UserRole)
                return qint64(s.mask);
            if (role == Qt::DisplayRole)
                return worst ? QStringLiteral("* %1").arg(s.mask) : QString::number(s.mask);
            return {};
        case 1:
            if (role == Qt::UserRole || role == Qt::DisplayRole)
                return stateSectionsText(*m_design, s.mask);
            return {};
        case 6:
            // A state without a return loss counts as infinite, so it sorts beyond all finite
            // values.
            if (role == Qt::UserRole)
                return s.returnLossDb ? *s.returnLossDb : HUGE_VAL;
            if (role == Qt::DisplayRole)
                return figureText(s.returnLossDb ? *s.returnLossDb : HUGE_VAL, FigureUnit::Decibel);
            return {};
        default: {
            // The two leading zeros stand in for columns 0 and 1, handled above, so that column 2
            // reads nominalDb and column 5 reads zin.
            const double numbers[] = {0, 0, s.nominalDb, s.db, s.errorDb, s.zin};
            if (role == Qt::UserRole)
                return numbers[column];
            if (role == Qt::DisplayRole)
                return figureText(numbers[column], column == 5 ? FigureUnit::Ohm : FigureUnit::Decibel);
            return {};
        }
        }
    }
    case Kind::Power: {
        const PartRow &p = m_parts[row];
        // Two steps of lookup: p.section finds the power record, whose own section index then
        // finds the pad in the design. Using p.section on the design directly would show another
        // section's resistor when the orders differ.
        const SectionPower &sp = m_power->sections[p.section];
        const ResistorParts &parts = m_design->sections[sp.section].pad.r[std::size_t(p.resistor)];
        const ResistorPower &power = sp.figures.parts[std::size_t(p.resistor)][std::size_t(p.part)];
        // The line is left out of the comparison, so at a split position the rows of both lines
        // turn bold. worstSection is compared with the place in the power order, not the design's
        // index.
        const bool worst =
            p.section == m_power->worstSection && p.resistor == m_power->worstResistor && p.part == m_power->worstPart;
        if (role == Qt::FontRole && worst) {
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        switch (column) {
        case 0:
            if (role == Qt::UserRole)
                return m_design->nominalDb[sp.section];
            if (role == Qt::DisplayRole)
                return figureText(m_design->nominalDb[sp.section], FigureUnit::Decibel);
            return {};
        case 1:
            if (role == Qt::UserRole || role == Qt::DisplayRole)
                return p.line > 0 ? QStringLiteral("R%1.%2").arg(p.resistor + 1).arg(p.line)
                                  : QStringLiteral("R%1").arg(p.resistor + 1);
            return {};
        case 2:
            if (role == Qt::UserRole || role == Qt::DisplayRole)
                return p.part + 1;
            return {};
        default: {
            // Zeros fill columns 0 to 2, answered above. The share is a fraction, so 0.25 becomes
            // 25 for the percent column.
            const double numbers[] = {
                0, 0, 0, parts.ohms[std::size_t(p.part)], power.voltage, power.power, power.share * 100};
            if (role == Qt::UserRole)
                return numbers[column];
            if (role == Qt::DisplayRole)
                return figureText(numbers[column], column == 3   ? FigureUnit::Ohm
                                                  : column == 4 ? FigureUnit::Volt
                                                  : column == 5 ? FigureUnit::Watt
                                                                : FigureUnit::Percent);
            return {};
        }
        }
    }
    }
    return {};
}
