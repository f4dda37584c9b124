// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The main window's menu and the two tool windows behind it: the details of
// the pad typed into the main window, and the design between unequal
// impedances put back into it. Hand-worked figures where a cell is checked
// by value; otherwise the cells must show the core's figures for the pad.

#include "network/padfigures.h"
#include "network/spread.h"
#include "network/unequal.h"
#include "testfiles.h"
#include "text/figuretext.h"

#include "settings/packagefiles.h"
#include "ui/frequencyplot.h"
#include "ui/frmdetails.h"
#include "ui/frmguide.h"
#include "ui/frmmain.h"
#include "ui/frmresults.h"
#include "ui/frmsweep.h"
#include "ui/frmsteps.h"
#include "ui/frmunequal.h"
#include "value/valuetext.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class ToolWindow : public frmMain
{
public:
    using frmMain::frmMain;
    QStringList opened;

    template <class T> T *field(const char *name) const
    {
        T *found = formArea()->findChild<T *>(QLatin1StringView(name));
        Q_ASSERT_X(found, "ToolWindow::field", name);
        return found;
    }

protected:
    bool openWithDesktop(const QString &path) override
    {
        opened << path;
        return true;
    }
};

// A main window of the test's own: the pad it holds, the pads put into it,
// and its lock, which a tool window sees only through the link.
class FakeMain final : public MainWindowLink
{
public:
    PadTexts pad;
    bool locked = false;
    std::vector<std::pair<PadEntry, ApplyMode>> applied;

    PadTexts padTexts() const override { return pad; }
    bool applyPad(const PadEntry &entry, ApplyMode mode) override
    {
        if (locked && mode != ApplyMode::Dialog)
            return false;
        applied.emplace_back(entry, mode);
        return true;
    }
    void selectType(int n) override { pad.type = AttType(n); }
    bool inputsLocked() const override { return locked; }
    void setInputsLocked(bool on) override
    {
        locked = on;
        emit inputLockChanged(on);
    }
    std::shared_ptr<const JobResults> jobResults() const override { return nullptr; }
    QString iniPath() const override { return {}; }
    SettingsStore &settings() const override { return store; }
    mutable SettingsStore store;
    QString reportFolder() const override { return {}; }
    void showDetails(const DetailConditions &) override {}
    QWidget *mainWidget() const override { return nullptr; }
};

template <class T> T *child(const QWidget *w, const char *name)
{
    T *found = w->findChild<T *>(QLatin1StringView(name));
    Q_ASSERT_X(found, "child", name);
    return found;
}

QString cell(const QWidget *w, const char *table, int row, int column)
{
    const QTableWidgetItem *item = child<QTableWidget>(w, table)->item(row, column);
    return item ? item->text() : QString();
}

void type(QLineEdit *field, const QString &text)
{
    field->selectAll();
    QTest::keyClicks(field, text);
}

} // namespace

class TestDetails : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void menuEntries_data();
    void menuEntries();
    void lockedEntries();
    void enterRunsCalc();
    void openReport();
    void openDataFolder();

    void powerOfTypedPad();
    void figuresEqualTheCore();
    void followsInputs();
    void refusalShowsReason();
    void everyRowShows_data();
    void everyRowShows();

    void unequalIntoMainWindow_data();
    void unequalIntoMainWindow();
    void unequalRefusedAndLocked();
    void unequalFollowsTheBalancedBox_data();
    void unequalFollowsTheBalancedBox();
    void balancedPicture_data();
    void balancedPicture();
    void toolWindowsOverTheLink();
    void spreadApart();
    void twoPartsShownBesideTheSeries();
    void twoPartPositions_data();
    void twoPartPositions();
    void typedListValuesKept_data();
    void typedListValuesKept();
    void escapeCloses_data();
    void escapeCloses();
    void packageLimits();
    void frequencyResponse();
    void placedOnScreen();
    void placeRemembered();

private:
    QTemporaryDir *m_dir = nullptr;
    ToolWindow *m_window = nullptr;
};

void TestDetails::init()
{
    m_dir = new QTemporaryDir;
    m_window = new ToolWindow(m_dir->path());
}

void TestDetails::cleanup()
{
    delete m_window;
    m_window = nullptr;
    delete m_dir;
    m_dir = nullptr;
}

void TestDetails::menuEntries_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QKeySequence>("shortcut");
    QTest::newRow("open report") << u"ファイル(&F)"_s << "actOpenReport" << u"結果ファイルを開く(&O)"_s
                                 << QKeySequence(u"Ctrl+O"_s);
    QTest::newRow("data folder") << u"ファイル(&F)"_s << "actOpenData" << u"DATA フォルダを開く(&D)"_s
                                 << QKeySequence();
    QTest::newRow("exit") << u"ファイル(&F)"_s << "actExit" << u"終了(&X)"_s << QKeySequence(u"Ctrl+Q"_s);
    QTest::newRow("details") << u"ツール(&T)"_s << "actDetails" << u"詳細解析(&D)..."_s << QKeySequence(u"Ctrl+D"_s);
    QTest::newRow("unequal") << u"ツール(&T)"_s << "actUnequal" << u"異なるインピーダンスの設計(&U)..."_s
                             << QKeySequence(u"Ctrl+I"_s);
    QTest::newRow("guide") << u"ヘルプ(&H)"_s << "actGuide" << u"使い方(&U)"_s << QKeySequence(u"F1"_s);
    QTest::newRow("about") << u"ヘルプ(&H)"_s << "actAbout" << u"バージョン情報(&A)"_s << QKeySequence();
}

void TestDetails::menuEntries()
{
    QFETCH(QString, menu);
    QFETCH(QString, action);
    QFETCH(QString, text);
    QFETCH(QKeySequence, shortcut);
    QStringList titles;
    QMenu *holder = nullptr;
    for (QAction *top : m_window->menuBar()->actions()) {
        titles << top->text();
        if (top->text() == menu)
            holder = top->menu();
    }
    QCOMPARE(titles, (QStringList{u"ファイル(&F)"_s, u"ツール(&T)"_s, u"ヘルプ(&H)"_s}));
    QVERIFY(holder);
    QAction *entry = m_window->findChild<QAction *>(action);
    QVERIFY(entry);
    QVERIFY(holder->actions().contains(entry));
    QCOMPARE(entry->text(), text);
    QCOMPARE(entry->shortcut(), shortcut);
    QVERIFY(entry->isEnabled());
}

