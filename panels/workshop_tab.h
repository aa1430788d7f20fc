#pragma once

#include "panels/workshop_context.h"
#include "raster/raster_surface.h"
#include "render/render_progress.h"
#include "workshop/undo_stack.h"
#include "workshop/viewer_mapping.h"

#include <QWidget>

#include <random>

class QLabel;
class QScrollBar;
class QTabWidget;
class QToolButton;

namespace kalmor {

class BoundEdit;
class TempFiles;
class ViewerPane;

// The tab "Создание и редактирование": the seal image with its viewer,
// zoom, undo and "Создать" on the left, the tool pages on the right. It owns
// the image and its undo snapshots and is the context the tool pages work in.
// On a page larger than the classic one the viewer takes the room and the
// tool pages keep their size.
class WorkshopTab : public QWidget, public WorkshopContext
{
    Q_OBJECT

public:
    // doc is kept by reference (the main window assigns new contents to it
    // on open and on "new seal"); temp names the undo snapshot files.
    WorkshopTab(DesignDocument& doc, const TempFiles& temp, QWidget* parent = nullptr);
    ~WorkshopTab() override;

    // A tool page in the right-hand column.
    void addToolPage(QWidget* page, const QString& title);

    // After a design was read or replaced: the resolution edit shows the
    // design's text and "+" goes up (force), while the image, whether it was
    // created and its undo steps stay: they are not part of a design.
    void refresh(bool force);

    // "Сохранить рисунок печати" without its dialog: the name as chosen and
    // whether the JPEG entry was selected (see sealImageTarget()). On
    // failure error says why and an existing file is left as it was.
    bool saveSealImage(const QString& chosenName, bool jpegEntry, QString* error);
    // The same with the file dialog; errors are shown to the user.
    void askAndSaveSealImage();

    // "Создать" (the button's click).
    void create();
    // "Undo" (the button's click).
    void undo();

    const ViewWindow& viewWindow() const { return window_; }

    // WorkshopContext
    DesignDocument& document() override { return doc_; }
    Bitmap& sealImage() override { return image_; }
    bool checkImage() override;
    bool saveUndo() override;
    void imageChanged() override;
    std::mt19937& random() override { return random_; }
    SealViewer* viewer() override { return viewer_; }
    RenderProgress* progress() override { return &progress_; }
    void setStatusText(const QString& text) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

signals:
    // For the main window's status line; empty clears it.
    void statusText(const QString& text);

private:
    // Progress of long work as "prefix + percent + %" on the status line.
    class StatusProgress : public RenderProgress
    {
    public:
        explicit StatusProgress(WorkshopTab& tab) : tab_(tab) {}
        void report(const QString& prefix, int percent) override;
        void clear() override;

    private:
        WorkshopTab& tab_;
    };

    QWidget* buildViewerColumn();
    void orderTabs();
    // The viewer side this tab's size makes room for.
    int viewerSideFor(QSize page) const;
    void viewSideChanged(int side);
    void zoomToggled(bool down);
    void centre();
    void scrolled();
    void showScrollState();
    void showUndoState();

    DesignDocument& doc_;
    UndoStack undo_;
    Bitmap image_;
    ViewWindow window_;
    bool created_ = false;
    std::mt19937 random_;
    StatusProgress progress_;

    QWidget* column_ = nullptr;
    ViewerPane* pane_ = nullptr;
    SealViewer* viewer_ = nullptr;
    QScrollBar* horizontal_ = nullptr;  // ScrollBar1
    QScrollBar* vertical_ = nullptr;    // ScrollBar2
    QToolButton* zoom_ = nullptr;       // SpeedButton17
    QToolButton* centre_ = nullptr;     // SpeedButton15
    QToolButton* undoButton_ = nullptr; // SpeedButton32
    QToolButton* create_ = nullptr;     // SpeedButton3
    BoundEdit* resolution_ = nullptr;   // Edit13
    QTabWidget* tools_ = nullptr;
};

} // namespace kalmor
