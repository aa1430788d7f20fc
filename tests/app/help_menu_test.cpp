/*
 * Tests MainWindow's Help menu: the about window's size, placement and ways to hide it, and the
 * documentation item. helpItem finds an item by its caption, with ampersands removed, under the
 * menu captioned "Помощь"; click sends a left press and release at a widget's centre.
 * DocumentationTest moves into an empty temporary working folder and routes file URLs to a
 * QTextBrowser, so the test reads the opened file from its source.
 */
#include "app/about_window.h"
#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <gtest/gtest.h>

namespace kalmor {
namespace {

// Returns null when no such menu or item exists; callers trigger the result directly.
QAction* helpItem(const MainWindow& window, const QString& item)
{
    for (QAction* menu : window.menuBar()->actions()) {
        // Actions without a submenu are skipped, and '&' is removed so "&Помощь" matches.
        if (!menu->menu() || QString(menu->text()).remove(u'&') != QStringLiteral("Помощь"))
            continue;
        for (QAction* action : menu->menu()->actions()) {
            if (QString(action->text()).remove(u'&') == item)
                return action;
        }
    }
    return nullptr;
}

void click(QWidget* widget)
{
    const QPointF at = QRectF(widget->rect()).center();
    const QPointF global = widget->mapToGlobal(at);
    // The press holds LeftButton down; the release reports no buttons, as after letting go.
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    QApplication::sendEvent(widget, &release);
}

TEST(AboutWindow, OpensAtMainWindowCornerAndHidesOnTitleClick)
{
    MainWindow window;
    window.show();
    auto* about = window.findChild<AboutWindow*>();
    ASSERT_NE(about, nullptr);
    EXPECT_FALSE(about->isVisible()) << "created hidden";

    helpItem(window, QStringLiteral("О программе"))->trigger();
    ASSERT_TRUE(about->isVisible());
    EXPECT_TRUE(about->isWindow());
    EXPECT_FALSE(about->isModal());
    EXPECT_EQ(about->windowTitle(), QStringLiteral("О программе"));
    EXPECT_EQ(about->size(), QSize(248, 188));
    // Equal positions mean the top-left corners of the two windows coincide.
    EXPECT_EQ(about->pos(), window.pos());

    auto* title = about->findChild<QLabel*>(QStringLiteral("Label1"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("Kalmor 0.83"));
    click(title);
    EXPECT_FALSE(about->isVisible());

    // Shown again after the main window moved, it follows the main window.
    window.move(window.pos() + QPoint(40, 30));
    // Moved away so that the next showing must place it again instead of keeping its old place.
    about->move(0, 0);
    helpItem(window, QStringLiteral("О программе"))->trigger();
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(about->pos(), window.pos());

    // Escape closes it as it closes any small window.
    QTest::keyClick(about, Qt::Key_Escape);
    EXPECT_FALSE(about->isVisible());
}

TEST(AboutWindow, TitleComesFromVersionLabel)
{
    QWidget anchor;
    AboutWindow about(&anchor, QStringLiteral("9.1"));
    EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("Label1"))->text(),
              QStringLiteral("Kalmor 9.1"));
}

// Catches the desktop's "open" requests instead of starting a browser. A
// QTextBrowser is used because setSource(QUrl) is an invokable slot.
class DocumentationTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Saved so that TearDown can go back to it; the test stops if the temporary folder cannot
        // be entered.
        previousDir_ = QDir::currentPath();
        ASSERT_TRUE(QDir::setCurrent(workDir_.path()));
        // QDesktopServices::openUrl on a file URL now calls opened_'s setSource with that URL.
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &opened_, "setSource");
    }

    void TearDown() override
    {
        // The handler is removed before the fixture's members, opened_ among them, are destroyed.
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        QDir::setCurrent(previousDir_);
    }

    QTemporaryDir workDir_;
    QString previousDir_;
    QTextBrowser opened_;
};

TEST_F(DocumentationTest, TheSourceTreesManualOpensFromAnyFolder)
{
    // The tests run from build/tests, as the program runs from build/app.
    const QFileInfo sourceManual(QCoreApplication::applicationDirPath()
                                 + QStringLiteral("/../../docs/documentation.htm"));
    // Stops the test when the binary does not run two levels below the source tree's docs folder.
    ASSERT_TRUE(sourceManual.isFile());
    MainWindow window;
    helpItem(window, QStringLiteral("Документация"))->trigger();
    // The working folder is empty, so the source tree's manual is found, compared by its absolute
    // path with the ".." steps resolved.
    EXPECT_EQ(opened_.source(), QUrl::fromLocalFile(sourceManual.absoluteFilePath()));
}

TEST_F(DocumentationTest, ManualInWorkingDirectoryIsOpened)
{
    // Written into the working folder, which SetUp made the temporary folder.
    QFile manual(workDir_.filePath(QStringLiteral("documentation.htm")));
    ASSERT_TRUE(manual.open(QIODevice::WriteOnly));
    manual.write("<html><body>Kalmor</body></html>");
    manual.close();

    MainWindow window;
    helpItem(window, QStringLiteral("Документация"))->trigger();
    EXPECT_EQ(opened_.source(), QUrl::fromLocalFile(QFileInfo(manual).absoluteFilePath()));
}

} // namespace
} // namespace kalmor
