// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The job behind the AutoCalc button, phase by phase:
//
//   confirmation -> normalisation and checks (a failure ends the job with
//   its message, nothing locked) -> LockInput and one yield -> candidate
//   list -> target list -> window (and the two-part values of a combining
//   job) -> combination search (ended early by a stop or by
//   more filings than the job may keep) -> question above 10000 filings ->
//   report -> final message, final question, opening.
//
// Everything after LockInput runs inside runLockedJob, whose lists die with
// it; whichever way it returns (stop in the target list, in the search or in
// the report, too many filings, Yes to the large-result question, a report
// that could not be written, the normal end), autoCalc then runs the one
// clean-up.

#include "search/autocalc.h"
#include "search/searchtexts.h"

#include "search/jobresults.h"
#include "search/report.h"
#include "search/searchcore.h"

#include <QCoreApplication>
#include <QDir>

#include <algorithm>
#include <new>

namespace {

constexpr TrText kBuildingTargets = OHMIX_TR("Search", "dB毎の格納領域を作成しています");
const QString kInformation = QStringLiteral("Information");
const QString kReportName = QStringLiteral("result.txt");
constexpr TrText kOutOfMemory = OHMIX_TR("Search", "メモリが不足したため処理を中断しました");

// The job's bound on memory ended it, not the machine.
QString budgetText(std::int64_t limit)
{
    return QCoreApplication::translate("Search", "検索メモリの上限 %1 MiB で中断しました。"
                                                 "許容誤差を狭めるか、ステップを大きくするか、小さな系列にして下さい。")
        .arg(QString::number((limit + (1 << 20) - 1) >> 20));
}

std::int64_t budgetOf(const SearchJob &job)
{
    return job.memoryBudget > 0 ? std::min(job.memoryBudget, kSearchBudget) : kSearchBudget;
}

// The report as the messages name it: "result.txt" beside the program, its
// full path anywhere else.
QString reportName(const SearchJob &job)
{
    return job.reportPath.isEmpty() ? kReportName : QDir::toNativeSeparators(job.reportPath);
}

QString confirmationText(const QString &ztgtText, const QString &report)
{
    return QCoreApplication::translate("Search", "出力Ｚ = %1 を目標値とした自動計算を行います。\r\n"
                                                 "%2 というファイルで出力され、既にあった場合上書きされます。\r\n"
                                                 "開始しても良いですか？（かなり時間がかかります）")
        .arg(ztgtText, report);
}

QString largeResultText()
{
    return QCoreApplication::translate("Search", "処理結果が10000行を超えています。ステップ数を大きくとるか\r\n"
                                                 "許容誤差を狭めて計算しなおした方が良いと思われますが・・・\r\n"
                                                 "ファイルへの出力を中断しますか？");
}

QString finishedText(const QString &elapsed)
{
    return QCoreApplication::translate("Search", "処理終了 (所要時間 %1)").arg(elapsed);
}

QString finalQuestionText(const QString &report, std::int64_t lineCount)
{
    return QCoreApplication::translate("Search", "%1 に %2 行のデータを出力しました。\r\nファイルを開きますか？")
        .arg(report, QString::number(lineCount));
}

// The desktop could not open the report: the user can still find it.
QString notOpenedText(const QString &path)
{
    return QCoreApplication::translate("Search", "ファイルを開けませんでした。結果は %1 にあります。")
        .arg(QDir::toNativeSeparators(path));
}

// From the candidate list to the opening of the report. Returns on every
// way out; the caller cleans up.
void runLockedJob(const SearchJob &job, const CheckResult &checked, const Catalogue &catalogue, SearchHost &host,
                  std::int64_t maxFilings, std::int64_t largeResult, JobOutcome &outcome)
{
    const CheckedJob &values = *checked.values;
    CandidateList candidates = makeCandidateList(job, catalogue);

    host.setMessage(kBuildingTargets);
    host.setBusy(true);
    std::optional<std::vector<TargetBucket>> targets = makeTargetList(job, checked.texts, values.dbTol, host);
    if (!targets) {
        outcome.end = JobEnd::Stopped;
        outcome.message = SearchTexts::kStopped;
        host.setMessage(SearchTexts::kStopped);
        return;
    }

    host.setBusy(false);
    host.clearBreak();
    setCandidateWindow(candidates, values.minRes, values.maxRes);
    SearchBudget budget(budgetOf(job));
    combineCandidates(candidates, job.combine, values.minRes, values.maxRes, job.threads, &budget);
    SearchParams params = searchParams(job.attType, values, host.now());
    params.form = job.form;
    params.threads = job.threads;
    params.budget = &budget;
    params.maxFilings = maxFilings;
    host.setMessage(SearchTexts::kSearching);
    host.setBusy(true);

    const SearchOutcome search = searchCombinations(params, *targets, candidates, host);
    const std::int64_t total = candidates.candCount() * candidates.candCount();
    outcome.patternCount = search.patternCount;
    outcome.pairTotal = total;
    outcome.hitCount = search.hitCount;
    switch (search.end) {
    case SearchEnd::Completed:
        break;
    case SearchEnd::Stopped:
        outcome.end = JobEnd::Stopped;
        outcome.message = SearchTexts::kStopped; // the search has shown it
        return;
    case SearchEnd::TooManyFilings:
        // Stopped while the filings still fit in memory, rather than be
        // killed by the system once they no longer do.
        outcome.end = JobEnd::TooManyFilings;
        outcome.message = budgetText(budget.limit());
        host.setMessage(outcome.message);
        return;
    }
    host.setMessage(searchProgressText(search.patternCount, total));
    host.setBusy(false);
    host.processEvents();

    // The filings are complete: from here on they live in what the job
    // keeps of them, which the report reads too.
    const auto results = std::make_shared<JobResults>();
    results->attType = job.attType;
    results->form = job.form;
    results->dbTol = values.dbTol;
    results->zTol = values.zTol;
    results->termination = params.z;
    results->ztgt = values.ztgt;
    results->r2 = params.r2;
    results->r3 = params.r3;
    results->candidates = std::move(candidates);
    results->targets = std::move(*targets);
    results->filings = search.hitCount;
    results->searchStart = params.searchStart;
    const auto keep = [&host, &results](const ReportTexts &texts) {
        results->texts = texts;
        results->searchEnd = host.now();
        host.keepResults(results);
    };

    if (search.hitCount > largeResult &&
        (host.ask(kInformation, largeResultText(), Buttons::YesNo, Answer::No) == Answer::Yes ||
         host.sessionEnding())) {
        outcome.end = JobEnd::Refused;
        outcome.message = SearchTexts::kStopped;
        host.setMessage(SearchTexts::kStopped);
        keep(host.reportTexts());
        return;
    }

    ReportInput input;
    input.attType = job.attType;
    input.form = job.form;
    input.texts = host.reportTexts();
    input.dbTol = values.dbTol;
    input.zTol = values.zTol;
    input.candidates = &results->candidates;
    input.targets = &results->targets;
    input.searchStart = params.searchStart;
    input.path = job.reportPath.isEmpty() ? QDir(job.programFolder).filePath(kReportName) : job.reportPath;
    outcome.reportPath = input.path;
    std::int64_t remaining = search.hitCount;
    const ReportOutcome report = writeResultReport(input, host, remaining);
    outcome.lineCount = report.lineCount;
    outcome.recordsLeft = remaining;
    switch (report.end) {
    case ReportEnd::Written:
        break;
    case ReportEnd::Stopped:
        outcome.end = JobEnd::ReportStopped;
        outcome.message = SearchTexts::kStopped; // the report has shown it
        keep(input.texts);
        return;
    case ReportEnd::Failed:
        outcome.end = JobEnd::ReportFailed;
        outcome.message = report.failure;
        host.setMessage(report.failure);
        keep(input.texts);
        return;
    }
    outcome.end = JobEnd::Written;
    results->reportPath = input.path;
    results->reportLines = report.lineCount;
    keep(input.texts);
    host.reportWritten(input, report.lineCount);

    host.setBusy(false);
    outcome.message = finishedText(elapsedText(params.searchStart, host.now()));
    host.setMessage(outcome.message);
    host.processEvents();
    if (host.ask(kInformation, finalQuestionText(reportName(job), report.lineCount), Buttons::YesNo, Answer::Yes) ==
            Answer::Yes &&
        !host.sessionEnding()) {
        if (!host.openFile(input.path)) {
            outcome.message = notOpenedText(input.path);
            host.setMessage(outcome.message);
        }
    }
}

// The one end of every job after LockInput.
void cleanUp(SearchHost &host)
{
    host.setBusy(false);
    host.unlockInput();
    host.clearBreak();
}

} // namespace

