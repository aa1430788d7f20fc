#include "panels/workshop_tab.h"

#include "files/seal_image_export.h"
#include "files/seal_vector_export.h"
#include "files/temp_files.h"
#include "model/design_document.h"
#include "panels/bound_edit.h"
#include "panels/messages.h"
#include "panels/seal_viewer.h"
#include "panels/user_settings.h"
#include "panels/viewer_pane.h"
#include "workshop/seal_image.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTime>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalmor {

namespace {

constexpr int kSmallStep = 5;
constexpr int kLargeStep = 20;
constexpr int kZoomButton = 17;  // SpeedButton17, "+"
constexpr int kResolutionEdit = 13;
constexpr int kResolutionUpDown = 22;
// The page width the window opens with: beyond it the viewer takes the
// room, so the tool pages keep the width they have there.
constexpr int kClassicPageWidth = 500;

QToolButton* makeButton(QWidget* parent, const char* name, const QString& caption, const QString& tip)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setText(caption);
    if (!tip.isEmpty()) {
        button->setToolTip(tip);
        button->setAccessibleName(tip);
    }
    return button;
}

// Hidden buttons keep their place, so the row does not jump when "+",
// "C" or "Undo" appear. (The viewer pane keeps the room of the viewer and
// its bars itself.)
void keepPlaceWhenHidden(QWidget* w)
{
    QSizePolicy policy = w->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    w->setSizePolicy(policy);
}

} // namespace

void WorkshopTab::StatusProgress::report(const QString& prefix, int percent)
{
    // Not tr(): this helper is no QObject, so the tab's context is named.
    //: Progress on the status line: %1 names the stage and ends in ": ", %2 is the percent.
    tab_.setStatusText(QCoreApplication::translate("kalmor::WorkshopTab", "%1%2%")
                           .arg(prefix, QString::number(percent)));
}

void WorkshopTab::StatusProgress::clear()
{
    tab_.setStatusText(QString());
}

WorkshopTab::WorkshopTab(DesignDocument& doc, const TempFiles& temp, QWidget* parent)
    : QWidget(parent)
    , doc_(doc)
    , undo_([&temp](int step) { return temp.undoBitmapPath(step); })
    , image_(startSealImage())
    , random_(std::uint32_t(QTime::currentTime().msecsSinceStartOfDay()))
    , progress_(*this)
{
    setObjectName(QStringLiteral("WorkshopTab"));
    window_.zoomed = doc_.controls.speedButtonsDown[kZoomButton];
    resetViewWindow(window_, doc_.controls.upDowns[kResolutionUpDown]);

    tools_ = new QTabWidget(this);
    tools_->setObjectName(QStringLiteral("WorkshopTools"));
    tools_->setDocumentMode(true);
    tools_->setUsesScrollButtons(true);
    tools_->setElideMode(Qt::ElideRight);

    auto* row = new QHBoxLayout(this);
    // Tight margins: at the classic size the viewer column takes 217 pixels
    // and the tool pages need every pixel of the rest of a 500-pixel page.
    row->setContentsMargins(2, 4, 2, 2);
    row->setSpacing(4);
    row->addWidget(buildViewerColumn(), 0, Qt::AlignTop);
    row->addWidget(tools_, 1);
    orderTabs();

    connect(viewer_, &SealViewer::viewSideChanged, this, &WorkshopTab::viewSideChanged);
    viewer_->display(image_, window_);
    showScrollState();
    showUndoState();
}

WorkshopTab::~WorkshopTab() = default;

