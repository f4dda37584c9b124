// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// Pictures of the English interface on an X server, kept as PNG files in
// screenshots/en/ of the build folder for a person to look at for texts cut
// off: the main window in each topology, in the direct-list mode and during
// a search, its menus, the dialog, the two tool windows and the message
// boxes. The checks here make sure each picture shows the English window
// it names.

#include "frmparam.h"
#include "search/searchcore.h"
#include "search/searchtexts.h"
#include "settings/language.h"
#include "ui/frmdetails.h"
#include "ui/frmmain.h"
#include "ui/frmunequal.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Finds a child at any depth by its object name and type. A name that is misspelt, or that belongs
// to a widget of another class, stops a debug build at the assert, with the name in the message.
template <class T> T *control(const QWidget *window, const QString &name)
{
    T *found = window->findChild<T *>(name);
    Q_ASSERT_X(found, "control", qPrintable(name));
    return found;
}

} // namespace

// Qt Test runs the private slots in the order they are declared, and all of them work on the one
// main window, so what a slot leaves set is what the next one starts from. A slot ending in _data
// supplies the rows for the slot of the same name. A new slot must put back any mode the later
// ones rely on.
class TestEnglishScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void topologies_data();
    void topologies();
    void directList();
    void searchRunning();
    void menus_data();
    void menus();
    void dialog();
    void toolWindows();
    void boxes_data();
    void boxes();
    void searchDone();
    void cleanupTestCase();

private:
    // Its path is handed to the main window. The folder goes when the test object is destroyed,
    // which is after cleanupTestCase has deleted the window.
    QTemporaryDir m_dir;
    QDir m_out;
    // Null until initTestCase builds it, so the delete in cleanupTestCase does no harm if the
    // setup stops earlier.
    frmMain *m_window = nullptr;
    bool save(QWidget *window, const QString &name);
    bool saveScreenArea(const QRect &area, const QString &name);
    void click(QAbstractButton *button);
};

void TestEnglishScreenshots::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // Another platform plugin, such as offscreen, fails here before any picture is taken.
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // The cd below moves only this QDir; the working directory of the process stays as it was.
    m_out = QDir(QDir::currentPath());
    QVERIFY(m_out.mkpath(QStringLiteral("screenshots/en")));
    QVERIFY(m_out.cd(QStringLiteral("screenshots/en")));
    // The translation is installed before the window is built, so that texts set during its
    // construction already come out in English. The title check below confirms it.
    QVERIFY(installTranslation(UiLanguage::English));
    m_window = new frmMain(m_dir.path());
    m_window->move(0, 0);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    QVERIFY(m_window->windowTitle().startsWith(QStringLiteral("Impedance Calculator ver")));
}

void TestEnglishScreenshots::cleanupTestCase()
{
    delete m_window;
    installTranslation(UiLanguage::Japanese);
}

// Handles pending events first, so that new texts and layouts are in the picture. The widget draws
// itself into the pixmap, so windows lying over it do not show, nor does the window manager's
// frame. Returns false if the grab is empty or the file cannot be written.
bool TestEnglishScreenshots::save(QWidget *window, const QString &name)
{
    QCoreApplication::processEvents();
    const QPixmap shot = window->grab();
    return !shot.isNull() && shot.save(m_out.filePath(name));
}

// Grabs from the screen itself, window id 0, because an open menu is a window of its own and would
// be missing from a grab of the main window. The area is in global coordinates. The wait gives the
// X server time to paint what has just opened.
bool TestEnglishScreenshots::saveScreenArea(const QRect &area, const QString &name)
{
    QCoreApplication::processEvents();
    QTest::qWait(100);
    const QPixmap shot =
        QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
    return !shot.isNull() && shot.save(m_out.filePath(name));
}

// A radio button reacts only on its indicator and label, so a click in the middle of a wide one
// can miss. This one lands near the left edge at half height: a button 20 pixels high is clicked
// at (6, 10).
void TestEnglishScreenshots::click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void TestEnglishScreenshots::topologies_data()
{
    // The type is both the number inside the radio button's name and the value curType() must
    // give: row T clicks optType(2) and expects 2.
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("file");
    QTest::newRow("L") << 0 << "frmMain-0-L.png";
    QTest::newRow("pi") << 1 << "frmMain-1-pi.png";
    QTest::newRow("T") << 2 << "frmMain-2-T.png";
    QTest::newRow("bridged-T") << 3 << "frmMain-3-bridgedT.png";
}

