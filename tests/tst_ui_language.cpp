// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The windows in both languages: the texts the user sees in Japanese (the
// system's own, byte for byte) and in English (the translation), no Japanese
// left anywhere in the English windows, every caption of the fixed forms
// inside its control, the topology pictures' texts clear of each other and
// of the fields laid over them, and the language menu, which writes the
// setting LANGUAGE into a hand-kept settings file only when the user picks
// another language.

#include "testfiles.h"

#include "basmain.h"
#include "frmparam.h"
#include "settings/inifile.h"
#include "settings/language.h"
#include "ui/frmdetails.h"
#include "ui/frmmain.h"
#include "ui/frmmainlayout.h"
#include "ui/frmsteps.h"
#include "ui/frmunequal.h"
#include "ui/topologypictures.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Builds the program's windows under one translation at a time and checks what they hold against
// tables of expected texts, measured widths and drawn rectangles. The Windows helper installs a
// language and then creates the windows; shownTexts and neededWidth walk the finished widgets, and
// the test slots judge what they return. Most checks gather their findings in a list and fail once
// at the end, so one run names the whole set of offenders. The installed translation is state
// shared by the whole process, so a test installs its language before it creates a window, and
// cleanup puts Japanese back. The last two tests work on a settings file in a temporary folder
// instead and compare its bytes or the language chosen from it.
Q_DECLARE_METATYPE(UiLanguage)
Q_DECLARE_METATYPE(PadForm)
Q_DECLARE_METATYPE(std::optional<UiLanguage>)

namespace {

// The four windows of one language, in a folder of their own.
struct Windows
{
    // Declared before the main window on purpose: members are destroyed in reverse order, so the
    // folder still exists while the main window, which was given its path, is being torn down.
    QTemporaryDir dir;
    std::unique_ptr<frmMain> main;
    frmParam *param = nullptr;
    frmDetails *details = nullptr;
    frmUnequal *unequal = nullptr;
    frmSteps *steps = nullptr;

