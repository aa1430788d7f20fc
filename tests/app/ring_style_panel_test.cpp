/*
 * GUI tests for the ring style panel, built on the start-up document and shown on screen so that
 * clicks and typed keys pass through the real widgets. The fixture owns both the document and the
 * panel. Each test acts on the panel the way a user would, then checks two things: the document
 * fields the panel writes to, and what the widgets show afterwards. Controls are found by their
 * object names through test::child. The fixture's helpers cover typing into fields, clicking
 * arrows, moving the ring selector and revealing the optional controls.
 */
#include "files/bmp_codec.h"
#include "gui_test_support.h"
#include "model/control_rules.h"
#include "model/star_kinds.h"
#include "panels/ring_style_panel.h"
#include "render/font_matching.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>

namespace kalmor {
namespace {

using test::child;

// The "Параметры строк" page on the start-up design, shown as a user meets it.
class RingStyle : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Under the C locale decimals are written with a point, which the expected texts such as
        // "1.5" and "0.2" depend on.
        QLocale::setDefault(QLocale::c());
        panel.show();
        // Visibility checks and pixel-placed clicks on the selector need the panel to be really
        // mapped, so setup stops here if it never gets exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }
    // Puts the system locale back so that tests outside this fixture do not inherit the C locale.
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // The line edit of a field named "LabeledEditN" or "EditN".
    QLineEdit* field(const QString& name) const
    {
        // A missing owner gives nullptr rather than a crash, so callers can report a wrong name
        // through ASSERT_NE.
        auto* owner = child<QWidget>(panel, name);
        return owner ? owner->findChild<QLineEdit*>() : nullptr;
    }
    QLineEdit* labeledField(int n) const { return field(QStringLiteral("LabeledEdit%1").arg(n)); }
    QCheckBox* checkBox(int n) const { return child<QCheckBox>(panel, QStringLiteral("CheckBox%1").arg(n)); }
    QScrollBar* selector() const { return child<QScrollBar>(panel, "UpDown21"); }
    QString ringCaption() const { return child<QGroupBox>(panel, "GroupBox3")->title(); }
    void clickArrow(const QString& name) const { child<QToolButton>(panel, name)->click(); }
    void type(QLineEdit* edit, const QString& text) const
    {
        // Fails the calling test right away if the field was not found, before any key goes to a
        // null widget.
        ASSERT_NE(edit, nullptr);
        edit->setFocus();
        // Selecting everything first makes the typed text replace the old value instead of being
        // added to it.
        edit->selectAll();
        // Keys go in one at a time, so the panel reacts to each partial text ("-", then "-3") just
        // as it does when a user types.
        QTest::keyClicks(edit, text);
    }
    // The selector's own arrows, as the user clicks them.
    void clickSelectorEnd(bool bottom) const
    {
        QScrollBar* bar = selector();
        const int x = bar->width() / 2;
        // Two pixels from the top lands on the up arrow and three from the bottom on the down
        // arrow; x is the middle of the bar.
        QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(x, bottom ? bar->height() - 3 : 2));
    }
    // Every optional control on show: polygonal outline, underline of
    // pictures, spacing typed by hand.
    void showEverything()
    {
        // Outline options for polygons are shown only on a polygonal shape, so the kind is set and
        // refreshed before the boxes are clicked.
        doc.design.shapeKind = ShapeKind::Rectangle;
        panel.refresh();
        checkBox(6)->click();
        // Box 4 (automatic distribution) starts checked, so this click turns it off and reveals
        // the hand-typed spacing field Edit10.
        checkBox(4)->click();
    }
    // The index is the ring number itself, so ring(1) is lineStyles[1] and ring(2) is
    // lineStyles[2].
    TextLineStyle& ring(int n) { return doc.design.lineStyles[std::size_t(n)]; }

    // doc is declared before panel so that it already exists when the panel is built with a
    // reference to it.
    DesignDocument doc = startupDocument();
    RingStylePanel panel {doc};
};

