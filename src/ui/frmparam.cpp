#include "frmparam.h"

#include "failuretext.h"
#include "fieldtext.h"

#include "frmmain.h"
#include "network/network.h"
#include "settings/inifile.h"
#include "settings/keytable.h"
#include "value/valuetext.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <optional>

namespace {

constexpr const char16_t *kCaption = u"初期パラメータ入力";
constexpr const char16_t *kZinMessage = u"基本入力Ｚ値は 1～100M までの値を入力して下さい";
constexpr const char16_t *kZoutMessage = u"基本出力Ｚ値は 1～100M までの値を入力して下さい";
constexpr const char16_t *kGainMessage = u"初期ゲインは 0未満-120以上 の値を入力して下さい";
constexpr const char16_t *kTypeMessage = u"アッテネータの種類を１つ選択して下さい";
constexpr const char16_t *kSaveFailedMessage = u"設定ファイルに保存できませんでした。";
constexpr const char16_t *kDefaultImpedance = u"16";
constexpr const char16_t *kDefaultGain = u"-6";
constexpr const char16_t *kFontFamily = u"IPAexGothic";
constexpr int kFontPoints = 9;

constexpr double kMinImpedance = 1.0;
constexpr double kMaxImpedance = 100000000.0;
constexpr double kMinGain = -120.0;

// Places in twips (1/1440 inch): left, top, width, height.
struct TwipRect
{
    int left, top, width, height;
};

constexpr int kClientWidth = 2910;
constexpr int kClientHeight = 2415;
constexpr TwipRect kLabel5{360, 120, 975, 255};
constexpr TwipRect kTxtZin{240, 360, 975, 270};
constexpr TwipRect kLabel6{360, 720, 975, 255};
constexpr TwipRect kTxtZout{240, 960, 975, 270};
constexpr TwipRect kLabel9_2{240, 1440, 1095, 255};
constexpr TwipRect kTxtGain{240, 1680, 975, 270};
constexpr TwipRect kFraTypeSelect{1440, 120, 1215, 1335};
constexpr int kOptLeft = 240, kOptTop = 240, kOptPitch = 240, kOptWidth = 855, kOptHeight = 255;
constexpr TwipRect kOKButton{1440, 1560, 1215, 375};
constexpr TwipRect kChkInitWindow{240, 2160, 2535, 255};

constexpr std::array<const char16_t *, 4> kTypeCaptions{u"Ｌ型", u"π型", u"Ｔ型", u"BT型"};

// 15 twips per pixel at 96 dots per inch; other resolutions scale with it.
int twipsToPixels(int twips, double dpi)
{
    return qRound(twips * dpi / 1440.0);
}

QString settingOf(const char *key, const QString &iniPath)
{
    return GetIniString(QString::fromLatin1(kSettingSection), QString::fromLatin1(key), iniPath);
}

bool impedanceInRange(const QString &text)
{
    // A text that cannot be read as a resistance is as unusable as one out
    // of range, so it gets the same message.
    const std::optional<double> ohms = ValOhm(text);
    return ohms && *ohms >= kMinImpedance && *ohms <= kMaxImpedance;
}

// The check box's value as the settings file stores it: 0 clear, 1 ticked,
// 2 greyed.
int checkValue(Qt::CheckState state)
{
    switch (state) {
    case Qt::Unchecked:
        return 0;
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        break;
    }
    return 2;
}

// Some desktops put a picture on a box's standard buttons; the boxes of the
// main window carry plain buttons, and so do these.
void plainOkButton(QMessageBox &box)
{
    if (QAbstractButton *ok = box.button(QMessageBox::Ok))
        ok->setIcon(QIcon());
}

} // namespace

