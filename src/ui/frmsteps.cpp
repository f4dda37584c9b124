// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "ui/frmsteps.h"

#include "settings/fileio.h"
#include "settings/language.h"
#include "text/figuretext.h"
#include "ui/boardexport.h"
#include "ui/stepsmodel.h"
#include "ui/topologypictures.h"
#include "ui/uihelpers.h"
#include "value/resistorparts.h"
#include "value/valuetext.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStyle>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

#include <cmath>

namespace {

// Runs a modeless dialog that designs a chain of switched attenuator sections and exports the
// result. designFromFields turns the input fields into a request, has the design code work it out,
// and either keeps request, design and part details together or clears the design with a message.
// The same design then feeds three table models, for states, sections and power, and each export
// reads the kept copies rather than the fields, so an edit made after a design reaches no file
// until the next design. The export buttons are enabled only while a design is held. File output
// passes through writeExport, which reports success or failure in the message line.
constexpr const char *kTitle = QT_TRANSLATE_NOOP("frmSteps", "ステップ減衰器");
// The sets engineers build: binary steps, and the decade-and-units set of
// the bench attenuators.
constexpr const char *kPresets[] = {"1,2,4,8,16,32",       "1,2,4,8,16,32,64", "0.5,1,2,4,8,16,32",
                                    "1,2,3,4,10,20,30,40", "10,20,40",         "1,2,4,8"};

// Reads a comma-separated list such as "10, 20,40" into {10, 20, 40}; spaces around a piece are
// dropped. One unreadable or infinite piece rejects the whole list rather than being skipped,
// because callers match entries to sections by position and a dropped entry would shift the rest.
std::optional<std::vector<double>> numberList(const QString &text)
{
    std::vector<double> numbers;
    for (const QString &piece : text.split(u',')) {
        const auto n = ParseNumber(piece.trimmed());
        if (!n || !std::isfinite(*n))
            return std::nullopt;
        numbers.push_back(*n);
    }
    return numbers;
}

// Builds a read-out table over a model the caller keeps owning; the view itself belongs to
// `parent`. Whole-row, single selection is what lets chosenState take the first selected row as
// the answer. The row height follows the font plus 6 pixels, and the constructor reads that same
// height back to size the window.
QTableView *tableOf(QAbstractItemModel *model, const QString &name, QWidget *parent)
{
    auto *view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->verticalHeader()->hide();
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setStretchLastSection(true);
    return view;
}

} // namespace

