// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The main window: the pad's fields over its picture, the analysis, and the
// frame of the automatic search. Its controls are its own; the start-up
// reaches it through the calls below, the dialog and the tool windows
// through its link (ui/mainwindowlink.h). Its sources: frmmain.cpp (the form,
// its reactions, loading and saving), frmmaintools.cpp (the menu and the
// tool windows) and frmmainsearch.cpp (the host of the automatic search).

#include "fields/padfields.h"
#include "network/pad.h"
#include "search/searchhost.h"
#include "settings/catalogue.h"
#include "settings/inifile.h"
#include "settings/keytable.h"
#include "settings/language.h"
#include "settings/programpaths.h"
#include "settings/settingsstore.h"
#include "ui/mainwindowlink.h"

#include <QDialog>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QWidget>

#include <array>
#include <memory>
#include <span>
#include <vector>

class QLineEdit;
class QLabel;
class QPushButton;
class QRadioButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QMenuBar;
class QAction;
class IniDocument;
class frmDetails;
class frmResults;
class frmGuide;
class frmSteps;
class frmUnequal;
struct JobResults;

class frmMain : public QWidget
{
    Q_OBJECT

public:
    // programFolder: where Ohmix.ini, DATA/ and result.txt live (portable
    // mode); empty means the executable's folder. The constructor is the
    // window's loading: caption, settings file created when missing,
    // loadSetting, catalogue.
    explicit frmMain(const QString &programFolder = QString(), QWidget *parent = nullptr);
    // The same with the files where `paths` puts them (installed mode).
    explicit frmMain(const ProgramPaths &paths, QWidget *parent = nullptr);
    // The same with the settings file start-up has read (its path is
    // paths.iniPath), so that the window does not read it again.
    frmMain(const ProgramPaths &paths, std::shared_ptr<SettingsStore> settings, QWidget *parent = nullptr);
    ~frmMain() override;

    // Shows topology n (0 to 3; anything else is ignored) and makes its
    // copies, which set off the linked copying like typing.
    void chgType(int n);
    // Locking leaves txtZout, the step options and btnBreak usable, so that
    // a running search can still be broken off.
    void LockInput();
    void UnlockInput();
    int curType() const;
    bool inputsLocked() const; // btnExit disabled: close requests are refused

    // Section "setting" of the settings file into the controls, read once,
    // each value setting off the reactions typing would.
    void loadSetting();
    // Every key of the main window in one replacement of the file; refused
    // for a file that could not be read at start-up.
    IniWriteResult saveSetting();

    // The system ends the program (SIGTERM, SIGHUP, the session's quit
    // order): a running job stops as Break stops it, an open question is
    // closed, and the window then closes and saves, locked inputs or not.
    void endSession();
    bool sessionEnding() const;

    QString programFolder() const;
    QString iniPath() const;
    // The settings file as this run holds it: every read and write of it
    // goes through here.
    SettingsStore &settings() const;
    const ProgramPaths &paths() const;

    // The dialog's choice of a topology: option n selected, which switches
    // the window through its own click reaction, then chgType(n).
    void selectType(int n);

    // The pad as the fields hold it: the current topology, R1 to R4 and the
    // impedances, as typed.
    PadTexts padTexts() const;

    // A pad into the fields, the way `mode` says (the dialog's OK, a tool
    // window's design, a pad of the search); false when refused.
    bool applyPad(const MainWindowLink::PadEntry &pad, MainWindowLink::ApplyMode mode);

    // What the dialog and the tool windows see of this window.
    MainWindowLink &link() const;

    // The menu bar above the form, and the area of the form below it, whose
    // client area holds the controls in their places.
    QMenuBar *menuBar() const;
    QWidget *formArea() const;

    // The tool windows, made on first use and kept while the window lives.
    frmDetails *showDetails();
    frmUnequal *showUnequal();
    frmSteps *showSteps();
    frmGuide *showGuide(); // the user guide in the interface's language

