// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The user guide states what the program does in its own numbers: the worked
// example's fields and the report they give, and the command lines with what
// they print, and the results window's rows of that example. Here the
// program does it again, from the guide's text, so that the guide cannot
// drift from the program: the example through the core as the window's
// fields run it, its kept filings through the results window's table; each
// page in the interface language of its readers. Its command lines, the
// example's among them, run in tst_documents with those of every document.

#include "guideexample.h"
#include "testfiles.h"

#include "fields/mainfields.h"
#include "fields/padfields.h"
#include "network/netlist.h"
#include "search/autocalc.h"
#include "search/quiethost.h"
#include "search/recordexport.h"
#include "search/resulttable.h"
#include "search/searchjob.h"
#include "settings/catalogue.h"
#include "settings/keytable.h"
#include "settings/language.h"
#include "settings/textencoding.h"
#include "ui/resultsmodel.h"
#include "value/valuetext.h"

#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString guideText(const QString &language)
{
    return QString::fromUtf8(readBytes(QStringLiteral(OHMIX_DOCS_DIR "/guide.%1.md").arg(language)));
}

// The interface language of a page's readers, for one test; the Japanese
// program again after it.
class PageLanguage
{
public:
    explicit PageLanguage(const QString &language)
        : m_loaded(installTranslation(languageNamed(language).value_or(UiLanguage::Japanese)))
    {
    }
    ~PageLanguage() { installTranslation(UiLanguage::Japanese); }
    PageLanguage(const PageLanguage &) = delete;
    PageLanguage &operator=(const PageLanguage &) = delete;
    bool loaded() const { return m_loaded; }

private:
    bool m_loaded;
};

// A JSON text without the keys that name the machine and the time.
QJsonObject withoutPlaceAndTime(const QByteArray &json)
{
    QJsonParseError error;
    QJsonObject object = QJsonDocument::fromJson(json, &error).object();
    if (error.error != QJsonParseError::NoError)
        return {{QStringLiteral("not JSON"), error.errorString()}};
    object.remove(QStringLiteral("report"));
    object.remove(QStringLiteral("elapsed"));
    return object;
}

// The report's lines as a reader sees them: Shift_JIS, CR LF, the last line
// ended too.
QStringList reportLines(const QString &path)
{
    const QByteArray bytes = readBytes(path);
    if (!bytes.endsWith("\r\n"))
        return {QStringLiteral("(no report, or not ended by CR LF: %1)").arg(path)};
    QStringList lines = decodeText(bytes, TextEncoding::Cp932).split(QStringLiteral("\r\n"));
    lines.removeLast();
    return lines;
}

// The window's job answered as a user answers it: OK to start, No to opening
// the report; the report's texts are the fields' at the time.
class GuideHost final : public QuietHost
{
public:
    explicit GuideHost(const MainFields &fields) : QuietHost(AnswerPolicy::StartNoOthers), m_fields(fields)
    {
        setOpens(true);
    }
    void setMessage(const QString &text) override { message = text; }
    ReportTexts reportTexts() const override
    {
        return {m_fields.value(Setting::ZTGT), m_fields.value(Setting::ZIN), m_fields.value(Setting::ZOUT),
                m_fields.value(Setting::R2),   m_fields.value(Setting::R3),  m_fields.value(Setting::RESNAME)};
    }
    void keepResults(std::shared_ptr<const JobResults> results) override { kept = std::move(results); }

    QString message;
    std::shared_ptr<const JobResults> kept;

private:
    const MainFields &m_fields;
};

// One row of the guide's table, as the user fills the field in the window:
// typed with the linked copying the window does, an option clicked, a series
// picked from the list.
bool typeInto(MainFields &fields, const Catalogue &catalogue, const QString &change)
{
    const qsizetype eq = change.indexOf(u'=');
    const SettingKey *key = eq > 0 ? mainWindowKey(change.left(eq)) : nullptr;
    if (!key)
        return false;
    const QString value = change.mid(eq + 1);
    switch (fieldKind(*key)) {
    case FieldKind::Text:
        fields.setText(*key, value);
        return true;
    case FieldKind::List:
        if (!catalogue.seriesNames.contains(value))
            return false;
        fields.selectSeries(value);
        return true;
    case FieldKind::Check:
        fields.setCheck(*key, value.toInt());
        return true;
    case FieldKind::Options:
        fields.selectOption(*key, value.toInt());
        return true;
    case FieldKind::None:
        break;
    }
    return false;
}

QStringList setValues(const QStringList &arguments)
{
    QStringList values;
    for (qsizetype i = 0; i + 1 < arguments.size(); ++i) {
        if (arguments[i] == u"--set")
            values << arguments[i + 1];
    }
    return values;
}

} // namespace

class TestGuide : public QObject
{
    Q_OBJECT

private slots:
    void bothLanguagesShowTheSameExample();
    void exampleJob_data();
    void exampleJob();
    void resultsWindow_data() { exampleJob_data(); }
    void resultsWindow();
};

void TestGuide::bothLanguagesShowTheSameExample()
{
    const GuideExample ja = readGuideExample(guideText(QStringLiteral("ja")));
    const GuideExample en = readGuideExample(guideText(QStringLiteral("en")));
    QVERIFY(!ja.changes.isEmpty());
    QVERIFY(!ja.report.isEmpty());
    QVERIFY(!ja.command.isEmpty());
    QCOMPARE(en.changes, ja.changes);
    QCOMPARE(en.command, ja.command);
    QCOMPARE(en.report, ja.report);
    // The results window's cells are each in its page's language (the
    // tests below); as many rows.
    QCOMPARE(en.resultRows.size(), ja.resultRows.size());
    QCOMPARE(en.bestRows.size(), ja.bestRows.size());
    QCOMPARE(en.netlistRow, ja.netlistRow);
    QCOMPARE(en.netlist, ja.netlist);
    QCOMPARE(en.commands.size(), ja.commands.size());
    for (std::size_t i = 0; i < ja.commands.size(); ++i) {
        QCOMPARE(en.commands[i].arguments, ja.commands[i].arguments);
        QCOMPARE(en.commands[i].output, ja.commands[i].output);
    }
    // The same export, but for the report's place, which each page gives in
    // its readers' documents folder.
    QCOMPARE(withoutPlaceAndTime(en.json.toUtf8()), withoutPlaceAndTime(ja.json.toUtf8()));
    // The command line gives the job of the table, key by key.
    QCOMPARE(setValues(ja.command), ja.changes);
}

