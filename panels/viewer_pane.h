#pragma once

#include <QWidget>

class QScrollBar;

namespace kalmor {

class SealViewer;

// The seal viewer with its scroll bars along its right and bottom edges,
// the bars as long as the viewer. The viewer is the largest square that fits
// the pane up to the side asked for, and never less than its classic 201.
class ViewerPane : public QWidget
{
    Q_OBJECT

public:
    // Takes the three as its children.
    ViewerPane(SealViewer* viewer, QScrollBar* horizontal, QScrollBar* vertical, QWidget* parent = nullptr);

    // The side the pane asks its layout room for.
    void setWantedSide(int side);

    QSize sizeHint() const override { return around(wanted_); }
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The pane around a viewer of this side.
    QSize around(int side) const;

    SealViewer* viewer_;
    QScrollBar* horizontal_;
    QScrollBar* vertical_;
    int wanted_;
};

} // namespace kalmor
