/*
 * Records in a bit grid which 8-pixel tiles a path fills at their centres and which tiles its
 * outline passes. A second grid adds the eight neighbours of each of those tiles. Both grids keep
 * only the rows and 64-tile words shared by the target and the path's box widened a tile each way.
 * meets() ANDs one footprint's neighbour grid with the other's tiles over their shared rows and
 * words. add() widens the bounds when needed and ORs both grids in.
 */
#include "render/vector_footprint.h"

#include <QImage>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace kalmor {

namespace {

// The side of a tile in target pixels.
constexpr double kTile = 8;
constexpr int kWordTiles = 64;

int tileOf(double v)
{
    // Floors to a tile, so -0.5 gives tile -1 and 15.9 gives tile 1. The clamp keeps huge or
    // infinite coordinates within int.
    return int(std::floor(std::clamp(v / kTile, -1e6, 1e6)));
}

// The word holding tile x; tiles from -64 on have words from 0 on.
int wordOf(int x)
{
    // Tiles are clipped to start at -1, so x + 64 is positive and the division floors. Tile -1 is
    // bit 63 of word 0, and tiles 0..63 are word 1.
    return (x + kWordTiles) / kWordTiles;
}

} // namespace

Footprint::Footprint(const QPainterPath& path, QSize size)
{
    if (path.isEmpty())
        return;
    // Tiles off the target stand for nothing seen; one more each way keeps
    // the neighbours of its edge.
    const QRect target(-1, -1, int(size.width() / kTile) + 3, int(size.height() / kTile) + 3);
    const QRectF reach = path.boundingRect();
    // The target runs from tile -1 to size/8 + 1. For a 100-pixel side, 100 / 8 truncates to 12,
    // giving 15 tiles from -1 to 13: tiles 0..12 hold pixels, plus one more each way.
    const QRect tiles = QRect(QPoint(tileOf(reach.left()) - 1, tileOf(reach.top()) - 1),
                              QPoint(tileOf(reach.right()) + 1, tileOf(reach.bottom()) + 1))
                            .intersected(target);
    // A path off the target leaves no rows, so meets() finds nothing and add() takes the other
    // footprint whole.
    if (tiles.isEmpty())
        return;
    m_top = tiles.top();
    m_rows = tiles.height();
    m_firstWord = wordOf(tiles.left());
    m_words = wordOf(tiles.right()) - m_firstWord + 1;
    m_bits.assign(size_t(m_rows) * size_t(m_words), 0);

    // The inside, where it covers tile centres.
    const int left = (m_firstWord - 1) * kWordTiles;
    // One image pixel per tile, starting at tile left, the first tile of the first word. Without
    // antialiasing, a pixel is filled when the path covers its centre.
    QImage inside(m_words * kWordTiles, m_rows, QImage::Format_Grayscale8);
    inside.fill(0);
    QPainter painter(&inside);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::white);
    painter.translate(-left, -m_top);
    painter.scale(1 / kTile, 1 / kTile);
    painter.drawPath(path);
    painter.end();
    for (int y = 0; y < m_rows; ++y) {
        const uchar* covered = inside.constScanLine(y);
        Word* words = row(m_bits, m_top + y);
        for (int w = 0; w < m_words; ++w, covered += kWordTiles) {
            Word word = 0;
            for (int x = 0; x < kWordTiles; ++x)
                word |= Word(covered[x] != 0) << x;
            words[w] = word;
        }
    }
    // The outline, walked in steps of half a tile, so that thin shapes
    // that cover no tile centre count too; edges wholly off the footprint
    // are left out.
    const QRectF area(left * kTile, m_top * kTile, m_words * kWordTiles * kTile, m_rows * kTile);
    for (const QPolygonF& outline : path.toSubpathPolygons()) {
        for (qsizetype i = 0; i + 1 < outline.size(); ++i) {
            const QPointF a = outline[i], b = outline[i + 1];
            if (!QRectF(a, b).normalized().adjusted(-1, -1, 1, 1).intersects(area))
                continue;
            const double length = std::hypot(b.x() - a.x(), b.y() - a.y());
            // Points come at most 4 pixels apart, half a tile. A 20-pixel edge gives 5 steps and 6
            // points, and a zero-length edge gives only its start.
            const int steps = int(std::min(std::ceil(2 * length / kTile), 1e6));
            for (int s = 0; s <= steps; ++s) {
                const QPointF p = steps == 0 ? a : a + (b - a) * (double(s) / steps);
                set(tileOf(p.x()), tileOf(p.y()));
            }
        }
    }
    spread();
}

