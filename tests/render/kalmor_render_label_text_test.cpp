// Labels: every line's text is the line as drawn, spelled by its glyphs, for
// every example design and the start-up design, rendered as a user would.

#include "files/design_file.h"
#include "model/design_document.h"
#include "renderer_process.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>

namespace kalmor {
namespace {

const QString kExamples = QStringLiteral(KALMOR_TEST_DATA "/../../examples");

using testing::Finished;
using testing::runRenderer;

// A labels file holding one record, "{...}\n", splits into two parts, the second one empty.
QJsonObject onlyRecord(const QString& labels)
{
    QFile file(labels);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << labels.toStdString();
    const QList<QByteArray> records = file.readAll().split('\n');
    EXPECT_EQ(records.size(), 2);  // one object and the final line break
    return QJsonDocument::fromJson(records.value(0)).object();
}

// Each glyph's char is its line's character at its index, in order; the
// characters no glyph stands for are spaces (where a line split by the sides
// turns the corner). *linesWithGlyphs tells how many lines have glyphs.
void expectLinesSpelledByGlyphs(const QJsonObject& record, const std::string& what, int* linesWithGlyphs)
{
    // Texts are held as UTF-32, so a glyph's index and char each count one code point, even for a
    // character beyond 16 bits.
    std::map<QString, std::u32string> texts;
    for (const QJsonValue& line : record.value(QStringLiteral("lines")).toArray())
        texts[line[QStringLiteral("line")].toString()] = line[QStringLiteral("text")].toString().toStdU32String();
    std::map<QString, std::vector<bool>> spelled;
    for (const auto& [name, text] : texts)
        spelled[name].assign(text.size(), false);
    // The last index seen for each line, used to require strictly rising indices within that line.
    std::map<QString, int> lastIndex;
    for (const QJsonValue& g : record.value(QStringLiteral("glyphs")).toArray()) {
        const QString name = g[QStringLiteral("line")].toString();
        const std::u32string character = g[QStringLiteral("char")].toString().toStdU32String();
        const int index = g[QStringLiteral("index")].toInt();
        // ASSERT in a void function returns at once, so a glyph of an unlisted line ends the check
        // before texts[name] can insert an empty text.
        ASSERT_TRUE(texts.count(name)) << what << ": a glyph of " << name.toStdString() << ", a line not listed";
        const std::u32string& text = texts[name];
        ASSERT_EQ(character.size(), 1u) << what << " " << name.toStdString();
        ASSERT_LT(index, int(text.size())) << what << " " << name.toStdString();
        EXPECT_EQ(character[0], text[std::size_t(index)])
            << what << " " << name.toStdString() << " index " << index << ": the glyph draws \""
            << g[QStringLiteral("char")].toString().toStdString() << "\"";
        // The first glyph of a line only has to exceed -1, so its index may be 0.
        EXPECT_GT(index, lastIndex.count(name) ? lastIndex[name] : -1) << what << " " << name.toStdString();
        lastIndex[name] = index;
        spelled[name][std::size_t(index)] = true;
    }
    for (const auto& [name, text] : texts) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            // A character with no glyph passes only if it is a space.
            EXPECT_TRUE(spelled[name][i] || text[i] == U' ')
                << what << " " << name.toStdString() << ": character " << i << " has no glyph";
        }
    }
    *linesWithGlyphs = int(lastIndex.size());
}

TEST(KalmorRenderLabelText, EveryLineIsSpelledByItsGlyphs)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString image = dir.filePath(QStringLiteral("seal.png"));
    const QString labels = dir.filePath(QStringLiteral("labels.jsonl"));

    // Ring 1 of the round seal draws a star beyond 16 bits, in its ring and
    // in centre line 1.
    DesignDocument farStar;
    QString error;
    ASSERT_TRUE(readDesignFile(kExamples + QStringLiteral("/round-seal.k80"), farStar, &error)) << error.toStdString();
    farStar.design.lineStyles[1].starKind = 9;
    // The changed design goes to a temporary file, so the examples on disk stay as they are.
    const QString farStarFile = dir.filePath(QStringLiteral("far-star.k80"));
    ASSERT_TRUE(writeDesignFile(farStarFile, farStar, &error)) << error.toStdString();

    struct Case {
        QString what;
        QStringList args;
    };
    std::vector<Case> cases;
    // Each example is named by its file name and passed as the only argument, in name order.
    for (const QString& example : QDir(kExamples).entryList({QStringLiteral("*.k80")}, QDir::Files, QDir::Name))
        cases.push_back({example, {kExamples + QLatin1Char('/') + example}});
    // Fewer than four examples means the examples folder was not found as expected.
    ASSERT_GE(cases.size(), 4u);
    // With no design file, the renderer draws its start-up design.
    cases.push_back({QStringLiteral("start-up design"), {}});
    cases.push_back({QStringLiteral("start-up design, typed lines with stars and quotes"),
                     {QStringLiteral("--set"), QStringLiteral("upper.1=* ООО \"Ромашка\" *"), QStringLiteral("--set"),
                      QStringLiteral("lower.1=*  г. Тверь  *"), QStringLiteral("--set"),
                      QStringLiteral("centre.1=* \"Касса\" *")}});
    cases.push_back({QStringLiteral("a star beyond 16 bits"),
                     {farStarFile, QStringLiteral("--set"), QStringLiteral("centre.1=* А *")}});

    for (const Case& c : cases) {
        const std::string what = c.what.toStdString();
        QFile::remove(labels);
        const Finished run = runRenderer(c.args + QStringList {QStringLiteral("-o"), image, QStringLiteral("--size"),
                                                               QStringLiteral("400"), QStringLiteral("--labels"), labels});
        ASSERT_EQ(run.exitCode, 0) << what << ": " << run.stdErr.toStdString();
        // Every case here is expected to fit, so any warning at all is a failure.
        EXPECT_EQ(run.stdErr.toStdString(), "") << what << ": a design that fits is not warned about";
        const QJsonObject record = onlyRecord(labels);
        int lines = 0;
        expectLinesSpelledByGlyphs(record, what, &lines);
        // The bare start-up design has no design file argument and is not required to draw any
        // glyph.
        if (!c.args.isEmpty())
            EXPECT_GT(lines, 0) << what;
        const QByteArray json = QJsonDocument(record).toJson();
        // In the serialized record, a JSON string starting with an asterisk would mean a typed "*"
        // was kept as a plain character instead of drawn as a star.
        if (c.args.contains(QStringLiteral("--set")))
            EXPECT_FALSE(json.contains("\"*")) << what << ": a typed star is drawn as a star";
    }
}

} // namespace
} // namespace kalmor
