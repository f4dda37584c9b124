// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The results window over a job the main window ran: opened from the menu
// and in place of the desktop's application, its table as the core's
// records, sorting and filtering by mouse and keyboard, the rows on the
// clipboard, the exports, the netlist, and この組み合わせを解析 filling the
// main window. The job is the report's worked T pad example, whose records
// are written out by hand in tests/data/report_example.txt.

#include "faultfs.h"
#include "csvreader.h"
#include "testfiles.h"

#include "search/jobresults.h"
#include "ui/frmdetails.h"
#include "ui/frmmain.h"
#include "ui/frmresults.h"
#include "ui/resultsmodel.h"
#include "ui/resultsplot.h"
#include "text/figuretext.h"
#include "value/resistorparts.h"
#include "value/valuetext.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStringDecoder>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace {

// Answers every question as a user who wants the report opened, and tells
// whether the desktop had an application for it.
class JobWindow : public frmMain
{
public:
    using frmMain::frmMain;
    bool desktopOpens = true;
    Answer finalAnswer = Answer::No;
    QStringList opened;

    template <class T> T *field(const char *name) const
    {
        T *found = formArea()->findChild<T *>(QLatin1StringView(name));
        Q_ASSERT_X(found, "JobWindow::field", name);
        return found;
    }
    void set(const char *name, const QString &text) { field<QLineEdit>(name)->setText(text); }

    // The worked example: T pad, 2K, R2 680, 10 % and 5 %, 560 to 3K,
    // targets 6 and 40 dB.
    void runExample()
    {
        field<QCheckBox>("chkCopyZ")->setChecked(false);
        selectType(2);
        set("txtZin", u"2K"_s);
        set("txtZout", u"2K"_s);
        set("txtZtgt", u"2K"_s);
        set("txtR2", u"680"_s);
        set("txtR3", u"20K"_s);
        set("txtDiffPer", u"10"_s);
        set("txtZPer", u"5"_s);
        set("txtMinRes", u"560"_s);
        set("txtMaxRes", u"3K"_s);
        field<QRadioButton>("optStep(1)")->setChecked(true);
        set("txtTargetDB", u"6,40"_s);
        field<QPushButton>("btnAutoCalc")->click();
    }

protected:
    Answer askUser(const QString &, const QString &text, Buttons buttons, Answer) override
    {
        if (buttons == Buttons::OkCancel)
            return Answer::Ok;
        return text.contains(u"ファイルを開きますか"_s) ? finalAnswer : Answer::No;
    }
    bool openWithDesktop(const QString &path) override
    {
        opened << path;
        return desktopOpens;
    }
};

template <class T> T *child(const QWidget *w, const char *name)
{
    T *found = w->findChild<T *>(QLatin1StringView(name));
    Q_ASSERT_X(found, "child", name);
    return found;
}

// "R1/R3" of each row the view shows, in order.
QStringList shownPairs(const frmResults *w)
{
    QStringList pairs;
    const ResultsModel *m = w->model();
    for (int row = 0; row < m->rowCount(); ++row)
        pairs << m->index(row, 1).data().toString() + u'/' + m->index(row, 2).data().toString();
    return pairs;
}

QPoint sectionCentre(QHeaderView *header, int section)
{
    return {header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2};
}

} // namespace

class TestUiResults : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openedFromTheMenu();
    void openedWhereTheDesktopCannot_data();
    void openedWhereTheDesktopCannot();
    void tableIsTheReport();
    void sortAndFilter();
    void keyboard();
    void copyAndNetlist();
    void exports();
    void exportFaults_data();
    void exportFaults();
    void boardExports();
    void analyseFillsTheMainWindow();
    void analyseOfPartsGivesTheParts();
    void newJobLetsTheOldGo();
    void balancedJob_data();
    void balancedJob();

private:
    QTemporaryDir *m_dir = nullptr;
    JobWindow *m_window = nullptr;
};

void TestUiResults::init()
{
    m_dir = new QTemporaryDir;
    m_window = new JobWindow(m_dir->path());
}

void TestUiResults::cleanup()
{
    delete m_window;
    m_window = nullptr;
    delete m_dir;
    m_dir = nullptr;
}

