// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The step attenuator window's tables as models over the core's records:
// the chosen sections, every state, and the power of every part. Each cell
// gives its number under Qt::UserRole, by which the views sort.

#include "steps/stepexport.h"

#include <QAbstractTableModel>

#include <optional>

class StepsModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum class Kind { Sections, States, Power };

    explicit StepsModel(Kind kind, QObject *parent = nullptr);

    // The design shown (and its power in the order shown), or none.
    void setDesign(const std::optional<StepDesign> &design, const std::optional<StepPower> &power);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The state of a row of the states table.
    std::optional<std::uint32_t> stateMask(int row) const;

private:
    struct PartRow
    {
        std::size_t section;
        int resistor;
        int part;
        int line; // 0, or 1 and 2 for the two lines' parts of a balanced position
    };

    Kind m_kind;
    std::optional<StepDesign> m_design;
    std::optional<StepPower> m_power;
    std::vector<PartRow> m_parts;
};
