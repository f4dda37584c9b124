// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The display text of computed figures. Expected texts are worked by hand:
// the value rounded to nearest at the digits asked, then its prefix.

#include "text/figuretext.h"

#include <QLocale>
#include <QTest>

#include <limits>

using namespace Qt::StringLiterals;

// Checks figureText against a table of exact strings and once more under a changed locale. Qt Test
// calls figure_data first and then runs figure once for each row, so a failing row does not hide
// the others. noLocale stands apart from the table: it swaps the process-wide default locale,
// makes its own call and puts the old locale back.
class TestText : public QObject
{
    Q_OBJECT

private slots:
    void figure_data();
    void figure();
    void noLocale();
};

void TestText::figure_data()
{
    // The names and types of the columns must match the QFETCH lines in figure, and each row
    // streams its values in this order.
    QTest::addColumn<double>("value");
    QTest::addColumn<FigureUnit>("unit");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("text");
    using enum FigureUnit;
    constexpr double inf = std::numeric_limits<double>::infinity();

    QTest::newRow("ohms below 1K: six digits, not fifteen") << 594.029850746269 << Ohm << 6 << u"594.03Ω"_s;
    QTest::newRow("ohms rounded up, not floored") << 973.770491803279 << Ohm << 6 << u"973.77Ω"_s;
    QTest::newRow("kilo-ohms: the same six digits") << 9976.54321 << Ohm << 6 << u"9.97654KΩ"_s;
    QTest::newRow("mega-ohms") << 2200000.0 << Ohm << 6 << u"2.2MΩ"_s;
    // The prefix has to follow the rounded value: at six digits 999.9996 becomes 1000.00, which is
    // 1K. Chosen from the raw value, the text would be 1000Ω.
    QTest::newRow("999.9996 ohms rounds into the next prefix") << 999.9996 << Ohm << 6 << u"1KΩ"_s;
    QTest::newRow("below one ohm: plain decimals") << 0.5 << Ohm << 6 << u"0.5Ω"_s;
    QTest::newRow("ohm noise below a micro-ohm is zero") << 1e-9 << Ohm << 6 << u"0Ω"_s;
    QTest::newRow("whole ohms lose their zeros") << 20000.0 << Ohm << 6 << u"20KΩ"_s;
    // Five digits give the same text as six, because the sixth digit of 594.030 is a zero and is
    // dropped.
    QTest::newRow("five digits asked") << 594.029850746269 << Ohm << 5 << u"594.03Ω"_s;
    QTest::newRow("three digits asked") << 594.529850746269 << Ohm << 3 << u"595Ω"_s;

    // 30 dBm is 1 W exactly; floored in a double it was 0.9999999 W.
    QTest::newRow("one watt from 30 dBm") << 0.99999999999999989 << Watt << 6 << u"1 W"_s;
    QTest::newRow("milliwatts") << 0.0045454545 << Watt << 6 << u"4.54545 mW"_s;
    QTest::newRow("microamperes") << 0.0000316227766 << Ampere << 6 << u"31.6228 µA"_s;
    QTest::newRow("volts") << 9.53462589245592 << Volt << 6 << u"9.53463 V"_s;
    QTest::newRow("kilovolts") << 1234.5678 << Volt << 6 << u"1.23457 kV"_s;
    QTest::newRow("gigahertz") << 2.5e9 << Hertz << 6 << u"2.5 GHz"_s;
    QTest::newRow("a frequency at 999.9999 MHz rounds into GHz") << 999.9999e6 << Hertz << 6 << u"1 GHz"_s;
    QTest::newRow("an ESL in picohenries") << 0.8e-9 << Henry << 6 << u"800 pH"_s;
    // Pico is the smallest prefix, so smaller values go below 1 instead of changing prefix.
    QTest::newRow("an EPC below a picofarad stays in pF") << 0.2e-12 << Farad << 6 << u"0.2 pF"_s;
    QTest::newRow("picowatts at the end of the prefixes") << 1e-15 << Watt << 6 << u"0.001 pW"_s;

    QTest::newRow("dB keeps its sign") << -20.8278537031645 << Decibel << 6 << u"-20.8279 dB"_s;
    QTest::newRow("dB rounded to nearest, not away from zero") << -6.0205999132796 << Decibel << 6 << u"-6.0206 dB"_s;
    // The value rounds to zero at four decimals, and the minus sign must go with it.
    QTest::newRow("no negative zero") << -0.0000001 << Decibel << 6 << u"0 dB"_s;
    QTest::newRow("negative zero itself") << -0.0 << Decibel << 6 << u"0 dB"_s;
    // Six significant digits would keep 0.000123456 whole; for dB the limit of four decimals cuts
    // in first.
    QTest::newRow("dB never finer than 0.0001") << 0.000123456 << Decibel << 6 << u"0.0001 dB"_s;
    QTest::newRow("percent") << 36.3636363636 << Percent << 6 << u"36.3636 %"_s;
    QTest::newRow("an angle, written on") << -179.98765 << Degree << 6 << u"-179.988°"_s;
    QTest::newRow("an angle's noise is zero") << -1e-12 << Degree << 6 << u"0°"_s;
    QTest::newRow("a temperature") << 70.0 << Celsius << 6 << u"70 °C"_s;
    QTest::newRow("ratio without unit") << 0.692307692307692 << Plain << 6 << u"0.692308"_s;
    QTest::newRow("ratio of a whole number") << 5.5 << Plain << 6 << u"5.5"_s;
    QTest::newRow("an exact match's return loss") << inf << Decibel << 6 << u"∞ dB"_s;
    // NaN gives a bare dash with no unit, whereas infinity keeps its unit.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << Watt << 6 << u"-"_s;
    // The text stops at nine decimals, so for a plain ratio a limit on decimals takes hold before
    // the digit count does.
    QTest::newRow("digits above fifteen are fifteen") << 1.0 / 3 << Plain << 40 << u"0.333333333"_s;
}

void TestText::figure()
{
    QFETCH(double, value);
    QFETCH(FigureUnit, unit);
    QFETCH(int, digits);
    QFETCH(QString, text);
    QCOMPARE(figureText(value, unit, digits), text);
}

void TestText::noLocale()
{
    // A locale with a decimal comma changes nothing.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // Leaving out the digits must give the same text as asking for six; a text following the
    // German default would read 1,23457.
    QCOMPARE(figureText(1234.5678, FigureUnit::Volt), u"1.23457 kV"_s);
    QLocale::setDefault(before);
}

QTEST_GUILESS_MAIN(TestText)
#include "tst_text.moc"
