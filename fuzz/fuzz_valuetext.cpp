// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026-2027 The Ohmix developers

// Value texts: the strict and the prefix reading, the general number text,
// ohm texts both ways, flooring to decimals and the fixed-width columns.
//
// Input: a text (UTF-8, or UTF-16 after 0x1D), optionally followed by 0x1F
// and a block of raw parameters: a double as its 64 bits, the digit count of
// TruncDec, a width and a decimal count for FormatFixed, the two flags.
//
// The readings are compared with an independent reader (a regular expression
// of the number shape and strtod); the texts are checked for their form and
// for reading back to the number they stand for.

#include "fuzzsupport.h"

#include "value/valuetext.h"

#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <regex>
#include <string>
#include <string_view>

namespace {

// Longer texts are still fed to the core, but the regular-expression reader
// (recursive in libstdc++) only looks at texts up to this length.
constexpr qsizetype kOracleLength = 200;

const QChar kOhm(0x03A9);

const std::regex &numberShape()
{
    static const std::regex shape("[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?");
    return shape;
}

const std::regex &strictText()
{
    // Blanks (spaces) around the number only: a tab or a line end is no
    // blank of a typed value.
    static const std::regex text(" *([+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?) *");
    return text;
}

// What a number-shaped ASCII text is worth, read by the C library: nullopt
// on overflow. A result below the normal range may also read as zero.
struct Reference
{
    std::optional<double> value;
    bool belowNormal = false;
};

Reference referenceValue(const std::string &shape)
{
    errno = 0;
    const double v = std::strtod(shape.c_str(), nullptr);
    const bool range = errno == ERANGE;
    if (range && std::isinf(v))
        return {std::nullopt, false};
    return {v, range || (v != 0 && std::fabs(v) < DBL_MIN)};
}

// The core's value against the reference: equal, or a zero of the same sign
// where the reference lies below the normal range.
bool sameReading(double got, const Reference &ref)
{
    if (got == *ref.value && std::signbit(got) == std::signbit(*ref.value))
        return true;
    return ref.belowNormal && got == 0 && std::signbit(got) == std::signbit(*ref.value);
}

bool isAscii(const QString &text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80 || c.unicode() == 0)
            return false;
    }
    return true;
}

// "%.14e": the value rounded to 15 significant digits, and its exponent.
struct Rounded15
{
    std::string text;
    int exponent = 0;
};

Rounded15 rounded15(double x)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.14e", x);
    Rounded15 r;
    r.text = buffer;
    r.exponent = std::atoi(std::strchr(buffer, 'e') + 1);
    return r;
}

void checkParseNumber(const QString &text)
{
    const std::optional<double> v = ParseNumber(text);
    if (v) {
        FUZZ_CHECK(std::isfinite(*v), shown(text));
        if (!text.contains(u'\r') && !text.contains(u'\v') && !text.contains(u'\f'))
            FUZZ_CHECK(LeadingNumber(text) == *v, shown(text));
        // Blanks around a number are no part of it; a tab or a line end is.
        FUZZ_CHECK(ParseNumber(u' ' + text + u' ') == v, shown(text));
        FUZZ_CHECK(!ParseNumber(text + u'\t') && !ParseNumber(u'\n' + text), shown(text));
    }
    if (text.size() > kOracleLength)
        return;
    std::smatch m;
    const std::string ascii = text.toStdString();
    if (!isAscii(text) || !std::regex_match(ascii, m, strictText())) {
        FUZZ_CHECK(!v, shown(text) + QStringLiteral(" read as ") + shown(*v));
        return;
    }
    const Reference ref = referenceValue(m[1].str());
    if (!ref.value) {
        FUZZ_CHECK(!v, shown(text) + QStringLiteral(" overflows, yet read as ") + shown(*v));
        return;
    }
    FUZZ_CHECK(v, shown(text) + QStringLiteral(" is a number"));
    FUZZ_CHECK(sameReading(*v, ref),
               shown(text) + QStringLiteral(": ") + shown(*v) + QStringLiteral(" instead of ") + shown(*ref.value));
}

