// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// ohmix-cli search: the job the window's AutoCalc button runs, on the
// fields the window would hold after loading a settings file and after the
// user's changes (--set), written into the same report.
//
// Flow: the settings file into a MainFields as the window loads it at
// start-up (the topology switch's copies and the linked copies included),
// the catalogue as the window loads it, the series list's selection, then
// each --set as the user would change that field with linked copying off;
// then the AutoCalc press itself (the Calc-time copy of Zin into Zout, the
// job read from the fields) and the core's autoCalc through ConsoleHost.

#include "cli/boardoutput.h"
#include "cli/command.h"
#include "cli/console.h"
#include "cli/consolehost.h"
#include "cli/interrupt.h"
#include "cli/padoptions.h"
#include "cli/searchoptions.h"
#include "fields/mainfields.h"
#include "search/autocalc.h"
#include "search/recordexport.h"
#include "search/reporttext.h"
#include "search/resulttable.h"
#include "search/searchjob.h"
#include "value/valuetext.h"

#include <QDir>
#include <QFileInfo>

#include <vector>

namespace {

// Declares the options only; ranges are checked in run() and parseChange(). The limits quoted in
// these texts are typed by hand: the 1024 of --max-memory against kSearchBudget, the 10000 of
// --max-filings against kLargeResult. Whoever changes a constant has to change its text as well.
void addOptions(QCommandLineParser &parser)
{
    addSettingsOptions(parser);
    // run() rewrites this as a leading TYPE= change, so it takes the same path through
    // parseChange() as --set and gives way to a later --set TYPE=.
    parser.addOption({QStringLiteral("type"),
                      QStringLiteral("The topology, as --set TYPE= gives it: l, pi, t, bt, or a balanced form u, o, "
                                     "h, bh (each series resistor one part in each line, the values each part's)."),
                      QStringLiteral("l|pi|t|bt|u|o|h|bh")});
    parser.addOption({QStringLiteral("set"),
                      QStringLiteral("Puts a value into the field of a settings key, as the user would type or "
                                     "click it (linked copying off), after the settings are loaded. Repeatable; "
                                     "applied in the order given."),
                      QStringLiteral("KEY=VALUE")});
    parser.addOption({{QStringLiteral("o"), QStringLiteral("out")},
                      QStringLiteral("The report file (default: result.txt beside the settings file, or where "
                                     "the installed window writes it when no --settings is given)."),
                      QStringLiteral("file")});
    // Tied to the board formats both ways: run() rejects --record without one of them, and one of
    // them without --record.
    parser.addOption({QStringLiteral("record"),
                      QStringLiteral("With --format kicad, bom or spice: the pad of record N (1 for the first "
                                     "filing, in the report's order) for the PCB tools, on stdout."),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("max-filings"),
                      QStringLiteral("Stop without a report when the search files more than N pairs, as the "
                                     "window's answer Yes to its question above 10000 does (default: the report is "
                                     "written whatever its size, with a note above 10000)."),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("combine"),
                      QStringLiteral("Candidates of two parts besides the single values: series (a+b), parallel "
                                     "(a//b), both (series,parallel) or none; applied after every --set, in place "
                                     "of COMBINESERIES and COMBINEPARALLEL."),
                      QStringLiteral("kinds")});
    parser.addOption({QStringLiteral("max-memory"),
                      QStringLiteral("The most memory the search may hold, in MiB: its candidates, its tables and "
                                     "its filings (default and most: 1024). A job that would pass it stops "
                                     "without a report (status 1)."),
                      QStringLiteral("MiB")});
    parser.addOption({QStringLiteral("threads"),
                      QStringLiteral("Threads of the search: N, or 0 for as many as pay on the CPUs the program "
                                     "may use (default: THREADS of the settings file, else 0). The report is the "
                                     "same on any number."),
                      QStringLiteral("N")});
    parser.addOption(boardFormatOption());
    parser.addOption(centreTapOption());
    parser.addOption({{QStringLiteral("q"), QStringLiteral("quiet")},
                      QStringLiteral("No progress line, no warnings and no notes on stderr: only errors.")});
}

// One --set: the key's control and what goes into it.
struct FieldChange
{
    // Points at a key description held elsewhere and is not owned. parseChange() hands out a
    // change only once this is set, which is why run() dereferences it without a test.
    const SettingKey *key = nullptr;
    QString text;   // Text and List keys
    int number = 0; // Check and Options keys
    // TYPE given by one of the eight names: the form it names (balanced for
    // u, o, h, bh).
    std::optional<PadForm> form;
};

// The keys that --set accepts, for the unknown-key message: the entries of kSettingKeys marked
// mainWindow, in table order.
QString keyList()
{
    QStringList keys;
    for (const SettingKey &k : kSettingKeys) {
        if (k.mainWindow)
            keys << QString::fromLatin1(k.key);
    }
    return keys.join(QStringLiteral(", "));
}

// Both bounds belong to the range: with 0 and 3, "3" gives 3 and "4" gives nullopt. Empty text,
// trailing letters and numbers too large for an int fail in toInt() and give nullopt as well.
std::optional<int> wholeNumber(const QString &text, int low, int high)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    if (!ok || n < low || n > high)
        return std::nullopt;
    return n;
}

