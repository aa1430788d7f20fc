#pragma once

#include <QString>

class QCoreApplication;

namespace kalmor {

// The language the program speaks. The widgets and the core are written in
// Russian and translated into English; the headless renderer is written in
// English and translated into Russian.
enum class UiLanguage { Russian, English };

// The user's choice when one was made ("ru" or "en"), else the system
// locale's: a Russian locale gives Russian, any other English.
UiLanguage uiLanguageFor(const QString& localeName, const QString& choice);

// The choice as it is remembered: "ru" or "en".
QString languageCode(UiLanguage language);

// Loads the program's translation for the language into the application,
// and under Russian also Qt's own, so that the standard dialogs speak it.
// The translators live as long as the application. False when a file the
// language needs is missing: its texts then stay as they are written.
bool installTranslations(QCoreApplication& app, UiLanguage language);

// The language last installed; Russian, the language the program's texts
// are written in, before any.
UiLanguage activeLanguage();

} // namespace kalmor
