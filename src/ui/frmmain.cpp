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
#include "search/autocalc.h"
#include "search/jobresults.h"
#include "search/searchjob.h"
#include "settings/inidocument.h"
#include "settings/keytable.h"
#include "settings/mainfields.h"
#include "ui/form.h"
#include "ui/frmdetails.h"
#include "ui/frmguide.h"
#include "ui/frmmainlayout.h"
#include "ui/frmresults.h"
#include "ui/frmunequal.h"
#include "ui/topologypictures.h"
#include "ui/uihelpers.h"
#include "version.h"

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QUrl>

#include <cstdio>
#include <initializer_list>
#include <span>

namespace {

constexpr const char *kCaption = QT_TRANSLATE_NOOP("frmMain", "インピーダンス計算");
constexpr const char *kCaptionWithVersion = QT_TRANSLATE_NOOP("frmMain", "インピーダンス計算 ver%1.%2.%3");
constexpr const char *kSettingsUnreadable = QT_TRANSLATE_NOOP("frmMain", "設定ファイルを読み込めませんでした: %1 (%2)");
constexpr const char *kSettingsNotCreated = QT_TRANSLATE_NOOP("frmMain", "設定ファイルを作成できませんでした: %1 (%2)");
constexpr const char *kSeriesUnreadable = QT_TRANSLATE_NOOP("frmMain", "抵抗種ファイルを読み込めませんでした: %1");
constexpr const char *kNotWrittenUnread =
    QT_TRANSLATE_NOOP("frmMain", "起動時に読み込めなかったファイルには書き込みません");
constexpr const char *kRenameFailed = QT_TRANSLATE_NOOP("frmMain", "名前を変更できませんでした");
constexpr const char *kSaveFailed = QT_TRANSLATE_NOOP("frmMain", "設定を保存できませんでした。\n%1\n%2");
constexpr const char16_t *kOk = u"OK";
constexpr const char *kCancel = QT_TRANSLATE_NOOP("frmMain", "キャンセル");
constexpr const char *kYes = QT_TRANSLATE_NOOP("frmMain", "はい(&Y)");
constexpr const char *kNo = QT_TRANSLATE_NOOP("frmMain", "いいえ(&N)");

constexpr const char *kMenuFile = QT_TRANSLATE_NOOP("frmMain", "ファイル(&F)");
constexpr const char *kMenuOpenReport = QT_TRANSLATE_NOOP("frmMain", "結果ファイルを開く(&O)");
constexpr const char *kMenuOpenData = QT_TRANSLATE_NOOP("frmMain", "DATA フォルダを開く(&D)");
constexpr const char *kMenuExit = QT_TRANSLATE_NOOP("frmMain", "終了(&X)");
constexpr const char *kMenuTools = QT_TRANSLATE_NOOP("frmMain", "ツール(&T)");
constexpr const char *kMenuDetails = QT_TRANSLATE_NOOP("frmMain", "詳細解析(&D)...");
constexpr const char *kMenuUnequal = QT_TRANSLATE_NOOP("frmMain", "異なるインピーダンスの設計(&U)...");
constexpr const char *kMenuLanguage = QT_TRANSLATE_NOOP("frmMain", "表示言語(&L)");
constexpr const char *kLanguageNextStart = QT_TRANSLATE_NOOP("frmMain", "表示言語は次回の起動から切り替わります");
constexpr const char *kLanguageNotSaved = QT_TRANSLATE_NOOP("frmMain", "表示言語を保存できませんでした: %1");
constexpr const char *kMenuHelp = QT_TRANSLATE_NOOP("frmMain", "ヘルプ(&H)");
constexpr const char *kMenuAbout = QT_TRANSLATE_NOOP("frmMain", "バージョン情報(&A)");
constexpr const char *kNoReport = QT_TRANSLATE_NOOP("frmMain", "結果ファイルがありません: %1");
constexpr const char *kReportNotOpened = QT_TRANSLATE_NOOP("frmMain", "結果ファイルを開けませんでした: %1");
constexpr const char *kDataNotMade = QT_TRANSLATE_NOOP("frmMain", "DATA フォルダを作成できませんでした: %1");
constexpr const char *kDataNotOpened = QT_TRANSLATE_NOOP("frmMain", "DATA フォルダを開けませんでした: %1");
constexpr const char *kAboutTitle = QT_TRANSLATE_NOOP("frmMain", "バージョン情報");
constexpr const char *kAboutText = QT_TRANSLATE_NOOP(
    "frmMain", "インピーダンス計算 ver%1.%2.%3\n%4\n\n"
               "著作権は Ohmix developers が保有します。\n複製・改変・再配布の許諾はまだ与えられていません。\n\n"
               "Qt %5 (LGPL v3) を使用しています。");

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

bool ticked(const QCheckBox *box)
{
    return box->checkState() == Qt::Checked;
}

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

// A message text joins its lines with CR LF; a label shows LF only.
QString shownText(const QString &text)
{
    QString shown = text;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

} // namespace

// The search's view of the window: the job runs in the core and reaches the
// window only through these calls.
class frmMain::Host final : public SearchHost
{
public:
    explicit Host(frmMain &window) : m_window(window) {}
    ~Host() override
    {
        if (m_window.m_busy)
            QApplication::restoreOverrideCursor();
    }

