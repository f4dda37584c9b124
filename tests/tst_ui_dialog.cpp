// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The initial parameter dialog and the program's start and end, with the
// real windows: the dialog's checks, the hand-over to the main window and
// back, the first window, the refused closes and the single instance.

#include "testfiles.h"

#include "basmain.h"
#include "frmmain.h"
#include "frmparam.h"
#include "settings/inifile.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLockFile>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

namespace {

// The texts are compared whole with what the dialog shows, so a change of wording there must be
// made here too. In `checks_data` one of them names the check expected to fail first, and an empty
// string means that OK is accepted.
const QString kZinMessage = QStringLiteral(u"基本入力Ｚ値は 1～100M までの値を入力して下さい");
const QString kZoutMessage = QStringLiteral(u"基本出力Ｚ値は 1～100M までの値を入力して下さい");
const QString kGainMessage = QStringLiteral(u"初期ゲインは 0未満-120以上 の値を入力して下さい");

// The program as it stands after the start-up's loading steps, in a folder
// of its own. `ini`, when given, is the settings file found there.
struct Program
{
    // Declared before `windows` so that it is destroyed after them: members go in reverse order,
    // and the windows must be gone before their folder is removed.
    QTemporaryDir dir;
    ProgramWindows windows;

    // A null `ini` writes no file, which stands for a first start, while an empty but non-null one
    // would write an empty file. The file has to be in place before `loadWindows`, since the
    // windows take their values from it while loading.
    explicit Program(const QByteArray &ini = QByteArray())
    {
        if (!ini.isNull())
            writeBytes(iniPath(), ini);
        windows = loadWindows(dir.path());
    }
    // Must give the same file name that `loadWindows` uses in its folder, otherwise the prepared
    // settings would go unread.
    QString iniPath() const { return dir.filePath(QStringLiteral("Ohmix.ini")); }
    // Takes the value from the settings file and not from a window, so a test can tell what was
    // really saved from what is merely shown.
    QString setting(const char *key) const
    {
        return GetIniString(QStringLiteral("setting"), QString::fromLatin1(key), iniPath());
    }
    frmMain *main() const { return windows.main.get(); }
    frmParam *param() const { return windows.param; }
};

// A control of one of the windows, found by the name the window's design
// gives it. The dialog lives inside the main window and shares some names
// with it, so the control must also belong to that very window.
template <class T> T *control(const QWidget *window, const QString &name)
{
    // `findChildren` searches the whole tree, so from the main window it also returns the dialog's
    // controls. `window()` gives the nearest top-level window of a control, and comparing it tells
    // the two `txtZin` fields apart.
    for (T *found : window->findChildren<T *>(name)) {
        if (found->window() == window)
            return found;
    }
    // Ends the test program at once, so callers may use the result without a null check. A
    // misspelt or renamed control therefore stops the whole run, not just one test.
    qFatal("no control %s", qPrintable(name));
}

QLineEdit *field(const QWidget *window, const char *name)
{
    return control<QLineEdit>(window, QLatin1String(name));
}

QLabel *label(const QWidget *window, const char *name)
{
    return control<QLabel>(window, QLatin1String(name));
}

QPushButton *button(const QWidget *window, const char *name)
{
    return control<QPushButton>(window, QLatin1String(name));
}

// The index is the topology number used throughout: 0 is L, 1 pi, 2 T and 3 bridged-T. It is the
// number that `curType()` returns and the TYPE setting stores, and both windows name their buttons
// alike.
QRadioButton *option(const QWidget *window, int i)
{
    return control<QRadioButton>(window, QStringLiteral("optType(%1)").arg(i));
}

// What the user sees of the main window's design fields and topology.
QStringList mainState(const frmMain *m)
{
    QStringList state;
    for (const char *name : {"txtZin", "txtZout", "txtR1", "txtR2", "txtR3", "txtR4", "txtZtgt"})
        state << field(m, name)->text();
    state << QString::number(m->curType());
    for (int i = 0; i < 4; ++i)
        state << QString::number(int(option(m, i)->isChecked()));
    return state;
}

// A copy of what a box showed, taken while it was open, because the box may be gone by the time
// the click returns and the test looks at it.
struct SeenBox
{
    // Tells a real box from the default object that `clickAnsweringBox` returns when none opened.
    bool seen = false;
    QString title;
    QString text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool modal = false;
    QList<QMessageBox::StandardButton> buttons;
    bool buttonIcons = false; // a button shows a picture beside its text
};

// Clicks `button` and answers every message box it opens, OK where the box
// (or its like) where the box has it and No otherwise, reporting what the
// boxes showed.
QList<SeenBox> clickAnsweringBoxes(QAbstractButton *button)
{
    QList<SeenBox> boxes;
    // Remembers the last box answered so that a tick arriving while it is still closing does not
    // record it twice. A `QPointer` turns null when the box is destroyed, so a later box created
    // at the same address still counts as new.
    QPointer<QMessageBox> answered;
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&boxes, &answered] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // Ticks with no modal window, or with one that is not a message box, do nothing. Such a
        // window would stay open and keep the click waiting.
        if (!box || box == answered)
            return;
        // Set before any button is clicked, as the click may run events and bring on the next
        // tick.
        answered = box;
        SeenBox seen;
        seen.seen = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        seen.modal = box->isModal();
        for (QAbstractButton *b : box->buttons()) {
            seen.buttons.append(box->standardButton(b));
            // Stays true once one button has a picture, whatever the later buttons have.
            seen.buttonIcons = seen.buttonIcons || !b->icon().isNull();
        }
        boxes.append(seen);
        // By role, since a box may carry buttons of its own wording.
        QAbstractButton *accept = nullptr;
        QAbstractButton *no = nullptr;
        for (QAbstractButton *b : box->buttons()) {
            if (box->buttonRole(b) == QMessageBox::AcceptRole)
                accept = b;
            else if (box->buttonRole(b) == QMessageBox::NoRole)
                no = b;
        }
        // The accepting button wins over No, so a confirmation is agreed to and the action behind
        // it runs. A box with neither is rejected, so that the test does not hang.
        if (accept)
            accept->click();
        else if (no)
            no->click();
        else
            box->reject();
    });
    timer.start();
    QTest::mouseClick(button, Qt::LeftButton);
    // Reached only when the click has returned, that is, after the boxes that held it up were
    // answered. The lambda refers to locals of this function, so the timer must not outlive them.
    timer.stop();
    return boxes;
}

