/*
 * GUI tests for the shape tab of a shown main window, covering the mouse, the keyboard,
 * screen-reader actions and typed fields. Before each test the fixture switches to tab 3 and finds
 * the 150-pixel canvas. Each test drives the window as a user would, then checks the design held
 * by window.document() and the text of the edit fields. Expected sizes in millimetres follow from
 * pixel offsets around the canvas centre at 75: the values fit a 40 mm form across 150 pixels, so
 * 15 pixels are 4 mm.
 */
#include "app/live_preview.h"
#include "app/main_window.h"
#include "gui_test_support.h"
#include "model/shape_editing.h"
#include "shape_editor/shape_canvas.h"
#include "shape_editor/shape_editor.h"

#include <QAccessible>
#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QAbstractSpinBox>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kalmor {
namespace {

using test::child;
using test::editField;

// The "Форма" tab of a shown main window, as a user meets it.
class ShapeTab : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The C locale gives point decimals, which expected texts like "13.3333333333333" rely on.
        QLocale::setDefault(QLocale::c());
        window.show();
        child<QTabWidget>(window, "TabbedNotebook1")->setCurrentIndex(3);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        canvas = child<ShapeCanvas>(window, "sform");
        ASSERT_NE(canvas, nullptr);
    }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    void chooseKind(int button) { child<QToolButton>(window, QStringLiteral("SpeedButton%1").arg(button))->click(); }
    void clickCanvas(int x, int y, Qt::MouseButton button = Qt::LeftButton)
    {
        QTest::mouseMove(canvas, QPoint(x, y));
        QTest::mouseClick(canvas, button, {}, QPoint(x, y));
    }
    void type(QLineEdit* edit, const QString& text)
    {
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    const SealDesign& design() const { return window.document().design; }

    MainWindow window;
    ShapeCanvas* canvas = nullptr;
};

TEST_F(ShapeTab, CanvasIsExactly150PixelsAndEveryControlIsNamed)
{
    EXPECT_EQ(canvas->size(), QSize(150, 150));
    auto* tab = child<QTabWidget>(window, "TabbedNotebook1")->widget(3);
    // Only widgets on the shape page are checked.
    for (QWidget* w : tab->findChildren<QWidget*>()) {
        if (!w->isVisible() || qobject_cast<QLabel*>(w) || w->inherits("QGroupBox")
            || w->metaObject()->className() == QByteArray("QWidget")
            || w->inherits("QStackedWidget") || w->inherits("kalmor::BoundEdit")
            || qobject_cast<QAbstractSpinBox*>(w->parentWidget()))  // the box carries the name
            continue;
        const QString name = w->accessibleName();
        const auto* button = qobject_cast<QAbstractButton*>(w);
        // A button's visible caption counts as a name; any other widget needs a non-empty
        // accessibleName.
        EXPECT_FALSE(name.isEmpty() && !(button && !button->text().isEmpty()))
            << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
}

// A screen reader hears what each kind button draws, and choosing one
// through it does what the click does.
TEST_F(ShapeTab, KindButtonsAreNamedAndChosenFromAScreenReader)
{
    struct Kind {
        int button;
        const char* name;
        ShapeKind kind;
        const char* firstCaption;
    };
    const Kind kinds[] = {{4, "Ломаная линия", ShapeKind::Polyline, "X1"},
                          {5, "Правильный многоугольник", ShapeKind::RegularPolygon, "Радиус"},
                          {6, "Эллипс", ShapeKind::Ellipse, "Радиус X"},
                          {7, "Окружность", ShapeKind::Circle, "Радиус"},
                          {8, "Прямоугольник", ShapeKind::Rectangle, "Радиус X"}};
    bool press = false;
    for (const Kind& k : kinds) {
        SCOPED_TRACE(k.name);
        // Switching between press and toggle checks that both of the reader's actions choose the
        // kind.
        press = !press;  // both of the reader's actions, in turn
        auto* button = child<QToolButton>(window, QStringLiteral("SpeedButton%1").arg(k.button));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(k.name));
        EXPECT_EQ(button->accessibleName(), QString::fromUtf8(k.name));
        QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(button);
        ASSERT_TRUE(reader && reader->actionInterface());
        reader->actionInterface()->doAction(press ? QAccessibleActionInterface::pressAction()
                                                  : QAccessibleActionInterface::toggleAction());
        EXPECT_EQ(design().shapeKind, k.kind);
        // Choosing a kind starts a fresh outline that the canvas has not placed yet.
        EXPECT_FALSE(design().shapePlaced);
        EXPECT_TRUE(button->isChecked());
        EXPECT_EQ(child<QLabel>(window, "Label10")->text(), QString::fromUtf8(k.firstCaption));
    }
}

