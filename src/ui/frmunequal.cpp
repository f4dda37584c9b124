// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "ui/frmunequal.h"

#include "network/unequal.h"
#include "text/figuretext.h"
#include "ui/topologypictures.h"
#include "value/valuetext.h"

#include <QButtonGroup>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {

// Designs a matched pad between two typed impedances and hands it to the main window. The fields,
// the type buttons and a change of the main window's form all lead to redesign(), which drops the
// old result and sets m_form, m_type and, on success, m_design. An empty m_design means there is
// no valid design; updateApply() and applyToMain() both test it. m_mainLocked follows the main
// window's input lock and decides, together with m_design, whether the apply button is enabled.
constexpr const char *kTitle = QT_TRANSLATE_NOOP("frmUnequal", "異なるインピーダンスの設計");
constexpr const char *kZin = QT_TRANSLATE_NOOP("frmUnequal", "入力Ｚ(Ω)");
constexpr const char *kZout = QT_TRANSLATE_NOOP("frmUnequal", "出力Ｚ(Ω)");
constexpr const char *kLoss = QT_TRANSLATE_NOOP("frmUnequal", "減衰(dB)");
constexpr const char16_t *kTypeFrame = u"ATT-TYPE";
constexpr const char *kPi = QT_TRANSLATE_NOOP("frmUnequal", "π型");
constexpr const char *kT = QT_TRANSLATE_NOOP("frmUnequal", "Ｔ型");
constexpr const char *kMinimumL = QT_TRANSLATE_NOOP("frmUnequal", "Ｌ型(最小損失)");
// The same designs in the balanced form: O, H and U.
constexpr const char *kO = QT_TRANSLATE_NOOP("frmUnequal", "Ｏ型");
constexpr const char *kH = QT_TRANSLATE_NOOP("frmUnequal", "Ｈ型");
constexpr const char *kMinimumU = QT_TRANSLATE_NOOP("frmUnequal", "Ｕ型(最小損失)");
constexpr const char *kMinimum = QT_TRANSLATE_NOOP("frmUnequal", "最小減衰");
constexpr const char *kResult = QT_TRANSLATE_NOOP("frmUnequal", "設計値");
constexpr const char *kApply = QT_TRANSLATE_NOOP("frmUnequal", "計算欄に設定(&S)");
constexpr const char *kClose = QT_TRANSLATE_NOOP("frmUnequal", "閉じる");
// Between unequal impedances a voltage ratio says little; the loss is the
// matched pad's power ratio, as the field's calculators give it.
constexpr const char *kConvention =
    QT_TRANSLATE_NOOP("frmUnequal", "減衰は整合時の電力比 10·log10(入力電力/負荷電力) です。");
constexpr const char *kBadImpedance = QT_TRANSLATE_NOOP("frmUnequal", "インピーダンスが数値ではありません。");
constexpr const char *kBadLoss = QT_TRANSLATE_NOOP("frmUnequal", "減衰が数値ではありません。");
constexpr const char *kTurned =
    QT_TRANSLATE_NOOP("frmUnequal", "向きを逆にしたＬ型: R2 を入力側 (%1) に並列、R1 を出力側 (%2) へ直列に入れます");

// The order is shared with the radio buttons and with both caption arrays in redesign(): 0 is Pi
// or O, 1 is T or H, 2 is L or U. A change here must be made there too.
constexpr std::array<AttType, 3> kTypes{AttType::Pi, AttType::T, AttType::L};

} // namespace

