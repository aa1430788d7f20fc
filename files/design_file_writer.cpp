/*
 * Writes a DesignDocument in the layout the reader expects: outline segments, length-prefixed
 * picture and RTF blocks, one-byte-length control texts, then a fixed-size tail of control states,
 * ring styles and design state. Pictures and texts unchanged since reading go back as the bytes
 * they came from, and reserved bytes are written as held. An empty result signals failure, and
 * writeDesignFile turns it into its message before any file is replaced.
 */
#include "files/design_file.h"

#include "model/code_pages.h"
#include "files/design_file_bytes.h"
#include "files/design_file_layout.h"
#include "files/design_file_p.h"
#include "files/rtf_writer.h"
#include "files/whole_file.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace kalmor {

namespace {

using k80::ByteWriter;

// Writes a 32-bit length and then the bytes; a block larger than kMaxBlockBytes is refused, the
// same limit takeBlock enforces on reading.
bool block(ByteWriter& out, const QByteArray& bytes, const QString& where, QString* error)
{
    if (bytes.size() > k80::kMaxBlockBytes) {
        if (error)
            *error = QCoreApplication::translate("kalmor::DesignFile", "блок в %1 занимает %2 байт, больше допустимых %3")
                         .arg(where).arg(bytes.size()).arg(k80::kMaxBlockBytes);
        return false;
    }
    out.int32(std::int32_t(bytes.size()));
    out.raw(bytes);
    return true;
}

// One length byte and that many Windows-1251 bytes. A longer text keeps
// only the low byte of its length and as many leading bytes, as the format
// has always done.
void text(ByteWriter& out, const QString& s)
{
    const QByteArray bytes = toWindows1251(s);
    // A text of 300 bytes gets the length byte 44 and only its first 44 bytes.
    const auto length = std::uint8_t(bytes.size() & 0xFF);
    out.byte(length);
    out.raw(QByteArrayView(bytes).first(length));
}

// Writes the same 16 bytes that readBand reads, the reserved pair included.
void band(ByteWriter& out, const BandPictureSettings& b)
{
    out.float64(b.width);
    out.int32(b.count);
    out.byte(b.uniform);
    out.byte(b.perSide);
    out.raw(QByteArrayView(reinterpret_cast<const char*>(b.reserved), 2));
}

void ringStyle(ByteWriter& out, const TextLineStyle& s)
{
    // Writes a reserved run back byte for byte as it was read.
    auto reserved = [&out](const std::uint8_t* bytes, int n) {
        out.raw(QByteArrayView(reinterpret_cast<const char*>(bytes), n));
    };
    out.byte(s.starKind);
    reserved(s.reserved1, 7);
    band(out, s.underline);
    out.int32(s.charWidthPct);
    out.int32(s.charHeightPct);
    out.int32(s.placement);
    reserved(s.reserved2, 4);
    out.float64(s.topIndent);
    out.float64(s.bottomIndent);
    out.byte(s.underlineOfPictures);
    out.byte(s.inverted);
    reserved(s.reserved3, 2);
    out.int32(s.offsetPct);
    out.int32(std::int32_t(s.underlineColor));
    reserved(s.reserved4, 4);
}

// The order must match applyControlStates: check boxes, bold, italic, speed buttons, two spin
// values, colour pairs, track bars, up-downs.
void controls(ByteWriter& out, const PanelControls& c)
{
    for (int n = 1; n <= kCheckBoxCount; ++n)
        out.flag(c.checkBoxes[n]);
    out.flag(c.boldDown);
    out.flag(c.italicDown);
    for (int n = 1; n <= kSpeedButtonCount; ++n)
        out.flag(c.speedButtonsDown[n]);
    out.int32(c.spinEdit1);
    out.int32(c.spinEdit2);
    for (int n = 1; n <= kColourPanelCount; ++n) {
        out.int32(std::int32_t(c.panelColours[n]));
        out.int32(std::int32_t(c.panelCaptionColours[n]));
    }
    for (int n = 1; n <= kTrackBarCount; ++n)
        out.int32(c.trackBars[n]);
    // UpDown1 is not stored and UpDown9 is stored twice.
    for (int n = 2; n <= kUpDownCount; ++n) {
        // Written as a full 32-bit value, although reading keeps only the low 16 bits.
        out.int32(c.upDowns[n]);
        if (n == 9)
            out.int32(c.upDowns[n]);
    }
}

// The order must match applyState field for field; small numbers take four bytes each, although
// reading keeps only their low byte.
void state(ByteWriter& out, const DesignDocument& doc)
{
    const SealDesign& d = doc.design;
    const StoredWorkingState& w = doc.working;
    out.int32(w.currentRing);
    out.int32(d.currentLine);
    // The kind's byte value, widened to 32 bits.
    out.int32(std::uint8_t(d.shapeKind));
    out.int32(d.activeTextEditor);
    out.int32(std::int32_t(d.inkColor));
    out.int32(d.centreCharHeightPct);
    out.int32(d.centreCharWidthPct);
    out.int32(w.reservedInt1);
    out.int32(w.reservedInt2);
    out.int32(std::int32_t(d.frameColor));
    out.int32(d.cornerCount);
    out.int32(d.editorHalfWidthPx);
    out.int32(d.editorHalfHeightPx);
    out.int32(d.editorRadiusPx);
    out.int32(d.formSizeMm);
    out.int32(d.currentCentrePicture);
    out.int32(d.editorPointerX);
    out.int32(d.editorPointerY);

    out.flag(w.finalRender);
    out.flag(d.fontUiUpdating);
    out.flag(d.autoDistribute);
    out.flag(d.minimalIndent);
    out.flag(w.placingLowerRing);
    out.flag(w.reservedFlag);
    out.flag(d.polylineOpenSegment);
    out.flag(d.polylineRubberBand);
    out.flag(d.shapePlaced);
    out.flag(d.splitBySides);
    out.flag(d.correctionBlur);

    for (double v : {d.printPosXcm, d.printPosYcm, d.sheetWidthCm, d.sheetHeightCm,
                     d.centreCharSpacing, d.centreLineSpacing, d.outlineLineWidth, d.innerRadiusMm,
                     d.centreMmPerPoint, d.mmPerPoint, w.measuredOutlineLength, d.charSpacing,
                     w.reservedDouble, d.lastStepValue, d.frameLine1Width, d.frameLine2Width,
                     d.frameGap, d.radiusMm, d.radiusXMm, d.radiusYMm})
        out.float64(v);

    for (int i = 1; i <= 2 * kCentrePictureCount; ++i)
        out.float64(d.centrePictureOffset[i]);
    // The picture colours lie before the colours at open.
    for (int base : {kCentreColour, kCentreOpenColour, kCentreWidthPct, kCentreHeightPct})
        for (int n = 1; n <= kCentrePictureCount; ++n)
            out.int32(d.centrePictureInts[std::size_t(base + n)]);
    for (int n = 1; n <= kCentrePictureCount; ++n)
        out.byte(d.centrePictureEnabled[n]);
    for (int n = 1; n <= kCentrePictureCount; ++n)
        out.byte(d.centrePictureAutoSize[n]);
    band(out, d.framePictureBand);
}

} // namespace

