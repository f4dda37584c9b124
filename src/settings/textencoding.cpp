// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "settings/textencoding.h"

#include "settings/cp932table.h"

#include <QStringDecoder>
#include <QStringEncoder>

#include <algorithm>

namespace {

bool isCp932Lead(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

bool isCp932Trail(unsigned char b)
{
    return b >= cp932table::kFirstTrail && b <= 0xFC && b != 0x7F;
}

char16_t cp932Pair(unsigned char lead, unsigned char trail)
{
    const unsigned row = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
    return cp932table::kDoubleByte[row * cp932table::kTrailCount + (trail - cp932table::kFirstTrail)];
}

// A byte or pair that is no character reads as one replacement character;
// a lead byte followed by no trail byte is one by itself, and the next byte
// starts afresh.
QString decodeCp932(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    QString text(n, Qt::Uninitialized);
    char16_t *out = reinterpret_cast<char16_t *>(text.data());
    char16_t *o = out;
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = p[i];
        char16_t c = cp932table::kNoCharacter;
        if (!isCp932Lead(b)) {
            c = cp932table::kSingleByte[b];
        } else if (i + 1 < n && isCp932Trail(p[i + 1])) {
            c = cp932Pair(b, p[i + 1]);
            ++i;
        }
        *o++ = c == cp932table::kNoCharacter ? char16_t(QChar::ReplacementCharacter) : c;
    }
    text.truncate(o - out);
    return text;
}

} // namespace

bool isValidUtf8(QByteArrayView bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        qsizetype len = 0;
        char32_t cp = 0;
        char32_t min = 0;
        if ((b & 0xE0) == 0xC0) {
            len = 2;
            cp = b & 0x1F;
            min = 0x80;
        } else if ((b & 0xF0) == 0xE0) {
            len = 3;
            cp = b & 0x0F;
            min = 0x800;
        } else if ((b & 0xF8) == 0xF0) {
            len = 4;
            cp = b & 0x07;
            min = 0x10000;
        } else {
            return false;
        }
        if (n - i < len)
            return false;
        for (qsizetype j = 1; j < len; ++j) {
            if ((p[i + j] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (p[i + j] & 0x3F);
        }
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += len;
    }
    return true;
}

TextEncoding detectEncoding(QByteArrayView bytes)
{
    return isValidUtf8(bytes) ? TextEncoding::Utf8 : TextEncoding::Cp932;
}

QString decodeText(QByteArrayView bytes, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8) {
        // A U+FEFF at the start of a piece is a character of the value, not
        // a byte order mark: the file's own mark is taken off before.
        QStringDecoder decoder(QStringConverter::Utf8,
                               QStringConverter::Flag::Stateless | QStringConverter::Flag::ConvertInitialBom);
        return decoder.decode(bytes);
    }
    return decodeCp932(bytes);
}

std::optional<QByteArray> encodeText(const QString &text, TextEncoding encoding)
{
    if (encoding == TextEncoding::Utf8) {
        // A lone surrogate has no UTF-8 form; a stateful encoder would keep a
        // trailing one for a next piece that never comes, and lose it.
        if (!text.isValidUtf16())
            return std::nullopt;
        QStringEncoder encoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
        QByteArray out = encoder.encode(text);
        if (encoder.hasError())
            return std::nullopt;
        return out;
    }
    QByteArray out;
    Cp932Encoder encoder;
    if (encoder.append(out, text) > 0)
        return std::nullopt;
    return out;
}

qsizetype Cp932Encoder::append(QByteArray &out, QStringView text)
{
    // Code page 932 needs at most two bytes per UTF-16 unit.
    const qsizetype start = out.size();
    out.resize(start + 2 * text.size());
    char *const begin = out.data();
    char *p = begin + start;
    qsizetype lost = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80) {
            *p++ = char(c);
            continue;
        }
        char32_t codePoint = c;
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
            codePoint = QChar::surrogateToUcs4(c, text[i + 1].unicode());
            ++i;
        }
        const std::optional<unsigned short> bytes = cachedBytesOf(codePoint);
        if (!bytes) {
            *p++ = '?';
            ++lost;
            continue;
        }
        if (*bytes > 0xFF)
            *p++ = char(*bytes >> 8);
        *p++ = char(*bytes & 0xFF);
    }
    out.resize(p - begin);
    return lost;
}

std::optional<unsigned short> Cp932Encoder::cachedBytesOf(char32_t codePoint)
{
    Cached &cached = m_cache[codePoint % std::size(m_cache)];
    if (cached.codePoint != codePoint)
        cached = {codePoint, bytesOf(codePoint)};
    return cached.bytes;
}

std::optional<unsigned short> Cp932Encoder::bytesOf(char32_t codePoint)
{
    // Every character of the code page lies in the Basic Multilingual Plane.
    if (codePoint > 0xFFFF)
        return std::nullopt;
    const Cp932Pair *const begin = cp932table::kEncoding;
    const Cp932Pair *const end = begin + cp932table::kEncodingSize;
    const Cp932Pair *const found = std::lower_bound(
        begin, end, char16_t(codePoint), [](const Cp932Pair &pair, char16_t c) { return pair.character < c; });
    if (found == end || found->character != codePoint)
        return std::nullopt;
    return found->bytes;
}

QByteArrayView cutAtCharBoundary(QByteArrayView bytes, qsizetype limit, TextEncoding encoding)
{
    if (bytes.size() <= limit)
        return bytes;
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    qsizetype end = limit;
    if (encoding == TextEncoding::Utf8) {
        // Back off continuation bytes to the start of the character that
        // the limit would split.
        while (end > 0 && (p[end] & 0xC0) == 0x80)
            --end;
        return bytes.first(end);
    }
    // A CP932 trail byte can look like an ASCII letter, so the boundaries
    // are only known by walking from the start.
    qsizetype i = 0;
    while (i < bytes.size()) {
        const qsizetype len = (isCp932Lead(p[i]) && i + 1 < bytes.size()) ? 2 : 1;
        if (i + len > limit)
            break;
        i += len;
    }
    return bytes.first(i);
}

const char *encodingName(TextEncoding encoding)
{
    return encoding == TextEncoding::Utf8 ? "UTF-8" : "Shift_JIS";
}
