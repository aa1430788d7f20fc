/*
 * Tests WearPanel against a fake workshop. FakeWorkshop supplies a 300 × 300 sixteen-bit image
 * with a red ring, counts the image checks, undo snapshots and change reports the panel asks for,
 * and can be set to refuse either of the first two. FakeProgress keeps only the last progress or
 * status text. The fixture builds the panel over a startup document, keeps a copy of the image to
 * compare against, and types 200 into edit 17 before every test. runs() lists four ways to start a
 * run, and the refusal and snapshot tests loop over all of them.
 */
#include "panels/wear_panel.h"

#include "gui_test_support.h"

#include "model/design_document.h"
#include "panels/seal_viewer.h"
#include "panels/workshop_context.h"
#include "raster/raster_surface.h"
#include "render/render_progress.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QLineEdit>
#include <QToolButton>

#include <functional>
#include <memory>

namespace kalmor {
namespace {

using test::child;
using test::editField;

class FakeProgress : public RenderProgress {
public:
    // Joins prefix, number and a percent sign, so a prefix of "Размытие: " at 100 gives the
    // "Размытие: 100%" that the stroke test expects.
    void report(const QString& prefix, int percent) override { last = prefix + QString::number(percent) + "%"; }
    // An empty last is how the tests tell that a run cleared its progress.
    void clear() override { last.clear(); }
    QString last;
};

// The tab's side of a tool run: an image or none, snapshots that work or
// fail, and counts of what the panel asked for.
class FakeWorkshop : public WorkshopContext {
public:
    explicit FakeWorkshop(DesignDocument& doc) : doc_(doc), image(300, 300, PixelDepth::Rgb565)
    {
        // A red filled ellipse, then a smaller background one drawn inside it, leaves a red ring.
        // The centre at (150, 150) stays background inside the ring, and (5, 5) stays background
        // outside it.
        image.fill(kBackground);
        // An ink ring so blur lines find exits.
        Canvas canvas(image);
        canvas.brush = rgb(200, 0, 0);
        canvas.pen = rgb(200, 0, 0);
        canvas.ellipse(40, 40, 260, 260);
        canvas.brush = kBackground;
        canvas.pen = kBackground;
        canvas.ellipse(60, 60, 240, 240);
    }

    DesignDocument& document() override { return doc_; }
    Bitmap& sealImage() override { return image; }
    // Each run asks once, so four refused runs leave checks at 4.
    bool checkImage() override
    {
        ++checks;
        return hasImage;
    }
    // Counted even when it fails, so four failed snapshots leave snapshots at 4.
    bool saveUndo() override
    {
        ++snapshots;
        return undoWorks;
    }
    void imageChanged() override { ++changes; }
    // Fixed seed: a run that draws random numbers gives the same image on every test run.
    std::mt19937& random() override { return generator; }
    // The tests emit the viewer's pointer signals themselves, standing in for mouse events.
    SealViewer* viewer() override { return viewerWidget.get(); }
    RenderProgress* progress() override { return &status; }
    // Status text and progress share the one field, so a test reads whichever was written last.
    void setStatusText(const QString& text) override { status.last = text; }

    DesignDocument& doc_;
    Bitmap image;
    // Tests clear these to make checkImage or saveUndo refuse.
    bool hasImage = true;
    bool undoWorks = true;
    int checks = 0, snapshots = 0, changes = 0;
    std::mt19937 generator {12345};
    std::unique_ptr<SealViewer> viewerWidget = std::make_unique<SealViewer>();
    FakeProgress status;
};

class WearPanelTest : public ::testing::Test {
public:
    // Members initialise in declaration order, so doc exists before context takes a reference to
    // it. The panel is made in the body, once both exist.
    WearPanelTest() : doc(startupDocument()), context(doc)
    {
        panel = std::make_unique<WearPanel>(doc, context);
        original = context.image;
        setText(17, QStringLiteral("200"));
    }

    // Selecting everything first makes the typed text replace the field's contents. On a failed
    // ASSERT_NE the helper returns, but the test goes on.
    void setText(int editNumber, const QString& text)
    {
        QLineEdit* field = editField(*panel, editNumber);
        ASSERT_NE(field, nullptr);
        field->selectAll();
        test::typeText(field, text);
    }