void checkLeadingNumber(const QString &text)
{
    const double v = LeadingNumber(text);
    FUZZ_CHECK(!std::isnan(v), shown(text));
    QString s = text;
    s.remove(u' ');
    s.remove(u'\t');
    s.remove(u'\n');
    if (s.size() > kOracleLength)
        return;
    // The longest beginning of number shape; only ASCII can take part.
    qsizetype asciiPrefix = 0;
    while (asciiPrefix < s.size() && s[asciiPrefix].unicode() < 0x80 && s[asciiPrefix].unicode() != 0)
        ++asciiPrefix;
    const std::string ascii = s.first(asciiPrefix).toStdString();
    // Greedy quantifiers take the longest beginning here: every part of the
    // shape is maximal, and the exponent is taken whenever it is complete.
    std::smatch m;
    if (std::regex_search(ascii, m, numberShape(), std::regex_constants::match_continuous)) {
        const std::string prefix = m.str();
        const Reference ref = referenceValue(prefix);
        if (!ref.value) {
            FUZZ_CHECK(std::isinf(v) && (v < 0) == (prefix.front() == '-'),
                       shown(text) + QStringLiteral(" overflows, read as ") + shown(v));
            return;
        }
        FUZZ_CHECK(sameReading(v, ref),
                   shown(text) + QStringLiteral(": ") + shown(v) + QStringLiteral(" instead of ") + shown(*ref.value));
        return;
    }
    FUZZ_CHECK(v == 0 && !std::signbit(v), shown(text) + QStringLiteral(" has no number, read as ") + shown(v));
}

// Significant digits of a general number text: digits without the sign, the
// exponent and the zeros in front.
int significantDigits(const QString &text)
{
    int count = 0;
    bool leading = true;
    for (const QChar c : text) {
        if (c == u'E')
            break;
        if (!c.isDigit())
            continue;
        if (leading && c == u'0')
            continue;
        leading = false;
        ++count;
    }
    return count;
}

void checkNumberText(double x)
{
    const QString t = NumberText(x);
    if (std::isnan(x)) {
        FUZZ_CHECK(t == u"nan", shown(t));
        return;
    }
    if (std::isinf(x)) {
        FUZZ_CHECK(t == (x < 0 ? u"-inf" : u"inf"), shown(t));
        return;
    }
    if (x == 0) {
        FUZZ_CHECK(t == u"0", shown(x) + QStringLiteral(" gives ") + t);
        return;
    }
    static const std::regex form("-?(0|[1-9][0-9]*)(\\.[0-9]*[1-9])?(E[+-][0-9]{2,3})?");
    FUZZ_CHECK(std::regex_match(t.toStdString(), form), shown(x) + QStringLiteral(" gives ") + t);
    FUZZ_CHECK(t.startsWith(u'-') == (x < 0), shown(x) + QStringLiteral(" gives ") + t);
    FUZZ_CHECK(significantDigits(t) <= 15, shown(x) + QStringLiteral(" gives ") + t);
    if (x < 0)
        FUZZ_CHECK(NumberText(-x) == t.mid(1), shown(x));

    const Rounded15 r = rounded15(x);
    const bool exponentForm = r.exponent >= 15 || r.exponent < -4;
    FUZZ_CHECK(t.contains(u'E') == exponentForm, shown(x) + QStringLiteral(" gives ") + t);
    if (exponentForm) {
        const int written = std::atoi(t.mid(t.indexOf(u'E') + 1).toLatin1().constData());
        FUZZ_CHECK(written == r.exponent, shown(x) + QStringLiteral(" gives ") + t);
    }

    // Read back: the value rounded to 15 significant digits.
    const std::optional<double> back = ParseNumber(t);
    const Reference ref = referenceValue(r.text);
    if (!ref.value) {
        // Rounding up to 15 digits left the double range (x near DBL_MAX).
        FUZZ_CHECK(!back, shown(x) + QStringLiteral(" gives ") + t);
        return;
    }
    FUZZ_CHECK(back, shown(x) + QStringLiteral(" gives ") + t + QStringLiteral(", which does not read back"));
    FUZZ_CHECK(sameReading(*back, ref), shown(x) + QStringLiteral(" gives ") + t + QStringLiteral(", read as ") +
                                            shown(*back) + QStringLiteral(" instead of ") + shown(*ref.value));
    if (!ref.belowNormal) {
        FUZZ_CHECK(std::fabs(*back - x) <= 5.2e-15 * std::fabs(x), shown(x) + QStringLiteral(" gives ") + t);
        FUZZ_CHECK(NumberText(*back) == t, shown(x) + QStringLiteral(" gives ") + t);
    }
}