frmParam::frmParam(frmMain *main)
    : QDialog(main, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_main(main)
{
    setObjectName(QStringLiteral("frmParam"));
    setWindowTitle(QString::fromUtf16(kCaption));
    setFont(QFont(QString::fromUtf16(kFontFamily), kFontPoints));

    const double dpi = screen() ? screen()->logicalDotsPerInchX() : 96.0;
    const auto place = [dpi](QWidget *w, const TwipRect &r) {
        w->setGeometry(twipsToPixels(r.left, dpi), twipsToPixels(r.top, dpi), twipsToPixels(r.width, dpi),
                       twipsToPixels(r.height, dpi));
    };
    setFixedSize(twipsToPixels(kClientWidth, dpi), twipsToPixels(kClientHeight, dpi));

    const auto makeLabel = [this, &place](const char *name, const QString &text, const TwipRect &r) {
        auto *label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(name));
        place(label, r);
        return label;
    };
    const auto makeText = [this, &place](const char *name, const QString &text, const TwipRect &r) {
        auto *edit = new QLineEdit(text, this);
        edit->setObjectName(QString::fromLatin1(name));
        place(edit, r);
        return edit;
    };

    // Created in tab order.
    Label5 = makeLabel("Label5", QStringLiteral("Z-input"), kLabel5);
    txtZin = makeText("txtZin", QString::fromUtf16(kDefaultImpedance), kTxtZin);
    Label6 = makeLabel("Label6", QStringLiteral("Z-output"), kLabel6);
    txtZout = makeText("txtZout", QString::fromUtf16(kDefaultImpedance), kTxtZout);
    Label9_2 = makeLabel("Label9(2)", QStringLiteral(u"ゲイン(dB)"), kLabel9_2);
    txtGain = makeText("txtGain", QString::fromUtf16(kDefaultGain), kTxtGain);

    fraTypeSelect = new QGroupBox(QStringLiteral("ATT-TYPE"), this);
    fraTypeSelect->setObjectName(QStringLiteral("fraTypeSelect"));
    place(fraTypeSelect, kFraTypeSelect);
    for (int i = 0; i < 4; ++i) {
        auto *opt = new QRadioButton(QString::fromUtf16(kTypeCaptions[i]), fraTypeSelect);
        opt->setObjectName(QStringLiteral("optType(%1)").arg(i));
        place(opt, {kOptLeft, kOptTop + kOptPitch * i, kOptWidth, kOptHeight});
        optType[i] = opt;
    }
    // The selection the dialog is built with is no click: the main window
    // hears of a topology only from the loading below and from the user.
    optType[0]->setChecked(true);
    for (int i = 0; i < 4; ++i) {
        connect(optType[i], &QRadioButton::toggled, this, [this, i](bool checked) {
            if (checked)
                optTypeClicked(i);
        });
    }

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    place(OKButton, kOKButton);
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, [this] { okClicked(); });

    chkInitWindow = new QCheckBox(QStringLiteral(u"起動時この画面を出す"), this);
    chkInitWindow->setObjectName(QStringLiteral("chkInitWindow"));
    place(chkInitWindow, kChkInitWindow);
    // A greyed box (value 2, only from a hand-edited file) becomes an
    // ordinary two-state box as soon as the user changes it.
    connect(chkInitWindow, &QCheckBox::stateChanged, this, [this](int state) {
        if (state != Qt::PartiallyChecked)
            chkInitWindow->setTristate(false);
    });

    // Every copy from the input impedance, typed or assigned.
    connect(txtZin, &QLineEdit::textChanged, this, [this](const QString &text) { txtZout->setText(text); });

    connect(m_main, &frmMain::firstRequested, this, &frmParam::returnFromMain);

    load();
}

frmParam::~frmParam() = default;

void frmParam::load()
{
    m_iniPath = m_main->iniPath();

    txtZin->setText(settingOf("ZIN", m_iniPath));
    if (!txtZin->text().isEmpty()) {
        // A file with ZIN but no ZOUT would leave the output field empty,
        // which OK could never accept: the default stands in for it.
        const QString zout = settingOf("ZOUT", m_iniPath);
        txtZout->setText(zout.isEmpty() ? QString::fromUtf16(kDefaultImpedance) : zout);
    } else {
        txtZin->setText(QString::fromUtf16(kDefaultImpedance));
        txtZout->setText(QString::fromUtf16(kDefaultImpedance));
    }

    const QString gain = settingOf("GAIN", m_iniPath);
    txtGain->setText(gain.isEmpty() ? QString::fromUtf16(kDefaultGain) : gain);

    // Clear all options first, so that selecting the stored one always
    // reaches the main window, even when it is the one already selected.
    for (QRadioButton *opt : optType)
        opt->setAutoExclusive(false);
    for (QRadioButton *opt : optType)
        opt->setChecked(false);
    for (QRadioButton *opt : optType)
        opt->setAutoExclusive(true);
    int type = leadingInteger(settingOf("TYPE", m_iniPath));
    if (type < 0 || type > 3)
        type = 0; // hand-edited file: fall back to the L pad
    optType[type]->setChecked(true);

    m_firstActivate = true;

    switch (leadingInteger(settingOf("FIRSTWIN", m_iniPath))) {
    case 0:
        chkInitWindow->setCheckState(Qt::Unchecked);
        break;
    case 2:
        chkInitWindow->setCheckState(Qt::PartiallyChecked);
        break;
    default:
        // 1, or a value no version of the program writes: the start-up
        // shows this dialog first for it, so the box says so.
        chkInitWindow->setCheckState(Qt::Checked);
        break;
    }
}

