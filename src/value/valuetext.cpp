// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

#include "value/valuetext.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

// Numbers are read and written with std::from_chars / std::to_chars only:
// both ignore the C locale and the QLocale default, so a German or Japanese
// desktop still reads and writes "." as the decimal point. Nothing here
// accepts digit-group separators, full-width digits or the words "inf" and
// "nan": the program never writes them, and a value typed that way is more
// likely a slip than a number.

namespace {

constexpr QChar kOhm = QChar(0x03A9);

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool isSign(QChar c)
{
    return c == u'+' || c == u'-';
}

// Blanks around a strict number: the space character alone. A tab or a line
// end that came along with a pasted or hand-kept text is no blank here (the
// prefix reading skips tabs and line feeds, the strict one does not), and a
// full-width blank (U+3000) is refused like any other foreign character.
bool isBlank(QChar c)
{
    return c == u' ';
}

// Length of the longest beginning of `s` that has the shape of a number:
// sign, digits with at most one ".", at least one digit, then an exponent
// only when "E"/"e", an optional sign and at least one digit follow. 0 when
// `s` does not start with a number.
qsizetype numberShapeLength(QStringView s)
{
    const qsizetype n = s.size();
    qsizetype i = 0;
    if (i < n && isSign(s[i]))
        ++i;
    qsizetype digits = 0;
    while (i < n && isDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < n && s[i] == u'.') {
        qsizetype j = i + 1;
        while (j < n && isDigit(s[j])) {
            ++j;
            ++digits;
        }
        if (digits > 0)
            i = j;
    }
    if (digits == 0)
        return 0;
    if (i < n && (s[i] == u'e' || s[i] == u'E')) {
        qsizetype j = i + 1;
        if (j < n && isSign(s[j]))
            ++j;
        const qsizetype expStart = j;
        while (j < n && isDigit(s[j]))
            ++j;
        if (j > expStart)
            i = j;
    }
    return i;
}

// Decimal exponent of the first non-zero digit of a number-shaped text
// without its sign, saturated far beyond the range of a double. Only used to
// tell an overflow from an underflow.
long long magnitudeOf(const std::string &s)
{
    const std::size_t ePos = s.find_first_of("eE");
    const std::size_t mantissaEnd = ePos == std::string::npos ? s.size() : ePos;
    long long exponent = 0;
    if (ePos != std::string::npos) {
        std::size_t k = ePos + 1;
        bool negative = false;
        if (k < s.size() && (s[k] == '+' || s[k] == '-'))
            negative = s[k++] == '-';
        for (; k < s.size(); ++k) {
            if (exponent < 1000000000)
                exponent = exponent * 10 + (s[k] - '0');
        }
        if (negative)
            exponent = -exponent;
    }
    const std::size_t point = s.find('.');
    const std::size_t intEnd = point == std::string::npos || point > mantissaEnd ? mantissaEnd : point;
    for (std::size_t k = 0; k < mantissaEnd; ++k) {
        if (s[k] == '.' || s[k] == '0')
            continue;
        const long long position =
            k < intEnd ? static_cast<long long>(intEnd - k - 1) : -static_cast<long long>(k - intEnd);
        return position + exponent;
    }
    return 0;
}

constexpr double kExactTens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value of a decimal of few digits: m·10^e for the integer m of at
// most 15 digits, its decimals and exponent taken into e. Both m and 10^|e|
// are exact doubles (m < 2^53, |e| <= 22), so the one division or
// multiplication rounds the decimal to the nearest double, as reading it
// does. None for a text of more digits, a larger exponent, or another shape.
std::optional<double> shortDecimal(const char *first, const char *last)
{
    std::uint64_t m = 0;
    int digits = 0; // significant digits taken into m
    int scale = 0;  // minus the decimals
    bool point = false;
    bool any = false; // a digit at all
    const char *p = first;
    for (; p != last; ++p) {
        const char c = *p;
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9')
            break;
        any = true;
        if (point)
            --scale;
        if (m == 0 && c == '0')
            continue;
        if (++digits > 15)
            return std::nullopt;
        m = m * 10 + std::uint64_t(c - '0');
    }
    if (!any)
        return std::nullopt;
    if (p != last) {
        if (*p != 'e' && *p != 'E')
            return std::nullopt;
        ++p;
        bool negative = false;
        if (p != last && (*p == '+' || *p == '-'))
            negative = *p++ == '-';
        if (p == last || last - p > 3)
            return std::nullopt;
        int exponent = 0;
        for (; p != last; ++p) {
            if (*p < '0' || *p > '9')
                return std::nullopt;
            exponent = exponent * 10 + (*p - '0');
        }
        scale += negative ? -exponent : exponent;
    }
    if (scale < -22 || scale > 22)
        return std::nullopt;
    return scale < 0 ? double(m) / kExactTens[-scale] : double(m) * kExactTens[scale];
}

// Converts an ASCII text of number shape (as numberShapeLength accepts
// it). An overflow gives no value; an underflow gives zero with the number's
// sign, the nearest double to so small a value.
std::optional<double> convertAscii(const char *first, const char *last)
{
    bool negative = false;
    if (first != last && (*first == '+' || *first == '-')) {
        negative = *first == '-';
        ++first;
    }
    if (const auto value = shortDecimal(first, last))
        return negative ? -*value : *value;
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(first, last, value);
    if (ec == std::errc::result_out_of_range) {
        if (magnitudeOf(std::string(first, last)) > 0)
            return std::nullopt;
        value = 0.0;
    } else if (ec != std::errc() || ptr != last) {
        return std::nullopt;
    }
    return negative ? -value : value;
}

// The same for a text of number shape (ASCII by its shape).
std::optional<double> convertNumber(QStringView shape)
{
    // A number of any use is far shorter; longer ones take the heap.
    char small[64];
    std::string large;
    char *ascii = small;
    if (shape.size() > qsizetype(sizeof small)) {
        large.resize(std::size_t(shape.size()));
        ascii = large.data();
    }
    for (qsizetype k = 0; k < shape.size(); ++k)
        ascii[k] = char(shape[k].unicode());
    return convertAscii(ascii, ascii + shape.size());
}

// Strict reading of an ASCII text: ParseNumber on chars.
std::optional<double> parseAscii(const char *first, const char *last)
{
    while (first != last && *first == ' ')
        ++first;
    while (last != first && last[-1] == ' ')
        --last;
    // Most texts are short decimals, whose reading checks their shape too.
    {
        const char *p = first;
        const bool negative = p != last && *p == '-';
        if (p != last && (*p == '+' || *p == '-'))
            ++p;
        if (const auto value = shortDecimal(p, last))
            return negative ? -*value : *value;
    }
    // The shape, as numberShapeLength has it.
    const char *p = first;
    if (p != last && (*p == '+' || *p == '-'))
        ++p;
    int digits = 0;
    while (p != last && *p >= '0' && *p <= '9')
        ++p, ++digits;
    if (p != last && *p == '.') {
        const char *q = p + 1;
        while (q != last && *q >= '0' && *q <= '9')
            ++q, ++digits;
        if (digits > 0)
            p = q;
    }
    if (digits == 0)
        return std::nullopt;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char *q = p + 1;
        if (q != last && (*q == '+' || *q == '-'))
            ++q;
        const char *expStart = q;
        while (q != last && *q >= '0' && *q <= '9')
            ++q;
        if (q > expStart)
            p = q;
    }
    if (p != last)
        return std::nullopt;
    return convertAscii(first, last);
}

