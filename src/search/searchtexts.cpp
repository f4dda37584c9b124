// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "search/searchtexts.h"

#include <QRegularExpression>

namespace {

// A text of the job as a pattern: its placeholders %1, %2 become the named
// groups given, so that a translation may put them in another order.
QString patternOf(const QString &text, const QStringList &groups)
{
    QString pattern = QRegularExpression::escape(text);
    for (qsizetype i = 0; i < groups.size(); ++i)
        pattern.replace(QStringLiteral("\\%%1").arg(i + 1), groups[i]);
    return pattern;
}

// The patterns of the progress texts in one language.
struct ProgressPatterns
{
    QRegularExpression pairs, records;
};

ProgressPatterns patternsOf()
{
    using namespace SearchTexts;
    const QString number = QStringLiteral("(?<%1>\\d+)");
    const QString time = QStringLiteral("(?<%1>\\S+)");
    return {QRegularExpression(patternOf(kPatterns, {number.arg(u"done"), number.arg(u"total")}) +
                               QStringLiteral("(?:") + patternOf(kPatternsElapsed, {time.arg(u"elapsed")}) +
                               QStringLiteral(")?")),
            QRegularExpression(patternOf(kWritingProgress, {number.arg(u"done"), time.arg(u"elapsed")}))};
}

} // namespace

std::optional<ProgressReading> readProgressText(const QString &message)
{
    // A job shows its progress a hundred times a second: the patterns are
    // made once per interface language.
    static UiLanguage language = interfaceLanguage();
    static ProgressPatterns patterns = patternsOf();
    if (language != interfaceLanguage()) {
        language = interfaceLanguage();
        patterns = patternsOf();
    }

    ProgressReading reading;
    if (const QRegularExpressionMatch m = patterns.pairs.match(message); m.hasMatch()) {
        reading.done = m.captured(u"done").toLongLong();
        reading.total = m.captured(u"total").toLongLong();
        reading.elapsed = m.captured(u"elapsed");
        return reading;
    }
    if (const QRegularExpressionMatch m = patterns.records.match(message); m.hasMatch()) {
        reading.phase = ProgressReading::Phase::Records;
        reading.done = m.captured(u"done").toLongLong();
        reading.elapsed = m.captured(u"elapsed");
        return reading;
    }
    if (message.startsWith(SearchTexts::kWriting.text())) {
        reading.phase = ProgressReading::Phase::Writing;
        return reading;
    }
    return std::nullopt;
}
