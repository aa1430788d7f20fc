#include "files/file_error.h"

#include <cstring>

#include <locale.h>

namespace kalmor {

namespace {

// Built once: a locale lookup reads the system's locale files.
locale_t messageLocale()
{
    static const locale_t locale = [] {
        if (locale_t russian = newlocale(LC_ALL_MASK, "ru_RU.UTF-8", locale_t(nullptr)))
            return russian;
        return newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    }();
    return locale;
}

} // namespace

QString systemErrorText(int errnum)
{
    const locale_t locale = messageLocale();
    return QString::fromUtf8(locale ? strerror_l(errnum, locale) : std::strerror(errnum));
}

QString fileErrorText(const QString& qtText, int savedErrno)
{
    const bool qtHasWords = !qtText.isEmpty() && qtText != QLatin1String("Unknown error");
    if (qtHasWords)
        return qtText;
    if (savedErrno != 0)
        return systemErrorText(savedErrno);
    return QStringLiteral("причина неизвестна");
}

} // namespace kalmor