// The first box `button` opens, if any.
SeenBox clickAnsweringBox(QAbstractButton *button)
{
    const QList<SeenBox> boxes = clickAnsweringBoxes(button);
    return boxes.isEmpty() ? SeenBox() : boxes.first();
}

// Tries the lock through a second `QLockFile`, as another instance would. If the lock is free the
// probe takes it, and its destructor gives it back on return, so asking leaves the folder as it
// was.
bool lockHeldByAnother(const QString &folder)
{
    QLockFile probe(instanceLockPath(folder));
    return anotherInstanceRuns(probe);
}

} // namespace

// The tests share no state: each makes its own temporary folder and loads its own windows or locks
// there, so they can run singly or in another order. A slot ending in `_data` is not a test
// itself. It fills the table for the slot of the same name, which then runs once per row and
// fetches the columns by name and type.
class TestUiDialog : public QObject
{
    Q_OBJECT

private slots:
    void layout();
    void load_data();
    void load();
    void zinCopiesIntoZout();
    void optionSwitchesHiddenMainWindow();
    void checks_data();
    void checks();
    void okCarriesDesign_data();
    void okCarriesDesign();
    void okSavesFirstWindow();
    void okReportsUnsavedSettings();
    void returnFromMain();
    void firstWindow_data();
    void firstWindow();
    void nextStartRemembers();
    void dialogRefusesClose();
    void mainCloseRefusedWhileLocked();
    void quitOrderEndsWithDialogCalledBack();
    void minimisedAloneComesBack();
    void singleInstance();
    void staleLockTakenOver();
};

void TestUiDialog::layout()
{
    Program p;
    frmParam *d = p.param();
    // Qt derives text sizes from the screen's dots per inch, so the pixel values below hold at
    // this setting only.
    if (!qFuzzyCompare(d->screen()->logicalDotsPerInchX(), 96.0))
        QSKIP("places are checked at 96 dots per inch");

    QCOMPARE(d->windowTitle(), QStringLiteral(u"初期パラメータ入力"));
    // 15 twips per pixel: 2910 x 2415 twips.
    QCOMPARE(d->size(), QSize(194, 161));
    // Equal limits mean that the user cannot resize the dialog.
    QCOMPARE(d->minimumSize(), d->maximumSize());
    const Qt::WindowFlags flags = d->windowFlags();
    // Window types are overlapping bit patterns, not single flags: `testFlag(Qt::Tool)` would also
    // be true for a splash screen. Masking and comparing the whole type avoids that.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    QVERIFY(!flags.testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(!flags.testFlag(Qt::WindowSystemMenuHint));
    QCOMPARE(d->font().family(), QStringLiteral("IPAexGothic"));

    QCOMPARE(label(d, "Label5")->text(), QStringLiteral("Z-input"));
    QCOMPARE(label(d, "Label5")->pos(), QPoint(24, 8));
    QCOMPARE(field(d, "txtZin")->pos(), QPoint(16, 24));
    QCOMPARE(label(d, "Label6")->text(), QStringLiteral("Z-output"));
    QCOMPARE(label(d, "Label6")->pos(), QPoint(24, 48));
    QCOMPARE(field(d, "txtZout")->pos(), QPoint(16, 64));
    QCOMPARE(label(d, "Label9(2)")->text(), QStringLiteral(u"ゲイン(dB)"));
    QCOMPARE(label(d, "Label9(2)")->pos(), QPoint(16, 96));
    QCOMPARE(field(d, "txtGain")->pos(), QPoint(16, 112));
    QCOMPARE(control<QGroupBox>(d, "fraTypeSelect")->title(), QStringLiteral("ATT-TYPE"));
    QCOMPARE(control<QGroupBox>(d, "fraTypeSelect")->geometry(), QRect(96, 8, 81, 89));
    const QStringList captions{QStringLiteral(u"Ｌ型"), QStringLiteral(u"π型"), QStringLiteral(u"Ｔ型"),
                               QStringLiteral(u"BT型")};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(option(d, i)->text(), captions[i]);
        QCOMPARE(option(d, i)->parentWidget(), control<QGroupBox>(d, "fraTypeSelect"));
        // The rows are 16 pixels apart, so the tops are 16, 32, 48 and 64, measured inside the
        // group box and not from the dialog's corner.
        QCOMPARE(option(d, i)->pos(), QPoint(16, 16 + 16 * i));
    }
    QCOMPARE(button(d, "OKButton")->text(), QStringLiteral("OK"));
    QCOMPARE(button(d, "OKButton")->geometry(), QRect(96, 104, 81, 25));
    QCOMPARE(control<QCheckBox>(d, "chkInitWindow")->text(), QStringLiteral(u"起動時この画面を出す"));
    QCOMPARE(control<QCheckBox>(d, "chkInitWindow")->pos(), QPoint(16, 144));

    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    // Leaves a picture of the dialog beside the test program for a look by eye. Only the saving is
    // checked, not the picture.
    QVERIFY(d->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("frmParam.png"))));
}