void TestEnglishScreenshots::topologies()
{
    QFETCH(int, type);
    QFETCH(QString, file);
    click(control<QRadioButton>(m_window, QStringLiteral("optType(%1)").arg(type)));
    QCOMPARE(m_window->curType(), type);
    QTest::mouseClick(control<QPushButton>(m_window, QStringLiteral("btnCalc")), Qt::LeftButton);
    // The picture is taken only once the calculation has put text in this label.
    QVERIFY(!control<QLabel>(m_window, QStringLiteral("lbldB"))->text().isEmpty());
    QVERIFY(save(m_window, file));
}

void TestEnglishScreenshots::directList()
{
    click(control<QRadioButton>(m_window, QStringLiteral("optStep(1)")));
    control<QLineEdit>(m_window, QStringLiteral("txtTargetDB"))->setText(QStringLiteral("6,12,20,40"));
    // The longest of the job's messages, as it shows them.
    auto *lblMsg = control<QLabel>(m_window, QStringLiteral("lblMsg"));
    // No search runs here. Counts of seven digits go straight into the label to show how much room
    // the text needs.
    QString progress = searchProgressText(1234567, 7654321, QStringLiteral("00:12:34"));
    lblMsg->setText(progress.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    QVERIFY(save(m_window, QStringLiteral("frmMain-direct-list.png")));
    lblMsg->setText(SearchTexts::kWritingProgress.text().arg(QStringLiteral("1234567"), QStringLiteral("00:12:34")));
    QVERIFY(save(m_window, QStringLiteral("frmMain-writing.png")));
    // Back to the first mode, since the searches in later slots use the same window.
    click(control<QRadioButton>(m_window, QStringLiteral("optStep(0)")));
}

void TestEnglishScreenshots::searchRunning()
{
    // The default search of the L pad, grabbed at a yield of the pair
    // loops, then broken off; its question answered OK.
    auto *lblMsg = control<QLabel>(m_window, QStringLiteral("lblMsg"));
    click(control<QRadioButton>(m_window, QStringLiteral("optType(0)")));
    bool grabbed = false;
    QTimer watcher;
    // At interval 0 the timer fires each time events are handled, both inside the question box and
    // at the yields of the search.
    watcher.setInterval(0);
    // The click on btnAutoCalc below returns only when the search is over, so the watcher has to
    // be running before it. The lambda uses locals by reference, which holds because they outlive
    // the watcher.
    connect(&watcher, &QTimer::timeout, m_window, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            box->buttons().first()->click(); // the program's own buttons: OK first
            return;
        }
        // Locked inputs alone are not enough: the message must already show the progress text, or
        // the picture would miss it.
        if (!m_window->inputsLocked() || !lblMsg->text().contains(QStringLiteral("combinations")))
            return;
        // More ticks may come before the search ends; the flag keeps them from replacing a good
        // picture.
        if (!grabbed)
            grabbed = save(m_window, QStringLiteral("frmMain-searching.png"));
        control<QPushButton>(m_window, QStringLiteral("btnBreak"))->click();
    });
    watcher.start();
    QTest::mouseClick(control<QPushButton>(m_window, QStringLiteral("btnAutoCalc")), Qt::LeftButton);
    watcher.stop();
    QVERIFY2(grabbed, qPrintable(lblMsg->text()));
    QCOMPARE(lblMsg->text(), QStringLiteral("Stopped"));
}

void TestEnglishScreenshots::menus_data()
{
    // An empty submenu means that only the top menu is opened.
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("submenu");
    QTest::addColumn<QString>("file");
    QTest::newRow("file") << "mnuFile"
                          << ""
                          << "menu-file.png";
    QTest::newRow("tools") << "mnuTools"
                           << "mnuLanguage"
                           << "menu-tools-language.png";
    QTest::newRow("help") << "mnuHelp"
                          << ""
                          << "menu-help.png";
}

