#pragma once

#include "model/panel_controls.h"

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace kalmor {

struct DesignDocument;

// An edit that shows one stored control text of the design, with the
// up-down arrows of that control when it has them.
//
// What the user types reaches the design as soon as it is a number the
// control's rule takes; a half-typed "-" or "1," is kept in the edit but
// not taken, and only when the user leaves the field with such a text does
// a message say what is wrong, after which the edit shows the last text
// that was taken.
class BoundEdit : public QWidget
{
    Q_OBJECT

public:
    // upDown is the number of the control's up-down (its arrows), 0 for none.
    BoundEdit(DesignDocument& doc, ControlText id, int upDown, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return edit_; }
    ControlText control() const { return id_; }

    // Names the edit and its arrows for screen readers after the caption
    // of the label beside it.
    void setCaption(const QString& caption);

    // Shows the design's text. A text being typed stays as typed until the
    // field is left, unless force is set (a design was read: everything is
    // replaced).
    void refresh(bool force = false);

    bool hasRejectedText() const { return !rejection_.isEmpty(); }

signals:
    // The rule ran and the design may have changed.
    void changed();
    // The user left the field (or pressed Enter): what depends on the whole
    // number, not on each keystroke, can follow now.
    void fieldLeft();

private:
    void typed(const QString& text);
    void left();
    void step(int direction);
    void markRejected(bool rejected);

    DesignDocument& doc_;
    ControlText id_;
    int upDown_;
    QLineEdit* edit_;
    QToolButton* up_ = nullptr;
    QToolButton* down_ = nullptr;
    QString rejection_;  // the message for a text the rule did not take
    bool typing_ = false;  // the user is typing: the text stays as typed
};

} // namespace kalmor
