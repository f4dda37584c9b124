// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The main window's settings: the controls bound to the key table's rows,
// the initial values, loading the settings and series files at the start,
// saving at the close, and the language chosen for the next start.

#include "ui/frmmain.h"

#include "settings/inidocument.h"
#include "settings/keytable.h"
#include "ui/frmmainparts.h"
#include "ui/uihelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

namespace {

constexpr const char *kSettingsUnreadable = QT_TRANSLATE_NOOP("frmMain", "設定ファイルを読み込めませんでした: %1 (%2)");
constexpr const char *kSettingsNotCreated = QT_TRANSLATE_NOOP("frmMain", "設定ファイルを作成できませんでした: %1 (%2)");
constexpr const char *kSeriesUnreadable = QT_TRANSLATE_NOOP("frmMain", "抵抗種ファイルを読み込めませんでした: %1");
constexpr const char *kNotWrittenUnread =
    QT_TRANSLATE_NOOP("frmMain", "起動時に読み込めなかったファイルには書き込みません");
constexpr const char *kRenameFailed = QT_TRANSLATE_NOOP("frmMain", "名前を変更できませんでした");
constexpr const char *kSaveFailed = QT_TRANSLATE_NOOP("frmMain", "設定を保存できませんでした。\n%1\n%2");
constexpr const char *kLanguageNextStart = QT_TRANSLATE_NOOP("frmMain", "表示言語は次回の起動から切り替わります");
constexpr const char *kLanguageNotSaved = QT_TRANSLATE_NOOP("frmMain", "表示言語を保存できませんでした: %1");

} // namespace

QString frmMain::Fields::padText(PadField field) const
{
    return m_window.typeField(field)->text();
}

// The field's textChanged runs its reaction before this returns.
void frmMain::Fields::assignPadText(PadField field, const QString &text)
{
    assignText(m_window.typeField(field), text);
}

AttType frmMain::Fields::curType() const
{
    return AttType(m_window.m_curType);
}

void frmMain::Fields::setCurType(AttType type)
{
    m_window.m_curType = int(type);
}

bool frmMain::Fields::copying() const
{
    return ticked(m_window.chkCopyZ);
}

void frmMain::Fields::loadText(const SettingKey &key, const QString &text)
{
    const Binding b = m_window.bindingOf(key);
    if (b.text)
        assignText(b.text, text);
    else if (b.tool >= 0)
        m_window.m_toolPlaces[std::size_t(b.tool)] = text;
}

void frmMain::Fields::loadNumber(const SettingKey &key, int n)
{
    const Binding b = m_window.bindingOf(key);
    if (b.action)
        b.action->setChecked(n == 1); // no greyed state: on for 1 alone
    else if (b.check)
        setCheckValue(b.check, n, Qt::Unchecked);
    else if (!b.options.empty())
        selectOption(b.options, n); // its click reaction applies the topology or the step mode
}

QString frmMain::Fields::fieldValue(const SettingKey &key) const
{
    const Binding b = m_window.bindingOf(key);
    if (b.text)
        return b.text->text();
    if (b.list)
        return b.list->currentText();
    if (b.check)
        return QString::number(checkValue(b.check));
    if (!b.options.empty())
        return QString::number(selectedOption(b.options));
    if (b.action)
        return b.action->isChecked() ? QStringLiteral("1") : QStringLiteral("0");
    if (b.tool >= 0)
        return m_window.toolPlace(Tool(b.tool));
    return {};
}

frmMain::Binding frmMain::bindingOf(const SettingKey &entry) const
{
    return m_bindings[std::size_t(&entry - kSettingKeys.data())];
}

void frmMain::setInitialValues()
{
    // Set before any reaction is connected, so that none runs for them.
    for (const SettingKey &entry : kSettingKeys) {
        if (!entry.initial)
            continue;
        const QString value = QString::fromUtf16(entry.initial);
        if (QLineEdit *field = bindingOf(entry).text)
            field->setText(value); // the cursor at the end, as in any field made with its text
        else if (entry.readAs != ReadAs::Text)
            m_fields->loadNumber(entry, leadingInteger(value));
    }
}

