/*
 * Checks how the interface language is chosen and that installing translations takes effect. An
 * explicit choice of "ru" or "en" wins over the locale; without one, the Russian locales in the
 * cases give Russian and the others English, and a choice the program cannot give, such as "fr",
 * does not win. The later tests install translations into the running application, so the last one
 * installed stays in force for whatever runs after.
 */
#include "language/ui_language.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace kalmor {
namespace {

TEST(UiLanguage, TheChoiceWinsElseARussianLocaleGivesRussian)
{
    struct Case {
        const char* locale;
        const char* choice;
        UiLanguage language;
    };
    const Case cases[] = {
        {"ru_RU", "", UiLanguage::Russian},
        {"ru_UA", "", UiLanguage::Russian},
        {"en_US", "", UiLanguage::English},
        {"de_DE", "", UiLanguage::English},
        {"C", "", UiLanguage::English},
        {"ru_RU", "en", UiLanguage::English},
        {"en_GB", "ru", UiLanguage::Russian},
        {"en_GB", "fr", UiLanguage::English},  // a choice this version cannot give
    };
    for (const Case& c : cases) {
        EXPECT_EQ(uiLanguageFor(QString::fromLatin1(c.locale), QString::fromLatin1(c.choice)), c.language)
            << c.locale << " / " << c.choice;
    }
    EXPECT_EQ(languageCode(UiLanguage::Russian), QStringLiteral("ru"));
    EXPECT_EQ(languageCode(UiLanguage::English), QStringLiteral("en"));
}

TEST(UiLanguage, InstalledTranslationsSpeakTheLanguage)
{
    // Russian: the program's own texts stay, the renderer's and Qt's speak Russian.
    ASSERT_TRUE(installTranslations(*QCoreApplication::instance(), UiLanguage::Russian));
    // This context's source text is English, so getting Russian back shows the Russian translation
    // file was loaded.
    EXPECT_EQ(QCoreApplication::translate("kalmor::RenderCli", "unknown option %1"),
              QStringLiteral("неизвестный параметр %1"));
    // This text belongs to Qt's own context, so it checks that Qt's translations were installed
    // along with the program's.
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Отмена"));
}

TEST(UiLanguage, EnglishTranslatesTheProgramsOwnTexts)
{
    ASSERT_TRUE(installTranslations(*QCoreApplication::instance(), UiLanguage::English));
    // activeLanguage reports the language most recently installed.
    EXPECT_EQ(activeLanguage(), UiLanguage::English);
    // The main window's and renderer's source texts are Russian, so under English they must come
    // back translated.
    EXPECT_EQ(QCoreApplication::translate("kalmor::MainWindow", "&Файл"), QStringLiteral("&File"));
    EXPECT_EQ(QCoreApplication::translate("kalmor::SealRenderer", "Установите форму!"),
              QStringLiteral("Set the shape!"));
}

} // namespace
} // namespace kalmor
