#include "app/preview_window.h"

#include "model/design_document.h"
#include "model/render_state.h"
#include "render/seal_renderer.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>
#include <QStyleHints>
#include <QTimer>
#include <QWheelEvent>
#include <QWindow>

#include <cmath>

namespace kalmor {

namespace {

// A hand over a zoomed seal, for it can be dragged.
Qt::CursorShape cursorFor(const PreviewView& view, bool dragging)
{
    if (view.fits())
        return Qt::ArrowCursor;
    return dragging ? Qt::ClosedHandCursor : Qt::OpenHandCursor;
}

// The client area: paints the window's bitmap and turns the pointer into
// the window's full-screen toggle, zoom and pan.
class PreviewImage : public QWidget
{
public:
    explicit PreviewImage(PreviewWindow* window)
        : QWidget(window)
        , window_(window)
    {
        setObjectName(QStringLiteral("PaintBox1"));
        setAccessibleName(QCoreApplication::translate("kalmor::PreviewWindow", "Изображение печати"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        // While zoomed, a click waits to see whether it is the first half of
        // the double click that shows the whole seal.
        clickDelay_.setSingleShot(true);
        clickDelay_.setInterval(QGuiApplication::styleHints()->mouseDoubleClickInterval());
        connect(&clickDelay_, &QTimer::timeout, window, &PreviewWindow::toggleFullScreen);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // The margins beside the square are the seal's paper.
        painter.fillRect(rect(), Qt::white);
        // The square's corners are whole device pixels and the source is
        // one bitmap pixel to a device pixel, so nothing is resampled;
        // should the zoomed seal have been drawn smaller, pixels repeat,
        // never blur.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(window_->sealSquare(), window_->bitmap().image(), window_->shownPart());
    }

    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return QWidget::mousePressEvent(event);
        pressedAt_ = lastAt_ = event->position();
        dragging_ = false;
        releaseIsSpent_ = false;
    }

    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return QWidget::mouseDoubleClickEvent(event);
        // Unzoomed, the first click has already toggled full screen and this
        // one is spent; zoomed, it cancels that click.
        clickDelay_.stop();
        pressedAt_ = lastAt_ = event->position();
        dragging_ = false;
        releaseIsSpent_ = true;
        window_->fitSeal();
    }

    void mouseMoveEvent(QMouseEvent* event) override
    {
        if (!event->buttons().testFlag(Qt::LeftButton))
            return QWidget::mouseMoveEvent(event);
        const QPointF at = event->position();
        if (!dragging_ && (at - pressedAt_).manhattanLength() >= QGuiApplication::styleHints()->startDragDistance()) {
            dragging_ = true;
            setCursor(cursorFor(window_->view(), true));
        }
        if (dragging_) {
            window_->panBy(at - lastAt_);
            lastAt_ = at;
        }
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return QWidget::mouseReleaseEvent(event);
        const bool click = !dragging_ && !releaseIsSpent_ && rect().contains(event->position().toPoint());
        dragging_ = false;
        releaseIsSpent_ = false;
        setCursor(cursorFor(window_->view(), false));
        if (!click)
            return;
        if (window_->view().fits())
            window_->toggleFullScreen();
        else
            clickDelay_.start();
    }

    void wheelEvent(QWheelEvent* event) override
    {
        if (!event->modifiers().testFlag(Qt::ControlModifier) || event->angleDelta().y() == 0)
            return event->ignore();
        window_->zoomAround(wheelZoomFactor(event->angleDelta().y()), event->position());
    }

private:
    PreviewWindow* window_;
    QTimer clickDelay_;
    QPointF pressedAt_;
    QPointF lastAt_;
    bool dragging_ = false;
    bool releaseIsSpent_ = false;
};

} // namespace

PreviewWindow::PreviewWindow(DesignDocument& document, QWidget* mainWindow)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                           | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                           | Qt::WindowCloseButtonHint)
    , document_(document)
    , mainWindow_(mainWindow)
    , bitmap_(kClientSide, kClientSide, PixelDepth::Rgb565)
    , image_(new PreviewImage(this))
{
    setWindowTitle(tr("Просмотр"));
    setAccessibleName(windowTitle());
    // Left open, it must not keep the program running once the main window
    // has gone.
    setAttribute(Qt::WA_QuitOnClose, false);
    setMinimumSize(kMinimumSide, kMinimumSide);
    resize(kClientSide, kClientSide);
    image_->setGeometry(rect());
    viewChanged(true);
    placeBesideMainWindow();
}