// Tab reads the group as the eye does: the chosen kind, the canvas, the
// fields from the top; Shift+Tab goes back the same way. Among the kinds
// the arrows choose, as in any group of which one is chosen.
TEST_F(ShapeTab, TabGoesThroughKindCanvasAndFieldsAndArrowsChooseTheKind)
{
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The polyline kind shows every field, including spinedit2, so the tab order covers the whole
    // list.
    chooseKind(4);  // every field shown
    // The named control a focused part belongs to.
    auto focused = [] {
        QWidget* w = QApplication::focusWidget();
        // Steps up from internal parts, such as a spin box's inner edit or widgets named with qt_,
        // to the control that owns them.
        while (w && (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))))
            w = w->parentWidget();
        return w ? w->objectName() : QString();
    };
    const QStringList order = {"SpeedButton4", "sform", "SpinEdit1", "Edit6",
                               "Edit7",        "Edit8", "Edit9",     "spinedit2"};
    child<QWidget>(window, order.front())->setFocus(Qt::TabFocusReason);
    QStringList forward {focused()};
    for (qsizetype k = 1; k < order.size(); ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        forward << focused();
    }
    EXPECT_EQ(forward, order);
    QStringList back {focused()};
    for (qsizetype k = 1; k < order.size(); ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        // Shift+Tab walks backwards, so prepending builds the list in forward order to compare
        // with the same list.
        back.prepend(focused());
    }
    EXPECT_EQ(back, order);

    // Focus is back on SpeedButton4 after the Shift+Tab walk; Right moves it to the next kind and
    // chooses that kind as well.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_EQ(focused(), QStringLiteral("SpeedButton5"));
    EXPECT_EQ(design().shapeKind, ShapeKind::RegularPolygon);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    // Tab from the newly chosen kind goes straight to the canvas, so only the chosen kind button
    // is in the tab chain.
    EXPECT_EQ(focused(), QStringLiteral("sform"));
}

TEST_F(ShapeTab, CirclePlacedWithOneClickFillsBothEditsAndRedrawsThePreview)
{
    chooseKind(7);
    EXPECT_FALSE(design().shapePlaced);
    // The radius field stays disabled until a circle has been placed.
    EXPECT_FALSE(editField(window, 6)->isEnabled()) << "sizes wait for the placement";
    clickCanvas(75 + 40, 75 + 30);
    EXPECT_TRUE(design().shapePlaced);
    // The click is 40 pixels right of and 30 below the centre, 50 pixels away; 50 × 40 / 150 =
    // 13.333 mm.
    EXPECT_NEAR(design().radiusMm, 13.3333333333333, 1e-9);
    EXPECT_EQ(editField(window, 6)->text(), QStringLiteral("13.3333333333333"));
    EXPECT_TRUE(editField(window, 6)->isEnabled());
    // The preview is not redrawn at once; its debounce timer has been started.
    EXPECT_TRUE(window.livePreview()->debounce().findChild<QTimer*>("Timer1")->isActive());
}

TEST_F(ShapeTab, RectangleAndStatusText)
{
    chooseKind(8);
    QTest::mouseMove(canvas, QPoint(75, 0));
    // The pointer is 75 pixels above the centre, which is -20 mm on the Y axis.
    EXPECT_EQ(window.statusText(), QStringLiteral("Координаты  X = 0 мм,     Y = -20 mm"));
    clickCanvas(75 + 30, 75 + 15);
    EXPECT_DOUBLE_EQ(design().radiusXMm, 8.0);
    // Offsets of 30 and 15 pixels give 8 mm and 4 mm.
    EXPECT_DOUBLE_EQ(design().radiusYMm, 4.0);
    EXPECT_EQ(design().segmentCount, 4);
    EXPECT_EQ(child<QLabel>(window, "Label10")->text(), QStringLiteral("Радиус X"));
    EXPECT_EQ(editField(window, 7)->text(), QStringLiteral("4"));
    // Polygonal outlines offer the frame's side options.
    EXPECT_TRUE(child<QCheckBox>(window, "CheckBox2")->isVisible());
}

TEST_F(ShapeTab, PolygonTurnsFromBottomToTopWhenItsRadiusIsTyped)
{
    chooseKind(5);
    auto* corners = child<QSpinBox>(window, "spinedit2");
    ASSERT_TRUE(corners->isVisible());
    EXPECT_EQ(child<QLabel>(window, "label3")->text(), QStringLiteral("Кол-во углов"));
    corners->setValue(4);
    clickCanvas(75, 75 + 60);  // 16 mm
    ASSERT_EQ(design().segmentCount, 4);
    // 60 pixels below the centre is 16 mm, and the first vertex sits at the bottom, where y is
    // positive.
    EXPECT_NEAR(design().segments[1].y1, 16.0, 1e-9);
    type(editField(window, 6), QStringLiteral("10"));
    // A typed radius puts the first vertex at the top, at y = -10, turning the polygon over.
    EXPECT_NEAR(design().segments[1].y1, -10.0, 1e-9);
    EXPECT_EQ(editField(window, 7)->text(), QStringLiteral("10"));
}

