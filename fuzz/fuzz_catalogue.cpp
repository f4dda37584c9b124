// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The resistor catalogue built from a settings file and the series files
// beside it.
//
// Input: records separated by 0x1E. The first is the settings file; each
// further one is a series file, its name (without ".txt", in the settings
// file's encoding) and 0x1F before its bytes. A fixture settings file is an
// input as it is.
//
// The program folder lives in a temporary folder and holds, besides what the
// input writes, the series fixtures of the tests, links out of DATA, a FIFO,
// a folder named like a series file, and files outside DATA whose values
// appear nowhere else. Properties: column 0 is the E24 series; every stored
// value is positive and finite, and every other cell empty; the names and
// files lists agree with the NAME keys; the selection is valid and follows
// RESNAME; each column holds what its file holds by the series file rules,
// and nothing from outside DATA: the expected columns are read only from
// files inside it, links followed, so a value read from elsewhere (the
// outside files hold 6666666 and 7777777) shows as a wrong cell.

#include "fuzzsupport.h"

#include "settings/catalogue.h"
#include "settings/inidocument.h"
#include "settings/textencoding.h"
#include "value/valuetext.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <array>
#include <climits>
#include <cmath>
#include <filesystem>
#include <map>
#include <optional>
#include <vector>

#include <sys/stat.h>

namespace {

namespace fs = std::filesystem;

constexpr qint64 kMaxRequestedCells = qint64(1) << 22;
constexpr qint64 kSmallTable = qint64(1) << 16;
constexpr int kBuiltInRows = 193;

// Series names the folder holds whatever the input: the fixtures and the
// traps. The input does not write over them.
const QStringList kFixedNames{QStringLiteral("E6"),         QStringLiteral("Odd"),    QStringLiteral("Comments"),
                              QStringLiteral("表面実装E6"), QStringLiteral("escape"), QStringLiteral("escape2"),
                              QStringLiteral("linked"),     QStringLiteral("fifo"),   QStringLiteral("folder")};

struct Folder
{
    QTemporaryDir root;
    QString program;
    QString data;
    QString ini;
    QStringList written; // series files of the last input
};

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

Folder &folder()
{
    static Folder *const f = [] {
        auto *f = new Folder;
        f->program = f->root.filePath(QStringLiteral("program"));
        f->data = f->program + QStringLiteral("/DATA");
        f->ini = f->program + QStringLiteral("/Ohmix.ini");
        QDir().mkpath(f->data);
        const QString fixtures = QStringLiteral(OHMIX_TEST_DATA);
        for (const QString &name : {QStringLiteral("E6"), QStringLiteral("Odd"), QStringLiteral("Comments")})
            QFile::copy(fixtures + QStringLiteral("/catalogue/DATA/") + name + QStringLiteral(".txt"),
                        f->data + u'/' + name + QStringLiteral(".txt"));
        QFile::copy(fixtures + QStringLiteral("/sjis/DATA/表面実装E6.txt"),
                    f->data + QStringLiteral("/表面実装E6.txt"));
        writeFile(f->root.filePath(QStringLiteral("outside.txt")), "7777777\r\n");
        writeFile(f->program + QStringLiteral("/outside.txt"), "6666666\r\n");
        QFile::link(QStringLiteral("../outside.txt"), f->data + QStringLiteral("/escape.txt"));
        QFile::link(f->root.filePath(QStringLiteral("outside.txt")), f->data + QStringLiteral("/escape2.txt"));
        QFile::link(QStringLiteral("E6.txt"), f->data + QStringLiteral("/linked.txt"));
        ::mkfifo(QFile::encodeName(f->data + QStringLiteral("/fifo.txt")).constData(), 0600);
        QDir().mkpath(f->data + QStringLiteral("/folder.txt"));
        return f;
    }();
    return *f;
}

// A name the input may create as a file in DATA.
bool isCreatable(const QString &name)
{
    if (name.isEmpty() || name.size() > 60 || kFixedNames.contains(name))
        return false;
    if (name == u"." || name == u".." || name.contains(u'/') || name.contains(QChar(0)))
        return false;
    for (const QChar c : name) {
        if (c.isSurrogate() || c == QChar(0xFFFD))
            return false;
    }
    return true;
}

// LeadingNumber rounded half to even, clamped to int, not below 0.
int countOf(const QString &text)
{
    const double x = std::nearbyint(LeadingNumber(text));
    if (std::isnan(x) || x <= 0)
        return 0;
    return x >= double(INT_MAX) ? INT_MAX : int(x);
}

// The series number a key stands for: "NAME" and the number with at least
// three digits, as the keys are written; 0 for another key.
int seriesNumber(const QString &key)
{
    if (key.size() < 7 || key.left(4).toUpper() != u"NAME")
        return 0;
    const QString digits = key.mid(4);
    if (digits.size() > 3 && digits.front() == u'0')
        return 0;
    bool ok = false;
    const qlonglong n = digits.toLongLong(&ok);
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return 0;
    }
    return ok && n <= INT_MAX ? int(n) : 0;
}