// Builds the widgets, then the models and tables, then sizes the window, and connects the signals
// last. Because of that order, setting the initial choices triggers no slot, and the first picture
// has to be drawn by an explicit call. The catalogue and the folder are handed in by the caller.
frmSteps::frmSteps(const Catalogue &catalogue, const QString &folder, QWidget *parent)
    : QDialog(parent), m_catalogue(catalogue), m_folder(folder)
{
    setObjectName(QStringLiteral("frmSteps"));
    setWindowTitle(tr(kTitle));
    setModal(false);
    setSizeGripEnabled(true);

    cboSteps = new QComboBox(this);
    cboSteps->setObjectName(QStringLiteral("cboSteps"));
    cboSteps->setEditable(true);
    keepTypedText(cboSteps);
    for (const char *preset : kPresets)
        cboSteps->addItem(QString::fromLatin1(preset));
    cboType = new QComboBox(this);
    cboType->setObjectName(QStringLiteral("cboType"));
    // Each entry carries its AttType as item data, so the design and the picture read the type
    // from the data and depend neither on the translated caption nor on the position in the list.
    for (const Topology &t : kTopologies)
        cboType->addItem(translatedText("Topology", t.caption), int(t.type));
    cboType->setCurrentIndex(cboType->findData(int(AttType::Pi)));
    chkBalanced = new QCheckBox(tr("平衡型"), this);
    chkBalanced->setObjectName(QStringLiteral("chkBalanced"));
    chkBalanced->setToolTip(tr("各区間を平衡型（U・O・H・ブリッジH）にします。直列の抵抗は各線に１本ずつ"));
    auto *form = new QHBoxLayout;
    form->addWidget(cboType, 1);
    form->addWidget(chkBalanced);
    imgType = new QLabel(this);
    imgType->setObjectName(QStringLiteral("imgType"));
    imgType->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    txtZ = new QLineEdit(QStringLiteral("50"), this);
    txtZ->setObjectName(QStringLiteral("txtZ"));
    cboSeries = new QComboBox(this);
    cboSeries->setObjectName(QStringLiteral("cboSeries"));
    cboSeries->addItems(catalogue.seriesNames);
    // indexOf gives -1 when the catalogue has no series of that name; the catalogue's own selected
    // series is then the starting choice.
    const qsizetype e96 = catalogue.seriesNames.indexOf(QStringLiteral("E96"));
    cboSeries->setCurrentIndex(int(e96 >= 0 ? e96 : catalogue.selected));
    chkSeries = new QCheckBox(tr("直列(a+b)"), this);
    chkSeries->setObjectName(QStringLiteral("chkSeries"));
    chkParallel = new QCheckBox(tr("並列(a//b)"), this);
    chkParallel->setObjectName(QStringLiteral("chkParallel"));
    auto *twoParts = new QHBoxLayout;
    twoParts->addWidget(chkSeries);
    twoParts->addWidget(chkParallel);
    twoParts->addStretch();
    txtMin = new QLineEdit(QStringLiteral("1"), this);
    txtMin->setObjectName(QStringLiteral("txtMin"));
    txtMax = new QLineEdit(QStringLiteral("1M"), this);
    txtMax->setObjectName(QStringLiteral("txtMax"));
    txtSwitch = new QLineEdit(QStringLiteral("0"), this);
    txtSwitch->setObjectName(QStringLiteral("txtSwitch"));
    txtSwitch->setToolTip(tr("バイパス経路の抵抗。１つの値か、区間ごとにカンマ区切り"));
    txtLevel = new QLineEdit(QStringLiteral("1"), this);
    txtLevel->setObjectName(QStringLiteral("txtLevel"));
    cboLevelUnit = new QComboBox(this);
    cboLevelUnit->setObjectName(QStringLiteral("cboLevelUnit"));
    addLevelUnits(cboLevelUnit);
    auto *level = new QHBoxLayout;
    level->addWidget(txtLevel, 1);
    level->addWidget(cboLevelUnit);
    cboRating = new QComboBox(this);
    cboRating->setObjectName(QStringLiteral("cboRating"));
    cboRating->setEditable(true);
    keepTypedText(cboRating);
    for (double w : kStandardRatings)
        cboRating->addItem(NumberText(w));
    cboRating->setCurrentText(NumberText(0.25));

    auto *chain = new QFormLayout;
    chain->addRow(tr("区間(dB)"), cboSteps);
    chain->addRow(tr("形式"), form);
    chain->addRow(tr("インピーダンス(Ω)"), txtZ);
    chain->addRow(tr("スイッチ抵抗(Ω)"), txtSwitch);
    chain->addRow(tr("入力レベル"), level);
    auto *values = new QFormLayout;
    values->addRow(tr("抵抗系列"), cboSeries);
    values->addRow(tr("２本組"), twoParts);
    values->addRow(tr("最小抵抗値(Ω)"), txtMin);
    values->addRow(tr("最大抵抗値(Ω)"), txtMax);
    values->addRow(tr("定格(W)"), cboRating);

    btnDesign = new QPushButton(tr("設計(&D)"), this);
    btnDesign->setObjectName(QStringLiteral("btnDesign"));
    // Enter in a field presses this button. The other buttons have autoDefault switched off, since
    // a QDialog would otherwise let a focused button take over as the default.
    btnDesign->setDefault(true);
    btnCsv = new QPushButton(tr("CSV 出力(&C)..."), this);
    btnCsv->setObjectName(QStringLiteral("btnCsv"));
    btnNetlist = new QPushButton(tr("ネットリスト出力(&N)..."), this);
    btnNetlist->setObjectName(QStringLiteral("btnNetlist"));
    btnNetlist->setToolTip(tr("状態の表で選んだ状態（選ばないときは最大誤差の状態）の SPICE ネットリスト"));
    auto *btnClose = new QPushButton(tr("閉じる"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    // The callbacks capture the dialog and read its state when they are called, so they see the
    // design and folder of that moment, not those of construction.
    const BoardExportButtons board = makeBoardExportButtons(
        this, [this] { return boardParts(); }, [this] { return m_folder; },
        [this](const QString &text) { setMessage(text); }, QStringLiteral("steps"));
    btnKicad = board.btnKicad;
    btnBom = board.btnBom;
    // Nothing can be exported before a design exists; designFromFields enables these four together
    // on success and disables them together on refusal.
    for (QPushButton *b : {btnCsv, btnNetlist, btnKicad, btnBom}) {
        b->setEnabled(false);
        b->setAutoDefault(false);
    }
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {btnDesign, btnCsv, btnNetlist, btnKicad, btnBom})
        buttons->addWidget(b);
    buttons->addStretch();
    buttons->addWidget(btnClose);

    auto *top = new QHBoxLayout;
    top->addLayout(chain, 1);
    top->addSpacing(12);
    top->addLayout(values, 1);
    top->addSpacing(12);
    top->addWidget(imgType);

    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    lblMsg->setTextInteractionFlags(Qt::TextSelectableByMouse);

    m_sections = new StepsModel(StepsModel::Kind::Sections, this);
    m_states = new StepsModel(StepsModel::Kind::States, this);
    m_power = new StepsModel(StepsModel::Kind::Power, this);
    // Sorting goes by the model's UserRole value instead of the displayed text. This proxy is kept
    // as a member because chosenState must map a sorted row back to its row in m_states; the power
    // table's proxy needs no such mapping and is only owned by the dialog.
    m_sortedStates = new QSortFilterProxyModel(this);
    m_sortedStates->setSourceModel(m_states);
    m_sortedStates->setSortRole(Qt::UserRole);
    auto *sortedPower = new QSortFilterProxyModel(this);
    sortedPower->setSourceModel(m_power);
    sortedPower->setSortRole(Qt::UserRole);

    tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("tabs"));
    grdSections = tableOf(m_sections, QStringLiteral("grdSections"), tabs);
    grdStates = tableOf(m_sortedStates, QStringLiteral("grdStates"), tabs);
    grdStates->setSortingEnabled(true);
    grdStates->sortByColumn(0, Qt::AscendingOrder);
    auto *powerPage = new QWidget(tabs);
    lblPower = new QLabel(powerPage);
    lblPower->setObjectName(QStringLiteral("lblPower"));
    lblPower->setWordWrap(true);
    grdPower = tableOf(sortedPower, QStringLiteral("grdPower"), powerPage);
    grdPower->setSortingEnabled(true);
    grdPower->sortByColumn(-1, Qt::AscendingOrder); // the chain's order until a header is clicked
    // Before the first design the columns are as wide as their headings
    // (and the sort mark), in any font.
    for (QTableView *view : {grdSections, grdStates, grdPower})
        view->resizeColumnsToContents();
    auto *powerLayout = new QVBoxLayout(powerPage);
    powerLayout->setContentsMargins(0, 0, 0, 0);
    powerLayout->addWidget(lblPower);
    powerLayout->addWidget(grdPower, 1);
    tabs->addTab(grdStates, tr("状態"));
    tabs->addTab(grdSections, tr("区間"));
    tabs->addTab(powerPage, tr("電力"));

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->addWidget(lblMsg);
    layout->addWidget(tabs, 1);
    // Drawn before the window is sized, so that sizeHint below already counts the width of the
    // picture.
    showPicture();
    // Wide enough for the form, the picture and for every heading of the states (the
    // widest table before a design), in the window's font; as high as
    // some thirty lines of the table.
    const QHeaderView *header = grdStates->horizontalHeader();
    // Starts with what the table needs besides its columns: the frame on both sides and a vertical
    // scroll bar.
    int headings = 2 * grdStates->frameWidth() + style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The last section stretches to fill the view, so its current size says nothing about its
    // heading; its size hint is used instead. With four columns, the first three add their actual
    // widths and the fourth its hint.
    for (int i = 0; i < header->count(); ++i)
        headings += i + 1 < header->count() ? header->sectionSize(i) : header->sectionSizeHint(i);
    const QMargins margins = layout->contentsMargins();
    resize(std::max(sizeHint().width(), headings + margins.left() + margins.right() +
                                            2 * tabs->style()->pixelMetric(QStyle::PM_DefaultFrameWidth)),
           std::max(sizeHint().height(), grdStates->verticalHeader()->defaultSectionSize() * 30));

    connect(btnDesign, &QPushButton::clicked, this, &frmSteps::designFromFields);
    connect(btnCsv, &QPushButton::clicked, this, &frmSteps::chooseCsv);
    connect(btnNetlist, &QPushButton::clicked, this, &frmSteps::chooseNetlist);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    connect(cboType, &QComboBox::currentIndexChanged, this, &frmSteps::showPicture);
    connect(chkBalanced, &QCheckBox::toggled, this, &frmSteps::showPicture);
}