// The decimal digits of a finite, non-zero |value| rounded to 15
// significant digits, trailing zeros dropped, and the decimal exponent of
// the first: "%.14e" correctly rounded. `exact` tells whether the rounded
// number is the value itself (it reads back to the same double).
struct Digits15
{
    char digits[24];
    int count = 0;
    int exponent = 0;
    bool exact = false;
};

// The digits of a that has few decimals (a resistor value, a typed or
// floored number): the integer m = a·10^k for the least k whose m / 10^k,
// one correctly rounded division of two exact doubles, is a again. That
// decimal reads back as a and has at most 15 digits (m < 10^15), and only
// one decimal of so few digits lies within half a step of a normal double
// (15-digit decimals are 10^-15 of their size apart at the least, doubles
// 2^-52), so it is the one the shortest text and the rounding at 15 both
// give. False for a number with more decimals than are tried here.
bool shortDigits(double a, Digits15 &d)
{
    if (!(a >= 1e-7 && a < 1e15))
        return false;
    // Most values have at most a few decimals; past those the general way
    // costs less than further tries.
    constexpr int kTries = 10;
    for (int k = 0; k < kTries; ++k) {
        const double scaled = a * kExactTens[k];
        if (!(scaled < 1e15))
            return false;
        // Any nearby integer will do: the division below tells whether it is the one.
        auto m = static_cast<std::uint64_t>(scaled + 0.5);
        if (m == 0 || double(m) / kExactTens[k] != a)
            continue;
        int drop = 0;
        while (m % 10 == 0) {
            m /= 10;
            ++drop;
        }
        char reversed[20];
        int count = 0;
        for (; m != 0; m /= 10)
            reversed[count++] = char('0' + m % 10);
        for (int i = 0; i < count; ++i)
            d.digits[i] = reversed[count - 1 - i];
        d.count = count;
        d.exponent = count - 1 + drop - k;
        d.exact = true;
        return true;
    }
    return false;
}

