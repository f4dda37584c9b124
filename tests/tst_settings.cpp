// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The settings file: reading and writing one key while the rest of a
// hand-kept file stays byte for byte as it was.

#include "faultfs.h"
#include "testfiles.h"

#include "settings/fileio.h"
#include "settings/inidocument.h"
#include "settings/inifile.h"
#include "settings/keytable.h"
#include "settings/settingsstore.h"
#include "settings/textencoding.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QLibraryInfo>
#include <QTest>
#include <QTranslator>

#include <cerrno>
#include <climits>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;

namespace {

// A literal with its NUL bytes.
template <std::size_t N> QByteArray bytesOf(const char (&s)[N])
{
    // The length is passed explicitly because a QByteArray built from a bare pointer stops at the
    // first NUL. N counts the literal's closing NUL, so N - 1 keeps the inner NUL bytes and drops
    // just that last one.
    return QByteArray(s, qsizetype(N - 1));
}

// The fixtures are only read, or copied into a temporary folder first. Tests that write work on
// the copy, so the byte comparisons against the fixture hold for later tests too.
const QString kHandKept = QStringLiteral(OHMIX_TEST_DATA "/ini/handkept.ini");
const QString kShiftJis = QStringLiteral(OHMIX_TEST_DATA "/sjis/Ohmix.ini");

#ifdef Q_OS_WIN
// The line end expected in a file that did not exist before. An existing file keeps its own line
// ends, so tests that start from given bytes spell out "\r\n", "\n" or "\r" themselves.
const QByteArray kNewFileEol = "\r\n";
#else
const QByteArray kNewFileEol = "\n";
#endif

} // namespace

// Qt Test runs the private slots in the order of their declaration. A slot named X_data fills a
// table, and X then runs once for each row, fetching the columns by name, so the names and types
// in QFETCH must match those in addColumn. The class has no fields: what a test writes lives in
// its own temporary folder. A failing QVERIFY or QCOMPARE returns from the slot at once.
class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void readHandKept_data();
    void readHandKept();
    void readMissing();
    void readCut_data();
    void readCut();
    void readShiftJis();
    void readLineLayout_data();
    void readLineLayout();
    void writeKeepsOtherBytes_data();
    void writeKeepsOtherBytes();
    void writeShiftJis();
    void cp932Encoding_data();
    void cp932Encoding();
    void cp932TableAgreesWithQt();
    void writeNewFile();
    void writeAfterLastLineWithoutEnd();
    void writeLineLayout_data();
    void writeLineLayout();
    void writeRefused_data();
    void writeRefused();
    void writeFailureIsReported();
    void writeFaultKeepsFile_data();
    void writeFaultKeepsFile();
    void batchWrite_data();
    void batchWrite();
    void batchWriteStopsAtFailure();
    void notPlainFile_data();
    void notPlainFile();
    void reasonWords_data();
    void reasonWords();
    void emptyFileName();
    void garbageNeverCrashes();
    void leadingInteger_data();
    void leadingInteger();
    void storeReadsOnce();
    void storeWritesAsTheFileWould();
    void storeKeepsHandEdits();
    void storeRefuses();
};

void TestSettings::readHandKept_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    // The fixture spells this key "r1 = 47K", as the write rows below show, so the lookup has to
    // ignore letter case and also the blank before the equals sign.
    QTest::newRow("section and key in other letter case") << "setting"
                                                          << "R1"
                                                          << "47K";
    // The stored line is "ZTGT=", a tab, "2K" and two blanks. Tabs count as blanks, and both ends
    // are trimmed.
    QTest::newRow("blanks around the value trimmed") << "SETTING"
                                                     << "ztgt"
                                                     << "2K";
    // The fixture holds "R2= 20K" followed by "R2= 99K", and the first line wins. The write test
    // relies on the same choice: it replaces the line that is read.
    QTest::newRow("duplicate key reads its first line") << "setting"
                                                        << "R2"
                                                        << "20K";
    QTest::newRow("enclosing quotes removed") << "setting"
                                              << "RESNAME"
                                              << "E12";
    // Only the enclosing pair of quotes goes. The commas and the blanks after them belong to the
    // value and must come back unchanged.
    QTest::newRow("inner quotes and commas kept") << "setting"
                                                  << "TARGETDBS"
                                                  << "-6, -10, -20";
    QTest::newRow("empty quotes read as empty") << "setting"
                                                << "ADDRES"
                                                << "";
    // The words "not found" in the file count as no value, so a caller cannot tell such a key from
    // a missing one.
    QTest::newRow("stored \"not found\" reads as empty") << "setting"
                                                         << "R4"
                                                         << "";
    QTest::newRow("commented-out key is missing") << "setting"
                                                  << "R3"
                                                  << "";
    // The whole comment text is asked for as a key, to show that even an exact match on such a
    // line finds nothing.
    QTest::newRow("comment line is no key") << "setting"
                                            << "; the next line has no equals sign"
                                            << "";
    QTest::newRow("line without = is no key") << "setting"
                                              << "stray words"
                                              << "";
    // A key that stands above the first section header must not be attributed to the section that
    // follows it.
    QTest::newRow("key before any section belongs to none") << "setting"
                                                            << "orphan"
                                                            << "";
    QTest::newRow("missing key") << "setting"
                                 << "COPYZ"
                                 << "";
    QTest::newRow("missing section") << "other"
                                     << "R1"
                                     << "";
    QTest::newRow("key of another section") << "setting"
                                            << "MAXDEF"
                                            << "";
    QTest::newRow("hand-kept section") << "resisters"
                                       << "NAME002"
                                       << "E6";
    // LATE=1 stands under a second header of the same name. Lookup stays in the first section, so
    // the keys of the second one cannot be reached.
    QTest::newRow("second section of the same name ignored") << "setting"
                                                             << "LATE"
                                                             << "";
}

void TestSettings::readHandKept()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    // QCOMPARE treats a null and an empty QString as equal, so the rows that expect "" cover a
    // missing key and an empty value alike.
    QCOMPARE(GetIniString(section, key, kHandKept), expected);
}

void TestSettings::readMissing()
{
    QTemporaryDir dir;
    // A missing file gives an empty string, the same as a missing key, and no error comes back
    // through this call.
    QCOMPARE(GetIniString("setting", "R1", dir.filePath("none.ini")), QString());
    // A folder where the file should be reads as a missing file.
    QCOMPARE(GetIniString("setting", "R1", dir.path()), QString());
}

