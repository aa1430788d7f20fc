#pragma once

// Where things lie in a .k80 design file. The file has no header, version
// or tags: a fixed sequence of little-endian items, so every offset here is
// part of the format.
//
// Head, variable length:
//   outline: int32 segment count N, then N + 5 segment records from element 0;
//   55 picture blocks (centre pictures 1..5, then underline pictures 1..50);
//   3 rich-text blocks (upper lines, lower lines, centre text);
//   44 control texts.
// A block is an int32 length and that many bytes; a text is one length byte
// and that many Windows-1251 bytes.
// Tail, fixed 4324 bytes from T, right after the last text: the offsets below.

#include <cstdint>

namespace kalmor::k80 {

inline constexpr std::int32_t kMaxBlockBytes = 15'000'000;  // every block passed one staging buffer
inline constexpr int kSegmentRecordBytes = 32;
inline constexpr int kExtraSegmentRecords = 5;  // N + 5 records are stored
inline constexpr int kPictureBlockCount = 55;
inline constexpr int kRichTextBlockCount = 3;

// Tail sections, offsets from T.
inline constexpr int kControlFlags = 0;  // 14 check boxes, bold, italic, 35 speed buttons
inline constexpr int kBoldButton = 14;
inline constexpr int kItalicButton = 15;
inline constexpr int kSpeedButtons = 16;
inline constexpr int kControlValues = 51;  // SpinEdit1, spinedit2
inline constexpr int kPanelColours = 59;   // Panel1..7: colour, caption colour
inline constexpr int kTrackBars = 115;
inline constexpr int kUpDowns = 131;       // UpDown2..9, UpDown9 again, UpDown10..41
inline constexpr int kUpDownItemCount = 41;
inline constexpr int kRingStyles = 295;    // 50 records of 72 bytes
inline constexpr int kRingStyleBytes = 72;
inline constexpr int kStateInts = 3895;
inline constexpr int kStateFlags = 3967;
inline constexpr int kStateDoubles = 3978;
inline constexpr int kCentrePictures = 4130;  // radiusYMm, then the centre-picture arrays
inline constexpr int kCentreColours = 4218;   // colours 1..5 come before
inline constexpr int kCentreOpenColours = 4238;  // the colours at open 1..5
inline constexpr int kCentreEnabled = 4298;
inline constexpr int kCentreAutoSize = 4303;
inline constexpr int kFramePictureBand = 4308;
inline constexpr int kTailBytes = 4324;

} // namespace kalmor::k80
