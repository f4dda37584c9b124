// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The English interface: the translation is complete and as current as the
// sources (lupdate's own reading of them), each English text keeps what the
// program relies on (its placeholders, its accelerator, its lines), the
// choice of the language follows its rule, and the core's texts come out in
// the language installed, the Japanese byte for byte as before. The
// programs themselves are run under the language variables of an English
// and a Japanese user, which Qt reads itself.
//
// The English expected here is the translation as written for the program;
// the Japanese is the system's own text.

#include "testfiles.h"

#include "network/designinput.h"
#include "network/network.h"
#include "network/unequal.h"
#include "search/searchcore.h"
#include "search/searchtexts.h"
#include "settings/fileio.h"
#include "settings/language.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

Q_DECLARE_METATYPE(UiLanguage)
Q_DECLARE_METATYPE(std::optional<UiLanguage>)

namespace {

constexpr int kTimeoutMs = 30000;

struct TsEntry
{
    QString context, source, translation;
    QString type; // "unfinished", "vanished", "obsolete" or empty for a finished entry
    QString name() const { return context + QStringLiteral(": ") + source; }
};

// The text of the element the reader stands on, with lupdate's
// <byte value="xd"/> for a CR read back as the character.
QString readText(QXmlStreamReader &xml)
{
    QString text;
    const QString endName = xml.name().toString();
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isCharacters())
            text += xml.text();
        else if (xml.isStartElement() && xml.name() == u"byte")
            text += QChar(xml.attributes().value(QStringLiteral("value")).toString().mid(1).toUShort(nullptr, 16));
        else if (xml.isEndElement() && xml.name() == endName)
            break;
    }
    return text;
}

// Every message of a .ts file, as lupdate and Linguist write them.
QList<TsEntry> readTs(const QString &path, QString *error)
{
    QList<TsEntry> entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = file.errorString();
        return entries;
    }
    QXmlStreamReader xml(&file);
    QString context;
    TsEntry entry;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == u"name") {
                context = readText(xml);
            } else if (xml.name() == u"message") {
                entry = {context, {}, {}, {}};
            } else if (xml.name() == u"source") {
                entry.source = readText(xml);
            } else if (xml.name() == u"translation") {
                entry.type = xml.attributes().value(QStringLiteral("type")).toString();
                entry.translation = readText(xml);
            }
        } else if (xml.isEndElement() && xml.name() == u"message") {
            entries << entry;
        }
    }
    if (xml.hasError())
        *error = xml.errorString();
    return entries;
}

QList<TsEntry> committedEntries()
{
    QString error;
    const QList<TsEntry> entries = readTs(QStringLiteral(OHMIX_TS_FILE), &error);
    if (!error.isEmpty())
        qWarning("%s: %s", OHMIX_TS_FILE, qPrintable(error));
    return entries;
}

// The placeholders %1 to %99 of a text, sorted.
QStringList placeholders(const QString &text)
{
    static const QRegularExpression marker(QStringLiteral("%\\d+"));
    QStringList found;
    for (const QRegularExpressionMatch &m : marker.globalMatch(text))
        found << m.captured();
    found.sort();
    return found;
}

// The accelerators of a text: "&" before a letter ("&&" is a plain "&").
int acceleratorCount(const QString &text)
{
    int count = 0;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i] == u'&') {
            if (text[i + 1] != u'&')
                ++count;
            ++i;
        }
    }
    return count;
}

// Kana, kanji and the full-width letters and digits: what an English text
// must not hold.
bool hasJapanese(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF01 && u <= 0xFF60))
            return true;
    }
    return false;
}

struct Run
{
    int exitCode = -1;
    QString out, err;
};

// ohmix-cli with the language variables of a user (others of the session
// removed) and the arguments.
Run cli(const QStringList &environment, const QStringList &arguments)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char *name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"})
        env.remove(QString::fromLatin1(name));
    for (const QString &assignment : environment)
        env.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(OHMIX_CLI_BINARY), arguments);
    Run run;
    if (!process.waitForFinished(kTimeoutMs)) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

