/*
 * Builds an SVG document as bytes from a vector page. Each ink shape becomes a filled path, and
 * any cut lines follow as stroked paths, all with path data from appendPath.
 */
#include "files/svg_document.h"

#include "files/vector_path_text.h"

namespace kalmor {

namespace {

QByteArray hexColour(Colour c)
{
    // Red, green and blue pack into one 24-bit number shown in hex, padded to six digits: blue 15
    // alone gives "#00000F".
    return QByteArray("#") + QByteArray::number((redOf(c) << 16) | (greenOf(c) << 8) | blueOf(c), 16)
                                 .rightJustified(6, '0')
                                 .toUpper();
}

QByteArray millimetres(double value)
{
    QByteArray text;
    appendNumber(text, value);
    return text;
}

} // namespace

QByteArray svgDocument(const VectorPage& page, const QString& title)
{
    const QByteArray w = millimetres(page.sizeMm.width()), h = millimetres(page.sizeMm.height());
    QByteArray svg;
    svg += "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n";
    // The same numbers in width, height and viewBox make one user unit one millimetre.
    svg += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + w + "mm\" height=\"" + h +
           "mm\" viewBox=\"0 0 " + w + ' ' + h + "\">\n";
    // Escaped so that a title holding < or & cannot break the markup.
    svg += "<title>" + title.toHtmlEscaped().toUtf8() + "</title>\n";
    svg += "<g id=\"engraving\">\n";
    for (const PageShape& shape : page.ink) {
        svg += "<path fill=\"" + hexColour(shape.colour) + "\" fill-rule=\"";
        svg += shape.path.fillRule() == Qt::OddEvenFill ? "evenodd" : "nonzero";
        svg += "\" d=\"";
        appendPath(svg, shape.path, PathSyntax::Svg);
        svg += "\"/>\n";
    }
    svg += "</g>\n";
    // The cut group is written only when there are cuts, after the engraving, so it lies on top.
    if (!page.cuts.empty()) {
        svg += "<g id=\"cut\" fill=\"none\" stroke=\"" + hexColour(kCutColour) + "\" stroke-width=\"" +
               millimetres(kCutLineWidthMm) + "\">\n";
        for (const QPainterPath& cut : page.cuts) {
            svg += "<path d=\"";
            appendPath(svg, cut, PathSyntax::Svg);
            svg += "\"/>\n";
        }
        svg += "</g>\n";
    }
    svg += "</svg>\n";
    return svg;
}

} // namespace kalmor
