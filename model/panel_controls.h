#pragma once

#include "raster/colour.h"

#include <QString>

#include <array>
#include <cstdint>

namespace kalmor {

// Caption colours and fills that refer to the desktop's colour scheme rather
// than to an RGB value: 0x80000000 | the scheme index. Older design files
// hold them in the panel colours; they are kept and written back as read.
inline constexpr Colour kSystemColourFlag = 0x80000000u;
inline constexpr Colour kSystemButtonFace = 0x8000000Fu;
inline constexpr Colour kSystemWindowText = 0x80000008u;

constexpr bool isSystemColour(Colour c) { return (c & kSystemColourFlag) != 0; }

// The 44 stored control texts, in the order design files keep them.
enum class ControlText : int {
    ComboBox1 = 0,  // ring text placement: "Снизу", "Сверху", "Посередине"
    FontNameCentre,  // fontnamec
    FontName,
    FontSizeCentre,  // Fontsizec
    FontSize,
    LabeledEdit1,  // LabeledEdit1 .. LabeledEdit21 follow in number order
    Edit1 = LabeledEdit1 + 21,  // Edit1 .. Edit18 follow in number order
    Count = Edit1 + 18,
};

inline constexpr int kControlTextCount = int(ControlText::Count);
static_assert(kControlTextCount == 44);

constexpr ControlText labeledEdit(int n) { return ControlText(int(ControlText::LabeledEdit1) + n - 1); }
constexpr ControlText edit(int n) { return ControlText(int(ControlText::Edit1) + n - 1); }

inline constexpr int kCheckBoxCount = 14;     // CheckBox1 .. CheckBox14
inline constexpr int kSpeedButtonCount = 35;  // SpeedButton1 .. SpeedButton35
inline constexpr int kColourPanelCount = 7;   // Panel1 .. Panel7
inline constexpr int kTrackBarCount = 4;      // TrackBar1 .. TrackBar4
inline constexpr int kUpDownCount = 41;       // UpDown1 .. UpDown41 (UpDown1 is never stored)

// The texts, states and values of the panel controls that design files keep.
// The panels view and edit this record; the design fields those controls
// drive live in SealDesign, and control_rules.h says how one reaches the other.
// Arrays that mirror numbered controls are indexed by the control's number;
// element 0 is unused.
struct PanelControls {
    std::array<QString, kControlTextCount> texts;
    std::array<bool, kCheckBoxCount + 1> checkBoxes {};
    bool boldDown = false;    // BoldButton
    bool italicDown = false;  // ItalicButton
    std::array<bool, kSpeedButtonCount + 1> speedButtonsDown {};
    std::int32_t spinEdit1 = 40;  // form size in mm
    std::int32_t spinEdit2 = 3;   // corners of a polygon / selected polyline segment
    std::array<Colour, kColourPanelCount + 1> panelColours {};
    std::array<Colour, kColourPanelCount + 1> panelCaptionColours {};
    std::array<std::int32_t, kTrackBarCount + 1> trackBars {};
    std::array<std::int16_t, kUpDownCount + 1> upDowns {};

    QString& text(ControlText id) { return texts[std::size_t(id)]; }
    const QString& text(ControlText id) const { return texts[std::size_t(id)]; }

    bool operator==(const PanelControls&) const = default;
};

// What the panels show once the main window has initialised the start-up
// design. Numbers are written in the user's locale, as the panels write them.
PanelControls startupPanelControls();

} // namespace kalmor