    void setMessage(const QString &text) override { m_window.lblMsg->setText(shownText(text)); }
    void showResult(const CalcDisplay &display) override { m_window.showDisplay(display); }
    void setNormalisedTexts(const QString &diffPer, const QString &zPer, const QString &from, const QString &to,
                            const QString &step) override
    {
        assignText(m_window.txtDiffPer, diffPer);
        assignText(m_window.txtZPer, zPer);
        assignText(m_window.txtFrom, from);
        assignText(m_window.txtTo, to);
        assignText(m_window.txtStep, step);
    }
    Answer ask(const QString &title, const QString &text, Buttons buttons, Answer defaultAnswer) override
    {
        return m_window.askUser(title, text, buttons, defaultAnswer);
    }
    void setBusy(bool busy) override
    {
        // The override cursor is a stack: push and pop exactly once each.
        if (busy == m_window.m_busy)
            return;
        m_window.m_busy = busy;
        if (busy)
            QApplication::setOverrideCursor(Qt::WaitCursor);
        else
            QApplication::restoreOverrideCursor();
    }
    void lockInput() override { m_window.LockInput(); }
    void unlockInput() override { m_window.UnlockInput(); }
    void processEvents() override { QCoreApplication::processEvents(); }
    bool breakRequested() const override { return m_window.m_breakRequested; }
    void clearBreak() override { m_window.m_breakRequested = false; }
    ReportTexts reportTexts() const override
    {
        return {m_window.txtZtgt->text(), m_window.txtZin->text(), m_window.txtZout->text(),
                m_window.txtR2->text(),   m_window.txtR3->text(),  m_window.cboResisters->currentText()};
    }
    // Where the desktop has no application for the report, the results
    // window shows the job's filings in its place.
    bool openFile(const QString &path) override
    {
        if (m_window.openWithDesktop(path))
            return true;
        if (!m_window.m_jobResults)
            return false;
        m_window.showResults();
        return true;
    }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    bool sessionEnding() const override { return m_window.m_endRequested; }
    void keepResults(std::shared_ptr<const JobResults> results) override
    {
        m_window.m_jobResults = std::move(results);
        emit m_window.jobResultsChanged();
    }

private:
    frmMain &m_window;
};

// The window's controls as the core's field rules see them: the copy rules
// assign the pad fields, whose change signals run the linked copying again;
// loading sets the controls; a job reads them.
class frmMain::Fields final : public PadFieldAccess, public SettingTarget, public MainFieldValues
{
public:
    explicit Fields(frmMain &window) : m_window(window) {}

