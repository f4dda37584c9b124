// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "ui/frmdetails.h"

#include "settings/language.h"
#include "text/figuretext.h"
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
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

#include <algorithm>
#include <cmath>

namespace {

constexpr const char *kTitle = QT_TRANSLATE_NOOP("frmDetails", "詳細解析");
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
constexpr const char *kHistogramFrame = QT_TRANSLATE_NOOP("frmDetails", "減衰の分布(モンテカルロ)");
constexpr const char *kWorst = QT_TRANSLATE_NOOP("frmDetails", "最大");
constexpr const char *kOverloaded = QT_TRANSLATE_NOOP("frmDetails", "過負荷");
constexpr const char16_t *kPerfect = u"∞";
constexpr const char16_t *kNone = u"-";
constexpr const char *kTotals = QT_TRANSLATE_NOOP("frmDetails", "入力電力 %1　負荷電力 %2　抵抗の合計 %3　許容電力 %4");
constexpr const char *kLosses =
    QT_TRANSLATE_NOOP("frmDetails", "挿入損失 %1　電力損失 %2　整合時の減衰 %3 (影像Ｚ %4 / %5)");
constexpr const char *kBadResistor = QT_TRANSLATE_NOOP("frmDetails", "R%1 が数値ではありません");
constexpr const char *kBadSource = QT_TRANSLATE_NOOP("frmDetails", "信号源Ｚが数値ではありません");
constexpr const char *kBadLoad = QT_TRANSLATE_NOOP("frmDetails", "負荷Ｚが数値ではありません");
constexpr const char *kBadLevel = QT_TRANSLATE_NOOP("frmDetails", "入力レベルが数値ではありません");
constexpr const char *kBadRating = QT_TRANSLATE_NOOP("frmDetails", "定格電力が数値ではありません");
constexpr const char *kBadDerating = QT_TRANSLATE_NOOP("frmDetails", "ディレーティングが数値ではありません");
constexpr const char *kBadTolerance = QT_TRANSLATE_NOOP("frmDetails", "許容差が数値ではありません");
constexpr const char *kBadSamples = QT_TRANSLATE_NOOP("frmDetails", "試行回数は整数で入力してください");
constexpr const char *kBadSeed = QT_TRANSLATE_NOOP("frmDetails", "乱数シードは 0 以上の整数で入力してください");

// The resistors' spread within the tolerance, in the combo's order.
struct ShapeChoice
{
    const char16_t *caption;
    SpreadShape shape;
};
constexpr std::array<ShapeChoice, 2> kShapes{{{OHMIX_TR16("frmDetails", "一様"), SpreadShape::Uniform},
                                              {OHMIX_TR16("frmDetails", "正規(許容差＝3σ)"), SpreadShape::Normal}}};

constexpr int kBinCount = 20;
const QColor kOverloadColour(255, 200, 200);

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
    int height = table->horizontalHeader()->sizeHint().height() + 2 * table->frameWidth();
    for (int r = 0; r < table->rowCount(); ++r) {
        if (!table->isRowHidden(r))
            height += table->rowHeight(r);
    }
    table->setFixedHeight(height);
}

QTableWidget *makeTable(QWidget *parent, const char *name, const QStringList &columns, const QStringList &rows)
{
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
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    fitRows(table);
    return table;
}

void setCell(QTableWidget *table, int row, int column, const QString &text)
{
    auto *item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    table->setItem(row, column, item);
}

