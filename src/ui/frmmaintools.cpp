// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The main window's menu bar and the tool windows it opens, made on first
// use and kept while the window lives, and the link through which they (and
// the dialog) reach the window.

#include "ui/frmmain.h"

#include "settings/packagefiles.h"
#include "search/jobresults.h"
#include "ui/frmdetails.h"
#include "ui/frmguide.h"
#include "ui/frmmainlayout.h"
#include "ui/frmmainparts.h"
#include "ui/frmresults.h"
#include "ui/frmsteps.h"
#include "ui/frmsweep.h"
#include "ui/frmunequal.h"
#include "ui/uihelpers.h"
#include "ui/windowplace.h"
#include "version.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QUrl>

namespace {

constexpr const char16_t *kOk = u"OK";
constexpr const char *kMenuFile = QT_TRANSLATE_NOOP("frmMain", "ファイル(&F)");
constexpr const char *kMenuOpenReport = QT_TRANSLATE_NOOP("frmMain", "結果ファイルを開く(&O)");
constexpr const char *kMenuOpenData = QT_TRANSLATE_NOOP("frmMain", "DATA フォルダを開く(&D)");
constexpr const char *kMenuExit = QT_TRANSLATE_NOOP("frmMain", "終了(&X)");
constexpr const char *kMenuTools = QT_TRANSLATE_NOOP("frmMain", "ツール(&T)");
constexpr const char *kMenuDetails = QT_TRANSLATE_NOOP("frmMain", "詳細解析(&D)...");
constexpr const char *kMenuUnequal = QT_TRANSLATE_NOOP("frmMain", "異なるインピーダンスの設計(&U)...");
constexpr const char *kMenuSteps = QT_TRANSLATE_NOOP("frmMain", "ステップ減衰器(&A)...");
constexpr const char *kMenuLanguage = QT_TRANSLATE_NOOP("frmMain", "表示言語(&L)");
constexpr const char *kMenuHelp = QT_TRANSLATE_NOOP("frmMain", "ヘルプ(&H)");
constexpr const char *kMenuAbout = QT_TRANSLATE_NOOP("frmMain", "バージョン情報(&A)");
constexpr const char *kNoReport = QT_TRANSLATE_NOOP("frmMain", "結果ファイルがありません: %1");
constexpr const char *kReportNotOpened = QT_TRANSLATE_NOOP("frmMain", "結果ファイルを開けませんでした: %1");
constexpr const char *kDataNotMade = QT_TRANSLATE_NOOP("frmMain", "DATA フォルダを作成できませんでした: %1");
constexpr const char *kDataNotOpened = QT_TRANSLATE_NOOP("frmMain", "DATA フォルダを開けませんでした: %1");
constexpr const char *kAboutTitle = QT_TRANSLATE_NOOP("frmMain", "バージョン情報");
constexpr const char *kAboutText =
    QT_TRANSLATE_NOOP("frmMain", "インピーダンス計算 ver%1.%2.%3\n%4\n\n"
                                 "Copyright (C) 2026-2027 The Ohmix developers\n"
                                 "このプログラムはフリーソフトウェアです。\n"
                                 "GNU 一般公衆利用許諾書 (GPL) バージョン 3 またはそれ以降の\n"
                                 "条件のもとで再配布・改変できます。無保証です。\n\n"
                                 "Qt %5 (LGPL v3) を使用しています。");

} // namespace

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
    actSteps = tools->addAction(tr(kMenuSteps), this, [this] { showSteps(); });
    actSteps->setObjectName(QStringLiteral("actSteps"));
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
    // The room the screen leaves, less a title bar the window manager may
    // add: a form larger than that (a large scale on a small screen) scrolls
    // below the menu bar, so that the whole window, 終了 too, can be reached.
    QSize room(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    if (const QScreen *screen = this->screen())
        room =
            screen->availableGeometry().size() -
            QSize(fontMetrics().height(), style()->pixelMetric(QStyle::PM_TitleBarHeight) + 2 * fontMetrics().height());
    if (formWidth <= room.width() && menuHeight + formHeight <= room.height()) {
        m_menuBar->setGeometry(0, 0, formWidth, menuHeight);
        m_formArea->setGeometry(0, menuHeight, formWidth, formHeight);
        setFixedSize(formWidth, menuHeight + formHeight);
        return;
    }
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("formScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    m_formArea->setFixedSize(formWidth, formHeight);
    scroll->setWidget(m_formArea);
    const int bar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    const bool high = menuHeight + formHeight > room.height();
    const int width = std::min(formWidth + (high ? bar : 0), room.width());
    const bool wide = width < formWidth + (high ? bar : 0);
    const int height = std::min(menuHeight + formHeight + (wide ? bar : 0), room.height());
    m_menuBar->setGeometry(0, 0, width, menuHeight);
    scroll->setGeometry(0, menuHeight, width, height - menuHeight);
    setFixedSize(width, height);
}

QMenuBar *frmMain::menuBar() const
{
    return m_menuBar;
}

QWidget *frmMain::formArea() const
{
    return m_formArea;
}

frmDetails *frmMain::showDetails()
{
    const bool made = !m_details;
    if (made) {
        m_details = new frmDetails(*m_link);
        m_details->setPackages(loadPackages(m_paths.seriesFolders));
    }
    presentTool(m_details, Tool::Details, made);
    return m_details;
}

frmResults *frmMain::showResults()
{
    const bool made = !m_results;
    if (made)
        m_results = new frmResults(*m_link);
    presentTool(m_results, Tool::Results, made);
    return m_results;
}

frmGuide *frmMain::showGuide()
{
    const bool made = !m_guide;
    if (made)
        m_guide = new frmGuide(this);
    presentTool(m_guide, Tool::Guide, made);
    return m_guide;
}

frmUnequal *frmMain::showUnequal()
{
    const bool made = !m_unequal;
    if (made)
        m_unequal = new frmUnequal(*m_link);
    presentTool(m_unequal, Tool::Unequal, made);
    return m_unequal;
}

QWidget *frmMain::toolWindow(Tool tool) const
{
    switch (tool) {
    case Tool::Details:
        return m_details;
    case Tool::Results:
        return m_results;
    case Tool::Unequal:
        return m_unequal;
    case Tool::Guide:
        return m_guide;
    case Tool::Steps:
        return m_steps;
    case Tool::Sweep: // opened from the details window, and closed with it
        return m_details ? m_details->sweepWindow() : nullptr;
    }
    return nullptr;
}

QString frmMain::toolPlace(Tool tool) const
{
    // A window made in this run has its place now; the others keep theirs.
    const QWidget *window = toolWindow(tool);
    return window ? placeText(window) : m_toolPlaces[std::size_t(tool)];
}

void frmMain::presentTool(QWidget *window, Tool tool, bool made)
{
    if (made && !restorePlace(window, m_toolPlaces[std::size_t(tool)])) {
        std::array<QWidget *, kToolNames.size()> others{};
        for (std::size_t i = 0; i < others.size(); ++i)
            others[i] = toolWindow(Tool(i));
        placeBeside(window, this, others);
    }
    window->show();
    if (made)
        keepOnScreen(window);
    window->raise();
    window->activateWindow();
}

frmSteps *frmMain::showSteps()
{
    const bool made = !m_steps;
    if (made) {
        m_steps = new frmSteps(m_catalogue, m_paths.reportFolder, this);
        // The window keeps its own choice of form from then on; it starts
        // from the one the main window shows.
        m_steps->setBalanced(chkBalanced->isChecked());
    }
    presentTool(m_steps, Tool::Steps, made);
    return m_steps;
}

QString frmMain::reportPath() const
{
    // Portable, the search writes result.txt beside the program; installed,
    // into the user's documents.
    return m_paths.reportPath.isEmpty() ? QDir(m_paths.reportFolder).filePath(QStringLiteral("result.txt"))
                                        : m_paths.reportPath;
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

// ---- the link ----

MainWindowLink &frmMain::link() const
{
    return *m_link;
}

frmMain::Link::Link(frmMain &window) : MainWindowLink(&window), m_window(window)
{
    connect(&window, &frmMain::padChanged, this, &MainWindowLink::padChanged);
    connect(&window, &frmMain::inputLockChanged, this, &MainWindowLink::inputLockChanged);
    connect(&window, &frmMain::jobResultsChanged, this, &MainWindowLink::jobResultsChanged);
    connect(&window, &frmMain::firstRequested, this, &MainWindowLink::firstRequested);
}

PadTexts frmMain::Link::padTexts() const
{
    return m_window.padTexts();
}

bool frmMain::Link::applyPad(const PadEntry &pad, ApplyMode mode)
{
    return m_window.applyPad(pad, mode);
}

void frmMain::Link::selectType(int n)
{
    m_window.selectType(n);
}

bool frmMain::Link::inputsLocked() const
{
    return m_window.inputsLocked();
}

void frmMain::Link::setInputsLocked(bool locked)
{
    if (locked)
        m_window.LockInput();
    else
        m_window.UnlockInput();
}

std::shared_ptr<const JobResults> frmMain::Link::jobResults() const
{
    return m_window.jobResults();
}

QString frmMain::Link::iniPath() const
{
    return m_window.iniPath();
}

SettingsStore &frmMain::Link::settings() const
{
    return m_window.settings();
}

QString frmMain::Link::reportFolder() const
{
    return m_window.paths().reportFolder;
}

void frmMain::Link::showDetails(const DetailConditions &conditions)
{
    m_window.showDetails()->setConditions(conditions);
}

QWidget *frmMain::Link::mainWidget() const
{
    return &m_window;
}

void frmMain::Link::presentSweep(QWidget *window, bool made)
{
    m_window.presentTool(window, Tool::Sweep, made);
}