    // The language menu: `language` becomes the setting LANGUAGE, the
    // interface language from the next start on; lblMsg says so, or why it
    // could not be written. False when nothing was written (the language
    // chosen already, or a failed write).
    bool setLanguage(UiLanguage language);

    // What the entries of the file menu do.
    bool openReport();     // the report with the desktop's application; false when there is none to open
    bool openDataFolder(); // the user's series folder, made if missing; false when it cannot be shown
    void showAbout();

    // The filings of the last job of this run whose search ran to its end,
    // kept for the results window; nullptr before the first and while a
    // job runs.
    std::shared_ptr<const JobResults> jobResults() const;
    // The results window, made on first use and kept while the window lives.
    frmResults *showResults();

signals:
    void firstRequested(); // btnFirst clicked: the dialog takes over
    void unloaded();       // the window closed and saved its settings: the program ends
    void padChanged();     // a pad field or the topology changed
    void inputLockChanged(bool locked);
    void jobResultsChanged(); // a job kept its filings, or a new job let the last ones go

protected:
    void closeEvent(QCloseEvent *event) override;

    // The question boxes of the search and the error box of the closing go
    // through these two, so that a test can answer them.
    virtual Answer askUser(const QString &title, const QString &text, Buttons buttons, Answer defaultAnswer);
    virtual void showError(const QString &title, const QString &text);
    // The file menu opens the report through this, so that a test sees it.
    virtual bool openWithDesktop(const QString &path);

private:
    class Host;
    friend class Host;
    class Fields;
    friend class Fields;
    class Link;
    friend class Link;

    // The control that holds a settings key's value.
    struct Binding
    {
        QLineEdit *text = nullptr;
        QCheckBox *check = nullptr;
        QComboBox *list = nullptr;
        std::span<QRadioButton *const> options;
        QAction *action = nullptr; // a checkable menu entry
        int tool = -1;             // the place of a tool window (Tool)
    };

    // The tool windows whose places the settings file keeps.
    enum class Tool { Details, Results, Unequal, Guide, Steps, Sweep };
    static constexpr std::array<const char *, 6> kToolNames{"frmDetails", "frmResults", "frmUnequal",
                                                            "frmGuide",   "frmSteps",   "frmSweep"};
    QWidget *toolWindow(Tool tool) const;
    QString toolPlace(Tool tool) const; // as the settings file keeps it
    // Shown, above the others and with the focus; a window just made first
    // goes to its remembered place, or beside this window.
    void presentTool(QWidget *window, Tool tool, bool made);

    void buildControls();
    void buildMenu();
    void placeMenu();
    QString reportPath() const;
    void setInitialValues();
    void applyFonts();
    void connectReactions();
    Binding bindingOf(const SettingKey &entry) const;
    void loadFiles();
    void loadSettingFrom(const IniDocument &ini);
    void rememberStartValues();

    QLineEdit *typeField(PadField field) const;
    void optTypeMouseUp(int i);
    std::vector<QWidget *> stepModeFields(bool directList) const; // the fields shown in that step mode only
    void optStepClick(int i);
    void chkAddResClick(int i);
    void showTwoParts();
    void enableInput(bool flag);
    void btnCalcClick();
    void btnClearClick();
    void btnAutoCalcClick();
    void clearResults();
    void showDisplay(const CalcDisplay &display);
    void fillSeriesList();
    IniWriteResult createSettings();
    // Every key saveSetting writes, with its value as written.
    QList<std::pair<QString, QString>> settingValues() const;

