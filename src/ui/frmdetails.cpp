// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "ui/frmdetails.h"
#include "ui/boardexport.h"

#include "text/figuretext.h"
#include "text/translation.h"
#include "ui/frmsweep.h"
#include "ui/topologypictures.h"
#include "ui/uihelpers.h"
#include "value/valuetext.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

using namespace Qt::StringLiterals;

#include <algorithm>
#include <cmath>

namespace {

// Shows power, match and tolerance spread for the main window's pad, worked out again whenever the
// pad or an input changes. refresh() clears the figures, has readInputs() turn the fields into one
// Inputs, fills the tables and gathers complaints in m_messages. The random draw runs on another
// thread: refresh() sets m_spreadKey to what is wanted, startSpread() launches it, and
// spreadDrawn() shows the result or starts again if the key has changed meanwhile. m_powerRows
// ties the power table's rows to parts, so layoutPowerRows() must run before showPower() and
// showLimits().
constexpr const char *kTitle = QT_TRANSLATE_NOOP("frmDetails", "詳細解析");
// The macro only marks a text for extraction. The lookup happens in tr() where the text is used,
// and finds it under the context frmDetails, which is the class's own name.
constexpr const char *kInputsFrame = QT_TRANSLATE_NOOP("frmDetails", "条件");
constexpr const char *kLevel = QT_TRANSLATE_NOOP("frmDetails", "入力レベル");
constexpr const char *kSource = QT_TRANSLATE_NOOP("frmDetails", "信号源Ｚ(Ω)");
constexpr const char *kLoad = QT_TRANSLATE_NOOP("frmDetails", "負荷Ｚ(Ω)");
constexpr const char *kRating = QT_TRANSLATE_NOOP("frmDetails", "定格電力(W)");
constexpr const char *kDerating = QT_TRANSLATE_NOOP("frmDetails", "ディレーティング");
constexpr const char *kTolerance = QT_TRANSLATE_NOOP("frmDetails", "許容差(±%)");
constexpr const char *kShape = QT_TRANSLATE_NOOP("frmDetails", "分布");
constexpr const char *kSamples = QT_TRANSLATE_NOOP("frmDetails", "試行回数");
constexpr const char *kSeed = QT_TRANSLATE_NOOP("frmDetails", "乱数シード");
constexpr const char *kPowerFrame = QT_TRANSLATE_NOOP("frmDetails", "抵抗ごとの電力");
constexpr const char *kMatchFrame = QT_TRANSLATE_NOOP("frmDetails", "整合");
constexpr const char *kToleranceFrame = QT_TRANSLATE_NOOP("frmDetails", "許容差による変動");
constexpr const char *kHistogramFrame = QT_TRANSLATE_NOOP("frmDetails", "電圧損失の分布(モンテカルロ)");
constexpr const char *kWorst = QT_TRANSLATE_NOOP("frmDetails", "最大");
constexpr const char *kOverloaded = QT_TRANSLATE_NOOP("frmDetails", "過負荷");
// These two are signs rather than words, so they are not marked for translation.
constexpr const char16_t *kPerfect = u"∞";
constexpr const char16_t *kNone = u"-";
// The numbered places are filled in order by showPower(); a translation may move them about but
// must keep all four.
constexpr const char *kTotals = QT_TRANSLATE_NOOP("frmDetails", "入力電力 %1　負荷電力 %2　抵抗の合計 %3　許容電力 %4");
constexpr const char *kLosses =
    QT_TRANSLATE_NOOP("frmDetails", "挿入損失 %1　電力損失 %2　整合時の損失 %3 (影像Ｚ %4 / %5)");
constexpr const char *kBadResistor = QT_TRANSLATE_NOOP("frmDetails", "R%1 が数値ではありません。");
constexpr const char *kBadSource = QT_TRANSLATE_NOOP("frmDetails", "信号源Ｚが数値ではありません。");
constexpr const char *kBadLoad = QT_TRANSLATE_NOOP("frmDetails", "負荷Ｚが数値ではありません。");
constexpr const char *kBadLevel = QT_TRANSLATE_NOOP("frmDetails", "入力レベルが数値ではありません。");
constexpr const char *kPackage = QT_TRANSLATE_NOOP("frmDetails", "部品のパッケージ");
constexpr const char *kCustomPackage = QT_TRANSLATE_NOOP("frmDetails", "カスタム (定格電力・ディレーティング)");
constexpr const char *kAmbient = QT_TRANSLATE_NOOP("frmDetails", "周囲温度(℃)");
constexpr const char *kBadAmbient = QT_TRANSLATE_NOOP("frmDetails", "周囲温度が数値ではありません。");
constexpr const char *kOverPower = QT_TRANSLATE_NOOP("frmDetails", "電力超過");
constexpr const char *kOverVoltage = QT_TRANSLATE_NOOP("frmDetails", "電圧超過");
constexpr const char *kPackageLine =
    QT_TRANSLATE_NOOP("frmDetails", "%1 (代表値) %2: 定格 %3 × %4 = %5　上限電圧 %6");
constexpr const char *kBadRating = QT_TRANSLATE_NOOP("frmDetails", "定格電力が数値ではありません。");
constexpr const char *kBadDerating = QT_TRANSLATE_NOOP("frmDetails", "ディレーティングが数値ではありません。");
constexpr const char *kBadTolerance = QT_TRANSLATE_NOOP("frmDetails", "許容差が数値ではありません。");
constexpr const char *kBadSamples = QT_TRANSLATE_NOOP("frmDetails", "試行回数は整数で入力して下さい。");
constexpr const char *kBadSeed = QT_TRANSLATE_NOOP("frmDetails", "乱数シードは 0 以上の整数で入力して下さい。");

// The resistors' spread within the tolerance, in the combo's order.
struct ShapeChoice
{
    const char16_t *caption;
    SpreadShape shape;
};
// readInputs() uses the combo's index directly as an index into this array, so an entry added or
// moved here changes both together.
constexpr std::array<ShapeChoice, 2> kShapes{{{OHMIX_TR16("frmDetails", "一様"), SpreadShape::Uniform},
                                              {OHMIX_TR16("frmDetails", "正規(許容差＝3σ)"), SpreadShape::Normal}}};

// The histogram's bins, of equal width between the lowest and the highest value drawn.
constexpr int kBinCount = 20;
const QColor kOverloadColour(255, 200, 200);

// A plain function with the same signature as dB(), so that the tolerance table can pick one of
// the two by row.
QString ohms(double value)
{
    return figureText(value, FigureUnit::Ohm);
}

QString dB(double value)
{
    return figureText(value, FigureUnit::Decibel);
}

// As high as its shown rows, so that every row shows without scrolling and
// no empty band lies below them.
void fitRows(QTableWidget *table)
{
    // Hidden rows add nothing to the sum, so a caller that changes which rows show must do that
    // first and call this afterwards, as layoutPowerRows() does.
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int r = 0; r < table->rowCount(); ++r) {
        if (!table->isRowHidden(r))
            height += table->rowHeight(r);
    }
    table->setFixedHeight(height);
}

