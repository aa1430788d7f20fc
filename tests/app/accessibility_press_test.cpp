#include "app/live_preview.h"
#include "app/main_window.h"
#include "app/preview_window.h"
#include "gui_test_support.h"

#include <QAccessible>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace kalmor {
namespace {

using test::child;

QAccessibleActionInterface* actionsOf(QWidget* w)
{
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(w);
    return read ? read->actionInterface() : nullptr;
}

const QString& press() { return QAccessibleActionInterface::pressAction(); }
const QString& toggle() { return QAccessibleActionInterface::toggleAction(); }

// Closes every modal window that opens while it lives: the colour, file,
// font and print dialogs and the message boxes the buttons open.
class ModalCloser
{
public:
    ModalCloser()
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal)
                return;
            ++closed_;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        });
        timer_.start();
    }
    int closed() const { return closed_; }

private:
    QTimer timer_;
    int closed_ = 0;
};

// ---- The rule itself, on lone buttons ------------------------------------

TEST(ButtonAccessibility, PressAndToggleClickAtOnceAsTheMouseDoes)
{
    struct Case {
        const char* what;
        std::function<QAbstractButton*()> make;
        bool checkable;
        QAccessible::Role role;
    };
    const Case cases[] = {
        {"push button", [] { return new QPushButton(QStringLiteral("&Выбрать")); }, false,
         QAccessible::Button},
        {"tool button", [] { return new QToolButton; }, false, QAccessible::Button},
        {"check box", [] { return new QCheckBox(QStringLiteral("&Инверсия")); }, true,
         QAccessible::CheckBox},
        {"checkable tool button", [] {
             auto* b = new QToolButton;
             b->setCheckable(true);
             return b;
         }, true, QAccessible::CheckBox},
        {"radio button", [] { return new QRadioButton(QStringLiteral("Сн&изу")); }, true,
         QAccessible::RadioButton},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<QAbstractButton> button(c.make());
        QAccessibleInterface* read = QAccessible::queryAccessibleInterface(button.get());
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->role(), c.role);
        QAccessibleActionInterface* actions = read->actionInterface();
        ASSERT_NE(actions, nullptr);
        EXPECT_TRUE(actions->actionNames().contains(press()));
        EXPECT_EQ(actions->actionNames().contains(toggle()), c.checkable);

        // The handlers hang on clicked: each action runs them once, at once,
        // with no turn of the event loop, and the mark follows as for a click.
        QSignalSpy clicked(button.get(), &QAbstractButton::clicked);
        actions->doAction(press());
        EXPECT_EQ(clicked.count(), 1);
        EXPECT_EQ(button->isChecked(), c.checkable);
        EXPECT_EQ(read->state().checked, c.checkable);
        if (c.checkable) {
            actions->doAction(toggle());
            EXPECT_EQ(clicked.count(), 2);
            // A lone radio button stays chosen, as it does under the mouse.
            EXPECT_EQ(button->isChecked(), c.role == QAccessible::RadioButton);
        }
        EXPECT_FALSE(button->isDown());
    }
}

TEST(ButtonAccessibility, ChosenButtonOfAnExclusiveGroupStaysChosenButReportsTheClick)
{
    QWidget owner;
    QButtonGroup group;
    auto* first = new QToolButton(&owner);
    auto* second = new QToolButton(&owner);
    for (QToolButton* b : {first, second}) {
        b->setCheckable(true);
        group.addButton(b);
    }
    first->setChecked(true);
    QSignalSpy clicked(first, &QAbstractButton::clicked);
    actionsOf(first)->doAction(toggle());
    EXPECT_TRUE(first->isChecked());
    EXPECT_EQ(clicked.count(), 1);
    actionsOf(second)->doAction(press());
    EXPECT_TRUE(second->isChecked());
    EXPECT_FALSE(first->isChecked());
}

