// The shape canvas from the keyboard: the arrows move the same pointer the
// mouse moves, Enter and Escape release the buttons there, and what ends
// up in the design is what the mouse would have made.

#include "app/main_window.h"
#include "gui_test_support.h"
#include "model/shape_editing.h"
#include "shape_editor/shape_canvas.h"

#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace kalmor {
namespace {

using test::child;
using test::editField;

// The pixel at the middle of the 150-pixel canvas, where the keyboard pointer starts when the
// mouse has not moved.
constexpr int kCentre = 75;

// One "Форма" page of a fresh, active main window.
struct ShapePage {
    // Each page is a new main window switched to tab 3, the shape page.
    ShapePage()
    {
        window.show();
        child<QTabWidget>(window, "TabbedNotebook1")->setCurrentIndex(3);
        // Activating the window is needed for key clicks to reach the canvas; ready() waits for
        // this to happen.
        window.activateWindow();
        canvas = child<ShapeCanvas>(window, "sform");
    }
    // False when the canvas was not found or the window never became active, which lets callers
    // stop with ASSERT_TRUE.
    bool ready() { return canvas && QTest::qWaitForWindowActive(&window); }

    void chooseKind(int button)
    {
        child<QToolButton>(window, QStringLiteral("SpeedButton%1").arg(button))->click();
    }
    const SealDesign& design() const { return window.document().design; }

    MainWindow window;
    ShapeCanvas* canvas = nullptr;
};

// What a pointer action leaves behind, for comparing mouse with keyboard.
struct Outcome {
    SealDesign design;
    QStringList edits;
    int segmentSpin = 0;
    QImage picture;
    QString status;
};

Outcome outcomeOf(ShapePage& page)
{
    // The picture is deep-copied, so later drawing cannot change the image kept for comparison.
    Outcome o {page.design(), {}, page.window.document().controls.spinEdit2,
               page.canvas->picture().image().copy(), page.window.statusText()};
    // Edit fields 6 to 9 hold the shape's numbers; the mouse and keyboard runs must fill them with
    // the same text.
    for (int n = 6; n <= 9; ++n)
        o.edits << editField(page.window, n)->text();
    return o;
}

void expectSame(const Outcome& keys, const Outcome& mouse)
{
    const SealDesign& k = keys.design;
    const SealDesign& m = mouse.design;
    EXPECT_EQ(k.shapeKind, m.shapeKind);
    EXPECT_EQ(k.shapePlaced, m.shapePlaced);
    EXPECT_EQ(k.radiusMm, m.radiusMm);
    EXPECT_EQ(k.radiusXMm, m.radiusXMm);
    EXPECT_EQ(k.radiusYMm, m.radiusYMm);
    EXPECT_EQ(k.editorPointerX, m.editorPointerX);
    EXPECT_EQ(k.editorPointerY, m.editorPointerY);
    EXPECT_EQ(k.polylineRubberBand, m.polylineRubberBand);
    EXPECT_EQ(k.polylineOpenSegment, m.polylineOpenSegment);
    // ASSERT stops here if the counts differ, so the loop below never indexes past the segments of
    // either design. Segments are numbered from 1.
    ASSERT_EQ(k.segmentCount, m.segmentCount);
    for (int s = 1; s <= k.segmentCount; ++s) {
        SCOPED_TRACE(s);
        const OutlineSegment& a = k.segments[std::size_t(s)];
        const OutlineSegment& b = m.segments[std::size_t(s)];
        EXPECT_EQ(a.x1, b.x1);
        EXPECT_EQ(a.y1, b.y1);
        EXPECT_EQ(a.x2, b.x2);
        EXPECT_EQ(a.y2, b.y2);
    }
    EXPECT_EQ(keys.edits, mouse.edits);
    EXPECT_EQ(keys.segmentSpin, mouse.segmentSpin);
    // QImage's operator== compares every pixel, so the two canvases must match exactly.
    EXPECT_TRUE(keys.picture == mouse.picture) << "the canvas pictures differ";
    EXPECT_EQ(keys.status, mouse.status);
}

// Walks the keyboard pointer to target: tens with Shift, then single steps.
void arrowTo(ShapeCanvas* canvas, QPoint target)
{
    // Each step moves the pointer closer, so the guard of 400 steps only ends a walk that stopped
    // making progress, for example at a canvas edge.
    for (int guard = 0; canvas->keyboardPointer() != target && guard < 400; ++guard) {
        const QPoint d = target - canvas->keyboardPointer();
        const bool far = std::abs(d.x()) >= 10 || std::abs(d.y()) >= 10;
        const Qt::KeyboardModifiers modifiers = far ? Qt::ShiftModifier : Qt::NoModifier;
        // Shift steps go along x only while x is still 10 or more away. For example, from (75,75)
        // to (44,87): Shift+Left three times to (45,75), then Shift+Down to (45,85), then Left,
        // then Down twice.
        const bool across = far ? std::abs(d.x()) >= 10 : d.x() != 0;
        const int along = across ? d.x() : d.y();
        const Qt::Key key = across ? (along > 0 ? Qt::Key_Right : Qt::Key_Left)
                                   : (along > 0 ? Qt::Key_Down : Qt::Key_Up);
        QTest::keyClick(canvas, key, modifiers);
    }
    // Fails if the guard ran out before the pointer reached the target.
    ASSERT_EQ(canvas->keyboardPointer(), target);
}

struct Step {
    QPoint at;
    bool end;  // the right button / Escape; otherwise the left / Enter
};

struct Drawing {
    const char* name;
    int kindButton;
    std::vector<Step> steps;
};

// Lets gtest print a drawing by its name in failure messages instead of as raw bytes.
void PrintTo(const Drawing& drawing, std::ostream* os)
{
    *os << drawing.name;
}

class CanvasKeys : public ::testing::TestWithParam<Drawing> {
protected:
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }
};