// Each row is a settings file and what the dialog must show after loading it. Keys left out of a
// row show the defaults: 16 for the impedances, -6 for the gain and type 0.
void TestUiDialog::load_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("zin");
    QTest::addColumn<QString>("zout");
    QTest::addColumn<QString>("gain");
    QTest::addColumn<int>("type");

    // Without ZIN the stored ZOUT is ignored as well: the output shows 16, not 75.
    QTest::newRow("no ZIN: 16 in both fields") << QByteArray("[setting]\r\nZOUT=75\r\nGAIN=-20\r\n") << "16"
                                               << "16"
                                               << "-20" << 0;
    QTest::newRow("ZIN and ZOUT as stored") << QByteArray("[setting]\r\nZIN=600\r\nZOUT=75\r\n") << "600"
                                            << "75"
                                            << "-6" << 0;
    // The input's 600 must not remain in the output field, though a change of the input is
    // normally copied there. The missing ZOUT has its own default, 16.
    QTest::newRow("ZIN without ZOUT: 16 for the output") << QByteArray("[setting]\r\nZIN=600\r\n") << "600"
                                                         << "16"
                                                         << "-6" << 0;
    QTest::newRow("TYPE 2 selects the T pad") << QByteArray("[setting]\r\nTYPE=2\r\n") << "16"
                                              << "16"
                                              << "-6" << 2;
    // This row and the next fix the rounding between them. Rounding halves up would make 3 of 2.5,
    // and cutting off the fraction would make 1 of 1.5, while half to even gives 2 for both.
    QTest::newRow("TYPE 2.5 rounds half to even") << QByteArray("[setting]\r\nTYPE=2.5\r\n") << "16"
                                                  << "16"
                                                  << "-6" << 2;
    QTest::newRow("TYPE 1.5 rounds half to even") << QByteArray("[setting]\r\nTYPE=1.5\r\n") << "16"
                                                  << "16"
                                                  << "-6" << 2;
    // A number outside 0 to 3 has no option button. It falls back to 0 and is not moved to the
    // nearest valid type, which for 9 would be 3.
    QTest::newRow("hand-edited TYPE 9 selects L") << QByteArray("[setting]\r\nTYPE=9\r\n") << "16"
                                                  << "16"
                                                  << "-6" << 0;
    QTest::newRow("hand-edited TYPE -1 selects L") << QByteArray("[setting]\r\nTYPE=-1\r\n") << "16"
                                                   << "16"
                                                   << "-6" << 0;
}

void TestUiDialog::load()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, zin);
    QFETCH(QString, zout);
    QFETCH(QString, gain);
    QFETCH(int, type);

    Program p(ini);
    frmParam *d = p.param();
    QCOMPARE(field(d, "txtZin")->text(), zin);
    QCOMPARE(field(d, "txtZout")->text(), zout);
    QCOMPARE(field(d, "txtGain")->text(), gain);
    // Checks all four buttons, so a second one left ticked would fail as well.
    for (int i = 0; i < 4; ++i)
        QCOMPARE(option(d, i)->isChecked(), i == type);
    // The dialog's loading switches the (hidden) main window along.
    QCOMPARE(p.main()->curType(), type);
    QVERIFY(option(p.main(), type)->isChecked());
    QVERIFY(!p.main()->isVisible());
    QVERIFY(!d->isVisible());
}

// The copy goes one way, from input to output, and happens on every change of the input. It
// replaces whatever the output held, even a value typed there by hand.
void TestUiDialog::zinCopiesIntoZout()
{
    Program p;
    frmParam *d = p.param();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    field(d, "txtZin")->clear();
    QTest::keyClicks(field(d, "txtZin"), QStringLiteral("600"));
    QCOMPARE(field(d, "txtZout")->text(), QStringLiteral("600"));
    QTest::keyClicks(field(d, "txtZout"), QStringLiteral("1"));
    // Typing adds to the end because the copied text leaves the cursor there: 600 becomes 6001.
    // The input keeps 600.
    QCOMPARE(field(d, "txtZout")->text(), QStringLiteral("6001"));
    QCOMPARE(field(d, "txtZin")->text(), QStringLiteral("600"));
    QTest::keyClicks(field(d, "txtZin"), QStringLiteral("0"));
    // One more key in the input makes it 6000, and the copy wipes out the 6001 typed into the
    // output.
    QCOMPARE(field(d, "txtZout")->text(), QStringLiteral("6000"));
}

void TestUiDialog::optionSwitchesHiddenMainWindow()
{
    Program p;
    frmParam *d = p.param();
    frmMain *m = p.main();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    // The dialog starts on type 0, so this order makes each click a real change, including the
    // last one back to 0.
    for (int i : {1, 3, 2, 0}) {
        QTest::mouseClick(option(d, i), Qt::LeftButton);
        QVERIFY(option(d, i)->isChecked());
        QCOMPARE(m->curType(), i);
        QVERIFY(option(m, i)->isChecked());
    }
    QVERIFY(!m->isVisible());
}

