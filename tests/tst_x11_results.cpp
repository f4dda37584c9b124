// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The results window on a real X server, driven by real input (xdotool):
// after the report's worked T pad job, ファイル → 結果一覧 opens it; a click on
// a row and on この組み合わせを解析 puts that pair into the main window, whose
// labels then show the row's figures. Pictures of both windows are kept in
// screenshots/ of the build folder for a person to look at.

#include "ui/frmdetails.h"
#include "ui/frmmain.h"
#include "ui/frmresults.h"
#include "ui/resultsmodel.h"
#include "ui/topologypictures.h"
#include "value/valuetext.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class JobWindow : public frmMain
{
public:
    using frmMain::frmMain;

    template <class T> T *field(const char *name) const
    {
        T *found = formArea()->findChild<T *>(QLatin1StringView(name));
        Q_ASSERT_X(found, "JobWindow::field", name);
        return found;
    }

protected:
    // Starts the job; the report is not opened.
    Answer askUser(const QString &, const QString &, Buttons buttons, Answer) override
    {
        return buttons == Buttons::OkCancel ? Answer::Ok : Answer::No;
    }
};

bool xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(u"xdotool"_s, arguments);
    return tool.waitForFinished(30000) && tool.exitCode() == 0;
}

// A click of the first button at a point of the screen.
bool clickAt(const QPoint &global)
{
    return xdotool({u"mousemove"_s, QString::number(global.x()), QString::number(global.y()), u"click"_s, u"1"_s});
}

bool clickOn(const QWidget *widget, const QRect &area)
{
    return clickAt(widget->mapToGlobal(area.center()));
}

} // namespace

class TestX11Results : public QObject
{
    Q_OBJECT

private slots:
    void menuThenAnalyse();
};

void TestX11Results::menuThenAnalyse()
{
    if (QStandardPaths::findExecutable(u"xdotool"_s).isEmpty())
        QSKIP("xdotool is needed to click as a user does");
    QCOMPARE(QGuiApplication::platformName(), u"xcb"_s);
    QDir out(QDir::currentPath());
    QVERIFY(out.mkpath(u"screenshots"_s));
    QVERIFY(out.cd(u"screenshots"_s));

    QTemporaryDir dir;
    JobWindow w(dir.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    // The worked example: T pad, 2K, R2 680, 560 to 3K, targets 6 and 40 dB.
    w.field<QCheckBox>("chkCopyZ")->setChecked(false);
    w.selectType(2);
    const std::pair<const char *, QString> texts[] = {
        {"txtZin", u"2K"_s},     {"txtZout", u"2K"_s},   {"txtZtgt", u"2K"_s}, {"txtR2", u"680"_s},
        {"txtMinRes", u"560"_s}, {"txtMaxRes", u"3K"_s}, {"txtTargetDB", u"6,40"_s}};
    for (const auto &[name, text] : texts)
        w.field<QLineEdit>(name)->setText(text);
    w.field<QRadioButton>("optStep(1)")->setChecked(true);
    QTest::mouseClick(w.field<QPushButton>("btnAutoCalc"), Qt::LeftButton);
    QVERIFY2(w.field<QLabel>("lblMsg")->text().startsWith(u"処理終了"_s), qPrintable(w.field<QLabel>("lblMsg")->text()));

    // ファイル, then 結果一覧, with the mouse.
    QMenuBar *bar = w.menuBar();
    QAction *fileMenu = bar->actions().first();
    QVERIFY(clickOn(bar, bar->actionGeometry(fileMenu)));
    QMenu *menu = fileMenu->menu();
    QTRY_VERIFY(menu->isVisible());
    QAction *entry = w.findChild<QAction *>(u"actResults"_s);
    QVERIFY(clickOn(menu, menu->actionGeometry(entry)));
    frmResults *r = nullptr;
    QTRY_VERIFY((r = w.findChild<frmResults *>()) && r->isVisible());
    QVERIFY(QTest::qWaitForWindowExposed(r));
    QCOMPARE(r->model()->rowCount(), 9);

    // The row of 680 Ω and 3 kΩ, then この組み合わせを解析.
    ResultsView *view = r->view();
    const QModelIndex row = r->model()->index(6, 1);
    QVERIFY(clickOn(view->viewport(), view->visualRect(row)));
    QTRY_COMPARE(view->currentIndex().row(), 6);
    QCoreApplication::processEvents();
    QVERIFY(r->grab().save(out.filePath(u"frmResults.png"_s)));
    auto *analyse = r->findChild<QPushButton *>(u"btnAnalyse"_s);
    QVERIFY(clickOn(analyse, analyse->rect()));
    QTRY_COMPARE(w.field<QLineEdit>("txtR3")->text(), u"3KΩ"_s);

    const ReportRecord shown = r->model()->table().record(6);
    QCOMPARE(w.curType(), 2);
    QCOMPARE(w.field<QLineEdit>("txtR1")->text(), u"680Ω"_s);
    QCOMPARE(w.field<QLineEdit>("txtR2")->text(), u"680"_s);
    QCOMPARE(w.field<QLabel>("lblZin")->text(), Trunc3(shown.zin));
    QCOMPARE(w.field<QLabel>("lblZout")->text(), Trunc3(shown.zout));
    QCOMPARE(w.field<QLabel>("lbldB")->text(), Trunc7(shown.db));
    QTRY_VERIFY(w.findChild<frmDetails *>() && w.findChild<frmDetails *>()->isVisible());
    QCoreApplication::processEvents();
    QVERIFY(w.grab().save(out.filePath(u"frmMain-from-results.png"_s)));

    // The picture of the pad shows through in the results window: the
    // topology pictures' grey at the top right of the pad's picture.
    const QImage shot(out.filePath(u"frmResults.png"_s));
    QVERIFY(!shot.isNull());
    auto *pad = r->findChild<QLabel *>(u"lblPad"_s);
    const QPoint inPad = pad->mapTo(r, pad->rect().center() + QPoint(0, -pad->pixmap().height() / 2 + 4));
    QCOMPARE(shot.pixelColor(inPad * shot.devicePixelRatio()), QColor(kPictureBackground));
}

QTEST_MAIN(TestX11Results)
#include "tst_x11_results.moc"
