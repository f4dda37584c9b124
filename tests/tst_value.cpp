// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// Value texts: the conversions every other area relies on. Expected texts
// come from the worked tables of the value rules and from hand calculation
// (15 significant digits counted by hand, IEEE doubles noted where a row
// depends on them).

#include "value/valuetext.h"

#include <QLocale>
#include <QTest>

#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>

using namespace Qt::StringLiterals;

namespace {

// The expected value where a reading saturates or a product leaves the doubles, and an input that
// the formatters have to refuse or spell out.
constexpr double kInf = std::numeric_limits<double>::infinity();

} // namespace

// Most functions here come in pairs: the _data slot fills a table and its partner runs once for
// each row. Qt Test calls initTestCase before them and cleanupTestCase after them, so the tables
// run under the locale set at the start. japaneseLocale changes that locale for itself and sets
// German again at its end.
class TestValue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void parseNumber_data();
    void parseNumber();
    void parseNumberLongTexts_data();
    void parseNumberLongTexts();
    void leadingNumber_data();
    void leadingNumber();
    void numberText_data();
    void numberText();
    void valOhm_data();
    void valOhm();
    void strOhm_data();
    void strOhm();
    void strOhmText_data();
    void strOhmText();
    void truncDec_data();
    void truncDec();
    void formatFixed_data();
    void formatFixed();
    void formatFixedText_data();
    void formatFixedText();
    void columnsAgreeWithFormatFixed();
    void japaneseLocale();
};

// Qt's default locale and the C library's locale are separate settings, and a conversion could
// consult either, so both are changed. setlocale returns null and changes nothing when the system
// lacks the locale; the run then goes on with the Qt half alone.
void TestValue::initTestCase()
{
    // Every table runs on a desktop that writes "," as its decimal point; a
    // conversion that consulted the locale would fail its rows.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    if (!std::setlocale(LC_ALL, "de_DE.UTF-8"))
        qInfo("de_DE.UTF-8 is not generated here; only the Qt default locale is German");
}

// Puts both settings on the plain C locale, whatever the last test left behind.
void TestValue::cleanupTestCase()
{
    QLocale::setDefault(QLocale::c());
    std::setlocale(LC_ALL, "C");
}

// The strict reading: the whole text must be one number, with nothing but spaces around it. In
// rows that fail, the value column is a filler that the test does not look at.
void TestValue::parseNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");

    QTest::newRow("blanks around 47") << u" 47 "_s << true << 47.0;
    QTest::newRow("1e3") << u"1e3"_s << true << 1000.0;
    QTest::newRow("1E-3") << u"1E-3"_s << true << 0.001;
    QTest::newRow("1e+5") << u"1e+5"_s << true << 100000.0;
    QTest::newRow("negative") << u"-1.5"_s << true << -1.5;
    QTest::newRow("plus sign") << u"+2"_s << true << 2.0;
    QTest::newRow("no digit before the point") << u".5"_s << true << 0.5;
    QTest::newRow("no digit after the point") << u"5."_s << true << 5.0;
    // 17 significant digits are enough to name any double exactly, so this text must still be read
    // as finite, although it lies at the very edge of overflow.
    QTest::newRow("largest double") << u"1.7976931348623157e308"_s << true << std::numeric_limits<double>::max();
    // The digits are all zero, so the exponent cannot carry the value out of range; a check of the
    // exponent alone would wrongly refuse it.
    QTest::newRow("zero with a huge exponent") << u"0e99999"_s << true << 0.0;
    // Too small is a success with the value 0, while too large is a failure, as the overflow rows
    // below show.
    QTest::newRow("underflow reads as 0") << u"1e-999"_s << true << 0.0;
    QTest::newRow("negative underflow reads as 0") << u"-1e-999"_s << true << 0.0;

    QTest::newRow("empty") << QString() << false << 0.0;
    QTest::newRow("blanks only") << u"   "_s << false << 0.0;
    QTest::newRow("abc") << u"abc"_s << false << 0.0;
    QTest::newRow("unit letter") << u"20K"_s << false << 0.0;
    QTest::newRow("lone ohm sign") << u"Ω"_s << false << 0.0;
    QTest::newRow("overflow") << u"1e999"_s << false << 0.0;
    QTest::newRow("negative overflow") << u"-1e999"_s << false << 0.0;
    QTest::newRow("nan") << u"nan"_s << false << 0.0;
    QTest::newRow("inf") << u"inf"_s << false << 0.0;
    QTest::newRow("-infinity") << u"-infinity"_s << false << 0.0;
    QTest::newRow("hexadecimal") << u"0x10"_s << false << 0.0;
    QTest::newRow("group separator") << u"1,000"_s << false << 0.0;
    QTest::newRow("decimal comma") << u"1,5"_s << false << 0.0;
    // These are digits to Unicode but not to the reading, which accepts ASCII 0 to 9 alone. A test
    // by QChar::isDigit would let them through.
    QTest::newRow("full-width digits") << u"１２"_s << false << 0.0;
    QTest::newRow("Arabic-Indic digits") << u"١٢"_s << false << 0.0;
    QTest::newRow("full-width blank around") << u"\u300047\u3000"_s << false << 0.0;
    // Blanks are spaces alone: the prefix reading skips tabs and line feeds,
    // the strict reading trims neither.
    QTest::newRow("tab before") << u"\t12"_s << false << 0.0;
    QTest::newRow("line feed after") << u"84\n"_s << false << 0.0;
    QTest::newRow("line feed before") << u"\n+9"_s << false << 0.0;
    QTest::newRow("CR LF after") << u"12\r\n"_s << false << 0.0;
    QTest::newRow("vertical tab and form feed around") << u"\v12\f"_s << false << 0.0;
    QTest::newRow("blanks around a tab") << u" \t12 "_s << false << 0.0;
    // An octal escape takes at most three digits, so this is 1, 2, NUL, 3. A reading that stopped
    // at the NUL, as C string functions do, would return 12.
    QTest::newRow("embedded NUL") << QString(u"12\0003"_s) << false << 0.0;
    // The length 3 is given explicitly so that the NUL becomes part of the string; without it
    // fromUtf16 would stop there and the row would test plain "12".
    QTest::newRow("trailing NUL") << QString::fromUtf16(u"12\0", 3) << false << 0.0;
    QTest::newRow("exponent without digits") << u"1e"_s << false << 0.0;
    QTest::newRow("exponent alone") << u"e5"_s << false << 0.0;
    QTest::newRow("point alone") << u"."_s << false << 0.0;
    QTest::newRow("sign alone") << u"-"_s << false << 0.0;
    QTest::newRow("two points") << u"1.2.3"_s << false << 0.0;
    QTest::newRow("blank inside") << u"1 2"_s << false << 0.0;
    QTest::newRow("fractional exponent") << u"1e5.5"_s << false << 0.0;
    QTest::newRow("two signs") << u"++1"_s << false << 0.0;
    QTest::newRow("two exponent signs") << u"1e+-5"_s << false << 0.0;
}