Digits15 digits15(double value)
{
    Digits15 d;
    if (shortDigits(std::fabs(value), d))
        return d;
    char buffer[40];
    // The shortest text that reads back as the value: when it has 15 digits
    // or fewer it is also the value rounded to 15 digits, since every
    // decimal of at most 15 digits survives the way to the nearest double
    // and back (of normal doubles; a subnormal holds fewer digits). Only
    // longer ones need the slower rounding at 15.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    const char *e = std::find(buffer, result.ptr, 'e');
    const int mantissa = int(e - buffer) - (e - buffer > 1 ? 1 : 0); // digits without the point
    d.exact = mantissa <= 15 && std::fabs(value) >= std::numeric_limits<double>::min();
    if (!d.exact) {
        result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, 14);
        e = std::find(buffer, result.ptr, 'e');
    }
    d.digits[d.count++] = buffer[0];
    for (const char *p = buffer + 2; p < e; ++p)
        d.digits[d.count++] = *p;
    while (d.count > 1 && d.digits[d.count - 1] == '0')
        --d.count;
    const char *expText = e + 1;
    if (*expText == '+')
        ++expText;
    std::from_chars(expText, result.ptr, d.exponent);
    return d;
}

int writeDigits(char *out, const Digits15 &d, bool negative);

// NumberText into `out` (room for 32 chars); the length.
int writeNumberText(char *out, double value, bool &exact)
{
    exact = true;
    char *o = out;
    if (std::isnan(value)) {
        exact = false;
        return int(std::copy_n("nan", 3, out) - out);
    }
    if (std::isinf(value))
        return value < 0 ? int(std::copy_n("-inf", 4, out) - out) : int(std::copy_n("inf", 3, out) - out);
    if (value == 0) {
        *o = '0';
        return 1;
    }
    const Digits15 d = digits15(value);
    exact = d.exact;
    return writeDigits(out, d, value < 0);
}

// The general text of the digits `d` (and a sign): plain from 1e-4 to below
// 1e15, else in exponent form.
int writeDigits(char *out, const Digits15 &d, bool negative)
{
    char *o = out;
    if (negative)
        *o++ = '-';
    const int exponent = d.exponent;
    if (exponent >= 15 || exponent < -4) {
        *o++ = d.digits[0];
        if (d.count > 1) {
            *o++ = '.';
            o = std::copy_n(d.digits + 1, d.count - 1, o);
        }
        const int magnitude = std::abs(exponent);
        *o++ = 'E';
        *o++ = exponent < 0 ? '-' : '+';
        if (magnitude < 10)
            *o++ = '0';
        o = std::to_chars(o, o + 8, magnitude).ptr;
    } else if (exponent >= 0) {
        const int intDigits = exponent + 1;
        if (d.count <= intDigits) {
            o = std::copy_n(d.digits, d.count, o);
            o = std::fill_n(o, intDigits - d.count, '0');
        } else {
            o = std::copy_n(d.digits, intDigits, o);
            *o++ = '.';
            o = std::copy_n(d.digits + intDigits, d.count - intDigits, o);
        }
    } else {
        *o++ = '0';
        *o++ = '.';
        o = std::fill_n(o, -exponent - 1, '0');
        o = std::copy_n(d.digits, d.count, o);
    }
    return int(o - out);
}

QString latin1(const char *text, int length)
{
    return QString::fromLatin1(text, length);
}

// last(s, n) of the column layout: the last n characters, all of s when it
// is shorter, nothing for n <= 0.
QString lastChars(const QString &s, int n)
{
    if (n <= 0)
        return QString();
    return s.right(n);
}

constexpr double kInt32Min = -2147483648.0;
constexpr double kInt32Max = 2147483647.0;

bool fitsInt32(double x)
{
    return x >= kInt32Min && x <= kInt32Max; // false for NaN
}

std::optional<QString> formatFixedOf(double v, std::int16_t width, std::int16_t decimals, bool round, bool zeroPad)
{
    const double p = std::pow(10.0, static_cast<double>(decimals));
    double a = v * p;
    const bool negative = a < 0;
    if (negative)
        a = -a;
    const double q = round ? (a + 0.5) / p : std::trunc(a) / p;
    // Converting a double outside the int range is undefined behaviour, so
    // the range is tested on the truncated double first.
    const double intPart = std::trunc(q);
    if (!fitsInt32(intPart))
        return std::nullopt;
    const auto i = static_cast<std::int32_t>(intPart);
    const double fracPart = std::trunc(p * (q - i));
    if (!fitsInt32(fracPart))
        return std::nullopt;
    const auto f = static_cast<std::int32_t>(fracPart);

    const QString zeros(20, u'0');
    const QString blanks(20, u' ');
    const QString blanksMinus = QString(19, u' ') + u'-';
    const QString digits = QString::number(i);
    QString field;
    if (!negative)
        field = lastChars((zeroPad ? zeros : blanks) + digits, width);
    else if (zeroPad)
        field = u'-' + lastChars(zeros + digits, width - 1);
    else
        field = lastChars(blanksMinus + digits, width);
    if (decimals == 0)
        return field;
    return field + u'.' + lastChars(zeros + QString::number(f), decimals);
}

} // namespace

