/*
 * Picks the interface language from an explicit choice or else the system locale, loads the
 * matching translators into the application, and remembers the language last installed so that
 * activeLanguage can report it.
 */
#include "language/ui_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace kalmor {

UiLanguage uiLanguageFor(const QString& localeName, const QString& choice)
{
    if (choice == QLatin1String("ru"))
        return UiLanguage::Russian;
    if (choice == QLatin1String("en"))
        return UiLanguage::English;
    // Any other choice, including an empty one, falls to the locale: "ru_RU" gives Russian,
    // "de_DE" gives English.
    return localeName.startsWith(QLatin1String("ru")) ? UiLanguage::Russian : UiLanguage::English;
}

QString languageCode(UiLanguage language)
{
    return language == UiLanguage::Russian ? QStringLiteral("ru") : QStringLiteral("en");
}

namespace {

UiLanguage g_active = UiLanguage::Russian;

bool load(QCoreApplication& app, const QString& file, const QString& folder)
{
    auto* translator = new QTranslator(&app);
    if (!translator->load(file, folder)) {
        // A translator that did not load is deleted at once, so it is not left as a child of the
        // application.
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    return true;
}

} // namespace

bool installTranslations(QCoreApplication& app, UiLanguage language)
{
    // The program's own files are compiled in; Qt's come with Qt.
    g_active = language;
    const QString code = languageCode(language);
    bool complete = load(app, QStringLiteral("kalmor_") + code, QStringLiteral(":/translations"));
    if (language == UiLanguage::Russian)
        complete = load(app, QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))
                   && complete;
    return complete;
}

UiLanguage activeLanguage()
{
    return g_active;
}

} // namespace kalmor