TEST(ButtonAccessibility, NamesMnemonicsAndDisabledButtons)
{
    QPushButton named(QStringLiteral("&Открыть"));
    named.setAccessibleName(QStringLiteral("Открыть рисунок рамки"));
    QCheckBox captioned(QStringLiteral("Рамка &из рисунков && линий"));
    QAccessibleInterface* readNamed = QAccessible::queryAccessibleInterface(&named);
    QAccessibleInterface* readCaptioned = QAccessible::queryAccessibleInterface(&captioned);

    // A name given is read as given; otherwise the caption as it shows.
    EXPECT_EQ(readNamed->text(QAccessible::Name), QStringLiteral("Открыть рисунок рамки"));
    EXPECT_EQ(readCaptioned->text(QAccessible::Name), QStringLiteral("Рамка из рисунков & линий"));
    // The mnemonic is the key of both actions.
    const QString altI = QKeySequence(QKeyCombination(Qt::AltModifier, Qt::Key(u'И'))).toString(QKeySequence::NativeText);
    EXPECT_EQ(readCaptioned->text(QAccessible::Accelerator), altI);
    EXPECT_EQ(readCaptioned->actionInterface()->keyBindingsForAction(press()), QStringList {altI});
    EXPECT_EQ(readCaptioned->actionInterface()->keyBindingsForAction(toggle()), QStringList {altI});
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(new QToolButton(&named))
                    ->actionInterface()->keyBindingsForAction(press()).isEmpty());

    // A disabled button offers no press and ignores one.
    captioned.setEnabled(false);
    EXPECT_FALSE(readCaptioned->actionInterface()->actionNames().contains(press()));
    EXPECT_TRUE(readCaptioned->state().disabled);
    QSignalSpy clicked(&captioned, &QAbstractButton::clicked);
    readCaptioned->actionInterface()->doAction(toggle());
    EXPECT_EQ(clicked.count(), 0);
    EXPECT_FALSE(captioned.isChecked());
}

TEST(ButtonAccessibility, MenuButtonsShowTheirMenuAsTheMouseDoes)
{
    QMenu menu;
    menu.addAction(QStringLiteral("Пункт"));
    QSignalSpy shown(&menu, &QMenu::aboutToShow);
    QObject::connect(&menu, &QMenu::aboutToShow, &menu,
                     [&menu] { QTimer::singleShot(0, &menu, &QMenu::close); });

    // The mouse going down on a push button with a menu only pops it up.
    QPushButton push(QStringLiteral("Ещё"));
    push.setMenu(&menu);
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(&push);
    EXPECT_EQ(read->role(), QAccessible::ButtonMenu);
    EXPECT_TRUE(read->state().hasPopup);
    EXPECT_TRUE(read->actionInterface()->actionNames().contains(
        QAccessibleActionInterface::showMenuAction()));
    QSignalSpy pushClicked(&push, &QAbstractButton::clicked);
    read->actionInterface()->doAction(press());
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(pushClicked.count(), 0);

    // A tool button with a part of its own to click clicks on "Press" and
    // leaves the menu to "Show menu".
    QToolButton split;
    split.setMenu(&menu);
    split.setPopupMode(QToolButton::MenuButtonPopup);
    QSignalSpy splitClicked(&split, &QAbstractButton::clicked);
    QAccessibleActionInterface* actions = actionsOf(&split);
    actions->doAction(press());
    EXPECT_EQ(splitClicked.count(), 1);
    EXPECT_EQ(shown.count(), 1);
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_EQ(shown.count(), 2);
    EXPECT_EQ(splitClicked.count(), 1);
}

// ---- Every button of the main window --------------------------------------

// Two main windows on the start-up design: one worked through the screen
// reader's actions, the other with the mouse, the same buttons in the same
// order. After each step both designs must be the same.
class EveryButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (MainWindow* w : {&byReader, &byMouse}) {
            w->show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        }
        QCoreApplication::processEvents();
    }

    // Every button of the tool bar and the pages, in the order made.
    static QList<QPointer<QAbstractButton>> buttonsOf(const MainWindow& w)
    {
        QList<QPointer<QAbstractButton>> all;
        for (QAbstractButton* b : w.centralWidget()->findChildren<QAbstractButton*>())
            all << b;
        return all;
    }

    // Brings the pages holding the button forward.
    static void bringForward(QWidget* w)
    {
        for (QWidget* page = w; page; page = page->parentWidget()) {
            QWidget* stack = page->parentWidget();
            auto* tabs = stack ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
            if (tabs && tabs->indexOf(page) >= 0)
                tabs->setCurrentWidget(page);
        }
    }

    // The mouse's click: at the mark of a check box, in the middle of
    // anything else; a button a page keeps hidden can only be clicked().
    static void clickWithMouse(QAbstractButton* b)
    {
        bringForward(b);
        if (!b->isVisible()) {
            b->click();
            return;
        }
        const bool marked = qobject_cast<QCheckBox*>(b) || qobject_cast<QRadioButton*>(b);
        const QPoint at = marked ? QPoint(std::min(8, b->width() - 1), b->height() / 2) : b->rect().center();
        QTest::mouseClick(b, Qt::LeftButton, {}, at);
    }

    // The designs of both windows, apart from each window's own temporary
    // directory.
    bool sameDesigns() const
    {
        DesignDocument reader = byReader.document();
        reader.design.pictures.tempDir = byMouse.document().design.pictures.tempDir;
        return reader == byMouse.document();
    }

    MainWindow byReader;
    MainWindow byMouse;
};