void TestValue::parseNumber()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const auto parsed = ParseNumber(text);
    QCOMPARE(parsed.has_value(), ok);
    // The optional may be dereferenced only when it holds a value. QCOMPARE on doubles allows a
    // relative difference of about 1e-12, so this is not a check to the last bit.
    if (ok)
        QCOMPARE(*parsed, value);
}

// Texts far longer than a fixed buffer would hold. The length alone must not decide: 100000 zeros
// before 47 or after 0.5 leave the value as it is, while 100000 nines exceed the largest double.
void TestValue::parseNumberLongTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("value");

    const QString zeros(100000, u'0');
    QTest::newRow("100000 nines overflow") << QString(100000, u'9') << false << 0.0;
    QTest::newRow("100000 blanks") << QString(100000, u' ') << false << 0.0;
    QTest::newRow("100000 letters after a digit") << u'1' + QString(100000, u'x') << false << 0.0;
    QTest::newRow("0.5 and 100000 zeros") << u"0.5"_s + zeros << true << 0.5;
    // The 1 stands at decimal place 100001, so the value is 10^-100001, far below the smallest
    // subnormal, and reads as 0.
    QTest::newRow("100000 zeros before a 1 underflow") << u"0."_s + zeros + u'1' << true << 0.0;
    QTest::newRow("100000 leading zeros") << zeros + u"47"_s << true << 47.0;
}

void TestValue::parseNumberLongTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, value);
    const auto parsed = ParseNumber(text);
    QCOMPARE(parsed.has_value(), ok);
    if (ok)
        QCOMPARE(*parsed, value);
    // The prefix reading takes the same texts without failing.
    const double leading = LeadingNumber(text);
    // Infinity is allowed here, because this reading saturates on overflow where ParseNumber
    // fails.
    QVERIFY(!std::isnan(leading));
}

// The prefix reading: spaces, tabs and line feeds are skipped wherever they stand, the first other
// character that cannot continue the number ends it, and no number at all gives 0. There is no ok
// column, since the function returns a plain double.
void TestValue::leadingNumber_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("-6dB") << u"-6dB"_s << -6.0;
    QTest::newRow("20K") << u"20K"_s << 20.0;
    QTest::newRow("blank after the sign") << u"- 6"_s << -6.0;
    QTest::newRow("tab and line feed inside") << u"\t-\n6"_s << -6.0;
    // Skipped blanks do not end the number, so the two digits join to 12.
    QTest::newRow("blanks between digits") << u" 1 2 "_s << 12.0;
    QTest::newRow("abc") << u"abc"_s << 0.0;
    QTest::newRow("empty") << QString() << 0.0;
    QTest::newRow("exponent then letters") << u"1e3x"_s << 1000.0;
    // An e belongs to the number only if digits follow it, directly or after a sign; otherwise the
    // reading ends before it and keeps the 1.
    QTest::newRow("exponent without digits stops before e") << u"1e"_s << 1.0;
    QTest::newRow("exponent sign without digits") << u"1e+"_s << 1.0;
    QTest::newRow("second point stops") << u"1.5.3"_s << 1.5;
    QTest::newRow("sign and point") << u"+.5"_s << 0.5;
    QTest::newRow("point then exponent is no number") << u".e5"_s << 0.0;
    QTest::newRow("comma stops") << u"1,000"_s << 1.0;
    QTest::newRow("hexadecimal reads the 0") << u"0x10"_s << 0.0;
    QTest::newRow("full-width digits") << u"１２"_s << 0.0;
    // Of the control characters only tab and line feed count as blanks. Were the carriage return
    // skipped too, this would read 65.
    QTest::newRow("carriage return stops") << u"6\r5"_s << 6.0;
    QTest::newRow("vertical tab stops") << u"6\v5"_s << 6.0;
    QTest::newRow("form feed first is no number") << u"\f6"_s << 0.0;
    QTest::newRow("inf is no number") << u"inf"_s << 0.0;
    QTest::newRow("lone ohm sign") << u"Ω"_s << 0.0;
    QTest::newRow("underflow") << u"1e-999"_s << 0.0;
    // Overflow gives infinity here, not a failure; FormatFixed's text form depends on this to
    // refuse such a text.
    QTest::newRow("overflow saturates") << u"1e999dB"_s << kInf;
    QTest::newRow("negative overflow saturates") << u"-1e999"_s << -kInf;
}

