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
#include <QHash>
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
// Qt's own substitute would be a double-byte mark that no reader shows as a
// question mark. ASCII goes out as it is, as Windows writes it; any other
// character is encoded once per encoder and remembered, and counts as
// encodable only when its bytes read back as that character (a lone half of
// a surrogate pair, a character the converter drops or maps one way only
// does not).
class Cp932Encoder
{
public:
    // False where Qt has no converter for the code page: neither ICU's CP932
    // nor a plain Shift_JIS table. Every non-ASCII character is then lost.
    static bool isAvailable();

    // Appends the bytes of `text` to `out`; returns how many characters were
    // written as "?".
    qsizetype append(QByteArray &out, QStringView text);

private:
    const QByteArray &bytesOf(char32_t codePoint);

    QHash<char32_t, QByteArray> m_cache; // an empty entry: not encodable
};

// The longest beginning of `bytes` that is at most `limit` bytes long and does
// not end inside a multi-byte character of the encoding.
QByteArrayView cutAtCharBoundary(QByteArrayView bytes, qsizetype limit, TextEncoding encoding);

const char *encodingName(TextEncoding encoding);
