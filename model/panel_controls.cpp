#include "model/panel_controls.h"

#include "model/number_text.h"

namespace kalmor {

PanelControls startupPanelControls()
{
    PanelControls c;
    auto set = [&c](ControlText id, QString text) { c.text(id) = std::move(text); };
    auto number = [](double v) { return shortestDecimal(v); };

    set(ControlText::ComboBox1, QStringLiteral("Снизу"));
    set(ControlText::FontNameCentre, QStringLiteral("Arial"));
    set(ControlText::FontName, QStringLiteral("Arial"));
    set(ControlText::FontSizeCentre, QStringLiteral("15"));
    set(ControlText::FontSize, QStringLiteral("15"));

    // Ring 1 as the ring-style panel shows it.
    set(labeledEdit(1), number(0.2));  // topIndent
    set(labeledEdit(2), number(0.1));  // bottomIndent
    set(labeledEdit(3), QStringLiteral("0"));
    set(labeledEdit(4), QStringLiteral("100"));
    set(labeledEdit(5), number(0.0));  // underlineWidth
    set(labeledEdit(6), QStringLiteral("100"));
    set(labeledEdit(7), QStringLiteral("40"));
    set(labeledEdit(8), QStringLiteral("*"));  // star kind 1: Symbol 0x2A
    // Centre text and centre picture 1.
    set(labeledEdit(9), QStringLiteral("100"));
    set(labeledEdit(10), QStringLiteral("100"));
    set(labeledEdit(11), QStringLiteral("90"));
    set(labeledEdit(12), QStringLiteral("90"));
    set(labeledEdit(13), number(0.3));  // outlineLineWidth
    set(labeledEdit(14), number(0.0));  // Y offset
    set(labeledEdit(15), number(0.0));  // X offset
    set(labeledEdit(16), number(0.1));
    set(labeledEdit(17), number(0.1));
    // Print placement.
    set(labeledEdit(18), number(21.0));
    set(labeledEdit(19), number(29.7));
    set(labeledEdit(20), number(10.5));
    set(labeledEdit(21), number(10.0));

    // Frame.
    set(edit(1), number(0.4));
    set(edit(2), number(0.2));
    set(edit(3), number(0.4));
    set(edit(4), number(1.5));
    set(edit(5), QStringLiteral("40"));
    // Outline edits: the circle's radius in both; the segment end edits keep
    // the "0" a polyline starts from.
    set(edit(6), number(19.0));
    set(edit(7), number(19.0));
    set(edit(8), QStringLiteral("0"));
    set(edit(9), QStringLiteral("0"));
    set(edit(10), number(0.2));       // charSpacing
    set(edit(11), number(0.2));       // mmPerPoint
    set(edit(12), number(15 * 0.2));  // size 15 in mm
    set(edit(13), QStringLiteral("1000"));
    set(edit(14), QStringLiteral("0"));
    set(edit(15), number(0.5));       // centreMmPerPoint
    set(edit(16), number(15 * 0.5));  // centre size 15 in mm
    set(edit(17), QStringLiteral("1000"));
    set(edit(18), QStringLiteral("3"));

    c.checkBoxes[2] = true;   // "Равномерность" of the frame
    c.checkBoxes[4] = true;   // "Автораспределение"
    c.checkBoxes[9] = true;   // "Равномерность" of the underline
    c.checkBoxes[12] = true;  // centre picture 1 drawn
    c.checkBoxes[13] = true;  // "Авторазмер"

    // The shape buttons show the start kind, the circle; the correction mode
    // starts as "Размытие".
    c.speedButtonsDown[7] = true;
    c.speedButtonsDown[28] = true;

    // Panels 1, 2 (frame containers), 6 (tool bar) and 7 (sheet map) keep
    // the desktop's colours; 3, 4 and 5 show a colour 0 with its complement.
    for (int p = 1; p <= kColourPanelCount; ++p) {
        c.panelColours[p] = kSystemButtonFace;
        c.panelCaptionColours[p] = kSystemWindowText;
    }
    for (int p : {3, 4, 5}) {
        c.panelColours[p] = 0;
        c.panelCaptionColours[p] = complementOf(0);
    }

    c.trackBars = {0, 127, 0, 0, 0};  // threshold slider; ink red, green, blue

    auto& u = c.upDowns;
    u[5] = 40;     // frame picture count
    u[13] = 0;     // ring shift
    u[14] = 15;    // lines font size
    u[17] = 40;    // underline picture count
    u[18] = 100;   // character width
    u[19] = 100;   // character height
    u[20] = 1;     // star kind
    u[21] = 50;    // ring selector: top end is ring 1
    u[22] = 1000;  // resolution
    u[23] = 15;    // centre font size
    u[25] = 100;
    u[26] = 100;
    u[27] = 90;
    u[28] = 90;
    u[32] = 5;     // picture selector: top end is picture 1
    u[40] = 1000;  // lines per correction run
    u[41] = 3;     // smear length
    return c;
}

} // namespace kalmor