void TestSettings::readCut_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected");

    const QByteArray a254(254, 'a');
    const QByteArray a253(253, 'a');
    // The three lengths place a multibyte character just across or just up to the limit: 253 + 3
    // and 253 + 2 bytes cross byte 254, while 252 + 2 ends on it.
    const QByteArray a252(252, 'a');
    // "日" is E6 97 A5 in UTF-8 and 93 FA in CP932; the comment "あ" (82 A0)
    // is not UTF-8, so the CP932 rows are read as CP932.
    const QString s254(254, u'a');
    QTest::newRow("300 ASCII bytes give 254") << "[s]\nk=" + QByteArray(300, 'a') + "\n" << s254;
    QTest::newRow("exactly 254 bytes stay whole") << "[s]\nk=" + a254 + "\n" << s254;
    // The order shows in the result: cutting first would leave the opening quote and 253 letters,
    // without a closing quote to pair it with.
    QTest::newRow("quotes removed before the cut") << "[s]\nk=\"" + QByteArray(300, 'a') + "\"\n" << s254;
    // Byte 254 is E6, the first of three. Keeping part of the character would leave bytes that do
    // not decode, so the value ends after the 253 letters.
    QTest::newRow("UTF-8 character across byte 254 dropped") << "[s]\nk=" + a253 + "\xE6\x97\xA5" + "\n"
                                                             << QString(253, u'a');
    // 251 + 3 bytes make exactly 254, so the character stays whole and the two letters "bb" after
    // it are cut.
    QTest::newRow("UTF-8 character ending at byte 254 kept")
        << "[s]\nk=" + QByteArray(251, 'a') + "\xE6\x97\xA5" + "bb\n"
        << QString(251, u'a') + u"日"_qs;
    // The same rule with two-byte characters: 93 would be byte 254 and FA byte 255, so both go.
    // The cut therefore has to know the file's encoding.
    QTest::newRow("CP932 character across byte 254 dropped") << "; \x82\xA0\n[s]\nk=" + a253 + "\x93\xFA" + "\n"
                                                             << QString(253, u'a');
    QTest::newRow("CP932 character ending at byte 254 kept") << "; \x82\xA0\n[s]\nk=" + a252 + "\x93\xFA" + "b\n"
                                                             << QString(252, u'a') + u"日"_qs;
    // bytesOf is needed here, as a plain literal would end at the NUL and the test file would lose
    // "junk" and its line end.
    QTest::newRow("NUL ends the value") << bytesOf("[s]\nk= 10K\0junk\n") << "10K";
    // This fixes the order of the steps. The blanks are trimmed over the whole line first, which
    // takes the one after the NUL; then the NUL ends the value, and the blank before it is no
    // longer at an end that gets trimmed.
    QTest::newRow("blanks before a NUL are kept") << bytesOf("[s]\nk= 10K \0 \n") << "10K ";
}

void TestSettings::readCut()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("cut.ini");
    QVERIFY(writeBytes(path, file));
    // The value makes the full way through a file on disk, since the encoding is chosen from the
    // bytes of the whole file and not from the value alone.
    QCOMPARE(GetIniString("s", "k", path), expected);
}

void TestSettings::readShiftJis()
{
    // "表" is 95 5C in CP932: its second byte is the ASCII backslash.
    QCOMPARE(GetIniString("setting", "RESNAME", kShiftJis), QStringLiteral(u"表面実装E6"));
    // The same text is read from a second section, so that a right answer does not depend on where
    // in the file the key stands.
    QCOMPARE(GetIniString("resisters", "NAME001", kShiftJis), QStringLiteral(u"表面実装E6"));
    QCOMPARE(GetIniString("resisters", "MAXDEF", kShiftJis), QStringLiteral("1"));
}

void TestSettings::readLineLayout_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("expected");

    // "日" is 93 FA in CP932, which is not UTF-8.
    QTest::newRow("UTF-8 byte order mark before the section") << QByteArray("\xEF\xBB\xBF[s]\r\nk= 1\r\n") << "1";
    // The mark alone does not make the file UTF-8. The bytes 93 FA are not valid UTF-8, so the
    // value is read as CP932, and the mark still must not hide the section header behind it.
    QTest::newRow("byte order mark on a file that is not UTF-8")
        << QByteArray("\xEF\xBB\xBF[s]\r\nk= \x93\xFA\r\n") << u"日"_qs;
    // The key j stands before k, so the test fails if a lone CR is not taken as a line end: the
    // whole file would then be a single line.
    QTest::newRow("lone CR line ends") << QByteArray("[s]\rj= 2\rk= 1\r") << "1";
    // The doubled CR must neither end up in the value nor keep the section header from being
    // recognised.
    QTest::newRow("CR CR LF line ends") << QByteArray("[s]\r\r\nk= 1\r\r\n") << "1";
    // The last line has no line end at all, and its key must still be found.
    QTest::newRow("LF, CR LF and CR mixed") << QByteArray("; c\n[s]\r\nj= 2\rk= 1") << "1";
}

void TestSettings::readLineLayout()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const QString path = dir.filePath("layout.ini");
    QVERIFY(writeBytes(path, file));
    QCOMPARE(GetIniString("s", "k", path), expected);
}

void TestSettings::writeKeepsOtherBytes_data()
{
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // "from" is a piece of the fixture and "to" is what it becomes. Neighbouring bytes are
    // included where a row has to show the exact place of a change.
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");

    // The caller asks for "R1", but the line keeps "r1 = " as the user typed it. Only the value
    // behind the equals sign changes.
    QTest::newRow("key keeps its spelling and blanks before =")
        << "setting"
        << "R1"
        << "100K" << QByteArray("r1 = 47K\r\n") << QByteArray("r1 = 100K\r\n");
    // The second R2 line is part of the pattern, to show that it is left alone even though it has
    // the same key.
    QTest::newRow("duplicate key: first line replaced")
        << "setting"
        << "R2"
        << "22K" << QByteArray("R2= 20K\r\nR2= 99K") << QByteArray("R2= 22K\r\nR2= 99K");
    // The quotes are part of the value passed in. The writer stores the text as given, while the
    // reader takes the quotes off again.
    QTest::newRow("quoted value") << "setting"
                                  << "RESNAME"
                                  << "\"E-24 (default)\"" << QByteArray("RESNAME= \"E12\"")
                                  << QByteArray("RESNAME= \"E-24 (default)\"");
    QTest::newRow("empty quoted value") << "setting"
                                        << "TARGETDBS"
                                        << "\"\"" << QByteArray("TARGETDBS= \"-6, -10, -20\"")
                                        << QByteArray("TARGETDBS= \"\"");
    // The new line goes directly below the last key, so the blank line and the hand-written
    // comment keep their place after it. The section is found under another letter case, and the
    // key is written as the caller spells it, with one blank after the equals sign.
    QTest::newRow("new key after the section's last key, before blank and comment")
        << "SETTING"
        << "COPYZ"
        << "1" << QByteArray("Gain=-6dB\r\n\r\n; hand") << QByteArray("Gain=-6dB\r\nCOPYZ= 1\r\n\r\n; hand");
    // The key has to land inside its own section and not at the end of the file, where it would
    // belong to a later one.
    QTest::newRow("new key in a section followed by another")
        << "resisters"
        << "NAME003"
        << "E3" << QByteArray("NAME002=E6\r\n") << QByteArray("NAME002=E6\r\nNAME003= E3\r\n");
    // The header follows the last line without a blank line between them, and takes the file's own
    // CR LF.
    QTest::newRow("new section at the end")
        << "other"
        << "K"
        << "v" << QByteArray("LATE=1\r\n") << QByteArray("LATE=1\r\n[other]\r\nK= v\r\n");
    // The tab before the old value and the two blanks after it are replaced along with it, by a
    // single blank. EF BC 92 is the full-width digit two in UTF-8.
    QTest::newRow("Japanese value into a UTF-8 file")
        << "setting"
        << "ZTGT" << u"２K"_qs << QByteArray("ZTGT=\t2K  ") << QByteArray("ZTGT= \xEF\xBC\x92K");
}