void TestUiResults::openedFromTheMenu()
{
    JobWindow &w = *m_window;
    QAction *entry = w.findChild<QAction *>(u"actResults"_s);
    QVERIFY(entry);
    QCOMPARE(entry->text(), u"結果一覧(&L)..."_s);
    QCOMPARE(entry->shortcut(), QKeySequence(u"Ctrl+L"_s));
    // Before any job: the window says so and offers nothing to act on.
    entry->trigger();
    frmResults *r = w.findChild<frmResults *>();
    QVERIFY(r && r->isVisible());
    QVERIFY(child<QLabel>(r, "lblJob")->text().contains(u"まだ結果がありません"_s));
    QCOMPARE(r->model()->rowCount(), 0);
    QVERIFY(!child<QPushButton>(r, "btnAnalyse")->isEnabled());
    // After the job, the same window shows its filings.
    w.runExample();
    QCOMPARE(r->model()->rowCount(), 9);
    const QString header = child<QLabel>(r, "lblJob")->text();
    for (const QString &part :
         {u"Ｔ型"_s, u"目標Ｚ 2KΩ"_s, u"R2 = 680Ω"_s, u"E-24 (default)"_s, u"±10%"_s, u"±5%"_s, u"9 件"_s, u"39 行"_s})
        QVERIFY2(header.contains(part), qPrintable(header));
    QCOMPARE(child<QListWidget>(r, "lstTargets")->count(), 2);
    QCOMPARE(child<QListWidget>(r, "lstTargets")->item(1)->text(), u"-40.0 dB　0 件"_s);
    QCOMPARE(child<QLabel>(r, "lblCount")->text(), u"9 / 9 件を表示"_s);
}

void TestUiResults::openedWhereTheDesktopCannot_data()
{
    QTest::addColumn<bool>("job");
    QTest::newRow("after a job: the list instead") << true;
    QTest::newRow("without a job: the message stays") << false;
}

void TestUiResults::openedWhereTheDesktopCannot()
{
    QFETCH(bool, job);
    JobWindow &w = *m_window;
    w.desktopOpens = false;
    QLabel *msg = w.field<QLabel>("lblMsg");
    if (job) {
        // Yes to the final question: the desktop has nothing, the list opens.
        w.finalAnswer = Answer::Yes;
        w.runExample();
        QCOMPARE(w.opened.size(), 1);
        frmResults *r = w.findChild<frmResults *>();
        QVERIFY(r && r->isVisible());
        QVERIFY2(msg->text().startsWith(u"処理終了"_s), qPrintable(msg->text()));
        r->close();
        QVERIFY(w.openReport()); // the file menu's entry: the list again
        QVERIFY(r->isVisible());
        QVERIFY(!msg->text().contains(u"開けませんでした"_s));
    } else {
        QVERIFY(writeBytes(QDir(m_dir->path()).filePath(u"result.txt"_s), "x\r\n"));
        QVERIFY(!w.openReport());
        QVERIFY(!w.findChild<frmResults *>());
        QVERIFY(msg->text().startsWith(u"結果ファイルを開けませんでした"_s));
    }
}

void TestUiResults::tableIsTheReport()
{
    JobWindow &w = *m_window;
    w.runExample();
    frmResults *r = w.showResults();
    const ResultsModel *m = r->model();
    QCOMPARE(m->columnCount(), 10);
    QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), u"R3"_s);
    // Record line of the report: "-6.0dB → R1=560Ω, R3=2.7KΩ, Zin=1905.0,
    // Zout=1994.1, -5.5656[dB] 7.24%" and so on.
    QStringDecoder decoder("CP932");
    const QStringList lines = QString(decoder(readBytes(QStringLiteral(OHMIX_TEST_DATA "/report_example.txt"))))
                                  .split(u"\r\n"_s)
                                  .filter(u" → "_s);
    QCOMPARE(lines.size(), m->rowCount());
    for (int row = 0; row < m->rowCount(); ++row) {
        QString line = lines[row];
        line.replace(u"dB → R1="_s, u" "_s).replace(u", R3="_s, u" "_s).replace(u", Zin="_s, u" "_s);
        line.replace(u", Zout="_s, u" "_s).replace(u", "_s, u" "_s).replace(u"[dB]"_s, u" "_s).remove(u'%');
        const QStringList fields = line.simplified().split(u' ');
        QStringList cells;
        for (int c = 0; c < 7; ++c)
            cells << m->index(row, c).data().toString();
        QCOMPARE(cells, fields);
    }
    // The figures' columns are filled for the rows shown: 1 W into the pad.
    QVERIFY(m->index(4, 8).data().toString().endsWith(u"(R1)"_s));
    QVERIFY(m->index(4, 9).data().toString().contains(u"～"_s));
}

