/*
 * Drives the centre panel, a widget bound to a DesignDocument, with simulated keys and clicks, and
 * checks both what it shows and what it writes into the document. The fixture builds the start-up
 * document, lays the panel over it and shows it. Helpers find a numeric field by its widget name
 * and type into the QLineEdit inside it. Typing alone leaves the field being edited, and Return is
 * how these tests leave it, so rewrites and clamps are checked at that moment. The picture tests
 * open BMP files from a temporary folder.
 */
#include "files/bmp_codec.h"
#include "gui_test_support.h"
#include "model/control_rules.h"
#include "model/design_document.h"
#include "panels/centre_panel.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLocale>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace kalmor {
namespace {

using test::child;

// Numbers are written with a point in these tests, whatever the machine's locale.
struct PointLocale {
    // Set in the constructor because this member is declared before the document and the panel, so
    // both are built under the C locale; the destructor puts the system locale back after they are
    // gone.
    PointLocale() { QLocale::setDefault(QLocale::c()); }
    ~PointLocale() { QLocale::setDefault(QLocale::system()); }
};

// The centre panel over the start-up design, shown as the user meets it.
class CentrePanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Shown and exposed first, so that isVisible checks and the focus taken by the typing
        // helpers behave as they would for a user; the ASSERT ends the test if the window never
        // appears.
        panel.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    }

    QLineEdit* field(int labeledEditNumber) const
    {
        auto* bound = child<QWidget>(panel, QStringLiteral("LabeledEdit%1").arg(labeledEditNumber));
        return bound ? bound->findChild<QLineEdit*>() : nullptr;
    }
    void type(int labeledEditNumber, const QString& text)
    {
        QLineEdit* edit = field(labeledEditNumber);
        // Focus and select-all make the keys replace the old text instead of adding to it; no
        // Return is sent, so the field is still being edited.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    // Types the text and leaves the field with Return.
    void enter(int labeledEditNumber, const QString& text)
    {
        type(labeledEditNumber, text);
        QTest::keyClick(field(labeledEditNumber), Qt::Key_Return);
    }
    void click(const QString& name) { child<QAbstractButton>(panel, name)->click(); }
    const SealDesign& design() const { return doc.design; }

    PointLocale locale;
    DesignDocument doc = startupDocument();
    CentrePanel panel {doc};
};