TEST_P(CanvasKeys, PlaceExactlyWhatTheMouseWouldPlace)
{
    const Drawing& drawing = GetParam();
    Outcome byMouse, byKeys;
    {
        // Each run gets its own fresh window inside its own scope, so the keyboard run does not
        // start from anything the mouse run left behind.
        ShapePage page;
        ASSERT_TRUE(page.ready());
        page.chooseKind(drawing.kindButton);
        for (const Step& s : drawing.steps) {
            // Moving before clicking gives the canvas the same hover position that the keyboard
            // pointer has when a key is pressed.
            QTest::mouseMove(page.canvas, s.at);
            QTest::mouseClick(page.canvas, s.end ? Qt::RightButton : Qt::LeftButton, {}, s.at);
        }
        byMouse = outcomeOf(page);
    }
    {
        ShapePage page;
        ASSERT_TRUE(page.ready());
        page.chooseKind(drawing.kindButton);
        // The canvas takes arrow keys only while it has focus.
        page.canvas->setFocus(Qt::TabFocusReason);
        for (const Step& s : drawing.steps) {
            arrowTo(page.canvas, s.at);
            QTest::keyClick(page.canvas, s.end ? Qt::Key_Escape : Qt::Key_Return);
        }
        byKeys = outcomeOf(page);
    }
    expectSame(byKeys, byMouse);
}

// One entry per kind: the button that chooses it, then the clicks. The polylines end with an
// Escape either on their last vertex or somewhere else.
const Drawing kDrawings[] = {
    {"Circle", 7, {{{kCentre + 40, kCentre + 30}, false}}},
    {"Rectangle", 8, {{{kCentre - 31, kCentre + 12}, false}}},
    {"Ellipse", 6, {{{kCentre + 60, kCentre - 20}, false}}},
    {"PolylineOfTwoVertices", 4, {{{30, 30}, false}, {{120, 30}, false}, {{120, 30}, true}}},
    {"PolylineEndedElsewhere", 4, {{{30, 30}, false}, {{120, 40}, false}, {{60, 140}, true}}},
};

// Names each instance after its drawing, such as
// Kinds/CanvasKeys.PlaceExactlyWhatTheMouseWouldPlace/Circle.
INSTANTIATE_TEST_SUITE_P(Kinds, CanvasKeys, ::testing::ValuesIn(kDrawings),
                         [](const auto& info) { return std::string(info.param.name); });

class CanvasPointer : public ::testing::Test {
protected:
    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        ASSERT_TRUE(page.ready());
        canvas = page.canvas;
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // The status text the window is expected to show for a pointer at p, given the design's form
    // size.
    QString statusAt(QPoint p) const { return pointerStatusText(p.x(), p.y(), page.design().formSizeMm); }

    ShapePage page;
    ShapeCanvas* canvas = nullptr;
};

