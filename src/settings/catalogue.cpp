// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "settings/catalogue.h"

#include "settings/fileio.h"
#include "settings/inidocument.h"
#include "settings/keytable.h"
#include "settings/textencoding.h"
#include "value/valuetext.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <bit>
#include <climits>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <string_view>
#include <map>
#include <optional>

// Flow: read section "resisters" once, list the series named by NAME001 ..
// NAME<MAXDEF> in key order, read each series file, then size the table to
// hold the built-in column and the longest series, and fill it.

namespace {

constexpr const char *kDataFolder = "DATA";

// IEC 60063 E24 mantissas, one decade.
constexpr std::array<int, 24> kE24 = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                      33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
// 10^k for k = -1 .. 7 as literals: each is the double nearest 10^k, with no
// dependence on how pow() rounds.
constexpr std::array<double, 9> kDecade = {0.1, 1.0, 10.0, 100.0, 1e3, 1e4, 1e5, 1e6, 1e7};
constexpr int kBuiltInRows = 8 * 24 + 1;

// Limits against a hand-edited file gone wrong, far above any real series
// (E192 over ten decades is 1920 values): a bigger file is not read at all.
constexpr qint64 kMaxSeriesFileBytes = 16 * 1024 * 1024;
constexpr std::size_t kMaxSeriesValues = 65536;
// MAXDEF and MAXREC may ask for more cells than the series need, but not for
// more than this: a typo such as MAXREC=10000000 must not exhaust memory.
constexpr qint64 kMaxRequestedCells = qint64(1) << 22;

// The series number of a key "NAME" + number, written with at least three
// digits (NAME001 .. NAME999, NAME1000 ..); 0 for any other key.
int seriesKeyNumber(const QString &key)
{
    if (!key.startsWith(u"NAME", Qt::CaseInsensitive))
        return 0;
    const QStringView digits = QStringView(key).sliced(4);
    if (digits.size() < 3 || digits.size() > 10)
        return 0;
    if (digits.size() > 3 && digits.front() == u'0')
        return 0;
    qint64 n = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return 0;
        n = n * 10 + (c.unicode() - u'0');
    }
    return n <= INT_MAX ? int(n) : 0;
}

// The series name is typed by hand into the settings file and becomes part
// of a path: it may name a file inside DATA and nothing else.
bool isSafeSeriesName(const QString &name)
{
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(u':') || name.contains(u".."))
        return false;
    for (QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return false;
    }
    return !QDir::isAbsolutePath(name);
}

bool isInside(const QString &canonicalPath, const QString &canonicalFolder)
{
#ifdef Q_OS_WIN
    constexpr Qt::CaseSensitivity cs = Qt::CaseInsensitive;
#else
    constexpr Qt::CaseSensitivity cs = Qt::CaseSensitive;
#endif
    return !canonicalFolder.isEmpty() && canonicalPath.startsWith(canonicalFolder + u'/', cs);
}

QString seriesFileIn(const QString &folder, const QString &name)
{
    // Joined as text: an unsafe name, shown in a message, must not turn into
    // a path of its own as QDir::filePath would make "/tmp/E6" one.
    return QDir::cleanPath(folder) + u'/' + name + QStringLiteral(".txt");
}

// Whether every byte is ASCII, eight at a time.
bool isAscii(QByteArrayView bytes)
{
    const char *p = bytes.data();
    qsizetype n = bytes.size();
    std::uint64_t high = 0;
    for (; n >= 8; p += 8, n -= 8) {
        std::uint64_t word;
        std::memcpy(&word, p, 8);
        high |= word;
    }
    for (; n > 0; ++p, --n)
        high |= std::uint8_t(*p);
    return (high & 0x8080808080808080ULL) == 0;
}

// The value a line of a series file is stored as: its ohms through their
// general text.
std::optional<double> storedOhms(std::string_view line)
{
    return generalOhms(line);
}

std::optional<double> storedOhms(std::u16string_view line)
{
    const std::optional<double> ohms = ValOhm(QStringView(line.data(), qsizetype(line.size())));
    if (!ohms)
        return std::nullopt;
    return generalValue(*ohms);
}

