#include "files/glyph_labels.h"

#include "model/design_document.h"
#include "render/line_template.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <cmath>

namespace kalmor {

namespace {

TemplateEditor editorOf(TextLineKind kind)
{
    switch (kind) {
    case TextLineKind::Upper:
        return TemplateEditor::Upper;
    case TextLineKind::Lower:
        return TemplateEditor::Lower;
    case TextLineKind::Centre:
        break;
    }
    return TemplateEditor::Centre;
}

double hundredths(double v)
{
    return std::round(v * 100.0) / 100.0;
}

void addLines(QJsonArray& out, const RichText& text, TemplateEditor editor)
{
    for (int k = 0; k < text.lineCount(); ++k) {
        out.append(QJsonObject {{QStringLiteral("line"), templateLineName({editor, k + 1})},
                                {QStringLiteral("text"), text.lineText(k)}});
    }
}

} // namespace

QByteArray glyphLabelRecord(const QString& imageFile, const DesignDocument& document,
                            const std::vector<DrawnGlyph>& glyphs)
{
    QJsonArray lines;
    addLines(lines, document.upperLines, TemplateEditor::Upper);
    addLines(lines, document.lowerLines, TemplateEditor::Lower);
    addLines(lines, document.centreText, TemplateEditor::Centre);

    QJsonArray drawn;
    for (const DrawnGlyph& glyph : glyphs) {
        QJsonArray corners;
        for (const QPointF& p : glyph.corners)
            corners.append(QJsonArray {hundredths(p.x()), hundredths(p.y())});
        drawn.append(QJsonObject {{QStringLiteral("char"), glyph.text},
                                  {QStringLiteral("line"), templateLineName({editorOf(glyph.kind), glyph.line})},
                                  {QStringLiteral("index"), glyph.index},
                                  {QStringLiteral("corners"), corners}});
    }
    const QJsonObject record {{QStringLiteral("image"), imageFile},
                              {QStringLiteral("lines"), lines},
                              {QStringLiteral("glyphs"), drawn}};
    return QJsonDocument(record).toJson(QJsonDocument::Compact) + '\n';
}

} // namespace kalmor