void TestEnglishScreenshots::menus()
{
    QFETCH(QString, menu);
    QFETCH(QString, submenu);
    QFETCH(QString, file);
    auto *popup = control<QMenu>(m_window, menu);
    m_window->activateWindow();
    // Opens the menu without an event loop of its own, so the test goes on while it is showing.
    m_window->menuBar()->setActiveAction(popup->menuAction());
    QTRY_VERIFY(popup->isVisible());
    // The smallest rectangle holding both. A frame of 400 x 300 at (0, 0) and a menu of 200 x 350
    // at (10, 40) give 400 x 390.
    QRect area = m_window->frameGeometry().united(popup->geometry());
    if (!submenu.isEmpty()) {
        auto *sub = control<QMenu>(m_window, submenu);
        popup->setActiveAction(sub->menuAction());
        // The entry's rectangle is in the menu's own coordinates, so its top right corner is
        // mapped to the screen to open the submenu beside it.
        sub->popup(popup->mapToGlobal(popup->actionGeometry(sub->menuAction()).topRight()));
        QTRY_VERIFY(sub->isVisible());
        area = area.united(sub->geometry());
    }
    QVERIFY(saveScreenArea(area, file));
    // Leaves no menu open for the next row or slot.
    for (QMenu *open : m_window->findChildren<QMenu *>())
        open->close();
}

void TestEnglishScreenshots::dialog()
{
    auto *param = new frmParam(m_window->link());
    param->move(0, 0);
    param->show();
    QVERIFY(QTest::qWaitForWindowExposed(param));
    QCOMPARE(param->windowTitle(), QStringLiteral("Initial Parameters"));
    QVERIFY(save(param, QStringLiteral("frmParam.png")));
    // OK on an impedance out of range: the error box.
    control<QLineEdit>(param, QStringLiteral("txtZin"))->setText(QStringLiteral("0"));
    QString boxText;
    // Set before the click, which does not return while the error box is open. If no box is up
    // after 200 ms, boxText stays empty and the comparison below fails.
    QTimer::singleShot(200, param, [&] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            boxText = box->text();
            save(box, QStringLiteral("box-dialog-error.png"));
            box->accept();
        }
    });
    control<QPushButton>(param, QStringLiteral("OKButton"))->click();
    QCOMPARE(boxText, QStringLiteral("Enter an input Z from 1 to 100M"));
    param->hide();
}

void TestEnglishScreenshots::toolWindows()
{
    // This topology stays chosen for the slots that follow.
    click(control<QRadioButton>(m_window, QStringLiteral("optType(1)")));
    m_window->findChild<QAction *>(QStringLiteral("actDetails"))->trigger();
    auto *details = m_window->findChild<frmDetails *>();
    QVERIFY(details);
    QVERIFY(QTest::qWaitForWindowExposed(details));
    QCOMPARE(details->windowTitle(), QStringLiteral("Detailed Analysis"));
    control<QComboBox>(details, QStringLiteral("cboLevelUnit"))->setCurrentIndex(4);
    control<QLineEdit>(details, QStringLiteral("txtLevel"))->setText(QStringLiteral("100"));
    QVERIFY(save(details, QStringLiteral("frmDetails.png")));
    // Not a number, to picture the refusal; 1000 is put back afterwards.
    control<QLineEdit>(details, QStringLiteral("txtSamples"))->setText(QStringLiteral("x"));
    QVERIFY(save(details, QStringLiteral("frmDetails-refused.png")));
    control<QLineEdit>(details, QStringLiteral("txtSamples"))->setText(QStringLiteral("1000"));

    m_window->findChild<QAction *>(QStringLiteral("actUnequal"))->trigger();
    auto *unequal = m_window->findChild<frmUnequal *>();
    QVERIFY(unequal);
    QVERIFY(QTest::qWaitForWindowExposed(unequal));
    control<QLineEdit>(unequal, QStringLiteral("txtDesignZin"))->setText(QStringLiteral("600"));
    control<QLineEdit>(unequal, QStringLiteral("txtDesignZout"))->setText(QStringLiteral("50"));
    control<QLineEdit>(unequal, QStringLiteral("txtLoss"))->setText(QStringLiteral("20"));
    QVERIFY(save(unequal, QStringLiteral("frmUnequal.png")));
    // A resistive pad matching 600 to 50 ohms loses at least about 16.6 dB, so the 20 above can be
    // built and 10 cannot.
    control<QLineEdit>(unequal, QStringLiteral("txtLoss"))->setText(QStringLiteral("10"));
    QVERIFY(save(unequal, QStringLiteral("frmUnequal-refused.png")));
    details->close();
    unequal->close();
}

