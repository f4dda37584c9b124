// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The report's two sinks. The file streams into a draft beside result.txt
// that takes its name when the report ends: head, candidate list and section
// headers go out without a pause; before a record it yields to the window at
// most every few milliseconds, so a Break press is seen promptly without
// paying for an event loop pass per record, and a stop leaves exactly the
// lines written so far. Records come to the file as code page 932 bytes
// already (reporttext.cpp). The lines in memory are the same lines, collected.

#include "search/report.h"
#include "search/searchtexts.h"

#include "search/reporttext.h"
#include "settings/fileio.h"
#include "settings/textencoding.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <algorithm>
#include <memory>
#include <string_view>

namespace {

constexpr qint64 kYieldIntervalMs = 10;
constexpr qsizetype kWriteChunk = 64 * 1024;
constexpr std::int64_t kProgressEvery = 100;
// A few hundred records take some tens of microseconds: a stop is still seen
// well within the yield interval.
constexpr int kRecordsPerClockLook = 256;

QString progressText(std::int64_t remaining, const QString &elapsed)
{
    return SearchTexts::kWritingProgress.text().arg(QString::number(remaining), elapsed);
}

// The report file. Lines are encoded into a buffer of fixed size that goes
// to the draft in chunks and before every yield; records are written into
// it in place.
class ReportFileSink final : public ReportSink
{
public:
    ReportFileSink(const ReportInput &input, SearchHost &host, std::int64_t &hitCount)
        : m_draft(input.path), m_host(host), m_searchStart(input.searchStart), m_hitCount(hitCount)
    {
    }

    bool open()
    {
        // The old report stays until the new one is whole; a FIFO, a
        // device or a folder named result.txt is refused here, at once.
        if (!m_draft.open(&m_reason))
            return false;
        m_buffer = std::make_unique_for_overwrite<char[]>(std::size_t(m_capacity));
        return true;
    }

    void line(QStringView text) override
    {
        m_encoded.resize(0);
        m_encoder.append(m_encoded, text);
        lineBytes(std::string_view(m_encoded.constData(), std::size_t(m_encoded.size())));
    }

    bool record(QStringView text) override
    {
        if (!beforeRecord())
            return false;
        line(text);
        return afterRecord();
    }

    Cp932Encoder *recordEncoder() override { return &m_encoder; }

    void lineBytes(std::string_view bytes) override
    {
        char *const p = room(qsizetype(bytes.size()) + 2);
        std::copy(bytes.begin(), bytes.end(), p);
        endLine(qsizetype(bytes.size()));
    }

    char *recordRoom(std::size_t size) override
    {
        if (!beforeRecord())
            return nullptr;
        return room(qsizetype(size) + 2);
    }

    bool recordWritten(std::size_t length) override
    {
        endLine(qsizetype(length));
        return afterRecord();
    }

    // Hands the buffered lines to the draft. False once any write failed.
    bool flush()
    {
        if (m_failed)
            return false;
        if (m_used > 0) {
            QString why;
            if (!m_draft.write(QByteArrayView(m_buffer.get(), m_used), &why))
                fail(why);
            m_used = 0;
        }
        return !m_failed;
    }

    // Puts the lines written into the report's place: the whole report, or
    // after a stop the lines written so far, as a stop has always left them.
    bool finish()
    {
        if (!flush())
            return false;
        QString why;
        if (!m_draft.commit(&why))
            fail(why);
        return !m_failed;
    }

    // The old report stays as it was.
    void abandon() { m_draft.cancel(); }

    bool stopped() const { return m_stopped; }

    std::int64_t lineCount() const { return m_lineCount; }
    QString reason() const { return m_reason; }

private:
    // Room for `size` bytes at the end of the buffer: what it holds handed
    // to the draft first where they would not fit, and the buffer made
    // larger only for a line longer than it.
    char *room(qsizetype size)
    {
        if (m_used + size > m_capacity) {
            flush();
            if (size > m_capacity) {
                m_capacity = size;
                m_buffer = std::make_unique_for_overwrite<char[]>(std::size_t(m_capacity));
            }
        }
        return m_buffer.get() + m_used;
    }

