// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "network/packages.h"

#include "text/translation.h"
#include "value/valuetext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStringDecoder>

#include <array>
#include <cmath>

namespace {

// Reads tables of resistor packages from CSV text, merges them by name, and holds a pad's parts
// against a package's limits at a given ambient temperature. parsePackages turns the bytes of one
// file into a read, which carries either packages or a reason for refusal. addPackageFile folds
// reads into a PackageTable in the order of the calls, and a later package replaces an earlier one
// of the same name. The rating and the part check both take the allowed power from deratedPower.
constexpr std::array<const char *, 7> kColumns{"name",      "power_w", "knee_c", "zero_power_c",
                                               "voltage_v", "esl_nh",  "epc_pf"};

// The fields of one line; nullopt for a quote left open.
std::optional<QStringList> splitFields(const QString &line)
{
    // Commas inside quotes belong to the field, and a doubled quote there stands for one: "a
    // ""b"", c",1 gives the two fields a "b", c and 1. Spaces at the ends of a field are trimmed
    // even if they were quoted. A quoted field cannot span lines, as the caller splits the text
    // into lines first.
    QStringList fields;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        if (quoted) {
            if (c == u'"' && i + 1 < line.size() && line[i + 1] == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields << field.trimmed();
            field.clear();
        } else {
            field += c;
        }
    }
    if (quoted)
        return std::nullopt;
    // The last field has no comma behind it, so it is added here; a trailing comma therefore
    // yields an empty last field.
    fields << field.trimmed();
    return fields;
}

PackageFileRead refused(int line, const QString &reason)
{
    PackageFileRead read;
    read.line = line;
    read.reason = reason;
    return read;
}

} // namespace

// Both ends are inclusive: full power up to the knee, none from the zero-power temperature on. For
// 0.1 W, a knee at 70 °C and zero at 155 °C, 112.5 °C allows 0.1 · 42.5 / 85 = 0.05 W. A NaN
// ambient passes both comparisons and comes out as NaN.
double deratedPower(const Package &package, double ambientC)
{
    if (ambientC <= package.kneeC)
        return package.ratedW;
    if (ambientC >= package.zeroC)
        return 0;
    // The straight line from (knee, rated) to (zero-power, 0).
    return package.ratedW * (package.zeroC - ambientC) / (package.zeroC - package.kneeC);
}

// Stops at the first fault and reports its line. It does not set the read's path, which messages
// needs, so that is left to the caller.
PackageFileRead parsePackages(const QByteArray &bytes)
{
    // Stateless makes a sequence cut off at the end of the bytes an error instead of keeping it
    // for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return refused(0, QCoreApplication::translate("Packages", "UTF-8 のテキストではありません"));
    PackageFileRead read;
    bool header = false;
    const QStringList lines = text.split(u'\n');
    for (qsizetype n = 0; n < lines.size(); ++n) {
        // Counts from 1 and includes blank and comment lines, so the number matches what an editor
        // shows.
        const int lineNumber = int(n + 1);
        QString line = lines[n];
        if (line.endsWith(u'\r'))
            line.chop(1);
        // A byte order mark left in place would become part of the first column name, and the
        // header would not match.
        if (n == 0 && line.startsWith(QChar(0xFEFF)))
            line.remove(0, 1);
        // Leading spaces before the # are allowed. A package name that begins with # can still be
        // written in quotes, as the line then starts with the quote.
        const QString bare = line.trimmed();
        if (bare.isEmpty() || bare.startsWith(u'#'))
            continue;
        const std::optional<QStringList> fields = splitFields(line);
        if (!fields)
            return refused(lineNumber, QCoreApplication::translate("Packages", "引用符が閉じていません"));
        if (!header) {
            QStringList expected;
            for (const char *column : kColumns)
                expected << QString::fromLatin1(column);
            // Names, order and case must match exactly, because the values below are taken by
            // position.
            if (*fields != expected)
                return refused(
                    lineNumber,
                    QCoreApplication::translate("Packages", "見出しの行は %1 です").arg(expected.join(u',')));
            header = true;
            continue;
        }
        // Checked before any field is read by index.
        if (fields->size() != qsizetype(kColumns.size()))
            return refused(lineNumber, QCoreApplication::translate("Packages", "列の数が %1 ではなく %2 です")
                                           .arg(kColumns.size())
                                           .arg(fields->size()));
        Package package;
        package.name = fields->at(0);
        if (package.name.isEmpty())
            return refused(lineNumber, QCoreApplication::translate("Packages", "名前がありません"));
        std::array<double, 6> numbers{};
        for (std::size_t c = 1; c < kColumns.size(); ++c) {
            // Infinity is refused, and so is NaN, which would slip through the check for negative
            // values below.
            const std::optional<double> x = ParseNumber(fields->at(qsizetype(c)));
            if (!x || !std::isfinite(*x))
                return refused(lineNumber, QCoreApplication::translate("Packages", "%1 が数値ではありません: %2")
                                               .arg(QLatin1StringView(kColumns[c]), fields->at(qsizetype(c))));
            // The name column has no number, so power_w lands in numbers[0] and epc_pf in
            // numbers[5].
            numbers[c - 1] = *x;
        }
        package.ratedW = numbers[0];
        package.kneeC = numbers[1];
        package.zeroC = numbers[2];
        package.limitV = numbers[3];
        package.eslH = numbers[4] / 1e9; // 0.8 nH is 0.8e-9 H to the last bit, as typed in H

        package.epcF = numbers[5] / 1e12;
        // Both values are divisors later: the rated power in packageRating, the voltage limit in
        // checkPackage.
        for (const auto &[value, column] : {std::pair{package.ratedW, kColumns[1]}, {package.limitV, kColumns[4]}}) {
            if (!(value > 0))
                return refused(lineNumber, QCoreApplication::translate("Packages", "%1 は 0 より大きい値にして下さい")
                                               .arg(QLatin1StringView(column)));
        }
        // Unlike the two values above, these may be 0.
        for (const auto &[value, column] : {std::pair{package.eslH, kColumns[5]}, {package.epcF, kColumns[6]}}) {
            if (value < 0)
                return refused(lineNumber, QCoreApplication::translate("Packages", "%1 は 0 以上の値にして下さい")
                                               .arg(QLatin1StringView(column)));
        }
        // Equal temperatures are refused too, so the derating line has a positive width and falls
        // from the knee to zero.
        if (!(package.zeroC > package.kneeC))
            return refused(lineNumber,
                           QCoreApplication::translate("Packages", "zero_power_c は knee_c より高い温度にして下さい"));
        // A repeated name takes the place of the earlier entry, so packages stay in order of first
        // appearance.
        bool replaced = false;
        for (Package &earlier : read.packages) {
            if (earlier.name == package.name) {
                earlier = package;
                replaced = true;
            }
        }
        if (!replaced)
            read.packages.push_back(package);
    }
    // Reached when the file is empty or holds nothing but blank lines and comments.
    if (!header)
        return refused(0, QCoreApplication::translate("Packages", "見出しの行がありません"));
    return read;
}