std::optional<double> ParseNumber(const QString &text)
{
    QStringView s(text);
    while (!s.isEmpty() && isBlank(s.front()))
        s = s.mid(1);
    while (!s.isEmpty() && isBlank(s.back()))
        s.chop(1);
    if (s.isEmpty() || numberShapeLength(s) != s.size())
        return std::nullopt;
    return convertNumber(s);
}

double LeadingNumber(const QString &text)
{
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        if (c != u' ' && c != u'\t' && c != u'\n')
            s.append(c);
    }
    const qsizetype length = numberShapeLength(s);
    if (length == 0)
        return 0.0;
    const QStringView shape = QStringView(s).first(length);
    if (const auto value = convertNumber(shape))
        return *value;
    // Too large for a double: saturate, so that every range check of a
    // caller refuses it instead of seeing a small number.
    return shape.front() == u'-' ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
}

QString NumberText(double value)
{
    char text[32];
    bool exact = false;
    return latin1(text, writeNumberText(text, value, exact));
}

std::optional<double> ValOhm(const QString &text)
{
    return ValOhm(QStringView(text));
}

namespace {

// ValOhm of UTF-16 or Latin-1 characters; `fits` false where the text is
// too long for the buffer and takes the general way.
// ValOhm of the common text: digits with at most one ".", perhaps an
// exponent of at most three digits, at most 15 significant digits, then
// unit marks; in one pass, with shortDecimal's arithmetic. False where the
// text has any other shape (a unit between the digits among them), which
// the general way reads.
template <class Char> bool plainOhms(const Char *text, std::size_t size, double &ohms, bool *general = nullptr)
{
    const Char *p = text;
    const Char *const end = text + size;
    const auto digitAt = [&end](const Char *at) {
        return at != end && *at >= Char('0') && *at <= Char('9');
    };
    std::uint64_t m = 0;
    int digits = 0; // significant digits taken into m
    int scale = 0;  // minus the decimals
    bool any = false;
    // The integer part: leading zeros are no significant digits.
    for (; digitAt(p) && *p == Char('0'); ++p)
        any = true;
    for (; digitAt(p); ++p) {
        if (++digits > 15)
            return false;
        m = m * 10 + std::uint64_t(*p - Char('0'));
        any = true;
    }
    if (p != end && *p == Char('.')) {
        ++p;
        if (m == 0) {
            for (; digitAt(p) && *p == Char('0'); ++p) {
                --scale;
                any = true;
            }
        }
        for (; digitAt(p); ++p) {
            if (++digits > 15)
                return false;
            m = m * 10 + std::uint64_t(*p - Char('0'));
            --scale;
            any = true;
        }
    }
    if (!any)
        return false;
    if (p != end && (*p == Char('e') || *p == Char('E'))) {
        ++p;
        bool negative = false;
        if (p != end && (*p == Char('+') || *p == Char('-')))
            negative = *p++ == Char('-');
        int exponent = 0;
        int exponentDigits = 0;
        for (; digitAt(p); ++p) {
            if (++exponentDigits > 3)
                return false;
            exponent = exponent * 10 + int(*p - Char('0'));
        }
        if (exponentDigits == 0)
            return false;
        scale += negative ? -exponent : exponent;
    }
    bool kilo = false;
    bool mega = false;
    for (; p != end; ++p) {
        const auto c = char16_t(std::make_unsigned_t<Char>(*p));
        if (c == u'k' || c == u'K')
            kilo = true;
        else if (c == u'm' || c == u'M')
            mega = true;
        else if (c != kOhm.unicode())
            return false;
    }
    if (scale < -22 || scale > 22)
        return false;
    const double number = scale < 0 ? double(m) / kExactTens[-scale] : double(m) * kExactTens[scale];
    const double multiplier = mega ? 1000000 : kilo ? 1000 : 1;
    ohms = std::fabs(number * multiplier);
    // A decimal of at most 15 digits read without a unit is its own general
    // value: it lies within half a unit of the last place of a double from
    // its nearest double, far less than half the step of 15 digits, so that
    // rounding that double to 15 digits gives the decimal back.
    if (general)
        *general = !mega && !kilo;
    return true;
}

template <class Char> std::optional<double> valOhmShort(const Char *text, std::size_t size, bool &fits)
{
    fits = true;
    if (double ohms = 0; plainOhms(text, size, ohms))
        return ohms;
    // Every character a number is made of is ASCII: the text without its
    // unit marks goes into a small buffer and is read there, where it fits.
    char buffer[64];
    buffer[0] = 0; // read as no number where nothing is put in
    std::size_t length = 0;
    bool kilo = false;
    bool mega = false;
    fits = size <= sizeof buffer;
    if (!fits)
        return std::nullopt;
    for (std::size_t k = 0; k < size; ++k) {
        const auto c = char16_t(std::make_unsigned_t<Char>(text[k]));
        if (c == kOhm.unicode())
            continue;
        if (c == u'k' || c == u'K') {
            kilo = true;
        } else if (c == u'm' || c == u'M') {
            mega = true;
        } else if (c > 0x7F) {
            return std::nullopt; // no number holds it
        } else {
            buffer[length++] = char(c);
        }
    }
    const auto number = parseAscii(buffer, buffer + length);
    if (!number)
        return std::nullopt;
    const double multiplier = mega ? 1000000 : kilo ? 1000 : 1;
    return std::fabs(*number * multiplier);
}

} // namespace

