// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The resistor catalogue: the built-in E24 column, the series files named in
// section "resisters", the sizing of the table and the selection by RESNAME.

#include "testfiles.h"

#include "settings/catalogue.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// Checks loadCatalogue from the outside: each test gives it a settings file and a program folder,
// then inspects the Catalogue it returns. Settings come from a Setup or from a file written beside
// a DATA folder, and the series files are fixtures, the build's own files or bytes made on the
// spot. The tables in the _data functions feed the test of the same name, one run per row. Two
// helpers read the columns, where row 0 is always kept empty and values start at row 1. The tests
// share only constants, so each can run alone and in any order.
const QString kCatalogueData = QStringLiteral(OHMIX_TEST_DATA "/catalogue");
const QString kE24 = QString::fromUtf16(kDefaultSeriesName);

// A settings file in a fresh folder; the series come from `programFolder`.
struct Setup
{
    // Declared before ini, because members are initialised in this order and ini takes its path
    // from the folder. The folder is deleted with the Setup, so the Setup has to live until
    // loadCatalogue has returned.
    QTemporaryDir dir;
    QString ini;
    explicit Setup(const QByteArray &text) : ini(dir.filePath("Ohmix.ini")) { writeBytes(ini, text); }
};

// The cells of one column from row 1 up to its last value.
QList<double> columnValues(const Catalogue &cat, int column)
{
    // at() throws for a column the table does not have, which ends the test instead of reading
    // past the table.
    const std::vector<double> &col = cat.resTable.at(std::size_t(column));
    std::size_t last = col.size();
    // Steps back over the padding at the end only; empty cells between values would stay in the
    // list. The bound of 1 keeps row 0 out and makes an all-empty column an empty list. With
    // {empty, 10, 15, empty, empty}, last goes from 5 to 3 and rows 1 and 2 are returned.
    while (last > 1 && col[last - 1] == kEmptyCell)
        --last;
    return QList<double>(col.begin() + 1, col.begin() + qsizetype(last));
}

// True when every cell from row `from` to the end equals kEmptyCell; `from` may be at most the
// column's size, and at exactly that size the answer is true.
bool allEmpty(const std::vector<double> &col, std::size_t from = 0)
{
    return std::all_of(col.begin() + qsizetype(from), col.end(), [](double v) { return v == kEmptyCell; });
}

} // namespace

// Qt Test calls the private slots as tests and pairs each with the slot named like it plus _data,
// so both names must change together.
class TestCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void builtInColumn();
    void seriesList_data();
    void seriesList();
    void seriesValues_data();
    void seriesValues();
    void seriesLineLayout_data();
    void seriesLineLayout();
    void sizing_data();
    void sizing();
    void seriesLongerThanMaxRec();
    void shiftJisNames();
    void shippedE12();
    void filesOutsideDataAreNotOpened();
    void garbageNeverCrashes();
};

// An empty settings path leaves the built-in series alone in column 0: 8 decades of 24 values in
// rows 1 to 192, the closing 100 MΩ in row 193, and the empty row 0, 194 cells in all.
void TestCatalogue::builtInColumn()
{
    const Catalogue cat = loadCatalogue(QString(), kCatalogueData);
    QCOMPARE(cat.maxDef, 0);
    QCOMPARE(cat.maxRec, 193);
    QCOMPARE(cat.resTable.size(), std::size_t(1));
    QCOMPARE(cat.seriesNames, QStringList{kE24});
    QCOMPARE(cat.seriesFiles, QStringList{QString()});
    QCOMPARE(cat.selected, 0);
    QVERIFY(cat.unreadable.isEmpty());

    const std::vector<double> &e24 = cat.resTable[0];
    QCOMPARE(e24.size(), std::size_t(194));
    QCOMPARE(e24[0], kEmptyCell);
    QCOMPARE(e24[1], 1.0);
    // The product of the double 0.1 and 12, not the double nearest 1.2.
    QCOMPARE(e24[3], 0.1 * 12);
    // QCOMPARE on doubles allows a small relative difference and would take 1.2 for 0.1 * 12; this
    // strict comparison tells the two apart.
    QVERIFY(e24[3] > 1.2);
    QCOMPARE(e24[24], 0.1 * 91);
    QCOMPARE(e24[25], 10.0);
    QCOMPARE(e24[48], 91.0);
    // Row 97 is four decades of 24 rows after row 1, hence 1 Ω times 10^4.
    QCOMPARE(e24[97], 10000.0);
    QCOMPARE(e24[192], 91000000.0);
    QCOMPARE(e24[193], 100000000.0);

    // Against the IEC 60063 table, decade by decade, to the last bit but one.
    static constexpr int kMantissa[24] = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                          33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
    for (int r = 1; r <= 192; ++r) {
        // The nominal is read from text, which gives the nearest double without a product's
        // rounding. For row 49 the index is 48 % 24 = 0 and the exponent -1 + 48 / 24 = 1, so
        // "10e1" is 100 Ω.
        const double nominal = QStringLiteral("%1e%2").arg(kMantissa[(r - 1) % 24]).arg(-1 + (r - 1) / 24).toDouble();
        // One step in a double's last place is at most 2^-52, about 2.22e-16, of its value; the
        // bound lies just above that.
        QVERIFY2(std::fabs(e24[std::size_t(r)] - nominal) <= nominal * 2.3e-16, qPrintable(QString::number(r)));
        // For r = 1 the neighbour is the empty row 0, so this also needs kEmptyCell to be below 1.
        QVERIFY(e24[std::size_t(r)] > e24[std::size_t(r - 1)]);
    }
}