TEST_F(CanvasPointer, StartsAtTheCentreAndStepsOneOrTenWithShift)
{
    canvas->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(canvas->keyboardPointer(), QPoint(kCentre, kCentre));
    QTest::keyClick(canvas, Qt::Key_Right);
    EXPECT_EQ(canvas->keyboardPointer(), QPoint(kCentre + 1, kCentre));
    QTest::keyClick(canvas, Qt::Key_Up, Qt::ShiftModifier);
    // Shift+Up moves 10 pixels up from where the single Right left the pointer.
    EXPECT_EQ(canvas->keyboardPointer(), QPoint(kCentre + 1, kCentre - 10));
    EXPECT_EQ(page.window.statusText(), statusAt({kCentre + 1, kCentre - 10}));
    QTest::keyClick(canvas, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(canvas, Qt::Key_Down);
    // Shift+Left moves x from kCentre+1 to kCentre-9, and Down moves y from kCentre-10 to
    // kCentre-9.
    EXPECT_EQ(canvas->keyboardPointer(), QPoint(kCentre - 9, kCentre - 9));
    // Other chords are not the canvas's.
    QTest::keyClick(canvas, Qt::Key_Left, Qt::ControlModifier);
    EXPECT_EQ(canvas->keyboardPointer(), QPoint(kCentre - 9, kCentre - 9));
}

TEST_F(CanvasPointer, StartsWhereTheMouseWasLast)
{
    QTest::mouseMove(canvas, QPoint(40, 50));
    canvas->setFocus(Qt::TabFocusReason);
    QTest::keyClick(canvas, Qt::Key_Right);
    EXPECT_EQ(canvas->keyboardPointer(), QPoint(41, 50));
    EXPECT_EQ(page.design().editorPointerX, 41);
}

TEST_F(CanvasPointer, IsHeldOnTheCanvasAtEveryEdge)
{
    page.chooseKind(8);
    canvas->setFocus(Qt::TabFocusReason);
    for (int k = 0; k < 9; ++k) {
        QTest::keyClick(canvas, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(canvas, Qt::Key_Down, Qt::ShiftModifier);
    }
    // Nine Shift steps would reach 75-90 and 75+90, but the pointer is held at 0 and 149.
    EXPECT_EQ(canvas->keyboardPointer(), QPoint(0, 149));
    EXPECT_EQ(page.window.statusText(), statusAt({0, 149}));
    QTest::keyClick(canvas, Qt::Key_Left);
    QTest::keyClick(canvas, Qt::Key_Down);
    // Single steps at the edge are held in the same way.
    EXPECT_EQ(canvas->keyboardPointer(), QPoint(0, 149));
    QTest::keyClick(canvas, Qt::Key_Return);
    EXPECT_TRUE(page.design().shapePlaced);
    EXPECT_EQ(page.design().editorHalfWidthPx, 75);
    // The rectangle is placed from the corner at (0,149): 75 pixels to the left of the centre and
    // 74 below it.
    EXPECT_EQ(page.design().editorHalfHeightPx, 74);

    page.chooseKind(4);
    for (int k = 0; k < 16; ++k) {
        QTest::keyClick(canvas, Qt::Key_Right, Qt::ShiftModifier);
        QTest::keyClick(canvas, Qt::Key_Up, Qt::ShiftModifier);
    }
    // Sixteen Shift steps overshoot the top-right corner, and the pointer stops at (149,0).
    EXPECT_EQ(canvas->keyboardPointer(), QPoint(149, 0));
}

TEST_F(CanvasPointer, EscapeOnlyEndsALineBeingDrawn)
{
    page.chooseKind(7);
    canvas->setFocus(Qt::TabFocusReason);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(canvas, &escape);
    // The canvas leaves Escape unhandled unless a line is being drawn, so the window can still use
    // the key.
    EXPECT_FALSE(escape.isAccepted()) << "left to the window";
    EXPECT_FALSE(page.design().shapePlaced) << "a right click would have placed the circle";

    page.chooseKind(4);
    QTest::keyClick(canvas, Qt::Key_Return);
    QTest::keyClick(canvas, Qt::Key_Right, Qt::ShiftModifier);
    // Enter at the centre, then Enter 10 pixels to the right, closes one segment and leaves the
    // rubber band trailing from its end.
    QTest::keyClick(canvas, Qt::Key_Return);
    ASSERT_TRUE(page.design().polylineRubberBand);
    QTest::keyClick(canvas, Qt::Key_Escape);
    EXPECT_FALSE(page.design().polylineRubberBand);
    EXPECT_EQ(page.design().segmentCount, 1);
    // A second Escape does not take the line up again, as a right click would.
    QTest::keyClick(canvas, Qt::Key_Escape);
    EXPECT_FALSE(page.design().polylineRubberBand);
    EXPECT_EQ(page.design().segmentCount, 1);
}

TEST_F(CanvasPointer, FocusShowsAFrameAndACrossBesideThePointer)
{
    const QColor mark = canvas->palette().color(QPalette::Highlight);
    auto shown = [&] { return canvas->grab().toImage().convertToFormat(QImage::Format_RGB32); };
    auto picture = [&] { return canvas->picture().image().convertToFormat(QImage::Format_RGB32); };
    ASSERT_EQ(shown(), picture()) << "without the focus the canvas is its picture";

    canvas->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(canvas->hasFocus());
    QTest::keyClick(canvas, Qt::Key_Left, Qt::ShiftModifier);
    QTest::keyClick(canvas, Qt::Key_Left, Qt::ShiftModifier);
    const QPoint p = canvas->keyboardPointer();
    const QImage focused = shown();
    // Two Shift+Left steps put the pointer at (55,75). The frame is checked at two border pixels,
    // and the cross at 4 pixels to the right of and above the pointer.
    for (const QPoint at : {QPoint(0, 0), QPoint(149, 75), p + QPoint(4, 0), p + QPoint(0, -4)})
        EXPECT_EQ(focused.pixelColor(at), mark) << at.x() << "," << at.y();
    EXPECT_EQ(focused.pixel(p), picture().pixel(p)) << "the pixel Enter places on stays in sight";
}

} // namespace
} // namespace kalmor