std::optional<double> generalOhms(std::string_view text)
{
    double ohms = 0;
    bool general = false;
    if (plainOhms(text.data(), text.size(), ohms, &general) && general)
        return ohms;
    const std::optional<double> read = ValOhm(text);
    if (!read)
        return std::nullopt;
    return generalValue(*read);
}

std::optional<double> ValOhm(std::string_view text)
{
    bool fits = false;
    const std::optional<double> ohms = valOhmShort(text.data(), text.size(), fits);
    if (fits)
        return ohms;
    return ValOhm(QString::fromLatin1(text.data(), qsizetype(text.size())));
}

std::optional<double> ValOhm(QStringView text)
{
    bool fits = false;
    const std::optional<double> ohms = valOhmShort(text.utf16(), std::size_t(text.size()), fits);
    if (fits)
        return ohms;

    QString s = text.toString();
    s.remove(kOhm);
    double multiplier = 1;
    if (s.contains(u'k'))
        multiplier = 1000;
    if (s.contains(u'K'))
        multiplier = 1000;
    if (s.contains(u'm'))
        multiplier = 1000000;
    if (s.contains(u'M'))
        multiplier = 1000000;
    s.remove(u'k');
    s.remove(u'K');
    s.remove(u'm');
    s.remove(u'M');
    const auto number = ParseNumber(s);
    if (!number)
        return std::nullopt;
    // A product beyond the doubles ("1e308K") is +inf: an open circuit, which
    // the analysis takes as such and every range check refuses.
    return std::fabs(*number * multiplier);
}

ShownAscii writeShownOhms(double value, char *out)
{
    // NumberText writes "inf" and "nan" for these, which would pass through
    // as the text "infΩ": no display text names an open circuit.
    if (!std::isfinite(value))
        return {};
    // StrOhm of the text, without reading it back where the text is the
    // value itself.
    bool exact = false;
    Digits15 own;
    int length = 0;
    if (value != 0) {
        own = digits15(value);
        exact = own.exact;
        length = writeDigits(out, own, value < 0);
    } else {
        length = writeNumberText(out, value, exact);
    }
    std::optional<double> shown = value;
    if (!exact)
        shown = parseAscii(out, out + length); // none where rounding passed the largest double
    // The unit after the digits, with what ValOhm reads from them: the
    // number the digits are (`number` where they are its exact text), times
    // the unit, without its sign.
    const auto withUnit = [out](int digits, char unit, bool whole, double number) {
        const std::optional<double> read = whole ? number : parseAscii(out, out + digits);
        const double multiplier = unit == 'M' ? 1000000 : unit == 'K' ? 1000 : 1;
        int n = digits;
        if (unit != 0)
            out[n++] = unit;
        return ShownAscii{n, read ? std::optional<double>(std::fabs(*read * multiplier)) : std::nullopt};
    };
    // NumberText of scaled = value / 10^shift, and whether it reads back as
    // scaled. Where the value's own text is the value, its digits are the
    // quotient's too, the point moved: the quotient lies within two units
    // of the last place of a double from the digits' decimal, far less than
    // half the step of 15 significant digits, so that decimal is the
    // quotient's general text; it reads back as the quotient where its
    // nearest double is that.
    const auto scaledText = [&](int shift, double scaled, bool &scaledExact) {
        if (value > 0 && own.exact) {
            Digits15 digits = own;
            digits.exponent -= shift;
            const int power = digits.count - 1 - digits.exponent; // the decimal is M / 10^power
            if (digits.exponent >= -4 && digits.exponent < 15 && power >= -22 && power <= 22) {
                std::uint64_t m = 0;
                for (int k = 0; k < digits.count; ++k)
                    m = m * 10 + std::uint64_t(digits.digits[k] - '0');
                const double nearest = power >= 0 ? double(m) / kExactTens[power] : double(m) * kExactTens[-power];
                scaledExact = nearest == scaled;
                return writeDigits(out, digits, false);
            }
        }
        return writeNumberText(out, scaled, scaledExact);
    };
    // Rounded past the largest double, the text reads as an infinity: too
    // large for a unit when positive, shown as it stands when negative.
    if (!shown)
        return value < 0 ? withUnit(length, 0, false, 0) : ShownAscii{};
    if (*shown > 999999) {
        const double mega = *shown / 1000000;
        const int digits = scaledText(6, mega, exact);
        return withUnit(digits, 'M', exact, mega);
    }
    // Cut, not rounded: the search analyses exactly the value it shows.
    if (*shown > 999) {
        const double kilo = *shown / 1000;
        const int digits = scaledText(3, kilo, exact);
        return withUnit(std::min(digits, 5), 'K', exact && digits <= 5, kilo);
    }
    return withUnit(length, 0, exact, value);
}