void checkValOhm(const QString &text)
{
    const std::optional<double> v = ValOhm(text);
    if (v)
        FUZZ_CHECK(*v >= 0 && !std::isnan(*v) && !std::signbit(*v),
                   shown(text) + QStringLiteral(" gives ") + shown(*v));
    // From Latin-1 bytes the same, and a series file's line stored as that
    // value's general value.
    const QByteArray latin1 = text.toLatin1();
    if (QString::fromLatin1(latin1) == text) {
        const std::string_view bytes(latin1.constData(), std::size_t(latin1.size()));
        const std::optional<double> fromBytes = ValOhm(bytes);
        FUZZ_CHECK(fromBytes.has_value() == v.has_value() && (!v || *fromBytes == *v), shown(text));
        const std::optional<double> stored = generalOhms(bytes);
        FUZZ_CHECK(stored.has_value() == v.has_value() && (!v || *stored == generalValue(*v)), shown(text));
    }

    // The rule step by step: ohm signs out, the multiplier of the last unit
    // letter tested, the letters out, the rest read strictly, the absolute
    // value of the product.
    QString s = text;
    s.remove(kOhm);
    double multiplier = 1;
    if (s.contains(u'k') || s.contains(u'K'))
        multiplier = 1000;
    if (s.contains(u'm') || s.contains(u'M'))
        multiplier = 1000000;
    for (const char16_t letter : {u'k', u'K', u'm', u'M'})
        s.remove(QChar(letter));
    const std::optional<double> number = ParseNumber(s);
    // A product beyond the largest double is an infinite resistance, an
    // open circuit: "1e308K" reads as +inf.
    const double product = number ? std::fabs(*number * multiplier) : 0;
    if (!number) {
        FUZZ_CHECK(!v, shown(text) + QStringLiteral(" gives ") + shown(*v));
        return;
    }
    FUZZ_CHECK(v && *v == product, shown(text));
    // An ohm sign anywhere changes nothing.
    FUZZ_CHECK(ValOhm(kOhm + text) == v && ValOhm(text + kOhm) == v, shown(text));
}

// StrOhm of a text, by its three cases.
void checkStrOhmText(const QString &text)
{
    const std::optional<QString> r = StrOhm(text);
    QString s = text;
    s.remove(kOhm);
    const double leading = LeadingNumber(s);
    const std::optional<double> strict = ParseNumber(s);
    if (leading > 999999) {
        if (!strict)
            FUZZ_CHECK(!r, shown(text) + QStringLiteral(" gives ") + shown(*r));
        else
            FUZZ_CHECK(r == NumberText(*strict / 1000000) + QStringLiteral("MΩ"), shown(text));
    } else if (leading > 999) {
        if (!strict)
            FUZZ_CHECK(!r, shown(text) + QStringLiteral(" gives ") + shown(*r));
        else
            FUZZ_CHECK(r == NumberText(*strict / 1000).left(5) + QStringLiteral("KΩ"), shown(text));
    } else {
        FUZZ_CHECK(r == s + kOhm, shown(text));
    }
}