    // The translation goes in before the first window is made, so that the windows are built under
    // it. It stays installed after this object is gone; a later Windows of the other language
    // replaces it.
    explicit Windows(UiLanguage language)
    {
        installTranslation(language);
        main = std::make_unique<frmMain>(dir.path());
        param = new frmParam(main->link());
        details = main->showDetails();
        unequal = main->showUnequal();
        steps = main->showSteps();
    }
    QList<QWidget *> all() const { return {main.get(), param, details, unequal, steps}; }
};

// A text the user reads somewhere, and where.
struct Shown
{
    QString where, text;
};

// Gives a readable place for a failure message: the nearest ancestor that has a name, a slash,
// then the object's own name or, if it has none, its class. An unnamed QLabel somewhere inside
// fraAutoParam comes out as "fraAutoParam/QLabel". With no named ancestor the object's own name or
// class stands alone.
QString nameOf(const QObject *object)
{
    QString name = object->objectName();
    for (const QObject *p = object->parent(); p && name.size() < 200; p = p->parent()) {
        if (!p->objectName().isEmpty())
            return p->objectName() + u'/' +
                   (name.isEmpty() ? QString::fromLatin1(object->metaObject()->className()) : name);
    }
    return name.isEmpty() ? QString::fromLatin1(object->metaObject()->className()) : name;
}

// Every caption, title, tooltip, menu entry, list item and table header of
// a window; not the values in its text fields, which are the user's.
QList<Shown> shownTexts(QWidget *window)
{
    QList<Shown> shown;
    // Empty texts are dropped here, so the number of entries counts real texts. The place ends in
    // a blank and the kind of text, as in "actLanguage_ja entry"; noJapaneseInEnglish matches on
    // that ending, so the two must change together.
    const auto add = [&shown](const QObject *object, const QString &what, const QString &text) {
        if (!text.isEmpty())
            shown.append({nameOf(object) + u' ' + what, text});
    };
    add(window, QStringLiteral("title"), window->windowTitle());
    QList<QWidget *> widgets = window->findChildren<QWidget *>();
    // findChildren returns descendants but not the window itself, whose own tooltip would
    // otherwise be missed.
    widgets.prepend(window);
    for (QWidget *w : widgets) {
        add(w, QStringLiteral("tooltip"), w->toolTip());
        if (auto *label = qobject_cast<QLabel *>(w))
            add(w, QStringLiteral("text"), label->text());
        else if (auto *button = qobject_cast<QAbstractButton *>(w))
            add(w, QStringLiteral("text"), button->text());
        else if (auto *frame = qobject_cast<QGroupBox *>(w))
            add(w, QStringLiteral("title"), frame->title());
        else if (auto *menu = qobject_cast<QMenu *>(w))
            add(w, QStringLiteral("title"), menu->title());
        // Separate from the chain above because a list contributes one text for each of its items,
        // whether or not the item is the one selected.
        if (auto *list = qobject_cast<QComboBox *>(w)) {
            for (int i = 0; i < list->count(); ++i)
                add(w, QStringLiteral("item"), list->itemText(i));
        }
        // The header items are used directly, so the tables in these windows must set one for each
        // column and row: QTableWidget returns null for a section that was given none.
        if (auto *table = qobject_cast<QTableWidget *>(w)) {
            for (int c = 0; c < table->columnCount(); ++c)
                add(w, QStringLiteral("column"), table->horizontalHeaderItem(c)->text());
            for (int r = 0; r < table->rowCount(); ++r)
                add(w, QStringLiteral("row"), table->verticalHeaderItem(r)->text());
        }
    }
    // Actions are not widgets, so the walk above does not meet them and they need a search of
    // their own.
    for (const QAction *action : window->findChildren<QAction *>())
        add(action, QStringLiteral("entry"), action->text());
    return shown;
}

// Kana, kanji, and full-width letters and digits. The full-width tilde of
// the main window's "from ~ to" mark is a sign, not a word.
bool hasJapanese(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // The first range runs from the ideographic space and the Japanese punctuation through
        // hiragana and katakana, the second holds the kanji. The third stops at FF5D, one short of
        // the full-width tilde at FF5E. The ※ sign (203B) and π lie outside the three ranges, so
        // the English note that begins with ※ passes.
        if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF01 && u <= 0xFF5D))
            return true;
    }
    return false;
}

QString withoutAccelerator(QString text)
{
    // A doubled ampersand stands for a visible one, so it is parked as a control character while
    // the single marks are removed. "A && &B" becomes "A & B"; without the parking step the
    // removal would take the visible ampersand too.
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(u'&');
    text.replace(u'\x01', u'&');
    return text;
}

// How much of a control's width its caption needs, as the style lays it
// out; 0 for a control whose caption may take several lines or none.
int neededWidth(const QWidget *w)
{
    const QFontMetrics fm = w->fontMetrics();
    const QStyle *style = w->style();
    if (const auto *label = qobject_cast<const QLabel *>(w)) {
        if (label->wordWrap() || label->text().isEmpty())
            return 0;
        // The frame and the margin lie on both sides of the text, hence twice each.
        return fm.horizontalAdvance(label->text()) + 2 * label->frameWidth() + 2 * label->margin();
    }
    if (const auto *button = qobject_cast<const QPushButton *>(w)) {
        // The text inside the button's frame and margins; not the style's
        // minimum width for a button with a text, which the form's narrow
        // buttons are below in either language.
        return fm.horizontalAdvance(withoutAccelerator(button->text())) +
               style->pixelMetric(QStyle::PM_ButtonMargin, nullptr, w) +
               2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, w);
    }
    // Here the style's own size hint is the right measure, since it takes in the indicator and the
    // gap before the text. A button without a caption is left out first, as its hint would still
    // be the indicator's width.
    if (qobject_cast<const QRadioButton *>(w) || qobject_cast<const QCheckBox *>(w)) {
        const auto *button = static_cast<const QAbstractButton *>(w);
        if (button->text().isEmpty())
            return 0;
        return button->sizeHint().width();
    }
    if (const auto *frame = qobject_cast<const QGroupBox *>(w))
        return fm.horizontalAdvance(frame->title());
    // Line edits, lists and other controls end here. With a need of 0 they can't exceed their
    // width in captionsFit.
    return 0;
}

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot with a matching _data
// function runs once for each row of that table, and cleanup is called after each such run, so a
// row can't hand its language on to the next.
class TestUiLanguage : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void texts_data();
    void texts();
    void noJapaneseInEnglish();
    void captionsFit();
    void pictureTextsApart_data();
    void pictureTextsApart();
    void languageMenu();
    void startLanguage_data();
    void startLanguage();
};

