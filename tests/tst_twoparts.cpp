// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// Two-part values: reading and writing a resistance of two parts, and the
// candidates of a job that adds series and parallel pairs to its single
// values: which values, in which form and order, each value once by its
// simplest form, within the job's bounds; the parts each position is made
// of; the job's choice read from the settings keys.
//
// Expected lists are worked by hand from the few values of each row.

#include "search/searchcore.h"
#include "search/searchjob.h"
#include "fields/mainfields.h"
#include "value/resistorparts.h"
#include "value/valuetext.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

namespace {

// A list of the values in ascending order with their display texts, the
// window set as the job sets it.
CandidateList windowOf(const QList<double> &values, double minRes, double maxRes)
{
    CandidateList list;
    // Position 0 takes a zero entry, so the real values count from 1. The tests below rely on it:
    // candLo is 1 there, and position 2 of 10, 20, 30 is 20.
    list.candValue.push_back(0);
    list.candText << *StrOhm(0.0);
    QList<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    // Value and text are pushed together in sorted order, so one index names the same value in
    // both lists.
    for (const double v : sorted) {
        list.candValue.push_back(v);
        list.candText << *StrOhm(v);
    }
    setCandidateWindow(list, minRes, maxRes);
    return list;
}

QStringList windowTexts(const CandidateList &list)
{
    QStringList texts;
    // candHi belongs to the window, so an empty window needs candHi below candLo; the row with the
    // values above the maximum ends here with no texts.
    for (std::int32_t i = list.candLo; i <= list.candHi; ++i)
        texts << list.textAt(i);
    return texts;
}

// The search starts at position 0 and stops at the first match, so of two copies of a value the
// lower position is returned; -1 means that no position has the text.
std::int32_t positionOf(const CandidateList &list, const QString &text)
{
    for (std::int32_t i = 0; i < list.positionCount(); ++i) {
        if (list.textAt(i) == text)
            return i;
    }
    return -1;
}

CombineKinds kindsOf(const QString &name)
{
    // The order of the two flags is series, then parallel. "sp" sets both, and an empty name sets
    // neither.
    return {name.contains(u's'), name.contains(u'p')};
}

// A candidate as the rules make it: value, form and parts.
struct Made
{
    double value;
    PartForm form;
    // Both are indexes into the window counted from 0, not list positions. A series pair has its
    // larger part first, a parallel pair its smaller one, and a single value has its own index
    // twice.
    std::int32_t first;
    std::int32_t second;
};

// The candidates of a window of positive values by the rules one by one:
// every single value and every pair within the bounds, sorted by value,
// equal values in that order, each run of values the same within 1e-12 of
// the first either its single values or its simplest pair.
std::vector<Made> madeByTheRules(const QList<double> &window, double minRes, double maxRes)
{
    std::vector<Made> all;
    const auto n = std::int32_t(window.size());
    // The single values need no check against the bounds, because the caller passes a window
    // already cut to them.
    for (std::int32_t k = 0; k < n; ++k)
        all.push_back({window[k], PartForm::Single, k, k});
    for (std::int32_t p = 0; p < n; ++p) {
        // Starting at p takes each pair once and lets a value pair with itself: n values give
        // n(n+1)/2 pairs of each kind, so 4 values give 10.
        for (std::int32_t q = p; q < n; ++q) {
            const double x = window[p];
            const double y = window[q];
            // The roles go by value, not by index. For equal values big is p and small is q, which
            // settles the indexes that two copies of a value get.
            const std::int32_t big = x < y ? q : p;
            const std::int32_t small = x < y ? p : q;
            const double sum = seriesOhms(window[big], window[small]);
            // Both bounds are inclusive. With 10, 20, 30 and bounds of 8 to 45, 20 + 20 = 40
            // stays, while 30 + 20 = 50 and 10 ∥ 30 = 7.5 are dropped.
            if (sum >= minRes && sum <= maxRes)
                all.push_back({sum, PartForm::Series, big, small});
            const double both = parallelOhms(window[small], window[big]);
            if (both >= minRes && both <= maxRes)
                all.push_back({both, PartForm::Parallel, small, big});
        }
    }
    // The sort must be stable: single values were pushed first and in window order, so two copies
    // of a value keep their order in the result.
    std::stable_sort(all.begin(), all.end(), [](const Made &a, const Made &b) { return a.value < b.value; });
    // Orders the pairs of one run: series before parallel, then the smaller larger part, then the
    // smaller other part, and last the indexes, so that copies of a value give one definite
    // winner. For 31 ohms, 16 + 15 has the key 16, 15 and beats 20 + 11 with 20, 11.
    const auto key = [&window](const Made &m) {
        const bool parallel = m.form == PartForm::Parallel;
        // A parallel pair stores its larger part second, so the two indexes are swapped to compare
        // the larger part first for either form.
        return std::make_tuple(int(m.form), window[parallel ? m.second : m.first],
                               window[parallel ? m.first : m.second], m.first, m.second);
    };
    std::vector<Made> made;
    for (std::size_t g = 0; g < all.size();) {
        std::size_t end = g + 1;
        // The limit is measured from the first value of the run, not from the previous one, so a
        // chain of close values cannot stretch it. The tolerance joins sums such as 3.3 + 1.5 and
        // 2.6 + 2.2, whose binary results may differ in the last digits.
        while (end < all.size() && all[end].value <= all[g].value + 1e-12 * all[g].value)
            ++end;
        bool single = false;
        // Single values in the run are kept, copies too, and they push out the pairs: with 10, 20,
        // 30 the run at 20 holds the single 20 and 10 + 10, and the pair is lost.
        for (std::size_t k = g; k < end; ++k) {
            if (all[k].form == PartForm::Single) {
                made.push_back(all[k]);
                single = true;
            }
        }
        if (!single) {
            std::size_t best = g;
            for (std::size_t k = g + 1; k < end; ++k) {
                if (key(all[k]) < key(all[best]))
                    best = k;
            }
            made.push_back(all[best]);
        }
        // The loop has no step of its own; the next run starts where this one ended.
        g = end;
    }
    return made;
}

} // namespace

