#include "design_file_fixtures.h"

#include "files/design_file_name.h"

#include <gtest/gtest.h>

namespace kalmor {
namespace {

using namespace kalmor::testing;

class DesignFileLayout : public ::testing::Test {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    DesignDocument read(const QByteArray& bytes)
    {
        QString error;
        auto doc = decodeDesign(bytes, startupDocument(), &error);
        EXPECT_TRUE(doc) << error.toStdString();
        return doc ? *doc : startupDocument();
    }
};

// Up-down n's item: UpDown2..9, UpDown9 again, then UpDown10..41.
qsizetype upDownOffset(int n)
{
    return k80::kUpDowns + 4 * (n <= 9 ? n - 2 : n - 1);
}

TEST_F(DesignFileLayout, HeadItemsFollowEachOtherAndTheTailEndsTheFile)
{
    const QByteArray bytes = encodeDesign(startupDocument(), nullptr);
    EXPECT_EQ(int32At(bytes, 0), 0);  // no segments, but 5 records
    qsizetype at = 4 + 5 * 32;
    for (int b = 0; b < k80::kPictureBlockCount + k80::kRichTextBlockCount; ++b) {
        const std::int32_t length = int32At(bytes, at);
        ASSERT_GT(length, 0);
        if (b < k80::kPictureBlockCount)
            EXPECT_EQ(bytes.mid(at + 4, 2), "BM");
        else
            EXPECT_EQ(bytes.mid(at + 4, 5), "{\\rtf");
        at += 4 + length;
    }
    // The first text is "Снизу" in Windows-1251, the last "3".
    EXPECT_EQ(std::uint8_t(bytes[at]), 5);
    EXPECT_EQ(bytes.mid(at + 1, 5), QByteArray("\xD1\xED\xE8\xE7\xF3"));
    const qsizetype t = tailOf(bytes);
    EXPECT_EQ(bytes.mid(t - 2, 2), QByteArray("\x01" "3"));
}

// The three empty editors of a new design are stored as the older program
// stores them: no text, but the closing mark in Arial 15 with the Cyrillic
// charset, what the font boxes show and typing uses. (They were once written
// in the reader's defaults, 12 points and the "Default" charset.)
TEST_F(DesignFileLayout, EmptyEditorsOfANewDesignStoreArial15Cyrillic)
{
    const QByteArray bytes = encodeDesign(startupDocument(), nullptr);
    const QByteArray emptyEditor =
        "{\\rtf1\\ansi\\ansicpg1251\\deff0\\deflang1049{\\fonttbl{\\f0\\fnil\\fcharset204 Arial;}}\r\n"
        "\\viewkind4\\uc1\\pard\\f0\\fs30\\par\r\n"
        "}\r\n";
    qsizetype at = 4 + 5 * 32;
    for (int b = 0; b < k80::kPictureBlockCount; ++b)
        at += 4 + int32At(bytes, at);
    for (int i = 0; i < k80::kRichTextBlockCount; ++i) {
        SCOPED_TRACE(i);
        const std::int32_t length = int32At(bytes, at);
        EXPECT_EQ(bytes.mid(at + 4, length).toStdString(), emptyEditor.toStdString());
        at += 4 + length;
    }
    const DesignDocument back = read(bytes);
    EXPECT_EQ(back.centreText.typingFormat().sizePt, 15);
    EXPECT_EQ(back.centreText.typingFormat().charset, 204);
}

TEST_F(DesignFileLayout, TailItemsSitAtTheirOffsets)
{
    DesignDocument doc = richDocument();
    const QByteArray bytes = encodeDesign(doc, nullptr);
    const qsizetype t = tailOf(bytes);
    const SealDesign& d = doc.design;

    EXPECT_EQ(bytes[t + 0], 1);                                 // CheckBox1
    EXPECT_EQ(bytes[t + k80::kBoldButton], 1);
    EXPECT_EQ(bytes[t + k80::kSpeedButtons + 3], 1);            // SpeedButton4
    EXPECT_EQ(int32At(bytes, t + 51), 60);                      // SpinEdit1
    EXPECT_EQ(int32At(bytes, t + 55), 2);                       // spinedit2
    EXPECT_EQ(std::uint32_t(int32At(bytes, t + 59)), kSystemButtonFace);  // Panel1 kept
    EXPECT_EQ(int32At(bytes, t + k80::kTrackBars + 12), 128);   // TrackBar4
    EXPECT_EQ(int32At(bytes, t + 131), -12);                    // UpDown2
    EXPECT_EQ(int32At(bytes, t + 283), -360);                   // UpDown39, sign-extended
    EXPECT_EQ(int32At(bytes, t + 291), 7);                      // UpDown41, last
    // Ring 12 with its odd bytes, copied at its place.
    const qsizetype ring12 = t + 295 + 72 * 11;
    EXPECT_EQ(std::uint8_t(bytes[ring12 + 0]), d.lineStyles[12].starKind);
    EXPECT_EQ(std::uint8_t(bytes[ring12 + 4]), 0x5A);
    EXPECT_EQ(int32At(bytes, ring12 + 24), 62);                 // charWidthPct
    EXPECT_EQ(doubleAt(bytes, ring12 + 40), d.lineStyles[12].topIndent);
    EXPECT_EQ(bytes[ring12 + 57], 2);                           // inverted as stored
    EXPECT_EQ(int32At(bytes, ring12 + 60), -13);                // offsetPct

    EXPECT_EQ(int32At(bytes, t + 3895), 7);                     // currentRing
    EXPECT_EQ(int32At(bytes, t + 3899), 3);                     // currentLine
    EXPECT_EQ(int32At(bytes, t + 3903), 1);                     // Polyline
    EXPECT_EQ(int32At(bytes, t + 3923), 12345);                 // reserved, as read
    EXPECT_EQ(int32At(bytes, t + 3951), 60);                    // formSizeMm
    EXPECT_EQ(int32At(bytes, t + 3955), 2);                     // currentCentrePicture
    EXPECT_EQ(bytes[t + 3970], 1);                              // minimalIndent
    EXPECT_EQ(bytes[t + 3975], 0);                              // shapePlaced
    EXPECT_EQ(doubleAt(bytes, t + 3994), 14.8);                 // sheetWidthCm
    EXPECT_EQ(doubleAt(bytes, t + 4074), 2.25);                 // reserved double
    EXPECT_EQ(doubleAt(bytes, t + 4114), 10.0);                 // radiusMm
    EXPECT_EQ(doubleAt(bytes, t + 4130), 5.0);                  // radiusYMm
    EXPECT_EQ(doubleAt(bytes, t + 4178 + 8), -0.5);             // Y offset of picture 2
    // Picture colours come before the colours at open.
    EXPECT_EQ(int32At(bytes, t + 4218 + 4), 0x200000);
    EXPECT_EQ(int32At(bytes, t + 4238 + 4), 0x020202);
    EXPECT_EQ(int32At(bytes, t + 4258), 81);                    // width % of picture 1
    EXPECT_EQ(int32At(bytes, t + 4278), 69);                    // height % of picture 1
    EXPECT_EQ(bytes[t + 4298 + 3], 2);                          // picture 4 enabled, as stored
    EXPECT_EQ(bytes[t + 4303 + 2], 0);                          // picture 3 auto size
    EXPECT_EQ(doubleAt(bytes, t + 4308), 2.5);
    EXPECT_EQ(int32At(bytes, t + 4316), 33);
    EXPECT_EQ(bytes.mid(t + 4320, 4), QByteArray("\x00\x01\x00\x04", 4));
}

TEST_F(DesignFileLayout, CentreColoursAreReadByOffsetNotByIndex)
{
    QByteArray bytes = encodeDesign(startupDocument(), nullptr);
    const qsizetype t = tailOf(bytes);
    putInt32(bytes, t + 4218, 0x0000FF);  // colour of picture 1
    putInt32(bytes, t + 4238, 0x00FF00);  // its colour when opened
    const DesignDocument doc = read(bytes);
    EXPECT_EQ(doc.design.centrePictureInts[1 + kCentreColour], 0x0000FF);
    EXPECT_EQ(doc.design.centrePictureInts[1 + kCentreOpenColour], 0x00FF00);
    EXPECT_EQ(doc.controls.panelColours[5], 0x0000FFu);  // the centre tab shows picture 1
}

TEST_F(DesignFileLayout, OnlyAFlagByteOfOneIsTrue)
{
    QByteArray bytes = encodeDesign(startupDocument(), nullptr);
    const qsizetype t = tailOf(bytes);
    bytes[t + 10] = 2;     // CheckBox11
    bytes[t + 14] = 1;     // BoldButton
    bytes[t + 15] = 2;     // ItalicButton
    bytes[t + 3975] = 2;   // shapePlaced
    bytes[t + 3976] = 1;   // splitBySides
    bytes[t + 4298 + 2] = 2;  // picture 3 enabled: a raw byte, kept
    DesignDocument doc = read(bytes);
    EXPECT_FALSE(doc.controls.checkBoxes[11]);
    EXPECT_TRUE(doc.controls.boldDown);
    EXPECT_FALSE(doc.controls.italicDown);
    EXPECT_FALSE(doc.design.shapePlaced);
    EXPECT_TRUE(doc.design.splitBySides);
    EXPECT_EQ(doc.design.centrePictureEnabled[3], 2);
    EXPECT_EQ(encodeDesign(doc, nullptr)[t + 4298 + 2], 2);
}

TEST_F(DesignFileLayout, UpDownsTakeTheLow16BitsAndTheSecondUpDown9Wins)
{
    QByteArray bytes = encodeDesign(startupDocument(), nullptr);
    const qsizetype t = tailOf(bytes);
    putInt32(bytes, t + 159, 7);
    putInt32(bytes, t + 163, 9);
    putInt32(bytes, t + upDownOffset(39), -360);
    putInt32(bytes, t + upDownOffset(3), 0x00010005);  // high bits dropped
    const DesignDocument doc = read(bytes);
    EXPECT_EQ(doc.controls.upDowns[9], 9);
    EXPECT_EQ(doc.controls.upDowns[39], -360);
    EXPECT_EQ(doc.controls.upDowns[3], 5);
    const QByteArray again = encodeDesign(doc, nullptr);
    EXPECT_EQ(int32At(again, t + 159), 9);
    EXPECT_EQ(int32At(again, t + 163), 9);
    EXPECT_EQ(int32At(again, t + upDownOffset(39)), -360);
}

TEST_F(DesignFileLayout, ReadingNormalisesWhatThePanelsShow)
{
    DesignDocument rich = richDocument();
    rich.design.polylineRubberBand = true;
    QByteArray bytes = encodeDesign(rich, nullptr);
    const qsizetype t = tailOf(bytes);
    const qsizetype ring3 = t + 295 + 72 * 2;  // ring currentLine
    const qsizetype ring5 = t + 295 + 72 * 4;
    putInt32(bytes, ring3 + 24, 1500);
    putInt32(bytes, ring5 + 24, 1500);
    const DesignDocument doc = read(bytes);
    EXPECT_EQ(doc.design.lineStyles[3].charWidthPct, 999);
    EXPECT_EQ(doc.controls.text(labeledEdit(4)), "999");
    EXPECT_EQ(doc.design.lineStyles[5].charWidthPct, 1500);  // not shown, not touched
    EXPECT_FALSE(doc.design.polylineRubberBand);
    // The rubber band's end was at the stored pointer (140, 3) at 60 mm.
    EXPECT_EQ(doc.design.segments[3].x2, 65 * 60 / 150.0);
    EXPECT_EQ(doc.design.segments[3].y2, -72 * 60 / 150.0);
}

TEST_F(DesignFileLayout, LongTextsKeepTheLowByteOfTheirLength)
{
    DesignDocument doc = startupDocument();
    doc.controls.text(ControlText::FontName) = QString(300, u'Ж');
    const QByteArray bytes = encodeDesign(doc, nullptr);
    const DesignDocument back = read(bytes);
    EXPECT_EQ(back.controls.text(ControlText::FontName), QString(300 - 256, u'Ж'));
    EXPECT_EQ(bytes.size(), encodeDesign(startupDocument(), nullptr).size() + 44 - 5);
}

TEST(DesignFileName, K80IsAppendedUnlessTheNameHoldsIt)
{
    const std::pair<const char*, const char*> cases[] = {
        {"seal", "seal.k80"},
        {"seal.k80", "seal.k80"},
        {"seal.K80", "seal.K80.k80"},
        {"seal.k80.bak", "seal.k80.bak"},
        {"/home/u/печать", "/home/u/печать.k80"},
        {"", ".k80"},
    };
    for (const auto& [name, expected] : cases)
        EXPECT_EQ(withDesignExtension(QString::fromUtf8(name)), QString::fromUtf8(expected)) << name;
}

} // namespace
} // namespace kalmor