// Runs after a failed check as well, since QVERIFY and QCOMPARE merely return from the test
// function. Without it a test that ended in English would leave that translation installed for the
// next one.
void TestUiLanguage::cleanup()
{
    installTranslation(UiLanguage::Japanese);
}

// The window is given by its class name and the control by its object name; an empty control means
// the window's title. Texts are compared raw, so accelerator marks such as the "&" in "&Tools"
// belong in the table. Equal texts in both columns state that a caption is the same in either
// language.
void TestUiLanguage::texts_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("japanese");
    QTest::addColumn<QString>("english");

    QTest::newRow("caption") << "frmMain"
                             << ""
                             << "インピーダンス計算 ver0.1.2  (c) Ohmix developers"
                             << "Impedance Calculator ver0.1.2  (c) Ohmix developers";
    QTest::newRow("note") << "frmMain"
                          << "Label4"
                          << "※水色の入力欄は共通項目のため　「計算時にコピー」　チェック時連動です"
                          << "※ The light-blue fields are common values, linked while \"Copy on calc\" is ticked";
    QTest::newRow("Calc") << "frmMain"
                          << "btnCalc"
                          << "計算"
                          << "Calc";
    QTest::newRow("result label") << "frmMain"
                                  << "Label3"
                                  << "減衰(dB)"
                                  << "Att.(dB)";
    QTest::newRow("bridged-T option") << "frmMain"
                                      << "optType(3)"
                                      << "BT型"
                                      << "BT";
    QTest::newRow("search frame") << "frmMain"
                                  << "fraAutoParam"
                                  << "定インピーダンスパラメータ自動算出"
                                  << "Constant-impedance parameter search";
    QTest::newRow("AutoCalc") << "frmMain"
                              << "btnAutoCalc"
                              << "自動計算"
                              << "Search";
    QTest::newRow("English already") << "frmMain"
                                     << "Label5"
                                     << "Z-input"
                                     << "Z-input";
    QTest::newRow("tools menu") << "frmMain"
                                << "mnuTools"
                                << "ツール(&T)"
                                << "&Tools";
    QTest::newRow("language menu") << "frmMain"
                                   << "mnuLanguage"
                                   << "表示言語(&L)"
                                   << "&Language";
    // This entry keeps its Japanese text in the English windows, which is why noJapaneseInEnglish
    // exempts it by name.
    QTest::newRow("Japanese in its own words") << "frmMain"
                                               << "actLanguage_ja"
                                               << "日本語"
                                               << "日本語";
    QTest::newRow("English in its own words") << "frmMain"
                                              << "actLanguage_en"
                                              << "English"
                                              << "English";
    QTest::newRow("dialog") << "frmParam"
                            << ""
                            << "初期パラメータ入力"
                            << "Initial Parameters";
    QTest::newRow("dialog's box") << "frmParam"
                                  << "chkInitWindow"
                                  << "起動時この画面を出す"
                                  << "Show this window at start";
    QTest::newRow("dialog's option") << "frmParam"
                                     << "optType(1)"
                                     << "π型"
                                     << "π";
    QTest::newRow("details") << "frmDetails"
                             << ""
                             << "詳細解析"
                             << "Detailed Analysis";
    QTest::newRow("unequal design") << "frmUnequal"
                                    << ""
                                    << "異なるインピーダンスの設計"
                                    << "Unequal Impedance Design";
    QTest::newRow("step attenuator") << "frmSteps"
                                     << ""
                                     << "ステップ減衰器"
                                     << "Step Attenuator";
    QTest::newRow("its entry") << "frmMain"
                               << "actSteps"
                               << "ステップ減衰器(&A)..."
                               << "&Step Attenuator...";
    QTest::newRow("its button") << "frmUnequal"
                                << "btnApply"
                                << "計算欄に設定(&S)"
                                << "&Set in the Main Window";
}