void TestCatalogue::seriesList_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("unreadable");

    const QString e24 = kE24;
    QTest::newRow("MAXDEF missing: built-in series only")
        << QByteArray("[resisters]\nNAME001=E6\n") << QStringList{e24} << 0 << QStringList{};
    QTest::newRow("MAXDEF 0") << QByteArray("[resisters]\nMAXDEF=0\nNAME001=E6\n") << QStringList{e24} << 0
                              << QStringList{};
    // MAXDEF=3 leaves number 2 without a name; NAME003 then lands in column 2, so a column index
    // is not the number in the key.
    QTest::newRow("gap in the numbering takes no column")
        << QByteArray("[resisters]\nMAXDEF=3\nNAME001=E6\nNAME003=Odd\n") << QStringList{e24, "E6", "Odd"} << 0
        << QStringList{};
    QTest::newRow("empty name skipped") << QByteArray("[resisters]\nMAXDEF=2\nNAME001=\nNAME002=E6\n")
                                        << QStringList{e24, "E6"} << 0 << QStringList{};
    QTest::newRow("names beyond MAXDEF not read") << QByteArray("[resisters]\nMAXDEF=1\nNAME001=E6\nNAME002=Odd\n")
                                                  << QStringList{e24, "E6"} << 0 << QStringList{};
    // Ordering the keys as text would put NAME1000 before NAME999. NAME0001 lists nothing: number
    // 1 is written with three digits, as NAME001.
    QTest::newRow("key order, not file order; NAME1000 after NAME999")
        << QByteArray("[resisters]\nMAXDEF=1000\nNAME1000=E6\nNAME999=Odd\nNAME0001=Comments\n")
        << QStringList{e24, "Odd", "E6"} << 0 << QStringList{};
    // MAXDEF = 1.5 has to round to 2, or NAME002 would not be read. Section and key names match in
    // any case.
    QTest::newRow("key in lower case, value quoted")
        << QByteArray("[Resisters]\nmaxdef = 1.5\nname002= \"E6\"\n") << QStringList{e24, "E6"} << 0 << QStringList{};
    QTest::newRow("RESNAME selects its series")
        << QByteArray("[setting]\nRESNAME= \"Odd\"\n[resisters]\nMAXDEF=2\nNAME001=E6\nNAME002=Odd\n")
        << QStringList{e24, "E6", "Odd"} << 2 << QStringList{};
    QTest::newRow("RESNAME compared case-sensitively")
        << QByteArray("[setting]\nRESNAME= \"odd\"\n[resisters]\nMAXDEF=2\nNAME001=E6\nNAME002=Odd\n")
        << QStringList{e24, "E6", "Odd"} << 0 << QStringList{};
    QTest::newRow("RESNAME the built-in series")
        << QByteArray("[setting]\nRESNAME= \"E-24 (default)\"\n[resisters]\nMAXDEF=1\nNAME001=E6\n")
        << QStringList{e24, "E6"} << 0 << QStringList{};
    // `selected` is a column index, so 2 is the first of the two E6 columns, not the second.
    QTest::newRow("two names alike: both listed, the first selected")
        << QByteArray("[setting]\nRESNAME= \"E6\"\n[resisters]\nMAXDEF=3\nNAME001=Odd\nNAME002=E6\nNAME003=E6\n")
        << QStringList{e24, "Odd", "E6", "E6"} << 2 << QStringList{};
    // The unreadable series keeps its column and can still be selected; dropping it would shift E6
    // to column 1 and make the selection point at another series.
    QTest::newRow("missing file listed and reported")
        << QByteArray("[setting]\nRESNAME= \"E99\"\n[resisters]\nMAXDEF=2\nNAME001=E99\nNAME002=E6\n")
        << QStringList{e24, "E99", "E6"} << 1 << QStringList{"DATA/E99.txt"};
    QTest::newRow("name not trimmed") << QByteArray("[resisters]\nMAXDEF=1\nNAME001=\"E6 \"\n")
                                      << QStringList{e24, "E6 "} << 0 << QStringList{"DATA/E6 .txt"};
    // ../DATA/E6 would lead back to the E6.txt that the last name loads, so its place in the
    // unreadable list shows that the name itself is refused. The name ".." with ".txt" after it
    // gives the three dots in "DATA/...txt".
    QTest::newRow("names that would leave DATA open nothing")
        << QByteArray("[resisters]\nMAXDEF=7\nNAME001=../DATA/E6\nNAME002=sub/E6\nNAME003=..\\E6\n"
                      "NAME004=C:E6\nNAME005=/tmp/E6\nNAME006=..\nNAME007=E6\n")
        << QStringList{e24, "../DATA/E6", "sub/E6", "..\\E6", "C:E6", "/tmp/E6", "..", "E6"} << 0
        << QStringList{"DATA/../DATA/E6.txt", "DATA/sub/E6.txt",  "DATA/..\\E6.txt",
                       "DATA/C:E6.txt",       "DATA//tmp/E6.txt", "DATA/...txt"};
}

