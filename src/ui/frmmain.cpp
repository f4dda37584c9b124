// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The main window. Its reactions rely on three rules of the toolkit, which Qt
// keeps as follows:
//  1. A text field's change reaction is bound to textChanged, which Qt emits
//     for typing and for setText alike, and only when the text really
//     changes. Assigning a field the text it holds does nothing, and that is
//     what ends every chain of linked copies.
//  2. A check box's click reaction is bound to stateChanged, so setting its
//     value from code runs the reaction as a click does.
//  3. An option button's click reaction is bound to toggled(true): it runs
//     when the option becomes selected, by mouse, keyboard or code, and not
//     when the selected option is selected again.
// The topology options have a second reaction on the release of the mouse
// button, which applies the topology again when the option is selected, so
// that a click on the selected option re-applies it with its copies; the
// Space key, which selects nothing new there, applies nothing.

#include "ui/frmmain.h"

#include "network/network.h"
#include "settings/inidocument.h"
#include "settings/keytable.h"
#include "ui/form.h"
#include "ui/frmmainlayout.h"
#include "ui/frmmainparts.h"
#include "ui/topologypictures.h"
#include "ui/uihelpers.h"
#include "value/resistorparts.h"
#include "value/valuetext.h"
#include "version.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>

#include <initializer_list>
#include <span>