    // The line of `length` bytes written at room() ended and counted.
    void endLine(qsizetype length)
    {
        char *const p = m_buffer.get() + m_used;
        p[length] = '\r';
        p[length + 1] = '\n';
        m_used += length + 2;
        ++m_lineCount;
        if (m_used >= kWriteChunk)
            flush();
    }

    // The yield before a record: due once the interval has passed since the
    // last one, the clock looked at only every kRecordsPerClockLook records
    // (reading it costs more than writing a record). The first record always
    // yields. False on a stop request or a failed write.
    bool beforeRecord()
    {
        if (m_untilClockLook > 0) {
            --m_untilClockLook;
            return true;
        }
        m_untilClockLook = kRecordsPerClockLook - 1;
        if (m_sinceYield.isValid() && m_sinceYield.elapsed() < kYieldIntervalMs)
            return true;
        if (m_progressDue != m_progressShown) {
            m_host.setMessage(progressText(m_progressDue, elapsedText(m_searchStart, m_host.now())));
            m_progressShown = m_progressDue;
        }
        if (!flush())
            return false;
        m_host.processEvents();
        m_sinceYield.start();
        if (m_host.breakRequested()) {
            m_stopped = true;
            return false;
        }
        return true;
    }

    bool afterRecord()
    {
        if (m_failed)
            return false;
        --m_hitCount;
        if (m_hitCount > 0 && m_hitCount % kProgressEvery == 0)
            m_progressDue = m_hitCount;
        return true;
    }

    void fail(const QString &why)
    {
        if (!m_failed)
            m_reason = why;
        m_failed = true;
    }

    FileDraft m_draft;
    SearchHost &m_host;
    const QDateTime m_searchStart;
    std::int64_t &m_hitCount;
    Cp932Encoder m_encoder;
    QByteArray m_encoded; // a line other than a record, encoded
    std::unique_ptr<char[]> m_buffer;
    qsizetype m_capacity = kWriteChunk + 1024;
    qsizetype m_used = 0;
    std::int64_t m_lineCount = 0;
    bool m_failed = false;
    bool m_stopped = false;
    QString m_reason;
    QElapsedTimer m_sinceYield;
    std::int64_t m_progressShown = 0;
    std::int64_t m_progressDue = 0;
    int m_untilClockLook = 0;
};

class LineListSink final : public ReportSink
{
public:
    void line(QStringView text) override { m_lines << text.toString(); }
    bool record(QStringView text) override
    {
        m_lines << text.toString();
        return true;
    }

    QStringList take() { return std::move(m_lines); }

private:
    QStringList m_lines;
};

ReportOutcome endWithFailure(ReportFileSink &file, const QString &path, SearchHost &host)
{
    file.abandon();
    ReportOutcome outcome;
    outcome.end = ReportEnd::Failed;
    outcome.lineCount = file.lineCount();
    outcome.failure = QCoreApplication::translate("Report", "結果ファイルを書き込めませんでした: %1 (%2)")
                          .arg(QDir::toNativeSeparators(path), file.reason());
    host.setMessage(outcome.failure);
    return outcome;
}

} // namespace

ReportOutcome writeResultReport(const ReportInput &input, SearchHost &host, std::int64_t &hitCount)
{
    host.setMessage(SearchTexts::kWriting);
    host.setBusy(true);

    ReportFileSink file(input, host, hitCount);
    if (!file.open())
        return endWithFailure(file, input.path, host);
    if (!generateReport(input, file) && !file.stopped())
        return endWithFailure(file, input.path, host);
    if (file.stopped())
        host.setMessage(SearchTexts::kStopped);
    if (!file.finish())
        return endWithFailure(file, input.path, host);
    return {file.stopped() ? ReportEnd::Stopped : ReportEnd::Written, file.lineCount(), QString()};
}

QStringList reportLines(const ReportInput &input)
{
    LineListSink lines;
    generateReport(input, lines);
    return lines.take();
}