void TestSettings::writeKeepsOtherBytes()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);

    QTemporaryDir dir;
    const QString path = dir.filePath("Ohmix.ini");
    QVERIFY(QFile::copy(kHandKept, path));
    QByteArray expected = readBytes(kHandKept);
    // The pattern must occur exactly once. Otherwise replace() would change several places or
    // none, and the expected bytes would no longer describe one edit.
    QCOMPARE(expected.count(from), 1);
    expected.replace(from, to);

    const IniWriteResult result = PutIniString(section, key, value, path);
    QVERIFY2(result.ok, qPrintable(result.reason));
    // Comparing the whole file, not just the key, is what shows that comments, blank lines,
    // spelling and line ends survived.
    QCOMPARE(readBytes(path), expected);
}

void TestSettings::writeShiftJis()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Ohmix.ini");
    QVERIFY(QFile::copy(kShiftJis, path));
    QByteArray expected = readBytes(kShiftJis);

    // Written back in CP932: "抵抗" is 92 EF 8D 52.
    QVERIFY(PutIniString("setting", "TARGETDBS", u"\"抵抗\""_qs, path));
    // The expected bytes are built from the fixture by one replacement, so anything else the write
    // re-encoded or reformatted would show.
    expected.replace("TARGETDBS= \"-6\"", "TARGETDBS= \"\x92\xEF\x8D\x52\"");
    QCOMPARE(readBytes(path), expected);
    // Reading back takes off the quotes that were written and decodes the CP932 bytes, so the
    // value returns as plain text.
    QCOMPARE(GetIniString("setting", "TARGETDBS", path), u"抵抗"_qs);

    // Hangul has no CP932 form: refused rather than written as "?".
    const IniWriteResult refused = PutIniString("setting", "TARGETDBS", u"한"_qs, path);
    QVERIFY(!refused.ok);
    QVERIFY(refused.reason.contains("Shift_JIS"));
    // "expected" still holds the result of the first, accepted write, so this checks that the
    // refused one left no trace.
    QCOMPARE(readBytes(path), expected);
}

void TestSettings::cp932Encoding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes"); // empty: refused
    QTest::addColumn<int>("lost");         // characters the report writes as "?"

    // Bytes from the code page 932 table.
    QTest::newRow("kanji, one with a 0x5C trail byte")
        << u"表面実装E6"_qs << QByteArray::fromHex("955c96ca8ec091954536") << 0;
    // These characters lie outside the basic Shift_JIS set, but code page 932 has them, so they
    // must not be refused.
    QTest::newRow("Windows extension: circled digit") << u"①"_qs << QByteArray::fromHex("8740") << 0;
    QTest::newRow("half-width katakana") << u"ｶﾅ"_qs << QByteArray::fromHex("b6c5") << 0;
    // Some Shift_JIS tables give 0x5C and 0x7E to the yen sign and the overline. Here both bytes
    // mean the ASCII characters, which matters for paths and for reading back what was written.
    QTest::newRow("backslash and tilde stay ASCII") << u"\\~"_qs << QByteArray("\\~") << 0;
    QTest::newRow("Hangul") << u"한"_qs << QByteArray() << 1;
    QTest::newRow("euro sign") << u"€"_qs << QByteArray() << 1;
    // Writing the yen sign as 5C would come back as a backslash, a different text, so it is
    // refused instead.
    QTest::newRow("yen sign: no nearest match to a backslash") << u"¥"_qs << QByteArray() << 1;
    // The emoji must count as one lost character although it takes two UTF-16 units. The letters
    // around it could be encoded, yet the strict encoder refuses the whole text.
    QTest::newRow("emoji: one character of two UTF-16 units")
        << u"a"_qs + QString::fromUcs4(U"\U0001F600") + u"b"_qs << QByteArray() << 1;
    QTest::newRow("lone half of a surrogate pair") << QString(QChar(0xD800)) << QByteArray() << 1;
    // A converter that drops U+FEFF reports no error, so the loss would pass unnoticed. The row
    // requires that it be counted like any other character without a CP932 form.
    QTest::newRow("byte order mark: the converter would drop it") << QString(QChar(0xFEFF)) << QByteArray() << 1;
    // ASCII controls stay themselves, as Windows writes and reads them.
    QTest::newRow("DEL and SUB") << u"\x7F\x1A"_qs << QByteArray("\x7F\x1A") << 0;
}

void TestSettings::cp932Encoding()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(int, lost);

    // The strict form gives a result for the whole text or none at all, so a caller never gets
    // partly converted bytes.
    const auto encoded = encodeText(text, TextEncoding::Cp932);
    QCOMPARE(encoded.has_value(), !bytes.isEmpty());
    if (encoded)
        QCOMPARE(*encoded, bytes);

    // The same encoder, lossy: what the settings refuse becomes "?".
    Cp932Encoder encoder;
    // The buffer starts with "x" to show that append() adds to what is there and does not
    // overwrite it.
    QByteArray out = "x";
    // The return value is the number of characters that were replaced, not of bytes or UTF-16
    // units. For the emoji row the buffer gets one "?" between "a" and "b", and the count is 1.
    QCOMPARE(encoder.append(out, text), qsizetype(lost));
    if (!bytes.isEmpty())
        QCOMPARE(out, "x" + bytes);
    else if (lost == 0)
        QCOMPARE(out, "x" + text.toLatin1()); // ASCII as it is
    else
        QCOMPARE(out.count('?'), qsizetype(lost));
}

