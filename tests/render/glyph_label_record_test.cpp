// The labels record: a line's text is what the renderer's cells draw, and a
// glyph is hidden only when its cell shares no area with the image.

#include "files/glyph_labels.h"
#include "model/design_document.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

namespace kalmor {
namespace {

QJsonObject recordOf(const DesignDocument& document, const std::vector<DrawnGlyph>& glyphs = {})
{
    return QJsonDocument::fromJson(glyphLabelRecord(QStringLiteral("seal.png"), QSize(100, 100), document, glyphs))
        .object();
}

QString textOf(const QJsonObject& record, const QString& line)
{
    for (const QJsonValue& entry : record.value(QStringLiteral("lines")).toArray()) {
        if (entry[QStringLiteral("line")].toString() == line)
            return entry[QStringLiteral("text")].toString();
    }
    ADD_FAILURE() << "no line " << line.toStdString();
    return {};
}

TEST(GlyphLabelRecord, LineTextIsWhatTheCellsDraw)
{
    struct Case {
        const char* what;
        const char* line;  // the only line of its editor that is not empty
        int starKind;      // ring 1's
        QString typed;
        QString drawn;
    };
    const QString asterisk = QStringLiteral("*");
    const Case cases[] = {
        {"ring star", "upper.1", 2, QStringLiteral("* А *"), QStringLiteral("★ А ★")},
        {"lower ring star, an asterisk operator", "lower.1", 1, QStringLiteral("*Б"), QStringLiteral("∗Б")},
        // Beyond 16 bits: the index of a glyph counts characters, not UTF-16 units.
        {"centre line takes ring 1's star", "centre.1", 9, QStringLiteral("В*"), QStringLiteral("В") + QString::fromUcs4(U"\U0001F7C1", 1)},
        {"centre line past the last ring keeps its asterisk", "centre.51", 2, asterisk, asterisk},
        {"ring past the last ring is never drawn", "upper.51", 2, asterisk, asterisk},
        {"a character the face's page lacks is drawn as ?", "centre.1", 2, QStringLiteral("Г漢"), QStringLiteral("Г?")},
        {"empty line", "centre.1", 2, QString(), QString()},
    };
    for (const Case& c : cases) {
        DesignDocument document = startupDocument();
        document.design.lineStyles[1].starKind = std::uint8_t(c.starKind);
        const QString line = QString::fromLatin1(c.line);
        const int number = line.section(QLatin1Char('.'), 1).toInt();
        // Lines before it are empty; an empty last line needs a line after it to exist.
        const QString text = QString(number - 1, QLatin1Char('\n')) + c.typed + QLatin1Char('\n')
                             + (c.typed.isEmpty() ? QStringLiteral("x") : QString());
        RichText& editor = line.startsWith(QLatin1String("upper")) ? document.upperLines
                           : line.startsWith(QLatin1String("lower")) ? document.lowerLines
                                                                     : document.centreText;
        editor = RichText::fromPlainText(text);
        EXPECT_EQ(textOf(recordOf(document), line), c.drawn) << c.what;
    }
}

TEST(GlyphLabelRecord, OnlyACellSharingNoAreaWithTheImageIsHidden)
{
    // The image is 100 x 100 pixels.
    struct Case {
        const char* what;
        std::array<QPointF, 4> cell;
        bool visible;
    };
    const Case cases[] = {
        {"inside", {QPointF(10, 10), QPointF(20, 10), QPointF(20, 20), QPointF(10, 20)}, true},
        {"across the right edge", {QPointF(95, 10), QPointF(105, 10), QPointF(105, 20), QPointF(95, 20)}, true},
        {"touching the right edge", {QPointF(100, 10), QPointF(110, 10), QPointF(110, 20), QPointF(100, 20)}, false},
        {"above", {QPointF(10, -20), QPointF(20, -20), QPointF(20, -5), QPointF(10, -5)}, false},
        {"mirrored, left of the image", {QPointF(-5, 10), QPointF(-15, 10), QPointF(-15, 20), QPointF(-5, 20)}, false},
        // Every corner outside, the image covered.
        {"turned, larger than the image", {QPointF(50, -70), QPointF(170, 50), QPointF(50, 170), QPointF(-70, 50)}, true},
        // Its bounding box overlaps the image's corner, the cell does not:
        // it lies where x + y >= 210, the image reaches 200.
        {"turned, past the corner", {QPointF(95, 115), QPointF(115, 95), QPointF(120, 100), QPointF(100, 120)}, false},
        {"turned, over the corner", {QPointF(85, 105), QPointF(105, 85), QPointF(110, 90), QPointF(90, 110)}, true},
    };
    DesignDocument document = startupDocument();
    std::vector<DrawnGlyph> glyphs;
    for (const Case& c : cases)
        glyphs.push_back({QStringLiteral("A"), TextLineKind::Centre, 1, int(glyphs.size()), c.cell});
    const QJsonArray drawn = recordOf(document, glyphs).value(QStringLiteral("glyphs")).toArray();
    ASSERT_EQ(drawn.size(), int(std::size(cases)));
    for (int i = 0; i < drawn.size(); ++i) {
        const QJsonObject glyph = drawn[i].toObject();
        // Visible glyphs carry no key at all, hidden ones false.
        EXPECT_EQ(glyph.contains(QStringLiteral("visible")), !cases[i].visible) << cases[i].what;
        if (!cases[i].visible)
            EXPECT_EQ(glyph.value(QStringLiteral("visible")), QJsonValue(false)) << cases[i].what;
    }
}

} // namespace
} // namespace kalmor