// Besides the limits, the rows fix the order of the checks: input, output, then gain, with only
// the first failure reported. To show this, some rows hold several bad values and expect the
// message of the earliest.
void TestUiDialog::checks_data()
{
    QTest::addColumn<QString>("zin");
    QTest::addColumn<QString>("zout");
    QTest::addColumn<QString>("gain");
    QTest::addColumn<QString>("message"); // empty: OK goes through

    QTest::newRow("100M is the highest impedance") << "100M"
                                                   << "16"
                                                   << "-6" << QString();
    // The suffix M stands for a million, so this is 100,100,000 against a limit of 100,000,000.
    // The limit itself is still accepted, as the row above shows.
    QTest::newRow("100.1M is above it") << "100.1M"
                                        << "16"
                                        << "-6" << kZinMessage;
    QTest::newRow("0.5 is below 1") << "0.5"
                                    << "16"
                                    << "-6" << kZinMessage;
    QTest::newRow("1 is the lowest impedance") << "1"
                                               << "16"
                                               << "-6" << QString();
    // The sign is dropped for the check only. The main window must receive the text as typed,
    // `-16`.
    QTest::newRow("-16 reads as 16 ohms") << "-16"
                                          << "16"
                                          << "-6" << QString();
    QTest::newRow("empty input impedance") << ""
                                           << "16"
                                           << "-6" << kZinMessage;
    QTest::newRow("unreadable input impedance abc") << "abc"
                                                    << "16"
                                                    << "-6" << kZinMessage;
    QTest::newRow("unreadable input impedance 20R") << "20R"
                                                    << "16"
                                                    << "-6" << kZinMessage;
    QTest::newRow("input checked before output") << "abc"
                                                 << "abc"
                                                 << "3" << kZinMessage;
    QTest::newRow("output impedance above 100M") << "600"
                                                 << "100.1M"
                                                 << "-6" << kZoutMessage;
    QTest::newRow("output impedance below 1") << "600"
                                              << "0.5"
                                              << "-6" << kZoutMessage;
    QTest::newRow("empty output impedance") << "600"
                                            << ""
                                            << "-6" << kZoutMessage;
    QTest::newRow("unreadable output impedance") << "600"
                                                 << "x"
                                                 << "-6" << kZoutMessage;
    QTest::newRow("output checked before gain") << "600"
                                                << "x"
                                                << "0" << kZoutMessage;
    QTest::newRow("gain 0") << "600"
                            << "600"
                            << "0" << kGainMessage;
    QTest::newRow("positive gain") << "600"
                                   << "600"
                                   << "3" << kGainMessage;
    // An empty gain is no separate error: it counts as 0, and 0 is outside the range because the
    // gain must be below it.
    QTest::newRow("empty gain reads as 0") << "600"
                                           << "600"
                                           << "" << kGainMessage;
    QTest::newRow("-120 is the lowest gain") << "600"
                                             << "600"
                                             << "-120" << QString();
    QTest::newRow("-120.5 is below it") << "600"
                                        << "600"
                                        << "-120.5" << kGainMessage;
    // The text after the number is ignored for a gain, unlike the impedance `20R` above, which is
    // refused. The setting keeps the text as typed, `-6dB`.
    QTest::newRow("-6dB reads as -6") << "600"
                                      << "600"
                                      << "-6dB" << QString();
    // The value is below 0 and so within the stated range, yet 10^(-1e-16/20) differs from 1 by
    // about 1e-17, less than a double can hold just below 1. K becomes exactly 1, and a divisor
    // such as 1−K becomes 0.
    QTest::newRow("gain so close to 0 the design would divide by 0") << "600"
                                                                     << "600"
                                                                     << "-1e-16" << kGainMessage;
}