void PreviewWindow::placeBesideMainWindow()
{
    if (!mainWindow_)
        return;
    const QRect main = mainWindow_->frameGeometry();
    const int ownHeight = frameGeometry().height();
    move(main.x() + main.width(), main.y() + main.height() / 2 - ownHeight / 2);
}

int PreviewWindow::squareSide() const
{
    return previewSquare(size(), devicePixelRatioF()).width();
}

QRectF PreviewWindow::shownPart() const
{
    return view_.visibleSource(squareSide());
}

QRectF PreviewWindow::sealSquare() const
{
    const double dpr = devicePixelRatioF();
    const QRectF square = previewSquare(size(), dpr);
    return {square.topLeft() / dpr, square.size() / dpr};
}

void PreviewWindow::redraw()
{
    if (!isVisible())
        return;
    const int side = view_.drawnSide(squareSide());
    if (bitmap_.width() != side || bitmap_.height() != side)
        bitmap_.resize(side, side);
    RenderState state;
    preview(document_, state, bitmap_, false);
    image_->update();
    emit redrawn();
}

void PreviewWindow::zoomAround(double factor, QPointF at)
{
    const QRectF square = sealSquare();
    const double zoom = view_.zoom();
    view_.zoomAround(factor, (at - square.topLeft()) / square.width());
    viewChanged(view_.zoom() != zoom);
}

void PreviewWindow::panBy(QPointF delta)
{
    view_.panBy(delta / sealSquare().width());
    viewChanged(false);
}

void PreviewWindow::fitSeal()
{
    const bool zoomed = !view_.fits();
    view_.fit();
    viewChanged(zoomed);
}

void PreviewWindow::viewChanged(bool zoomChanged)
{
    if (!zoomChanged) {
        image_->update();
        return;
    }
    image_->setCursor(cursorFor(view_, false));
    image_->setAccessibleDescription(
        tr("Щелчок разворачивает просмотр на весь экран и возвращает обратно, Esc выходит из полноэкранного режима. "
           "Ctrl и колесо мыши увеличивают печать, перетаскивание сдвигает увеличенную, "
           "двойной щелчок показывает её целиком. Увеличение: %1 %.")
            .arg(std::lround(view_.zoom() * 100)));
    redraw();
}

void PreviewWindow::toggleFullScreen()
{
    if (!fullScreen_) {
        normalPlace_ = geometry();
        fullScreen_ = true;
        showFullScreen();
    } else {
        fullScreen_ = false;
        showNormal();
        // The client rectangle, not the frame position: just out of full
        // screen the frame is not known again yet, and a move would be off
        // by its width.
        setGeometry(normalPlace_);
    }
}

void PreviewWindow::showEvent(QShowEvent* event)
{
    // Every showing starts beside the main window, wherever either was
    // moved in between, except the first after a run that remembered its
    // place; a restore from the task bar leaves it where it was.
    if (!event->spontaneous() && !fullScreen_) {
        if (rememberedPlace_) {
            resize(rememberedPlace_->size().expandedTo(minimumSize()));
            move(rememberedPlace_->topLeft());
        } else
            placeBesideMainWindow();
        rememberedPlace_.reset();
    }
    wasShown_ = true;
    QWidget::showEvent(event);
    // A screen of another density needs the seal drawn at its pixels.
    if (QWindow* window = windowHandle())
        connect(window, &QWindow::screenChanged, this, &PreviewWindow::redraw, Qt::UniqueConnection);
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    image_->setGeometry(rect());
    redraw();
}

void PreviewWindow::closeEvent(QCloseEvent* event)
{
    // Closing only hides: the design still asks for a preview, but with the
    // window hidden the next redraw draws nothing until the button is
    // pressed again.
    event->accept();
    emit closedByUser();
}

void PreviewWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape && fullScreen_) {
        toggleFullScreen();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace kalmor