// The impedances are copied from the main window once, as start values; later edits there do not
// reach these fields. Signals are connected after the widgets are built, and one redesign() at the
// end fills in the results.
frmUnequal::frmUnequal(MainWindowLink &main) : QDialog(main.mainWidget()), m_main(main)
{
    setObjectName(QStringLiteral("frmUnequal"));
    setWindowTitle(tr(kTitle));
    setModal(false);

    const PadTexts z = main.padTexts();
    txtZin = new QLineEdit(z.zin, this);
    txtZin->setObjectName(QStringLiteral("txtDesignZin"));
    txtZout = new QLineEdit(z.zout, this);
    txtZout->setObjectName(QStringLiteral("txtDesignZout"));
    txtLoss = new QLineEdit(QStringLiteral("10"), this);
    txtLoss->setObjectName(QStringLiteral("txtLoss"));
    auto *inputs = new QFormLayout;
    inputs->addRow(tr(kZin), txtZin);
    inputs->addRow(tr(kZout), txtZout);
    inputs->addRow(tr(kLoss), txtLoss);

    auto *typeFrame = new QGroupBox(QString::fromUtf16(kTypeFrame), this);
    auto *typeLayout = new QVBoxLayout(typeFrame);
    auto *group = new QButtonGroup(this);
    for (std::size_t i = 0; i < optType.size(); ++i) {
        optType[i] = new QRadioButton(typeFrame);
        optType[i]->setObjectName(QStringLiteral("optDesign(%1)").arg(i));
        group->addButton(optType[i], int(i));
        typeLayout->addWidget(optType[i]);
    }
    // Checked before idToggled is connected, so it does not start a design while the result labels
    // are still missing.
    optType[0]->setChecked(true);

    auto *top = new QHBoxLayout;
    top->addLayout(inputs, 1);
    top->addWidget(typeFrame);

    auto *resultFrame = new QGroupBox(tr(kResult), this);
    auto *results = new QGridLayout(resultFrame);
    results->addWidget(new QLabel(tr(kMinimum), resultFrame), 0, 0);
    lblMinimum = new QLabel(resultFrame);
    lblMinimum->setObjectName(QStringLiteral("lblMinimum"));
    results->addWidget(lblMinimum, 0, 1);
    for (std::size_t i = 0; i < lblR.size(); ++i) {
        auto *name = new QLabel(QStringLiteral("R%1").arg(i + 1), resultFrame);
        // redesign() finds these labels again by this object name, so the two patterns must stay
        // the same.
        name->setObjectName(QStringLiteral("lblName%1").arg(i + 1));
        results->addWidget(name, int(i) + 1, 0);
        lblR[i] = new QLabel(resultFrame);
        lblR[i]->setObjectName(QStringLiteral("lblR%1").arg(i + 1));
        lblR[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        results->addWidget(lblR[i], int(i) + 1, 1);
    }
    results->setColumnStretch(1, 1);

    auto *convention = new QLabel(tr(kConvention), this);
    convention->setObjectName(QStringLiteral("lblConvention"));
    convention->setWordWrap(true);

    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    lblMsg->setWordWrap(true);
    // Room for two lines is kept even when the message is empty, so a short message coming or
    // going does not shift the layout.
    lblMsg->setMinimumHeight(fontMetrics().lineSpacing() * 2);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    btnApply = new QPushButton(tr(kApply), this);
    btnApply->setObjectName(QStringLiteral("btnApply"));
    // In a dialog, Enter in a field presses an auto-default button; with this off for both
    // buttons, finishing a number neither applies the design nor closes the window.
    btnApply->setAutoDefault(false);
    auto *btnClose = new QPushButton(tr(kClose), this);
    btnClose->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnApply);
    buttons->addWidget(btnClose);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(convention);
    layout->addWidget(resultFrame);
    layout->addWidget(lblMsg);
    layout->addLayout(buttons);

    for (QLineEdit *field : {txtZin, txtZout, txtLoss})
        connect(field, &QLineEdit::textChanged, this, &frmUnequal::redesign);
    // A change of choice toggles two buttons, the old one off and the new one on. Acting on the
    // "on" alone gives one redesign instead of two.
    connect(group, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            redesign();
    });
    connect(btnApply, &QPushButton::clicked, this, &frmUnequal::applyToMain);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::close);
    connect(&main, &MainWindowLink::inputLockChanged, this, [this](bool locked) {
        m_mainLocked = locked;
        updateApply();
    });
    // The main window's balanced box gives the form: a design of the other
    // form is made again, and named, as soon as the box changes.
    connect(&main, &MainWindowLink::padChanged, this, [this] {
        // padChanged can come without a change of form; comparing with the form last designed for
        // avoids needless work.
        if (m_main.padTexts().form != m_form)
            redesign();
    });
    // The signal reports later changes only, so the present lock is read here, before redesign()
    // sets the button from it.
    m_mainLocked = main.inputsLocked();
    redesign();
}

// The resistor texts as shown, R1 first; empty if the last redesign() failed.
QStringList frmUnequal::design() const
{
    return m_design;
}

// The AttType as an int. It follows the radio buttons even when the design itself fails, so it
// does not prove that there is one.
int frmUnequal::designType() const
{
    return m_type;
}

