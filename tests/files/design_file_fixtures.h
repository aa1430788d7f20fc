#pragma once

// Documents and byte helpers shared by the design file tests.

#include "files/design_file.h"
#include "files/design_file_layout.h"
#include "model/control_rules.h"
#include "model/number_text.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>

namespace kalmor::testing {

// Offset of the fixed tail: the file ends with it.
inline qsizetype tailOf(const QByteArray& file)
{
    return file.size() - k80::kTailBytes;
}

inline std::int32_t int32At(const QByteArray& bytes, qsizetype at)
{
    std::uint32_t u = 0;
    for (int i = 3; i >= 0; --i)
        u = (u << 8) | std::uint8_t(bytes[at + i]);
    return std::int32_t(u);
}

inline void putInt32(QByteArray& bytes, qsizetype at, std::int32_t v)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char(std::uint32_t(v) >> (8 * i));
}

inline double doubleAt(const QByteArray& bytes, qsizetype at)
{
    double v;
    std::memcpy(&v, bytes.constData() + at, 8);  // the tests run little-endian only
    return v;
}

inline RichLine richLine(const QString& text, const CharFormat& format)
{
    RichLine line;
    for (char32_t c : text.toUcs4())
        line.push_back({c, format});
    return line;
}

inline Bitmap maskPicture(int width, int height, int seed)
{
    Bitmap b(width, height, PixelDepth::Mono1);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if ((x * 7 + y * 3 + seed) % 5 == 0)
                b.setPixel(x, y, 0);
    return b;
}

