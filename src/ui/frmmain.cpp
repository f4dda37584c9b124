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

#include "ui/failuretext.h"
#include "ui/fieldtext.h"

#include "network/network.h"
#include "search/autocalc.h"
#include "search/searchjob.h"
#include "settings/inidocument.h"
#include "settings/keytable.h"
#include "ui/frmmainlayout.h"
#include "ui/topologypictures.h"
#include "version.h"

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
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QUrl>

#include <cstdio>
#include <initializer_list>
#include <span>

using frmMainLayout::TypeField;

namespace {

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

// Check values as the settings file stores them: 0 clear, 1 ticked, 2 greyed.
int checkValue(const QCheckBox *box)
{
    switch (box->checkState()) {
    case Qt::Checked:
        return 1;
    case Qt::PartiallyChecked:
        return 2;
    case Qt::Unchecked:
        break;
    }
    return 0;
}

// A value outside 0 to 2 names no state; it clears the box.
void setCheckValue(QCheckBox *box, int value)
{
    switch (value) {
    case 1:
        box->setCheckState(Qt::Checked);
        break;
    case 2:
        box->setTristate(true);
        box->setCheckState(Qt::PartiallyChecked);
        break;
    default:
        box->setCheckState(Qt::Unchecked);
        break;
    }
}

bool ticked(const QCheckBox *box)
{
    return box->checkState() == Qt::Checked;
}

// The index of the lowest-numbered selected option, 0 when none is.
int selectedOption(std::span<QRadioButton *const> options)
{
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (options[i]->isChecked())
            return int(i);
    }
    return 0;
}

