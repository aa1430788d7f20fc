/*
 * Places a square seal viewer by hand, with the vertical bar to its right and the horizontal bar
 * below, each kGap pixels off. The wanted side only feeds the size hint; resizeEvent then fits the
 * viewer to the room the layout actually gave, never below kViewerSide.
 */
#include "panels/viewer_pane.h"

#include "panels/seal_viewer.h"

#include <QScrollBar>

#include <algorithm>

namespace kalmor {

namespace {

constexpr int kGap = 2;  // between the viewer and its bars

} // namespace

ViewerPane::ViewerPane(SealViewer* viewer, QScrollBar* horizontal, QScrollBar* vertical, QWidget* parent)
    : QWidget(parent)
    , viewer_(viewer)
    , horizontal_(horizontal)
    , vertical_(vertical)
    , wanted_(kViewerSide)
{
    // The pane owns the three and positions them itself in resizeEvent; no layout manages them.
    viewer_->setParent(this);
    horizontal_->setParent(this);
    vertical_->setParent(this);
}

void ViewerPane::setWantedSide(int side)
{
    // A request below the minimum is raised to it; an unchanged side skips updateGeometry, so the
    // layout is not asked again.
    side = std::max(side, int(kViewerSide));
    if (side == wanted_)
        return;
    wanted_ = side;
    updateGeometry();
}

QSize ViewerPane::minimumSizeHint() const
{
    return around(kViewerSide);
}

QSize ViewerPane::around(int side) const
{
    return QSize(side + kGap + vertical_->sizeHint().width(), side + kGap + horizontal_->sizeHint().height());
}

void ViewerPane::resizeEvent(QResizeEvent*)
{
    const QSize room = size() - around(0);
    // The smallest of the wanted side and the room left beside and below the bars, raised to the
    // minimum; for example, wanted 300 with 250 by 400 of room gives 250.
    const int side = std::max(int(kViewerSide), std::min({wanted_, room.width(), room.height()}));
    viewer_->setGeometry(0, 0, side, side);
    vertical_->setGeometry(side + kGap, 0, vertical_->sizeHint().width(), side);
    horizontal_->setGeometry(0, side + kGap, side, horizontal_->sizeHint().height());
}

} // namespace kalmor