void TestValue::leadingNumber()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(LeadingNumber(text), value);
}

// The general number text has at most 15 significant digits with trailing zeros dropped. It is
// plain from 0.0001 up to below 1E+15 and in exponent form outside that range, with a signed
// exponent of at least two digits.
void TestValue::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("1E+15") << 1e15 << u"1E+15"_s;
    QTest::newRow("1e14 is plain") << 1e14 << u"100000000000000"_s;
    QTest::newRow("0.0001 is plain") << 0.0001 << u"0.0001"_s;
    QTest::newRow("1E-05") << 0.00001 << u"1E-05"_s;
    QTest::newRow("3.16E-05") << 3.16e-5 << u"3.16E-05"_s;
    QTest::newRow("0.00012345") << 0.00012345 << u"0.00012345"_s;
    QTest::newRow("17142.857") << 17142.857 << u"17142.857"_s;
    // 120000 / 7 is 17142.857142857142…; five digits before the point leave ten after it.
    QTest::newRow("120000/7 to 15 digits") << 120000.0 / 7.0 << u"17142.8571428571"_s;
    QTest::newRow("200/3 rounds up") << 200.0 / 3.0 << u"66.6666666666667"_s;
    QTest::newRow("1/3") << 1.0 / 3.0 << u"0.333333333333333"_s;
    // The sum is 0.30000000000000004 as a double. At 15 digits the tail rounds away, and the zeros
    // left over are dropped.
    QTest::newRow("0.1+0.2 shows 0.3") << 0.1 + 0.2 << u"0.3"_s;
    QTest::newRow("0.5 keeps its 0") << 0.5 << u"0.5"_s;
    QTest::newRow("-0.5") << -0.5 << u"-0.5"_s;
    QTest::newRow("12") << 12.0 << u"12"_s;
    QTest::newRow("1000") << 1000.0 << u"1000"_s;
    QTest::newRow("-1234.5") << -1234.5 << u"-1234.5"_s;
    QTest::newRow("zero") << 0.0 << u"0"_s;
    // The sign of zero is lost in the text, so reading it back gives positive zero.
    QTest::newRow("negative zero") << -0.0 << u"0"_s;
    // 123456789012345.59375 in doubles: the 16th digit rounds the 15th up.
    QTest::newRow("15 digits stay plain") << 123456789012345.6 << u"123456789012346"_s;
    // 999999999999999.875: rounding to 15 digits carries into 1E+15.
    QTest::newRow("rounding carries into exponent form") << 999999999999999.9 << u"1E+15"_s;
    QTest::newRow("-2.5E+20") << -2.5e20 << u"-2.5E+20"_s;
    QTest::newRow("three exponent digits") << 1e100 << u"1E+100"_s;
    QTest::newRow("1.5E-300") << 1.5e-300 << u"1.5E-300"_s;
    QTest::newRow("largest double") << std::numeric_limits<double>::max() << u"1.79769313486232E+308"_s;
    QTest::newRow("smallest subnormal") << std::numeric_limits<double>::denorm_min() << u"4.94065645841247E-324"_s;
    // A subnormal holds fewer digits than 15: its shortest text is no guide.
    QTest::newRow("subnormal rounded at 15 digits") << 9.1072596918543807e-310 << u"9.10725969185438E-310"_s;
    // The sum is 0.7999999999999999, sixteen nines and sevens short of 0.8 only in the last digit;
    // rounding at the 15th carries all the way up.
    QTest::newRow("17 digits rounded at 15") << 0.1 + 0.7 << u"0.8"_s;
    QTest::newRow("infinity") << kInf << u"inf"_s;
    QTest::newRow("negative infinity") << -kInf << u"-inf"_s;
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << u"nan"_s;
}

void TestValue::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(NumberText(value), text);
    // What the program writes it can read back, to 15 digits; the largest
    // double alone rounds up beyond the range and reads as an overflow.
    if (value == std::numeric_limits<double>::max()) {
        // Rounding 1.7976931348623157E+308 to 15 digits gives 1.79769313486232E+308, which is
        // above the largest double.
        QVERIFY(!ParseNumber(text).has_value());
    } else if (std::isfinite(value)) {
        const auto back = ParseNumber(text);
        QVERIFY(back.has_value());
        // Rounding to 15 digits moves the value by at most half a unit in the 15th digit. For a
        // leading digit of 1 that is 5e-15 of the value, and less for larger ones. Zero passes
        // because both sides are 0.
        QVERIFY(std::fabs(*back - value) <= std::fabs(value) * 5e-15);
    } else {
        // The words for infinity and NaN are for display only; the strict reading takes none of
        // them.
        QVERIFY(!ParseNumber(text).has_value());
    }
}

