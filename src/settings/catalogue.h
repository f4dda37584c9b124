// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The resistor series: column 0 the built-in E24 series, the others read from
// the series files named in section "resisters".

#include "settings/inidocument.h"
#include "value/valuetext.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

inline constexpr const char16_t *kDefaultSeriesName = u"E-24 (default)";
inline constexpr double kEmptyCell = -1.0;

// What reading one series file gave.
struct SeriesRead
{
    QString path;          // the file read; empty for the built-in series
    qsizetype values = 0;  // values stored
    qsizetype refused = 0; // value lines that gave no value (not a resistance, 0 or less)
    QString failure;       // why the file could not be read; empty when it was
};

// What the searches make of a column and keep for the next job that takes
// it: its values in their order of search, each with its display text and
// the value that text reads as. Each entry remembers the cells it was made
// of and is made again when the column holds others by then.
class ColumnTexts
{
public:
    struct Column
    {
        std::vector<double> cells; // the column as it was when this was made
        std::vector<double> values;
        ShownTexts texts;
        std::vector<double> ohms;
    };
    using Make = std::function<Column(const std::vector<double> &cells)>;

    // The entry of `column` for these `cells`: the one kept, or make(cells)
    // (which need not fill in `cells`), then kept. Safe from several threads.
    std::shared_ptr<const Column> get(std::size_t column, const std::vector<double> &cells, const Make &make);

private:
    std::mutex m_mutex;
    std::vector<std::shared_ptr<const Column>> m_columns;
};

struct Catalogue
{
    int maxDef = 0; // highest column
    int maxRec = 0; // highest row
    // resTable[column][row], rows 0..maxRec, kEmptyCell where no value stands.
    std::vector<std::vector<double>> resTable;
    QStringList seriesNames; // entry 0 "E-24 (default)"
    QStringList seriesFiles; // entry 0 "", else the file read: "DATA/<name>.txt" in the program folder, else its path
    int selected = 0;        // index of the series named by RESNAME
    QStringList unreadable;  // the seriesFiles entry of each series whose file was missing or unreadable
    std::vector<SeriesRead> reads; // parallel to seriesNames
    // Shared by the copies of this catalogue, so that the window's jobs and
    // its tool windows make a column's texts once; none where the catalogue
    // serves one job.
    std::shared_ptr<ColumnTexts> columnTexts = std::make_shared<ColumnTexts>();
};

// Builds the whole catalogue from the settings file and the series files in
// the folder DATA of the program folder.
Catalogue loadCatalogue(const QString &iniPath, const QString &programFolder);

// The same with the series files looked up in `seriesFolders` in turn: each
// series is read from the first folder that holds its file, so that a user's
// file of the same name hides the installed one. Files in the program folder
// are named relative to it, any other by its path.
Catalogue loadCatalogue(const QString &iniPath, const QString &programFolder, const QStringList &seriesFolders);

// The same from a settings file already read (or made in memory).
Catalogue loadCatalogue(const IniDocument &ini, const QString &programFolder, const QStringList &seriesFolders);

// The file of series `name`: in the first of `seriesFolders` that holds it,
// else in the first folder (where a missing file would be looked for first).
QString seriesFilePath(const QStringList &seriesFolders, const QString &name);

// The values of series `name` as the catalogue stores them, in file order,
// from seriesFilePath; nullopt when that file is missing, unsafe to open (a
// name that is no plain file name, a link out of its folder), too large or
// unreadable.
std::optional<std::vector<double>> readSeries(const QStringList &seriesFolders, const QString &name);
