// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The guide's window over the guide compiled into the program: both pages
// load with every picture, every link between sections lands on a heading,
// the search field finds and wraps, a followed link can be gone back from,
// and ヘルプ → 使い方 (F1) opens the page of the interface's language.

#include "settings/language.h"
#include "ui/frmguide.h"
#include "ui/frmmain.h"

#include <QAction>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>

namespace {

// The links and pictures of the loaded page, as its text fragments hold them.
struct PageParts
{
    QStringList links;  // every href, in order
    QStringList images; // every picture's name, in order
    QList<int> headingLevels;
};

PageParts partsOf(const QTextDocument &document)
{
    PageParts parts;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0)
            parts.headingLevels << block.blockFormat().headingLevel();
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat format = it.fragment().charFormat();
            if (format.isImageFormat())
                parts.images << format.toImageFormat().name();
            else if (format.isAnchor() && !format.anchorHref().isEmpty())
                parts.links << format.anchorHref();
        }
    }
    parts.links.removeDuplicates();
    return parts;
}

// The place of the first link to `href` in the page, in the viewport.
QRect linkRect(QTextBrowser &browser, const QString &href)
{
    QTextDocument *document = browser.document();
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().anchorHref() == href) {
                QTextCursor at(document);
                at.setPosition(it.fragment().position() + 1);
                return browser.cursorRect(at);
            }
        }
    }
    return {};
}

} // namespace

class TestUiGuide : public QObject
{
    Q_OBJECT

private slots:
    void language_data();
    void language();
    void anchors_data();
    void anchors();
    void repeatedAnchors();
    void pages_data();
    void pages();
    void pagesMatch();
    void fitsItsWidth_data();
    void fitsItsWidth();
    void linkAndBack();
    void find();
    void otherLanguage();
    void missingPage();
    void helpMenu();
};

void TestUiGuide::language_data()
{
    QTest::addColumn<UiLanguage>("interface");
    QTest::addColumn<QString>("language");
    QTest::newRow("Japanese") << UiLanguage::Japanese << "ja";
    QTest::newRow("English") << UiLanguage::English << "en";
}

void TestUiGuide::language()
{
    // The guide follows the interface's language, whatever chose it.
    QFETCH(UiLanguage, interface);
    QFETCH(QString, language);
    QVERIFY(installTranslation(interface));
    const QString chosen = guideLanguage();
    QVERIFY(installTranslation(UiLanguage::Japanese));
    QCOMPARE(chosen, language);
    QVERIFY(QFile::exists(guideResourcePath(language)));
}

void TestUiGuide::anchors_data()
{
    // As the Markdown pages of the web make them, which the guide's links
    // are written for.
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QString>("anchor");
    QTest::newRow("words to lower case, blanks to dashes") << "Reading the report"
                                                           << "reading-the-report";
    QTest::newRow("Japanese kept") << "Ohmix でできること"
                                   << "ohmix-でできること";
    QTest::newRow("Greek kept, in lower case") << "例題 600 Ω のπ型"
                                               << "例題-600-ω-のπ型";
    QTest::newRow("punctuation dropped, full width too") << "3. 検索の手順（例つき）"
                                                         << "3-検索の手順例つき";
    QTest::newRow("dashes and underscores kept") << "a-b_c"
                                                 << "a-b_c";
}

void TestUiGuide::anchors()
{
    QFETCH(QString, heading);
    QFETCH(QString, anchor);
    QCOMPARE(headingAnchor(heading), anchor);
}

void TestUiGuide::repeatedAnchors()
{
    QCOMPARE(headingAnchors({"Menu", "Menu", "menu", "Menu 1"}), (QStringList{"menu", "menu-1", "menu-2", "menu-1-1"}));
}

void TestUiGuide::pages_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("ja") << "ja";
    QTest::newRow("en") << "en";
}

