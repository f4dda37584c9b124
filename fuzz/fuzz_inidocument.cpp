// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// The settings file as lines of bytes, and the two encodings it comes in.
//
// Input: the file's bytes, or a header, 0x1E and the file's bytes. The
// header holds section, key and value of one write, separated by 0x1F
// (each UTF-8, or UTF-16 after 0x1D). A fixture file is an input as it is.
//
// Properties: the bytes come back unchanged; every key listed reads; a
// write either fails and changes nothing, or changes exactly the key's line
// (or adds it, or adds its section) and reads back as written, also from the
// written bytes parsed anew, while every other key keeps its value; the
// encodings decode what they encode.

#include "fuzzsupport.h"

#include "settings/inidocument.h"
#include "settings/textencoding.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace {

constexpr qsizetype kProfileLimit = 254;

struct RawLine
{
    QByteArray text;
    QByteArray eol;
    bool operator==(const RawLine &other) const = default;
};

// Lines as the layout defines them: LF, CR LF and a lone CR end a line.
std::vector<RawLine> rawLines(const QByteArray &bytes)
{
    std::vector<RawLine> lines;
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        qsizetype end = pos;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        qsizetype next = end;
        if (next < bytes.size() && bytes[next] == '\r')
            ++next;
        if (next < bytes.size() && bytes[next] == '\n')
            ++next;
        lines.push_back({bytes.mid(pos, end - pos), bytes.mid(end, next - end)});
        pos = next;
    }
    return lines;
}