void TestUiResults::sortAndFilter()
{
    JobWindow &w = *m_window;
    w.runExample();
    frmResults *r = w.showResults();
    QHeaderView *header = r->view()->horizontalHeader();
    // The dB deviation, by a click on its header: ascending.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, sectionCentre(header, 6));
    QCOMPARE(shownPairs(r).first(), u"750Ω/2.4KΩ"_s);
    QCOMPARE(shownPairs(r).last(), u"560Ω/3KΩ"_s);
    QCOMPARE(child<QComboBox>(r, "cboSort")->currentText(), u"dB偏差(%)"_s);
    // A figures' column has no order: the report's stays.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, sectionCentre(header, 8));
    QCOMPARE(header->sortIndicatorSection(), -1);
    QCOMPARE(shownPairs(r).first(), u"560Ω/2.7KΩ"_s);
    QCOMPARE(child<QComboBox>(r, "cboSort")->currentIndex(), 0);

    // Filters: the text, a range, the best per target, the targets.
    QTest::keyClicks(child<QLineEdit>(r, "txtFilter"), u"3K"_s);
    QCOMPARE(shownPairs(r), (QStringList{u"560Ω/3KΩ"_s, u"620Ω/3KΩ"_s, u"680Ω/3KΩ"_s}));
    child<QComboBox>(r, "cboRangeColumn")->setCurrentIndex(2); // R1
    QTest::keyClicks(child<QLineEdit>(r, "txtRangeLow"), u"600"_s);
    QTest::keyClicks(child<QLineEdit>(r, "txtRangeHigh"), u"0.65K"_s);
    QCOMPARE(shownPairs(r), QStringList{u"620Ω/3KΩ"_s});
    QCOMPARE(child<QLabel>(r, "lblCount")->text(), u"1 / 9 件を表示"_s);
    // The bounds the other way round: the range between them, and the
    // status line says so; the fields keep what was typed.
    child<QLineEdit>(r, "txtRangeLow")->setText(u"0.65K"_s);
    child<QLineEdit>(r, "txtRangeHigh")->setText(u"600"_s);
    QCOMPARE(shownPairs(r), QStringList{u"620Ω/3KΩ"_s});
    QCOMPARE(child<QLabel>(r, "lblMsg")->text(), u"下限が上限より大きいので、入れ替えて絞り込みました。"_s);
    QCOMPARE(child<QLineEdit>(r, "txtRangeLow")->text(), u"0.65K"_s);
    child<QLineEdit>(r, "txtFilter")->clear();
    child<QLineEdit>(r, "txtRangeLow")->clear();
    child<QLineEdit>(r, "txtRangeHigh")->clear();
    QCOMPARE(r->model()->rowCount(), 9);
    child<QCheckBox>(r, "chkBest")->setChecked(true);
    QCOMPARE(shownPairs(r), QStringList{u"680Ω/3KΩ"_s});
    child<QCheckBox>(r, "chkBest")->setChecked(false);
    child<QListWidget>(r, "lstTargets")->item(0)->setCheckState(Qt::Unchecked);
    QCOMPARE(r->model()->rowCount(), 0);
    QTest::mouseClick(child<QPushButton>(r, "btnAllTargets"), Qt::LeftButton);
    QCOMPARE(r->model()->rowCount(), 9);
    // The plot: one point with a pair (6 dB), one without (40 dB).
    const auto &points = r->findChild<ResultsPlot *>()->points();
    QCOMPARE(points.size(), std::size_t(2));
    QVERIFY(points[0].attenuation && std::fabs(*points[0].attenuation - 5.9497) < 1e-4);
    QVERIFY(points[0].low && *points[0].low < 5.9497 && *points[0].high > 5.9497);
    QVERIFY(!points[1].attenuation);
    // The axis spans the filed target (6 dB), not the job's empty 40 dB.
    const auto [low, high] = r->findChild<ResultsPlot *>()->targetRange();
    QVERIFY(low < 6 && high > 6 && high < 40);
}

void TestUiResults::keyboard()
{
    JobWindow &w = *m_window;
    w.runExample();
    frmResults *r = w.showResults();
    QVERIFY(QTest::qWaitForWindowActive(r));
    ResultsView *view = r->view();
    // Ctrl+F goes to the text filter, wherever the focus is.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(QApplication::focusWidget(), child<QLineEdit>(r, "txtFilter"));
    QTest::keyClicks(QApplication::focusWidget(), u"680"_s);
    QCOMPARE(r->model()->rowCount(), 3);
    // The order from the keyboard: the list beside the filters.
    QComboBox *sort = child<QComboBox>(r, "cboSort");
    sort->setFocus();
    sort->setCurrentIndex(sort->findText(u"Zin(Ω)"_s));
    child<QComboBox>(r, "cboSortOrder")->setCurrentIndex(1);
    QCOMPARE(shownPairs(r), (QStringList{u"680Ω/3KΩ"_s, u"680Ω/2.7KΩ"_s, u"680Ω/2.4KΩ"_s}));
    QCOMPARE(view->horizontalHeader()->sortIndicatorSection(), 3);
    // Rows by the arrows, a range by Shift; Ctrl+C takes them with the header.
    view->setFocus();
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClick(view, Qt::Key_Down);
    QTest::keyClick(view, Qt::Key_Down, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0].split(u'\t').mid(0, 3), (QStringList{u"目標(dB)"_s, u"R1"_s, u"R3"_s}));
    QCOMPARE(lines[1].split(u'\t').mid(0, 4), (QStringList{u"-6.0"_s, u"680Ω"_s, u"2.7KΩ"_s, u"2025.0"_s}));
    QCOMPARE(lines[2].split(u'\t').size(), 10);
    // Ctrl+E opens the export choices.
    QTest::keyClick(view, Qt::Key_E, Qt::ControlModifier);
    QMenu *menu = child<QMenu>(r, "mnuExport");
    QTRY_VERIFY(menu->isVisible());
    menu->close();
    // Enter analyses the current row in the main window.
    QTest::keyClick(view, Qt::Key_Return);
    QCOMPARE(w.field<QLineEdit>("txtR3")->text(), u"2.4KΩ"_s);
}