void TestEnglishScreenshots::boxes_data()
{
    QTest::addColumn<QString>("file");
    // The labels are compared exactly and in the order buttons() gives them.
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("search question") << "box-search-start.png" << QStringList{"OK", "Cancel"};
    QTest::newRow("about") << "box-about.png" << QStringList{"OK"};
}

void TestEnglishScreenshots::boxes()
{
    QFETCH(QString, file);
    QFETCH(QStringList, buttons);
    QStringList shown;
    QString text;
    // Started before the box opens, as both calls below return only after it is closed. With no
    // box at 300 ms the list stays empty and the comparison fails.
    QTimer::singleShot(300, m_window, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        text = box->text();
        for (QAbstractButton *button : box->buttons())
            shown << button->text();
        save(box, file);
        // Cancel in the question row means that no search starts here.
        box->buttons().last()->click(); // Cancel, or the one OK
    });
    if (file == u"box-about.png")
        m_window->showAbout();
    else
        QTest::mouseClick(control<QPushButton>(m_window, QStringLiteral("btnAutoCalc")), Qt::LeftButton);
    QCOMPARE(shown, buttons);
    QVERIFY2(!text.isEmpty(), "no box was shown");
    // The About box grants the licence.
    if (file == u"box-about.png")
        QVERIFY2(text.contains(QStringLiteral("GNU General Public License,\nversion 3 or any later version")),
                 qPrintable(text));
    QVERIFY(QFile::exists(m_out.filePath(file)));
}

void TestEnglishScreenshots::searchDone()
{
    // A short search to its end: OK to the question, then the offer to open
    // the report, grabbed and answered No.
    control<QLineEdit>(m_window, QStringLiteral("txtFrom"))->setText(QStringLiteral("6"));
    // Equal ends shrink the range to a single value, which keeps the search short.
    control<QLineEdit>(m_window, QStringLiteral("txtTo"))->setText(QStringLiteral("6"));
    QStringList questions;
    QTimer answerer;
    answerer.setInterval(50);
    // This timer repeats because two boxes come one after the other. The number of texts collected
    // tells them apart: 1 is the question at the start, 2 the offer at the end. A further box
    // would also be answered, and the count below would then fail.
    connect(&answerer, &QTimer::timeout, m_window, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        questions << box->text();
        if (questions.size() == 1) {
            box->buttons().first()->click(); // OK
        } else {
            save(box, QStringLiteral("box-search-done.png"));
            // No keeps the report from being opened.
            box->buttons().last()->click(); // No
        }
    });
    answerer.start();
    QTest::mouseClick(control<QPushButton>(m_window, QStringLiteral("btnAutoCalc")), Qt::LeftButton);
    answerer.stop();
    // Comes before questions[1] is read, since a failed comparison leaves the slot.
    QCOMPARE(questions.size(), 2);
    QVERIFY2(questions[1].endsWith(QStringLiteral(" lines of data written to result.txt.\nOpen the file?")),
             qPrintable(questions[1]));
    QVERIFY(save(m_window, QStringLiteral("frmMain-done.png")));
    QVERIFY(
        control<QLabel>(m_window, QStringLiteral("lblMsg"))->text().startsWith(QStringLiteral("Done (time taken ")));
}

// Supplies main() with a QApplication. The moc file is included below because the Q_OBJECT class
// is defined in this source file and not in a header.
QTEST_MAIN(TestEnglishScreenshots)
#include "tst_x11_english.moc"
