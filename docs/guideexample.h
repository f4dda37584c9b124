// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// What the user guide says the program does, read back out of its Markdown,
// so that the guide's own text is what the build draws and the tests run:
//
//   <!-- example-job -->      a table whose rows end in `KEY=VALUE`: the
//                             fields of the worked example, in the order a
//                             user fills them in, from the values of a
//                             first start;
//   <!-- example-command -->  a code block whose first "$ " line runs the
//                             same job on the command line;
//   <!-- example-report -->   a code block with the report that job writes;
//   <!-- results-rows -->     a table of the results window's rows after
//                             that job, as it opens (the header row first);
//   <!-- results-best -->     the same with only the best row of each target;
//   <!-- results-netlist N --> a code block with the netlist of row N of the
//                             results-rows table (from 1);
//   <!-- results-json -->     a code block with the export of the rows of
//                             the results-best table as JSON;
//   "$ ohmix-cli ..." lines   in any code block: a command, followed by what
//                             it prints, up to the next "$ " line or the end
//                             of the block.
//
// Qt Core only; header only, for the picture tool and the tests alike.

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <vector>

struct GuideCommand
{
    QStringList arguments; // without the program's name
    QStringList output;    // the lines it prints
};

struct GuideExample
{
    QStringList changes; // "KEY=VALUE", in the table's order
    QStringList command; // the example command's arguments, without the program's name
    QStringList report;  // the report's lines
    std::vector<GuideCommand> commands;
    // The results window: the rows' cells, without the header row.
    std::vector<QStringList> resultRows;
    std::vector<QStringList> bestRows;
    int netlistRow = 0; // of resultRows, from 1; 0: no netlist
    QStringList netlist;
    QString json;
};

// The words of a command line as a POSIX shell splits it: blanks separate,
// double or single quotes keep blanks, a backslash at a line's end joins it
// with the next line.
inline QStringList guideShellWords(const QString &line)
{
    QStringList words;
    QString word;
    bool inWord = false;
    QChar quote;
    for (const QChar c : line) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            else
                word += c;
        } else if (c == u'"' || c == u'\'') {
            quote = c;
            inWord = true;
        } else if (c == u' ' || c == u'\t' || c == u'\n' || c == u'\\') {
            if (inWord)
                words << word;
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words << word;
    return words;
}

namespace guide_detail {

// The cells of the Markdown table that starts at or after `from`, but for
// its header and the line under it.
inline std::vector<QStringList> tableAfter(const QStringList &lines, qsizetype from)
{
    std::vector<QStringList> rows;
    qsizetype i = from;
    while (i < lines.size() && !lines[i].startsWith(u'|'))
        ++i;
    for (i += 2; i < lines.size() && lines[i].startsWith(u'|'); ++i) {
        QStringList cells = lines[i].split(u'|');
        cells = cells.mid(1, cells.size() - 2);
        for (QString &cell : cells)
            cell = cell.trimmed();
        rows.push_back(cells);
    }
    return rows;
}

// The lines of the code block that starts at or after `from`, without its fences.
inline QStringList codeBlockAfter(const QStringList &lines, qsizetype from)
{
    QStringList block;
    qsizetype i = from;
    while (i < lines.size() && !lines[i].startsWith(QStringLiteral("```")))
        ++i;
    for (++i; i < lines.size() && !lines[i].startsWith(QStringLiteral("```")); ++i)
        block << lines[i];
    return block;
}

} // namespace guide_detail

inline GuideExample readGuideExample(const QString &markdown)
{
    const QStringList lines = QString(markdown).remove(u'\r').split(u'\n');
    GuideExample example;
    static const QRegularExpression change(QStringLiteral("`([A-Z0-9]+=[^`]*)`\\s*\\|\\s*$"));
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString &line = lines[i];
        if (line.startsWith(QStringLiteral("<!-- example-job"))) {
            qsizetype row = i + 1;
            while (row < lines.size() && !lines[row].startsWith(u'|'))
                ++row;
            for (; row < lines.size() && lines[row].startsWith(u'|'); ++row) {
                const QRegularExpressionMatch m = change.match(lines[row]);
                if (m.hasMatch())
                    example.changes << m.captured(1);
            }
        } else if (line.startsWith(QStringLiteral("<!-- example-command"))) {
            for (const QString &command : guide_detail::codeBlockAfter(lines, i + 1)) {
                if (command.startsWith(QStringLiteral("$ "))) {
                    example.command = guideShellWords(command.mid(2)).mid(1);
                    break;
                }
            }
        } else if (line.startsWith(QStringLiteral("<!-- example-report"))) {
            example.report = guide_detail::codeBlockAfter(lines, i + 1);
        } else if (line.startsWith(QStringLiteral("<!-- results-rows"))) {
            example.resultRows = guide_detail::tableAfter(lines, i + 1);
        } else if (line.startsWith(QStringLiteral("<!-- results-best"))) {
            example.bestRows = guide_detail::tableAfter(lines, i + 1);
        } else if (line.startsWith(QStringLiteral("<!-- results-netlist "))) {
            example.netlistRow = line.mid(21).section(u':', 0, 0).trimmed().toInt();
            example.netlist = guide_detail::codeBlockAfter(lines, i + 1);
        } else if (line.startsWith(QStringLiteral("<!-- results-json"))) {
            example.json = guide_detail::codeBlockAfter(lines, i + 1).join(u'\n');
        }
    }

    // The commands with their output, in every code block.
    bool inBlock = false;
    GuideCommand *open = nullptr;
    for (const QString &line : lines) {
        if (line.startsWith(QStringLiteral("```"))) {
            inBlock = !inBlock;
            open = nullptr;
            continue;
        }
        if (!inBlock)
            continue;
        if (line.startsWith(QStringLiteral("$ "))) {
            open = nullptr;
            const QStringList words = guideShellWords(line.mid(2));
            if (!words.isEmpty() && words.first() == u"ohmix-cli") {
                example.commands.push_back({words.mid(1), {}});
                open = &example.commands.back();
            }
        } else if (open) {
            open->output << line;
        }
    }
    return example;
}
