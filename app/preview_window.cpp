#include "app/preview_window.h"

#include "model/design_document.h"
#include "model/render_state.h"
#include "render/seal_renderer.h"

#include <QCloseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>

namespace kalmor {

namespace {

// The client area: paints the window's bitmap and turns a left click into
// the full-screen toggle.
class PreviewImage : public QWidget
{
public:
    explicit PreviewImage(PreviewWindow* window)
        : QWidget(window)
        , window_(window)
    {
        setObjectName(QStringLiteral("PaintBox1"));
        setAccessibleName(QStringLiteral("Изображение печати"));
        setAccessibleDescription(QStringLiteral("Щелчок разворачивает просмотр на весь экран и возвращает обратно"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Whole pixels, as the seal will print: on a high-density screen
        // the image is enlarged by repeating pixels, never blurred.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.drawImage(rect(), window_->bitmap().image());
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) {
            window_->toggleFullScreen();
            return;
        }
        QWidget::mouseReleaseEvent(event);
    }

private:
    PreviewWindow* window_;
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
    setWindowTitle(QStringLiteral("Просмотр"));
    setAccessibleName(QStringLiteral("Просмотр"));
    // Left open, it must not keep the program running once the main window
    // has gone.
    setAttribute(Qt::WA_QuitOnClose, false);
    setFixedSize(kClientSide, kClientSide);
    image_->setGeometry(rect());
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

void PreviewWindow::redraw()
{
    if (!isVisible())
        return;
    RenderState state;
    preview(document_, state, bitmap_, false);
    image_->update();
    emit redrawn();
}

void PreviewWindow::toggleFullScreen()
{
    if (!fullScreen_) {
        normalPlace_ = geometry();
        fullScreen_ = true;
        // The fixed size would stop the window taking the screen's size.
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        showFullScreen();
    } else {
        fullScreen_ = false;
        showNormal();
        setFixedSize(normalPlace_.size());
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
        if (rememberedPlace_)
            move(rememberedPlace_->topLeft());
        else
            placeBesideMainWindow();
        rememberedPlace_.reset();
    }
    wasShown_ = true;
    QWidget::showEvent(event);
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    image_->setGeometry(rect());
    bitmap_.resize(width(), height());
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

} // namespace kalmor
