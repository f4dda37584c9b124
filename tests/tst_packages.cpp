// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// Resistor packages: the shipped table, a user's table over it, refused
// files, the derated power and the voltage limit of every physical part, and
// the SI value texts of frequencies and parasitics. Expected figures are
// worked by hand: the derating line through the knee and the zero-power
// temperature, and the 10 dB 50 Ω π (R1 71.15 Ω, R2 = R3 96.25 Ω), whose
// input shunt takes the input voltage itself, √(P·50).

#include "testfiles.h"

#include "network/packages.h"
#include "settings/packagefiles.h"
#include "value/sivalue.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

// Checks package tables and SI value texts against worked figures. Rows from the _data slots feed
// the slots of the same name, which load or parse a table, derate a package, or take a pad through
// packageRating, padPower and checkPackage in that order. Package, Pad and InputLevel are
// registered as metatypes because whole values of them are table columns that come back through
// QFETCH. The slots share only the constants and helpers below, so each can run alone.
Q_DECLARE_METATYPE(Package)
Q_DECLARE_METATYPE(Pad)
Q_DECLARE_METATYPE(InputLevel)

namespace {

// The build must define the macro as a string literal, since QStringLiteral makes its text at
// compile time.
const QString kShippedFolder = QStringLiteral(OHMIX_SERIES_DIR);

const QByteArray kHeader = "name,power_w,knee_c,zero_power_c,voltage_v,esl_nh,epc_pf\n";

// The 10 dB π between 50 Ω, R2 as given.
Pad tenDbPi(const ResistorParts &r2)
{
    // The 0 at index 1 holds the place of R2 until the next line fills it. With 96.25 Ω there, the
    // output side is 96.25 ∥ 50 = 32.9 Ω; with R1 that makes 104.06 Ω, and ∥ 96.25 Ω it is 50 Ω at
    // the input.
    Pad pad = singlePartsPad(AttType::Pi, {71.15, 0, 96.25, 0}, {50, 50});
    pad.r[1] = r2;
    return pad;
}

// Leaves the knee and zero-power temperatures at Package's own defaults. The 100 °C row of
// partLimits and the 155 °C test rest on these being 70 and 155 °C.
Package package(const QString &name, double watts, double volts)
{
    Package p;
    p.name = name;
    p.ratedW = watts;
    p.limitV = volts;
    return p;
}

} // namespace

class TestPackages : public QObject
{
    Q_OBJECT

private slots:
    void shippedTable();
    void derating_data();
    void derating();
    void partLimits_data();
    void partLimits();
    void noPowerAtTheZeroPowerTemperature();
    void refusedFiles_data();
    void refusedFiles();
    void userTableOverShipped();
    void siTexts_data();
    void siTexts();
};

void TestPackages::shippedTable()
{
    const PackageTable table = loadPackages({kShippedFolder});
    QVERIFY2(table.messages().isEmpty(), qPrintable(table.messages().join(u'\n')));
    QStringList names;
    for (const Package &p : table.packages)
        names << p.name;
    // The order counts as well as the names: userTableOverShipped looks for 0603 at index 2.
    QCOMPARE(names, QStringList({u"0201"_s, u"0402"_s, u"0603"_s, u"0805"_s, u"1206"_s, u"1210"_s, u"2010"_s, u"2512"_s,
                                 u"axial-1/4W"_s}));
    const Package *p0603 = table.find(u"0603"_s);
    // QVERIFY leaves the slot on failure, so a missing package ends the test here instead of being
    // dereferenced below.
    QVERIFY(p0603);
    QCOMPARE(p0603->ratedW, 0.1);
    QCOMPARE(p0603->kneeC, 70.0);
    QCOMPARE(p0603->zeroC, 155.0);
    QCOMPARE(p0603->limitV, 75.0);
    const Package *p0402 = table.find(u"0402"_s);
    // The file gives nH and pF, the table holds H and F; the scaling may round the last bits,
    // hence the fuzzy comparison.
    QVERIFY(qFuzzyCompare(p0402->eslH, 0.8e-9));
    QVERIFY(qFuzzyCompare(p0402->epcF, 0.2e-12));
    QVERIFY(qFuzzyCompare(table.find(u"1206"_s)->eslH, 1.8e-9));
    QVERIFY(qFuzzyCompare(table.find(u"1206"_s)->epcF, 0.6e-12));
    // The file says its values are typical, not a vendor's.
    QVERIFY(readBytes(QDir(kShippedFolder).filePath(u"packages.csv"_s)).contains("TYPICAL"));
    // Names match whole: a trailing blank is not trimmed from the name looked up.
    QVERIFY(!table.find(u"0603 "_s));
}

