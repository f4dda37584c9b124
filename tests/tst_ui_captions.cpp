// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// Every caption of the tool windows shown whole, in both languages, with the
// toolkit's font and with a large desktop font (set as a desktop sets it:
// the application font, before any window is made): a label's text, a
// button's, a group's title, the choice a list shows and a table's column
// heading each fit the room the window's layout gives it at the size the
// window opens with. The test
// runs at the scale of QT_SCALE_FACTOR (registered at 1, 1.5 and 2), on a
// screen large enough that no window is shrunk to fit it.

#include "settings/language.h"
#include "text/translation.h"
#include "ui/basmain.h"
#include "ui/frmdetails.h"
#include "ui/frmguide.h"
#include "ui/frmmain.h"
#include "ui/frmresults.h"
#include "ui/frmsteps.h"
#include "ui/frmsweep.h"
#include "ui/frmunequal.h"
#include "ui/uihelpers.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The widest line of a caption as it is drawn (a mnemonic's "&" is not).
int textWidth(const QFontMetrics &metrics, QString text, bool mnemonic)
{
    if (mnemonic)
        text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    int widest = 0;
    for (const QString &line : text.split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    return widest;
}

// The captions of `window` that do not fit, each as "caption (needs
// n px, has m px)".
QStringList clippedCaptions(const QWidget *window)
{
    QStringList clipped;
    const auto check = [&clipped](const QString &caption, int needs, int has) {
        if (needs > has)
            clipped << QStringLiteral("%1 \"%2\" (needs %3 px, has %4)")
                           .arg(QString(), caption.simplified())
                           .arg(needs)
                           .arg(has)
                           .trimmed();
    };
    for (const QWidget *w : window->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->window() != window)
            continue;
        if (const auto *label = qobject_cast<const QLabel *>(w)) {
            if (label->wordWrap() || label->text().isEmpty() || Qt::mightBeRichText(label->text()))
                continue;
            check(label->text(), textWidth(label->fontMetrics(), label->text(), label->buddy()),
                  label->contentsRect().width() - 2 * label->margin());
        } else if (const auto *button = qobject_cast<const QAbstractButton *>(w)) {
            if (!button->text().isEmpty())
                check(button->text(), button->sizeHint().width(), button->width());
        } else if (const auto *group = qobject_cast<const QGroupBox *>(w)) {
            QStyleOptionGroupBox option;
            option.initFrom(group);
            option.text = group->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            option.textAlignment = group->alignment();
            option.lineWidth = 1;
            const QRect title =
                group->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, group);
            // The style draws the title in a rectangle that holds its glyphs
            // (not its advance), which must lie inside the group.
            const QString shown = QString(group->title()).remove(QRegularExpression(QStringLiteral("&(?!&)")));
            check(group->title(), group->fontMetrics().boundingRect(shown).width(), title.width());
            check(group->title(), title.right(), group->width());
        } else if (const auto *list = qobject_cast<const QComboBox *>(w)) {
            // The choice shown in a list that is not typed into.
            if (list->isEditable() || list->currentText().isEmpty())
                continue;
            QStyleOptionComboBox option;
            option.initFrom(list);
            option.editable = false;
            const QRect field =
                list->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, list);
            check(list->currentText(), textWidth(list->fontMetrics(), list->currentText(), false), field.width());
        } else if (const auto *header = qobject_cast<const QHeaderView *>(w)) {
            if (header->orientation() != Qt::Horizontal || !header->model())
                continue;
            // The text within the style's margins, and in the section that
            // shows the sort mark, the mark too, as the header sizes it.
            const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
            for (int i = 0; i < header->count(); ++i) {
                if (header->isSectionHidden(i))
                    continue;
                const QString text = header->model()->headerData(i, Qt::Horizontal).toString();
                const bool marked = header->isSortIndicatorShown() && header->sortIndicatorSection() == i;
                check(text,
                      marked ? header->sectionSizeHint(i) : textWidth(header->fontMetrics(), text, false) + margins,
                      header->sectionSize(i));
            }
        }
    }
    return clipped;
}

} // namespace

class TestUiCaptions : public QObject
{
    Q_OBJECT

private slots:
    void captionsFit_data();
    void captionsFit();
};

void TestUiCaptions::captionsFit_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("points"); // 0: the toolkit's own font

    QTest::newRow("Japanese, toolkit font") << u"ja"_s << 0;
    QTest::newRow("Japanese, 14 pt") << u"ja"_s << 14;
    QTest::newRow("English, toolkit font") << u"en"_s << 0;
    QTest::newRow("English, 14 pt") << u"en"_s << 14;
}

void TestUiCaptions::captionsFit()
{
    QFETCH(QString, language);
    QFETCH(int, points);

    const QFont toolkitFont = QApplication::font();
    QFont font = toolkitFont;
    if (points > 0)
        font.setPointSize(points);
    QApplication::setFont(font);
    QVERIFY(installTranslation(*languageNamed(language)));
    const auto restore = qScopeGuard([&toolkitFont] {
        QApplication::setFont(toolkitFont);
        installTranslation(UiLanguage::Japanese);
    });

    QTemporaryDir folder;
    ProgramWindows windows = loadWindows(folder.path());
    frmMain &main = *windows.main;
    main.show();
    frmDetails *details = main.showDetails();
    const QList<QWidget *> tools{details,          main.showUnequal(), main.showResults(),
                                 main.showGuide(), main.showSteps(),   details->showSweep()};
    // A box of the program, as the File menu shows it for a missing report.
    const std::unique_ptr<QMessageBox> box =
        programBox(&main, QMessageBox::Critical, QString::fromUtf16(kErrorTitle),
                   QCoreApplication::translate("frmMain", "結果ファイルがありません: %1").arg(folder.path()));
    box->addButton(u"OK"_s, QMessageBox::AcceptRole);
    box->show();

    QStringList clipped;
    for (QWidget *tool : tools + QList<QWidget *>{box.get()}) {
        QVERIFY(QTest::qWaitForWindowExposed(tool));
        for (const QString &caption : clippedCaptions(tool))
            clipped << tool->objectName() + u": "_s + caption;
    }
    QVERIFY2(clipped.isEmpty(), qPrintable(clipped.join(u'\n')));
}

int main(int argc, char **argv)
{
    // One screen larger than any window opens, so that no window is shrunk
    // to fit it (which would make room for a caption a matter of the
    // screen): 2560 × 1600 pixels, also at a scale of 2.
    QTemporaryDir folder;
    QFile config(folder.filePath(QStringLiteral("screens.json")));
    if (!config.open(QIODevice::WriteOnly) ||
        config.write(R"({"screens": [{"name": "big", "x": 0, "y": 0, "width": 2560, "height": 1600,
                         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0)
        return 1;
    config.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.fileName().toLocal8Bit());
    QApplication app(argc, argv);
    TestUiCaptions test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ui_captions.moc"
