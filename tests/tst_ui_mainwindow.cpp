// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The main window with real widgets: what the user sees after typing,
// clicking and switching, and what the window keeps in its settings file.
// Expected places, colours, texts and results are those of the window's
// design tables and worked examples, written out here by hand.

#include "testfiles.h"

#include "settings/inifile.h"
#include "ui/frmmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStringDecoder>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>
#include <functional>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

// The window with its boxes answered by the test, and its controls found by
// the names the window's design gives them.
class TestWindow : public frmMain
{
public:
    using frmMain::frmMain;

    template <class T> T *control(const QString &name) const
    {
        T *found = findChild<T *>(name);
        Q_ASSERT_X(found, "TestWindow::control", qPrintable(name));
        return found;
    }
    template <class T, std::size_t N> std::array<T *, N> controls(const char *name) const
    {
        std::array<T *, N> found{};
        for (std::size_t i = 0; i < N; ++i)
            found[i] = control<T>(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
        return found;
    }

    QLineEdit *const txtZin = control<QLineEdit>("txtZin"), *const txtZout = control<QLineEdit>("txtZout");
    QLineEdit *const txtR1 = control<QLineEdit>("txtR1"), *const txtR2 = control<QLineEdit>("txtR2");
    QLineEdit *const txtR3 = control<QLineEdit>("txtR3"), *const txtR4 = control<QLineEdit>("txtR4");
    QLineEdit *const txtZtgt = control<QLineEdit>("txtZtgt"), *const txtFrom = control<QLineEdit>("txtFrom");
    QLineEdit *const txtTo = control<QLineEdit>("txtTo"), *const txtStep = control<QLineEdit>("txtStep");
    QLineEdit *const txtDiffPer = control<QLineEdit>("txtDiffPer"), *const txtZPer = control<QLineEdit>("txtZPer");
    QLineEdit *const txtMinRes = control<QLineEdit>("txtMinRes"), *const txtMaxRes = control<QLineEdit>("txtMaxRes");
    QLineEdit *const txtTargetDB = control<QLineEdit>("txtTargetDB");
    const std::array<QLineEdit *, 4> txtAddRes = controls<QLineEdit, 4>("txtAddRes");
    const std::array<QCheckBox *, 4> chkAddRes = controls<QCheckBox, 4>("chkAddRes");
    QCheckBox *const chkCopyZ = control<QCheckBox>("chkCopyZ");
    const std::array<QRadioButton *, 4> optType = controls<QRadioButton, 4>("optType");
    const std::array<QRadioButton *, 2> optStep = controls<QRadioButton, 2>("optStep");
    QGroupBox *const fraTypeSelect = control<QGroupBox>("fraTypeSelect");
    QComboBox *const cboResisters = control<QComboBox>("cboResisters");
    QLabel *const lblZin = control<QLabel>("lblZin"), *const lblZout = control<QLabel>("lblZout");
    QLabel *const lbldB = control<QLabel>("lbldB"), *const lblLevel = control<QLabel>("lblLevel");
    QLabel *const lblMsg = control<QLabel>("lblMsg");
    QPushButton *const btnFirst = control<QPushButton>("btnFirst"), *const btnCalc = control<QPushButton>("btnCalc");
    QPushButton *const btnClear = control<QPushButton>("btnClear");
    QPushButton *const btnAutoCalc = control<QPushButton>("btnAutoCalc");
    QPushButton *const btnBreak = control<QPushButton>("btnBreak"), *const btnExit = control<QPushButton>("btnExit");

    struct Question
    {
        QString title, text;
        Buttons buttons;
        Answer defaultAnswer;
    };
    QList<Question> questions;
    QList<Answer> answers; // given in turn; when used up, the box is closed (Cancel or No)
    QStringList errors;
    std::function<void()> whileAsked; // runs while a question is open, as if from the event loop

    Answer askUser(const QString &title, const QString &text, Buttons buttons, Answer defaultAnswer) override
    {
        questions.append({title, text, buttons, defaultAnswer});
        if (whileAsked)
            std::exchange(whileAsked, nullptr)();
        if (!answers.isEmpty())
            return answers.takeFirst();
        return buttons == Buttons::OkCancel ? Answer::Cancel : Answer::No;
    }
    void showError(const QString &title, const QString &text) override { errors << title + QLatin1Char('|') + text; }

    // The window's own box, for the test of its buttons.
    Answer realAsk(const QString &title, const QString &text, Buttons buttons, Answer defaultAnswer)
    {
        return frmMain::askUser(title, text, buttons, defaultAnswer);
    }
};

const QString kDefaultSeries = QStringLiteral("E-24 (default)");

// The seven fields that the topologies link, in this order in the tables.
QList<QLineEdit *> linkedFields(TestWindow &w)
{
    return {w.txtZin, w.txtZout, w.txtR1, w.txtR2, w.txtR3, w.txtR4, w.txtZtgt};
}

QStringList textsOf(const QList<QLineEdit *> &fields)
{
    QStringList texts;
    for (const QLineEdit *f : fields)
        texts << f->text();
    return texts;
}

// Replaces a field's text the way a user does: select all, then type; a
// character beyond ASCII comes as an input method hands it over.
void typeInto(QLineEdit *field, const QString &text)
{
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(field, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, field, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
    if (text.isEmpty())
        QTest::keyClick(field, Qt::Key_Delete);
}

void clickOption(QRadioButton *option)
{
    QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(6, option->height() / 2));
}

void clickBox(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

void setCopy(TestWindow &w, bool on)
{
    if (w.chkCopyZ->isChecked() != on)
        clickBox(w.chkCopyZ);
}

int px(const QWidget &w, int twips)
{
    return qRound(twips * w.logicalDpiX() / 1440.0);
}

QRect twipsRect(const QWidget &w, int left, int top, int width, int height)
{
    return {px(w, left), px(w, top), px(w, width), px(w, height)};
}

bool copyFile(const QString &from, const QString &to)
{
    QFile::remove(to);
    return QFile::copy(from, to) && QFile::setPermissions(to, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

const QColor kLightBlue(192, 255, 255);

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void firstStartCreatesSettings();
    void firstStartInUnwritableFolder();
    void firstStartNamesShippedSeries();
    void windowFrame();
    void desktopFontStaysDefault();
    void anchorPlaces_data();
    void anchorPlaces();
    void controlsInsideAndApart_data();
    void controlsInsideAndApart();
    void tabOrder();
    void eventRules();
    void typeFrameIsOpaque();
    void topologyLayout_data();
    void topologyLayout();
    void switchCopies();
    void switchAppliesOnlySelectedOption();
    void linkedCopying_data();
    void linkedCopying();
    void stepMode();
    void addLists();
    void clearEmptiesResultsOnly();
    void locking();
    void closeRefusedWhileLocked();
    void exitButtonSavesAndUnloads();
    void saveFailureIsReported();
    void calc_data();
    void calc();
    void calcCopiesAndRefuses();
    void loadFixtureWithBridgedT();
    void loadType_data();
    void loadType();
    void loadOrder_data();
    void loadOrder();
    void loadReadsAsProfileReader();
    void settingsSurviveRestart();
    void settingsRoundTrip();
    void twoPartEntries();
    void twoPartAutoCalc();
    void balancedBox();
    void questionBoxButtons();
    void autoCalcCancelled();
    void autoCalcWritesReport();
    void autoCalcBreak();
    void sessionEndDuringSearch();
    void sessionEndAtLargeResultQuestion();
    void settingsFileNotPlain();

private:
    QTemporaryDir *m_dir = nullptr;
    TestWindow *m_window = nullptr;
    TestWindow &window();
    QString folder() const { return m_dir->path(); }
};

void TestMainWindow::init()
{
    m_dir = new QTemporaryDir;
    QVERIFY(m_dir->isValid());
}

void TestMainWindow::cleanup()
{
    delete m_window;
    m_window = nullptr;
    delete m_dir;
    m_dir = nullptr;
}

TestWindow &TestMainWindow::window()
{
    if (!m_window) {
        m_window = new TestWindow(folder());
        m_window->show();
    }
    return *m_window;
}

void TestMainWindow::firstStartCreatesSettings()
{
    const QString ini = QDir(folder()).filePath(QStringLiteral("Ohmix.ini"));
    QVERIFY(!QFile::exists(ini));
    TestWindow &w = window();
    QCOMPARE(w.iniPath(), ini);
    QCOMPARE(w.programFolder(), folder());
    QCOMPARE(w.windowTitle(), QStringLiteral("インピーダンス計算 ver0.1.2  (c) Ohmix developers"));

    // The first start writes the window's initial values, one blank in
    // front of each, and, with no series file beside the program, nothing
    // of section resisters.
    QByteArray expected = readBytes(QStringLiteral(OHMIX_TEST_DATA "/ui/firststart.ini"));
    QVERIFY(!expected.isEmpty());
#ifdef Q_OS_WIN
    expected.replace("\n", "\r\n"); // a new file takes the system's line ends
#endif
    QCOMPARE(readBytes(ini), expected);
    QCOMPARE(QDir(folder()).entryList(QDir::Files), QStringList{QStringLiteral("Ohmix.ini")}); // no draft left

    // ... and then loads them: the window shows its initial state.
    QCOMPARE(textsOf(linkedFields(w)), (QStringList{"20K", "20K", "100K", "20K", "20K", "2K", "2K"}));
    QCOMPARE(w.curType(), 0);
    QVERIFY(w.optType[0]->isChecked());
    QVERIFY(w.optStep[0]->isChecked());
    QCOMPARE(w.chkCopyZ->checkState(), Qt::Checked);
    QCOMPARE(w.cboResisters->count(), 1);
    QCOMPARE(w.cboResisters->currentText(), kDefaultSeries);
    QVERIFY(w.lblMsg->text().isEmpty());
    QVERIFY(!w.inputsLocked());
}

void TestMainWindow::firstStartInUnwritableFolder()
{
    // A folder below a plain file can never be created.
    QVERIFY(writeBytes(QDir(folder()).filePath(QStringLiteral("plain")), "x"));
    const QString program = QDir(folder()).filePath(QStringLiteral("plain/ohmix"));
    TestWindow w(program);
    QVERIFY(!QFile::exists(w.iniPath()));
    QVERIFY2(w.lblMsg->text().contains(QStringLiteral("設定ファイルを作成できませんでした")),
             qPrintable(w.lblMsg->text()));
    // The file is named once, as the settings file, not as the draft the
    // window writes first.
    QCOMPARE(w.lblMsg->text().count(w.iniPath()), 1);
    QVERIFY2(!w.lblMsg->text().contains(QStringLiteral(".new")), qPrintable(w.lblMsg->text()));
    // Nothing was read from the missing file: the initial values stay.
    QCOMPARE(textsOf(linkedFields(w)), (QStringList{"20K", "20K", "100K", "20K", "20K", "2K", "2K"}));
    QCOMPARE(w.txtMaxRes->text(), QStringLiteral("91M"));
    QCOMPARE(w.chkCopyZ->checkState(), Qt::Checked);
    QCOMPARE(w.cboResisters->currentText(), kDefaultSeries);
}

void TestMainWindow::firstStartNamesShippedSeries()
{
    // Beside the program are the series files the build ships: the new file
    // names them in section resisters, with room for E192 over seven
    // decades (7 x 192 + 1 rows), and the list offers them at once.
    QVERIFY(QDir(folder()).mkdir(QStringLiteral("DATA")));
    for (const QString &name : QDir(QStringLiteral(OHMIX_SERIES_DIR)).entryList(QDir::Files))
        QVERIFY(QFile::copy(QStringLiteral(OHMIX_SERIES_DIR "/") + name, folder() + QStringLiteral("/DATA/") + name));
    TestWindow &w = window();
    QByteArray expected = readBytes(QStringLiteral(OHMIX_TEST_DATA "/ui/firststart-shipped.ini"));
    QVERIFY(!expected.isEmpty());
#ifdef Q_OS_WIN
    expected.replace("\n", "\r\n");
#endif
    QCOMPARE(readBytes(w.iniPath()), expected);
    QStringList items;
    for (int i = 0; i < w.cboResisters->count(); ++i)
        items << w.cboResisters->itemText(i);
    QCOMPARE(items, (QStringList{kDefaultSeries, "E3", "E6", "E12", "E24", "E48", "E96", "E192"}));
    QCOMPARE(w.cboResisters->currentText(), kDefaultSeries);
    QVERIFY2(w.lblMsg->text().isEmpty(), qPrintable(w.lblMsg->text()));

    // A file that exists is never given the section, even with the series
    // beside it: the one written by this start stays as the close saved it.
    delete m_window;
    m_window = nullptr;
    QVERIFY(writeBytes(QDir(folder()).filePath(QStringLiteral("Ohmix.ini")), "[setting]\nR1= 47K\n"));
    TestWindow &again = window();
    QCOMPARE(again.cboResisters->count(), 1);
    QVERIFY(!readBytes(again.iniPath()).contains("[resisters]"));
}

void TestMainWindow::windowFrame()
{
    TestWindow &w = window();
    // The menu bar across the top, the form's client area of the design
    // below it: the window is taller by the bar's height only.
    const int menu = w.menuBar()->height();
    QVERIFY(menu > 0);
    QCOMPARE(w.menuBar()->geometry(), QRect(0, 0, px(w, 6165), menu));
    QCOMPARE(w.formArea()->geometry(), QRect(0, menu, px(w, 6165), px(w, 8745)));
    QCOMPARE(w.size(), QSize(px(w, 6165), menu + px(w, 8745)));
    QVERIFY(w.minimumSize() == w.maximumSize());
    QVERIFY(!(w.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint |
                                 Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint)));
}

void TestMainWindow::desktopFontStaysDefault()
{
    // The window's fields are made with its font as the toolkit's default;
    // afterwards the desktop's font is the default again (tooltips, boxes),
    // and a change of the desktop's theme still brings its font.
    const QFont desktop = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    TestWindow &w = window();
    if (w.font() == desktop)
        QSKIP("the window's font is the desktop's here: no gothic family");
    QCOMPARE(QGuiApplication::font(), desktop);
    QCOMPARE(w.txtZin->font(), w.font());

    // The theme cannot change here: a font left over from before the change
    // stands in for the new one the desktop now names.
    QFont before = desktop;
    before.setPointSize(desktop.pointSize() + 5);
    QGuiApplication::setFont(before);
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QEvent change(QEvent::ThemeChange);
    QCoreApplication::sendEvent(w.windowHandle(), &change);
    QCOMPARE(QGuiApplication::font(), desktop);
}

void TestMainWindow::anchorPlaces_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("caption"); // null: not a caption to check
    QTest::addColumn<QRect>("twips");

    // A control at each corner of the window and of each frame, as the
    // window's design places them.
    QTest::newRow("note across the top") << "Label4"
                                         << "frmMain"
                                         << u"※水色の入力欄は共通項目のため　「計算時にコピー」　チェック時連動です"_qs
                                         << QRect(120, 0, 6135, 375);
    QTest::newRow("picture") << "imgBase"
                             << "frmMain" << QString() << QRect(120, 120, 5700, 2955);
    QTest::newRow("back to the dialog, top right") << "btnFirst"
                                                   << "frmMain" << u"初期入力に戻る"_qs << QRect(4320, 240, 1695, 375);
    QTest::newRow("topology frame") << "fraTypeSelect"
                                    << "frmMain"
                                    << "ATT-TYPE" << QRect(120, 1920, 1215, 1335);
    QTest::newRow("last topology option, in its frame") << "optType(3)"
                                                        << "fraTypeSelect" << u"BT型"_qs << QRect(240, 960, 855, 255);
    QTest::newRow("copy box") << "chkCopyZ"
                              << "frmMain" << u"計算時にコピー"_qs << QRect(4080, 2160, 1575, 255);
    QTest::newRow("last result") << "lblLevel"
                                 << "frmMain" << QString() << QRect(4680, 3840, 1335, 255);
    QTest::newRow("step frame") << "Frame1"
                                << "frmMain" << QString() << QRect(120, 3600, 1335, 615);
    QTest::newRow("direct-list option, in its frame") << "optStep(1)"
                                                      << "Frame1" << u"dB直接指定"_qs << QRect(0, 240, 1935, 255);
    QTest::newRow("search frame") << "fraAutoParam"
                                  << "frmMain" << u"定インピーダンスパラメータ自動算出"_qs
                                  << QRect(120, 4200, 5895, 3855);
    QTest::newRow("first mark, in the search frame") << "Label8(0)"
                                                     << "fraAutoParam" << u"±"_qs << QRect(0, 1250, 255, 255);
    QTest::newRow("last add list") << "txtAddRes(3)"
                                   << "fraAutoParam" << QString() << QRect(480, 3480, 3495, 270);
    QTest::newRow("break, bottom right of the frame") << "btnBreak"
                                                      << "fraAutoParam" << u"中断"_qs << QRect(5160, 3360, 615, 375);
    QTest::newRow("message line") << "lblMsg"
                                  << "frmMain" << QString() << QRect(120, 8160, 5175, 495);
    QTest::newRow("exit, bottom right") << "btnExit"
                                        << "frmMain" << u"終了"_qs << QRect(5280, 8280, 615, 375);
}

void TestMainWindow::anchorPlaces()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);
    TestWindow &w = window();
    auto *control = w.control<QWidget>(name);
    // The window's own controls lie in the form's area below the menu bar.
    QCOMPARE(control->parentWidget() == w.formArea() ? QStringLiteral("frmMain")
                                                     : control->parentWidget()->objectName(),
             parent);
    QCOMPARE(control->geometry(), twipsRect(w, twips.x(), twips.y(), twips.width(), twips.height()));
    if (caption.isNull())
        return;
    QString shown;
    if (auto *label = qobject_cast<QLabel *>(control))
        shown = label->text();
    else if (auto *button = qobject_cast<QAbstractButton *>(control))
        shown = button->text();
    else if (auto *group = qobject_cast<QGroupBox *>(control))
        shown = group->title();
    QCOMPARE(shown, caption);
}