ShownOhms shownOhms(double value)
{
    char text[kShownRoom];
    const ShownAscii shown = writeShownOhms(value, text);
    if (shown.length < 0)
        return {};
    char16_t out[kShownRoom + 1];
    for (int n = 0; n < shown.length; ++n)
        out[n] = char16_t(text[n]);
    out[shown.length] = kOhm.unicode();
    return {QString(reinterpret_cast<const QChar *>(out), shown.length + 1), shown.ohms};
}

QString ShownTexts::text(std::int32_t k) const
{
    const std::string_view chars = ascii(k);
    QString text(qsizetype(chars.size()) + 1, Qt::Uninitialized);
    QChar *out = text.data();
    for (const char c : chars)
        *out++ = QLatin1Char(c);
    *out = kOhm;
    return text;
}

std::optional<QString> StrOhm(double value)
{
    return shownOhms(value).text;
}

std::optional<QString> StrOhm(const QString &text)
{
    QString s = text;
    s.remove(kOhm);
    const double leading = LeadingNumber(s);
    if (leading > 999999) {
        const auto number = ParseNumber(s);
        if (!number)
            return std::nullopt;
        return NumberText(*number / 1000000) + QStringLiteral("MΩ");
    }
    if (leading > 999) {
        const auto number = ParseNumber(s);
        if (!number)
            return std::nullopt;
        // Cut, not rounded: the search analyses exactly the value it shows.
        QString t = NumberText(*number / 1000);
        if (t.size() > 5)
            t.truncate(5);
        return t + QStringLiteral("KΩ");
    }
    return s + kOhm;
}

QString TruncDec(double x, std::int16_t n)
{
    const double p = std::pow(10.0, static_cast<double>(n));
    const double t = std::floor(p * x);
    // p·x leaves the double range only far beyond 2^53, where a double has no
    // fraction left to floor: the value is its own floor, not an infinity.
    if (!std::isfinite(t) && std::isfinite(x))
        return NumberText(x);
    return NumberText(t / p);
}

QString Trunc3(double x)
{
    return TruncDec(x, 3);
}

QString Trunc7(double x)
{
    return TruncDec(x, 7);
}

std::optional<QString> FormatFixed(double value, std::int16_t width, std::int16_t decimals, bool round, bool zeroPad)
{
    // NumberText writes no digits for these, which would silently print 0.
    if (!std::isfinite(value))
        return std::nullopt;
    return FormatFixed(NumberText(value), width, decimals, round, zeroPad);
}

std::optional<QString> FormatFixed(const QString &value, std::int16_t width, std::int16_t decimals, bool round,
                                   bool zeroPad)
{
    return formatFixedOf(LeadingNumber(value), width, decimals, round, zeroPad);
}

