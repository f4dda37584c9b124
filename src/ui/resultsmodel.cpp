// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "ui/resultsmodel.h"

#include "text/figuretext.h"
#include "ui/topologypictures.h"

namespace {

// Enough for many screens of rows; past it the remembered figures start
// afresh rather than grow with every row scrolled past.
constexpr qsizetype kFiguresKept = 100000;

} // namespace

ResultsModel::ResultsModel(QObject *parent) : QAbstractTableModel(parent) {}

// The level and the tolerance outlive the job; the remembered figures do not, because their keys
// are candidate positions, which belong to one job's results.
void ResultsModel::setResults(std::shared_ptr<const JobResults> results)
{
    beginResetModel();
    m_table = ResultTable(std::move(results));
    m_figures.clear();
    endResetModel();
}

// A filter can change any row, so views get a full reset and persistent indexes do not survive it.
// The remembered figures stay valid: they are keyed by pair, not by row.
void ResultsModel::setFilter(ResultFilter filter)
{
    beginResetModel();
    m_table.setFilter(std::move(filter));
    endResetModel();
}

void ResultsModel::setFigureInputs(const InputLevel &level, double tolerancePercent)
{
    m_level = level;
    m_tolerance = tolerancePercent;
    // Each remembered entry was worked out with the old level and tolerance, so all must go before
    // the views ask again.
    m_figures.clear();
    // Only the columns from power to loss range depend on these inputs, so a narrow dataChanged
    // keeps selection and scroll position, which a reset would lose. With no rows there is no last
    // index to name.
    if (rowCount() > 0)
        emit dataChanged(index(0, int(ResultColumn::Power)), index(rowCount() - 1, int(ResultColumn::LossRange)));
}

int ResultsModel::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : int(m_table.rowCount());
}

int ResultsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : kResultColumnCount;
}

RowFigures ResultsModel::figures(int row) const
{
    return figuresOfFiling(m_table.filingOfRow(std::size_t(row)));
}

// Returns a copy rather than a reference, since a later call may clear or rehash the remembered
// figures.
RowFigures ResultsModel::figuresOfFiling(std::uint32_t filing) const
{
    const Hit &hit = m_table.hitOfFiling(filing);
    // R1's position takes the high 32 bits and the second resistor's the low 32: positions 2 and 5
    // give 2 * 2^32 + 5 = 8589934597. The casts to 32 bits keep one half from spilling into the
    // other.
    const quint64 key = (quint64(std::uint32_t(hit.r1Pos)) << 32) | std::uint32_t(hit.rxPos);
    const auto found = m_figures.constFind(key);
    if (found != m_figures.constEnd())
        return *found;
    // Emptied before the insertion, so the hash never holds more than kFiguresKept entries.
    if (m_figures.size() >= kFiguresKept)
        m_figures.clear();
    return *m_figures.insert(key, m_table.figures(filing, m_level, m_tolerance));
}

QStringList ResultsModel::exportColumnNames()
{
    return {QStringLiteral("z_deviation"), QStringLiteral("max_power_w"), QStringLiteral("max_power_resistor"),
            QStringLiteral("loss_low_db"), QStringLiteral("loss_high_db")};
}

// The values stand in the order of exportColumnNames, and the two lists must change together. A
// figure that could not be worked out becomes a JSON null, so the columns after it keep their
// places. The resistor's index counts from 0: index 0 is exported as "R1".
QJsonArray ResultsModel::exportValues(std::uint32_t filing) const
{
    const RowFigures f = figuresOfFiling(filing);
    const auto number = [](const std::optional<double> &v) { return v ? QJsonValue(*v) : QJsonValue(); };
    return {m_table.valueOfFiling(filing, ResultColumn::ZDeviation), number(f.maxPower),
            f.maxPower ? QJsonValue(QStringLiteral("R%1").arg(f.maxPowerResistor + 1)) : QJsonValue(),
            number(f.lossRange ? std::optional(f.lossRange->low) : std::nullopt),
            number(f.lossRange ? std::optional(f.lossRange->high) : std::nullopt)};
}

bool ResultsModel::writeRecords(RecordFormat format, const RecordSummary &summary, bool allRows,
                                const ByteSink &out) const
{
    // Without a job there is no report input to write from; this check also covers the dereference
    // of the results at the end.
    if (!m_table.results())
        return false;
    // The filing being written gives the added columns their values.
    std::uint32_t filing = 0;
    // The source sets `filing` before it hands over each record, and the added columns read it
    // back through the same reference. The values of a record must therefore be asked for before
    // the source moves to the next one.
    const RecordSource rows = [this, &filing, allRows](const RecordVisitor &visit) {
        // With allRows the counter is itself the filing's number, so sorting and filters have no
        // effect; otherwise it is a row that the table maps to its filing.
        const std::size_t count = allRows ? m_table.filingCount() : m_table.rowCount();
        for (std::size_t k = 0; k < count; ++k) {
            filing = allRows ? std::uint32_t(k) : m_table.filingOfRow(k);
            // A visitor that returns false ends the walk, and the source passes the failure on.
            if (!visit(m_table.recordOfFiling(filing)))
                return false;
        }
        return true;
    };
    const RecordColumns added{exportColumnNames(),
                              [this, &filing](const ReportRecord &) { return exportValues(filing); }};
    return writeSearchRecords(format, m_table.results()->reportInput(), summary, out, rows, added);
}