    QString padText(PadField field) const override { return m_window.typeField(field)->text(); }
    // The field's textChanged runs its reaction before this returns.
    void assignPadText(PadField field, const QString &text) override { assignText(m_window.typeField(field), text); }
    AttType curType() const override { return AttType(m_window.m_curType); }
    void setCurType(AttType type) override { m_window.m_curType = int(type); }
    bool copying() const override { return ticked(m_window.chkCopyZ); }

    void loadText(const SettingKey &key, const QString &text) override
    {
        if (QLineEdit *field = m_window.bindingOf(key).text)
            assignText(field, text);
    }
    void loadNumber(const SettingKey &key, int n) override
    {
        const Binding b = m_window.bindingOf(key);
        if (b.action)
            b.action->setChecked(n == 1); // no greyed state: on for 1 alone
        else if (b.check)
            setCheckValue(b.check, n, Qt::Unchecked);
        else if (!b.options.empty())
            selectOption(b.options, n); // its click reaction applies the topology or the step mode
    }

    QString fieldValue(const SettingKey &key) const override
    {
        const Binding b = m_window.bindingOf(key);
        if (b.text)
            return b.text->text();
        if (b.list)
            return b.list->currentText();
        if (b.check)
            return QString::number(checkValue(b.check));
        if (!b.options.empty())
            return QString::number(selectedOption(b.options));
        if (b.action)
            return b.action->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
        return {};
    }

private:
    frmMain &m_window;
};

frmMain::frmMain(const QString &programFolder, QWidget *parent)
    : frmMain(portablePaths(programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder), parent)
{
}

frmMain::frmMain(const ProgramPaths &paths, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_paths(paths),
      m_host(std::make_unique<Host>(*this)), m_fields(std::make_unique<Fields>(*this))
{
    setWindowTitle(tr(kCaption));
    buildControls();
    setInitialValues();
    rememberStartValues();
    applyFonts();
    const qreal scale = logicalDpiX() / 96.0;
    for (int i = 0; i < 4; ++i)
        m_imgList[std::size_t(i)] = topologyPicture(AttType(i), scale, font());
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

    QStringList problems;
    std::optional<IniDocument> ini;
    const QFileInfo iniInfo(m_iniPath);
    if (iniInfo.exists() || iniInfo.isSymLink()) {
        // A FIFO, a device or a huge file in its place is not read, and so
        // never written over: the window starts with its initial values.
        QString why;
        ini = IniDocument::read(m_iniPath, &why);
        if (!ini) {
            m_settingsUnreadable = true;
            problems << tr(kSettingsUnreadable).arg(m_iniPath, why);
        }
    } else {
        // Without the file every key would read as missing and empty the
        // fields: the window keeps its initial values then.
        const IniWriteResult created = createSettings();
        if (created)
            ini = IniDocument::load(m_iniPath);
        else
            problems << tr(kSettingsNotCreated).arg(m_iniPath, created.reason);
    }
    if (ini)
        loadSettingFrom(*ini);
    m_catalogue = loadCatalogue(m_iniPath, m_programFolder, m_paths.seriesFolders);
    fillSeriesList();
    if (!m_catalogue.unreadable.isEmpty())
        problems << tr(kSeriesUnreadable).arg(m_catalogue.unreadable.join(QStringLiteral(", ")));
    if (!problems.isEmpty())
        lblMsg->setText(problems.join(QLatin1Char('\n')));

    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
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

    m_bindings.reserve(kSettingKeys.size());
    for (const SettingKey &entry : kSettingKeys) {
        const QLatin1StringView field(entry.field);
        if (!entry.mainWindow) {
            m_bindings.push_back({});
        } else if (field.startsWith(QLatin1StringView("act"))) {
            m_bindings.push_back({.options = {}, .action = findChild<QAction *>(QLatin1StringView(entry.field))});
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
        optType[2],   optType[3],   chkCopyZ,     btnCalc,      btnClear,     optStep[0],   optStep[1],   txtFrom,
        txtTo,        txtStep,      txtTargetDB,  txtZtgt,      txtDiffPer,   txtZPer,      txtMinRes,    txtMaxRes,
        cboResisters, chkAddRes[0], txtAddRes[0], chkAddRes[1], txtAddRes[1], chkAddRes[2], txtAddRes[2], chkAddRes[3],
        txtAddRes[3], btnAutoCalc,  btnBreak,     btnFirst,     btnExit};
    for (std::size_t i = 1; i < std::size(tabOrder); ++i)
        setTabOrder(tabOrder[i - 1], tabOrder[i]);
}

frmMain::Binding frmMain::bindingOf(const SettingKey &entry) const
{
    return m_bindings[std::size_t(&entry - kSettingKeys.data())];
}

void frmMain::setInitialValues()
{
    // Set before any reaction is connected, so that none runs for them.
    for (const SettingKey &entry : kSettingKeys) {
        if (!entry.initial)
            continue;
        const QString value = QString::fromUtf16(entry.initial);
        if (QLineEdit *field = bindingOf(entry).text)
            field->setText(value); // the cursor at the end, as in any field made with its text
        else if (entry.readAs != ReadAs::Text)
            m_fields->loadNumber(entry, leadingInteger(value));
    }
}

void frmMain::applyFonts()
{
    QFont windowFont = font();
    const QString gothic = firstAvailableFamily(kGothicFamilies);
    if (!gothic.isEmpty())
        windowFont.setFamilies({gothic});
    windowFont.setPointSize(9);
    setFont(windowFont);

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

void frmMain::buildMenu()
{
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    m_menuBar->setNativeMenuBar(false); // it is part of the window's fixed size

    QMenu *file = m_menuBar->addMenu(tr(kMenuFile));
    file->setObjectName(QStringLiteral("mnuFile"));
    actOpenReport = file->addAction(tr(kMenuOpenReport), this, [this] { openReport(); });
    actOpenReport->setObjectName(QStringLiteral("actOpenReport"));
    actOpenReport->setShortcut(QKeySequence::Open);
    actResults = file->addAction(tr("結果一覧(&L)..."), this, [this] { showResults(); });
    actResults->setObjectName(QStringLiteral("actResults"));
    actResults->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_L));
    actOpenData = file->addAction(tr(kMenuOpenData), this, [this] { openDataFolder(); });
    actOpenData->setObjectName(QStringLiteral("actOpenData"));
    file->addSeparator();
    // Closing goes the way btnExit goes: a locked window refuses it.
    actExit = file->addAction(tr(kMenuExit), this, &QWidget::close);
    actExit->setObjectName(QStringLiteral("actExit"));
    actExit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu *tools = m_menuBar->addMenu(tr(kMenuTools));
    tools->setObjectName(QStringLiteral("mnuTools"));
    actDetails = tools->addAction(tr(kMenuDetails), this, [this] { showDetails(); });
    actDetails->setObjectName(QStringLiteral("actDetails"));
    actDetails->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_D));
    actUnequal = tools->addAction(tr(kMenuUnequal), this, [this] { showUnequal(); });
    actUnequal->setObjectName(QStringLiteral("actUnequal"));
    // Not Ctrl+U: on X11 a line edit takes it to clear its line, and the
    // focus is nearly always in a field.
    actUnequal->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    tools->addSeparator();
    tools->addAction(actCombineSeries);
    tools->addAction(actCombineParallel);
    tools->addSeparator();
    // Each language named in its own words, so that a user who reads only
    // one of them finds it.
    QMenu *language = tools->addMenu(tr(kMenuLanguage));
    language->setObjectName(QStringLiteral("mnuLanguage"));
    auto *languages = new QActionGroup(language);
    const std::pair<UiLanguage, QString> choices[] = {{UiLanguage::Japanese, QStringLiteral("日本語")},
                                                      {UiLanguage::English, QStringLiteral("English")}};
    for (const auto &[choice, caption] : choices) {
        QAction *action = language->addAction(caption);
        action->setObjectName(QStringLiteral("actLanguage_") + languageCode(choice));
        action->setCheckable(true);
        action->setChecked(choice == interfaceLanguage());
        languages->addAction(action);
        connect(action, &QAction::triggered, this, [this, choice] { setLanguage(choice); });
    }

