/*
 * Runs TransformPanel against FakeWorkshop, a fake context that counts image checks, undo
 * snapshots and redraws, and can make the check or the snapshot fail. Each of the three buttons in
 * kCommands must consult the image guard, take one snapshot and only then change the image; if the
 * guard or the snapshot fails, the image stays as it was. Other tests cover the angle field's zero
 * and overflow cases, the R, G and B ink sliders, their swatch and status text, the colour dialog,
 * refreshing from a document, and the names that screen readers read.
 */
#include "gui_test_support.h"
#include "model/control_rules.h"
#include "model/design_document.h"
#include "panels/transform_panel.h"
#include "panels/workshop_context.h"
#include "raster/raster_surface.h"
#include "render/render_progress.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QColorDialog>
#include <QFrame>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

namespace kalmor {
namespace {

using test::child;

// The seal image and its guard, snapshot and status line, counted.
class FakeWorkshop : public WorkshopContext, public RenderProgress {
public:
    // The same document the panel is built on, so tests see its writes here.
    DesignDocument& document() override { return doc; }
    Bitmap& sealImage() override { return image; }
    bool checkImage() override
    {
        ++checks;
        // Counted even when it fails, so tests can prove the guard was asked.
        return imageCreated;
    }
    bool saveUndo() override
    {
        ++snapshots;
        // Returning false makes the command give up before it touches the image.
        return undoWorks;
    }
    void imageChanged() override { ++redraws; }
    // Seeded with a fixed value, so anything random in a transform repeats from run to run.
    std::mt19937& random() override { return generator; }
    SealViewer* viewer() override { return nullptr; }
    // The fake is its own progress sink, so reports and clear() land in lastReport and status.
    RenderProgress* progress() override { return this; }
    void setStatusText(const QString& text) override { status = text; }
    // A prefix of "X" and 100 gives "X100"; the tests check only the trailing number.
    void report(const QString& prefix, int percent) override { lastReport = prefix + QString::number(percent); }
    void clear() override { status.clear(); }

    DesignDocument doc = startupDocument();
    Bitmap image;
    std::mt19937 generator {17};
    bool imageCreated = true;
    bool undoWorks = true;
    int checks = 0, snapshots = 0, redraws = 0;
    QString status, lastReport;
};

class TransformPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A small image in its own pixel depth keeps each transform quick.
        context.image = Bitmap(200, 200, PixelDepth::Rgb565);
        context.image.fill(kBackground);
        // A row of 20 marked pixels at y=100: a uniform fill would look the same after a rotation,
        // and the tests could not tell it had changed.
        for (int x = 120; x < 140; ++x)
            context.image.setPixel(x, 100, 0);
        original = context.image;
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }
    void setAngle(const QString& text)
    {
        // Field 14 holds the rotation angle.
        QLineEdit* field = test::editField(panel, 14);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }
    void click(const char* name) { child<QAbstractButton>(panel, QString::fromLatin1(name))->click(); }
    // Compares the pixel data, not the Bitmap objects.
    bool imageUnchanged() const { return context.image.image() == original.image(); }

    FakeWorkshop context;
    // Declared after context, so it is built once context and its document exist.
    TransformPanel panel {context.doc, context, nullptr};
    Bitmap original;
};

struct Command {
    const char* button;
    const char* angle;  // typed before a rotation
};
// Only SpeedButton30 takes an angle; typing "" leaves the field's text as it was.
const Command kCommands[] = {{"SpeedButton30", "90"}, {"SpeedButton34", ""}, {"SpeedButton40", ""}};

TEST_F(TransformPanelTest, CommandsRefuseWithoutAnImage)
{
    context.imageCreated = false;
    for (const Command& c : kCommands) {
        SCOPED_TRACE(c.button);
        setAngle(QString::fromLatin1(c.angle));
        const int checks = context.checks;
        click(c.button);
        // Each click asks the guard exactly once.
        EXPECT_EQ(context.checks, checks + 1);
    }
    EXPECT_EQ(context.snapshots, 0);
    EXPECT_EQ(context.redraws, 0);
    EXPECT_TRUE(imageUnchanged());
}

TEST_F(TransformPanelTest, AFailedSnapshotLeavesTheImage)
{
    context.undoWorks = false;
    for (const Command& c : kCommands) {
        SCOPED_TRACE(c.button);
        setAngle(QString::fromLatin1(c.angle));
        click(c.button);
    }
    // Each of the three commands tries one snapshot; none of them redraws.
    EXPECT_EQ(context.snapshots, 3);
    EXPECT_EQ(context.redraws, 0);
    EXPECT_TRUE(imageUnchanged());
}

TEST_F(TransformPanelTest, CommandsChangeTheImageAfterOneSnapshotEach)
{
    for (const Command& c : kCommands) {
        SCOPED_TRACE(c.button);
        setAngle(QString::fromLatin1(c.angle));
        const Bitmap before = context.image;
        const int snapshots = context.snapshots, redraws = context.redraws;
        click(c.button);
        EXPECT_EQ(context.snapshots, snapshots + 1);
        EXPECT_EQ(context.redraws, redraws + 1);
        EXPECT_FALSE(context.image.image() == before.image());
        EXPECT_TRUE(context.status.isEmpty());  // the progress is cleared at the end
    }
    EXPECT_TRUE(context.lastReport.endsWith(QStringLiteral("100")));
}