QWidget* WorkshopTab::buildViewerColumn()
{
    column_ = new QWidget(this);
    auto* column = new QVBoxLayout(column_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);

    viewer_ = new SealViewer;
    viewer_->setObjectName(QStringLiteral("Image5"));
    horizontal_ = new QScrollBar(Qt::Horizontal);
    horizontal_->setObjectName(QStringLiteral("ScrollBar1"));
    horizontal_->setAccessibleName(tr("Прокрутка по горизонтали"));
    vertical_ = new QScrollBar(Qt::Vertical);
    vertical_->setObjectName(QStringLiteral("ScrollBar2"));
    vertical_->setAccessibleName(tr("Прокрутка по вертикали"));
    for (QScrollBar* bar : {horizontal_, vertical_}) {
        bar->setSingleStep(kSmallStep);
        bar->setPageStep(kLargeStep);
        // Reached with Tab, the arrow keys then move the zoomed window.
        bar->setFocusPolicy(Qt::TabFocus);
        connect(bar, &QScrollBar::valueChanged, this, &WorkshopTab::scrolled);
    }
    pane_ = new ViewerPane(viewer_, horizontal_, vertical_, column_);
    viewer_->hide();  // until the first creation
    column->addWidget(pane_, 0, Qt::AlignLeft);

    zoom_ = makeButton(column_, "SpeedButton17", QStringLiteral("&+"), tr("Увеличить до натурального размера"));
    zoom_->setCheckable(true);
    zoom_->setChecked(window_.zoomed);
    keepPlaceWhenHidden(zoom_);
    zoom_->hide();  // until the first creation
    centre_ = makeButton(column_, "SpeedButton15", QStringLiteral("&C"), tr("К центру печати"));
    keepPlaceWhenHidden(centre_);
    undoButton_ = makeButton(column_, "SpeedButton32", QStringLiteral("&Undo"), tr("Отменить последнее действие"));
    // Not "&С": on the key of the Latin C it would clash with "C".
    create_ = makeButton(column_, "SpeedButton3", tr("Со&здать"), QString());
    create_->setToolTip(tr("Создать рисунок печати по параметрам"));
    keepPlaceWhenHidden(undoButton_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    buttons->addWidget(zoom_);
    buttons->addWidget(centre_);
    buttons->addWidget(undoButton_);
    buttons->addStretch();
    buttons->addWidget(create_);
    column->addLayout(buttons);

    const QString caption = tr("Разрешение в пикселях");
    auto* label = new QLabel(tr("Разре&шение в пикселях"), column_);
    resolution_ = new BoundEdit(doc_, edit(kResolutionEdit), kResolutionUpDown, column_);
    resolution_->setObjectName(QStringLiteral("Edit13"));
    resolution_->setCaption(caption);
    resolution_->setMaximumWidth(80);
    label->setBuddy(resolution_->lineEdit());
    auto* resolutionRow = new QHBoxLayout;
    resolutionRow->setSpacing(4);
    resolutionRow->addWidget(label);
    resolutionRow->addWidget(resolution_);
    resolutionRow->addStretch();
    column->addLayout(resolutionRow);
    column->addStretch(1);

    connect(zoom_, &QToolButton::toggled, this, &WorkshopTab::zoomToggled);
    connect(centre_, &QToolButton::clicked, this, &WorkshopTab::centre);
    connect(undoButton_, &QToolButton::clicked, this, &WorkshopTab::undo);
    connect(create_, &QToolButton::clicked, this, &WorkshopTab::create);
    return column_;
}

// Down the viewer column as it reads, then the tool pages.
void WorkshopTab::orderTabs()
{
    const QList<QWidget*> order {horizontal_, vertical_, zoom_, centre_, undoButton_,
                                 create_, resolution_->lineEdit(), tools_};
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

int WorkshopTab::viewerSideFor(QSize page) const
{
    const QMargins margins = layout()->contentsMargins();
    const int byWidth = kViewerSide + page.width() - kClassicPageWidth;
    // Below the viewer: its scroll bar, the buttons and the resolution.
    const int below = column_->minimumSizeHint().height() - kViewerSide;
    const int byHeight = page.height() - margins.top() - margins.bottom() - below;
    return std::max(int(kViewerSide), std::min(byWidth, byHeight));
}

void WorkshopTab::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    pane_->setWantedSide(viewerSideFor(event->size()));
}

void WorkshopTab::viewSideChanged(int side)
{
    resizeViewWindow(window_, image_.width(), side);
    showScrollState();
    imageChanged();
}

void WorkshopTab::addToolPage(QWidget* page, const QString& title)
{
    tools_->addTab(page, title);
}

void WorkshopTab::refresh(bool force)
{
    resolution_->refresh(force);
    // A read design brings its own values of these; the image they describe
    // is still the one in this tab.
    doc_.design.imageCreated = created_;
    doc_.design.undoDepth = undo_.depth();
    if (force) {
        doc_.controls.speedButtonsDown[kZoomButton] = false;
        if (zoom_->isChecked())
            zoom_->setChecked(false);  // runs zoomToggled
    }
}

bool WorkshopTab::checkImage()
{
    if (doc_.design.imageCreated)
        return true;
    showInputError(this, tr("Создайте печать!"));
    return false;
}

bool WorkshopTab::saveUndo()
{
    QString error;
    const bool saved = undo_.push(image_, &error);
    doc_.design.undoDepth = undo_.depth();
    showUndoState();
    if (!saved)
        showInputError(this, error);
    return saved;
}

void WorkshopTab::imageChanged()
{
    viewer_->display(image_, window_);
}

void WorkshopTab::setStatusText(const QString& text)
{
    emit statusText(text);
}

void WorkshopTab::create()
{
    QString message;
    const bool created = createSealImage(doc_, undo_, image_, window_, &progress_, &message);
    showUndoState();
    if (!created) {
        if (!message.isEmpty())
            showInputError(this, message);
        return;
    }
    created_ = doc_.design.imageCreated;
    resolution_->refresh(true);
    viewer_->show();
    zoom_->show();
    showScrollState();
    imageChanged();
}

void WorkshopTab::undo()
{
    QString error;
    const bool popped = undo_.pop(image_, &error);
    doc_.design.undoDepth = undo_.depth();
    showUndoState();
    if (!popped) {
        showInputError(this, error);
        return;
    }
    imageChanged();
}

bool WorkshopTab::saveSealImage(const QString& chosenName, bool jpegEntry, QString* error)
{
    // Vector files come from the design itself, so they need no created image.
    if (const std::optional<VectorFormat> vector = vectorFormatOf(chosenName)) {
        const QString reason = writeSealVector(doc_, chosenName, *vector, {});
        if (error)
            *error = reason.isEmpty() ? QString() : QStringLiteral("%1: %2").arg(chosenName, reason);
        return reason.isEmpty();
    }
    return exportSealImage(image_, sealImageTarget(chosenName, jpegEntry), doc_.design.formSizeMm, error);
}

void WorkshopTab::askAndSaveSealImage()
{
    const QString jpegFilter = QStringLiteral("JPEG (*.jpg)");
    const QString pngFilter = QStringLiteral("PNG (*.png)");
    const QString svgFilter = tr("SVG, контуры для гравировки (*.svg)");
    const QString pdfFilter = tr("PDF, контуры для гравировки (*.pdf)");
    QString selected;
    UserSettings settings;
    const QString dialog = QStringLiteral("sealImage");
    QString name = QFileDialog::getSaveFileName(
        this, tr("Сохранить рисунок печати"), settings.lastFolder(dialog),
        QStringList{QStringLiteral("Bitmap 16 bit (*.bmp)"), jpegFilter, pngFilter, svgFilter, pdfFilter}.join(
            QStringLiteral(";;")),
        &selected);
    if (name.isEmpty())
        return;
    settings.setLastFolderOf(dialog, name);
    // The PNG, SVG and PDF entries with a bare name still mean their format.
    for (const auto& [filter, ending] : {std::pair(pngFilter, QLatin1String(".png")),
                                         std::pair(svgFilter, QLatin1String(".svg")),
                                         std::pair(pdfFilter, QLatin1String(".pdf"))}) {
        if (selected == filter && !name.endsWith(ending, Qt::CaseInsensitive))
            name += ending;
    }
    QString error;
    if (!saveSealImage(name, selected == jpegFilter, &error))
        showInputError(this, error);
}

void WorkshopTab::zoomToggled(bool down)
{
    window_.zoomed = down;
    doc_.controls.speedButtonsDown[kZoomButton] = down;
    showScrollState();
    imageChanged();
}

void WorkshopTab::centre()
{
    const int position = centredScroll(window_.maximum, window_.side);
    window_.scroll = QPoint(position, position);
    showScrollState();
    imageChanged();
}

void WorkshopTab::scrolled()
{
    window_.scroll = QPoint(horizontal_->value(), vertical_->value());
    imageChanged();
}

// The scroll bars show the window's range and position, and with "C" are
// there only while zoomed (which needs "+", there from the first creation).
void WorkshopTab::showScrollState()
{
    const bool zoomed = window_.zoomed && !zoom_->isHidden();
    for (QScrollBar* bar : {horizontal_, vertical_}) {
        const QSignalBlocker quiet(bar);
        bar->setRange(0, std::max(0, window_.maximum));
        bar->setValue(bar == horizontal_ ? window_.scroll.x() : window_.scroll.y());
        bar->setVisible(zoomed);
    }
    centre_->setVisible(zoomed);
}

void WorkshopTab::showUndoState()
{
    undoButton_->setVisible(!undo_.isEmpty());
}

} // namespace kalmor
