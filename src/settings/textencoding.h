#pragma once

// The two encodings a settings or series file comes in: UTF-8, as written on
// any current system, and CP932 (Shift_JIS with the Windows extensions), the
// code page in which a Japanese Windows system writes 8-bit text. A file is
// UTF-8 when all of it is valid UTF-8, otherwise CP932; plain ASCII is both
// and counts as UTF-8.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <optional>

enum class TextEncoding { Utf8, Cp932 };

// Strict UTF-8 (no overlong forms, no surrogates, nothing above U+10FFFF).
bool isValidUtf8(QByteArrayView bytes);

TextEncoding detectEncoding(QByteArrayView bytes);

// Bytes that cannot be decoded become replacement characters; never fails.
QString decodeText(QByteArrayView bytes, TextEncoding encoding);

// Fails when a character has no form in the encoding (CP932 lacks most of
// Unicode), so that nothing is written as a "?" in its place.
std::optional<QByteArray> encodeText(const QString &text, TextEncoding encoding);

// The longest beginning of `bytes` that is at most `limit` bytes long and does
// not end inside a multi-byte character of the encoding.
QByteArrayView cutAtCharBoundary(QByteArrayView bytes, qsizetype limit, TextEncoding encoding);

const char *encodingName(TextEncoding encoding);