void TestUiResults::copyAndNetlist()
{
    JobWindow &w = *m_window;
    w.runExample();
    frmResults *r = w.showResults();
    QTest::mouseClick(r->view()->viewport(), Qt::LeftButton, {},
                      r->view()->visualRect(r->model()->index(4, 1)).center());
    QTest::mouseClick(child<QPushButton>(r, "btnCopy"), Qt::LeftButton);
    const QStringList lines = QGuiApplication::clipboard()->text().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[1].split(u'\t').mid(0, 7),
             (QStringList{u"-6.0"_s, u"680Ω"_s, u"2.4KΩ"_s, u"1946.1"_s, u"1946.1"_s, u"-6.2759"_s, u"-4.60"_s}));
    QTest::mouseClick(child<QPushButton>(r, "btnNetlist"), Qt::LeftButton);
    const QString deck = QGuiApplication::clipboard()->text();
    QVERIFY2(deck.startsWith(u"* Ohmix: t pad between 2000 and 2000 ohms\n"_s), qPrintable(deck));
    for (const QString &line : {u"R1 in mid 680\n"_s, u"R2 mid out 680\n"_s, u"R3 mid 0 2400\n"_s,
                                u"RS src in 2000\n"_s, u"RL out 0 2000\n"_s, u".end\n"_s})
        QVERIFY2(deck.contains(line), qPrintable(deck));
}

void TestUiResults::exports()
{
    JobWindow &w = *m_window;
    w.runExample();
    frmResults *r = w.showResults();
    QTest::keyClicks(child<QLineEdit>(r, "txtFilter"), u"2.7K"_s);
    const QString csv = QDir(m_dir->path()).filePath(u"shown.csv"_s);
    const QString json = QDir(m_dir->path()).filePath(u"all.json"_s);
    QString error;
    QVERIFY2(r->exportRows(csv, RecordFormat::Csv, false, &error), qPrintable(error));
    QVERIFY2(r->exportRows(json, RecordFormat::Json, true, &error), qPrintable(error));
    const QStringList rows = QString::fromUtf8(readBytes(csv)).split(u"\r\n"_s, Qt::SkipEmptyParts);
    QCOMPARE(rows.size(), 1 + 4);
    QVERIFY(rows[1].startsWith(u"-6,560Ω,560,2.7KΩ,2700,1904.98141263941,"_s));

    // Every column the table shows, by the fields that carry it: the text
    // and the ohms of a resistor, the watts and the resistor of the power,
    // both ends of the loss range.
    using enum ResultColumn;
    const std::vector<std::pair<ResultColumn, QStringList>> fields{
        {Target, {u"target_db"_s}},
        {R1, {u"r1"_s, u"r1_ohms"_s}},
        {Second, {u"second"_s, u"second_ohms"_s}},
        {Zin, {u"zin"_s}},
        {Zout, {u"zout"_s}},
        {DB, {u"db"_s}},
        {DbDeviation, {u"deviation"_s}},
        {ZDeviation, {u"z_deviation"_s}},
        {Power, {u"max_power_w"_s, u"max_power_resistor"_s}},
        {LossRange, {u"loss_low_db"_s, u"loss_high_db"_s}}};
    QCOMPARE(int(fields.size()), r->model()->columnCount());
    QStringList header;
    for (int c = 0; c < kResultColumnCount; ++c) {
        QCOMPARE(fields[std::size_t(c)].first, ResultColumn(c));
        header << fields[std::size_t(c)].second;
    }
    const QList<QStringList> table = readCsv(QString::fromUtf8(readBytes(csv)));
    QCOMPARE(table[0], header);
    const ResultsModel &m = *r->model();
    const auto near = [](double a, double b) { return std::abs(a - b) <= 1e-12 * std::max(1.0, std::abs(b)); };
    for (int row = 0; row < m.rowCount(); ++row) {
        QHash<QString, QString> field;
        for (qsizetype k = 0; k < header.size(); ++k)
            field.insert(header[k], table[row + 1][k]);
        const QString where = u"row %1"_s.arg(row);
        QCOMPARE(field[u"r1"_s], m.cellText(row, int(R1)));
        QCOMPARE(field[u"second"_s], m.cellText(row, int(Second)));
        for (const auto &[column, name] :
             {std::pair{Target, u"target_db"_s}, std::pair{R1, u"r1_ohms"_s}, std::pair{Second, u"second_ohms"_s},
              std::pair{Zin, u"zin"_s}, std::pair{Zout, u"zout"_s}, std::pair{DB, u"db"_s},
              std::pair{DbDeviation, u"deviation"_s}, std::pair{ZDeviation, u"z_deviation"_s}})
            QVERIFY2(near(field[name].toDouble(), m.table().value(std::size_t(row), column)), qPrintable(where + name));
        // The figures' cells are the texts of the exported numbers.
        const RowFigures f = m.figures(row);
        QVERIFY(f.maxPower && f.lossRange);
        QVERIFY(near(field[u"max_power_w"_s].toDouble(), *f.maxPower));
        QCOMPARE(m.cellText(row, int(Power)), u"%1 (%2)"_s.arg(figureText(field[u"max_power_w"_s].toDouble(), FigureUnit::Watt),
                                                          field[u"max_power_resistor"_s]));
        QCOMPARE(m.cellText(row, int(LossRange)),
                 u"%1 ～ %2"_s.arg(figureText(field[u"loss_low_db"_s].toDouble(), FigureUnit::Decibel),
                                  figureText(field[u"loss_high_db"_s].toDouble(), FigureUnit::Decibel)));
    }

    const QJsonObject doc = QJsonDocument::fromJson(readBytes(json)).object();
    QCOMPARE(doc[u"records"_s].toArray().size(), 9);
    // Every row, filtered out or not, with the same keys and figures.
    const QJsonObject first = doc[u"records"_s].toArray()[0].toObject();
    for (const QString &name : header)
        QVERIFY2(first.contains(name), qPrintable(name));
    const RowFigures f0 = m.figuresOfFiling(0);
    QCOMPARE(first[u"max_power_w"_s].toDouble(), *f0.maxPower);
    QCOMPARE(first[u"loss_low_db"_s].toDouble(), f0.lossRange->low);
    QCOMPARE(first[u"z_deviation"_s].toDouble(), m.table().valueOfFiling(0, ZDeviation));
    QCOMPARE(doc[u"filings"_s].toInt(), 9);
    QCOMPARE(doc[u"report"_s].toString(), QDir::toNativeSeparators(QDir(m_dir->path()).filePath(u"result.txt"_s)));
    // A folder that is not there: refused with the path, nothing written.
    const QString missing = QDir(m_dir->path()).filePath(u"none/x.csv"_s);
    QVERIFY(!r->exportRows(missing, RecordFormat::Csv, false, &error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(missing)), qPrintable(error));
}