// The settings file and the series files into the window, at its loading.
void frmMain::loadFiles()
{
    QStringList problems;
    // Start-up has read the file already; a window made on its own reads it
    // now.
    if (!m_settings || m_settings->path() != m_iniPath)
        m_settings = std::make_shared<SettingsStore>(m_iniPath);
    bool read = false;
    if (m_settings->existed()) {
        // A FIFO, a device or a huge file in its place is not read, and so
        // never written over: the window starts with its initial values.
        read = m_settings->unreadableReason().isEmpty();
        if (!read) {
            m_settingsUnreadable = true;
            problems << tr(kSettingsUnreadable).arg(m_iniPath, m_settings->unreadableReason());
        }
    } else {
        // Without the file every key would read as missing and empty the
        // fields: the window keeps its initial values then.
        const IniWriteResult created = createSettings();
        if (created) {
            m_settings->reload();
            read = true;
        } else {
            problems << tr(kSettingsNotCreated).arg(m_iniPath, created.reason);
        }
    }
    if (read)
        loadSettingFrom(m_settings->document());
    m_catalogue = loadCatalogue(m_iniPath.isEmpty() ? IniDocument() : m_settings->document(), m_programFolder,
                                m_paths.seriesFolders);
    fillSeriesList();
    if (!m_catalogue.unreadable.isEmpty())
        problems << tr(kSeriesUnreadable).arg(m_catalogue.unreadable.join(QStringLiteral(", ")));
    if (!problems.isEmpty())
        lblMsg->setText(problems.join(QLatin1Char('\n')));
}

// ---- settings ----

void frmMain::loadSetting()
{
    loadSettingFrom(IniDocument::load(m_iniPath));
}

void frmMain::loadSettingFrom(const IniDocument &ini)
{
    ::loadSetting(ini, *m_fields);
    m_searchThreads = threadsSetting(ini);
    rememberStartValues();
}

void frmMain::rememberStartValues()
{
    m_startValues.clear();
    for (const SettingKey &entry : kSettingKeys)
        m_startValues.push_back(m_fields->fieldValue(entry));
}

IniWriteResult frmMain::saveSetting()
{
    if (m_settingsUnreadable)
        return {false, QDir::toNativeSeparators(m_iniPath) + QStringLiteral(": ") + tr(kNotWrittenUnread)};
    return m_settings->put(QString::fromLatin1(kSettingSection), settingValues());
}

IniWriteResult frmMain::createSettings()
{
    // The keys go into a draft beside the file, which then takes its name:
    // the settings file appears whole, never with half its keys.
    const QString draft = m_iniPath + QStringLiteral(".new");
    QFile::remove(draft);
    IniWriteResult result = PutIniStrings(QString::fromLatin1(kSettingSection), settingValues(), draft);
    // A new file names the shipped series, so that the list offers them at
    // once; a file that exists is never given this section.
    const QList<std::pair<QString, QString>> series = shippedSeriesKeys(m_paths.seriesFolders);
    if (result && !series.isEmpty())
        result = PutIniStrings(QString::fromLatin1(kResistersSection), series, draft);
    if (result && !QFile::rename(draft, m_iniPath) && !QFileInfo::exists(m_iniPath))
        result = {false, tr(kRenameFailed)};
    QFile::remove(draft);
    result.reason = writeFailureReason(result.reason, draft);
    return result;
}

QList<std::pair<QString, QString>> frmMain::settingValues() const
{
    // One replacement of the file for all keys: a file replaced once per key
    // made closing take seconds where creating and renaming files is slow.
    QList<std::pair<QString, QString>> values;
    for (const SettingKey &entry : kSettingKeys) {
        if (!entry.mainWindow)
            continue;
        const QString text = m_fields->fieldValue(entry);
        if (entry.writtenWhenChanged && text == m_startValues[std::size_t(&entry - kSettingKeys.data())])
            continue;
        const QString value = entry.writeAs == WriteAs::Quoted ? QLatin1Char('"') + text + QLatin1Char('"') : text;
        values.append({QString::fromLatin1(entry.key), value});
    }
    return values;
}

SettingsStore &frmMain::settings() const
{
    return *m_settings;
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

const ProgramPaths &frmMain::paths() const
{
    return m_paths;
}

bool frmMain::setLanguage(UiLanguage language)
{
    if (m_chosenLanguage == language)
        return false;
    if (m_settingsUnreadable) {
        lblMsg->setText(tr(kLanguageNotSaved).arg(tr(kNotWrittenUnread)));
        return false;
    }
    const IniWriteResult written =
        m_settings->put(QString::fromLatin1(kSettingSection),
                        {{QString::fromLatin1(settingKey(Setting::LANGUAGE).key), languageCode(language)}});
    if (!written) {
        lblMsg->setText(tr(kLanguageNotSaved).arg(writeFailureReason(written.reason, m_iniPath)));
        return false;
    }
    m_chosenLanguage = language;
    lblMsg->setText(tr(kLanguageNextStart));
    return true;
}

// ---- closing ----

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
        showError(
            QString::fromUtf16(kErrorTitle),
            tr(kSaveFailed).arg(QDir::toNativeSeparators(m_iniPath), writeFailureReason(saved.reason, m_iniPath)));
    emit unloaded();
}
