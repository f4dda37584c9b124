// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The menu's shortcuts as the X11 platform binds keys: a line edit keeps
// some control keys for its own editing there (Ctrl+U clears the line), and
// the offscreen platform does not bind them, so only a real X server shows
// a shortcut that would wipe a field instead of opening its window.

#include "ui/frmmain.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

class MenuWindow : public frmMain
{
public:
    using frmMain::frmMain;
    QLineEdit *zin() const { return formArea()->findChild<QLineEdit *>(u"txtZin"_s); }

protected:
    bool openWithDesktop(const QString &) override { return true; }
};

} // namespace

class TestMenu : public QObject
{
    Q_OBJECT

private slots:
    void shortcutFromAField_data();
    void shortcutFromAField();
};

void TestMenu::shortcutFromAField_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("window");
    QTest::newRow("details") << u"actDetails"_s << u"frmDetails"_s;
    QTest::newRow("unequal") << u"actUnequal"_s << u"frmUnequal"_s;
    QTest::newRow("results") << u"actResults"_s << u"frmResults"_s;
    QTest::newRow("guide") << u"actGuide"_s << u"frmGuide"_s;
}

void TestMenu::shortcutFromAField()
{
    QFETCH(QString, action);
    QFETCH(QString, window);
    QTemporaryDir dir;
    MenuWindow w(dir.path());
    w.show();
    w.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&w));
    QLineEdit *zin = w.zin();
    QVERIFY(zin);
    zin->setFocus();
    zin->end(false);
    const QString before = zin->text();
    QVERIFY(!before.isEmpty());

    const QAction *entry = w.findChild<QAction *>(action);
    QVERIFY(entry);
    const QKeyCombination key = entry->shortcut()[0];
    QTest::keyClick(zin, key.key(), key.keyboardModifiers());
    QCOMPARE(zin->text(), before);
    const QWidget *opened = w.findChild<QWidget *>(window);
    QVERIFY(opened);
    QVERIFY(opened->isVisible());
}

QTEST_MAIN(TestMenu)
#include "tst_x11_menu.moc"