void TestUiResults::exportFaults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("reason");
    // A few rows fit any buffer: a full disk must still fail the export.
    QTest::newRow("a full disk") << u"full"_s << u"(ディスクの空き容量がありません)"_s;
    QTest::newRow("a FIFO in the file's place") << u"fifo"_s << u"(通常のファイルではありません)"_s;
}

void TestUiResults::exportFaults()
{
    QFETCH(QString, fault);
    QFETCH(QString, reason);
    JobWindow &w = *m_window;
    w.runExample();
    frmResults *r = w.showResults();
    SmallFilesystem fs(64 * 1024);
    QString path = QDir(m_dir->path()).filePath(u"kept.csv"_s);
    const QByteArray old = "the export of the day before\r\n";
    if (fault == u"full"_s) {
        if (!fs.ready())
            QSKIP(fs.skipReason());
        path = fs.filePath(u"kept.csv"_s);
        QVERIFY(writeBytes(path, old));
        QVERIFY(fs.fill());
    } else {
        QFile::remove(path);
        QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    }
    QString error;
    QVERIFY(!r->exportRows(path, RecordFormat::Csv, false, &error));
    QCOMPARE(error, u"書き出せませんでした: %1 %2"_s.arg(QDir::toNativeSeparators(path), reason));
    if (fault == u"full"_s)
        QCOMPARE(readBytes(path), old);
    else
        QVERIFY(QFileInfo(path).exists() && !QFileInfo(path).isFile());
    QFile::remove(path);
}

