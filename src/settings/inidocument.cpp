// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "settings/inidocument.h"

#include "settings/fileio.h"

#include <QCoreApplication>

namespace {

// The reader hands over a buffer of 255 bytes, one of them the closing NUL.
constexpr qsizetype kValueByteLimit = 254;

// Three bytes long, which is the count the constructor hands to classify as the part of the first
// line to step over.
constexpr QByteArrayView kUtf8Bom("\xEF\xBB\xBF");

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r';
}

// The result is a view into the caller's bytes, not a copy, so those bytes must outlive it. A line
// of nothing but blanks comes back empty.
QByteArrayView trimBlanks(QByteArrayView v)
{
    while (!v.isEmpty() && isBlank(v.front()))
        v = v.sliced(1);
    while (!v.isEmpty() && isBlank(v.back()))
        v.chop(1);
    return v;
}

QString trimBlanks(const QString &s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    auto blank = [](QChar c) { return c == u' ' || c == u'\t' || c == u'\r'; };
    while (b < e && blank(s[b]))
        ++b;
    while (e > b && blank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

bool startsWithForeignBom(const QByteArray &bytes)
{
    // The last mark begins with NUL bytes, so its length of 4 is given by hand; a plain literal
    // would end at the first NUL. UTF-32 little-endian needs no test of its own, since its mark FF
    // FE 00 00 already starts with FF FE.
    return bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF") ||
           bytes.startsWith(QByteArrayView("\x00\x00\xFE\xFF", 4));
}

} // namespace

// The encoding is settled before any line is classified, because classify decodes names with
// m_encoding. Empty input gives no lines at all.
IniDocument::IniDocument(const QByteArray &bytes)
{
    m_foreignUnicode = startsWithForeignBom(bytes);
    m_encoding = detectEncoding(bytes);
    // LF, CR LF and a lone CR (as old Mac editors wrote) each end a line.
    const qsizetype n = bytes.size();
    qsizetype pos = 0;
    // Each pass takes at least one byte, a line end if nothing else, so the loop ends. A file that
    // closes with a line end gets no extra empty line after it: "a\r\nb\n" is two lines.
    while (pos < n) {
        Line line;
        qsizetype end = pos;
        while (end < n && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        qsizetype next = end;
        // CR is tried before LF so that CR LF counts as one line end. CR CR LF therefore gives two
        // lines, the first ended by the lone CR.
        if (next < n && bytes[next] == '\r')
            ++next;
        if (next < n && bytes[next] == '\n')
            ++next;
        line.text = bytes.mid(pos, end - pos);
        line.eol = bytes.mid(end, next - end);
        pos = next;
        m_lines.push_back(std::move(line));
    }
    // The lines stay Kind::Other, so no section is ever found in them, while bytes() still gives
    // back the file as it came.
    if (m_foreignUnicode)
        return;
    // A UTF-8 byte order mark stays in the bytes but not in the first line's
    // layout, also when a later hand edit in CP932 made the file CP932 (the
    // three bytes are no CP932 text).
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const qsizetype skip = (i == 0 && m_lines[0].text.startsWith(kUtf8Bom)) ? kUtf8Bom.size() : 0;
        classify(m_lines[i], skip);
    }
}

IniDocument IniDocument::load(const QString &path)
{
    return read(path, nullptr).value_or(IniDocument());
}

std::optional<IniDocument> IniDocument::read(const QString &path, QString *reason)
{
    const std::optional<QByteArray> bytes = readRegularFile(path, kMaxSettingsFileBytes, reason);
    if (!bytes)
        return std::nullopt;
    return IniDocument(*bytes);
}

QByteArray IniDocument::bytes() const
{
    // Splitting drops no byte, mark and line ends included, so an unedited document gives exactly
    // the bytes it was built from.
    QByteArray out;
    for (const Line &line : m_lines)
        out += line.text + line.eol;
    return out;
}

// Judges a line by itself, without regard to the section it stands in; findKey and keys limit the
// range instead. `skip` hides leading bytes from the layout, but `equals` still counts from the
// start of the text.
void IniDocument::classify(Line &line, qsizetype skip) const
{
    line.kind = Kind::Other;
    line.name.clear();
    line.equals = -1;
    const QByteArrayView body = trimBlanks(QByteArrayView(line.text).sliced(skip));
    if (body.isEmpty() || body.front() == ';' || body.front() == '#')
        return;
    if (body.front() == '[') {
        // Decoded first: in CP932 the second byte of a character may be "]".
        const QString text = decodeText(body, m_encoding);
        const qsizetype close = text.indexOf(u']');
        if (close > 0) {
            line.kind = Kind::Section;
            // For "[ setting ] x" the bracket is at 10, so the nine characters from 1 are taken
            // and trimmed to "setting". A line with "[" but no "]" goes on to the key test below:
            // "[a=b" is a key named "[a".
            line.name = trimBlanks(text.mid(1, close - 1));
            return;
        }
    }
    // "=" (0x3D) is never part of a multi-byte character in either encoding.
    const qsizetype eq = line.text.indexOf('=', skip);
    if (eq < 0)
        return;
    const QByteArrayView key = trimBlanks(QByteArrayView(line.text).sliced(skip, eq - skip));
    if (key.isEmpty())
        return;
    line.kind = Kind::Key;
    line.name = decodeText(key, m_encoding);
    line.equals = eq;
}

qsizetype IniDocument::findSection(const QString &section) const
{
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line &line = m_lines[i];
        if (line.kind == Kind::Section && line.name.compare(section, Qt::CaseInsensitive) == 0)
            return qsizetype(i);
    }
    return -1;
}