// Ticking the box redraws the picture through its toggled signal when the value changes. A design
// already made keeps the form it was made with, since that is stored in m_request.
void frmSteps::setBalanced(bool balanced)
{
    chkBalanced->setChecked(balanced);
}

void frmSteps::showPicture()
{
    // One section of the chain, drawn as the main window draws its pad.
    const qreal scale = logicalDpiX() / 96.0;
    const PadForm form = chkBalanced->isChecked() ? PadForm::Balanced : PadForm::Single;
    imgType->setPixmap(topologyPicture(AttType(cboType->currentData().toInt()), form, scale, font()));
}

// Gives nullopt until a design has succeeded, and again after a refused one. The three arguments
// are stored together by designFromFields and so always describe the same chain.
std::optional<BoardParts> frmSteps::boardParts() const
{
    if (!m_design)
        return std::nullopt;
    return stepBoardParts(m_request, *m_design, m_details);
}

void frmSteps::setMessage(const QString &text)
{
    lblMsg->setText(text);
}

// Checks the fields one after another and stops at the first bad one, with a message naming it. A
// refusal also drops the previous design, so the tables and exports never show results that
// disagree with the rejected input. Returns true only when a new design is held and shown.
bool frmSteps::designFromFields()
{
    // Empties everything that depends on a design and returns false, so each check can end with
    // `return refuse(...)`. m_request keeps its old content, which does no harm because its
    // readers test m_design first.
    const auto refuse = [this](const QString &text) {
        m_design.reset();
        m_sections->setDesign(std::nullopt, std::nullopt);
        m_states->setDesign(std::nullopt, std::nullopt);
        m_power->setDesign(std::nullopt, std::nullopt);
        lblPower->clear();
        for (QPushButton *b : {btnCsv, btnNetlist, btnKicad, btnBom})
            b->setEnabled(false);
        setMessage(text);
        return false;
    };
    // Filled as a local and copied to m_request only after the design succeeds.
    StepRequest request;
    request.type = AttType(cboType->currentData().toInt());
    request.form = chkBalanced->isChecked() ? PadForm::Balanced : PadForm::Single;
    const auto steps = numberList(cboSteps->currentText());
    // The null test must come first, as the later ones look into the list. Zero is refused here,
    // whereas the switch resistances below may be zero.
    if (!steps || steps->empty() || steps->size() > std::size_t(kMaxSections) ||
        std::any_of(steps->begin(), steps->end(), [](double d) { return !(d > 0); }))
        return refuse(tr("区間は 0 より大きい dB 値を 1～%1 個、カンマ区切りで入力して下さい").arg(kMaxSections));
    request.nominalDb = *steps;
    const auto z = ValOhm(txtZ->text());
    if (!z || !std::isfinite(*z) || !(*z > 0))
        return refuse(tr("インピーダンスを確認して下さい"));
    request.z = *z;
    // A blank field means ideal switches of 0 ohm rather than an error.
    const auto switchOhms = numberList(txtSwitch->text().trimmed().isEmpty() ? QStringLiteral("0") : txtSwitch->text());
    // Either one value for the whole chain or exactly one per section. For the steps 10,20,40 the
    // entry "0.1" passes and "0.1,0.2,0.1" passes, but "0.1,0.2" is refused.
    if (!switchOhms || (switchOhms->size() != 1 && switchOhms->size() != steps->size()) ||
        std::any_of(switchOhms->begin(), switchOhms->end(), [](double r) { return !(r >= 0); }))
        return refuse(tr("スイッチ抵抗は 0 以上の値を１つか、区間ごとに入力して下さい"));
    // From here on there is one resistance per section: with three sections a single 0.1 becomes
    // {0.1, 0.1, 0.1}.
    request.switchOhms =
        switchOhms->size() == 1 ? std::vector<double>(steps->size(), switchOhms->front()) : *switchOhms;
    StepSeries series;
    series.seriesName = cboSeries->currentText();
    series.combine = {chkSeries->isChecked(), chkParallel->isChecked()};
    const auto minRes = ValOhm(txtMin->text());
    const auto maxRes = ValOhm(txtMax->text());
    // Equal limits are allowed. An infinite minimum needs no test of its own: the maximum is
    // finite and would then be the smaller one.
    if (!minRes || !maxRes || !(*minRes > 0) || !std::isfinite(*maxRes) || *maxRes < *minRes)
        return refuse(tr("最小抵抗値と最大抵抗値を確認して下さい"));
    series.minRes = *minRes;
    series.maxRes = *maxRes;
    // Not checked here on purpose of the flow: an unreadable level costs only the power figures
    // further down, and the design is still made.
    const auto levelValue = ParseNumber(txtLevel->text().trimmed());
    const LevelKind levelKind = levelUnitAt(cboLevelUnit->currentIndex());
    // The rating may be typed with its unit; "0.25W" is cut to "0.25" before parsing. Only one
    // capital W at the end is removed.
    QString ratingText = cboRating->currentText().trimmed();
    if (ratingText.endsWith(u'W'))
        ratingText.chop(1);
    const auto ratingWatts = ParseNumber(ratingText);
    // Required even without an input level, because the rating also goes into the part details for
    // the board exports.
    if (!ratingWatts || !(*ratingWatts > 0) || !std::isfinite(*ratingWatts))
        return refuse(tr("定格を確認して下さい"));

    // Override cursors form a stack, so this one needs exactly one restore. It is taken back
    // before the result is looked at, and both the refusal and the success path continue with the
    // normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto design = designSteps(request, series, m_catalogue);
    QApplication::restoreOverrideCursor();
    if (!design)
        return refuse(design.reason);
    // Request, design and details change together; the exports combine them and would mix two
    // chains if one were left behind.
    m_request = request;
    m_design = *design;
    m_details = {};
    m_details.power = NumberText(*ratingWatts) + u'W';

    // Stays empty when there is no level or the power report fails. The models then get the design
    // without power figures, and powerText says why.
    std::optional<StepPower> shown;
    QString powerText;
    if (levelValue && std::isfinite(*levelValue)) {
        const auto report = stepPowerReport(request, *design, {levelKind, *levelValue}, PowerRating{*ratingWatts, 1});
        if (report) {
            shown = report->given;
            // One arg call fills all five places in a single pass, so a percent sign inside an
            // inserted figure can't be taken for a place marker. The shares are fractions of the
            // rating: 0.5 is shown as 50 percent.
            powerText =
                tr("全区間を入れたときの各部品の電力（区間の順 %1 dB）: 最大は定格の %2。"
                   "最も低くなる順は %3 dB（定格の %4）。減衰の小さい区間から並べる順は%5。")
                    .arg(orderText(*design, report->given.order),
                         figureText(report->given.worstShare * 100, FigureUnit::Percent),
                         orderText(*design, report->best.order),
                         figureText(report->best.worstShare * 100, FigureUnit::Percent),
                         report->risingIsBest ? tr("最良です") : tr("最良ではありません"));
        } else {
            // A failed power report is no refusal: its reason takes the place of the figures and
            // the design stands.
            powerText = report.reason;
        }
    } else {
        powerText = tr("入力レベルを入力すると各部品の電力を示します");
    }
    m_sections->setDesign(m_design, shown);
    m_states->setDesign(m_design, shown);
    m_power->setDesign(m_design, shown);
    lblPower->setText(powerText);
    // Must follow setDesign, since the widths are measured from the rows now in the models.
    for (QTableView *view : {grdSections, grdStates, grdPower})
        view->resizeColumnsToContents();
    for (QPushButton *b : {btnCsv, btnNetlist, btnKicad, btnBom})
        b->setEnabled(true);

    // `worst` is an index into states; the number shown to the user is that state's mask.
    const StepState &worst = m_design->states[m_design->worst];
    QString text =
        tr("最大誤差 %1（状態 %2: %3 dB）、各区間の最良値だけのとき %4")
            .arg(figureText(worst.errorDb, FigureUnit::Decibel))
            .arg(worst.mask)
            .arg(stateSectionsText(*m_design, worst.mask),
                 figureText(m_design->bestEachWorstErrorDb, FigureUnit::Decibel));
    // The return loss is optional in the design, so this sentence is added only when there is a
    // value. Its state is looked up by index, like the worst error above.
    if (m_design->worstReturnLossDb)
        text += tr("。最小リターンロス %1（状態 %2）")
                    .arg(figureText(*m_design->worstReturnLossDb, FigureUnit::Decibel))
                    .arg(m_design->states[m_design->worstReturnLossState].mask);
    setMessage(text);
    return true;
}