void TestUiLanguage::texts()
{
    QFETCH(QString, window);
    QFETCH(QString, control);
    QFETCH(QString, japanese);
    QFETCH(QString, english);
    // Both languages are tried within one row, Japanese first. A mismatch there returns at once,
    // so the English text is not looked at until the Japanese one is right.
    for (const UiLanguage language : {UiLanguage::Japanese, UiLanguage::English}) {
        const Windows windows(language);
        QWidget *top = nullptr;
        for (QWidget *w : windows.all()) {
            // The meta-object's class name identifies the window, so renaming one of these classes
            // means changing the table's strings too.
            if (QLatin1StringView(w->metaObject()->className()) == window)
                top = w;
        }
        QVERIFY(top);
        QString text;
        if (control.isEmpty()) {
            text = top->windowTitle();
        } else {
            QObject *found = top->findChild<QObject *>(control);
            QVERIFY2(found, qPrintable(control));
            // The object is found as a plain QObject because actions, menus and widgets keep their
            // text under different getters. A control of a kind not listed here leaves the text
            // empty, and the comparison below then fails.
            if (auto *action = qobject_cast<QAction *>(found))
                text = action->text();
            else if (auto *menu = qobject_cast<QMenu *>(found))
                text = menu->title();
            else if (auto *frame = qobject_cast<QGroupBox *>(found))
                text = frame->title();
            else if (auto *label = qobject_cast<QLabel *>(found))
                text = label->text();
            else if (auto *button = qobject_cast<QAbstractButton *>(found))
                text = button->text();
        }
        QCOMPARE(text, language == UiLanguage::English ? english : japanese);
    }
}

void TestUiLanguage::noJapaneseInEnglish()
{
    const Windows windows(UiLanguage::English);
    // With a message in the details and the design window, and the search's
    // check message in the main window.
    windows.unequal->findChild<QLineEdit *>(QStringLiteral("txtDesignZin"))->setText(QStringLiteral("x"));
    windows.main->findChild<QLineEdit *>(QStringLiteral("txtR1"))->setText(QStringLiteral("x"));
    windows.main->findChild<QPushButton *>(QStringLiteral("btnCalc"))->click();
    QStringList japanese;
    int count = 0;
    for (QWidget *window : windows.all()) {
        for (const Shown &shown : shownTexts(window)) {
            ++count;
            // The whole place text is not compared, just its end, because nameOf puts the name of
            // an ancestor in front of it.
            if (hasJapanese(shown.text) && !shown.where.endsWith(QStringLiteral("actLanguage_ja entry")))
                japanese << shown.where + QStringLiteral(": ") + shown.text;
        }
    }
    QVERIFY(count > 100); // the walk saw the windows' texts
    QVERIFY2(japanese.isEmpty(), qPrintable(japanese.join(u'\n')));
}

