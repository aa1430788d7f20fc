/*
 * Checks the panel selectors that move the document's current ring, star kind and centre picture.
 * Each selector is expected to copy the chosen item's values into the shown controls. Every test
 * works on a fresh startup document under the C locale, so numbers read back with a dot.
 */
#include "model/control_rules.h"
#include "model/star_kinds.h"

#include <QLocale>
#include <gtest/gtest.h>

namespace kalmor {
namespace {

class PanelSelectors : public ::testing::Test {
protected:
    // Pins the C locale so numbers show as "-1.5". TearDown puts the system locale back so later
    // tests see it unchanged.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
    DesignDocument doc = startupDocument();
};

TEST_F(PanelSelectors, RingSelectorRunsFromRingOneAtTheTop)
{
    doc.design.lineStyles[2].charWidthPct = 1500;  // as a damaged file may hold
    doc.design.lineStyles[2].topIndent = -1.5;
    // Selector position 49 picks ring 2. Its width of 1500 is expected back as 999 in both the
    // edit and the stored style, while the negative indent shows unchanged.
    ASSERT_TRUE(selectRing(doc, 49, nullptr));
    EXPECT_EQ(doc.design.currentLine, 2);
    EXPECT_EQ(doc.controls.text(labeledEdit(4)), QStringLiteral("999"));
    EXPECT_EQ(doc.design.lineStyles[2].charWidthPct, 999);
    EXPECT_EQ(doc.controls.text(labeledEdit(1)), QStringLiteral("-1.5"));
    ASSERT_TRUE(selectRing(doc, 60, nullptr));  // past the top stays at ring 1
    EXPECT_EQ(doc.design.currentLine, 1);
    // Once the selector runs past ring 1, the up-down is expected to be held at 50.
    EXPECT_EQ(doc.controls.upDowns[21], 50);
}

TEST_F(PanelSelectors, StarKindShowsItsCharacter)
{
    setStarKind(doc, 2);
    EXPECT_EQ(doc.design.lineStyles[1].starKind, 2);
    EXPECT_EQ(doc.controls.text(labeledEdit(8)), starSampleText(2));
    // Kind 40 lies past the kinds shown, and the test expects 17 to be stored.
    setStarKind(doc, 40);
    EXPECT_EQ(doc.design.lineStyles[1].starKind, 17);
}

TEST_F(PanelSelectors, PictureSelectorShowsTheChosenPicture)
{
    doc.design.centrePictureInts[2 + kCentreWidthPct] = 40;
    setCentrePictureColour(doc, rgb(10, 20, 30));  // picture 1
    ASSERT_TRUE(selectCentrePicture(doc, 4, nullptr));
    EXPECT_EQ(doc.design.currentCentrePicture, 2);
    EXPECT_EQ(doc.controls.text(labeledEdit(11)), QStringLiteral("40"));
    EXPECT_FALSE(doc.controls.checkBoxes[12]) << "picture 2 starts disabled";
    EXPECT_EQ(doc.controls.panelColours[5], 0u);
    ASSERT_TRUE(selectCentrePicture(doc, 5, nullptr));
    EXPECT_EQ(doc.controls.panelColours[5], rgb(10, 20, 30));
    // Here each channel of the caption colour is the panel colour's channel taken from 255: 245,
    // 235, 225.
    EXPECT_EQ(doc.controls.panelCaptionColours[5], rgb(245, 235, 225));
}

TEST_F(PanelSelectors, OpenedCentrePictureRemembersItsColour)
{
    setCentrePictureColour(doc, rgb(200, 0, 0));
    Bitmap mask(3, 3, PixelDepth::Mono1);
    setCentrePictureMask(doc, mask);
    EXPECT_EQ(doc.design.centrePictureInts[1 + kCentreOpenColour], std::int32_t(rgb(200, 0, 0)));
    EXPECT_EQ(doc.design.pictures.centrePicture(1).width(), 3);
    setTrackBar(doc, 1, 254);
    EXPECT_EQ(centrePictureThreshold(doc), 1);
}

} // namespace
} // namespace kalmor
