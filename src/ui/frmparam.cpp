// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "frmparam.h"

#include "form.h"
#include "uihelpers.h"

#include "network/designinput.h"
#include "network/network.h"
#include "settings/inifile.h"
#include "settings/keytable.h"
#include "settings/settingsstore.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <optional>

namespace {

constexpr const char *kCaption = QT_TRANSLATE_NOOP("frmParam", "初期パラメータ入力");
constexpr const char *kTypeMessage = QT_TRANSLATE_NOOP("frmParam", "アッテネータの種類を１つ選択して下さい");
constexpr const char *kSaveFailedMessage = QT_TRANSLATE_NOOP("frmParam", "設定ファイルに保存できませんでした。");
constexpr const char16_t *kDefaultImpedance = u"16";
constexpr const char16_t *kDefaultGain = u"-6";
constexpr const char16_t *kFontFamily = u"IPAexGothic";
constexpr int kFontPoints = 9;

constexpr int kClientWidth = 2910;
constexpr int kClientHeight = 2415;

using enum ControlKind;

// Created in tab order.
constexpr FormControl kControls[] = {
    {"Label5", Label, nullptr, u"Z-input", {360, 120, 975, 255}},
    {"txtZin", Text, nullptr, kDefaultImpedance, {240, 360, 975, 270}},
    {"Label6", Label, nullptr, u"Z-output", {360, 720, 975, 255}},
    {"txtZout", Text, nullptr, kDefaultImpedance, {240, 960, 975, 270}},
    {"Label9(2)", Label, nullptr, OHMIX_TR16("frmParam", "ゲイン(dB)"), {240, 1440, 1095, 255}},
    {"txtGain", Text, nullptr, kDefaultGain, {240, 1680, 975, 270}},
    {"fraTypeSelect", Frame, nullptr, u"ATT-TYPE", {1440, 120, 1215, 1335}},
    {"optType(0)", Option, "fraTypeSelect", kTypeCaptions[0], {240, 240, 855, 255}},
    {"optType(1)", Option, "fraTypeSelect", kTypeCaptions[1], {240, 480, 855, 255}},
    {"optType(2)", Option, "fraTypeSelect", kTypeCaptions[2], {240, 720, 855, 255}},
    {"optType(3)", Option, "fraTypeSelect", kTypeCaptions[3], {240, 960, 855, 255}},
    {"OKButton", Button, nullptr, u"OK", {1440, 1560, 1215, 375}},
    {"chkInitWindow", Check, nullptr, OHMIX_TR16("frmParam", "起動時この画面を出す"), {240, 2160, 2535, 255}},
};

} // namespace

frmParam::frmParam(MainWindowLink &main)
    : QDialog(main.mainWidget(), Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_main(main)
{
    setObjectName(QStringLiteral("frmParam"));
    setWindowTitle(tr(kCaption));
    setFont(QFont(QString::fromUtf16(kFontFamily), kFontPoints));
    setFixedSize(twipsToPixels(*this, kClientWidth), twipsToPixels(*this, kClientHeight));
    buildForm(*this, kControls, "frmParam");
    txtZin = formControl<QLineEdit>(*this, "txtZin");
    txtZout = formControl<QLineEdit>(*this, "txtZout");
    txtGain = formControl<QLineEdit>(*this, "txtGain");
    optType = formControls<QRadioButton, 4>(*this, "optType");
    OKButton = formControl<QPushButton>(*this, "OKButton");
    chkInitWindow = formControl<QCheckBox>(*this, "chkInitWindow");

    // The selection the dialog is built with is no click: the main window
    // hears of a topology only from the loading below and from the user.
    optType[0]->setChecked(true);
    for (int i = 0; i < 4; ++i) {
        connect(optType[i], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked)
                optTypeClicked(i);
        });
    }

    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { okClicked(); });
    twoStatesOnceClicked(chkInitWindow);

    // Every copy from the input impedance, typed or assigned.
    connect(txtZin, &QLineEdit::textChanged, this, [this](const QString &text) { txtZout->setText(text); });

    connect(&m_main, &MainWindowLink::firstRequested, this, &frmParam::returnFromMain);

    load();
}

frmParam::~frmParam() = default;

void frmParam::load()
{
    m_iniPath = m_main.iniPath();
    const SettingsStore &settings = m_main.settings();
    const auto settingOf = [&settings](Setting key) { return settings.value(key); };

    txtZin->setText(settingOf(Setting::ZIN));
    if (!txtZin->text().isEmpty()) {
        // A file with ZIN but no ZOUT would leave the output field empty,
        // which OK could never accept: the default stands in for it.
        const QString zout = settingOf(Setting::ZOUT);
        txtZout->setText(zout.isEmpty() ? QString::fromUtf16(kDefaultImpedance) : zout);
    } else {
        txtZin->setText(QString::fromUtf16(kDefaultImpedance));
        txtZout->setText(QString::fromUtf16(kDefaultImpedance));
    }

    const QString gain = settingOf(Setting::GAIN);
    txtGain->setText(gain.isEmpty() ? QString::fromUtf16(kDefaultGain) : gain);

    // Selecting the stored option always reaches the main window, even when
    // it is the one already selected; a hand-edited TYPE that names no
    // topology gives the L pad.
    selectOption(optType, leadingInteger(settingOf(Setting::TYPE)));

    m_firstActivate = true;

    // A value no version of the program writes opens this dialog first at
    // start-up, so the box says so.
    setCheckValue(chkInitWindow, leadingInteger(settingOf(Setting::FIRSTWIN)), Qt::Checked);
}

