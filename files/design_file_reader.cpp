/*
 * Reads a design file into a DesignDocument in two phases. First, readHead decodes and checks the
 * variable-length head into a FileHead: outline segments, length-prefixed picture and rich-text
 * blocks, and short control texts. Then a fixed-size tail of control states, ring styles and
 * design state is taken whole. Nothing touches a document until the head parses and checkTail
 * accepts the tail's key numbers. apply then moves the head into a copy of the current document
 * and replays the tail in the order the writer emits it, so readDesignFile changes the caller's
 * document all or nothing.
 */
#include "files/design_file.h"

#include "model/code_pages.h"
#include "files/design_file_bytes.h"
#include "files/design_file_layout.h"
#include "files/design_file_p.h"
#include "files/bmp_codec.h"
#include "files/rtf_reader.h"
#include "files/whole_file.h"
#include "model/control_rules.h"
#include "model/number_text.h"
#include "model/rich_text_limits.h"
#include "model/value_ranges.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <algorithm>
#include <array>
#include <vector>

namespace kalmor {

namespace {

using k80::ByteReader;

// The head of a file, decoded and checked, before anything is applied.
struct FileHead {
    // The count as stored; segments holds this many records plus k80::kExtraSegmentRecords more.
    std::int32_t segmentCount = 0;
    std::vector<OutlineSegment> segments;
    // Indexed by block order in the file, not by picture slot; apply maps each block to its slot
    // with pictureSlotOfBlock.
    std::array<Bitmap, k80::kPictureBlockCount> pictures;
    // Raw block bytes and the decoded image's cache key, filled only for non-null pictures, so
    // that saving can hand back the same bytes while the image is untouched.
    std::array<PictureSource, k80::kPictureBlockCount> pictureSources;
    std::array<RichText, k80::kRichTextBlockCount> richTexts;
    std::array<QString, kControlTextCount> texts;
};

QString endOfFileIn(const QString& where)
{
    return QCoreApplication::translate("kalmor::DesignFile", "неожиданный конец файла в %1").arg(where);
}

// Where a file that ends inside the tail stops.
QString tailSectionAt(qsizetype offset)
{
    struct Section {
        int start;
        const char* name;
    };
    // Places in a design file, filling "в %1" of the file's error messages.
    static const Section sections[] = {
        {k80::kControlFlags, QT_TRANSLATE_NOOP("kalmor::DesignFile", "флажках элементов управления")},
        {k80::kControlValues, QT_TRANSLATE_NOOP("kalmor::DesignFile", "значениях элементов управления")},
        {k80::kRingStyles, QT_TRANSLATE_NOOP("kalmor::DesignFile", "стилях строк")},
        {k80::kStateInts, QT_TRANSLATE_NOOP("kalmor::DesignFile", "параметрах печати")},
        {k80::kStateFlags, QT_TRANSLATE_NOOP("kalmor::DesignFile", "флажках печати")},
        {k80::kStateDoubles, QT_TRANSLATE_NOOP("kalmor::DesignFile", "размерах печати")},
        {k80::kCentrePictures, QT_TRANSLATE_NOOP("kalmor::DesignFile", "параметрах центральных рисунков")},
        {k80::kFramePictureBand, QT_TRANSLATE_NOOP("kalmor::DesignFile", "параметрах рамки из рисунков")},
    };
    // Starting at the first section gives an offset before every start a name too; the loop then
    // keeps the last section whose start the offset has reached, which names the right section
    // only while the table lists starts in ascending order.
    const char* name = sections[0].name;
    for (const Section& s : sections)
        if (offset >= s.start)
            name = s.name;
    return QCoreApplication::translate("kalmor::DesignFile", name);
}

// Reads a 32-bit length and returns a view of that many following bytes, advancing the reader;
// error must not be null, since every failure writes to it unchecked. A negative or oversized
// length is reported before the room check, so a huge length reads as out of range rather than as
// a truncated file.
std::optional<QByteArrayView> takeBlock(ByteReader& in, const QString& what, QString* error)
{
    if (!in.room(4)) {
        *error = endOfFileIn(what);
        return std::nullopt;
    }
    const std::int32_t length = in.int32();
    if (length < 0 || length > k80::kMaxBlockBytes) {
        *error = QCoreApplication::translate("kalmor::DesignFile", "длина блока в %1 (%2 байт) вне пределов 0..%3")
                     .arg(what).arg(length).arg(k80::kMaxBlockBytes);
        return std::nullopt;
    }
    if (!in.room(length)) {
        *error = endOfFileIn(what);
        return std::nullopt;
    }
    return in.bytes(length);
}

// Fills head in file order and stops at the first problem, with its message in error, which must
// not be null; on success the reader is left just past the last control text, where the tail
// starts.
bool readHead(ByteReader& in, qsizetype fileBytes, FileHead& head, QString* error)
{
    //: A place in a design file, filling "в %1" of the file's error messages.
    const QString outline = QCoreApplication::translate("kalmor::DesignFile", "отрезках контура");
    if (!in.room(4)) {
        *error = endOfFileIn(outline);
        return false;
    }
    head.segmentCount = in.int32();
    if (head.segmentCount < 0 || head.segmentCount > kMaxOutlineSegments) {
        *error = QCoreApplication::translate("kalmor::DesignFile", "число отрезков контура %1 вне пределов 0..%2")
                     .arg(head.segmentCount).arg(kMaxOutlineSegments);
        return false;
    }
    // Extra records follow the counted ones: a count of 10 means 10 + kExtraSegmentRecords records
    // of kSegmentRecordBytes each, all checked for room before the vector grows.
    const int records = head.segmentCount + k80::kExtraSegmentRecords;
    if (!in.room(qsizetype(records) * k80::kSegmentRecordBytes)) {
        *error = endOfFileIn(outline);
        return false;
    }
    head.segments.resize(std::size_t(records));
    for (OutlineSegment& s : head.segments) {
        s.x1 = in.float64();
        s.y1 = in.float64();
        s.x2 = in.float64();
        s.y2 = in.float64();
    }

    // Every picture is held until the file is applied: together they stay within one allowance.
    const long long allowance = picturePixelAllowance(fileBytes);
    // pixelsLeft is shared by all picture blocks: each decoded picture subtracts its width ×
    // height, so a later block fails once earlier ones have used up the allowance; allowance
    // itself is passed only to name the limit in the message.
    long long pixelsLeft = allowance;
    for (int b = 0; b < k80::kPictureBlockCount; ++b) {
        const QString what = k80::pictureName(b);
        const auto bytes = takeBlock(in, what, error);
        if (!bytes)
            return false;
        QString reason;
        // Blocks below kCentrePictureCount are centre pictures and come back as one-bit masks; an
        // empty block yields a null Bitmap, which uses no pixels and records no source.
        auto picture = k80::pictureFromBytes(*bytes, b < kCentrePictureCount, pixelsLeft, allowance, &reason);
        if (!picture) {
            *error = QCoreApplication::translate("kalmor::DesignFile", "ошибка в %1: %2").arg(what, reason);
            return false;
        }
        // The cache key is taken from the decoded image because pictureBytes compares against it
        // on save.
        if (!picture->isNull())
            head.pictureSources[std::size_t(b)] = {bytes->toByteArray(), picture->image().cacheKey()};
        head.pictures[std::size_t(b)] = std::move(*picture);
    }

    for (int i = 0; i < k80::kRichTextBlockCount; ++i) {
        const QString what = k80::richTextName(i);
        const auto bytes = takeBlock(in, what, error);
        if (!bytes)
            return false;
        QString reason;
        // Each text block gets its own limits; the index order is the one apply assigns them in:
        // upper lines, lower lines, centre.
        const RichTextLimits limits = richTextLimits(TextBlock(i));
        auto text = readRtf(*bytes, &reason, &limits);
        if (!text) {
            *error = QCoreApplication::translate("kalmor::DesignFile", "ошибка в %1: %2").arg(what, reason);
            return false;
        }
        // The raw RTF bytes are kept as the stored form, so encodeDesign writes an unchanged text
        // back byte for byte.
        text->setStoredForm(bytes->toByteArray());
        head.richTexts[std::size_t(i)] = std::move(*text);
    }

    for (int i = 0; i < kControlTextCount; ++i) {
        //: A place in a design file, filling "в %1" of the file's error messages.
        const QString what = QCoreApplication::translate("kalmor::DesignFile", "тексте поля «%1»")
                                 .arg(controlCaption(ControlText(i)));
        if (!in.room(1)) {
            *error = endOfFileIn(what);
            return false;
        }
        // A single length byte, so a control text holds at most 255 Windows-1251 bytes.
        const std::uint8_t length = in.byte();
        if (!in.room(length)) {
            *error = endOfFileIn(what);
            return false;
        }
        head.texts[std::size_t(i)] = fromWindows1251(in.bytes(length));
    }
    return true;
}

// Reads the 32-bit value at offset within the tail through a reader of its own, leaving the main
// reader where it is; the caller keeps offset + 4 within the tail.
std::int32_t int32At(QByteArrayView tail, int offset)
{
    ByteReader in(tail.sliced(offset, 4));
    return in.int32();
}

// The stored state values the design cannot live with, checked before
// anything is applied.
bool checkTail(QByteArrayView tail, QString* error)
{
    // Writes the message and returns false, so that each check can return its result directly.
    auto outOfRange = [error](const QString& what, std::int64_t value, int low, int high) {
        *error = QCoreApplication::translate("kalmor::DesignFile", "%1 %2 вне пределов %3..%4")
                     .arg(what)
                     .arg(value)
                     .arg(low)
                     .arg(high);
        return false;
    };
    const int currentLine = std::uint8_t(int32At(tail, k80::kStateInts + 4));
    const int shapeKind = std::uint8_t(int32At(tail, k80::kStateInts + 8));
    const std::int32_t cornerCount = int32At(tail, k80::kStateInts + 40);
    const std::int32_t formSize = int32At(tail, k80::kStateInts + 56);
    const std::int32_t centrePicture = int32At(tail, k80::kStateInts + 60);
    if (currentLine < 1 || currentLine > kRingCount)
        return outOfRange(QCoreApplication::translate("kalmor::DesignFile", "номер показанной строки"), currentLine, 1,
                          kRingCount);
    if (shapeKind > int(ShapeKind::Rectangle))
        return outOfRange(QCoreApplication::translate("kalmor::DesignFile", "вид формы"), shapeKind, 0,
                          int(ShapeKind::Rectangle));
    // The corner count matters only for a regular polygon; other kinds may store any value there.
    if (ShapeKind(shapeKind) == ShapeKind::RegularPolygon && (cornerCount < 3 || cornerCount > 100))
        return outOfRange(QCoreApplication::translate("kalmor::DesignFile", "число углов"), cornerCount, 3, 100);
    if (formSize < 1 || formSize > 200)
        return outOfRange(QCoreApplication::translate("kalmor::DesignFile", "размер формы в мм"), formSize, 1,
                          200);
    if (centrePicture < 1 || centrePicture > kCentrePictureCount)
        return outOfRange(QCoreApplication::translate("kalmor::DesignFile", "номер показанного центрального рисунка"),
                          centrePicture, 1, kCentrePictureCount);
    // The shape editor's sizes and pointer are worked with while the file is
    // applied; the rest of the numbers are checked once it is.
    for (int offset : {44, 48, 52, 64, 68}) {
        // Offsets 44, 48, 52, 64 and 68 within the state integers are the editor's half width,
        // half height, radius, pointer X and pointer Y, in the order applyState reads them; 56 and
        // 60 were checked above as form size and centre picture.
        const std::int32_t px = int32At(tail, k80::kStateInts + offset);
        if (!withinRange(RangedValue::EditorPixels, px)) {
            *error = outOfRangeMessage(RangedValue::EditorPixels, px);
            return false;
        }
    }
    return true;
}

// Check boxes, button states and control values, restored as the panels
// restore them: check boxes, spin boxes and track bars run their rules,
// the rest is set as it stands.
bool applyControlStates(ByteReader& in, DesignDocument& doc, QString* error)
{
    // Reads in the order controls() writes: check boxes, bold, italic, speed buttons, two spin
    // values, a colour and a caption colour per panel, track bars, then up-downs.
    PanelControls& c = doc.controls;
    for (int n = 1; n <= kCheckBoxCount; ++n)
        setCheckBox(doc, n, in.flag());
    c.boldDown = in.flag();
    c.italicDown = in.flag();
    for (int n = 1; n <= kSpeedButtonCount; ++n)
        c.speedButtonsDown[n] = in.flag();
    // The first spin value is the form size and the second the corner count; only the corner spin
    // can refuse its value, and a refusal stops the load.
    setFormSizeSpin(doc, in.int32());
    if (!setCornerSpin(doc, in.int32(), error))
        return false;
    for (int n = 1; n <= kColourPanelCount; ++n) {
        c.panelColours[n] = Colour(in.int32());
        c.panelCaptionColours[n] = Colour(in.int32());
    }
    for (int n = 1; n <= kTrackBarCount; ++n)
        setTrackBar(doc, n, in.int32());
    // An up-down keeps the low 16 bits; of the two UpDown9 items the second wins.
    for (int n = 2; n <= kUpDownCount; ++n) {
        // Up-down 1 is not in the file, and each value is cut to its low 16 bits: 0x00010005 gives
        // 5.
        setUpDown(doc, n, std::int16_t(in.int32()));
        if (n == 9)
            setUpDown(doc, n, std::int16_t(in.int32()));
    }
    return true;
}

// Reads 16 bytes: a double, an int32 and four single bytes, the last two reserved and kept so that
// saving writes them back unchanged.
void readBand(ByteReader& in, BandPictureSettings& b)
{
    b.width = in.float64();
    b.count = in.int32();
    b.uniform = in.byte();
    b.perSide = in.byte();
    b.reserved[0] = in.byte();
    b.reserved[1] = in.byte();
}

void readReserved(ByteReader& in, std::uint8_t* bytes, int n)
{
    for (int i = 0; i < n; ++i)
        bytes[i] = in.byte();
}

// Mirrors ringStyle in the writer field for field; the reserved runs are kept as read, so saving
// reproduces them.
void readRingStyle(ByteReader& in, TextLineStyle& s)
{
    s.starKind = in.byte();
    readReserved(in, s.reserved1, 7);
    readBand(in, s.underline);
    s.charWidthPct = in.int32();
    s.charHeightPct = in.int32();
    s.placement = in.int32();
    readReserved(in, s.reserved2, 4);
    s.topIndent = in.float64();
    s.bottomIndent = in.float64();
    s.underlineOfPictures = in.byte();
    s.inverted = in.byte();
    readReserved(in, s.reserved3, 2);
    s.offsetPct = in.int32();
    s.underlineColor = Colour(in.int32());
    readReserved(in, s.reserved4, 4);
}

// The stored design state, overwriting what the control rules wrote.
void applyState(ByteReader& in, DesignDocument& doc)
{
    // Runs after applyControlStates on the same reader, so its values replace whatever the control
    // rules derived; the order must match the writer's state() exactly, or every later field
    // shifts.
    SealDesign& d = doc.design;
    StoredWorkingState& w = doc.working;
    for (int r = 1; r <= kRingCount; ++r)
        readRingStyle(in, d.lineStyles[std::size_t(r)]);

    // Small numbers kept in a byte: only the low byte counts.
    w.currentRing = std::uint8_t(in.int32());
    d.currentLine = std::uint8_t(in.int32());
    d.shapeKind = ShapeKind(std::uint8_t(in.int32()));
    d.activeTextEditor = std::uint8_t(in.int32());
    d.inkColor = Colour(in.int32());
    d.centreCharHeightPct = in.int32();
    d.centreCharWidthPct = in.int32();
    w.reservedInt1 = in.int32();
    w.reservedInt2 = in.int32();
    d.frameColor = Colour(in.int32());
    d.cornerCount = in.int32();
    d.editorHalfWidthPx = in.int32();
    d.editorHalfHeightPx = in.int32();
    d.editorRadiusPx = in.int32();
    d.formSizeMm = in.int32();
    d.currentCentrePicture = in.int32();
    d.editorPointerX = in.int32();
    d.editorPointerY = in.int32();

    w.finalRender = in.flag();
    d.fontUiUpdating = in.flag();
    d.autoDistribute = in.flag();
    d.minimalIndent = in.flag();
    w.placingLowerRing = in.flag();
    w.reservedFlag = in.flag();
    d.polylineOpenSegment = in.flag();
    d.polylineRubberBand = in.flag();
    d.shapePlaced = in.flag();
    d.splitBySides = in.flag();
    d.correctionBlur = in.flag();

    // The twenty doubles are filled through pointers in the order of the writer's list.
    for (double* v : {&d.printPosXcm, &d.printPosYcm, &d.sheetWidthCm, &d.sheetHeightCm,
                      &d.centreCharSpacing, &d.centreLineSpacing, &d.outlineLineWidth,
                      &d.innerRadiusMm, &d.centreMmPerPoint, &d.mmPerPoint,
                      &w.measuredOutlineLength, &d.charSpacing, &w.reservedDouble,
                      &d.lastStepValue, &d.frameLine1Width, &d.frameLine2Width, &d.frameGap,
                      &d.radiusMm, &d.radiusXMm, &d.radiusYMm})
        *v = in.float64();

    // The offsets hold two doubles per centre picture, at indices 1 to 2 × kCentrePictureCount.
    for (int i = 1; i <= 2 * kCentrePictureCount; ++i)
        d.centrePictureOffset[std::size_t(i)] = in.float64();
    // Four groups of kCentrePictureCount integers, each placed after its base index: colours,
    // colours at open, width percentages, height percentages.
    for (int base : {kCentreColour, kCentreOpenColour, kCentreWidthPct, kCentreHeightPct})
        for (int n = 1; n <= kCentrePictureCount; ++n)
            d.centrePictureInts[std::size_t(base + n)] = in.int32();
    for (int n = 1; n <= kCentrePictureCount; ++n)
        d.centrePictureEnabled[std::size_t(n)] = in.byte();
    for (int n = 1; n <= kCentrePictureCount; ++n)
        d.centrePictureAutoSize[std::size_t(n)] = in.byte();
    readBand(in, d.framePictureBand);
}

// Moves the head into doc and replays the tail; the moves empty head, so it serves one call. On
// failure loadingDesign stays set, and decodeDesign then discards doc.
bool apply(FileHead& head, QByteArrayView tail, DesignDocument& doc, QString* error)
{
    SealDesign& d = doc.design;
    d.loadingDesign = true;
    // While the kind is None the outline edits leave the segment table alone.
    d.shapeKind = ShapeKind::None;
    d.segmentCount = head.segmentCount;
    // Copies segmentCount plus the extra records that readHead read.
    std::copy(head.segments.begin(), head.segments.end(), d.segments.begin());
    doc.controls.speedButtonsDown[17] = false;  // the viewer's zoom is released
    for (int b = 0; b < k80::kPictureBlockCount; ++b) {
        // Block 0, the first centre picture, goes to slot kRingCount + 1, and block
        // kCentrePictureCount, the first underline picture, goes to slot 1.
        const auto slot = std::size_t(k80::pictureSlotOfBlock(b));
        d.pictures.bitmaps[slot] = std::move(head.pictures[std::size_t(b)]);
        d.pictures.sources[slot] = std::move(head.pictureSources[std::size_t(b)]);
    }
    // Moved, not copied: a long text is held once.
    doc.upperLines = std::move(head.richTexts[0]);
    doc.lowerLines = std::move(head.richTexts[1]);
    doc.centreText = std::move(head.richTexts[2]);

    // The texts are set before the tail is read; any text that setControlText refuses stops the
    // load.
    for (int i = 0; i < kControlTextCount; ++i)
        if (!setControlText(doc, ControlText(i), head.texts[std::size_t(i)], error))
            return false;
    ByteReader in(tail);
    if (!applyControlStates(in, doc, error))
        return false;
    applyState(in, doc);

    // These run after applyState, so the ring style and centre picture shown follow the stored
    // current line and current centre picture.
    if (!showRingStyle(doc, error) || !showCentrePicture(doc, error))
        return false;
    refreshShapeEditor(doc);
    // The millimetre size is recomputed from the font size text and the stored mmPerPoint: a size
    // of 12 with 0.35 mm per point gives 4.2.
    const auto fontSize = parseInteger(doc.controls.text(ControlText::FontSize));
    if (!fontSize) {
        *error = QCoreApplication::translate("kalmor::DesignFile", "«%1» в поле «%2» не является целым числом")
                     .arg(doc.controls.text(ControlText::FontSize), controlCaption(ControlText::FontSize));
        return false;
    }
    doc.controls.text(edit(12)) = shortestDecimal(*fontSize * d.mmPerPoint);
    d.loadingDesign = false;
    return true;
}

} // namespace

// Decodes a whole file image on top of a copy of current, so settings the file does not carry keep
// their current values; on any failure it returns nothing and puts the reason in error when error
// is not null.
std::optional<DesignDocument> decodeDesign(QByteArrayView bytes, const DesignDocument& current,
                                           QString* error)
{
    QString reason;
    ByteReader in(bytes);
    FileHead head;
    if (!readHead(in, bytes.size(), head, &reason)) {
        if (error)
            *error = reason;
        return std::nullopt;
    }
    // When the tail is short, the bytes still left give the offset inside the tail where the file
    // ends, and tailSectionAt turns that offset into a section name.
    if (!in.room(k80::kTailBytes)) {
        if (error)
            *error = endOfFileIn(tailSectionAt(in.remaining()));
        return std::nullopt;
    }
    const QByteArrayView tail = in.bytes(k80::kTailBytes);
    DesignDocument doc = current;
    // Ranges are checked on the applied design: the panels' own clamps come first.
    if (!checkTail(tail, &reason) || !apply(head, tail, doc, &reason)
        || !designWithinRanges(doc.design, &reason)) {
        if (error)
            *error = reason;
        return std::nullopt;
    }
    return doc;
}

// Reads at most kLargestFile bytes from path and decodes them; doc is replaced only on success,
// and every failure message names the file.
bool readDesignFile(const QString& path, DesignDocument& doc, QString* error)
{
    const QString name = QFileInfo(path).fileName();
    // A design file never comes near this; a larger one is not a design.
    constexpr qint64 kLargestFile = qint64(k80::kMaxBlockBytes) * 60;
    QString reason;
    const std::optional<QByteArray> bytes = readRegularFile(path, kLargestFile, &reason);
    if (!bytes) {
        if (error)
            *error = QCoreApplication::translate("kalmor::DesignFile", "Не удалось прочитать файл «%1»: %2")
                         .arg(name, reason);
        return false;
    }
    auto read = decodeDesign(*bytes, doc, &reason);
    if (!read) {
        if (error)
            *error = QCoreApplication::translate("kalmor::DesignFile", "Файл «%1» повреждён: %2").arg(name, reason);
        return false;
    }
    doc = std::move(*read);
    return true;
}

} // namespace kalmor