JobOutcome autoCalc(const SearchJob &job, const Catalogue &catalogue, SearchHost &host, std::int64_t maxFilings,
                    std::int64_t largeResult)
{
    JobOutcome outcome;
    if (host.ask(QCoreApplication::translate("Search", "自動計算の開始"),
                 confirmationText(job.ztgtText, reportName(job)), Buttons::OkCancel, Answer::Ok) != Answer::Ok)
        return outcome;
    host.setMessage(QString());

    const CheckResult checked = checkSearchJob(job);
    host.setNormalisedTexts(checked.texts.dbTol, checked.texts.zTol, checked.texts.from, checked.texts.to,
                            checked.texts.step);
    if (!checked.values) {
        outcome.end = JobEnd::CheckFailed;
        outcome.message = checked.message;
        host.setMessage(checked.message);
        return outcome;
    }

    host.lockInput();
    host.keepResults(nullptr);
    host.processEvents();
    try {
        runLockedJob(job, checked, catalogue, host, maxFilings, largeResult, outcome);
    } catch (const SearchBudgetExceeded &) {
        // The candidates alone would pass the job's bound: none were made.
        outcome.end = JobEnd::TooManyFilings;
        outcome.message = budgetText(budgetOf(job));
        host.setMessage(outcome.message);
    } catch (const std::bad_alloc &) {
        // Memory ran out below the bound on the filings (a machine short of
        // memory, or one whose system refuses rather than overcommits): the
        // lists are gone by now; the job ends, the program goes on.
        outcome.end = JobEnd::TooManyFilings;
        outcome.message = kOutOfMemory;
        host.setMessage(kOutOfMemory);
    }
    cleanUp(host);
    return outcome;
}