void Footprint::set(int x, int y)
{
    const int word = wordOf(x) - m_firstWord;
    if (y < m_top || y >= m_top + m_rows || word < 0 || word >= m_words)
        return;
    row(m_bits, y)[word] |= Word(1) << ((x + kWordTiles) % kWordTiles);
}

// The neighbours: each row spread a tile left and right, then each row
// joined with the rows above and below.
void Footprint::spread()
{
    m_near.assign(m_bits.size(), 0);
    for (int y = m_top; y < m_top + m_rows; ++y) {
        const Word* bits = row(m_bits, y);
        Word* near = row(m_near, y);
        for (int w = 0; w < m_words; ++w) {
            // Shifting left moves each tile onto its right neighbour. The top bit of the word
            // before and the bottom bit of the word after carry neighbours across word ends.
            const Word before = w > 0 ? bits[w - 1] >> (kWordTiles - 1) : 0;
            const Word after = w + 1 < m_words ? bits[w + 1] << (kWordTiles - 1) : 0;
            near[w] = bits[w] | (bits[w] << 1) | before | (bits[w] >> 1) | after;
        }
    }
    std::vector<Word> above(size_t(m_words), 0);
    for (int y = m_top; y < m_top + m_rows; ++y) {
        Word* near = row(m_near, y);
        const Word* below = y + 1 < m_top + m_rows ? near + m_words : nullptr;
        for (int w = 0; w < m_words; ++w) {
            // Each row's own horizontal spread is saved before it is widened. The next row then
            // takes in only this row and not the one above it, which keeps the spread to 3 × 3
            // tiles.
            const Word self = near[w];
            near[w] |= above[size_t(w)] | (below ? below[w] : 0);
            above[size_t(w)] = self;
        }
    }
}

bool Footprint::meets(const Footprint& other) const
{
    const int top = std::max(m_top, other.m_top);
    const int bottom = std::min(m_top + m_rows, other.m_top + other.m_rows);
    const int first = std::max(m_firstWord, other.m_firstWord);
    const int end = std::min(m_firstWord + m_words, other.m_firstWord + other.m_words);
    for (int y = top; y < bottom; ++y) {
        // Both pointers are offset by their first word, so w counts words in the shared numbering.
        // One side's neighbours against the other's tiles suffices, since neighbouring is mutual.
        const Word* near = row(m_near, y) - m_firstWord;
        const Word* bits = other.row(other.m_bits, y) - other.m_firstWord;
        for (int w = first; w < end; ++w)
            if (near[w] & bits[w])
                return true;
    }
    return false;
}

void Footprint::add(const Footprint& other)
{
    if (other.m_rows == 0)
        return;
    if (m_rows == 0) {
        *this = other;
        return;
    }
    const int top = std::min(m_top, other.m_top);
    const int bottom = std::max(m_top + m_rows, other.m_top + other.m_rows);
    const int first = std::min(m_firstWord, other.m_firstWord);
    const int end = std::max(m_firstWord + m_words, other.m_firstWord + other.m_words);
    if (top != m_top || bottom != m_top + m_rows || first != m_firstWord || end != m_firstWord + m_words) {
        Footprint grown;
        grown.m_top = top;
        grown.m_rows = bottom - top;
        grown.m_firstWord = first;
        grown.m_words = end - first;
        grown.m_bits.assign(size_t(grown.m_rows) * size_t(grown.m_words), 0);
        grown.m_near = grown.m_bits;
        grown.paint(*this);
        *this = std::move(grown);
    }
    paint(other);
}

// Sets the tiles of a footprint that lies within this one.
void Footprint::paint(const Footprint& part)
{
    // Word numbers are shared, so word w of part lands at w + shift here, and rows go by absolute
    // y. Part must lie within this footprint. ORing the neighbour grids is enough, since the
    // neighbours of a union are the union of the neighbours.
    const int shift = part.m_firstWord - m_firstWord;
    for (int y = part.m_top; y < part.m_top + part.m_rows; ++y) {
        Word* bits = row(m_bits, y) + shift;
        Word* near = row(m_near, y) + shift;
        const Word* partBits = part.row(part.m_bits, y);
        const Word* partNear = part.row(part.m_near, y);
        for (int w = 0; w < part.m_words; ++w) {
            bits[w] |= partBits[w];
            near[w] |= partNear[w];
        }
    }
}

} // namespace kalmor