// Fields whose rule rewrites the text show the rewrite only once the field
// is left, so a decimal can be typed digit by digit; the others keep what
// was typed.
TEST_F(CentrePanelTest, TypedNumbersAreClampedAndRewrittenOrKeptOnLeaving)
{
    // Each case gives a field, the typed text, the text expected after Return, a reader for the
    // stored value and the value expected. In field 9, "0" stays shown as typed while 1 is stored.
    // In field 17, "-1" is shown as "0" and 0 is stored. Field 11 accepts a negative width for
    // picture 1.
    struct Case {
        int field;
        const char* typed;
        const char* shownAfterLeaving;
        double (*stored)(const SealDesign&);
        double expected;
    };
    const Case cases[] = {
        {17, "-1", "0", [](const SealDesign& d) { return d.centreLineSpacing; }, 0.0},
        {9, "0", "0", [](const SealDesign& d) { return double(d.centreCharWidthPct); }, 1.0},
        {10, "-5", "-5", [](const SealDesign& d) { return double(d.centreCharHeightPct); }, 1.0},
        {16, "0.05", "0.05", [](const SealDesign& d) { return d.centreCharSpacing; }, 0.05},
        {13, "1.05", "1.05", [](const SealDesign& d) { return d.outlineLineWidth; }, 1.05},
        {11, "-20", "-20",
         [](const SealDesign& d) { return double(d.centrePictureInts[1 + kCentreWidthPct]); }, -20.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        const SealDesign before = design();
        QSignalSpy changed(&panel, &CentrePanel::changed);
        type(c.field, QString::fromUtf8(c.typed));
        // Before Return the text must still be exactly what was typed; for example, "-1" in field
        // 17 has not yet become "0".
        EXPECT_EQ(field(c.field)->text(), QString::fromUtf8(c.typed)) << "not rewritten while typed";
        QTest::keyClick(field(c.field), Qt::Key_Return);
        EXPECT_EQ(field(c.field)->text(), QString::fromUtf8(c.shownAfterLeaving));
        EXPECT_DOUBLE_EQ(c.stored(design()), c.expected);
        EXPECT_FALSE(changed.isEmpty());
    }
    // Checked after all the cases: values set by earlier cases survive the later ones.
    EXPECT_DOUBLE_EQ(design().centreCharSpacing, 0.05) << "only its own field's value moves";
    EXPECT_DOUBLE_EQ(design().centreLineSpacing, 0.0);
}

TEST_F(CentrePanelTest, ArrowsStepByATenth)
{
    struct Case {
        int field;
        const char* from;
        const char* arrow;
        const char* to;
        double (*stored)(const SealDesign&);
    };
    // Worked steps: 0.3 up gives 0.4; 0.05 down gives 0 rather than -0.05; the X offset goes from
    // 0 down to -0.1, so negatives are allowed there; field 9 goes from 100 to 101, a step of one.
    const Case cases[] = {
        {13, "0.3", "UpDown29Up", "0.4", [](const SealDesign& d) { return d.outlineLineWidth; }},
        {13, "0.05", "UpDown29Down", "0", [](const SealDesign& d) { return d.outlineLineWidth; }},
        {15, "0", "UpDown31Down", "-0.1",
         [](const SealDesign& d) { return d.centrePictureOffset[1 + kCentreOffsetX]; }},
        {14, "0", "UpDown30Up", "0.1",
         [](const SealDesign& d) { return d.centrePictureOffset[1 + kCentreOffsetY]; }},
        {9, "100", "UpDown25Up", "101", [](const SealDesign& d) { return double(d.centreCharWidthPct); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arrow);
        enter(c.field, QString::fromUtf8(c.from));
        click(QString::fromUtf8(c.arrow));
        EXPECT_EQ(field(c.field)->text(), QString::fromUtf8(c.to));
        // The stored value must equal the number now shown, so the field and the document agree
        // after the step.
        EXPECT_DOUBLE_EQ(c.stored(design()), field(c.field)->text().toDouble());
    }
}

TEST_F(CentrePanelTest, SelectorRunsFromPictureOneAtTheTop)
{
    auto* enabled = child<QCheckBox>(panel, "CheckBox12");
    enter(11, QStringLiteral("50"));
    // Written straight into the document for picture 2, past the panel, so it can only show once
    // the panel loads picture 2.
    doc.design.centrePictureInts[2 + kCentreColour] = std::int32_t(rgb(255, 0, 0));

    click("UpDown32Up");
    EXPECT_EQ(design().currentCentrePicture, 1) << "the top end is picture 1";
    // The up-down's stored position reads 5 while the picture number reads 1, so the two are
    // different numbers.
    EXPECT_EQ(doc.controls.upDowns[32], 5);
    EXPECT_EQ(QString(enabled->text()).remove(u'&'), QStringLiteral("Рисунок 1 в центре"));

    // A half-typed number of picture 1 is dropped with it, unreported.
    test::MessageBoxes boxes;
    type(12, QStringLiteral("-"));
    // Created after the typing, so the single changed signal counted belongs to the switch.
    QSignalSpy changed(&panel, &CentrePanel::changed);
    click("UpDown32Down");
    EXPECT_EQ(design().currentCentrePicture, 2);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(QString(enabled->text()).remove(u'&'), QStringLiteral("Рисунок 2 в центре"));
    // With picture 2 not enabled, every control in the list below is hidden, while the width
    // fields still carry picture 2's values.
    EXPECT_FALSE(enabled->isChecked());
    for (const char* name : {"Image4", "SpeedButton16", "Panel5", "TrackBar1", "CheckBox13",
                             "LabeledEdit11", "LabeledEdit12", "LabeledEdit14", "LabeledEdit15"})
        EXPECT_FALSE(child<QWidget>(panel, name)->isVisible()) << name;
    EXPECT_FALSE(child<QLabel>(panel, "Label33")->isVisible());
    EXPECT_EQ(field(11)->text(), QStringLiteral("90")) << "picture 2's own width";
    EXPECT_EQ(field(12)->text(), QStringLiteral("90"));
    // The red written into the document earlier now shows as Panel5's button colour.
    EXPECT_EQ(child<QWidget>(panel, "Panel5")->palette().color(QPalette::Button), QColor(255, 0, 0));

    click("UpDown32Up");
    QTest::qWait(20);
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(field(11)->text(), QStringLiteral("50"));
    // Switching back restores picture 1's 50 and leaves picture 2's 90 untouched, so each picture
    // keeps its own width.
    EXPECT_EQ(design().centrePictureInts[1 + kCentreWidthPct], 50);
    EXPECT_EQ(design().centrePictureInts[2 + kCentreWidthPct], 90);
}

TEST_F(CentrePanelTest, LeavingOutAPictureHidesItsControls)
{
    auto* enabled = child<QCheckBox>(panel, "CheckBox12");
    auto* open = child<QWidget>(panel, "SpeedButton16");
    ASSERT_TRUE(enabled->isChecked());
    ASSERT_TRUE(open->isVisible());
    QSignalSpy changed(&panel, &CentrePanel::changed);
    auto* pictures = open->parentWidget();
    while (!qobject_cast<QGroupBox*>(pictures))
        pictures = pictures->parentWidget();
    const int height = pictures->sizeHint().height();

    enabled->click();
    EXPECT_EQ(design().centrePictureEnabled[1], 0);
    EXPECT_FALSE(open->isVisible());
    EXPECT_FALSE(child<QWidget>(panel, "Image4")->isVisible());
    EXPECT_EQ(changed.count(), 1);
    QCoreApplication::sendPostedEvents();  // the layouts settle
    EXPECT_EQ(pictures->sizeHint().height(), height) << "the group keeps its height";

    child<QCheckBox>(panel, "CheckBox12")->click();
    EXPECT_EQ(design().centrePictureEnabled[1], 1);
    EXPECT_TRUE(open->isVisible());
    child<QCheckBox>(panel, "CheckBox13")->click();
    EXPECT_EQ(design().centrePictureAutoSize[1], 0);
    // One signal for each of the three clicks: leaving the picture out, putting it back and
    // turning off auto size.
    EXPECT_EQ(changed.count(), 3);
}

// Pictures opened for the centre, written as BMP files the way a user's
// drawing program would leave them.
class CentrePanelPictureFile : public CentrePanelTest {
protected:
    // Writes through the program's own BMP writer; a failed save is recorded, but the path is
    // still returned.
    QString write(const Bitmap& picture, const QString& name)
    {
        const QString path = dir.filePath(name);
        EXPECT_TRUE(saveBmp(picture, path, nullptr));
        return path;
    }
    QTemporaryDir dir;
};

TEST_F(CentrePanelPictureFile, OpensAsAMaskAtTheBrightnessThreshold)
{
    // Brightest position: threshold 1, so only near-black channels are ink.
    auto* brightness = child<QSlider>(panel, "TrackBar1");
    // The slider starts at 127; End moves it to its top, which is stored as 254 in the document's
    // track-bar table.
    EXPECT_EQ(brightness->value(), 127);
    QTest::keyClick(brightness, Qt::Key_End);
    EXPECT_EQ(doc.controls.trackBars[1], 254);

    // Worked threshold of 1: black and (1, 200, 200) each have a channel at or below 1, so they
    // become ink, stored as 0; (2, 2, 2) and white have no such channel and become kWhite.
    Bitmap picture(4, 1, PixelDepth::Rgb32);
    picture.setPixel(0, 0, rgb(0, 0, 0));
    picture.setPixel(1, 0, rgb(1, 200, 200));  // one channel at the threshold
    picture.setPixel(2, 0, rgb(2, 2, 2));
    picture.setPixel(3, 0, rgb(255, 255, 255));
    const QString path = write(picture, QStringLiteral("emblem.bmp"));
    // Set directly in the document, then refresh makes the panel read it before opening; the test
    // expects it to be kept as picture 1's open colour.
    setCentrePictureColour(doc, rgb(0, 0, 160));
    panel.refresh();
    QSignalSpy changed(&panel, &CentrePanel::changed);

    // The start-up design shows picture 1, so the file lands there as a one-bit mask.
    ASSERT_TRUE(panel.openCentrePicture(path));
    const Bitmap& mask = design().pictures.centrePicture(1);
    ASSERT_EQ(mask.depth(), PixelDepth::Mono1);
    EXPECT_EQ(mask.pixel(0, 0), 0u);
    EXPECT_EQ(mask.pixel(1, 0), 0u);
    EXPECT_EQ(mask.pixel(2, 0), kWhite);
    EXPECT_EQ(mask.pixel(3, 0), kWhite);
    EXPECT_EQ(Colour(design().centrePictureInts[1 + kCentreOpenColour]), rgb(0, 0, 160));
    EXPECT_EQ(child<QLabel>(panel, "Image4")->pixmap().size(), QSize(4, 1)) << "shown as opened";
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(design().pictures.centrePicture(2).width(), design().pictures.centrePicture(3).width())
        << "other pictures stay";
}

TEST_F(CentrePanelPictureFile, BrokenFileIsReportedOnceAndThePictureStays)
{
    const QImage before = design().pictures.centrePicture(1).image();
    const QString path = dir.filePath(QStringLiteral("broken.bmp"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("BM not a picture");
    f.close();
    QSignalSpy changed(&panel, &CentrePanel::changed);
    test::MessageBoxes boxes;
    EXPECT_FALSE(panel.openCentrePicture(path));
    // Lets a queued message box appear before counting; exactly one is expected, and it names the
    // file.
    QTest::qWait(20);
    ASSERT_EQ(boxes.texts().size(), 1);
    EXPECT_TRUE(boxes.texts()[0].contains(QStringLiteral("broken.bmp")));
    // The unchanged picture and the empty signal spy show that a failed open leaves the document
    // as it was.
    EXPECT_EQ(design().pictures.centrePicture(1).image(), before);
    EXPECT_TRUE(changed.isEmpty());
}

TEST_F(CentrePanelTest, EveryVisibleControlIsNamed)
{
    for (QWidget* w : panel.findChildren<QWidget*>()) {
        // Labels, group boxes, plain container widgets and BoundEdit wrappers are skipped;
        // findChildren is recursive, so the line edit inside each wrapper is still checked.
        if (!w->isVisible() || qobject_cast<QLabel*>(w) || qobject_cast<QGroupBox*>(w)
            || w->metaObject()->className() == QByteArray("QWidget")
            || w->inherits("kalmor::BoundEdit"))
            continue;
        // What a screen reader reads: the name given, or a button's caption.
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(w);
        ASSERT_NE(read, nullptr);
        const QString name = read->text(QAccessible::Name);
        EXPECT_FALSE(name.isEmpty())
            << w->metaObject()->className() << " " << w->objectName().toStdString();
        EXPECT_FALSE(name.contains(u'&')) << name.toStdString();
    }
    EXPECT_EQ(field(10)->accessibleName(), QStringLiteral("Высота символов в %"));
    EXPECT_EQ(child<QWidget>(panel, "UpDown32")->toolTip(), QStringLiteral("Переключение рисунков"));
}

// The panel stands beside the centre text editor in half of a 500 x 330 tab.
TEST_F(CentrePanelTest, FitsHalfTheTabAndClipsNoCaption)
{
    const QSize hint = panel.sizeHint();
    EXPECT_LE(hint.width(), 270);
    EXPECT_LE(hint.height(), 330);
    // Laid out at exactly its preferred size, then events are processed so every child has its
    // final geometry before it is measured.
    panel.resize(hint);
    QCoreApplication::processEvents();
    for (QLabel* label : panel.findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        SCOPED_TRACE(label->text().toStdString());
        const QFontMetrics metrics = label->fontMetrics();
        // A wrapping label passes when each space-separated word fits its width and the wrapped
        // text fits its height; any other label needs its whole preferred width.
        if (label->wordWrap()) {
            for (const QString& word : label->text().split(QLatin1Char(' ')))
                EXPECT_LE(metrics.horizontalAdvance(word), label->width());
            EXPECT_LE(label->heightForWidth(label->width()), label->height());
        } else {
            EXPECT_LE(label->sizeHint().width(), label->width());
        }
    }
    for (QAbstractButton* button : panel.findChildren<QAbstractButton*>()) {
        if (button->isVisible() && !button->text().isEmpty())
            EXPECT_LE(button->sizeHint().width(), button->width()) << button->text().toStdString();
    }
}

} // namespace
} // namespace kalmor