void TestMainWindow::controlsInsideAndApart_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("step");
    for (int type = 0; type < 4; ++type) {
        for (int step = 0; step < 2; ++step)
            QTest::newRow(qPrintable(QStringLiteral("topology %1, step mode %2").arg(type).arg(step))) << type << step;
    }
}

// What no table of places says by itself: in every topology and step mode,
// each control the user sees lies inside its frame, and no two of them cover
// each other beyond the layers the design means.
void TestMainWindow::controlsInsideAndApart()
{
    QFETCH(int, type);
    QFETCH(int, step);
    TestWindow &w = window();
    clickOption(w.optType[type]);
    clickOption(w.optStep[step]);
    QCOMPARE(w.curType(), type);

    // The design's figures reach past their frame here, where nothing of the
    // control is drawn: the note's line past the window's right edge, the
    // direct-list option past its borderless frame.
    const QStringList reachOut = {"Label4", "optStep(1)"};
    // The layers: the picture under the pad's controls, the result box under
    // its labels, each minus mark and add-list box under the field it stands
    // in front of, the note under the button that cuts into its line.
    const auto layered = [](const QString &a, const QString &b) {
        const auto pair = [&](const QString &x, const QString &y) { return (a == x && b == y) || (a == y && b == x); };
        if (a == "imgBase" || b == "imgBase")
            return true;
        for (const char *result : {"Label1", "lblZin", "Label2", "lblZout", "Label3", "lbldB", "Label12", "lblLevel"}) {
            if (pair("Label7", QLatin1String(result)))
                return true;
        }
        for (int i = 0; i < 4; ++i) {
            if (pair(QStringLiteral("chkAddRes(%1)").arg(i), QStringLiteral("txtAddRes(%1)").arg(i)))
                return true;
        }
        return pair("Label10(0)", "txtFrom") || pair("Label10(0)", "txtTargetDB") || pair("Label10(1)", "txtTo") ||
               pair("Label4", "btnFirst");
    };
    // The figures lie on a grid of 15 twips and often reach one step into a
    // neighbour: touching by that much is no covering.
    const int grid = px(w, 15) + (w.logicalDpiX() == 96 ? 0 : 1);

    const QWidget *const parents[] = {w.formArea(), w.fraTypeSelect, w.control<QWidget>("Frame1"),
                                      w.control<QWidget>("fraAutoParam")};
    for (const QWidget *parent : parents) {
        QList<QWidget *> shown;
        for (QWidget *c : parent->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (c->isVisible() && !c->objectName().isEmpty())
                shown << c;
        }
        QVERIFY(shown.size() > 1);
        for (QWidget *c : shown) {
            if (!reachOut.contains(c->objectName()))
                QVERIFY2(parent->rect().contains(c->geometry()), qPrintable(c->objectName()));
        }
        for (qsizetype i = 0; i < shown.size(); ++i) {
            for (qsizetype j = i + 1; j < shown.size(); ++j) {
                const QString a = shown[i]->objectName(), b = shown[j]->objectName();
                const QRect both = shown[i]->geometry() & shown[j]->geometry();
                if (both.isEmpty() || layered(a, b))
                    continue;
                QVERIFY2(qMin(both.width(), both.height()) <= grid, qPrintable(a + " covers " + b));
            }
        }
    }
}

