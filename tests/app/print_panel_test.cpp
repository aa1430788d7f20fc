/*
 * Tests the print panel against a stub workshop context that shares the panel's design document.
 * Clicks on the sheet map set the placement edits. Sheet-size edits resize the map and cut a
 * placement that lies beyond the sheet. Further tests cover the cross drawn in the ink colour,
 * refreshing after a design is read in, the arrow buttons, PDF output and the names a screen
 * reader gets. Every test reaches widgets by object name: the map "Panel7", the edits
 * "LabeledEditN", the check box "CheckBox16". The C locale is set around each test so numbers read
 * and show with a decimal point.
 */
#include "panels/print_panel.h"

#include "gui_test_support.h"
#include "model/control_rules.h"
#include "model/design_document.h"
#include "panels/workshop_context.h"
#include "raster/raster_surface.h"

#include <QTest>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>

namespace kalmor {
namespace {

// Only the seal image and the "no image yet" guard matter to printing.
class FakeWorkshop : public WorkshopContext
{
public:
    // Every pixel of the seal bitmap starts at 0, so the image handed to the panel has known
    // contents.
    explicit FakeWorkshop(DesignDocument& doc) : doc_(doc) { image_.fill(0); }

    DesignDocument& document() override { return doc_; }
    Bitmap& sealImage() override { return image_; }
    // Mirrors the app's "no image yet" guard: it passes once the design says an image was created,
    // and otherwise records the message in told and refuses.
    bool checkImage() override
    {
        if (doc_.design.imageCreated)
            return true;
        told << QStringLiteral("Создайте печать!");
        return false;
    }
    bool saveUndo() override { return true; }
    void imageChanged() override {}
    std::mt19937& random() override { return random_; }
    // No viewer or progress is offered, so the panel gets nullptr from both.
    SealViewer* viewer() override { return nullptr; }
    RenderProgress* progress() override { return nullptr; }
    void setStatusText(const QString&) override {}

    // Each message the guard would have shown, in the order given; the PDF refusal test compares
    // it whole.
    QStringList told;

private:
    DesignDocument& doc_;
    Bitmap image_ {200, 200, PixelDepth::Rgb565};
    std::mt19937 random_;
};

class PrintPanelTest : public ::testing::Test {
protected:
    // With the C locale, "10.5" parses and prints with a point whatever the machine's locale;
    // TearDown puts the system locale back for later tests.
    void SetUp() override { QLocale::setDefault(QLocale::c()); }
    void TearDown() override { QLocale::setDefault(QLocale::system()); }

    // Members are built in declaration order. The workshop keeps a reference to doc and the panel
    // is built from both, so doc must come first and the panel last.
    DesignDocument doc = startupDocument();
    FakeWorkshop workshop {doc};
    PrintPanel panel {doc, workshop};

    QWidget* map() const { return test::child<QWidget>(panel, QStringLiteral("Panel7")); }
    // Returns the line edit inside the labelled edit of that number, or nullptr when no such
    // widget exists.
    QLineEdit* field(int labeledEditNumber) const
    {
        auto* bound = test::child<QWidget>(panel, QStringLiteral("LabeledEdit%1").arg(labeledEditNumber));
        return bound ? bound->findChild<QLineEdit*>() : nullptr;
    }
    // As pasted: the whole text at once, then the user moves on.
    void paste(int labeledEditNumber, const QString& text)
    {
        QLineEdit* edit = field(labeledEditNumber);
        // Selecting all and then inserting replaces the text in one change, with no partial values
        // along the way. editingFinished is then emitted by hand, as leaving the field would.
        edit->selectAll();
        edit->insert(text);
        emit edit->editingFinished();
    }
    // A button pressed over the map and released at `at`, inside it or not.
    void pressAndRelease(Qt::MouseButton button, QPoint at)
    {
        // The press always lands inside the map at (30, 30); only the release point varies. The
        // release reports no buttons still held.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(30, 30), map()->mapToGlobal(QPointF(30, 30)),
                          button, button, Qt::NoModifier);
        QApplication::sendEvent(map(), &press);
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), map()->mapToGlobal(QPointF(at)),
                            button, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(map(), &release);
    }
};