TEST_F(EveryButton, ReaderActionsDoWhatTheMouseDoes)
{
    ModalCloser closer;
    const QList<QPointer<QAbstractButton>> reader = buttonsOf(byReader);
    const QList<QPointer<QAbstractButton>> mouse = buttonsOf(byMouse);
    ASSERT_EQ(reader.size(), mouse.size());
    ASSERT_GT(reader.size(), 50);

    int swept = 0;
    for (qsizetype i = 0; i < reader.size(); ++i) {
        QAbstractButton* a = reader[i];
        QAbstractButton* b = mouse[i];
        ASSERT_TRUE(a && b);
        ASSERT_EQ(a->objectName(), b->objectName());
        if (!a->isEnabled())
            continue;
        ASSERT_TRUE(b->isEnabled()) << b->objectName().toStdString();
        SCOPED_TRACE(QStringLiteral("%1 \"%2\" %3")
                         .arg(QString::fromLatin1(a->metaObject()->className()), a->text(),
                              a->objectName())
                         .toStdString());
        QAccessibleActionInterface* actions = actionsOf(a);
        ASSERT_NE(actions, nullptr);
        QStringList steps {press()};
        if (a->isCheckable()) {
            EXPECT_TRUE(actions->actionNames().contains(toggle()));
            steps << toggle();
        }
        for (const QString& step : steps) {
            SCOPED_TRACE(step.toStdString());
            QSignalSpy readerClicked(a, &QAbstractButton::clicked);
            QSignalSpy mouseClicked(b, &QAbstractButton::clicked);
            bringForward(a);
            actions->doAction(step);
            clickWithMouse(b);
            ASSERT_TRUE(a && b);
            EXPECT_EQ(readerClicked.count(), 1);
            EXPECT_EQ(mouseClicked.count(), 1);
            EXPECT_EQ(a->isChecked(), b->isChecked());
            EXPECT_TRUE(sameDesigns());
        }
        ++swept;
    }
    EXPECT_GT(swept, 50);
    // The colour, file and print dialogs did open, and were closed.
    EXPECT_GT(closer.closed(), 0);
}

TEST_F(EveryButton, PreviewButtonOpensAndClosesThePreview)
{
    auto* preview = child<QToolButton>(byReader, "SpeedButton35");
    ASSERT_NE(preview, nullptr);
    QAccessibleActionInterface* actions = actionsOf(preview);
    ASSERT_NE(actions, nullptr);
    actions->doAction(press());
    EXPECT_TRUE(preview->isChecked());
    EXPECT_TRUE(byReader.livePreview()->window()->isVisible());
    actions->doAction(toggle());
    EXPECT_FALSE(preview->isChecked());
    EXPECT_FALSE(byReader.livePreview()->window()->isVisible());
}

TEST_F(EveryButton, PressOnAPageTabShowsThatPage)
{
    for (auto* tabs : byReader.findChildren<QTabWidget*>()) {
        SCOPED_TRACE(tabs->objectName().toStdString());
        bringForward(tabs);
        QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(tabs->tabBar());
        ASSERT_NE(bar, nullptr);
        // The tabs come first, then the bar's scroll arrows.
        ASSERT_GE(bar->childCount(), tabs->count());
        for (int i = tabs->count() - 1; i >= 0; --i) {
            SCOPED_TRACE(tabs->tabText(i).toStdString());
            QAccessibleInterface* tab = bar->child(i);
            ASSERT_NE(tab, nullptr);
            EXPECT_EQ(tab->text(QAccessible::Name), QString(tabs->tabText(i)).remove(u'&'));
            tab->actionInterface()->doAction(press());
            EXPECT_EQ(tabs->currentIndex(), i);
            EXPECT_TRUE(tabs->widget(i)->isVisible());
        }
    }
}

} // namespace
} // namespace kalmor