void TestMainWindow::tabOrder()
{
    // Through the window as the eye reads it: the pad, then the search. An
    // option group takes the focus once, at its selected option; hidden and
    // disabled fields are passed over.
    TestWindow &w = window();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    w.txtZin->setFocus();
    const QStringList expected = {
        "txtZin",       "txtR1",       "txtR2",     "txtZout",      "optType(0)",   "chkBalanced",  "chkCopyZ",     "btnCalc",
        "btnClear",     "optStep(0)",  "txtFrom",   "txtTo",        "txtStep",      "txtZtgt",      "txtDiffPer",
        "txtZPer",      "txtMinRes",   "txtMaxRes", "cboResisters", "chkAddRes(0)", "chkAddRes(1)", "chkAddRes(2)",
        "chkAddRes(3)", "btnAutoCalc", "btnBreak",  "btnFirst",     "btnExit",      "txtZin"};
    QStringList seen;
    for (qsizetype i = 0; i < expected.size(); ++i) {
        QWidget *focus = QApplication::focusWidget();
        QVERIFY(focus);
        seen << focus->objectName();
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    QCOMPARE(seen, expected);

    // In the bridged-T with an add list in use and the direct list, those
    // fields join in their places.
    clickOption(w.optType[3]);
    clickOption(w.optStep[1]);
    clickBox(w.chkAddRes[1]);
    w.txtR1->setFocus();
    seen.clear();
    for (int i = 0; i < 5; ++i) {
        seen << QApplication::focusWidget()->objectName();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    QCOMPARE(seen, (QStringList{"txtR1", "txtR2", "txtR3", "txtR4", "txtZout"}));
    w.optStep[1]->setFocus();
    QTest::keyClick(w.optStep[1], Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.txtTargetDB);
    w.chkAddRes[1]->setFocus();
    QTest::keyClick(w.chkAddRes[1], Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), w.txtAddRes[1]);
}

void TestMainWindow::eventRules()
{
    TestWindow &w = window();
    setCopy(w, false);

    // 1. Assigning the text a field holds is no change.
    QSignalSpy changes(w.txtR1, &QLineEdit::textChanged);
    w.txtR1->setText(w.txtR1->text());
    QCOMPARE(changes.count(), 0);
    w.txtR1->setText(QStringLiteral("1K"));
    QCOMPARE(changes.count(), 1);

    // 2. A check value set by code runs the box's click reaction.
    QVERIFY(!w.txtAddRes[1]->isEnabled());
    w.chkAddRes[1]->setCheckState(Qt::Checked);
    QVERIFY(w.txtAddRes[1]->isEnabled());
    w.chkAddRes[1]->setCheckState(Qt::Unchecked);
    QVERIFY(!w.txtAddRes[1]->isEnabled());

    // 3. An option selected by code applies its topology; selecting it again
    // by code runs nothing, so the copy of the switch is not made again.
    w.optType[1]->setChecked(true);
    QCOMPARE(w.curType(), 1);
    QVERIFY(w.txtR3->isVisible());
    w.txtR3->setText(QStringLiteral("9K"));
    w.optType[1]->setChecked(true);
    QCOMPARE(w.txtR3->text(), QStringLiteral("9K"));

    // A text the program copies is shown from its start, also at the end of a
    // chain of copies that comes back to the field it started from.
    setCopy(w, true);
    w.optType[2]->setChecked(true);
    w.txtR1->setText(QStringLiteral("490.909090909091Ω"));
    QCOMPARE(w.txtR2->text(), QStringLiteral("490.909090909091Ω"));
    QCOMPARE(w.txtR2->cursorPosition(), 0);
    w.txtR2->setText(QStringLiteral("121.212121212121Ω"));
    QCOMPARE(w.txtR1->cursorPosition(), 0);
    setCopy(w, false);

    // The tooltips.
    QCOMPARE(w.chkCopyZ->toolTip(), QStringLiteral("Ｚｉｎ→Ｚｏｕｔ，π型Ｒ２→Ｒ３,Ｔ型Ｒ１→Ｒ２,BT型Ｒ２→Ｒ３"));
    for (QLineEdit *list : w.txtAddRes)
        QCOMPARE(list->toolTip(), QStringLiteral("使用候補の抵抗値に追加したい数値をカンマ区切りで列挙します"));
}

void TestMainWindow::typeFrameIsOpaque()
{
    // The topology frame reaches below the picture; it is one surface, not
    // picture grey above the picture's edge and window grey below it.
    TestWindow &w = window();
    const QImage shown = w.grab().toImage();
    const int x = px(w, 120 + 1150);
    QCOMPARE(shown.pixelColor(x, px(w, 2900)), shown.pixelColor(x, px(w, 3200)));
}

void TestMainWindow::topologyLayout_data()
{
    QTest::addColumn<int>("type");
    // Per field Zin, Zout, R1, R2, R3, R4: left, top (-1: hidden); then
    // which of Zin, Zout, R1, R2, R3, R4, Ztgt are light blue.
    QTest::addColumn<QList<int>>("places");
    QTest::addColumn<QList<bool>>("blue");
    QTest::newRow("L") << 0 << QList<int>{120, 960, 4560, 960, 1680, 960, 2280, 1680, -1, -1, -1, -1}
                       << QList<bool>{false, false, false, false, false, false, false};
    QTest::newRow("pi") << 1 << QList<int>{120, 960, 4560, 960, 2280, 960, 1320, 1680, 3240, 1680, -1, -1}
                        << QList<bool>{false, false, false, true, true, false, false};
    QTest::newRow("T") << 2 << QList<int>{120, 960, 4560, 960, 1560, 960, 3120, 960, 2280, 1680, -1, -1}
                       << QList<bool>{false, false, true, true, false, false, false};
    QTest::newRow("bridged-T") << 3 << QList<int>{120, 960, 4560, 960, 2280, 360, 1680, 960, 2880, 960, 2280, 1680}
                               << QList<bool>{true, false, false, true, true, false, true};
}

void TestMainWindow::topologyLayout()
{
    QFETCH(int, type);
    QFETCH(QList<int>, places);
    QFETCH(QList<bool>, blue);
    TestWindow &w = window();
    const QColor white = QApplication::palette().color(QPalette::Base);
    const QRect ztgtPlace = w.txtZtgt->geometry();

    // From every other topology, so that a field hidden before is shown
    // again in its place, and a blue one turns white.
    for (int from = 0; from < 4; ++from) {
        if (from == type)
            continue;
        clickOption(w.optType[from]);
        QCOMPARE(w.curType(), from);
        const qint64 before = w.findChild<QLabel *>(QStringLiteral("imgBase"))->pixmap().cacheKey();
        clickOption(w.optType[type]);
        QCOMPARE(w.curType(), type);
        const QPixmap picture = w.findChild<QLabel *>(QStringLiteral("imgBase"))->pixmap();
        QCOMPARE(picture.size(), QSize(px(w, 5700), px(w, 2955)));
        QVERIFY(picture.cacheKey() != before);

        const QList<QLineEdit *> fields = linkedFields(w);
        for (int f = 0; f < 6; ++f) {
            const int left = places[2 * f];
            const int top = places[2 * f + 1];
            QLineEdit *field = fields[f];
            if (left < 0) {
                QVERIFY2(!field->isVisible(), qPrintable(field->objectName()));
                QCOMPARE(field->pos(), QPoint(0, 0));
                QCOMPARE(field->palette().color(QPalette::Base), white);
            } else {
                QVERIFY2(field->isVisible(), qPrintable(field->objectName()));
                QCOMPARE(field->geometry(), twipsRect(w, left, top, 975, 270));
            }
        }
        for (int f = 0; f < 7; ++f)
            QCOMPARE(fields[f]->palette().color(QPalette::Base), blue[f] ? kLightBlue : white);
        QCOMPARE(w.txtZtgt->geometry(), ztgtPlace);
        QVERIFY(w.txtZtgt->isVisible());
    }
}

void TestMainWindow::switchCopies()
{
    TestWindow &w = window();

    // Copying off, the switch still makes the copies of the topology.
    setCopy(w, false);
    w.txtR2->setText(QStringLiteral("5K"));
    clickOption(w.optType[1]);
    QCOMPARE(w.txtR3->text(), QStringLiteral("5K"));
    clickOption(w.optType[0]);
    QVERIFY(!w.txtR3->isVisible());
    QVERIFY(!w.txtR4->isVisible());
    w.txtR2->setText(QStringLiteral("6K8"));
    clickOption(w.optType[1]);
    QVERIFY(w.txtR3->isVisible());
    QCOMPARE(w.txtR3->geometry(), twipsRect(w, 3240, 1680, 975, 270));
    QCOMPARE(w.txtR3->text(), QStringLiteral("6K8"));

    w.txtZtgt->setText(QStringLiteral("600"));
    clickOption(w.optType[3]);
    QCOMPARE(textsOf(linkedFields(w)), (QStringList{"600", "20K", "100K", "600", "600", "2K", "600"}));
    clickOption(w.optType[2]);
    QCOMPARE(w.txtR2->text(), QStringLiteral("100K"));

    // Copying on, the new topology is current before its copies, so they
    // follow its links only: pi to T does not carry R1 into R3 ...
    w.txtZin->setText(QStringLiteral("20K"));
    setCopy(w, true);
    clickOption(w.optType[1]);
    w.txtR1->setText(QStringLiteral("1K"));
    w.txtR2->setText(QStringLiteral("5K"));
    QCOMPARE(w.txtR3->text(), QStringLiteral("5K"));
    clickOption(w.optType[2]);
    QCOMPARE(textsOf(linkedFields(w)), (QStringList{"20K", "20K", "1K", "1K", "5K", "2K", "600"}));
    // ... T to bridged-T leaves R1 ...
    clickOption(w.optType[3]);
    QCOMPARE(textsOf(linkedFields(w)), (QStringList{"600", "600", "1K", "600", "600", "2K", "600"}));
    // ... and bridged-T to T carries R1 into R2 only.
    clickOption(w.optType[2]);
    QCOMPARE(textsOf(linkedFields(w)), (QStringList{"600", "600", "1K", "1K", "600", "2K", "600"}));
}

void TestMainWindow::switchAppliesOnlySelectedOption()
{
    TestWindow &w = window();
    setCopy(w, false);
    clickOption(w.optType[1]);
    w.txtR3->setText(QStringLiteral("7K"));

    // A click on the selected option applies it again, copies included.
    clickOption(w.optType[1]);
    QCOMPARE(w.txtR3->text(), QStringLiteral("20K"));

    // A press dragged off another option selects nothing and applies nothing.
    w.txtR2->setText(QStringLiteral("3K"));
    QTest::mousePress(w.optType[2], Qt::LeftButton, {}, QPoint(6, 6));
    QTest::mouseRelease(w.optType[2], Qt::LeftButton, {}, QPoint(-50, -50));
    QVERIFY(w.optType[1]->isChecked());
    QVERIFY(!w.optType[2]->isChecked());
    QCOMPARE(w.curType(), 1);
    QCOMPARE(w.txtR2->text(), QStringLiteral("3K"));
    QVERIFY(w.txtR3->isVisible());

    // A right click selects nothing either.
    QTest::mouseClick(w.optType[3], Qt::RightButton, {}, QPoint(6, 6));
    QCOMPARE(w.curType(), 1);

    // Space on the selected option selects nothing new: no mouse button was
    // released, so the topology is not applied again.
    w.txtR3->setText(QStringLiteral("8K"));
    QTest::keyClick(w.optType[1], Qt::Key_Space);
    QVERIFY(w.optType[1]->isChecked());
    QCOMPARE(w.txtR3->text(), QStringLiteral("8K"));
    // ... while a mouse click on it still does.
    clickOption(w.optType[1]);
    QCOMPARE(w.txtR3->text(), QStringLiteral("3K"));
}

void TestMainWindow::linkedCopying_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("copy");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("expected"); // Zin, Zout, R1, R2, R3, R4, Ztgt

    // Copying on.
    QTest::newRow("L: Zin carried into Zout") << 0 << true << "txtZin"
                                              << "50" << QStringList{"50", "50", "100K", "20K", "20K", "2K", "2K"};
    QTest::newRow("L: R1 alone") << 0 << true << "txtR1"
                                 << "1K" << QStringList{"20K", "20K", "1K", "20K", "20K", "2K", "2K"};
    QTest::newRow("L: Zout never back into Zin") << 0 << true << "txtZout"
                                                 << "75" << QStringList{"20K", "75", "100K", "20K", "20K", "2K", "2K"};
    QTest::newRow("pi: R3 into R2, R1 and Zout stay")
        << 1 << true << "txtR3"
        << "2K" << QStringList{"20K", "20K", "100K", "2K", "2K", "2K", "2K"};
    QTest::newRow("pi: R2 into R3") << 1 << true << "txtR2"
                                    << "3K3" << QStringList{"20K", "20K", "100K", "3K3", "3K3", "2K", "2K"};
    QTest::newRow("pi: Ztgt alone") << 1 << true << "txtZtgt"
                                    << "600" << QStringList{"20K", "20K", "100K", "20K", "20K", "2K", "600"};
    QTest::newRow("T: R1 into R2") << 2 << true << "txtR1"
                                   << "47K" << QStringList{"20K", "20K", "47K", "47K", "20K", "2K", "2K"};
    QTest::newRow("T: R2 into R1") << 2 << true << "txtR2"
                                   << "680" << QStringList{"20K", "20K", "680", "680", "20K", "2K", "2K"};
    QTest::newRow("T: Zin into Zout only") << 2 << true << "txtZin"
                                           << "600" << QStringList{"600", "600", "100K", "100K", "20K", "2K", "2K"};
    QTest::newRow("bridged-T: Ztgt into R2, R3, Zin and Zout")
        << 3 << true << "txtZtgt"
        << "600" << QStringList{"600", "600", "100K", "600", "600", "2K", "600"};
    QTest::newRow("bridged-T: R2 into R3, Zin, Ztgt and Zout")
        << 3 << true << "txtR2"
        << "1K" << QStringList{"1K", "1K", "100K", "1K", "1K", "2K", "1K"};
    QTest::newRow("bridged-T: R3 into R2, Zin, Ztgt and Zout")
        << 3 << true << "txtR3"
        << "910" << QStringList{"910", "910", "100K", "910", "910", "2K", "910"};
    QTest::newRow("bridged-T: Zin into all four") << 3 << true << "txtZin"
                                                  << "50" << QStringList{"50", "50", "100K", "50", "50", "2K", "50"};
    QTest::newRow("bridged-T: Zout changes nothing else")
        << 3 << true << "txtZout"
        << "75" << QStringList{"2K", "75", "100K", "2K", "2K", "2K", "2K"};
    QTest::newRow("bridged-T: R1 and R4 alone") << 3 << true << "txtR4"
                                                << "300" << QStringList{"2K", "2K", "100K", "2K", "2K", "300", "2K"};
    QTest::newRow("bridged-T: an emptied field empties its links")
        << 3 << true << "txtZtgt"
        << "" << QStringList{"", "", "100K", "", "", "2K", ""};

    // Copying off: the switch copies, typing does not.
    QTest::newRow("off, L: Zin alone") << 0 << false << "txtZin"
                                       << "50" << QStringList{"50", "20K", "100K", "20K", "20K", "2K", "2K"};
    QTest::newRow("off, pi: R3 alone") << 1 << false << "txtR3"
                                       << "2K" << QStringList{"20K", "20K", "100K", "20K", "2K", "2K", "2K"};
    QTest::newRow("off, T: R1 alone") << 2 << false << "txtR1"
                                      << "47K" << QStringList{"20K", "20K", "47K", "100K", "20K", "2K", "2K"};
    QTest::newRow("off, bridged-T: Ztgt alone") << 3 << false << "txtZtgt"
                                                << "600" << QStringList{"2K", "20K", "100K", "2K", "2K", "2K", "600"};
    QTest::newRow("off, bridged-T: Zin alone") << 3 << false << "txtZin"
                                               << "50" << QStringList{"50", "20K", "100K", "2K", "2K", "2K", "2K"};
}