void TestUiLanguage::captionsFit()
{
    // The two fixed forms keep their places in every language: an English
    // caption wider than its control would be cut off. The measure is the
    // style's and a pixel or two generous, so a caption also passes where it
    // needs no more room than the Japanese one, whose places these are.
    const auto needs = [](UiLanguage language) {
        // The windows live as long as this call. What leaves it is a map of plain numbers, so the
        // windows of one language are gone before those of the other are built.
        const Windows windows(language);
        QMap<QString, std::pair<int, int>> needed; // control: needed, width
        // The cast gives both entries of the list the same type, which the loop needs to deduce
        // what it runs over.
        for (QWidget *form : {windows.main->formArea(), static_cast<QWidget *>(windows.param)}) {
            for (QWidget *w : form->findChildren<QWidget *>())
                needed.insert(nameOf(form) + u'/' + nameOf(w), {neededWidth(w), w->width()});
        }
        return needed;
    };
    const QMap<QString, std::pair<int, int>> japanese = needs(UiLanguage::Japanese);
    const QMap<QString, std::pair<int, int>> english = needs(UiLanguage::English);
    // The same controls must exist in both languages. Otherwise value() below would return a pair
    // of zeros for a missing key, and the Japanese need would count as 0.
    QCOMPARE(english.keys(), japanese.keys());
    QStringList cut;
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
        const auto [needed, width] = it.value();
        // Both conditions must hold. With a control 80 px wide, an English caption needing 90 is
        // reported if the Japanese one needs 70, but passes if the Japanese one needs 95.
        if (needed > width && needed > japanese.value(it.key()).first)
            cut << QStringLiteral("%1: needs %2 px, has %3").arg(it.key()).arg(needed).arg(width);
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u'\n')));
}

// Two languages, two forms and four types make 16 rows, named from "ja L" to "en bridged-H". The
// form's number picks the row of kNames and the type's number the column, so the names must stay
// in the order of the enumerators.
void TestUiLanguage::pictureTextsApart_data()
{
    QTest::addColumn<UiLanguage>("language");
    QTest::addColumn<int>("type");
    QTest::addColumn<PadForm>("form");
    constexpr const char *kNames[2][4] = {{"L", "pi", "T", "bridged-T"}, {"U", "O", "H", "bridged-H"}};
    for (const auto &[language, code] : {std::pair(UiLanguage::Japanese, "ja"), std::pair(UiLanguage::English, "en")}) {
        for (const PadForm form : {PadForm::Single, PadForm::Balanced}) {
            for (int type = 0; type < 4; ++type)
                QTest::addRow("%s %s", code, kNames[int(form)][type]) << language << type << form;
        }
    }
}