// The program's table against Qt's own converter (ICU's, on Linux): every
// byte and byte pair reads as the same character or fails alike, and every
// character is written as the same bytes or refused alike. Only the three
// controls that ICU's table swaps (0x1A, 0x1C, 0x7F) are left out.
void TestSettings::cp932TableAgreesWithQt()
{
    // Whether Qt knows this name depends on how it was built, so a missing converter skips the
    // comparison and does not fail it.
    if (!QStringEncoder("CP932").isValid())
        QSKIP("Qt has no CP932 converter here");
    // Stateless makes each call complete in itself. A lone lead byte then counts as an error at
    // once and is not held back to wait for its trail byte.
    const auto icuDecoded = [](const QByteArray &bytes) -> std::optional<QString> {
        QStringDecoder decoder("CP932", QStringConverter::Flag::Stateless);
        const QString text = decoder(bytes);
        if (decoder.hasError())
            return std::nullopt;
        return text;
    };
    // The program's decoder has no error flag. It marks what it cannot read with U+FFFD, so that
    // character stands for failure here.
    const auto tableDecoded = [](const QByteArray &bytes) -> std::optional<QString> {
        const QString text = decodeText(bytes, TextEncoding::Cp932);
        if (text.contains(QChar::ReplacementCharacter))
            return std::nullopt;
        return text;
    };
    const auto isSwappedControl = [](int b) { return b == 0x1A || b == 0x1C || b == 0x7F; };
    int pairs = 0;
    for (int lead = 0; lead < 256; ++lead) {
        if (isSwappedControl(lead))
            continue;
        const QByteArray single(1, char(lead));
        // For single bytes only success or failure is compared, not the character. A lone lead
        // byte has to fail on both sides.
        QCOMPARE(tableDecoded(single).has_value(), icuDecoded(single).has_value());
        // Only the bytes 81 to 9F and E0 to FC start a pair. The others are complete in themselves
        // and are done after the check above.
        if (!(lead >= 0x81 && lead <= 0x9F) && !(lead >= 0xE0 && lead <= 0xFC))
            continue;
        // The range runs over trail bytes that no valid pair uses as well, such as 7F, so that
        // both sides must also refuse the same pairs.
        for (int trail = 0x40; trail <= 0xFC; ++trail) {
            const QByteArray pair = single + char(trail);
            const std::optional<QString> table = tableDecoded(pair);
            // Comparing the optionals covers both demands at once: two failures are equal, and two
            // successes are equal only if the text is the same.
            if (table != icuDecoded(pair))
                QFAIL(qPrintable(u"bytes %1"_qs.arg(QString::fromLatin1(pair.toHex()))));
            // has_value() adds 1 for a pair that decodes and 0 for one that does not.
            pairs += table.has_value();
        }
    }
    // Two decoders that failed on everything would agree as well. The lower bound makes sure that
    // the comparison went over a real table.
    QVERIFY(pairs > 7000);

    Cp932Encoder encoder;
    // ASCII is left out, and surrogates are skipped below because half a pair is not a character.
    for (char32_t c = 0x80; c < 0x10000; ++c) {
        if (QChar::isSurrogate(c))
            continue;
        const QString character = QChar(char16_t(c));
        // A new converter is made for each character, so that an error or a state from the last
        // one cannot reach the next.
        QStringEncoder icu("CP932");
        QByteArray expected = icu(character);
        // Three outcomes count as refused: a reported error, no bytes at all, as when U+FEFF is
        // dropped, and bytes that decode to another character. The last one catches nearest
        // matches: a yen sign written as 5C would read back as a backslash.
        if (icu.hasError() || expected.isEmpty() || icuDecoded(expected) != character)
            expected = "?";
        QByteArray out;
        // The lost count is not needed here, as a "?" in the output already tells a refusal: ASCII
        // is not in the loop, so no character has "?" as its proper form.
        encoder.append(out, character);
        if (out != expected)
            QFAIL(qPrintable(u"U+%1"_qs.arg(uint(c), 4, 16, QLatin1Char('0'))));
    }
}

void TestSettings::writeNewFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Ohmix.ini");
    // The first write creates both the file and the section. The next two find the section and add
    // their keys below, in the order of the calls.
    QVERIFY(PutIniString("setting", "R1", "100K", path));
    // An empty value is written as a pair of quotes, which the reader takes off again, so the last
    // check gets an empty string.
    QVERIFY(PutIniString("setting", "ADDRES", "\"\"", path));
    QVERIFY(PutIniString("setting", "ZTGT", u"１K"_qs, path));
    const QByteArray &e = kNewFileEol;
    // The full-width digit appears as EF BC 91, so a new file is written as UTF-8, and without a
    // byte order mark in front.
    QCOMPARE(readBytes(path), "[setting]" + e + "R1= 100K" + e + "ADDRES= \"\"" + e + "ZTGT= \xEF\xBC\x91K" + e);
    QCOMPARE(GetIniString("setting", "R1", path), "100K");
    QCOMPARE(GetIniString("setting", "ADDRES", path), "");
}

void TestSettings::writeAfterLastLineWithoutEnd()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("Ohmix.ini");
    QVERIFY(writeBytes(path, "[setting]\nR1= 1"));
    QVERIFY(PutIniString("setting", "R2", "2", path));
    // The old last line gets its missing line end first. Without it the new key would be glued to
    // the old value, as "R1= 1R2= 2".
    QCOMPARE(readBytes(path), QByteArray("[setting]\nR1= 1\nR2= 2\n"));
    QVERIFY(writeBytes(path, "[setting]\r\nR1= 1"));
    QVERIFY(PutIniString("other", "K", "v", path));
    // The same holds before a new section header, and the line end added is the CR LF already used
    // in the file.
    QCOMPARE(readBytes(path), QByteArray("[setting]\r\nR1= 1\r\n[other]\r\nK= v\r\n"));
}

void TestSettings::writeLineLayout_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QByteArray>("to");

    // The CR must also survive in the line that is replaced, not just in the lines around it.
    QTest::newRow("lone CR: the key's line replaced") << QByteArray("[s]\rk= 1\rj= 2\r") << "k"
                                                      << "5" << QByteArray("[s]\rk= 5\rj= 2\r");
    QTest::newRow("lone CR: a new key ends with CR") << QByteArray("[s]\rk= 1\r") << "n"
                                                     << "3" << QByteArray("[s]\rk= 1\rn= 3\r");
    // "本" is 96 7B in CP932.
    QTest::newRow("byte order mark on a CP932 file: key replaced in place")
        << QByteArray("\xEF\xBB\xBF[s]\r\nk= \x93\xFA\r\n") << "k" << u"本"_qs
        << QByteArray("\xEF\xBB\xBF[s]\r\nk= \x96\x7B\r\n");
    // The file's first line end is a lone CR; the new key goes before an
    // empty line ending in LF, which must not join it as one CR LF.
    QTest::newRow("lone CR before an empty LF line") << QByteArray("[s]\rk=1\n\n[t]\n") << "n"
                                                     << "2" << QByteArray("[s]\rk=1\nn= 2\r\n\n[t]\n");
    // The three bytes EF BB BF mark the encoding only at the start of a file; inside a value they
    // are an ordinary character and must stay. The expected literal is split before "1", because
    // "\xBF1" would be read as one longer hex escape.
    QTest::newRow("a value that starts with U+FEFF") << QByteArray("[s]\nk= 1\n") << "k" << u"\uFEFF1"_qs
                                                     << QByteArray("[s]\nk= \xEF\xBB\xBF"
                                                                   "1\n");
}

