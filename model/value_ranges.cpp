/*
 * Checks a design's numbers against fixed inclusive limits and words the first failure. kRows
 * gives each RangedValue a low and high bound, a unit pattern and a caption. These texts are only
 * marked for translation in the kalmor::ValueRanges context and are translated when a message is
 * built. rangedValuesOf lists every checked value of a design with the ring, picture or segment
 * number it belongs to. designWithinRanges walks that list in order through withinRange and
 * formats the first value outside its bounds with outOfRangeMessage.
 */
#include "model/value_ranges.h"

#include "model/number_text.h"
#include "model/seal_design.h"
#include "model/units.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>
#include <vector>

namespace kalmor {

namespace {

// One limit row: both bounds are inclusive, and unit and caption hold untranslated source texts.
struct RangeRow {
    RangedValue item;
    double low;
    double high;
    const char* unit;     // %1 stands for the number; none for a count
    const char* caption;  // %1 stands for the number of a ring or picture
};

// Lengths stay within kMaxLengthMm; percentages ten times past where the
// up-downs stop, and picture sizes further, as they scale a mask of any
// pixel size to any target; counts to what one band can show.
constexpr double kMaxPictureCount = 10000;
constexpr double kMaxPct = 10000;
constexpr double kMaxPicturePct = 100000;
// Millimetres per point must stay positive; 0 lies below this bound.
constexpr double kMinMmPerPoint = 0.001;
constexpr double kMaxMmPerPoint = 100;
constexpr double kMaxSheetCm = 1000;
// The shape editor spans the form size with 150 pixels: a length of the
// largest size on the smallest form.
constexpr double kMaxEditorPixels = kEditorExtentPx * kMaxLengthMm;

// Only marked here; withUnit translates them in the same context before it puts the number in.
constexpr const char* kMm = QT_TRANSLATE_NOOP("kalmor::ValueRanges", "%1 мм");
constexpr const char* kCm = QT_TRANSLATE_NOOP("kalmor::ValueRanges", "%1 см");
constexpr const char* kPx = QT_TRANSLATE_NOOP("kalmor::ValueRanges", "%1 пикс.");
constexpr const char* kPct = QT_TRANSLATE_NOOP("kalmor::ValueRanges", "%1 %");
// A count has no unit, so withUnit returns the bare number.
constexpr const char* kCount = nullptr;

// Every item passed to rowOf needs a row here. The order of rows does not matter, because the
// lookup searches by item.
const RangeRow kRows[] = {
    {RangedValue::Radius, 0, kMaxLengthMm, kMm,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "радиус")},
    {RangedValue::RadiusX, 0, kMaxLengthMm, kMm,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "радиус X")},
    {RangedValue::RadiusY, 0, kMaxLengthMm, kMm,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "радиус Y")},
    {RangedValue::OutlinePoint, -kMaxLengthMm, kMaxLengthMm, kMm,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "координата отрезка контура %1")},
    {RangedValue::EditorPixels, 0, kMaxEditorPixels, kPx,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "размер или точка в редакторе формы")},
    {RangedValue::FrameLine1Width, 0, kMaxLengthMm, kMm,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "ширина линии 1 рамки")},
    {RangedValue::FrameLine2Width, 0, kMaxLengthMm, kMm,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "ширина линии 2 рамки")},
    {RangedValue::FrameGap, 0, kMaxLengthMm, kMm,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "интервал рамки")},
    {RangedValue::FramePictureWidth, 0, kMaxLengthMm, kMm,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "ширина рамки из рисунков")},
    {RangedValue::FramePictureCount, 1, kMaxPictureCount, kCount,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "число рисунков рамки")},
    {RangedValue::OutlineLineWidth, 0, kMaxLengthMm, kMm,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "толщина обвода")},
    {RangedValue::RingTopIndent, -kMaxLengthMm, kMaxLengthMm, kMm,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "отступ сверху строки %1")},
    {RangedValue::RingBottomIndent, -kMaxLengthMm, kMaxLengthMm, kMm,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "отступ снизу строки %1")},
    {RangedValue::RingOffset, -kMaxPct, kMaxPct, kPct,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "смещение строки %1")},
    {RangedValue::RingCharWidth, 1, kMaxPct, kPct,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "ширина символов строки %1")},
    {RangedValue::RingCharHeight, 1, kMaxPct, kPct,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "высота символов строки %1")},
    {RangedValue::RingUnderlineWidth, 0, kMaxLengthMm, kMm,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "толщина линии под строкой %1")},
    {RangedValue::RingPictureCount, 1, kMaxPictureCount, kCount,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "число рисунков под строкой %1")},
    {RangedValue::RingCharSpacing, 0, kMaxLengthMm, kMm,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "интервал между символами строк")},
    {RangedValue::RingMmPerPoint, kMinMmPerPoint, kMaxMmPerPoint, kMm,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "мм на пт строк")},
    {RangedValue::CentreMmPerPoint, kMinMmPerPoint, kMaxMmPerPoint, kMm,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "мм на пт центра")},
    {RangedValue::CentreCharWidth, 1, kMaxPct, kPct,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "ширина символов центра")},
    {RangedValue::CentreCharHeight, 1, kMaxPct, kPct,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "высота символов центра")},
    {RangedValue::CentreCharSpacing, 0, kMaxLengthMm, kMm,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "интервал между символами центра")},
    {RangedValue::CentreLineSpacing, 0, kMaxLengthMm, kMm,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "интервал между строками центра")},
    {RangedValue::CentrePictureWidth, -kMaxPicturePct, kMaxPicturePct, kPct,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "ширина центрального рисунка %1")},
    {RangedValue::CentrePictureHeight, -kMaxPicturePct, kMaxPicturePct, kPct,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "высота центрального рисунка %1")},
    {RangedValue::CentrePictureX, -kMaxLengthMm, kMaxLengthMm, kMm,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "смещение центрального рисунка %1 по X")},
    {RangedValue::CentrePictureY, -kMaxLengthMm, kMaxLengthMm, kMm,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "смещение центрального рисунка %1 по Y")},
    {RangedValue::SheetWidth, 1, kMaxSheetCm, kCm,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "ширина листа")},
    {RangedValue::SheetHeight, 1, kMaxSheetCm, kCm,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "высота листа")},
    {RangedValue::PrintX, 0, kMaxSheetCm, kCm,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "размещение по X")},
    {RangedValue::PrintY, 0, kMaxSheetCm, kCm,
     QT_TRANSLATE_NOOP("kalmor::ValueRanges", "размещение по Y")},
};

