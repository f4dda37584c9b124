// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The main window's fields as the settings key table names them: how
// loadSetting puts section "setting" into them, how a job reads them, and
// MainFields, the fields as plain values with the window's reactions, for a
// front end that has no window.
//
// loadSetting follows the load order of the key table. Every text it puts
// into a field is a change of that field, with the reactions typing would set
// off; a number selects an option (its click reaction runs, the topology
// switch with its copies for optType) or sets a check box. Because the copy
// box is loaded only in step 4, the loads before it copy as the window
// starts: ticked, in the L topology until TYPE is loaded.

#include "fields/padfields.h"
#include "settings/keytable.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>

class IniDocument;

// What a key's control is, by the kind prefix of its name.
enum class FieldKind {
    Text,    // txt: a text field
    List,    // cbo: the series list, which only a series name selects
    Check,   // chk: a check value, 0 clear, 1 ticked, 2 greyed; act: a checkable menu entry, 0 or 1
    Options, // opt: an option group, the index of the selected option
    None     // not a control of the main window (the dialog's keys)
};

FieldKind fieldKind(const SettingKey &key);

// The number of options of an Options key (4 topologies, 2 step modes).
int optionCount(const SettingKey &key);

// The main-window key called `name`, letter case ignored as in the settings
// file; nullptr for a name no main-window field has.
const SettingKey *mainWindowKey(QStringView name);

// What loadSetting does to the controls of a main window.
class SettingTarget
{
public:
    virtual ~SettingTarget() = default;

    // A text into its field: a change of the field, reactions included.
    virtual void loadText(const SettingKey &key, const QString &text) = 0;
    // The leading number of a check value or option index: the box set, or
    // the group cleared and option n selected, so that its click reaction
    // runs even when n was selected before. A hand-edited file may give an
    // n that names no state or option: the box is cleared, the first option
    // selected.
    virtual void loadNumber(const SettingKey &key, int n) = 0;
};

// Section "setting" of `ini` into `target`, key by key in the load order,
// each value as the profile reader hands it over.
void loadSetting(const IniDocument &ini, SettingTarget &target);

// The fields as a job reads them when AutoCalc is pressed.
class MainFieldValues
{
public:
    virtual ~MainFieldValues() = default;

    // The value of a main-window key as saveSetting writes it, before any
    // quoting: the text of the field or of the list, the check value, or the
    // index of the lowest selected option ("0" when none is). "" for a key
    // no main-window control holds.
    virtual QString fieldValue(const SettingKey &key) const = 0;
    // The topology the window shows, which the job works on; it can differ
    // from the selected option.
    virtual AttType curType() const = 0;
};

// The main window's fields without the window. Every change runs the
// reactions the window's would: the topology switch makes its copies, and a
// pad field's change its linked copies while copying is on. What the window
// shows besides (picture, places, colours, enabled states) is not held.
class MainFields final : public PadFieldAccess, public SettingTarget, public MainFieldValues
{
public:
    // The window's initial values, with its initial topology applied.
    MainFields();

    // Start-up: section "setting" loaded into the fields.
    void load(const IniDocument &ini);

    // The control of `key` set as the user sets it: a text typed, a box
    // ticked or cleared (value 0 to 2), an option selected (0 to
    // optionCount - 1; optType applies its topology with its copies). The
    // caller gives values that the control can take.
    void setText(const SettingKey &key, const QString &text);
    void setCheck(const SettingKey &key, int value);
    void selectOption(const SettingKey &key, int index);
    // The series list's selection; the list holds the catalogue's names.
    void selectSeries(const QString &name);

    // chgType(type): the copy step (the window's picture and layout aside).
    void chgType(AttType type);

    // While suspended, the fields behave as with "計算時にコピー" clear,
    // whatever the box holds: changes copy nothing further. The topology
    // switch still makes its own copies.
    void suspendLinkedCopying(bool suspended);

    // A key's value, as fieldValue gives it.
    QString value(Setting key) const;

    // PadFieldAccess
    QString padText(PadField field) const override;
    void assignPadText(PadField field, const QString &text) override;
    AttType curType() const override;
    void setCurType(AttType type) override;
    bool copying() const override;

    // SettingTarget
    void loadText(const SettingKey &key, const QString &text) override;
    void loadNumber(const SettingKey &key, int n) override;

    // MainFieldValues
    QString fieldValue(const SettingKey &key) const override;

private:
    QString &slot(const SettingKey &key);
    const QString &slot(const SettingKey &key) const;

    std::array<QString, kSettingKeys.size()> m_values;
    AttType m_curType = AttType::L;
    bool m_linksSuspended = false;
};
