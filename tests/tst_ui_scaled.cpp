// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The windows at a scale of 1.5 on the offscreen screen (800 × 800 pixels,
// 533 × 533 at this scale, lower than the main window's form): every window lies inside the screen's available
// area, the main window's form scrolls below its menu bar, and every
// control of the form can be brought into view.

#include "ui/frmdetails.h"
#include "ui/frmguide.h"
#include "ui/frmmain.h"
#include "ui/frmresults.h"

#include <QApplication>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

class TestUiScaled : public QObject
{
    Q_OBJECT

private slots:
    void mainWindowFitsTheScreen();
    void toolWindowsFitTheScreen();
};

void TestUiScaled::mainWindowFitsTheScreen()
{
    QTemporaryDir folder;
    frmMain w(folder.path());
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const QRect area = w.screen()->availableGeometry();
    QVERIFY2(area.contains(w.frameGeometry()), qPrintable(QStringLiteral("%1x%2").arg(w.width()).arg(w.height())));
    auto *scroll = w.findChild<QScrollArea *>(QStringLiteral("formScroll"));
    QVERIFY(scroll);
    QCOMPARE(scroll->widget(), w.formArea());
    // The Exit button, at the form's bottom right, scrolled into view.
    auto *exit = w.formArea()->findChild<QPushButton *>(QStringLiteral("btnExit"));
    QVERIFY(exit);
    scroll->ensureWidgetVisible(exit);
    const QRect shown = scroll->viewport()->rect();
    const QRect button(exit->mapTo(scroll->viewport(), QPoint(0, 0)), exit->size());
    QVERIFY(shown.contains(button));
}

void TestUiScaled::toolWindowsFitTheScreen()
{
    QTemporaryDir folder;
    frmMain w(folder.path());
    w.show();
    const QRect area = w.screen()->availableGeometry();
    const QList<QWidget *> tools{w.showDetails(), w.showResults(), w.showGuide()};
    for (QWidget *tool : tools) {
        QVERIFY(QTest::qWaitForWindowExposed(tool));
        QVERIFY2(area.contains(tool->frameGeometry()), qPrintable(tool->objectName()));
    }
}

int main(int argc, char **argv)
{
    qputenv("QT_SCALE_FACTOR", "1.5");
    QApplication app(argc, argv);
    TestUiScaled test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ui_scaled.moc"