    QMenu *help = m_menuBar->addMenu(tr(kMenuHelp));
    help->setObjectName(QStringLiteral("mnuHelp"));
    // F1 is the guide's, where a user looks for help first.
    actGuide = help->addAction(tr("使い方(&U)"), this, [this] { showGuide(); });
    actGuide->setObjectName(QStringLiteral("actGuide"));
    actGuide->setShortcut(QKeySequence::HelpContents);
    help->addSeparator();
    actAbout = help->addAction(tr(kMenuAbout), this, &frmMain::showAbout);
    actAbout->setObjectName(QStringLiteral("actAbout"));

    // The shortcuts work wherever the focus is in the window.
    for (QAction *action : {actOpenReport, actResults, actExit, actDetails, actUnequal, actGuide, actAbout}) {
        action->setShortcutContext(Qt::WindowShortcut);
        addAction(action);
    }
}

void frmMain::placeMenu()
{
    // In the window's font, which sets the bar's height; the window grows by
    // that height and the form moves down by it.
    const int formWidth = twipsToPixels(*this, frmMainLayout::kWindowWidth);
    const int formHeight = twipsToPixels(*this, frmMainLayout::kWindowHeight);
    const int menuHeight = m_menuBar->sizeHint().height();
    m_menuBar->setGeometry(0, 0, formWidth, menuHeight);
    m_formArea->setGeometry(0, menuHeight, formWidth, formHeight);
    setFixedSize(formWidth, menuHeight + formHeight);
}