// Checks one KEY=VALUE by the kind of its key without touching any field, so run() can turn down a
// bad argument before it reads a file. `status` is written only when nullopt is returned. Text
// values pass unchecked here, and a series name has to wait until the catalogue is loaded.
std::optional<FieldChange> parseChange(const Invocation &invocation, const QString &argument, ExitStatus &status)
{
    // The first '=' splits the argument, so a value may itself contain one. The test below covers
    // both no '=' at all (-1) and an empty key (0), while "R1=" passes with an empty value.
    const qsizetype eq = argument.indexOf(u'=');
    if (eq <= 0) {
        status = invocation.usageError(QStringLiteral("--set '%1': give KEY=VALUE").arg(argument));
        return std::nullopt;
    }
    const QString name = argument.left(eq);
    const QString value = argument.mid(eq + 1);
    FieldChange change;
    change.key = mainWindowKey(name);
    if (!change.key) {
        status = invocation.usageError(QStringLiteral("--set: unknown key '%1' (keys: %2)").arg(name, keyList()));
        return std::nullopt;
    }
    // The key as the table spells it, so the messages show that form whatever letter case the user
    // typed.
    const QString keyName = QString::fromLatin1(change.key->key);
    // Returns nullopt rather than a status so that the cases below can report and leave in one
    // statement; the status travels through the captured reference.
    const auto bad = [&](const QString &takes) {
        // arg() with three texts fills them in a single pass, so a "%3" typed inside the value is
        // shown as it is and not replaced.
        status = invocation.usageError(QStringLiteral("--set %1=%2: %1 takes %3").arg(keyName, value, takes));
        return std::nullopt;
    };
    std::optional<int> number;
    switch (fieldKind(*change.key)) {
    case FieldKind::Text:
    case FieldKind::List:
        change.text = value;
        return change;
    case FieldKind::Check:
        // The numbering is not that of Qt::CheckState: here 1 is ticked and 2 greyed, where Qt has
        // 1 for partial and 2 for checked.
        number = wholeNumber(value, 0, 2);
        if (!number)
            return bad(QStringLiteral("0 (clear), 1 (ticked) or 2 (greyed)"));
        break;
    case FieldKind::Options:
        // The topology key is recognised by its number of choices, not by its name. Another option
        // group with as many choices as there are topologies would be read as a topology too.
        if (optionCount(*change.key) == int(kTopologyCount)) {
            // Names are tried before numbers. TYPE=h sets the number and the form, so run() also
            // writes BALANCED; TYPE=2 sets the number alone and `form` stays empty, which leaves
            // BALANCED to the settings or to another change.
            if (const auto type = formTypeNamed(value)) {
                number = int(type->type);
                change.form = type->form;
            } else {
                number = wholeNumber(value, 0, 3);
            }
            if (!number)
                return bad(QStringLiteral("0 to 3 or l, pi, t, bt, u, o, h, bh"));
        } else {
            // Options count from 0, so the highest number is the count less one: two options take
            // 0 and 1. The wording of the message fits STEPTYPE and would need widening if another
            // key came through here.
            number = wholeNumber(value, 0, optionCount(*change.key) - 1);
            if (!number)
                return bad(QStringLiteral("0 (constant interval) or 1 (direct list of dB values)"));
        }
        break;
    // The value is not looked at for a key of this kind, and run() changes no field for it.
    case FieldKind::None:
        break;
    }
    change.number = number.value_or(0);
    return change;
}