// Names, files and table columns run in parallel: index c means the same series in all three, and
// index 0 is the built-in one, which has no file.
void TestCatalogue::seriesList()
{
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, names);
    QFETCH(int, selected);
    QFETCH(QStringList, unreadable);

    Setup setup(ini);
    const Catalogue cat = loadCatalogue(setup.ini, kCatalogueData);
    QCOMPARE(cat.seriesNames, names);
    QCOMPARE(cat.selected, selected);
    QCOMPARE(cat.unreadable, unreadable);
    QCOMPARE(cat.seriesFiles.size(), names.size());
    QCOMPARE(cat.seriesFiles.first(), QString());
    for (qsizetype c = 1; c < names.size(); ++c)
        QCOMPARE(cat.seriesFiles[c], "DATA/" + names[c] + ".txt");
    // Only a lower bound, since gaps and empty names leave MAXDEF above the number of series
    // listed. The table's width follows maxDef, not the number of names.
    QVERIFY(cat.maxDef >= names.size() - 1);
    QCOMPARE(cat.resTable.size(), std::size_t(cat.maxDef) + 1);
    for (qsizetype c = 1; c < names.size(); ++c) {
        // Checked in one direction only: a readable file may also give an empty column, as one
        // with nothing but comments does.
        if (unreadable.contains(cat.seriesFiles[c]))
            QVERIFY(allEmpty(cat.resTable[std::size_t(c)]));
    }
}

void TestCatalogue::seriesValues_data()
{
    QTest::addColumn<QString>("series");
    QTest::addColumn<QList<double>>("values");

    QTest::newRow("E6 example") << "E6" << QList<double>{10, 15, 22, 33, 47, 68, 100, 1500};
    // A file without a single value still counts as read: the test expects no entry in unreadable
    // for it.
    QTest::newRow("only comments and empty lines") << "Comments" << QList<double>{};
    // " ;text", ";10", "#22", "0", "0K", blanks, "word" store nothing; " 33"
    // is a value; "-47" is 47; "2.2K" is exactly 2200 after 15 digits; 10
    // twice; "1.5K" ends with a lone LF; 3.3333333333333333 keeps 15 digits;
    // the last line "91" has no line end.
    QTest::newRow("odd lines") << "Odd"
                               << QList<double>{33, 47, 2200, 10, 10, 47000, 1500, 10, 1e6, 3.33333333333333, 1000, 91};
}