// The stored values of the file of series `name` in `dataFolder`, in file
// order; nullopt when the file is missing, unsafe to open, too large or
// unreadable, with the reason in `read`, which also names the file and
// counts the values and the refused lines.
std::optional<std::vector<double>> readSeriesFile(const QString &dataFolder, const QString &name, SeriesRead &read)
{
    read.path = seriesFileIn(dataFolder, name);
    if (!isSafeSeriesName(name)) {
        read.failure = QCoreApplication::translate("Files", "ファイル名にできない名前です");
        return std::nullopt;
    }
    const QString &path = read.path;
    // A link must not lead out of DATA; a FIFO or a device is refused by the
    // read itself, which never blocks or reads without end. A file that is
    // no link lies in DATA, since the name holds no folder: only a link's
    // way is followed to its end.
    const QFileInfo info(path);
    if (info.isSymLink() && info.exists() &&
        !isInside(info.canonicalFilePath(), QFileInfo(dataFolder).canonicalFilePath())) {
        read.failure = QCoreApplication::translate("Files", "系列ファイルのフォルダの外を指しています");
        return std::nullopt;
    }
    const std::optional<QByteArray> bytes = readRegularFile(path, kMaxSeriesFileBytes, &read.failure);
    if (!bytes)
        return std::nullopt;

    // A UTF-8 byte order mark is dropped before the text is decoded: in a
    // file that a CP932 line made CP932 it would otherwise spoil the first
    // line.
    QByteArrayView body(*bytes);
    if (body.startsWith("\xEF\xBB\xBF"))
        body = body.sliced(3);

    std::vector<double> values;
    // Each line that holds a value, its blanks around it trimmed; false
    // once the file holds too many.
    const auto take = [&values, &read](auto line) {
        if (line.empty() || line.front() == u';' || line.front() == u'#')
            return true;
        while (!line.empty() && line.front() == u' ')
            line = line.substr(1);
        while (!line.empty() && line.back() == u' ')
            line = line.substr(0, line.size() - 1);
        // Through 15 significant digits, so that "2.2K" is exactly 2200
        // (the value of its general text, without the text; infinite where
        // that text reads as too large).
        const std::optional<double> stored = storedOhms(line);
        if (!stored || !std::isfinite(*stored) || !(*stored > 0.0)) {
            ++read.refused;
            return true;
        }
        if (values.size() == kMaxSeriesValues) {
            read.failure = QCoreApplication::translate("Files", "値が %1 個を超えています").arg(kMaxSeriesValues);
            read.refused = 0;
            return false;
        }
        values.push_back(*stored);
        return true;
    };
    // A lone LF and a lone CR end a line as well as CR LF. Cutting at every
    // CR and every LF leaves an empty piece inside each CR LF, which is
    // skipped as an empty line.
    const auto eachLine = [&take](auto all) {
        std::size_t start = 0;
        for (std::size_t i = 0; i <= all.size(); ++i) {
            if (i < all.size() && all[i] != u'\n' && all[i] != u'\r')
                continue;
            if (!take(all.substr(start, i - start)))
                return false;
            start = i + 1;
        }
        return true;
    };
    // A file of ASCII alone, as most are, is the same text in either
    // encoding: its lines are read from the bytes, without decoding them.
    values.reserve(std::size_t(body.size() / 4) + 1);
    const bool ascii = isAscii(body);
    bool whole = false;
    if (ascii) {
        whole = eachLine(std::string_view(body.data(), std::size_t(body.size())));
    } else {
        const QString text = decodeText(body, detectEncoding(body));
        whole = eachLine(std::u16string_view(reinterpret_cast<const char16_t *>(text.utf16()), std::size_t(text.size())));
    }
    if (!whole)
        return std::nullopt;
    read.values = qsizetype(values.size());
    return values;
}

// The folder of `seriesFolders` whose file of series `name` is read: the
// first that holds one, a link counting, else the first folder.
QString seriesFolderOf(const QStringList &seriesFolders, const QString &name)
{
    if (seriesFolders.isEmpty())
        return {};
    if (isSafeSeriesName(name)) {
        for (const QString &folder : seriesFolders) {
            const QFileInfo file(QDir(folder).filePath(name + QStringLiteral(".txt")));
            if (file.exists() || file.isSymLink())
                return folder;
        }
    }
    return seriesFolders.first();
}

} // namespace

std::shared_ptr<const ColumnTexts::Column> ColumnTexts::get(std::size_t column, const std::vector<double> &cells,
                                                            const Make &make)
{
    const std::lock_guard lock(m_mutex);
    if (column >= m_columns.size())
        m_columns.resize(column + 1);
    std::shared_ptr<const Column> &kept = m_columns[column];
    // Compared bit for bit: a NaN cell is the same cell again.
    const auto same = [&cells](const Column &c) {
        return c.cells.size() == cells.size() &&
               std::equal(cells.begin(), cells.end(), c.cells.begin(),
                          [](double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); });
    };
    if (!kept || !same(*kept)) {
        Column made = make(cells);
        made.cells = cells;
        kept = std::make_shared<const Column>(std::move(made));
    }
    return kept;
}

QString seriesFilePath(const QStringList &seriesFolders, const QString &name)
{
    return seriesFileIn(seriesFolderOf(seriesFolders, name), name);
}