// Every text of a topology picture (title, names, line marks) stands inside
// the picture, clear of every other and of the fields the main window and
// the boxed drawing lay over it: in the main window's font and in the one
// the tool windows draw it in.
void TestUiLanguage::pictureTextsApart()
{
    QFETCH(UiLanguage, language);
    QFETCH(int, type);
    QFETCH(PadForm, form);
    installTranslation(language);
    QTemporaryDir dir;
    // The window is not shown; it is made for its font, which is one of the two the texts are
    // measured in.
    const frmMain main(dir.path());

    QList<QRectF> fields;
    const int count = topology(AttType(type)).resistorCount;
    for (std::size_t f = 0; f < frmMainLayout::kTypeFieldCount; ++f) {
        const frmMainLayout::FieldLayout &place = frmMainLayout::kTypeLayout[std::size_t(type)][f];
        // Counts the resistor fields from 0 at R1. With three resistors, the numbers 0 to 2 are
        // kept and 3 is left out, as its field is not used by this type. A field placed before R1
        // gets a negative number and so passes the test below.
        const int resistor = int(f) - int(PadField::R1);
        // The layout table counts 15 units to a pixel, and taking off 120 moves a place from the
        // form's origin to the picture's. A field at left 1320, top 720 becomes a rectangle at
        // (80, 40), 65 pixels wide and 18 high.
        if (place.shown == frmMainLayout::Shown::At && resistor < count)
            fields << QRectF((place.left - 120) / 15.0, (place.top - 120) / 15.0, 975 / 15.0, 270 / 15.0);
    }
    const QRectF picture(0, 0, frmMainLayout::kPictureWidth, frmMainLayout::kPictureHeight);
    QStringList faults;
    // Text widths depend on the font, so the checks are done again for the second one, and the
    // messages name the font family in which a text failed.
    for (const QFont &font : {main.font(), QApplication::font()}) {
        const QList<PictureText> texts = pictureTexts(AttType(type), form, font);
        // There must be more texts than resistors, as the picture has further texts besides their
        // names. This also keeps an empty list from passing the loops below without a single
        // comparison.
        QVERIFY(texts.size() > count);
        const auto where = [&font](const PictureText &t) {
            return QStringLiteral("\"%1\" (%2)").arg(t.text, font.family());
        };
        for (qsizetype i = 0; i < texts.size(); ++i) {
            if (!picture.contains(texts[i].ink))
                faults << where(texts[i]) + QStringLiteral(" cut at the picture's edge");
            for (const QRectF &field : fields) {
                if (texts[i].ink.intersects(field))
                    faults << where(texts[i]) + QStringLiteral(" under a field");
            }
            // Starting after i compares each pair once and a text never with itself.
            for (qsizetype j = i + 1; j < texts.size(); ++j) {
                // Widening one rectangle by a pixel on each side turns the distance into an
                // overlap. If one text ends at x = 50, a neighbour on the same line starting at
                // 50.5 is reported; one starting at 51 just touches the widened edge, which QRectF
                // does not count as intersecting.
                if (texts[i].ink.adjusted(-1, -1, 1, 1).intersects(texts[j].ink)) // a pixel apart at least
                    faults << where(texts[i]) + QStringLiteral(" over ") + where(texts[j]);
            }
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u'\n')));
}

void TestUiLanguage::languageMenu()
{
    installTranslation(UiLanguage::Japanese);
    QTemporaryDir dir;
    const QString iniPath = dir.filePath(QStringLiteral("Ohmix.ini"));
    // The comment, the blank after the equals sign, the CRLF line ends and the empty line between
    // the sections are there to be kept. A save that rewrote the file in a form of its own would
    // show up in the byte comparisons below.
    const QByteArray handKept = "; kept by hand\r\n[setting]\r\nR1= 47K\r\n\r\n[resisters]\r\nMAXDEF=0\r\n";
    QVERIFY(writeBytes(iniPath, handKept));
    {
        // The inner block destroys the window before the file is read again, so the later check
        // sees what is left after both closing and destruction.
        frmMain window(dir.path());
        auto *japanese = window.findChild<QAction *>(QStringLiteral("actLanguage_ja"));
        auto *english = window.findChild<QAction *>(QStringLiteral("actLanguage_en"));
        QVERIFY(japanese && english);
        QVERIFY(japanese->isChecked());
        QVERIFY(!english->isChecked());
        auto *lblMsg = window.findChild<QLabel *>(QStringLiteral("lblMsg"));

        // The language shown already: nothing is written.
        japanese->trigger();
        QCOMPARE(readBytes(iniPath), handKept);

        english->trigger();
        QVERIFY(english->isChecked());
        // The message is still in Japanese although English has just been picked: the running
        // windows keep their language, and the choice takes effect at the next start.
        QCOMPARE(lblMsg->text(), QStringLiteral("表示言語は次回の起動から切り替わります"));
        // The new key goes in after the last key of its section, ahead of the empty line, and the
        // rest of the file stays the same byte for byte.
        QCOMPARE(
            readBytes(iniPath),
            QByteArray("; kept by hand\r\n[setting]\r\nR1= 47K\r\nLANGUAGE= en\r\n\r\n[resisters]\r\nMAXDEF=0\r\n"));
        // Japanese is the language on screen, yet this time it has to be written, because the file
        // now says "en". Skipping the write whenever the shown language is picked would lose this
        // way back.
        japanese->trigger();
        // The value is read without the blank that the file holds after the equals sign.
        QCOMPARE(GetIniString(QStringLiteral("setting"), QStringLiteral("LANGUAGE"), iniPath), QStringLiteral("ja"));
        english->trigger();
        QCOMPARE(GetIniString(QStringLiteral("setting"), QStringLiteral("LANGUAGE"), iniPath), QStringLiteral("en"));
        window.close();
    }
    // The window's own save leaves the choice as the menu wrote it.
    QCOMPARE(GetIniString(QStringLiteral("setting"), QStringLiteral("LANGUAGE"), iniPath), QStringLiteral("en"));

    // A window whose save never touches the setting does not write it.
    QTemporaryDir other;
    {
        frmMain window(other.path());
        window.close();
    }
    // Shows first that closing did save the settings; without this the missing LANGUAGE below
    // would prove nothing. The line feed in front ties the match to the start of a line.
    QVERIFY(readBytes(other.filePath(QStringLiteral("Ohmix.ini"))).contains("\nR1="));
    QVERIFY(!readBytes(other.filePath(QStringLiteral("Ohmix.ini"))).contains("LANGUAGE"));
}