namespace {

constexpr const char *kCaption = QT_TRANSLATE_NOOP("frmMain", "インピーダンス計算");
constexpr const char *kCaptionWithVersion = QT_TRANSLATE_NOOP("frmMain", "インピーダンス計算 ver%1.%2.%3");

const QColor kLightBlue(192, 255, 255);

// The first of the families that this machine has; empty when none.
QString firstAvailableFamily(std::initializer_list<const char16_t *> families)
{
    for (const char16_t *family : families) {
        const QString name = QString::fromUtf16(family);
        if (QFontDatabase::hasFamily(name))
            return name;
    }
    return {};
}

// The windows font of the Japanese system first, then the Japanese gothic
// fonts of a Linux desktop.
constexpr std::initializer_list<const char16_t *> kGothicFamilies = {
    u"ＭＳ Ｐゴシック", u"MS PGothic", u"IPAexGothic", u"IPAPGothic", u"Noto Sans CJK JP", u"VL PGothic"};

// Remembers whether the last press on a button came from the mouse, so that
// the release of the Space key is not taken for that of a mouse button.
class PressSource final : public QObject
{
public:
    using QObject::QObject;
    bool fromMouse = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            fromMouse = true;
            break;
        case QEvent::KeyPress:
            fromMouse = false;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The window's font: `base` in the first gothic family this machine has,
// at 9 points.
QFont gothicFont(QFont base)
{
    const QString gothic = firstAvailableFamily(kGothicFamilies);
    if (!gothic.isEmpty())
        base.setFamilies({gothic});
    base.setPointSize(9);
    return base;
}

} // namespace

frmMain::frmMain(const QString &programFolder, QWidget *parent)
    : frmMain(portablePaths(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder), parent)
{
}

frmMain::frmMain(const ProgramPaths &paths, QWidget *parent) : frmMain(paths, nullptr, parent) {}

frmMain::frmMain(const ProgramPaths &paths, std::shared_ptr<SettingsStore> settings, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_paths(paths),
      m_host(std::make_unique<Host>(*this)), m_fields(std::make_unique<Fields>(*this)),
      m_link(std::make_unique<Link>(*this)), m_settings(std::move(settings))
{
    setWindowTitle(tr(kCaption));
    // The window's font before its controls, so that each field lays out its
    // text once, in the font it shows it in, and not first in the default one.
    setFont(gothicFont(font()));
    buildControls();
    setInitialValues();
    rememberStartValues();
    applyFonts();
    // A picture is drawn when its topology is first shown; these are the
    // resolution and font of the window as it is built.
    m_pictureScale = logicalDpiX() / 96.0;
    m_pictureFont = font();
    connectReactions();
    buildMenu();
    placeMenu();
    // What the initial values mean: the topology's picture and layout, the
    // other step mode's fields hidden, the add lists following their boxes.
    chgType(selectedOption(optType));
    for (QWidget *w : stepModeFields(selectedOption(optStep) == 0))
        w->hide();
    for (int i = 0; i < 4; ++i)
        chkAddResClick(i);

    // Loading.
    setWindowTitle(tr(kCaptionWithVersion).arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision) +
                   QString::fromUtf16(kCreditText));
    m_programFolder = m_paths.programFolder;
    m_iniPath = m_paths.iniPath;

    loadFiles();

    if (const QScreen *screen = this->screen()) {
        // Centred, its top inside the screen where it is as high as the screen.
        const QRect area = screen->availableGeometry();
        const QPoint corner = area.center() - rect().center();
        move(std::max(area.left(), corner.x()), std::max(area.top(), corner.y()));
    }
}

frmMain::~frmMain() = default;

// ---- construction ----

void frmMain::buildControls()
{
    // The form lies in an area of its own below the menu bar, so that its
    // places stay those of the design, measured from the area's corner.
    m_formArea = new QWidget(this);
    m_formArea->setObjectName(QStringLiteral("formArea"));
    m_formArea->setGeometry(0, 0, twipsToPixels(*this, frmMainLayout::kWindowWidth),
                            twipsToPixels(*this, frmMainLayout::kWindowHeight));
    setFixedSize(m_formArea->size());
    buildForm(*m_formArea, frmMainLayout::kControls, "frmMain");

    const auto text = [this](const char *name) { return formControl<QLineEdit>(*this, name); };
    const auto label = [this](const char *name) { return formControl<QLabel>(*this, name); };
    const auto button = [this](const char *name) { return formControl<QPushButton>(*this, name); };
    txtZin = text("txtZin");
    txtZout = text("txtZout");
    txtR1 = text("txtR1");
    txtR2 = text("txtR2");
    txtR3 = text("txtR3");
    txtR4 = text("txtR4");
    txtZtgt = text("txtZtgt");
    txtFrom = text("txtFrom");
    txtTo = text("txtTo");
    txtStep = text("txtStep");
    txtDiffPer = text("txtDiffPer");
    txtZPer = text("txtZPer");
    txtMinRes = text("txtMinRes");
    txtMaxRes = text("txtMaxRes");
    txtTargetDB = text("txtTargetDB");
    txtAddRes = formControls<QLineEdit, 4>(*this, "txtAddRes");
    chkAddRes = formControls<QCheckBox, 4>(*this, "chkAddRes");
    chkCopyZ = formControl<QCheckBox>(*this, "chkCopyZ");
    chkBalanced = formControl<QCheckBox>(*this, "chkBalanced");
    optType = formControls<QRadioButton, 4>(*this, "optType");
    optStep = formControls<QRadioButton, 2>(*this, "optStep");
    fraTypeSelect = formControl<QGroupBox>(*this, "fraTypeSelect");
    cboResisters = formControl<QComboBox>(*this, "cboResisters");
    lblZin = label("lblZin");
    lblZout = label("lblZout");
    lbldB = label("lbldB");
    lblLevel = label("lblLevel");
    lblMsg = label("lblMsg");
    btnFirst = button("btnFirst");
    btnCalc = button("btnCalc");
    btnClear = button("btnClear");
    btnAutoCalc = button("btnAutoCalc");
    btnBreak = button("btnBreak");
    btnExit = button("btnExit");
    imgBase = label("imgBase");
    Label4 = label("Label4");
    Label7 = label("Label7");
    Label11 = label("Label11");
    Label13 = label("Label13");
    Label9 = formControls<QLabel, 9>(*this, "Label9");
    Label10 = formControls<QLabel, 2>(*this, "Label10");

    // The menu entries that hold settings are made here, with the controls,
    // so that loading finds them; the menu takes them up later.
    actCombineSeries = new QAction(tr("候補に直列の２本組を加える(&S)"), this);
    actCombineSeries->setObjectName(QStringLiteral("actCombineSeries"));
    actCombineParallel = new QAction(tr("候補に並列の２本組を加える(&P)"), this);
    actCombineParallel->setObjectName(QStringLiteral("actCombineParallel"));
    for (QAction *action : {actCombineSeries, actCombineParallel})
        action->setCheckable(true);
    // Beside the series name, while two-part values are candidates: the
    // Tools menu's check marks are out of sight when a search starts. Not
    // shown while both are off, so the form is as designed then.
    lblTwoParts = new QLabel(formControl<QWidget>(*this, frmMainLayout::kSearchFrame));
    lblTwoParts->setObjectName(QStringLiteral("lblTwoParts"));
    lblTwoParts->setGeometry(twipsToPixels(*this, 3855), twipsToPixels(*this, 1800), twipsToPixels(*this, 1935),
                             twipsToPixels(*this, 480));
    lblTwoParts->setWordWrap(true);
    lblTwoParts->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblTwoParts->hide();
    for (QAction *action : {actCombineSeries, actCombineParallel})
        connect(action, &QAction::toggled, this, &frmMain::showTwoParts);

    m_bindings.reserve(kSettingKeys.size());
    for (const SettingKey &entry : kSettingKeys) {
        const QLatin1StringView field(entry.field);
        if (!entry.mainWindow) {
            m_bindings.push_back({});
        } else if (field.startsWith(QLatin1StringView("act"))) {
            m_bindings.push_back({.options = {}, .action = findChild<QAction *>(QLatin1StringView(entry.field))});
        } else if (const auto tool = std::ranges::find_if(
                       kToolNames, [&](const char *name) { return field == QLatin1StringView(name); });
                   tool != kToolNames.end()) {
            m_bindings.push_back({.options = {}, .tool = int(tool - kToolNames.begin())});
        } else if (field == QLatin1StringView("optType")) {
            m_bindings.push_back({.options = optType});
        } else if (field == QLatin1StringView("optStep")) {
            m_bindings.push_back({.options = optStep});
        } else {
            QWidget *control = formControl<QWidget>(*this, entry.field);
            m_bindings.push_back({.text = qobject_cast<QLineEdit *>(control),
                                  .check = qobject_cast<QCheckBox *>(control),
                                  .list = qobject_cast<QComboBox *>(control),
                                  .options = {}});
        }
    }

    // The box behind the results: window-background colour with a border.
    Label7->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label7->setAutoFillBackground(true);
    QPalette resultBox = Label7->palette();
    resultBox.setColor(QPalette::Window, resultBox.color(QPalette::Base));
    Label7->setPalette(resultBox);
    lblMsg->setWordWrap(true);
    // The frame reaches below the picture: painted as one surface, it does
    // not show the picture's lower edge across its options.
    fraTypeSelect->setAutoFillBackground(true);

    // Through the window as the eye reads it: the pad, then the search.
    QWidget *const tabOrder[] = {
        txtZin,       txtR1,        txtR2,        txtR3,        txtR4,        txtZout,      optType[0],   optType[1],
        optType[2],   optType[3],   chkBalanced,  chkCopyZ,     btnCalc,      btnClear,     optStep[0],   optStep[1],   txtFrom,
        txtTo,        txtStep,      txtTargetDB,  txtZtgt,      txtDiffPer,   txtZPer,      txtMinRes,    txtMaxRes,
        cboResisters, chkAddRes[0], txtAddRes[0], chkAddRes[1], txtAddRes[1], chkAddRes[2], txtAddRes[2], chkAddRes[3],
        txtAddRes[3], btnAutoCalc,  btnBreak,     btnFirst,     btnExit};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

void frmMain::applyFonts()
{
    const QFont windowFont = font();

    // The three marks in front of the dB fields are drawn large.
    QFont large = windowFont;
    large.setPointSize(12);
    for (QLabel *mark : {Label10[0], Label10[1], Label11})
        mark->setFont(large);

    // The note above the picture is one line across the window; fonts with
    // wider glyphs than the usual Windows gothic would wrap it, so it is set
    // a little smaller until it fits.
    QFont note = windowFont;
    const int room = twipsToPixels(*this, frmMainLayout::kWindowWidth - 120) - 2;
    while (note.pointSizeF() > 6 && QFontMetrics(note).horizontalAdvance(Label4->text()) > room)
        note.setPointSizeF(note.pointSizeF() - 0.5);
    Label4->setFont(note);
}

void frmMain::connectReactions()
{
    // The fields with a change reaction; txtZout and txtR4 have none.
    for (const PadField field : {PadField::R1, PadField::R2, PadField::R3, PadField::Zin, PadField::Ztgt})
        connect(typeField(field), &QLineEdit::textChanged, this, [this, field] { linkedCopy(*m_fields, field); });

    for (int i = 0; i < 4; ++i) {
        QRadioButton *option = optType[std::size_t(i)];
        connect(option, &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                chgType(i);
        });
        auto *press = new PressSource(option);
        option->installEventFilter(press);
        connect(option, &QRadioButton::released, this, [this, i, press] {
            if (press->fromMouse)
                optTypeMouseUp(i);
        });
    }
    for (int i = 0; i < 2; ++i) {
        connect(optStep[std::size_t(i)], &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optStepClick(i);
        });
    }
    for (int i = 0; i < 4; ++i) {
        QCheckBox *box = chkAddRes[std::size_t(i)];
        connect(box, &QCheckBox::stateChanged, this, [this, i] { chkAddResClick(i); });
    }
    for (QCheckBox *box : {chkCopyZ, chkAddRes[0], chkAddRes[1], chkAddRes[2], chkAddRes[3]})
        twoStatesOnceClicked(box);

