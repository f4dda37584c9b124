#pragma once

// The inputs of one automatic search, read from the main window's controls
// when the AutoCalc button is pressed.

#include "network/network.h"

#include <QString>

#include <array>

enum class StepMode : int { ConstantInterval = 0, DirectList = 1 };

struct SearchJob
{
    AttType attType = AttType::L;
    QString ztgtText;  // target impedance
    QString zinText;   // termination of every analysis
    QString zoutText;  // validated only
    QString r2Text;    // fixed R2 of T and bridged-T
    QString r3Text;    // fixed R3 of pi and bridged-T
    QString dbTolText; // whole percent
    QString zTolText;  // whole percent
    StepMode stepMode = StepMode::ConstantInterval;
    QString fromText, toText, stepText; // dB, attenuation as positive numbers
    QString targetListText;             // direct list, comma separated
    QString minResText, maxResText;
    QString seriesName;
    std::array<bool, 4> addUse{};
    std::array<QString, 4> addText;
    QString programFolder; // where result.txt is written
    QString reportPath;    // the report's path; empty: programFolder + "result.txt"
};
