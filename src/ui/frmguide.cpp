// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "ui/frmguide.h"

#include "settings/language.h"
#include "ui/uihelpers.h"

#include <QDesktopServices>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QShortcut>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Used twice: as the folder of the path guideResourcePath builds, and as the browser's search
// path, through which relative names in the Markdown, such as pictures, are found.
constexpr const char *kResourceFolder = ":/guide";
// Beyond this many places the marks would slow typing down and tell nothing more.
constexpr int kMaxMarks = 2000;
const QColor kMarkColour(255, 236, 140);
const QColor kCodeColour(244, 244, 244);

// The guide's name among the files beside it: guide.<language>.md.
const QRegularExpression kGuideFile(QStringLiteral(R"(^guide\.([a-z]{2})\.md$)"));

// Decides by Unicode category, so letters, digits and combining marks of any script stay in an
// anchor, while other punctuation and symbols drop out. A space is refused here too, so
// headingAnchor has to turn it into a hyphen before asking.
bool keptInAnchor(char32_t c)
{
    if (c == U'-' || c == U'_')
        return true;
    switch (QChar::category(c)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

} // namespace

QString guideLanguage()
{
    return languageCode(interfaceLanguage());
}

// For "ja" this gives ":/guide/guide.ja.md". kGuideFile matches the same form of name when a link
// is followed, so the two must change together.
QString guideResourcePath(const QString &language)
{
    return QStringLiteral("%1/guide.%2.md").arg(QLatin1StringView(kResourceFolder), language);
}

// Works through the lowercased text character by character. Hyphens are not merged: "Step 1: A /
// B" becomes "step-1-a--b", since the colon and the slash vanish but the spaces on both sides of
// the slash each leave a hyphen. The links in the guide have to be spelled by the same rule to be
// found.
QString headingAnchor(const QString &heading)
{
    QString anchor;
    // Whole code points rather than UTF-16 units, so that a character stored as a surrogate pair
    // is classified and appended in one piece.
    for (const char32_t c : heading.toLower().toUcs4()) {
        if (c == U' ')
            anchor += u'-';
        else if (keptInAnchor(c))
            anchor += QString::fromUcs4(&c, 1);
    }
    return anchor;
}

// Returns one anchor per heading, in the same order; load relies on the matching indexes. Repeats
// are numbered from 1: three headings "Use" give "use", "use-1" and "use-2".
QStringList headingAnchors(const QStringList &headings)
{
    QStringList anchors;
    for (const QString &heading : headings) {
        const QString base = headingAnchor(heading);
        QString anchor = base;
        // Tests against the anchors given so far, not just a count of equal headings. After "Use"
        // and "Use 1", a second "Use" finds "use" and "use-1" both taken and becomes "use-2".
        for (int n = 1; anchors.contains(anchor); ++n)
            anchor = base + u'-' + QString::number(n);
        anchors << anchor;
    }
    return anchors;
}

// Qt::Window makes this a window of its own even with a parent. The controls must exist before
// load, which writes to the browser and the back button and reads the search field. The result of
// load is not needed here, as a failure shows its message in the browser. The size is reckoned
// from the font, 110 digits wide by 48 lines, so it follows the user's text size.
frmGuide::frmGuide(QWidget *parent, const QString &language) : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("frmGuide"));
    setWindowTitle(tr("使い方"));
    buildControls();
    load(language);
    resize(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 110, fontMetrics().lineSpacing() * 48);
}

