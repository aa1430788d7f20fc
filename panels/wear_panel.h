#pragma once

#include "workshop/wear_tools.h"

#include <QGroupBox>
#include <QPoint>

#include <array>

class QComboBox;
class QToolButton;

namespace kalmor {

class BoundEdit;
class WorkshopContext;
struct DesignDocument;

// The group "Редактирование печати": wear runs aimed by nine direction
// buttons or at random ("Авто. кор."), blur or inaccuracy, and what a click
// on the viewer does (nothing, ink fill, or a correction run along the
// painted stroke).
class WearPanel : public QGroupBox
{
    Q_OBJECT

public:
    // What a release on the viewer does (ComboBox2, "На клик").
    enum ClickMode { NoClick = 0, FillClick = 1, CorrectionClick = 2 };

    WearPanel(DesignDocument& doc, WorkshopContext& context, QWidget* parent = nullptr);

    // Shows the design; force replaces a text being typed too (after a read).
    void refresh(bool force = false);

    // A run aimed at a direction, as its button does.
    void runDirection(WearDirection direction);
    // "Авто. кор.".
    void runAuto();

    ClickMode clickMode() const;
    const CorrectionStroke& stroke() const { return stroke_; }

    // The viewer's pointer, in image points (connected to the viewer when
    // the context has one).
    void viewerPressed(QPoint imagePoint, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void viewerMoved(QPoint imagePoint, Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers);
    void viewerReleased(QPoint imagePoint, Qt::MouseButton button, Qt::KeyboardModifiers modifiers);

signals:
    // The design changed: the mode buttons, the line count or tolerance
    // texts, or the ink colour a blur picked up.
    void changed();

private:
    void setBlur(bool blur);
    int lineCount() const;
    int smearLength() const;
    WearKind kind() const;
    void recordPoint(QPoint imagePoint);
    void inkMayHaveChanged(Colour before);

    DesignDocument& doc_;
    WorkshopContext& context_;
    QToolButton* blur_;        // SpeedButton28
    QToolButton* inaccuracy_;  // SpeedButton29
    BoundEdit* lines_;         // Edit17 / UpDown40
    BoundEdit* tolerance_;     // Edit18 / UpDown41
    std::array<QToolButton*, 9> directions_ {};  // SpeedButton27 .. SpeedButton19
    QToolButton* auto_;        // SpeedButton31
    QComboBox* onClick_;       // ComboBox2
    CorrectionStroke stroke_;
};

} // namespace kalmor