// Builds the whole file image in memory; when a block is too large it returns an empty array with
// the reason in error, and writeDesignFile takes that as failure.
QByteArray encodeDesign(const DesignDocument& doc, QString* error)
{
    const SealDesign& d = doc.design;
    ByteWriter out;

    // The count is clamped before writing, and the loop writes exactly that many records plus the
    // extra ones, so the stored count always matches the records that follow it.
    const int segmentCount = clampedSegmentCount(d.segmentCount);
    out.int32(segmentCount);
    for (int i = 0; i < segmentCount + k80::kExtraSegmentRecords; ++i) {
        const OutlineSegment& s = d.segments[std::size_t(i)];
        for (double v : {s.x1, s.y1, s.x2, s.y2})
            out.float64(v);
    }

    for (int b = 0; b < k80::kPictureBlockCount; ++b) {
        const auto slot = std::size_t(k80::pictureSlotOfBlock(b));
        // pictureBytes returns the bytes read from the file while they still decode to the same
        // pixels, and a fresh BMP encoding otherwise.
        const QByteArray bytes = k80::pictureBytes(d.pictures.bitmaps[slot], d.pictures.sources[slot],
                                                   b < kCentrePictureCount);
        if (!block(out, bytes, k80::pictureName(b), error))
            return {};
    }

    const RichText* texts[] = {&doc.upperLines, &doc.lowerLines, &doc.centreText};
    for (int i = 0; i < k80::kRichTextBlockCount; ++i) {
        // A text unchanged since it was read goes back as it came.
        const QByteArray& stored = texts[i]->storedForm();
        if (!block(out, stored.isEmpty() ? writeRtf(*texts[i]) : stored, k80::richTextName(i), error))
            return {};
    }

    for (const QString& s : doc.controls.texts)
        text(out, s);

    // The tail's start is remembered so that the assertion can check the tail adds exactly
    // kTailBytes, the amount decodeDesign takes.
    const qsizetype tail = out.bytes.size();
    controls(out, doc.controls);
    // Ring styles come after the controls and before the state, where applyState reads them first.
    for (int r = 1; r <= kRingCount; ++r)
        ringStyle(out, d.lineStyles[std::size_t(r)]);
    state(out, doc);
    Q_ASSERT(out.bytes.size() - tail == k80::kTailBytes);
    return out.bytes;
}

// Encodes the document and then replaces the file at path; both failures give the same message
// naming the file.
bool writeDesignFile(const QString& path, const DesignDocument& doc, QString* error)
{
    const QString name = QFileInfo(path).fileName();
    QString reason;
    const QByteArray bytes = encodeDesign(doc, &reason);
    if (bytes.isEmpty()) {
        if (error)
            *error = QCoreApplication::translate("kalmor::DesignFile", "Файл «%1» не записан: %2").arg(name, reason);
        return false;
    }
    if (!replaceFile(path, bytes, &reason)) {
        if (error)
            *error = QCoreApplication::translate("kalmor::DesignFile", "Файл «%1» не записан: %2").arg(name, reason);
        return false;
    }
    return true;
}

} // namespace kalmor