// Clears every option, then selects option n, so that the selection always
// runs its click reaction, even when n was selected before. An n that names
// no option selects the first.
void selectOption(std::span<QRadioButton *const> options, int n)
{
    for (QRadioButton *option : options) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    if (n < 0 || n >= int(options.size()))
        n = 0;
    options[std::size_t(n)]->setChecked(true);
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

// The control that holds a settings key's value.
struct Binding
{
    QLineEdit *text = nullptr;
    QCheckBox *check = nullptr;
    QComboBox *combo = nullptr;
    std::span<QRadioButton *const> options;
};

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
    bool openFile(const QString &path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
    QDateTime now() const override { return QDateTime::currentDateTime(); }
    bool sessionEnding() const override { return m_window.m_endRequested; }

private:
    frmMain &m_window;
};

frmMain::frmMain(const QString &programFolder, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_host(std::make_unique<Host>(*this))
{
    setWindowTitle(QStringLiteral("インピーダンス計算"));
    buildControls();
    applyFonts();
    placeControls();
    const qreal scale = logicalDpiX() / 96.0;
    for (int i = 0; i < 4; ++i)
        m_imgList[std::size_t(i)] = topologyPicture(AttType(i), scale, font());
    connectReactions();
    optType[0]->setChecked(true); // applies L, the topology the window starts with

    // Loading.
    setWindowTitle(
        QStringLiteral("インピーダンス計算 ver%1.%2.%3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision) +
        QString::fromUtf16(kCreditText));
    m_programFolder = programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : programFolder;
    m_iniPath = QDir(m_programFolder).filePath(QString::fromLatin1(kIniFileName));

    QStringList problems;
    const QFileInfo iniInfo(m_iniPath);
    bool haveSettings = iniInfo.exists() || iniInfo.isSymLink();
    if (haveSettings) {
        // A FIFO, a device or a huge file in its place is not read, and so
        // never written over: the window starts with its initial values.
        QString why;
        if (!IniDocument::read(m_iniPath, &why)) {
            haveSettings = false;
            m_settingsUnreadable = true;
            problems << QStringLiteral("設定ファイルを読み込めませんでした: %1 (%2)").arg(m_iniPath, why);
        }
    } else {
        const IniWriteResult created = createSettings();
        haveSettings = created.ok;
        // Without the file every key would read as missing and empty the
        // fields: the window keeps its initial values then.
        if (!created)
            problems << QStringLiteral("設定ファイルを作成できませんでした: %1 (%2)").arg(m_iniPath, created.reason);
    }
    if (haveSettings)
        loadSetting();
    m_catalogue = loadCatalogue(m_iniPath, m_programFolder);
    fillSeriesList();
    if (!m_catalogue.unreadable.isEmpty())
        problems << QStringLiteral("抵抗種ファイルを読み込めませんでした: %1")
                        .arg(m_catalogue.unreadable.join(QStringLiteral(", ")));
    if (!problems.isEmpty())
        lblMsg->setText(problems.join(QLatin1Char('\n')));

    if (const QScreen *screen = this->screen())
        move(screen->availableGeometry().center() - rect().center());
}

frmMain::~frmMain() = default;

// ---- construction ----

void frmMain::buildControls()
{
    const auto label = [](QWidget *parent, const char *name, const QString &text) {
        auto *l = new QLabel(text, parent);
        l->setObjectName(QString::fromLatin1(name));
        return l;
    };
    const auto edit = [](QWidget *parent, const char *name, const QString &text) {
        auto *e = new QLineEdit(text, parent);
        e->setObjectName(QString::fromLatin1(name));
        return e;
    };
    const auto button = [](QWidget *parent, const char *name, const QString &text) {
        auto *b = new QPushButton(text, parent);
        b->setObjectName(QString::fromLatin1(name));
        b->setAutoDefault(false);
        return b;
    };
    const auto indexed = [](const char *name, int i) {
        return QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(i);
    };

    // Created from the bottom up: a later sibling covers an earlier one, so
    // the picture lies under everything and the labels under the fields.
    imgBase = label(this, "imgBase", QString());
    Label4 =
        label(this, "Label4", QStringLiteral("※水色の入力欄は共通項目のため　「計算時にコピー」　チェック時連動です"));
    Label4->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Label7 = label(this, "Label7", QString());
    Label7->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    Label7->setAutoFillBackground(true);
    {
        QPalette p = Label7->palette();
        p.setColor(QPalette::Window, p.color(QPalette::Base));
        Label7->setPalette(p);
    }
    Label5 = label(this, "Label5", QStringLiteral("Z-input"));
    Label6 = label(this, "Label6", QStringLiteral("Z-output"));
    Label1 = label(this, "Label1", QStringLiteral("入力Ｚ(Ω)"));
    lblZin = label(this, "lblZin", QString());
    Label2 = label(this, "Label2", QStringLiteral("出力Ｚ(Ω)"));
    lblZout = label(this, "lblZout", QString());
    Label3 = label(this, "Label3", QStringLiteral("減衰(dB)"));
    lbldB = label(this, "lbldB", QString());
    Label12 = label(this, "Label12", QStringLiteral("電圧比"));
    lblLevel = label(this, "lblLevel", QString());
    for (QLabel *caption : {Label1, Label2, Label3, Label12})
        caption->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblMsg = label(this, "lblMsg", QString());
    lblMsg->setWordWrap(true);
    lblMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    txtZin = edit(this, "txtZin", QStringLiteral("20K"));
    txtR1 = edit(this, "txtR1", QStringLiteral("100K"));
    txtR2 = edit(this, "txtR2", QStringLiteral("20K"));
    txtR3 = edit(this, "txtR3", QStringLiteral("20K"));
    txtR4 = edit(this, "txtR4", QStringLiteral("2K"));
    txtZout = edit(this, "txtZout", QStringLiteral("20K"));
    btnFirst = button(this, "btnFirst", QStringLiteral("初期入力に戻る"));

    fraTypeSelect = new QGroupBox(QStringLiteral("ATT-TYPE"), this);
    fraTypeSelect->setObjectName(QStringLiteral("fraTypeSelect"));
    // The frame reaches below the picture: painted as one surface, it does
    // not show the picture's lower edge across its options.
    fraTypeSelect->setAutoFillBackground(true);
    const char16_t *const typeCaptions[] = {u"Ｌ型", u"π型", u"Ｔ型", u"BT型"};
    for (int i = 0; i < 4; ++i) {
        optType[std::size_t(i)] = new QRadioButton(QString::fromUtf16(typeCaptions[i]), fraTypeSelect);
        optType[std::size_t(i)]->setObjectName(indexed("optType", i));
    }

    chkCopyZ = new QCheckBox(QStringLiteral("計算時にコピー"), this);
    chkCopyZ->setObjectName(QStringLiteral("chkCopyZ"));
    chkCopyZ->setToolTip(QStringLiteral("Ｚｉｎ→Ｚｏｕｔ，π型Ｒ２→Ｒ３,Ｔ型Ｒ１→Ｒ２,BT型Ｒ２→Ｒ３"));
    chkCopyZ->setCheckState(Qt::Checked);
    btnCalc = button(this, "btnCalc", QStringLiteral("計算"));
    btnClear = button(this, "btnClear", QStringLiteral("消去"));

    Frame1 = new QWidget(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    optStep[0] = new QRadioButton(QStringLiteral("定間隔"), Frame1);
    optStep[1] = new QRadioButton(QStringLiteral("dB直接指定"), Frame1);
    for (int i = 0; i < 2; ++i)
        optStep[std::size_t(i)]->setObjectName(indexed("optStep", i));
    optStep[0]->setChecked(true);

    fraAutoParam = new QGroupBox(QStringLiteral("定インピーダンスパラメータ自動算出"), this);
    fraAutoParam->setObjectName(QStringLiteral("fraAutoParam"));
    QGroupBox *const f = fraAutoParam;
    const char16_t *const label9Captions[] = {u"開始(dB)",      u"終了(dB)",       u"ステップ(dB)",
                                              u"dB許容誤差(%)", u"Z許容誤差(%)",   u"最小抵抗(Ω)",
                                              u"最大抵抗(Ω)",   u"使用抵抗種選択", u"使用抵抗種追加"};
    for (int i = 0; i < 9; ++i)
        Label9[std::size_t(i)] = label(f, qPrintable(indexed("Label9", i)), QString::fromUtf16(label9Captions[i]));
    lblZtgt = label(f, "lblZtgt", QStringLiteral("目標出力Z(Ω)"));
    Label13 = label(f, "Label13", QStringLiteral("算出dB(カンマ区切り)"));
    Label10[0] = label(f, "Label10(0)", QStringLiteral("-"));
    Label11 = label(f, "Label11", QStringLiteral("～"));
    Label10[1] = label(f, "Label10(1)", QStringLiteral("-"));
    Label8[0] = label(f, "Label8(0)", QStringLiteral("±"));
    Label8[1] = label(f, "Label8(1)", QStringLiteral("±"));
    for (QLabel *plusMinus : Label8)
        plusMinus->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    txtFrom = edit(f, "txtFrom", QStringLiteral("0"));
    txtTo = edit(f, "txtTo", QStringLiteral("100"));
    txtStep = edit(f, "txtStep", QStringLiteral("2"));
    txtZtgt = edit(f, "txtZtgt", QStringLiteral("2K"));
    txtTargetDB = edit(f, "txtTargetDB", QString());
    txtDiffPer = edit(f, "txtDiffPer", QStringLiteral("10"));
    txtZPer = edit(f, "txtZPer", QStringLiteral("5"));
    txtMinRes = edit(f, "txtMinRes", QStringLiteral("10"));
    txtMaxRes = edit(f, "txtMaxRes", QStringLiteral("91M"));
    cboResisters = new QComboBox(f);
    cboResisters->setObjectName(QStringLiteral("cboResisters"));
    cboResisters->setEditable(false);
    for (int i = 0; i < 4; ++i) {
        auto *box = new QCheckBox(f);
        box->setObjectName(indexed("chkAddRes", i));
        chkAddRes[std::size_t(i)] = box;
        QLineEdit *list = edit(f, qPrintable(indexed("txtAddRes", i)), QString());
        list->setToolTip(QStringLiteral("使用候補の抵抗値に追加したい数値をカンマ区切りで列挙します"));
        list->setEnabled(false); // follows its box, which starts clear
        txtAddRes[std::size_t(i)] = list;
    }
    btnAutoCalc = button(f, "btnAutoCalc", QStringLiteral("自動計算"));
    btnBreak = button(f, "btnBreak", QStringLiteral("中断"));

    btnExit = button(this, "btnExit", QStringLiteral("終了"));

    Label13->hide();
    txtTargetDB->hide();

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
    const int room = pixels(frmMainLayout::kWindowWidth - 120) - 2;
    while (note.pointSizeF() > 6 && QFontMetrics(note).horizontalAdvance(Label4->text()) > room)
        note.setPointSizeF(note.pointSizeF() - 0.5);
    Label4->setFont(note);
}

int frmMain::pixels(int twips) const
{
    return qRound(twips * logicalDpiX() / 1440.0);
}

void frmMain::placeControls()
{
    setFixedSize(pixels(frmMainLayout::kWindowWidth), pixels(frmMainLayout::kWindowHeight));
    for (const frmMainLayout::Place &place : frmMainLayout::kPlaces) {
        auto *control = findChild<QWidget *>(QString::fromLatin1(place.name));
        Q_ASSERT_X(control, "frmMain::placeControls", place.name);
        if (control)
            control->setGeometry(pixels(place.left), pixels(place.top), pixels(place.width), pixels(place.height));
    }
    imgBase->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void frmMain::connectReactions()
{
    const std::pair<QLineEdit *, TypeField> linked[] = {{txtR1, TypeField::R1},
                                                        {txtR2, TypeField::R2},
                                                        {txtR3, TypeField::R3},
                                                        {txtZin, TypeField::Zin},
                                                        {txtZtgt, TypeField::Ztgt}};
    for (const auto &[field, id] : linked) {
        const int row = int(id);
        connect(field, &QLineEdit::textChanged, this, [this, row] { linkedCopy(row); });
    }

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
    // A box greyed by the settings file goes back to two states once the
    // user clicks it.
    for (QCheckBox *box : {chkCopyZ, chkAddRes[0], chkAddRes[1], chkAddRes[2], chkAddRes[3]})
        connect(box, &QCheckBox::clicked, box, [box] { box->setTristate(false); });

    connect(btnCalc, &QPushButton::clicked, this, &frmMain::btnCalcClick);
    connect(btnClear, &QPushButton::clicked, this, &frmMain::btnClearClick);
    connect(btnAutoCalc, &QPushButton::clicked, this, &frmMain::btnAutoCalcClick);
    connect(btnBreak, &QPushButton::clicked, this, [this] { m_breakRequested = true; });
    connect(btnFirst, &QPushButton::clicked, this, &frmMain::firstRequested);
    connect(btnExit, &QPushButton::clicked, this, &QWidget::close);
}

// ---- topology, copying, modes ----

QLineEdit *frmMain::typeField(int field) const
{
    switch (TypeField(field)) {
    case TypeField::Zin:
        return txtZin;
    case TypeField::Zout:
        return txtZout;
    case TypeField::R1:
        return txtR1;
    case TypeField::R2:
        return txtR2;
    case TypeField::R3:
        return txtR3;
    case TypeField::R4:
        return txtR4;
    case TypeField::Ztgt:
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
        QLineEdit *field = typeField(int(f));
        switch (layout.shown) {
        case frmMainLayout::Shown::At:
            field->move(pixels(layout.left), pixels(layout.top));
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
    // The new topology is current before its copies, so the reactions they
    // set off follow its links and no one else's.
    m_curType = n;
    const frmMainLayout::CopyList &copies = frmMainLayout::kTypeCopies[type];
    for (std::size_t i = 0; i < copies.count; ++i)
        assignText(typeField(int(copies.copies[i].to)), typeField(int(copies.copies[i].from))->text());
}

void frmMain::linkedCopy(int field)
{
    if (!ticked(chkCopyZ))
        return;
    const frmMainLayout::FieldList &targets = frmMainLayout::kLinks[std::size_t(field)][std::size_t(m_curType)];
    const QLineEdit *source = typeField(field);
    for (std::size_t i = 0; i < targets.count; ++i)
        assignText(typeField(int(targets.fields[i])), source->text());
}

void frmMain::optTypeMouseUp(int i)
{
    // Only the selected option applies its topology, so the selection and
    // curType never disagree (a press dragged off the option selects nothing).
    if (optType[std::size_t(i)]->isChecked())
        chgType(i);
}

void frmMain::optStepClick(int i)
{
    const bool directList = i != 0;
    for (QWidget *w : std::initializer_list<QWidget *>{Label9[0], Label9[1], Label9[2], Label10[1], Label11, txtFrom,
                                                       txtTo, txtStep})
        w->setVisible(!directList);
    for (QWidget *w : std::initializer_list<QWidget *>{Label13, txtTargetDB})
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
    if (ticked(chkCopyZ))
        assignText(txtZout, txtZin->text());
    CalcDisplay display;
    switch (AttType(m_curType)) {
    case AttType::L:
        calcL(txtR1->text(), txtR2->text(), txtZin->text(), &display);
        break;
    case AttType::Pi:
        calcPI(txtR1->text(), txtR2->text(), txtR3->text(), txtZin->text(), &display);
        break;
    case AttType::T:
        calcT(txtR1->text(), txtR2->text(), txtR3->text(), txtZin->text(), &display);
        break;
    case AttType::BridgedT:
        calcBT(txtR1->text(), txtR2->text(), txtR3->text(), txtR4->text(), txtZin->text(), &display);
        break;
    }
    showDisplay(display);
}

void frmMain::btnClearClick()
{
    clearResults();
}

void frmMain::btnAutoCalcClick()
{
    clearResults();
    if (ticked(chkCopyZ))
        assignText(txtZout, txtZin->text());

    SearchJob job;
    job.attType = AttType(m_curType);
    job.ztgtText = txtZtgt->text();
    job.zinText = txtZin->text();
    job.zoutText = txtZout->text();
    job.r2Text = txtR2->text();
    job.r3Text = txtR3->text();
    job.dbTolText = txtDiffPer->text();
    job.zTolText = txtZPer->text();
    job.stepMode = optStep[1]->isChecked() ? StepMode::DirectList : StepMode::ConstantInterval;
    job.fromText = txtFrom->text();
    job.toText = txtTo->text();
    job.stepText = txtStep->text();
    job.targetListText = txtTargetDB->text();
    job.minResText = txtMinRes->text();
    job.maxResText = txtMaxRes->text();
    job.seriesName = cboResisters->currentText();
    for (std::size_t i = 0; i < 4; ++i) {
        job.addUse[i] = ticked(chkAddRes[i]);
        job.addText[i] = txtAddRes[i]->text();
    }
    job.programFolder = m_programFolder;
    m_jobRunning = true;
    autoCalc(job, m_catalogue, *m_host);
    m_jobRunning = false;
    // The end of the session came during the job: now that it has stopped
    // and cleaned up, the window closes and saves.
    if (m_endRequested)
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
}

// ---- boxes ----

Answer frmMain::askUser(const QString &title, const QString &text, Buttons buttons, Answer defaultAnswer)
{
    QMessageBox box(this);
    box.setFont(font());
    box.setIcon(QMessageBox::NoIcon);
    box.setWindowTitle(title);
    box.setText(shownText(text));
    QPushButton *first = nullptr;
    QPushButton *second = nullptr;
    Answer firstAnswer = Answer::Ok;
    Answer secondAnswer = Answer::Cancel;
    if (buttons == Buttons::OkCancel) {
        first = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
        second = box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    } else {
        first = box.addButton(QStringLiteral("はい(&Y)"), QMessageBox::YesRole);
        second = box.addButton(QStringLiteral("いいえ(&N)"), QMessageBox::NoRole);
        firstAnswer = Answer::Yes;
        secondAnswer = Answer::No;
    }
    box.setDefaultButton(defaultAnswer == firstAnswer ? first : second);
    box.setEscapeButton(second); // closing the box answers Cancel or No
    if (m_endRequested)
        return secondAnswer; // nobody is there to answer
    m_openBox = &box;
    box.exec();
    m_openBox = nullptr;
    if (m_endRequested)
        return secondAnswer;
    return box.clickedButton() == first ? firstAnswer : secondAnswer;
}

void frmMain::showError(const QString &title, const QString &text)
{
    if (m_endRequested) {
        // The session is ending: a box would hold up the end until the
        // system kills the program.
        std::fprintf(stderr, "%s\n", qPrintable(text));
        return;
    }
    QMessageBox box(this);
    box.setFont(font());
    box.setIcon(QMessageBox::Critical);
    box.setWindowTitle(title);
    box.setText(text);
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

// ---- settings ----

namespace {

Binding bindingOf(frmMain &window, const char *field)
{
    const QString name = QString::fromLatin1(field);
    if (name == QLatin1String("optType"))
        return {.options = window.optType};
    if (name == QLatin1String("optStep"))
        return {.options = window.optStep};
    QWidget *control = window.findChild<QWidget *>(name);
    return {
        qobject_cast<QLineEdit *>(control), qobject_cast<QCheckBox *>(control), qobject_cast<QComboBox *>(control), {}};
}

QString textOf(const Binding &b)
{
    if (b.text)
        return b.text->text();
    if (b.combo)
        return b.combo->currentText();
    return {};
}

} // namespace

void frmMain::loadSetting()
{
    const QString section = QString::fromLatin1(kSettingSection);
    for (const char *key : kLoadOrder) {
        const SettingKey *entry = findSettingKey(QString::fromLatin1(key));
        if (!entry)
            continue;
        const QString value = GetIniString(section, QString::fromLatin1(key), m_iniPath);
        const Binding b = bindingOf(*this, entry->field);
        if (entry->readAs == ReadAs::Text) {
            if (b.text)
                assignText(b.text, value);
            continue;
        }
        const int n = leadingInteger(value);
        if (b.check)
            setCheckValue(b.check, n);
        else if (!b.options.empty())
            selectOption(b.options, n); // its click reaction applies the topology or the step mode
    }
}

IniWriteResult frmMain::saveSetting()
{
    if (m_settingsUnreadable)
        return {false, QDir::toNativeSeparators(m_iniPath) +
                           QStringLiteral(": 起動時に読み込めなかったファイルには書き込みません")};
    return saveSettingTo(m_iniPath);
}

IniWriteResult frmMain::createSettings()
{
    // The keys go into a draft beside the file, which then takes its name:
    // the settings file appears whole, never with half its keys.
    const QString draft = m_iniPath + QStringLiteral(".new");
    QFile::remove(draft);
    IniWriteResult result = saveSettingTo(draft);
    if (result && !QFile::rename(draft, m_iniPath) && !QFileInfo::exists(m_iniPath))
        result = {false, QStringLiteral("名前を変更できませんでした")};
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
        const Binding b = bindingOf(*this, entry.field);
        QString value;
        switch (entry.writeAs) {
        case WriteAs::Text:
            value = textOf(b);
            break;
        case WriteAs::Quoted:
            value = QLatin1Char('"') + textOf(b) + QLatin1Char('"');
            break;
        case WriteAs::Number:
            value = QString::number(b.check ? checkValue(b.check) : selectedOption(b.options));
            break;
        }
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
        showError(QStringLiteral("ERROR"),
                  QStringLiteral("設定を保存できませんでした。\n%1\n%2")
                      .arg(QDir::toNativeSeparators(m_iniPath), writeFailureReason(saved.reason, m_iniPath)));
    emit unloaded();
}