void TestDetails::lockedEntries()
{
    ToolWindow &w = *m_window;
    const auto enabled = [&w](const char *name) { return w.findChild<QAction *>(name)->isEnabled(); };
    w.LockInput();
    QVERIFY(!enabled("actOpenReport"));
    QVERIFY(!enabled("actExit"));
    QVERIFY(!enabled("actUnequal"));
    QVERIFY(enabled("actDetails")); // it only reads the fields
    QVERIFY(enabled("actAbout"));
    const QSignalSpy closed(&w, &frmMain::unloaded);
    w.findChild<QAction *>("actExit")->trigger(); // refused as btnExit is
    QCOMPARE(closed.count(), 0);
    w.UnlockInput();
    for (const char *name : {"actOpenReport", "actExit", "actUnequal", "actDetails", "actAbout"})
        QVERIFY2(enabled(name), name);
    w.findChild<QAction *>("actExit")->trigger(); // unlocked, it closes as btnExit does
    QCOMPARE(closed.count(), 1);
}

void TestDetails::enterRunsCalc()
{
    // The L pad of the window's initial values, 100K and 20K on 20K: Zin =
    // 100K + 20K ∥ 20K = 110K.
    ToolWindow &w = *m_window;
    auto *zin = w.field<QLabel>("lblZin");
    QVERIFY(zin->text().isEmpty());
    QTest::keyClick(w.field<QLineEdit>("txtR1"), Qt::Key_Return);
    QCOMPARE(zin->text(), u"110000"_s);
    w.field<QPushButton>("btnClear")->click();
    QTest::keyClick(w.field<QLineEdit>("txtR2"), Qt::Key_Enter);
    QCOMPARE(zin->text(), u"110000"_s);
    // Enter in the impedance field is no calculation.
    w.field<QPushButton>("btnClear")->click();
    QTest::keyClick(w.field<QLineEdit>("txtZout"), Qt::Key_Return);
    QVERIFY(zin->text().isEmpty());
}

void TestDetails::openReport()
{
    ToolWindow &w = *m_window;
    const QString report = QDir(m_dir->path()).filePath(u"result.txt"_s);
    QVERIFY(!w.openReport());
    QVERIFY(w.opened.isEmpty());
    QVERIFY(w.field<QLabel>("lblMsg")->text().contains(u"結果ファイルがありません"_s));
    QFile file(report);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    w.findChild<QAction *>("actOpenReport")->trigger();
    QCOMPARE(w.opened, QStringList{report});
}

void TestDetails::openDataFolder()
{
    // The series folder is made when it is missing, then shown.
    ToolWindow &w = *m_window;
    const QString data = QDir(m_dir->path()).filePath(u"DATA"_s);
    QDir(data).removeRecursively();
    w.findChild<QAction *>("actOpenData")->trigger();
    QVERIFY(QFileInfo(data).isDir());
    QCOMPARE(w.opened, QStringList{data});

    // A file in its place: no folder to make, and the message names it.
    w.opened.clear();
    QVERIFY(QDir(data).removeRecursively());
    QFile blocker(data);
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    QVERIFY(!w.openDataFolder());
    QVERIFY(w.opened.isEmpty());
    QCOMPARE(w.field<QLabel>("lblMsg")->text(),
             u"DATA フォルダを作成できませんでした: "_s + QDir::toNativeSeparators(data));
}

void TestDetails::powerOfTypedPad()
{
    // The L pad 100K / 20K between 20K and 20K, 0.1 W in: Zin 110K, so
    // I = √(0.1 / 110K); R1 takes I²·100K = 0.0909090... W, 36.36 % of 1/4 W;
    // R2 sees I·10K = 9.5346... V and takes V² / 20K = 0.0045454... W. The
    // input reflects (110K - 20K) / (110K + 20K) = 0.6923076..., VSWR 5.5.
    ToolWindow &w = *m_window;
    frmDetails *d = w.showDetails();
    QVERIFY(child<QTableWidget>(d, "tblPower")->isRowHidden(2));
    QCOMPARE(cell(d, "tblPower", 0, 0), u"100KΩ"_s);
    QCOMPARE(cell(d, "tblPower", 0, 3), u"90.9091 mW"_s);
    QCOMPARE(cell(d, "tblPower", 0, 4), u"36.3636 %"_s);
    QCOMPARE(cell(d, "tblPower", 0, 5), u"最大"_s);
    QCOMPARE(cell(d, "tblPower", 1, 1), u"9.53463 V"_s);
    QCOMPARE(cell(d, "tblPower", 1, 3), u"4.54545 mW"_s);
    QCOMPARE(cell(d, "tblPower", 1, 5), QString());
    QCOMPARE(cell(d, "tblMatch", 0, 0), u"110KΩ"_s);
    QCOMPARE(cell(d, "tblMatch", 0, 2), u"0.692308"_s);
    QCOMPARE(cell(d, "tblMatch", 0, 4), u"5.5"_s);
    QVERIFY(child<QLabel>(d, "lblMsg")->text().isEmpty());
}

