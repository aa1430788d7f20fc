#pragma once

#include "panels/user_settings.h"
#include "files/temp_files.h"
#include "model/design_document.h"
#include "model/design_history.h"

#include <QElapsedTimer>
#include <QMainWindow>
#include <QTimer>

#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QTabWidget;
class QWidget;

namespace kalmor {

class AboutWindow;
class CentrePanel;
class CentreTextPanel;
class FramePanel;
class LinesTab;
class LivePreview;
class PrintPanel;
class TransformPanel;
class WearPanel;
class WorkshopTab;
class RingStylePanel;
class RecoveryFile;
class ShapeEditor;

// The one main window: tool bar, the five parameter tabs, the status line
// and the menus. Closing it, by whatever means, removes the temporary files
// and ends the program.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // The private directory of the temporary files; its dir() is the design's
    // temporary directory. main() refuses to start when it is not valid.
    const TempFiles& tempFiles() const;

    // The design being edited, and the start-up design that "new seal" restores
    // (kept in memory too, so it works even if the snapshot file is lost).
    const DesignDocument& document() const { return document_; }
    const DesignDocument& startupSnapshot() const { return startupSnapshot_; }

    // The version label's text, the one place the version is shown from.
    QString version() const;

    // The design file commands apart from their dialogs. Each tells the user
    // what went wrong and gives false; a failed read leaves the design and
    // the panels as they were, a failed write leaves the file on disk as it
    // was.
    bool openDesign(const QString& path);
    bool saveDesign(const QString& path);
    // "Создать новую печать": the start-up design, read back from its snapshot.
    bool newSeal();

    // The commands as the user gives them: when the design has unsaved
    // changes they first ask whether to save them, and do nothing when the
    // user cancels or the save fails.
    bool newSealAsked();
    bool openDesignAsked(const QString& path);
    // Asks about unsaved changes; true when the design may be set aside.
    bool maySetDesignAside();

    // The file the design was last opened from or saved to; empty before.
    QString designPath() const { return designPath_; }
    const DesignHistory& history() const { return history_; }
    // Takes the design as it now is as one undo step (panels call this
    // through their change signals).
    void recordChange();
    void undo();
    void redo();

    // Unsaved designs left by runs that ended without a save (a crash, a
    // signal): asks whether to restore the newest. Called once at start.
    void offerRecovery();
    // Writes the recovery file now if the design has unsaved changes.
    void writeRecovery();
    QString recoveryPath() const;
    // The program is being ended from outside (logout, kill): unsaved work
    // goes to the recovery file, the temporary files go, the event loop
    // ends with 128 + signal.
    void endBySignal(int signal);

    LivePreview* livePreview() const { return live_; }

    // The status line's single text; many tools write progress and values here.
    QString statusText() const;
    void setStatusText(const QString& text);

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The first show arms the demonstration the command line asks for.
    void showEvent(QShowEvent* event) override;

private:
    void createCommands();
    void buildMenus();
    // "Язык / Language": the choice is remembered and takes effect at the next start.
    void addLanguageMenu(QMenu* help);
    QWidget* buildToolBar();
    QTabWidget* buildTabs();
    // Ctrl+Tab, Ctrl+Shift+Tab, Ctrl+PgDn and Ctrl+PgUp turn the pages.
    void addPageKeys(QTabWidget* tabs);
    void centreOnScreen();
    void openDocumentation();
    void showAbout();
    void initialiseDesign();
    void buildLinesTab(QWidget* page);
    void buildRingTab(QWidget* page);
    void buildCentreTab(QWidget* page);
    void buildShapeTab(QWidget* page);
    void buildWorkshopTab(QWidget* page);
    void fitWindowToContents();
    bool saveParametersAsked();
    bool saveToCurrentOrAsk();
    void openParametersAsked();
    void openRecentFile(const QString& path);
    void rememberFile(const QString& path);
    void fillRecentMenu();
    // The file name the title and the unsaved-changes question show.
    QString designName() const;
    void updateTitle();
    void historyChanged();
    void stepHistory(bool back);
    QString typingField() const;
    void restoreGeometry();
    void rememberGeometry();
    void startAutosave();
    void previewButtonClicked(bool down);
    void panelChanged(bool previewDue);
    // Every panel shows the design; force replaces texts being typed too.
    void refreshPanels(bool force);
    void designReplaced();
    void armDemo();

    TempFiles tempFiles_;
    DesignDocument document_;
    DesignDocument startupSnapshot_;

    // Commands shared by the menu and the tool bar. Those whose feature is
    // not in the program yet stay disabled.
    QAction* newSeal_ = nullptr;
    QAction* openParameters_ = nullptr;
    QAction* saveParameters_ = nullptr;
    QAction* saveSealImage_ = nullptr;
    QAction* print_ = nullptr;
    QAction* preview_ = nullptr;
    QAction* undo_ = nullptr;
    QAction* redo_ = nullptr;
    QMenu* recentMenu_ = nullptr;

    DesignHistory history_;
    QString designPath_;
    bool restoring_ = false;  // panels show a restored state: nothing to record
    QElapsedTimer clock_;     // the typing pauses of the undo steps
    UserSettings settings_;
    std::unique_ptr<RecoveryFile> recovery_;
    QTimer autosave_;
    bool recoveryWritten_ = false;  // the recovery file holds the design as it is
    bool recoveryFailureShown_ = false;

    QLabel* vers_;
    QCheckBox* demoBox_;
    bool demoArmed_ = false;
    QLabel* status_;
    AboutWindow* about_ = nullptr;
    LivePreview* live_ = nullptr;
    LinesTab* linesTab_ = nullptr;
    RingStylePanel* ringPanel_ = nullptr;
    CentreTextPanel* centreText_ = nullptr;
    CentrePanel* centrePanel_ = nullptr;
    ShapeEditor* shapeEditor_ = nullptr;
    WorkshopTab* workshop_ = nullptr;
    WearPanel* wearPanel_ = nullptr;
    TransformPanel* transformPanel_ = nullptr;
    PrintPanel* printPanel_ = nullptr;
    FramePanel* framePanel_ = nullptr;
};

} // namespace kalmor