void frmParam::optTypeClicked(int index)
{
    m_main->optType[index]->setChecked(true);
    m_main->chgType(index);
}

bool frmParam::okClicked()
{
    const auto fail = [this](const char16_t *message) {
        QMessageBox box(QMessageBox::Critical, QStringLiteral("ERROR"), QString::fromUtf16(message), QMessageBox::Ok,
                        this);
        box.setFont(font());
        plainOkButton(box);
        box.exec();
        return false;
    };

    if (!impedanceInRange(txtZin->text()))
        return fail(kZinMessage);
    if (!impedanceInRange(txtZout->text()))
        return fail(kZoutMessage);
    const double gain = LeadingNumber(txtGain->text());
    if (gain >= 0.0 || gain < kMinGain)
        return fail(kGainMessage);
    int type = -1;
    for (int i = 0; i < 4; ++i) {
        if (optType[i]->isChecked())
            type = i;
    }
    if (type < 0)
        return fail(kTypeMessage);
    // The design is pure, so it runs before anything is changed: a gain a
    // hair below 0 passes the range check yet leaves a divisor of 0.
    const std::optional<QStringList> design = designPad(AttType(type), txtZin->text(), txtGain->text());
    if (!design)
        return fail(kGainMessage);

    assignText(m_main->txtZin, txtZin->text());
    assignText(m_main->txtZout, txtZout->text());
    m_main->optType[type]->setChecked(true);
    m_main->chgType(type);

    const std::array<QLineEdit *, 4> resistors{m_main->txtR1, m_main->txtR2, m_main->txtR3, m_main->txtR4};
    for (qsizetype i = 0; i < design->size() && i < qsizetype(resistors.size()); ++i)
        assignText(resistors[i], design->at(i));

    saveDialogKeys();
    showMain();
    return true;
}

bool frmParam::saveDialogKeys()
{
    const QString section = QString::fromLatin1(kSettingSection);
    const IniWriteResult result =
        PutIniStrings(section,
                      {{QStringLiteral("GAIN"), txtGain->text()},
                       {QStringLiteral("FIRSTWIN"), QString::number(checkValue(chkInitWindow->checkState()))}},
                      m_iniPath);
    if (result)
        return true;
    // The design has been carried over already; only remembering it failed,
    // so the user is told and the hand-over goes on.
    QMessageBox box(QMessageBox::Warning, QStringLiteral("ERROR"),
                    QString::fromUtf16(kSaveFailedMessage) + u'\n' + QDir::toNativeSeparators(m_iniPath) + u'\n' +
                        writeFailureReason(result.reason, m_iniPath),
                    QMessageBox::Ok, this);
    box.setFont(font());
    plainOkButton(box);
    box.exec();
    return false;
}

void frmParam::showMain()
{
    m_main->show();
    m_main->UnlockInput();
    setTopMost(false);
    hide();
}

void frmParam::returnFromMain()
{
    txtZin->setText(m_main->txtZin->text());
    txtZout->setText(m_main->txtZout->text());
    m_main->LockInput();
    show();
    setTopMost(true);
    m_main->hide();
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
    if (m_main->isVisible() || m_main->testAttribute(Qt::WA_Moved))
        owner = m_main->frameGeometry();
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
    if (event->type() == QEvent::WindowStateChange && isMinimized() && !m_main->isVisible())
        QTimer::singleShot(0, this, [this] {
            if (isMinimized() && !m_main->isVisible()) {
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
