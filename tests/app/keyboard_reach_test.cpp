#include "app/main_window.h"
#include "gui_test_support.h"
#include "panels/font_controls.h"
#include "panels/rich_text_editor.h"

#include <QAbstractSlider>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace kalmor {
namespace {

using test::child;

constexpr int kRingPage = 1;

// The panels whose keyboard this suite holds to account, by class.
const char* const kOwnPanels[] = {"kalmor::LinesTab",   "kalmor::RingStylePanel",
                                  "kalmor::CentrePanel", "kalmor::FramePanel",
                                  "kalmor::WearPanel",  "kalmor::TransformPanel",
                                  "kalmor::PrintPanel"};

std::string described(const QWidget* w)
{
    QString text;
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    else if (const auto* l = qobject_cast<const QLabel*>(w))
        text = l->text();
    return QStringLiteral("%1 %2 \"%3\"")
        .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), text)
        .toStdString();
}

bool inside(const QWidget* w, const QWidget* ancestor)
{
    return ancestor && (w == ancestor || ancestor->isAncestorOf(w));
}

bool insideFontControls(const QWidget* w)
{
    for (const QWidget* p = w; p; p = p->parentWidget()) {
        if (qobject_cast<const FontControls*>(p))
            return true;
    }
    return false;
}

// The up-down arrows beside the fields stay out of the tab order; Up and
// Down in the field click them.
bool isFieldArrow(const QWidget* w)
{
    const QWidget* owner = w->parentWidget();
    return qobject_cast<const QToolButton*>(w) && owner
           && (owner->inherits("kalmor::BoundEdit") || owner->inherits("kalmor::RingStarSample"));
}

bool isControlKind(const QWidget* w)
{
    return qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w)
           || qobject_cast<const QComboBox*>(w) || qobject_cast<const QAbstractSlider*>(w)
           || qobject_cast<const QTextEdit*>(w);
}

// What the user works: buttons, fields, lists, sliders; not the parts of
// one, such as an editor's scroll bars.
bool isControl(const QWidget* w)
{
    if (!isControlKind(w))
        return false;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        if (isControlKind(p))
            return false;
    }
    return true;
}

QString mnemonicOf(const QWidget* w)
{
    QString text;
    if (const auto* b = qobject_cast<const QAbstractButton*>(w))
        text = b->text();
    else if (const auto* l = qobject_cast<const QLabel*>(w); l && l->buddy())
        text = l->text();
    return QKeySequence::mnemonic(text).toString();
}

// A shown, active main window, worked from the keyboard.
class KeyboardReach : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        tabs = child<QTabWidget>(window, "TabbedNotebook1");
        ASSERT_NE(tabs, nullptr);
    }

    QWidget* page(int index) const { return tabs->widget(index); }
    QWidget* focused() const { return QApplication::focusWidget(); }
    void key(int k, Qt::KeyboardModifiers modifiers = {}) const
    {
        QTest::keyClick(focused(), Qt::Key(k), modifiers);
    }
    // The line edit of the field named name on a page.
    QLineEdit* field(int p, const char* name) const
    {
        auto* owner = child<QWidget>(*page(p), QString::fromLatin1(name));
        return owner ? owner->findChild<QLineEdit*>() : nullptr;
    }
    // Focus on from, then Tab count times: where the focus went each time.
    QList<QWidget*> tabFrom(QWidget* from, int count) const
    {
        from->setFocus(Qt::TabFocusReason);
        QList<QWidget*> walk;
        for (int i = 0; i < count && focused(); ++i) {
            key(Qt::Key_Tab);
            walk << focused();
        }
        return walk;
    }
    std::vector<QWidget*> ownPanels() const
    {
        std::vector<QWidget*> panels;
        for (const char* name : kOwnPanels) {
            for (QWidget* w : window.findChildren<QWidget*>()) {
                if (w->inherits(name))
                    panels.push_back(w);
            }
        }
        return panels;
    }

    MainWindow window;
    QTabWidget* tabs = nullptr;
};