// Resistance texts: K multiplies by 1000 and M by 1000000 in either case, the ohm sign is
// optional, and the sign of the number is dropped. The number itself is read strictly, so tabs and
// line feeds fail here as well.
void TestValue::valOhm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("ohms");

    QTest::newRow("20K") << u"20K"_s << true << 20000.0;
    QTest::newRow("2.2k") << u"2.2k"_s << true << 2200.0;
    QTest::newRow("1M") << u"1M"_s << true << 1e6;
    QTest::newRow("1m is mega, not milli") << u"1m"_s << true << 1e6;
    QTest::newRow("10Ω") << u"10Ω"_s << true << 10.0;
    QTest::newRow("20KΩ") << u"20KΩ"_s << true << 20000.0;
    // The letter is taken out and the digits close up: 4 and 7 make 47, times 1000. It is not read
    // as a decimal point.
    QTest::newRow("4k7 is 47000, not 4700") << u"4k7"_s << true << 47000.0;
    QTest::newRow("-20K drops the sign") << u"-20K"_s << true << 20000.0;
    QTest::newRow("blanks around 47") << u" 47 "_s << true << 47.0;
    // With both letters present M decides alone; the factors are not multiplied to 1e9.
    QTest::newRow("1kM counts as mega") << u"1kM"_s << true << 1e6;
    QTest::newRow("100M") << u"100M"_s << true << 1e8;
    QTest::newRow("exponent form") << u"1e3"_s << true << 1000.0;
    // The result must be positive zero, which the signbit check in valOhm enforces; a plain
    // comparison takes both zeros as equal.
    QTest::newRow("minus zero is zero") << u"-0"_s << true << 0.0;
    QTest::newRow("empty fails") << QString() << false << 0.0;
    QTest::newRow("abc fails") << u"abc"_s << false << 0.0;
    QTest::newRow("20R fails: no R unit") << u"20R"_s << false << 0.0;
    QTest::newRow("lone ohm sign fails") << u"Ω"_s << false << 0.0;
    QTest::newRow("lone K fails") << u"K"_s << false << 0.0;
    QTest::newRow("full-width K is no unit") << u"20Ｋ"_s << false << 0.0;
    QTest::newRow("line feed after 84 fails") << u"84\n"_s << false << 0.0;
    QTest::newRow("line feed before +9Ω fails") << u"\n+9Ω"_s << false << 0.0;
    QTest::newRow("tab after 20K fails") << u"20K\t"_s << false << 0.0;
    QTest::newRow("CR LF after 20K fails") << u"20K\r\n"_s << false << 0.0;
    QTest::newRow("overflow fails") << u"1e999"_s << false << 0.0;
    // The number reads; only the product leaves the doubles: an open circuit.
    QTest::newRow("1e308K is infinite") << u"1e308K"_s << true << kInf;
    QTest::newRow("-1e308K is infinite, not negative") << u"-1e308K"_s << true << kInf;
    QTest::newRow("1.8e302M is infinite") << u"1.8e302M"_s << true << kInf;
    // Plain decimals at the edges of the reading in one pass.
    QTest::newRow("4.7K, not its general value") << u"4.7K"_s << true << 4.7 * 1000;
    // The integer lies below 2^53, about 9.007e15, so the double holds all 16 digits exactly.
    QTest::newRow("16 digits") << u"1234567890123456"_s << true << 1234567890123456.0;
    QTest::newRow("zeros after the point") << u"0.000012"_s << true << 1.2e-5;
    // 10^22 is the largest power of ten that a double holds exactly, so 5 / 10^22 is a single
    // correctly rounded division. The next row needs 10^23, which is already rounded itself.
    QTest::newRow("a negative exponent of 22") << u"5e-22"_s << true << 5e-22;
    QTest::newRow("an exponent past 22") << u"5e-23"_s << true << 5e-23;
    QTest::newRow("exponent of four digits") << u"1e0003"_s << true << 1000.0;
    QTest::newRow("two points fail") << u"1.2.3"_s << false << 0.0;
}

void TestValue::valOhm()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, ohms);
    const auto value = ValOhm(text);
    QCOMPARE(value.has_value(), ok);
    if (ok) {
        QCOMPARE(*value, ohms);
        // Catches a negative zero, which equals the expected 0 in the comparison before it.
        QVERIFY(!std::signbit(*value));
    }
    // The same from Latin-1 bytes, to the bit, and the value a series file
    // stores of such a line: that value's general value.
    if (QString::fromLatin1(text.toLatin1()) != text)
        return;
    // Reached only by texts that survive the trip through Latin-1. The ohm sign and full-width
    // letters do not, so their rows end before this point.
    const QByteArray bytes = text.toLatin1();
    const std::string_view latin1(bytes.constData(), std::size_t(bytes.size()));
    const auto fromBytes = ValOhm(latin1);
    const auto stored = generalOhms(latin1);
    QCOMPARE(fromBytes.has_value(), ok);
    QCOMPARE(stored.has_value(), ok);
    if (ok) {
        // Compared as 64-bit patterns, because QCOMPARE would let small rounding differences pass.
        // The character type of the input must not change a single bit of the value.
        QVERIFY(std::bit_cast<quint64>(*fromBytes) == std::bit_cast<quint64>(*value));
        QVERIFY(std::bit_cast<quint64>(*stored) == std::bit_cast<quint64>(generalValue(*value)));
    }
}