// A design with non-default values everywhere, consistent with what its
// panels show, so that writing, reading and writing again gives the same
// bytes.
inline DesignDocument richDocument()
{
    DesignDocument doc = startupDocument();
    SealDesign& d = doc.design;
    PanelControls& c = doc.controls;

    // A polyline being drawn: three segments, the last still open.
    d.shapeKind = ShapeKind::Polyline;
    d.shapePlaced = false;
    d.polylineOpenSegment = true;
    d.segmentCount = 3;
    d.segments[0] = {-1, -2, -3, -4};  // scratch elements travel too
    d.segments[1] = {-10, -5, 10, -5};
    d.segments[2] = {10, -5, 0, 12.25};
    d.segments[3] = {0, 12.25, -10, -5};
    d.segments[4] = {0.5, 0.25, 0.125, 7};
    d.cornerCount = 2;
    c.spinEdit2 = 2;
    c.speedButtonsDown[7] = false;
    c.speedButtonsDown[4] = true;
    d.editorPointerX = 140;
    d.editorPointerY = 3;
    d.radiusMm = 10;
    d.radiusXMm = 10;
    d.radiusYMm = 5;
    d.formSizeMm = 60;
    c.spinEdit1 = 60;

    // Rich texts in several fonts, sizes, charsets and colours.
    const CharFormat times {QStringLiteral("Times New Roman"), 204, 14, true, false, false, false, rgb(200, 0, 0)};
    const CharFormat arial {QStringLiteral("Arial"), 204, 20, false, true, true, false, 0};
    const CharFormat greek {QStringLiteral("Arial"), 161, 11, false, false, false, true, rgb(0, 0, 255)};
    RichLine mixed = richLine(QStringLiteral("ООО «Ромашка» "), times);
    for (const RichChar& ch : richLine(QStringLiteral("г. Москва"), arial))
        mixed.push_back(ch);
    // Typing formats of their own, one at a half point; the centre keeps the start one.
    CharFormat halfPoint = times;
    halfPoint.setHalfPoints(25);
    doc.upperLines = RichText({mixed, richLine(QStringLiteral("ИНН 7701234567"), arial)}, arial);
    doc.lowerLines = RichText({richLine(QStringLiteral("Для документов"), times), RichLine {},
                               richLine(QStringLiteral("αβγ"), greek)},
                              halfPoint);
    doc.centreText = RichText({richLine(QStringLiteral("Печать"), arial)}, doc.centreText.typingFormat());

    // Pictures of their own in a few slots, one of them in colour.
    d.pictures.centrePicture(2) = maskPicture(40, 30, 1);
    d.pictures.underlinePicture(7) = maskPicture(21, 9, 2);
    Bitmap colour(8, 5, PixelDepth::Rgb32);
    colour.fill(rgb(10, 200, 30));
    d.pictures.underlinePicture(9) = colour;

    // Every ring different; ring 12 holds a flag byte of 2 and reserved bytes.
    for (int r = 1; r <= kRingCount; ++r) {
        TextLineStyle& s = d.lineStyles[std::size_t(r)];
        s.starKind = std::uint8_t(1 + r % 17);
        s.underline = {0.05 * r, 10 + r, std::uint8_t(r % 2), std::uint8_t((r + 1) % 2), {}};
        s.charWidthPct = 50 + r;
        s.charHeightPct = 150 - r;
        s.placement = r % 3;
        s.topIndent = 0.1 * r;
        s.bottomIndent = -0.01 * r;
        s.underlineOfPictures = std::uint8_t(r % 3 == 0);
        s.inverted = std::uint8_t(r % 4 == 0);
        s.offsetPct = r - 25;
        s.underlineColor = rgb(r, 2 * r, 3 * r);
    }
    TextLineStyle& odd = d.lineStyles[12];
    odd.inverted = 2;
    odd.reserved1[3] = 0x5A;
    odd.reserved2[0] = 0xFF;
    odd.reserved4[3] = 7;
    odd.underline.reserved[1] = 9;
    d.currentLine = 3;
    c.upDowns[21] = 48;

    // Centre pictures 2 shown, 4 with a flag byte of 2.
    d.currentCentrePicture = 2;
    c.upDowns[32] = 4;
    for (int n = 1; n <= kCentrePictureCount; ++n) {
        d.centrePictureEnabled[std::size_t(n)] = std::uint8_t(n % 2);
        d.centrePictureAutoSize[std::size_t(n)] = std::uint8_t(n != 3);
        d.centrePictureOffset[std::size_t(n)] = 0.5 * n;
        d.centrePictureOffset[std::size_t(n + 5)] = -0.25 * n;
        d.centrePictureInts[std::size_t(n)] = 0x010101 * n;                   // at open
        d.centrePictureInts[std::size_t(n + kCentreColour)] = 0x100000 * n;  // colour
        d.centrePictureInts[std::size_t(n + kCentreWidthPct)] = 80 + n;
        d.centrePictureInts[std::size_t(n + kCentreHeightPct)] = 70 - n;
    }
    d.centrePictureEnabled[4] = 2;

    // Other state.
    d.inkColor = rgb(0, 0, 128);
    d.frameColor = rgb(1, 2, 3);
    d.centreCharWidthPct = 95;
    d.centreCharHeightPct = 105;
    d.activeTextEditor = 2;
    d.minimalIndent = true;
    d.autoDistribute = false;
    d.splitBySides = true;
    d.correctionBlur = false;
    d.printPosXcm = 3.25;
    d.printPosYcm = 4.5;
    d.sheetWidthCm = 14.8;
    d.sheetHeightCm = 21;
    d.centreCharSpacing = 0.15;
    d.centreLineSpacing = 0.35;
    d.outlineLineWidth = 0.45;
    d.innerRadiusMm = 17.125;
    d.centreMmPerPoint = 0.4;
    d.mmPerPoint = 0.3;
    d.charSpacing = 0.5;
    d.lastStepValue = -0.7;
    d.frameLine1Width = 0.6;
    d.frameLine2Width = 0.1;
    d.frameGap = 0.9;
    d.framePictureBand = {2.5, 33, 0, 1, {0, 4}};
    doc.working = {7, true, true, false, 12345, -1, 123.456, 2.25};

    // Controls: texts in their shown form, states of their own.
    auto show = [&c](ControlText id, const QString& text) { c.text(id) = text; };
    show(ControlText::FontName, QStringLiteral("Times New Roman"));
    show(ControlText::FontSize, QStringLiteral("14"));
    show(ControlText::FontSizeCentre, QStringLiteral("20"));
    show(labeledEdit(13), shortestDecimal(d.outlineLineWidth));
    show(labeledEdit(16), shortestDecimal(d.centreCharSpacing));
    show(labeledEdit(17), shortestDecimal(d.centreLineSpacing));
    show(labeledEdit(18), shortestDecimal(d.sheetWidthCm));
    show(labeledEdit(19), shortestDecimal(d.sheetHeightCm));
    show(labeledEdit(20), shortestDecimal(d.printPosXcm));
    show(labeledEdit(21), shortestDecimal(d.printPosYcm));
    show(labeledEdit(9), QStringLiteral("95"));
    show(labeledEdit(10), QStringLiteral("105"));
    show(edit(1), QStringLiteral("0,6"));  // written on a machine with a comma
    show(edit(2), shortestDecimal(d.frameLine2Width));
    show(edit(3), shortestDecimal(d.frameGap));
    show(edit(4), QStringLiteral("2.5"));
    show(edit(5), QStringLiteral("33"));
    show(edit(6), QStringLiteral("10"));
    show(edit(7), QStringLiteral("-5"));
    show(edit(8), QStringLiteral("0"));
    show(edit(9), QStringLiteral("12.25"));
    show(edit(10), shortestDecimal(d.charSpacing));
    show(edit(11), shortestDecimal(d.mmPerPoint));
    show(edit(13), QStringLiteral("1500"));
    show(edit(14), QStringLiteral("-360"));
    show(edit(15), shortestDecimal(d.centreMmPerPoint));
    show(edit(16), shortestDecimal(20 * d.centreMmPerPoint));
    show(edit(17), QStringLiteral("250"));
    show(edit(18), QStringLiteral("7"));
    // Check boxes agree with the fields they drive.
    d.frameOfPictures = true;
    c.checkBoxes = {false, true, false, true, false, false, false, true, false, false,
                    true, true, true, true, false};
    c.boldDown = true;
    c.speedButtonsDown[17] = false;
    c.speedButtonsDown[29] = true;
    c.speedButtonsDown[28] = false;
    c.speedButtonsDown[35] = true;
    for (int p = 1; p <= kColourPanelCount; ++p)
        c.panelCaptionColours[std::size_t(p)] = rgb(p, p, p);
    c.panelColours[1] = kSystemButtonFace;
    c.panelColours[3] = d.frameColor;
    c.trackBars = {0, 200, 0, 0, 128};
    c.upDowns[22] = 1500;
    c.upDowns[39] = -360;
    c.upDowns[40] = 250;
    c.upDowns[41] = 7;
    c.upDowns[2] = -12;  // a step arrow's position means nothing but is kept

    // What the panels show after a refresh.
    showRingStyle(doc, nullptr);
    showCentrePicture(doc, nullptr);
    refreshShapeEditor(doc);
    c.text(edit(12)) = shortestDecimal(14 * d.mmPerPoint);
    return doc;
}

// Reads bytes from a file named name over doc, which must refuse them and
// come back exactly as it was; returns the message.
inline QString refusedFromFile(const QByteArray& bytes, DesignDocument doc, const QString& name)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(name);
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    const QByteArray before = encodeDesign(doc, nullptr);
    QString error;
    EXPECT_FALSE(readDesignFile(path, doc, &error));
    EXPECT_EQ(encodeDesign(doc, nullptr), before);
    EXPECT_FALSE(doc.design.loadingDesign);
    return error;
}

} // namespace kalmor::testing