// Keys that work wherever the user is: the menu bar's and the page tabs'.
QStringList windowWideMnemonics(const MainWindow& window, const QTabWidget& tabs)
{
    QStringList keys;
    for (QAction* action : window.menuBar()->actions())
        keys << QKeySequence::mnemonic(action->text()).toString();
    for (int i = 0; i < tabs.count(); ++i)
        keys << QKeySequence::mnemonic(tabs.tabText(i)).toString();
    keys.removeAll(QString());
    return keys;
}

TEST_F(KeyboardReach, NoTwoControlsOfAPageShareAMnemonic)
{
    const QStringList everywhere = windowWideMnemonics(window, *tabs);
    for (int p = 0; p < tabs->count(); ++p) {
        // A page with tool pages of its own is as many pages as it has
        // tools: one of them shows at a time beside the page's own controls.
        QList<QList<QWidget*>> shown;
        auto* tools = page(p)->findChild<QTabWidget*>();
        const QList<QWidget*> all = page(p)->findChildren<QWidget*>();
        QList<QWidget*> own;
        for (QWidget* w : all) {
            if (!tools || !inside(w, tools))
                own << w;
        }
        if (!tools) {
            shown << own;
        } else {
            for (int t = 0; t < tools->count(); ++t)
                shown << own + tools->widget(t)->findChildren<QWidget*>();
        }
        for (qsizetype s = 0; s < shown.size(); ++s) {
            SCOPED_TRACE(tabs->tabText(p).toStdString()
                         + (tools ? " / " + tools->tabText(int(s)).toStdString() : std::string()));
            std::map<QString, std::string> taken;
            for (const QString& k : everywhere)
                taken[k] = "the menu bar or a page tab";
            for (QWidget* w : shown[s]) {
                const QString k = mnemonicOf(w);
                if (k.isEmpty())
                    continue;
                const auto [at, fresh] = taken.emplace(k, described(w));
                EXPECT_TRUE(fresh) << k.toStdString() << ": " << described(w) << " and "
                                   << at->second;
            }
        }
    }
}

TEST_F(KeyboardReach, CaptionedButtonsOfThePanelsHaveMnemonics)
{
    for (QWidget* panel : ownPanels()) {
        for (QAbstractButton* b : panel->findChildren<QAbstractButton*>()) {
            // The font controls have their own; CheckBox11 is never offered.
            if (insideFontControls(b) || b->objectName() == QStringLiteral("CheckBox11"))
                continue;
            const QString text = b->text();
            const bool lettered =
                std::any_of(text.begin(), text.end(), [](QChar c) { return c.isLetter(); });
            if (lettered)
                EXPECT_FALSE(QKeySequence::mnemonic(b->text()).isEmpty()) << described(b);
        }
    }
}

TEST_F(KeyboardReach, EveryControlOfThePanelsIsInTheTabOrder)
{
    for (QWidget* panel : ownPanels()) {
        for (QWidget* w : panel->findChildren<QWidget*>()) {
            if (!isControl(w) || isFieldArrow(w) || insideFontControls(w))
                continue;
            EXPECT_TRUE(w->focusPolicy() & Qt::TabFocus) << described(w);
        }
    }
    EXPECT_TRUE(child<QScrollBar>(window, "UpDown21")->focusPolicy() & Qt::TabFocus);
}

TEST_F(KeyboardReach, TabRunsThroughTheRingPageAndReachesTheRingSelector)
{
    tabs->setCurrentIndex(kRingPage);
    auto* selector = child<QScrollBar>(window, "UpDown21");
    QLineEdit* first = field(kRingPage, "LabeledEdit1");
    ASSERT_TRUE(selector && first);

    // The selector stands left of the fields and is met just before them.
    first->setFocus(Qt::TabFocusReason);
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), selector);
    key(Qt::Key_Tab);
    EXPECT_EQ(focused(), first);

    // Round the window from the first field: every shown control of the
    // page is met.
    const QList<QWidget*> walk = tabFrom(first, 200);
    ASSERT_TRUE(walk.contains(first)) << "Tab never came back round";
    for (QWidget* w : page(kRingPage)->findChildren<QWidget*>()) {
        if (isControl(w) && w->isVisible() && !isFieldArrow(w))
            EXPECT_TRUE(walk.contains(w)) << described(w);
    }
}