void TestMainWindow::linkedCopying()
{
    QFETCH(int, type);
    QFETCH(bool, copy);
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QStringList, expected);
    TestWindow &w = window();
    setCopy(w, copy);
    clickOption(w.optType[type]);
    auto *target = w.findChild<QLineEdit *>(field);
    QVERIFY(target);
    typeInto(target, typed);
    QCOMPARE(target->text(), typed);
    QCOMPARE(textsOf(linkedFields(w)), expected);
}

void TestMainWindow::stepMode()
{
    TestWindow &w = window();
    const auto widget = [&w](const char *name) {
        auto *found = w.findChild<QWidget *>(QString::fromLatin1(name));
        Q_ASSERT(found);
        return found;
    };
    const char *const constantOnly[] = {"Label9(0)", "Label9(1)", "Label9(2)", "Label10(1)",
                                        "Label11",   "txtFrom",   "txtTo",     "txtStep"};
    const char *const listOnly[] = {"Label13", "txtTargetDB"};
    w.txtFrom->setText(QStringLiteral("3"));
    w.txtTo->setText(QStringLiteral("30"));

    for (const bool directList : {true, false, true}) {
        clickOption(w.optStep[directList ? 1 : 0]);
        for (const char *name : constantOnly)
            QVERIFY2(widget(name)->isVisible() == !directList, name);
        for (const char *name : listOnly)
            QVERIFY2(widget(name)->isVisible() == directList, name);
        QVERIFY(widget("Label10(0)")->isVisible());
    }
    QCOMPARE(w.txtTargetDB->geometry(), twipsRect(w, 240, 600, 3615, 270));
    QCOMPARE(w.txtFrom->text(), QStringLiteral("3"));
    QCOMPARE(w.txtTo->text(), QStringLiteral("30"));
    QCOMPARE(w.txtStep->text(), QStringLiteral("2"));
}

void TestMainWindow::addLists()
{
    TestWindow &w = window();
    for (int i = 0; i < 4; ++i) {
        QVERIFY(!w.txtAddRes[i]->isEnabled());
        clickBox(w.chkAddRes[i]);
        QCOMPARE(w.chkAddRes[i]->checkState(), Qt::Checked);
        QVERIFY(w.txtAddRes[i]->isEnabled());
        for (int other = i + 1; other < 4; ++other)
            QVERIFY(!w.txtAddRes[other]->isEnabled());
    }
    clickBox(w.chkAddRes[2]);
    QVERIFY(!w.txtAddRes[2]->isEnabled());
    QVERIFY(w.txtAddRes[3]->isEnabled());
}

void TestMainWindow::clearEmptiesResultsOnly()
{
    TestWindow &w = window();
    QLabel *const results[] = {w.lblZin, w.lblZout, w.lbldB, w.lblLevel, w.lblMsg};
    for (QLabel *l : results)
        l->setText(QStringLiteral("x"));
    w.txtR1->setText(QStringLiteral("33K"));
    QTest::mouseClick(w.btnClear, Qt::LeftButton);
    for (QLabel *l : results)
        QVERIFY(l->text().isEmpty());
    QCOMPARE(w.txtR1->text(), QStringLiteral("33K"));
    QCOMPARE(w.findChild<QLabel *>(QStringLiteral("Label1"))->text(), QStringLiteral("入力Ｚ(Ω)"));
}