    // The form changes what the fields mean: the picture and the results go.
    connect(chkBalanced, &QCheckBox::toggled, this, [this] {
        clearResults();
        chgType(m_curType);
    });
    connect(btnCalc, &QPushButton::clicked, this, &frmMain::btnCalcClick);
    connect(btnClear, &QPushButton::clicked, this, &frmMain::btnClearClick);
    connect(btnAutoCalc, &QPushButton::clicked, this, &frmMain::btnAutoCalcClick);
    connect(btnBreak, &QPushButton::clicked, this, [this] { m_breakRequested = true; });
    connect(btnFirst, &QPushButton::clicked, this, &frmMain::firstRequested);
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);

    // Enter in a resistor field runs the analysis as the Calc button does;
    // a locked field takes no key, so it cannot start one during a job.
    for (QLineEdit *field : {txtR1, txtR2, txtR3, txtR4})
        connect(field, &QLineEdit::returnPressed, this, &frmMain::btnCalcClick);
    for (QLineEdit *field : {txtZin, txtZout, txtR1, txtR2, txtR3, txtR4})
        connect(field, &QLineEdit::textChanged, this, &frmMain::padChanged);
}

// ---- topology, copying, modes ----

QLineEdit *frmMain::typeField(PadField field) const
{
    switch (field) {
    case PadField::Zin:
        return txtZin;
    case PadField::Zout:
        return txtZout;
    case PadField::R1:
        return txtR1;
    case PadField::R2:
        return txtR2;
    case PadField::R3:
        return txtR3;
    case PadField::R4:
        return txtR4;
    case PadField::Ztgt:
        return txtZtgt;
    }
    return nullptr;
}

