#pragma once

// Analysis and design of the four attenuator pads. The analysis exists in two
// forms: on texts, as the Calc button and the labels need it, and on ohms,
// inline, for the combination search's inner loop. Both compute bit for bit
// the same values.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

enum class AttType : int { L = 0, Pi = 1, T = 2, BridgedT = 3 };

// 0 = Vout/Vin, 1 = that ratio in dB (negative for attenuation),
// 2 = input impedance, 3 = output impedance (ohms). All 0 when refused.
using CalcResult = std::array<double, 4>;

// The texts an analysis shows, in the order the window writes them:
// lblZin, lblZout, lblLevel, lbldB, or only lblMsg when the inputs are
// refused. A label without a text is left as it is.
struct CalcDisplay
{
    std::optional<QString> lblZin;
    std::optional<QString> lblZout;
    std::optional<QString> lblLevel;
    std::optional<QString> lbldB;
    std::optional<QString> lblMsg;
};

inline constexpr const char16_t *kCheckValuesMessage = u"抵抗値と入出力インピーダンス値を確認して下さい。";

// Text forms: each text read with ValOhm (Z first). A text that fails the
// conversion, or a value not above 0, gives the check message and zeros.
CalcResult calcL(const QString &r1, const QString &r2, const QString &z, CalcDisplay *display = nullptr);
CalcResult calcPI(const QString &r1, const QString &r2, const QString &r3, const QString &z,
                  CalcDisplay *display = nullptr);
CalcResult calcT(const QString &r1, const QString &r2, const QString &r3, const QString &z,
                 CalcDisplay *display = nullptr);
CalcResult calcBT(const QString &r1, const QString &r2, const QString &r3, const QString &r4, const QString &z,
                  CalcDisplay *display = nullptr);

// The display texts of a result (Trunc3 of the impedances, Trunc7 of ratio
// and dB), as calc* writes them; used where a result is shown later.
CalcDisplay displayOf(const CalcResult &result);

// Ohm forms, for the search: values not above 0 give all zeros.
CalcResult analyseL(double r1, double r2, double z);
CalcResult analysePI(double r1, double r2, double r3, double z);
CalcResult analyseT(double r1, double r2, double r3, double z);
CalcResult analyseBT(double r1, double r2, double r3, double r4, double z);

// Matched pad of `type` for impedance text z and gain text g (dB, below 0):
// the texts R1.. as far as the topology has them (StrOhm). Fails where the
// gain is so close to 0 that a divisor becomes 0 in double arithmetic.
std::optional<QStringList> designPad(AttType type, const QString &z, const QString &g);