void clearTable(QTableWidget *table)
{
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
    m_bins.clear();
    if (!values.empty()) {
        const auto [low, high] = std::minmax_element(values.begin(), values.end());
        m_low = *low;
        m_high = *high;
        m_bins.assign(kBinCount, 0);
        const double width = (m_high - m_low) / kBinCount;
        for (const double v : values) {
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
    const QRect plot = rect().adjusted(margin, margin, -margin, -margin - metrics.height());
    const int most = *std::max_element(m_bins.begin(), m_bins.end());
    const double barWidth = double(plot.width()) / double(m_bins.size());
    painter.setPen(Qt::NoPen);
    painter.setBrush(palette().color(QPalette::Highlight));
    for (std::size_t i = 0; i < m_bins.size(); ++i) {
        const int height = most > 0 ? qRound(plot.height() * double(m_bins[i]) / most) : 0;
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
    buildControls();
    connect(&main, &MainWindowLink::padChanged, this, &frmDetails::refresh);
    refresh();
}

void frmDetails::buildControls()
{
    const auto field = [this](const char *name, const QString &text) {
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
    cboTolerance = combo("cboTolerance", true);
    cboShape = combo("cboShape", false);
    txtSamples = field("txtSamples", QStringLiteral("1000"));
    txtSeed = field("txtSeed", QStringLiteral("1"));
    {
        const QSignalBlocker a(cboLevelUnit), b(cboRating), c(cboTolerance), e(cboShape);
        addLevelUnits(cboLevelUnit);
        for (const double watts : kStandardRatings)
            cboRating->addItem(NumberText(watts));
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
    inputs->addRow(tr(kTolerance), cboTolerance);
    inputs->addRow(tr(kShape), cboShape);
    inputs->addRow(tr(kSamples), txtSamples);
    inputs->addRow(tr(kSeed), txtSeed);
    for (QWidget *w : std::initializer_list<QWidget *>{txtLevel, txtSource, txtLoad, txtDerating, txtSamples, txtSeed})
        w->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
    for (QWidget *w : std::initializer_list<QWidget *>{txtSource, txtLoad, txtDerating, cboRating, cboTolerance,
                                                       cboShape, txtSamples, txtSeed})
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
    tblPower =
        makeTable(powerFrame, "tblPower", {tr("抵抗値"), tr("電圧"), tr("電流"), tr("電力"), tr("定格比"), tr("判定")},
                  {u"R1"_s, u"R2"_s, u"R3"_s, u"R4"_s});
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

    auto *toleranceFrame = new QGroupBox(tr(kToleranceFrame), this);
    auto *toleranceLayout = new QVBoxLayout(toleranceFrame);
    tblTolerance =
        makeTable(toleranceFrame, "tblTolerance",
                  {tr("最悪値 下限"), tr("最悪値 上限"), tr("平均"), tr("標準偏差"), tr("0.1%点"), tr("99.9%点")},
                  {tr("減衰(dB)"), tr("挿入損失(dB)"), tr("電力損失(dB)"), tr("入力Ｚ"), tr("出力Ｚ")});
    toleranceLayout->addWidget(tblTolerance);

    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblMsg->setMinimumHeight(fontMetrics().lineSpacing() * 2);

    auto *btnClose = new QPushButton(tr("閉じる"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    closeOnEscape(this);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblMsg, 1);
    bottom->addWidget(btnClose, 0, Qt::AlignBottom);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(powerFrame);
    layout->addWidget(matchFrame);
    layout->addWidget(toleranceFrame);
    layout->addLayout(bottom);
    resize(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 96, sizeHint().height());
}

void frmDetails::setConditions(const QString &level, int unit, const QString &tolerance)
{
    {
        const QSignalBlocker a(txtLevel), b(cboLevelUnit), c(cboTolerance);
        txtLevel->setText(level);
        if (unit >= 0 && unit < cboLevelUnit->count())
            cboLevelUnit->setCurrentIndex(unit);
        cboTolerance->setCurrentText(tolerance);
    }
    refresh();
}

void frmDetails::addMessage(const QString &text)
{
    if (!m_messages.contains(text))
        m_messages << text;
}

void frmDetails::clearFigures()
{
    for (QTableWidget *table : {tblPower, tblMatch, tblTolerance})
        clearTable(table);
    lblTotals->clear();
    lblLoss->clear();
    histogram->setValues({});
}

bool frmDetails::readInputs(Pad *pad, InputLevel *level, PowerRating *rating, double *tolerance, int *samples,
                            std::uint64_t *seed)
{
    // The terminations follow the main window's impedances while their own
    // fields are empty.
    const MainWindowLink::PadTexts typed = m_main.padTexts();
    PadTexts texts{AttType(typed.type), typed.r, typed.zin, typed.zout};
    txtSource->setPlaceholderText(texts.zin);
    txtLoad->setPlaceholderText(texts.zout);
    if (!txtSource->text().isEmpty())
        texts.zin = txtSource->text();
    if (!txtLoad->text().isEmpty())
        texts.zout = txtLoad->text();

    pad->type = texts.type;
    const PadReading reading = readPad(texts);
    for (const PadInput input : reading.failed) {
        if (input == PadInput::Zin)
            addMessage(tr(kBadSource));
        else if (input == PadInput::Zout)
            addMessage(tr(kBadLoad));
        else
            addMessage(tr(kBadResistor).arg(int(input) + 1));
    }
    bool ok = bool(reading.pad);
    if (ok)
        *pad = *reading.pad;

    const std::optional<double> value = ParseNumber(txtLevel->text());
    const std::optional<double> watts = ParseNumber(cboRating->currentText());
    const std::optional<double> derating = ParseNumber(txtDerating->text());
    const std::optional<double> percent = ParseNumber(cboTolerance->currentText());
    const std::optional<double> count_ = ParseNumber(txtSamples->text());
    bool seedOk = false;
    const qulonglong seedValue = txtSeed->text().trimmed().toULongLong(&seedOk);
    const std::pair<bool, const char *> checks[] = {
        {bool(value), kBadLevel},
        {bool(watts), kBadRating},
        {bool(derating), kBadDerating},
        {bool(percent), kBadTolerance},
        {count_ && std::trunc(*count_) == *count_ && std::abs(*count_) <= 1e9, kBadSamples},
        {seedOk, kBadSeed}};
    for (const auto &[good, message] : checks) {
        if (!good) {
            addMessage(tr(message));
            ok = false;
        }
    }
    if (!ok)
        return false;
    *level = {levelUnitAt(cboLevelUnit->currentIndex()), *value};
    *rating = {*watts, *derating};
    *tolerance = *percent;
    *samples = int(*count_);
    *seed = seedValue;
    return true;
}

void frmDetails::refresh()
{
    m_messages.clear();
    clearFigures();
    Pad pad;
    InputLevel level;
    PowerRating rating;
    double tolerance = 0;
    int samples = 0;
    std::uint64_t seed = 0;
    const bool read = readInputs(&pad, &level, &rating, &tolerance, &samples, &seed);
    const SpreadShape shape = kShapes[std::size_t(std::max(0, cboShape->currentIndex()))].shape;
    const int count = pad.count();
    for (int r = 0; r < tblPower->rowCount(); ++r)
        tblPower->setRowHidden(r, r >= count);
    fitRows(tblPower);

    if (read) {
        m_values = pad.values();
        const FigureResult<PowerFigures> power = padPower(pad, level, rating);
        if (power)
            showPower(*power);
        else
            addMessage(power.reason);
        const FigureResult<MatchFigures> match = padMatch(pad);
        if (match)
            showMatch(*match);
        else
            addMessage(match.reason);
        const FigureResult<CornerRanges> corners = toleranceCorners(pad, tolerance);
        const FigureResult<std::vector<PadCorner>> drawn =
            corners ? spreadSamples(pad, tolerance, shape, samples, seed) : FigureResult<std::vector<PadCorner>>{};
        if (!corners) {
            addMessage(corners.reason);
        } else if (!drawn) {
            addMessage(drawn.reason);
        } else {
            showTolerance(*corners, spreadOf(*drawn));
            // The very samples of the spread.
            std::vector<double> losses;
            losses.reserve(drawn->size());
            for (const PadCorner &sample : *drawn)
                losses.push_back(sample.lossDb);
            histogram->setValues(std::move(losses));
        }
    }
    lblMsg->setText(m_messages.join(QLatin1Char('\n')));
}

void frmDetails::showPower(const PowerFigures &power)
{
    for (int i = 0; i < power.count; ++i) {
        const ResistorPower &r = power.resistors[std::size_t(i)];
        setCell(tblPower, i, 0, ohms(m_values[std::size_t(i)]));
        setCell(tblPower, i, 1, figureText(r.voltage, FigureUnit::Volt));
        setCell(tblPower, i, 2, figureText(r.current, FigureUnit::Ampere));
        setCell(tblPower, i, 3, figureText(r.power, FigureUnit::Watt));
        setCell(tblPower, i, 4, figureText(r.share * 100, FigureUnit::Percent));
        QStringList flags;
        if (i == power.worst)
            flags << tr(kWorst);
        if (r.share > 1)
            flags << tr(kOverloaded);
        auto *flag = new QTableWidgetItem(flags.join(QLatin1Char(' ')));
        flag->setTextAlignment(Qt::AlignCenter);
        tblPower->setItem(i, 5, flag);
        if (r.share > 1) {
            for (int c = 0; c < tblPower->columnCount(); ++c)
                tblPower->item(i, c)->setBackground(kOverloadColour);
        }
    }
    const auto watts = [](double w) { return figureText(w, FigureUnit::Watt); };
    lblTotals->setText(
        tr(kTotals).arg(watts(power.inputPower), watts(power.loadPower), watts(power.padPower), watts(power.allowed)));
}

void frmDetails::showMatch(const MatchFigures &match)
{
    const PortMatch *ports[] = {&match.input, &match.output};
    for (int row = 0; row < 2; ++row) {
        const PortMatch &port = *ports[row];
        setCell(tblMatch, row, 0, ohms(port.impedance));
        setCell(tblMatch, row, 1, ohms(port.reference));
        setCell(tblMatch, row, 2, figureText(port.reflection, FigureUnit::Plain));
        setCell(tblMatch, row, 3, port.returnLossDb ? dB(*port.returnLossDb) : QString::fromUtf16(kPerfect));
        setCell(tblMatch, row, 4, figureText(port.vswr, FigureUnit::Plain));
    }
    lblLoss->setText(tr(kLosses).arg(dB(match.insertionLossDb), dB(match.powerLossDb), dB(match.matchedLossDb),
                                     ohms(match.imageIn), ohms(match.imageOut)));
}

void frmDetails::showTolerance(const CornerRanges &corners, const SpreadFigures &spread)
{
    struct Row
    {
        const FigureRange *corner; // nullptr: corners do not bound it
        const SpreadStats *stats;
        QString (*text)(double);
    };
    const Row rows[] = {{&corners.lossDb, &spread.lossDb, dB},
                        {&corners.insertionLossDb, &spread.insertionLossDb, dB},
                        {nullptr, &spread.powerLossDb, dB},
                        {&corners.zin, &spread.zin, ohms},
                        {&corners.zout, &spread.zout, ohms}};
    for (int row = 0; row < int(std::size(rows)); ++row) {
        const Row &r = rows[row];
        setCell(tblTolerance, row, 0, r.corner ? r.text(r.corner->low) : QString::fromUtf16(kNone));
        setCell(tblTolerance, row, 1, r.corner ? r.text(r.corner->high) : QString::fromUtf16(kNone));
        setCell(tblTolerance, row, 2, r.text(r.stats->mean));
        setCell(tblTolerance, row, 3, r.text(r.stats->deviation));
        setCell(tblTolerance, row, 4, r.text(r.stats->low));
        setCell(tblTolerance, row, 5, r.text(r.stats->high));
    }
}