void frmMain::chgType(int n)
{
    if (n < 0 || n > 3)
        return;
    const auto type = std::size_t(n);
    const bool balanced = chkBalanced->isChecked();
    QPixmap &picture = balanced ? m_imgBalanced[type] : m_imgList[type];
    if (picture.isNull())
        picture = balanced ? topologyPicture(AttType(n), PadForm::Balanced, m_pictureScale, m_pictureFont)
                           : topologyPicture(AttType(n), m_pictureScale, m_pictureFont);
    imgBase->setPixmap(picture);
    for (std::size_t f = 0; f < frmMainLayout::kTypeFieldCount; ++f) {
        const frmMainLayout::FieldLayout &layout = frmMainLayout::kTypeLayout[type][f];
        QLineEdit *field = typeField(PadField(int(f)));
        switch (layout.shown) {
        case frmMainLayout::Shown::At:
            field->move(twipsToPixels(*this, layout.left), twipsToPixels(*this, layout.top));
            field->show();
            break;
        case frmMainLayout::Shown::Hidden:
            field->hide();
            field->move(0, 0);
            break;
        case frmMainLayout::Shown::InPlace:
            break;
        }
        if (layout.lightBlue) {
            QPalette p = field->palette();
            p.setColor(QPalette::Base, kLightBlue);
            field->setPalette(p);
        } else {
            field->setPalette(QPalette()); // back to the window's own background
        }
    }
    chgTypeCopies(*m_fields, AttType(n));
    emit padChanged();
}

