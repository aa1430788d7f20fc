#include "files/glyph_labels.h"

#include "model/design_document.h"
#include "render/centre_text.h"
#include "render/font_matching.h"
#include "render/line_template.h"
#include "render/ring_glyphs.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace kalmor {

namespace {

double hundredths(double v)
{
    return std::round(v * 100.0) / 100.0;
}

// Line k (from 1) of an editor as the renderer makes it into cells, each
// read back as the text its face draws, which is what a drawn glyph tells.
QString drawnText(const SealDesign& design, const RichText& text, TemplateEditor editor, int k)
{
    const RichLine& line = text.line(k - 1);
    if (line.empty())
        return {};  // drawn as a placeholder of no height, which is no glyph
    std::vector<GlyphCell> cells;
    if (editor == TemplateEditor::Centre)
        cells = centreLine(design, line, k).cells;
    else if (k <= kRingCount)
        cells = ringGlyphs(line, design.mmPerPoint, design.lineStyles[std::size_t(k)].starKind);
    else
        return text.lineText(k - 1);  // past the last ring: never drawn, left as typed
    QString drawn;
    for (const GlyphCell& cell : cells)
        drawn += matchGlyph(cell.fontName, cell.charset, cell.character, {}).text;
    return drawn;
}

void addLines(QJsonArray& out, const SealDesign& design, const RichText& text, TemplateEditor editor)
{
    for (int k = 1; k <= text.lineCount(); ++k) {
        out.append(QJsonObject {{QStringLiteral("line"), templateLineName({editor, k})},
                                {QStringLiteral("text"), drawnText(design, text, editor, k)}});
    }
}

// Whether a convex cell and the image share no area: some axis, of the
// image's two and the normals of the cell's edges, has their shadows at
// most touching. Corners alone cannot tell: a turned cell larger than the
// image can have all four outside and still cover it.
bool outsideImage(const std::array<QPointF, 4>& cell, QSize image)
{
    const std::array<QPointF, 4> box {QPointF(0, 0), QPointF(image.width(), 0),
                                      QPointF(image.width(), image.height()), QPointF(0, image.height())};
    auto separates = [&](QPointF axis) {
        auto shadow = [&](const std::array<QPointF, 4>& quad) {
            auto [lo, hi] = std::minmax({QPointF::dotProduct(quad[0], axis), QPointF::dotProduct(quad[1], axis),
                                         QPointF::dotProduct(quad[2], axis), QPointF::dotProduct(quad[3], axis)});
            return std::pair {lo, hi};
        };
        const auto [cellLo, cellHi] = shadow(cell);
        const auto [boxLo, boxHi] = shadow(box);
        return cellHi <= boxLo || boxHi <= cellLo;
    };
    if (separates(QPointF(1, 0)) || separates(QPointF(0, 1)))
        return true;
    for (int i = 0; i < 4; ++i) {
        const QPointF edge = cell[std::size_t((i + 1) % 4)] - cell[std::size_t(i)];
        if (!edge.isNull() && separates(QPointF(-edge.y(), edge.x())))
            return true;
    }
    return false;
}

} // namespace

QString glyphLineName(const DrawnGlyph& glyph)
{
    TemplateEditor editor = TemplateEditor::Centre;
    if (glyph.kind == TextLineKind::Upper)
        editor = TemplateEditor::Upper;
    else if (glyph.kind == TextLineKind::Lower)
        editor = TemplateEditor::Lower;
    return templateLineName({editor, glyph.line});
}

QByteArray glyphLabelRecord(const QString& imageFile, QSize imageSize, const DesignDocument& document,
                            const std::vector<DrawnGlyph>& glyphs)
{
    QJsonArray lines;
    addLines(lines, document.design, document.upperLines, TemplateEditor::Upper);
    addLines(lines, document.design, document.lowerLines, TemplateEditor::Lower);
    addLines(lines, document.design, document.centreText, TemplateEditor::Centre);

    QJsonArray drawn;
    for (const DrawnGlyph& glyph : glyphs) {
        QJsonArray corners;
        for (const QPointF& p : glyph.corners)
            corners.append(QJsonArray {hundredths(p.x()), hundredths(p.y())});
        QJsonObject entry {{QStringLiteral("char"), glyph.text},
                           {QStringLiteral("line"), glyphLineName(glyph)},
                           {QStringLiteral("index"), glyph.index},
                           {QStringLiteral("corners"), corners}};
        if (outsideImage(glyph.corners, imageSize))
            entry.insert(QStringLiteral("visible"), false);
        drawn.append(entry);
    }
    const QJsonObject record {{QStringLiteral("image"), imageFile},
                              {QStringLiteral("lines"), lines},
                              {QStringLiteral("glyphs"), drawn}};
    return QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace kalmor
