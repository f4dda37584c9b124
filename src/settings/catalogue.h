#pragma once

// The resistor series: column 0 the built-in E24 series, the others read from
// the series files named in section "resisters".

#include <QString>
#include <QStringList>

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

struct Catalogue
{
    int maxDef = 0; // highest column
    int maxRec = 0; // highest row
    // resTable[column][row], rows 0..maxRec, kEmptyCell where no value stands.
    std::vector<std::vector<double>> resTable;
    QStringList seriesNames;       // entry 0 "E-24 (default)"
    QStringList seriesFiles;       // entry 0 "", else "DATA/<name>.txt", relative to the program folder
    int selected = 0;              // index of the series named by RESNAME
    QStringList unreadable;        // "DATA/<name>.txt" of each series whose file was missing or unreadable
    std::vector<SeriesRead> reads; // parallel to seriesNames
};

// Builds the whole catalogue from the settings file and the program folder.
// The series files are read from `dataFolder` when one is given, otherwise
// from the folder DATA of the program folder.
Catalogue loadCatalogue(const QString &iniPath, const QString &programFolder, const QString &dataFolder = QString());
