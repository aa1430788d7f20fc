/*
 * Tests WorkshopTab shown at 500 × 330, with its undo snapshots written through TempFiles into a
 * temporary directory. toolRun does what a tool page does: check the image, take a snapshot,
 * change one pixel and report it. resizeTab resizes the tab and lets the posted layout events run.
 * The tests cover the refusal before creation, creation with button 3, the resolution in edit 13,
 * zoom with button 17, re-centring with button 15, and the two scroll bars. They also cover
 * pointer-to-image mapping, undo with button 32 and its snapshot files, refreshing after a design
 * is read, raster and vector saving, names, growing the viewer, filling through it, mnemonics and
 * tab order.
 */
#include "files/temp_files.h"
#include "gui_test_support.h"
#include "model/design_document.h"
#include "panels/seal_viewer.h"
#include "panels/viewer_pane.h"
#include "panels/wear_panel.h"
#include "panels/workshop_tab.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QKeySequence>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace kalmor {
namespace {

using test::child;

// Counts pixels that do not read back as kWhite. The render background reads back as kWhite, so
// only drawn pixels count.
int inkPixels(const Bitmap& b)
{
    int n = 0;
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            n += b.pixel(x, y) != kWhite;
    return n;
}

// The tab on its own, shown, with its undo snapshots in a directory of the test.
class WorkshopTabTest : public ::testing::Test {
protected:
    // The tab must be shown and exposed before tests check isVisible or read widget sizes from a
    // settled layout.
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        tab.resize(500, 330);
        tab.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&tab));
    }
    QToolButton* button(int n) const { return child<QToolButton>(tab, QStringLiteral("SpeedButton%1").arg(n)); }
    // Only files matching kalmorundo* count, one for each undo step held.
    QStringList snapshotFiles() const
    {
        return QDir(temp.dir()).entryList({QStringLiteral("kalmorundo*")}, QDir::Files);
    }
    // A tool run as the tool pages do it.
    void toolRun(int x)
    {
        ASSERT_TRUE(tab.checkImage());
        ASSERT_TRUE(tab.saveUndo());
        tab.sealImage().setPixel(x, x, 0);
        tab.imageChanged();
    }

    // The tab given more room, its layout settled: the viewer's wish for a
    // new side goes up through the column's layout one posted event a step.
    void resizeTab(int width, int height)
    {
        tab.resize(width, height);
        for (int step = 0; step < 5; ++step)
            QApplication::processEvents();
    }
    QWidget* tools() const { return tab.findChild<QTabWidget*>("WorkshopTools"); }

    // Declaration order matters: base gives temp its path, and the tab is built over doc and temp,
    // so both come before it.
    QTemporaryDir base;
    TempFiles temp {base.path()};
    DesignDocument doc = startupDocument();
    WorkshopTab tab {doc, temp, nullptr};
};
using WorkshopTab = WorkshopTabTest;

// Before the first creation, checkImage answers with the message box, and the viewer, zoom and
// undo buttons stay hidden.
TEST_F(WorkshopTab, BeforeTheFirstCreationToolsAreToldToCreateTheSeal)
{
    test::MessageBoxes boxes;
    EXPECT_FALSE(tab.checkImage());
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("Создайте печать!")});
    EXPECT_FALSE(tab.viewer()->isVisible());
    EXPECT_FALSE(button(17)->isVisible());
    EXPECT_FALSE(button(32)->isVisible());
}

TEST_F(WorkshopTab, CreateShowsTheViewerAndRendersTheSealAtTheResolution)
{
    // The alias WorkshopTab names the fixture in this namespace, so the widget's signal needs
    // kalmor:: spelled out.
    QSignalSpy status(&tab, &kalmor::WorkshopTab::statusText);
    button(3)->click();
    EXPECT_TRUE(tab.viewer()->isVisible());
    EXPECT_TRUE(button(17)->isVisible());
    EXPECT_EQ(tab.viewer()->size(), QSize(201, 201));
    EXPECT_EQ(tab.sealImage().width(), 1000);
    EXPECT_EQ(tab.sealImage().height(), 1000);
    EXPECT_EQ(tab.sealImage().depth(), PixelDepth::Rgb565);
    EXPECT_GT(inkPixels(tab.sealImage()), 0);
    EXPECT_GT(inkPixels(tab.viewer()->view()), 0);
    EXPECT_TRUE(tab.checkImage());
    // Progress went to the status line as "prefix N%" and was cleared at the end.
    ASSERT_GE(status.size(), 2);
    EXPECT_TRUE(status.at(0).at(0).toString().endsWith('%'));
    EXPECT_TRUE(status.last().at(0).toString().isEmpty());
}