// The pad of the selected row for the PCB tools: the bill and the schematic
// through the file dialog, the schematic on the clipboard, and a file that
// cannot be written reported in a box with its path and reason.
void TestUiResults::boardExports()
{
    JobWindow &w = *m_window;
    w.runExample();
    frmResults *r = w.showResults();
    auto *btnBom = child<QPushButton>(r, "btnBom");
    auto *btnKicad = child<QPushButton>(r, "btnKicad");
    QVERIFY(btnBom->isEnabled() && btnKicad->isEnabled());
    // Answers the file dialog with `path`, then any box with its button,
    // keeping the box's text. The dialog is accepted from the event loop,
    // not inside the timer's slot: a box the dialog or the save opens then
    // runs while the timer can still fire to answer it.
    QString boxText;
    const auto answering = [&boxText](const QString &path) {
        auto *timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [path, &boxText, timer] {
            QWidget *modal = QApplication::activeModalWidget();
            if (auto *dialog = qobject_cast<QFileDialog *>(modal)) {
                if (dialog->property("answered").toBool())
                    return;
                dialog->setProperty("answered", true);
                dialog->setOption(QFileDialog::DontConfirmOverwrite);
                // Typed whole, as a user would: selectFile cannot move the
                // dialog into a folder that does not exist, and would leave
                // the name in the folder it shows.
                if (auto *name = dialog->findChild<QLineEdit *>(u"fileNameEdit"_s))
                    name->setText(path);
                else
                    dialog->selectFile(path);
                // QFileDialog keeps its own accept protected.
                QMetaObject::invokeMethod(static_cast<QDialog *>(dialog), &QDialog::accept, Qt::QueuedConnection);
            } else if (auto *box = qobject_cast<QMessageBox *>(modal)) {
                boxText = box->text();
                box->buttons().first()->click();
                timer->deleteLater();
            }
        });
        timer->start();
        return timer;
    };
    const QString bom = QDir(m_dir->path()).filePath(u"pad-bom.csv"_s);
    QTimer *t = answering(bom);
    QTest::mouseClick(btnBom, Qt::LeftButton);
    delete t;
    const QStringList rows = QString::fromUtf8(readBytes(bom)).split(u"\r\n"_s, Qt::SkipEmptyParts);
    QCOMPARE(rows.value(0), u"Designator,Quantity,Value,Ohms,Footprint,Tolerance,Power"_s);
    QCOMPARE(rows.size(), 1 + 3); // the example's T of three distinct values

    const QString sch = QDir(m_dir->path()).filePath(u"pad.kicad_sch"_s);
    t = answering(sch);
    child<QAction>(r, "actKicadSave")->trigger();
    delete t;
    QVERIFY(readBytes(sch).startsWith("(kicad_sch (version 20211123) (generator ohmix)"));
    child<QAction>(r, "actKicadCopy")->trigger();
    const QString clip = QGuiApplication::clipboard()->text();
    QVERIFY2(clip.startsWith(u"  (lib_symbols"_s), qPrintable(clip.left(80)));

    const QString missing = QDir(m_dir->path()).filePath(u"none/pad.kicad_sch"_s);
    t = answering(missing);
    child<QAction>(r, "actKicadSave")->trigger();
    QTRY_VERIFY(!boxText.isEmpty());
    QVERIFY2(boxText.startsWith(u"書き出せませんでした: %1 ("_s.arg(QDir::toNativeSeparators(missing))),
             qPrintable(boxText));
    QVERIFY(!QFileInfo::exists(missing));
}

void TestUiResults::analyseFillsTheMainWindow()
{
    JobWindow &w = *m_window;
    w.runExample();
    // The user has moved on since: another topology, other values.
    w.selectType(1);
    w.set("txtR1", u"1K"_s);
    w.field<QCheckBox>("chkCopyZ")->setChecked(true);
    frmResults *r = w.showResults();
    QTest::mouseClick(r->view()->viewport(), Qt::LeftButton, {},
                      r->view()
                          ->visualRect(r->model()->index(6, 1))
                          .center()); // 680 Ω and 3 kΩ: Zin = Zout = 2095.4929..., -5.94966... dB
    QTest::mouseClick(child<QPushButton>(r, "btnAnalyse"), Qt::LeftButton);
    QCOMPARE(w.curType(), 2);
    QCOMPARE(w.field<QLineEdit>("txtR1")->text(), u"680Ω"_s);
    QCOMPARE(w.field<QLineEdit>("txtR2")->text(), u"680"_s); // the fixed R2 as the job had it
    QCOMPARE(w.field<QLineEdit>("txtR3")->text(), u"3KΩ"_s);
    QCOMPARE(w.field<QLineEdit>("txtZin")->text(), u"2K"_s);
    QCOMPARE(w.field<QLineEdit>("txtZout")->text(), u"2K"_s);
    // The labels show the row's figures, floored as the window floors them.
    const ReportRecord row = r->model()->table().record(6);
    QCOMPARE(w.field<QLabel>("lblZin")->text(), Trunc3(row.zin));
    QCOMPARE(w.field<QLabel>("lblZout")->text(), Trunc3(row.zout));
    QCOMPARE(w.field<QLabel>("lbldB")->text(), Trunc7(row.db));
    QVERIFY(std::fabs(w.field<QLabel>("lblZin")->text().toDouble() - 2095.4929577) < 1e-3);
    frmDetails *details = w.findChild<frmDetails *>();
    QVERIFY(details && details->isVisible());
    // At the level and tolerance of the results window's figure columns.
    QCOMPARE(child<QLineEdit>(details, "txtLevel")->text(), child<QLineEdit>(r, "txtLevel")->text());
    QCOMPARE(child<QComboBox>(details, "cboLevelUnit")->currentIndex(),
             child<QComboBox>(r, "cboLevelUnit")->currentIndex());
    QCOMPARE(child<QComboBox>(details, "cboTolerance")->currentText(),
             child<QComboBox>(r, "cboTolerance")->currentText());
    // While a job holds the inputs the pair is not put in.
    w.LockInput();
    QVERIFY(!child<QPushButton>(r, "btnAnalyse")->isEnabled());
    QVERIFY(!r->analyseCurrent());
    w.UnlockInput();
}

