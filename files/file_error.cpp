#include "files/file_error.h"

#include "language/ui_language.h"

#include <QCoreApplication>

#include <cstring>

#include <locale.h>

namespace kalmor {

namespace {

// The system's reasons in the language the program speaks. Each is built
// once: a locale lookup reads the system's locale files.
locale_t messageLocale()
{
    static const locale_t russian = [] {
        if (locale_t locale = newlocale(LC_ALL_MASK, "ru_RU.UTF-8", locale_t(nullptr)))
            return locale;
        return newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    }();
    static const locale_t english = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    return activeLanguage() == UiLanguage::Russian ? russian : english;
}

} // namespace

QString systemErrorText(int errnum)
{
    const locale_t locale = messageLocale();
    return QString::fromUtf8(locale ? strerror_l(errnum, locale) : std::strerror(errnum));
}

QString fileErrorText(const QString& qtText, int savedErrno)
{
    // Qt says it has no words in its own translation too. Named through
    // constants, so that the text is not gathered as one of ours.
    static constexpr char kQtContext[] = "QIODevice";
    static constexpr char kQtUnknown[] = "Unknown error";
    const bool qtHasWords = !qtText.isEmpty() && qtText != QLatin1String(kQtUnknown)
                            && qtText != QCoreApplication::translate(kQtContext, kQtUnknown);
    if (qtHasWords)
        return qtText;
    if (savedErrno != 0)
        return systemErrorText(savedErrno);
    return QCoreApplication::translate("kalmor::FileError", "причина неизвестна");
}

} // namespace kalmor