// StrOhm of a number reads back with ValOhm to the ohms of the number's
// 15-digit text: exactly in the plain form, within the rounding of one more
// 15-digit text in the mega form, and cut to the five characters kept in the
// kilo form.
void checkStrOhmNumber(double x)
{
    if (!std::isfinite(x))
        return;
    const std::optional<QString> r = StrOhm(x);
    const QString general = NumberText(x);
    FUZZ_CHECK(r == StrOhm(general), shown(x));
    const std::optional<double> p = ParseNumber(general);
    if (!p) {
        // Rounded to 15 digits, x left the double range. Its leading number
        // is then an infinity: too large for either unit below zero, and
        // not readable strictly above.
        if (x > 0)
            FUZZ_CHECK(!r, shown(x) + QStringLiteral(" gives ") + shown(*r));
        else
            FUZZ_CHECK(r == general + kOhm, shown(x));
        return;
    }
    FUZZ_CHECK(r && r->endsWith(kOhm) && r->count(kOhm) == 1, shown(x));
    const std::optional<double> back = ValOhm(*r);
    FUZZ_CHECK(back, shown(x) + QStringLiteral(" gives ") + shown(*r) + QStringLiteral(", which ValOhm cannot read"));
    const auto detail = [&] {
        return shown(x) + QStringLiteral(" gives ") + shown(*r) + QStringLiteral(", read back as ") + shown(*back);
    };
    if (*p > 999999) {
        FUZZ_CHECK(r->endsWith(QStringLiteral("MΩ")), detail());
        FUZZ_CHECK(std::fabs(*back - *p) <= 1.2e-14 * *p, detail());
    } else if (*p > 999) {
        FUZZ_CHECK(r->endsWith(QStringLiteral("KΩ")) && r->size() <= 7, detail());
        const QString kept = r->chopped(2);
        const qsizetype point = kept.indexOf(u'.');
        const qsizetype decimals = point < 0 ? 0 : kept.size() - point - 1;
        const double resolution = 1000 * std::pow(10.0, -double(decimals));
        const double slack = 1e-12 * *p;
        FUZZ_CHECK(*back <= *p + slack && *back > *p - resolution - slack, detail());
    } else {
        FUZZ_CHECK(*r == general + kOhm, detail());
        FUZZ_CHECK(*back == std::fabs(*p), detail());
    }
}

void checkTruncDec(double x, std::int16_t n)
{
    const QString t = TruncDec(x, n);
    if (n == 3)
        FUZZ_CHECK(Trunc3(x) == t, shown(x));
    if (n == 7)
        FUZZ_CHECK(Trunc7(x) == t, shown(x));
    // Floored to n decimals: at most x, less than one unit of the last kept
    // digit below it (beyond the 15 digits of the text).
    if (!std::isfinite(x) || n < -15 || n > 15 || std::fabs(x) > 1e15)
        return;
    const std::optional<double> v = ParseNumber(t);
    const auto detail = [&] {
        return shown(x) + QStringLiteral(" to ") + QString::number(n) + QStringLiteral(" gives ") + t;
    };
    FUZZ_CHECK(v, detail());
    const double unit = std::pow(10.0, -double(n));
    const double slack = 1e-14 * std::max(std::fabs(x), unit);
    FUZZ_CHECK(*v <= x + slack, detail());
    FUZZ_CHECK(*v > x - unit - slack, detail());
}

// FormatFixed of a value text. Within the callers' range (width at least 1,
// decimals 0 to 9) the layout is fixed and the digits read back to the value
// rounded (or cut) to the decimals.
void checkFormatFixed(const QString &value, std::int16_t width, std::int16_t decimals, bool round, bool zeroPad)
{
    const std::optional<QString> r = FormatFixed(value, width, decimals, round, zeroPad);
    if (width < 1 || width > 40 || decimals < 0 || decimals > 9)
        return;
    const double v = LeadingNumber(value);
    const double m = std::fabs(v);
    const auto detail = [&] {
        return shown(value) +
               QStringLiteral(" in %1.%2%3%4 gives ")
                   .arg(width)
                   .arg(decimals)
                   .arg(round ? QStringLiteral(" rounded") : QString())
                   .arg(zeroPad ? QStringLiteral(" zero-padded") : QString()) +
               (r ? shown(*r) : QStringLiteral("a failure"));
    };
    if (!std::isfinite(v) || m > 2.2e9) {
        FUZZ_CHECK(!r, detail());
        return;
    }
    if (m < 2.1e9)
        FUZZ_CHECK(r, detail());
    if (!r)
        return;

    const QString field = decimals == 0 ? *r : r->section(u'.', 0, 0);
    if (decimals > 0) {
        FUZZ_CHECK(r->count(u'.') == 1, detail());
        const QString fraction = r->section(u'.', 1);
        FUZZ_CHECK(fraction.size() == decimals, detail());
        for (const QChar c : fraction)
            FUZZ_CHECK(c.isDigit(), detail());
    } else {
        FUZZ_CHECK(!r->contains(u'.'), detail());
    }
    if (width <= 21)
        FUZZ_CHECK(field.size() == width, detail());
    else
        FUZZ_CHECK(field.size() >= 21 && field.size() <= width, detail());

    const double p = std::pow(10.0, double(decimals));
    const bool negative = v * p < 0;
    // Zero padding: an optional "-" in front of digits; blank padding:
    // blanks, an optional "-", digits.
    qsizetype k = 0;
    if (!zeroPad) {
        while (k < field.size() && field[k] == u' ')
            ++k;
    }
    if (k < field.size() && field[k] == u'-')
        ++k;
    for (; k < field.size(); ++k)
        FUZZ_CHECK(field[k].isDigit(), detail());
    if (!negative)
        FUZZ_CHECK(!field.contains(u'-'), detail());
    if (negative && zeroPad)
        FUZZ_CHECK(field.startsWith(u'-'), detail());

    // All digits of the integer part fit: the text reads back to the value.
    const int digitRoom = width - (negative ? 1 : 0);
    if (digitRoom < 1 || m >= std::pow(10.0, digitRoom) - 1)
        return;
    const std::optional<double> back = ParseNumber(*r);
    FUZZ_CHECK(back, detail());
    FUZZ_CHECK(r->trimmed().startsWith(u'-') == negative, detail());
    const double got = std::fabs(*back);
    const double slack = 1e-15 * 8 * std::max(m, 1.0);
    if (round)
        FUZZ_CHECK(std::fabs(got - m) <= 0.5 / p + slack, detail());
    else
        FUZZ_CHECK(got <= m + slack && got > m - 2 / p - slack, detail());
}

