/*
 * Parses and formats numbers for the panels and files. parseDecimal scans the text by hand into a
 * normalised form with '.' before handing it to the C locale. parseInteger sums its digits in 64
 * bits to catch overflow.
 */
#include "model/number_text.h"

#include <cmath>
#include <limits>

namespace kalmor {

namespace {

bool isDigit(QChar c) { return c >= u'0' && c <= u'9'; }

QStringView trimmedSpaces(QStringView text)
{
    return text.trimmed();
}

} // namespace

std::optional<double> parseDecimal(QStringView text)
{
    const QStringView t = trimmedSpaces(text);
    // Checked by hand first: the C locale's converter also takes "inf",
    // "nan" and hexadecimal forms, which are not numbers a user types.
    QString normal;
    normal.reserve(t.size());
    qsizetype i = 0;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        normal += t[i++];
    int digits = 0;
    bool separator = false;
    for (; i < t.size(); ++i) {
        if (isDigit(t[i])) {
            ++digits;
            normal += t[i];
        } else if ((t[i] == u'.' || t[i] == u',') && !separator) {
            separator = true;
            normal += u'.';
        } else {
            break;
        }
    }
    // A bare sign or a lone separator has no digits.
    if (digits == 0)
        return std::nullopt;
    if (i < t.size() && (t[i] == u'e' || t[i] == u'E')) {
        normal += u'e';
        ++i;
        if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
            normal += t[i++];
        const qsizetype start = i;
        for (; i < t.size() && isDigit(t[i]); ++i)
            normal += t[i];
        // "1e" and "1e+" have no exponent digits and are rejected.
        if (i == start)
            return std::nullopt;
    }
    if (i != t.size())
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(normal, &ok);
    // An exponent too large for a double gives nullopt here, whichever way the converter reports
    // it.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<std::int32_t> parseInteger(QStringView text)
{
    const QStringView t = trimmedSpaces(text);
    qsizetype i = 0;
    bool negative = false;
    if (i < t.size() && (t[i] == u'+' || t[i] == u'-'))
        negative = t[i++] == u'-';
    if (i == t.size())
        return std::nullopt;
    std::int64_t magnitude = 0;
    for (; i < t.size(); ++i) {
        if (!isDigit(t[i]))
            return std::nullopt;
        magnitude = magnitude * 10 + (t[i].unicode() - u'0');
        // The limit is 2147483648 so that "-2147483648" passes; the positive case is checked
        // below. The per-digit check also keeps long digit runs from overflowing 64 bits.
        if (magnitude > std::int64_t(std::numeric_limits<std::int32_t>::max()) + 1)
            return std::nullopt;
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return std::int32_t(value);
}

QString shortestDecimal(double value, const QLocale& locale)
{
    // Small or large values come out in exponent form, such as "1e-05", which parseDecimal
    // accepts.
    QString text = QString::number(value, 'g', 15);
    // Only the two separators parseDecimal takes are written, so every text
    // this gives parses back in any locale.
    if (locale.decimalPoint() == QStringLiteral(","))
        text.replace(u'.', u',');
    return text;
}

QString integerText(std::int64_t value)
{
    return QString::number(value);
}

} // namespace kalmor