// Qt Test runs the private slots as tests and pairs a slot with its rows by name: readParts runs
// once for each row of readParts_data. The class has no members, so the tests share no state.
class TestTwoParts : public QObject
{
    Q_OBJECT

private slots:
    void readParts_data();
    void readParts();
    void candidates_data();
    void candidates();
    void candidateValuesAndParts();
    void manyValuesAsTheRulesSay();
    void textsOfTheIssueExamples();
    void jobReadsTheChoice();
};

void TestTwoParts::readParts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("reads");
    QTest::addColumn<int>("form");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<QString>("display");

    // The form travels through the table as an int; the column types here must match those that
    // readParts fetches.
    const int single = int(PartForm::Single);
    const int series = int(PartForm::Series);
    const int parallel = int(PartForm::Parallel);
    QTest::newRow("one part") << "4k7" << true << single << 47000.0 << 0.0 << "47KΩ";
    QTest::newRow("series, larger part first") << "1.2K+220" << true << series << 1200.0 << 220.0 << "1.2KΩ+220Ω";
    QTest::newRow("series typed smaller first is put larger first")
        << "220+1.2K" << true << series << 1200.0 << 220.0 << "1.2KΩ+220Ω";
    QTest::newRow("parallel, smaller part first")
        << "4.7K//10K" << true << parallel << 4700.0 << 10000.0 << "4.7KΩ//10KΩ";
    QTest::newRow("parallel typed larger first is put smaller first")
        << "10K//4.7K" << true << parallel << 4700.0 << 10000.0 << "4.7KΩ//10KΩ";
    QTest::newRow("parallel with the sign of the mathematics")
        << "10K∥4.7K" << true << parallel << 4700.0 << 10000.0 << "4.7KΩ//10KΩ";
    QTest::newRow("the display text reads back") << "1.2KΩ+220Ω" << true << series << 1200.0 << 220.0 << "1.2KΩ+220Ω";
    QTest::newRow("an exponent's sign is no separator") << "1e+3" << true << single << 1000.0 << 0.0 << "1KΩ";
    // The first plus belongs to the exponent and the second one separates, giving 1000 and 47.
    QTest::newRow("an exponent, then a series part") << "1e+3+47" << true << series << 1000.0 << 47.0 << "1KΩ+47Ω";
    QTest::newRow("a leading sign is no separator") << "+100" << true << single << 100.0 << 0.0 << "100Ω";
    QTest::newRow("equal parts") << "1K+1K" << true << series << 1000.0 << 1000.0 << "1KΩ+1KΩ";
    // In the rows that do not read, the form, the figures and the display are fillers: readParts
    // returns before it compares them.
    QTest::newRow("a part missing") << "1K+" << false << 0 << 0.0 << 0.0 << "";
    QTest::newRow("a part of letters") << "x//1K" << false << 0 << 0.0 << 0.0 << "";
    QTest::newRow("nothing") << "" << false << 0 << 0.0 << 0.0 << "";
}