// The series is named by NAME002 alone and so takes column 1. MAXREC=20 is below the built-in 193
// rows and must not shorten the table, while MAXDEF=3 leaves columns 2 and 3 present but empty.
void TestCatalogue::seriesValues()
{
    QFETCH(QString, series);
    QFETCH(QList<double>, values);

    Setup setup("[resisters]\nMAXDEF=3\nMAXREC=20\nNAME002=" + series.toUtf8() + "\n");
    const Catalogue cat = loadCatalogue(setup.ini, kCatalogueData);
    QCOMPARE(cat.seriesNames, (QStringList{kE24, series}));
    QVERIFY(cat.unreadable.isEmpty());
    QCOMPARE(cat.maxDef, 3);
    QCOMPARE(cat.maxRec, 193);
    const std::vector<double> &col = cat.resTable[1];
    QCOMPARE(col[0], kEmptyCell);
    QCOMPARE(columnValues(cat, 1), values);
    // Values fill rows 1 to n, so the padding starts at row n + 1: row 9 for the eight values of
    // E6.
    QVERIFY(allEmpty(col, std::size_t(values.size()) + 1));
    QVERIFY(allEmpty(cat.resTable[2]));
    QVERIFY(allEmpty(cat.resTable[3]));
}

void TestCatalogue::seriesLineLayout_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QList<double>>("values");

    // "\x82\xA0" is "あ" in CP932 and makes the file CP932.
    QTest::newRow("lone CR line ends") << QByteArray("10\r15\r; c\r22") << QList<double>{10, 15, 22};
    QTest::newRow("LF, CR LF and CR mixed") << QByteArray("10\n15\r\n22\r33\r\n") << QList<double>{10, 15, 22, 33};
    // The literal is split because a \x escape takes in every hex digit after it; written in one
    // piece, the "10" would become part of the last escape.
    QTest::newRow("UTF-8 byte order mark") << QByteArray("\xEF\xBB\xBF"
                                                         "10\r\n15\r\n")
                                           << QList<double>{10, 15};
    // The mark has to go before the line is examined, so that ";" is its first character and the
    // 10 is not stored.
    QTest::newRow("byte order mark before a comment") << QByteArray("\xEF\xBB\xBF;10\r\n15\r\n") << QList<double>{15};
    // The mark is dropped even where the bytes after it are not UTF-8; otherwise the 10 on the
    // first line would be lost.
    QTest::newRow("byte order mark on a CP932 file") << QByteArray("\xEF\xBB\xBF"
                                                                   "10\r\n; \x82\xA0\r\n15\r\n")
                                                     << QList<double>{10, 15};
}

void TestCatalogue::seriesLineLayout()
{
    QFETCH(QByteArray, file);
    QFETCH(QList<double>, values);

    QTemporaryDir program;
    // DATA has to exist before the series file is written, because opening a QFile for writing
    // does not create folders.
    QVERIFY(QDir(program.path()).mkdir("DATA"));
    QVERIFY(writeBytes(program.filePath("DATA/S.txt"), file));
    QVERIFY(writeBytes(program.filePath("Ohmix.ini"), "[resisters]\r\nMAXDEF=1\r\nNAME001=S\r\n"));
    const Catalogue cat = loadCatalogue(program.filePath("Ohmix.ini"), program.path());
    QVERIFY(cat.unreadable.isEmpty());
    QCOMPARE(columnValues(cat, 1), values);
}

void TestCatalogue::sizing_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<int>("maxDef");
    QTest::addColumn<int>("maxRec");

    QTest::newRow("no section resisters") << QByteArray("[setting]\nR1= 1\n") << 0 << 193;
    QTest::newRow("MAXREC below the built-in rows") << QByteArray("[resisters]\nMAXREC=50\n") << 0 << 193;
    QTest::newRow("MAXREC above them") << QByteArray("[resisters]\nMAXDEF=4\nMAXREC=300\n") << 4 << 300;
    QTest::newRow("negative numbers") << QByteArray("[resisters]\nMAXDEF=-3\nMAXREC=-5\n") << 0 << 193;
    // Rounding halves up would give 201 here.
    QTest::newRow("MAXREC halves to even") << QByteArray("[resisters]\nMAXREC=200.5\n") << 0 << 200;
    // Would be 2e9 columns of 1e9 rows: only what the series need is made.
    QTest::newRow("absurd MAXDEF and MAXREC")
        << QByteArray("[resisters]\nMAXDEF=2000000000\nMAXREC=1e9\nNAME001=E6\nNAME1999999999=Odd\n") << 2 << 193;
}