TEST_F(ShapeTab, PolylineOfThreeClicksAndARightClickKeepsTwoSegments)
{
    chooseKind(4);
    EXPECT_EQ(child<QLabel>(window, "Label10")->text(), QStringLiteral("X1"));
    QString refusal;
    // Before any outline is drawn, the preview refuses the button press and returns false.
    EXPECT_FALSE(window.livePreview()->setButtonDown(true, &refusal));
    clickCanvas(30, 30);
    clickCanvas(120, 30);
    clickCanvas(120, 120);
    // The right click on the last vertex ends the line without adding a segment, so three left
    // clicks leave two segments.
    clickCanvas(120, 120, Qt::RightButton);
    EXPECT_EQ(design().segmentCount, 2);
    EXPECT_FALSE(design().polylineOpenSegment);
    auto* segment = child<QSpinBox>(window, "spinedit2");
    EXPECT_EQ(segment->value(), 2);
    EXPECT_EQ(segment->maximum(), 2);
    // The second segment ends 45 pixels below the centre, and 45 × 40 / 150 = 12 mm.
    EXPECT_EQ(editField(window, 9)->text(), QStringLiteral("12"));
    // With a finished outline, the preview now accepts the button press.
    EXPECT_TRUE(window.livePreview()->setButtonDown(true, &refusal));
}

TEST_F(ShapeTab, FormSizeRescalesTheCanvas)
{
    child<QSpinBox>(window, "SpinEdit1")->setValue(80);
    EXPECT_EQ(design().formSizeMm, 80);
    EXPECT_EQ(design().editorRadiusPx, 36);  // 19 mm at 80 mm over 150 px: 35.6
}

TEST_F(ShapeTab, HalfTypedNumberWaitsAndIsReportedOnlyWhenLeft)
{
    test::MessageBoxes boxes;
    QLineEdit* radius = editField(window, 6);
    type(radius, QStringLiteral("-"));
    QTest::qWait(30);
    EXPECT_TRUE(boxes.texts().isEmpty()) << "no message while typing";
    // A lone "-" is not taken, so the radius keeps its start-up value of 19 mm.
    EXPECT_DOUBLE_EQ(design().radiusMm, 19.0);
    QTest::keyClicks(radius, QStringLiteral("7"));
    EXPECT_DOUBLE_EQ(design().radiusMm, 7.0);  // "-7" is taken as 7

    type(radius, QStringLiteral("1,,"));
    EXPECT_EQ(radius->text(), QStringLiteral("1,,"));
    // Leaving the field with Return is what reports the text that cannot be read.
    QTest::keyClick(radius, Qt::Key_Return);
    QTest::qWait(50);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("1,,")));
    // Back to the last text taken while typing: "1" or "1,".
    EXPECT_EQ(radius->text(), window.document().controls.text(edit(6)));
    EXPECT_NE(radius->text(), QStringLiteral("1,,"));
    EXPECT_DOUBLE_EQ(design().radiusMm, 1.0);
}

TEST_F(ShapeTab, FramePanelKeepsTypedCountAndSwitchesPanels)
{
    auto* pictures = child<QCheckBox>(window, "CheckBox1");
    auto* linesPanel = child<QWidget>(window, "Panel2");
    auto* picturesPanel = child<QWidget>(window, "Panel1");
    EXPECT_TRUE(linesPanel->isVisible());
    EXPECT_FALSE(picturesPanel->isVisible());
    EXPECT_FALSE(child<QCheckBox>(window, "CheckBox2")->isVisible()) << "a circle has no sides";
    // The pictures box switches the frame from the line panel to the picture panel.
    pictures->click();
    EXPECT_TRUE(design().frameOfPictures);
    EXPECT_FALSE(linesPanel->isVisible());
    EXPECT_TRUE(picturesPanel->isVisible());

    type(editField(window, 5), QStringLiteral("0"));
    // A typed 0 is stored as 1, while the field keeps showing "0".
    EXPECT_EQ(design().framePictureBand.count, 1);
    EXPECT_EQ(editField(window, 5)->text(), QStringLiteral("0"));
    child<QToolButton>(window, "UpDown5Up")->click();
    // The up arrow steps from the stored 1 to 2, not from the shown 0.
    EXPECT_EQ(editField(window, 5)->text(), QStringLiteral("2"));
    EXPECT_EQ(design().framePictureBand.count, 2);
}

TEST_F(ShapeTab, FrameArrowsStepByATenthAndNeverBelowZero)
{
    type(editField(window, 1), QStringLiteral("0.05"));
    child<QToolButton>(window, "UpDown1Down")->click();
    // 0.05 minus a tenth would be negative, so the lower arrow stops at 0.
    EXPECT_EQ(editField(window, 1)->text(), QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(design().frameLine1Width, 0.0);
    type(editField(window, 2), QStringLiteral("-1"));
    // A typed negative width is stored as 0.
    EXPECT_DOUBLE_EQ(design().frameLine2Width, 0.0);
}

} // namespace
} // namespace kalmor