// Zoomed, the 250-pixel image shows through a 200-pixel window (viewer 201 less one). The scroll
// range is therefore 250 − 200 = 50, starting at its middle, 25. A zoomed point is the scroll plus
// the viewer point: (0, 50) + (10, 10) = (10, 60).
TEST_F(WorkshopTab, ResolutionEditDecidesTheSideAndZoomStartsInTheMiddle)
{
    QLineEdit* field = test::editField(tab, 13);
    ASSERT_NE(field, nullptr);
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, "250");
    button(3)->click();
    EXPECT_EQ(tab.sealImage().width(), 250);

    button(17)->click();  // "+" down
    auto* h = child<QScrollBar>(tab, "ScrollBar1");
    auto* v = child<QScrollBar>(tab, "ScrollBar2");
    EXPECT_TRUE(h->isVisible());
    EXPECT_TRUE(button(15)->isVisible());
    EXPECT_EQ(h->maximum(), 50);
    EXPECT_EQ(h->value(), 25);
    EXPECT_EQ(v->value(), 25);
    EXPECT_EQ(h->singleStep(), 5);
    EXPECT_EQ(h->pageStep(), 20);

    h->setValue(0);
    v->setValue(50);
    EXPECT_EQ(tab.viewer()->imagePoint(QPoint(10, 10)), QPoint(10, 60));
    button(15)->click();  // "C"
    EXPECT_EQ(tab.viewWindow().scroll, QPoint(25, 25));

    button(17)->click();  // up again
    EXPECT_FALSE(h->isVisible());
    EXPECT_FALSE(button(15)->isVisible());
}

// Unzoomed, the 201-pixel viewer shows the whole 1000-pixel image: 100 × 1000 / 201 ≈ 497.5,
// reported as 497. Zoomed, the window starts at the centred scroll (1000 − 200) / 2 = 400, so
// (100, 100) becomes (500, 500). pressed carries the button set and the modifiers, while
// released's second argument is a single button.
TEST_F(WorkshopTab, ViewerReportsImagePoints)
{
    button(3)->click();
    QSignalSpy pressed(tab.viewer(), &SealViewer::pointerPressed);
    QSignalSpy released(tab.viewer(), &SealViewer::pointerReleased);
    QTest::mouseClick(tab.viewer(), Qt::LeftButton, Qt::ShiftModifier, QPoint(100, 100));
    ASSERT_EQ(pressed.size(), 1);
    EXPECT_EQ(pressed.at(0).at(0).toPoint(), QPoint(497, 497));
    EXPECT_EQ(pressed.at(0).at(1).value<Qt::MouseButtons>(), Qt::MouseButtons(Qt::LeftButton));
    EXPECT_EQ(pressed.at(0).at(2).value<Qt::KeyboardModifiers>(), Qt::KeyboardModifiers(Qt::ShiftModifier));
    ASSERT_EQ(released.size(), 1);
    EXPECT_EQ(released.at(0).at(1).value<Qt::MouseButton>(), Qt::LeftButton);

    button(17)->click();
    QTest::mouseClick(tab.viewer(), Qt::LeftButton, {}, QPoint(100, 100));
    ASSERT_EQ(pressed.size(), 2);
    EXPECT_EQ(pressed.at(1).at(0).toPoint(), QPoint(500, 500));
}

// Each run adds one depth and one snapshot file. Each undo removes one of each and hides the
// button at depth 0. Three undos bring back exactly the created image.
TEST_F(WorkshopTab, UndoIsVisibleExactlyWhileSnapshotsExist)
{
    button(3)->click();
    const QImage created = tab.sealImage().image();
    for (int run = 1; run <= 3; ++run) {
        toolRun(run * 100);
        EXPECT_TRUE(button(32)->isVisible());
        EXPECT_EQ(doc.design.undoDepth, run);
    }
    EXPECT_EQ(snapshotFiles().size(), 3);
    for (int left = 2; left >= 0; --left) {
        button(32)->click();
        EXPECT_EQ(doc.design.undoDepth, left);
        EXPECT_EQ(button(32)->isVisible(), left > 0);
    }
    EXPECT_EQ(tab.sealImage().image(), created);
    EXPECT_TRUE(snapshotFiles().isEmpty());
}