void frmMain::optTypeMouseUp(int i)
{
    // Only the selected option applies its topology, so the selection and
    // curType never disagree (a press dragged off the option selects nothing).
    if (optType[std::size_t(i)]->isChecked())
        chgType(i);
}

std::vector<QWidget *> frmMain::stepModeFields(bool directList) const
{
    if (directList)
        return {Label13, txtTargetDB};
    return {Label9[0], Label9[1], Label9[2], Label10[1], Label11, txtFrom, txtTo, txtStep};
}

void frmMain::optStepClick(int i)
{
    const bool directList = i != 0;
    for (QWidget *w : stepModeFields(false))
        w->setVisible(!directList);
    for (QWidget *w : stepModeFields(true))
        w->setVisible(directList);
}

void frmMain::showTwoParts()
{
    const bool series = actCombineSeries->isChecked(), parallel = actCombineParallel->isChecked();
    lblTwoParts->setVisible(series || parallel);
    lblTwoParts->setText(series && parallel ? tr("＋直列・並列の２本組")
                         : series           ? tr("＋直列の２本組")
                                            : tr("＋並列の２本組"));
}

void frmMain::chkAddResClick(int i)
{
    txtAddRes[std::size_t(i)]->setEnabled(ticked(chkAddRes[std::size_t(i)]) && !inputsLocked());
}

int frmMain::curType() const
{
    return m_curType;
}

// ---- the pad from outside ----

void frmMain::selectType(int n)
{
    if (n < 0 || n > 3)
        return;
    optType[std::size_t(n)]->setChecked(true);
    chgType(n);
}

bool frmMain::applyPad(const MainWindowLink::PadEntry &pad, MainWindowLink::ApplyMode mode)
{
    using enum MainWindowLink::ApplyMode;
    if (pad.type < 0 || pad.type > 3 || (mode != Dialog && inputsLocked()))
        return false;
    // A design between unequal impedances, or a search's pad whose fixed
    // values the job held apart from the linked ones (a π's R3 is not its
    // R2), has no common values: the linked copying would make them equal
    // again, and the analysis would copy Zin into Zout.
    if (mode != Dialog)
        setCheckValue(chkCopyZ, 0, Qt::Unchecked);
    // The form first: its change shows the topology again, with its copies.
    if (pad.form)
        chkBalanced->setChecked(*pad.form == PadForm::Balanced);
    if (mode == Search)
        selectType(pad.type);
    assignText(txtZin, pad.impedances.zin);
    assignText(txtZout, pad.impedances.zout);
    if (mode != Search)
        selectType(pad.type);
    const std::array<QLineEdit *, 4> fields{txtR1, txtR2, txtR3, txtR4};
    for (qsizetype i = 0; i < pad.resistors.size() && i < qsizetype(fields.size()); ++i)
        assignText(fields[std::size_t(i)], pad.resistors[i]);
    // The parts behind the fields' combined values, for the tool windows;
    // a field changed later is read as it is typed.
    m_appliedParts = {};
    if (pad.parts && pad.parts->type == AttType(pad.type)) {
        for (int i = 0; i < pad.parts->count() && i < int(pad.resistors.size()); ++i) {
            const ResistorParts &parts = pad.parts->r[std::size_t(i)];
            const std::optional<QString> text = resistorPartsText(parts);
            if (parts.count() > 1 && text)
                m_appliedParts[std::size_t(i)] = AppliedParts{fields[std::size_t(i)]->text(), *text};
        }
    }
    if (mode != Dialog)
        btnCalcClick();
    // Unequal ends: the analysis here terminates both in Z-input, so its
    // figures are not those of the design's ends; the message line says so
    // where the analysis left it free.
    const std::optional<double> zin = ValOhm(pad.impedances.zin), zout = ValOhm(pad.impedances.zout);
    if (mode == Design && zin && zout && *zin != *zout && lblMsg->text().isEmpty())
        lblMsg->setText(tr("入力Ｚと出力Ｚが異なるパッドです。ここでの解析は両端を Z-input で終端します。"
                           "設計した両端での値は詳細解析に出ます。"));
    return true;
}