void TestSettings::writeLineLayout()
{
    QFETCH(QByteArray, from);
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QByteArray, to);
    QTemporaryDir dir;
    const QString path = dir.filePath("Ohmix.ini");
    QVERIFY(writeBytes(path, from));
    QVERIFY(PutIniString("s", key, value, path));
    QCOMPARE(readBytes(path), to);
    // Reading the key back guards against a layout that has the expected bytes but which the
    // reader would split in another way.
    QCOMPARE(GetIniString("s", key, path), value);
}

void TestSettings::writeRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("value");

    // Written as it is, this value would add a line of its own and open a new section, so the keys
    // below it would change their section.
    QTest::newRow("value with a line feed") << QByteArray("[setting]\nR1= 1\n") << "1\n[evil]";
    QTest::newRow("value with a carriage return") << QByteArray("[setting]\nR1= 1\n") << "1\r2";
    // The NUL bytes and the mark FF FE belong to the test, so bytesOf keeps them. Inserting
    // single-byte text into such a file would spoil it, so the write is refused.
    QTest::newRow("UTF-16 file") << bytesOf("\xFF\xFE[\0s\0]\0\n\0") << "1";
    // Half a surrogate pair has no valid form in UTF-8. Storing a replacement for it would change
    // the user's text without notice.
    QTest::newRow("a lone surrogate at the end") << QByteArray("[setting]\nR1= 1\n") << u"10\xD83D"_qs;
    // "ア" (83 41) alone makes this file CP932; "縺Ａ" (E3 81 82 60) also
    // reads as UTF-8 "あ`". Without "ア" the next start would read the file
    // as UTF-8 and RESNAME as another text.
    QTest::newRow("a write that would change how another value reads")
        << QByteArray("[setting]\nR1= \x83\x41\nRESNAME= \xE3\x81\x82`\n") << "1";
}

void TestSettings::writeRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, value);
    QTemporaryDir dir;
    const QString path = dir.filePath("Ohmix.ini");
    QVERIFY(writeBytes(path, file));
    const IniWriteResult result = PutIniString("setting", "R1", value, path);
    QVERIFY(!result.ok);
    // The reason begins with the path in the system's own notation, so that the message names the
    // file concerned.
    QVERIFY(result.reason.startsWith(QDir::toNativeSeparators(path) + ": "));
    // A refusal has to come before anything is written, so the file must be unchanged and not
    // merely readable.
    QCOMPARE(readBytes(path), file);
}

void TestSettings::writeFailureIsReported()
{
    QTemporaryDir dir;
    // The parent folder does not exist, and the write does not create it. The failure has to come
    // back as a result.
    const QString noFolder = dir.filePath("missing/Ohmix.ini");
    const IniWriteResult result = PutIniString("setting", "R1", "1", noFolder);
    QVERIFY(!result.ok);
    // The result also converts to bool, which lets callers test it directly; both forms have to
    // agree.
    QVERIFY(!result);
    // The size check demands some text after the path and ": ", as a reason that only names the
    // file would not help the user. Converting the separators does not change the length, so
    // noFolder.size() + 2 is the length of that prefix.
    QVERIFY2(result.reason.startsWith(QDir::toNativeSeparators(noFolder) + ": ") &&
                 result.reason.size() > noFolder.size() + 2,
             qPrintable(result.reason));

    // A folder in the file's place is neither read nor replaced.
    const QString folder = dir.filePath("Ohmix.ini");
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(!PutIniString("setting", "R1", "1", folder).ok);
    QVERIFY(QFileInfo(folder).isDir());
}

void TestSettings::writeFaultKeepsFile_data()
{
    QTest::addColumn<bool>("fullDisk");
    QTest::addColumn<QString>("why");
    QTest::newRow("no block left on the filesystem") << true << QStringLiteral("ディスクの空き容量がありません");
    QTest::newRow("short write, then the size limit") << false << QStringLiteral("ファイルが大きすぎます");
}

// The file must come through a failed write byte for byte, hand-kept lines
// and all, and the failure must be reported with the system's reason.
void TestSettings::writeFaultKeepsFile()
{
    QFETCH(bool, fullDisk);
    QFETCH(QString, why);
    const QByteArray before = readBytes(kHandKept);
    // The size limit used below is 100 bytes, so the file must be clearly longer. Otherwise the
    // write could fit within the limit and no fault would occur.
    QVERIFY(before.size() > 200);

    SmallFilesystem fs(256 * 1024);
    QTemporaryDir dir;
    QString path = dir.filePath("Ohmix.ini");
    if (fullDisk) {
        // The small filesystem cannot be set up everywhere, so this row is skipped with a reason
        // where it is not available.
        if (!fs.ready())
            QSKIP(fs.skipReason());
        path = fs.filePath("Ohmix.ini");
    }
    // The old file is stored before the fault is set up, since neither a full disk nor the limit
    // would let it be written afterwards.
    QVERIFY(writeBytes(path, before));

    IniWriteResult result;
    if (fullDisk) {
        // Filling comes after the old file is in place and directly before the write, so that the
        // new bytes find no free block.
        QVERIFY(fs.fill());
        result = PutIniString("setting", "R1", "68K", path);
    } else {
        // Room for the first 100 bytes of the new file only.
        FileSizeLimit limit(100);
        QVERIFY(limit.ok());
        result = PutIniString("setting", "R1", "68K", path);
    }
    QVERIFY(!result.ok);
    QCOMPARE(result.reason, QDir::toNativeSeparators(path) + QStringLiteral(": ") + why);
    QCOMPARE(readBytes(path), before);
    // A failed save must not leave a half-written temporary file beside the real one. Hidden files
    // are listed too, and the pattern matches names that have something before or after ".ini".
    QCOMPARE(QDir(QFileInfo(path).path()).entryList({"*.ini*"}, QDir::Files | QDir::Hidden), QStringList{"Ohmix.ini"});
}