void TestGuide::exampleJob_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("ja") << QStringLiteral("ja");
    QTest::newRow("en") << QStringLiteral("en");
}

namespace {

// The fields of a first start, the example's table typed in from top to
// bottom with 計算時にコピー ticked, then 自動計算 as the window runs it.
struct ExampleRun
{
    JobOutcome outcome;
    QString message;
    std::shared_ptr<const JobResults> kept;
};

ExampleRun runExample(const GuideExample &example, const QString &folder)
{
    ExampleRun run;
    const Catalogue catalogue = loadCatalogue(QString(), folder, {});
    MainFields fields;
    fields.selectSeries(catalogue.seriesNames.value(catalogue.selected));
    for (const QString &change : example.changes) {
        if (!typeInto(fields, catalogue, change)) {
            run.message = QStringLiteral("cannot type %1").arg(change);
            return run;
        }
    }
    copyBeforeCalc(fields);
    SearchJob job = searchJobOf(fields);
    job.programFolder = folder;
    GuideHost host(fields);
    run.outcome = autoCalc(job, catalogue, host);
    run.message = host.message;
    run.kept = host.kept;
    return run;
}

// The cells of the shown rows as the results window's table shows them,
// with the figures for 1 W into the pad and 1 % resistors, the inputs the
// window opens with.
std::vector<QStringList> shownCells(const ResultsModel &model)
{
    std::vector<QStringList> rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c)
            cells << model.cellText(row, c);
        rows.push_back(cells);
    }
    return rows;
}

} // namespace

void TestGuide::exampleJob()
{
    // The report is the same in either language: its page quotes it as the
    // program of its readers writes it.
    QFETCH(QString, language);
    const PageLanguage interface(language);
    QVERIFY(interface.loaded());
    const GuideExample example = readGuideExample(guideText(language));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const ExampleRun run = runExample(example, folder.path());
    QVERIFY2(run.outcome.end == JobEnd::Written, qPrintable(run.message));
    QCOMPARE(reportLines(QDir(folder.path()).filePath(QStringLiteral("result.txt"))), example.report);
    // The guide's prose counts the lines the final question names.
    QCOMPARE(run.outcome.lineCount, qint64(example.report.size()));
}

void TestGuide::resultsWindow()
{
    // The example's filings as the results window opens on them, then with
    // the best of each target; the netlist of a row; the shown rows' export.
    QFETCH(QString, language);
    const PageLanguage interface(language);
    QVERIFY(interface.loaded());
    const GuideExample example = readGuideExample(guideText(language));
    QVERIFY(!example.resultRows.empty());
    QVERIFY(!example.bestRows.empty());
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const ExampleRun run = runExample(example, folder.path());
    QVERIFY2(run.kept, qPrintable(run.message));
    ResultsModel model;
    model.setResults(run.kept);
    model.setFigureInputs({LevelKind::PowerW, 1}, 1);
    QCOMPARE(shownCells(model), example.resultRows);
    const ResultTable &table = model.table();

    QVERIFY(example.netlistRow >= 1 && std::size_t(example.netlistRow) <= table.rowCount());
    const std::size_t row = std::size_t(example.netlistRow - 1);
    const ReportRecord r = table.record(row);
    // The deck is the core's around the window's two lines about the row,
    // which hold the row's values.
    QVERIFY(example.netlist.size() > 3);
    const QStringList about = example.netlist.mid(1, 2);
    QStringList comments;
    for (const QString &line : about)
        comments << line.mid(2);
    const QString rowValues = about.join(u' ');
    for (const QString &value : {QString(r.r1Text).replace(u'Ω', QStringLiteral("ohm")),
                                 QString(r.secondText).replace(u'Ω', QStringLiteral("ohm")), NumberText(r.zin),
                                 NumberText(r.zout), NumberText(r.db)})
        QVERIFY2(rowValues.contains(value), qPrintable(value));
    const Pad pad = table.padOfFiling(table.filingOfRow(row));
    QCOMPARE(pad.ends.source, run.kept->termination);
    QCOMPARE(pad.ends.load, run.kept->termination);
    QCOMPARE(padNetlist(pad, comments).split(u'\n'), example.netlist + QStringList{QString()});

    ResultFilter best;
    best.bestPerTarget = true;
    model.setFilter(best);
    QCOMPARE(shownCells(model), example.bestRows);
    RecordSummary summary;
    summary.reportPath = run.kept->reportPath;
    summary.lines = run.kept->reportLines;
    summary.pairs = run.kept->candidates.candCount() * run.kept->candidates.candCount();
    summary.filings = std::int64_t(table.rowCount());
    QByteArray json;
    // As the window's export writes the shown rows.
    const bool written = model.writeRecords(RecordFormat::Json, summary, false, [&json](const QByteArray &bytes) {
        json += bytes;
        return true;
    });
    QVERIFY(written);
    QCOMPARE(withoutPlaceAndTime(example.json.toUtf8()), withoutPlaceAndTime(json));
}

QTEST_GUILESS_MAIN(TestGuide)
#include "tst_guide.moc"
