#pragma once

// Shared by the widget tests: finding controls by their names and answering
// the message boxes a handler pops up.

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <ostream>

inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace kalmor::test {

template <typename T>
T* child(const QWidget& parent, const QString& name)
{
    return parent.findChild<T*>(name);
}

// The line edit inside a BoundEdit named "EditN".
inline QLineEdit* editField(const QWidget& parent, int n)
{
    QWidget* bound = parent.findChild<QWidget*>(QStringLiteral("Edit%1").arg(n));
    return bound ? bound->findChild<QLineEdit*>() : nullptr;
}

// Types text as key presses; QTest's own typing knows only ASCII, and the
// seals speak Russian.
inline void typeText(QWidget* widget, const QString& text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

// Answers every message box that shows while it lives with the button
// captioned answer, or with its default way out when it has none; keeps
// their texts.
class AnswerWith
{
public:
    explicit AnswerWith(const QString& answer)
    {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, [this, answer] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                auto* box = qobject_cast<QMessageBox*>(w);
                if (!box || !box->isVisible())
                    continue;
                texts_ << box->text();
                QAbstractButton* chosen = nullptr;
                for (QAbstractButton* button : box->buttons()) {
                    if (!answer.isEmpty() && button->text() == answer)
                        chosen = button;
                }
                if (chosen)
                    chosen->click();
                else
                    box->done(QMessageBox::Ok);
            }
        });
        timer_.start();
    }
    const QStringList& texts() const { return texts_; }

private:
    QTimer timer_;
    QStringList texts_;
};

// Closes every message box that shows while it lives, keeping their texts.
class MessageBoxes : public AnswerWith
{
public:
    MessageBoxes() : AnswerWith(QString()) {}
};

} // namespace kalmor::test