void TestUiResults::analyseOfPartsGivesTheParts()
{
    // A row of two parts: the main window's field takes the combined value,
    // which its Calc reads; the tool windows read the parts behind it until
    // the field is typed over.
    JobWindow &w = *m_window;
    w.findChild<QAction *>(u"actCombineSeries"_s)->setChecked(true);
    w.findChild<QAction *>(u"actCombineParallel"_s)->setChecked(true);
    w.runExample();
    frmResults *r = w.showResults();
    const ResultTable &table = r->model()->table();
    std::optional<std::size_t> found;
    for (std::size_t row = 0; row < table.rowCount() && !found; ++row) {
        if (table.padOfFiling(table.filingOfRow(row)).r[0].count() == 2)
            found = row;
    }
    QVERIFY(found);
    const Pad pad = table.padOfFiling(table.filingOfRow(*found));
    const QString parts = *resistorPartsText(pad.r[0]);
    QTest::mouseClick(r->view()->viewport(), Qt::LeftButton, {},
                      r->view()->visualRect(r->model()->index(int(*found), 1)).center());
    QTest::mouseClick(child<QPushButton>(r, "btnAnalyse"), Qt::LeftButton);
    QCOMPARE(w.field<QLineEdit>("txtR1")->text(), NumberText(pad.r[0].value()));
    QCOMPARE(w.field<QLabel>("lbldB")->text(), Trunc7(table.record(*found).db));
    QCOMPARE(w.padTexts().r[0], parts);
    const PadReading read = readPad(w.padTexts());
    QVERIFY(read.pad);
    QCOMPARE(read.pad->r[0].form, pad.r[0].form);
    QCOMPARE(read.pad->r[0].ohms, pad.r[0].ohms);
    // The details show the pair and each part.
    frmDetails *details = w.findChild<frmDetails *>();
    QVERIFY(details && details->isVisible());
    auto *power = child<QTableWidget>(details, "tblPower");
    int shown = 0;
    for (int row = 0; row < power->rowCount(); ++row)
        shown += power->isRowHidden(row) ? 0 : 1;
    int expected = pad.count();
    for (int i = 0; i < pad.count(); ++i)
        expected += pad.r[std::size_t(i)].count() == 2 ? 2 : 0;
    QCOMPARE(shown, expected);
    // Typed over, the field is read as typed.
    w.set("txtR1", u"1K"_s);
    QCOMPARE(w.padTexts().r[0], u"1K"_s);
}

void TestUiResults::newJobLetsTheOldGo()
{
    JobWindow &w = *m_window;
    w.runExample();
    frmResults *r = w.showResults();
    QCOMPARE(r->model()->rowCount(), 9);
    const std::weak_ptr<const JobResults> kept = w.jobResults();
    // Break before the job: it stops in its target list, and nothing is kept.
    w.field<QPushButton>("btnBreak")->click();
    w.field<QPushButton>("btnAutoCalc")->click();
    QCOMPARE(w.field<QLabel>("lblMsg")->text(), u"処理中断"_s);
    QVERIFY(!w.jobResults());
    QVERIFY(kept.expired()); // the window let its rows go too
    QCOMPARE(r->model()->rowCount(), 0);
    QVERIFY(child<QLabel>(r, "lblJob")->text().contains(u"まだ結果がありません"_s));
}

void TestUiResults::balancedJob_data()
{
    QTest::addColumn<int>("attType");
    QTest::addColumn<QString>("fixed");       // the fixed value's field and text
    QTest::addColumn<QStringList>("header");  // what the job's line says of the form
    QTest::addColumn<QString>("second");      // the second free resistor's column
    QTest::addColumn<QString>("power");       // the end of the power cell
    QTest::addColumn<QStringList>("tooltip"); // the physical parts the picture's tooltip names
    // 600 Ω, 20 dB. An H: each arm 245 Ω takes I²·245, the shunt of 121 Ω
    // about (0.9 I)²·121, so the arms' parts take most; an O: each series
    // part 1485 Ω takes about (0.9 V / 2970)²·1485, the input shunt of
    // 733 Ω V² / 733, ten times as much.
    QTest::newRow("H: R2 in each line") << 2 << u"txtR2=240"_s
                                        << QStringList{u"Ｈ型"_s, u"R2 (各線) = 240Ω"_s, u"部品 R1 ×2, R2 ×2, R3 ×1"_s}
                                        << u"R3"_s << u"(R1.1, R1.2)"_s
                                        << QStringList{u"R1.1"_s, u"R1.2"_s, u"R2.1 = 240Ω"_s, u"R2.2 = 240Ω"_s,
                                                       u"R3"_s};
    QTest::newRow("O: R3 between the lines")
        << 1 << u"txtR3=750"_s << QStringList{u"Ｏ型"_s, u"R3 = 750Ω"_s, u"部品 R1 ×2, R2 ×1, R3 ×1"_s} << u"R2"_s
        << u"(R2)"_s << QStringList{u"R1.1"_s, u"R1.2"_s, u"R2"_s, u"R3 = 750Ω"_s};
}