void TestPackages::derating_data()
{
    QTest::addColumn<double>("ambient");
    QTest::addColumn<double>("watts");
    QTest::newRow("below the knee: the rating") << 25.0 << 0.1;
    QTest::newRow("at the knee") << 70.0 << 0.1;
    // The line falls from the rating at 70 °C to nothing at 155 °C, so at 100 °C (155 − 100) /
    // (155 − 70) of it is left.
    QTest::newRow("100 °C: 0.1 W × 55/85 = 64.7 mW") << 100.0 << 0.1 * 55 / 85;
    QTest::newRow("half way: half the rating") << 112.5 << 0.05;
    QTest::newRow("at the zero-power temperature: nothing") << 155.0 << 0.0;
    // Without a floor at 0 the line would go on to −45/85 of the rating, a negative power.
    QTest::newRow("above it: nothing") << 200.0 << 0.0;
    // Without a ceiling the line would give 210/85 of the rating, about 247 mW.
    QTest::newRow("far below freezing: the rating") << -55.0 << 0.1;
}

void TestPackages::derating()
{
    QFETCH(double, ambient);
    QFETCH(double, watts);
    const PackageTable table = loadPackages({kShippedFolder});
    const Package *p0603 = table.find(u"0603"_s);
    QVERIFY(p0603);
    QVERIFY(std::abs(deratedPower(*p0603, ambient) - watts) < 1e-15);
    // Does not depend on the row: 64.7 mW in tenths of a milliwatt, the figure the row names and
    // the 0603 cases of partLimits quote.
    QCOMPARE(qRound(deratedPower(*p0603, 100) * 1e4), 647);
}

void TestPackages::partLimits_data()
{
    QTest::addColumn<Package>("package");
    QTest::addColumn<Pad>("pad");
    QTest::addColumn<InputLevel>("level");
    QTest::addColumn<double>("ambient");
    QTest::addColumn<double>("r2Volts");           // across each part of R2
    QTest::addColumn<QList<unsigned>>("r2Broken"); // per part of R2
    QTest::addColumn<unsigned>("r1Broken");

    // The limits are bits, so one part can break both and a row can expect power | voltage. As
    // unsigned numbers they compare directly with PartCheck's mask.
    const auto power = unsigned(PartLimit::Power);
    const auto voltage = unsigned(PartLimit::Voltage);
    const double v100W = std::sqrt(100.0 * 50);
    Package p0402 = package(u"0402"_s, 0.0625, 50);
    // R2 takes 70.7² / 96.25 = 51.9 W. R1 breaks by power alone: the output stands at 22.4 V,
    // which leaves 48.4 V across R1, just under the 50 V limit, but 32.9 W in it.
    QTest::newRow("0402 at 100 W: 70.7 V across the input shunt, over both")
        << p0402 << tenDbPi(singlePart(96.25)) << InputLevel{LevelKind::PowerW, 100} << 25.0 << v100W
        << QList<unsigned>{power | voltage} << power;
    // Two of 192.5 Ω in parallel are the same 96.25 Ω, so the pad is unchanged; each part takes
    // half the power, 26 W, but the full voltage.
    QTest::newRow("0402 at 100 W, the shunt two in parallel: each part has the whole 70.7 V")
        << p0402 << tenDbPi(twoParts(PartForm::Parallel, 192.5, 192.5)) << InputLevel{LevelKind::PowerW, 100} << 25.0
        << v100W << QList<unsigned>{power | voltage, power | voltage} << power;
    // The 51.9 W in R2 and 32.9 W in R1 are within 100 W, and R1's 48.4 V is within 50 V, so only
    // R2's voltage is left to break.
    QTest::newRow("a 100 W, 50 V part: the voltage alone breaks")
        << package(u"big"_s, 100, 50) << tenDbPi(singlePart(96.25)) << InputLevel{LevelKind::PowerW, 100} << 25.0
        << v100W << QList<unsigned>{voltage} << 0u;
    QTest::newRow("two in series share the voltage: 35.4 V each, under 50 V")
        << package(u"big"_s, 100, 50) << tenDbPi(twoParts(PartForm::Series, 48.125, 48.125))
        << InputLevel{LevelKind::PowerW, 100} << 25.0 << v100W / 2 << QList<unsigned>{0u, 0u} << 0u;
    // R2 takes 50 / 96.25 = 0.52 W and R1 0.33 W, both above 0.0625 W.
    QTest::newRow("0402 at 1 W: 7.07 V, the power alone breaks")
        << p0402 << tenDbPi(singlePart(96.25)) << InputLevel{LevelKind::PowerW, 1} << 25.0 << std::sqrt(50.0)
        << QList<unsigned>{power} << power;
    Package p0603 = package(u"0603"_s, 0.1, 75);
    // R1 has about 1.78 V across it and takes 44 mW, so it stays within the rating here and within
    // the derated 64.7 mW of the next row.
    QTest::newRow("0603, 2.6 V in: 70.2 mW in R2, within 0.1 W at 25 °C")
        << p0603 << tenDbPi(singlePart(96.25)) << InputLevel{LevelKind::InputVoltage, 2.6} << 25.0 << 2.6
        << QList<unsigned>{0u} << 0u;
    QTest::newRow("the same at 100 °C: over the derated 64.7 mW")
        << p0603 << tenDbPi(singlePart(96.25)) << InputLevel{LevelKind::InputVoltage, 2.6} << 100.0 << 2.6
        << QList<unsigned>{power} << 0u;
}