TEST_F(PrintPanelTest, MapClickMovesThePlacementAndItsEdits)
{
    ASSERT_NE(map(), nullptr);
    ASSERT_EQ(map()->size(), QSize(69, 97));
    struct Case {
        Qt::MouseButton button;
        QPoint at;
        const char* x;
        const char* y;
    };
    // Each expected text is pixel × sheet side / (map side − 1), rounded to hundredths, on the 21
    // × 29.7 cm sheet of a 69 × 97 map. For example, 34 × 21 / 68 = 10.5, 10 × 29.7 / 96 = 3.09375
    // → 3.09, and 80 × 21 / 68 = 24.706 → 24.71.
    const Case cases[] = {
        {Qt::LeftButton, {34, 48}, "10.5", "14.85"},
        {Qt::RightButton, {0, 0}, "0", "0"},  // any button
        {Qt::LeftButton, {68, 96}, "21", "29.7"},
        {Qt::MiddleButton, {10, 10}, "3.09", "3.09"},
        // Dragged off the map: above and left of it the edits make it 0,
        // beyond it the placement stays until the map is resized.
        {Qt::LeftButton, {-5, -3}, "0", "0"},
        {Qt::LeftButton, {80, 100}, "24.71", "30.94"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << ", " << c.at.y());
        QSignalSpy changed(&panel, &PrintPanel::changed);
        pressAndRelease(c.button, c.at);
        EXPECT_EQ(field(20)->text(), QString::fromUtf8(c.x));
        EXPECT_EQ(field(21)->text(), QString::fromUtf8(c.y));
        // The document keeps exactly the number the field shows.
        EXPECT_EQ(doc.design.printPosXcm, field(20)->text().toDouble());
        EXPECT_EQ(doc.design.printPosYcm, field(21)->text().toDouble());
        // A single press and release reports one change, whatever the button.
        EXPECT_EQ(changed.count(), 1);
    }
}

TEST_F(PrintPanelTest, SheetEditsResizeTheMapAndOnlyAResizeCutsThePlacement)
{
    // Puts the placement at 25 cm, beyond the 21 cm width, before the sheet is touched.
    paste(20, QStringLiteral("25"));
    ASSERT_EQ(doc.design.printPosXcm, 25);

    // 97 x 21.1 / 29.7 still rounds to 69: the map keeps its size and the
    // placement stays beyond the sheet.
    paste(18, QStringLiteral("21.1"));
    // Each expected left edge (26, 24, 12, 58) centres the map, to a pixel, in the same width.
    EXPECT_EQ(map()->geometry(), QRect(26, 0, 69, 97));
    EXPECT_EQ(doc.design.printPosXcm, 25);

    // 22 cm: the map widens to 72 and the placement is cut to the sheet.
    paste(18, QStringLiteral("22"));
    EXPECT_EQ(map()->geometry(), QRect(24, 0, 72, 97));
    EXPECT_EQ(doc.design.printPosXcm, 22);
    EXPECT_EQ(field(20)->text(), QStringLiteral("22"));

    // Wider than high: the longer side turns.
    paste(19, QStringLiteral("21"));
    // With the sheet at 22 × 21 the width is the longer side, so it gets the full 97 pixels, and
    // 97 × 21 / 22 = 92.6 rounds to 93 high.
    EXPECT_EQ(map()->geometry(), QRect(12, 0, 97, 93));

    // A sheet below 1 cm becomes 1 cm, shown once the field is left.
    paste(18, QStringLiteral("0.5"));
    EXPECT_EQ(doc.design.sheetWidthCm, 1);
    EXPECT_EQ(field(18)->text(), QStringLiteral("1"));
    EXPECT_EQ(map()->geometry(), QRect(58, 0, 5, 97));  // 97 / 21 = 4.62
    // The 22 cm placement is cut to the new 1 cm width.
    EXPECT_EQ(doc.design.printPosXcm, 1);
}