void TestDetails::figuresEqualTheCore()
{
    // A π pad typed into the main window, with its own terminations and
    // level in the details window.
    ToolWindow &w = *m_window;
    w.selectType(1);
    type(w.field<QLineEdit>("txtR1"), u"240"_s);
    // R2 and R3 are kept equal in the π.
    type(w.field<QLineEdit>("txtR2"), u"200"_s);
    type(w.field<QLineEdit>("txtZin"), u"150"_s);
    frmDetails *d = w.showDetails();
    type(child<QLineEdit>(d, "txtLoad"), u"100"_s);
    type(child<QLineEdit>(d, "txtLevel"), u"2"_s);
    child<QComboBox>(d, "cboLevelUnit")->setCurrentIndex(4); // V起電力
    child<QComboBox>(d, "cboTolerance")->setCurrentText(u"5"_s);

    const Pad pad = singlePartsPad(AttType::Pi, {240, 200, 200, 0}, {150, 100});
    const auto power = padPower(pad, {LevelKind::SourceEmf, 2}, PowerRating{0.25, 1});
    QVERIFY(power);
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(cell(d, "tblPower", i, 1), figureText(power->resistors[std::size_t(i)].voltage, FigureUnit::Volt));
        QCOMPARE(cell(d, "tblPower", i, 2), figureText(power->resistors[std::size_t(i)].current, FigureUnit::Ampere));
    }
    QVERIFY(cell(d, "tblPower", power->worst, 5).startsWith(u"最大"_s));
    const auto match = padMatch(pad);
    QVERIFY(match);
    QCOMPARE(cell(d, "tblMatch", 1, 0), figureText(match->output.impedance, FigureUnit::Ohm));
    QCOMPARE(cell(d, "tblMatch", 1, 3), figureText(*match->output.returnLossDb, FigureUnit::Decibel));
    const auto corners = toleranceCorners(pad, 5);
    const auto spread = toleranceSpread(pad, 5, SpreadShape::Uniform, 1000, 1);
    QVERIFY(corners && spread);
    QCOMPARE(cell(d, "tblTolerance", 0, 0), figureText(corners->voltageLossDb.low, FigureUnit::Decibel));
    QCOMPARE(cell(d, "tblTolerance", 3, 1), figureText(corners->zin.high, FigureUnit::Ohm));
    QTRY_COMPARE(cell(d, "tblTolerance", 0, 2),
                 figureText(spread->voltageLossDb.mean, FigureUnit::Decibel)); // drawn apart
    // The π's power loss is bounded by its corners.
    QCOMPARE(cell(d, "tblTolerance", 2, 0), figureText(corners->powerLossDb.low, FigureUnit::Decibel));
    QCOMPARE(cell(d, "tblTolerance", 2, 1), figureText(corners->powerLossDb.high, FigureUnit::Decibel));
    QCOMPARE(cell(d, "tblTolerance", 2, 3), figureText(spread->powerLossDb.deviation, FigureUnit::Decibel));
    // Every sample in the histogram.
    int counted = 0;
    for (const int n : child<SpreadHistogram>(d, "histogram")->bins())
        counted += n;
    QCOMPARE(counted, 1000);
}

void TestDetails::followsInputs()
{
    ToolWindow &w = *m_window;
    frmDetails *d = w.showDetails();
    // 1/16 W is below R1's 0.0909 W.
    child<QComboBox>(d, "cboRating")->setCurrentText(u"0.0625"_s);
    QCOMPARE(cell(d, "tblPower", 0, 5), u"最大 過負荷"_s);
    QCOMPARE(cell(d, "tblPower", 0, 4), u"145.455 %"_s); // rounded, not floored
    // The main window's fields: R1 of 20K makes Zin 30K.
    type(w.field<QLineEdit>("txtR1"), u"20K"_s);
    QCOMPARE(cell(d, "tblPower", 0, 0), u"20KΩ"_s);
    QCOMPARE(cell(d, "tblMatch", 0, 0), u"30KΩ"_s);
    // A source of its own; the main window's Zin stays the hint.
    type(child<QLineEdit>(d, "txtSource"), u"30K"_s);
    // Matched: no reflection worth the name (rounding leaves it finite).
    const QString returnLoss = cell(d, "tblMatch", 0, 3);
    QVERIFY2(returnLoss == u"∞"_s || LeadingNumber(returnLoss) > 100, qPrintable(returnLoss));
    QCOMPARE(child<QLineEdit>(d, "txtSource")->placeholderText(), u"20K"_s);
    // The normal spread, t = 3σ, as the core draws it.
    child<QComboBox>(d, "cboShape")->setCurrentIndex(1);
    const auto normal = toleranceSpread(singlePartsPad(AttType::L, {20000, 20000, 0, 0}, {30000, 20000}), 1,
                                        SpreadShape::Normal, 1000, 1);
    QVERIFY(normal);
    QTRY_COMPARE(cell(d, "tblTolerance", 0, 2), figureText(normal->voltageLossDb.mean, FigureUnit::Decibel));
    QCOMPARE(cell(d, "tblTolerance", 0, 3), figureText(normal->voltageLossDb.deviation, FigureUnit::Decibel));
    // The topology switch of the main window.
    w.selectType(1);
    QVERIFY(!child<QTableWidget>(d, "tblPower")->isRowHidden(2));
}

void TestDetails::refusalShowsReason()
{
    ToolWindow &w = *m_window;
    frmDetails *d = w.showDetails();
    child<QLineEdit>(d, "txtDerating")->setText(u"2"_s);
    const auto refused = padPower(singlePartsPad(AttType::L, {100000, 20000, 0, 0}, {20000, 20000}),
                                  {LevelKind::PowerW, 0.1}, PowerRating{0.25, 2});
    QVERIFY(!refused);
    auto *message = child<QLabel>(d, "lblMsg");
    QVERIFY2(message->text().contains(refused.reason), qPrintable(message->text()));
    QVERIFY(cell(d, "tblPower", 0, 3).isEmpty());
    QVERIFY(!cell(d, "tblMatch", 0, 0).isEmpty()); // the match does not need the rating
    child<QLineEdit>(d, "txtDerating")->setText(u"0.5"_s);
    QVERIFY(message->text().isEmpty());
    type(w.field<QLineEdit>("txtR2"), u"abc"_s);
    QCOMPARE(message->text(), u"R2 が数値ではありません。"_s);
}

void TestDetails::everyRowShows_data()
{
    QTest::addColumn<int>("type");
    for (int t = 0; t < 4; ++t)
        QTest::addRow("%d", t) << t;
}

void TestDetails::everyRowShows()
{
    // The tables have no scroll bars: a row beyond the table's height would
    // be a figure the user never sees.
    QFETCH(int, type);
    ToolWindow &w = *m_window;
    w.selectType(type);
    frmDetails *d = w.showDetails();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    for (const char *name : {"tblPower", "tblMatch", "tblTolerance"}) {
        const auto *table = child<QTableWidget>(d, name);
        int shown = 0;
        for (int r = 0; r < table->rowCount(); ++r) {
            if (table->isRowHidden(r))
                continue;
            ++shown;
            QVERIFY2(table->rowViewportPosition(r) + table->rowHeight(r) <= table->viewport()->height(), name);
            QVERIFY2(!table->item(r, 0)->text().isEmpty(), name);
        }
        QVERIFY(shown > 0);
    }
}

void TestDetails::unequalIntoMainWindow_data()
{
    QTest::addColumn<int>("choice"); // π, T, L
    QTest::addColumn<int>("attType");
    QTest::newRow("pi") << 0 << 1;
    QTest::newRow("T") << 1 << 2;
    QTest::newRow("minimum-loss L") << 2 << 0;
}

