#pragma once

#include <QLocale>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <optional>

namespace kalmor {

// The one place where the panels and design files turn numbers into text and
// back.
//
// Files written on a machine with a Russian locale hold "0,2" where others
// hold "0.2", so parsing takes either separator, whatever the user's locale;
// writing uses the user's.

// A decimal number: optional sign, digits with at most one '.' or ',',
// optional exponent, surrounded by optional spaces. No group separators.
// Empty text, garbage, NaN and infinities give nullopt.
std::optional<double> parseDecimal(QStringView text);

// A whole number within 32 bits: optional sign and digits, surrounded by
// optional spaces.
std::optional<std::int32_t> parseInteger(QStringView text);

// The shortest decimal form the panels show: 15 significant digits, so that
// 0.4 - 0.1 prints as "0.3" and not with a tail of binary noise; no group
// separator; the locale's decimal separator when it is a comma, else a point.
QString shortestDecimal(double value, const QLocale& locale = QLocale());

// A whole number as the panels show it.
QString integerText(std::int64_t value);

} // namespace kalmor