// The refused creation still drops every undo step and its file, but leaves the worked image as it
// was.
TEST_F(WorkshopTab, CreateWithoutAPlacedShapeRefusesButStillDropsTheUndoSteps)
{
    button(3)->click();
    toolRun(10);
    toolRun(20);
    const QImage worked = tab.sealImage().image();
    doc.design.shapePlaced = false;
    test::MessageBoxes boxes;
    button(3)->click();
    EXPECT_EQ(boxes.texts(), QStringList {QStringLiteral("Установите форму!")});
    EXPECT_EQ(doc.design.undoDepth, 0);
    EXPECT_FALSE(button(32)->isVisible());
    EXPECT_TRUE(snapshotFiles().isEmpty());
    EXPECT_EQ(tab.sealImage().image(), worked);
}

// refresh(true) shows the new document's text (1500) in edit 13 and releases zoom. It also sets
// imageCreated and undoDepth 1 in the fresh document from the tab's own state, and the image keeps
// its 1000-pixel width rather than taking the new resolution.
TEST_F(WorkshopTab, ReadingADesignLeavesTheImageAndReleasesZoom)
{
    button(3)->click();
    toolRun(10);
    button(17)->click();
    doc = startupDocument();  // as "new seal" does
    doc.controls.texts[std::size_t(edit(13))] = QStringLiteral("1500");
    tab.refresh(true);
    EXPECT_EQ(test::editField(tab, 13)->text(), QStringLiteral("1500"));
    EXPECT_FALSE(button(17)->isChecked());
    EXPECT_FALSE(child<QScrollBar>(tab, "ScrollBar1")->isVisible());
    EXPECT_TRUE(doc.design.imageCreated);
    EXPECT_EQ(doc.design.undoDepth, 1);
    EXPECT_TRUE(button(32)->isVisible());
    EXPECT_EQ(tab.sealImage().width(), 1000);
}

// A name without an extension is saved as .bmp. A PNG records 25000 dots per metre. A folder that
// does not exist makes the save fail with error text.
TEST_F(WorkshopTab, SaveWritesTheImageUnderTheRuledName)
{
    button(3)->click();
    QString error;
    ASSERT_TRUE(tab.saveSealImage(base.filePath("seal"), false, &error)) << error.toStdString();
    EXPECT_TRUE(QFile::exists(base.filePath("seal.bmp")));
    ASSERT_TRUE(tab.saveSealImage(base.filePath("seal.png"), false, &error));
    EXPECT_EQ(QImage(base.filePath("seal.png")).dotsPerMeterX(), 25000);
    EXPECT_FALSE(tab.saveSealImage(base.filePath("none/seal"), false, &error));
    EXPECT_FALSE(error.isEmpty());
}

// SVG and PDF come from the design, so they are written before any image is created.
TEST_F(WorkshopTab, SaveWritesVectorFilesWithoutACreatedImage)
{
    // The extension is matched without regard to case (.PDF). A failed vector save names the path
    // in its error.
    ASSERT_FALSE(doc.design.imageCreated);
    QString error;
    ASSERT_TRUE(tab.saveSealImage(base.filePath("seal.svg"), false, &error)) << error.toStdString();
    EXPECT_FALSE(doc.design.imageCreated);
    QFile svg(base.filePath("seal.svg"));
    ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    EXPECT_TRUE(text.contains("<path"));
    EXPECT_TRUE(text.contains("width=\"40mm\""));
    ASSERT_TRUE(tab.saveSealImage(base.filePath("seal.PDF"), false, &error)) << error.toStdString();
    QFile pdf(base.filePath("seal.PDF"));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.read(5) == "%PDF-");
    EXPECT_FALSE(tab.saveSealImage(base.filePath("none/seal.svg"), false, &error));
    EXPECT_TRUE(error.contains("none/seal.svg")) << error.toStdString();
}

// The state after creation, zoom and a run shows the most controls, including the scroll bars, C
// and undo. A widget passes with an accessible name, or as a button with a caption.
TEST_F(WorkshopTab, EveryVisibleControlIsNamedAndTheColumnFitsBesideTheTools)
{
    button(3)->click();
    button(17)->click();
    toolRun(5);
    for (QWidget* w : tab.findChildren<QWidget*>()) {
        // Containers, captions and Qt's own parts carry no name of their own.
        if (!w->isVisible() || qobject_cast<QLabel*>(w) || w->metaObject()->className() == QByteArray("QWidget")
            || w->inherits("QStackedWidget") || w->inherits("QTabWidget") || w->inherits("kalmor::BoundEdit")
            || qobject_cast<ViewerPane*>(w)
            || w->objectName().startsWith("qt_"))
            continue;
        const auto* button = qobject_cast<QAbstractButton*>(w);
        EXPECT_FALSE(w->accessibleName().isEmpty() && !(button && !button->text().isEmpty()))
            << w->metaObject()->className() << " " << w->objectName().toStdString();
    }
    for (const char* name : {"Image5", "ScrollBar1", "ScrollBar2", "SpeedButton17", "SpeedButton15", "SpeedButton32",
                             "SpeedButton3", "Edit13"})
        EXPECT_NE(tab.findChild<QWidget*>(name), nullptr) << name;
    // The viewer column leaves the tool pages at least 250 pixels of a 500-pixel page.
    const QWidget* column = tab.viewer()->parentWidget();
    // Checked on the column's size hint, so this bounds the requested size, not the size given.
    EXPECT_LE(column->sizeHint().width(), 250);
    EXPECT_LE(tab.minimumSizeHint().height(), 330);
}