namespace {


// M / 10^k for the 15 significant digits M of the general text: as M is
// below 2^53 and 10^k exact for k <= 22, the one division rounds the digits'
// value to the nearest double, as reading the text does.
double digitsValue(std::uint64_t digits, int k)
{
    return k >= 0 ? double(digits) / kExactTens[k] : double(digits) * kExactTens[-k];
}

// m * 10^k rounded to the nearest integer, ties to even, by integer
// arithmetic: m is f * 2^-s exactly (f below 2^53, s >= 3 where m < 1e15),
// so m * 10^k = f * 10^k / 2^s, with f * 10^k below 2^123 for k <= 22.
[[gnu::noinline]] std::uint64_t exactDigits(double m, int k)
{
    static constexpr auto kExactPowers = [] {
        std::array<unsigned __int128, 23> powers{};
        powers[0] = 1;
        for (std::size_t p = 1; p < powers.size(); ++p)
            powers[p] = powers[p - 1] * 10;
        return powers;
    }();
    // m = f * 2^-s, f with its leading bit: m is normal in this range.
    const auto bits = std::bit_cast<std::uint64_t>(m);
    const int biased = int(bits >> 52);
    const std::uint64_t f = (bits & ((std::uint64_t(1) << 52) - 1)) | (std::uint64_t(1) << 52);
    const int s = 1075 - biased;
    const unsigned __int128 half = static_cast<unsigned __int128>(1) << (s - 1);
    const unsigned __int128 scaled = static_cast<unsigned __int128>(f) * kExactPowers[std::size_t(k)];
    const unsigned __int128 whole = scaled >> s;
    const unsigned __int128 rest = scaled - (whole << s);
    auto digits = static_cast<std::uint64_t>(whole);
    if (rest > half || (rest == half && (digits & 1) != 0))
        ++digits;
    return digits;
}

// The 15 significant digits of m (1e-7 <= m < 1e15), m * 10^k rounded to an
// integer, ties to even, as the general text rounds, for the k that makes
// them 15. The product in doubles, exact but for its last bit: below 2^52
// a half is a double, so the rounded product tells on which side of a half
// the exact one lies, unless it is the half itself, where the integer way
// decides. k starts from the decimal exponent and moves until the digits
// are 15.
double generalValueExact(double m)
{
    // floor(log10(2) * binary exponent) is the decimal exponent or one below
    // it; the decade's first power tells which, where it is exact (a power
    // below 1 is not, and the loop mends a guess it leaves wrong).
    static constexpr double kDecades[] = {1e-7, 1e-6, 1e-5, 1e-4, 1e-3, 1e-2, 1e-1, 1e0,  1e1,  1e2,  1e3,  1e4,
                                          1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const int biased = int(std::bit_cast<std::uint64_t>(m) >> 52);
    int exponent = (biased - 1023) * 78913 >> 18;
    if (exponent >= -8 && exponent <= 14 && m >= kDecades[exponent + 8])
        ++exponent;
    int k = std::clamp(14 - exponent, 0, 22);
    for (;;) {
        const double scaled = m * kExactTens[k];
        std::uint64_t digits = 0;
        if (scaled < 0x1p52) {
            const auto whole = static_cast<std::uint64_t>(scaled); // floor: scaled >= 0
            const double rest = scaled - double(whole);            // exact
            digits = rest == 0.5 ? exactDigits(m, k) : whole + (rest > 0.5 ? 1 : 0);
        } else {
            digits = exactDigits(m, k);
        }
        if (digits >= 1000000000000000ULL && k > 0)
            --k;
        else if (digits < 100000000000000ULL && k < 22)
            ++k;
        else
            return digitsValue(digits, k);
    }
}

// generalValue beyond the range of generalValueExact.
[[gnu::noinline]] double generalValueFar(double x)
{
    const double magnitude = std::fabs(x);
    if (magnitude >= 1e15 && magnitude < 1e37) {
        // "d.dddddddddddddde+X..": 15 significant digits, correctly rounded.
        char buffer[32];
        const char *end =
            std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific, 14).ptr;
        std::uint64_t mantissa = std::uint64_t(buffer[0] - '0');
        for (int k = 2; k < 16; ++k)
            mantissa = mantissa * 10 + std::uint64_t(buffer[k] - '0');
        int exponent = 0;
        std::from_chars(buffer + (buffer[17] == '+' ? 18 : 17), end, exponent);
        const int shift = exponent - 14;
        if (shift <= 22) {
            const double value = digitsValue(mantissa, -shift);
            return x < 0 ? -value : value;
        }
    }
    if (!std::isfinite(x))
        return x; // no text reads back as an infinity: the column shows its own text
    const QString text = NumberText(x);
    return ParseNumber(text).value_or(LeadingNumber(text));
}

} // namespace

// generalValue: the value of the general text without the text. Values far
// outside anything a pad yields take the texts themselves.
double generalValue(double x)
{
    if (x == 0)
        return 0; // "0", negative zero included
    const double magnitude = std::fabs(x);
    if (magnitude >= 1e-7 && magnitude < 1e15) {
        const double value = generalValueExact(magnitude);
        return x < 0 ? -value : value;
    }
    return generalValueFar(x);
}