// The unit follows from the size: plain ohms up to 999, kilo above that up to 999999, then mega.
// The kilo figure is cut to five characters, point included, and never rounded; ohm and mega
// figures keep up to 15 digits. A null text marks a value that must fail.
void TestValue::strOhm_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("47") << 47.0 << u"47Ω"_s;
    QTest::newRow("999") << 999.0 << u"999Ω"_s;
    // Above 999 the unit is already kilo: 0.9995 cut to five characters is 0.999. Rounding would
    // have shown 1.
    QTest::newRow("999.5 goes kilo") << 999.5 << u"0.999KΩ"_s;
    QTest::newRow("1000") << 1000.0 << u"1KΩ"_s;
    QTest::newRow("4700") << 4700.0 << u"4.7KΩ"_s;
    // 12.345 has six characters, so the last digit is dropped.
    QTest::newRow("12345 cut to 5 characters") << 12345.0 << u"12.34KΩ"_s;
    QTest::newRow("123456") << 123456.0 << u"123.4KΩ"_s;
    QTest::newRow("a kilo text of 5 characters uncut") << 2553.0 << u"2.553KΩ"_s;
    QTest::newRow("a sum of tenths shows its 15 digits") << 0.1 * 24 << u"2.4Ω"_s;
    QTest::newRow("a value of 16 digits is cut at 15") << 1.0000000000000002 << u"1Ω"_s;
    QTest::newRow("15 digits in kilo, cut") << 123456.789012345 << u"123.4KΩ"_s;
    QTest::newRow("below 1e-7 by the general digits") << 1.25e-8 << u"1.25E-08Ω"_s;
    QTest::newRow("999999") << 999999.0 << u"999.9KΩ"_s;
    // Just above 999999 the figure moves to mega and keeps its digits, while 999999 itself is
    // still kilo and loses its last ones.
    QTest::newRow("999999.5 goes mega") << 999999.5 << u"0.9999995MΩ"_s;
    QTest::newRow("2200000") << 2200000.0 << u"2.2MΩ"_s;
    QTest::newRow("mega is not cut") << 1234567.891 << u"1.234567891MΩ"_s;
    QTest::newRow("below 1000 keeps 15 digits") << 200.0 / 3.0 << u"66.6666666666667Ω"_s;
    QTest::newRow("zero") << 0.0 << u"0Ω"_s;
    // 1e15 / 1e6 is 1e9, below the 1E+15 limit of the general text, so the figure is written out
    // in plain digits.
    QTest::newRow("exponent form goes mega") << 1e15 << u"1000000000MΩ"_s;
    // The tests read the number text: 15 digits make 999.9999999999999 "1000".
    QTest::newRow("999.9999999999999 is 1000 in 15 digits") << 999.9999999999999 << u"1KΩ"_s;
    QTest::newRow("small value in exponent form") << 1e-5 << u"1E-05Ω"_s;
    // No "infΩ": an open circuit has no display text.
    QTest::newRow("infinity fails") << kInf << QString();
    QTest::newRow("NaN fails") << std::numeric_limits<double>::quiet_NaN() << QString();
    // 15 digits of it read back above the largest double.
    QTest::newRow("largest double fails") << std::numeric_limits<double>::max() << QString();
    // Below zero the same text is no unit's: it stands as it is, as the
    // text's own StrOhm shows it.
    QTest::newRow("lowest double as its text") << std::numeric_limits<double>::lowest() << u"-1.79769313486232E+308Ω"_s;
}

void TestValue::strOhm()
{
    QFETCH(double, value);
    QFETCH(QString, text); // null: a conversion failure
    QCOMPARE(StrOhm(value), text.isNull() ? std::nullopt : std::optional<QString>(text));
    // The same text with the value it reads as, taken from its digits
    // without reading it: as ValOhm reads the text.
    const ShownOhms shown = shownOhms(value);
    QCOMPARE(shown.text, StrOhm(value));
    // The value belongs to the shown text, not to the input: 12345 shows as 12.34KΩ, so the ohms
    // that go with it are 12340.
    QCOMPARE(shown.ohms, text.isNull() ? std::nullopt : ValOhm(text));
}

// The text form of StrOhm. A bare number, or one with the ohm sign, gets its unit from its size; a
// figure that already has K or M keeps it and gains the ohm sign. 1500K fails and is not turned
// into 1.5MΩ.
void TestValue::strOhmText_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");

    QTest::newRow("20000") << u"20000"_s << true << u"20KΩ"_s;
    QTest::newRow("20000Ω") << u"20000Ω"_s << true << u"20KΩ"_s;
    QTest::newRow("20K passes through") << u"20K"_s << true << u"20KΩ"_s;
    QTest::newRow("2.2M passes through") << u"2.2M"_s << true << u"2.2MΩ"_s;
    QTest::newRow("1500K fails") << u"1500K"_s << false << QString();
    QTest::newRow("overflow fails") << u"1e999"_s << false << QString();
}

