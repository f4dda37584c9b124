#pragma once

// The main window. (Public surface agreed with the dialog and the start-up;
// the window's own helpers and members are added below the marker.)

#include "settings/catalogue.h"
#include "settings/inifile.h"

#include <QWidget>

#include <array>

class QLineEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QComboBox;
class QGroupBox;

class frmMain : public QWidget
{
    Q_OBJECT

public:
    // programFolder: where Ohmix.ini, DATA/ and result.txt live; empty means
    // the executable's folder. The constructor is the window's loading:
    // caption, settings file created when missing, loadSetting, catalogue.
    explicit frmMain(const QString &programFolder = QString(), QWidget *parent = nullptr);
    ~frmMain() override;

    void chgType(int n);
    void LockInput();
    void UnlockInput();
    int curType() const;
    bool inputsLocked() const; // btnExit disabled: close requests are refused

    void loadSetting();
    IniWriteResult saveSetting();

    QString programFolder() const;
    QString iniPath() const;

    // Controls, named as the user-facing design names them (object names too).
    QLineEdit *txtZin = nullptr, *txtZout = nullptr;
    QLineEdit *txtR1 = nullptr, *txtR2 = nullptr, *txtR3 = nullptr, *txtR4 = nullptr;
    QLineEdit *txtZtgt = nullptr, *txtFrom = nullptr, *txtTo = nullptr, *txtStep = nullptr;
    QLineEdit *txtDiffPer = nullptr, *txtZPer = nullptr, *txtMinRes = nullptr, *txtMaxRes = nullptr;
    QLineEdit *txtTargetDB = nullptr;
    std::array<QLineEdit *, 4> txtAddRes{};
    std::array<QCheckBox *, 4> chkAddRes{};
    QCheckBox *chkCopyZ = nullptr;
    std::array<QRadioButton *, 4> optType{};
    std::array<QRadioButton *, 2> optStep{};
    QGroupBox *fraTypeSelect = nullptr;
    QComboBox *cboResisters = nullptr;
    QLabel *lblZin = nullptr, *lblZout = nullptr, *lbldB = nullptr, *lblLevel = nullptr, *lblMsg = nullptr;
    QPushButton *btnFirst = nullptr, *btnCalc = nullptr, *btnClear = nullptr;
    QPushButton *btnAutoCalc = nullptr, *btnBreak = nullptr, *btnExit = nullptr;

signals:
    void firstRequested(); // btnFirst clicked: the dialog takes over
    void unloaded();       // the window closed and saved its settings: the program ends

protected:
    void closeEvent(QCloseEvent *event) override;

    // ---- below: the window's own members ----
};
