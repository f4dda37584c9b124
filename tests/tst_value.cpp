#include "value/valuetext.h"

#include <QLocale>
#include <QTest>

#include <clocale>

class TestValue : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void valOhm_data();
    void valOhm();
    void strOhm_data();
    void strOhm();
    void truncDec_data();
    void truncDec();
};

void TestValue::initTestCase()
{
    // A desktop that writes "," as its decimal point must change nothing.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    std::setlocale(LC_ALL, "de_DE.UTF-8");
}

void TestValue::valOhm_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<double>("ohms");

    QTest::newRow("20K") << u"20K"_qs << true << 20000.0;
    QTest::newRow("2.2k") << u"2.2k"_qs << true << 2200.0;
    QTest::newRow("1M") << u"1M"_qs << true << 1e6;
    QTest::newRow("1m is mega, not milli") << u"1m"_qs << true << 1e6;
    QTest::newRow("10Ω") << u"10Ω"_qs << true << 10.0;
    QTest::newRow("4k7 is 47000, not 4700") << u"4k7"_qs << true << 47000.0;
    QTest::newRow("-20K drops the sign") << u"-20K"_qs << true << 20000.0;
    QTest::newRow("blanks around 47") << u" 47 "_qs << true << 47.0;
    QTest::newRow("1kM counts as mega") << u"1kM"_qs << true << 1e6;
    QTest::newRow("100M") << u"100M"_qs << true << 1e8;
    QTest::newRow("empty fails") << QString() << false << 0.0;
    QTest::newRow("abc fails") << u"abc"_qs << false << 0.0;
    QTest::newRow("20R fails: no R unit") << u"20R"_qs << false << 0.0;
}

void TestValue::valOhm()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(double, ohms);
    const auto value = ValOhm(text);
    QCOMPARE(value.has_value(), ok);
    if (ok)
        QCOMPARE(*value, ohms);
}

void TestValue::strOhm_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");

    QTest::newRow("47") << 47.0 << u"47Ω"_qs;
    QTest::newRow("999") << 999.0 << u"999Ω"_qs;
    QTest::newRow("999.5 goes kilo") << 999.5 << u"0.999KΩ"_qs;
    QTest::newRow("1000") << 1000.0 << u"1KΩ"_qs;
    QTest::newRow("4700") << 4700.0 << u"4.7KΩ"_qs;
    QTest::newRow("12345 cut to 5 characters") << 12345.0 << u"12.34KΩ"_qs;
    QTest::newRow("123456") << 123456.0 << u"123.4KΩ"_qs;
    QTest::newRow("999999") << 999999.0 << u"999.9KΩ"_qs;
    QTest::newRow("999999.5 goes mega") << 999999.5 << u"0.9999995MΩ"_qs;
    QTest::newRow("2200000") << 2200000.0 << u"2.2MΩ"_qs;
    QTest::newRow("mega is not cut") << 1234567.891 << u"1.234567891MΩ"_qs;
}

void TestValue::strOhm()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(StrOhm(value), std::optional<QString>(text));
}

void TestValue::truncDec_data()
{
    QTest::addColumn<double>("x");
    QTest::addColumn<int>("n");
    QTest::addColumn<QString>("text");

    QTest::newRow("17142.857142857 to 3") << 120000.0 / 7.0 << 3 << u"17142.857"_qs;
    QTest::newRow("1/11 to 7") << 1.0 / 11.0 << 7 << u"0.090909"_qs;
    QTest::newRow("negative floors away from 0") << -20.8278537031645 << 7 << u"-20.8278538"_qs;
    QTest::newRow("small ratio in exponent form") << 0.0000316227766 << 7 << u"3.16E-05"_qs;
    QTest::newRow("110000 to 3") << 110000.0 << 3 << u"110000"_qs;
    QTest::newRow("0.5 to 7") << 0.5 << 7 << u"0.5"_qs;
}

void TestValue::truncDec()
{
    QFETCH(double, x);
    QFETCH(int, n);
    QFETCH(QString, text);
    QCOMPARE(TruncDec(x, static_cast<std::int16_t>(n)), text);
}

QTEST_GUILESS_MAIN(TestValue)
#include "tst_value.moc"