// A tall page (height 700 or more, or the classic 500 width) gives the viewer every pixel beyond
// 500: 900 × 700 → 601, 1000 × 800 → 701. At 1000 × 500 the side falls between 201 and 701, and
// the resolution field ends within 10 pixels of the bottom. The scroll bars track the side, the
// view and window are one pixel less, and the tools never shrink below their first width.
TEST_F(WorkshopTab, TheViewerTakesTheRoomOfALargerPageAndTheToolsKeepTheirs)
{
    button(3)->click();
    const int classicTools = tools()->width();
    auto* h = child<QScrollBar>(tab, "ScrollBar1");
    auto* v = child<QScrollBar>(tab, "ScrollBar2");
    const QWidget* resolution = tab.findChild<QWidget*>("Edit13");
    // Tall pages give the viewer all the width beyond the classic 500; a
    // page less tall holds it to what fits above the buttons and the
    // resolution.
    std::vector<int> tallTools;
    for (const QSize page : {QSize(900, 700), QSize(1000, 500), QSize(1000, 800), QSize(500, 330)}) {
        SCOPED_TRACE(testing::Message() << page.width() << "x" << page.height());
        resizeTab(page.width(), page.height());
        const int side = tab.viewer()->width();
        const bool tall = page.height() >= 700 || page.width() == 500;
        EXPECT_EQ(tab.viewer()->height(), side);
        if (tall) {
            EXPECT_EQ(side, 201 + page.width() - 500);
            if (page.width() > 500)
                tallTools.push_back(tools()->width());
        } else {
            EXPECT_GT(side, 201);
            EXPECT_LT(side, 201 + page.width() - 500);
        }
        const int bottom = resolution->mapTo(&tab, QPoint(0, resolution->height())).y();
        EXPECT_LE(bottom, page.height());
        if (!tall)
            EXPECT_GT(bottom, page.height() - 10);  // no room left unused below
        EXPECT_EQ(h->width(), side);
        EXPECT_EQ(v->height(), side);
        EXPECT_EQ(tab.viewer()->view().width(), side - 1);
        EXPECT_EQ(tab.viewWindow().side, side - 1);
        EXPECT_GE(tools()->width(), classicTools);
    }
    EXPECT_EQ(tools()->width(), classicTools);
    ASSERT_EQ(tallTools.size(), 2u);
    EXPECT_EQ(tallTools[0], tallTools[1]);
}

// Zoomed on a 1000-pixel image, the range is 1000 − 200 = 800. At 900 × 700 the window is 600, so
// the range is 400 and the scroll of 200 keeps the centre at 200 + 300 = 500. The viewer point
// (550, 10) then maps to (750, 210). Back at 500 × 330 the scroll of 400 keeps the same centre.
TEST_F(WorkshopTab, AGrownZoomShowsAWindowAsLargeAsTheViewer)
{
    button(3)->click();  // 1000 × 1000
    button(17)->click();
    auto* h = child<QScrollBar>(tab, "ScrollBar1");
    EXPECT_EQ(h->maximum(), 800);
    resizeTab(900, 700);  // a viewer of 601, a window of 600
    EXPECT_EQ(h->maximum(), 400);
    EXPECT_EQ(tab.viewWindow().scroll, QPoint(200, 200));  // the centre stays at 500
    const Bitmap& view = tab.viewer()->view();
    ASSERT_EQ(view.width(), 600);
    EXPECT_EQ(view.pixel(300, 300), tab.sealImage().pixel(500, 500));
    EXPECT_EQ(tab.viewer()->imagePoint(QPoint(550, 10)), QPoint(750, 210));

    h->setValue(0);
    button(15)->click();  // "C"
    EXPECT_EQ(tab.viewWindow().scroll, QPoint(200, 200));
    EXPECT_EQ(h->value(), 200);

    resizeTab(500, 330);
    EXPECT_EQ(h->maximum(), 800);
    EXPECT_EQ(tab.viewWindow().scroll, QPoint(400, 400));
}