const QString kGainJa = QStringLiteral("初期ゲインは 0未満-120以上 の値を入力して下さい");
const QString kGainEn = QStringLiteral("Enter a gain below 0 and not below -120");

} // namespace

class TestTranslation : public QObject
{
    Q_OBJECT

private slots:
    void upToDate();
    void entriesKeepTheirForm();
    void languageChoice_data();
    void languageChoice();
    void coreTexts_data();
    void coreTexts();
    void progressReadBack_data();
    void progressReadBack();
    void consoleUnderUserLanguages_data();
    void consoleUnderUserLanguages();
    void reportAndExportsInEitherLanguage();
    void cleanup();
};

void TestTranslation::cleanup()
{
    installTranslation(UiLanguage::Japanese);
}

void TestTranslation::upToDate()
{
    // lupdate over the sources into a copy of the .ts, as the update
    // target runs it: a text added to a source comes out unfinished, one no
    // source has any more as vanished, and an entry nobody translated stays
    // unfinished.
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("ohmix_en.ts"));
    QVERIFY(QFile::copy(QStringLiteral(OHMIX_TS_FILE), copy));
    QFile::setPermissions(copy, QFile::permissions(copy) | QFileDevice::WriteOwner);
    QProcess lupdate;
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(OHMIX_LUPDATE),
                  QString::fromUtf8(OHMIX_LUPDATE_OPTIONS).split(u'|') +
                      QStringList{QStringLiteral(OHMIX_LUPDATE_SOURCES), QStringLiteral("-ts"), copy});
    QVERIFY2(lupdate.waitForFinished(120000), "lupdate did not finish");
    QVERIFY2(lupdate.exitCode() == 0, lupdate.readAll().constData());

    QString error;
    const QList<TsEntry> entries = readTs(copy, &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QVERIFY(!entries.isEmpty());
    QStringList unfinished, gone;
    for (const TsEntry &entry : entries) {
        if (entry.type == u"unfinished")
            unfinished << entry.name();
        else if (entry.type == u"vanished" || entry.type == u"obsolete")
            gone << entry.name();
    }
    QVERIFY2(unfinished.isEmpty(),
             qPrintable(QStringLiteral("without English (run the target ohmix_lupdate and translate):\n") +
                        unfinished.join(u'\n')));
    QVERIFY2(gone.isEmpty(), qPrintable(QStringLiteral("no longer in the sources (run the target ohmix_lupdate):\n") +
                                        gone.join(u'\n')));
}

void TestTranslation::entriesKeepTheirForm()
{
    const QList<TsEntry> entries = committedEntries();
    QVERIFY(!entries.isEmpty());
    QStringList problems;
    for (const TsEntry &e : entries) {
        const QString &en = e.translation;
        if (en.trimmed().isEmpty())
            problems << QStringLiteral("empty: ") + e.name();
        // The program fills in the same arguments, and a message read back
        // (the progress lines) needs every one of them.
        if (placeholders(e.source) != placeholders(en))
            problems << QStringLiteral("placeholders: ") + e.name();
        // A menu entry or button with a key in Japanese keeps one in English.
        if (acceleratorCount(e.source) != acceleratorCount(en))
            problems << QStringLiteral("accelerator: ") + e.name();
        // Lines of a box, and the blank that joins a piece to the text
        // before it (" 経過時間 %1").
        if (e.source.count(u'\n') != en.count(u'\n') || e.source.count(u'\r') != en.count(u'\r'))
            problems << QStringLiteral("lines: ") + e.name();
        if (e.source.startsWith(u' ') != en.startsWith(u' ') || e.source.endsWith(u' ') != en.endsWith(u' '))
            problems << QStringLiteral("blanks at an end: ") + e.name();
        if (hasJapanese(en))
            problems << QStringLiteral("Japanese in the English: ") + e.name();
    }
    QVERIFY2(problems.isEmpty(), qPrintable(problems.join(u'\n')));
}