void frmParam::optTypeClicked(int index)
{
    m_main.selectType(index);
}

bool frmParam::okClicked()
{
    const auto fail = [this](const QString &message) {
        runBox(*programBox(this, QMessageBox::Critical, QString::fromUtf16(kErrorTitle), message, QMessageBox::Ok));
        return false;
    };

    if (const auto failure = checkDesignInput(txtZin->text(), txtZout->text(), txtGain->text()))
        return fail(failure->message);
    int type = -1;
    for (int i = 0; i < 4; ++i) {
        if (optType[i]->isChecked())
            type = i;
    }
    if (type < 0)
        return fail(tr(kTypeMessage));
    // The design is pure, so it runs before anything is changed: a gain a
    // hair below 0 passes the range check yet leaves a divisor of 0.
    // In the main window's form: with its balanced box ticked its fields
    // hold each line's part, so the design is of the balanced pad.
    const PadForm form = m_main.padTexts().form;
    const std::optional<QStringList> design = designPad(AttType(type), form, txtZin->text(), txtGain->text());
    if (!design)
        return fail(translatedText("Design", kDesignGainMessage));

    m_main.applyPad({type, {txtZin->text(), txtZout->text()}, *design, std::nullopt, form},
                    MainWindowLink::ApplyMode::Dialog);
    saveDialogKeys();
    showMain();
    return true;
}

bool frmParam::saveDialogKeys()
{
    const QString section = QString::fromLatin1(kSettingSection);
    const IniWriteResult result = m_main.settings().put(
        section,
        {{QString::fromLatin1(settingKey(Setting::GAIN).key), txtGain->text()},
         {QString::fromLatin1(settingKey(Setting::FIRSTWIN).key), QString::number(checkValue(chkInitWindow))}});
    if (result)
        return true;
    // The design has been carried over already; only remembering it failed,
    // so the user is told and the hand-over goes on.
    runBox(*programBox(this, QMessageBox::Warning, QString::fromUtf16(kErrorTitle),
                       tr(kSaveFailedMessage) + u'\n' + QDir::toNativeSeparators(m_iniPath) + u'\n' +
                           writeFailureReason(result.reason, m_iniPath),
                       QMessageBox::Ok));
    return false;
}

void frmParam::showMain()
{
    if (QWidget *main = m_main.mainWidget())
        main->show();
    m_main.setInputsLocked(false);
    setTopMost(false);
    hide();
}

void frmParam::returnFromMain()
{
    const PadTexts typed = m_main.padTexts();
    txtZin->setText(typed.zin);
    txtZout->setText(typed.zout);
    m_main.setInputsLocked(true);
    show();
    setTopMost(true);
    if (QWidget *main = m_main.mainWidget())
        main->hide();
    activateWindow();
    raise();
}

void frmParam::unload()
{
    m_unloading = true;
    close();
}

bool frmParam::isTopMost() const
{
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void frmParam::setTopMost(bool on)
{
    // Only the stacking state: a dialog that OK has hidden must stay hidden
    // when its first activation arrives late, so showing is the callers'.
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, on);
    if (flags == windowFlags())
        return;
    if (QWindow *handle = windowHandle()) {
        // Changing the widget's flags would re-create the native window
        // (hidden, then shown again); the platform window can change its
        // stacking state in place.
        overrideWindowFlags(flags);
        handle->setFlags(flags);
    } else {
        const bool visible = isVisible();
        setWindowFlags(flags);
        if (visible)
            show();
    }
}

void frmParam::centreOnOwner()
{
    QScreen *screen = this->screen();
    QRect owner = screen ? screen->availableGeometry() : QRect();
    // An owner never shown and never placed has no meaningful place yet.
    const QWidget *main = m_main.mainWidget();
    if (main && (main->isVisible() || main->testAttribute(Qt::WA_Moved)))
        owner = main->frameGeometry();
    if (owner.isEmpty())
        return;
    // The frame is known once the window exists; before, the client area
    // stands in for it.
    QRect frame = frameGeometry();
    frame.moveCenter(owner.center());
    if (screen) {
        const QRect avail = screen->availableGeometry();
        frame.moveLeft(
            qBound(avail.left(), frame.left(), qMax(avail.left(), avail.x() + avail.width() - frame.width())));
        frame.moveTop(qBound(avail.top(), frame.top(), qMax(avail.top(), avail.y() + avail.height() - frame.height())));
    }
    move(frame.topLeft());
}

void frmParam::showEvent(QShowEvent *event)
{
    if (!m_placed) {
        centreOnOwner();
        m_placed = true;
    }
    QDialog::showEvent(event);
}

void frmParam::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_firstActivate && isVisible()) {
        m_firstActivate = false;
        setTopMost(true);
    }
    // A window manager may offer to minimise the dialog even though it asks
    // for no such button; with the main window hidden that would leave no
    // window and no task-bar entry to come back by.
    if (event->type() == QEvent::WindowStateChange && isMinimized() && !mainVisible())
        QTimer::singleShot(0, this, [this] {
            if (isMinimized() && !mainVisible()) {
                showNormal();
                activateWindow();
                raise();
            }
        });
    QDialog::changeEvent(event);
}

void frmParam::closeEvent(QCloseEvent *event)
{
    if (m_unloading)
        event->accept();
    else
        event->ignore();
}

void frmParam::reject() {}

bool frmParam::mainVisible() const
{
    const QWidget *main = m_main.mainWidget();
    return main && main->isVisible();
}