void TestValue::strOhmText()
{
    QFETCH(QString, input);
    QFETCH(bool, ok);
    QFETCH(QString, text);
    const auto result = StrOhm(input);
    QCOMPARE(result.has_value(), ok);
    if (ok)
        QCOMPARE(*result, text);
}

// The value is scaled by 10^n, floored, scaled back and written as general number text. 1/11 to 7
// places: 909090.9 floors to 909090, shown as 0.090909. Trailing zeros are not padded, so n is the
// most decimals that can appear, not a fixed count.
void TestValue::truncDec_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");

    QTest::newRow("17142.857142857 to 3") << 120000.0 / 7.0 << 3 << u"17142.857"_s;
    QTest::newRow("1/11 to 7") << 1.0 / 11.0 << 7 << u"0.090909"_s;
    // Scaled this is -208278537.03, and its floor is -208278538: a negative value moves away from
    // zero, where cutting digits would give -20.8278537.
    QTest::newRow("negative floors away from 0") << -20.8278537031645 << 7 << u"-20.8278538"_s;
    QTest::newRow("-6.0205999 to 7") << -6.0205999132796 << 7 << u"-6.0206"_s;
    // -6020.6 floors to -6021.
    QTest::newRow("-6.0205999 to 3") << -6.0205999132796 << 3 << u"-6.021"_s;
    // 316.2 floors to 316, so seven decimals leave only three significant digits; below 0.0001 the
    // text then takes the exponent form.
    QTest::newRow("small ratio in exponent form") << 0.0000316227766 << 7 << u"3.16E-05"_s;
    QTest::newRow("110000 to 3") << 110000.0 << 3 << u"110000"_s;
    QTest::newRow("0.5 to 7") << 0.5 << 7 << u"0.5"_s;
    QTest::newRow("0 decimals") << 2.9 << 0 << u"2"_s;
    // p·x leaves the double range, but a value this large has no fraction:
    // it is its own floor.
    QTest::newRow("1.5e306 to 3 stays finite") << 1.5e306 << 3 << u"1.5E+306"_s;
    QTest::newRow("-1e305 to 7 stays finite") << -1e305 << 7 << u"-1E+305"_s;
    QTest::newRow("largest double to 7") << std::numeric_limits<double>::max() << 7 << u"1.79769313486232E+308"_s;
}

void TestValue::truncDec()
{
    QFETCH(double, x);
    QFETCH(int, n);
    QFETCH(QString, text);
    QCOMPARE(TruncDec(x, static_cast<std::int16_t>(n)), text);
    // Trunc3 and Trunc7 have no table of their own; the rows with their number of decimals check
    // them here.
    if (n == 3)
        QCOMPARE(Trunc3(x), text);
    if (n == 7)
        QCOMPARE(Trunc7(x), text);
}