// The records on stdout as the chosen format has them.
void writeRecords(OutputFormat format, const ReportInput &input, const RecordSummary &summary)
{
    // Any format but Csv comes out as JSON here, so the caller has to keep Text away, as the
    // onReport handler in run() does.
    writeSearchRecords(format == OutputFormat::Csv ? RecordFormat::Csv : RecordFormat::Json, input, summary,
                       [](const QByteArray &bytes) {
                           console::outBytes(bytes);
                           return true;
                       });
}

// Works from cheap to costly: the options are checked first, then the files are read, the fields
// filled, and last the search run. The helpers return an empty optional after writing `status`, so
// each such return passes on the error they have already reported.
ExitStatus run(const Invocation &invocation)
{
    ExitStatus status = ExitStatus::Success;
    const std::optional<CommandFormat> chosenFormat = commandFormat(invocation, status);
    if (!chosenFormat)
        return status;
    const auto [board, format] = *chosenFormat;
    // A record's netlist checks its form itself; without one there is none.
    if (!board && !balancedReturnOf(invocation, PadForm::Balanced, false, status))
        return status;
    std::optional<std::size_t> record;
    // Entered when either half of the pair is given. The number is parsed at once but judged last,
    // so that a missing --record or a wrong format gets its own message and not one about a bad
    // number.
    if (invocation.isSet("record") || board) {
        bool ok = false;
        const qlonglong n = invocation.value("record").toLongLong(&ok);
        if (!board)
            return invocation.usageError(QStringLiteral("--record: only with --format kicad, bom or spice"));
        if (!invocation.isSet("record"))
            return invocation.usageError(
                QStringLiteral("--format %1: give the record with --record N").arg(invocation.value("format")));
        if (!ok || n < 1)
            return invocation.usageError(
                QStringLiteral("--record: '%1' is no record number (1 or more)").arg(invocation.value("record")));
        // Kept counting from 1 as typed. Its upper limit is the number of filings, known only
        // after the search, so that check stands in the Written case.
        record = std::size_t(n);
    }
    // An empty name would be the folder the settings file lies in.
    if (invocation.isSet("out") && invocation.value("out").isEmpty())
        return invocation.usageError(QStringLiteral("--out: a file name is needed"));
    // Parsed in full before any is applied, so a mistake in the last --set ends the command before
    // the settings are read.
    std::vector<FieldChange> changes;
    QStringList sets;
    // --type goes in front of every --set whatever their order on the command line. With --set
    // TYPE=t --type o the changes are TYPE=o, then TYPE=t, and the pad ends as t.
    if (invocation.isSet("type"))
        sets << QStringLiteral("TYPE=") + invocation.value("type");
    sets << invocation.options().values(QStringLiteral("set"));
    for (const QString &argument : sets) {
        const std::optional<FieldChange> change = parseChange(invocation, argument, status);
        if (!change)
            return status;
        changes.push_back(*change);
    }
    // Stays empty without the option, which is not the same as 0: a limit of 0 is valid and makes
    // a single filing one too many.
    std::optional<std::int64_t> maxFilings;
    if (invocation.isSet("max-filings")) {
        bool ok = false;
        const qlonglong n = invocation.value("max-filings").toLongLong(&ok);
        if (!ok || n < 0)
            return invocation.usageError(QStringLiteral("--max-filings: '%1' is not a whole number of 0 or more")
                                             .arg(invocation.value("max-filings")));
        maxFilings = n;
    }
    std::optional<std::int64_t> maxMemory;
    if (invocation.isSet("max-memory")) {
        bool ok = false;
        const qlonglong n = invocation.value("max-memory").toLongLong(&ok);
        // The budget constant is in bytes; shifting right by 20 gives whole MiB for the check and
        // its message.
        const qlonglong most = kSearchBudget >> 20;
        if (!ok || n < 1 || n > most)
            return invocation.usageError(QStringLiteral("--max-memory: '%1' is not a whole number of MiB from 1 to %2")
                                             .arg(invocation.value("max-memory"))
                                             .arg(most));
        // Back to bytes: 256 MiB becomes 268435456. The range check above comes first, so the
        // shift cannot overflow.
        maxMemory = std::int64_t(n) << 20;
    }
    // Empty means the option was not given. A given 0 has to stay distinct from that, because it
    // overrides THREADS of the settings file.
    std::optional<int> threads;
    if (invocation.isSet("threads")) {
        bool ok = false;
        const int n = invocation.value("threads").toInt(&ok);
        if (!ok || n < 0 || n > kMostThreads)
            return invocation.usageError(QStringLiteral("--threads: '%1' is not a whole number from 0 to %2")
                                             .arg(invocation.value("threads"))
                                             .arg(kMostThreads));
        threads = n;
    }
    const bool quiet = invocation.isSet("quiet");
    // Two optionals, one in the other: the outer is empty after a usage error, the inner when
    // --combine was not given, in which case the COMBINE fields keep what the settings and --set
    // put there.
    const auto combineGiven = combineOption(invocation, status);
    if (!combineGiven)
        return status;
    const std::optional<CombineKinds> combine = *combineGiven;

    const std::optional<SettingsInput> settings = readSettings(invocation, status);
    if (!settings)
        return status;
    MainFields fields;
    // Without a settings file to read, the fields keep the values MainFields is constructed with.
    if (settings->ini)
        fields.load(*settings->ini);
    std::optional<Catalogue> catalogue = readCatalogue(invocation, *settings, status);
    if (!catalogue)
        return status;
    // One job: the column's texts are made for it alone, not kept for a next.
    catalogue->columnTexts.reset();
    // --quiet keeps stderr for errors: a series that could not be read is a
    // warning, since the window runs on without it.
    for (const SeriesRead &read : catalogue->reads) {
        if (!read.failure.isEmpty() && !quiet)
            invocation.warn(
                QStringLiteral("series file %1 not read: %2").arg(QDir::toNativeSeparators(read.path), read.failure));
    }
    // value() gives an empty name for an index outside the list, where operator[] would be out of
    // bounds. This comes before the changes, so that a --set RESNAME= replaces the selection made
    // here.
    fields.selectSeries(catalogue->seriesNames.value(catalogue->selected));

    // The user's changes, each as typed or clicked with copying off.
    fields.suspendLinkedCopying(true);
    // Applied in order, so of two changes to the same key the later one stands.
    for (const FieldChange &change : changes) {
        switch (fieldKind(*change.key)) {
        case FieldKind::Text:
            fields.setText(*change.key, change.text);
            break;
        case FieldKind::List:
            // The earliest point where the name can be checked, since the list comes from the
            // catalogue. The comparison minds letter case, unlike that of the keys.
            if (!catalogue->seriesNames.contains(change.text))
                return invocation.usageError(QStringLiteral("--set RESNAME=%1: no such series (the list holds: %2)")
                                                 .arg(change.text, catalogue->seriesNames.join(QStringLiteral(", "))));
            fields.selectSeries(change.text);
            break;
        case FieldKind::Check:
            fields.setCheck(*change.key, change.number);
            break;
        case FieldKind::Options:
            // The form is written right after the topology, as part of the same change, so a later
            // --set BALANCED= still has the last word: --type pi --set BALANCED=1 gives the
            // balanced pi.
            fields.selectOption(*change.key, change.number);
            // A topology by name names its form too.
            if (change.form)
                fields.setCheck(settingKey(Setting::BALANCED), *change.form == PadForm::Balanced ? 1 : 0);
            break;
        case FieldKind::None:
            break;
        }
    }
    // Comes after the loop so that --combine wins over any --set of these two keys. Both are
    // written, so a kind not named is switched off even if the settings file had it on.
    if (combine) {
        fields.setCheck(settingKey(Setting::COMBINESERIES), combine->series ? 1 : 0);
        fields.setCheck(settingKey(Setting::COMBINEPARALLEL), combine->parallel ? 1 : 0);
    }
    fields.suspendLinkedCopying(false);

    // The AutoCalc press.
    copyBeforeCalc(fields);
    // Has to follow copyBeforeCalc(), or the job would be read from the fields as they were before
    // that copy. The members set below come from the options and the settings file's place, not
    // from the fields.
    SearchJob job = searchJobOf(fields);
    job.programFolder = settings->folder;
    // The option goes first, then THREADS of the settings file, then 0. With THREADS=4 in the
    // file, --threads 0 gives 0 and leaving the option out gives 4.
    job.threads = threads.value_or(settings->ini ? threadsSetting(*settings->ini) : 0);
    // 0 can only mean that no limit was given, as the option takes nothing below 1 MiB.
    job.memoryBudget = maxMemory.value_or(0);
    // A relative --out is resolved against the current directory, not against the settings file's
    // folder.
    job.reportPath =
        invocation.isSet("out") ? QFileInfo(invocation.value("out")).absoluteFilePath() : settings->reportPath;
    // The installed window's report folder (Documents/Ohmix) may not exist
    // yet; a folder named with --out must.
    if (!invocation.isSet("out"))
        QDir().mkpath(QFileInfo(job.reportPath).absolutePath());

    Interrupt interrupt;
    // Filled by a handler that holds a reference to it, as is `results` below. Both are declared
    // ahead of the host so that they outlive it.
    RecordSummary summary;
    ConsoleHost::Options options;
    // The progress line is for a person watching; with stderr sent to a file or a pipe it is left
    // out even without --quiet.
    options.progress = !quiet && console::stderrIsTerminal();
    // Goes together with the last argument of autoCalc(): --max-filings both moves the threshold
    // to N and makes passing it a stop. Without the option the threshold is kLargeResult and
    // passing it leads to the note further down.
    options.stopLargeResult = maxFilings.has_value();
    // A plain copy because `format` is a structured binding, which a lambda cannot capture before
    // C++20.
    const OutputFormat chosen = format;
    // JSON and CSV records go out from inside this call, while the report's input is at hand. The
    // text format needs just the summary, which is kept for printing once the job has ended.
    options.onReport = [&summary, chosen](const ReportInput &input, std::int64_t lineCount) {
        summary = recordSummary(input, lineCount, QDateTime::currentDateTime());
        if (chosen != OutputFormat::Text)
            writeRecords(chosen, input, summary);
    };
    std::shared_ptr<const JobResults> results;
    // Set for a board record alone; otherwise nothing in this function holds on to the results
    // after the search.
    if (record)
        options.onResults = [&results](std::shared_ptr<const JobResults> kept) { results = std::move(kept); };
    ConsoleHost host(fields, interrupt, options);
    const JobOutcome outcome = autoCalc(job, *catalogue, host, kMaxFilings, maxFilings.value_or(kLargeResult));
    // Closes the progress line before any of the messages below is printed.
    host.endProgress();

    const QString path = QDir::toNativeSeparators(job.reportPath);
    // Written is the one end that can lead to Success; the others all return a failure. There is
    // no default, so a compiler that warns about unhandled enum values points here when JobEnd
    // gains one.
    switch (outcome.end) {
    case JobEnd::Written:
        // The window writes the report of a job without candidates too, as
        // its list says; a script is told the search had nothing to try.
        if (outcome.pairTotal == 0)
            return invocation.fail(ExitStatus::CheckFailed,
                                   QStringLiteral("no candidate values: the series has none between MINRES and "
                                                  "MAXRES, or none of its files could be read; %1 lists no pairs")
                                       .arg(path));
        if (record) {
            const ResultTable table(results);
            // With no filings at all every record number fails here, so the lookups below always
            // have a row to find. The report has been written by then, and the message says where.
            if (*record > table.filingCount())
                return invocation.fail(ExitStatus::CheckFailed, QStringLiteral("--record %1: the search filed %2 "
                                                                               "records; %3 lists them")
                                                                    .arg(*record)
                                                                    .arg(table.filingCount())
                                                                    .arg(path));
            // Rows count from 0 and follow the report's order, so record 1 is row 0. The filing
            // number found there is a separate index, and the pad and the target are looked up by
            // it, not by the row.
            const std::uint32_t filing = table.filingOfRow(*record - 1);
            const int target = table.targetOfFiling(filing);
            // Returns straight away, which keeps the summary and the large-result note out of a
            // board record's output.
            return writePadBoard(invocation, *board, table.padOfFiling(filing), {},
                                 {QStringLiteral("search record %1, target %2 dB")
                                      .arg(*record)
                                      .arg(NumberText(results->targets[std::size_t(target)].targetDB))},
                                 false);
        }
        // For JSON and CSV the records are already on stdout, and these lines would spoil them for
        // a program reading the output.
        if (chosen == OutputFormat::Text) {
            console::out(QStringLiteral("report  %1\nlines   %2\nfilings %3\npairs   %4\nelapsed %5\n")
                             .arg(path)
                             .arg(summary.lines)
                             .arg(summary.filings)
                             .arg(summary.pairs)
                             .arg(summary.elapsed));
        }
        // Stands in for the question the window would ask: the report is already written, and the
        // user learns that it is a large one.
        if (host.askedLargeResult() && !quiet)
            console::err(QStringLiteral("ohmix-cli search: note: %1 filings, more than %2, where the window asks "
                                        "whether to write the report; %3 has %4 lines\n")
                             .arg(outcome.hitCount)
                             .arg(kLargeResult)
                             .arg(path)
                             .arg(outcome.lineCount));
        break;
    case JobEnd::CheckFailed:
    case JobEnd::TooManyFilings:
    case JobEnd::Cancelled:
        return invocation.fail(ExitStatus::CheckFailed, outcome.message);
    // Reading *maxFilings relies on a refusal coming only with stopLargeResult, which is set
    // exactly when maxFilings holds a value. Any other way to this end would need its own message.
    case JobEnd::Refused:
        return invocation.fail(ExitStatus::CheckFailed,
                               QStringLiteral("%1 (%2 filings, more than --max-filings %3; %4 was not written)")
                                   .arg(outcome.message)
                                   .arg(outcome.hitCount)
                                   .arg(*maxFilings)
                                   .arg(path));
    // Ended during the search, before the report was begun, so an earlier report at that path is
    // still there. The next case differs in that the file already holds part of the new one.
    case JobEnd::Stopped:
        return invocation.fail(ExitStatus::Interrupted,
                               QStringLiteral("%1: interrupted in the search after %2 of %3 pairs; no report was "
                                              "written, %4 is as it was (exit status %5)")
                                   .arg(outcome.message)
                                   .arg(outcome.patternCount)
                                   .arg(outcome.pairTotal)
                                   .arg(path)
                                   .arg(exitCode(ExitStatus::Interrupted)));
    case JobEnd::ReportStopped:
        return invocation.fail(ExitStatus::Interrupted,
                               QStringLiteral("%1: interrupted while writing the report; %2 holds its first %3 "
                                              "lines without the footer, %4 of %5 records not written (exit status "
                                              "%6)")
                                   .arg(outcome.message, path)
                                   .arg(outcome.lineCount)
                                   .arg(outcome.recordsLeft)
                                   .arg(outcome.hitCount)
                                   .arg(exitCode(ExitStatus::Interrupted)));
    // Gets a status of its own, so that a script can tell a report that could not be written from
    // a search that failed a check.
    case JobEnd::ReportFailed:
        return invocation.fail(ExitStatus::Io, outcome.message);
    }
    return ExitStatus::Success;
}

} // namespace

