// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "ui/frmresults.h"

#include "network/netlist.h"
#include "ui/boardexport.h"
#include "settings/fileio.h"
#include "text/translation.h"
#include "ui/resultsmodel.h"
#include "ui/resultsplot.h"
#include "ui/topologypictures.h"
#include "ui/uihelpers.h"
#include "value/valuetext.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The columns a range or an order can be chosen by, with whether their
// bounds are resistances ("4.7K") or plain numbers.
struct ChoiceColumn
{
    ResultColumn column;
    // Decides how applyFilter() reads the bounds typed for this column: ValOhm() where it is true,
    // so that "4.7K" counts as 4700, and ParseNumber() where it is false.
    bool ohms;
};
// The order here is the order of the entries in both column lists, after their leading "-1" entry.
// refresh() puts a choice back by its index, which works because this table is the same for each
// job; only the titles can differ. The power column is left out, since sortChanged() turns back an
// order by a column that holds no filed value.
constexpr ChoiceColumn kChoiceColumns[] = {{ResultColumn::Target, false},      {ResultColumn::R1, true},
                                           {ResultColumn::Second, true},       {ResultColumn::Zin, true},
                                           {ResultColumn::Zout, true},         {ResultColumn::DB, false},
                                           {ResultColumn::DbDeviation, false}, {ResultColumn::ZDeviation, false}};

// A typed resistance as the report shows it: its display text where it has
// one, the text as typed otherwise.
QString ohmText(const QString &typed)
{
    // StrOhm() gives nothing for a text it cannot show as a resistance, so such a text goes
    // through unchanged instead of disappearing from the header or the picture.
    if (const auto text = StrOhm(typed))
        return *text;
    return typed;
}

// The text to put into a main-window field for a filed resistor: the
// report's text where it reads as the value the search analysed, else that
// value itself, so that the analysis sees the same pad.
QString fieldText(const QString &shown, double ohms)
{
    // The comparison is exact on purpose. If the report shows "4.7K" and the search used 4700, the
    // text reads back as the same number and is kept. If a rounded text reads as 1234 where the
    // search used 1234.5, the two differ and the number itself goes into the field.
    const std::optional<double> read = ValOhm(shown);
    if (read && *read == ohms)
        return shown;
    return NumberText(ohms);
}

} // namespace

// ---- the table ----

