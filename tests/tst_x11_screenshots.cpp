// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// Pictures of the real main window on an X server, one per topology and one
// of the direct-list mode, kept as PNG files in screenshots/ of the build
// folder for a person to look at. The checks here only make sure that what
// was grabbed is the window as the user sees it.

#include "ui/frmdetails.h"
#include "ui/frmmain.h"
#include "ui/frmunequal.h"
#include "ui/topologypictures.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <array>

namespace {

// Starts every search it is asked about and opens no report.
class ShotWindow : public frmMain
{
public:
    using frmMain::frmMain;
    Answer askUser(const QString &, const QString &, Buttons buttons, Answer) override
    {
        return buttons == Buttons::OkCancel ? Answer::Ok : Answer::No;
    }

    // The controls, found by the names the window's design gives them.
    template <class T> T *control(const QString &name) const
    {
        T *found = findChild<T *>(name);
        Q_ASSERT_X(found, "ShotWindow::control", qPrintable(name));
        return found;
    }
    template <class T, std::size_t N> std::array<T *, N> controls(const char *name) const
    {
        std::array<T *, N> found{};
        for (std::size_t i = 0; i < N; ++i)
            found[i] = control<T>(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i));
        return found;
    }
    const std::array<QRadioButton *, 4> optType = controls<QRadioButton, 4>("optType");
    const std::array<QRadioButton *, 2> optStep = controls<QRadioButton, 2>("optStep");
    QLineEdit *const txtTargetDB = control<QLineEdit>(QStringLiteral("txtTargetDB"));
    QLabel *const lbldB = control<QLabel>(QStringLiteral("lbldB"));
    QLabel *const lblMsg = control<QLabel>(QStringLiteral("lblMsg"));
    QPushButton *const btnCalc = control<QPushButton>(QStringLiteral("btnCalc"));
    QPushButton *const btnAutoCalc = control<QPushButton>(QStringLiteral("btnAutoCalc"));
    QPushButton *const btnBreak = control<QPushButton>(QStringLiteral("btnBreak"));
};

} // namespace

class TestScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void topologies_data();
    void topologies();
    void directList();
    void searchRunning();
    void toolWindows();
    void cleanupTestCase();

private:
    QTemporaryDir m_dir;
    QDir m_out;
    ShotWindow *m_window = nullptr;
    bool save(const QString &name);
    bool saveWindow(QWidget *window, const QString &name);
};

void TestScreenshots::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    m_out = QDir(QDir::currentPath());
    QVERIFY(m_out.mkpath(QStringLiteral("screenshots")));
    QVERIFY(m_out.cd(QStringLiteral("screenshots")));
    m_window = new ShotWindow(m_dir.path());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestScreenshots::cleanupTestCase()
{
    delete m_window;
}

bool TestScreenshots::save(const QString &name)
{
    QCoreApplication::processEvents();
    const QPixmap shot = m_window->grab();
    return !shot.isNull() && shot.save(m_out.filePath(name));
}

bool TestScreenshots::saveWindow(QWidget *window, const QString &name)
{
    QCoreApplication::processEvents();
    const QPixmap shot = window->grab();
    return !shot.isNull() && shot.save(m_out.filePath(name));
}

void TestScreenshots::topologies_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("file");
    QTest::newRow("L") << 0 << "frmMain-0-L.png";
    QTest::newRow("pi") << 1 << "frmMain-1-pi.png";
    QTest::newRow("T") << 2 << "frmMain-2-T.png";
    QTest::newRow("bridged-T") << 3 << "frmMain-3-bridgedT.png";
}

void TestScreenshots::topologies()
{
    QFETCH(int, type);
    QFETCH(QString, file);
    ShotWindow &w = *m_window;
    QTest::mouseClick(w.optType[type], Qt::LeftButton, {}, QPoint(6, w.optType[type]->height() / 2));
    QCOMPARE(w.curType(), type);
    QTest::mouseClick(w.btnCalc, Qt::LeftButton);
    QVERIFY(!w.lbldB->text().isEmpty());
    QVERIFY(save(file));

    // The picture shows through where no control covers it: its light grey
    // at the top right corner of the picture.
    const QImage shot = QImage(m_out.filePath(file));
    const qreal scale = w.logicalDpiX() / 96.0;
    const QPoint corner =
        QPoint(qRound((8 + 370) * scale), qRound((8 + 60) * scale)) + w.formArea()->pos(); // below the menu bar
    QCOMPARE(shot.pixelColor(corner * shot.devicePixelRatio()), QColor(kPictureBackground));
}

