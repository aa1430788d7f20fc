/*
 * Writes numbers and QPainterPath outlines as text for SVG path data or PDF content streams.
 * appendNumber prints fixed-point coordinates with trailing zeros trimmed. appendPath walks the
 * path's elements, putting an SVG letter before the points or a PDF operator after them.
 */
#include "files/vector_path_text.h"

#include <charconv>
#include <cmath>

namespace kalmor {

void appendNumber(QByteArray& out, double value, int decimals)
{
    char text[64];
    const auto [end, error] = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (error != std::errc()) {
        // A value too long for the buffer, such as 1e300 with four decimals, is written as 0.
        out += '0';
        return;
    }
    const char* last = end;
    // Trimming runs only when there is a decimal point: 12.5000 becomes 12.5 and 3.0000 becomes 3,
    // while with no decimals 100 keeps its zeros.
    if (decimals > 0) {
        while (last[-1] == '0')
            --last;
        if (last[-1] == '.')
            --last;
    }
    // -0.00001 prints as -0.0000, is trimmed to -0, and loses its minus here.
    const bool negativeZero = last - text == 2 && text[0] == '-' && text[1] == '0';
    out.append(negativeZero ? text + 1 : text, last - (negativeZero ? text + 1 : text));
}

namespace {

void appendPoint(QByteArray& out, double x, double y)
{
    appendNumber(out, x);
    out += ' ';
    appendNumber(out, y);
}

} // namespace

void appendPath(QByteArray& out, const QPainterPath& path, PathSyntax syntax)
{
    const bool svg = syntax == PathSyntax::Svg;
    const char* const close = svg ? "Z" : "h\n";
    bool open = false;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        switch (e.type) {
        case QPainterPath::MoveToElement:
            // Each new subpath first closes the one before, and the last is closed after the loop,
            // so every subpath comes out closed.
            if (open)
                out += close;
            out += svg ? "M" : "";
            appendPoint(out, e.x, e.y);
            out += svg ? "" : " m\n";
            open = true;
            break;
        case QPainterPath::LineToElement:
            out += svg ? "L" : "";
            appendPoint(out, e.x, e.y);
            out += svg ? "" : " l\n";
            break;
        case QPainterPath::CurveToElement: {
            // The curve element carries the first control point; the two data elements after it
            // hold the second control point and the end point.
            const QPainterPath::Element c2 = path.elementAt(i + 1), to = path.elementAt(i + 2);
            out += svg ? "C" : "";
            appendPoint(out, e.x, e.y);
            out += ' ';
            appendPoint(out, c2.x, c2.y);
            out += ' ';
            appendPoint(out, to.x, to.y);
            out += svg ? "" : " c\n";
            i += 2;
            break;
        }
        case QPainterPath::CurveToDataElement:
            break;  // taken with its curve
        }
    }
    if (open)
        out += close;
}

} // namespace kalmor
