// Pictures of the real main window on an X server, one per topology and one
// of the direct-list mode, kept as PNG files in screenshots/ of the build
// folder for a person to look at. The checks here only make sure that what
// was grabbed is the window as the user sees it.

#include "ui/frmmain.h"
#include "ui/topologypictures.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

class TestScreenshots : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void topologies_data();
    void topologies();
    void directList();
    void cleanupTestCase();

private:
    QTemporaryDir m_dir;
    QDir m_out;
    frmMain *m_window = nullptr;
    bool save(const QString &name);
};

void TestScreenshots::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    m_out = QDir(QDir::currentPath());
    QVERIFY(m_out.mkpath(QStringLiteral("screenshots")));
    QVERIFY(m_out.cd(QStringLiteral("screenshots")));
    m_window = new frmMain(m_dir.path());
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
    frmMain &w = *m_window;
    QTest::mouseClick(w.optType[type], Qt::LeftButton, {}, QPoint(6, w.optType[type]->height() / 2));
    QCOMPARE(w.curType(), type);
    QTest::mouseClick(w.btnCalc, Qt::LeftButton);
    QVERIFY(!w.lbldB->text().isEmpty());
    QVERIFY(save(file));

    // The picture shows through where no control covers it: its light grey
    // at the top right corner of the picture.
    const QImage shot = QImage(m_out.filePath(file));
    const qreal scale = w.logicalDpiX() / 96.0;
    const QPoint corner(qRound((8 + 370) * scale), qRound((8 + 60) * scale));
    QCOMPARE(shot.pixelColor(corner * shot.devicePixelRatio()), QColor(kPictureBackground));
}

void TestScreenshots::directList()
{
    frmMain &w = *m_window;
    QTest::mouseClick(w.optStep[1], Qt::LeftButton, {}, QPoint(6, w.optStep[1]->height() / 2));
    w.txtTargetDB->setText(QStringLiteral("6,12,20,40"));
    w.lblMsg->setText(QStringLiteral("各抵抗の組み合わせを計算しています\n(パターン数:100 / 2500) 経過時間 00:00:01"));
    QVERIFY(w.txtTargetDB->isVisible());
    QVERIFY(save(QStringLiteral("frmMain-direct-list.png")));
}

QTEST_MAIN(TestScreenshots)
#include "tst_x11_screenshots.moc"