QString ResultsModel::cellText(int row, int column) const
{
    const auto c = ResultColumn(column);
    // The table formats its own value columns; only the remaining two, power and loss range, go on
    // to the figures, which cost more to work out.
    if (isValueColumn(c))
        return m_table.text(std::size_t(row), c);
    const RowFigures f = figures(row);
    if (c == ResultColumn::Power) {
        if (!f.maxPower)
            return {};
        const QString watts = figureText(*f.maxPower, FigureUnit::Watt);
        // Each line's part of a split position takes that power: both named,
        // as the details' rows name them.
        const int lines = lineCount(m_table.results()->attType, m_table.results()->form, f.maxPowerResistor);
        if (lines < 2)
            return tr("%1 (R%2)").arg(watts).arg(f.maxPowerResistor + 1);
        // Resistor index 0 on two lines reads "R1.1, R1.2".
        QStringList parts;
        for (int line = 0; line < lines; ++line)
            parts << QStringLiteral("R%1.%2").arg(f.maxPowerResistor + 1).arg(line + 1);
        return tr("%1 (%2)").arg(watts, parts.join(QStringLiteral(", ")));
    }
    if (!f.lossRange)
        return {};
    return tr("%1 ～ %2")
        .arg(figureText(f.lossRange->low, FigureUnit::Decibel), figureText(f.lossRange->high, FigureUnit::Decibel));
}

QVariant ResultsModel::data(const QModelIndex &index, int role) const
{
    // A view may still ask with an index from before the table shrank; such a row must not reach
    // the table, which is looked up by position.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return cellText(index.row(), index.column());
    case Qt::TextAlignmentRole: {
        const auto c = ResultColumn(index.column());
        const bool text = c == ResultColumn::R1 || c == ResultColumn::Second || c == ResultColumn::LossRange;
        return QVariant::fromValue(Qt::AlignVCenter | (text ? Qt::AlignLeft : Qt::AlignRight));
    }
    // The figures' columns explain themselves with the reason kept in the row's figures; value
    // columns have no tip.
    case Qt::ToolTipRole:
        if (!isValueColumn(ResultColumn(index.column())))
            return figures(index.row()).reason;
        return {};
    default:
        return {};
    }
}

QStringList ResultsModel::headerTexts() const
{
    // Before the first job there is no topology to name the second resistor after, so a general
    // title stands in.
    const std::shared_ptr<const JobResults> &job = m_table.results();
    QString first = tr("R1");
    QString second = job ? QString::fromUtf16(topology(job->attType).secondFreeName) : tr("第2抵抗");
    if (job && job->form == PadForm::Balanced) {
        // Each line's part where the position is split: "R1 (各線)".
        first = positionName(job->attType, job->form, 0);
        second = positionName(job->attType, job->form, secondFreePosition(job->attType));
    }
    // One text for each ResultColumn in its order, because headerData picks a text by the
    // section's number.
    return {tr("目標(dB)"), first,           second,         tr("Zin(Ω)"),   tr("Zout(Ω)"),
            tr("減衰(dB)"), tr("dB偏差(%)"), tr("Z偏差(%)"), tr("最大電力"), tr("減衰範囲")};
}

QVariant ResultsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < kResultColumnCount)
        return headerTexts().at(section);
    if (orientation == Qt::Horizontal && role == Qt::ToolTipRole) {
        switch (ResultColumn(section)) {
        case ResultColumn::DbDeviation:
            return tr("結果ファイルの偏差: 目標に対する百分率 (減衰が目標より小さいと正)");
        case ResultColumn::ZDeviation:
            return tr("入力Ｚと出力Ｚのうち目標Ｚから遠い方の偏差 (目標Ｚに対する百分率)");
        case ResultColumn::Power:
            return tr("指定の入力レベルで最も大きい抵抗の電力 (並べ替えはできません)");
        case ResultColumn::LossRange:
            return tr("各抵抗が指定の許容差内にあるときの減衰の最悪値の範囲 (並べ替えはできません)");
        default:
            break;
        }
    }
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return {};
}

// Qt prescribes the sequence: announce the change, collect the persistent indexes, reorder, move
// the indexes, then report the change.
void ResultsModel::sort(int column, Qt::SortOrder order)
{
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<std::uint32_t> filings;
    filings.reserve(std::size_t(before.size()));
    // Row numbers lose their meaning once the table is sorted, so each index is tied to its filing
    // beforehand.
    for (const QModelIndex &i : before)
        filings.push_back(m_table.filingOfRow(std::size_t(i.row())));
    const auto c = ResultColumn(column);
    // A figures' column or a column outside the table passes nullopt, which restores the report's
    // order. The range is tested first, so isValueColumn sees only real columns.
    m_table.sort(column >= 0 && column < kResultColumnCount && isValueColumn(c) ? std::optional(c) : std::nullopt,
                 order == Qt::DescendingOrder);
    // The selection and the current row follow their filings: one pass over
    // the rows looks up the few filings that persistent indexes hold.
    QHash<std::uint32_t, int> rowOf;
    // -1 stands for "not found yet"; several indexes in one row share a single entry.
    for (const std::uint32_t filing : filings)
        rowOf.insert(filing, -1);
    if (!rowOf.isEmpty()) {
        for (std::size_t r = 0; r < m_table.rowCount(); ++r) {
            const auto found = rowOf.find(m_table.filingOfRow(r));
            if (found != rowOf.end())
                *found = int(r);
        }
    }
    // Must match `before` entry by entry. If the filing of row 0 now stands in row 12, its index
    // becomes row 12 in the same column; one without a row becomes invalid.
    QModelIndexList after;
    for (qsizetype k = 0; k < before.size(); ++k) {
        const int row = rowOf.value(filings[std::size_t(k)], -1);
        after << (row >= 0 ? index(row, before[k].column()) : QModelIndex());
    }
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
