// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// What a tool window may know of the main window: the pad its fields hold,
// the one routine that puts a pad into them, whether its inputs are locked,
// the filings of the last job, and the signals of their changes. The main
// window implements it; a test gives a tool window a fake of its own, so no
// tool window needs the main window's header.

#include "network/pad.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <array>
#include <memory>
#include <optional>

class SettingsStore;
struct JobResults;

class MainWindowLink : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    struct Impedances
    {
        QString zin, zout;
    };

    // A pad to put into the fields: R1, R2, ... of `resistors` (the fields
    // after the last one given keep their texts). `parts`, when given, is
    // the pad behind them with the parts of each resistor (a search's
    // two-part values, whose fields show their combined value): padTexts
    // gives a resistor's parts for as long as its field holds the text put
    // there. `form`, when given, is the form the resistors are of (a
    // balanced pad's split positions each line's part): the main window's
    // balanced box is set to it before the fields are written, so that no
    // value is read in a form it was not made for. Not given: the box stays.
    struct PadEntry
    {
        int type = 0;
        Impedances impedances;
        QStringList resistors;
        std::optional<Pad> parts = std::nullopt;
        std::optional<PadForm> form = std::nullopt;
    };

    // How a pad goes into the fields. Each write is a change of its field
    // and sets off the window's reactions as typing would.
    enum class ApplyMode {
        // The dialog's OK: the impedances, zin first, then the topology
        // selected, then the resistors; linked copying as the user left it,
        // the last write of a linked field wins. Never refused.
        Dialog,
        // A design of a tool window: linked copying off (its values need
        // not be those the copying makes), then as Dialog, then the
        // analysis as the Calc button runs it. Refused while locked.
        Design,
        // A pad of the search as the job had it: linked copying off, the
        // topology selected first (its copies made), the impedances and the
        // resistors over them, then the analysis. Refused while locked.
        Search,
    };

    // The conditions the details window shows its figures at, as another
    // window had them: the level's text and the index of its unit (the
    // figure windows' order), the tolerance's text, the terminations' texts
    // (empty: the main window's impedances). What is not given stays.
    struct DetailConditions
    {
        std::optional<QString> level;
        int unit = -1;
        std::optional<QString> tolerance;
        std::optional<QString> source, load;
    };

    // The pad as the fields hold it, as typed: the topology, R1 to R4 and
    // the impedances; and the same read as a pad once (network/pad.h), with
    // the fields that do not read.
    // The pad of the fields as typed, a resistor of two parts put there by
    // applyPad as its parts ("1.2KΩ+220Ω"); readPad reads either.
    virtual PadTexts padTexts() const = 0;
    PadReading pad() const { return readPad(padTexts()); }
    // False when refused (see the modes) or for a topology outside 0 to 3.
    virtual bool applyPad(const PadEntry &pad, ApplyMode mode) = 0;
    // Shows topology n in the main window, as a click on its option would.
    virtual void selectType(int n) = 0;

    virtual bool inputsLocked() const = 0;
    virtual void setInputsLocked(bool locked) = 0;

    // The filings of the last job that ran to its end; nullptr before the
    // first and while a job runs.
    virtual std::shared_ptr<const JobResults> jobResults() const = 0;

    // The settings file (its path, and the file as this run holds it, which
    // every read and write goes through), and the folder the report goes
    // into.
    virtual QString iniPath() const = 0;
    virtual SettingsStore &settings() const = 0;
    virtual QString reportFolder() const = 0;

    // The details window opened (or raised) with these conditions.
    virtual void showDetails(const DetailConditions &conditions) = 0;

    // The main window itself, for placing a window beside it and for the
    // dialog, which shows and hides it; nullptr for a fake without one.
    virtual QWidget *mainWidget() const = 0;

    // The frequency window, which the details window opens, shown as the
    // main window shows its own tool windows: made just now (`made`), at its
    // place of the last run or beside the main window, inside the screen;
    // then raised, with the focus.
    // A fake without a main window shows it where it opens.
    virtual void presentSweep(QWidget *window, bool made)
    {
        Q_UNUSED(made);
        window->show();
        window->raise();
        window->activateWindow();
    }

signals:
    void padChanged(); // a pad field or the topology changed
    void inputLockChanged(bool locked);
    void jobResultsChanged(); // a job kept its filings, or a new job let the last ones go
    void firstRequested();    // the main window's 初期入力に戻る: the dialog takes over
};