TEST_F(RingStyle, SelectorTopIsRingOneAndADownStepShowsTheNextRing)
{
    // The selector starts at 50 while ring 1 is shown; each click on the lower arrow lowers the
    // value by one and moves to the next ring.
    EXPECT_EQ(doc.controls.upDowns[21], 50);
    EXPECT_EQ(selector()->toolTip(), QStringLiteral("Переключение строк"));
    EXPECT_EQ(ringCaption(), QStringLiteral("Строка 1"));
    ring(2).topIndent = 1.5;
    ring(2).charWidthPct = 1500;  // beyond what the field takes
    ring(2).placement = kPlacementAbove;
    ring(2).inverted = 1;

    QSignalSpy changed(&panel, &RingStylePanel::changed);
    clickSelectorEnd(true);
    EXPECT_EQ(doc.controls.upDowns[21], 49);
    EXPECT_EQ(doc.design.currentLine, 2);
    EXPECT_EQ(ringCaption(), QStringLiteral("Строка 2"));
    EXPECT_EQ(labeledField(1)->text(), QStringLiteral("1.5"));
    // The stored 1500 is shown as 999 and also written back as 999, so the field's upper limit
    // reaches the model as well.
    EXPECT_EQ(labeledField(4)->text(), QStringLiteral("999"));
    EXPECT_EQ(ring(2).charWidthPct, 999);
    EXPECT_EQ(child<QComboBox>(panel, "ComboBox1")->currentText(), QStringLiteral("Сверху"));
    EXPECT_TRUE(checkBox(5)->isChecked());
    // A single selector step emits changed exactly once, even though every field of the page is
    // refilled.
    EXPECT_EQ(changed.count(), 1);

    clickSelectorEnd(false);
    // The first click goes back from ring 2 to ring 1; the second pushes against the top end and
    // still leaves ring 1 shown.
    clickSelectorEnd(false);  // the top end stays ring 1
    EXPECT_EQ(doc.design.currentLine, 1);
    EXPECT_EQ(ringCaption(), QStringLiteral("Строка 1"));
    EXPECT_EQ(labeledField(1)->text(), QStringLiteral("0.2"));
    EXPECT_FALSE(checkBox(5)->isChecked());
}

TEST_F(RingStyle, TypedNumbersAreClampedWhileTheFieldKeepsWhatWasTyped)
{
    // Several of the fields below are hidden until the outline options and manual spacing are
    // turned on.
    showEverything();
    struct Case {
        const char* field;
        const char* typed;
        std::function<double(const DesignDocument&)> value;
        double expected;
    };
    // Each case types an out-of-range value and gives the lowest value the model keeps: for
    // example "0" in LabeledEdit4 stores a width of 1, and both "0" and "-5" in LabeledEdit7 store
    // a count of 1.
    const Case cases[] = {
        {"LabeledEdit4", "0", [](const DesignDocument& d) { return d.design.lineStyles[1].charWidthPct; }, 1},
        {"LabeledEdit6", "-3", [](const DesignDocument& d) { return d.design.lineStyles[1].charHeightPct; }, 1},
        {"LabeledEdit5", "-2", [](const DesignDocument& d) { return d.design.lineStyles[1].underline.width; }, 0},
        {"LabeledEdit7", "0", [](const DesignDocument& d) { return d.design.lineStyles[1].underline.count; }, 1},
        {"LabeledEdit7", "-5", [](const DesignDocument& d) { return d.design.lineStyles[1].underline.count; }, 1},
        {"Edit10", "-1", [](const DesignDocument& d) { return d.design.charSpacing; }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.field) + " " + c.typed);
        QLineEdit* edit = field(QString::fromLatin1(c.field));
        ASSERT_NE(edit, nullptr);
        ASSERT_TRUE(edit->isVisible());
        type(edit, QString::fromLatin1(c.typed));
        EXPECT_DOUBLE_EQ(c.value(doc), c.expected);
        // The field must keep the raw text, so the user is not interrupted halfway through typing
        // while the model holds the clamped value.
        EXPECT_EQ(edit->text(), QString::fromLatin1(c.typed));
    }
}