void TestSettings::batchWrite_data()
{
    QTest::addColumn<QString>("fixture"); // empty: no file yet
    QTest::addColumn<bool>("userValues"); // false: the values of a first start

    const std::pair<const char *, QString> fixtures[] = {
        {"no file yet", QString()},
        {"hand-kept, CR LF, duplicates, other letter case", kHandKept},
        {"Shift_JIS", kShiftJis},
        {"a saved window's file", QStringLiteral(OHMIX_TEST_DATA "/ui/type3.ini")},
        {"byte order mark, mixed line ends, no last line end", QStringLiteral(OHMIX_TEST_DATA "/ini/lineends.ini")},
    };
    // Each fixture gives two rows, one with the values of a first start and one with a user's
    // values, so both kinds meet each file layout.
    for (const auto &[name, path] : fixtures) {
        QTest::newRow(qPrintable(QStringLiteral("%1: first-start values").arg(QLatin1String(name)))) << path << false;
        QTest::newRow(qPrintable(QStringLiteral("%1: a user's values").arg(QLatin1String(name)))) << path << true;
    }
}

// The save writes all keys in one replacement of the file: the bytes must be
// those of the same keys written one by one, in the same order.
void TestSettings::batchWrite()
{
    QFETCH(QString, fixture);
    QFETCH(bool, userValues);

    // The keys a first start writes, in their form; or a user's values for
    // every key, the dialog's two included, with characters that both 8-bit
    // encodings hold ("表" ends in the byte of a backslash in Shift_JIS).
    QList<std::pair<QString, QString>> values;
    // The text of TARGETDBS is remembered without its quotes, as this is how it must read back at
    // the end.
    QString targets;
    for (const SettingKey &k : kSettingKeys) {
        // A first start writes only the keys that belong to the main window, while a user's save
        // covers the whole table.
        if (!userValues && !k.mainWindow)
            continue;
        // The running number makes the user's values differ, so that two swapped keys would show:
        // the first text holds 0, the next text 1, and so on.
        QString text = userValues ? QStringLiteral(u"表%1Ｋ, 2").arg(values.size()) : QString::fromUtf16(k.initial);
        // Number keys get 0, 1 or 2 in turn and not the Japanese text, so that their value fits
        // the way they are written.
        if (userValues && k.writeAs == WriteAs::Number)
            text = QString::number(values.size() % 3);
        if (k.key == QByteArrayView("TARGETDBS"))
            targets = text;
        // Quotes are added here because the write functions store a value exactly as it is given.
        if (k.writeAs == WriteAs::Quoted)
            text = u'"' + text + u'"';
        values.append({QString::fromLatin1(k.key), text});
    }

    QTemporaryDir dir;
    const QString one = dir.filePath("one.ini");
    const QString all = dir.filePath("all.ini");
    if (!fixture.isEmpty()) {
        const QByteArray start = readBytes(fixture);
        // An unreadable fixture would give empty bytes, and the two files would then agree without
        // testing its layout.
        QVERIFY(!start.isEmpty());
        QVERIFY(writeBytes(one, start) && writeBytes(all, start));
    }
    // One file gets a separate write for each key, so it is read and replaced many times. It is
    // the reference for the single batch below.
    for (const auto &[key, value] : values) {
        const IniWriteResult written = PutIniString("setting", key, value, one);
        QVERIFY2(written.ok, qPrintable(written.reason));
    }
    const IniWriteResult written = PutIniStrings("setting", values, all);
    QVERIFY2(written.ok, qPrintable(written.reason));
    QCOMPARE(readBytes(all), readBytes(one));
    QCOMPARE(GetIniString("setting", "TARGETDBS", all), targets);
}

void TestSettings::batchWriteStopsAtFailure()
{
    // A value that cannot be stored: the keys before it are written, as the
    // single writes would, and the failure is reported.
    QTemporaryDir dir;
    const QString all = dir.filePath("all.ini");
    QVERIFY(writeBytes(all, readBytes(kHandKept)));
    // R1 comes before the value with the line feed and is kept, R2 is refused, and R4 is not
    // reached although its value is fine. The result still says failure, so a caller must not take
    // it to mean that nothing was written.
    QVERIFY(!PutIniStrings("setting", {{"R1", "1"}, {"R2", "a\nb"}, {"R4", "3"}}, all).ok);
    QCOMPARE(GetIniString("setting", "R1", all), "1");
    QCOMPARE(GetIniString("setting", "R2", all), "20K");
    // R4 is compared with the fixture and not with a literal: what matters is that the later key
    // is as it was before the call.
    QCOMPARE(GetIniString("setting", "R4", all), GetIniString("setting", "R4", kHandKept));

    // In Shift_JIS, Hangul cannot be stored: refused in the middle of a save.
    const QString sjis = dir.filePath("sjis.ini");
    QVERIFY(writeBytes(sjis, readBytes(kShiftJis)));
    QVERIFY(!PutIniStrings("setting", {{"R1", "47K"}, {"ZTGT", u"한"_qs}, {"R3", "1"}}, sjis).ok);
    QCOMPARE(GetIniString("setting", "R1", sjis), "47K");
    QCOMPARE(GetIniString("setting", "ZTGT", sjis), "");
    QCOMPARE(GetIniString("setting", "R3", sjis), "");
    // A key that was not part of the save still decodes correctly, so the partial write kept the
    // file in its old encoding.
    QCOMPARE(GetIniString("setting", "RESNAME", sjis), u"表面実装E6"_qs);
}

void TestSettings::notPlainFile_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("FIFO") << "fifo";
    QTest::newRow("link to /dev/zero") << "zero";
    QTest::newRow("regular file over 1 MB") << "large";
}

