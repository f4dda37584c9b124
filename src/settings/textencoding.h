// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// The two encodings a settings or series file comes in: UTF-8, as written on
// any current system, and CP932 (Shift_JIS with the Windows extensions), the
// code page in which a Japanese Windows system writes 8-bit text. A file is
// UTF-8 when all of it is valid UTF-8, otherwise CP932; plain ASCII is both
// and counts as UTF-8. The report, always CP932, is encoded here too.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

#include <optional>

enum class TextEncoding { Utf8, Cp932 };

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isValidUtf8(QByteArrayView bytes);

TextEncoding detectEncoding(QByteArrayView bytes);

// Bytes that cannot be decoded become replacement characters; never fails.
QString decodeText(QByteArrayView bytes, TextEncoding encoding);

// Fails when a character has no form in the encoding (CP932 lacks most of
// Unicode), so that nothing is written as a "?" in its place, and where the
// bytes would not read back as `text`. CP932 text goes through Cp932Encoder.
std::optional<QByteArray> encodeText(const QString &text, TextEncoding encoding);

// The one code page 932 encoder of the program, lossy: a character the code
// page cannot hold becomes "?" and is counted, so that the report writes
// whatever a typed text holds and the settings refuse what would be lost.
// ASCII goes out as it is, as Windows writes it; any other character counts
// as encodable only when its bytes read back as that character (a lone half
// of a surrogate pair, a character mapped one way only does not). The table
// is the program's own (settings/cp932table.h), the same in every build.
class Cp932Encoder
{
public:
    // Appends the bytes of `text` to `out`; returns how many characters were
    // written as "?".
    qsizetype append(QByteArray &out, QStringView text);

private:
    static std::optional<unsigned short> bytesOf(char32_t codePoint);
    // bytesOf of the characters met last, by their low bits: a report's
    // lines repeat the same few (blanks, Ω), each a search of the table.
    std::optional<unsigned short> cachedBytesOf(char32_t codePoint);
    struct Cached
    {
        char32_t codePoint = 0; // 0: none (ASCII never comes here)
        std::optional<unsigned short> bytes;
    };
    Cached m_cache[64];
};

// The longest beginning of `bytes` that is at most `limit` bytes long and does
// not end inside a multi-byte character of the encoding.
QByteArrayView cutAtCharBoundary(QByteArrayView bytes, qsizetype limit, TextEncoding encoding);

const char *encodingName(TextEncoding encoding);