// The match is exact, including case. The pointer aims into the table, so do not keep it across
// addPackageFile, which may overwrite or move entries.
const Package *PackageTable::find(const QString &name) const
{
    for (const Package &p : packages) {
        if (p.name == name)
            return &p;
    }
    return nullptr;
}

QStringList PackageTable::messages() const
{
    QStringList list;
    // Reads that succeeded have no reason and give no message.
    for (const PackageFileRead &read : reads) {
        if (read.reason.isEmpty())
            continue;
        const QString path = QDir::toNativeSeparators(read.path);
        list << (read.line > 0 ? QCoreApplication::translate("Packages", "%1 の %2 行目: %3")
                                     .arg(path)
                                     .arg(read.line)
                                     .arg(read.reason)
                               : QCoreApplication::translate("Packages", "%1: %2").arg(path, read.reason));
    }
    return list;
}

void addPackageFile(PackageTable &table, PackageFileRead read)
{
    for (const Package &package : read.packages) {
        bool replaced = false;
        for (Package &earlier : table.packages) {
            if (earlier.name == package.name) {
                earlier = package;
                replaced = true;
            }
        }
        if (!replaced)
            table.packages.push_back(package);
    }
    // Moved only after the loop above has copied its packages. A refused read is stored as well,
    // since messages reports from here.
    table.reads.push_back(std::move(read));
}

FigureResult<PowerRating> packageRating(const Package &package, double ambientC)
{
    FigureResult<PowerRating> result;
    if (!std::isfinite(ambientC)) {
        result.reason = QCoreApplication::translate("Packages", "周囲温度が数値ではありません");
        return result;
    }
    // The result is split into rating and share: 0.1 W with 0.05 W allowed becomes 0.1 W and 0.5.
    // At or above the zero-power temperature there is no rating, only the reason.
    const double allowed = deratedPower(package, ambientC);
    if (!(allowed > 0)) {
        result.reason = QCoreApplication::translate(
                            "Packages", "周囲温度 %1 ℃ は %2 のゼロ電力温度 %3 ℃ 以上です: 電力をかけられません")
                            .arg(NumberText(ambientC), package.name, NumberText(package.zeroC));
        return result;
    }
    // The rating and the share of it allowed here, as a bare rating and
    // derating are given.
    result.value = PowerRating{package.ratedW, allowed / package.ratedW};
    return result;
}

PackageCheck checkPackage(const Pad &pad, const PowerFigures &power, const Package &package, double ambientC)
{
    PackageCheck check;
    check.package = package;
    check.ambientC = ambientC;
    check.allowedW = deratedPower(package, ambientC);
    // The power figures must come from this same pad, as both are read with the same resistor and
    // part indices. The parts are listed resistor by resistor, both indices counting from 0.
    for (int i = 0; i < power.count; ++i) {
        const ResistorParts &r = pad.r[std::size_t(i)];
        for (int k = 0; k < r.count(); ++k) {
            const ResistorPower &p = power.parts[std::size_t(i)][std::size_t(k)];
            PartCheck part;
            part.resistor = i;
            part.part = k;
            part.ohms = r.ohms[std::size_t(k)];
            part.voltage = p.voltage;
            part.power = p.power;
            part.powerShare = check.allowedW > 0 ? p.power / check.allowedW : 0;
            part.voltageShare = p.voltage / package.limitV;
            // A part exactly at its limit passes. With 0.05 W allowed and a 200 V limit, 0.06 W at
            // 150 V gives shares of 1.2 and 0.75, so only the power bit is set.
            if (part.powerShare > 1)
                part.broken |= unsigned(PartLimit::Power);
            if (part.voltageShare > 1)
                part.broken |= unsigned(PartLimit::Voltage);
            check.anyBroken = check.anyBroken || part.broken != 0;
            check.parts.push_back(part);
        }
    }
    return check;
}

QString limitNames(unsigned broken)
{
    // Each limit is a bit of its own, so both can show, as power,voltage; with no bit set the text
    // is empty. The names are fixed words and are not translated.
    QStringList names;
    if (broken & unsigned(PartLimit::Power))
        names << QStringLiteral("power");
    if (broken & unsigned(PartLimit::Voltage))
        names << QStringLiteral("voltage");
    return names.join(u',');
}