// writeColumn: formatFixedOf's steps in the same order, so that the same
// doubles come out; only the digits are written by hand. Rounding is always
// on and the padding blanks.
namespace {

constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                               "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                               "8081828384858687888990919293949596979899";

// Blanks written at once at the start of a column, fewer than the room
// columnSizeBound leaves past the width.
constexpr int kBlanksAtOnce = 16;
void putBlanks(char *out)
{
    std::memset(out, ' ', kBlanksAtOnce);
}
void putBlanks(char16_t *out)
{
    static constexpr char16_t kBlanks[kBlanksAtOnce] = {u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' ',
                                                        u' ', u' ', u' ', u' ', u' ', u' ', u' ', u' '};
    std::memcpy(out, kBlanks, sizeof kBlanks);
}

template <class Char> [[gnu::always_inline]] inline Char *writeColumnTo(Char *out, double v, int width, int decimals)
{
    static constexpr double kPowers[] = {1, 10, 100, 1000, 10000};
    const double p = decimals >= 0 && decimals < 5 ? kPowers[decimals] : std::pow(10.0, decimals);
    double a = v * p;
    const bool negative = a < 0;
    if (negative)
        a = -a;
    const double q = (a + 0.5) / p;
    if (!(q < 9.0e18)) { // not finite, or no integer type holds it
        const QString text = NumberText(v);
        for (qsizetype k = text.size(); k < width; ++k)
            *out++ = Char(' ');
        for (const QChar c : text)
            *out++ = Char(c.unicode()); // the text is ASCII
        return out;
    }
    // Conversions that cut, which is trunc for these non-negative values
    // (and exact: a q of 2^53 or more is whole already).
    // The signed conversions where the value fits them, which are one
    // instruction each.
    const auto integer = std::uint64_t(static_cast<std::int64_t>(q));
    const double whole = double(static_cast<std::int64_t>(integer));
    const double fractionDigits = p * (q - whole);
    const double cut = fractionDigits > 0 ? fractionDigits : 0;
    const std::uint64_t fraction =
        decimals <= 4 ? std::uint64_t(static_cast<std::int64_t>(cut)) : static_cast<std::uint64_t>(cut);

    // Digits from the right, two at a time, at the end of `digits`; in 32
    // bits where they fit.
    char digits[24];
    char *const end = digits + sizeof digits;
    char *d = end;
    std::uint64_t rest = integer;
    while (rest >= 100000000) {
        d -= 2;
        std::memcpy(d, kDigitPairs + 2 * (rest % 100), 2);
        rest /= 100;
    }
    auto small = std::uint32_t(rest);
    while (small >= 100) {
        d -= 2;
        std::memcpy(d, kDigitPairs + 2 * (small % 100), 2);
        small /= 100;
    }
    if (small >= 10) {
        d -= 2;
        std::memcpy(d, kDigitPairs + 2 * small, 2);
    } else {
        *--d = char('0' + small);
    }
    const int count = int(end - d);
    // The blanks before them: a few at once into the room the caller
    // leaves, where the width asks for no more.
    const int blanks = width - count - (negative ? 1 : 0);
    if (blanks > 0) {
        putBlanks(out);
        for (int k = kBlanksAtOnce; k < blanks; ++k)
            out[k] = Char(' ');
        out += blanks;
    }
    if (negative)
        *out++ = Char('-');
    for (int k = 0; k < count; ++k)
        out[k] = Char(d[k]);
    out += count;
    if (decimals <= 0)
        return out;

    // The last `decimals` characters of zeros joined with the fraction
    // digits: its last `decimals` digits, zeros where it has fewer.
    *out++ = Char('.');
    rest = fraction;
    if (decimals <= 4 && rest < 10000) {
        const auto pairAt = [](Char *to, std::uint64_t pair) {
            to[0] = Char(kDigitPairs[2 * pair]);
            to[1] = Char(kDigitPairs[2 * pair + 1]);
        };
        switch (decimals) {
        case 1:
            out[0] = Char('0' + rest % 10);
            break;
        case 2:
            pairAt(out, rest % 100);
            break;
        case 3:
            out[0] = Char('0' + rest / 100 % 10);
            pairAt(out + 1, rest % 100);
            break;
        default:
            pairAt(out, rest / 100);
            pairAt(out + 2, rest % 100);
            break;
        }
        return out + decimals;
    }
    for (int k = decimals - 1; k >= 0; --k) {
        out[k] = Char('0' + rest % 10);
        rest /= 10;
    }
    return out + decimals;
}

template <class Text> void appendColumnTo(Text &out, double v, int width, int decimals)
{
    const std::size_t start = out.size();
    out.resize(start + columnSizeBound(width, decimals));
    const auto end = writeColumnTo(out.data() + start, v, width, decimals);
    out.resize(std::size_t(end - out.data()));
}

} // namespace

char *writeColumn(char *out, double v, int width, int decimals)
{
    return writeColumnTo(out, v, width, decimals);
}

char16_t *writeColumn(char16_t *out, double v, int width, int decimals)
{
    return writeColumnTo(out, v, width, decimals);
}

template <int Width, int Decimals, class Char> Char *writeColumnOf(Char *out, double v)
{
    return writeColumnTo(out, v, Width, Decimals);
}

// The shapes of the report's records.
template char *writeColumnOf<3, 4>(char *, double);
template char *writeColumnOf<4, 3>(char *, double);
template char *writeColumnOf<5, 2>(char *, double);
template char *writeColumnOf<6, 1>(char *, double);
template char *writeColumnOf<8, 0>(char *, double);
template char *writeColumnOf<4, 2>(char *, double);
template char16_t *writeColumnOf<3, 4>(char16_t *, double);
template char16_t *writeColumnOf<4, 3>(char16_t *, double);
template char16_t *writeColumnOf<5, 2>(char16_t *, double);
template char16_t *writeColumnOf<6, 1>(char16_t *, double);
template char16_t *writeColumnOf<8, 0>(char16_t *, double);
template char16_t *writeColumnOf<4, 2>(char16_t *, double);

void appendColumn(std::u16string &out, double v, int width, int decimals)
{
    appendColumnTo(out, v, width, decimals);
}

void appendColumn(std::string &out, double v, int width, int decimals)
{
    appendColumnTo(out, v, width, decimals);
}