// At least as wide as every column's widest text, its heading's too, so
// that no figure is cut with "…" in a large font; the columns share what
// room there is beyond that.
void fitColumns(QTableWidget *table)
{
    const QFontMetrics cells(table->font());
    const QFontMetrics heads(table->horizontalHeader()->font());
    // Room around the text, on top of its bare width: the style's header margin on both sides and
    // 8 pixels more.
    const int padding = 2 * table->style()->pixelMetric(QStyle::PM_HeaderMargin) + 8;
    int width = table->verticalHeader()->sizeHint().width() + 2 * table->frameWidth();
    for (int c = 0; c < table->columnCount(); ++c) {
        const QTableWidgetItem *head = table->horizontalHeaderItem(c);
        int column = head ? heads.horizontalAdvance(head->text()) + padding : 0;
        for (int r = 0; r < table->rowCount(); ++r) {
            // A cell has no item before it is first filled and after clearTable(), and then the
            // heading alone decides. A hidden column is counted as well, so the room for its
            // heading is already there when it is shown.
            if (const QTableWidgetItem *item = table->item(r, c); item && !table->isRowHidden(r))
                column = std::max(column, cells.horizontalAdvance(item->text()) + padding);
        }
        width += column;
    }
    table->setMinimumWidth(width);
}

QTableWidget *makeTable(QWidget *parent, const char *name, const QStringList &columns, const QStringList &rows)
{
    // The parent owns the table. The counts and headings given here are a start only;
    // layoutPowerRows() later replaces the rows of the power table.
    auto *table = new QTableWidget(int(rows.size()), int(columns.size()), parent);
    table->setObjectName(QLatin1StringView(name));
    table->setHorizontalHeaderLabels(columns);
    table->setVerticalHeaderLabels(rows);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    // Rows of one fixed height: a height fitted to the contents would change
    // as the figures arrive, after the table's own height was set from it.
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 8);
    // Without scroll bars nothing beyond the table's own size can be reached. Therefore fitRows()
    // has to follow a change of rows, and fitColumns() a change of texts.
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fitRows(table);
    fitColumns(table);
    return table;
}

void setCell(QTableWidget *table, int row, int column, const QString &text)
{
    // A fresh item each time: setItem() hands it to the table, which deletes the one it replaces.
    // A background or tool tip set on the earlier item goes with it, so colouring has to come
    // after the cells are filled.
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->setItem(row, column, item);
}

void clearTable(QTableWidget *table)
{
    // Removes the items but keeps the headings, which clear() would drop as well.
    table->clearContents();
}

} // namespace

// ---- histogram ----

SpreadHistogram::SpreadHistogram(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("histogram"));
    setMinimumSize(220, 140);
}

QSize SpreadHistogram::sizeHint() const
{
    return {260, 160};
}

void SpreadHistogram::setValues(std::vector<double> values)
{
    // An empty vector leaves no bins, and paintEvent() then draws the bare frame. clearFigures()
    // blanks the histogram this way.
    m_bins.clear();
    if (!values.empty()) {
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        m_low = *low;
        m_high = *high;
        m_bins.assign(kBinCount, 0);
        // From 9.8 to 10.2 dB a bin is 0.02 dB wide, and a loss of 9.85 dB falls at 2.5, so in bin
        // 2.
        const double width = (m_high - m_low) / kBinCount;
        for (const double v : values) {
            // The highest value works out as bin 20, one past the end, and the clamp puts it in
            // bin 19. If all values are equal the width is 0, and they share the middle bin
            // instead of dividing by zero.
            const int bin = width > 0 ? std::clamp(int((v - m_low) / width), 0, kBinCount - 1) : kBinCount / 2;
            ++m_bins[std::size_t(bin)];
        }
    }
    update();
}

void SpreadHistogram::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Base));
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (m_bins.empty())
        return;
    const QFontMetrics metrics(font());
    const int margin = 6;
    const int most = *std::max_element(m_bins.begin(), m_bins.end());
    // The count axis on the left: 0, half and the fullest bin's count.
    const int countWidth = metrics.horizontalAdvance(QString::number(most)) + 4;
    // Half a text height is left free at the top because the fullest bin's label is centred on its
    // tick and would be cut otherwise. The full line below is for the two dB labels.
    const QRect plot =
        rect().adjusted(margin + countWidth, margin + metrics.height() / 2, -margin, -margin - metrics.height());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawLine(plot.topLeft() + QPoint(-1, 0), plot.bottomLeft() + QPoint(-1, 1));
    // The half is a whole number: a fullest bin of 7 gives ticks at 0, 3 and 7, each placed to
    // scale. A fullest bin of 1 gives 0 twice, drawn on the same spot.
    for (const int count : {0, most / 2, most}) {
        // QRect::bottom() is the last row inside the rectangle, so adding 1 gives the base line
        // just below it. The bars use the same base, which keeps them level with the ticks.
        const int y = plot.bottom() + 1 - (most > 0 ? qRound(plot.height() * double(count) / most) : 0);
        painter.drawLine(plot.left() - 4, y, plot.left() - 1, y);
        painter.drawText(QRect(margin - 2, y - metrics.height() / 2, countWidth - 4, metrics.height()),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(count));
    }
    const double barWidth = double(plot.width()) / double(m_bins.size());
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Highlight));
    for (std::size_t i = 0; i < m_bins.size(); ++i) {
        const int height = most > 0 ? qRound(plot.height() * double(m_bins[i]) / most) : 0;
        // One pixel less than its share of the width, which leaves a gap between neighbouring
        // bars.
        const QRectF bar(plot.left() + barWidth * double(i), plot.bottom() + 1 - height, barWidth - 1, height);
        painter.drawRect(bar);
    }
    painter.setPen(palette().color(QPalette::Text));
    painter.drawLine(plot.bottomLeft() + QPoint(0, 1), plot.bottomRight() + QPoint(0, 1));
    const QRect labels(plot.left(), plot.bottom() + 2, plot.width(), metrics.height());
    painter.drawText(labels, Qt::AlignLeft | Qt::AlignVCenter, dB(m_low));
    painter.drawText(labels, Qt::AlignRight | Qt::AlignVCenter, dB(m_high));
}

