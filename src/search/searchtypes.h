#pragma once

// The state of one search that the combination search fills and the report
// prints.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

// One filed pair: candidate positions and the analysis values.
struct Hit
{
    std::int32_t r1Pos; // position of R1 in candText
    std::int32_t rxPos; // position of the second free resistor
    double zin;         // CalcResult Zin
    double zout;        // CalcResult Zout
    double db;          // CalcResult DB
};

struct TargetBucket
{
    double targetDB = 0;   // attenuation, never negative
    double lowDB = 0;      // -((1 + dbTol) * targetDB)
    double highDB = 0;     // -((1 - dbTol) * targetDB)
    std::vector<Hit> hits; // in the order they were found
};

// The candidate list: position 0 is a placeholder, real candidates 1..n.
struct CandidateList
{
    std::vector<double> candValue;
    QStringList candText;
    std::int32_t candLo = 1;
    std::int32_t candHi = 0; // candHi < candLo: empty window
    std::int64_t candCount() const { return candHi >= candLo ? std::int64_t(candHi) - candLo + 1 : 0; }
};

// "hh:mm:ss" of now - start: hours as on a 24-hour clock (whole days
// dropped), seconds cut.
QString elapsedText(const QDateTime &start, const QDateTime &now);