// One past the section's last line: the index of the next header of any name, or the line count.
qsizetype IniDocument::sectionEnd(qsizetype header) const
{
    qsizetype i = header + 1;
    while (i < qsizetype(m_lines.size()) && m_lines[i].kind != Kind::Section)
        ++i;
    return i;
}

qsizetype IniDocument::findKey(qsizetype header, const QString &key) const
{
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        const Line &line = m_lines[i];
        if (line.kind == Kind::Key && line.name.compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

std::optional<QString> IniDocument::value(const QString &section, const QString &key, qsizetype byteLimit) const
{
    if (m_foreignUnicode)
        return std::nullopt;
    const qsizetype header = findSection(section);
    if (header < 0)
        return std::nullopt;
    const qsizetype at = findKey(header, key);
    if (at < 0)
        return std::nullopt;
    const Line &line = m_lines[at];
    QByteArrayView v = trimBlanks(QByteArrayView(line.text).sliced(line.equals + 1));
    // The size test keeps a lone quote from being taken as both ends of a pair. Quotes go before
    // the cut, so they don't count towards byteLimit, and blanks inside them survive.
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"')
        v = v.sliced(1, v.size() - 2);
    if (byteLimit >= 0)
        v = cutAtCharBoundary(v, byteLimit, m_encoding);
    // A NUL byte is never part of a multi-byte character either.
    const qsizetype nul = v.indexOf('\0');
    if (nul >= 0)
        v = v.first(nul);
    return decodeText(v, m_encoding);
}

QString IniDocument::profileString(const QString &section, const QString &key) const
{
    const std::optional<QString> v = value(section, key, kValueByteLimit);
    if (!v || *v == u"not found")
        return {};
    return *v;
}

QStringList IniDocument::keys(const QString &section) const
{
    QStringList out;
    const qsizetype header = findSection(section);
    if (header < 0 || m_foreignUnicode)
        return out;
    const qsizetype end = sectionEnd(header);
    for (qsizetype i = header + 1; i < end; ++i) {
        if (m_lines[i].kind == Kind::Key)
            out << m_lines[i].name;
    }
    return out;
}

// In a file with mixed line ends the first one found decides for new lines.
QByteArray IniDocument::defaultEol() const
{
    for (const Line &line : m_lines) {
        if (!line.eol.isEmpty())
            return line.eol;
    }
#ifdef Q_OS_WIN
    return "\r\n";
#else
    return "\n";
#endif
}

bool IniDocument::setValue(const QString &section, const QString &key, const QString &value, QString *reason)
{
    std::vector<Line> before = m_lines;
    if (!applyValue(section, key, value, reason))
        return false;
    // Parsing the edited bytes afresh also catches names that break the layout: a new key holding
    // an LF would come back as two lines, and the edit is undone.
    if (!IniDocument(bytes()).readsLike(*this)) {
        m_lines = std::move(before);
        if (reason)
            *reason = translatedText("Files", kReadsOtherwiseReason);
        return false;
    }
    return true;
}

// Every check that can fail comes before the first change to m_lines, which is why setValue
// restores nothing when this returns false.
bool IniDocument::applyValue(const QString &section, const QString &key, const QString &value, QString *reason)
{
    auto fail = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (m_foreignUnicode)
        return fail(QCoreApplication::translate("Files", "UTF-16 または UTF-32 のファイルには書き込めません"));
    if (value.contains(u'\n') || value.contains(u'\r'))
        return fail(QCoreApplication::translate("Files", "%1 の値に改行が含まれています").arg(key));

    const auto encodedValue = encodeText(value, m_encoding);
    if (!encodedValue)
        return fail(
            QCoreApplication::translate("Files", "%1 の値はファイルの文字コード (%2) で書けない文字を含んでいます")
                .arg(key, QLatin1StringView(encodingName(m_encoding))));

    const qsizetype header = findSection(section);
    if (header >= 0) {
        const qsizetype at = findKey(header, key);
        if (at >= 0) {
            Line &line = m_lines[at];
            // With value 10K, "  R1 = 5" becomes "  R1 = 10K". Everything up to "=" is unchanged,
            // so the line's kind, name and equals still hold and it needs no new classify.
            line.text = line.text.left(line.equals + 1) + ' ' + *encodedValue;
            return true;
        }
    }

    // Names are encoded only when a line must be added; an existing key keeps the bytes it has.
    const auto encodedKey = encodeText(key, m_encoding);
    const auto encodedSection = encodeText(section, m_encoding);
    if (!encodedKey || !encodedSection)
        return fail(
            QCoreApplication::translate("Files", "%1 の名前はファイルの文字コード (%2) で書けない文字を含んでいます")
                .arg(encodedKey ? section : key, QLatin1StringView(encodingName(m_encoding))));

    const QByteArray eol = defaultEol();
    Line keyLine;
    keyLine.text = *encodedKey + "= " + *encodedValue;
    keyLine.eol = eol;
    // setValue compares this line with its parsed twin, so kind, name and equals must be filled in
    // here as the constructor would.
    classify(keyLine, 0);

    // A new line after a last line that has no line end would join it.
    auto closeLineBefore = [&](qsizetype pos) {
        if (pos > 0 && m_lines[pos - 1].eol.isEmpty())
            m_lines[pos - 1].eol = eol;
    };

    if (header >= 0) {
        // After the section's last key, so that blank lines and comments
        // that lead into the next section stay in front of it.
        qsizetype pos = header + 1;
        const qsizetype end = sectionEnd(header);
        // With the header at 3, keys at 4 and 6, a comment at 5, a blank line at 7 and the next
        // header at 8, pos ends as 7. A section without keys gets the new one right below its
        // header.
        for (qsizetype i = header + 1; i < end; ++i) {
            if (m_lines[i].kind == Kind::Key)
                pos = i + 1;
        }
        closeLineBefore(pos);
        // A lone CR before an empty line that ends in LF would read as one
        // CR LF, and that empty line would be gone.
        if (keyLine.eol == "\r" && pos < qsizetype(m_lines.size()) && m_lines[pos].text.isEmpty() &&
            m_lines[pos].eol.startsWith('\n'))
            keyLine.eol = "\r\n";
        m_lines.insert(m_lines.begin() + pos, std::move(keyLine));
        return true;
    }

    Line headerLine;
    headerLine.text = '[' + *encodedSection + ']';
    headerLine.eol = eol;
    classify(headerLine, 0);
    // Must come before the push_back calls, while the old last line is still the last.
    closeLineBefore(qsizetype(m_lines.size()));
    m_lines.push_back(std::move(headerLine));
    m_lines.push_back(std::move(keyLine));
    return true;
}

bool IniDocument::readsLike(const IniDocument &other) const
{
    // Equal line counts also let the loop index both documents with one i.
    if (m_foreignUnicode != other.m_foreignUnicode || m_lines.size() != other.m_lines.size())
        return false;
    for (std::size_t i = 0; i < m_lines.size(); ++i) {
        const Line &a = m_lines[i];
        const Line &b = other.m_lines[i];
        if (a.kind != b.kind || a.name != b.name)
            return false;
        // Comments and other lines need only agree in kind; their text may decode differently
        // without failing the comparison.
        if (a.kind != Kind::Key)
            continue;
        const auto valueOf = [](const IniDocument &doc, const Line &line) {
            QByteArrayView v = trimBlanks(QByteArrayView(line.text).sliced(line.equals + 1));
            // Each side decodes with its own encoding, so the same bytes read as UTF-8 in one
            // document and CP932 in the other show up as a difference.
            return decodeText(v, doc.m_encoding);
        };
        if (valueOf(*this, a) != valueOf(other, b))
            return false;
    }
    return true;
}
