// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "settings/textencoding.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// Qt's CP932 comes from ICU; without it a plain Shift_JIS table, where the
// build has one, still covers everything but the Windows extensions.
// Nullptr when there is neither.
const char *cp932Name()
{
    static const char *const name = QStringEncoder("CP932").isValid()       ? "CP932"
                                    : QStringEncoder("Shift_JIS").isValid() ? "Shift_JIS"
                                                                            : nullptr;
    return name;
}

bool isCp932Lead(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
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
    if (!cp932Name())
        return QString(); // what Qt's decoder gives when it has no converter
    QStringDecoder decoder(cp932Name(), QStringConverter::Flag::Stateless);
    return decoder.decode(bytes);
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
    if (!Cp932Encoder::isAvailable())
        return std::nullopt;
    QByteArray out;
    Cp932Encoder encoder;
    if (encoder.append(out, text) > 0)
        return std::nullopt;
    // ICU's table reads a few ASCII control bytes as other controls; what
    // the settings write must read back as it was typed.
    if (decodeText(out, TextEncoding::Cp932) != text)
        return std::nullopt;
    return out;
}

bool Cp932Encoder::isAvailable()
{
    return cp932Name() != nullptr;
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
        const QByteArray &bytes = bytesOf(codePoint);
        if (bytes.isEmpty()) {
            *p++ = '?';
            ++lost;
            continue;
        }
        for (const char b : bytes)
            *p++ = b;
    }
    out.resize(p - begin);
    return lost;
}

const QByteArray &Cp932Encoder::bytesOf(char32_t codePoint)
{
    auto it = m_cache.constFind(codePoint);
    if (it != m_cache.constEnd())
        return *it;
    QByteArray bytes;
    const char *const name = cp932Name();
    if (name && !QChar::isSurrogate(codePoint)) {
        const QString character = QString::fromUcs4(&codePoint, 1);
        QStringEncoder encoder(name);
        bytes = encoder(character);
        if (encoder.hasError()) {
            bytes.clear();
        } else if (!bytes.isEmpty()) {
            QStringDecoder decoder(name);
            const QString back = decoder(bytes);
            if (decoder.hasError() || back != character)
                bytes.clear();
        }
    }
    return *m_cache.insert(codePoint, bytes);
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
