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

// The most filings one job keeps; a job that would pass it stops with the
// out-of-memory message before its report. A constant rather than a share
// of the machine's memory: the same job ends the same way on every machine,
// the core needs no platform query, and physical memory is not what a
// process may take (other programs, container limits). 2^24 records of 32
// bytes are 512 MiB; as the buckets' vectors double on growth their
// capacity stays below twice that, and the one bucket that grows holds its
// old block for a moment too: under 1.5 GiB at worst, which a user's 8 GB
// laptop bears beside a browser, as do the 24 GB build machines beside
// other jobs. Long before that the report is past use: at about 88 bytes
// and 1 µs per record, 2^24 records make a text of some 1.5 GB written for
// some 17 s, where the job already asks above 10000 whether it is wanted.
// A power of two, so a bucket holding every filing ends at its capacity.
constexpr std::int64_t kMaxFilings = std::int64_t(1) << 24;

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
    // The value each text is analysed at, candText read back with ValOhm (NaN
    // where it reads as no value), position by position; set with the window,
    // so that the search need not read the texts again. Empty until then.
    std::vector<double> candOhms;
    std::int32_t candLo = 1;
    std::int32_t candHi = 0; // candHi < candLo: empty window
    std::int64_t candCount() const { return candHi >= candLo ? std::int64_t(candHi) - candLo + 1 : 0; }
};

// "hh:mm:ss" of now - start: hours as on a 24-hour clock (whole days
// dropped), seconds cut.
QString elapsedText(const QDateTime &start, const QDateTime &now);