void TestUiGuide::pages()
{
    QFETCH(QString, language);
    frmGuide guide(nullptr, language);
    QCOMPARE(guide.language(), language);
    const QTextDocument &document = *guide.browser()->document();
    const PageParts parts = partsOf(document);

    // Every link within the page names a heading of it.
    QStringList broken;
    for (const QString &href : parts.links) {
        if (href.startsWith(u'#') && !guide.anchors().contains(QUrl(href).fragment()))
            broken << href;
    }
    QVERIFY2(broken.isEmpty(), qPrintable(broken.join(u' ')));

    // Every picture is in the program, drawn.
    QVERIFY(parts.images.size() >= 9);
    for (const QString &name : parts.images) {
        const QVariant data = guide.browser()->loadResource(QTextDocument::ImageResource, QUrl(name));
        const QImage image = QImage::fromData(data.toByteArray());
        QVERIFY2(!image.isNull() && image.width() > 100, qPrintable(name));
    }
}

void TestUiGuide::fitsItsWidth_data()
{
    pages_data();
}

void TestUiGuide::fitsItsWidth()
{
    // At its opening width the page needs no sideways scrolling: the long
    // command lines wrap, a wide picture is shown whole at the page's width.
    QFETCH(QString, language);
    frmGuide guide(nullptr, language);
    guide.show();
    QVERIFY(QTest::qWaitForWindowExposed(&guide));
    QTextBrowser *browser = guide.browser();
    QTRY_COMPARE(browser->horizontalScrollBar()->maximum(), 0);
    QVERIFY(browser->document()->idealWidth() <= browser->viewport()->width());
    int shrunk = 0;
    for (QTextBlock block = browser->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (!it.fragment().charFormat().isImageFormat())
                continue;
            const QTextImageFormat image = it.fragment().charFormat().toImageFormat();
            const QImage natural =
                QImage::fromData(browser->loadResource(QTextDocument::ImageResource, QUrl(image.name())).toByteArray());
            QVERIFY(image.width() <= browser->viewport()->width());
            if (image.width() > 0 && image.width() < natural.width()) {
                ++shrunk;
                // Whole: the same proportions, not cut.
                QCOMPARE(qRound(image.height() * natural.width() / image.width()), natural.height());
            }
        }
    }
    QVERIFY(shrunk > 0); // the results window's picture is wider than the page
}

void TestUiGuide::pagesMatch()
{
    // The same content: the same headings at the same levels, the same
    // pictures in the same places, as many links. The English page shows
    // the pictures drawn in the English interface.
    const frmGuide ja(nullptr, QStringLiteral("ja"));
    const frmGuide en(nullptr, QStringLiteral("en"));
    const PageParts a = partsOf(*ja.browser()->document());
    const PageParts b = partsOf(*en.browser()->document());
    QCOMPARE(a.headingLevels, b.headingLevels);
    QStringList englishPictures = a.images;
    englishPictures.replaceInStrings(QRegularExpression(QStringLiteral("^images/")), QStringLiteral("images/en/"));
    QCOMPARE(b.images, englishPictures);
    QCOMPARE(a.links.size(), b.links.size());
}

void TestUiGuide::linkAndBack()
{
    frmGuide guide(nullptr, QStringLiteral("ja"));
    guide.resize(800, 600);
    guide.show();
    QVERIFY(QTest::qWaitForWindowExposed(&guide));
    QScrollBar *scroll = guide.browser()->verticalScrollBar();
    auto *back = guide.findChild<QPushButton *>(QStringLiteral("btnBack"));
    QCOMPARE(scroll->value(), 0);
    QVERIFY(!back->isEnabled());

    // A click on the contents' entry of the last section.
    const QString href = u'#' + headingAnchor(QStringLiteral("制限とメッセージ"));
    const QRect link = linkRect(*guide.browser(), href);
    QVERIFY(link.isValid());
    QTest::mouseClick(guide.browser()->viewport(), Qt::LeftButton, {}, link.center());
    QTRY_VERIFY(scroll->value() > 0);
    QVERIFY(back->isEnabled());
    // The heading stands at the top.
    const QTextCursor top = guide.browser()->cursorForPosition(QPoint(4, 4));
    QCOMPARE(top.block().blockFormat().headingLevel(), 2);

    QTest::mouseClick(back, Qt::LeftButton);
    QCOMPARE(scroll->value(), 0);
    QVERIFY(!back->isEnabled());
}