void TestTwoParts::readParts()
{
    QFETCH(QString, text);
    QFETCH(bool, reads);
    QFETCH(int, form);
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(QString, display);

    const std::optional<ResistorParts> parts = readResistorParts(text);
    // Presence is compared first, since the parts may be dereferenced only when the text was read.
    QCOMPARE(parts.has_value(), reads);
    if (!reads)
        return;
    QCOMPARE(int(parts->form), form);
    QCOMPARE(parts->ohms[0], first);
    // A single value has no second part to compare; the 0.0 in those rows is a filler.
    if (parts->form != PartForm::Single)
        QCOMPARE(parts->ohms[1], second);
    QCOMPARE(resistorPartsText(*parts).value_or(QString()), display);
}

void TestTwoParts::candidates_data()
{
    QTest::addColumn<QList<double>>("values");
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<double>("minRes");
    QTest::addColumn<double>("maxRes");
    QTest::addColumn<QStringList>("expected");

    const QList<double> tens{10, 20, 30};
    QTest::newRow("series: 10 + 10 and 10 + 20 are single values; 40 by 20 + 20, not 30 + 10")
        << tens << "s" << 1.0 << 100.0 << QStringList{"10Ω", "20Ω", "30Ω", "20Ω+20Ω", "30Ω+20Ω", "30Ω+30Ω"};
    // The values behind the list are 5, 6.67, 7.5, 10, 12, 15, 20 and 30; sorting by value puts
    // pairs between the single values.
    QTest::newRow("parallel: 20 ∥ 20 is the single 10")
        << tens << "p" << 1.0 << 100.0
        << QStringList{"10Ω//10Ω", "10Ω//20Ω", "10Ω//30Ω", "10Ω", "20Ω//30Ω", "30Ω//30Ω", "20Ω", "30Ω"};
    QTest::newRow("both within 8 to 45: series above and parallel below the bounds left out")
        << tens << "sp" << 8.0 << 45.0 << QStringList{"10Ω", "20Ω//30Ω", "30Ω//30Ω", "20Ω", "30Ω", "20Ω+20Ω"};
    // 100 is cut from the window before pairs are made. Otherwise 20 ∥ 100 = 16.67 and 30 ∥ 100 =
    // 23.08 would lie within 8 to 45 and appear.
    QTest::newRow("a value beyond the bounds is no part either")
        << QList<double>{10, 20, 30, 100} << "sp" << 8.0 << 45.0
        << QStringList{"10Ω", "20Ω//30Ω", "30Ω//30Ω", "20Ω", "30Ω", "20Ω+20Ω"};
    QTest::newRow("60 as 30 + 30 and as 120 ∥ 120: the series pair")
        << QList<double>{30, 120} << "sp" << 1.0 << 1000.0
        << QStringList{"30Ω//30Ω", "30Ω//120Ω", "30Ω", "30Ω+30Ω", "120Ω", "120Ω+30Ω", "120Ω+120Ω"};
    QTest::newRow("31 as 20 + 11 and as 16 + 15: the smaller parts")
        << QList<double>{11, 15, 16, 20} << "s" << 1.0 << 100.0
        << QStringList{"11Ω",     "15Ω",     "16Ω",     "20Ω",     "11Ω+11Ω", "15Ω+11Ω", "16Ω+11Ω",
                       "15Ω+15Ω", "16Ω+15Ω", "16Ω+16Ω", "20Ω+15Ω", "20Ω+16Ω", "20Ω+20Ω"};
    // The larger parts decide: 20 against 110, so 20 ∥ 20 wins although 11 is the smallest part of
    // all.
    QTest::newRow("10 as 20 ∥ 20 and as 11 ∥ 110: the smaller parts")
        << QList<double>{11, 20, 110} << "p" << 1.0 << 1000.0
        << QStringList{"11Ω//11Ω", "11Ω//20Ω", "20Ω//20Ω", "11Ω", "20Ω//110Ω", "20Ω", "110Ω//110Ω", "110Ω"};
    QTest::newRow("two copies of a value: both stay, their pairs are one")
        << QList<double>{20, 20} << "s" << 1.0 << 100.0 << QStringList{"20Ω", "20Ω", "20Ω+20Ω"};
    QTest::newRow("4.8 as 3.3 + 1.5 and as 2.6 + 2.2, parts not whole ohms: once")
        << QList<double>{1.5, 2.2, 2.6, 3.3} << "s" << 0.1 << 100.0
        << QStringList{"1.5Ω",      "2.2Ω",      "2.6Ω",      "1.5Ω+1.5Ω", "3.3Ω",      "2.2Ω+1.5Ω", "2.6Ω+1.5Ω",
                       "2.2Ω+2.2Ω", "2.6Ω+2.2Ω", "2.6Ω+2.6Ω", "3.3Ω+2.2Ω", "3.3Ω+2.6Ω", "3.3Ω+3.3Ω"};
    // 10 ∥ 10 is exactly the maximum of 5, yet it is no candidate, because 10 itself lies outside
    // the window.
    QTest::newRow("every value above the maximum: no candidates") << tens << "sp" << 1.0 << 5.0 << QStringList{};
    QTest::newRow("no kinds: the single values alone")
        << tens << "" << 1.0 << 100.0 << QStringList{"10Ω", "20Ω", "30Ω"};
}