void TestCatalogue::sizing()
{
    QFETCH(QByteArray, ini);
    QFETCH(int, maxDef);
    QFETCH(int, maxRec);

    Setup setup(ini);
    const Catalogue cat = loadCatalogue(setup.ini, kCatalogueData);
    QCOMPARE(cat.maxDef, maxDef);
    QCOMPARE(cat.maxRec, maxRec);
    QCOMPARE(cat.resTable.size(), std::size_t(maxDef) + 1);
    // All columns have the same length, so a row index valid in one column is valid in each of
    // them.
    for (const std::vector<double> &col : cat.resTable)
        QCOMPARE(col.size(), std::size_t(maxRec) + 1);
    QCOMPARE(cat.resTable[0][193], 1e8);
}

// The longest series decides when it exceeds MAXREC: 500 values against MAXREC=10 give 500 rows.
// The comment line takes no row, so 1K is in row 1, and the built-in column is padded from row 194
// on.
void TestCatalogue::seriesLongerThanMaxRec()
{
    QTemporaryDir program;
    QVERIFY(QDir(program.path()).mkdir("DATA"));
    QByteArray lines = "; 500 values\r\n";
    for (int i = 1; i <= 500; ++i)
        lines += QByteArray::number(i) + "K\r\n";
    QVERIFY(writeBytes(program.filePath("DATA/Long.txt"), lines));
    QVERIFY(writeBytes(program.filePath("Ohmix.ini"), "[resisters]\r\nMAXDEF=1\r\nMAXREC=10\r\nNAME001=Long\r\n"));

    const Catalogue cat = loadCatalogue(program.filePath("Ohmix.ini"), program.path());
    QCOMPARE(cat.maxRec, 500);
    QCOMPARE(cat.resTable[0].size(), std::size_t(501));
    QCOMPARE(cat.resTable[1][1], 1000.0);
    QCOMPARE(cat.resTable[1][500], 500000.0);
    QCOMPARE(cat.resTable[0][194], kEmptyCell);
}

void TestCatalogue::shiftJisNames()
{
    // Settings and series file in CP932; "表" ends in the byte of "\".
    const QString program = QStringLiteral(OHMIX_TEST_DATA "/sjis");
    const Catalogue cat = loadCatalogue(program + "/Ohmix.ini", program);
    // A name with a backslash opens nothing, so the name has to be decoded before it is checked;
    // in the raw bytes the first character would look like a path separator.
    const QString name = QStringLiteral(u"表面実装E6");
    QCOMPARE(cat.seriesNames, (QStringList{kE24, name}));
    QCOMPARE(cat.seriesFiles[1], "DATA/" + name + ".txt");
    // Column 1 rather than the fallback 0, so RESNAME and the series name agree once both are
    // decoded.
    QCOMPARE(cat.selected, 1);
    QVERIFY(cat.unreadable.isEmpty());
    QCOMPARE(columnValues(cat, 1), (QList<double>{10, 15, 22, 33, 47, 68}));
}

