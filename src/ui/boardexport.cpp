// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "ui/boardexport.h"

#include "export/bom.h"
#include "export/kicadschematic.h"
#include "settings/fileio.h"
#include "ui/uihelpers.h"

#include <QApplication>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

// Writes a pad's parts out for PCB tools, as a schematic file, as clipboard text or as a CSV parts
// list. The handlers built here ask the caller for the current parts at each click and stop
// quietly when there are none. The two file exports then ask for a path, render the parts to bytes
// and hand them to the shared writer, which reports success or failure itself. No state is kept
// between clicks beyond the callbacks the handlers hold.
bool writeBoardFile(QWidget *owner, const QString &path, const QByteArray &bytes,
                    const std::function<void(const QString &)> &message)
{
    QString reason;
    if (!replaceFile(path, bytes, &reason)) {
        // Both values go into one arg call, so a path that itself contains "%2" is not taken for
        // the place of the reason.
        const QString text = QCoreApplication::translate("BoardExport", "書き出せませんでした: %1 (%2)")
                                 .arg(QDir::toNativeSeparators(path), reason);
        // The message line is set before the box is run, so the text is already there when the box
        // opens.
        message(text);
        const std::unique_ptr<QMessageBox> box =
            programBox(owner, QMessageBox::Critical, QString::fromUtf16(kErrorTitle), text);
        box->addButton(QCoreApplication::translate("BoardExport", "OK"), QMessageBox::AcceptRole);
        runBox(*box);
        return false;
    }
    message(QCoreApplication::translate("BoardExport", "%1 に書き出しました").arg(QDir::toNativeSeparators(path)));
    return true;
}

BoardExportButtons makeBoardExportButtons(QWidget *owner, std::function<std::optional<BoardParts>()> parts,
                                          std::function<QString()> folder, std::function<void(const QString &)> message,
                                          const QString &base)
{
    BoardExportButtons buttons;
    buttons.btnKicad = new QPushButton(QCoreApplication::translate("BoardExport", "KiCad 回路図…"), owner);
    // Inside a dialog a push button is auto-default unless told otherwise, and Enter could then
    // set off an export.
    buttons.btnKicad->setObjectName(QStringLiteral("btnKicad"));
    buttons.btnKicad->setAutoDefault(false);
    // setMenu does not take ownership; the button as parent is what deletes the menu.
    auto *menu = new QMenu(buttons.btnKicad);
    menu->setObjectName(QStringLiteral("mnuKicad"));
    QAction *save = menu->addAction(QCoreApplication::translate("BoardExport", "ファイルに保存(&F)..."));
    save->setObjectName(QStringLiteral("actKicadSave"));
    QAction *copy = menu->addAction(QCoreApplication::translate("BoardExport", "クリップボードにコピー(&C)"));
    copy->setObjectName(QStringLiteral("actKicadCopy"));
    buttons.btnKicad->setMenu(menu);
    // Captured by value, since the callbacks and `base` are parameters that end with this
    // function. With `owner` as context, the connection goes when the window does.
    QObject::connect(save, &QAction::triggered, owner, [=] {
        const std::optional<BoardParts> board = parts();
        if (!board)
            return;
        const QString path =
            QFileDialog::getSaveFileName(owner, QCoreApplication::translate("BoardExport", "KiCad 回路図の書き出し"),
                                         QDir(folder()).filePath(base + QStringLiteral(".kicad_sch")),
                                         QCoreApplication::translate("BoardExport", "KiCad 回路図 (*.kicad_sch)"));
        // A cancelled dialog returns an empty path, and nothing is written or reported.
        if (!path.isEmpty())
            writeBoardFile(owner, path, kicadSchematic(*board), message);
    });
    QObject::connect(copy, &QAction::triggered, owner, [=] {
        const std::optional<BoardParts> board = parts();
        if (!board)
            return;
        QGuiApplication::clipboard()->setText(QString::fromUtf8(kicadClipboard(*board)));
        message(QCoreApplication::translate("BoardExport", "KiCad 回路図をクリップボードにコピーしました。"));
    });

    buttons.btnBom = new QPushButton(QCoreApplication::translate("BoardExport", "部品表 (CSV)…"), owner);
    buttons.btnBom->setObjectName(QStringLiteral("btnBom"));
    buttons.btnBom->setAutoDefault(false);
    QObject::connect(buttons.btnBom, &QPushButton::clicked, owner, [=] {
        // Taken before the dialog opens, so the file gets the parts of the moment of the click.
        const std::optional<BoardParts> board = parts();
        if (!board)
            return;
        const QString path =
            QFileDialog::getSaveFileName(owner, QCoreApplication::translate("BoardExport", "部品表の書き出し"),
                                         QDir(folder()).filePath(base + QStringLiteral("-bom.csv")),
                                         QCoreApplication::translate("BoardExport", "CSV (*.csv)"));
        // The result can be dropped because writeBoardFile has already told the user either way.
        if (!path.isEmpty())
            writeBoardFile(owner, path, bomCsv(*board).toUtf8(), message);
    });
    return buttons;
}