// The mask of the state a netlist is written for: the selected row's, or that of the state with
// the largest error when no row is selected or the row yields no mask. Without a design it returns
// 0, which exportNetlist still turns away because it tests for the design itself.
std::uint32_t frmSteps::chosenState() const
{
    if (!m_design)
        return 0;
    const QModelIndexList rows = grdStates->selectionModel()->selectedRows();
    if (!rows.isEmpty()) {
        // The selection is in sorted rows, while stateMask counts rows of the unsorted model.
        // After a click on a heading, the first visible row may be the sixth in m_states, so
        // skipping the mapping would export another state.
        if (const auto mask = m_states->stateMask(m_sortedStates->mapToSource(rows.first()).row()))
            return *mask;
    }
    return m_design->states[m_design->worst].mask;
}

// The common end of both exports. A failure is put in the message line as well as in a box, so the
// path and reason can still be read and copied after the box is closed. The return value tells
// callers whether the file was written.
bool frmSteps::writeExport(const QString &path, const QByteArray &bytes)
{
    QString reason;
    if (!replaceFile(path, bytes, &reason)) {
        const QString text = tr("書き出せませんでした: %1 (%2)").arg(QDir::toNativeSeparators(path), reason);
        setMessage(text);
        const std::unique_ptr<QMessageBox> box =
            programBox(this, QMessageBox::Critical, QString::fromUtf16(kErrorTitle), text);
        box->addButton(tr("OK"), QMessageBox::AcceptRole);
        runBox(*box);
        return false;
    }
    setMessage(tr("%1 に書き出しました").arg(QDir::toNativeSeparators(path)));
    return true;
}