void ResultsView::keyPressEvent(QKeyEvent *event)
{
    // Taken before the base class sees the key, because QTableView's own answer to Copy is to copy
    // the current cell alone. The view knows nothing of the job: it only emits a signal, and the
    // window copies whole rows with their titles.
    if (event->matches(QKeySequence::Copy)) {
        emit copyRequested();
        event->accept();
        return;
    }
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && event->modifiers() == Qt::NoModifier) {
        emit analyseRequested();
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

// ---- window ----

frmResults::frmResults(MainWindowLink &main) : QWidget(main.mainWidget(), Qt::Window), m_main(main)
{
    setObjectName(QStringLiteral("frmResults"));
    setWindowTitle(tr("結果一覧"));
    // The model has to exist before buildControls(), which gives it to the table and asks it for
    // the column titles. refresh() comes last because it fills and enables the controls made
    // there; it also covers a window opened after a job has already ended.
    m_model = new ResultsModel(this);
    buildControls();
    connect(&main, &MainWindowLink::jobResultsChanged, this, &frmResults::refresh);
    // Of the buttons only the analysing one depends on the lock, but currentRowChanged() sets them
    // all from the present state, so running it again is enough. It leaves the row and the filter
    // as they are.
    connect(&main, &MainWindowLink::inputLockChanged, this, [this] { currentRowChanged(); });
    refresh();
}

// Makes the controls first, then the layouts, and connects the signals near the end, so that the
// starting texts set here ("1" for level and tolerance) do not set off a filter or a calculation
// on a half-built window. The two column lists and the target list stay empty here; refresh()
// fills them, because their contents depend on the job.
void frmResults::buildControls()
{
    lblJob = new QLabel(this);
    lblJob->setObjectName(QStringLiteral("lblJob"));
    lblJob->setWordWrap(true);
    lblJob->setTextInteractionFlags(Qt::TextSelectableByMouse);

    // Filters.
    auto *targetsFrame = new QGroupBox(tr("目標 (件数)"), this);
    lstTargets = new QListWidget(targetsFrame);
    lstTargets->setObjectName(QStringLiteral("lstTargets"));
    btnAllTargets = new QPushButton(tr("すべて"), targetsFrame);
    btnAllTargets->setObjectName(QStringLiteral("btnAllTargets"));
    btnNoTargets = new QPushButton(tr("なし"), targetsFrame);
    btnNoTargets->setObjectName(QStringLiteral("btnNoTargets"));
    auto *targetsLayout = new QVBoxLayout(targetsFrame);
    targetsLayout->addWidget(lstTargets, 1);
    auto *targetButtons = new QHBoxLayout;
    targetButtons->addWidget(btnAllTargets);
    targetButtons->addWidget(btnNoTargets);
    targetsLayout->addLayout(targetButtons);

    auto *filterFrame = new QGroupBox(tr("絞り込み"), this);
    auto *filterLayout = new QFormLayout(filterFrame);
    txtFilter = new QLineEdit(filterFrame);
    txtFilter->setObjectName(QStringLiteral("txtFilter"));
    txtFilter->setPlaceholderText(tr("抵抗の表記に含む文字 (Ctrl+F)"));
    txtFilter->setClearButtonEnabled(true);
    cboRangeColumn = new QComboBox(filterFrame);
    cboRangeColumn->setObjectName(QStringLiteral("cboRangeColumn"));
    txtRangeLow = new QLineEdit(filterFrame);
    txtRangeLow->setObjectName(QStringLiteral("txtRangeLow"));
    txtRangeLow->setPlaceholderText(tr("下限"));
    txtRangeHigh = new QLineEdit(filterFrame);
    txtRangeHigh->setObjectName(QStringLiteral("txtRangeHigh"));
    txtRangeHigh->setPlaceholderText(tr("上限"));
    auto *range = new QHBoxLayout;
    range->addWidget(txtRangeLow);
    range->addWidget(new QLabel(tr("～"), filterFrame));
    range->addWidget(txtRangeHigh);
    chkBest = new QCheckBox(tr("目標ごとに最良の組み合わせだけ(&B)"), filterFrame);
    chkBest->setObjectName(QStringLiteral("chkBest"));
    chkBest->setToolTip(tr("dB偏差の絶対値が最も小さいもの、同じならZ偏差の絶対値が小さいもの"));
    cboSort = new QComboBox(filterFrame);
    cboSort->setObjectName(QStringLiteral("cboSort"));
    cboSortOrder = new QComboBox(filterFrame);
    cboSortOrder->setObjectName(QStringLiteral("cboSortOrder"));
    // applySortChoice() goes by the index, not the text: 1 is descending, anything else ascending.
    // The two entries must keep this order.
    cboSortOrder->addItems({tr("昇順"), tr("降順")});
    auto *sort = new QHBoxLayout;
    sort->addWidget(cboSort, 1);
    sort->addWidget(cboSortOrder);
    filterLayout->addRow(tr("文字列(&F)"), txtFilter);
    filterLayout->addRow(tr("範囲の列"), cboRangeColumn);
    filterLayout->addRow(tr("範囲"), range);
    filterLayout->addRow(chkBest);
    filterLayout->addRow(tr("並べ替え"), sort);

    auto *figuresFrame = new QGroupBox(tr("電力と許容差"), this);
    auto *figuresLayout = new QFormLayout(figuresFrame);
    txtLevel = new QLineEdit(QStringLiteral("1"), figuresFrame);
    txtLevel->setObjectName(QStringLiteral("txtLevel"));
    cboLevelUnit = new QComboBox(figuresFrame);
    cboLevelUnit->setObjectName(QStringLiteral("cboLevelUnit"));
    // The index of the chosen entry is what counts later: applyFigureInputs() passes it to
    // levelUnitAt(), and analyseCurrent() hands it on to the details. The order of the entries
    // must therefore match what levelUnitAt() expects.
    addLevelUnits(cboLevelUnit);
    auto *level = new QHBoxLayout;
    level->addWidget(txtLevel, 1);
    level->addWidget(cboLevelUnit);
    cboTolerance = new QComboBox(figuresFrame);
    cboTolerance->setObjectName(QStringLiteral("cboTolerance"));
    // The standard tolerances are only suggestions. The text is what is read, so a value such as 3
    // can be typed, and applyFigureInputs() has to cope with text that is no number.
    cboTolerance->setEditable(true);
    keepTypedText(cboTolerance);
    for (const double percent : kStandardTolerances)
        cboTolerance->addItem(NumberText(percent));
    cboTolerance->setCurrentText(QStringLiteral("1"));
    figuresLayout->addRow(tr("入力レベル"), level);
    figuresLayout->addRow(tr("抵抗の許容差(±%)"), cboTolerance);

    auto *left = new QWidget(this);
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(targetsFrame, 1);
    leftLayout->addWidget(filterFrame);
    leftLayout->addWidget(figuresFrame);
    // The filters are short texts: the table has the width.
    left->setMaximumWidth(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 42);

    // The table.
    tblResults = new ResultsView(this);
    tblResults->setObjectName(QStringLiteral("tblResults"));
    tblResults->setModel(m_model);
    tblResults->setSelectionBehavior(QAbstractItemView::SelectRows);
    tblResults->setSelectionMode(QAbstractItemView::ExtendedSelection);
    tblResults->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tblResults->setAlternatingRowColors(true);
    tblResults->setWordWrap(false);
    tblResults->setTabKeyNavigation(false);
    // Rows of one height: the view then never measures the rows it does not
    // show, which a million rows would make slow.
    tblResults->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // With fixed sections this one height holds for all rows: the font's height plus 6 pixels of
    // air.
    tblResults->verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    QHeaderView *header = tblResults->horizontalHeader();
    // Clicking on through a title's orders ends in no order at all, which the header reports as
    // section -1. The same -1 stands behind the first entry of cboSort, the order of the results
    // file, so the header and the list can express the same choices.
    header->setSortIndicatorClearable(true);
    header->setSortIndicator(-1, Qt::AscendingOrder);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setStretchLastSection(true);
    // One sample for each column, in the order of the columns: the loop below reads samples[c] for
    // each c below kResultColumnCount. A new column needs its sample at the same place, or the
    // widths shift to the wrong columns or the index runs past the end.
    const QStringList samples{QStringLiteral("-100.0"),
                              QStringLiteral("1.234KΩ"),
                              QStringLiteral("1.234KΩ"),
                              QStringLiteral("12345.6"),
                              QStringLiteral("12345.6"),
                              QStringLiteral("-10.0000"),
                              QStringLiteral("-10.00"),
                              QStringLiteral("-10.00"),
                              QStringLiteral("999.999 mW (R1)"),
                              QCoreApplication::translate("ResultsModel", "%1 ～ %2")
                                  .arg(QStringLiteral("-10.0000 dB"), QStringLiteral("-10.0000 dB"))};
    // As wide as the wider of a typical value and the column's own title, so
    // that no title is cut.
    for (int c = 0; c < kResultColumnCount; ++c) {
        // The title's room: its text, the header's margins and the sort arrow.
        const QString title = m_model->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const int titleWidth = header->fontMetrics().horizontalAdvance(title) +
                               2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) +
                               header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header);
        // The sample gets 14 pixels of padding. A sample of 80 pixels asks for 94; under a title
        // that needs 110 the column becomes 110 wide.
        header->resizeSection(c, std::max(fontMetrics().horizontalAdvance(samples[c]) + 14, titleWidth));
        // Kept as the starting width for refresh(), which widens some columns for a job. Because
        // it starts from this value and not from the present width, a column shrinks again when
        // the next job has shorter texts.
        m_columnWidths[std::size_t(c)] = header->sectionSize(c);
    }

    // The pad and the plot.
    lblPad = new QLabel(this);
    lblPad->setObjectName(QStringLiteral("lblPad"));
    lblPad->setAlignment(Qt::AlignCenter);
    // The picture's size is given for 96 dpi and scaled from there: at 120 dpi the factor is 1.25
    // and the label is at least 475 by 246 pixels. currentRowChanged() draws the picture with the
    // same factor, so both must be changed together.
    const qreal scale = logicalDpiX() / 96.0;
    lblPad->setMinimumSize(qRound(380 * scale), qRound(197 * scale));
    plot = new ResultsPlot(this);
    auto *right = new QWidget(this);
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(lblPad);
    rightLayout->addWidget(plot, 1);

    auto *splitter = new QSplitter(Qt::Horizontal, this);
    splitter->addWidget(left);
    splitter->addWidget(tblResults);
    splitter->addWidget(right);
    // Only the table, child 1, has a stretch factor, so extra width goes to it when the window
    // grows, and the filters and the picture keep theirs.
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);

    // The actions.
    lblCount = new QLabel(this);
    lblCount->setObjectName(QStringLiteral("lblCount"));
    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    btnAnalyse = new QPushButton(tr("この組み合わせを解析(&A)"), this);
    btnAnalyse->setObjectName(QStringLiteral("btnAnalyse"));
    btnCopy = new QPushButton(tr("行をコピー(&C)"), this);
    btnCopy->setObjectName(QStringLiteral("btnCopy"));
    btnNetlist = new QPushButton(tr("SPICEネットリストをコピー(&S)"), this);
    btnNetlist->setObjectName(QStringLiteral("btnNetlist"));
    btnExport = new QPushButton(tr("書き出し(&E)..."), this);
    btnExport->setObjectName(QStringLiteral("btnExport"));
    mnuExport = new QMenu(this);
    mnuExport->setObjectName(QStringLiteral("mnuExport"));
    const auto exportAction = [this](const QString &text, const char *name, RecordFormat format, bool all) {
        // format and all are captured by value because the action fires long after this helper and
        // its arguments are gone. all is false for the rows the filter shows and true for the
        // whole job.
        QAction *a = mnuExport->addAction(text, this, [this, format, all] { exportWithDialog(format, all); });
        a->setObjectName(QLatin1StringView(name));
    };
    exportAction(tr("表示中の行を CSV で(&C)..."), "actExportShownCsv", RecordFormat::Csv, false);
    exportAction(tr("表示中の行を JSON で(&J)..."), "actExportShownJson", RecordFormat::Json, false);
    mnuExport->addSeparator();
    exportAction(tr("すべての行を CSV で(&V)..."), "actExportAllCsv", RecordFormat::Csv, true);
    exportAction(tr("すべての行を JSON で(&O)..."), "actExportAllJson", RecordFormat::Json, true);
    btnExport->setMenu(mnuExport);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblCount);
    bottom->addWidget(lblMsg, 1);
    bottom->addWidget(btnAnalyse);
    bottom->addWidget(btnCopy);
    bottom->addWidget(btnNetlist);
    // The board, the folder and the message are passed as functions and not as values, so that
    // each call works with the row and the job of that moment and not with those from the time the
    // window was built.
    const BoardExportButtons board = makeBoardExportButtons(
        this, [this] { return currentBoard(); },
        [this] {
            // The folder of the job's own results file where it has one, the main window's report
            // folder otherwise. exportWithDialog() makes the same choice, so the exports start in
            // one place.
            return m_shown && !m_shown->reportPath.isEmpty() ? QFileInfo(m_shown->reportPath).absolutePath()
                                                             : m_main.reportFolder();
        },
        [this](const QString &text) { setMessage(text); });
    btnKicad = board.btnKicad;
    btnBom = board.btnBom;
    bottom->addWidget(btnKicad);
    bottom->addWidget(btnBom);
    bottom->addWidget(btnExport);
    auto *btnClose = new QPushButton(tr("閉じる"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    bottom->addWidget(btnClose);

    // Everything scrolls where the screen is smaller than the window's
    // least size (a large scale on a small screen).
    auto *content = new QWidget;
    auto *layout = new QVBoxLayout(content);
    layout->addWidget(lblJob);
    layout->addWidget(splitter, 1);
    layout->addLayout(bottom);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrResults"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the size of the window as long as it fits; scroll bars appear only when
    // the window is smaller than the least size of the content.
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(scroll);
    // The window itself may become very small, about 30 characters by 12 lines, because the scroll
    // area makes up for what does not fit.
    setMinimumSize(fontMetrics().averageCharWidth() * 30, fontMetrics().lineSpacing() * 12);

    // Keys of the whole window.
    const auto shortcut = [this](const QKeySequence &keys, const char *name, auto slot) {
        auto *a = new QAction(this);
        a->setObjectName(QLatin1StringView(name));
        a->setShortcut(keys);
        // Works wherever the focus is inside this window, for instance while typing in a filter
        // field, but not in other windows of the program. The action has no menu or button, so
        // addAction() below is what makes its shortcut active.
        a->setShortcutContext(Qt::WindowShortcut);
        connect(a, &QAction::triggered, this, slot);
        addAction(a);
    };
    shortcut(QKeySequence::Find, "actFind", [this] {
        txtFilter->setFocus(Qt::ShortcutFocusReason);
        // The old text is selected, so that typing replaces it at once.
        txtFilter->selectAll();
    });
    shortcut(QKeySequence(Qt::CTRL | Qt::Key_E), "actExport", [this] { showExportMenu(); });
    closeOnEscape(this);

    // Reactions.
    connect(lstTargets, &QListWidget::itemChanged, this, [this] { applyFilter(); });
    connect(btnAllTargets, &QPushButton::clicked, this, [this] {
        // Each change of a check mark emits itemChanged, which runs applyFilter(). The flag makes
        // those calls return at once, so 50 targets cost one filter run after the loop and not 50.
        // It must be cleared before the final applyFilter(), which would otherwise return as well.
        m_filling = true;
        for (int i = 0; i < lstTargets->count(); ++i)
            lstTargets->item(i)->setCheckState(Qt::Checked);
        m_filling = false;
        applyFilter();
    });
    connect(btnNoTargets, &QPushButton::clicked, this, [this] {
        m_filling = true;
        for (int i = 0; i < lstTargets->count(); ++i)
            lstTargets->item(i)->setCheckState(Qt::Unchecked);
        m_filling = false;
        applyFilter();
    });
    connect(txtFilter, &QLineEdit::textChanged, this, [this] { applyFilter(); });
    connect(cboRangeColumn, &QComboBox::currentIndexChanged, this, [this] { applyFilter(); });
    connect(txtRangeLow, &QLineEdit::textChanged, this, [this] { applyFilter(); });
    connect(txtRangeHigh, &QLineEdit::textChanged, this, [this] { applyFilter(); });
    connect(chkBest, &QCheckBox::toggled, this, [this] { applyFilter(); });
    connect(cboSort, &QComboBox::currentIndexChanged, this, [this] { applySortChoice(); });
    connect(cboSortOrder, &QComboBox::currentIndexChanged, this, [this] { applySortChoice(); });
    connect(txtLevel, &QLineEdit::textChanged, this, [this] { applyFigureInputs(); });
    connect(cboLevelUnit, &QComboBox::currentIndexChanged, this, [this] { applyFigureInputs(); });
    connect(cboTolerance, &QComboBox::currentTextChanged, this, [this] { applyFigureInputs(); });
    connect(header, &QHeaderView::sortIndicatorChanged, this, &frmResults::sortChanged);
    tblResults->setSortingEnabled(true);
    // The selection model came into being with setModel() above, so this connection has to stand
    // after it. Giving the table another model later would create a new selection model, and this
    // connection would stay with the old one.
    connect(tblResults->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { currentRowChanged(); });
    connect(tblResults, &ResultsView::copyRequested, this, &frmResults::copySelectedRows);
    connect(tblResults, &ResultsView::analyseRequested, this, &frmResults::analyseCurrent);
    connect(tblResults, &QAbstractItemView::doubleClicked, this, [this] { analyseCurrent(); });
    // The plot reports a row number that updatePlot() stored in the point. It is a row under the
    // present filter and order, which is why the points are worked out again when either of these
    // changes.
    connect(plot, &ResultsPlot::rowClicked, this, [this](int row) {
        tblResults->selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        tblResults->scrollTo(m_model->index(row, 0));
    });
    connect(btnAnalyse, &QPushButton::clicked, this, &frmResults::analyseCurrent);
    connect(btnCopy, &QPushButton::clicked, this, &frmResults::copySelectedRows);
    connect(btnNetlist, &QPushButton::clicked, this, &frmResults::copyNetlist);

    // Through the window as the eye reads it: the filters, the table, the
    // actions.
    QWidget *const order[] = {lstTargets,   btnAllTargets, btnNoTargets, txtFilter,    cboRangeColumn, txtRangeLow,
                              txtRangeHigh, chkBest,       cboSort,      cboSortOrder, txtLevel,       cboLevelUnit,
                              cboTolerance, tblResults,    btnAnalyse,   btnCopy,      btnNetlist,     btnExport};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    // Room for the whole table and the picture, within the screen.
    QSize size(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 200, fontMetrics().height() * 46);
    // At most 95 % of the free area of the screen: of 1920 by 1040 pixels that leaves 1824 by 988.
    // Without a known screen the wished size stands.
    if (const QScreen *screen = this->screen())
        size = size.boundedTo(screen->availableGeometry().size() * 0.95);
    resize(size);
    // The table takes what the filters and the picture leave.
    const int leftWidth = std::min(left->sizeHint().width(), left->maximumWidth());
    const int rightWidth = lblPad->minimumWidth() + 8;
    // What the sides and 40 spare pixels leave goes to the table, but never less than 200 pixels.
    // In a window 1400 wide with 300 for the filters and 388 for the picture, the table gets 1400
    // - 300 - 388 - 40 = 672.
    splitter->setSizes({leftWidth, std::max(200, size.width() - leftWidth - rightWidth - 40), rightWidth});
}

// Builds two lines from the filed job alone, not from the main window's fields, which may have
// changed since the search. The first line collects the conditions in a list whose length depends
// on the topology and the form; the second gives the numbers of the search and the results file.
// Fixed resistors are named only where the topology has them.
QString frmResults::jobHeader(const JobResults &results) const
{
    const Topology &pad = topology(results.attType);
    QStringList first{tr("%1  目標Ｚ %2  基準Ｚ %3")
                          .arg(translatedText("Topology", formCaption(results.attType, results.form)),
                               ohmText(results.texts.ztgt), ohmText(results.texts.zin))};
    const bool balanced = results.form == PadForm::Balanced;
    // A fixed value split between the lines is each line's part, named so.
    const auto fixed = [&](int position, const QString &typed) {
        // position counts from 0, so R2 is 1 and R3 is 2. The empty string for a single-ended job
        // is never shown, since the calls below are made for balanced jobs only.
        return balanced ? tr("%1 = %2").arg(positionName(results.attType, results.form, position), ohmText(typed))
                        : QString();
    };
    if (pad.fixedR2)
        first << (balanced ? fixed(1, results.texts.r2) : tr("R2 = %1").arg(ohmText(results.texts.r2)));
    if (pad.fixedR3)
        first << (balanced ? fixed(2, results.texts.r3) : tr("R3 = %1").arg(ohmText(results.texts.r3)));
    if (balanced) {
        // What a parts list counts: each position's physical parts.
        QStringList counts;
        // Positions are numbered from 1 in the text. A pad with a split first position and a
        // shared second one reads "R1 ×2, R2 ×1".
        for (int i = 0; i < pad.resistorCount; ++i)
            counts << tr("R%1 ×%2").arg(i + 1).arg(lineCount(results.attType, results.form, i));
        first << tr("部品 %1").arg(counts.join(QStringLiteral(", ")));
    }
    // The tolerances are kept as fractions, so they are multiplied by 100 for display: 0.01
    // appears as 1 %.
    first << tr("抵抗種 %1").arg(results.texts.seriesName) << tr("dB許容誤差 ±%1%").arg(NumberText(results.dbTol * 100))
          << tr("Z許容誤差 ±%1%").arg(NumberText(results.zTol * 100));
    // Both free resistors are chosen from the same candidate list, so the number of combinations
    // is its length squared: 100 candidates make 10000. exportRows() writes the same product into
    // its summary.
    QString second = tr("%1 件 (目標 %2 個、組み合わせ %3 通り)、%4 開始")
                         .arg(results.filings)
                         .arg(results.targets.size())
                         .arg(results.candidates.candCount() * results.candidates.candCount())
                         .arg(results.searchStart.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
    if (!results.reportPath.isEmpty())
        second +=
            tr("　結果ファイル %1 (%2 行)").arg(QDir::toNativeSeparators(results.reportPath)).arg(results.reportLines);
    else
        second += tr("　結果ファイルは書き出されていません");
    return first.join(QStringLiteral("　")) + QLatin1Char('\n') + second;
}

// Rebuilds the window for the job the main window now holds, or for none. The model gets the job
// first, because the titles, the target counts and the filter below all ask it. The filter texts
// and the chosen columns carry over from the job before; the check marks of the targets do not.
// The calls at the end run with replotting held back, so that the closing applyFilter() draws the
// plot once.
void frmResults::refresh()
{
    m_shown = m_main.jobResults();
    m_model->setResults(m_shown);
    // The resistor columns as wide as the widest value of the job's
    // candidates, so that a pair ("470Ω//15KΩ") is never cut.
    QHeaderView *header = tblResults->horizontalHeader();
    for (const ResultColumn column : {ResultColumn::R1, ResultColumn::Second}) {
        // The title too: a balanced job's "R1 (各線)" is longer than "R1".
        const QString title = m_model->headerData(int(column), Qt::Horizontal, Qt::DisplayRole).toString();
        // Starts from the width saved in buildControls() and grows as needed: first for this job's
        // title, then for each candidate.
        int width = std::max(m_columnWidths[std::size_t(column)],
                             header->fontMetrics().horizontalAdvance(title) +
                                 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) +
                                 header->style()->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header));
        if (m_shown) {
            const CandidateList &candidates = m_shown->candidates;
            // candHi is the last valid index, not one past it. All candidates are measured, not
            // only those in visible rows, so that the width still fits after scrolling or another
            // filter.
            for (std::int32_t i = candidates.candLo; i <= candidates.candHi; ++i)
                width = std::max(width, tblResults->fontMetrics().horizontalAdvance(candidateAt(&candidates, i)) + 14);
        }
        header->resizeSection(int(column), width);
    }
    // A balanced job names both lines' parts where they take most.
    int power = m_columnWidths[std::size_t(ResultColumn::Power)];
    if (m_shown && m_shown->form == PadForm::Balanced)
        power = std::max(power, tblResults->fontMetrics().horizontalAdvance(
                                    QCoreApplication::translate("ResultsModel", "%1 (%2)")
                                        .arg(QStringLiteral("999.999 mW"), QStringLiteral("R1.1, R1.2"))) +
                                    14);
    header->resizeSection(int(ResultColumn::Power), power);
    setMessage(QString());
    const bool any = bool(m_shown);
    // The buttons that work on one row (analyse, copy, netlist and the board exports) are missing
    // here because they need more than a job: currentRowChanged() sets them once the filter has
    // settled the current row.
    for (QWidget *w : std::initializer_list<QWidget *>{
             lstTargets, btnAllTargets, btnNoTargets, txtFilter, cboRangeColumn, txtRangeLow, txtRangeHigh, chkBest,
             cboSort, cboSortOrder, txtLevel, cboLevelUnit, cboTolerance, tblResults, btnExport})
        w->setEnabled(any);
    lblJob->setText(
        any ? jobHeader(*m_shown)
            : tr("この実行ではまだ結果がありません。自動計算の検索が終わると、その組み合わせがここに一覧されます。"));

    // The column lists name the second resistor of this job's topology.
    m_filling = true;
    const QStringList headers = m_model->headerTexts();
    // Remembered by index and not by title, since the title of the second resistor changes with
    // the topology, while the same index stands for the same column in each job. clear() would
    // lose the choice otherwise.
    const int range = cboRangeColumn->currentIndex();
    const int sort = cboSort->currentIndex();
    cboRangeColumn->clear();
    cboSort->clear();
    cboRangeColumn->addItem(tr("(なし)"), -1);
    cboSort->addItem(tr("結果ファイルの順"), -1);
    for (const ChoiceColumn &c : kChoiceColumns) {
        cboRangeColumn->addItem(headers[int(c.column)], int(c.column));
        cboSort->addItem(headers[int(c.column)], int(c.column));
    }
    // On the first run the lists were empty and the remembered index is -1, which becomes 0: no
    // range, and the order of the results file.
    cboRangeColumn->setCurrentIndex(std::max(range, 0));
    cboSort->setCurrentIndex(std::max(sort, 0));
    m_filling = false;

    // Has to stay outside the section guarded by m_filling: fillTargets() sets the flag itself and
    // leaves it false, which would end the guard of a caller too early.
    fillTargets();
    // The plot is drawn once, by the filter, for the inputs and the order.
    m_replot = false;
    applyFigureInputs();
    applySortChoice();
    m_replot = true;
    applyFilter();
}

