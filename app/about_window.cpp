/*
 * Builds a fixed-size tool window, parented to the main window, that shows an emblem above a large
 * bold title. Each time the window is shown it moves to the main window's position. Escape with no
 * modifier hides it, and so does a left-button release inside the title, which reaches eventFilter
 * through the filter installed on the label. Hiding keeps the widget, ready for the next showing.
 */
#include "app/about_window.h"

#include "app/tool_icons.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace kalmor {

namespace {
constexpr int kClientWidth = 248;
constexpr int kClientHeight = 188;
constexpr int kEmblemSide = 96;
} // namespace

AboutWindow::AboutWindow(QWidget* mainWindow, const QString& version)
    : QWidget(mainWindow, Qt::Tool)
    , title_(new QLabel(QStringLiteral("Kalmor ") + version, this))
{
    setWindowTitle(tr("О программе"));
    setFixedSize(kClientWidth, kClientHeight);
    // Takes the keys itself, so that Escape closes it.
    setFocusPolicy(Qt::StrongFocus);

    auto* emblem = new QLabel(this);
    emblem->setPixmap(sealEmblem(kEmblemSide));
    emblem->setAlignment(Qt::AlignCenter);

    title_->setObjectName(QStringLiteral("Label1"));
    title_->setAlignment(Qt::AlignCenter);
    QFont font = title_->font();
    // The title is 1.6 times the label's inherited point size, so 9 pt becomes 14.4 pt.
    font.setPointSizeF(font.pointSizeF() * 1.6);
    font.setBold(true);
    title_->setFont(font);
    title_->setCursor(Qt::PointingHandCursor);
    // This filter is what lets eventFilter see the title's events, so without it a click on the
    // title does nothing.
    title_->installEventFilter(this);
    title_->setAccessibleDescription(tr("Щелчок или Escape закрывает окно"));

    auto* layout = new QVBoxLayout(this);
    layout->addStretch();
    layout->addWidget(emblem);
    layout->addWidget(title_);
    layout->addStretch();
}

void AboutWindow::showEvent(QShowEvent* event)
{
    // Every showing starts at the main window's top-left corner, wherever
    // either window was moved in between.
    if (parentWidget())
        move(parentWidget()->pos());
    QWidget::showEvent(event);
}

void AboutWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape with any modifier, such as Shift or Ctrl, goes to the base class like any other key.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool AboutWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == title_ && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton
        && QRectF(title_->rect()).contains(static_cast<QMouseEvent*>(event)->position())) {
        hide();
        // Returning true consumes the release so the label does not handle it further.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace kalmor