PadTexts frmMain::padTexts() const
{
    PadTexts texts{AttType(m_curType),
                   {txtR1->text(), txtR2->text(), txtR3->text(), txtR4->text()},
                   txtZin->text(),
                   txtZout->text(),
                   chkBalanced->isChecked() ? PadForm::Balanced : PadForm::Single};
    for (std::size_t i = 0; i < texts.r.size(); ++i) {
        if (m_appliedParts[i] && m_appliedParts[i]->field == texts.r[i])
            texts.r[i] = m_appliedParts[i]->parts;
    }
    return texts;
}

// ---- locking ----

void frmMain::enableInput(bool flag)
{
    QWidget *const inOrder[] = {txtZin,   txtR1,         txtR2,      txtR3,        txtR4,      txtFrom,    txtTo,
                                txtStep,  txtDiffPer,    txtZPer,    txtMinRes,    txtMaxRes,  btnCalc,    btnAutoCalc,
                                btnExit,  fraTypeSelect, optType[0], optType[1],   optType[2], optType[3], txtZtgt,
                                btnClear, chkCopyZ,      btnFirst,   cboResisters, txtTargetDB, chkBalanced};
    for (QWidget *w : inOrder)
        w->setEnabled(flag);
    for (int i = 0; i < 4; ++i) {
        chkAddRes[std::size_t(i)]->setEnabled(flag);
        if (flag)
            chkAddResClick(i);
        else
            txtAddRes[std::size_t(i)]->setEnabled(false);
    }
    // The menu's entries that would write the report, close the window or
    // write the fields during a job; the details window only reads them.
    for (QAction *action : {actOpenReport, actExit, actUnequal, actCombineSeries, actCombineParallel}) {
        if (action)
            action->setEnabled(flag);
    }
    emit inputLockChanged(!flag);
}

void frmMain::LockInput()
{
    enableInput(false);
}

void frmMain::UnlockInput()
{
    enableInput(true);
}

bool frmMain::inputsLocked() const
{
    return !btnExit->isEnabled();
}

// ---- the buttons ----

void frmMain::clearResults()
{
    for (QLabel *l : {lblZin, lblZout, lbldB, lblLevel, lblMsg})
        l->clear();
}

void frmMain::showDisplay(const CalcDisplay &display)
{
    const std::pair<QLabel *, const std::optional<QString> *> targets[] = {{lblZin, &display.lblZin},
                                                                           {lblZout, &display.lblZout},
                                                                           {lblLevel, &display.lblLevel},
                                                                           {lbldB, &display.lbldB},
                                                                           {lblMsg, &display.lblMsg}};
    for (const auto &[label, text] : targets) {
        if (text->has_value())
            label->setText(shownText(**text));
    }
}

void frmMain::btnCalcClick()
{
    clearResults();
    copyBeforeCalc(*m_fields);
    CalcDisplay display;
    if (chkBalanced->isChecked()) {
        // Each line's part as typed, analysed as the single-ended
        // equivalent between terminations of Zin.
        PadTexts texts = padTexts();
        texts.zout = texts.zin;
        const PadReading reading = readPad(texts);
        if (reading.pad)
            calcPad(*reading.pad, &display);
        else
            display.lblMsg = reading.reason;
    } else {
        calcPad(AttType(m_curType), {txtR1->text(), txtR2->text(), txtR3->text(), txtR4->text()}, txtZin->text(),
                &display);
    }
    showDisplay(display);
}

void frmMain::btnClearClick()
{
    clearResults();
}
