#include "settings/keytable.h"

#include "value/valuetext.h"

#include <climits>
#include <cmath>

namespace {

constexpr const char16_t *kQuotedEmpty = u""; // written as "" by WriteAs::Quoted

} // namespace

const std::array<SettingKey, 29> kSettingKeys = {{
    {"R1", "txtR1", WriteAs::Text, ReadAs::Text, u"100K", true},
    {"R2", "txtR2", WriteAs::Text, ReadAs::Text, u"20K", true},
    {"R3", "txtR3", WriteAs::Text, ReadAs::Text, u"20K", true},
    {"R4", "txtR4", WriteAs::Text, ReadAs::Text, u"2K", true},
    {"ZIN", "txtZin", WriteAs::Text, ReadAs::Text, u"20K", true},
    {"ZOUT", "txtZout", WriteAs::Text, ReadAs::Text, u"20K", true},
    {"FROM", "txtFrom", WriteAs::Text, ReadAs::Text, u"0", true},
    {"TO", "txtTo", WriteAs::Text, ReadAs::Text, u"100", true},
    {"STEP", "txtStep", WriteAs::Text, ReadAs::Text, u"2", true},
    {"DIFFPER", "txtDiffPer", WriteAs::Text, ReadAs::Text, u"10", true},
    {"ZPER", "txtZPer", WriteAs::Text, ReadAs::Text, u"5", true},
    {"MINRES", "txtMinRes", WriteAs::Text, ReadAs::Text, u"10", true},
    {"MAXRES", "txtMaxRes", WriteAs::Text, ReadAs::Text, u"91M", true},
    {"TYPE", "optType", WriteAs::Number, ReadAs::LeadingNumber, u"0", true},
    {"STEPTYPE", "optStep", WriteAs::Number, ReadAs::LeadingNumber, u"0", true},
    {"ZTGT", "txtZtgt", WriteAs::Text, ReadAs::Text, u"2K", true},
    {"COPYZ", "chkCopyZ", WriteAs::Number, ReadAs::LeadingNumber, u"1", true},
    {"RESNAME", "cboResisters", WriteAs::Quoted, ReadAs::Text, kQuotedEmpty, true},
    {"TARGETDBS", "txtTargetDB", WriteAs::Quoted, ReadAs::Text, kQuotedEmpty, true},
    {"ADDRES", "txtAddRes(0)", WriteAs::Quoted, ReadAs::Text, kQuotedEmpty, true},
    {"ADDRES2", "txtAddRes(1)", WriteAs::Quoted, ReadAs::Text, kQuotedEmpty, true},
    {"ADDRES3", "txtAddRes(2)", WriteAs::Quoted, ReadAs::Text, kQuotedEmpty, true},
    {"ADDRES4", "txtAddRes(3)", WriteAs::Quoted, ReadAs::Text, kQuotedEmpty, true},
    {"USEADDRES", "chkAddRes(0)", WriteAs::Number, ReadAs::LeadingNumber, u"0", true},
    {"USEADDRES2", "chkAddRes(1)", WriteAs::Number, ReadAs::LeadingNumber, u"0", true},
    {"USEADDRES3", "chkAddRes(2)", WriteAs::Number, ReadAs::LeadingNumber, u"0", true},
    {"USEADDRES4", "chkAddRes(3)", WriteAs::Number, ReadAs::LeadingNumber, u"0", true},
    // Written by the dialog's OK, never at the first start.
    {"GAIN", "txtGain", WriteAs::Text, ReadAs::Text, nullptr, false},
    {"FIRSTWIN", "chkInitWindow", WriteAs::Number, ReadAs::LeadingExact, nullptr, false},
}};

const std::array<const char *, 26> kLoadOrder = {
    "R1",      "R2",      "R3",        "R4",         "ZIN",        "ZOUT",       "FROM",     "TO",        "STEP",
    "DIFFPER", "ZPER",    "MINRES",    "MAXRES",     "TYPE",       "ZTGT",       "COPYZ",    "ADDRES",    "ADDRES2",
    "ADDRES3", "ADDRES4", "USEADDRES", "USEADDRES2", "USEADDRES3", "USEADDRES4", "STEPTYPE", "TARGETDBS",
};

const SettingKey *findSettingKey(const QString &key)
{
    for (const SettingKey &k : kSettingKeys) {
        if (key.compare(QLatin1StringView(k.key), Qt::CaseInsensitive) == 0)
            return &k;
    }
    return nullptr;
}

int leadingInteger(const QString &text)
{
    const double x = LeadingNumber(text);
    if (std::isnan(x))
        return 0;
    // Round half to even by hand, so the result does not hang on the
    // floating-point rounding mode. x - floor(x) is exact for every double.
    double r = std::floor(x);
    const double frac = x - r;
    if (frac > 0.5 || (frac == 0.5 && std::fmod(r, 2.0) != 0.0))
        r += 1.0;
    if (r >= double(INT_MAX))
        return INT_MAX;
    if (r <= double(INT_MIN))
        return INT_MIN;
    return int(r);
}
