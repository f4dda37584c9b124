// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// Draws the pictures of the user guide from the program's own windows, so
// that the guide shows what the program shows, never a copy that could grow
// old: the build runs this after the windows are built.
//
//   ohmix-guide-images OUTPUT_FOLDER GUIDE_MARKDOWN ja|en
//
// Every window starts as at a first start, in a settings folder of its own,
// in the interface language of the page the pictures are for; the worked
// example's fields are read from that page (guideexample.h) and typed into
// the main window as a user would. Offscreen, at 96 dpi, on a screen of
// 1920 × 1080.

#include "guideexample.h"

#include "settings/language.h"
#include "fields/mainfields.h"
#include "ui/frmdetails.h"
#include "ui/frmmain.h"
#include "ui/frmparam.h"
#include "ui/frmresults.h"
#include "settings/catalogue.h"
#include "ui/frmsteps.h"
#include "ui/frmsweep.h"
#include "ui/frmunequal.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <array>
#include <cstdio>
#include <optional>

namespace {

// Starts every search it is asked about and opens no report.
class GuideWindow : public frmMain
{
public:
    using frmMain::frmMain;

protected:
    Answer askUser(const QString &, const QString &, Buttons buttons, Answer) override
    {
        return buttons == Buttons::OkCancel ? Answer::Ok : Answer::No;
    }
};

bool fail(const QString &why)
{
    std::fprintf(stderr, "ohmix-guide-images: %s\n", qPrintable(why));
    return false;
}

template <class T> T *control(const QWidget &window, const QString &name)
{
    return window.findChild<T *>(name);
}

bool save(const QPixmap &picture, const QDir &folder, const QString &name)
{
    if (picture.isNull() || !picture.save(folder.filePath(name)))
        return fail(QStringLiteral("cannot write %1").arg(folder.filePath(name)));
    return true;
}

bool saveWindow(QWidget &window, const QDir &folder, const QString &name)
{
    window.show();
    QCoreApplication::processEvents();
    return save(window.grab(), folder, name);
}

// One "KEY=VALUE" of the guide's table, typed, clicked or chosen in the
// window's control of that key, so that its reactions run as the user's would.
bool apply(QWidget &window, const QString &change)
{
    const qsizetype eq = change.indexOf(u'=');
    const SettingKey *key = mainWindowKey(change.left(eq));
    const QString value = change.mid(eq + 1);
    if (eq <= 0 || !key)
        return fail(QStringLiteral("no field for %1").arg(change));
    const QString field = QString::fromLatin1(key->field);
    switch (fieldKind(*key)) {
    case FieldKind::Text:
        if (auto *text = control<QLineEdit>(window, field)) {
            text->setText(value);
            return true;
        }
        break;
    case FieldKind::List:
        if (auto *list = control<QComboBox>(window, field); list && list->findText(value) >= 0) {
            list->setCurrentText(value);
            return true;
        }
        break;
    case FieldKind::Check:
        if (auto *box = control<QCheckBox>(window, field)) {
            box->setCheckState(value == u"1" ? Qt::Checked : Qt::Unchecked);
            return true;
        }
        break;
    case FieldKind::Options:
        if (auto *option = control<QRadioButton>(window, QStringLiteral("%1(%2)").arg(field, value))) {
            option->setChecked(true);
            return true;
        }
        break;
    case FieldKind::None:
        break;
    }
    return fail(QStringLiteral("cannot set %1").arg(change));
}

bool draw(const QDir &out, const GuideExample &example)
{
    QTemporaryDir dialogFolder;
    QTemporaryDir folder;
    if (!dialogFolder.isValid() || !folder.isValid())
        return fail(QStringLiteral("no temporary folder"));

    {
        // The dialog of a first start, shown over its own main window.
        GuideWindow main(dialogFolder.path());
        frmParam dialog(main.link());
        if (!saveWindow(dialog, out, QStringLiteral("dialog.png")))
            return false;
        dialog.unload();
    }

    GuideWindow window(folder.path());
    if (!saveWindow(window, out, QStringLiteral("main-window.png")))
        return false;

    // The picture with the fields laid over it, per topology.
    const auto *picture = control<QLabel>(window, QStringLiteral("imgBase"));
    if (!picture)
        return fail(QStringLiteral("no picture in the main window"));
    const std::array<const char *, 4> names{"topology-0-L.png", "topology-1-pi.png", "topology-2-T.png",
                                            "topology-3-BT.png"};
    for (int type = 0; type < 4; ++type) {
        window.selectType(type);
        QCoreApplication::processEvents();
        if (!save(window.formArea()->grab(picture->geometry()), out, QLatin1StringView(names[std::size_t(type)])))
            return false;
    }
    window.selectType(0);

    // The worked example, filled in and run.
    if (example.changes.isEmpty())
        return fail(QStringLiteral("the guide names no example job"));
    for (const QString &change : example.changes) {
        if (!apply(window, change))
            return false;
    }
    auto *autoCalc = control<QPushButton>(window, QStringLiteral("btnAutoCalc"));
    autoCalc->setFocus();
    autoCalc->click();
    if (!saveWindow(window, out, QStringLiteral("example-job.png")))
        return false;

    // Its filings in the results window, as it opens: the first row chosen.
    frmResults *results = window.showResults();
    const bool resultsSaved = saveWindow(*results, out, QStringLiteral("results.png"));
    results->close();
    if (!resultsSaved)
        return false;

    // The figures of one of its pairs, and a design between 600 and 150 ohms.
    control<QLineEdit>(window, QStringLiteral("txtR1"))->setText(QStringLiteral("820"));
    control<QLineEdit>(window, QStringLiteral("txtR2"))->setText(QStringLiteral("1.2K"));
    control<QPushButton>(window, QStringLiteral("btnCalc"))->click();
    frmDetails *details = window.showDetails();
    control<QLineEdit>(*details, QStringLiteral("txtLevel"))->setText(QStringLiteral("1"));
    if (!saveWindow(*details, out, QStringLiteral("details.png")))
        return false;
    frmUnequal *unequal = window.showUnequal();
    control<QLineEdit>(*unequal, QStringLiteral("txtDesignZin"))->setText(QStringLiteral("600"));
    control<QLineEdit>(*unequal, QStringLiteral("txtDesignZout"))->setText(QStringLiteral("150"));
    control<QLineEdit>(*unequal, QStringLiteral("txtLoss"))->setText(QStringLiteral("20"));
    if (!saveWindow(*unequal, out, QStringLiteral("unequal.png")))
        return false;
    // The frequency response of the command line's example: the 10 dB π
    // pad between 50 ohms, its parts typed with the 0402 package's typical
    // ESL and EPC.
    for (const char *change : {"TYPE=1", "R1=71.15", "R2=96.25", "R3=96.25", "ZIN=50", "ZOUT=50"}) {
        if (!apply(window, QLatin1StringView(change)))
            return false;
    }
    frmSweep *sweep = details->showSweep();
    control<QLineEdit>(*sweep, QStringLiteral("txtEsl"))->setText(QStringLiteral("0.8n"));
    control<QLineEdit>(*sweep, QStringLiteral("txtEpc"))->setText(QStringLiteral("0.2p"));
    if (!saveWindow(*sweep, out, QStringLiteral("sweep.png")))
        return false;
    // The step attenuator of the guide's example: its first values, with
    // the shipped E96 that a first start lists.
    const QString seriesIni = folder.filePath(QStringLiteral("series.ini"));
    QFile ini(seriesIni);
    if (!ini.open(QIODevice::WriteOnly) || ini.write("[resisters]\nMAXDEF=1\nNAME001=E96\n") < 0)
        return fail(QStringLiteral("cannot write %1").arg(seriesIni));
    ini.close();
    const Catalogue e96 = loadCatalogue(seriesIni, QStringLiteral(OHMIX_SERIES_PARENT));
    if (!e96.seriesNames.contains(QStringLiteral("E96")))
        return fail(QStringLiteral("no E96 in %1").arg(QStringLiteral(OHMIX_SERIES_PARENT)));
    frmSteps steps(e96, folder.path());
    steps.show();
    control<QPushButton>(steps, QStringLiteral("btnDesign"))->click();
    return saveWindow(steps, out, QStringLiteral("steps.png"));
}

} // namespace