QMenuBar *frmMain::menuBar() const
{
    return m_menuBar;
}

QWidget *frmMain::formArea() const
{
    return m_formArea;
}

frmMain::PadTexts frmMain::padTexts() const
{
    return {m_curType, {txtR1->text(), txtR2->text(), txtR3->text(), txtR4->text()}, txtZin->text(), txtZout->text()};
}

bool frmMain::applyToolDesign(const Impedances &impedances, int type, const QStringList &resistors)
{
    if (inputsLocked())
        return false;
    // A design between unequal impedances has no common values: the linked
    // copying would make its R2 and R3 (π) or R1 and R2 (T) equal, and the
    // analysis would copy Zin into Zout.
    setCheckValue(chkCopyZ, 0, Qt::Unchecked);
    applyDesign(impedances, type, resistors);
    btnCalcClick();
    return true;
}

frmDetails *frmMain::showDetails()
{
    if (!m_details)
        m_details = new frmDetails(this);
    m_details->show();
    m_details->raise();
    m_details->activateWindow();
    return m_details;
}

std::shared_ptr<const JobResults> frmMain::jobResults() const
{
    return m_jobResults;
}

frmResults *frmMain::showResults()
{
    if (!m_results)
        m_results = new frmResults(this);
    m_results->show();
    m_results->raise();
    m_results->activateWindow();
    return m_results;
}

bool frmMain::applySearchPad(int type, const QString &z, const QStringList &resistors)
{
    if (inputsLocked() || type < 0 || type > 3)
        return false;
    // The search held its fixed values apart from the linked ones (a π's R3
    // is not its R2): copying would make them equal again.
    setCheckValue(chkCopyZ, 0, Qt::Unchecked);
    selectType(type);
    assignText(txtZin, z);
    assignText(txtZout, z);
    const std::array<QLineEdit *, 4> fields{txtR1, txtR2, txtR3, txtR4};
    for (qsizetype i = 0; i < resistors.size() && i < qsizetype(fields.size()); ++i)
        assignText(fields[std::size_t(i)], resistors[i]);
    btnCalcClick();
    return true;
}