// The width counts the integer part with its sign; the point and the decimals come on top. Width 4
// with 1 decimal is therefore 4 + 1 + 1 = 6 characters.
void TestValue::formatFixed_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<bool>("round");
    QTest::addColumn<bool>("zeroPad");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");

    QTest::newRow("6") << 6.0 << 4 << 1 << true << false << true << u"   6.0"_s;
    QTest::newRow("-6 blanks: sign at the digits") << -6.0 << 4 << 1 << true << false << true << u"  -6.0"_s;
    // The sign takes one of the four integer places: "-006" and then ".0".
    QTest::newRow("-6 zeros: sign at the left") << -6.0 << 4 << 1 << true << true << true << u"-006.0"_s;
    QTest::newRow("12.345") << 12.345 << 6 << 2 << true << false << true << u"    12.34"_s;
    QTest::newRow("12.345 zero-padded") << 12.345 << 6 << 2 << true << true << true << u"000012.34"_s;
    QTest::newRow("-3.14159") << -3.14159 << 5 << 2 << true << false << true << u"   -3.14"_s;
    QTest::newRow("-3.14159 zero-padded") << -3.14159 << 5 << 2 << true << true << true << u"-0003.14"_s;
    QTest::newRow("42 no decimals") << 42.0 << 5 << 0 << true << false << true << u"   42"_s;
    QTest::newRow("42 zero-padded") << 42.0 << 5 << 0 << true << true << true << u"00042"_s;
    QTest::newRow("-42") << -42.0 << 5 << 0 << true << false << true << u"  -42"_s;
    QTest::newRow("-42 zero-padded") << -42.0 << 5 << 0 << true << true << true << u"-0042"_s;
    // The integer part keeps its last three places, so a number too wide for the field comes out
    // as a shorter number and not as a failure. Callers have to choose a width that fits.
    QTest::newRow("too wide loses leading digits") << 123456.0 << 3 << 1 << true << false << true << u"456.0"_s;
    QTest::newRow("too wide and negative loses its sign too")
        << -123456.0 << 3 << 1 << true << false << true << u"456.0"_s;
    // Rounding has to happen before the number is split. Rounding only the fraction of 9.96 would
    // leave the carry without a place to go.
    QTest::newRow("9.96 rounds into the integer") << 9.96 << 3 << 1 << true << false << true << u" 10.0"_s;
    QTest::newRow("99.5 rounds up") << 99.5 << 4 << 0 << true << false << true << u" 100"_s;
    QTest::newRow("-0.04 keeps its sign") << -0.04 << 4 << 1 << true << false << true << u"  -0.0"_s;
    QTest::newRow("1.25") << 1.25 << 3 << 1 << true << false << true << u"  1.3"_s;
    // 1.35 first becomes 1.4; taking off the integer 1 leaves 0.3999…, whose first decimal is 3.
    // The neighbouring 1.25 becomes 1.3 and also ends in 3.
    QTest::newRow("1.35: 1.4 - 1 is 0.3999") << 1.35 << 3 << 1 << true << false << true << u"  1.3"_s;
    QTest::newRow("12.345 not rounded") << 12.345 << 6 << 2 << false << false << true << u"    12.33"_s;
    // The padding stops at 20 blanks, so the result has 21 characters where the width asks for 25.
    QTest::newRow("width beyond the padding") << 5.0 << 25 << 0 << true << false << true << QString(20, u' ') + u'5';
    QTest::newRow("width 1, nine decimals") << 1.5 << 1 << 9 << true << false << true << u"1.500000000"_s;
    // The sign fills the only place there is, and the digit is lost.
    QTest::newRow("width 1, negative, zero-padded") << -6.0 << 1 << 0 << true << true << true << u"-"_s;
    QTest::newRow("largest int32") << 2147483647.0 << 10 << 0 << false << false << true << u"2147483647"_s;
    QTest::newRow("above int32 fails") << 3e9 << 10 << 0 << true << false << false << QString();
    QTest::newRow("below int32 fails") << -3e9 << 10 << 0 << true << false << false << QString();
    // The input is below 2^31, but rounding makes it 2147483648, one more than an int32 holds. The
    // range has to be checked after rounding.
    QTest::newRow("rounding past int32 fails") << 2147483647.6 << 10 << 0 << true << false << false << QString();
    // Ten decimals make the fraction 5000000000, beyond int32. Nine decimals, as in the width 1
    // row above, give 500000000 and fit.
    QTest::newRow("fraction digits past int32 fail") << 1.5 << 3 << 10 << true << false << false << QString();
    QTest::newRow("1e300 fails") << 1e300 << 5 << 1 << true << false << false << QString();
    QTest::newRow("infinity fails") << kInf << 5 << 1 << true << false << false << QString();
    QTest::newRow("NaN fails") << std::numeric_limits<double>::quiet_NaN() << 5 << 1 << true << false << false
                               << QString();
    // 10^400 is itself beyond the doubles, so even a value of 0 fails.
    QTest::newRow("huge decimals fail") << 0.0 << 5 << 400 << true << false << false << QString();
}

void TestValue::formatFixed()
{
    QFETCH(double, value);
    QFETCH(int, width);
    QFETCH(int, decimals);
    QFETCH(bool, round);
    QFETCH(bool, zeroPad);
    QFETCH(bool, ok);
    QFETCH(QString, text);
    const auto result =
        FormatFixed(value, static_cast<std::int16_t>(width), static_cast<std::int16_t>(decimals), round, zeroPad);
    QCOMPARE(result.has_value(), ok);
    if (ok)
        QCOMPARE(*result, text);
}

// The text form reads its number as LeadingNumber does, so a unit after it is ignored and a text
// without a number counts as 0. An overflowing text becomes infinity there, and infinity has no
// fixed form.
void TestValue::formatFixedText_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");

    QTest::newRow("-6dB reads its leading number") << u"-6dB"_s << true << u"  -6.0"_s;
    QTest::newRow("no number is 0") << u"abc"_s << true << u"   0.0"_s;
    QTest::newRow("number text of a report value") << u"-20.8278537031645"_s << true << u" -20.8"_s;
    QTest::newRow("overflowing text fails") << u"1e999"_s << false << QString();
}

void TestValue::formatFixedText()
{
    QFETCH(QString, value);
    QFETCH(bool, ok);
    QFETCH(QString, text);
    // Width 4 and 1 decimal for each row: -20.8278537031645 gives " -20" and ".8".
    const auto result = FormatFixed(value, 4, 1, true, false);
    QCOMPARE(result.has_value(), ok);
    if (ok)
        QCOMPARE(*result, text);
}