void TestMainWindow::locking()
{
    TestWindow &w = window();
    clickOption(w.optType[3]); // every resistor field shown
    clickBox(w.chkAddRes[2]);
    const QList<QWidget *> locked = {
        w.txtZin,       w.txtR1,        w.txtR2,        w.txtR3,        w.txtR4,         w.txtFrom,      w.txtTo,
        w.txtStep,      w.txtDiffPer,   w.txtZPer,      w.txtMinRes,    w.txtMaxRes,     w.btnCalc,      w.btnAutoCalc,
        w.btnExit,      w.optType[0],   w.optType[1],   w.optType[2],   w.optType[3],    w.txtZtgt,      w.btnClear,
        w.chkCopyZ,     w.btnFirst,     w.cboResisters, w.txtTargetDB,  w.fraTypeSelect, w.chkAddRes[0], w.chkAddRes[1],
        w.chkAddRes[2], w.chkAddRes[3], w.txtAddRes[0], w.txtAddRes[1], w.txtAddRes[2],  w.txtAddRes[3]};

    w.LockInput();
    QVERIFY(w.inputsLocked());
    for (QWidget *c : locked)
        QVERIFY2(!c->isEnabled(), qPrintable(c->objectName()));
    for (QWidget *c : std::initializer_list<QWidget *>{w.txtZout, w.optStep[0], w.optStep[1], w.btnBreak})
        QVERIFY2(c->isEnabled(), qPrintable(c->objectName()));

    // What stays usable responds.
    clickOption(w.optStep[1]);
    QVERIFY(w.optStep[1]->isChecked());
    QVERIFY(w.txtTargetDB->isVisible());
    typeInto(w.txtZout, QStringLiteral("600"));
    QCOMPARE(w.txtZout->text(), QStringLiteral("600"));
    // A click on a disabled option does nothing.
    clickOption(w.optType[0]);
    QCOMPARE(w.curType(), 3);

    w.UnlockInput();
    QVERIFY(!w.inputsLocked());
    for (QWidget *c : locked) {
        const bool followsClearBox = c == w.txtAddRes[0] || c == w.txtAddRes[1] || c == w.txtAddRes[3];
        QVERIFY2(c->isEnabled() == !followsClearBox, qPrintable(c->objectName()));
    }
}

void TestMainWindow::closeRefusedWhileLocked()
{
    TestWindow &w = window();
    QSignalSpy unloaded(&w, &frmMain::unloaded);
    typeInto(w.txtR1, QStringLiteral("33K"));
    w.LockInput();
    QVERIFY(!w.close());
    QVERIFY(w.isVisible());
    QCOMPARE(unloaded.count(), 0);
    QCOMPARE(GetIniString(QStringLiteral("setting"), QStringLiteral("R1"), w.iniPath()), QStringLiteral("100K"));

    w.UnlockInput();
    QVERIFY(w.close());
    QVERIFY(!w.isVisible());
    QCOMPARE(unloaded.count(), 1);
    QCOMPARE(GetIniString(QStringLiteral("setting"), QStringLiteral("R1"), w.iniPath()), QStringLiteral("33K"));
    QVERIFY(w.errors.isEmpty());
}

void TestMainWindow::exitButtonSavesAndUnloads()
{
    TestWindow &w = window();
    QSignalSpy unloaded(&w, &frmMain::unloaded);
    QSignalSpy first(&w, &frmMain::firstRequested);
    QTest::mouseClick(w.btnFirst, Qt::LeftButton);
    QCOMPARE(first.count(), 1);
    clickOption(w.optType[2]);
    QTest::mouseClick(w.btnExit, Qt::LeftButton);
    QVERIFY(!w.isVisible());
    QCOMPARE(unloaded.count(), 1);
    QCOMPARE(GetIniString(QStringLiteral("setting"), QStringLiteral("TYPE"), w.iniPath()), QStringLiteral("2"));
}

void TestMainWindow::saveFailureIsReported()
{
    TestWindow &w = window();
    QSignalSpy unloaded(&w, &frmMain::unloaded);
    // A folder where the settings file should be: no write can replace it.
    QVERIFY(QFile::remove(w.iniPath()));
    QVERIFY(QDir().mkdir(w.iniPath()));
    QVERIFY(w.close());
    QCOMPARE(w.errors.size(), 1);
    QVERIFY2(w.errors[0].startsWith(QStringLiteral("ERROR|設定を保存できませんでした。")), qPrintable(w.errors[0]));
    // The path on a line of its own, the reason below it, the path once.
    const QStringList lines = w.errors[0].split(QLatin1Char('\n'));
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[1], QDir::toNativeSeparators(w.iniPath()));
    QVERIFY2(!lines[2].isEmpty() && !lines[2].contains(w.iniPath()), qPrintable(lines[2]));
    QCOMPARE(unloaded.count(), 1); // the program still ends
}

void TestMainWindow::calc_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("results"); // lblZin, lblZout, lblLevel, lbldB
    QTest::newRow("L") << 0 << QStringList{"110000", "17142.857", "0.090909", "-20.8278538"};
    QTest::newRow("pi") << 1 << QStringList{"16923.076", "16923.076", "0.090909", "-20.8278538"};
    QTest::newRow("T") << 2 << QStringList{"113333.333", "37142.857", "0.0588235", "-24.6089785"};
    QTest::newRow("bridged-T") << 3 << QStringList{"18540.145", "18540.145", "0.1338582", "-17.467096"};
}

void TestMainWindow::calc()
{
    QFETCH(int, type);
    QFETCH(QStringList, results);
    TestWindow &w = window();
    setCopy(w, false);
    clickOption(w.optType[type]);
    // The switch copied common values; the defaults again.
    w.txtZin->setText(QStringLiteral("20K"));
    w.txtR1->setText(QStringLiteral("100K"));
    w.txtR2->setText(QStringLiteral("20K"));
    w.txtR3->setText(QStringLiteral("20K"));
    w.txtR4->setText(QStringLiteral("2K"));
    w.txtZout->setText(QStringLiteral("1K"));
    w.lblMsg->setText(QStringLiteral("old message"));

    QTest::mouseClick(w.btnCalc, Qt::LeftButton);
    QCOMPARE((QStringList{w.lblZin->text(), w.lblZout->text(), w.lblLevel->text(), w.lbldB->text()}), results);
    QVERIFY(w.lblMsg->text().isEmpty());
    QCOMPARE(w.txtZout->text(), QStringLiteral("1K")); // copying off: Zout keeps its text
}

void TestMainWindow::calcCopiesAndRefuses()
{
    TestWindow &w = window();
    // Copying on: Calc first carries Zin into Zout.
    w.txtZout->setText(QStringLiteral("1K"));
    QTest::mouseClick(w.btnCalc, Qt::LeftButton);
    QCOMPARE(w.txtZout->text(), QStringLiteral("20K"));
    QCOMPARE(w.lblZout->text(), QStringLiteral("17142.857"));

    // A zero resistor: the message, and the results of the last Calc gone.
    typeInto(w.txtR2, QStringLiteral("0"));
    QTest::mouseClick(w.btnCalc, Qt::LeftButton);
    QCOMPARE(w.lblMsg->text(), QStringLiteral("抵抗値と入出力インピーダンス値を確認して下さい。"));
    for (QLabel *l : {w.lblZin, w.lblZout, w.lbldB, w.lblLevel})
        QVERIFY(l->text().isEmpty());

    // A negative value counts as its size.
    typeInto(w.txtR2, QStringLiteral("20K"));
    typeInto(w.txtR1, QStringLiteral("-100K"));
    QTest::mouseClick(w.btnCalc, Qt::LeftButton);
    QCOMPARE(w.lblZin->text(), QStringLiteral("110000"));
    QVERIFY(w.lblMsg->text().isEmpty());
}

void TestMainWindow::loadFixtureWithBridgedT()
{
    QVERIFY(copyFile(QStringLiteral(OHMIX_TEST_DATA "/ui/type3.ini"), QDir(folder()).filePath("Ohmix.ini")));
    QVERIFY(QDir(folder()).mkdir(QStringLiteral("DATA")));
    QVERIFY(copyFile(QStringLiteral(OHMIX_TEST_DATA "/ui/E6.txt"), QDir(folder()).filePath("DATA/E6.txt")));
    TestWindow &w = window();

    // Loading R2, R3 and ZIN, then switching to bridged-T and loading ZTGT,
    // all while copying is still on: the four common values end as ZTGT,
    // and Zout follows Zin. COPYZ 0 is loaded only after them.
    QCOMPARE(textsOf(linkedFields(w)), (QStringList{"600", "600", "47K", "600", "600", "300", "600"}));
    QCOMPARE(w.curType(), 3);
    QVERIFY(w.optType[3]->isChecked());
    QCOMPARE(w.txtZin->palette().color(QPalette::Base), kLightBlue);
    QCOMPARE(w.chkCopyZ->checkState(), Qt::Unchecked);
    QCOMPARE((QStringList{w.txtFrom->text(), w.txtTo->text(), w.txtStep->text(), w.txtDiffPer->text(),
                          w.txtZPer->text(), w.txtMinRes->text(), w.txtMaxRes->text()}),
             (QStringList{"3", "30", "1.5", "8", "3", "47", "1M"}));

    QVERIFY(w.optStep[1]->isChecked());
    QVERIFY(w.txtTargetDB->isVisible());
    QVERIFY(!w.txtFrom->isVisible());
    QCOMPARE(w.txtTargetDB->text(), QStringLiteral("6,12,20"));

    const Qt::CheckState boxes[] = {Qt::Checked, Qt::Unchecked, Qt::PartiallyChecked, Qt::Unchecked};
    const char *const lists[] = {"5.1K,5.6K", "", "33", ""};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(w.chkAddRes[i]->checkState(), boxes[i]);
        QCOMPARE(w.txtAddRes[i]->text(), QString::fromLatin1(lists[i]));
        QCOMPARE(w.txtAddRes[i]->isEnabled(), i == 0); // greyed is not ticked
    }

    QCOMPARE(w.cboResisters->count(), 3);
    QCOMPARE(w.cboResisters->itemText(1), QStringLiteral("E6"));
    QCOMPARE(w.cboResisters->currentText(), QStringLiteral("E6"));
    // The listed series without a file is named in the message line.
    QCOMPARE(w.lblMsg->text(), QStringLiteral("抵抗種ファイルを読み込めませんでした: DATA/E96.txt"));

    // Saving writes the greyed box and the series back as they are.
    QVERIFY(w.saveSetting());
    QCOMPARE(GetIniString("setting", "USEADDRES3", w.iniPath()), QStringLiteral("2"));
    QCOMPARE(GetIniString("setting", "RESNAME", w.iniPath()), QStringLiteral("E6"));
    QCOMPARE(GetIniString("setting", "STEPTYPE", w.iniPath()), QStringLiteral("1"));
    QCOMPARE(GetIniString("resisters", "NAME002", w.iniPath()), QStringLiteral("E96"));
}