void TestTwoParts::candidates()
{
    QFETCH(QList<double>, values);
    QFETCH(QString, kinds);
    QFETCH(double, minRes);
    QFETCH(double, maxRes);
    QFETCH(QStringList, expected);

    CandidateList list = windowOf(values, minRes, maxRes);
    // The list is changed in place, and its window must have been set before, as windowOf does.
    combineCandidates(list, kindsOf(kinds), minRes, maxRes);
    QCOMPARE(windowTexts(list), expected);
    // The list counts as combined as soon as a kind is asked for, even when the window is empty
    // and no pair came of it.
    QCOMPARE(list.combined(), !kinds.isEmpty());
}

void TestTwoParts::candidateValuesAndParts()
{
    // 10, 20, 30 with both kinds: every value as its form gives it, in
    // ascending order, each position's parts as the search analysed them.
    CandidateList list = windowOf({10, 20, 30}, 1, 100);
    combineCandidates(list, {true, true}, 1, 100);
    QCOMPARE(list.candLo, 1);
    // The texts of the single values are kept apart from the pairs, without the zero entry of
    // position 0.
    QCOMPARE(list.partText, (QStringList{"10Ω", "20Ω", "30Ω"}));
    for (std::int32_t i = list.candLo; i <= list.candHi; ++i) {
        const ResistorParts parts = candidateParts(list, i);
        // The value worked out again from the parts must agree with the stored one, and so must
        // the value read back from the text.
        QCOMPARE(parts.value(), list.ohmsAt(i));
        QCOMPARE(readResistorParts(list.textAt(i))->value(), parts.value());
        QCOMPARE(candidatePartTexts(list, i).join(partSeparator(parts.form)), list.textAt(i));
        QCOMPARE(list.textLengthAt(i), list.textAt(i).size());
        if (i > list.candLo)
            QVERIFY2(list.ohmsAt(i - 1) <= list.ohmsAt(i), qPrintable(list.textAt(i)));
    }
    const auto at = [&list](const QString &text) { return positionOf(list, text); };
    const ResistorParts series = candidateParts(list, at("30Ω+20Ω"));
    QCOMPARE(series.form, PartForm::Series);
    QCOMPARE(series.ohms[0], 30.0);
    QCOMPARE(series.ohms[1], 20.0);
    QCOMPARE(series.value(), 50.0);
    // 10 · 30 / (10 + 30) = 7.5.
    const ResistorParts parallel = candidateParts(list, at("10Ω//30Ω"));
    QCOMPARE(parallel.form, PartForm::Parallel);
    QCOMPARE(parallel.value(), 7.5);
    QCOMPARE(candidatePartTexts(list, at("10Ω//30Ω")), (QStringList{"10Ω", "30Ω"}));
    QCOMPARE(candidateParts(list, at("20Ω")).form, PartForm::Single);
    QCOMPARE(candidateParts(list, at("20Ω")).value(), 20.0);

    // A list of single values answers the same questions.
    const CandidateList plain = windowOf({10, 20, 30}, 1, 100);
    QCOMPARE(candidateParts(plain, 2).form, PartForm::Single);
    QCOMPARE(candidateParts(plain, 2).value(), 20.0);
    QCOMPARE(candidatePartTexts(plain, 2), QStringList{"20Ω"});
    // A position beyond the end gives an empty list of texts.
    QCOMPARE(candidatePartTexts(plain, 99), QStringList{});
}