std::optional<std::vector<double>> readSeries(const QStringList &seriesFolders, const QString &name)
{
    const QString folder = seriesFolderOf(seriesFolders, name);
    if (folder.isEmpty())
        return std::nullopt;
    SeriesRead read;
    return readSeriesFile(folder, name, read);
}

Catalogue loadCatalogue(const QString &iniPath, const QString &programFolder)
{
    return loadCatalogue(iniPath, programFolder, {QDir(programFolder).filePath(QLatin1StringView(kDataFolder))});
}

Catalogue loadCatalogue(const QString &iniPath, const QString &programFolder, const QStringList &seriesFolders)
{
    return loadCatalogue(iniPath.isEmpty() ? IniDocument() : IniDocument::load(iniPath), programFolder, seriesFolders);
}

Catalogue loadCatalogue(const IniDocument &ini, const QString &programFolder, const QStringList &seriesFolders)
{
    const QString resisters = QLatin1StringView(kResistersSection);
    const int fileMaxDef = std::max(0, leadingInteger(ini.profileString(resisters, QStringLiteral("MAXDEF"))));
    const int fileMaxRec = std::max(0, leadingInteger(ini.profileString(resisters, QStringLiteral("MAXREC"))));
    const QString resName =
        ini.profileString(QLatin1StringView(kSettingSection), QLatin1StringView(settingKey(Setting::RESNAME).key));

    // The NAME keys the file holds, by number: no probing of every number up
    // to a MAXDEF that may be huge. The first line of a key counts.
    std::map<int, QString> nameKeys;
    for (const QString &key : ini.keys(resisters)) {
        const int i = seriesKeyNumber(key);
        if (i >= 1 && i <= fileMaxDef)
            nameKeys.try_emplace(i, key);
    }

    const QString programPrefix = QDir::cleanPath(programFolder) + u'/';
    Catalogue cat;
    cat.seriesNames << QString::fromUtf16(kDefaultSeriesName);
    cat.seriesFiles << QString();
    cat.reads.push_back({QString(), kBuiltInRows, 0, QString()});

    std::vector<std::vector<double>> columns;
    std::size_t longest = 0;
    for (const auto &[number, key] : nameKeys) {
        const QString name = ini.profileString(resisters, key);
        if (name.isEmpty())
            continue;
        // A file in the program's folder is named relative to it, as
        // "DATA/E12.txt"; any other by its full path.
        const QString folder = seriesFolderOf(seriesFolders, name);
        const QString path = seriesFileIn(folder, name);
        const QString shown = path.startsWith(programPrefix) ? path.sliced(programPrefix.size()) : path;
        cat.seriesNames << name;
        cat.seriesFiles << shown;
        SeriesRead read;
        std::optional<std::vector<double>> values = readSeriesFile(folder, name, read);
        if (!values) {
            cat.unreadable << shown;
            values.emplace();
        }
        cat.reads.push_back(read);
        longest = std::max(longest, values->size());
        columns.push_back(std::move(*values));
    }

    // The table holds every value: at least the built-in rows and the
    // longest series, and the size the file asks for when that is sane.
    const int series = int(columns.size());
    const int neededRec = std::max(kBuiltInRows, int(longest));
    cat.maxDef = std::max(series, fileMaxDef);
    cat.maxRec = std::max(neededRec, fileMaxRec);
    if ((qint64(cat.maxDef) + 1) * (qint64(cat.maxRec) + 1) > kMaxRequestedCells) {
        cat.maxDef = series;
        cat.maxRec = neededRec;
    }
    cat.resTable.assign(std::size_t(cat.maxDef) + 1, std::vector<double>(std::size_t(cat.maxRec) + 1, kEmptyCell));

    // Row r holds 10^k * m, k = -1 + (r-1) div 24, m the ((r-1) mod 24)-th
    // mantissa; the last row is 10^7 * 10 = 100 MΩ.
    std::vector<double> &e24 = cat.resTable[0];
    for (int r = 1; r <= kBuiltInRows; ++r) {
        const double decade = kDecade[std::size_t((r - 1) / 24)];
        e24[std::size_t(r)] = decade * double(kE24[std::size_t((r - 1) % 24)]);
    }

    for (int c = 1; c <= series; ++c) {
        const std::vector<double> &values = columns[std::size_t(c - 1)];
        std::copy(values.begin(), values.end(), cat.resTable[std::size_t(c)].begin() + 1);
    }

    // As the list selects by text: the first entry of that name, and the
    // default when no series bears it.
    cat.selected = std::max<qsizetype>(0, cat.seriesNames.indexOf(resName));
    return cat;
}