bool isBlankByte(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

QByteArray trimmedBytes(QByteArray b)
{
    while (!b.isEmpty() && isBlankByte(b.front()))
        b.remove(0, 1);
    while (!b.isEmpty() && isBlankByte(b.back()))
        b.chop(1);
    return b;
}

// The section names a file holds, found by a plain scan of "[name]" lines:
// what the checks probe. Only lines that look like headers are taken.
QStringList probedSections(const QByteArray &bytes, TextEncoding encoding)
{
    QStringList names{QStringLiteral("setting"), QStringLiteral("resisters")};
    for (const RawLine &line : rawLines(bytes)) {
        QByteArray body = trimmedBytes(line.text);
        if (body.startsWith("\xEF\xBB\xBF"))
            body = trimmedBytes(body.mid(3));
        if (!body.startsWith('['))
            continue;
        const QString text = decodeText(body, encoding);
        const qsizetype close = text.indexOf(u']');
        if (close > 0)
            names << text.mid(1, close - 1).trimmed();
    }
    names.removeDuplicates();
    return names;
}

// A name that the layout can hold as a section or key name: what the key
// table and the series numbers use, and more, but no layout character.
bool isPlainName(const QString &name)
{
    if (name.isEmpty() || name.front().isSpace() || name.back().isSpace())
        return false;
    if (name.front() == u';' || name.front() == u'#' || name.front() == u'[')
        return false;
    for (const QChar c : name) {
        if (c.unicode() < 0x20 || c == u'=' || c == u']' || c.isSpace() || c.isSurrogate())
            return false;
    }
    return true;
}

// What reading gives for a value written as `value`: blanks at both ends
// dropped, one pair of enclosing quotes removed, cut at a NUL.
QString readForm(const QString &value)
{
    auto blank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype b = 0;
    qsizetype e = value.size();
    while (b < e && blank(value[b]))
        ++b;
    while (e > b && blank(value[e - 1]))
        --e;
    QString v = value.mid(b, e - b);
    if (v.size() >= 2 && v.front() == u'"' && v.back() == u'"')
        v = v.mid(1, v.size() - 2);
    const qsizetype nul = v.indexOf(QChar(0));
    if (nul >= 0)
        v.truncate(nul);
    return v;
}

struct KeyValue
{
    QString section;
    QString key;
    std::optional<QString> value;
};

std::vector<KeyValue> allValues(const IniDocument &doc, const QStringList &sections)
{
    std::vector<KeyValue> values;
    for (const QString &section : sections) {
        for (const QString &key : doc.keys(section))
            values.push_back({section, key, doc.value(section, key)});
    }
    return values;
}

void checkEncodings(const QByteArray &bytes)
{
    // Qt's own reader as the reference: valid bytes come back from it
    // unchanged (it drops a leading byte order mark, which is valid).
    const bool valid = isValidUtf8(bytes);
    const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray viaQt = (bytes.startsWith(bom) ? bom : QByteArray()) + QString::fromUtf8(bytes).toUtf8();
    FUZZ_CHECK(valid == (viaQt == bytes), shownBytes(bytes));
    FUZZ_CHECK(detectEncoding(bytes) == (valid ? TextEncoding::Utf8 : TextEncoding::Cp932), shownBytes(bytes));
    // A byte order mark at the start marks the file; the readers drop it
    // before they decode. The round trip is of the text after it.
    if (valid && !bytes.startsWith(bom))
        FUZZ_CHECK(encodeText(decodeText(bytes, TextEncoding::Utf8), TextEncoding::Utf8) == bytes, shownBytes(bytes));

    // What CP932 makes of any bytes encodes back to the same text, when it
    // encodes at all.
    const QString sjis = decodeText(bytes, TextEncoding::Cp932);
    if (const auto again = encodeText(sjis, TextEncoding::Cp932))
        FUZZ_CHECK(decodeText(*again, TextEncoding::Cp932) == sjis, shownBytes(bytes));

    const TextEncoding encoding = detectEncoding(bytes);
    for (const qsizetype limit :
         {qsizetype(0), qsizetype(1), qsizetype(2), qsizetype(3), kProfileLimit, bytes.size() / 2, bytes.size() - 1}) {
        if (limit < 0)
            continue;
        const QByteArrayView cut = cutAtCharBoundary(bytes, limit, encoding);
        const auto detail = [&] {
            return shownBytes(bytes) + QStringLiteral(" cut at %1: %2 bytes").arg(limit).arg(cut.size());
        };
        FUZZ_CHECK(cut.data() == bytes.data() || cut.isEmpty(), detail());
        if (bytes.size() <= limit) {
            FUZZ_CHECK(cut.size() == bytes.size(), detail());
            continue;
        }
        FUZZ_CHECK(cut.size() <= limit, detail());
        if (encoding == TextEncoding::Utf8) {
            FUZZ_CHECK(cut.size() >= limit - 3 && isValidUtf8(cut), detail());
        } else {
            FUZZ_CHECK(cut.size() >= limit - 1, detail());
        }
    }
}

void checkTextEncoding(const QString &text)
{
    const auto utf8 = encodeText(text, TextEncoding::Utf8);
    FUZZ_CHECK(utf8.has_value() == text.isValidUtf16(), shown(text));
    if (utf8) {
        FUZZ_CHECK(isValidUtf8(*utf8), shown(text));
        FUZZ_CHECK(decodeText(*utf8, TextEncoding::Utf8) == text, shown(text));
    }
    if (const auto sjis = encodeText(text, TextEncoding::Cp932)) {
        const QString back = decodeText(*sjis, TextEncoding::Cp932);
        FUZZ_CHECK(back == text, shown(text) + QStringLiteral(" encodes to ") + shownBytes(*sjis) +
                                     QStringLiteral(", which decodes to ") + shown(back));
    }
}

void checkReading(const IniDocument &doc, const QStringList &sections)
{
    for (const QString &section : sections) {
        for (const QString &key : doc.keys(section)) {
            const std::optional<QString> value = doc.value(section, key);
            const QString where = shown(section) + u'/' + shown(key);
            FUZZ_CHECK(value, where + QStringLiteral(" is listed but does not read"));
            FUZZ_CHECK(!value->contains(QChar(0)), where);
            const QString profile = doc.profileString(section, key);
            if (*value == u"not found") {
                FUZZ_CHECK(profile.isEmpty(), where);
                continue;
            }
            if (doc.encoding() == TextEncoding::Utf8) {
                FUZZ_CHECK(value->startsWith(profile), where + u' ' + shown(profile));
                FUZZ_CHECK(profile.toUtf8().size() <= kProfileLimit, where + u' ' + shown(profile));
            }
        }
    }
}

// A successful write changed one stretch of lines: the key's line in place;
// or a new key line, and the line end of the line before when it had none;
// or, at the end, a new section line and key line, likewise.
void checkLinesAround(const QByteArray &before, const QByteArray &after, const QByteArray &keyLineStart,
                      const QByteArray &encodedValue, const QString &detail)
{
    const std::vector<RawLine> b = rawLines(before);
    const std::vector<RawLine> a = rawLines(after);
    std::size_t prefix = 0;
    while (prefix < b.size() && prefix < a.size() && b[prefix] == a[prefix])
        ++prefix;
    std::size_t suffix = 0;
    while (suffix < b.size() - prefix && suffix < a.size() - prefix &&
           b[b.size() - 1 - suffix] == a[a.size() - 1 - suffix])
        ++suffix;
    const std::vector<RawLine> was(b.begin() + qsizetype(prefix), b.end() - qsizetype(suffix));
    std::vector<RawLine> now(a.begin() + qsizetype(prefix), a.end() - qsizetype(suffix));

    FUZZ_CHECK(was.size() <= 1 && now.size() <= 3, detail);
    if (was.empty() && now.empty())
        return; // the key's line held this very text
    if (was.size() == 1 && now.size() == 1) {
        FUZZ_CHECK(was[0].eol == now[0].eol, detail);
        // In place: the text up to its "=" kept, then " " and the value.
        const qsizetype eq = was[0].text.indexOf('=');
        FUZZ_CHECK(eq >= 0 && now[0].text == was[0].text.left(eq + 1) + ' ' + encodedValue, detail);
        return;
    }
    // Added: the line before may have gained its line end.
    if (was.size() == 1) {
        FUZZ_CHECK(!now.empty() && was[0].eol.isEmpty() && now[0].text == was[0].text && !now[0].eol.isEmpty(), detail);
        now.erase(now.begin());
    }
    FUZZ_CHECK(!now.empty() && now.back().text == keyLineStart + "= " + encodedValue && !now.back().eol.isEmpty(),
               detail);
    now.pop_back();
    if (!now.empty()) {
        FUZZ_CHECK(now.size() == 1 && now[0].text.startsWith('[') && now[0].text.endsWith(']'), detail);
        FUZZ_CHECK(suffix == 0, detail + QStringLiteral(": a new section stands at the end"));
    }
}

void checkWrite(const QByteArray &bytes, const QString &section, const QString &key, const QString &value)
{
    IniDocument doc(bytes);
    const TextEncoding encoding = doc.encoding();
    const QStringList sections = probedSections(bytes, encoding) << section;
    const std::vector<KeyValue> valuesBefore = allValues(doc, sections);
    const bool existed = doc.value(section, key).has_value();

    QString reason;
    const bool ok = doc.setValue(section, key, value, &reason);
    const QByteArray after = doc.bytes();
    const QString detail = QStringLiteral("%1 = %2 in %3 (%4)")
                               .arg(shown(section) + u'/' + shown(key), shown(value), shownBytes(bytes),
                                    ok ? QStringLiteral("written") : reason);
    const std::optional<QByteArray> encodedValue = encodeText(value, encoding);

    if (!ok) {
        FUZZ_CHECK(after == bytes, detail);
        FUZZ_CHECK(!reason.isEmpty(), detail);
        // Refused only for a reason: a foreign file, a line break, a text
        // the encoding cannot hold.
        const bool namesEncodable = existed || (encodeText(key, encoding) && encodeText(section, encoding));
        FUZZ_CHECK(doc.isForeignUnicode() || value.contains(u'\n') || value.contains(u'\r') || !encodedValue ||
                       !namesEncodable || reason == QString::fromUtf16(kReadsOtherwiseReason),
                   detail);
        return;
    }
    FUZZ_CHECK(!doc.isForeignUnicode() && !value.contains(u'\n') && !value.contains(u'\r') && encodedValue, detail);

    // Section and key names come from the program's own tables; a name
    // with a line break or a layout character is no name the file can
    // hold, and nothing is asserted of the lines it adds.
    const auto hasLineBreak = [](const QString &name) { return name.contains(u'\n') || name.contains(u'\r'); };
    if (!existed && (hasLineBreak(key) || hasLineBreak(section)))
        return;
    const std::optional<QByteArray> encodedKey = encodeText(key, encoding);
    checkLinesAround(bytes, after, encodedKey.value_or(QByteArray()), *encodedValue, detail);

    if (!existed && !(isPlainName(key) && isPlainName(section)))
        return;
    // Read back, from the document and from its bytes parsed anew, as the
    // next start of the program reads the file.
    const QString expected = readForm(decodeText(*encodedValue, encoding));
    FUZZ_CHECK(doc.value(section, key) == expected,
               detail + QStringLiteral(": reads ") + shown(doc.value(section, key).value_or(QStringLiteral("-"))));
    const IniDocument reread(after);
    FUZZ_CHECK(reread.bytes() == after, detail);
    FUZZ_CHECK(reread.value(section, key) == expected,
               detail + QStringLiteral(": the written file reads ") +
                   shown(reread.value(section, key).value_or(QStringLiteral("-"))) + QStringLiteral(" (file now ") +
                   QLatin1StringView(encodingName(reread.encoding())) + u')');
    for (const KeyValue &kv : valuesBefore) {
        if (kv.section.compare(section, Qt::CaseInsensitive) == 0 && kv.key.compare(key, Qt::CaseInsensitive) == 0)
            continue;
        FUZZ_CHECK(reread.value(kv.section, kv.key) == kv.value, detail + QStringLiteral(": ") + shown(kv.section) +
                                                                     u'/' + shown(kv.key) + QStringLiteral(" changed"));
    }
    // An equal text written again changes nothing.
    IniDocument twice(after);
    FUZZ_CHECK(twice.setValue(section, key, value, nullptr) && twice.bytes() == after, detail);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView input(data, qsizetype(size));
    const qsizetype split = input.indexOf(kRecordSeparator);
    const QByteArray bytes = (split < 0 ? input : input.sliced(split + 1)).toByteArray();

    const IniDocument doc(bytes);
    FUZZ_CHECK(doc.bytes() == bytes, shownBytes(bytes));
    FUZZ_CHECK(doc.encoding() == detectEncoding(bytes), shownBytes(bytes));
    const bool foreign = bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") ||
                         bytes.startsWith(QByteArrayView("\x00\x00\xFE\xFF", 4));
    FUZZ_CHECK(doc.isForeignUnicode() == foreign, shownBytes(bytes));
    checkEncodings(bytes);

    QStringList sections = probedSections(bytes, doc.encoding());
    if (split >= 0) {
        const QList<QByteArrayView> fields = splitBytes(input.first(split), kFieldSeparator);
        const QString section = textOf(fields.value(0));
        const QString key = textOf(fields.value(1));
        const QString value = textOf(fields.value(2));
        for (const QString &text : {section, key, value})
            checkTextEncoding(text);
        sections << section;
        checkWrite(bytes, section, key, value);
    }
    checkReading(doc, sections);
    return 0;
}