// Returns false, with no details opened, when there is no design or the main window does not take
// it. The impedances are passed on as the texts in the fields, and m_form goes along because the
// resistor texts were made for that form.
bool frmUnequal::applyToMain()
{
    if (m_design.isEmpty())
        return false;
    if (!m_main.applyPad({m_type, {txtZin->text(), txtZout->text()}, m_design, std::nullopt, m_form},
                         MainWindowLink::ApplyMode::Design))
        return false;
    // The main window terminates both ends in its Z-input; the details show
    // the design between the ends it was made for.
    MainWindowLink::DetailConditions ends;
    ends.source = txtZin->text();
    ends.load = txtZout->text();
    m_main.showDetails(ends);
    return true;
}

// Called at every exit of redesign() and on each change of the lock, since either can change the
// answer.
void frmUnequal::updateApply()
{
    btnApply->setEnabled(!m_design.isEmpty() && !m_mainLocked);
}

// Clears the previous result before reading anything, so each early return leaves an empty
// m_design and, through updateApply(), a disabled button. m_design is filled only after all checks
// have passed.
void frmUnequal::redesign()
{
    m_form = m_main.padTexts().form;
    const bool balanced = m_form == PadForm::Balanced;
    const std::array<const char *, 3> captions =
        balanced ? std::array{kO, kH, kMinimumU} : std::array{kPi, kT, kMinimumL};
    for (std::size_t i = 0; i < optType.size(); ++i)
        optType[i]->setText(tr(captions[i]));
    m_design.clear();
    lblMinimum->clear();
    lblMsg->clear();
    for (QLabel *label : lblR)
        label->clear();
    std::size_t choice = 0;
    // The last button is not tested: if neither of the first two is checked, `choice` stops at 2,
    // which keeps it a valid index.
    while (choice + 1 < optType.size() && !optType[choice]->isChecked())
        ++choice;
    const AttType type = kTypes[choice];
    m_type = int(type);
    txtLoss->setEnabled(type != AttType::L); // the L has the minimum loss only

    const std::optional<double> zin = ValOhm(txtZin->text());
    const std::optional<double> zout = ValOhm(txtZout->text());
    if (!zin || !zout) {
        lblMsg->setText(tr(kBadImpedance));
        updateApply();
        return;
    }
    // Shown before the design is tried, so the limit stays visible when the loss is unreadable or
    // the design is refused. For 75 and 50 ohms it is about 5.72 dB.
    lblMinimum->setText(figureText(minimumLossDb(*zin, *zout), FigureUnit::Decibel));

    FigureResult<Pad> pad;
    // The loss field is not read for the L, so a bad text left in it does not block this type.
    if (type == AttType::L) {
        pad = designMinimumLossL(*zin, *zout);
    } else {
        const std::optional<double> loss = ParseNumber(txtLoss->text());
        if (!loss) {
            lblMsg->setText(tr(kBadLoss));
            updateApply();
            return;
        }
        pad = designUnequal(type, *zin, *zout, *loss);
    }
    if (!pad) {
        lblMsg->setText(pad.reason);
        updateApply();
        return;
    }
    // With the main window's balanced box ticked: the balanced form, each
    // split position at each line's part.
    const Pad designed = padInForm(*pad, m_form);
    // Runs over all positions, not only those in use: going from a Pi with three resistors to an L
    // with two must set the third name back to a plain "R3".
    for (int i = 0; i < kMaxPositions; ++i) {
        if (auto *name = findChild<QLabel *>(QStringLiteral("lblName%1").arg(i + 1)))
            name->setText(i < topology(type).resistorCount ? positionName(type, m_form, i)
                                                           : QStringLiteral("R%1").arg(i + 1));
    }
    // Six digits, far finer than any resistor's tolerance, and read back by
    // the main window's fields as they are shown here.
    QStringList texts;
    for (int i = 0; i < topology(type).resistorCount; ++i)
        texts << figureText(designed.r[std::size_t(i)].value(), FigureUnit::Ohm);
    // The labels and applyToMain() use the same texts, so what is handed over is exactly what is
    // shown, rounding included.
    m_design = texts;
    for (qsizetype i = 0; i < texts.size(); ++i)
        lblR[std::size_t(i)]->setText(texts[i]);
    // From the lower impedance up, the L is drawn the other way round.
    if (type == AttType::L && minimumLossLTurned(*zin, *zout))
        lblMsg->setText(tr(kTurned).arg(figureText(*zin, FigureUnit::Ohm), figureText(*zout, FigureUnit::Ohm)));
    updateApply();
}