// Takes the path from the caller and opens no file dialog. Without a design it returns false and
// leaves the message line as it was.
bool frmSteps::exportCsv(const QString &path)
{
    if (!m_design)
        return false;
    return writeExport(path, stepStatesCsv(*m_design).toUtf8());
}

// The mask is checked against the number of states, so with 8 states 0 to 7 are accepted and 8
// returns false without a message. The deck is built from m_request, not from the current fields.
bool frmSteps::exportNetlist(const QString &path, std::uint32_t mask)
{
    if (!m_design || mask >= m_design->states.size())
        return false;
    return writeExport(path, stepNetlist(m_request, *m_design, mask).toUtf8());
}

void frmSteps::chooseCsv()
{
    // A cancelled dialog gives an empty path, and nothing is written. The result of exportCsv can
    // be ignored, as writeExport has already told the user how it went.
    const QString path = QFileDialog::getSaveFileName(
        this, tr("状態の書き出し"), QDir(m_folder).filePath(QStringLiteral("steps.csv")), tr("CSV (*.csv)"));
    if (!path.isEmpty())
        exportCsv(path);
}

void frmSteps::chooseNetlist()
{
    // Fixed before the dialog opens, so the suggested name and the content refer to the same
    // state: mask 5 proposes steps-5.cir and writes state 5, whatever name is finally chosen.
    const std::uint32_t mask = chosenState();
    const QString path = QFileDialog::getSaveFileName(this, tr("ネットリストの書き出し"),
                                                      QDir(m_folder).filePath(QStringLiteral("steps-%1.cir").arg(mask)),
                                                      tr("SPICE (*.cir *.sp *.net)"));
    if (!path.isEmpty())
        exportNetlist(path, mask);
}