TEST_F(RingStyle, PlacementRowReachesTheShownRing)
{
    // Moves to ring 2 first, to prove that the choice lands on the ring being shown rather than on
    // ring 1.
    clickSelectorEnd(true);
    auto* placement = child<QComboBox>(panel, "ComboBox1");
    placement->setCurrentIndex(2);
    EXPECT_EQ(doc.controls.text(ControlText::ComboBox1), QStringLiteral("Посередине"));
    EXPECT_EQ(ring(2).placement, kPlacementMiddle);
    // Ring 1 keeps its start-up placement, so only the shown ring was changed.
    EXPECT_EQ(ring(1).placement, kPlacementBelow);
}

TEST_F(RingStyle, IndentLowerArrowStepsTheMagnitudeDownAndNeverBelowZero)
{
    const struct {
        const char* typed;
        const char* shown;
        double stored;
    } cases[] = {{"0.05", "0", 0.0}, {"-0.3", "0.2", 0.2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        type(labeledField(1), QString::fromLatin1(c.typed));
        clickArrow("UpDown11Down");
        EXPECT_EQ(labeledField(1)->text(), QString::fromLatin1(c.shown));
        EXPECT_DOUBLE_EQ(ring(1).topIndent, c.stored);
    }
}

TEST_F(RingStyle, StarArrowsChooseTheKindWithinTheTable)
{
    QLineEdit* sample = labeledField(8);
    ASSERT_NE(sample, nullptr);
    // The sample is read-only: it only shows the chosen star and cannot be edited.
    EXPECT_TRUE(sample->isReadOnly());
    const QString first = sample->text();
    QSignalSpy changed(&panel, &RingStylePanel::changed);

    clickArrow("UpDown20Up");
    EXPECT_EQ(ring(1).starKind, 2);
    EXPECT_EQ(doc.controls.text(labeledEdit(8)), starSampleText(2));
    EXPECT_NE(sample->text(), first);
    EXPECT_EQ(changed.count(), 1);

    clickArrow("UpDown20Down");
    // The second Down would go below kind 1, so the kind, the sample and the changed count all
    // stay the same.
    clickArrow("UpDown20Down");  // below the first row: nothing to redraw
    EXPECT_EQ(ring(1).starKind, 1);
    EXPECT_EQ(sample->text(), first);
    // Two changes in total: one from the Up click and one from the first Down click.
    EXPECT_EQ(changed.count(), 2);
}

// A symbol face is not installed: the sample must not fall back to a text
// face drawing the byte's letter, nor to a face without the glyph.
TEST_F(RingStyle, EveryStarSampleIsDrawnWithAFaceThatHasItsGlyph)
{
    QLineEdit* sample = labeledField(8);
    // Kinds are numbered 1 to kStarKindCount, matching the indexes used in starFonts and
    // starChars.
    for (int kind = 1; kind <= kStarKindCount; ++kind) {
        SCOPED_TRACE(kind);
        setStarKind(doc, kind);
        // The refresh reads the kind just set in the document and redraws the sample from it.
        panel.refresh();
        const MatchedGlyph glyph =
            matchGlyph(QString::fromLatin1(starFonts[std::size_t(kind)]), 1, starChars[std::size_t(kind)], {});
        ASSERT_EQ(sample->text(), glyph.text);
        // The sample has to be exactly one code point, so that the font checks below can test that
        // single glyph.
        ASSERT_EQ(sample->text().toUcs4().size(), 1);
        const char32_t cp = sample->text().toUcs4().front();
        EXPECT_NE(cp, U' ') << "a star that draws nothing";
        EXPECT_TRUE(QFontMetrics(sample->font()).inFontUcs4(cp))
            << QFontInfo(sample->font()).family().toStdString() << " lacks U+"
            << QString::number(cp, 16).toStdString();
        // When the star's font maps to a symbol face, the sample is expected to use the bundled
        // drawing family rather than any fallback font.
        if (symbolFaceOf(QString::fromLatin1(starFonts[std::size_t(kind)]), 1) != SymbolFace::None)
            EXPECT_EQ(QFontInfo(sample->font()).family(), QString::fromLatin1(kSymbolDrawingFamily));
    }
}

TEST_F(RingStyle, UnderlineOfPicturesOffersSideOptionsOnlyOnPolygonalOutlines)
{
    const struct {
        ShapeKind kind;
        bool sideOptions;
    } cases[] = {{ShapeKind::Circle, false}, {ShapeKind::Rectangle, true}};
    auto* count = child<QWidget>(panel, "LabeledEdit7");
    auto* picture = child<QLabel>(panel, "Image1");
    auto* open = child<QPushButton>(panel, "SpeedButton14");
    // With underline of pictures off, the count, the picture and its open button all start hidden.
    EXPECT_FALSE(count->isVisible());
    EXPECT_FALSE(picture->isVisible());
    EXPECT_FALSE(open->isVisible());
    checkBox(6)->click();
    EXPECT_EQ(ring(1).underlineOfPictures, 1);
    EXPECT_TRUE(count->isVisible());
    EXPECT_TRUE(picture->isVisible());
    EXPECT_TRUE(open->isVisible());
    EXPECT_FALSE(picture->pixmap().isNull()) << "the ring's picture shows";
    // The per-side boxes 8 and 9 appear only on the rectangle; the circle has no sides for them to
    // apply to.
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.kind));
        doc.design.shapeKind = c.kind;
        panel.refresh();
        EXPECT_EQ(checkBox(8)->isVisible(), c.sideOptions);
        EXPECT_EQ(checkBox(9)->isVisible(), c.sideOptions);
    }
    checkBox(8)->click();
    EXPECT_EQ(ring(1).underline.perSide, 1);
    // Turning the underline off again hides its count and, with it, the per-side options that
    // depend on it.
    checkBox(6)->click();
    EXPECT_FALSE(count->isVisible());
    EXPECT_FALSE(checkBox(8)->isVisible());
}