    QToolButton* button(int n) { return child<QToolButton>(*panel, QStringLiteral("SpeedButton%1").arg(n)); }
    void setClickMode(int index) { child<QComboBox>(*panel, "ComboBox2")->setCurrentIndex(index); }
    // Compares pixel data against the copy taken in the constructor, or the one a test took later.
    bool imageUnchanged() const { return context.image.image() == original.image(); }

    DesignDocument doc;
    FakeWorkshop context;
    std::unique_ptr<WearPanel> panel;
    Bitmap original;
};

// Every way of starting a run, for the refusals.
const std::vector<std::pair<const char*, std::function<void(WearPanelTest&)>>>& runs()
{
    // Built once, on first use. The fill run is a release at the ring's centre. The correction run
    // is a left-button press, one move and a release, which leaves a two-point stroke.
    static const std::vector<std::pair<const char*, std::function<void(WearPanelTest&)>>> all = {
        {"direction", [](WearPanelTest& t) { t.button(23)->click(); }},
        {"auto", [](WearPanelTest& t) { t.button(31)->click(); }},
        {"fill", [](WearPanelTest& t) {
             t.setClickMode(WearPanel::FillClick);
             emit t.context.viewerWidget->pointerReleased({150, 150}, Qt::LeftButton, Qt::NoModifier);
         }},
        {"correction", [](WearPanelTest& t) {
             t.setClickMode(WearPanel::CorrectionClick);
             emit t.context.viewerWidget->pointerPressed({50, 150}, Qt::LeftButton, Qt::NoModifier);
             emit t.context.viewerWidget->pointerMoved({52, 150}, Qt::LeftButton, Qt::NoModifier);
             emit t.context.viewerWidget->pointerReleased({52, 150}, Qt::LeftButton, Qt::NoModifier);
         }},
    };
    return all;
}

// Each run asks checkImage once and stops there, so no run gets as far as a snapshot or a change
// report.
TEST_F(WearPanelTest, RefusesWithoutAnImage)
{
    context.hasImage = false;
    for (auto& [name, run] : runs()) {
        run(*this);
        EXPECT_TRUE(imageUnchanged()) << name;
    }
    EXPECT_EQ(context.snapshots, 0);
    EXPECT_EQ(context.changes, 0);
    EXPECT_EQ(context.checks, 4);
}

// Each run asks for its snapshot and stops when it fails. The ink is checked too because a blur
// run normally changes it (see the next-but-one test).
TEST_F(WearPanelTest, FailingSnapshotLeavesTheImageAlone)
{
    context.undoWorks = false;
    const Colour ink = doc.design.inkColor;
    for (auto& [name, run] : runs()) {
        run(*this);
        EXPECT_TRUE(imageUnchanged()) << name;
    }
    EXPECT_EQ(context.snapshots, 4);
    EXPECT_EQ(context.changes, 0);
    EXPECT_EQ(doc.design.inkColor, ink);
}

// original is copied again before each run, so each run is compared with the image the previous
// run left.
TEST_F(WearPanelTest, EachRunTakesOneSnapshotAndChangesTheImage)
{
    for (auto& [name, run] : runs()) {
        const int snapshots = context.snapshots, changes = context.changes;
        original = context.image;
        run(*this);
        EXPECT_FALSE(imageUnchanged()) << name;
        EXPECT_EQ(context.snapshots, snapshots + 1) << name;
        EXPECT_EQ(context.changes, changes + 1) << name;
    }
}

// The ink is set to blue first, so a pickup from the image shows as a change.
TEST_F(WearPanelTest, BlurPicksUpTheInkAndReportsTheDesignChanged)
{
    doc.design.inkColor = rgb(0, 0, 255);
    int changed = 0;
    QObject::connect(panel.get(), &WearPanel::changed, [&] { ++changed; });
    button(23)->click();
    EXPECT_EQ(doc.design.inkColor, rgb(206, 0, 0));  // the ring's red as the 16-bit image keeps it
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(context.status.last.isEmpty());  // the run cleared its progress
}

// Button 28 starts checked. A click moves the checked state to 29, clears correctionBlur and
// records both buttons' states in doc.controls.speedButtonsDown.
TEST_F(WearPanelTest, ModeButtonsAreExclusiveAndStored)
{
    EXPECT_TRUE(button(28)->isChecked());
    button(29)->click();
    EXPECT_FALSE(doc.design.correctionBlur);
    EXPECT_TRUE(doc.controls.speedButtonsDown[29]);
    EXPECT_FALSE(doc.controls.speedButtonsDown[28]);
    EXPECT_FALSE(button(28)->isChecked());

    // An inaccuracy run only cuts white: the ink stays.
    const Colour ink = doc.design.inkColor;
    button(19)->click();
    EXPECT_EQ(doc.design.inkColor, ink);

    button(28)->click();
    EXPECT_TRUE(doc.design.correctionBlur);
    EXPECT_TRUE(doc.controls.speedButtonsDown[28]);
    EXPECT_TRUE(button(28)->isChecked() && !button(29)->isChecked());
}

// Only left-button moves with no modifier join the stroke. The press at (10, 10) and the move to
// (11, 10) make two points; the Shift move and the right-button move are dropped. The viewer's
// marks follow the stroke point for point.
TEST_F(WearPanelTest, CorrectionStrokeRecordsOnlyLeftButtonDragsAndMarksThem)
{
    setClickMode(WearPanel::CorrectionClick);
    SealViewer& viewer = *context.viewerWidget;
    emit viewer.pointerPressed({10, 10}, Qt::LeftButton, Qt::NoModifier);
    emit viewer.pointerMoved({11, 10}, Qt::LeftButton, Qt::NoModifier);
    emit viewer.pointerMoved({12, 10}, Qt::LeftButton, Qt::ShiftModifier);
    emit viewer.pointerMoved({13, 10}, Qt::RightButton, Qt::NoModifier);
    EXPECT_EQ(panel->stroke().count(), 2);
    EXPECT_EQ(viewer.marks(), (std::vector<QPoint> {{10, 10}, {11, 10}}));

    emit viewer.pointerReleased({11, 10}, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(panel->stroke().count(), 0);
    EXPECT_TRUE(viewer.marks().empty());
    EXPECT_EQ(context.status.last, QStringLiteral("Размытие: 100%"));  // the last percentage stays

    // In another mode a press only resets the stroke.
    emit viewer.pointerPressed({10, 10}, Qt::LeftButton, Qt::NoModifier);
    // With NoClick selected, a press leaves the stroke empty, and the release below starts no run,
    // so no snapshot is taken.
    setClickMode(WearPanel::NoClick);
    emit viewer.pointerPressed({10, 10}, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(panel->stroke().count(), 0);
    const int snapshots = context.snapshots;
    emit viewer.pointerReleased({10, 10}, Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(context.snapshots, snapshots);
}

// The fill answers a right-button release too. It stops at the ring, so only the inside takes the
// ink.
TEST_F(WearPanelTest, FillPaintsTheClickedRegionInTheInk)
{
    doc.design.inkColor = rgb(0, 0, 255);
    setClickMode(WearPanel::FillClick);
    emit context.viewerWidget->pointerReleased({150, 150}, Qt::RightButton, Qt::NoModifier);
    EXPECT_EQ(context.image.pixel(150, 150), rgb(0, 0, 255));
    EXPECT_EQ(context.image.pixel(5, 5), kWhite);
}

// A '&' in a name would mean a mnemonic marker had leaked into the spoken name. Buttons whose
// caption is empty or one character long must carry a tool tip. Buttons 19 to 31 must exist except
// 30, and the panel's minimum size must fit 270 × 300.
TEST_F(WearPanelTest, ControlsAreNamedAndFitTheirPage)
{
    for (QAbstractButton* b : panel->findChildren<QAbstractButton*>()) {
        // What a screen reader reads: the name given, or the caption.
        const QString name = QAccessible::queryAccessibleInterface(b)->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty() || name.contains(u'&')) << b->objectName().toStdString();
        if (b->text().size() <= 1)
            EXPECT_FALSE(b->toolTip().isEmpty()) << b->objectName().toStdString();
    }
    for (QLineEdit* e : panel->findChildren<QLineEdit*>())
        EXPECT_FALSE(e->accessibleName().isEmpty()) << e->objectName().toStdString();
    EXPECT_EQ(child<QComboBox>(*panel, "ComboBox2")->accessibleName(), QStringLiteral("На клик"));
    for (int n = 19; n <= 31; ++n) {
        if (n != 30)
            EXPECT_NE(button(n), nullptr) << n;
    }
    const QSize size = panel->minimumSizeHint();
    EXPECT_LE(size.width(), 270);
    EXPECT_LE(size.height(), 300);
}

} // namespace
} // namespace kalmor