TEST_F(KeyboardReach, TabFollowsTheRowsWhereTheyAreMadeOutOfOrder)
{
    struct Order {
        int page;
        int tool;  // tool page of the workshop, -1 for none
        std::vector<const char*> names;  // a field's name stands for its line edit
    };
    const Order orders[] = {
        {3, -1, {"CheckBox1", "Panel3", "CheckBox2", "Edit1"}},
        {4, 0, {"Edit18", "SpeedButton27", "SpeedButton26", "SpeedButton25", "SpeedButton24",
                "SpeedButton23", "SpeedButton22", "SpeedButton21", "SpeedButton20",
                "SpeedButton19", "SpeedButton31", "ComboBox2"}},
        {4, 1, {"Edit14", "SpeedButton30", "CheckBox17", "SpeedButton34", "SpeedButton40"}},
        // Each "Очистить" stands above its editor.
        {0, -1, {"SpeedButton9", "Editor1"}},
        {0, -1, {"SpeedButton10", "Editor2"}},
    };
    for (const Order& o : orders) {
        SCOPED_TRACE(o.names.front());
        tabs->setCurrentIndex(o.page);
        if (o.tool >= 0)
            child<QTabWidget>(window, "WorkshopTools")->setCurrentIndex(o.tool);
        QList<QWidget*> expected;
        for (const char* name : o.names) {
            QWidget* w = child<QWidget>(*page(o.page), QString::fromLatin1(name));
            ASSERT_NE(w, nullptr) << name;
            if (QLineEdit* edit = field(o.page, name); edit && !qobject_cast<QLineEdit*>(w))
                w = edit;
            // Options the design does not offer are hidden and passed by.
            if (w->isVisible())
                expected << w;
        }
        const QList<QWidget*> walk = tabFrom(expected.front(), int(expected.size()) - 1);
        EXPECT_EQ(walk, expected.mid(1));
    }
}

TEST_F(KeyboardReach, RingSelectorChangesRingWithTheKeys)
{
    tabs->setCurrentIndex(kRingPage);
    auto* selector = child<QScrollBar>(window, "UpDown21");
    auto* group = child<QGroupBox>(window, "GroupBox3");
    ASSERT_TRUE(selector && group);
    selector->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(focused(), selector);
    ASSERT_EQ(window.document().design.currentLine, 1);

    struct Step {
        int key;
        int ring;
    };
    // Down is the next ring inwards, as the bar's top end is ring 1.
    const Step steps[] = {{Qt::Key_Down, 2},     {Qt::Key_PageDown, 7}, {Qt::Key_Up, 6},
                          {Qt::Key_PageUp, 1},   {Qt::Key_Up, 1},       {Qt::Key_End, 50},
                          {Qt::Key_Down, 50},    {Qt::Key_Home, 1}};
    for (const Step& s : steps) {
        key(s.key);
        EXPECT_EQ(window.document().design.currentLine, s.ring) << s.key;
        EXPECT_EQ(group->title(), QStringLiteral("Строка %1").arg(s.ring));
    }
}

TEST_F(KeyboardReach, UpAndDownInAFieldClickItsArrows)
{
    tabs->setCurrentIndex(kRingPage);
    for (const char* name : {"LabeledEdit1", "LabeledEdit8"}) {
        SCOPED_TRACE(name);
        QLineEdit* edit = field(kRingPage, name);
        ASSERT_NE(edit, nullptr);
        QList<QToolButton*> arrows = edit->parentWidget()->findChildren<QToolButton*>();
        ASSERT_EQ(arrows.size(), 2);
        QSignalSpy up(arrows[0], &QToolButton::clicked);
        QSignalSpy down(arrows[1], &QToolButton::clicked);
        edit->setFocus();
        key(Qt::Key_Up);
        key(Qt::Key_Up);
        key(Qt::Key_Down);
        EXPECT_EQ(up.count(), 2);
        EXPECT_EQ(down.count(), 1);
        // With a modifier the keys are the field's own.
        key(Qt::Key_Up, Qt::ShiftModifier);
        EXPECT_EQ(up.count(), 2);
        EXPECT_EQ(focused(), edit);
    }
}

} // namespace
} // namespace kalmor