TEST_F(TransformPanelTest, ZeroAngleIsIgnoredBeforeTheGuardAndLargeAnglesAreKeptInRange)
{
    context.imageCreated = false;
    setAngle(QStringLiteral("0"));
    click("SpeedButton30");
    // A zero angle returns before the guard, so no check is counted.
    EXPECT_EQ(context.checks, 0);

    context.imageCreated = true;
    setAngle(QStringLiteral("400"));
    click("SpeedButton30");
    // 400 is clamped to 360 in upDowns[39], and the field shows the clamped value.
    EXPECT_EQ(context.doc.controls.upDowns[39], 360);
    EXPECT_EQ(test::editField(panel, 14)->text(), QStringLiteral("360"));
    // A full turn gives the image back.
    EXPECT_TRUE(imageUnchanged());
    // Only the 360 turn took a snapshot; the zero angle stopped before it.
    EXPECT_EQ(context.snapshots, 1);
}

TEST_F(TransformPanelTest, InkSlidersSetTheInkSwatchStatusAndMarkers)
{
    QSignalSpy inkChanged(&panel, &TransformPanel::inkChanged);
    QSignalSpy changed(&panel, &TransformPanel::changed);
    auto* red = child<QSlider>(panel, QStringLiteral("TrackBar2"));
    ASSERT_TRUE(red);
    red->setValue(255);
    // Colour keeps red in the lowest byte: red 255 alone is 0x0000FF, which the swatch's
    // stylesheet writes as #ff0000.
    EXPECT_EQ(context.doc.design.inkColor, Colour(0x0000FF));
    EXPECT_EQ(context.status, QStringLiteral("R: 255, G: 0, B: 0"));
    EXPECT_EQ(inkChanged.count(), 1);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(child<QFrame>(panel, QStringLiteral("Shape3"))->styleSheet().contains(QStringLiteral("#ff0000")));

    // TrackBar4 is blue: 16 there gives rgb(255, 0, 16), shown as #ff0010.
    child<QSlider>(panel, QStringLiteral("TrackBar4"))->setValue(16);
    EXPECT_EQ(context.doc.design.inkColor, rgb(255, 0, 16));
    EXPECT_EQ(context.status, QStringLiteral("R: 255, G: 0, B: 16"));
    EXPECT_TRUE(child<QFrame>(panel, QStringLiteral("Shape3"))->styleSheet().contains(QStringLiteral("#ff0010")));
}

TEST_F(TransformPanelTest, ChosenColourMovesTheSlidersRedGreenBlueInTurn)
{
    std::vector<Colour> inks;
    QObject::connect(&panel, &TransformPanel::inkChanged, [&] { inks.push_back(context.doc.design.inkColor); });
    // The colour dialog blocks inside click(), so this timer checks every 10 ms for a visible
    // dialog, picks the colour and accepts it.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* dialog = qobject_cast<QColorDialog*>(w); dialog && dialog->isVisible()) {
                dialog->setCurrentColor(QColor(10, 20, 30));
                dialog->accept();
            }
        }
    });
    answer.start();
    click("SpeedButton33");
    // The sliders are set red, then green, then blue, and each emits inkChanged, so three inks are
    // recorded in turn.
    EXPECT_EQ(inks, (std::vector<Colour> {rgb(10, 0, 0), rgb(10, 20, 0), rgb(10, 20, 30)}));
    EXPECT_EQ(context.doc.controls.trackBars[2], 10);
    EXPECT_EQ(context.doc.controls.trackBars[4], 30);
}

TEST_F(TransformPanelTest, RefreshShowsTheSlidersOfARead)
{
    QSignalSpy inkChanged(&panel, &TransformPanel::inkChanged);
    // Writes green slider 3 into the document alone; refresh(true) then moves the widget without
    // emitting inkChanged.
    setTrackBar(context.doc, 3, 200);
    panel.refresh(true);
    EXPECT_EQ(child<QSlider>(panel, QStringLiteral("TrackBar3"))->value(), 200);
    EXPECT_EQ(inkChanged.count(), 0);
}

TEST_F(TransformPanelTest, ControlsAreNamedForScreenReadersAndFitThePage)
{
    for (QWidget* w : panel.findChildren<QWidget*>()) {
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QSlider*>(w) || qobject_cast<QLineEdit*>(w)) {
            // What a screen reader reads: the name given, or a button's caption.
            const QString name = QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
            // An '&' here would be a mnemonic marker left in the name.
            EXPECT_FALSE(name.isEmpty() || name.contains(u'&')) << w->objectName().toStdString();
        }
    }
    EXPECT_EQ(QAccessible::queryAccessibleInterface(child<QCheckBox>(panel, QStringLiteral("CheckBox17")))
                  ->text(QAccessible::Name),
              QStringLiteral("С размытием"));
    // The panel must fit a 270 by 300 page.
    EXPECT_LE(panel.sizeHint().width(), 270);
    EXPECT_LE(panel.sizeHint().height(), 300);
}

} // namespace
} // namespace kalmor