void TestScreenshots::directList()
{
    ShotWindow &w = *m_window;
    QTest::mouseClick(w.optStep[1], Qt::LeftButton, {}, QPoint(6, w.optStep[1]->height() / 2));
    w.txtTargetDB->setText(QStringLiteral("6,12,20,40"));
    w.lblMsg->setText(QStringLiteral("各抵抗の組み合わせを計算しています\n(パターン数:100 / 2500) 経過時間 00:00:01"));
    QVERIFY(w.txtTargetDB->isVisible());
    QVERIFY(save(QStringLiteral("frmMain-direct-list.png")));
}

void TestScreenshots::searchRunning()
{
    // The full default search of the L pad, grabbed at its first yield in
    // the pair loops, then broken off: the window repaints while the job runs.
    ShotWindow &w = *m_window;
    QTest::mouseClick(w.optStep[0], Qt::LeftButton, {}, QPoint(6, w.optStep[0]->height() / 2));
    QTest::mouseClick(w.optType[0], Qt::LeftButton, {}, QPoint(6, w.optType[0]->height() / 2));
    bool grabbed = false;
    QTimer watcher;
    watcher.setInterval(0);
    connect(&watcher, &QTimer::timeout, &w, [&] {
        if (!w.inputsLocked() || !w.lblMsg->text().contains(QStringLiteral("組み合わせ")))
            return;
        if (!grabbed)
            grabbed = save(QStringLiteral("frmMain-searching.png"));
        QTest::mouseClick(w.btnBreak, Qt::LeftButton);
    });
    watcher.start();
    QTest::mouseClick(w.btnAutoCalc, Qt::LeftButton);
    watcher.stop();
    QVERIFY2(grabbed, qPrintable(w.lblMsg->text()));
    QCOMPARE(w.lblMsg->text(), QStringLiteral("処理中断"));
    QVERIFY(!w.inputsLocked());
}

void TestScreenshots::toolWindows()
{
    // The two windows of the tools menu, opened through it, on a π pad
    // whose R1 takes more than its rating.
    ShotWindow &w = *m_window;
    QTest::mouseClick(w.optType[1], Qt::LeftButton, {}, QPoint(6, w.optType[1]->height() / 2));
    w.findChild<QAction *>(QStringLiteral("actDetails"))->trigger();
    auto *details = w.findChild<frmDetails *>();
    QVERIFY(details);
    QVERIFY(QTest::qWaitForWindowExposed(details));
    details->findChild<QComboBox *>(QStringLiteral("cboLevelUnit"))->setCurrentIndex(4);
    details->findChild<QLineEdit *>(QStringLiteral("txtLevel"))->setText(QStringLiteral("100"));
    QVERIFY(saveWindow(details, QStringLiteral("frmDetails.png")));

    w.findChild<QAction *>(QStringLiteral("actUnequal"))->trigger();
    auto *unequal = w.findChild<frmUnequal *>();
    QVERIFY(unequal);
    QVERIFY(QTest::qWaitForWindowExposed(unequal));
    unequal->findChild<QLineEdit *>(QStringLiteral("txtDesignZin"))->setText(QStringLiteral("600"));
    unequal->findChild<QLineEdit *>(QStringLiteral("txtDesignZout"))->setText(QStringLiteral("50"));
    unequal->findChild<QLineEdit *>(QStringLiteral("txtLoss"))->setText(QStringLiteral("20"));
    QVERIFY(saveWindow(unequal, QStringLiteral("frmUnequal.png")));
    // With the design refused, its reason in the message line.
    unequal->findChild<QLineEdit *>(QStringLiteral("txtLoss"))->setText(QStringLiteral("10"));
    QVERIFY(saveWindow(unequal, QStringLiteral("frmUnequal-refused.png")));
    QVERIFY(save(QStringLiteral("frmMain-menu.png")));
}

QTEST_MAIN(TestScreenshots)
#include "tst_x11_screenshots.moc"