void TestMainWindow::loadType_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<int>("type");
    QTest::newRow("2") << QByteArray("TYPE= 2") << 2;
    QTest::newRow("2.5 halves to even") << QByteArray("TYPE= 2.5") << 2;
    QTest::newRow("1abc reads its leading 1") << QByteArray("TYPE= 1abc") << 1;
    QTest::newRow("missing is L") << QByteArray() << 0;
    QTest::newRow("7 names no topology: L") << QByteArray("TYPE= 7") << 0;
    QTest::newRow("-1 names no topology: L") << QByteArray("TYPE= -1") << 0;
}

void TestMainWindow::loadType()
{
    QFETCH(QByteArray, line);
    QFETCH(int, type);
    QVERIFY(writeBytes(QDir(folder()).filePath("Ohmix.ini"), "[setting]\n" + line + "\n"));
    TestWindow &w = window();
    QCOMPARE(w.curType(), type);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(w.optType[i]->isChecked(), i == type);
    // Every other key is missing: empty fields, the copy box clear.
    QVERIFY(w.txtR1->text().isEmpty());
    QVERIFY(w.txtMaxRes->text().isEmpty());
    QCOMPARE(w.chkCopyZ->checkState(), Qt::Unchecked);
    QVERIFY(w.optStep[0]->isChecked());
    QCOMPARE(w.cboResisters->currentText(), kDefaultSeries);
}

void TestMainWindow::loadOrder_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QStringList>("expected"); // Zin, Zout, R1, R2, R3, R4, Ztgt

    // The order shows where a key's load sets off copies that a later key
    // overwrites or that an earlier one would have undone. Missing keys
    // empty their fields.
    QTest::newRow("ZOUT after ZIN, whose copy it replaces")
        << QByteArray("[setting]\nZOUT=75\nZIN=600\n") << QStringList{"600", "75", "", "", "", "", ""};
    QTest::newRow("TYPE after the resistors: pi then copies R2 into R3")
        << QByteArray("[setting]\nTYPE=1\nR3=7K\nR2=5K\n") << QStringList{"", "", "", "5K", "5K", "", ""};
    QTest::newRow("TYPE after the resistors: T then copies R1 into R2")
        << QByteArray("[setting]\nTYPE=2\nR2=1K\nR1=47K\n") << QStringList{"", "", "47K", "47K", "", "", ""};
    QTest::newRow("COPYZ after TYPE and ZTGT: bridged-T carries ZTGT on into Zout")
        << QByteArray("[setting]\nCOPYZ=0\nZTGT=600\nTYPE=3\nZOUT=8K\nZIN=10K\n")
        << QStringList{"600", "600", "", "600", "600", "", "600"};
}

void TestMainWindow::loadOrder()
{
    QFETCH(QByteArray, ini);
    QFETCH(QStringList, expected);
    QVERIFY(writeBytes(QDir(folder()).filePath("Ohmix.ini"), ini));
    TestWindow &w = window();
    QCOMPARE(textsOf(linkedFields(w)), expected);
}

void TestMainWindow::loadReadsAsProfileReader()
{
    // The fields get what the profile reader hands over: at most 254 bytes,
    // a character across the cut dropped, the stored text "not found" (in
    // quotes or not) as nothing. "日" is E6 97 A5 in UTF-8.
    QVERIFY(writeBytes(QDir(folder()).filePath("Ohmix.ini"),
                       "[setting]\nTARGETDBS= \"" + QByteArray(300, '6') + "\"\nR1= not found\nR2= \"not found\"\n" +
                           "ADDRES3= \"" + QByteArray(253, '1') + "\xE6\x97\xA5\"\nZIN=\"600\"\nZTGT= 75 \n"));
    TestWindow &w = window();
    QCOMPARE(w.txtTargetDB->text(), QString(254, u'6'));
    QCOMPARE(w.txtR1->text(), QString());
    QCOMPARE(w.txtR2->text(), QString());
    QCOMPARE(w.txtAddRes[2]->text(), QString(253, u'1'));
    QCOMPARE(w.txtZin->text(), QStringLiteral("600"));
    QCOMPARE(w.txtZtgt->text(), QStringLiteral("75"));
    // ... exactly as the reading primitive gives each key.
    const QString ini = w.iniPath();
    const QList<std::pair<const char *, QLineEdit *>> keys = {{"TARGETDBS", w.txtTargetDB},
                                                              {"R1", w.txtR1},
                                                              {"R2", w.txtR2},
                                                              {"ADDRES3", w.txtAddRes[2]},
                                                              {"ZTGT", w.txtZtgt}};
    for (const auto &[key, field] : keys)
        QCOMPARE(field->text(), GetIniString(QStringLiteral("setting"), QLatin1String(key), ini));
}

void TestMainWindow::settingsSurviveRestart()
{
    {
        TestWindow w(folder());
        w.show();
        clickOption(w.optType[1]);
        typeInto(w.txtZin, QStringLiteral("600"));
        typeInto(w.txtZout, QStringLiteral("150"));
        typeInto(w.txtR1, QStringLiteral("470"));
        typeInto(w.txtR2, QStringLiteral("1.2K"));
        typeInto(w.txtR4, QStringLiteral("10"));
        typeInto(w.txtZtgt, QStringLiteral("75"));
        typeInto(w.txtDiffPer, QStringLiteral("7"));
        typeInto(w.txtZPer, QStringLiteral("2"));
        typeInto(w.txtMinRes, QStringLiteral("100"));
        typeInto(w.txtMaxRes, QStringLiteral("1M"));
        clickOption(w.optStep[1]);
        typeInto(w.txtTargetDB, QStringLiteral("3, 6,10"));
        clickBox(w.chkAddRes[1]);
        typeInto(w.txtAddRes[1], QStringLiteral("1.1K,2.7K"));
        QVERIFY(w.close());
        QCOMPARE(GetIniString("setting", "TARGETDBS", w.iniPath()), QStringLiteral("3, 6,10"));
    }
    TestWindow w(folder());
    QCOMPARE(w.curType(), 1);
    QCOMPARE(textsOf(linkedFields(w)), (QStringList{"600", "150", "470", "1.2K", "1.2K", "10", "75"}));
    QCOMPARE((QStringList{w.txtDiffPer->text(), w.txtZPer->text(), w.txtMinRes->text(), w.txtMaxRes->text()}),
             (QStringList{"7", "2", "100", "1M"}));
    QVERIFY(w.optStep[1]->isChecked());
    QCOMPARE(w.txtTargetDB->text(), QStringLiteral("3, 6,10"));
    QCOMPARE(w.chkAddRes[1]->checkState(), Qt::Checked);
    QVERIFY(w.txtAddRes[1]->isEnabled());
    QCOMPARE(w.txtAddRes[1]->text(), QStringLiteral("1.1K,2.7K"));
    QCOMPARE(w.chkCopyZ->checkState(), Qt::Checked);
    QCOMPARE(w.cboResisters->currentText(), kDefaultSeries);
}

void TestMainWindow::settingsRoundTrip()
{
    // Every setting of the main window through a close and the next start:
    // the file holds each key in its form (the text, the text in quotes, a
    // number), below the hand-kept section; the next start shows every
    // control as it was left, and its close writes the same bytes again.
    const QDir dir(folder());
    QVERIFY(copyFile(QStringLiteral(OHMIX_TEST_DATA "/ui/roundtrip-start.ini"), dir.filePath("Ohmix.ini")));
    QVERIFY(dir.mkdir(QStringLiteral("DATA")));
    QVERIFY(copyFile(QStringLiteral(OHMIX_TEST_DATA "/ui/E6.txt"), dir.filePath("DATA/E6.txt")));
    const QByteArray expected = readBytes(QStringLiteral(OHMIX_TEST_DATA "/ui/roundtrip.ini"));
    QVERIFY(!expected.isEmpty());
    {
        TestWindow w(folder());
        w.show();
        setCopy(w, false); // every field keeps the text typed into it
        clickOption(w.optType[3]);
        typeInto(w.txtR4, QStringLiteral("10"));
        clickOption(w.optType[1]);
        typeInto(w.txtR1, QStringLiteral("47K"));
        typeInto(w.txtR2, QStringLiteral("1.2K"));
        typeInto(w.txtR3, QStringLiteral("1.2K"));
        typeInto(w.txtZin, QStringLiteral("600"));
        typeInto(w.txtZout, QStringLiteral("150"));
        typeInto(w.txtZtgt, QStringLiteral("75"));
        typeInto(w.txtFrom, QStringLiteral("1"));
        typeInto(w.txtTo, QStringLiteral("40"));
        typeInto(w.txtStep, QStringLiteral("3"));
        typeInto(w.txtDiffPer, QStringLiteral("7"));
        typeInto(w.txtZPer, QStringLiteral("2"));
        typeInto(w.txtMinRes, QStringLiteral("100"));
        typeInto(w.txtMaxRes, QStringLiteral("1M"));
        clickOption(w.optStep[1]);
        typeInto(w.txtTargetDB, QStringLiteral("3, 6,10"));
        const char *const lists[] = {"1.1K,2.7K", nullptr, "33", "１K"};
        for (int i = 0; i < 4; ++i) {
            if (!lists[i])
                continue;
            clickBox(w.chkAddRes[i]);
            typeInto(w.txtAddRes[i], QString::fromUtf8(lists[i]));
        }
        // Greyed, as only a hand-edited file can leave a box.
        w.chkAddRes[2]->setCheckState(Qt::PartiallyChecked);
        w.chkCopyZ->setCheckState(Qt::PartiallyChecked);
        QTest::keyClick(w.cboResisters, Qt::Key_Down);
        QCOMPARE(w.cboResisters->currentText(), QStringLiteral("E6"));
        QVERIFY(w.close());
        QCOMPARE(readBytes(w.iniPath()), expected);
    }
    TestWindow w(folder());
    w.show();
    QCOMPARE(textsOf(linkedFields(w)), (QStringList{"600", "150", "47K", "1.2K", "1.2K", "10", "75"}));
    QCOMPARE((QStringList{w.txtFrom->text(), w.txtTo->text(), w.txtStep->text(), w.txtDiffPer->text(),
                          w.txtZPer->text(), w.txtMinRes->text(), w.txtMaxRes->text()}),
             (QStringList{"1", "40", "3", "7", "2", "100", "1M"}));
    QCOMPARE(w.curType(), 1);
    QVERIFY(w.optType[1]->isChecked());
    QVERIFY(w.optStep[1]->isChecked());
    QVERIFY(w.txtTargetDB->isVisible());
    QCOMPARE(w.txtTargetDB->text(), QStringLiteral("3, 6,10"));
    QCOMPARE(w.chkCopyZ->checkState(), Qt::PartiallyChecked);
    const Qt::CheckState boxes[] = {Qt::Checked, Qt::Unchecked, Qt::PartiallyChecked, Qt::Checked};
    const char *const lists[] = {"1.1K,2.7K", "", "33", "１K"};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(w.chkAddRes[i]->checkState(), boxes[i]);
        QCOMPARE(w.txtAddRes[i]->text(), QString::fromUtf8(lists[i]));
        QCOMPARE(w.txtAddRes[i]->isEnabled(), boxes[i] == Qt::Checked);
    }
    QCOMPARE(w.cboResisters->currentText(), QStringLiteral("E6"));
    QVERIFY(w.close());
    QCOMPARE(readBytes(w.iniPath()), expected);
}