int main(int argc, char **argv)
{
    // Offscreen, the windows are drawn on a screen of a desktop's size: the
    // plugin's own is smaller than the results window sizes itself for, and
    // would leave part of its table scrolled out of the picture.
    QTemporaryDir screenFolder;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        const QString config = screenFolder.filePath(QStringLiteral("screen.json"));
        QFile file(config);
        if (!screenFolder.isValid() || !file.open(QIODevice::WriteOnly) ||
            file.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1920, "height": 1080,
                          "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})") < 0)
            return fail(QStringLiteral("cannot write %1").arg(config)) ? 0 : 1;
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config));
    }
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const std::optional<UiLanguage> language = arguments.size() == 4 ? languageNamed(arguments[3]) : std::nullopt;
    if (!language) {
        std::fputs("usage: ohmix-guide-images OUTPUT_FOLDER GUIDE_MARKDOWN ja|en\n", stderr);
        return 2;
    }
    // Before the first window is built: a text shown keeps its language.
    if (!installTranslation(*language))
        return fail(QStringLiteral("cannot load the translation %1").arg(arguments[3])) ? 0 : 1;
    QDir out(arguments[1]);
    if (!out.mkpath(QStringLiteral(".")))
        return fail(QStringLiteral("cannot make %1").arg(arguments[1])) ? 0 : 1;
    QFile guide(arguments[2]);
    if (!guide.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot read %1").arg(arguments[2])) ? 0 : 1;
    const GuideExample example = readGuideExample(QString::fromUtf8(guide.readAll()));
    return draw(out, example) ? 0 : 1;
}