void TestDetails::unequalIntoMainWindow()
{
    QFETCH(int, choice);
    QFETCH(int, attType);
    ToolWindow &w = *m_window;
    frmUnequal *u = w.showUnequal();
    type(child<QLineEdit>(u, "txtDesignZin"), u"600"_s);
    type(child<QLineEdit>(u, "txtDesignZout"), u"50"_s);
    type(child<QLineEdit>(u, "txtLoss"), u"20"_s);
    child<QRadioButton>(u, qPrintable(u"optDesign(%1)"_s.arg(choice)))->click();
    // 20·log10(√12 + √11) for 600 to 50.
    QCOMPARE(child<QLabel>(u, "lblMinimum")->text(), u"16.6255 dB"_s);
    const QStringList design = u->design();
    QCOMPARE(design.size(), attType == 0 ? 2 : 3);
    QCOMPARE(child<QLabel>(u, "lblR1")->text(), design[0]);

    child<QPushButton>(u, "btnApply")->click();
    QCOMPARE(w.curType(), attType);
    QVERIFY(w.field<QRadioButton>(qPrintable(u"optType(%1)"_s.arg(attType)))->isChecked());
    QCOMPARE(w.field<QLineEdit>("txtZin")->text(), u"600"_s);
    const char *fields[] = {"txtR1", "txtR2", "txtR3"};
    for (qsizetype i = 0; i < design.size(); ++i)
        QCOMPARE(w.field<QLineEdit>(fields[i])->text(), design[i]);
    QCOMPARE(w.field<QLineEdit>("txtZout")->text(), u"50"_s);
    QVERIFY(!w.field<QCheckBox>("chkCopyZ")->isChecked()); // no common values between unequal impedances
    QVERIFY(!w.field<QLabel>("lbldB")->text().isEmpty());  // the analysis ran
    // Its figures there are between Z-input at both ends: the message line
    // says so, and the details show the design between its own ends.
    QCOMPARE(w.field<QLabel>("lblMsg")->text(),
             u"入力Ｚと出力Ｚが異なるパッドです。ここでの解析は両端を Z-input で終端します。"
             u"設計した両端での値は詳細解析に出ます。"_s);
    frmDetails *d = w.showDetails();
    QCOMPARE(child<QLineEdit>(d, "txtSource")->text(), u"600"_s);
    QCOMPARE(child<QLineEdit>(d, "txtLoad")->text(), u"50"_s);
    QCOMPARE(cell(d, "tblMatch", 0, 0), u"600Ω"_s); // matched at its design ends
}

void TestDetails::unequalRefusedAndLocked()
{
    ToolWindow &w = *m_window;
    frmUnequal *u = w.showUnequal();
    type(child<QLineEdit>(u, "txtDesignZin"), u"600"_s);
    type(child<QLineEdit>(u, "txtDesignZout"), u"50"_s);
    type(child<QLineEdit>(u, "txtLoss"), u"10"_s); // below the minimum of 16.6 dB
    const auto refused = designUnequal(AttType::Pi, 600, 50, 10);
    QVERIFY(!refused);
    QCOMPARE(child<QLabel>(u, "lblMsg")->text(), refused.reason);
    QVERIFY(!child<QPushButton>(u, "btnApply")->isEnabled());
    QVERIFY(u->design().isEmpty());

    type(child<QLineEdit>(u, "txtLoss"), u"20"_s);
    QVERIFY(child<QPushButton>(u, "btnApply")->isEnabled());
    w.LockInput();
    QVERIFY(!child<QPushButton>(u, "btnApply")->isEnabled());
    const QString r1 = w.field<QLineEdit>("txtR1")->text();
    QVERIFY(!u->applyToMain());
    QCOMPARE(w.field<QLineEdit>("txtR1")->text(), r1);
    w.UnlockInput();
    QVERIFY(child<QPushButton>(u, "btnApply")->isEnabled());
}

void TestDetails::unequalFollowsTheBalancedBox_data()
{
    QTest::addColumn<int>("choice"); // π, T, L
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QStringList>("names");       // R1.. in the balanced form
    QTest::addColumn<std::vector<double>>("per"); // each value over the single-ended one
    QTest::newRow("pi to O") << 0 << u"Ｏ型"_s << QStringList{u"R1 (各線)"_s, u"R2"_s, u"R3"_s}
                             << std::vector<double>{0.5, 1, 1};
    QTest::newRow("T to H") << 1 << u"Ｈ型"_s << QStringList{u"R1 (各線)"_s, u"R2 (各線)"_s, u"R3"_s}
                            << std::vector<double>{0.5, 0.5, 1};
    QTest::newRow("minimum-loss L to U") << 2 << u"Ｕ型(最小損失)"_s << QStringList{u"R1 (各線)"_s, u"R2"_s}
                                         << std::vector<double>{0.5, 1};
}

// The balanced box clicked while the design window is open: the design is
// made again in the other form and named so, and clicked back it is the
// single-ended design again; the design goes into the main window with its
// form.
void TestDetails::unequalFollowsTheBalancedBox()
{
    QFETCH(int, choice);
    QFETCH(QString, caption);
    QFETCH(QStringList, names);
    QFETCH(std::vector<double>, per);
    ToolWindow &w = *m_window;
    frmUnequal *u = w.showUnequal();
    type(child<QLineEdit>(u, "txtDesignZin"), u"600"_s);
    type(child<QLineEdit>(u, "txtDesignZout"), u"50"_s);
    type(child<QLineEdit>(u, "txtLoss"), u"20"_s);
    QRadioButton *option = child<QRadioButton>(u, qPrintable(u"optDesign(%1)"_s.arg(choice)));
    option->click();
    const QString single = option->text();
    const QStringList before = u->design();
    QCOMPARE(int(before.size()), names.size());

    QCheckBox *box = w.field<QCheckBox>("chkBalanced");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QVERIFY(box->isChecked());
    QCOMPARE(option->text(), caption);
    QCOMPARE(u->designForm(), PadForm::Balanced);
    const QStringList after = u->design();
    QCOMPARE(after.size(), before.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        QCOMPARE(child<QLabel>(u, qPrintable(u"lblName%1"_s.arg(i + 1)))->text(), names[i]);
        QCOMPARE(child<QLabel>(u, qPrintable(u"lblR%1"_s.arg(i + 1)))->text(), after[i]);
        const double ratio = *ValOhm(after[i]) / *ValOhm(before[i]);
        QVERIFY2(std::fabs(ratio - per[std::size_t(i)]) < 1e-5, qPrintable(after[i] + u" / "_s + before[i]));
    }
    QVERIFY(u->applyToMain());
    QVERIFY(box->isChecked());
    QCOMPARE(w.field<QLineEdit>("txtR1")->text(), after[0]);

    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QCOMPARE(option->text(), single);
    QCOMPARE(u->design(), before);
    QCOMPARE(child<QLabel>(u, "lblName1")->text(), u"R1"_s);
}