void TestPackages::partLimits()
{
    // The fetched variable hides the helper function package() inside this slot.
    QFETCH(Package, package);
    QFETCH(Pad, pad);
    QFETCH(InputLevel, level);
    QFETCH(double, ambient);
    QFETCH(double, r2Volts);
    QFETCH(QList<unsigned>, r2Broken);
    QFETCH(unsigned, r1Broken);

    const FigureResult<PowerRating> rating = packageRating(package, ambient);
    QVERIFY2(rating, qPrintable(rating.reason));
    // The rating keeps the full watts and carries the derating as a factor; only their product is
    // the power allowed at this ambient temperature.
    QCOMPARE(rating->watts, package.ratedW);
    QVERIFY(std::abs(rating->watts * rating->derating - deratedPower(package, ambient)) < 1e-15);
    const FigureResult<PowerFigures> power = padPower(pad, level, *rating);
    QVERIFY2(power, qPrintable(power.reason));
    const PackageCheck check = checkPackage(pad, *power, package, ambient);
    QList<unsigned> broken;
    // Stays if no part of R1 turns up. Starting from 0 would let the rows that expect 0 pass
    // without R1 having been checked.
    unsigned r1 = 99;
    for (const PartCheck &part : check.parts) {
        // The resistor index counts from 0, so 1 is R2. Its parts are appended in the order of the
        // check, which must be that of the expected list.
        if (part.resistor == 1) {
            broken << part.broken;
            // The tolerance is relative, since the pad's rounded values bring its input only close
            // to 50 Ω, while the expected voltage is reckoned with exactly 50.
            QVERIFY2(std::abs(part.voltage - r2Volts) < 1e-3 * r2Volts, qPrintable(QString::number(part.voltage)));
            QVERIFY(std::abs(part.voltageShare - part.voltage / package.limitV) < 1e-12);
        }
        if (part.resistor == 0)
            r1 = part.broken;
    }
    QCOMPARE(broken, r2Broken);
    QCOMPARE(r1, r1Broken);
    // One check for each physical part: R1 and R3 are single, and R2 adds its own count, so a pair
    // there makes 4.
    QCOMPARE(int(check.parts.size()), 3 + pad.r[1].count() - 1);
    bool anyBroken = false;
    for (const PartCheck &part : check.parts)
        anyBroken = anyBroken || part.broken != 0;
    QCOMPARE(check.anyBroken, anyBroken);
    // R3 has no column of its own. In the rows that expect nothing broken this line fails if R3
    // breaks a limit.
    QCOMPARE(anyBroken, r1Broken != 0 || std::any_of(r2Broken.begin(), r2Broken.end(), [](unsigned b) { return b; }));
}

