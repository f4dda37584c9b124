// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// ヘルプ → 使い方 on a real X server, driven as a user drives it with real
// input (xdotool): F1 in the main window opens the guide, a click on an
// entry of its contents moves there, Ctrl+F and typing find a word. Pictures
// of each step go to screenshots/ of the build folder for a person to look at.

#include "ui/frmguide.h"
#include "ui/frmmain.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>

namespace {

// A limit on waits for events, generous for a busy machine; a failing QTRY
// waits three times as long, which must stay below the test function's
// five minutes.
constexpr int kTimeoutMs = 60000;

// Real input through the X server; empty when xdotool failed.
QString xdotool(const QStringList &arguments)
{
    QProcess tool;
    tool.start(QStringLiteral("xdotool"), arguments);
    if (!tool.waitForFinished(kTimeoutMs) || tool.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
}

QString windowId(const QWidget &window)
{
    return QString::number(window.winId());
}

// The first link to `href` in the guide, in the guide window's coordinates.
QPoint linkPoint(const frmGuide &guide, const QString &href)
{
    QTextBrowser *browser = guide.browser();
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorHref() == href) {
                QTextCursor at(browser->document());
                at.setPosition(it.fragment().position() + 1);
                return browser->viewport()->mapTo(&guide, browser->cursorRect(at).center());
            }
        }
    }
    return {};
}

} // namespace

class TestX11Guide : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void f1OpensTheGuide();
    void linkAndFind();
    void cleanupTestCase();

private:
    bool save(QWidget *window, const QString &name);
    QTemporaryDir m_dir;
    QDir m_out;
    frmMain *m_window = nullptr;
    frmGuide *m_guide = nullptr;
};

void TestX11Guide::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY2(!xdotool({QStringLiteral("version")}).isEmpty(), "xdotool is needed (scripts/setup.sh installs it)");
    m_out = QDir(QDir::currentPath());
    QVERIFY(m_out.mkpath(QStringLiteral("screenshots")));
    QVERIFY(m_out.cd(QStringLiteral("screenshots")));
    m_window = new frmMain(m_dir.path());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
}

void TestX11Guide::cleanupTestCase()
{
    delete m_window;
}

bool TestX11Guide::save(QWidget *window, const QString &name)
{
    QCoreApplication::processEvents();
    const QPixmap shot = window->grab();
    return !shot.isNull() && shot.save(m_out.filePath(name));
}

void TestX11Guide::f1OpensTheGuide()
{
    // No window manager runs: the focus is given as X gives it.
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windowId(*m_window)});
    QTRY_VERIFY_WITH_TIMEOUT(m_window->isActiveWindow(), kTimeoutMs);
    // The key as the user presses it, to the window with the focus: a key
    // sent to a window bypasses the focus, and its release would reach
    // whatever has the focus next, here the guide.
    xdotool({QStringLiteral("key"), QStringLiteral("F1")});
    QTRY_VERIFY_WITH_TIMEOUT((m_guide = m_window->findChild<frmGuide *>()) && m_guide->isVisible(), kTimeoutMs);
    QVERIFY(QTest::qWaitForWindowExposed(m_guide));
    QCOMPARE(m_guide->windowTitle(), QStringLiteral("使い方"));
    QCOMPARE(m_guide->language(), guideLanguage());
    // The X server knows it by its title, as the user's desktop does.
    QTRY_VERIFY_WITH_TIMEOUT(
        !xdotool({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"), "^使い方$"})
             .isEmpty(),
        kTimeoutMs);
    m_guide->resize(820, 640);
    QTRY_COMPARE_WITH_TIMEOUT(m_guide->size(), QSize(820, 640), kTimeoutMs);
    QVERIFY(save(m_guide, QStringLiteral("frmGuide-opened.png")));
}

void TestX11Guide::linkAndFind()
{
    QVERIFY(m_guide);
    QTextBrowser *browser = m_guide->browser();
    QScrollBar *scroll = browser->verticalScrollBar();
    QCOMPARE(scroll->value(), 0);

    // The contents' entry of the worked example, clicked.
    const QString example = m_guide->anchors().filter(QStringLiteral("600")).value(0);
    QVERIFY(!example.isEmpty());
    const QPoint link = linkPoint(*m_guide, u'#' + example);
    QVERIFY(!link.isNull());
    xdotool({QStringLiteral("mousemove"), QStringLiteral("--window"), windowId(*m_guide), QString::number(link.x()),
             QString::number(link.y()), QStringLiteral("click"), QStringLiteral("1")});
    QTRY_VERIFY_WITH_TIMEOUT(scroll->value() > 0, kTimeoutMs);
    const QTextCursor top = browser->cursorForPosition(QPoint(4, 4));
    QCOMPARE(headingAnchor(top.block().text()), example);
    QVERIFY(m_guide->findChild<QPushButton *>(QStringLiteral("btnBack"))->isEnabled());
    QVERIFY(save(m_guide, QStringLiteral("frmGuide-link.png")));

    // Ctrl+F, a word typed, Enter for its next place, with the guide given
    // the focus first.
    xdotool({QStringLiteral("windowfocus"), QStringLiteral("--sync"), windowId(*m_guide)});
    QTRY_VERIFY_WITH_TIMEOUT(m_guide->isActiveWindow(), kTimeoutMs);
    xdotool({QStringLiteral("key"), QStringLiteral("ctrl+f")});
    auto *field = m_guide->findChild<QLineEdit *>(QStringLiteral("txtFind"));
    QTRY_VERIFY_WITH_TIMEOUT(field->hasFocus(), kTimeoutMs);
    xdotool({QStringLiteral("type"), QStringLiteral("MAXDEF")});
    QTRY_COMPARE_WITH_TIMEOUT(field->text(), QStringLiteral("MAXDEF"), kTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(browser->textCursor().selectedText(), QStringLiteral("MAXDEF"), kTimeoutMs);
    const int first = browser->textCursor().selectionStart();
    xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    QTRY_VERIFY_WITH_TIMEOUT(browser->textCursor().selectionStart() != first, kTimeoutMs);
    QCOMPARE(browser->textCursor().selectedText(), QStringLiteral("MAXDEF"));
    QVERIFY(m_guide->findChild<QLabel *>(QStringLiteral("lblFound"))->text().endsWith(QStringLiteral("件")));
    QVERIFY(save(m_guide, QStringLiteral("frmGuide-find.png")));
}

QTEST_MAIN(TestX11Guide)
#include "tst_x11_guide.moc"