void TestDetails::balancedPicture_data()
{
    QTest::addColumn<int>("attType");
    QTest::addColumn<bool>("balanced");
    QTest::addColumn<QStringList>("rows"); // the power table's shown rows
    QTest::newRow("L: no picture") << 0 << false << QStringList{u"R1"_s, u"R2"_s};
    QTest::newRow("U") << 0 << true << QStringList{u"R1.1"_s, u"R1.2"_s, u"R2"_s};
    QTest::newRow("O") << 1 << true << QStringList{u"R1.1"_s, u"R1.2"_s, u"R2"_s, u"R3"_s};
    QTest::newRow("H") << 2 << true << QStringList{u"R1.1"_s, u"R1.2"_s, u"R2.1"_s, u"R2.2"_s, u"R3"_s};
    QTest::newRow("bridged-H") << 3 << true << QStringList{u"R1.1"_s, u"R1.2"_s, u"R2.1"_s, u"R2.2"_s,
                                                           u"R3.1"_s, u"R3.2"_s, u"R4"_s};
}

// The details of a balanced pad draw it with both lines, the main window's
// drawing, its typed values in the boxes; a single-ended pad has no picture
// there, as before.
void TestDetails::balancedPicture()
{
    QFETCH(int, attType);
    QFETCH(bool, balanced);
    QFETCH(QStringList, rows);
    ToolWindow &w = *m_window;
    QTest::mouseClick(w.field<QRadioButton>(qPrintable(u"optType(%1)"_s.arg(attType))), Qt::LeftButton, {},
                      QPoint(4, 6));
    if (balanced) {
        QCheckBox *box = w.field<QCheckBox>("chkBalanced");
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    }
    frmDetails *d = w.showDetails();
    QLabel *pad = child<QLabel>(d, "lblPad");
    QCOMPARE(pad->isVisibleTo(d), balanced);
    QStringList shown;
    const QTableWidget *power = child<QTableWidget>(d, "tblPower");
    for (int r = 0; r < power->rowCount(); ++r) {
        if (!power->isRowHidden(r))
            shown << power->verticalHeaderItem(r)->text();
    }
    QCOMPARE(shown, rows);
    if (!balanced)
        return;
    // The second line along the foot, where the single-ended form has its
    // ground signs; the tooltip names each position as the fields hold it.
    const QImage picture = pad->pixmap().toImage();
    const qreal scale = picture.width() / 380.0;
    QVERIFY(qGray(picture.pixel(qRound(4 * scale), qRound(160 * scale))) < 128);
    QVERIFY2(pad->toolTip().startsWith(u"R1 (各線) = %1"_s.arg(w.field<QLineEdit>("txtR1")->text())),
             qPrintable(pad->toolTip()));
    // Unticked: the picture goes with the form.
    QCheckBox *box = w.field<QCheckBox>("chkBalanced");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
    QVERIFY(!pad->isVisibleTo(d));
}

void TestDetails::toolWindowsOverTheLink()
{
    // No main window at all: the details follow the link's pad as it
    // changes, and the design goes back through it as a tool window's design.
    FakeMain main;
    main.pad = {AttType::L, {u"100K"_s, u"20K"_s, {}, {}}, u"20K"_s, u"20K"_s};
    frmDetails details(main);
    QCOMPARE(cell(&details, "tblPower", 0, 0), u"100KΩ"_s);
    QCOMPARE(cell(&details, "tblMatch", 0, 0), u"110KΩ"_s);
    main.pad.r[0] = u"10K"_s;
    emit main.padChanged();
    QCOMPARE(cell(&details, "tblPower", 0, 0), u"10KΩ"_s);
    QCOMPARE(cell(&details, "tblMatch", 0, 0), u"20KΩ"_s); // 10K + 20K // 20K

    frmUnequal unequal(main);
    type(child<QLineEdit>(&unequal, "txtDesignZin"), u"600"_s);
    type(child<QLineEdit>(&unequal, "txtDesignZout"), u"50"_s);
    type(child<QLineEdit>(&unequal, "txtLoss"), u"20"_s);
    QVERIFY(unequal.applyToMain());
    QCOMPARE(main.applied.size(), 1u);
    const auto &[entry, mode] = main.applied.front();
    QCOMPARE(mode, MainWindowLink::ApplyMode::Design);
    QCOMPARE(entry.type, 1);
    QCOMPARE(entry.impedances.zin, u"600"_s);
    QCOMPARE(entry.impedances.zout, u"50"_s);
    QCOMPARE(entry.resistors, unequal.design());

    main.setInputsLocked(true);
    QVERIFY(!child<QPushButton>(&unequal, "btnApply")->isEnabled());
}

void TestDetails::twoPartsShownBesideTheSeries()
{
    ToolWindow &w = *m_window;
    auto *series = w.findChild<QAction *>(u"actCombineSeries"_s);
    auto *parallel = w.findChild<QAction *>(u"actCombineParallel"_s);
    auto *shown = w.field<QLabel>("lblTwoParts");
    QVERIFY(!shown->isVisibleTo(&w)); // both off: the form as it is designed
    series->trigger();
    QVERIFY(shown->isVisibleTo(&w));
    QCOMPARE(shown->text(), u"＋直列の２本組"_s);
    parallel->trigger();
    QCOMPARE(shown->text(), u"＋直列・並列の２本組"_s);
    series->trigger();
    QCOMPARE(shown->text(), u"＋並列の２本組"_s);
    parallel->trigger();
    QVERIFY(!shown->isVisibleTo(&w));
    // Beside the list, inside the form.
    const QWidget *list = w.field<QWidget>("cboResisters");
    QVERIFY(shown->geometry().left() > list->geometry().right());
    QVERIFY(shown->parentWidget()->rect().contains(shown->geometry()));
}

