// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The step attenuator window, driven as a user drives it: the fields typed,
// Design clicked, the tables read as shown, the exports written and refused.

#include "testfiles.h"

#include "steps/stepexport.h"
#include "ui/frmsteps.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// The catalogue is loaded on the first call and kept in a function-local static. The windows take
// it by reference from here, and the static outlives each of them. Both paths are compile-time
// macros joined to string literals, so the test does not depend on the folder it is started from.
const Catalogue &catalogue()
{
    static const Catalogue c =
        loadCatalogue(QStringLiteral(OHMIX_TEST_DATA "/steps/Ohmix.ini"), QStringLiteral(OHMIX_SERIES_DIR "/.."));
    return c;
}

// The result is never null, so callers dereference it at once. A missing name ends the whole run
// through qFatal: QVERIFY returns without a value and cannot stand in a function that returns a
// pointer.
template <typename T> T *child(QWidget *window, const char *name)
{
    T *found = window->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        qFatal("no control %s", name);
    return found;
}

// Select-all and Delete come first, because a field may open with text in it and the keys would
// otherwise be added to that text. For a combo box, callers pass its line edit, which is the
// widget that takes the keys.
void typeInto(QWidget *field, const QString &text)
{
    field->setFocus();
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// Reads the display text through the view's own model, so a row number means the row as currently
// sorted. The same call gives state order before a header click and error order after it.
QString cell(QTableView *view, int row, int column)
{
    return view->model()->index(row, column).data().toString();
}

// Answers the box that `act` opens with its first button, keeping its text.
QString answeringBox(const std::function<void()> &act)
{
    // Stays empty when no box opens, so a caller's check of the text also proves that there was a
    // box.
    QString text;
    // A modal box holds act() inside its own event loop, so the click has to come from a timer
    // running there. The timer repeats because a tick may come before the box is up, and it is
    // started before act() for the same reason.
    QTimer timer;
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [&text] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            text = box->text();
            box->buttons().first()->click();
        }
    });
    timer.start();
    act();
    return text;
}

} // namespace

// Each test function builds its own temporary folder and window, so no design or selection carries
// over; only the loaded catalogue is shared. The usual order is to type into the fields, click
// btnDesign, then read the tables, labels and files.
class TestUiSteps : public QObject
{
    Q_OBJECT

private slots:
    void designShowsEveryState();
    void refusesWhatIsNoAttenuator_data();
    void refusesWhatIsNoAttenuator();
    void exports();
    void balancedSections();
};

void TestUiSteps::designShowsEveryState()
{
    QTemporaryDir dir;
    frmSteps window(catalogue(), dir.path());
    window.show();
    typeInto(child<QComboBox>(&window, "cboSteps")->lineEdit(), u"1,2,4,8,16,32"_s);
    QTest::mouseClick(child<QPushButton>(&window, "btnDesign"), Qt::LeftButton);

    auto *states = child<QTableView>(&window, "grdStates");
    // Six sections, each in or out, give 2^6 = 64 states. Before sorting, the row number is the
    // state's bit mask: row 0 has no section in, row 63 has all six.
    QCOMPARE(states->model()->rowCount(), 64);
    QCOMPARE(cell(states, 0, 1), u"0"_s);
    QCOMPARE(cell(states, 63, 1), u"1+2+4+8+16+32"_s);
    // One row marked worst, whose error the message line names.
    int marked = -1;
    for (int row = 0; row < 64; ++row) {
        if (cell(states, row, 0).startsWith(u"* "_s)) {
            // Fails on a second marked row, since marked has then already left -1.
            QCOMPARE(marked, -1);
            marked = row;
        }
    }
    QVERIFY(marked > 0);
    const QString message = child<QLabel>(&window, "lblMsg")->text();
    QVERIFY2(message.contains(cell(states, marked, 4)), qPrintable(message));
    // The row number can serve as the state number only because the table has not been sorted yet;
    // this check must stay ahead of the header click.
    QVERIFY2(message.contains(u"状態 %1:"_s.arg(marked)), qPrintable(message));

    // Sorted by the error column, the marked row is at one end.
    QTest::mouseClick(states->horizontalHeader()->viewport(), Qt::LeftButton, {},
                      QPoint(states->horizontalHeader()->sectionViewportPosition(4) + 5, 5));
    const bool first = cell(states, 0, 0).startsWith(u"* "_s);
    const bool last = cell(states, 63, 0).startsWith(u"* "_s);
    // Either end is right: it depends on the sign of the worst error and on the direction the
    // click sorted in.
    QVERIFY(first || last);
    double previous = -HUGE_VAL;
    for (int row = 0; row < 64; ++row) {
        // UserRole gives the error as a number. Compared as display text, "10" would come before
        // "9".
        const double error = states->model()->index(row, 4).data(Qt::UserRole).toDouble();
        QVERIFY(states->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder ? error >= previous : true);
        previous = error;
    }

    // The sections and the power of every part (three per π section).
    QCOMPARE(child<QTableView>(&window, "grdSections")->model()->rowCount(), 6);
    QCOMPARE(child<QTableView>(&window, "grdPower")->model()->rowCount(), 18);
    QVERIFY(child<QLabel>(&window, "lblPower")->text().contains(u"1, 2, 4, 8, 16, 32 dB"_s));
}