// Linear search by item; the first matching row is used.
const RangeRow& rowOf(RangedValue item)
{
    return *std::find_if(std::begin(kRows), std::end(kRows),
                         [item](const RangeRow& row) { return row.item == item; });
}

// The number "12" with kMm gives the translated "%1 мм" with 12 put in place of %1.
QString withUnit(const QString& number, const char* unit)
{
    return unit ? QCoreApplication::translate("kalmor::ValueRanges", unit).arg(number) : number;
}

// n is the ring, centre picture or segment the value belongs to, and 0 for values of the whole
// design.
struct DesignValue {
    RangedValue item;
    double value;
    int n;
};

// The fixed order decides which failure is reported: 20 whole-design values, four coordinates per
// segment, seven values per ring 1..50, then four per centre picture. Integer fields become
// doubles so that one comparison serves them all.
std::vector<DesignValue> rangedValuesOf(const SealDesign& d)
{
    using R = RangedValue;
    std::vector<DesignValue> values {
        {R::Radius, d.radiusMm, 0},
        {R::RadiusX, d.radiusXMm, 0},
        {R::RadiusY, d.radiusYMm, 0},
        {R::FrameLine1Width, d.frameLine1Width, 0},
        {R::FrameLine2Width, d.frameLine2Width, 0},
        {R::FrameGap, d.frameGap, 0},
        {R::FramePictureWidth, d.framePictureBand.width, 0},
        {R::FramePictureCount, double(d.framePictureBand.count), 0},
        {R::OutlineLineWidth, d.outlineLineWidth, 0},
        {R::RingCharSpacing, d.charSpacing, 0},
        {R::RingMmPerPoint, d.mmPerPoint, 0},
        {R::CentreMmPerPoint, d.centreMmPerPoint, 0},
        {R::CentreCharWidth, double(d.centreCharWidthPct), 0},
        {R::CentreCharHeight, double(d.centreCharHeightPct), 0},
        {R::CentreCharSpacing, d.centreCharSpacing, 0},
        {R::CentreLineSpacing, d.centreLineSpacing, 0},
        {R::SheetWidth, d.sheetWidthCm, 0},
        {R::SheetHeight, d.sheetHeightCm, 0},
        {R::PrintX, d.printPosXcm, 0},
        {R::PrintY, d.printPosYcm, 0},
    };
    // Only segments up to clampedSegmentCount are checked, each coordinate tagged with its
    // segment's number.
    const int segments = clampedSegmentCount(d.segmentCount);
    for (int k = 1; k <= segments; ++k) {
        const OutlineSegment& s = d.segments[std::size_t(k)];
        for (double v : {s.x1, s.y1, s.x2, s.y2})
            values.push_back({R::OutlinePoint, v, k});
    }
    for (int r = 1; r <= kRingCount; ++r) {
        const TextLineStyle& s = d.lineStyles[std::size_t(r)];
        values.insert(values.end(), {
            {R::RingTopIndent, s.topIndent, r},
            {R::RingBottomIndent, s.bottomIndent, r},
            {R::RingOffset, double(s.offsetPct), r},
            {R::RingCharWidth, double(s.charWidthPct), r},
            {R::RingCharHeight, double(s.charHeightPct), r},
            {R::RingUnderlineWidth, s.underline.width, r},
            {R::RingPictureCount, double(s.underline.count), r},
        });
    }
    for (int n = 1; n <= kCentrePictureCount; ++n) {
        // Picture n's fields lie at fixed distances in the parallel arrays: for n = 2, width is
        // centrePictureInts[12], height [17], X offset centrePictureOffset[2] and Y offset [7].
        const auto i = std::size_t(n);
        values.insert(values.end(), {
            {R::CentrePictureWidth, double(d.centrePictureInts[i + kCentreWidthPct]), n},
            {R::CentrePictureHeight, double(d.centrePictureInts[i + kCentreHeightPct]), n},
            {R::CentrePictureX, d.centrePictureOffset[i + kCentreOffsetX], n},
            {R::CentrePictureY, d.centrePictureOffset[i + kCentreOffsetY], n},
        });
    }
    return values;
}

} // namespace