// The members are filled by position, and several neighbours are plain strings, so swapping two of
// them would still compile. The usage line and the help text repeat the option names, key names
// and number ranges by hand; a change in addOptions() or parseChange() has to be carried over
// here.
const Command kSearchCommand = {
    "search",
    "search [--settings FILE | --defaults] [--data DIR] [--type l|pi|t|bt|u|o|h|bh] [--set KEY=VALUE ...] "
    "[--combine series,parallel] [--out FILE] [--max-filings N] [--max-memory MiB] [--threads N] "
    "[--format text|json|csv|kicad|bom|spice] [--record N] [--centre-tap] [--quiet]",
    "the automatic search; writes the report result.txt as the window does",
    addOptions,
    "Runs the job the window's Search button (自動計算) runs: the fields hold what\n"
    "the window holds after loading the settings file (section \"setting\", with\n"
    "the copies its topology switch and linked copying make), then each --set.\n"
    "The pair tried is R1 and the second resistor (R2 of L and pi, R3 of T, R4 of\n"
    "bridged-T); the others keep their fields' values.\n"
    "Keys of --set (letter case ignored), as in section \"setting\" of Ohmix.ini:\n"
    "  texts      R1 R2 R3 R4 ZIN ZOUT ZTGT FROM TO STEP DIFFPER ZPER MINRES MAXRES\n"
    "             TARGETDBS ADDRES ADDRES2 ADDRES3 ADDRES4\n"
    "  TYPE       0 to 3, or l, pi, t, bt; or u, o, h, bh, their balanced forms\n"
    "  STEPTYPE   0 constant interval, 1 direct list of dB values\n"
    "  checks     COPYZ USEADDRES USEADDRES2 USEADDRES3 USEADDRES4: 0, 1 or 2\n"
    "  two parts  COMBINESERIES COMBINEPARALLEL: 1 on (as --combine), 0 off\n"
    "  BALANCED   1 the balanced form of TYPE (as --type u, o, h, bh), 0 single-ended\n"
    "  RESNAME    a series the list holds (see ohmix-cli series)\n"
    "  places     DETAILSPLACE RESULTSPLACE UNEQUALPLACE GUIDEPLACE STEPSPLACE\n"
    "             SWEEPPLACE: where a tool window of the program opens,\n"
    "             x,y,width,height (no part of the job)\n"
    "DIFFPER, the dB tolerance, is a share of each target (10 % of 20 dB is\n"
    "18 to 22 dB); ZPER, the Z tolerance, a band around ZTGT that the input and\n"
    "the output impedance must both lie in.\n"
    "Files: without --settings, or with --settings naming the window's own\n"
    "Ohmix.ini, the series files and the report are the window's (ohmix --help\n"
    "names them); --settings naming any other file reads the series from DATA\n"
    "beside it and writes result.txt beside it. Where the window's file does not\n"
    "exist yet, and with --defaults, the fields hold a first start's values and\n"
    "the list the series a first start names; no settings file is written.\n"
    "The report is written byte for byte as the window writes it (Shift_JIS,\n"
    "CR LF). text prints its path, its lines, the filings, the pairs and the time;\n"
    "json and csv give one record per filing. --record N --format kicad, bom or\n"
    "spice prints the pad of record N (the report's order, 1 first) for the PCB\n"
    "tools instead: its KiCad 6 schematic, bill of materials or SPICE netlist; the\n"
    "report is written as ever. With --combine the candidates are\n"
    "also the series (a+b) and parallel (a//b) pairs of the series' values within\n"
    "MINRES and MAXRES, the report shows the parts (\"1.2KΩ+220Ω\"), and json and csv\n"
    "add each resistor's form and parts. A check that fails prints the\n"
    "window's message (status 1). Ctrl-C stops the search as the window's Stop\n"
    "(中断) does: status 130, and a report being written is left without its\n"
    "footer, as the window leaves it; stderr says where it stopped.\n"
    "\n"
    "Examples:\n"
    "  ohmix-cli search --defaults --set TYPE=pi --set ZIN=600 --set R3=1.2K --set ZTGT=600 --set STEPTYPE=1 "
    "--set TARGETDBS=6,10,20 --set MINRES=100 --set MAXRES=10K --format csv\n"
    "  ohmix-cli search --defaults --set TYPE=t --set ZIN=600 --set ZTGT=600 --set R2=470 --set FROM=20 --set TO=20 "
    "--set MINRES=100 --set MAXRES=1K --quiet",
    run,
};
