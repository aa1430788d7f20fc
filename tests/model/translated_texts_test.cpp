/*
 * Checks that the program's messages are built from separately translated pieces. These are
 * control captions, refusals of typed control values, out-of-range messages, shape editor labels,
 * the pointer status line and rich text limit messages. With the marking translator installed,
 * each translated text comes back in square brackets. The nesting of brackets in the expected
 * strings therefore shows which pieces were translated on their own.
 */
#include "model/control_rules.h"
#include "model/rich_text_limits.h"
#include "model/shape_editing.h"
#include "model/value_ranges.h"
#include "support/marking_translator.h"

#include <gtest/gtest.h>

namespace kalmor {
namespace {

using testing::MarkingTranslator;

// Each message is one translated text around translated parts, and captions
// kept in tables are translated when shown, after the translator is in.
class TranslatedTexts : public ::testing::Test {
protected:
    // The C locale fixes how numbers appear in the messages, such as -1000..1000. TearDown
    // restores the system locale for later tests.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    MarkingTranslator translator;
    DesignDocument doc = startupDocument();
};

TEST_F(TranslatedTexts, ControlCaptionsAndRefusals)
{
    EXPECT_EQ(controlCaption(labeledEdit(1)), QStringLiteral("[Отступ сверху]"));

    QString error;
    // Each refusal returns false and writes its message into error. The three cases are a
    // non-number, a fraction in an integer field, and a value outside the field's range.
    EXPECT_FALSE(tryControlText(doc, labeledEdit(1), QStringLiteral("abc"), &error));
    EXPECT_EQ(error, QStringLiteral("[«abc» в поле «[Отступ сверху]» не является числом]"));
    EXPECT_FALSE(tryControlText(doc, labeledEdit(7), QStringLiteral("2,5"), &error));
    EXPECT_EQ(error, QStringLiteral("[«2,5» в поле «[Кол-во рисунков]» не является целым числом]"));
    EXPECT_FALSE(tryControlText(doc, labeledEdit(1), QStringLiteral("5000"), &error));
    EXPECT_EQ(error, QStringLiteral("[«5000» в поле «[Отступ сверху]» вне пределов [-1000..1000 мм]]"));
}

TEST_F(TranslatedTexts, RangeMessagesTranslateItemUnitAndFrame)
{
    // The third argument is the ring number, which goes into the item's translated name.
    EXPECT_EQ(outOfRangeMessage(RangedValue::RingCharWidth, 0, 3),
              QStringLiteral("[[ширина символов строки 3]: [0 %] вне пределов [1..10000 %]]"));
    EXPECT_EQ(outOfRangeMessage(RangedValue::SheetWidth, 0),
              QStringLiteral("[[ширина листа]: [0 см] вне пределов [1..1000 см]]"));
    // A count has no unit to translate.
    EXPECT_EQ(outOfRangeMessage(RangedValue::FramePictureCount, 0),
              QStringLiteral("[[число рисунков рамки]: 0 вне пределов 1..10000]"));
}

// Labels follow the shape kind: a regular polygon asks for a radius and a corner count, a polyline
// for X1 and a line number. In the status line, pixel 75 reads as 0 mm and pixel 0 as -20 mm on a
// 40 mm form.
TEST_F(TranslatedTexts, ShapeEditorLabelsAndStatusLine)
{
    SealDesign design = doc.design;
    design.shapeKind = ShapeKind::RegularPolygon;
    ShapeEditorLayout layout = shapeEditorLayout(design);
    EXPECT_EQ(layout.startLabel, QStringLiteral("[Радиус]"));
    EXPECT_EQ(layout.spinLabel, QStringLiteral("[Кол-во углов]"));
    design.shapeKind = ShapeKind::Polyline;
    layout = shapeEditorLayout(design);
    EXPECT_EQ(layout.startLabel, QStringLiteral("[X1]"));
    EXPECT_EQ(layout.spinLabel, QStringLiteral("[Номер линии]"));

    // The translated X part is what is padded to 26 characters.
    EXPECT_EQ(pointerStatusText(75, 0, 40), QStringLiteral("[[Координаты  X = 0 мм, ]  Y = -20 mm]"));
}

TEST_F(TranslatedTexts, RichTextLimits)
{
    const RichTextLimits limits = richTextLimits(TextBlock::CentreText);
    // The counts come from the centre text block's limits and fill the %1 of the translated
    // template.
    EXPECT_EQ(tooManyLinesMessage(limits), QStringLiteral("[больше %1 строк]").arg(limits.lines));
    EXPECT_EQ(lineTooLongMessage(limits, 3),
              QStringLiteral("[строка 3 длиннее %1 символов]").arg(limits.lineChars));
}

} // namespace
} // namespace kalmor