// Both bounds are inclusive; a NaN fails both comparisons and so counts as out of range.
bool withinRange(RangedValue item, double value)
{
    const RangeRow& row = rowOf(item);
    return value >= row.low && value <= row.high;
}

// The two bounds are joined with ".." and the whole text goes into the unit pattern, so the unit
// appears once, after the upper bound.
QString rangeText(RangedValue item)
{
    const RangeRow& row = rowOf(item);
    return withUnit(shortestDecimal(row.low) + QStringLiteral("..") + shortestDecimal(row.high), row.unit);
}

// The caption is translated first, and %1 is filled only if the translation still contains it, so
// captions without a number ignore n: "смещение строки %1" for ring 3 becomes "смещение строки 3".
// The message gives the caption, the value with its unit, then the range.
QString outOfRangeMessage(RangedValue item, double value, int n)
{
    const RangeRow& row = rowOf(item);
    QString caption = QCoreApplication::translate("kalmor::ValueRanges", row.caption);
    if (caption.contains(QStringLiteral("%1")))
        caption = caption.arg(n);
    return QCoreApplication::translate("kalmor::ValueRanges", "%1: %2 вне пределов %3")
        .arg(caption, withUnit(shortestDecimal(value), row.unit), rangeText(item));
}

// Only the first value out of range, in rangedValuesOf's order, is reported. error may be null
// when only the answer is needed.
bool designWithinRanges(const SealDesign& design, QString* error)
{
    for (const DesignValue& v : rangedValuesOf(design)) {
        if (!withinRange(v.item, v.value)) {
            if (error)
                *error = outOfRangeMessage(v.item, v.value, v.n);
            return false;
        }
    }
    return true;
}

} // namespace kalmor