void TestUiGuide::find()
{
    frmGuide guide(nullptr, QStringLiteral("ja"));
    guide.resize(800, 600);
    guide.show();
    QVERIFY(QTest::qWaitForWindowExposed(&guide));
    auto *field = guide.findChild<QLineEdit *>(QStringLiteral("txtFind"));
    auto *found = guide.findChild<QLabel *>(QStringLiteral("lblFound"));
    QTextBrowser *browser = guide.browser();

    // Ctrl+F, then typing finds as it goes.
    QTest::keyClick(browser, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(field->hasFocus());
    QTest::keyClicks(field, QStringLiteral("maxdef"));
    QCOMPARE(browser->textCursor().selectedText(), QStringLiteral("MAXDEF"));
    const int places = int(browser->extraSelections().size());
    QVERIFY(places >= 3);
    QCOMPARE(found->text(), QStringLiteral("1 / %1 件").arg(places));
    const int first = browser->textCursor().selectionStart();

    // Enter goes on, Shift+Enter back; past the last place it starts again.
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(browser->textCursor().selectionStart() > first);
    QCOMPARE(found->text(), QStringLiteral("2 / %1 件").arg(places));
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(browser->textCursor().selectionStart(), first);
    for (int i = 0; i < places; ++i)
        QTest::keyClick(field, Qt::Key_F3);
    QCOMPARE(browser->textCursor().selectionStart(), first);

    // A text the page does not hold.
    field->clear();
    QTest::keyClicks(field, QStringLiteral("zzzq"));
    QCOMPARE(found->text(), QStringLiteral("見つかりません"));
    QVERIFY(browser->extraSelections().isEmpty());
    QVERIFY(!guide.findText(QStringLiteral("zzzq")));
}

void TestUiGuide::otherLanguage()
{
    // The link at the top of each page leads to the other one.
    frmGuide guide(nullptr, QStringLiteral("ja"));
    emit guide.browser()->anchorClicked(QUrl(QStringLiteral("guide.en.md")));
    QCOMPARE(guide.language(), QStringLiteral("en"));
    QVERIFY(guide.browser()->toPlainText().startsWith(QStringLiteral("Ohmix user guide")));
    emit guide.browser()->anchorClicked(QUrl(QStringLiteral("guide.ja.md")));
    QCOMPARE(guide.language(), QStringLiteral("ja"));
}

void TestUiGuide::missingPage()
{
    frmGuide guide(nullptr, QStringLiteral("xx"));
    QVERIFY(guide.anchors().isEmpty());
    QVERIFY(guide.browser()->toPlainText().startsWith(QStringLiteral("使い方が見つかりません")));
    QVERIFY(!guide.load(QStringLiteral("xx")));
}

void TestUiGuide::helpMenu()
{
    QTemporaryDir folder;
    frmMain window(folder.path());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.findChild<frmGuide *>());
    // F1 wherever the focus is in the window, and while a job has the inputs.
    window.LockInput();
    QTest::keyClick(window.findChild<QLineEdit *>(QStringLiteral("txtZout")), Qt::Key_F1);
    auto *guide = window.findChild<frmGuide *>();
    QVERIFY(guide);
    QVERIFY(guide->isVisible());
    QCOMPARE(guide->language(), guideLanguage());
    QCOMPARE(guide->windowTitle(), QStringLiteral("使い方"));
    // Once made, the same window comes back.
    guide->close();
    window.UnlockInput();
    window.findChild<QAction *>(QStringLiteral("actGuide"))->trigger();
    QCOMPARE(window.findChildren<frmGuide *>().size(), 1);
    QVERIFY(guide->isVisible());
}

QTEST_MAIN(TestUiGuide)
#include "tst_ui_guide.moc"