// Each row spoils one field and leaves the others as the window opens with them. The message
// column is a fragment, matched with contains. The thirteen sections are one more than the twelve
// that the first row's message allows.
void TestUiSteps::refusesWhatIsNoAttenuator_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::newRow("a section of 0 dB") << "cboSteps"
                                       << "1,0,4"
                                       << "区間は 0 より大きい dB 値を 1～12 個";
    QTest::newRow("thirteen sections") << "cboSteps"
                                       << "1,1,1,1,1,1,1,1,1,1,1,1,1"
                                       << "区間は";
    QTest::newRow("no impedance") << "txtZ"
                                  << "abc"
                                  << "インピーダンスを確認して下さい";
    QTest::newRow("a switch list of the wrong length") << "txtSwitch"
                                                       << "0.1,0.2"
                                                       << "スイッチ抵抗は";
    QTest::newRow("maximum below minimum") << "txtMax"
                                           << "0.5"
                                           << "最小抵抗値と最大抵抗値を確認して下さい";
}

void TestUiSteps::refusesWhatIsNoAttenuator()
{
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QTemporaryDir dir;
    frmSteps window(catalogue(), dir.path());
    window.show();
    QWidget *target = window.findChild<QWidget *>(field);
    QVERIFY(target);
    // The named child may be the combo box itself, while the typing has to reach its editor.
    if (auto *list = qobject_cast<QComboBox *>(target))
        target = list->lineEdit();
    typeInto(target, text);
    QTest::mouseClick(child<QPushButton>(&window, "btnDesign"), Qt::LeftButton);
    QVERIFY2(child<QLabel>(&window, "lblMsg")->text().contains(message),
             qPrintable(child<QLabel>(&window, "lblMsg")->text()));
    QCOMPARE(child<QTableView>(&window, "grdStates")->model()->rowCount(), 0);
    QVERIFY(!child<QPushButton>(&window, "btnCsv")->isEnabled());
}