void TestCatalogue::shippedE12()
{
    Setup setup("[resisters]\nMAXDEF=1\nNAME001=E12\n");
    // The series files the build generates, in the DATA folder it installs.
    const Catalogue cat = loadCatalogue(setup.ini, QStringLiteral(OHMIX_SERIES_DIR "/.."));
    QVERIFY(cat.unreadable.isEmpty());
    const QList<double> values = columnValues(cat, 1);
    // Seven decades of 12 values from 1 Ω to 8.2 MΩ, then the closing 10 MΩ that the last check
    // reads.
    QCOMPARE(values.size(), 7 * 12 + 1);
    static constexpr int kMantissa[12] = {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
    for (int i = 0; i < 84; ++i) {
        // Stored through 15 digits: exactly the double nearest the nominal.
        const double nominal = QStringLiteral("%1e%2").arg(kMantissa[i % 12]).arg(-1 + i / 12).toDouble();
        // The list starts at row 1, so index i is row i + 1. For i = 13 the nominal is "12e0", 12
        // Ω.
        QCOMPARE(values[i], nominal);
    }
    QCOMPARE(values.last(), 1e7);
}

void TestCatalogue::filesOutsideDataAreNotOpened()
{
#ifndef Q_OS_UNIX
    QSKIP("links and FIFOs are made with POSIX calls");
#else
    QTemporaryDir program;
    QDir dir(program.path());
    QVERIFY(dir.mkdir("DATA"));
    QVERIFY(dir.mkdir("DATA/Folder.txt"));
    QVERIFY(writeBytes(program.filePath("outside.txt"), "47\r\n"));
    QVERIFY(writeBytes(program.filePath("DATA/Inside.txt"), "22\r\n"));
    // A relative link target counts from the link's own folder, so this one leads out of DATA to
    // an existing, readable file. Its refusal therefore comes from where it leads.
    QVERIFY(QFile::link("../outside.txt", program.filePath("DATA/Escape.txt")));
    // A link as such is not refused: this one stays within DATA and must deliver the 22 of its
    // target.
    QVERIFY(QFile::link("Inside.txt", program.filePath("DATA/Alias.txt")));
    // A FIFO with no writer would block the reader for ever.
    QCOMPARE(::mkfifo(QFile::encodeName(program.filePath("DATA/Fifo.txt")).constData(), 0600), 0);
    QVERIFY(writeBytes(program.filePath("Ohmix.ini"),
                       "[resisters]\nMAXDEF=4\nNAME001=Escape\nNAME002=Alias\nNAME003=Folder\nNAME004=Fifo\n"));

    const Catalogue cat = loadCatalogue(program.filePath("Ohmix.ini"), program.path());
    QCOMPARE(cat.seriesNames, (QStringList{kE24, "Escape", "Alias", "Folder", "Fifo"}));
    // A link out of DATA, a folder and a FIFO are all reported, in the order of their keys, and
    // each keeps an empty column.
    QCOMPARE(cat.unreadable, (QStringList{"DATA/Escape.txt", "DATA/Folder.txt", "DATA/Fifo.txt"}));
    QVERIFY(allEmpty(cat.resTable[1]));
    QCOMPARE(columnValues(cat, 2), QList<double>{22});
    QVERIFY(allEmpty(cat.resTable[3]));
    QVERIFY(allEmpty(cat.resTable[4]));
#endif
}

void TestCatalogue::garbageNeverCrashes()
{
    QTemporaryDir program;
    QVERIFY(QDir(program.path()).mkdir("DATA"));
    // The fixed seed makes the same 20 files on every run, so a failure can be repeated.
    QRandomGenerator rng(7);
    for (int round = 0; round < 20; ++round) {
        QByteArray series(int(rng.bounded(1, 5000)), Qt::Uninitialized);
        for (char &c : series) {
            static constexpr char kDrivers[] = "0123456789.eE+-kKmM \r\n;#\xCE\xA9\x81\x95";
            // One byte in four is arbitrary and the rest come from characters that matter to the
            // reader, so that many lines get past the first check. The - 1 leaves out the
            // literal's closing zero byte.
            c = rng.bounded(4) == 0 ? char(rng.bounded(256)) : kDrivers[rng.bounded(int(sizeof kDrivers) - 1)];
        }
        QVERIFY(writeBytes(program.filePath("DATA/G.txt"), series));
        QVERIFY(writeBytes(program.filePath("Ohmix.ini"), "[resisters]\nMAXDEF=1\nNAME001=G\n"));
        const Catalogue cat = loadCatalogue(program.filePath("Ohmix.ini"), program.path());
        // The series is listed whatever its file contains: the built-in name and G.
        QCOMPARE(cat.seriesNames.size(), 2);
        // Whatever the bytes, a stored value must be positive and finite; zeros, infinities and
        // NaN may not reach the table.
        for (double v : columnValues(cat, 1))
            QVERIFY(v == kEmptyCell || (v > 0 && std::isfinite(v)));
    }
}

// Runs the tests on a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestCatalogue)
#include "tst_catalogue.moc"