void TestTranslation::languageChoice_data()
{
    QTest::addColumn<std::optional<UiLanguage>>("option");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<UiLanguage>("expected");

    const auto ja = UiLanguage::Japanese;
    const auto en = UiLanguage::English;
    const std::optional<UiLanguage> none;
    // QLocale's lists as Qt gives them on Linux for these variables.
    const QStringList japanese{"ja-JP", "ja-Jpan-JP", "ja"};
    const QStringList english{"en-US", "en-Latn-US", "en"};
    QTest::newRow("LANG=ja_JP.UTF-8: Japanese") << none << "" << japanese << ja;
    QTest::newRow("LANG=en_US.UTF-8: English") << none << "" << english << en;
    QTest::newRow("LANG=de_DE.UTF-8 names another: English")
        << none << "" << QStringList{"de-DE", "de-Latn-DE", "de"} << en;
    QTest::newRow("LANG=C names none: Japanese") << none << "" << QStringList{"C"} << ja;
    QTest::newRow("no list at all: Japanese") << none << "" << QStringList{} << ja;
    QTest::newRow("POSIX and empty tags name none") << none << "" << QStringList{"POSIX", ""} << ja;
    QTest::newRow("LANGUAGE=fr:ja: the first the program has")
        << none << "" << QStringList{"fr", "fr-Latn-FR", "fr-FR", "ja", "ja-Jpan-JP", "ja-JP"} << ja;
    QTest::newRow("LANGUAGE=de:en: English") << none << "" << QStringList{"de", "en"} << en;
    QTest::newRow("underscore and capitals") << none << "" << QStringList{"JA_jp"} << ja;
    QTest::newRow("setting en on a Japanese system") << none << "en" << japanese << en;
    QTest::newRow("setting ja on an English system") << none << "ja" << english << ja;
    QTest::newRow("setting as a hand would write it") << none << " EN " << japanese << en;
    QTest::newRow("a setting of no language is no choice") << none << "english" << japanese << ja;
    QTest::newRow("option over the setting") << std::optional(ja) << "en" << english << ja;
    QTest::newRow("option on a C locale") << std::optional(en) << "" << QStringList{"C"} << en;
}

void TestTranslation::languageChoice()
{
    QFETCH(std::optional<UiLanguage>, option);
    QFETCH(QString, setting);
    QFETCH(QStringList, uiLanguages);
    QFETCH(UiLanguage, expected);
    QCOMPARE(chooseLanguage(option, setting, uiLanguages), expected);
}

void TestTranslation::coreTexts_data()
{
    QTest::addColumn<UiLanguage>("language");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("expected");

    // Each text is computed in the test function under the language of its
    // row; the column names which.
    const auto rows = [](const char *name, const QString &ja, const QString &en) {
        QTest::newRow(qPrintable(QStringLiteral("%1, ja").arg(QLatin1StringView(name))))
            << UiLanguage::Japanese << QString::fromLatin1(name) << ja;
        QTest::newRow(qPrintable(QStringLiteral("%1, en").arg(QLatin1StringView(name))))
            << UiLanguage::English << QString::fromLatin1(name) << en;
    };
    rows("design check", kGainJa, kGainEn);
    rows("analysis refused", QStringLiteral("抵抗値と入出力インピーダンス値を確認して下さい。"),
         QStringLiteral("Check the resistor values and the input and output impedances."));
    rows("search check", QStringLiteral("dB許容誤差は 1～20 までの整数値を入力して下さい"),
         QStringLiteral("Enter a dB tolerance as a whole number from 1 to 20"));
    rows("progress", QStringLiteral("各抵抗の組み合わせを計算しています\r\n(パターン数:5 / 10) 経過時間 00:00:01"),
         QStringLiteral("Calculating the resistor combinations\r\n(pairs: 5 / 10) elapsed 00:00:01"));
    rows("stop", QStringLiteral("処理中断"), QStringLiteral("Stopped"));
    rows("unequal design",
         QStringLiteral("この入出力インピーダンスでは減衰量を最小値 11.439 dB より大きくして下さい。"),
         QStringLiteral("Between these impedances, make the attenuation greater than its minimum of 11.439 dB."));
    rows("system reason", QStringLiteral("アクセスが許可されていません"), QStringLiteral("Permission denied"));
}