// The fill lands on the image point the pointer is over in a grown viewer:
// the image is cut into cells of 100 pixels, and exactly the cell under the
// click takes the ink.
TEST_F(WorkshopTab, FillThroughAGrownViewerLandsOnTheCellShownUnderThePointer)
{
    // The panel is given the tab as both context and Qt parent, so the tab deletes it. Fill mode
    // is chosen before creation, so the click below starts a fill.
    auto* wear = new WearPanel(doc, tab, &tab);
    tab.addToolPage(wear, QStringLiteral("Износ"));
    child<QComboBox>(*wear, "ComboBox2")->setCurrentIndex(WearPanel::FillClick);
    button(3)->click();
    Bitmap& image = tab.sealImage();
    image.fill(kWhite);
    // Black lines every 100 pixels in both directions cut the image into cells. setPixel(i, j)
    // draws the columns and setPixel(j, i) the rows.
    for (int i = 0; i < 1000; i += 100) {
        for (int j = 0; j < 1000; ++j) {
            image.setPixel(i, j, 0);
            image.setPixel(j, i, 0);
        }
    }
    // Reported so the viewer's view is drawn again from the gridded image.
    tab.imageChanged();
    resizeTab(900, 700);
    ASSERT_EQ(tab.viewer()->width(), 601);

    // Unzoomed at 601, the mapping matches 330 × 1000 / 601 ≈ 549 and 150 × 1000 / 601 ≈ 249.
    const QPoint click(330, 150);  // image point (549, 249): the cell of column 5, row 2
    EXPECT_EQ(tab.viewer()->view().pixel(click.x(), click.y()), kWhite);
    QTest::mouseClick(tab.viewer(), Qt::LeftButton, {}, click);
    // A point near each corner of the cell took the ink. The cells one step left, up, right and
    // down stayed white, so the fill stopped at the grid lines.
    EXPECT_NE(image.pixel(550, 250), kWhite);
    EXPECT_NE(image.pixel(599 - 1, 299 - 1), kWhite);
    for (const QPoint other : {QPoint(450, 250), QPoint(550, 150), QPoint(650, 250), QPoint(550, 350)})
        EXPECT_EQ(image.pixel(other.x(), other.y()), kWhite) << other.x() << "," << other.y();
    EXPECT_NE(tab.viewer()->view().pixel(click.x(), click.y()), kWhite);  // and the viewer shows it there
}

// The four buttons and the resolution caption must all have different mnemonic keys; std::set
// insert reports a repeat by returning false. The tab-order walk skips widgets that take no tab
// focus, and it stops if the chain wraps back to the first scroll bar.
TEST_F(WorkshopTab, ButtonsHaveMnemonicsOfTheirOwnAndTabDownTheColumn)
{
    button(3)->click();
    button(17)->click();
    toolRun(5);
    std::set<int> keys;
    for (const int n : {17, 15, 32, 3}) {
        const QKeySequence key = QKeySequence::mnemonic(button(n)->text());
        EXPECT_FALSE(key.isEmpty()) << n;
        EXPECT_TRUE(keys.insert(key[0].toCombined()).second) << n;
    }
    // The resolution's caption leads to its field.
    QLabel* caption = nullptr;
    for (QLabel* label : tab.findChildren<QLabel*>()) {
        if (label->buddy() == test::editField(tab, 13))
            caption = label;
    }
    ASSERT_NE(caption, nullptr);
    const QKeySequence key = QKeySequence::mnemonic(caption->text());
    EXPECT_FALSE(key.isEmpty());
    EXPECT_TRUE(keys.insert(key[0].toCombined()).second);

    const QList<QWidget*> order {child<QScrollBar>(tab, "ScrollBar1"), child<QScrollBar>(tab, "ScrollBar2"),
                                 button(17), button(15), button(32), button(3), test::editField(tab, 13), tools()};
    for (qsizetype i = 1; i < order.size(); ++i) {
        QWidget* next = order[i - 1]->nextInFocusChain();
        while (next != order[i] && !(next->focusPolicy() & Qt::TabFocus) && next != order[0])
            next = next->nextInFocusChain();
        EXPECT_EQ(next, order[i]) << "after " << order[i - 1]->objectName().toStdString();
    }
}

} // namespace
} // namespace kalmor
