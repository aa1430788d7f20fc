/*
 * Gives every QAbstractButton its own accessibility interface through a factory that Qt asks
 * before its own. The interface reads role, name, accelerator and state from the button each time
 * it is asked. It maps Press, Toggle and Show menu onto click() or the button's menu, so assistive
 * tools reach the same clicked handlers the mouse does. Small helpers decide whether a button has
 * a menu and whether a press pops that menu up instead of clicking.
 */
#include "panels/button_accessibility.h"

#include <QAbstractButton>
#include <QAccessibleWidget>
#include <QApplication>
#include <QCheckBox>
#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace kalmor {

namespace {

// The caption as it reads: "&&" stands for "&", a single "&" marks the
// mnemonic and is not said.
QString readCaption(const QString& caption)
{
    QString read;
    read.reserve(caption.size());
    // Example: "Save && &Quit" reads "Save & Quit". The first '&' of each pair is skipped and the
    // character after it is kept, and a lone '&' at the very end is dropped.
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == u'&') {
            if (i + 1 >= caption.size())
                break;
            ++i;
        }
        read += caption[i];
    }
    return read;
}

// Only push and tool buttons carry menus; every other button kind gives false.
bool hasMenu(const QAbstractButton* button)
{
    if (const auto* push = qobject_cast<const QPushButton*>(button))
        return push->menu() != nullptr;
    if (const auto* tool = qobject_cast<const QToolButton*>(button))
        return tool->menu() != nullptr;
    return false;
}

// A push button's menu, and a tool button's that has no part of its own to
// click, pop up as soon as the mouse goes down on the button.
bool pressShowsMenu(const QAbstractButton* button)
{
    if (!hasMenu(button))
        return false;
    const auto* tool = qobject_cast<const QToolButton*>(button);
    // A push button with a menu always qualifies; a tool button qualifies only in InstantPopup
    // mode, because in its other modes a press clicks the button.
    return !tool || tool->popupMode() == QToolButton::InstantPopup;
}

void showMenu(QAbstractButton* button)
{
    if (auto* push = qobject_cast<QPushButton*>(button))
        push->showMenu();
    else if (auto* tool = qobject_cast<QToolButton*>(button))
        tool->showMenu();
}

class ButtonInterface : public QAccessibleWidget
{
public:
    explicit ButtonInterface(QAbstractButton* button) : QAccessibleWidget(button, QAccessible::Button)
    {
    }

    QAccessible::Role role() const override
    {
        const QAbstractButton* b = button();
        if (hasMenu(b)) {
            const auto* tool = qobject_cast<const QToolButton*>(b);
            // A delayed-popup tool button is announced as a drop-down; every other button with a
            // menu, push buttons included, is announced as a menu button.
            return tool && tool->popupMode() == QToolButton::DelayedPopup ? QAccessible::ButtonDropDown
                                                                          : QAccessible::ButtonMenu;
        }
        if (!b->isCheckable())
            return QAccessible::Button;
        // A checkable button reads as a radio button when it is one or is auto-exclusive, and
        // otherwise as a check box, checkable push and tool buttons included.
        if (qobject_cast<const QRadioButton*>(b) || b->autoExclusive())
            return QAccessible::RadioButton;
        return QAccessible::CheckBox;
    }

    QString text(QAccessible::Text t) const override
    {
        const QAbstractButton* b = button();
        QString text;
        if (t == QAccessible::Name) {
            text = b->accessibleName();
            if (text.isEmpty())
                text = readCaption(b->text());
        } else if (t == QAccessible::Accelerator) {
            const auto* push = qobject_cast<const QPushButton*>(b);
            // The default push button is triggered by Enter, so that key is its accelerator; other
            // buttons report the mnemonic taken from their caption, which may be empty.
            text = push && push->isDefault()
                       ? QKeySequence(Qt::Key_Enter).toString(QKeySequence::NativeText)
                       : QKeySequence::mnemonic(b->text()).toString(QKeySequence::NativeText);
        }
        return text.isEmpty() ? QAccessibleWidget::text(t) : text;
    }

    QAccessible::State state() const override
    {
        // State is rebuilt from the button on every query, so nothing here needs to be told when
        // the button changes.
        QAccessible::State s = QAccessibleWidget::state();
        const QAbstractButton* b = button();
        s.checkable = b->isCheckable();
        s.checked = b->isChecked();
        if (const auto* box = qobject_cast<const QCheckBox*>(b))
            s.checkStateMixed = box->checkState() == Qt::PartiallyChecked;
        s.pressed = b->isDown();
        if (const auto* push = qobject_cast<const QPushButton*>(b))
            s.defaultButton = push->isDefault();
        s.hasPopup = hasMenu(b);
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names;
        // A disabled button offers none of these actions, only those of the base widget interface.
        if (button()->isEnabled()) {
            names << pressAction();
            if (button()->isCheckable())
                names << toggleAction();
            if (hasMenu(button()))
                names << showMenuAction();
        }
        return names + QAccessibleWidget::actionNames();
    }

    void doAction(const QString& action) override
    {
        QAbstractButton* b = button();
        // Press and Toggle are treated alike: both click at once, and on a checkable button the
        // click also flips the check.
        const bool press = action == pressAction() || action == toggleAction();
        if (!press && action != showMenuAction()) {
            QAccessibleWidget::doAction(action);
            return;
        }
        if (!b->isEnabled())
            return;
        // Show menu always opens the menu; Press opens it only where a mouse press would.
        if (action == showMenuAction() || pressShowsMenu(b))
            showMenu(b);
        else
            b->click();
    }

    QStringList keyBindingsForAction(const QString& action) const override
    {
        if (action != pressAction() && action != toggleAction())
            return QAccessibleWidget::keyBindingsForAction(action);
        // Both click actions are bound to the button's own shortcut; a button without one lists no
        // key.
        const QKeySequence key = button()->shortcut();
        if (key.isEmpty())
            return {};
        return {key.toString(QKeySequence::NativeText)};
    }

private:
    // The cast holds because buttonInterface creates this interface only for QAbstractButton
    // objects.
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

QAccessibleInterface* buttonInterface(const QString&, QObject* object)
{
    auto* button = qobject_cast<QAbstractButton*>(object);
    // Returning null for anything that is not a button lets the next factory, and in the end Qt's
    // own, build the interface.
    return button ? new ButtonInterface(button) : nullptr;
}

} // namespace

void installButtonAccessibility()
{
    // The factories installed last are asked first; Qt's own widget factory
    // comes with the QApplication, so this one must come after it.
    Q_ASSERT(qobject_cast<QApplication*>(QCoreApplication::instance()));
    QAccessible::installFactory(buttonInterface);
}

} // namespace kalmor