    int m_curType = 0;
    // A two-part value applyPad put into R1 to R4: the field's text then,
    // and the parts' text the tool windows read while the field holds it.
    struct AppliedParts
    {
        QString field;
        QString parts;
    };
    std::array<std::optional<AppliedParts>, 4> m_appliedParts{};
    bool m_breakRequested = false;
    bool m_jobRunning = false;
    bool m_endRequested = false;
    bool m_settingsUnreadable = false;                 // never written over: it was not read
    UiLanguage m_chosenLanguage = interfaceLanguage(); // of the next start
    QPointer<QDialog> m_openBox;
    bool m_busy = false;
    bool m_unloaded = false;
    ProgramPaths m_paths;
    QString m_programFolder;
    QString m_iniPath;
    Catalogue m_catalogue;
    int m_searchThreads = 0; // THREADS of the settings file
    std::unique_ptr<Host> m_host;
    std::unique_ptr<Fields> m_fields; // the controls as the core's field rules see them
    std::unique_ptr<Link> m_link;
    std::shared_ptr<SettingsStore> m_settings; // read at start-up, written at the close
    // Null until the topology is first shown in its form.
    std::array<QPixmap, 4> m_imgList;
    std::array<QPixmap, 4> m_imgBalanced; // the balanced forms, both lines
    qreal m_pictureScale = 1.0;
    QFont m_pictureFont;

    std::vector<Binding> m_bindings;                     // kSettingKeys order
    std::array<QString, kToolNames.size()> m_toolPlaces; // as loaded, Tool order
    // The values the window started with, kSettingKeys order: a key written
    // only when changed is compared with its own.
    std::vector<QString> m_startValues;

    QMenuBar *m_menuBar = nullptr;
    QWidget *m_formArea = nullptr;
    QAction *actOpenReport = nullptr, *actOpenData = nullptr, *actExit = nullptr, *actDetails = nullptr,
            *actUnequal = nullptr;
    QAction *actSteps = nullptr;
    QAction *actAbout = nullptr, *actGuide = nullptr;
    QAction *actCombineSeries = nullptr, *actCombineParallel = nullptr; // two-part values as candidates
    QPointer<frmDetails> m_details;
    QPointer<frmUnequal> m_unequal;
    QPointer<frmSteps> m_steps;
    QPointer<frmResults> m_results;
    QAction *actResults = nullptr;
    std::shared_ptr<const JobResults> m_jobResults;
    QPointer<frmGuide> m_guide;

    // Controls, named as the window's design names them (object names too).
    QLineEdit *txtZin = nullptr, *txtZout = nullptr;
    QLineEdit *txtR1 = nullptr, *txtR2 = nullptr, *txtR3 = nullptr, *txtR4 = nullptr;
    QLineEdit *txtZtgt = nullptr, *txtFrom = nullptr, *txtTo = nullptr, *txtStep = nullptr;
    QLineEdit *txtDiffPer = nullptr, *txtZPer = nullptr, *txtMinRes = nullptr, *txtMaxRes = nullptr;
    QLineEdit *txtTargetDB = nullptr;
    std::array<QLineEdit *, 4> txtAddRes{};
    std::array<QCheckBox *, 4> chkAddRes{};
    QCheckBox *chkCopyZ = nullptr;
    QCheckBox *chkBalanced = nullptr;
    std::array<QRadioButton *, 4> optType{};
    std::array<QRadioButton *, 2> optStep{};
    QGroupBox *fraTypeSelect = nullptr;
    QComboBox *cboResisters = nullptr;
    QLabel *lblZin = nullptr, *lblZout = nullptr, *lbldB = nullptr, *lblLevel = nullptr, *lblMsg = nullptr;
    QPushButton *btnFirst = nullptr, *btnCalc = nullptr, *btnClear = nullptr;
    QPushButton *btnAutoCalc = nullptr, *btnBreak = nullptr, *btnExit = nullptr;
    QLabel *lblTwoParts = nullptr; // the two-part values are candidates
    QLabel *imgBase = nullptr, *Label4 = nullptr, *Label7 = nullptr, *Label11 = nullptr, *Label13 = nullptr;
    std::array<QLabel *, 9> Label9{};
    std::array<QLabel *, 2> Label10{};
};