TEST_F(RingStyle, AutomaticDistributionHidesTheSpacing)
{
    auto* spacing = child<QWidget>(panel, "Edit10");
    auto* label = child<QLabel>(panel, "Label15");
    // Automatic distribution starts checked, and the spacing field and its label stay hidden while
    // it is on.
    EXPECT_TRUE(checkBox(4)->isChecked());
    EXPECT_FALSE(spacing->isVisible());
    EXPECT_FALSE(label->isVisible());
    checkBox(4)->click();
    EXPECT_FALSE(doc.design.autoDistribute);
    EXPECT_TRUE(spacing->isVisible());
    EXPECT_TRUE(label->isVisible());
    // The label's buddy is the inner line edit, so its mnemonic moves focus into the field.
    EXPECT_EQ(label->buddy(), field("Edit10"));
}

TEST_F(RingStyle, AngleQuotesAreAnnouncedForTheEditors)
{
    QSignalSpy quotes(&panel, &RingStylePanel::angleQuotesToggled);
    QSignalSpy changed(&panel, &RingStylePanel::changed);
    checkBox(14)->click();
    EXPECT_TRUE(doc.controls.checkBoxes[14]);
    ASSERT_EQ(quotes.count(), 1);
    // The signal's first argument carries the new state of the box, here true.
    EXPECT_TRUE(quotes.at(0).at(0).toBool());
    EXPECT_EQ(changed.count(), 1);
    // A refresh sets the box without announcing anything.
    doc.controls.checkBoxes[14] = false;
    // A refresh loads the box from the document, with its signals held back, so that loading is
    // not mistaken for a user change.
    panel.refresh();
    EXPECT_FALSE(checkBox(14)->isChecked());
    EXPECT_EQ(quotes.count(), 1);
}