// The columns of the report and of the window, and the values around them.
constexpr std::array<std::pair<std::int16_t, std::int16_t>, 10> kColumns = {
    {{3, 4}, {4, 3}, {5, 2}, {6, 1}, {8, 0}, {4, 1}, {5, 1}, {4, 2}, {1, 0}, {2, 9}}};

void checkNumber(double x, std::int16_t n)
{
    checkNumberText(x);
    checkStrOhmNumber(x);
    checkTruncDec(x, 3);
    checkTruncDec(x, 7);
    checkTruncDec(x, n);
    const auto fixed = FormatFixed(x, 6, 2, true, false);
    if (std::isfinite(x))
        FUZZ_CHECK(fixed == FormatFixed(NumberText(x), 6, 2, true, false), shown(x));
    else
        FUZZ_CHECK(!fixed, shown(x));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView input(data, qsizetype(size));
    const qsizetype split = input.indexOf(kFieldSeparator);
    const QString text = textOf(split < 0 ? input : input.first(split));

    double raw = 0;
    std::int16_t n = 3;
    std::int16_t width = 8;
    std::int16_t decimals = 2;
    bool round = true;
    bool zeroPad = false;
    const bool hasParameters = split >= 0;
    if (hasParameters) {
        const QByteArrayView block = input.sliced(split + 1);
        FuzzedDataProvider provider(reinterpret_cast<const std::uint8_t *>(block.data()), std::size_t(block.size()));
        const auto bits = provider.ConsumeIntegral<std::uint64_t>();
        std::memcpy(&raw, &bits, sizeof raw);
        n = provider.ConsumeIntegral<std::int16_t>();
        width = provider.ConsumeIntegral<std::int16_t>();
        decimals = provider.ConsumeIntegral<std::int16_t>();
        round = provider.ConsumeBool();
        zeroPad = provider.ConsumeBool();
    }

    checkParseNumber(text);
    checkLeadingNumber(text);
    checkValOhm(text);
    checkStrOhmText(text);
    for (const auto &[w, d] : kColumns) {
        for (const bool r : {false, true}) {
            checkFormatFixed(text, w, d, r, false);
            checkFormatFixed(text, w, d, r, true);
        }
    }
    checkFormatFixed(text, width, decimals, round, zeroPad);

    checkNumber(LeadingNumber(text), n);
    if (const auto strict = ParseNumber(text))
        checkNumber(*strict, n);
    if (const auto ohms = ValOhm(text))
        checkNumber(*ohms, n);
    if (hasParameters) {
        checkNumber(raw, n);
        checkFormatFixed(NumberText(raw), width, decimals, round, zeroPad);
    }
    return 0;
}