void TestPackages::noPowerAtTheZeroPowerTemperature()
{
    const Package p = package(u"0603"_s, 0.1, 75);
    // At 155 °C the derating is 0, which leaves no rating to measure a load against, so the result
    // is a reason instead of a value.
    const FigureResult<PowerRating> hot = packageRating(p, 155);
    QVERIFY(!hot);
    QVERIFY2(hot.reason.contains(u"155"), qPrintable(hot.reason));
    QVERIFY(!packageRating(p, qQNaN()));
    // Just below, 0.1/85 of the rating is left, about 0.12 mW: small, but still a rating.
    QVERIFY(packageRating(p, 154.9));
}

void TestPackages::refusedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    // Counted from 1, with comment lines included; 0 when the reason concerns the file as a whole.
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no header at all") << QByteArray("# only a comment\n\n") << 0 << u"見出しの行がありません"_s;
    QTest::newRow("a header of other columns")
        << QByteArray("# table\nname,watts\n") << 2
        << u"見出しの行は name,power_w,knee_c,zero_power_c,voltage_v,esl_nh,epc_pf です"_s;
    QTest::newRow("a row short of a column") << kHeader + "0603,0.1,70,155,75,1.0\n"
                                             << 2 << u"列の数が 7 ではなく 6 です"_s;
    QTest::newRow("a power that is no number, CR LF lines")
        << QByteArray("name,power_w,knee_c,zero_power_c,voltage_v,esl_nh,epc_pf\r\n0603,0.1,70,155,75,1,0.3\r\n"
                      "0805,1/8,70,155,150,1.2,0.4\r\n")
        << 3 << u"power_w が数値ではありません: 1/8"_s;
    QTest::newRow("a voltage of 0") << kHeader + "0603,0.1,70,155,0,1,0.3\n"
                                    << 2 << u"voltage_v は 0 より大きい値にして下さい"_s;
    QTest::newRow("a negative ESL") << kHeader + "0603,0.1,70,155,75,-1,0.3\n"
                                    << 2 << u"esl_nh は 0 以上の値にして下さい"_s;
    // Equal temperatures are refused too: the derating line divides by their difference, which
    // would be 0.
    QTest::newRow("the zero-power temperature at the knee")
        << kHeader + "0603,0.1,70,70,75,1,0.3\n"
        << 2 << u"zero_power_c は knee_c より高い温度にして下さい"_s;
    QTest::newRow("a quote left open") << kHeader + "\"0603,0.1,70,155,75,1,0.3\n" << 2 << u"引用符が閉じていません"_s;
    QTest::newRow("no name") << kHeader + ",0.1,70,155,75,1,0.3\n" << 2 << u"名前がありません"_s;
    // The byte 0x83 cannot begin a UTF-8 character.
    QTest::newRow("not UTF-8") << kHeader + "\x83\x65\x83\x58,0.1,70,155,75,1,0.3\n"
                               << 0 << u"UTF-8 のテキストではありません"_s;
}

void TestPackages::refusedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, line);
    QFETCH(QString, reason);
    const PackageFileRead read = parsePackages(bytes);
    QCOMPARE(read.reason, reason);
    QCOMPARE(read.line, line);
    // No row survives a refusal, not even a good one read before the bad line, as in the CR LF
    // case.
    QVERIFY(read.packages.empty());
}