void TestDetails::spreadApart()
{
    // The spread is drawn apart from the window, and again only when what it
    // depends on changes; an input it alone needs empties only it.
    FakeMain main;
    main.pad = {AttType::L, {u"100K"_s, u"20K"_s, {}, {}}, u"20K"_s, u"20K"_s};
    frmDetails d(main);
    QTRY_VERIFY(!d.spreadPending());
    const QString mean = cell(&d, "tblTolerance", 0, 2);
    QVERIFY(!mean.isEmpty());
    const auto *histogram = child<SpreadHistogram>(&d, "histogram");
    const std::vector<int> bins = histogram->bins();

    child<QLineEdit>(&d, "txtLevel")->setText(u"1"_s); // the power, not the spread
    QVERIFY(!d.spreadPending());
    QCOMPARE(cell(&d, "tblPower", 0, 3), u"909.091 mW"_s);
    QCOMPARE(cell(&d, "tblTolerance", 0, 2), mean);
    QCOMPARE(histogram->bins(), bins);

    child<QLineEdit>(&d, "txtSeed")->setText(u"x"_s);
    QCOMPARE(cell(&d, "tblPower", 0, 3), u"909.091 mW"_s);
    QVERIFY(!cell(&d, "tblMatch", 0, 0).isEmpty());
    QVERIFY(!cell(&d, "tblTolerance", 0, 0).isEmpty()); // the corners need no seed
    QVERIFY(cell(&d, "tblTolerance", 0, 2).isEmpty());
    QVERIFY(histogram->bins().empty());
    QVERIFY(child<QLabel>(&d, "lblMsg")->text().contains(u"乱数シード"_s));

    // A million trials: the window answers at once, the figures follow.
    child<QLineEdit>(&d, "txtSamples")->setText(u"1000000"_s);
    child<QLineEdit>(&d, "txtSeed")->setText(u"2"_s);
    QVERIFY(d.spreadPending());
    child<QLineEdit>(&d, "txtLevel")->setText(u"0.1"_s);
    QCOMPARE(cell(&d, "tblPower", 0, 3), u"90.9091 mW"_s);
    QTRY_VERIFY_WITH_TIMEOUT(!d.spreadPending(), 30000);
    QVERIFY(!cell(&d, "tblTolerance", 0, 2).isEmpty());
    int counted = 0;
    for (const int n : histogram->bins())
        counted += n;
    QCOMPARE(counted, 1000000);
}

void TestDetails::twoPartPositions_data()
{
    QTest::addColumn<QString>("r1");
    QTest::addColumn<QString>("shown");
    QTest::newRow("parallel") << u"470//15K"_s << u"470Ω//15KΩ"_s;
    QTest::newRow("series") << u"1.2K+220"_s << u"1.2KΩ+220Ω"_s;
}

void TestDetails::twoPartPositions()
{
    // A position of two parts shows the pair and, below it, each part with
    // its own power and share of the rating: the pair's total is not rated
    // against one part's rating.
    QFETCH(QString, r1);
    QFETCH(QString, shown);
    FakeMain main;
    main.pad = {AttType::L, {r1, u"20K"_s, {}, {}}, u"600"_s, u"600"_s};
    frmDetails details(main);
    auto *table = child<QTableWidget>(&details, "tblPower");
    QCOMPARE(table->rowCount(), 6);
    const QStringList names{u"R1"_s, u"R1-1"_s, u"R1-2"_s, u"R2"_s};
    for (int row = 0; row < 4; ++row)
        QCOMPARE(table->verticalHeaderItem(row)->text(), names[row]);
    QCOMPARE(cell(&details, "tblPower", 0, 0), shown);
    QCOMPARE(cell(&details, "tblPower", 1, 0) + (shown.contains(u'+') ? u"+"_s : u"//"_s) +
                 cell(&details, "tblPower", 2, 0),
             shown);
    QCOMPARE(cell(&details, "tblPower", 0, 4), QString()); // the pair has no rating of its own

    const PadReading read = readPad(main.pad);
    QVERIFY(read.pad);
    const auto power = padPower(*read.pad, {LevelKind::PowerW, 0.1}, PowerRating{});
    QVERIFY(power);
    QCOMPARE(cell(&details, "tblPower", 0, 3), figureText(power->resistors[0].power, FigureUnit::Watt));
    for (int k = 0; k < 2; ++k) {
        const ResistorPower &part = power->parts[0][std::size_t(k)];
        QCOMPARE(cell(&details, "tblPower", 1 + k, 1), figureText(part.voltage, FigureUnit::Volt));
        QCOMPARE(cell(&details, "tblPower", 1 + k, 3), figureText(part.power, FigureUnit::Watt));
        QCOMPARE(cell(&details, "tblPower", 1 + k, 4), figureText(part.share * 100, FigureUnit::Percent));
    }
    // The parts add up to the pair.
    QVERIFY(std::abs(power->parts[0][0].power + power->parts[0][1].power - power->resistors[0].power) <
            1e-12 * power->resistors[0].power);
    QVERIFY(cell(&details, "tblPower", 1 + power->worstPart, 5).startsWith(u"最大"_s) == (power->worst == 0));
    QVERIFY(table->isRowHidden(4) && table->isRowHidden(5)); // R3, R4 of an L
}

void TestDetails::typedListValuesKept_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("column"); // of R1's power row
    QTest::addColumn<QString>("cell");
    // R1 takes 0.0909091 W of 0.1 W in: 45.4545 % of 0.2 W, not 36.36 % of
    // the 0.25 W a completion would make of it.
    QTest::newRow("rating 0.2 is not 0.25") << u"cboRating"_s << u"0.2"_s << 4 << u"45.4545 %"_s;
    QTest::newRow("rating 0 is not 0.1") << u"cboRating"_s << u"0"_s << 4 << QString();
    QTest::newRow("tolerance 0.2 is not 0.25") << u"cboTolerance"_s << u"0.2"_s << 4 << u"36.3636 %"_s;
}