void TestTranslation::coreTexts()
{
    QFETCH(UiLanguage, language);
    QFETCH(QString, shown);
    QFETCH(QString, expected);
    QVERIFY(installTranslation(language));
    QCOMPARE(interfaceLanguage(), language);

    QString text;
    if (shown == u"design check") {
        text = checkDesignInput(QStringLiteral("600"), QStringLiteral("600"), QStringLiteral("0"))->message;
    } else if (shown == u"analysis refused") {
        CalcDisplay display;
        calcPad(AttType::Pi, {QStringLiteral("150"), QStringLiteral("0"), QStringLiteral("150"), QString()},
                QStringLiteral("50"), &display);
        text = display.lblMsg.value_or(QString());
    } else if (shown == u"search check") {
        SearchJob job;
        job.dbTolText = QStringLiteral("0");
        text = checkSearchJob(job).message;
    } else if (shown == u"progress") {
        text = searchProgressText(5, 10, QStringLiteral("00:00:01"));
    } else if (shown == u"stop") {
        text = SearchTexts::kStopped;
    } else if (shown == u"unequal design") {
        text = designUnequal(AttType::Pi, 600, 150, 11).reason; // minimum 20·log10(2 + √3) dB
    } else if (shown == u"system reason") {
        text = reasonText(QStringLiteral("Permission denied"));
    }
    QCOMPARE(text, expected);
}

void TestTranslation::progressReadBack_data()
{
    QTest::addColumn<UiLanguage>("language");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("phase");
    QTest::addColumn<qint64>("done");
    QTest::addColumn<qint64>("total");
    QTest::addColumn<QString>("elapsed");

    using Phase = ProgressReading::Phase;
    for (const UiLanguage language : {UiLanguage::Japanese, UiLanguage::English}) {
        const char *code = language == UiLanguage::English ? "en" : "ja";
        // The texts as the job shows them, made with the language installed.
        installTranslation(language);
        QTest::addRow("%s: pairs at a yield", code)
            << language << searchProgressText(123, 4567, QStringLiteral("00:01:02")) << int(Phase::Pairs) << qint64(123)
            << qint64(4567) << QStringLiteral("00:01:02");
        QTest::addRow("%s: pairs at the end, no time", code)
            << language << searchProgressText(4567, 4567) << int(Phase::Pairs) << qint64(4567) << qint64(4567)
            << QString();
        QTest::addRow("%s: the report begins", code)
            << language << SearchTexts::kWriting.text() << int(Phase::Writing) << qint64(0) << qint64(0) << QString();
        QTest::addRow("%s: records left", code)
            << language << SearchTexts::kWritingProgress.text().arg(QStringLiteral("89"), QStringLiteral("00:00:03"))
            << int(Phase::Records) << qint64(89) << qint64(0) << QStringLiteral("00:00:03");
    }
    installTranslation(UiLanguage::Japanese);
}

void TestTranslation::progressReadBack()
{
    QFETCH(UiLanguage, language);
    QFETCH(QString, message);
    QFETCH(int, phase);
    QFETCH(qint64, done);
    QFETCH(qint64, total);
    QFETCH(QString, elapsed);
    installTranslation(language);
    const std::optional<ProgressReading> reading = readProgressText(message);
    QVERIFY2(reading, qPrintable(message));
    QCOMPARE(int(reading->phase), phase);
    QCOMPARE(reading->done, done);
    QCOMPARE(reading->total, total);
    QCOMPARE(reading->elapsed, elapsed);
    // Any other message of the job is no progress.
    QVERIFY(!readProgressText(SearchTexts::kStopped));
}

