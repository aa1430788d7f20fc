/*
 * Checks that user-facing error messages from design files, BMP decoding and file errors are built
 * entirely from translated pieces. With a MarkingTranslator in scope, the expected texts show each
 * translated piece wrapped in square brackets, so any piece built without translation would show
 * up bare. The last test installs a translator of its own so that Qt's generic error text can be
 * checked against the errno's text in both languages.
 */
#include "design_file_fixtures.h"
#include "files/bmp_codec.h"
#include "files/file_error.h"
#include "support/marking_translator.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace kalmor {
namespace {

using namespace kalmor::testing;

// A file's message is one translated text whose place and reason are
// translated too, down to captions kept in tables.
TEST(TranslatedMessages, DesignFileRefusalsTranslateEveryPart)
{
    // Each case cuts the encoded design at a different length, so the file ends inside a different
    // section, and the message must name that section with its caption also translated.
    const QByteArray good = encodeDesign(richDocument(), nullptr);
    const qsizetype t = tailOf(good);
    MarkingTranslator translator;
    const struct {
        qsizetype length;
        const char* where;
    } cases[] = {
        {3, "[отрезках контура]"},
        {4 + 8 * 32 + 2, "[центральном рисунке 1]"},
        {t - 1, "[тексте поля «[Допуск]»]"},
        {t + 60, "[значениях элементов управления]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        // The expected text nests the file name, the reason and the section, each bracketed as one
        // translated part.
        EXPECT_EQ(refusedFromFile(good.left(c.length), startupDocument(), QStringLiteral("broken.k80")),
                  QStringLiteral("[Файл «broken.k80» повреждён: [неожиданный конец файла в %1]]")
                      .arg(QString::fromUtf8(c.where)));
    }
}

TEST(TranslatedMessages, BmpRefusals)
{
    MarkingTranslator translator;
    QString error;
    EXPECT_FALSE(decodeBmp(QByteArrayView("XX"), &error));
    EXPECT_EQ(error, QStringLiteral("[Это не файл BMP]"));
    EXPECT_FALSE(decodeBmp(QByteArrayView("BM0123456789"), &error));
    EXPECT_EQ(error, QStringLiteral("[Файл повреждён: [неожиданный конец данных в заголовке]]"));
}

// Qt's "Unknown error" speaks the language of Qt's own translation: the
// errno must win over it there too.
TEST(TranslatedMessages, QtsTranslatedUnknownErrorGivesWayToTheErrno)
{
    // A translator that answers only QIODevice's unknown-error text, with the Russian wording, and
    // returns an empty string for everything else so other texts stay as they are.
    class QtInRussian : public QTranslator {
    public:
        QString translate(const char* context, const char* source, const char*, int) const override
        {
            const bool unknown = QByteArrayView(context) == "QIODevice" && QByteArrayView(source) == "Unknown error";
            return unknown ? QStringLiteral("Неизвестная ошибка") : QString();
        }
        // Reporting itself as not empty makes Qt consult it when translating.
        bool isEmpty() const override { return false; }
    } qtInRussian;
    QCoreApplication::installTranslator(&qtInRussian);
    // Both the translated and the untranslated forms of Qt's generic text must give way to the
    // system's own text for ENOSPC.
    EXPECT_EQ(fileErrorText(QStringLiteral("Неизвестная ошибка"), ENOSPC), systemErrorText(ENOSPC));
    EXPECT_EQ(fileErrorText(QStringLiteral("Unknown error"), ENOSPC), systemErrorText(ENOSPC));
    QCoreApplication::removeTranslator(&qtInRussian);
}

} // namespace
} // namespace kalmor