void TestUiDialog::checks()
{
    QFETCH(QString, zin);
    QFETCH(QString, zout);
    QFETCH(QString, gain);
    QFETCH(QString, message);

    Program p;
    frmParam *d = p.param();
    frmMain *m = p.main();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    // The input has to be set first, because setting it also overwrites the output. In the other
    // order the rows with a bad output would lose it before OK is clicked.
    field(d, "txtZin")->setText(zin);
    field(d, "txtZout")->setText(zout);
    field(d, "txtGain")->setText(gain);
    const QStringList mainBefore = mainState(m);
    const QByteArray iniBefore = readBytes(p.iniPath());
    // Guards the comparison further down: if the file could not be read at either time, two empty
    // results would count as unchanged.
    QVERIFY(!iniBefore.isEmpty());

    const SeenBox box = clickAnsweringBox(button(d, "OKButton"));

    // An accepted OK carries the impedances over as typed, saves the gain and swaps the windows.
    // The rest of the function is for refused input only.
    if (message.isEmpty()) {
        QVERIFY2(!box.seen, qPrintable(box.text));
        QCOMPARE(field(m, "txtZin")->text(), zin);
        QCOMPARE(field(m, "txtZout")->text(), zout);
        QCOMPARE(p.setting("GAIN"), gain);
        QVERIFY(m->isVisible());
        QVERIFY(!d->isVisible());
        return;
    }
    QVERIFY(box.seen);
    QCOMPARE(box.text, message);
    QCOMPARE(box.title, QStringLiteral("ERROR"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QVERIFY(box.modal);
    QCOMPARE(box.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    QVERIFY(!box.buttonIcons); // a plain OK, as in the main window's boxes
    // Nothing changed: not the main window, not the file, not the dialog.
    QCOMPARE(mainState(m), mainBefore);
    QCOMPARE(readBytes(p.iniPath()), iniBefore);
    QCOMPARE(field(d, "txtZin")->text(), zin);
    QCOMPARE(field(d, "txtZout")->text(), zout);
    QCOMPARE(field(d, "txtGain")->text(), gain);
    QVERIFY(d->isVisible());
    QVERIFY(!m->isVisible());
}

// Every row enters 600, 75 and -20, so only the topology and the balanced box differ. The
// resistors follow from the input's 600 alone, and the 75 is merely carried over, except in the
// bridged-T.
void TestUiDialog::okCarriesDesign_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("r1");
    QTest::addColumn<QString>("r2");
    QTest::addColumn<QString>("r3"); // null: left as it was
    QTest::addColumn<QString>("r4");
    QTest::addColumn<QString>("zin");
    QTest::addColumn<QString>("zout");
    QTest::addColumn<bool>("balanced"); // the main window's balanced box ticked

    // Z "600", G "-20": K = 0.1, N = 10.
    QTest::newRow("L") << 0 << QStringLiteral(u"540Ω") << QStringLiteral(u"66.6666666666667Ω") << QString() << QString()
                       << "600"
                       << "75" << false;
    // The series arm is 600·(N²−1)/(2N) = 600·99/20 = 2970, shown as 2.97K. Both shunts are
    // 600·(N+1)/(N−1) = 600·11/9 = 733.33.
    QTest::newRow("pi") << 1 << QStringLiteral(u"2.97KΩ") << QStringLiteral(u"733.333333333333Ω")
                        << QStringLiteral(u"733.333333333333Ω") << QString() << "600"
                        << "75" << false;
    // Both series arms are 600·(N−1)/(N+1) = 600·9/11 = 490.91, and the shunt R3 is 2·600·N/(N²−1)
    // = 12000/99 = 121.21. The balanced row below halves the arms and leaves the shunt alone.
    QTest::newRow("T") << 2 << QStringLiteral(u"490.909090909091Ω") << QStringLiteral(u"490.909090909091Ω")
                       << QStringLiteral(u"121.212121212121Ω") << QString() << "600"
                       << "75" << false;
    // Each arm Z(K−1)/(2(K+1)) in each line, the shunt 2ZK/(K²−1) between.
    QTest::newRow("H, the balanced box ticked")
        << 2 << QStringLiteral(u"245.454545454545Ω") << QStringLiteral(u"245.454545454545Ω")
        << QStringLiteral(u"121.212121212121Ω") << QString() << "600"
        << "75" << true;
    // The bridged-T's links carry R2 into both impedance fields.
    QTest::newRow("bridged-T") << 3 << QStringLiteral(u"5.4KΩ") << QStringLiteral(u"600Ω") << QStringLiteral(u"600Ω")
                               << QStringLiteral(u"66.6666666666667Ω") << QStringLiteral(u"600Ω")
                               << QStringLiteral(u"600Ω") << false;
}

void TestUiDialog::okCarriesDesign()
{
    QFETCH(int, type);
    QFETCH(QString, r1);
    QFETCH(QString, r2);
    QFETCH(QString, r3);
    QFETCH(QString, r4);
    QFETCH(QString, zin);
    QFETCH(QString, zout);
    QFETCH(bool, balanced);

    Program p;
    frmParam *d = p.param();
    frmMain *m = p.main();
    // Ticked before OK, as the box belongs to the main window and the design made on OK depends on
    // it. The dialog must leave it as it finds it.
    m->findChild<QCheckBox *>(QStringLiteral("chkBalanced"))->setChecked(balanced);
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QTest::mouseClick(option(d, type), Qt::LeftButton);
    // Input before output, since the input's copy would otherwise replace the 75.
    field(d, "txtZin")->setText(QStringLiteral("600"));
    field(d, "txtZout")->setText(QStringLiteral("75"));
    field(d, "txtGain")->setText(QStringLiteral("-20"));
    // A null expectation means that the field is not written at all, so its earlier text is kept
    // here for comparison. An empty string would instead demand a cleared field.
    const QString r3Before = field(m, "txtR3")->text();
    const QString r4Before = field(m, "txtR4")->text();

    const SeenBox box = clickAnsweringBox(button(d, "OKButton"));
    QVERIFY2(!box.seen, qPrintable(box.text));

    QCOMPARE(m->curType(), type);
    QVERIFY(option(m, type)->isChecked());
    QCOMPARE(field(m, "txtR1")->text(), r1);
    QCOMPARE(field(m, "txtR2")->text(), r2);
    QCOMPARE(field(m, "txtR3")->text(), r3.isNull() ? r3Before : r3);
    QCOMPARE(field(m, "txtR4")->text(), r4.isNull() ? r4Before : r4);
    QCOMPARE(field(m, "txtZin")->text(), zin);
    QCOMPARE(field(m, "txtZout")->text(), zout);
    QCOMPARE(m->findChild<QCheckBox *>(QStringLiteral("chkBalanced"))->isChecked(), balanced);

    QCOMPARE(p.setting("GAIN"), QStringLiteral("-20"));
    QCOMPARE(p.setting("FIRSTWIN"), QStringLiteral("0"));
    QVERIFY(m->isVisible());
    QVERIFY(!m->inputsLocked());
    QVERIFY(!d->isVisible());
    QVERIFY(!d->isTopMost());
}

void TestUiDialog::okSavesFirstWindow()
{
    Program p;
    frmParam *d = p.param();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QVERIFY(!control<QCheckBox>(d, "chkInitWindow")->isChecked());
    QTest::mouseClick(control<QCheckBox>(d, "chkInitWindow"), Qt::LeftButton);
    QVERIFY(control<QCheckBox>(d, "chkInitWindow")->isChecked());
    // Ticking the box alone does not touch the file: the stored choice is still the main window.
    // Only OK saves it, as the next lines show.
    QVERIFY(mainWindowFirst(SettingsStore(p.iniPath())));

    QVERIFY(!clickAnsweringBox(button(d, "OKButton")).seen);
    QCOMPARE(p.setting("FIRSTWIN"), QStringLiteral("1"));
    QVERIFY(!mainWindowFirst(SettingsStore(p.iniPath())));
}

void TestUiDialog::okReportsUnsavedSettings()
{
    // A settings file that cannot be written (here a folder in its place).
    QTemporaryDir dir;
    // A folder of that name makes writing fail even for a user whose rights would let them write
    // to a read-only file.
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("Ohmix.ini")));
    ProgramWindows windows = loadWindows(dir.path());
    frmParam *d = windows.param;
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    field(d, "txtZin")->setText(QStringLiteral("600"));
    field(d, "txtGain")->setText(QStringLiteral("-20"));

    const SeenBox box = clickAnsweringBox(button(d, "OKButton"));
    QVERIFY(box.seen);
    QCOMPARE(box.title, QStringLiteral("ERROR"));
    QVERIFY2(box.text.contains(windows.main->iniPath()), qPrintable(box.text));
    // The path is to be named once, not repeated for each value that could not be saved.
    QCOMPARE(box.text.count(windows.main->iniPath()), 1);
    // The design was carried over all the same.
    QCOMPARE(field(windows.main.get(), "txtR1")->text(), QStringLiteral(u"540Ω"));
    QVERIFY(windows.main->isVisible());
    QVERIFY(!d->isVisible());
}