void TestDetails::typedListValuesKept()
{
    QFETCH(QString, list);
    QFETCH(QString, typed);
    QFETCH(int, column);
    QFETCH(QString, cell);
    frmDetails *d = m_window->showDetails();
    QVERIFY(QTest::qWaitForWindowActive(d));
    auto *combo = child<QComboBox>(d, qPrintable(list));
    const int items = combo->count();
    combo->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), typed);
    QTest::keyClick(combo->lineEdit(), Qt::Key_Tab);
    QCOMPARE(combo->currentText(), typed);
    QCOMPARE(combo->count(), items); // offered, not added
    QCOMPARE(::cell(d, "tblPower", 0, column), cell);
}

void TestDetails::escapeCloses_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("details") << u"details"_s;
    QTest::newRow("results") << u"results"_s;
    QTest::newRow("unequal design") << u"unequal"_s;
    QTest::newRow("guide") << u"guide"_s;
    QTest::newRow("step attenuator") << u"steps"_s;
    QTest::newRow("frequency response") << u"sweep"_s;
}

void TestDetails::escapeCloses()
{
    // From the keyboard alone, as where no window manager draws a title bar:
    // Esc, and the close button.
    QFETCH(QString, window);
    ToolWindow &w = *m_window;
    const auto open = [&]() -> QWidget * {
        if (window == u"details")
            return w.showDetails();
        if (window == u"results")
            return w.showResults();
        if (window == u"unequal")
            return w.showUnequal();
        if (window == u"steps")
            return w.showSteps();
        if (window == u"sweep")
            return w.showDetails()->showSweep();
        return w.showGuide();
    };
    QWidget *tool = open();
    QVERIFY(QTest::qWaitForWindowActive(tool));
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus && focus->window() == tool);
    QTest::keyClick(focus, Qt::Key_Escape);
    QTRY_VERIFY(!tool->isVisible());

    QCOMPARE(open(), tool); // the same window, kept
    auto *close = tool->findChild<QPushButton *>(QStringLiteral("btnClose"));
    if (!close) {
        for (QPushButton *b : tool->findChildren<QPushButton *>())
            if (b->text() == u"閉じる"_s)
                close = b;
    }
    QVERIFY(close);
    QTest::mouseClick(close, Qt::LeftButton);
    QTRY_VERIFY(!tool->isVisible());
}

void TestDetails::packageLimits()
{
    // The 10 dB π between 50 Ω at 100 W, its input shunt two parts in
    // parallel: each has the input's 70.7 V, over 0402's 50 V.
    FakeMain main;
    main.pad = {AttType::Pi, {u"71.15"_s, u"192.5//192.5"_s, u"96.25"_s, QString()}, u"50"_s, u"50"_s};
    frmDetails details(main);
    details.setPackages(loadPackages({QStringLiteral(OHMIX_SERIES_DIR)}));
    details.show();
    type(child<QLineEdit>(&details, "txtLevel"), u"100"_s);
    auto *package = child<QComboBox>(&details, "cboPackage");
    QCOMPARE(package->currentIndex(), 0);
    QVERIFY(child<QTableWidget>(&details, "tblPower")->isColumnHidden(6));
    // Beside the nominal match, the corners' worst (ohmix-cli analyse --source 50 --tolerance 1%).
    QCOMPARE(child<QLabel>(&details, "lblWorst")->text(),
             u"許容差 ±1 % での最悪値: 入力側 リターンロス 46.9008 dB VSWR 1.00908　出力側 リターンロス 46.9008 dB VSWR 1.00908"_s);
    package->setFocus();
    QTest::keyClick(package, Qt::Key_Down);
    QTest::keyClick(package, Qt::Key_Down);
    QCOMPARE(package->currentText(), u"0402"_s);
    QVERIFY(!child<QComboBox>(&details, "cboRating")->isEnabled());
    QVERIFY(!child<QTableWidget>(&details, "tblPower")->isColumnHidden(6));
    // R1, the pair R2, its two parts, R3: each part's row against the limits.
    QCOMPARE(cell(&details, "tblPower", 1, 6), QString());
    for (const int part : {2, 3}) {
        QCOMPARE(cell(&details, "tblPower", part, 6), u"141.422 %"_s);
        QVERIFY2(cell(&details, "tblPower", part, 5).endsWith(u"電力超過 電圧超過"_s),
                 qPrintable(cell(&details, "tblPower", part, 5)));
    }
    QCOMPARE(cell(&details, "tblPower", 4, 6), u"44.7224 %"_s);
    QCOMPARE(cell(&details, "tblPower", 4, 5), u"電力超過"_s);
    QVERIFY2(child<QLabel>(&details, "lblTotals")->text().contains(u"0402 (代表値) 25 °C: 定格 62.5 mW × 1"_s),
             qPrintable(child<QLabel>(&details, "lblTotals")->text()));
    // At 100 °C the rating falls to 62.5 mW × 55/85; at 155 °C nothing is allowed.
    type(child<QLineEdit>(&details, "txtAmbient"), u"100"_s);
    QVERIFY(child<QLabel>(&details, "lblTotals")->text().contains(u"= 40.4412 mW"_s));
    type(child<QLineEdit>(&details, "txtAmbient"), u"155"_s);
    QVERIFY2(child<QLabel>(&details, "lblMsg")->text().contains(u"ゼロ電力温度 155 ℃ 以上です"_s),
             qPrintable(child<QLabel>(&details, "lblMsg")->text()));
    // Back to the bare rating: the window as it was.
    package->setCurrentIndex(0);
    QVERIFY(child<QComboBox>(&details, "cboRating")->isEnabled());
    QVERIFY(child<QTableWidget>(&details, "tblPower")->isColumnHidden(6));
    QVERIFY(!cell(&details, "tblPower", 2, 5).contains(u"電圧超過"_s));
}