QString keyOf(int number)
{
    return QStringLiteral("NAME") + QString::number(number).rightJustified(3, u'0');
}

// The values a series file gives by the format's rules, or nullopt when the
// catalogue must not open it: an unsafe name, no plain file, or a file that
// is not inside DATA once links are followed.
std::optional<std::vector<double>> expectedSeries(const QString &name)
{
    if (name.contains(u'/') || name.contains(u'\\') || name.contains(u':') || name.contains(u".."))
        return std::nullopt;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7F)
            return std::nullopt;
    }
    std::error_code ec;
    const fs::path data = fs::canonical(fs::path(QFile::encodeName(folder().data).toStdString()), ec);
    const fs::path file =
        fs::path(QFile::encodeName(folder().data + u'/' + name + QStringLiteral(".txt")).toStdString());
    const fs::path target = fs::canonical(file, ec);
    if (ec || !fs::is_regular_file(target, ec))
        return std::nullopt;
    const std::string inside = data.string() + '/';
    if (target.string().compare(0, inside.size(), inside) != 0)
        return std::nullopt;

    QFile in(QString::fromStdString(target.string()));
    if (!in.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = in.readAll();
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QString text = decodeText(bytes, detectEncoding(bytes));
    std::vector<double> values;
    // CR LF, a lone LF and a lone CR each end a line.
    QString normalised = text;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(u'\r', u'\n');
    for (QString line : normalised.split(u'\n')) {
        if (line.isEmpty() || line.front() == u';' || line.front() == u'#')
            continue;
        while (line.startsWith(u' '))
            line.remove(0, 1);
        while (line.endsWith(u' '))
            line.chop(1);
        const std::optional<double> ohms = ValOhm(line);
        if (!ohms)
            continue;
        const std::optional<double> stored = ParseNumber(NumberText(*ohms));
        if (stored && *stored > 0 && std::isfinite(*stored))
            values.push_back(*stored);
    }
    return values;
}

