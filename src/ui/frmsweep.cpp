// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "ui/frmsweep.h"

#include "export/sweepcsv.h"
#include "export/touchstone.h"
#include "network/typenames.h"
#include "settings/fileio.h"
#include "text/figuretext.h"
#include "ui/frequencyplot.h"
#include "ui/mainwindowlink.h"
#include "ui/uihelpers.h"
#include "value/sivalue.h"
#include "value/valuetext.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Sweeps the main window's pad over frequency, with parasitics on its parts, then plots the result
// and exports it. An edit of an input or a padChanged signal leads to refresh(), which reads the
// fields, runs padSweep and keeps the points in m_points with the pad and the model they came from
// in m_pad and m_model. exportTo() writes from those three and not from the fields, so a file
// agrees with the plot. An empty m_points means there is nothing to export, and both export
// buttons follow it.
constexpr const char *kTitle = QT_TRANSLATE_NOOP("frmSweep", "周波数特性");
// Sits at index 0 of the package list. The rest of the code tells a typed part from a table
// package by that index alone, so nothing may be inserted before it.
constexpr const char *kCustom = QT_TRANSLATE_NOOP("frmSweep", "カスタム (ESL・EPC を入力)");
constexpr int kDefaultPoints = 201;

} // namespace

frmSweep::frmSweep(MainWindowLink &main, QWidget *parent) : QWidget(parent, Qt::Window), m_main(main)
{
    setObjectName(QStringLiteral("frmSweep"));
    setWindowTitle(tr(kTitle));
    // The start text goes in through the QLineEdit constructor, before textChanged is connected.
    // No refresh() can therefore run while the widgets created further down are still null.
    const auto field = [this](const char *name, const QString &text) {
        auto *edit = new QLineEdit(text, this);
        edit->setObjectName(QLatin1StringView(name));
        connect(edit, &QLineEdit::textChanged, this, &frmSweep::refresh);
        return edit;
    };
    cboPackage = new QComboBox(this);
    cboPackage->setObjectName(QStringLiteral("cboPackage"));
    // The first item moves an empty combo box from index -1 to 0, which emits currentIndexChanged.
    // It is added before the connect, as refresh() would otherwise use fields that do not exist
    // yet.
    cboPackage->addItem(tr(kCustom));
    connect(cboPackage, &QComboBox::currentIndexChanged, this, &frmSweep::refresh);
    txtEsl = field("txtEsl", QStringLiteral("0"));
    txtEpc = field("txtEpc", QStringLiteral("0"));
    // Source and load start empty on purpose: an empty field means the end of the main window's
    // pad, shown as a placeholder.
    txtSource = field("txtSource", QString());
    txtLoad = field("txtLoad", QString());
    txtFrom = field("txtFrom", QStringLiteral("1M"));
    txtTo = field("txtTo", QStringLiteral("20G"));
    txtPoints = field("txtPoints", QString::number(kDefaultPoints));

    auto *inputsFrame = new QGroupBox(tr("条件"), this);
    auto *inputs = new QFormLayout(inputsFrame);
    inputs->addRow(tr("部品のパッケージ"), cboPackage);
    inputs->addRow(tr("ESL(H)"), txtEsl);
    inputs->addRow(tr("EPC(F)"), txtEpc);
    inputs->addRow(tr("信号源Ｚ(Ω)"), txtSource);
    inputs->addRow(tr("負荷Ｚ(Ω)"), txtLoad);
    inputs->addRow(tr("開始周波数(Hz)"), txtFrom);
    inputs->addRow(tr("終了周波数(Hz)"), txtTo);
    inputs->addRow(tr("点数(対数間隔)"), txtPoints);
    for (QWidget *w : std::initializer_list<QWidget *>{txtEsl, txtEpc, txtSource, txtLoad, txtFrom, txtTo, txtPoints})
        w->setMaximumWidth(fontMetrics().horizontalAdvance(QStringLiteral("0000000000000000")));
    auto *note = new QLabel(tr("値は SI 接頭辞で入力します (p n u m k M G: m はミリ、M はメガ)。"
                               "パッケージの値は代表値です。"),
                            inputsFrame);
    note->setWordWrap(true);
    inputs->addRow(note);

    btnTouchstone = new QPushButton(tr(".s2p に保存..."), this);
    btnTouchstone->setObjectName(QStringLiteral("btnTouchstone"));
    btnCsv = new QPushButton(tr("CSV に保存..."), this);
    btnCsv->setObjectName(QStringLiteral("btnCsv"));
    connect(btnTouchstone, &QPushButton::clicked, this, [this] { exportWithDialog(ExportKind::Touchstone); });
    connect(btnCsv, &QPushButton::clicked, this, [this] { exportWithDialog(ExportKind::Csv); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnTouchstone);
    buttons->addWidget(btnCsv);
    inputs->addRow(buttons);

    plot = new FrequencyPlot(this);
    lblSummary = new QLabel(this);
    lblSummary->setObjectName(QStringLiteral("lblSummary"));
    lblSummary->setWordWrap(true);
    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);

    auto *btnClose = new QPushButton(tr("閉じる"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setAutoDefault(false);
    connect(btnClose, &QPushButton::clicked, this, &QWidget::close);
    closeOnEscape(this);

    auto *right = new QVBoxLayout;
    right->addWidget(plot, 1);
    right->addWidget(lblSummary);
    auto *top = new QHBoxLayout;
    top->addWidget(inputsFrame);
    top->addLayout(right, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblMsg, 1);
    bottom->addWidget(btnClose, 0, Qt::AlignBottom);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top, 1);
    layout->addLayout(bottom);

    connect(&m_main, &MainWindowLink::padChanged, this, &frmSweep::refresh);
    resize(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 110, fontMetrics().height() * 28);
    // Comes last because it uses the widgets built above; it fills the plot and sets the first
    // state of the export buttons.
    refresh();
}

// Replaces the offered packages but keeps the user's choice by name, since its index may differ in
// the new table. A name that is gone falls back to the typed part. The table is stored first
// because choosePackage() ends in refresh(), which looks the name up in it.
void frmSweep::setPackages(const PackageTable &table)
{
    m_table = table;
    const QString chosen = cboPackage->currentIndex() > 0 ? cboPackage->currentText() : QString();
    {
        // Removing and adding items can move the current index; unblocked, each move would run a
        // sweep against a half-filled list.
        const QSignalBlocker block(cboPackage);
        while (cboPackage->count() > 1)
            cboPackage->removeItem(1);
        for (const Package &p : m_table.packages)
            cboPackage->addItem(p.name);
    }
    choosePackage(chosen);
}

// Blocks the combo box's signal and calls refresh() itself, so the sweep runs exactly once, even
// when the index stays the same and only the table behind it has changed. findText gives -1 for an
// unknown name, which std::max turns into 0, the typed part.
void frmSweep::choosePackage(const QString &name)
{
    const int index = name.isEmpty() ? -1 : cboPackage->findText(name);
    {
        const QSignalBlocker block(cboPackage);
        cboPackage->setCurrentIndex(std::max(index, 0));
    }
    refresh();
}

// A package found in the table wins; otherwise the two fields are read, where 0 is accepted and a
// negative value is not. Returns no model after adding a reason for each bad field. A typed part
// gets an empty package name, by which exportTo() knows to leave out the package note.
std::optional<PartModel> frmSweep::readModel(QStringList &messages) const
{
    if (cboPackage->currentIndex() > 0) {
        if (const Package *p = m_table.find(cboPackage->currentText()))
            return packageModel(*p);
    }
    const std::optional<double> esl = readSiValue(txtEsl->text(), QStringLiteral("H"));
    const std::optional<double> epc = readSiValue(txtEpc->text(), QStringLiteral("F"));
    // Both fields are checked before returning, so two bad entries give two messages at once.
    if (!esl || *esl < 0)
        messages << tr("ESL が数値ではありません (0.8n など)");
    if (!epc || *epc < 0)
        messages << tr("EPC が数値ではありません (0.2p など)");
    if (!esl || !epc || *esl < 0 || *epc < 0)
        return std::nullopt;
    return PartModel{QString(), {*esl, *epc}};
}

// Collects every problem in `messages` instead of stopping at the first, and sweeps only if there
// is none. The old points are cleared at the start, so any failure leaves the export buttons
// disabled.
void frmSweep::refresh()
{
    QStringList messages;
    m_points.clear();
    const bool custom = cboPackage->currentIndex() <= 0;
    txtEsl->setEnabled(custom);
    txtEpc->setEnabled(custom);
    const std::optional<PartModel> model = readModel(messages);
    if (model && !custom) {
        // Writing to these fields emits textChanged, which is connected to this very method;
        // without the blockers it would call itself.
        const QSignalBlocker a(txtEsl), b(txtEpc);
        // Turns the figure into the form a user would type: a text such as "0.8 nH" loses its
        // space and its last letter and becomes "0.8n". The values stay in the fields when the
        // user goes back to the typed part, as a starting point.
        txtEsl->setText(figureText(model->parasitics.eslH, FigureUnit::Henry).remove(u' ').chopped(1));
        txtEpc->setText(figureText(model->parasitics.epcF, FigureUnit::Farad).remove(u' ').chopped(1));
    }

    const PadTexts texts = m_main.padTexts();
    txtSource->setPlaceholderText(texts.zin);
    txtLoad->setPlaceholderText(texts.zout);
    const PadReading reading = m_main.pad();
    // A copy, so the source and load typed here change the sweep but not the main window's pad.
    std::optional<Pad> pad = reading.pad;
    if (!pad)
        messages << reading.reason;
    // Overrides the ends of the copied pad. With 75 typed as load and the source left empty, the
    // pad keeps its resistors and its own source and is swept into 75 ohms. Without a pad the
    // pointers are null and the fields are skipped.
    for (const auto &[edit, end, what] :
         {std::tuple{txtSource, pad ? &pad->ends.source : nullptr, tr("信号源Ｚが数値ではありません")},
          std::tuple{txtLoad, pad ? &pad->ends.load : nullptr, tr("負荷Ｚが数値ではありません")}}) {
        if (edit->text().trimmed().isEmpty() || !end)
            continue;
        if (const std::optional<double> ohms = ValOhm(edit->text()))
            *end = *ohms;
        else
            messages << what;
    }
    const std::optional<double> from = readSiValue(txtFrom->text(), QStringLiteral("Hz"));
    const std::optional<double> to = readSiValue(txtTo->text(), QStringLiteral("Hz"));
    bool countOk = false;
    // An empty text or one such as "2.5" clears countOk and ends in the message below.
    const int count = txtPoints->text().trimmed().toInt(&countOk);
    std::optional<std::vector<double>> frequencies;
    if (!from || !to || !countOk) {
        messages << tr("周波数の範囲と点数を確認して下さい。");
    } else if (const auto list = sweepFrequencies(*from, *to, count, true)) {
        frequencies = *list.value;
    } else {
        // `list` is still in scope in this branch, so the reason the range or count was refused
        // can be shown.
        messages << list.reason;
    }

    std::vector<FrequencyPlot::Point> shown;
    QString summary;
    // The test of `messages` matters even with all three inputs present: an unreadable source or
    // load leaves the pad's own end in place, and the sweep would run with an impedance other than
    // the one in the field.
    if (pad && model && frequencies && messages.isEmpty()) {
        const auto sweep = padSweep(*pad, model->parasitics, *frequencies);
        if (sweep) {
            m_points = *sweep.value;
            m_pad = *pad;
            m_model = *model;
            for (const FrequencyPoint &point : m_points) {
                const PointFigures f = pointFigures(point, pad->ends.source, pad->ends.load);
                shown.push_back({f.hertz, f.s21Db, f.returnLossInDb, f.returnLossOutDb});
            }
            // The summary line describes the last point of the sweep only; the plot has the rest.
            const PointFigures last = pointFigures(m_points.back(), pad->ends.source, pad->ends.load);
            // A figure without a value is shown as infinity, as for the return loss of an end that
            // reflects nothing.
            const auto db = [](const std::optional<double> &v) {
                return v ? figureText(*v, FigureUnit::Decibel) : QStringLiteral("∞ dB");
            };
            summary = tr("%1 で |S21| %2、リターンロス 入力 %3 / 出力 %4、VSWR %5 / %6")
                          .arg(figureText(last.hertz, FigureUnit::Hertz), db(last.s21Db), db(last.returnLossInDb),
                               db(last.returnLossOutDb),
                               last.vswrIn ? figureText(*last.vswrIn, FigureUnit::Plain) : QStringLiteral("∞"),
                               last.vswrOut ? figureText(*last.vswrOut, FigureUnit::Plain) : QStringLiteral("∞"));
        } else {
            messages << sweep.reason;
        }
    }
    // After a failure both are empty, so old curves do not stay beside a new message.
    plot->setPoints(std::move(shown));
    lblSummary->setText(summary);
    btnTouchstone->setEnabled(!m_points.empty());
    btnCsv->setEnabled(!m_points.empty());
    // Added after the sweep on purpose: a message about the package table is shown but does not
    // stop the sweep.
    if (!m_table.messages().isEmpty())
        messages << m_table.messages();
    lblMsg->setText(messages.join(u'\n'));
}

// `error` must point to a string; it is written only on failure.
bool frmSweep::exportTo(const QString &path, ExportKind kind, QString *error) const
{
    if (m_points.empty()) {
        *error = tr("書き出す周波数特性がありません");
        return false;
    }
    // The ends the sweep was made with, including any typed over the main window's.
    const double r1 = m_pad.ends.source;
    const double r2 = m_pad.ends.load;
    QByteArray bytes;
    if (kind == ExportKind::Touchstone) {
        const QString model = QStringLiteral("ESL %1, EPC %2")
                                  .arg(figureText(m_model.parasitics.eslH, FigureUnit::Henry),
                                       figureText(m_model.parasitics.epcF, FigureUnit::Farad));
        // The arguments go to one arg() call, which replaces the markers in a single pass, so a
        // "%1" inside a package name stays as it is.
        bytes = touchstoneFile(m_points, r1, r2,
                               {QStringLiteral("Ohmix %1 pad").arg(typeName(m_pad.type)),
                                QStringLiteral("each part (R + jwL) || C, %1%2")
                                    .arg(model, m_model.package.isEmpty()
                                                    ? QString()
                                                    : QStringLiteral(" (package %1, typical)").arg(m_model.package))});
    } else {
        bytes = sweepCsv(m_points, r1, r2).toUtf8();
    }
    QString why;
    if (!replaceFile(path, bytes, &why)) {
        *error = tr("書き出せませんでした: %1 (%2)").arg(QDir::toNativeSeparators(path), why);
        return false;
    }
    return true;
}

void frmSweep::exportWithDialog(ExportKind kind)
{
    const bool touchstone = kind == ExportKind::Touchstone;
    const QString suggested =
        QDir(m_main.reportFolder()).filePath(touchstone ? QStringLiteral("pad.s2p") : QStringLiteral("pad.csv"));
    const QString path = QFileDialog::getSaveFileName(this, tr("周波数特性の書き出し"), suggested,
                                                      touchstone ? tr("Touchstone (*.s2p)") : tr("CSV (*.csv)"));
    // An empty path means the dialog was cancelled, which is no error.
    if (path.isEmpty())
        return;
    QString error;
    if (!exportTo(path, kind, &error)) {
        const std::unique_ptr<QMessageBox> box =
            programBox(this, QMessageBox::Critical, QString::fromUtf16(kErrorTitle), error);
        box->addButton(tr("OK"), QMessageBox::AcceptRole);
        runBox(*box);
        return;
    }
    // Stays until the next refresh() rewrites the message line.
    lblMsg->setText(tr("%1 に書き出しました").arg(QDir::toNativeSeparators(path)));
}
