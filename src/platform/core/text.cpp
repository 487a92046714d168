/*
 * Converts numbers to text and back with std::to_chars and std::from_chars, and adds
 * case-insensitive comparing, searching and splitting. The integer overloads share one template.
 * CDbl only rewrites commas and hands over to Val, which picks out the numeric prefix by hand and
 * lets from_chars convert just that part. Nothing here keeps state, and text that gives no usable
 * number yields 0 instead of an error.
 */
#include "platform/core/text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <system_error>

namespace platform {

namespace {

template <typename Int>
QString intText(Int value)
{
    // The longest 64-bit value, -9223372036854775808, takes 20 characters, so to_chars cannot run
    // out of room and its error code can be ignored.
    std::array<char, 32> buffer{};
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    (void)ec;
    return QString::fromLatin1(buffer.data(), static_cast<qsizetype>(end - buffer.data()));
}

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

// The value 0 to 15, or -1 for any other character, which ends the hex loop in Val.
int hexDigit(QChar c)
{
    if (isDigit(c))
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + 10;
    return -1;
}

} // namespace

QString Str(double value)
{
    // Negative zero compares equal to 0.0 and is caught here; to_chars would write it as "-0".
    if (value == 0.0)
        return QStringLiteral("0");
    std::array<char, 64> buffer{};
    // The general format switches to an exponent when seven digits cannot hold the integer part:
    // 1234567.8 gives "1234568", 12345678 gives "1.234568e+07".
    auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::general, 7);
    (void)ec;
    return QString::fromLatin1(buffer.data(), static_cast<qsizetype>(end - buffer.data()));
}

QString Str(int value) { return intText(value); }
QString Str(long value) { return intText(value); }
QString Str(long long value) { return intText(value); }
QString Str(unsigned value) { return intText(value); }
QString Str(unsigned long value) { return intText(value); }
QString Str(unsigned long long value) { return intText(value); }
QString Str(bool value) { return value ? QStringLiteral("True") : QStringLiteral("False"); }

QString StrColor(std::uint32_t rgb)
{
    // The mask drops the top byte, and toUpper touches only the digits, not the prefix: 0xFF00AB12
    // gives "&h00AB12".
    return QStringLiteral("&h") + QStringLiteral("%1").arg(rgb & 0xFFFFFFu, 6, 16, QChar(u'0')).toUpper();
}

double Val(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && (text[i] == u' ' || text[i] == u'\t'))
        ++i;

    // Hex is recognised only without a sign before it. "&hFF" gives 15 * 16 + 15 = 255, and "&h"
    // alone gives 0.
    if (i + 1 < n && text[i] == u'&' && (text[i + 1] == u'h' || text[i + 1] == u'H')) {
        double result = 0.0;
        for (qsizetype j = i + 2; j < n; ++j) {
            const int d = hexDigit(text[j]);
            if (d < 0)
                break;
            result = result * 16.0 + d;
        }
        // The sum is a double, so a very long run of digits ends at infinity instead of wrapping
        // round.
        return std::isfinite(result) ? result : 0.0;
    }

    // Collect the longest prefix of the form [sign] digits [. digits] [e [sign] digits].
    std::string number;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        if (text[i] == u'-')
            number.push_back('-');
        ++i;
    }
    bool digits = false;
    while (i < n && isDigit(text[i])) {
        number.push_back(static_cast<char>(text[i].unicode()));
        digits = true;
        ++i;
    }
    if (i < n && text[i] == u'.') {
        number.push_back('.');
        ++i;
        while (i < n && isDigit(text[i])) {
            number.push_back(static_cast<char>(text[i].unicode()));
            digits = true;
            ++i;
        }
    }
    if (!digits)
        return 0.0;
    // An exponent counts only when a digit follows: "2e3" is 2000, but "2e" and "2e+" are read as
    // 2.
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        qsizetype j = i + 1;
        std::string exponent = "e";
        if (j < n && (text[j] == u'+' || text[j] == u'-')) {
            exponent.push_back(static_cast<char>(text[j].unicode()));
            ++j;
        }
        if (j < n && isDigit(text[j])) {
            while (j < n && isDigit(text[j])) {
                exponent.push_back(static_cast<char>(text[j].unicode()));
                ++j;
            }
            number += exponent;
        }
    }

    double result = 0.0;
    // from_chars takes neither "5." with nothing after the point nor a leading '+'.
    std::string trimmed = number;
    if (!trimmed.empty() && trimmed.back() == '.')
        trimmed.pop_back();
    auto [ptr, ec] =
        std::from_chars(trimmed.data(), trimmed.data() + trimmed.size(), result, std::chars_format::general);
    (void)ptr;
    // A value outside the range of double, such as "1e999", ends here.
    if (ec != std::errc{} || !std::isfinite(result))
        return 0.0;
    return result;
}

double CDbl(const QString& text)
{
    QString copy = text;
    // Every comma is replaced, so "1,5" gives 1.5, while "1.234,5" becomes "1.234.5" and stops at
    // the second point, giving 1.234.
    copy.replace(u',', u'.');
    return Val(copy);
}

double Round(double value) { return std::round(value); }

std::int32_t toInt32(double value)
{
    if (std::isnan(value))
        return 0;
    const double t = std::trunc(value);
    // The limits are tested before the cast, because converting an out-of-range double to an
    // integer is undefined.
    if (t <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (t >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(t);
}

QString Trim(const QString& text) { return text.trimmed(); }

bool textEquals(const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) == 0; }

int InStr(const QString& text, const QString& needle)
{
    // indexOf returns -1 when nothing is found, so adding 1 gives both the 0 and the 1-based
    // position.
    return static_cast<int>(text.indexOf(needle, 0, Qt::CaseInsensitive) + 1);
}

QStringList Split(const QString& text, const QString& separator)
{
    return text.split(separator, Qt::KeepEmptyParts, Qt::CaseInsensitive);
}

} // namespace platform