void TestPackages::userTableOverShipped()
{
    QTemporaryDir user;
    QVERIFY(writeBytes(user.filePath(u"packages.csv"_s),
                       kHeader + "# mine\n\"0603\",0.125,70,125,100,0.9,0.25\nmy-0805,0.25,100,155,150,1.1,0.35\n"));
    // The user's folder comes first and wins over the shipped one for a name that both hold.
    const PackageTable table = loadPackages({user.path(), kShippedFolder});
    QVERIFY(table.messages().isEmpty());
    // The nine shipped packages, with 0603 replaced and my-0805 added at the end.
    QCOMPARE(int(table.packages.size()), 10);
    QCOMPARE(table.packages[2].name, u"0603"_s); // replaced where it stood
    QCOMPARE(table.packages[2].ratedW, 0.125);
    QCOMPARE(table.packages[2].zeroC, 125.0);
    QCOMPARE(table.packages.back().name, u"my-0805"_s);
    QCOMPARE(table.find(u"0402"_s)->ratedW, 0.0625);

    // A user's file that does not read is refused whole, with its line and
    // reason; the shipped table stays.
    QVERIFY(
        writeBytes(user.filePath(u"packages.csv"_s), kHeader + "0603,0.125,70,125,100,0.9,0.25\n0805,x,1,2,3,4,5\n"));
    const PackageTable refused = loadPackages({user.path(), kShippedFolder});
    QCOMPARE(refused.messages(), QStringList{QDir::toNativeSeparators(user.filePath(u"packages.csv"_s)) +
                                             u" の 3 行目: power_w が数値ではありません: x"_s});
    QCOMPARE(int(refused.packages.size()), 9);
    // The shipped 0.1 W, not the 0.125 W of the good row above the bad one: nothing of a refused
    // file is used.
    QCOMPARE(refused.find(u"0603"_s)->ratedW, 0.1);

    // A folder where the file should be is no file: refused with the reason,
    // the shipped table kept.
    QVERIFY(QFile::remove(user.filePath(u"packages.csv"_s)));
    // The file has to be removed first, as a folder cannot be made under a name already taken.
    QVERIFY(QDir(user.path()).mkdir(u"packages.csv"_s));
    const PackageTable folder = loadPackages({user.path(), kShippedFolder});
    QCOMPARE(folder.messages().size(), 1);
    QCOMPARE(int(folder.packages.size()), 9);

    // No file at all is no message.
    QTemporaryDir empty;
    QVERIFY(loadPackages({empty.path(), kShippedFolder}).messages().isEmpty());
}

void TestPackages::siTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("unit");
    QTest::addColumn<double>("value"); // NaN: refused
    const double no = qQNaN();
    QTest::newRow("0.8n is 0.8 nH") << u"0.8n"_s << u"H"_s << 0.8e-9;
    QTest::newRow("0.2pF with its unit") << u"0.2pF"_s << u"F"_s << 0.2e-12;
    QTest::newRow("3G") << u"3G"_s << u"Hz"_s << 3e9;
    QTest::newRow("20GHz") << u"20GHz"_s << u"Hz"_s << 20e9;
    QTest::newRow("1 MHz with blanks") << u" 1 M Hz "_s << u"Hz"_s << 1e6;
    QTest::newRow("1M is mega") << u"1M"_s << u"Hz"_s << 1e6;
    // Case matters for this letter: 1m is 1e-3 and 1M is 1e6, whereas k and K both mean 1000.
    QTest::newRow("1m is milli, unlike a resistance text") << u"1m"_s << u"H"_s << 1e-3;
    QTest::newRow("2.2u") << u"2.2u"_s << u"H"_s << 2.2e-6;
    QTest::newRow("4.7µ") << u"4.7µ"_s << u"F"_s << 4.7e-6;
    QTest::newRow("10k and 10K") << u"10K"_s << u"Hz"_s << 10e3;
    QTest::newRow("1e9, no prefix") << u"1e9"_s << u"Hz"_s << 1e9;
    QTest::newRow("0") << u"0"_s << u"F"_s << 0.0;
    QTest::newRow("empty") << QString() << u"Hz"_s << no;
    QTest::newRow("a prefix alone") << u"n"_s << u"H"_s << no;
    QTest::newRow("two prefixes") << u"1nn"_s << u"H"_s << no;
    QTest::newRow("an unknown letter") << u"1x"_s << u"Hz"_s << no;
    QTest::newRow("another unit") << u"1nF"_s << u"H"_s << no;
    QTest::newRow("a resistance's 4k7") << u"4k7"_s << u"Hz"_s << no;
    // 1e308 × 1e9 overflows to infinity, which is refused rather than returned.
    QTest::newRow("beyond the doubles") << u"1e308G"_s << u"Hz"_s << no;
}

void TestPackages::siTexts()
{
    QFETCH(QString, text);
    QFETCH(QString, unit);
    QFETCH(double, value);
    const std::optional<double> read = readSiValue(text, unit);
    // NaN marks the rows to be refused. It has to be asked for by isnan, as it equals nothing,
    // itself included.
    if (std::isnan(value)) {
        QVERIFY2(!read, qPrintable(QString::number(read.value_or(0))));
    } else {
        QVERIFY(read);
        // The bound is relative and inclusive: for the text 0 it is 0 itself, so a strict
        // comparison would fail an exact result.
        QVERIFY2(std::abs(*read - value) <= 1e-15 * std::abs(value), qPrintable(QString::number(*read, 'g', 17)));
    }
}

QTEST_GUILESS_MAIN(TestPackages)
#include "tst_packages.moc"