void TestValue::columnsAgreeWithFormatFixed()
{
    // The report's fast columns against the two conversions they stand for:
    // generalValue is the general text read back, and appendColumn of that
    // value is FormatFixed's text wherever the value fits its field, and
    // otherwise FormatFixed's text with the digits and sign it dropped put
    // back in front. Random values of both signs over thirty decades, and
    // values at field edges and rounding ties.
    std::mt19937_64 random(20240501);
    // The engine above has a fixed seed, so a failure can be repeated with the same build.
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<double> values{
        0.0, -0.0, 0.00005, 1.25, 1.35, 9.99995, 9.999999999999998, 10, 99.995, 99.5, 999.995, 1904.95, 9999.95,
        9999.999999999998, 20000.5, 99999999.4, -6.3, -5.99995, -100.5, -0.00004, 2147483647.5, 1e-7, 9.9999999e-8,
        1e-300, 5e-324, 1e22, 1e37, 1e300, kInf, -kInf, 1.7976931348623157e308,
        // Exact halves at the 16th digit: ties, to even.
        123456789012345.5, 123456789012344.5, 12345678901234.25, -1234567890123.625, 0.000123456789012345};
    // More exact halves: odd 16-digit integers over powers of two up to
    // 2^-40, below 1e15 and above 1e-7.
    for (int t = 1; t <= 40; ++t) {
        // An odd integer of 16 digits, below 2^53 and so exact as a double. For t = 1 it is
        // 1000000000209459; halved, 500000000104729.5, whose 16th digit is a lone 5, an exact tie.
        const auto odd = std::uint64_t(1000000000000001) + 2 * (std::uint64_t(t) * 104729 % 4000000000000000);
        values.push_back(std::ldexp(double(odd), -t));
    }
    while (values.size() < 3000) {
        // The exponent runs from -8 to 22, which covers both ends of the plain range of the number
        // text.
        const double magnitude = std::pow(10.0, -8 + 30 * unit(random));
        values.push_back(unit(random) < 0.3 ? -magnitude : magnitude);
    }
    const std::pair<int, int> fields[] = {{3, 4}, {4, 3}, {5, 2}, {6, 1}, {8, 0}, {4, 1}, {5, 1}, {4, 2}};

    for (const double x : values) {
        const QString text = NumberText(x);
        // ParseNumber refuses the text of the largest double, which rounds up out of range;
        // LeadingNumber then supplies infinity, and generalValue must return the same.
        const double filed = ParseNumber(text).value_or(LeadingNumber(text));
        const double v = generalValue(x);
        // The sign is compared as well, since -0.0 becomes the text "0" and must come back as
        // positive zero. Infinities are held against x itself, because LeadingNumber reads "inf"
        // as 0.
        if (std::isfinite(x))
            QVERIFY2(v == filed && std::signbit(v) == std::signbit(filed), qPrintable(text));
        else
            QCOMPARE(v, x);
        for (const auto &[width, decimals] : fields) {
            std::u16string column;
            appendColumn(column, v, width, decimals);
            const QString ours = QString::fromStdU16String(column);
            std::string bytes;
            // The byte form must write the same characters as the UTF-16 form, so the checks that
            // follow need only one of them.
            appendColumn(bytes, v, width, decimals);
            QCOMPARE(QString::fromLatin1(bytes.data(), qsizetype(bytes.size())), ours);
            // FormatFixed gets the original x and the column its general value v; the two must
            // agree all the same.
            const auto theirs = FormatFixed(x, std::int16_t(width), std::int16_t(decimals), true, false);
            const auto context = qPrintable(text + u' ' + QString::number(width) + u',' + QString::number(decimals));
            if (!theirs) {
                // Beyond FormatFixed's 32-bit integer part, or no number.
                QVERIFY2(!std::isfinite(v) || std::fabs(v) >= 2147483647.5, context);
                continue;
            }
            // For 20000.5 with width 3 and 4 decimals the column holds "20000.5000" and
            // FormatFixed gives "000.5000": the shorter text is the end of the longer one.
            QVERIFY2(ours.endsWith(*theirs), context);
            // Without decimals there is no point either, so {8, 0} and {4, 3} both make 8
            // characters.
            const qsizetype fieldSize = width + (decimals > 0 ? decimals + 1 : 0);
            if (ours.size() == fieldSize)
                QCOMPARE(ours, *theirs);
            else
                QVERIFY2(ours.size() > fieldSize && !ours.startsWith(u' '), context);
        }
    }
}

// One call of each conversion under a second locale. Japanese also writes a point as its decimal
// sign, but its full-width digits must stay refused and the comma must not become acceptable.
void TestValue::japaneseLocale()
{
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    if (!std::setlocale(LC_ALL, "ja_JP.UTF-8"))
        qInfo("ja_JP.UTF-8 is not generated here; only the Qt default locale is Japanese");

    QCOMPARE(ParseNumber(u"1.5"_s), std::optional<double>(1.5));
    QVERIFY(!ParseNumber(u"1,5"_s));
    QVERIFY(!ParseNumber(u"１.５"_s));
    QCOMPARE(LeadingNumber(u"-6.5dB"_s), -6.5);
    QCOMPARE(NumberText(17142.857), u"17142.857"_s);
    QCOMPARE(ValOhm(u"2.2k"_s), std::optional<double>(2200.0));
    QCOMPARE(StrOhm(4700.0), std::optional<QString>(u"4.7KΩ"_s));
    QCOMPARE(Trunc7(-20.8278537031645), u"-20.8278538"_s);
    QCOMPARE(FormatFixed(12.345, 6, 2, true, false), std::optional<QString>(u"    12.34"_s));

    // Back to the setting of initTestCase, so that a test added after this one still runs under
    // the decimal comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::setlocale(LC_ALL, "de_DE.UTF-8");
}

// Runs with a QCoreApplication only: the conversions need no window and no display.
QTEST_GUILESS_MAIN(TestValue)
#include "tst_value.moc"