// Only a regular file of a settings file's size is read, and nothing else
// is ever written over: a FIFO would hang the start, /dev/zero would read
// until memory runs out.
void TestSettings::notPlainFile()
{
    QFETCH(QString, kind);
    QTemporaryDir dir;
    const QString path = dir.filePath("Ohmix.ini");
    QByteArray large;
    if (kind == "fifo") {
#ifdef Q_OS_UNIX
        // The FIFO has no writer, so opening it for reading in the ordinary way would block. The
        // kind of the file therefore has to be known before it is read.
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
#else
        QSKIP("no FIFOs here");
#endif
    } else if (kind == "zero") {
        if (!QFileInfo::exists("/dev/zero"))
            QSKIP("no /dev/zero here");
        // The settings path itself is a link here, so the check has to look at what the link leads
        // to.
        QVERIFY(QFile::link("/dev/zero", path));
    } else {
        // The two lines take 16 bytes and the filling 1048576, so the file is 16 bytes over the
        // limit. R1 is present and readable in it, which makes the empty result below mean that
        // the file was refused and not that the key was missing.
        large = "[setting]\nR1= 1\n" + QByteArray(1024 * 1024, ';');
        QVERIFY(writeBytes(path, large));
    }

    QCOMPARE(GetIniString("setting", "R1", path), QString());
    QString reason;
    QVERIFY(!IniDocument::read(path, &reason));
    // Size and kind have separate texts: a file that is too large is still a plain one, and the
    // user can do something about it.
    QCOMPARE(reason, kind == "large" ? QStringLiteral("ファイルが大きすぎます (上限 1048576 バイト)")
                                     : QStringLiteral("通常のファイルではありません"));

    const IniWriteResult written = PutIniString("setting", "R1", "47K", path);
    QVERIFY(!written.ok);
    // The write has to read the file first, so it fails with the reader's reason and puts the path
    // in front of it.
    QCOMPARE(written.reason, QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason);
    // Saving by replacement could put a regular file where the FIFO or the link was, so each kind
    // is checked to be still what it was.
    const QFileInfo after(path);
    if (kind == "fifo")
        QVERIFY(!after.isFile() && after.exists());
    else if (kind == "zero")
        QCOMPARE(after.symLinkTarget(), QStringLiteral("/dev/zero"));
    else
        QCOMPARE(readBytes(path), large);
}

void TestSettings::reasonWords_data()
{
    QTest::addColumn<QString>("system");
    QTest::addColumn<QString>("shown");
    QTest::newRow("no space, Qt's words") << "No space left on device"
                                          << "ディスクの空き容量がありません";
    // This text is taken from the running system, so the row also covers a C library that words
    // the error differently from Qt.
    QTest::newRow("no space, the C library's words")
        << QString::fromLocal8Bit(std::strerror(ENOSPC)) << "ディスクの空き容量がありません";
    QTest::newRow("permission denied") << "Permission denied"
                                       << "アクセスが許可されていません";
    QTest::newRow("read-only filesystem") << "Read-only file system"
                                          << "読み取り専用のファイルシステムです";
    QTest::newRow("not found") << "No such file or directory"
                               << "ファイルまたはフォルダが見つかりません";
    QTest::newRow("is a directory") << "Is a directory"
                                    << "ファイルではなくフォルダです";
    QTest::newRow("quota exceeded") << "Disk quota exceeded"
                                    << "ディスクの使用量の上限を超えました";
    QTest::newRow("input/output error") << "Input/output error"
                                        << "入出力エラーが発生しました";
    // A text that is not in the list is passed through unchanged, so that an unexpected cause
    // still reaches the user.
    QTest::newRow("anything else stays the system's") << "Stale file handle"
                                                      << "Stale file handle";
}