TEST_F(RingStyle, OpenedUnderlinePictureGoesToTheShownRingAndABrokenFileChangesNothing)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A 12 by 5 picture with one black pixel, so that the loaded size and pixel content can both
    // be checked exactly.
    Bitmap drawn(12, 5, PixelDepth::Rgb32);
    drawn.setPixel(3, 2, rgb(0, 0, 0));
    const QString good = dir.filePath(QStringLiteral("line.bmp"));
    QString error;
    ASSERT_TRUE(saveBmp(drawn, good, &error)) << error.toStdString();
    const QString broken = dir.filePath(QStringLiteral("broken.bmp"));
    {
        QFile file(broken);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The file starts with the bitmap signature but holds no valid header, so opening it has
        // to fail after the signature check.
        file.write("BM not a picture");
    }

    clickSelectorEnd(true);
    // Two steps down show ring 3, so the opened picture is checked against the shown ring rather
    // than ring 1.
    clickSelectorEnd(true);
    ASSERT_EQ(doc.design.currentLine, 3);
    // Ring 1's picture is copied by value before the open, for comparison afterwards.
    const Bitmap ringOne = doc.design.pictures.underlinePicture(1);
    EXPECT_TRUE(panel.openUnderlinePicture(good));
    const Bitmap& opened = doc.design.pictures.underlinePicture(3);
    EXPECT_EQ(opened.width(), 12);
    EXPECT_EQ(opened.height(), 5);
    EXPECT_EQ(opened.pixel(3, 2), rgb(0, 0, 0));
    // The pixel next to the black one is expected to be white.
    EXPECT_EQ(opened.pixel(4, 2), rgb(255, 255, 255));
    EXPECT_EQ(doc.design.pictures.underlinePicture(1).image(), ringOne.image());

    // MessageBoxes records the message boxes shown from here on, so the failure report can be
    // counted without blocking the test.
    test::MessageBoxes boxes;
    EXPECT_FALSE(panel.openUnderlinePicture(broken));
    EXPECT_EQ(boxes.texts().size(), 1);
    // After the failed open, ring 3 still holds the 12-pixel-wide picture opened before it.
    EXPECT_EQ(doc.design.pictures.underlinePicture(3).width(), 12);
}

TEST_F(RingStyle, EveryVisibleControlIsNamedAndThePageFitsItsTab)
{
    // All optional controls are revealed first, so that every one of them is checked.
    showEverything();
    for (QWidget* w : panel.findChildren<QWidget*>()) {
        // Skips labels, group boxes, plain containers and the custom edits and star sample; the
        // remaining widgets are the ones that need names of their own.
        if (!w->isVisible() || qobject_cast<QLabel*>(w) || w->inherits("QGroupBox")
            || w->metaObject()->className() == QByteArray("QWidget")
            || w->inherits("kalmor::BoundEdit") || w->inherits("kalmor::RingStarSample"))
            continue;
        // What a screen reader reads: the name given, or a button's caption.
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(read, nullptr);
        const QString name = read->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty())
            << w->metaObject()->className() << " " << w->objectName().toStdString();
        // An ampersand would mean a mnemonic marker had leaked into the spoken name.
        EXPECT_FALSE(name.contains(u'&')) << name.toStdString();
    }
    for (QLabel* label : panel.findChildren<QLabel*>()) {
        if (label->isVisible() && !label->text().isEmpty())
            EXPECT_NE(label->buddy(), nullptr) << label->text().toStdString();
    }
    EXPECT_FALSE(checkBox(11)->isVisible());
    const QSize needed = panel.minimumSizeHint();
    EXPECT_LE(needed.width(), 500);
    // The size hint has to fit within 500 by 330 pixels even with every optional control shown.
    EXPECT_LE(needed.height(), 330);
}

} // namespace
} // namespace kalmor