TEST_F(PrintPanelTest, TypingASheetSizeCutsThePlacementOnlyForTheWholeNumber)
{
    // "22" passes through "2" on its way; the seal at 10.5 cm fits 22 cm.
    // The main window shows every change on every panel.
    QObject::connect(&panel, &PrintPanel::changed, &panel, [this] { panel.refresh(); });
    QLineEdit* width = field(18);
    width->setFocus();
    width->selectAll();
    // keyClicks types one character at a time, so the edit holds "2" before "22".
    QTest::keyClicks(width, QStringLiteral("22"));
    EXPECT_EQ(doc.design.printPosXcm, 10.5) << "nothing moves while typing";
    emit width->editingFinished();
    EXPECT_EQ(doc.design.sheetWidthCm, 22);
    EXPECT_EQ(doc.design.printPosXcm, 10.5);

    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("5"));
    emit width->editingFinished();
    EXPECT_EQ(doc.design.printPosXcm, 5) << "a smaller sheet cuts the placement once left";
}

TEST_F(PrintPanelTest, MapDrawsTheCrossInTheInkColour)
{
    struct Case {
        Colour ink;
        QPoint at;     // click
        QPoint cross;  // the cross's centre afterwards
    };
    const Case cases[] = {
        {rgb(200, 0, 0), {34, 48}, {34, 48}},
        {rgb(0, 0, 160), {0, 0}, {0, 0}},  // the top-left pixel
        {rgb(0, 120, 0), {20, 60}, {20, 61}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.at.x() << ", " << c.at.y());
        doc.design.inkColor = c.ink;
        // Refreshes the panel after the ink changes, so the map paints with the new colour.
        panel.refresh(false);
        // The third case expects the cross one pixel below the click.
        pressAndRelease(Qt::LeftButton, c.at);
        const QImage shown = map()->grab().toImage();
        const QColor ink(redOf(c.ink), greenOf(c.ink), blueOf(c.ink));
        // The centre and the points 8 pixels out in each direction must be ink. Points outside the
        // map are skipped, which for the (0, 0) case leaves only the centre and the right and
        // lower arms.
        const QPoint arms[] = {{0, 0}, {0, -8}, {0, 8}, {-8, 0}, {8, 0}};
        for (const QPoint arm : arms) {
            const QPoint p = c.cross + arm;
            if (shown.rect().contains(p))
                EXPECT_EQ(shown.pixelColor(p), ink) << p.x() << ", " << p.y();
        }
        // Diagonal neighbours and points 9 pixels out must not be ink: the cross is a plus sign
        // with arms of 8 and no thickness.
        for (const QPoint off : {QPoint(1, 1), QPoint(-1, -1), QPoint(0, 9), QPoint(9, 0)}) {
            const QPoint p = c.cross + off;
            if (shown.rect().contains(p))
                EXPECT_NE(shown.pixelColor(p), ink) << p.x() << ", " << p.y();
        }
    }
}

TEST_F(PrintPanelTest, RefreshFollowsADesignReadIn)
{
    doc.design.sheetWidthCm = 29.7;
    doc.design.sheetHeightCm = 21;
    // A read-in design brings both the numbers and the texts of the controls. refresh(true) must
    // show the texts in the fields as well as resize the map.
    doc.controls.text(labeledEdit(18)) = QStringLiteral("29.7");
    doc.controls.text(labeledEdit(19)) = QStringLiteral("21");
    panel.refresh(true);
    // Landscape 29.7 × 21: 97 wide and 97 × 21 / 29.7 = 68.6 → 69 high, centred as the other map
    // tests expect.
    EXPECT_EQ(map()->geometry(), QRect(12, 0, 97, 69));
    EXPECT_EQ(field(18)->text(), QStringLiteral("29.7"));
    EXPECT_EQ(field(19)->text(), QStringLiteral("21"));
}