void TestTranslation::consoleUnderUserLanguages_data()
{
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("expected");

    QTest::newRow("LANG=ja_JP.UTF-8") << QStringList{"LANG=ja_JP.UTF-8"} << QStringList{} << kGainJa;
    QTest::newRow("LANG=en_US.UTF-8") << QStringList{"LANG=en_US.UTF-8"} << QStringList{} << kGainEn;
    QTest::newRow("LANG=de_DE.UTF-8") << QStringList{"LANG=de_DE.UTF-8"} << QStringList{} << kGainEn;
    QTest::newRow("LANG=C") << QStringList{"LANG=C"} << QStringList{} << kGainJa;
    QTest::newRow("nothing set") << QStringList{} << QStringList{} << kGainJa;
    QTest::newRow("LC_ALL over LANG") << QStringList{"LANG=ja_JP.UTF-8", "LC_ALL=en_US.UTF-8"} << QStringList{}
                                      << kGainEn;
    QTest::newRow("LANGUAGE first") << QStringList{"LANG=en_US.UTF-8", "LANGUAGE=ja"} << QStringList{} << kGainJa;
    QTest::newRow("--lang en on a Japanese system")
        << QStringList{"LANG=ja_JP.UTF-8"} << QStringList{"--lang", "en"} << kGainEn;
    QTest::newRow("--lang ja on an English system")
        << QStringList{"LANG=en_US.UTF-8"} << QStringList{"--lang", "ja"} << kGainJa;
    QTest::newRow("--lang=en after the command")
        << QStringList{"LANG=ja_JP.UTF-8"} << QStringList{"-", "--lang=en"} << kGainEn;
}

void TestTranslation::consoleUnderUserLanguages()
{
    QFETCH(QStringList, environment);
    QFETCH(QStringList, options);
    QFETCH(QString, expected);
    // "-" in the options stands for the command, for an option after it.
    QStringList arguments = options;
    const QStringList design{"design", "--type", "pi", "--z", "600", "--gain", "0"};
    const qsizetype at = arguments.indexOf(QStringLiteral("-"));
    if (at >= 0)
        arguments = arguments.mid(0, at) + design + arguments.mid(at + 1);
    else
        arguments += design;
    const Run run = cli(environment, arguments);
    QCOMPARE(run.exitCode, 1);
    QCOMPARE(run.err, QStringLiteral("ohmix-cli design: --gain: %1\n").arg(expected));
}

void TestTranslation::reportAndExportsInEitherLanguage()
{
    // The report is read by other tools: its Japanese texts and its bytes
    // stay as they are in an English interface; CSV and JSON have English
    // keys whatever the language. Only the messages change.
    const QByteArray settings = "[setting]\r\nTYPE=0\r\nZIN=2K\r\nZOUT=2K\r\nZTGT=2K\r\nFROM=6\r\nTO=12\r\n"
                                "STEP=2\r\nDIFFPER=10\r\nZPER=5\r\nMINRES=10\r\nMAXRES=91M\r\n";
    QMap<QString, QByteArray> reports, outputs;
    for (const QString &language : {QStringLiteral("ja"), QStringLiteral("en")}) {
        QTemporaryDir dir;
        const QString ini = dir.filePath(QStringLiteral("Ohmix.ini"));
        QVERIFY(writeBytes(ini, settings));
        for (const QString &format : {QStringLiteral("json"), QStringLiteral("csv")}) {
            const Run run = cli({}, {"--lang", language, "search", "--settings", ini, "--format", format});
            QCOMPARE(run.exitCode, 0);
            QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
            // The time a job took is no text of either language.
            QString out = run.out;
            out.replace(QRegularExpression(QStringLiteral("\\d\\d:\\d\\d:\\d\\d")), QStringLiteral("hh:mm:ss"));
            out.replace(dir.path(), QStringLiteral("<folder>"));
            outputs[language + format] = out.toUtf8();
        }
        reports[language] = readBytes(dir.filePath(QStringLiteral("result.txt")));
        QVERIFY(reports[language].size() > 1000);
    }
    QCOMPARE(reports[QStringLiteral("en")], reports[QStringLiteral("ja")]);
    QCOMPARE(outputs[QStringLiteral("enjson")], outputs[QStringLiteral("jajson")]);
    QCOMPARE(outputs[QStringLiteral("encsv")], outputs[QStringLiteral("jacsv")]);
    QVERIFY(outputs[QStringLiteral("encsv")].startsWith("target_db,r1,r1_ohms,second,second_ohms,"));
    QVERIFY(outputs[QStringLiteral("enjson")].startsWith("{\n    \"command\": \"search\""));
}

QTEST_GUILESS_MAIN(TestTranslation)
#include "tst_translation.moc"
