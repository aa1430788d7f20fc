/*
 * Builds the fixed designs the benchmarks time, each starting from the start-up document and
 * changing only the fields it names. The line helper turns a string into a RichLine whose every
 * character carries the same format, and the design functions stack such lines into the upper,
 * lower and centre text. referenceSealImage renders the reference design once per requested side
 * and keeps each result in a map that lives for the whole run, so later callers reuse it.
 */
#include "reference_design.h"

#include "model/outline_builders.h"
#include "model/seal_design.h"
#include "model/render_state.h"
#include "render/seal_renderer.h"

#include <QString>

#include <map>

namespace kalmor::bench {

namespace {

// Every character gets its own copy of one CharFormat, so a line built here has a single face,
// size and weight from start to end.
RichLine line(const QString& text, const QString& face, int sizePt, bool bold = false)
{
    CharFormat format;
    format.faceName = face;
    format.charset = 204;
    format.sizePt = sizePt;
    format.bold = bold;
    RichLine out;
    // toUcs4 yields whole code points, so a character outside the basic plane becomes one entry
    // rather than two surrogate halves.
    for (char32_t c : text.toUcs4())
        out.push_back({c, format});
    return out;
}

} // namespace

DesignDocument referenceDesign(bool hexagonSplit)
{
    DesignDocument doc = startupDocument();
    SealDesign& d = doc.design;
    // The hexagon takes the start-up radius, so it covers the same size as the circle and only the
    // outline and the splitting by sides differ.
    if (hexagonSplit) {
        d.shapeKind = ShapeKind::RegularPolygon;
        d.cornerCount = 6;
        buildRegularPolygon(d, 6, d.radiusMm, kTypedRadiusShift);
        d.splitBySides = true;
    }

    const QString times = QStringLiteral("Times New Roman");
    const QString arial = QStringLiteral("Arial");
    doc.upperLines = RichText({
        line(QStringLiteral("ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ"), times, 12),
        line(QStringLiteral("«КАЛМОР-СЕРВИС»"), arial, 14, true),
        line(QStringLiteral("ОГРН 1027700132195 * ИНН 7701234567"), times, 10),
    });
    doc.lowerLines = RichText({
        line(QStringLiteral("г. Москва"), times, 12),
        line(QStringLiteral("* для документов *"), arial, 10),
    });

    // Three centre lines over the start-up centre picture (the emblem, enabled).
    doc.centreText = RichText({
        line(QStringLiteral("ДЛЯ"), arial, 8, true),
        line(QStringLiteral("ДОКУМЕНТОВ"), times, 7),
        line(QStringLiteral("№ 1"), times, 7),
    });

    // Style 2 is drawn inverted with 0.3 indents above and below, and style 3 gets an underline of
    // 30 pictures, 1.2 wide, that is drawn under the pictures too.
    TextLineStyle& inverted = d.lineStyles[2];
    inverted.inverted = 1;
    inverted.topIndent = 0.3;
    inverted.bottomIndent = 0.3;
    TextLineStyle& underlined = d.lineStyles[3];
    underlined.underline.width = 1.2;
    underlined.underline.count = 30;
    underlined.underlineOfPictures = 1;
    return doc;
}

DesignDocument roundSeal()
{
    DesignDocument doc = startupDocument();
    SealDesign& d = doc.design;
    d.inkColor = rgb(0, 40, 170);
    d.frameLine1Width = 1.2;
    d.frameGap = 0;
    d.frameLine2Width = 0;
    d.outlineLineWidth = 0.5;
    const QString arial = QStringLiteral("Arial");
    doc.upperLines = RichText({line(QStringLiteral("ООО «ВЕКТОР» г. ТВЕРЬ"), arial, 22, true)});
    doc.lowerLines = RichText({line(QStringLiteral("1026900512345"), arial, 22)});
    return doc;
}

DesignDocument hexagonWithFrameOfPictures()
{
    // Starts from the split hexagon, so the text and styles match the reference design exactly and
    // only the frame of pictures is added.
    DesignDocument doc = referenceDesign(true);
    doc.design.frameOfPictures = true;
    return doc;
}

DesignDocument squareWithFrameOfPictures()
{
    DesignDocument doc = startupDocument();
    SealDesign& d = doc.design;
    d.shapeKind = ShapeKind::Rectangle;
    // The outline is built as a 17 by 17 rectangle and both radii are set to 17 as well.
    buildRectangle(d, 17, 17);
    d.radiusXMm = d.radiusYMm = 17;
    d.splitBySides = true;
    d.frameOfPictures = true;
    d.centrePictureEnabled[1] = 0;
    const QString times = QStringLiteral("Times New Roman");
    doc.upperLines = RichText({line(QStringLiteral("ДЛЯ ПАКЕТОВ * ДЛЯ ПАКЕТОВ"), times, 12)});
    doc.centreText = RichText({line(QStringLiteral("ОТК"), times, 14, true)});
    return doc;
}

DesignDocument tintedCentrePictures()
{
    DesignDocument doc = startupDocument();
    SealDesign& d = doc.design;
    // Both pictures are switched on with automatic sizing off, so the percentages set below take
    // effect.
    for (int n : {1, 2}) {
        d.centrePictureEnabled[std::size_t(n)] = 1;
        d.centrePictureAutoSize[std::size_t(n)] = 0;
    }
    // Each picture's settings sit at its number plus a field offset: picture 1 is tinted red at 60
    // by 45 percent, picture 2 is 30 by 30 percent and shifted by 4.5 and -3.
    d.centrePictureInts[std::size_t(1 + kCentreColour)] = int(rgb(200, 0, 0));
    d.centrePictureInts[std::size_t(1 + kCentreWidthPct)] = 60;
    d.centrePictureInts[std::size_t(1 + kCentreHeightPct)] = 45;
    d.centrePictureInts[std::size_t(2 + kCentreWidthPct)] = 30;
    d.centrePictureInts[std::size_t(2 + kCentreHeightPct)] = 30;
    d.centrePictureOffset[std::size_t(2 + kCentreOffsetX)] = 4.5;
    d.centrePictureOffset[std::size_t(2 + kCentreOffsetY)] = -3;
    doc.upperLines = RichText({line(QStringLiteral("ЦВЕТНЫЕ РИСУНКИ"), QStringLiteral("Arial"), 14)});
    return doc;
}

const Bitmap* referenceSealImage(int side)
{
    static std::map<int, Bitmap> seals;
    auto found = seals.find(side);
    // A failed render is stored as a null Bitmap, so that side is not tried again and every later
    // call for it returns null.
    if (found == seals.end()) {
        DesignDocument document = referenceDesign();
        Bitmap image(side, side, PixelDepth::Rgb565);
        RenderState state;
        if (preview(document, state, image, true) != RenderOutcome::Drawn)
            image = Bitmap();
        found = seals.emplace(side, std::move(image)).first;
    }
    // The pointer stays valid for the whole run, because inserting into a std::map never moves the
    // elements already in it.
    return found->second.isNull() ? nullptr : &found->second;
}

} // namespace kalmor::bench