void TestUiSteps::exports()
{
    QTemporaryDir dir;
    frmSteps window(catalogue(), dir.path());
    window.show();
    typeInto(child<QComboBox>(&window, "cboSteps")->lineEdit(), u"10,20,40"_s);
    QTest::mouseClick(child<QPushButton>(&window, "btnDesign"), Qt::LeftButton);
    QVERIFY(window.design());

    const QString csv = dir.filePath(u"states.csv"_s);
    QVERIFY(window.exportCsv(csv));
    const QStringList lines = QString::fromUtf8(readBytes(csv)).split(u"\r\n"_s, Qt::SkipEmptyParts);
    // Three sections give 8 states, and the heading makes 9 lines. Skipping empty parts drops the
    // piece after the last line end.
    QCOMPARE(lines.size(), 9);
    QCOMPARE(lines.first(), u"mask,sections,nominal_db,db,error_db,zin,return_loss_db"_s);
    QVERIFY(lines[7].startsWith(u"6,20+40,60,"_s));

    // The state selected in the table is the netlist's.
    auto *states = child<QTableView>(&window, "grdStates");
    // Row 3 is mask 3, binary 011: 10 + 20 = 30 dB, the figure looked for in the netlist below.
    states->selectRow(3);
    QCOMPARE(window.chosenState(), 3u);
    const QString deck = dir.filePath(u"state.cir"_s);
    QVERIFY(window.exportNetlist(deck, window.chosenState()));
    QVERIFY(QString::fromUtf8(readBytes(deck)).contains(u"state 3: 30 dB nominal"_s));

    // A folder that is not there: the old file stays, the box and the
    // message line name the path.
    const QString missing = dir.filePath(u"no/such/folder/states.csv"_s);
    // Starts true so that only the export's own false can satisfy the check after it.
    bool written = true;
    const QString boxText = answeringBox([&] { written = window.exportCsv(missing); });
    QVERIFY(!written);
    QVERIFY2(boxText.contains(QDir::toNativeSeparators(missing)), qPrintable(boxText));
    QVERIFY(child<QLabel>(&window, "lblMsg")->text().startsWith(u"書き出せませんでした"_s));
}

// The window's own 平衡型 box: H sections, each arm once per line in the
// tables and the picture, the board exports offered.
void TestUiSteps::balancedSections()
{
    QTemporaryDir dir;
    frmSteps window(catalogue(), dir.path());
    window.show();
    auto *type = child<QComboBox>(&window, "cboType");
    // Looked up by the stored type value, so the order of the list may change.
    type->setCurrentIndex(type->findData(int(AttType::T)));
    // Taken before the box is ticked, as the picture to compare with.
    const QImage single = child<QLabel>(&window, "imgType")->pixmap().toImage();
    QTest::mouseClick(child<QCheckBox>(&window, "chkBalanced"), Qt::LeftButton);
    QVERIFY(child<QLabel>(&window, "imgType")->pixmap().toImage() != single);
    typeInto(child<QComboBox>(&window, "cboSteps")->lineEdit(), u"10,20,40"_s);
    typeInto(child<QLineEdit>(&window, "txtZ"), u"600"_s);
    QTest::mouseClick(child<QPushButton>(&window, "btnDesign"), Qt::LeftButton);
    QVERIFY(window.design());
    QCOMPARE(window.design()->sections.front().pad.form, PadForm::Balanced);

    auto *sections = child<QTableView>(&window, "grdSections");
    QVERIFY2(cell(sections, 0, 3).startsWith(u"R1 (各線) "_s), qPrintable(cell(sections, 0, 3)));
    QVERIFY(cell(sections, 0, 3).contains(u", R2 (各線) "_s));
    QVERIFY(cell(sections, 0, 3).contains(u", R3 "_s) && !cell(sections, 0, 3).contains(u"R3 (各線)"_s));
    // Five parts per H section, both lines' arms with the same figures.
    auto *power = child<QTableView>(&window, "grdPower");
    // Three sections of five parts make 15 rows. The first section fills rows 0 to 4, with the
    // shared R3 last.
    QCOMPARE(power->model()->rowCount(), 15);
    QCOMPARE(cell(power, 0, 1), u"R1.1"_s);
    QCOMPARE(cell(power, 1, 1), u"R1.2"_s);
    QCOMPARE(cell(power, 4, 1), u"R3"_s);
    QCOMPARE(cell(power, 0, 5), cell(power, 1, 5));
    QVERIFY(child<QPushButton>(&window, "btnKicad")->isEnabled());
    QVERIFY(child<QPushButton>(&window, "btnBom")->isEnabled());
    const QString deck = dir.filePath(u"state.cir"_s);
    QVERIFY(window.exportNetlist(deck, 0));
    QVERIFY(QString::fromUtf8(readBytes(deck)).contains(u"VT1.2 inn n1n DC 0\n"_s));
}

QTEST_MAIN(TestUiSteps)
#include "tst_ui_steps.moc"