// The tools menu's entry of that name.
QAction *toolsEntry(TestWindow &w, const char *name)
{
    for (QAction *top : w.menuBar()->actions()) {
        if (top->text() != QStringLiteral("ツール(&T)") || !top->menu())
            continue;
        for (QAction *entry : top->menu()->actions()) {
            if (entry->objectName() == QLatin1StringView(name))
                return entry;
        }
    }
    return nullptr;
}

void TestMainWindow::twoPartEntries()
{
    // The two entries of the tools menu: checkable, off at a first start,
    // which writes neither key; a close writes a key only when its entry was
    // changed, at the end of the section; the next start shows it; a
    // hand-kept file whose entries are not touched stays byte for byte.
    const QDir dir(folder());
    QByteArray firstStart;
    QByteArray closed;
    {
        TestWindow w(folder());
        firstStart = readBytes(w.iniPath());
        QVERIFY(w.close());
        closed = readBytes(w.iniPath());
    }
    QCOMPARE(firstStart, readBytes(QStringLiteral(OHMIX_TEST_DATA "/ui/firststart.ini")));
    QVERIFY(!closed.contains("COMBINE"));
    {
        TestWindow w(folder());
        QAction *series = toolsEntry(w, "actCombineSeries");
        QAction *parallel = toolsEntry(w, "actCombineParallel");
        QVERIFY(series && parallel);
        QCOMPARE(series->text(), QStringLiteral("候補に直列の２本組を加える(&S)"));
        QCOMPARE(parallel->text(), QStringLiteral("候補に並列の２本組を加える(&P)"));
        QVERIFY(series->isCheckable() && !series->isChecked() && !parallel->isChecked());
        // Locked for a job, as the fields are.
        w.LockInput();
        QVERIFY(!series->isEnabled() && !parallel->isEnabled());
        w.UnlockInput();
        QVERIFY(series->isEnabled());
        series->trigger();
        QVERIFY(series->isChecked());
        QVERIFY(w.close());
    }
    QByteArray expected = closed;
    expected.replace("USEADDRES4= 0\n", "USEADDRES4= 0\nCOMBINESERIES= 1\n");
    QVERIFY(expected != closed);
    QCOMPARE(readBytes(dir.filePath("Ohmix.ini")), expected);
    {
        TestWindow w(folder());
        QVERIFY(toolsEntry(w, "actCombineSeries")->isChecked());
        QVERIFY(!toolsEntry(w, "actCombineParallel")->isChecked());
        // On and off again: no change, nothing written.
        toolsEntry(w, "actCombineParallel")->trigger();
        toolsEntry(w, "actCombineParallel")->trigger();
        QVERIFY(w.close());
    }
    QCOMPARE(readBytes(dir.filePath("Ohmix.ini")), expected);
    {
        TestWindow w(folder());
        toolsEntry(w, "actCombineSeries")->trigger();
        QVERIFY(w.close());
    }
    expected.replace("COMBINESERIES= 1", "COMBINESERIES= 0");
    QCOMPARE(readBytes(dir.filePath("Ohmix.ini")), expected);

    // A hand-kept file: the round trip's start, closed untouched.
    QVERIFY(copyFile(QStringLiteral(OHMIX_TEST_DATA "/ui/roundtrip.ini"), dir.filePath("Ohmix.ini")));
    QVERIFY(dir.mkpath(QStringLiteral("DATA")));
    QVERIFY(copyFile(QStringLiteral(OHMIX_TEST_DATA "/ui/E6.txt"), dir.filePath("DATA/E6.txt")));
    {
        TestWindow w(folder());
        QVERIFY(w.close());
    }
    QCOMPARE(readBytes(dir.filePath("Ohmix.ini")), readBytes(QStringLiteral(OHMIX_TEST_DATA "/ui/roundtrip.ini")));
}

// The check box 平衡型: off at a first start, which writes no key; ticked,
// the picture and Calc take the balanced form (a 600 Ω 20 dB H: arms of
// 245.45 Ω in each line, 121.21 Ω between the lines); a close writes the
// key, the next start shows it ticked.
void TestMainWindow::balancedBox()
{
    const QDir dir(folder());
    QByteArray closed;
    {
        TestWindow w(folder());
        QCheckBox *box = w.findChild<QCheckBox *>(QStringLiteral("chkBalanced"));
        QVERIFY(box && !box->isChecked());
        QCOMPARE(box->text(), QStringLiteral("平衡型"));
        QTest::mouseClick(w.optType[2], Qt::LeftButton, {}, QPoint(4, w.optType[2]->height() / 2));
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        QVERIFY(box->isChecked());
        for (auto [field, text] : {std::pair{w.txtZin, "600"}, {w.txtR1, "245.454545454545"},
                                   {w.txtR2, "245.454545454545"}, {w.txtR3, "121.212121212121"}}) {
            field->clear();
            QTest::keyClicks(field, QString::fromLatin1(text));
        }
        QTest::mouseClick(w.btnCalc, Qt::LeftButton);
        QCOMPARE(w.lbldB->text(), QStringLiteral("-20"));
        QCOMPARE(w.lblZin->text(), QStringLiteral("599.999"));
        QVERIFY(w.close());
        closed = readBytes(w.iniPath());
    }
    QVERIFY(closed.contains("BALANCED= 1"));
    {
        TestWindow w(folder());
        QCheckBox *box = w.findChild<QCheckBox *>(QStringLiteral("chkBalanced"));
        QVERIFY(box->isChecked());
        QVERIFY(w.optType[2]->isChecked());
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
        QVERIFY(w.close());
    }
    QVERIFY(readBytes(dir.filePath("Ohmix.ini")).contains("BALANCED= 0"));
}

void TestMainWindow::twoPartAutoCalc()
{
    // The worked T example with series pairs: the report names the pairs'
    // kinds after the list and prints records of two parts.
    TestWindow &w = window();
    toolsEntry(w, "actCombineSeries")->trigger();
    clickOption(w.optType[2]);
    typeInto(w.txtZin, QStringLiteral("2K"));
    typeInto(w.txtR2, QStringLiteral("680"));
    typeInto(w.txtZtgt, QStringLiteral("2K"));
    typeInto(w.txtMinRes, QStringLiteral("560"));
    typeInto(w.txtMaxRes, QStringLiteral("3K"));
    clickOption(w.optStep[1]);
    typeInto(w.txtTargetDB, QStringLiteral("6,40"));
    w.answers = {Answer::Ok, Answer::No};
    QTest::mouseClick(w.btnAutoCalc, Qt::LeftButton);
    QCOMPARE(w.questions.size(), 2);
    QVERIFY2(w.lblMsg->text().startsWith(QStringLiteral("処理終了 (所要時間 ")), qPrintable(w.lblMsg->text()));
    QStringDecoder cp932("CP932");
    const QString report = cp932(readBytes(QDir(folder()).filePath("result.txt")));
    QVERIFY(report.contains(QStringLiteral("\r\n　　２本組の候補 [直列(+) ")));
    QVERIFY(report.contains(QStringLiteral(", 並列(//) 0]\r\n")));
    QVERIFY(report.contains(QRegularExpression(QStringLiteral("R1= *\\S+KΩ\\+\\d+Ω, R3="))) ||
            report.contains(QRegularExpression(QStringLiteral("R3= *\\S+Ω\\+\\S+Ω, Zin="))));
    QVERIFY(!w.inputsLocked());
    QVERIFY(toolsEntry(w, "actCombineSeries")->isEnabled());
}

void TestMainWindow::questionBoxButtons()
{
    TestWindow &w = window();
    QStringList seen;
    const auto inspect = [&seen](Qt::Key key) {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box) {
            seen << QStringLiteral("no box");
            return;
        }
        QStringList texts;
        for (QAbstractButton *b : box->buttons())
            texts << b->text();
        texts.sort();
        seen << box->windowTitle() << box->text() << texts.join(QLatin1Char('|')) << box->defaultButton()->text()
             << QString::number(int(box->icon()));
        QTest::keyClick(box, key);
    };

    QTimer::singleShot(0, &w, [&] { inspect(Qt::Key_Escape); });
    QCOMPARE(w.realAsk(QStringLiteral("自動計算の開始"), QStringLiteral("a\r\nb"), Buttons::OkCancel, Answer::Ok),
             Answer::Cancel);
    QCOMPARE(seen, (QStringList{"自動計算の開始", "a\nb", "OK|キャンセル", "OK", "0"}));

    seen.clear();
    QTimer::singleShot(0, &w, [&] { inspect(Qt::Key_Return); });
    QCOMPARE(w.realAsk(QStringLiteral("Information"), QStringLiteral("q"), Buttons::YesNo, Answer::No), Answer::No);
    QCOMPARE(seen, (QStringList{"Information", "q", "いいえ(&N)|はい(&Y)", "いいえ(&N)", "0"}));

    seen.clear();
    QTimer::singleShot(0, &w, [&] { inspect(Qt::Key_Return); });
    QCOMPARE(w.realAsk(QStringLiteral("Information"), QStringLiteral("q"), Buttons::YesNo, Answer::Yes), Answer::Yes);
    QCOMPARE(seen.value(3), QStringLiteral("はい(&Y)"));
}