void frmGuide::buildControls()
{
    txtGuide = new QTextBrowser(this);
    txtGuide->setObjectName(QStringLiteral("txtGuide"));
    // Links are followed here: between sections, to the other language's
    // guide, and out to the desktop's browser.
    txtGuide->setOpenLinks(false);
    txtGuide->setSearchPaths({QLatin1StringView(kResourceFolder)});
    QFont reading = font();
    // At least 10 points. A font set in pixels reports a point size of -1, which this also turns
    // into 10.
    reading.setPointSizeF(std::max(reading.pointSizeF(), 10.0));
    txtGuide->document()->setDefaultFont(reading);
    connect(txtGuide, &QTextBrowser::anchorClicked, this, &frmGuide::followLink);

    btnBack = new QPushButton(tr("戻る"), this);
    btnBack->setObjectName(QStringLiteral("btnBack"));
    btnBack->setToolTip(tr("リンクをたどる前の場所に戻ります (Alt+←)"));
    btnBack->setEnabled(false);
    btnBack->setAutoDefault(false);
    auto *lblFind = new QLabel(tr("検索(&F)"), this);
    txtFind = new QLineEdit(this);
    txtFind->setObjectName(QStringLiteral("txtFind"));
    txtFind->setClearButtonEnabled(true);
    txtFind->setPlaceholderText(tr("Ctrl+F"));
    lblFind->setBuddy(txtFind);
    btnPrevious = new QPushButton(tr("前へ"), this);
    btnPrevious->setObjectName(QStringLiteral("btnPrevious"));
    btnPrevious->setToolTip(tr("前の一致 (Shift+F3, Shift+Enter)"));
    btnNext = new QPushButton(tr("次へ"), this);
    btnNext->setObjectName(QStringLiteral("btnNext"));
    btnNext->setToolTip(tr("次の一致 (F3, Enter)"));
    for (QPushButton *button : {btnPrevious, btnNext})
        button->setAutoDefault(false);
    lblFound = new QLabel(this);
    lblFound->setObjectName(QStringLiteral("lblFound"));
    // Room for its longest word, so that the bar does not move as it
    // changes; on a narrow screen the bar comes first.
    const int found = fontMetrics().horizontalAdvance(tr("見つかりません")) + 8;
    // With a label 100 pixels wide, the room is reserved if the screen offers more than 1200
    // pixels, or if no screen is known.
    if (const QScreen *screen = this->screen(); !screen || screen->availableGeometry().width() > 12 * found)
        lblFound->setMinimumWidth(found);

    auto *bar = new QHBoxLayout;
    bar->addWidget(btnBack);
    bar->addSpacing(12);
    bar->addWidget(lblFind);
    bar->addWidget(txtFind, 1);
    bar->addWidget(btnPrevious);
    bar->addWidget(btnNext);
    bar->addWidget(lblFound);
    auto *btnClose = new QPushButton(tr("閉じる"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    bar->addWidget(btnClose);
    closeOnEscape(this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(txtGuide, 1);

    // Typing searches at once from where the last find stood, so that a
    // longer text keeps the place it has found.
    connect(txtFind, &QLineEdit::textEdited, this, [this](const QString &text) {
        // A forward search starts at the end of the selection, so the selection is first collapsed
        // to its start. With "re" found at 40 to 42, typing "s" searches for "res" from 40 and can
        // match there again; from 42 it would skip that place.
        QTextCursor from = txtGuide->textCursor();
        from.setPosition(from.selectionStart());
        txtGuide->setTextCursor(from);
        findText(text);
    });
    txtFind->installEventFilter(this);
    txtGuide->installEventFilter(this);
    connect(btnNext, &QPushButton::clicked, this, [this] { findText(txtFind->text()); });
    connect(btnPrevious, &QPushButton::clicked, this, [this] { findText(txtFind->text(), true); });
    connect(btnBack, &QPushButton::clicked, this, &frmGuide::goBack);

    // The window context lets these keys work whichever control of this window has the focus, the
    // search field included.
    const auto shortcut = [this](const QKeySequence &keys, auto slot) {
        auto *s = new QShortcut(keys, this);
        s->setContext(Qt::WindowShortcut);
        connect(s, &QShortcut::activated, this, slot);
    };
    shortcut(QKeySequence::Find, [this] { focusFind(); });
    shortcut(QKeySequence::FindNext, [this] { findText(txtFind->text()); });
    shortcut(QKeySequence::FindPrevious, [this] { findText(txtFind->text(), true); });
    shortcut(QKeySequence::Back, [this] { goBack(); });
}

// Returning true keeps an event from the watched control. The resize branch falls through instead,
// so the browser still handles its own resize after the pictures are fitted.
bool frmGuide::eventFilter(QObject *watched, QEvent *event)
{
    // In the search field Enter finds the next place, Shift+Enter the
    // previous one, Esc goes back to the text.
    if (watched == txtGuide && event->type() == QEvent::Resize)
        fitPictures();
    // Esc in the search field is the field's (back to the text), not the
    // window's close.
    if (watched == txtFind && event->type() == QEvent::ShortcutOverride &&
        static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        // Accepting the override makes Qt deliver Esc as an ordinary key press instead of firing a
        // shortcut; the key press branch below then moves the focus.
        event->accept();
        return true;
    }
    if (watched == txtFind && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            findText(txtFind->text(), key->modifiers().testFlag(Qt::ShiftModifier));
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            txtGuide->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Replaces the text and rebuilds what depends on it: anchors, code grounds, picture sizes and
// search marks. When the file cannot be opened, the message takes the place of the text, the
// anchors stay empty and false is returned, which stops followLink from looking for a section.
bool frmGuide::load(const QString &language)
{
    m_language = language;
    // Anchors and stored scroll positions belong to the text being replaced, so they go before
    // anything can fail.
    m_anchors.clear();
    m_back.clear();
    btnBack->setEnabled(false);
    QFile file(guideResourcePath(language));
    if (!file.open(QIODevice::ReadOnly)) {
        txtGuide->setPlainText(tr("使い方が見つかりません: %1").arg(file.fileName()));
        return false;
    }
    QTextDocument *document = txtGuide->document();
    document->setMarkdown(QString::fromUtf8(file.readAll()), QTextDocument::MarkdownDialectGitHub);

    // The Markdown reader gives headings no anchors: each gets the one the
    // guide's links use. Code blocks (commands, the report) get a ground of
    // their own, as on a page of the web.
    QStringList headings;
    // Filled in step with headings, so that index i means the same heading in both and in
    // m_anchors. The anchors are set in a second pass because numbering the repeats needs the list
    // of headings first.
    std::vector<QTextBlock> blocks;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (block.blockFormat().headingLevel() > 0) {
            headings << block.text();
            blocks.push_back(block);
        } else if (block.blockFormat().hasProperty(QTextFormat::BlockCodeFence)) {
            // A long command line wraps inside the window rather than
            // widen the page past it.
            QTextBlockFormat code;
            code.setBackground(kCodeColour);
            code.setNonBreakableLines(false);
            // Merging changes just the two properties set above and leaves the block's others,
            // such as its code fence mark, in place.
            QTextCursor(block).mergeBlockFormat(code);
        }
    }
    m_anchors = headingAnchors(headings);
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        QTextCursor heading(blocks[i]);
        // Selects the heading's text, since the anchor is a character format and needs characters
        // to sit on.
        heading.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setAnchor(true);
        format.setAnchorNames({m_anchors[qsizetype(i)]});
        heading.mergeCharFormat(format);
    }
    fitPictures();
    txtGuide->moveCursor(QTextCursor::Start);
    // The search field keeps its text across a change of language, so its matches are marked anew
    // in the new text.
    markAll(txtFind->text());
    return true;
}

// Runs after each successful load and on each resize of the browser. Sizes are worked out from the
// picture's natural size, not its present one, so pictures grow back when the window widens: 1200
// by 600 in a room of 800 becomes 800 by 400, and in a room of 1000 becomes 1000 by 500.
void frmGuide::fitPictures()
{
    // A picture wider than the page is shown at the page's width, whole;
    // the others at their own size.
    QTextDocument *document = txtGuide->document();
    // The room with the scroll bar, shown or not: a picture fitted to the
    // page without it would be cut once the bar appears.
    const qreal room = txtGuide->contentsRect().width() - txtGuide->verticalScrollBar()->sizeHint().width() -
                       2 * document->documentMargin() - 4;
    if (room <= 0)
        return;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat())
                continue;
            QTextImageFormat image = fragment.charFormat().toImageFormat();
            const QVariant picture = document->resource(QTextDocument::ImageResource, QUrl(image.name()));
            // The resource may be held as an image or as a pixmap, so both are tried. If neither
            // gives a size, the picture is skipped below, which also keeps the height's division
            // from meeting a zero width.
            const QSize natural =
                picture.value<QImage>().isNull() ? picture.value<QPixmap>().size() : picture.value<QImage>().size();
            if (natural.isEmpty())
                continue;
            const qreal width = std::min<qreal>(natural.width(), room);
            // A picture already at its width is left alone, so a resize that changes nothing for
            // it does not edit the document.
            if (qFuzzyCompare(image.width(), width))
                continue;
            image.setWidth(width);
            image.setHeight(natural.height() * width / natural.width());
            QTextCursor cursor(document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            cursor.setCharFormat(image);
        }
    }
}

QString frmGuide::language() const
{
    return m_language;
}

QStringList frmGuide::anchors() const
{
    return m_anchors;
}

// Returns false for an unknown anchor without scrolling, which lets followLink record a way back
// just for real jumps.
bool frmGuide::showSection(const QString &anchor)
{
    if (!m_anchors.contains(anchor))
        return false;
    txtGuide->scrollToAnchor(anchor);
    return true;
}

// Sorts links three ways: schemes other than qrc and file go to the desktop, a link with a path
// can switch to another guide, and a bare fragment jumps within this one.
void frmGuide::followLink(const QUrl &url)
{
    const QString scheme = url.scheme();
    if (!scheme.isEmpty() && scheme != u"qrc" && scheme != u"file") {
        QDesktopServices::openUrl(url);
        return;
    }
    // Read before the jump, because showSection moves the scroll bar.
    const int before = txtGuide->verticalScrollBar()->value();
    if (!url.path().isEmpty()) {
        // The guide in the other language: positions in this one mean
        // nothing there.
        const QRegularExpressionMatch other = kGuideFile.match(QFileInfo(url.path()).fileName());
        // Just the file name counts, not its folder: "guide.en.md#use" loads "en" and then shows
        // "use". A name of another form is ignored before load is called, so the present text
        // stays. No way back is stored, as load has just emptied the list.
        if (!other.hasMatch() || !load(other.captured(1)))
            return;
        if (url.hasFragment())
            showSection(url.fragment());
        return;
    }
    if (url.hasFragment() && showSection(url.fragment())) {
        m_back.push_back(before);
        btnBack->setEnabled(true);
    }
}

void frmGuide::goBack()
{
    // The keyboard shortcut gets here even while the button is disabled, and back() must not be
    // called on an empty list.
    if (m_back.empty())
        return;
    txtGuide->verticalScrollBar()->setValue(m_back.back());
    m_back.pop_back();
    btnBack->setEnabled(!m_back.empty());
}

// Selecting the old text lets the next typing replace it.
void frmGuide::focusFind()
{
    txtFind->setFocus(Qt::ShortcutFocusReason);
    txtFind->selectAll();
}

// Steps from the present selection, forward from its end or backward from its start, so repeated
// calls walk through the matches. Case is ignored. When nothing matches, the text cursor stays
// put, and a corrected text is searched from the same place.
bool frmGuide::findText(const QString &text, bool backward)
{
    markAll(text);
    if (text.isEmpty()) {
        showFindState(text, false);
        return false;
    }
    QTextDocument *document = txtGuide->document();
    const QTextDocument::FindFlags flags = backward ? QTextDocument::FindBackward : QTextDocument::FindFlags();
    QTextCursor found = document->find(text, txtGuide->textCursor(), flags);
    if (found.isNull()) {
        // Wraps round once, from the start, or from the end when going backward. A sole match that
        // is already selected is found again this way.
        QTextCursor edge(document);
        if (backward)
            edge.movePosition(QTextCursor::End);
        found = document->find(text, edge, flags);
    }
    if (!found.isNull()) {
        // This selection is where the next search starts and what currentMark looks up, so it must
        // be set before showFindState.
        txtGuide->setTextCursor(found);
        txtGuide->ensureCursorVisible();
    }
    showFindState(text, !found.isNull());
    return !found.isNull();
}

// The marks are an overlay of the browser and do not change the document's formats. An empty text
// gives an empty list, which removes the old marks.
void frmGuide::markAll(const QString &text)
{
    QList<QTextEdit::ExtraSelection> marks;
    if (!text.isEmpty()) {
        QTextDocument *document = txtGuide->document();
        // Each search goes on from the end of the last match, so marks do not overlap: "aa" in
        // "aaa" is marked once.
        for (QTextCursor at = document->find(text); !at.isNull() && marks.size() < kMaxMarks;
             at = document->find(text, at)) {
            QTextEdit::ExtraSelection mark;
            mark.cursor = at;
            mark.format.setBackground(kMarkColour);
            marks << mark;
        }
    }
    txtGuide->setExtraSelections(marks);
}

// Takes its total from the marks, so markAll must have run for the same text first. The total
// stops at kMaxMarks.
void frmGuide::showFindState(const QString &text, bool found)
{
    if (text.isEmpty())
        lblFound->clear();
    else if (!found)
        lblFound->setText(tr("見つかりません"));
    else
        lblFound->setText(tr("%1 / %2 件").arg(currentMark()).arg(txtGuide->extraSelections().size()));
}

// Counts from 1, comparing start positions: a selection at the third mark gives 3. The result is 0
// when the selection starts at no mark, as for a match beyond kMaxMarks.
int frmGuide::currentMark() const
{
    const int at = txtGuide->textCursor().selectionStart();
    const QList<QTextEdit::ExtraSelection> marks = txtGuide->extraSelections();
    for (qsizetype i = 0; i < marks.size(); ++i) {
        if (marks[i].cursor.selectionStart() == at)
            return int(i) + 1;
    }
    return 0;
}

QTextBrowser *frmGuide::browser() const
{
    return txtGuide;
}