void TestTwoParts::manyValuesAsTheRulesSay()
{
    // E48 over six decades, with copies and values of many digits: enough
    // pairs for many slices made apart, and for values that fall together.
    QList<double> values;
    // Each decade has 48 steps of 10^(k/48), rounded to two decimals before scaling: k = 1 gives
    // 1.0491, so 1.05, and 1050 three decades up.
    for (int decade = 0; decade < 6; ++decade) {
        for (int k = 0; k < 48; ++k)
            values << std::round(100 * std::pow(10.0, k / 48.0)) / 100 * std::pow(10.0, decade);
    }
    values << 4.7 << 4700 << 1.5 << 3.3 << 2.2 << 2.6;
    // The values run from 1 to 953000, so these bounds cut the window at both ends as well as the
    // pairs.
    const double minRes = 2;
    const double maxRes = 5e5;
    CandidateList window = windowOf(values, minRes, maxRes);
    QList<double> parts;
    // The parts are taken from the list itself, so that the rules start from the same doubles and
    // count their indexes from the window's first value. The exact comparison below depends on
    // both.
    for (std::int32_t i = window.candLo; i <= window.candHi; ++i)
        parts << window.candOhms[std::size_t(i)];
    const std::vector<Made> expected = madeByTheRules(parts, minRes, maxRes);

    // The number of threads must not change the result. Each run starts from a fresh copy, since
    // combining alters the list.
    for (const int threads : {1, 5}) {
        CandidateList list = window;
        combineCandidates(list, {true, true}, minRes, maxRes, threads);
        // The counts are compared first; a mismatch ends the test before the loop asks for
        // positions that the list may not have.
        QCOMPARE(std::size_t(list.candCount()), expected.size());
        std::int64_t series = 0;
        std::int64_t parallel = 0;
        qsizetype longest = 0;
        for (std::size_t k = 0; k < expected.size(); ++k) {
            const auto position = std::int32_t(k + 1);
            const CandidateForm form = list.formAt(position);
            const Made &made = expected[k];
            // The value is compared with ==, stricter than QCOMPARE, which allows doubles a small
            // relative difference.
            QVERIFY2(form.form == made.form && form.first == made.first && form.second == made.second &&
                         list.ohmsAt(position) == made.value,
                     qPrintable(QStringLiteral("%1 threads, position %2: %3").arg(threads).arg(position).arg(list.textAt(position))));
            series += form.form == PartForm::Series ? 1 : 0;
            parallel += form.form == PartForm::Parallel ? 1 : 0;
            longest = std::max(longest, list.textAt(position).size());
        }
        // What the report's line of the pairs and its columns take from the list.
        QCOMPARE(list.seriesPairs, series);
        QCOMPARE(list.parallelPairs, parallel);
        QCOMPARE(list.longestText, longest);
    }
}

void TestTwoParts::textsOfTheIssueExamples()
{
    // E24 values around a few kilohms: the forms a user reads in the report.
    CandidateList list = windowOf({220, 1200, 4700, 10000}, 10, 1e6);
    // The bounds leave out no pair: the smallest result is 220 ∥ 220 = 110 and the largest 10K +
    // 10K = 20K.
    combineCandidates(list, {true, true}, 10, 1e6);
    const QStringList texts = windowTexts(list);
    QVERIFY(texts.contains("1.2KΩ+220Ω"));
    QVERIFY(texts.contains("4.7KΩ//10KΩ"));
    QVERIFY(!texts.contains("220Ω+1.2KΩ"));
    QVERIFY(!texts.contains("10KΩ//4.7KΩ"));
    // 4 values, 10 pairs of each kind, none equal to another value.
    QCOMPARE(texts.size(), 4 + 10 + 10);
}

void TestTwoParts::jobReadsTheChoice()
{
    MainFields fields;
    // Fields that nobody has set combine nothing.
    QCOMPARE(searchJobOf(fields).combine.any(), false);
    fields.setCheck(*mainWindowKey(u"COMBINEPARALLEL"), 1);
    QCOMPARE(searchJobOf(fields).combine.parallel, true);
    QCOMPARE(searchJobOf(fields).combine.series, false);
    // The key is found in lower case too, and setting one kind leaves the other as it was.
    fields.setCheck(*mainWindowKey(u"combineseries"), 1);
    QCOMPARE(searchJobOf(fields).combine.series, true);
    // A hand-edited 2 is no greyed state for a menu entry: off.
    MainFields loaded;
    loaded.loadNumber(*mainWindowKey(u"COMBINESERIES"), 2);
    QCOMPARE(loaded.value(Setting::COMBINESERIES), QStringLiteral("0"));
}

// This main makes a QCoreApplication without a GUI, so a test added here cannot create widgets.
QTEST_GUILESS_MAIN(TestTwoParts)
#include "tst_twoparts.moc"
