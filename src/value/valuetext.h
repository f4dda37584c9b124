// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#pragma once

// Resistance texts and number conversions. Every part of the program turns
// texts into ohms and numbers into display texts through these functions, so
// that a value typed, stored, analysed and printed is read the same way
// everywhere. All of them are pure: no locale, no globals, "." as the
// decimal point whatever the machine is set to.

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Strict reading: after trimming blanks (space characters; not tabs, not
// line ends) the whole text must be one decimal number (sign, digits with at
// most one ".", optional exponent). Fails on anything else, on the empty text
// and on a value too large for a double. A value too small for a double reads
// as 0.
std::optional<double> ParseNumber(const QString &text);

// Prefix reading: blanks, tabs and line feeds are ignored anywhere; the
// longest beginning that has the shape of a number is read. 0 when the text
// does not start with a number. Never fails: a value too large for a double
// reads as an infinity of its sign, one too small as 0.
double LeadingNumber(const QString &text);

// General number text: 15 significant digits, no trailing zeros, exponent
// form ("1E+15", "3.16E-05") outside 1e-4 <= |x| < 1e15. Infinities and
// NaN give "inf", "-inf" and "nan", texts that read back as no number
// (ParseNumber fails, LeadingNumber gives 0).
QString NumberText(double value);

// Ohms of a resistance text ("20K", "2.2k", "4k7" = 47000, "1M", "10Ω").
// Never negative (a sign is dropped). Fails where the rest is not a number
// (ParseNumber). A number that reads but whose product with the unit leaves
// the doubles ("1e308K") gives +inf, an open circuit.
std::optional<double> ValOhm(const QString &text);
std::optional<double> ValOhm(QStringView text);
// The same of a text in Latin-1 (ASCII) bytes, which reads as the same
// characters in UTF-16.
std::optional<double> ValOhm(std::string_view text);

// Display text ending in "Ω", "KΩ" or "MΩ". The number form passes through
// NumberText first and fails for an infinite or NaN number. Fails on a text
// with a unit letter whose leading number is above 999 ("1500K").
std::optional<QString> StrOhm(double value);
std::optional<QString> StrOhm(const QString &text);

// StrOhm(value) together with what ValOhm reads from that text: the value a
// candidate of that display text is analysed at. Taken from the digits as
// they are written, without reading the text again where they are the
// number itself. No ohms where the text reads as no value or there is none.
struct ShownOhms
{
    std::optional<QString> text;
    std::optional<double> ohms;
};
ShownOhms shownOhms(double value);

// The same without a QString: the characters of StrOhm(value) before its
// "Ω" (ASCII: the number's digits, then "K" or "M" for a unit), written at
// `out`, which must have room for kShownRoom characters. A length of -1
// where there is no text.
inline constexpr int kShownRoom = 40;
struct ShownAscii
{
    int length = -1;
    std::optional<double> ohms;
};
ShownAscii writeShownOhms(double value, char *out);

// Display texts of resistor values kept in one piece, each by its
// characters before the "Ω" that ends every such text (ASCII): a list of
// thousands of them without a string, and its room, each.
class ShownTexts
{
public:
    void reserve(std::size_t texts, std::size_t chars)
    {
        m_ends.reserve(texts);
        m_chars.reserve(chars);
    }
    void append(std::string_view ascii)
    {
        m_chars.append(ascii);
        m_ends.push_back(std::uint32_t(m_chars.size()));
    }
    std::int32_t size() const { return std::int32_t(m_ends.size()); }
    // Text k without its "Ω"; k in 0 .. size() - 1.
    std::string_view ascii(std::int32_t k) const
    {
        const std::uint32_t from = k > 0 ? m_ends[std::size_t(k) - 1] : 0;
        return std::string_view(m_chars).substr(from, m_ends[std::size_t(k)] - from);
    }
    // Text k whole, and its length in characters.
    QString text(std::int32_t k) const;
    qsizetype textLength(std::int32_t k) const { return qsizetype(ascii(k).size()) + 1; }

private:
    std::string m_chars;
    std::vector<std::uint32_t> m_ends;
};

// Floors x to n decimals (towards minus infinity) and writes NumberText. A
// finite x stays finite, even where p·x would leave the double range.
QString TruncDec(double x, std::int16_t n);
QString Trunc3(double x);
QString Trunc7(double x);

// Fixed-width column: integer field of `width` characters with its sign,
// then "." and `decimals` digits when decimals > 0. Leading digits beyond the
// width are dropped. Fails (numeric overflow) when the integer part or the
// fraction digits leave the signed 32-bit range, and for an infinite or NaN
// number.
std::optional<QString> FormatFixed(double value, std::int16_t width, std::int16_t decimals, bool round, bool zeroPad);
std::optional<QString> FormatFixed(const QString &value, std::int16_t width, std::int16_t decimals, bool round,
                                   bool zeroPad);

// FormatFixed's arithmetic for long columns of numbers (the report's
// records), without its temporary texts; each record needs several columns,
// and the texts would cost more than the rest of the record.
//
// generalValue(x) is the value of x's general text read back,
// ParseNumber(NumberText(x)) (LeadingNumber where that fails): the value a
// number has once it has been filed as text. A non-finite x is returned as
// it is.
double generalValue(double x);

// generalValue of ValOhm(text) (none where ValOhm gives none), for a text in
// Latin-1 bytes: the ohms a series file's line is stored as.
std::optional<double> generalOhms(std::string_view text);

// Appends FormatFixed(v, width, decimals, round on, blank padding) for a v
// that is its own general value (generalValue(v) == v), so that the text is
// FormatFixed's wherever the value fits. Where it does not, the integer
// field widens instead of losing leading digits or its sign, and integer
// parts of 2^31 and more are written where FormatFixed fails; an infinity
// or NaN appends NumberText, right-aligned in `width`.
void appendColumn(std::u16string &out, double v, int width, int decimals);
// The same column in ASCII bytes.
void appendColumn(std::string &out, double v, int width, int decimals);

// The same column written at `out`, which must have room for
// columnSizeBound(width, decimals) characters; returns the end of what was
// written. For callers that put a whole line together in one buffer.
constexpr std::size_t columnSizeBound(int width, int decimals)
{
    return std::size_t(width > 0 ? width : 0) + std::size_t(decimals > 0 ? decimals : 0) + 48;
}
char *writeColumn(char *out, double v, int width, int decimals);
char16_t *writeColumn(char16_t *out, double v, int width, int decimals);
// The same for a width and decimals fixed where it is called, made for
// each, for columns written millions of times: width 3 with 4 decimals, 4
// with 3 or 2, 5 with 2, 6 with 1 and 8 with none (Char char or char16_t).
template <int Width, int Decimals, class Char> Char *writeColumnOf(Char *out, double v);