// ---- window ----

frmDetails::frmDetails(MainWindowLink &main) : QWidget(main.mainWidget(), Qt::Window), m_main(main)
{
    setObjectName(QStringLiteral("frmDetails"));
    setWindowTitle(tr(kTitle));
    // The order matters: refresh() reads and fills the controls, so they must exist, and it may
    // start the first draw, so the watcher is connected before it. The window is sized last, when
    // the tables already hold figures.
    buildControls();
    connect(&main, &MainWindowLink::padChanged, this, &frmDetails::refresh);
    connect(&m_spreadWatcher, &QFutureWatcher<FigureResult<std::vector<PadCorner>>>::finished, this,
            &frmDetails::spreadDrawn);
    refresh();
    fitToFigures();
}

void frmDetails::buildControls()
{
    const auto field = [this](const char *name, const QString &text) {
        // The starting text goes in before the signal is connected. Otherwise it would call
        // refresh() while controls made further down do not exist yet.
        auto *edit = new QLineEdit(text, this);
        edit->setObjectName(QLatin1StringView(name));
        connect(edit, &QLineEdit::textChanged, this, &frmDetails::refresh);
        return edit;
    };
    const auto combo = [this](const char *name, bool editable) {
        auto *list = new QComboBox(this);
        list->setObjectName(QLatin1StringView(name));
        list->setEditable(editable);
        if (editable)
            keepTypedText(list);
        connect(list, &QComboBox::currentTextChanged, this, &frmDetails::refresh);
        return list;
    };

    txtLevel = field("txtLevel", QStringLiteral("0.1"));
    cboLevelUnit = combo("cboLevelUnit", false);
    txtSource = field("txtSource", QString());
    txtLoad = field("txtLoad", QString());
    cboRating = combo("cboRating", true);
    txtDerating = field("txtDerating", QStringLiteral("1"));
    cboPackage = combo("cboPackage", false);
    txtAmbient = field("txtAmbient", QStringLiteral("25"));
    txtAmbient->setEnabled(false);
    cboTolerance = combo("cboTolerance", true);
    cboShape = combo("cboShape", false);
    txtSamples = field("txtSamples", QStringLiteral("1000"));
    txtSeed = field("txtSeed", QStringLiteral("1"));
    {
        // Filling a combo changes its current text, which would run refresh() before the tables
        // and labels it writes to are made. The blockers end with this block.
        const QSignalBlocker a(cboLevelUnit), b(cboRating), c(cboTolerance), e(cboShape), f(cboPackage);
        // Item 0 stands for no package. chosenPackage() and refresh() look for an index above 0,
        // and setPackages() leaves this item in place while it replaces the rest, so it has to
        // stay first.
        cboPackage->addItem(tr(kCustomPackage));
        addLevelUnits(cboLevelUnit);
        for (const double watts : kStandardRatings)
            cboRating->addItem(NumberText(watts));
        // Taken from the default of PowerRating itself, so that the field starts where that type
        // does.
        cboRating->setCurrentText(NumberText(PowerRating{}.watts));
        for (const double percent : kStandardTolerances)
            cboTolerance->addItem(NumberText(percent));
        cboTolerance->setCurrentText(QStringLiteral("1"));
        for (const ShapeChoice &choice : kShapes)
            cboShape->addItem(translatedText("frmDetails", choice.caption));
    }

    auto *inputsFrame = new QGroupBox(tr(kInputsFrame), this);
    auto *inputs = new QFormLayout(inputsFrame);
    auto *level = new QHBoxLayout;
    level->addWidget(txtLevel, 1);
    level->addWidget(cboLevelUnit);
    inputs->addRow(tr(kLevel), level);
    inputs->addRow(tr(kSource), txtSource);
    inputs->addRow(tr(kLoad), txtLoad);
    inputs->addRow(tr(kRating), cboRating);
    inputs->addRow(tr(kDerating), txtDerating);
    inputs->addRow(tr(kPackage), cboPackage);
    inputs->addRow(tr(kAmbient), txtAmbient);
    inputs->addRow(tr(kTolerance), cboTolerance);
    inputs->addRow(tr(kShape), cboShape);
    inputs->addRow(tr(kSamples), txtSamples);
    inputs->addRow(tr(kSeed), txtSeed);
    // Widths are counted in digits of the window's font, not in pixels, so they grow with it: at
    // least ten digits here, and at most sixteen for the fields listed next.
    for (QWidget *w : std::initializer_list<QWidget *>{txtLevel, txtSource, txtLoad, txtDerating, txtSamples, txtSeed})
        w->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    for (QWidget *w : std::initializer_list<QWidget *>{txtSource, txtLoad, txtDerating, cboRating, cboTolerance,
                                                       cboShape, txtSamples, txtSeed, txtAmbient})
        w->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000000000000")));

    auto *histogramFrame = new QGroupBox(tr(kHistogramFrame), this);
    auto *histogramLayout = new QVBoxLayout(histogramFrame);
    histogram = new SpreadHistogram(histogramFrame);
    histogramLayout->addWidget(histogram);

    auto *top = new QHBoxLayout;
    top->addWidget(inputsFrame);
    top->addWidget(histogramFrame, 1);

    auto *powerFrame = new QGroupBox(tr(kPowerFrame), this);
    auto *powerLayout = new QVBoxLayout(powerFrame);
    tblPower = makeTable(powerFrame, "tblPower",
                         {tr("抵抗値"), tr("電圧"), tr("電流"), tr("電力"), tr("定格比"), tr("判定"), tr("電圧比")},
                         {u"R1"_s, u"R2"_s, u"R3"_s, u"R4"_s});
    // The voltage against the package's limit, shown with a package.
    tblPower->setColumnHidden(6, true);
    lblPad = new QLabel(powerFrame);
    lblPad->setObjectName(QStringLiteral("lblPad"));
    lblPad->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Hidden until showPicture() meets a balanced pad; a hidden label takes no room above the
    // table.
    lblPad->hide();
    powerLayout->addWidget(lblPad);
    lblTotals = new QLabel(powerFrame);
    lblTotals->setObjectName(QStringLiteral("lblTotals"));
    powerLayout->addWidget(tblPower);
    powerLayout->addWidget(lblTotals);

    auto *matchFrame = new QGroupBox(tr(kMatchFrame), this);
    auto *matchLayout = new QVBoxLayout(matchFrame);
    tblMatch =
        makeTable(matchFrame, "tblMatch", {tr("Ｚ"), tr("相手Ｚ"), tr("反射係数"), tr("リターンロス(dB)"), u"VSWR"_s},
                  {tr("入力側"), tr("出力側")});
    lblLoss = new QLabel(matchFrame);
    lblLoss->setObjectName(QStringLiteral("lblLoss"));
    matchLayout->addWidget(tblMatch);
    matchLayout->addWidget(lblLoss);
    lblWorst = new QLabel(matchFrame);
    lblWorst->setObjectName(QStringLiteral("lblWorst"));
    matchLayout->addWidget(lblWorst);

    auto *toleranceFrame = new QGroupBox(tr(kToleranceFrame), this);
    auto *toleranceLayout = new QVBoxLayout(toleranceFrame);
    // Two sources fill this table. Columns 0 and 1 come from showCorners(), columns 2 to 5 from
    // showSpread(), often later, so both must keep to the row order given here.
    tblTolerance =
        makeTable(toleranceFrame, "tblTolerance",
                  {tr("最悪値 下限"), tr("最悪値 上限"), tr("平均"), tr("標準偏差"), tr("0.1%点"), tr("99.9%点")},
                  {tr("電圧損失(dB)"), tr("挿入損失(dB)"), tr("電力損失(dB)"), tr("入力Ｚ"), tr("出力Ｚ")});
    toleranceLayout->addWidget(tblTolerance);

    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Room for two lines from the start, so that the first messages do not shift the layout.
    lblMsg->setMinimumHeight(fontMetrics().lineSpacing() * 2);

    auto *btnClose = new QPushButton(tr("閉じる"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    closeOnEscape(this);
    btnSweep = new QPushButton(tr("周波数特性..."), this);
    btnSweep->setObjectName(QStringLiteral("btnSweep"));
    btnSweep->setAutoDefault(false);
    connect(btnSweep, &QPushButton::clicked, this, [this] { showSweep(); });
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblMsg, 1);
    const BoardExportButtons board = makeBoardExportButtons(
        this,
        [this]() -> std::optional<BoardParts> {
            // The inputs are read when this runs, not when the buttons are made, so an export
            // takes the fields as they then stand. A pad that does not read gives no parts at all.
            const Inputs in = readInputs();
            if (!in.pad)
                return std::nullopt;
            const Package *package = chosenPackage();
            return padBoardParts(*in.pad,
                                 partDetails(package ? std::optional<Package>(*package) : std::nullopt, in.tolerance));
        },
        [this] { return m_main.reportFolder(); }, [this](const QString &text) { lblMsg->setText(text); });
    bottom->addWidget(board.btnKicad, 0, Qt::AlignBottom);
    bottom->addWidget(board.btnBom, 0, Qt::AlignBottom);
    bottom->addWidget(btnSweep, 0, Qt::AlignBottom);
    bottom->addWidget(btnClose, 0, Qt::AlignBottom);

    // The figures scroll where the screen is lower than they are (a large
    // scale or font); the close button stays in view below them.
    auto *figures = new QWidget;
    // figures has no parent yet; setWidget() below hands it to the scroll area. The frames were
    // made as children of the window, and adding them to this layout moves them under figures.
    auto *figuresLayout = new QVBoxLayout(figures);
    figuresLayout->setContentsMargins(0, 0, 0, 0);
    figuresLayout->addLayout(top);
    figuresLayout->addWidget(powerFrame);
    figuresLayout->addWidget(matchFrame);
    figuresLayout->addWidget(toleranceFrame);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("scrFigures"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Lets the figures widen with the window; without it they would keep their own size inside the
    // scroll area.
    scroll->setWidgetResizable(true);
    scroll->setWidget(figures);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addLayout(bottom);
    // Far smaller than the figures ask for, which the scroll area makes possible: the window can
    // shrink to fit a low screen.
    setMinimumSize(fontMetrics().averageCharWidth() * 30, fontMetrics().lineSpacing() * 12);
}

void frmDetails::fitToFigures()
{
    // As large as the figures ask for (in a large font too), within the
    // screen; a screen too small leaves them to the scroll bars.
    auto *scroll = findChild<QScrollArea *>(QStringLiteral("scrFigures"));
    // The scroll area and the close button are looked up by the object names set in
    // buildControls(). A name changed there must be changed here too, as the result is used
    // without a check for null.
    const QWidget *figures = scroll->widget();
    const QMargins margins = layout()->contentsMargins();
    QSize wanted(std::max(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 96, figures->minimumSizeHint().width()),
                 figures->sizeHint().height());
    // The scroll bar's width is added whether or not it shows, so that it does not take its room
    // from the figures when it appears.
    wanted += QSize(margins.left() + margins.right() + scroll->verticalScrollBar()->sizeHint().width(),
                    margins.top() + margins.bottom() + layout()->spacing() +
                        findChild<QPushButton *>(QStringLiteral("btnClose"))->sizeHint().height());
    // resize() counts the window without its frame; keeping to 95 % of the available area leaves
    // some room for that.
    if (const QScreen *screen = this->screen())
        wanted = wanted.boundedTo(screen->availableGeometry().size() * 0.95);
    resize(wanted);
}

void frmDetails::setConditions(const MainWindowLink::DetailConditions &conditions)
{
    {
        // With the signals blocked, up to five changes lead to the one refresh() at the end
        // instead of one each on conditions only half applied. A condition without a value leaves
        // its field alone, and so does a unit outside the combo's range, such as -1.
        const QSignalBlocker a(txtLevel), b(cboLevelUnit), c(cboTolerance), d(txtSource), e(txtLoad);
        if (conditions.level)
            txtLevel->setText(*conditions.level);
        if (conditions.unit >= 0 && conditions.unit < cboLevelUnit->count())
            cboLevelUnit->setCurrentIndex(conditions.unit);
        if (conditions.tolerance)
            cboTolerance->setCurrentText(*conditions.tolerance);
        if (conditions.source)
            txtSource->setText(*conditions.source);
        if (conditions.load)
            txtLoad->setText(*conditions.load);
    }
    refresh();
}

void frmDetails::setPackages(const PackageTable &table)
{
    m_packages = table;
    // The name is kept rather than the index, because the new table may hold the same package at
    // another place. It has to be read before the items are removed.
    const QString chosen = cboPackage->currentIndex() > 0 ? cboPackage->currentText() : QString();
    {
        const QSignalBlocker block(cboPackage);
        while (cboPackage->count() > 1)
            cboPackage->removeItem(1);
        for (const Package &p : m_packages.packages)
            cboPackage->addItem(p.name);
        // findText() gives -1 for a package that the new table lacks, and the lower bound of 0
        // turns this into the custom entry.
        cboPackage->setCurrentIndex(std::max(0, chosen.isEmpty() ? 0 : cboPackage->findText(chosen)));
    }
    // The sweep window is made only on demand; one made later receives the table in showSweep().
    if (m_sweep)
        m_sweep->setPackages(m_packages);
    refresh();
}

const Package *frmDetails::chosenPackage() const
{
    // Null means that no package applies, and the rating fields count instead. The pointer comes
    // from m_packages, so it should not be kept across a call of setPackages(), which replaces the
    // table.
    return cboPackage->currentIndex() > 0 ? m_packages.find(cboPackage->currentText()) : nullptr;
}

frmSweep *frmDetails::sweepWindow() const
{
    return m_sweep;
}

frmSweep *frmDetails::showSweep()
{
    // The sweep window is made at the first request and used again afterwards, and presentSweep()
    // is told which of the two it was. A new window gets the table before choosePackage(), which
    // picks from it by name; an empty name stands for no package.
    const bool made = !m_sweep;
    if (made) {
        m_sweep = new frmSweep(m_main, this);
        m_sweep->setPackages(m_packages);
    }
    const Package *package = chosenPackage();
    m_sweep->choosePackage(package ? package->name : QString());
    m_main.presentSweep(m_sweep, made);
    return m_sweep;
}

void frmDetails::addMessage(const QString &text)
{
    // The same text can come from several checks in one pass and is listed once, at the place
    // where it first came up.
    if (!m_messages.contains(text))
        m_messages << text;
}

void frmDetails::clearFigures()
{
    // Clears only what is on show. m_spread and m_losses stay, so that refresh() can put an
    // unchanged spread back without drawing it again.
    for (QTableWidget *table : {tblPower, tblMatch, tblTolerance})
        clearTable(table);
    lblTotals->clear();
    lblLoss->clear();
    lblWorst->clear();
    histogram->setValues({});
}

frmDetails::Inputs frmDetails::readInputs()
{
    // The terminations follow the main window's impedances while their own
    // fields are empty.
    PadTexts texts = m_main.padTexts();
    // Done before the fields' own texts replace these values, so that the placeholders show the
    // main window's impedances. Emptying a field thus uncovers the value that will be used.
    txtSource->setPlaceholderText(texts.zin);
    txtLoad->setPlaceholderText(texts.zout);
    if (!txtSource->text().isEmpty())
        texts.zin = txtSource->text();
    if (!txtLoad->text().isEmpty())
        texts.zout = txtLoad->text();

    Inputs in;
    in.type = texts.type;
    in.texts = texts;
    const PadReading reading = readPad(texts);
    // Apart from the two terminations, the number behind a PadInput is the resistor's position
    // counted from 0, so the value 2 is reported as R3.
    for (const PadInput input : reading.failed) {
        if (input == PadInput::Zin)
            addMessage(tr(kBadSource));
        else if (input == PadInput::Zout)
            addMessage(tr(kBadLoad));
        else
            addMessage(tr(kBadResistor).arg(int(input) + 1));
    }
    in.pad = reading.pad;

    // Each input is read on its own, so that one that does not read empties
    // only the figures that need it (a bad seed only the spread).
    const auto check = [this](bool good, const char *message) {
        // The verdict is handed back so that a test and its message fit in one condition. An input
        // that fails leaves its member of Inputs empty, which refresh() reads as a figure it
        // cannot show.
        if (!good)
            addMessage(tr(message));
        return good;
    };
    const std::optional<double> value = ParseNumber(txtLevel->text());
    const std::optional<double> watts = ParseNumber(cboRating->currentText());
    const std::optional<double> derating = ParseNumber(txtDerating->text());
    const std::optional<double> percent = ParseNumber(cboTolerance->currentText());
    const std::optional<double> count = ParseNumber(txtSamples->text());
    bool seedOk = false;
    // Read as a 64-bit integer and not with ParseNumber(), whose double would round large seeds:
    // above 2^53 neighbouring whole numbers run together.
    const qulonglong seedValue = txtSeed->text().trimmed().toULongLong(&seedOk);
    if (check(bool(value), kBadLevel))
        in.level = InputLevel{levelUnitAt(cboLevelUnit->currentIndex()), *value};
    const bool rated = check(bool(watts), kBadRating);
    if (const Package *package = chosenPackage()) {
        // The package gives the rating, derated at the ambient; the bare
        // fields are for a part not in the table.
        const std::optional<double> ambient = ParseNumber(txtAmbient->text());
        if (check(bool(ambient), kBadAmbient)) {
            // If the package has no rating at this temperature, its reason becomes the message and
            // in.rating stays empty. The power figures are then left out, while match and spread
            // still show.
            const FigureResult<PowerRating> derated = packageRating(*package, *ambient);
            if (derated)
                in.rating = *derated;
            else
                addMessage(derated.reason);
        }
    } else if (check(bool(derating), kBadDerating) && rated) {
        // Reached only when both texts read. Each was checked even if the other failed, so both
        // messages appear at once.
        in.rating = PowerRating{*watts, *derating};
    }
    if (check(bool(percent), kBadTolerance))
        in.tolerance = *percent;
    // The first test guards the others, which read the value. Only whole numbers up to a billion
    // pass, so that the conversion to int cannot overflow: 1000.5 is refused. A count of 0 or less
    // is not stopped here and goes on to the draw.
    if (check(count && std::trunc(*count) == *count && std::abs(*count) <= 1e9, kBadSamples))
        in.samples = int(*count);
    if (check(seedOk, kBadSeed))
        in.seed = seedValue;
    // An index of -1, which a combo has without a current item, falls back to the first shape.
    in.shape = kShapes[std::size_t(std::max(0, cboShape->currentIndex()))].shape;
    return in;
}

void frmDetails::refresh()
{
    // Everything shown goes first, so that a step that fails further down leaves blanks and not
    // the figures of earlier inputs.
    m_messages.clear();
    clearFigures();
    const bool packaged = cboPackage->currentIndex() > 0;
    // The package supplies rating and derating itself and needs the temperature instead, so the
    // two groups of fields are never open together.
    cboRating->setEnabled(!packaged);
    txtDerating->setEnabled(!packaged);
    txtAmbient->setEnabled(packaged);
    tblPower->setColumnHidden(6, !packaged);
    // The limits a part breaks are longer than a note of the bare rating.
    tblPower->horizontalHeader()->setSectionResizeMode(5,
                                                       packaged ? QHeaderView::ResizeToContents : QHeaderView::Stretch);
    for (const QString &message : m_packages.messages())
        addMessage(message);
    const Inputs in = readInputs();
    // When the pad does not read, its type and form are still known. A pad with these alone gives
    // the table the right rows, so it does not jump while a value is being typed.
    Pad shown;
    shown.type = in.type;
    shown.form = in.texts.form;
    layoutPowerRows(in.pad ? *in.pad : shown);
    showPicture(in.texts);

    std::optional<SpreadKey> wanted;
    if (in.pad) {
        // showPower() and showLimits() take the resistors' values from m_pad, so it has to be set
        // before they run. When a pad does not read, the last good one stays here.
        m_pad = *in.pad;
        if (in.level && in.rating) {
            const FigureResult<PowerFigures> power = padPower(*in.pad, *in.level, *in.rating);
            if (power) {
                showPower(*power);
                // showLimits() must follow showPower(), since it rewrites that method's notes and
                // adds a line to its totals. The fallback of 0 is not reached: with a package,
                // in.rating is set only when the temperature has read.
                if (const Package *package = chosenPackage())
                    showLimits(checkPackage(*in.pad, *power, *package, ParseNumber(txtAmbient->text()).value_or(0)));
            } else {
                addMessage(power.reason);
            }
        }
        // The match needs the pad alone, so it shows even when level, rating or tolerance do not
        // read.
        const FigureResult<MatchFigures> match = padMatch(*in.pad);
        if (match)
            showMatch(*match);
        else
            addMessage(match.reason);
        if (in.tolerance) {
            const FigureResult<CornerRanges> corners = toleranceCorners(*in.pad, *in.tolerance);
            if (corners) {
                showCorners(*corners);
                showWorstMatch(*corners, *in.pad, *in.tolerance);
                // The count and the seed matter to the draw only. Without them the worst-case
                // columns still show and wanted stays empty.
                if (in.samples && in.seed)
                    wanted = SpreadKey{*in.pad, *in.tolerance, in.shape, *in.samples, *in.seed};
            } else {
                addMessage(corners.reason);
            }
        }
    }
    // The spread is drawn again only when what it depends on has changed,
    // and off this thread: a million trials must not hold up the typing of
    // an input level.
    if (!wanted) {
        // A draw that is still running is not stopped. With the key gone, spreadDrawn() finds
        // nothing wanted and lets its result go.
        m_spreadKey.reset();
        m_spread.reset();
    } else if (m_spreadKey && sameSpread(*m_spreadKey, *wanted)) {
        // The inputs are the same, but the figures and messages were cleared above. A finished
        // spread is shown again and a failed one repeats its reason; if neither is there, the draw
        // is still running and spreadDrawn() will fill the table.
        if (m_spread)
            showSpread();
        else if (!m_spreadReason.isEmpty())
            addMessage(m_spreadReason);
    } else {
        // What the last draw left is dropped before the next one starts, so that a refresh() in
        // between cannot show old figures or an old reason for the new key.
        m_spreadKey = wanted;
        m_spread.reset();
        m_spreadReason.clear();
        startSpread();
    }
    lblMsg->setText(m_messages.join(QLatin1Char('\n')));
}

bool frmDetails::sameSpread(const SpreadKey &a, const SpreadKey &b)
{
    // Numbers are compared exactly, since equal texts read to equal values and even a tiny change
    // should count. The ends belong to the comparison along with the resistors. Level, rating and
    // package are not in the key at all, so changing them keeps the spread.
    const auto samePad = [](const Pad &x, const Pad &y) {
        if (x.type != y.type || x.form != y.form || x.ends.source != y.ends.source || x.ends.load != y.ends.load)
            return false;
        for (int i = 0; i < kMaxPositions; ++i) {
            const ResistorParts &p = x.r[std::size_t(i)], &q = y.r[std::size_t(i)];
            if (p.form != q.form || p.ohms != q.ohms)
                return false;
        }
        return true;
    };
    return samePad(a.pad, b.pad) && a.tolerance == b.tolerance && a.shape == b.shape && a.samples == b.samples &&
           a.seed == b.seed;
}

void frmDetails::startSpread()
{
    // One draw at a time: a change while one runs is drawn when it ends.
    if (m_spreadRunning || !m_spreadKey)
        return;
    m_spreadRunning = true;
    // The task gets its own copy, so the other thread touches no member of this window, which may
    // change while it runs. m_spreadDrawing records what is being drawn, for spreadDrawn() to
    // compare with what is wanted by then.
    const SpreadKey key = *m_spreadKey;
    m_spreadDrawing = key;
    m_spreadWatcher.setFuture(
        QtConcurrent::run([key] { return spreadSamples(key.pad, key.tolerance, key.shape, key.samples, key.seed); }));
}

void frmDetails::spreadDrawn()
{
    // Cleared before anything else, as startSpread() returns at once while it is set.
    m_spreadRunning = false;
    const FigureResult<std::vector<PadCorner>> drawn = m_spreadWatcher.result();
    // If the seed goes from 1 to 2 and then 3 during a draw, one more draw follows, for 3; the 2
    // is passed over. If it goes back to 1 in time, the finished draw is still the wanted one and
    // is used.
    if (!m_spreadKey || !m_spreadDrawing || !sameSpread(*m_spreadKey, *m_spreadDrawing)) {
        startSpread(); // the inputs changed meanwhile
        return;
    }
    if (!drawn) {
        // Kept so that refresh() can repeat the reason after clearing the messages. The label is
        // written here as well, because refresh() had already set it before this result came in.
        m_spreadReason = drawn.reason;
        if (!m_messages.contains(drawn.reason)) {
            addMessage(drawn.reason);
            lblMsg->setText(m_messages.join(QLatin1Char('\n')));
        }
        return;
    }
    // Statistics and histogram rest on one and the same draw. Of the samples only the voltage
    // losses are kept beyond this method.
    m_spread = spreadOf(*drawn);
    // The very samples of the spread.
    m_losses.clear();
    m_losses.reserve(drawn->size());
    for (const PadCorner &sample : *drawn)
        m_losses.push_back(sample.voltageLossDb);
    showSpread();
}

bool frmDetails::spreadPending() const
{
    // Stays true for a draw whose result is no longer wanted, and through the one that follows it,
    // since spreadDrawn() starts that one before it returns.
    return m_spreadRunning;
}

void frmDetails::layoutPowerRows(const Pad &pad)
{
    // Each row records its position and its part, with -1 for the position as a whole. A first
    // position split over two lines, with two parts in each, gives R1.1, R1.1-1, R1.1-2, R1.2,
    // R1.2-1 and R1.2-2.
    m_powerRows.clear();
    QStringList names;
    for (int i = 0; i < kMaxPositions; ++i) {
        // Every physical part: a position split between the lines of a
        // balanced pad has its rows once per line ("R1.1", "R1.2"), each
        // line's part taking the same figures.
        const int lines = i < pad.count() ? lineCount(pad.type, pad.form, i) : 1;
        for (int line = 0; line < lines; ++line) {
            const QString name =
                lines > 1 ? QStringLiteral("R%1.%2").arg(i + 1).arg(line + 1) : QStringLiteral("R%1").arg(i + 1);
            m_powerRows.push_back({i, -1});
            names << name;
            if (i < pad.count() && pad.r[std::size_t(i)].count() == 2) {
                for (int k = 0; k < 2; ++k) {
                    m_powerRows.push_back({i, k});
                    names << QStringLiteral("%1-%2").arg(name).arg(k + 1);
                }
            }
        }
    }
    tblPower->setRowCount(int(m_powerRows.size()));
    tblPower->setVerticalHeaderLabels(names);
    // Positions that the pad lacks keep one row each, hidden: a pad of three resistors hides R4.
    // The hiding comes before fitRows(), which counts only the rows that show.
    for (int r = 0; r < tblPower->rowCount(); ++r)
        tblPower->setRowHidden(r, m_powerRows[std::size_t(r)].position >= pad.count());
    fitRows(tblPower);
}

void frmDetails::showPicture(const PadTexts &texts)
{
    const bool balanced = texts.form == PadForm::Balanced;
    lblPad->setVisible(balanced);
    if (!balanced) {
        // Hiding alone would keep the old picture in the label, so it is dropped as well.
        lblPad->clear();
        return;
    }
    // The texts as the fields hold them, each split position's each line's
    // part, in the main window's drawing of the form; the terminations as
    // these figures take them.
    lblPad->setPixmap(
        topologyPicture(texts.type, texts.form, logicalDpiX() / 96.0, font(), texts.zin, texts.zout, texts.r));
    // The tool tip gives one line for each position with its text undivided, under the name used
    // for it in this form.
    QStringList whole;
    for (int i = 0; i < topology(texts.type).resistorCount; ++i)
        whole << QStringLiteral("%1 = %2").arg(positionName(texts.type, texts.form, i), texts.r[std::size_t(i)]);
    lblPad->setToolTip(whole.join(u'\n'));
}

void frmDetails::showPower(const PowerFigures &power)
{
    // A position of two parts: its row holds the pair (its value, its
    // voltage, current and power), the rows below it each part against the
    // rating; a single part's row is both.
    for (int row = 0; row < int(m_powerRows.size()); ++row) {
        const auto [i, k] = m_powerRows[std::size_t(row)];
        // Rows for positions beyond the pad's count are hidden and stay empty.
        if (i >= power.count)
            continue;
        const ResistorParts &parts = m_pad.r[std::size_t(i)];
        const bool pair = parts.count() == 2;
        // A row marked -1 takes the figures of the whole position, any other row those of its one
        // part.
        const ResistorPower &r = k < 0 ? power.resistors[std::size_t(i)] : power.parts[std::size_t(i)][std::size_t(k)];
        QString value = ohms(k < 0 ? parts.value() : parts.ohms[std::size_t(k)]);
        // The row of a pair names its two parts and how they are joined, instead of the value they
        // make together.
        if (k < 0 && pair)
            value = partsText(parts.form, ohms(parts.ohms[0]), ohms(parts.ohms[1]));
        setCell(tblPower, row, 0, value);
        setCell(tblPower, row, 1, figureText(r.voltage, FigureUnit::Volt));
        setCell(tblPower, row, 2, figureText(r.current, FigureUnit::Ampere));
        setCell(tblPower, row, 3, figureText(r.power, FigureUnit::Watt));
        const bool rated = !pair || k >= 0; // each part has the rating, not the pair
        setCell(tblPower, row, 4, rated ? figureText(r.share * 100, FigureUnit::Percent) : QString());
        QStringList flags;
        // The worst part's number counts only where the position is a pair. In a position split
        // between lines each line has its row for that part, so the mark appears once per line.
        if (rated && i == power.worst && (!pair || k == power.worstPart))
            flags << tr(kWorst);
        // The share is a fraction of the allowed power: 1.25 shows as 125 % and is flagged, while
        // exactly 1 is not.
        if (rated && r.share > 1)
            flags << tr(kOverloaded);
        auto *flag = new QTableWidgetItem(flags.join(QLatin1Char(' ')));
        flag->setTextAlignment(Qt::AlignCenter);
        tblPower->setItem(row, 5, flag);
        if (rated && r.share > 1) {
            for (int c = 0; c < tblPower->columnCount(); ++c) {
                if (QTableWidgetItem *item = tblPower->item(row, c)) // the voltage column only with a package
                    item->setBackground(kOverloadColour);
            }
        }
    }
    const auto watts = [](double w) { return figureText(w, FigureUnit::Watt); };
    lblTotals->setText(
        tr(kTotals).arg(watts(power.inputPower), watts(power.loadPower), watts(power.padPower), watts(power.allowed)));
    // Done once the cells hold their texts, since those decide the width.
    fitColumns(tblPower);
}

void frmDetails::showWorstMatch(const CornerRanges &corners, const Pad &pad, double tolerance)
{
    // Against an ideal source there is no input match to be worst.
    const WorstMatch worst = worstMatch(corners, pad.ends);
    if (!worst.input)
        return;
    // An empty return loss means that nothing is reflected, and its figure in dB would be
    // infinite.
    const auto rl = [](const PortMatch &port) {
        return port.returnLossDb ? figureText(*port.returnLossDb, FigureUnit::Decibel) : QString::fromUtf16(kPerfect);
    };
    lblWorst->setText(tr("許容差 ±%1 % での最悪値: 入力側 リターンロス %2 VSWR %3　出力側 リターンロス %4 VSWR %5")
                          .arg(NumberText(tolerance), rl(*worst.input),
                               figureText(worst.input->vswr, FigureUnit::Plain), rl(worst.output),
                               figureText(worst.output.vswr, FigureUnit::Plain)));
}

void frmDetails::showLimits(const PackageCheck &check)
{
    // Each part's row: its voltage against the package's limit, and the
    // limits it breaks in its note, in place of the overload they explain.
    // The row of a pair holds the pair, not a part: it has neither.
    for (int row = 0; row < int(m_powerRows.size()); ++row) {
        const auto [i, k] = m_powerRows[std::size_t(row)];
        // The position alone does not tell what a row stands for: -1 is the whole pair where there
        // are two parts, but the part itself where there is one.
        const bool pair = m_pad.r[std::size_t(i)].count() == 2;
        if (pair && k < 0)
            continue;
        // A single part has the mark -1 in m_powerRows but is looked up as part 0 in the check.
        const int part = k < 0 ? 0 : k;
        const auto found = std::find_if(check.parts.begin(), check.parts.end(),
                                        [&](const PartCheck &p) { return p.resistor == i && p.part == part; });
        // Rows without an entry in the check keep the note they have and an empty voltage share.
        if (found == check.parts.end())
            continue;
        setCell(tblPower, row, 6, figureText(found->voltageShare * 100, FigureUnit::Percent));
        if (!found->broken)
            continue;
        QTableWidgetItem *flag = tblPower->item(row, 5);
        // The note is taken apart at the spaces that showPower() joined it with, so that the mark
        // of the worst part survives while the overload word is taken out.
        QStringList flags = flag ? flag->text().split(u' ', Qt::SkipEmptyParts) : QStringList();
        flags.removeAll(tr(kOverloaded));
        // broken is a set of bits, so a part over both limits gets both notes.
        if (found->broken & unsigned(PartLimit::Power))
            flags << tr(kOverPower);
        if (found->broken & unsigned(PartLimit::Voltage))
            flags << tr(kOverVoltage);
        auto *item = new QTableWidgetItem(flags.join(u' '));
        item->setTextAlignment(Qt::AlignCenter);
        item->setToolTip(item->text());
        tblPower->setItem(row, 5, item);
        // Needed even where showPower() has coloured the row: the note is a new item without a
        // background, and so is the voltage cell. A part that breaks the voltage limit alone was
        // not coloured at all.
        for (int c = 0; c < tblPower->columnCount(); ++c) {
            if (QTableWidgetItem *cell = tblPower->item(row, c))
                cell->setBackground(kOverloadColour);
        }
    }
    // The derating factor is worked back from the result: 0.05 W allowed for a part rated at 0.1 W
    // gives 0.5.
    const PowerRating rating{check.package.ratedW, check.allowedW / check.package.ratedW};
    // Added below the totals that showPower() wrote in the same refresh(), which is why that line
    // has to be there first. All values go in through one arg() call, so a percent sign in a
    // package's name is not taken for a place to fill.
    lblTotals->setText(
        lblTotals->text() + u'\n' +
        tr(kPackageLine)
            .arg(check.package.name, figureText(check.ambientC, FigureUnit::Celsius),
                 figureText(rating.watts, FigureUnit::Watt), figureText(rating.derating, FigureUnit::Plain),
                 figureText(check.allowedW, FigureUnit::Watt), figureText(check.package.limitV, FigureUnit::Volt)));
}

void frmDetails::showMatch(const MatchFigures &match)
{
    // The order follows the table's rows, input above output. The pointers lead into match and are
    // used only within this call.
    const PortMatch *ports[] = {match.input ? &*match.input : nullptr, &match.output};
    for (int row = 0; row < 2; ++row) {
        if (!ports[row]) {
            // An ideal source: no reflection at the input to show.
            for (int column = 0; column < 5; ++column)
                setCell(tblMatch, row, column, QString::fromUtf16(kNone));
            continue;
        }
        const PortMatch &port = *ports[row];
        setCell(tblMatch, row, 0, ohms(port.impedance));
        setCell(tblMatch, row, 1, ohms(port.reference));
        setCell(tblMatch, row, 2, figureText(port.reflection, FigureUnit::Plain));
        // A missing return loss is a perfect match and shows as infinity, unlike the dash above,
        // which says that there is no figure at all.
        setCell(tblMatch, row, 3, port.returnLossDb ? dB(*port.returnLossDb) : QString::fromUtf16(kPerfect));
        setCell(tblMatch, row, 4, figureText(port.vswr, FigureUnit::Plain));
    }
    lblLoss->setText(tr(kLosses).arg(dB(match.insertionLossDb), dB(match.powerLossDb), dB(match.matchedLossDb),
                                     ohms(match.imageIn), ohms(match.imageOut)));
    fitColumns(tblMatch);
}

void frmDetails::showCorners(const CornerRanges &corners)
{
    const FigureRange *rows[] = {&corners.voltageLossDb, &corners.insertionLossDb,
                                 // The bridged-T's may peak inside: no bound to show.
                                 corners.powerLossFromCorners ? nullptr : &corners.powerLossDb, &corners.zin,
                                 &corners.zout};
    for (int row = 0; row < int(std::size(rows)); ++row) {
        // The first three rows are losses in dB, the last two impedances in ohms; showSpread()
        // divides the rows in the same way.
        const auto text = row >= 3 ? ohms : dB;
        const FigureRange *corner = rows[row]; // nullptr: the corners do not bound it
        setCell(tblTolerance, row, 0, corner ? text(corner->low) : QString::fromUtf16(kNone));
        setCell(tblTolerance, row, 1, corner ? text(corner->high) : QString::fromUtf16(kNone));
    }
    fitColumns(tblTolerance);
}

void frmDetails::showSpread()
{
    // m_spread must hold a value here. refresh() tests for it and spreadDrawn() has just set it.
    const SpreadFigures &spread = *m_spread;
    const SpreadStats *rows[] = {&spread.voltageLossDb, &spread.insertionLossDb, &spread.powerLossDb, &spread.zin,
                                 &spread.zout};
    for (int row = 0; row < int(std::size(rows)); ++row) {
        const auto text = row >= 3 ? ohms : dB;
        // Only columns 2 to 5 are written, which leaves the worst-case figures of showCorners()
        // beside them untouched.
        setCell(tblTolerance, row, 2, text(rows[row]->mean));
        setCell(tblTolerance, row, 3, text(rows[row]->deviation));
        setCell(tblTolerance, row, 4, text(rows[row]->low));
        setCell(tblTolerance, row, 5, text(rows[row]->high));
    }
    fitColumns(tblTolerance);
    // The histogram takes its own copy, so m_losses is still whole when refresh() shows the same
    // spread again.
    histogram->setValues(m_losses);
}
