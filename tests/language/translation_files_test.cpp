/*
 * Checks the Qt Linguist translation files for both languages: the files as kept must have every
 * entry finished, and files gathered afresh from the current sources by the project's update
 * script must show no entry that lacks a translation. readTranslations streams the XML,
 * remembering the last source text so that each translation element is either counted as finished
 * or listed by the text it translates.
 */
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

namespace {

struct Entries {
    int finished = 0;
    QStringList untranslated;  // unfinished, empty or left over from old texts
};

Entries readTranslations(const QString& path)
{
    Entries entries;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        return entries;
    }
    QXmlStreamReader xml(&file);
    // Carries over from the preceding source element, so an untranslated entry is reported by its
    // source text rather than by its empty translation.
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            const QString text = xml.readElementText();
            // Any type attribute counts as untranslated, since Linguist sets one on unfinished and
            // obsolete entries; a blank or whitespace-only translation counts the same.
            if (!type.isEmpty() || text.trimmed().isEmpty())
                entries.untranslated << source;
            else
                ++entries.finished;
        }
    }
    // A malformed file ends the loop early; this makes that a failure instead of a pass with fewer
    // entries read.
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return entries;
}

const QString kSources = QStringLiteral(KALMOR_SOURCE_DIR);

// The files as they are kept: every text translated, none left from texts
// the program no longer has.
TEST(TranslationFiles, EveryEntryIsTranslated)
{
    for (const char* name : {"kalmor_en.ts", "kalmor_ru.ts"}) {
        SCOPED_TRACE(name);
        const Entries entries = readTranslations(kSources + QStringLiteral("/translations/") + QLatin1String(name));
        // Guards against a file that parses but holds almost nothing, which would pass the
        // empty-list check trivially.
        EXPECT_GT(entries.finished, 30);
        EXPECT_TRUE(entries.untranslated.isEmpty()) << entries.untranslated.join(u'\n').toStdString();
    }
}

// The texts of the sources as they are now: gathered again, nothing comes
// up that the files lack.
TEST(TranslationFiles, EveryTextOfTheProgramHasATranslation)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QProcess update;
    // The temporary folder is given to the script as its output, and the gathered files are read
    // from there; the script gets two minutes.
    update.start(QStringLiteral("bash"),
                 {kSources + QStringLiteral("/scripts/update-translations.sh"), dir.path()});
    ASSERT_TRUE(update.waitForFinished(120000));
    ASSERT_EQ(update.exitCode(), 0) << update.readAllStandardError().toStdString();
    for (const char* name : {"kalmor_en.ts", "kalmor_ru.ts"}) {
        SCOPED_TRACE(name);
        const Entries entries = readTranslations(dir.filePath(QLatin1String(name)));
        EXPECT_TRUE(entries.untranslated.isEmpty())
            << "not translated yet:\n" << entries.untranslated.join(u'\n').toStdString();
    }
}

} // namespace
