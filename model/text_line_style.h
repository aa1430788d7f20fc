#pragma once

#include "raster/colour.h"
#include "model/outline_segment.h"  // little-endian check

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace kalmor {

// A flag byte may hold any value a file brought in; as with the flag items
// of design files, only 1 counts as set.
constexpr bool isFlagSet(std::uint8_t flag) { return flag == 1; }

// How a band of repeated pictures is laid out: the frame of pictures, and
// each ring's underline. Stored raw in design files, hence the fixed
// 16-byte layout. Flags are bytes (1 = true) and stay bytes: a file may
// hold any value in them, which a C++ bool could not represent.
struct BandPictureSettings {
    double width = 1.5;        // mm, band width
    std::int32_t count = 40;   // pictures in the band, at least 1
    std::uint8_t uniform = 1;  // "Равномерность"
    std::uint8_t perSide = 0;  // "На каждую сторону"
    std::uint8_t reserved[2] = {};

    bool operator==(const BandPictureSettings&) const = default;
};

static_assert(sizeof(BandPictureSettings) == 16);
static_assert(offsetof(BandPictureSettings, width) == 0);
static_assert(offsetof(BandPictureSettings, count) == 8);
static_assert(offsetof(BandPictureSettings, uniform) == 12);
static_assert(offsetof(BandPictureSettings, perSide) == 13);
static_assert(offsetof(BandPictureSettings, reserved) == 14);

// Where a ring's text sits relative to its underline ("Расположение строки").
enum TextPlacement : std::int32_t {
    kPlacementBelow = 0,   // "Снизу"
    kPlacementAbove = 1,   // "Сверху"
    kPlacementMiddle = 2,  // "Посередине"
};

// The style of one text ring. Design files copy the 50 rings as one raw
// 3600-byte block, so this lives in memory exactly in its stored 72-byte
// layout; reserved bytes are 0 in a fresh design and travel unchanged
// through a file. Member initialisers are the start values of every ring
// (ring 1 additionally starts with topIndent 0.2, see startupDesign()).
struct TextLineStyle {
    std::uint8_t starKind = 1;  // 1..17: star table row drawn for "*"
    std::uint8_t reserved1[7] = {};
    // The ring's underline; width 0 means none. Its picture is slot r.
    BandPictureSettings underline {0.0, 40, 1, 0, {}};
    std::int32_t charWidthPct = 100;   // "Ширина симв.", 1..999
    std::int32_t charHeightPct = 100;  // "Высота символов в %", 1..999
    std::int32_t placement = kPlacementBelow;
    std::uint8_t reserved2[4] = {};
    double topIndent = 0.0;     // mm of space before the ring
    double bottomIndent = 0.1;  // mm of space after the ring
    std::uint8_t underlineOfPictures = 0;  // "Из рисунков"
    std::uint8_t inverted = 0;             // "Инверсия"
    std::uint8_t reserved3[2] = {};
    std::int32_t offsetPct = 0;  // shift of the ring text, -100..100
    Colour underlineColor = 0;   // 0 = ink
    std::uint8_t reserved4[4] = {};

    bool operator==(const TextLineStyle&) const = default;
};

static_assert(sizeof(TextLineStyle) == 72);
static_assert(offsetof(TextLineStyle, starKind) == 0);
static_assert(offsetof(TextLineStyle, reserved1) == 1);
static_assert(offsetof(TextLineStyle, underline) == 8);
static_assert(offsetof(TextLineStyle, underline) + offsetof(BandPictureSettings, count) == 16);
static_assert(offsetof(TextLineStyle, underline) + offsetof(BandPictureSettings, uniform) == 20);
static_assert(offsetof(TextLineStyle, underline) + offsetof(BandPictureSettings, perSide) == 21);
static_assert(offsetof(TextLineStyle, charWidthPct) == 24);
static_assert(offsetof(TextLineStyle, charHeightPct) == 28);
static_assert(offsetof(TextLineStyle, placement) == 32);
static_assert(offsetof(TextLineStyle, reserved2) == 36);
static_assert(offsetof(TextLineStyle, topIndent) == 40);
static_assert(offsetof(TextLineStyle, bottomIndent) == 48);
static_assert(offsetof(TextLineStyle, underlineOfPictures) == 56);
static_assert(offsetof(TextLineStyle, inverted) == 57);
static_assert(offsetof(TextLineStyle, reserved3) == 58);
static_assert(offsetof(TextLineStyle, offsetPct) == 60);
static_assert(offsetof(TextLineStyle, underlineColor) == 64);
static_assert(offsetof(TextLineStyle, reserved4) == 68);

static_assert(std::is_trivially_copyable_v<BandPictureSettings> && std::is_standard_layout_v<BandPictureSettings>);
static_assert(std::is_trivially_copyable_v<TextLineStyle> && std::is_standard_layout_v<TextLineStyle>);

} // namespace kalmor