TEST_F(PrintPanelTest, ArrowsStepTheSheetEditsByATenth)
{
    if (!upDownEdit(38))
        GTEST_SKIP() << "the table of arrows has no UpDown35..38 yet";
    auto* up = test::child<QAbstractButton>(panel, QStringLiteral("UpDown38Up"));
    auto* down = test::child<QAbstractButton>(panel, QStringLiteral("UpDown35Down"));
    ASSERT_TRUE(up && down);
    // The arrows UpDown35 to 38 go with fields 18 to 21. Up on 38 steps the Y placement from 10 to
    // 10.1.
    up->click();
    EXPECT_EQ(field(21)->text(), QStringLiteral("10.1"));
    paste(18, QStringLiteral("1.05"));
    down->click();
    EXPECT_EQ(doc.design.sheetWidthCm, 1);  // 0.95 is raised to the sheet's least
}

TEST_F(PrintPanelTest, PrintToPdfRefusesBeforeTheFirstCreation)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("seal.pdf"));
    QString error;
    // Before any creation, printing fails with the guard's message as the error. The guard records
    // that message once, and no file is written.
    EXPECT_FALSE(panel.printToPdf(path, &error));
    EXPECT_EQ(error, QStringLiteral("Создайте печать!"));
    EXPECT_EQ(workshop.told, QStringList {QStringLiteral("Создайте печать!")});
    EXPECT_FALSE(QFile::exists(path));
}

TEST_F(PrintPanelTest, PrintToPdfWritesTheSheetWithAndWithoutMargins)
{
    doc.design.imageCreated = true;
    paste(18, QStringLiteral("29.7"));
    paste(19, QStringLiteral("21"));
    // Both states of CheckBox16 must give a page of the sheet's size holding an image.
    for (const bool ex : {false, true}) {
        SCOPED_TRACE(ex ? "EX-метод" : "printer margins");
        test::child<QCheckBox>(panel, QStringLiteral("CheckBox16"))->setChecked(ex);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("seal.pdf"));
        QString error;
        ASSERT_TRUE(panel.printToPdf(path, &error)) << error.toStdString();
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString pdf = QString::fromLatin1(file.readAll());
        static const QRegularExpression mediaBox(
            QStringLiteral("/MediaBox \\[\\s*0 0 ([\\d.]+) ([\\d.]+)\\s*\\]"));
        const auto match = mediaBox.match(pdf);
        ASSERT_TRUE(match.hasMatch());
        // 29.7 cm is 29.7 / 2.54 × 72 = 841.89 points and 21 cm is 595.28. The regex captures the
        // media box's width and height in that order.
        EXPECT_NEAR(match.captured(1).toDouble(), 841.89, 0.5);  // 29.7 cm wide
        EXPECT_NEAR(match.captured(2).toDouble(), 595.28, 0.5);
        EXPECT_TRUE(pdf.contains(QStringLiteral("/Image")));
    }
    QString error;
    // A folder that does not exist makes printing fail with an error text.
    EXPECT_FALSE(panel.printToPdf(QStringLiteral("/nonexistent-dir/seal.pdf"), &error));
    EXPECT_FALSE(error.isEmpty());
}

TEST_F(PrintPanelTest, EveryControlIsNamedAndThePanelFitsItsPlace)
{
    for (QWidget* w : panel.findChildren<QWidget*>()) {
        // Only line edits, buttons and the map are checked. A name still holding '&' would be read
        // aloud with the mnemonic marker.
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractButton*>(w) || w == map()) {
            // What a screen reader reads: the name given, or a button's caption.
            const QString name = QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
            EXPECT_FALSE(name.isEmpty() || name.contains(u'&'))
                << w->metaObject()->className() << " " << w->objectName().toStdString();
        }
    }
    EXPECT_EQ(map()->accessibleName(), QStringLiteral("Лист"));
    EXPECT_EQ(field(18)->accessibleName(), QStringLiteral("Ширина листа в см"));
    EXPECT_EQ(field(21)->accessibleName(), QStringLiteral("Размещение по Y"));
    // The panel's least size must stay within 280 × 310.
    const QSize hint = panel.minimumSizeHint();
    EXPECT_LE(hint.width(), 280);
    EXPECT_LE(hint.height(), 310);
}

} // namespace
} // namespace kalmor