// Empty settings mean that no file exists at all, which is a different case from a file without
// the key. The rows fix the order of precedence: the last --lang given, then the file's LANGUAGE,
// then the system's language. An unknown value such as "fr" counts as no argument, so the file's
// "en" still decides.
void TestUiLanguage::startLanguage_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("settings");
    QTest::addColumn<std::optional<UiLanguage>>("expected"); // nullopt: the system's, as chooseLanguage has it

    const QByteArray english = "; kept by hand\r\n[setting]\r\nLANGUAGE= en\r\n";
    QTest::newRow("nothing chosen: the system's") << QStringList{} << QByteArray() << std::optional<UiLanguage>();
    QTest::newRow("a file without the setting")
        << QStringList{} << QByteArray("[setting]\r\nR1=1K\r\n") << std::optional<UiLanguage>();
    QTest::newRow("the setting") << QStringList{} << english << std::optional(UiLanguage::English);
    QTest::newRow("--lang over the setting")
        << QStringList{"--lang", "ja"} << english << std::optional(UiLanguage::Japanese);
    // The argument in front shows that an unrelated option is passed over and that the form with
    // an equals sign is read as well.
    QTest::newRow("--lang=en") << QStringList{"--portable", "--lang=en"} << QByteArray()
                               << std::optional(UiLanguage::English);
    QTest::newRow("the last --lang") << QStringList{"--lang", "en", "--lang", "ja"} << QByteArray()
                                     << std::optional(UiLanguage::Japanese);
    QTest::newRow("an unknown --lang is left out")
        << QStringList{"--lang", "fr"} << english << std::optional(UiLanguage::English);
}

void TestUiLanguage::startLanguage()
{
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, settings);
    QFETCH(std::optional<UiLanguage>, expected);
    QTemporaryDir dir;
    const QString iniPath = dir.filePath(QStringLiteral("Ohmix.ini"));
    // The file has to be written before the settings store is created on its path in the
    // comparison below.
    if (!settings.isEmpty())
        QVERIFY(writeBytes(iniPath, settings));
    // The leading colons are needed: inside this class the bare name means the test slot itself.
    // For rows without a fixed expectation, the answer depends on the machine's languages, so it
    // is worked out by chooseLanguage with neither an argument nor a setting.
    QCOMPARE(::startLanguage(arguments, SettingsStore(iniPath)),
             expected.value_or(chooseLanguage(std::nullopt, QString(), systemUiLanguages())));
}

// Supplies main() with a QApplication, which the widgets need. The include after it brings in the
// meta-object code, required because a class with Q_OBJECT is defined in this source file and not
// in a header.
QTEST_MAIN(TestUiLanguage)
#include "tst_ui_language.moc"