void checkBuiltInColumn(const std::vector<double> &column)
{
    static constexpr std::array<int, 24> kMantissas = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                                                       33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
    static constexpr std::array<double, 9> kDecades = {0.1, 1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
    FUZZ_CHECK(column.size() > std::size_t(kBuiltInRows), QString::number(column.size()));
    for (int r = 1; r <= kBuiltInRows; ++r) {
        const double expected = kDecades[std::size_t((r - 1) / 24)] * double(kMantissas[std::size_t((r - 1) % 24)]);
        FUZZ_CHECK(column[std::size_t(r)] == expected, QStringLiteral("row %1: %2").arg(r).arg(shown(column[r])));
    }
    for (std::size_t r = kBuiltInRows + 1; r < column.size(); ++r)
        FUZZ_CHECK(column[r] == kEmptyCell, QStringLiteral("row %1").arg(r));
}

void checkCatalogue(const Catalogue &cat, const QByteArray &iniBytes)
{
    const QString ini = shownBytes(iniBytes);
    const IniDocument doc(iniBytes);
    const QString resisters = QStringLiteral("resisters");
    const int fileMaxDef = countOf(doc.profileString(resisters, QStringLiteral("MAXDEF")));
    const int fileMaxRec = countOf(doc.profileString(resisters, QStringLiteral("MAXREC")));

    // The names, by series number, skipping empty ones.
    std::map<int, QString> byNumber;
    for (const QString &key : doc.keys(resisters)) {
        const int number = seriesNumber(key);
        if (number >= 1 && number <= fileMaxDef)
            byNumber.try_emplace(number, doc.profileString(resisters, keyOf(number)));
    }
    QStringList names{QString::fromUtf16(kDefaultSeriesName)};
    for (const auto &[number, name] : byNumber) {
        if (!name.isEmpty())
            names << name;
    }
    const int n = int(names.size()) - 1;

    FUZZ_CHECK(cat.seriesNames == names, ini + QStringLiteral(": names ") + cat.seriesNames.join(u'|'));
    FUZZ_CHECK(cat.seriesFiles.size() == cat.seriesNames.size() && cat.seriesFiles.value(0).isEmpty(), ini);
    for (int k = 1; k <= n; ++k)
        FUZZ_CHECK(cat.seriesFiles[k] == QStringLiteral("DATA/") + names[k] + QStringLiteral(".txt"), ini);

    const QString resName = doc.profileString(QStringLiteral("setting"), QStringLiteral("RESNAME"));
    FUZZ_CHECK(cat.selected >= 0 && cat.selected < cat.seriesNames.size(), ini);
    FUZZ_CHECK(cat.selected == std::max<qsizetype>(0, names.indexOf(resName)), ini);

    // The size: what the file asks for, at least what the values need.
    FUZZ_CHECK(cat.maxDef >= n && cat.maxDef >= 0, ini);
    FUZZ_CHECK(cat.resTable.size() == std::size_t(cat.maxDef) + 1, ini);
    std::size_t longest = 0;
    std::vector<std::optional<std::vector<double>>> expected(std::size_t(n) + 1);
    for (int k = 1; k <= n; ++k) {
        expected[std::size_t(k)] = expectedSeries(names[k]);
        if (expected[std::size_t(k)])
            longest = std::max(longest, expected[std::size_t(k)]->size());
    }
    const int neededRec = std::max(kBuiltInRows, int(longest));
    FUZZ_CHECK(cat.maxRec >= neededRec, ini);
    if ((qint64(std::max(n, fileMaxDef)) + 1) * (qint64(std::max(neededRec, fileMaxRec)) + 1) <= kMaxRequestedCells)
        FUZZ_CHECK(cat.maxDef == std::max(n, fileMaxDef) && cat.maxRec == std::max(neededRec, fileMaxRec), ini);
    else
        FUZZ_CHECK((qint64(cat.maxDef) + 1) * (qint64(cat.maxRec) + 1) <=
                       std::max(kMaxRequestedCells, (qint64(n) + 1) * (qint64(neededRec) + 1)),
                   ini);

    for (std::size_t c = 0; c < cat.resTable.size(); ++c) {
        const std::vector<double> &column = cat.resTable[c];
        FUZZ_CHECK(column.size() == std::size_t(cat.maxRec) + 1, ini);
        FUZZ_CHECK(column[0] == kEmptyCell, ini + QStringLiteral(": row 0 of column %1").arg(c));
        for (const double v : column) {
            FUZZ_CHECK(v == kEmptyCell || (v > 0 && std::isfinite(v)), ini + QStringLiteral(": ") + shown(v));
        }
        if (c > std::size_t(n)) {
            for (const double v : column)
                FUZZ_CHECK(v == kEmptyCell, ini + QStringLiteral(": column %1 beyond the series").arg(c));
        }
    }
    checkBuiltInColumn(cat.resTable[0]);

    for (int k = 1; k <= n; ++k) {
        const std::vector<double> &column = cat.resTable[std::size_t(k)];
        const QString file = cat.seriesFiles[k];
        const auto &values = expected[std::size_t(k)];
        const QString where = ini + QStringLiteral(": ") + shown(file);
        FUZZ_CHECK(cat.unreadable.contains(file) == !values, where);
        const std::size_t count = values ? values->size() : 0;
        for (std::size_t r = 1; r < column.size(); ++r) {
            const double want = r <= count ? (*values)[r - 1] : kEmptyCell;
            FUZZ_CHECK(column[r] == want,
                       where + QStringLiteral(" row %1: %2 instead of %3").arg(r).arg(shown(column[r]), shown(want)));
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    static const Catalogue builtIn = loadCatalogue(QString(), QString());
    static const bool builtInChecked = [] {
        checkCatalogue(builtIn, QByteArray());
        return true;
    }();
    (void)builtInChecked;

    Folder &f = folder();
    for (const QString &path : std::as_const(f.written))
        QFile::remove(path);
    f.written.clear();

    const QList<QByteArrayView> records = splitBytes(QByteArrayView(data, qsizetype(size)), kRecordSeparator);
    const QByteArray iniBytes = records.value(0).toByteArray();

    // A table the file asks for up to the cap is allocated and filled like
    // a small one, only slower: such inputs would take most of the time.
    // Beyond the cap the table falls back to what the series need, which
    // stays in.
    const IniDocument doc(iniBytes);
    const qint64 requested =
        (qint64(countOf(doc.profileString(QStringLiteral("resisters"), QStringLiteral("MAXDEF")))) + 1) *
        (qint64(countOf(doc.profileString(QStringLiteral("resisters"), QStringLiteral("MAXREC")))) + 1);
    if (requested > kSmallTable && requested <= kMaxRequestedCells)
        return 0;
    writeFile(f.ini, iniBytes);
    const TextEncoding encoding = detectEncoding(iniBytes);
    for (qsizetype i = 1; i < records.size(); ++i) {
        const qsizetype split = records[i].indexOf(kFieldSeparator);
        if (split < 0)
            continue;
        const QString name = decodeText(records[i].first(split), encoding);
        const QString path = f.data + u'/' + name + QStringLiteral(".txt");
        if (!isCreatable(name) || f.written.contains(path))
            continue;
        if (writeFile(path, records[i].sliced(split + 1).toByteArray()))
            f.written << path;
    }

    checkCatalogue(loadCatalogue(f.ini, f.program), iniBytes);
    return 0;
}