frmGuide *frmMain::showGuide()
{
    if (!m_guide)
        m_guide = new frmGuide(this);
    m_guide->show();
    m_guide->raise();
    m_guide->activateWindow();
    return m_guide;
}

frmUnequal *frmMain::showUnequal()
{
    if (!m_unequal)
        m_unequal = new frmUnequal(this);
    m_unequal->show();
    m_unequal->raise();
    m_unequal->activateWindow();
    return m_unequal;
}

QString frmMain::reportPath() const
{
    // Portable, the search writes result.txt beside the program; installed,
    // into the user's documents.
    return m_paths.reportPath.isEmpty() ? QDir(m_paths.reportFolder).filePath(QStringLiteral("result.txt"))
                                        : m_paths.reportPath;
}

bool frmMain::setLanguage(UiLanguage language)
{
    if (m_chosenLanguage == language)
        return false;
    if (m_settingsUnreadable) {
        lblMsg->setText(tr(kLanguageNotSaved).arg(tr(kNotWrittenUnread)));
        return false;
    }
    const IniWriteResult written = PutIniString(QString::fromLatin1(kSettingSection), QString::fromLatin1(kLanguageKey),
                                                languageCode(language), m_iniPath);
    if (!written) {
        lblMsg->setText(tr(kLanguageNotSaved).arg(writeFailureReason(written.reason, m_iniPath)));
        return false;
    }
    m_chosenLanguage = language;
    lblMsg->setText(tr(kLanguageNextStart));
    return true;
}

bool frmMain::openReport()
{
    const QString path = reportPath();
    if (!QFileInfo(path).isFile()) {
        lblMsg->setText(tr(kNoReport).arg(QDir::toNativeSeparators(path)));
        return false;
    }
    if (!openWithDesktop(path)) {
        // No application for it: the filings of this run, where there are
        // some, are shown instead.
        if (m_jobResults) {
            showResults();
            return true;
        }
        lblMsg->setText(tr(kReportNotOpened).arg(QDir::toNativeSeparators(path)));
        return false;
    }
    return true;
}