void TestSettings::reasonWords()
{
    QFETCH(QString, system);
    QFETCH(QString, shown);
    QCOMPARE(reasonText(system), shown);
    // The program installs the toolkit's Japanese texts, through which Qt
    // passes some of its reasons before they reach the program.
    QTranslator toolkit;
    // Without the toolkit's translation file the second half has nothing to test. The plain texts
    // have already been compared by then.
    if (!toolkit.load(QStringLiteral("qtbase_ja"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(&toolkit);
    // If the translation file has no entry for the text, translate() gives it back unchanged, and
    // the check equals the first one.
    const QString translated = QCoreApplication::translate("QIODevice", system.toLatin1().constData());
    const QString seen = reasonText(translated);
    // The translator is removed before the comparison, because a failing QCOMPARE leaves the
    // function at once and would skip the removal.
    QCoreApplication::removeTranslator(&toolkit);
    QCOMPARE(seen, shown);
}

void TestSettings::emptyFileName()
{
    QTemporaryDir dir;
    // The current folder is moved to the empty temporary one, so that a file created under an
    // empty or relative name would show up there.
    QVERIFY(QDir::setCurrent(dir.path()));
    QCOMPARE(GetIniString("setting", "R1", QString()), QString());
    const IniWriteResult result = PutIniString("setting", "R1", "100K", QString());
    // An empty name means that no settings file is in use. Saving then succeeds without doing
    // anything, so callers need no special case.
    QVERIFY(result.ok);
    QVERIFY(result.reason.isEmpty());
    QVERIFY(QDir(dir.path()).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

void TestSettings::garbageNeverCrashes()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("garbage.ini");
    // The seed is fixed, so each run tests the same 40 files and a failure can be repeated.
    QRandomGenerator rng(20240601);
    for (int round = 0; round < 40; ++round) {
        // The upper bound is exclusive, so the sizes run from 1 to 3999. The bytes may start
        // uninitialised because the loop below sets each one.
        QByteArray bytes(int(rng.bounded(1, 4000)), Qt::Uninitialized);
        for (char &c : bytes) {
            // Mostly the characters that drive the parser, some anything.
            static constexpr char kDrivers[] = "[]=;#\"\r\n \tsetingR1\x81\x95\x5C\xE6\xFF";
            // One byte in three is arbitrary and can be a NUL; the others come from the list. The
            // size less one leaves out the list's closing NUL.
            c = rng.bounded(3) == 0 ? char(rng.bounded(256)) : kDrivers[rng.bounded(int(sizeof kDrivers) - 1)];
        }
        QVERIFY(writeBytes(path, bytes));
        const QString before = GetIniString("setting", "R1", path);
        // The value comes from at most 254 bytes of the file. A byte becomes at most one character
        // of three UTF-8 bytes, as half-width katakana or U+FFFD do, which gives 762 as the upper
        // bound.
        QVERIFY(before.toUtf8().size() <= 254 * 3);
        // A write into such a file may be refused, for instance when it would change how other
        // values read. If it reports success, though, the value has to read back.
        if (PutIniString("setting", "R1", "47K", path).ok)
            QCOMPARE(GetIniString("setting", "R1", path), "47K");
    }
}

void TestSettings::leadingInteger_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("expected");

    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where plain rounding up would
    // give 3 and 4.
    QTest::newRow("2.5 halves to even 2") << "2.5" << 2;
    QTest::newRow("3.5 halves to even 4") << "3.5" << 4;
    QTest::newRow("0.5 halves to 0") << "0.5" << 0;
    QTest::newRow("-2.5 halves to -2") << "-2.5" << -2;
    QTest::newRow("-0.5 halves to 0") << "-0.5" << 0;
    // The values just beside the half show that only an exact half is settled by evenness; the
    // others go to the nearest integer.
    QTest::newRow("2.4999 rounds down") << "2.4999" << 2;
    QTest::newRow("2.5000001 rounds up") << "2.5000001" << 3;
    // Reading stops at the first character that does not continue the number, and text without any
    // leading number gives 0 and no error.
    QTest::newRow("1abc reads 1") << "1abc" << 1;
    QTest::newRow("empty reads 0") << "" << 0;
    QTest::newRow("word reads 0") << "abc" << 0;
    // Blanks are dropped before the number is read, so the two digits join to 12 and do not stop
    // at 1.
    QTest::newRow("blanks inside ignored") << " 1 2" << 12;
    QTest::newRow("1e30 clamped") << "1e30" << INT_MAX;
    QTest::newRow("-1e30 clamped") << "-1e30" << INT_MIN;
    // The nearest even integer would be 2147483648, one more than an int holds. The result must
    // stop at INT_MAX and not wrap to a negative number.
    QTest::newRow("2147483647.5 clamped") << "2147483647.5" << INT_MAX;
    QTest::newRow("-2147483648 kept") << "-2147483648" << INT_MIN;
    // This exponent is too large even for a double, so the overflow of the conversion itself has
    // to end at the limit as well.
    QTest::newRow("1e999 clamped") << "1e999" << INT_MAX;
}

void TestSettings::leadingInteger()
{
    QFETCH(QString, text);
    QFETCH(int, expected);
    // The leading :: is needed, since inside the class the plain name means this test slot and not
    // the function under test.
    QCOMPARE(::leadingInteger(text), expected);
}

void TestSettings::storeReadsOnce()
{
    // The run reads the file it started with, whatever happens to it later.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Ohmix.ini"_s);
    QVERIFY(writeBytes(path, "[setting]\r\nZIN= 600\r\nTYPE=2\r\nLANGUAGE=en\r\n"));
    const SettingsStore store(path);
    QVERIFY(store.existed());
    QVERIFY(store.unreadableReason().isEmpty());
    // With the file gone, the values below can only come from what the constructor read.
    QVERIFY(QFile::remove(path));
    QCOMPARE(store.value(Setting::ZIN), u"600"_s);
    QCOMPARE(store.value(Setting::TYPE), u"2"_s);
    QCOMPARE(store.value(Setting::LANGUAGE), u"en"_s);
    QCOMPARE(store.value(Setting::GAIN), QString());
    // No file name: nothing read, nothing written.
    SettingsStore none;
    QCOMPARE(none.value(Setting::ZIN), QString());
    // A store without a file name reports success for a write, in line with the empty-name rule of
    // the free functions.
    QVERIFY(none.put(u"setting"_s, {{u"R1"_s, u"1"_s}}));
}

void TestSettings::storeWritesAsTheFileWould()
{
    // Two writes in a run give the bytes PutIniStrings gives on the file.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Ohmix.ini"_s);
    const QString twin = dir.filePath(u"twin.ini"_s);
    const QByteArray start = readBytes(kHandKept);
    QVERIFY(writeBytes(path, start));
    QVERIFY(writeBytes(twin, start));
    // The store is made before either file is changed, so from here on it works with its own copy
    // of the document.
    SettingsStore store(path);
    const QList<std::pair<QString, QString>> first{{u"GAIN"_s, u"-20"_s}, {u"FIRSTWIN"_s, u"1"_s}};
    const QList<std::pair<QString, QString>> second{{u"R1"_s, u"33K"_s}, {u"NEWKEY"_s, u"\"x\""_s}};
    QVERIFY(store.put(u"setting"_s, first));
    QVERIFY(PutIniStrings(u"setting"_s, first, twin));
    // The second write must build on the result of the first. A store that kept its starting
    // document would lose GAIN and FIRSTWIN here, and the files would differ.
    QVERIFY(store.put(u"setting"_s, second));
    QVERIFY(PutIniStrings(u"setting"_s, second, twin));
    QCOMPARE(readBytes(path), readBytes(twin));
    // The new value is visible through the store directly after the write, without making a new
    // one.
    QCOMPARE(store.value(Setting::GAIN), u"-20"_s);
    // The document in memory must equal the file byte for byte, as the next write starts from this
    // state.
    QCOMPARE(store.document().bytes(), readBytes(path));
    // A first write creates the file.
    SettingsStore fresh(dir.filePath(u"new.ini"_s));
    QVERIFY(!fresh.existed());
    QVERIFY(fresh.put(u"setting"_s, {{u"R1"_s, u"1K"_s}}));
    QCOMPARE(readBytes(dir.filePath(u"new.ini"_s)), QByteArray("[setting]\nR1= 1K\n"));
}

void TestSettings::storeKeepsHandEdits()
{
    // A file edited by hand while the program runs is read again before the
    // write, so that the edit stays.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Ohmix.ini"_s);
    QVERIFY(writeBytes(path, "[setting]\nR1= 1K\n"));
    SettingsStore store(path);
    // The store has already read the shorter text, so its copy is out of date from this line on.
    QVERIFY(writeBytes(path, "[setting]\nR1= 1K\n[resisters]\nMAXDEF=3\n"));
    QVERIFY(store.put(u"setting"_s, {{u"R2"_s, u"2K"_s}}));
    // Both changes are there: the new key sits at the end of its section, and the section added by
    // hand follows it. Writing from the old copy would have dropped [resisters].
    QCOMPARE(readBytes(path), QByteArray("[setting]\nR1= 1K\nR2= 2K\n[resisters]\nMAXDEF=3\n"));
    QCOMPARE(store.document().bytes(), readBytes(path));
}

void TestSettings::storeRefuses()
{
    // A file that could not be read is never written over; a folder in its
    // place after the read is refused with the path.
    QTemporaryDir dir;
    const QString path = dir.filePath(u"Ohmix.ini"_s);
    QVERIFY(QDir().mkdir(path));
    SettingsStore folder(path);
    // A folder counts as existing but unreadable. This keeps it apart from a missing file, which a
    // first write may create.
    QVERIFY(folder.existed());
    QVERIFY(!folder.unreadableReason().isEmpty());
    QVERIFY(!folder.put(u"setting"_s, {{u"R1"_s, u"1"_s}}));
    // The folder makes way for a proper file, so that the second store starts from a successful
    // read.
    QVERIFY(QDir().rmdir(path));
    QVERIFY(writeBytes(path, "[setting]\nR1= 1K\n"));
    SettingsStore store(path);
    // The path changes from file to folder after the read, so the refusal has to come from a check
    // at the time of the write.
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir().mkdir(path));
    const IniWriteResult refused = store.put(u"setting"_s, {{u"R1"_s, u"2K"_s}});
    QVERIFY(!refused);
    QVERIFY2(refused.reason.contains(QDir::toNativeSeparators(path)), qPrintable(refused.reason));
    // The folder must still be there: a save must not remove what stands in its place.
    QVERIFY(QFileInfo(path).isDir());
}

// This main creates a QCoreApplication without a GUI, which installing a translator in reasonWords
// needs. The .moc file is included below because the class with Q_OBJECT is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
