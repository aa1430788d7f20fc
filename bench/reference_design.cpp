#include "reference_design.h"

#include "model/outline_builders.h"
#include "model/render_state.h"
#include "render/seal_renderer.h"

#include <QString>

#include <map>

namespace kalmor::bench {

namespace {

RichLine line(const QString& text, const QString& face, int sizePt, bool bold = false)
{
    CharFormat format;
    format.faceName = face;
    format.charset = 204;
    format.sizePt = sizePt;
    format.bold = bold;
    RichLine out;
    for (char32_t c : text.toUcs4())
        out.push_back({c, format});
    return out;
}

} // namespace

DesignDocument referenceDesign(bool hexagonSplit)
{
    DesignDocument doc = startupDocument();
    SealDesign& d = doc.design;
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

const Bitmap* referenceSealImage(int side)
{
    static std::map<int, Bitmap> seals;
    auto found = seals.find(side);
    if (found == seals.end()) {
        DesignDocument document = referenceDesign();
        Bitmap image(side, side, PixelDepth::Rgb565);
        RenderState state;
        if (preview(document, state, image, true) != RenderOutcome::Drawn)
            image = Bitmap();
        found = seals.emplace(side, std::move(image)).first;
    }
    return found->second.isNull() ? nullptr : &found->second;
}

} // namespace kalmor::bench