void TestDetails::frequencyResponse()
{
    FakeMain main;
    main.pad = {AttType::Pi, {u"71.15"_s, u"96.25"_s, u"96.25"_s, QString()}, u"50"_s, u"50"_s};
    frmDetails details(main);
    details.setPackages(loadPackages({QStringLiteral(OHMIX_SERIES_DIR)}));
    details.show();
    child<QComboBox>(&details, "cboPackage")->setCurrentText(u"0603"_s);
    QTest::mouseClick(child<QPushButton>(&details, "btnSweep"), Qt::LeftButton);
    auto *sweep = details.findChild<frmSweep *>();
    QVERIFY(sweep && sweep->isVisible());
    // The package chosen in the details, its parasitics shown.
    QCOMPARE(child<QComboBox>(sweep, "cboPackage")->currentText(), u"0603"_s);
    QCOMPARE(child<QLineEdit>(sweep, "txtEsl")->text(), u"1n"_s);
    QCOMPARE(int(sweep->points().size()), 201);
    QCOMPARE(int(child<FrequencyPlot>(sweep, "frequencyPlot")->points().size()), 201);
    QVERIFY(child<QLabel>(sweep, "lblSummary")->text().startsWith(u"20 GHz で |S21| "_s));

    type(child<QLineEdit>(sweep, "txtPoints"), u"5"_s);
    QCOMPARE(int(sweep->points().size()), 5);
    QTemporaryDir dir;
    QString error;
    QVERIFY(sweep->exportTo(dir.filePath(u"pad.s2p"_s), frmSweep::ExportKind::Touchstone, &error));
    const QList<QByteArray> lines = readBytes(dir.filePath(u"pad.s2p"_s)).split('\n');
    QVERIFY(lines.contains("# HZ S DB R 50"));
    QCOMPARE(std::count_if(lines.begin(), lines.end(),
                           [](const QByteArray &l) { return !l.isEmpty() && l[0] >= '0' && l[0] <= '9'; }),
             5);
    QVERIFY(sweep->exportTo(dir.filePath(u"pad.csv"_s), frmSweep::ExportKind::Csv, &error));
    QVERIFY(readBytes(dir.filePath(u"pad.csv"_s)).startsWith("freq_hz,s11_db,s11_deg,s21_db"));
    QVERIFY(!sweep->exportTo(dir.filePath(u"none/pad.csv"_s), frmSweep::ExportKind::Csv, &error));
    QVERIFY2(error.contains(QDir::toNativeSeparators(dir.filePath(u"none/pad.csv"_s))), qPrintable(error));

    // A part typed by hand: its values as SI texts; one that does not read
    // is named and nothing is drawn.
    auto *package = child<QComboBox>(sweep, "cboPackage");
    package->setCurrentIndex(0);
    QVERIFY(child<QLineEdit>(sweep, "txtEsl")->isEnabled());
    type(child<QLineEdit>(sweep, "txtEsl"), u"2x"_s);
    QVERIFY(sweep->points().empty());
    QVERIFY(child<QLabel>(sweep, "lblMsg")->text().contains(u"ESL が数値ではありません"_s));
    QVERIFY(!child<QPushButton>(sweep, "btnTouchstone")->isEnabled());
    type(child<QLineEdit>(sweep, "txtEsl"), u"2n"_s);
    QCOMPARE(int(sweep->points().size()), 5);
    // The main window's pad changes: the sweep follows.
    main.pad.r[0] = u"0"_s;
    emit main.padChanged();
    QVERIFY(sweep->points().empty());
}

void TestDetails::placedOnScreen()
{
    // Each tool window inside the screen's available area, none over
    // another where none is moved by a window manager.
    ToolWindow &w = *m_window;
    w.show();
    const QRect area = w.screen()->availableGeometry();
    frmDetails *details = w.showDetails();
    const QList<QWidget *> tools{details, w.showUnequal(), w.showGuide(), w.showSteps(), w.showResults(),
                                 details->showSweep()};
    QList<QPoint> corners;
    for (QWidget *tool : tools) {
        // Whole, where the screen is large enough for it.
        const QRect frame = tool->frameGeometry();
        QVERIFY2(area.contains(frame.topLeft()), qPrintable(tool->objectName()));
        if (frame.width() <= area.width() && frame.height() <= area.height())
            QVERIFY2(area.contains(frame), qPrintable(tool->objectName()));
        QVERIFY2(!corners.contains(tool->pos()), qPrintable(tool->objectName()));
        corners << tool->pos();
    }
}

void TestDetails::placeRemembered()
{
    // Where the window was when the main window closed is where it opens at
    // the next start; a window never opened writes nothing.
    {
        ToolWindow &w = *m_window;
        w.show();
        frmDetails *d = w.showDetails();
        d->resize(d->minimumSize() + QSize(10, 20));
        d->move(30, 40);
        // A window of the details window, its place kept as the others'.
        frmSweep *sweep = d->showSweep();
        sweep->resize(sweep->minimumSize() + QSize(10, 20));
        sweep->move(50, 60);
        w.close();
    }
    const QSize size = m_window->showDetails()->size();
    const QByteArray place = "30,40," + QByteArray::number(size.width()) + ',' + QByteArray::number(size.height());
    const QSize sweepSize = m_window->showDetails()->showSweep()->size();
    QFile ini(m_window->iniPath());
    QVERIFY(ini.open(QIODevice::ReadOnly));
    const QByteArray text = ini.readAll();
    const QList<QByteArray> lines = text.split('\n');
    QVERIFY2(std::any_of(lines.begin(), lines.end(),
                         [&](const QByteArray &line) { return line.trimmed() == "DETAILSPLACE= " + place; }),
             text.constData());
    QVERIFY2(text.contains("SWEEPPLACE= 50,60," + QByteArray::number(sweepSize.width()) + ',' +
                           QByteArray::number(sweepSize.height())),
             text.constData());
    QVERIFY(!text.contains("GUIDEPLACE"));
    ini.close();

    delete m_window;
    m_window = new ToolWindow(m_dir->path());
    frmDetails *d = m_window->showDetails();
    QCOMPARE(d->pos(), QPoint(30, 40));
    QCOMPARE(d->size(), size);
    QCOMPARE(d->showSweep()->pos(), QPoint(50, 60));
    // A place off every screen is brought back inside.
    delete m_window;
    QVERIFY(ini.open(QIODevice::ReadOnly));
    QByteArray moved = ini.readAll().replace("DETAILSPLACE= 30,40,", "DETAILSPLACE= 9000,9000,");
    ini.close();
    QVERIFY(ini.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ini.write(moved);
    ini.close();
    m_window = new ToolWindow(m_dir->path());
    d = m_window->showDetails();
    QVERIFY2(d->screen()->availableGeometry().contains(d->frameGeometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4 / %5x%6")
                            .arg(d->frameGeometry().x())
                            .arg(d->frameGeometry().y())
                            .arg(d->frameGeometry().width())
                            .arg(d->frameGeometry().height())
                            .arg(d->screen()->availableGeometry().width())
                            .arg(d->screen()->availableGeometry().height())));
}

QTEST_MAIN(TestDetails)
#include "tst_ui_details.moc"