void TestMainWindow::autoCalcCancelled()
{
    TestWindow &w = window();
    w.lblZin->setText(QStringLiteral("x"));
    w.answers = {Answer::Cancel};
    QTest::mouseClick(w.btnAutoCalc, Qt::LeftButton);
    QCOMPARE(w.questions.size(), 1);
    QCOMPARE(w.questions[0].title, QStringLiteral("自動計算の開始"));
    QCOMPARE(w.questions[0].text,
             QStringLiteral("出力Ｚ = 2K を目標値とした自動計算を行います。\r\n"
                            "result.txt というファイルで出力され、既にあった場合上書きされます。\r\n"
                            "開始しても良いですか？（かなり時間がかかります）"));
    QCOMPARE(w.questions[0].buttons, Buttons::OkCancel);
    QCOMPARE(w.questions[0].defaultAnswer, Answer::Ok);
    QVERIFY(w.lblZin->text().isEmpty());
    QVERIFY(!QFile::exists(QDir(folder()).filePath("result.txt")));
    QVERIFY(!w.inputsLocked());
}

void TestMainWindow::autoCalcWritesReport()
{
    TestWindow &w = window();
    // The T pad of the report's worked example: 39 lines.
    clickOption(w.optType[2]);
    typeInto(w.txtZin, QStringLiteral("2K"));
    typeInto(w.txtR2, QStringLiteral("680"));
    typeInto(w.txtZtgt, QStringLiteral("2K"));
    typeInto(w.txtDiffPer, QStringLiteral("10.9")); // written back as 10
    typeInto(w.txtZPer, QStringLiteral("5"));
    typeInto(w.txtMinRes, QStringLiteral("560"));
    typeInto(w.txtMaxRes, QStringLiteral("3K"));
    clickOption(w.optStep[1]);
    typeInto(w.txtTargetDB, QStringLiteral("6,40"));
    w.txtZout->setText(QStringLiteral("1K")); // Calc-time copy makes it 2K
    w.answers = {Answer::Ok, Answer::No};

    QTest::mouseClick(w.btnAutoCalc, Qt::LeftButton);

    QCOMPARE(w.txtZout->text(), QStringLiteral("2K"));
    QCOMPARE(w.txtDiffPer->text(), QStringLiteral("10"));
    QCOMPARE(w.questions.size(), 2);
    QCOMPARE(w.questions[1].title, QStringLiteral("Information"));
    QCOMPARE(w.questions[1].text,
             QStringLiteral("result.txt に 39 行のデータを出力しました。\r\nファイルを開きますか？"));
    QCOMPARE(w.questions[1].buttons, Buttons::YesNo);
    QCOMPARE(w.questions[1].defaultAnswer, Answer::Yes);

    QFile report(QDir(folder()).filePath("result.txt"));
    QVERIFY(report.open(QIODevice::ReadOnly));
    const QByteArray bytes = report.readAll();
    QCOMPARE(bytes.count("\r\n"), 39);
    QFile example(QStringLiteral(OHMIX_TEST_DATA "/report_example.txt"));
    QVERIFY(example.open(QIODevice::ReadOnly));
    QCOMPARE(bytes, example.readAll());

    QVERIFY2(w.lblMsg->text().startsWith(QStringLiteral("処理終了 (所要時間 ")), qPrintable(w.lblMsg->text()));
    QVERIFY(!w.inputsLocked());
    QVERIFY(!w.txtAddRes[0]->isEnabled());
    QVERIFY(!QApplication::overrideCursor());
    // The pair analysed last belongs to no pad the fields show: once the
    // job has ended its figures are gone, the message line stays.
    for (const QLabel *label : {w.lblZin, w.lblZout, w.lbldB, w.lblLevel})
        QVERIFY2(label->text().isEmpty(), qPrintable(label->objectName() + QStringLiteral(": ") + label->text()));
}

void TestMainWindow::autoCalcBreak()
{
    TestWindow &w = window();
    // The full default job: every E24 value from 10 ohms to 91 megohms
    // against 51 targets, far too long to wait for.
    w.answers = {Answer::Ok};
    bool sawLocked = false;
    bool closeRefused = true;
    QTimer breaker;
    breaker.setInterval(0);
    connect(&breaker, &QTimer::timeout, &w, [&] {
        if (!w.inputsLocked())
            return;
        sawLocked = true;
        closeRefused = closeRefused && !w.close();
        QTest::mouseClick(w.btnBreak, Qt::LeftButton);
    });
    breaker.start();
    QTest::mouseClick(w.btnAutoCalc, Qt::LeftButton);
    breaker.stop();

    QVERIFY(sawLocked);
    QVERIFY(closeRefused);
    QVERIFY(w.isVisible());
    QCOMPARE(w.lblMsg->text(), QStringLiteral("処理中断"));
    QCOMPARE(w.questions.size(), 1);
    QVERIFY(!QFile::exists(QDir(folder()).filePath("result.txt")));
    QVERIFY(!w.inputsLocked());
    QVERIFY(!QApplication::overrideCursor());

    // The break was cleared with the job: the next one runs to its report.
    w.answers = {Answer::Ok, Answer::No};
    typeInto(w.txtMinRes, QStringLiteral("1K"));
    typeInto(w.txtMaxRes, QStringLiteral("1.2K"));
    typeInto(w.txtTo, QStringLiteral("10"));
    QTest::mouseClick(w.btnAutoCalc, Qt::LeftButton);
    QVERIFY(QFile::exists(QDir(folder()).filePath("result.txt")));
    QCOMPARE(w.questions.size(), 3);
}

void TestMainWindow::sessionEndDuringSearch()
{
    TestWindow &w = window();
    QSignalSpy unloaded(&w, &frmMain::unloaded);
    const QString report = QDir(folder()).filePath("result.txt");
    QVERIFY(writeBytes(report, "an earlier report\r\n"));
    typeInto(w.txtR1, QStringLiteral("33K")); // a change the close must save
    // The full default job, far too long to wait for; the system ends the
    // program (SIGTERM) as soon as it runs.
    w.answers = {Answer::Ok};
    QTimer ender;
    ender.setInterval(0);
    connect(&ender, &QTimer::timeout, &w, [&] {
        if (w.inputsLocked())
            w.endSession();
    });
    ender.start();
    QTest::mouseClick(w.btnAutoCalc, Qt::LeftButton);
    ender.stop();

    // Stopped as Break stops it, then closed and saved.
    QCOMPARE(w.lblMsg->text(), QStringLiteral("処理中断"));
    QVERIFY(!w.inputsLocked());
    QVERIFY(!QApplication::overrideCursor());
    QCOMPARE(readBytes(report), QByteArray("an earlier report\r\n"));
    QTRY_COMPARE(unloaded.count(), 1);
    QVERIFY(!w.isVisible());
    QCOMPARE(GetIniString("setting", "R1", w.iniPath()), QStringLiteral("33K"));
}

void TestMainWindow::sessionEndAtLargeResultQuestion()
{
    TestWindow &w = window();
    QSignalSpy unloaded(&w, &frmMain::unloaded);
    const QString report = QDir(folder()).filePath("result.txt");
    QVERIFY(writeBytes(report, "an earlier report\r\n"));
    // Wide tolerances over 10 ohms to 10 kilohms: tens of thousands of
    // filings, so the large-result question comes.
    typeInto(w.txtMaxRes, QStringLiteral("10K"));
    typeInto(w.txtDiffPer, QStringLiteral("20"));
    typeInto(w.txtZPer, QStringLiteral("500"));
    w.answers = {Answer::Ok};
    // The signal comes while the question is open; the box closes as No
    // would, and still nothing is written.
    w.whileAsked = [&] { w.whileAsked = [&] { w.endSession(); }; };
    QTest::mouseClick(w.btnAutoCalc, Qt::LeftButton);

    QVERIFY2(w.questions.size() == 2, qPrintable(w.lblMsg->text()));
    QVERIFY(w.questions[1].text.startsWith(QStringLiteral("処理結果が10000行を超えています。")));
    QCOMPARE(w.lblMsg->text(), QStringLiteral("処理中断"));
    QCOMPARE(readBytes(report), QByteArray("an earlier report\r\n"));
    QVERIFY(!w.inputsLocked());
    QTRY_COMPARE(unloaded.count(), 1);
}

void TestMainWindow::settingsFileNotPlain()
{
#ifdef Q_OS_UNIX
    // A FIFO where the settings file should be: the start must not wait for
    // a writer, and nothing may be written in its place.
    const QString ini = QDir(folder()).filePath(QStringLiteral("Ohmix.ini"));
    QCOMPARE(::mkfifo(QFile::encodeName(ini).constData(), 0600), 0);
    TestWindow &w = window();
    QSignalSpy unloaded(&w, &frmMain::unloaded);
    QCOMPARE(w.lblMsg->text(),
             QStringLiteral("設定ファイルを読み込めませんでした: %1 (通常のファイルではありません)").arg(ini));
    // The values of a first start.
    QCOMPARE(textsOf(linkedFields(w)), (QStringList{"20K", "20K", "100K", "20K", "20K", "2K", "2K"}));
    QCOMPARE(w.txtMaxRes->text(), QStringLiteral("91M"));
    QCOMPARE(w.cboResisters->currentText(), kDefaultSeries);

    QVERIFY(w.close());
    QCOMPARE(unloaded.count(), 1);
    QCOMPARE(w.errors.size(), 1);
    QVERIFY2(w.errors[0].startsWith(QStringLiteral("ERROR|設定を保存できませんでした。")), qPrintable(w.errors[0]));
    const QFileInfo after(ini);
    QVERIFY(after.exists() && !after.isFile() && !after.isDir());
    QCOMPARE(QDir(folder()).entryList(QDir::Files | QDir::Hidden | QDir::System), QStringList{"Ohmix.ini"});
#else
    QSKIP("no FIFOs here");
#endif
}

QTEST_MAIN(TestMainWindow)
#include "tst_ui_mainwindow.moc"
