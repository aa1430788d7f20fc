/*
 * Checks DesktopPointerAccess by sending key and application events through QApplication and then
 * polling it. The key events go to a line edit the object is never given, so the results show it
 * reads the program's key events as a whole. takeHotKey reports which hot key is down at each
 * poll. takeStopRequest turns an Esc release into a one-time request. moveTo, position and click
 * drive clicks into the program's own widgets. Each test builds its own DesktopPointerAccess, so
 * no held key carries over from another test.
 */
#include "app/pointer_access.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

#include <vector>

namespace kalmor {
namespace {

// One key event as the keyboard sends it to the focused widget.
struct Key {
    QEvent::Type type;
    int key;
    bool autoRepeat = false;
};

constexpr QEvent::Type kPress = QEvent::KeyPress;
constexpr QEvent::Type kRelease = QEvent::KeyRelease;

// One scripted run: the keys in betweenSamples[i] are sent just before the i-th takeHotKey call,
// whose result must equal samples[i]. betweenSamples therefore needs at least as many entries as
// samples.
struct HotKeyCase {
    const char* name;
    std::vector<std::vector<Key>> betweenSamples;  // keys before each sample
    std::vector<HotKey> samples;
};

TEST(DesktopPointerAccess, HotKeysCountWhileHeldAndOnceWhenTapped)
{
    // The cases show three rules. A held key is reported at every poll until it is released. A
    // press and release between two polls still counts once. Auto-repeated release and press pairs
    // do not end a hold.
    const HotKeyCase cases[] = {
        {"Esc held over three samples, then released",
         {{{kPress, Qt::Key_Escape}}, {}, {}, {{kRelease, Qt::Key_Escape}}},
         {HotKey::Esc, HotKey::Esc, HotKey::Esc, HotKey::None}},
        {"F1 tapped between two samples counts once",
         {{{kPress, Qt::Key_F1}, {kRelease, Qt::Key_F1}}, {}},
         {HotKey::F1, HotKey::None}},
        {"F2 held with the keyboard repeating it",
         {{{kPress, Qt::Key_F2}},
          {{kRelease, Qt::Key_F2, true}, {kPress, Qt::Key_F2, true}},
          {{kRelease, Qt::Key_F2, true}}},
         {HotKey::F2, HotKey::F2, HotKey::F2}},
        {"other keys are no hot keys", {{{kPress, Qt::Key_A}, {kPress, Qt::Key_F3}}}, {HotKey::None}},
        {"releasing another key leaves Esc held",
         {{{kPress, Qt::Key_Escape}, {kPress, Qt::Key_A}, {kRelease, Qt::Key_A}}},
         {HotKey::Esc}},
    };
    QLineEdit target;
    for (const HotKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object per case, built before its keys are sent, so each case starts with nothing
        // held.
        DesktopPointerAccess access;
        for (std::size_t i = 0; i < c.samples.size(); ++i) {
            for (const Key& k : c.betweenSamples[i]) {
                QKeyEvent event(k.type, k.key, Qt::NoModifier, QString(), k.autoRepeat);
                QApplication::sendEvent(&target, &event);
            }
            EXPECT_EQ(access.takeHotKey(), c.samples[i]) << "sample " << i;
        }
    }
}

TEST(DesktopPointerAccess, LeavingTheProgramLetsGoOfAHeldKey)
{
    DesktopPointerAccess access;
    QLineEdit target;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
    EXPECT_EQ(access.takeHotKey(), HotKey::Esc);
    // Losing the application's activation lets go of Esc even though no release was sent, so a key
    // held while switching away is not reported forever.
    QEvent deactivate(QEvent::ApplicationDeactivate);
    QApplication::sendEvent(qApp, &deactivate);
    EXPECT_EQ(access.takeHotKey(), HotKey::None);
}

TEST(DesktopPointerAccess, ReleasingEscRequestsAStopOnce)
{
    DesktopPointerAccess access;
    QLineEdit target;
    EXPECT_FALSE(access.takeStopRequest());
    // Releases with no Esc press behind them must not ask for a stop.
    for (const int key : {Qt::Key_F1, Qt::Key_Return}) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(&target, &release);
    }
    EXPECT_FALSE(access.takeStopRequest());
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&target, &press);
    EXPECT_FALSE(access.takeStopRequest()) << "pressing alone asks nothing";
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(&target, &release);
    // Reading the request consumes it, so the second call returns false.
    EXPECT_TRUE(access.takeStopRequest());
    EXPECT_FALSE(access.takeStopRequest());
}

TEST(DesktopPointerAccess, ClickLandsOnTheWidgetUnderThePointerAndFocusesIt)
{
    QWidget window;
    auto* column = new QVBoxLayout(&window);
    auto* button = new QPushButton(QStringLiteral("OK"), &window);
    auto* field = new QLineEdit(&window);
    column->addWidget(button);
    column->addWidget(field);
    window.move(40, 30);
    window.show();
    window.activateWindow();
    // Lets the window be shown and placed before mapToGlobal turns widget points into the screen
    // points that moveTo and position use.
    QCoreApplication::processEvents();
    int clicked = 0;
    QObject::connect(button, &QPushButton::clicked, [&clicked] { ++clicked; });

    DesktopPointerAccess access;
    const QPoint onButton = button->mapToGlobal(button->rect().center());
    access.moveTo(onButton);
    EXPECT_EQ(access.position(), onButton);
    access.click();
    EXPECT_EQ(clicked, 0) << "the click arrives as a mouse's would, after the step";
    QCoreApplication::processEvents();
    EXPECT_EQ(clicked, 1);

    access.moveTo(field->mapToGlobal(field->rect().center()));
    access.click();
    QCoreApplication::processEvents();
    // The second click moves keyboard focus to the field and does not reach the button again.
    EXPECT_TRUE(field->hasFocus());
    EXPECT_EQ(clicked, 1);

    // Outside every window of the program there is nothing to click.
    access.moveTo(window.geometry().bottomRight() + QPoint(300, 300));
    access.click();
    QCoreApplication::processEvents();
    EXPECT_EQ(clicked, 1);
}

} // namespace
} // namespace kalmor