void TestUiDialog::returnFromMain()
{
    Program p;
    frmParam *d = p.param();
    frmMain *m = p.main();
    showFirstWindow(p.windows);
    QVERIFY(QTest::qWaitForWindowExposed(m));
    QVERIFY(!d->isVisible());
    // Set in the dialog only and not in the file. If going back reloaded the settings, this value
    // would be lost.
    field(d, "txtGain")->setText(QStringLiteral("-10"));

    // Two different values, because the dialog copies its input into its output: if the hand-over
    // set the output first, the dialog would show 300 in both fields.
    field(m, "txtZin")->setText(QStringLiteral("300"));
    field(m, "txtZout")->setText(QStringLiteral("50"));
    QTest::mouseClick(button(m, "btnFirst"), Qt::LeftButton);

    QCOMPARE(field(d, "txtZin")->text(), QStringLiteral("300"));
    QCOMPARE(field(d, "txtZout")->text(), QStringLiteral("50"));
    QCOMPARE(field(d, "txtGain")->text(), QStringLiteral("-10")); // shown again, not loaded again
    QVERIFY(m->inputsLocked());
    QVERIFY(!m->isVisible());
    QVERIFY(d->isVisible());
    QVERIFY(d->isTopMost());
    // `isTopMost` is the dialog's own account. The flag on the window handle shows that it also
    // reached the native window, and it is checked again after OK, when it must be gone.
    QVERIFY(d->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(QTest::qWaitForWindowActive(d));
    // Shown for the first time: centred on the main window it replaces.
    QVERIFY((d->frameGeometry().center() - m->frameGeometry().center()).manhattanLength() <= 2);

    // Waiting for the dialog, the main window refuses to close.
    QSignalSpy unloaded(m, &frmMain::unloaded);
    // `close()` returns false when the window refuses. The signal must not be sent either, as it
    // belongs to a close that really happens.
    QVERIFY(!m->close());
    QCOMPARE(unloaded.count(), 0);

    QVERIFY(!clickAnsweringBox(button(d, "OKButton")).seen);
    QVERIFY(m->isVisible());
    QVERIFY(!m->inputsLocked());
    QVERIFY(button(m, "btnExit")->isEnabled());
    QVERIFY(!d->isVisible());
    QVERIFY(!d->isTopMost());
    QVERIFY(!d->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(field(m, "txtZin")->text(), QStringLiteral("300"));
    QCOMPARE(field(m, "txtZout")->text(), QStringLiteral("50"));
    QCOMPARE(p.setting("GAIN"), QStringLiteral("-10"));
}

void TestUiDialog::firstWindow_data()
{
    QTest::addColumn<QByteArray>("ini"); // null: no settings file yet
    QTest::addColumn<bool>("dialogFirst");
    // In the setting 1 means ticked and 2 greyed, while Qt's own values are the other way round, 1
    // for partly checked and 2 for checked. The number must therefore be translated, not cast.
    QTest::addColumn<Qt::CheckState>("initWindow");

    QTest::newRow("first start: main window") << QByteArray() << false << Qt::Unchecked;
    QTest::newRow("FIRSTWIN 0: main window") << QByteArray("[setting]\r\nFIRSTWIN=0\r\n") << false << Qt::Unchecked;
    QTest::newRow("FIRSTWIN 1: dialog") << QByteArray("[setting]\r\nFIRSTWIN=1\r\n") << true << Qt::Checked;
    QTest::newRow("FIRSTWIN 2: dialog, box greyed")
        << QByteArray("[setting]\r\nFIRSTWIN=2\r\n") << true << Qt::PartiallyChecked;
    // Two readings of one value: the choice of window asks whether it is exactly 0, which 0.4 is
    // not, while the check box takes it rounded, giving 0 and no tick.
    QTest::newRow("FIRSTWIN 0.4 is not exactly 0")
        << QByteArray("[setting]\r\nFIRSTWIN=0.4\r\n") << true << Qt::Unchecked;
    QTest::newRow("hand-edited FIRSTWIN 7 reads as 1")
        << QByteArray("[setting]\r\nFIRSTWIN=7\r\n") << true << Qt::Checked;
    QTest::newRow("hand-edited FIRSTWIN -1 reads as 1")
        << QByteArray("[setting]\r\nFIRSTWIN=-1\r\n") << true << Qt::Checked;
    QTest::newRow("FIRSTWIN without a number reads as 0")
        << QByteArray("[setting]\r\nFIRSTWIN=abc\r\n") << false << Qt::Unchecked;
}

void TestUiDialog::firstWindow()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, dialogFirst);
    QFETCH(Qt::CheckState, initWindow);

    Program p(ini);
    // Holds for the row without a file too: loading must leave a settings file behind.
    QVERIFY(QFile::exists(p.iniPath()));
    QCOMPARE(control<QCheckBox>(p.param(), "chkInitWindow")->checkState(), initWindow);
    showFirstWindow(p.windows);
    QCOMPARE(p.param()->isVisible(), dialogFirst);
    QCOMPARE(p.main()->isVisible(), !dialogFirst);
    // The inputs are free even when the dialog comes first. They are locked when the dialog is
    // called back from a main window already in use, as `returnFromMain` shows.
    QVERIFY(!p.main()->inputsLocked());
    if (dialogFirst) {
        // Top-most from its first activation on.
        QVERIFY(QTest::qWaitForWindowActive(p.param()));
        QVERIFY(p.param()->isTopMost());
        QVERIFY(p.param()->windowHandle()->flags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(p.param()->isVisible());
    }
}

void TestUiDialog::nextStartRemembers()
{
    // First start: main window, back to the dialog, a T pad designed,
    // analysed and searched around, Exit.
    Program p;
    showFirstWindow(p.windows);
    QVERIFY(QTest::qWaitForWindowExposed(p.main()));
    QTest::mouseClick(button(p.main(), "btnFirst"), Qt::LeftButton);
    frmParam *d = p.param();
    QVERIFY(d->isVisible());
    // Sets the output to 600 as well through the copy, which is why the second start expects 600
    // there.
    field(d, "txtZin")->setText(QStringLiteral("600"));
    field(d, "txtGain")->setText(QStringLiteral("-20"));
    QTest::mouseClick(option(d, 2), Qt::LeftButton);
    QTest::mouseClick(control<QCheckBox>(d, "chkInitWindow"), Qt::LeftButton);
    QVERIFY(!clickAnsweringBox(button(d, "OKButton")).seen);
    QTest::mouseClick(button(p.main(), "btnCalc"), Qt::LeftButton);
    QVERIFY(!label(p.main(), "lblZin")->text().isEmpty());
    QVERIFY(label(p.main(), "lblMsg")->text().isEmpty());
    // All boxes must be answered, not only the first: the confirmation lets the search start, and
    // any later box would otherwise hold up the click.
    const QList<SeenBox> searchBoxes = clickAnsweringBoxes(button(p.main(), "btnAutoCalc"));
    QVERIFY(!searchBoxes.isEmpty()); // at least the confirmation
    QVERIFY(QFile::exists(p.dir.filePath(QStringLiteral("result.txt"))));
    QVERIFY(!p.main()->inputsLocked());
    QTest::mouseClick(button(p.main(), "btnExit"), Qt::LeftButton);
    QVERIFY(!p.main()->isVisible());
    QVERIFY(!d->isVisible());

    // Next start in the same folder: the dialog first, everything as left.
    p.windows = ProgramWindows();
    p.windows = loadWindows(p.dir.path());
    showFirstWindow(p.windows);
    // The earlier pointer belonged to the windows just dropped, so it has to be fetched anew.
    d = p.param();
    QVERIFY(d->isVisible());
    QVERIFY(!p.main()->isVisible());
    QCOMPARE(field(d, "txtZin")->text(), QStringLiteral("600"));
    QCOMPARE(field(d, "txtZout")->text(), QStringLiteral("600"));
    QCOMPARE(field(d, "txtGain")->text(), QStringLiteral("-20"));
    QVERIFY(option(d, 2)->isChecked());
    QVERIFY(control<QCheckBox>(d, "chkInitWindow")->isChecked());
    QCOMPARE(p.main()->curType(), 2);
    QCOMPARE(field(p.main(), "txtR1")->text(), QStringLiteral(u"490.909090909091Ω"));
    QCOMPARE(field(p.main(), "txtR3")->text(), QStringLiteral(u"121.212121212121Ω"));
}

void TestUiDialog::dialogRefusesClose()
{
    Program p;
    frmParam *d = p.param();
    d->show();
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QVERIFY(!d->close());
    QVERIFY(d->isVisible());
    // Escape is tried separately because it normally dismisses a dialog without going through the
    // close button.
    QTest::keyClick(d, Qt::Key_Escape);
    QVERIFY(d->isVisible());
    // Only the end of the program closes it.
    d->unload();
    QVERIFY(!d->isVisible());
}

void TestUiDialog::mainCloseRefusedWhileLocked()
{
    Program p;
    frmMain *m = p.main();
    showFirstWindow(p.windows);
    QVERIFY(QTest::qWaitForWindowExposed(m));
    QSignalSpy unloaded(m, &frmMain::unloaded);

    m->LockInput();
    QVERIFY(!m->close());
    QVERIFY(m->isVisible());
    QCOMPARE(unloaded.count(), 0);

    m->UnlockInput();
    // Changed after unlocking and not stored by any other step, so finding 33K in the file shows
    // that Exit saved the main window's fields.
    field(m, "txtR1")->setText(QStringLiteral("33K"));
    QTest::mouseClick(button(m, "btnExit"), Qt::LeftButton);
    QVERIFY(!m->isVisible());
    QCOMPARE(unloaded.count(), 1);
    QCOMPARE(p.setting("R1"), QStringLiteral("33K"));
    QVERIFY(!p.param()->isVisible());
}

void TestUiDialog::quitOrderEndsWithDialogCalledBack()
{
    // The desktop session's order to quit, with the dialog called back in
    // front and the main window's inputs locked: the program must still end
    // and keep the settings, as the system kills it a few seconds later.
    Program p("[setting]\r\nFIRSTWIN=1\r\nR1=47K\r\n");
    frmMain *m = p.main();
    frmParam *d = p.param();
    // Has to come before the quit event, as it ties the session's end to these windows. The other
    // tests do without it.
    connectSessionEnd(p.windows);
    showFirstWindow(p.windows);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QSignalSpy unloaded(m, &frmMain::unloaded);

    m->LockInput();
    QVERIFY(!m->close()); // the user's close still waits for the dialog
    QCOMPARE(unloaded.count(), 0);
    QEvent quit(QEvent::Quit);
    // `sendEvent` delivers the event before it returns, so the results can be checked straight
    // away. The end must come through although the inputs are still locked, the state in which
    // `close()` was refused just above.
    QCoreApplication::sendEvent(qApp, &quit);
    QCOMPARE(unloaded.count(), 1);
    QVERIFY(!d->isVisible());
    QCOMPARE(p.setting("R1"), QStringLiteral("47K"));
    QCOMPARE(p.setting("TYPE"), QStringLiteral("0"));
}

void TestUiDialog::minimisedAloneComesBack()
{
    // Some window managers draw a minimise button the dialog never asked
    // for. With the main window hidden, a minimised dialog would leave no
    // window and no task-bar entry: it comes back.
    Program p("[setting]\r\nFIRSTWIN=1\r\n");
    frmParam *d = p.param();
    showFirstWindow(p.windows);
    QVERIFY(QTest::qWaitForWindowExposed(d));
    QVERIFY(!p.main()->isVisible());
    d->showMinimized();
    // The dialog comes back through later events, not within `showMinimized`, so the check is
    // repeated until it holds or times out.
    QTRY_VERIFY(!d->isMinimized());
    QVERIFY(d->isVisible());

    // Beside a visible main window it may stay minimised.
    p.main()->show();
    d->showMinimized();
    // Gives a wrongly triggered return time to happen. Checked at once, the dialog would still be
    // minimised in either case.
    QTest::qWait(50);
    QVERIFY(d->isMinimized());
}

void TestUiDialog::singleInstance()
{
    QTemporaryDir a;
    QTemporaryDir b;
    QVERIFY(instanceLockPath(a.path()) != instanceLockPath(b.path()));
    // Two spellings of one folder must give one lock. Otherwise a program started through the
    // other spelling would not notice the first.
    QCOMPARE(instanceLockPath(a.path() + QStringLiteral("/.")), instanceLockPath(a.path()));

    QLockFile first(instanceLockPath(a.path()));
    // Asking also takes the lock when it is free, so from here on `first` plays the running
    // instance until `unlock()`. Folder `b` stays free meanwhile, as the lock counts per folder.
    QVERIFY(!anotherInstanceRuns(first));
    QVERIFY(lockHeldByAnother(a.path()));
    QVERIFY(!lockHeldByAnother(b.path()));
    first.unlock();
    QVERIFY(!lockHeldByAnother(a.path()));
}

void TestUiDialog::staleLockTakenOver()
{
    QTemporaryDir folder;
    const QString path = instanceLockPath(folder.path());
    // The lock of an instance that crashed: its process no longer exists.
    const QByteArray stale = "999999999\nohmix\n" + QSysInfo::machineHostName().toUtf8() + "\n";
    QVERIFY(writeBytes(path, stale));
    QLockFile lock(path);
    QVERIFY(!anotherInstanceRuns(lock));
    // Reporting no other instance is not enough: the lock must now be held, so that a further
    // start is turned away.
    QVERIFY(lock.isLocked());
}

// Supplies `main` with the `QApplication` that the windows need and runs the slots in the order
// they are declared. The `.moc` include below is needed because the `Q_OBJECT` class is defined in
// a source file, not a header.
QTEST_MAIN(TestUiDialog)
#include "tst_ui_dialog.moc"