// Fills the list with one item per target, in the order of the job's targets. applyFilter() and
// updatePlot() take an item's row as the index of its target, so the list must not be sorted or
// have items left out. Targets without a filing are listed too, with a count of 0.
void frmResults::fillTargets()
{
    m_filling = true;
    lstTargets->clear();
    if (m_shown) {
        const std::vector<std::int64_t> counts = m_model->table().filingsPerTarget();
        for (std::size_t t = 0; t < counts.size(); ++t) {
            auto *item = new QListWidgetItem(
                tr("%1 dB　%2 件").arg(reportTargetColumn(m_shown->targets[t].targetDB).trimmed()).arg(counts[t]),
                lstTargets);
            // The check box has to be named among the flags, because setFlags() replaces the
            // defaults. Setting the state afterwards emits itemChanged, which m_filling keeps from
            // running the filter on a half-filled list.
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Checked);
        }
    }
    m_filling = false;
}

// Returns -1 when no row is current. The callers test for it before they turn the number into an
// unsigned index.
int frmResults::currentRow() const
{
    const QModelIndex current = tblResults->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void frmResults::setMessage(const QString &text)
{
    lblMsg->setText(text);
}

// Reads all filter controls anew, hands the model one complete filter and then restores what
// depends on the rows: current row, count, message, plot and buttons. While m_filling is set it
// does nothing, so code that sets the flag must see to it that this method runs afterwards.
void frmResults::applyFilter()
{
    if (m_filling)
        return;
    // With no job there are no rows to filter, but the count, the plot and the buttons still have
    // to be cleared of what the last job left there.
    if (!m_shown) {
        lblCount->clear();
        updatePlot();
        currentRowChanged();
        return;
    }
    QStringList problems;
    ResultFilter filter;
    bool allTargets = true;
    std::vector<bool> targets(std::size_t(lstTargets->count()));
    for (int i = 0; i < lstTargets->count(); ++i) {
        targets[std::size_t(i)] = lstTargets->item(i)->checkState() == Qt::Checked;
        allTargets = allTargets && targets[std::size_t(i)];
    }
    // With all targets checked the filter's list stays as it was constructed, so it carries no
    // choice of targets. Only when at least one is unchecked does it get one flag per target.
    if (!allTargets)
        filter.targets = std::move(targets);
    filter.text = txtFilter->text().trimmed();
    filter.bestPerTarget = chkBest->isChecked();
    const int column = cboRangeColumn->currentData().toInt();
    // The entry for no range carries -1. The two fields are then not read at all, so text left in
    // them neither filters nor gives a message.
    if (column >= 0) {
        filter.rangeColumn = ResultColumn(column);
        const bool ohms = std::any_of(std::begin(kChoiceColumns), std::end(kChoiceColumns),
                                      [column](const auto &c) { return int(c.column) == column && c.ohms; });
        const auto bound = [&](QLineEdit *field, std::optional<double> &into) {
            const QString text = field->text().trimmed();
            // An empty field leaves its side open: a lower bound of 100 with nothing above means
            // 100 and more.
            if (text.isEmpty())
                return;
            const std::optional<double> v = ohms ? ValOhm(text) : ParseNumber(text);
            // A NaN compares false with any number, so it could neither limit the rows nor be put
            // in order against the other bound. It is reported like unreadable text, and that side
            // stays open.
            if (v && !std::isnan(*v))
                into = *v;
            else
                problems << tr("範囲の値が読めません: %1").arg(text);
        };
        bound(txtRangeLow, filter.low);
        bound(txtRangeHigh, filter.high);
        // Bounds typed the other way round ("10K" to "100") mean the range
        // between them; the fields keep what was typed.
        if (filter.low && filter.high && *filter.low > *filter.high) {
            std::swap(filter.low, filter.high);
            problems << tr("下限が上限より大きいので、入れ替えて絞り込みました。");
        }
    }

    // The current row stays current where the filter keeps it.
    const int before = currentRow();
    // Remembers the filing and not the row, because the row number means something else under the
    // new filter: filing 120 may move from row 40 to row 3. The wider signed type leaves room for
    // -1 as the mark for no current row.
    const std::int64_t filing = before >= 0 ? std::int64_t(m_model->table().filingOfRow(std::size_t(before))) : -1;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    m_model->setFilter(std::move(filter));
    QApplication::restoreOverrideCursor();
    int row = -1;
    if (filing >= 0) {
        for (std::size_t r = 0; r < m_model->table().rowCount(); ++r) {
            if (m_model->table().filingOfRow(r) == std::uint32_t(filing)) {
                row = int(r);
                break;
            }
        }
    }
    // Where the filter has dropped the old row, or there was none, the first row becomes current,
    // so the picture and the buttons have something to work on as long as any row is shown.
    if (row < 0 && m_model->rowCount() > 0)
        row = 0;
    if (row >= 0) {
        tblResults->selectionModel()->setCurrentIndex(m_model->index(row, 0),
                                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        tblResults->scrollTo(m_model->index(row, 0));
    }
    lblCount->setText(tr("%1 / %2 件を表示").arg(m_model->rowCount()).arg(m_model->table().filingCount()));
    setMessage(problems.join(QLatin1Char(' ')));
    updatePlot();
    // Called directly as well, because the selection model sends no signal when the filter leaves
    // no row to select. The picture and the buttons would then keep the state of the old row.
    currentRowChanged();
}

void frmResults::applyFigureInputs()
{
    if (m_filling)
        return;
    const std::optional<double> level = ParseNumber(txtLevel->text());
    const std::optional<double> tolerance = ParseNumber(cboTolerance->currentText());
    // Text that is no number, as while a value is being typed, leaves the model with its last good
    // level and tolerance. If both are unreadable, the message names the level.
    if (!level || !tolerance) {
        setMessage(!level ? tr("入力レベルが数値ではありません") : tr("許容差が数値ではありません"));
        return;
    }
    m_model->setFigureInputs({levelUnitAt(cboLevelUnit->currentIndex()), *level}, *tolerance);
    setMessage(QString());
    // A new tolerance changes the ranges drawn around the points, so the plot has to follow.
    // refresh() clears m_replot to save this pass, since its filter run draws the plot anyway.
    if (m_replot)
        updatePlot();
}

// Passes the choice of the two lists on to the table's header, which holds the actual order.
// sortChanged() does the reverse for clicks on a title, and the two keep lists and header in step.
void frmResults::applySortChoice()
{
    if (m_filling)
        return;
    const int column = cboSort->currentData().toInt();
    const Qt::SortOrder order = cboSortOrder->currentIndex() == 1 ? Qt::DescendingOrder : Qt::AscendingOrder;
    QHeaderView *header = tblResults->horizontalHeader();
    // Nothing is done where the header already has this order. A choice that did not change
    // therefore costs no new sort, which matters with many rows.
    if (header->sortIndicatorSection() != column || header->sortIndicatorOrder() != order)
        header->setSortIndicator(column, order); // the view sorts the model, sortChanged follows
}

void frmResults::sortChanged(int section, Qt::SortOrder order)
{
    // The figures' columns are worked out for shown rows only: no order.
    if (section >= 0 && !isValueColumn(ResultColumn(section))) {
        // Setting the indicator emits the signal again, so this method is entered a second time
        // with section -1. That inner call passes the test above and sets the lists, which is why
        // the outer one just returns.
        tblResults->horizontalHeader()->setSortIndicator(-1, order);
        return;
    }
    // Keeps the lists from calling applySortChoice() while they are being set. Between the two
    // calls they hold the new column with the old direction, and that mixture would otherwise go
    // back to the header as an order of its own.
    m_filling = true;
    // findData() gives -1 for a section that is not in the list; this falls back to the first
    // entry, the order of the results file.
    cboSort->setCurrentIndex(std::max(0, cboSort->findData(section)));
    cboSortOrder->setCurrentIndex(order == Qt::DescendingOrder ? 1 : 0);
    m_filling = false;
    if (const int row = currentRow(); row >= 0)
        tblResults->scrollTo(m_model->index(row, 0));
    if (m_replot)
        updatePlot();
}

// Brings everything that belongs to the current row up to date: the buttons, the mark in the plot,
// and the picture with its tool tip. It reads only the present state, so it may be called at any
// time and more than once.
void frmResults::currentRowChanged()
{
    const int row = currentRow();
    const bool has = m_shown && row >= 0;
    // Analysing writes into the main window's fields, so it also needs them unlocked. Copying and
    // exporting only read the filed job and stay available during a lock.
    btnAnalyse->setEnabled(has && !m_main.inputsLocked());
    btnCopy->setEnabled(has);
    btnNetlist->setEnabled(has);
    btnKicad->setEnabled(has);
    btnBom->setEnabled(has);
    plot->setCurrentRow(row);
    // The job's form, as its pads have it: a balanced job is drawn with
    // both lines whatever the main window's box now says.
    const PadForm form = m_shown ? m_shown->form : PadForm::Single;
    if (!has) {
        // A job without a current row still shows its topology, but without values; without a job
        // the picture is empty.
        lblPad->setPixmap(m_shown ? topologyPicture(m_shown->attType, form, logicalDpiX() / 96.0, font()) : QPixmap());
        lblPad->setToolTip(QString());
        return;
    }
    const ReportRecord r = m_model->table().record(std::size_t(row));
    const std::array<QString, 4> texts =
        pairResistors(m_shown->attType, r.r1Text, r.secondText, ohmText(m_shown->texts.r2), ohmText(m_shown->texts.r3));
    const QString z = ohmText(m_shown->texts.zin);
    // The same impedance stands at both ends of the pad, as in analyseCurrent(), which passes it
    // to the main window for both sides too.
    lblPad->setPixmap(topologyPicture(m_shown->attType, form, logicalDpiX() / 96.0, font(), z, z, texts));
    // Every physical part: a split position once per line, as the details
    // name their rows ("R1.1", "R1.2").
    QStringList whole;
    for (int i = 0; i < topology(m_shown->attType).resistorCount; ++i) {
        // A position split between two lines gives "R1.1" and "R1.2" with the same value, since
        // the text is already each line's part. A position with one part is plainly "R1".
        const int lines = lineCount(m_shown->attType, form, i);
        for (int line = 0; line < lines; ++line) {
            const QString name =
                lines > 1 ? QStringLiteral("R%1.%2").arg(i + 1).arg(line + 1) : QStringLiteral("R%1").arg(i + 1);
            whole << QStringLiteral("%1 = %2").arg(name, texts[std::size_t(i)]);
        }
    }
    lblPad->setToolTip(whole.join(u'\n'));
}

// Makes one point for each checked target from its best shown row. The row numbers in the points
// hold only for the present filter and order, so this runs again after either changes.
void frmResults::updatePlot()
{
    std::vector<ResultsPlot::Point> points;
    if (!m_shown) {
        plot->setPoints({}, 0);
        return;
    }
    const ResultTable &table = m_model->table();
    const std::vector<std::optional<std::size_t>> best = table.bestRowOfEachTarget();
    const QString tolerance = cboTolerance->currentText();
    const QString second = QString::fromUtf16(topology(m_shown->attType).secondFreeName);
    // A balanced job's split value is each line's part.
    const auto partValue = [this](int position, const QString &text) {
        return lineCount(m_shown->attType, m_shown->form, position) > 1 ? eachLineName(text) : text;
    };
    for (std::size_t t = 0; t < best.size(); ++t) {
        // A target the user has unchecked gets no point. One that is checked but has no row still
        // gets a point, without a row, whose label says that there is no combination.
        if (t < std::size_t(lstTargets->count()) && lstTargets->item(int(t))->checkState() != Qt::Checked)
            continue;
        ResultsPlot::Point p;
        p.target = m_shown->targets[t].targetDB;
        if (best[t]) {
            const int row = int(*best[t]);
            const ReportRecord r = table.record(*best[t]);
            const RowFigures f = m_model->figures(row);
            p.row = row;
            // The report gives the loss as negative dB, the plot counts attenuation upwards:
            // -10.02 dB becomes 10.02.
            p.attenuation = -r.db;
            QString range;
            if (f.lossRange) {
                // Turning the sign also swaps the ends. A loss between -10.2 and -9.8 dB becomes
                // an attenuation from 9.8 to 10.2, so low has to come from high and high from low.
                p.low = -f.lossRange->high;
                p.high = -f.lossRange->low;
                range = tr("\n許容差 ±%1%: %2 ～ %3 dB")
                            .arg(tolerance, reportDbColumn(f.lossRange->low).trimmed(),
                                 reportDbColumn(f.lossRange->high).trimmed());
            }
            p.label = tr("%1 dB: R1 = %2, %3 = %4\n減衰 %5 dB (偏差 %6%)")
                          .arg(reportTargetColumn(p.target).trimmed(), partValue(0, r.r1Text), second,
                               partValue(secondFreePosition(m_shown->attType), r.secondText),
                               reportDbColumn(r.db).trimmed(), reportDeviationColumn(r.deviation).trimmed()) +
                      range;
        } else {
            p.label = tr("%1 dB: 組み合わせなし").arg(reportTargetColumn(p.target).trimmed());
        }
        points.push_back(std::move(p));
    }
    plot->setPoints(std::move(points), m_shown->dbTol);
    // The points are new, so the plot is told again which of them belongs to the current row.
    plot->setCurrentRow(currentRow());
}

// Gives a line of titles and one line per row, the cells parted by tabs, so that a spreadsheet
// takes the text as a table. The cells come from the model's cellText(), for all columns.
QString frmResults::selectedRowsText() const
{
    QList<int> rows;
    for (const QModelIndex &i : tblResults->selectionModel()->selectedRows())
        rows << i.row();
    // With nothing selected the current row is taken, for a row can stay current after its
    // selection is cleared. With neither, the text is the line of titles alone.
    if (rows.isEmpty() && currentRow() >= 0)
        rows << currentRow();
    // selectedRows() promises no order, so the rows are sorted to be copied as they stand in the
    // table.
    std::sort(rows.begin(), rows.end());
    QString text = m_model->headerTexts().join(QLatin1Char('\t')) + QLatin1Char('\n');
    for (const int row : rows) {
        QStringList cells;
        for (int c = 0; c < kResultColumnCount; ++c)
            cells << m_model->cellText(row, c);
        text += cells.join(QLatin1Char('\t')) + QLatin1Char('\n');
    }
    return text;
}

void frmResults::copySelectedRows()
{
    if (!m_shown)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QGuiApplication::clipboard()->setText(selectedRowsText());
    QApplication::restoreOverrideCursor();
    setMessage(tr("行をクリップボードにコピーしました。"));
}

// Describes the current row in two comments for the netlist and the board files: the resistors as
// the report shows them, and the impedances and loss as filed. Without a job or a current row the
// list is empty.
QStringList frmResults::currentComments() const
{
    const int row = currentRow();
    if (!m_shown || row < 0)
        return {};
    const ResultTable &table = m_model->table();
    const ReportRecord r = table.record(std::size_t(row));
    const Topology &pad = topology(m_shown->attType);
    // A balanced job's split values are each line's part, as the console
    // program writes them.
    const auto value = [this](int position, const QString &text) {
        // In a balanced job a split position holds the value of one line's part; the added words
        // keep it from being read as the sum of both.
        return lineCount(m_shown->attType, m_shown->form, position) > 1 ? text + QStringLiteral(" (each line)") : text;
    };
    QString fixed;
    // Positions count from 0, so R2 is position 1 here and R3 below is position 2. A free resistor
    // is not added, because the main sentence already names it.
    if (pad.fixedR2)
        fixed += QStringLiteral(", R2 = ") + value(1, ohmText(m_shown->texts.r2));
    if (pad.fixedR3)
        fixed += QStringLiteral(", R3 = ") + value(2, ohmText(m_shown->texts.r3));
    // Comments of a simulator's file, not of the window: in English.
    const QStringList comments{QStringLiteral("target %1 dB: R1 = %2, %3 = %4%5")
                                   .arg(reportTargetColumn(r.targetDB).trimmed(), value(0, r.r1Text),
                                        QString::fromUtf16(pad.secondFreeName),
                                        value(secondFreePosition(m_shown->attType), r.secondText), fixed),
                               QStringLiteral("filed with Zin %1, Zout %2, %3 dB")
                                   .arg(NumberText(r.zin), NumberText(r.zout), NumberText(r.db))};
    return comments;
}

QString frmResults::currentNetlist() const
{
    const int row = currentRow();
    if (!m_shown || row < 0)
        return {};
    const ResultTable &table = m_model->table();
    // Goes from the row to its filing and from there to the pad. The filing number is needed
    // because a row number says nothing about the pad once the table is filtered or sorted.
    return padNetlist(table.padOfFiling(table.filingOfRow(std::size_t(row))), currentComments());
}

std::optional<BoardParts> frmResults::currentBoard() const
{
    const int row = currentRow();
    if (!m_shown || row < 0)
        return std::nullopt;
    const ResultTable &table = m_model->table();
    return padBoardParts(table.padOfFiling(table.filingOfRow(std::size_t(row))), {}, currentComments());
}

void frmResults::copyNetlist()
{
    // An empty text means that there is no job or no current row. The clipboard then keeps what it
    // had.
    const QString netlist = currentNetlist();
    if (netlist.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(netlist);
    setMessage(tr("SPICEネットリストをクリップボードにコピーしました。"));
}

// Puts the current row's pad into the main window and opens the details there. Returns true only
// when the pad was taken over; with no row, with locked inputs or when applyPad() refuses, the
// details are not shown.
bool frmResults::analyseCurrent()
{
    const int row = currentRow();
    if (!m_shown || row < 0)
        return false;
    // Tested here although the button is disabled during a lock, because the table's key and a
    // double click come straight to this method.
    if (m_main.inputsLocked()) {
        setMessage(tr("入力がロックされている間は解析できません。"));
        return false;
    }
    const ResultTable &table = m_model->table();
    const Pad pad = table.padOfFiling(table.filingOfRow(std::size_t(row)));
    const ReportRecord r = table.record(std::size_t(row));
    // The fixed resistors go in as they were typed for the job, not in the display form used for
    // the picture, since these texts end up in input fields.
    const std::array<QString, 4> texts =
        pairResistors(m_shown->attType, r.r1Text, r.secondText, m_shown->texts.r2, m_shown->texts.r3);
    QStringList resistors;
    // Only the positions the topology has are passed on; the array has room for four whatever the
    // pad uses. fieldText() compares each text with the pad's value and replaces it where reading
    // it would give another number.
    for (int i = 0; i < topology(m_shown->attType).resistorCount; ++i)
        resistors << fieldText(texts[std::size_t(i)], pad.r[std::size_t(i)].value());
    const QString z = m_shown->texts.zin;
    if (!m_main.applyPad({int(m_shown->attType), {z, z}, resistors, pad, pad.form}, MainWindowLink::ApplyMode::Search))
        return false;
    // The details at this window's level and tolerance, so that its power
    // and range columns are the figures it shows.
    MainWindowLink::DetailConditions conditions;
    // The level and the tolerance are passed as typed, not as the numbers the model last accepted.
    conditions.level = txtLevel->text();
    conditions.unit = cboLevelUnit->currentIndex();
    conditions.tolerance = cboTolerance->currentText();
    m_main.showDetails(conditions);
    setMessage(tr("メインウィンドウで解析しました。"));
    return true;
}

// Opens the button's menu for the keyboard shortcut. It has to test for a job itself, because the
// shortcut's action stays enabled when the button is not.
void frmResults::showExportMenu()
{
    if (!m_shown)
        return;
    // The menu's corner goes to the point just below the button's lower left, in screen
    // coordinates as popup() expects them. The first entry is then made active, so that Enter or
    // the arrow keys work without the mouse.
    mnuExport->popup(btnExport->mapToGlobal(QPoint(0, btnExport->height())));
    if (!mnuExport->actions().isEmpty())
        mnuExport->setActiveAction(mnuExport->actions().first());
}

void frmResults::exportWithDialog(RecordFormat format, bool allRows)
{
    const bool csv = format == RecordFormat::Csv;
    const QString folder = m_shown && !m_shown->reportPath.isEmpty() ? QFileInfo(m_shown->reportPath).absolutePath()
                                                                     : m_main.reportFolder();
    const QString suggested =
        QDir(folder).filePath(csv ? QStringLiteral("results.csv") : QStringLiteral("results.json"));
    const QString path = QFileDialog::getSaveFileName(this, tr("結果の書き出し"), suggested,
                                                      csv ? tr("CSV (*.csv)") : tr("JSON (*.json)"));
    // An empty path means that the user closed the dialog without choosing, so nothing is written
    // and no message appears.
    if (path.isEmpty())
        return;
    QString error;
    if (!exportRows(path, format, allRows, &error)) {
        const std::unique_ptr<QMessageBox> box =
            programBox(this, QMessageBox::Critical, QString::fromUtf16(kErrorTitle), error);
        box->addButton(tr("OK"), QMessageBox::AcceptRole);
        runBox(*box);
        return;
    }
    setMessage(tr("%1 に書き出しました。").arg(QDir::toNativeSeparators(path)));
}

// Writes the rows without any dialog, so that the caller decides how to report a failure. error
// must point to a string: it is written without a test whenever the result is false, and left
// alone on success.
bool frmResults::exportRows(const QString &path, RecordFormat format, bool allRows, QString *error)
{
    if (!m_shown) {
        *error = tr("書き出す結果がありません。");
        return false;
    }
    FileDraft file(path);
    QString why;
    if (!file.open(&why)) {
        *error = tr("書き出せませんでした: %1 (%2)").arg(QDir::toNativeSeparators(path), why);
        return false;
    }
    const ResultTable &table = m_model->table();
    RecordSummary summary;
    summary.reportPath = m_shown->reportPath;
    summary.lines = m_shown->reportLines;
    summary.pairs = m_shown->candidates.candCount() * m_shown->candidates.candCount();
    // The summary counts what is written: the job's filings for an export of everything, or the
    // rows the filter leaves. With 4500 filings and 120 of them shown, that is 4500 or 120.
    summary.filings = allRows ? m_shown->filings : std::int64_t(table.rowCount());
    summary.elapsed = elapsedText(m_shown->searchStart, m_shown->searchEnd);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The model hands over the bytes through this callback and never sees the file. A failed write
    // leaves its reason in why, for the message below.
    const bool written = m_model->writeRecords(format, summary, allRows,
                                               [&file, &why](const QByteArray &bytes) { return file.write(bytes, &why); });
    // commit() runs only after all the writing has succeeded. After a failed write it is skipped,
    // so that why still holds the reason of that write.
    const bool committed = written && file.commit(&why);
    QApplication::restoreOverrideCursor();
    if (!committed) {
        *error = tr("書き出せませんでした: %1 (%2)").arg(QDir::toNativeSeparators(path), why);
        // A draft that was opened but not committed is given up here, whether the writing or the
        // commit failed.
        file.cancel();
        return false;
    }
    return true;
}
