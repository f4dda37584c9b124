// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "cli/cli.h"

#include "cli/command.h"
#include "cli/console.h"
#include "settings/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <array>

namespace {

// Routes a command line to one of the commands and turns the outcome into the process's exit code.
// Parsing has two stages: a global parser takes the options before the command name, then a parser
// built for that command takes the rest. The table here drives both the lookup and the command
// list in the program's help, in this order. Help is answered before the language is chosen, and
// the translation is installed before a command runs. Stdout is checked once the command has
// returned, because a failed write changes its status.
const std::array<const Command *, 6> kCommands = {&kDesignCommand, &kAnalyseCommand, &kSweepCommand,
                                                  &kSearchCommand, &kSeriesCommand, &kStepsCommand};

// Exact and case-sensitive, so "Analyse" is not found. Null means unknown, which both callers turn
// into a usage error.
const Command *commandNamed(const QString &name)
{
    for (const Command *command : kCommands) {
        if (name == QLatin1StringView(command->name))
            return command;
    }
    return nullptr;
}

// Given to the global parser and to each command's parser, since -h may stand on either side of
// the command name.
QCommandLineOption helpOption()
{
    return {{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Shows this help.")};
}

QCommandLineOption languageOption()
{
    return {QStringLiteral("lang"),
            QStringLiteral("The language of the texts of the calculation: ja or en (default: the system's, Japanese "
                           "where it names none)."),
            QStringLiteral("ja|en")};
}

// --lang, given before the command or after it (the later wins); the
// system's language when neither gives one. An unknown name is a usage
// error (nullopt).
std::optional<UiLanguage> chosenLanguage(const QStringList &given)
{
    // Every name is checked, not only the one that wins: --lang xx before the command is an error
    // even if --lang en follows it.
    std::optional<UiLanguage> option;
    for (const QString &name : given) {
        option = languageNamed(name);
        if (!option)
            return std::nullopt;
    }
    return chooseLanguage(option, QString(), systemUiLanguages());
}

// Where the user guide is: installed beside the program's prefix
// (share/doc/ohmix), in the build folder beside the program, or else where an
// installation puts it.
QString guideFolder()
{
    // The candidates are relative to the folder of the executable, not to the working folder, so
    // the result does not depend on where the program is started.
    const QDir program(QCoreApplication::applicationDirPath());
    for (const char *relative : {OHMIX_GUIDE_INSTALLED, OHMIX_GUIDE_BUILT}) {
        const QString folder = QDir::cleanPath(program.filePath(QLatin1StringView(relative)));
        // A folder counts only if the English guide is in it; an empty or unrelated folder at the
        // first place does not hide the second.
        if (QFileInfo::exists(QDir(folder).filePath(QStringLiteral("guide.en.md"))))
            return folder;
    }
    // Returned without looking, so the help text has a path to show even where no guide was found.
    return QStringLiteral(OHMIX_GUIDE_FULL);
}

QString programHelp()
{
    QString text = QStringLiteral("Usage: ohmix-cli <command> [options]\n"
                                  "\n"
                                  "Designs, analyses and searches resistive attenuator pads (L, pi, T and\n"
                                  "bridged-T, and their balanced forms U, O, H and bridged-H) with the rules,\n"
                                  "the texts and the report of the Ohmix window.\n"
                                  "\n"
                                  "Commands:\n");
    for (const Command *command : kCommands) {
        // Names are padded to 8 columns: two spaces, the name and two more put the summary at
        // column 12, the indent of the synopsis line below. A name longer than 8 is not cut but
        // pushes its summary out of line.
        text +=
            QStringLiteral("  %1  %2\n")
                .arg(QLatin1StringView(command->name).toString().leftJustified(8), QLatin1StringView(command->summary));
        text += QStringLiteral("            ohmix-cli %1\n").arg(QLatin1StringView(command->synopsis));
    }
    // "help" is written by hand because it is no entry of kCommands; runCli handles it itself.
    text += QStringLiteral("  help      this text; 'ohmix-cli help <command>' shows a command's options\n"
                           "\n"
                           "Options:\n"
                           "  -h, --help     This text; after a command, that command's help.\n"
                           "  -v, --version  The program's version.\n"
                           "  --lang ja|en   The language of the texts of the calculation.\n"
                           "\n"
                           "Examples:\n"
                           "  ohmix-cli design --type pi --z 600 --gain -20\n"
                           "  ohmix-cli analyse --type pi --r1 2.97K --r2 733.333 --r3 733.333 --z 600\n"
                           "  ohmix-cli design --type pi --z 600 --zout 150 --gain -20\n"
                           "  ohmix-cli analyse --type pi --r1 1.485K --r2 973.77 --r3 163.187 --z 600 --source 600 "
                           "--load 150\n"
                           "  ohmix-cli search --defaults --set TYPE=pi --set ZIN=600 --set R3=1.2K --set ZTGT=600 "
                           "--set STEPTYPE=1 --set TARGETDBS=6,10,20 --set MINRES=100 --set MAXRES=10K\n"
                           "  ohmix-cli series\n"
                           "\n"
                           "Values are typed as in the window: 4.7K or 4.7k is 4700; m and M are both\n"
                           "mega (2.2m is 2.2 megohms, not milli); a letter multiplies wherever it\n"
                           "stands, so 4k7 is 47000, not 4700.\n"
                           "\n"
                           "Settings: search and series read the window's Ohmix.ini, its series files\n"
                           "and its report place (ohmix --help names them); --settings FILE reads FILE\n"
                           "instead, with DATA and result.txt beside it, unless FILE is the window's\n"
                           "own; --defaults reads none and takes the values of a first start.\n"
                           "\n"
                           "Texts of the calculation (messages, labels) are the window's, in the\n"
                           "system's language (Japanese, or English where the system names another;\n"
                           "--lang chooses); the report keeps its Japanese and its Shift_JIS, stdout is\n"
                           "UTF-8.\n"
                           "\n"
                           "Exit status:\n"
                           "  0    success\n"
                           "  1    the inputs failed a check (the window's message on stderr), or the\n"
                           "       search ended without its report (--max-filings, more filings than a\n"
                           "       job can keep)\n"
                           "  2    usage error (the message names the option)\n"
                           "  3    a file could not be read or written (the file and the reason)\n"
                           "  130  interrupted: Ctrl-C or SIGTERM stopped the search as Stop (中断) does\n"
                           "\n"
                           "Run 'ohmix-cli <command> --help' for the options of a command.\n");
    text += QStringLiteral("\n"
                           "User guide: %1 (日本語: guide.ja.md beside it);\n"
                           "in the window: Help > User Guide, or F1 (ヘルプ > 使い方).\n")
                .arg(QDir::toNativeSeparators(QDir(guideFolder()).filePath(QStringLiteral("guide.en.md"))));
    return text;
}

QString commandHelp(const Command &command, const QCommandLineParser &parser)
{
    QString text = parser.helpText();
    // Qt's usage line names no command; the command's own synopsis does.
    const qsizetype end = text.indexOf(u'\n');
    // Only the text before the first line break is replaced, so the break stays and the
    // description and option list follow as Qt laid them out.
    text.replace(0, end, QStringLiteral("Usage: ohmix-cli ") + QLatin1StringView(command.synopsis));
    return text + u'\n' + QString::fromUtf8(command.notes) + u'\n';
}

// For errors found before an Invocation exists, such as an unknown command or language. The return
// value is already the exit code, so callers return it directly.
int usage(const QString &message)
{
    console::err(QStringLiteral("ohmix-cli: %1\nTry 'ohmix-cli --help'.\n").arg(message));
    return exitCode(ExitStatus::Usage);
}

void buildParser(const Command &command, QCommandLineParser &parser)
{
    QString summary = QLatin1StringView(command.summary).toString();
    // Summaries start in lower case for the command list and become a sentence here: "input and
    // output..." turns into "Input and output..." with a full stop. A summary must not be empty,
    // since its first character is accessed.
    summary[0] = summary[0].toUpper();
    parser.setApplicationDescription(summary + u'.');
    parser.addOption(helpOption());
    parser.addOption(languageOption());
    // The shared options are in place first, and QCommandLineParser refuses a name already taken,
    // so a command cannot use h, help or lang for itself.
    command.addOptions(parser);
}

int runCommand(const Command &command, const QStringList &arguments, const QStringList &languages)
{
    QCommandLineParser parser;
    buildParser(command, parser);
    // parse() rather than process(), which would print Qt's own message and end the program; here
    // the error goes through the console and returns as a status.
    if (!parser.parse(arguments)) {
        console::err(QStringLiteral("ohmix-cli %1: %2\nTry 'ohmix-cli %1 --help'.\n")
                         .arg(QLatin1StringView(command.name), parser.errorText()));
        return exitCode(ExitStatus::Usage);
    }
    // Tested ahead of the language, so the help still appears when --lang names an unknown one.
    if (parser.isSet(QStringLiteral("help"))) {
        console::out(commandHelp(command, parser));
        return exitCode(ExitStatus::Success);
    }
    // The values from before the command come first in the list, which is what lets a later one
    // win: "--lang ja analyse --lang en" gives ja, en and ends with en.
    const std::optional<UiLanguage> language = chosenLanguage(languages + parser.values(QStringLiteral("lang")));
    if (!language)
        return usage(QStringLiteral("--lang: a language is ja or en"));
    installTranslation(*language);
    const Invocation invocation(command, parser);
    // Commands take options only, so a stray word, such as a value that lost its option, stops the
    // run instead of being ignored.
    if (!parser.positionalArguments().isEmpty())
        return exitCode(
            invocation.usageError(QStringLiteral("unexpected argument '%1'").arg(parser.positionalArguments()[0])));
    ExitStatus status = command.run(invocation);
    // This must follow the run, when everything has been handed to stdout. A failure here replaces
    // whatever status the command returned, so a cut-off output does not end as success.
    if (const QString why = console::finishOut(); !why.isEmpty())
        status = invocation.fail(ExitStatus::Io, QStringLiteral("cannot write to stdout: %1").arg(why));
    return exitCode(status);
}

int showHelpOf(const QString &name)
{
    const Command *command = commandNamed(name);
    if (!command)
        return usage(QStringLiteral("unknown command '%1'").arg(name));
    // Built but never parsed: the help text needs only the registered options, so no required
    // option has to be given.
    QCommandLineParser parser;
    buildParser(*command, parser);
    console::out(commandHelp(*command, parser));
    return exitCode(ExitStatus::Success);
}

} // namespace

int runCli(const QStringList &arguments)
{
    // The program's own options come before the command; everything after
    // the command is the command's.
    QCommandLineParser global;
    // Without this mode the global parser would try to read the command's options itself and
    // reject --type or --z as unknown. With it, everything from the command name on arrives as
    // positional arguments.
    global.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsPositionalArguments);
    global.addOption(helpOption());
    global.addOption({{QStringLiteral("v"), QStringLiteral("version")}, QStringLiteral("Shows the version.")});
    global.addOption(languageOption());
    global.addPositionalArgument(QStringLiteral("command"), QStringLiteral("design, analyse, search or series"));
    if (!global.parse(arguments))
        return usage(global.errorText());
    // The version wins over --help and over a command on the same line. After a command the option
    // is not known, because buildParser does not add it.
    if (global.isSet(QStringLiteral("version"))) {
        console::out(QStringLiteral("ohmix-cli %1\n").arg(QCoreApplication::applicationVersion()));
        return exitCode(ExitStatus::Success);
    }
    const QStringList positional = global.positionalArguments();
    if (positional.isEmpty()) {
        if (global.isSet(QStringLiteral("help"))) {
            console::out(programHelp());
            return exitCode(ExitStatus::Success);
        }
        return usage(QStringLiteral("no command given"));
    }
    const QString name = positional.first();
    if (name == QLatin1StringView("help")) {
        if (positional.size() < 2) {
            console::out(programHelp());
            return exitCode(ExitStatus::Success);
        }
        return showHelpOf(positional[1]);
    }
    const Command *command = commandNamed(name);
    if (!command)
        return usage(QStringLiteral("unknown command '%1'").arg(name));
    // Reached by --help placed before the name, as in "--help analyse"; "analyse --help" is left
    // to the command's own parser.
    if (global.isSet(QStringLiteral("help")))
        return showHelpOf(name);
    // QCommandLineParser skips the first entry as the program name, so it is put back in front.
    // From "ohmix-cli --lang ja analyse --z 600" the command's parser gets "ohmix-cli --z 600",
    // and ja travels separately in the list of languages.
    return runCommand(*command, QStringList{arguments.value(0)} + positional.mid(1),
                      global.values(QStringLiteral("lang")));
}