// A balanced job: each line's part named as such, the parts counted, the
// pads drawn with both lines, the exports with each position's count, and
// the pair analysed as the balanced pad it is, whatever the box says now.
void TestUiResults::balancedJob()
{
    QFETCH(int, attType);
    QFETCH(QString, fixed);
    QFETCH(QStringList, header);
    QFETCH(QString, second);
    QFETCH(QString, power);
    QFETCH(QStringList, tooltip);
    JobWindow &w = *m_window;
    QCheckBox *box = w.field<QCheckBox>("chkBalanced");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QVERIFY(box->isChecked());
    w.field<QCheckBox>("chkCopyZ")->setChecked(false);
    w.selectType(attType);
    for (const QString &set : {u"txtZin=600"_s, u"txtZout=600"_s, u"txtZtgt=600"_s, u"txtMinRes=10"_s,
                               u"txtMaxRes=10K"_s, u"txtFrom=20"_s, u"txtTo=20"_s, fixed})
        w.set(qPrintable(set.section(u'=', 0, 0)), set.section(u'=', 1));
    QTest::mouseClick(w.field<QPushButton>("btnAutoCalc"), Qt::LeftButton);
    frmResults *r = w.showResults();
    const ResultsModel &m = *r->model();
    QVERIFY(m.rowCount() > 0);
    QCOMPARE(m.headerData(1, Qt::Horizontal).toString(), u"R1 (各線)"_s);
    QCOMPARE(m.headerData(2, Qt::Horizontal).toString(), second);
    const QString job = child<QLabel>(r, "lblJob")->text();
    for (const QString &part : header)
        QVERIFY2(job.contains(part), qPrintable(job));
    QVERIFY2(m.cellText(0, int(ResultColumn::Power)).endsWith(power), qPrintable(m.cellText(0, 8)));
    // Every name and the power's part names shown whole, not cut with "…".
    for (const int column : {1, 2, int(ResultColumn::Power)}) {
        QVERIFY(r->view()->fontMetrics().horizontalAdvance(m.cellText(0, column)) <
                r->view()->horizontalHeader()->sectionSize(column));
    }

    // Both lines: the second runs along the picture's foot where the
    // single-ended form has its ground signs.
    QLabel *pad = child<QLabel>(r, "lblPad");
    const QImage picture = pad->pixmap().toImage();
    const qreal scale = picture.width() / 380.0;
    QVERIFY(qGray(picture.pixel(qRound(4 * scale), qRound(160 * scale))) < 128);
    for (const QString &part : tooltip)
        QVERIFY2(pad->toolTip().contains(part), qPrintable(pad->toolTip()));
    // The netlist's comment names each line's part as the console does.
    const QString comment = r->currentComments().value(0);
    QVERIFY2(comment.contains(u"R1 = %1 (each line), "_s.arg(m.cellText(0, 1))), qPrintable(comment));

    const QString csv = QDir(m_dir->path()).filePath(u"balanced.csv"_s);
    const QString json = QDir(m_dir->path()).filePath(u"balanced.json"_s);
    QString error;
    QVERIFY2(r->exportRows(csv, RecordFormat::Csv, true, &error), qPrintable(error));
    QVERIFY2(r->exportRows(json, RecordFormat::Json, true, &error), qPrintable(error));
    const QList<QStringList> table = readCsv(QString::fromUtf8(readBytes(csv)));
    const QStringList names{u"deviation"_s, u"r1_count"_s, u"second_count"_s, u"z_deviation"_s};
    QCOMPARE(table[0].mid(table[0].indexOf(u"deviation"_s), 4), names);
    QCOMPARE(table[1].mid(table[0].indexOf(u"r1_count"_s), 2), (QStringList{u"2"_s, u"1"_s}));
    const QJsonObject doc = QJsonDocument::fromJson(readBytes(json)).object();
    QCOMPARE(doc[u"type"_s].toString(), attType == 2 ? u"h"_s : u"o"_s);
    for (const QJsonValue &record : doc[u"records"_s].toArray()) {
        QCOMPARE(record[u"r1_count"_s].toInt(), 2);
        QCOMPARE(record[u"second_count"_s].toInt(), 1);
    }

    // The box unticked since: the pair goes in as the balanced pad it is.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QVERIFY(!box->isChecked());
    QVERIFY(r->analyseCurrent());
    QVERIFY(box->isChecked());
    QCOMPARE(w.field<QLabel>("lbldB")->text(), Trunc7(m.table().record(0).db));
    frmDetails *details = w.findChild<frmDetails *>();
    QVERIFY(details && details->isVisible());
    QVERIFY(child<QLabel>(details, "lblPad")->isVisibleTo(details));
    QCOMPARE(child<QTableWidget>(details, "tblPower")->verticalHeaderItem(0)->text(), u"R1.1"_s);
}

QTEST_MAIN(TestUiResults)
#include "tst_ui_results.moc"