bool frmMain::openDataFolder()
{
    // The first folder the series are read from is the user's own: the one
    // beside the program, or in the user's data folder once installed, which
    // may not exist yet. It is made, so that a series file has a place.
    const QString folder = m_paths.seriesFolders.isEmpty() ? QString() : m_paths.seriesFolders.first();
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        lblMsg->setText(tr(kDataNotMade).arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    if (!openWithDesktop(folder)) {
        lblMsg->setText(tr(kDataNotOpened).arg(QDir::toNativeSeparators(folder)));
        return false;
    }
    return true;
}

bool frmMain::openWithDesktop(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

void frmMain::showAbout()
{
    const QString text = tr(kAboutText)
                             .arg(kVersionMajor)
                             .arg(kVersionMinor)
                             .arg(kVersionRevision)
                             .arg(QString::fromUtf16(kCreditText).trimmed(), QString::fromLatin1(qVersion()));
    const std::unique_ptr<QMessageBox> box = programBox(this, QMessageBox::Information, tr(kAboutTitle), text);
    box->addButton(QString::fromUtf16(kOk), QMessageBox::AcceptRole);
    runBox(*box);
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
    imgBase->setPixmap(m_imgList[type]);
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

void frmMain::chkAddResClick(int i)
{
    txtAddRes[std::size_t(i)]->setEnabled(ticked(chkAddRes[std::size_t(i)]) && !inputsLocked());
}

int frmMain::curType() const
{
    return m_curType;
}

// ---- the dialog's calls ----

frmMain::Impedances frmMain::impedances() const
{
    return {txtZin->text(), txtZout->text()};
}

void frmMain::selectType(int n)
{
    if (n < 0 || n > 3)
        return;
    optType[std::size_t(n)]->setChecked(true);
    chgType(n);
}

void frmMain::applyDesign(const Impedances &impedances, int type, const QStringList &resistors)
{
    assignText(txtZin, impedances.zin);
    assignText(txtZout, impedances.zout);
    selectType(type);
    const std::array<QLineEdit *, 4> fields{txtR1, txtR2, txtR3, txtR4};
    for (qsizetype i = 0; i < resistors.size() && i < qsizetype(fields.size()); ++i)
        assignText(fields[std::size_t(i)], resistors[i]);
}

// ---- locking ----

void frmMain::enableInput(bool flag)
{
    QWidget *const inOrder[] = {txtZin,   txtR1,         txtR2,      txtR3,        txtR4,      txtFrom,    txtTo,
                                txtStep,  txtDiffPer,    txtZPer,    txtMinRes,    txtMaxRes,  btnCalc,    btnAutoCalc,
                                btnExit,  fraTypeSelect, optType[0], optType[1],   optType[2], optType[3], txtZtgt,
                                btnClear, chkCopyZ,      btnFirst,   cboResisters, txtTargetDB};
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
    calcPad(AttType(m_curType), {txtR1->text(), txtR2->text(), txtR3->text(), txtR4->text()}, txtZin->text(), &display);
    showDisplay(display);
}

void frmMain::btnClearClick()
{
    clearResults();
}

void frmMain::btnAutoCalcClick()
{
    clearResults();
    copyBeforeCalc(*m_fields);

    SearchJob job = searchJobOf(*m_fields);
    // Installed, the report goes into the user's documents, whose folder
    // Ohmix/ is made for it; the messages then name its full path.
    job.programFolder = m_paths.reportFolder;
    if (m_paths.mode == PathMode::Installed) {
        job.reportPath = m_paths.reportPath;
        makeReportFolder(m_paths);
    }
    m_jobRunning = true;
    const JobOutcome outcome = autoCalc(job, m_catalogue, *m_host);
    m_jobRunning = false;
    // The message line holds the path and the reason as well; a box makes
    // sure the old report, which stays, is not taken for this job's.
    if (outcome.end == JobEnd::ReportFailed)
        showError(QString::fromUtf16(kErrorTitle), outcome.message);
    // The end of the session came during the job: now that it has stopped
    // and cleaned up, the window closes and saves.
    if (m_endRequested)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// ---- boxes ----

Answer frmMain::askUser(const QString &title, const QString &text, Buttons buttons, Answer defaultAnswer)
{
    const std::unique_ptr<QMessageBox> box = programBox(this, QMessageBox::NoIcon, title, shownText(text));
    QPushButton *first = nullptr;
    QPushButton *second = nullptr;
    Answer firstAnswer = Answer::Ok;
    Answer secondAnswer = Answer::Cancel;
    if (buttons == Buttons::OkCancel) {
        first = box->addButton(QString::fromUtf16(kOk), QMessageBox::AcceptRole);
        second = box->addButton(tr(kCancel), QMessageBox::RejectRole);
    } else {
        first = box->addButton(tr(kYes), QMessageBox::YesRole);
        second = box->addButton(tr(kNo), QMessageBox::NoRole);
        firstAnswer = Answer::Yes;
        secondAnswer = Answer::No;
    }
    box->setDefaultButton(defaultAnswer == firstAnswer ? first : second);
    box->setEscapeButton(second); // closing the box answers Cancel or No
    if (m_endRequested)
        return secondAnswer; // nobody is there to answer
    m_openBox = box.get();
    QAbstractButton *clicked = runBox(*box);
    m_openBox = nullptr;
    if (m_endRequested)
        return secondAnswer;
    return clicked == first ? firstAnswer : secondAnswer;
}

void frmMain::showError(const QString &title, const QString &text)
{
    if (m_endRequested) {
        // The session is ending: a box would hold up the end until the
        // system kills the program.
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return;
    }
    const std::unique_ptr<QMessageBox> box = programBox(this, QMessageBox::Critical, title, text);
    box->addButton(QString::fromUtf16(kOk), QMessageBox::AcceptRole);
    runBox(*box);
}

// ---- settings ----

void frmMain::loadSetting()
{
    loadSettingFrom(IniDocument::load(m_iniPath));
}

void frmMain::loadSettingFrom(const IniDocument &ini)
{
    ::loadSetting(ini, *m_fields);
    rememberStartValues();
}

void frmMain::rememberStartValues()
{
    m_startValues.clear();
    for (const SettingKey &entry : kSettingKeys)
        m_startValues.push_back(m_fields->fieldValue(entry));
}

IniWriteResult frmMain::saveSetting()
{
    if (m_settingsUnreadable)
        return {false, QDir::toNativeSeparators(m_iniPath) + QStringLiteral(": ") + tr(kNotWrittenUnread)};
    return saveSettingTo(m_iniPath);
}

IniWriteResult frmMain::createSettings()
{
    // The keys go into a draft beside the file, which then takes its name:
    // the settings file appears whole, never with half its keys.
    const QString draft = m_iniPath + QStringLiteral(".new");
    QFile::remove(draft);
    IniWriteResult result = saveSettingTo(draft);
    // A new file names the shipped series, so that the list offers them at
    // once; a file that exists is never given this section.
    const QList<std::pair<QString, QString>> series = shippedSeriesKeys(m_paths.seriesFolders);
    if (result && !series.isEmpty())
        result = PutIniStrings(QString::fromLatin1(kResistersSection), series, draft);
    if (result && !QFile::rename(draft, m_iniPath) && !QFileInfo::exists(m_iniPath))
        result = {false, tr(kRenameFailed)};
    QFile::remove(draft);
    result.reason = writeFailureReason(result.reason, draft);
    return result;
}

IniWriteResult frmMain::saveSettingTo(const QString &path)
{
    // One replacement of the file for all keys: a file replaced once per key
    // made closing take seconds where creating and renaming files is slow.
    QList<std::pair<QString, QString>> values;
    for (const SettingKey &entry : kSettingKeys) {
        if (!entry.mainWindow)
            continue;
        const QString text = m_fields->fieldValue(entry);
        if (entry.writtenWhenChanged && text == m_startValues[std::size_t(&entry - kSettingKeys.data())])
            continue;
        const QString value = entry.writeAs == WriteAs::Quoted ? QLatin1Char('"') + text + QLatin1Char('"') : text;
        values.append({QString::fromLatin1(entry.key), value});
    }
    return PutIniStrings(QString::fromLatin1(kSettingSection), values, path);
}

void frmMain::fillSeriesList()
{
    cboResisters->clear();
    cboResisters->addItems(m_catalogue.seriesNames);
    cboResisters->setCurrentIndex(m_catalogue.selected);
}

QString frmMain::programFolder() const
{
    return m_programFolder;
}

QString frmMain::iniPath() const
{
    return m_iniPath;
}

const ProgramPaths &frmMain::paths() const
{
    return m_paths;
}

// ---- closing ----

void frmMain::endSession()
{
    m_endRequested = true;
    if (m_jobRunning) {
        // The job stops at its next look at the flag and closes the window
        // on its way out; a question it is waiting for is closed for it.
        m_breakRequested = true;
        if (m_openBox)
            m_openBox->reject();
        return;
    }
    close();
}

bool frmMain::sessionEnding() const
{
    return m_endRequested;
}

void frmMain::closeEvent(QCloseEvent *event)
{
    // A job runs, or the dialog has the inputs: the user's close waits, the
    // system's (no job running) does not.
    if (m_jobRunning || (inputsLocked() && !m_endRequested)) {
        event->ignore();
        return;
    }
    event->accept();
    if (m_unloaded)
        return;
    m_unloaded = true;
    const IniWriteResult saved = saveSetting();
    if (!saved)
        showError(
            QString::fromUtf16(kErrorTitle),
            tr(kSaveFailed).arg(QDir::toNativeSeparators(m_iniPath), writeFailureReason(saved.reason, m_iniPath)));
    emit unloaded();
}
