#include "app/main_window.h"

#include "app/about_window.h"
#include "app/application_title.h"
#include "app/demo_session.h"
#include "app/live_preview.h"
#include "app/pointer_access.h"
#include "app/preview_window.h"
#include "files/design_file.h"
#include "files/recovery_file.h"
#include "files/startup_picture.h"
#include "panels/centre_panel.h"
#include "panels/centre_text_panel.h"
#include "panels/frame_panel.h"
#include "panels/lines_tab.h"
#include "panels/print_panel.h"
#include "panels/rich_text_editor.h"
#include "panels/transform_panel.h"
#include "panels/wear_panel.h"
#include "panels/workshop_tab.h"
#include "panels/ring_style_panel.h"
#include "shape_editor/shape_editor.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QProxyStyle>
#include <QScreen>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

namespace kalmor {

namespace {
// The client area below the menu bar: tool bar, tabs and status line.
constexpr int kClientWidth = 504;
constexpr int kClientHeight = 408;
constexpr int kLinesTab = 0;
constexpr int kRingTab = 1;
constexpr int kCentreTab = 2;
constexpr int kShapeTab = 3;
constexpr int kWorkshopTab = 4;

// The five tab captions are wider than the fixed window with the usual tab
// padding; half the padding lets them all show without scroll arrows while
// keeping the platform's look.
class CompactTabStyle : public QProxyStyle
{
public:
    int pixelMetric(PixelMetric metric, const QStyleOption* option,
                    const QWidget* widget) const override
    {
        const int value = QProxyStyle::pixelMetric(metric, option, widget);
        return metric == PM_TabBarTabHSpace ? value / 2 : value;
    }
};
} // namespace

MainWindow::MainWindow(QWidget* parent)
    : QMainWindow(parent)
    , vers_(new QLabel(kVersion, this))
    , demoBox_(new QCheckBox(QStringLiteral("Demo"), this))
    , status_(new QLabel(this))
{
    vers_->setObjectName(QStringLiteral("vers"));
    vers_->hide();
    // Checked before the window shows, it plays the demonstration as "demo"
    // on the command line does.
    demoBox_->setObjectName(QStringLiteral("CheckBox15"));
    demoBox_->hide();

    // The panels show the design from the moment they exist.
    document_ = startupDocument();
    document_.design.pictures.tempDir = tempFiles_.dir();
    applyStartupPicture(document_.design, QDir::currentPath());

    createCommands();
    buildMenus();

    auto* central = new QWidget(this);
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildToolBar());
    column->addWidget(buildTabs(), 1);
    setCentralWidget(central);

    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(false);
    status_->setObjectName(QStringLiteral("statusText"));
    statusBar()->addWidget(status_, 1);

    live_ = new LivePreview(document_, this);
    connect(live_, &LivePreview::released, this, [this] {
        const QSignalBlocker blocker(preview_);
        preview_->setChecked(false);
    });

    fitWindowToContents();
    centreOnScreen();

    about_ = new AboutWindow(this, version());
    initialiseDesign();

    history_.reset(document_);
    clock_.start();
    // Clicks end the merging of typed text into one step; the design's
    // undo keys win over the text fields' own.
    qApp->installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this] { history_.endTyping(); });
    for (RichTextEditor* editor : {linesTab_->upperEditor(), linesTab_->lowerEditor(), centreText_->editor()}) {
        editor->setHistoryActions(undo_, redo_);
        // The tooltip by the caret goes as soon as the pointer moves; the
        // status line keeps what was cut.
        connect(editor, &RichTextEditor::limitReached, this, &MainWindow::setStatusText);
    }
    setAcceptDrops(true);
    fillRecentMenu();
    restoreGeometry();
    startAutosave();
    historyChanged();
}

void MainWindow::fitWindowToContents()
{
    // The menu bar sits inside a Qt window, so it is added on top of the
    // client area that the tabs are laid out for. Where the platform's font
    // needs more room than that, the window grows rather than clip a caption.
    // The classic size is where the window opens and the least it shrinks to;
    // larger, the editors, the viewer and the pages take the room.
    const QSize needed = minimumSizeHint();
    const QSize classic(std::max(kClientWidth, needed.width()),
                        std::max(kClientHeight + menuBar()->sizeHint().height(), needed.height()));
    setMinimumSize(classic);
    resize(classic);
}

void MainWindow::initialiseDesign()
{
    startupSnapshot_ = document_;
    if (!tempFiles_.isValid())
        return;  // main() reports the missing directory and stops

    // The snapshot on disk is what "new seal" re-reads; a failure to write it
    // is shown once the window is up, and the copy in memory still serves.
    QString error;
    if (!writeDesignFile(tempFiles_.newSealSnapshotPath(), document_, &error)) {
        QTimer::singleShot(0, this, [this, error] {
            QMessageBox::warning(this, QGuiApplication::applicationDisplayName(), error);
        });
    }
}

MainWindow::~MainWindow()
{
    // The recovery file stays: only a clean close, save or new seal may
    // remove it, and a signal ends the program through here too.
    qApp->removeEventFilter(this);
    // The panels and the preview refer to the design; they go while it still
    // exists (a focused edit that loses its window still reports leaving).
    delete live_;
    delete centralWidget();
}

const TempFiles& MainWindow::tempFiles() const
{
    return tempFiles_;
}

QString MainWindow::version() const
{
    return vers_->text();
}

QString MainWindow::statusText() const
{
    return status_->text();
}

void MainWindow::setStatusText(const QString& text)
{
    status_->setText(text);
    // A long render or tool shows its progress here without giving the event
    // loop a turn; the line is painted at once.
    status_->repaint();
}

QTabWidget* MainWindow::buildTabs()
{
    auto* tabs = new QTabWidget(this);
    tabs->setObjectName(QStringLiteral("TabbedNotebook1"));
    auto* tabStyle = new CompactTabStyle;
    tabStyle->setParent(tabs);
    tabs->tabBar()->setStyle(tabStyle);
    for (const QString& caption : {tr("Строки"), tr("Параметры строк"), tr("Центр"), tr("Форма"),
                                   tr("Создание и редактирование")}) {
        tabs->addTab(new QWidget(tabs), caption);
    }
    buildLinesTab(tabs->widget(kLinesTab));
    buildRingTab(tabs->widget(kRingTab));
    buildCentreTab(tabs->widget(kCentreTab));
    buildShapeTab(tabs->widget(kShapeTab));
    buildWorkshopTab(tabs->widget(kWorkshopTab));
    // A status message belongs to the page it came from.
    connect(tabs, &QTabWidget::currentChanged, this, [this] { setStatusText({}); });
    addPageKeys(tabs);
    return tabs;
}

void MainWindow::addPageKeys(QTabWidget* tabs)
{
    // The pages turn from anywhere in the window, the text editors included
    // (they would keep Ctrl+Tab to themselves), and the keys go on in the
    // page turned to.
    const auto turn = [tabs](int step) {
        tabs->setCurrentIndex((tabs->currentIndex() + step + tabs->count()) % tabs->count());
        QWidget* page = tabs->currentWidget();
        for (QWidget* w = page->nextInFocusChain(); w != page; w = w->nextInFocusChain()) {
            if (page->isAncestorOf(w) && w->isVisibleTo(page) && w->isEnabled()
                && (w->focusPolicy() & Qt::TabFocus)) {
                w->setFocus(Qt::TabFocusReason);
                return;
            }
        }
        tabs->tabBar()->setFocus(Qt::TabFocusReason);
    };
    const std::pair<QKeySequence, int> keys[] = {
        {QKeySequence(Qt::CTRL | Qt::Key_Tab), 1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageDown), 1},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Backtab), -1},
        {QKeySequence(Qt::CTRL | Qt::Key_PageUp), -1},
    };
    for (const auto& [key, step] : keys) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, tabs, [turn, step = step] { turn(step); });
    }
}

void MainWindow::buildLinesTab(QWidget* page)
{
    linesTab_ = new LinesTab(document_, page);
    auto* fill = new QVBoxLayout(page);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(linesTab_);
    connect(linesTab_, &LinesTab::changed, this, [this] { panelChanged(true); });
}

void MainWindow::buildRingTab(QWidget* page)
{
    ringPanel_ = new RingStylePanel(document_, page);
    auto* fill = new QVBoxLayout(page);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(ringPanel_);
    connect(ringPanel_, &RingStylePanel::changed, this, [this] { panelChanged(true); });
    connect(ringPanel_, &RingStylePanel::angleQuotesToggled, this, [this](bool on) {
        linesTab_->setAngleQuotes(on);
        centreText_->setAngleQuotes(on);
    });
}

void MainWindow::buildCentreTab(QWidget* page)
{
    centreText_ = new CentreTextPanel(document_, page);
    centrePanel_ = new CentrePanel(document_, page);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(6, 6, 6, 6);
    row->addWidget(centreText_, 1);
    row->addWidget(centrePanel_);
    connect(centreText_, &CentreTextPanel::changed, this, [this] { panelChanged(true); });
    connect(centrePanel_, &CentrePanel::changed, this, [this] { panelChanged(true); });
}

void MainWindow::buildShapeTab(QWidget* page)
{
    shapeEditor_ = new ShapeEditor(document_, page);
    framePanel_ = new FramePanel(document_, page);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(4);
    row->addWidget(shapeEditor_);
    row->addWidget(framePanel_);
    connect(shapeEditor_, &ShapeEditor::changed, this, &MainWindow::panelChanged);
    connect(shapeEditor_, &ShapeEditor::statusText, this, &MainWindow::setStatusText);
    connect(framePanel_, &FramePanel::changed, this, [this] { panelChanged(true); });
}

void MainWindow::buildWorkshopTab(QWidget* page)
{
    workshop_ = new WorkshopTab(document_, tempFiles_, page);
    wearPanel_ = new WearPanel(document_, *workshop_, workshop_);
    transformPanel_ = new TransformPanel(document_, *workshop_, workshop_);
    printPanel_ = new PrintPanel(document_, *workshop_, workshop_);
    workshop_->addToolPage(wearPanel_, tr("Износ"));
    workshop_->addToolPage(transformPanel_, tr("Изменение"));
    //: The printing tool page ("печать" also means the seal itself).
    workshop_->addToolPage(printPanel_, tr("Печать"));
    auto* fill = new QVBoxLayout(page);
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(workshop_);
    connect(workshop_, &WorkshopTab::statusText, this, &MainWindow::setStatusText);
    // Tools change the image, not the design; only the ink and the print
    // placement are design values that other panels show.
    connect(wearPanel_, &WearPanel::changed, this, [this] { panelChanged(false); });
    connect(transformPanel_, &TransformPanel::changed, this, [this] { panelChanged(false); });
    // The ink is a design value: the preview follows it like any other edit.
    connect(transformPanel_, &TransformPanel::inkChanged, this, [this] {
        printPanel_->refresh();
        live_->showr();
    });
    connect(printPanel_, &PrintPanel::changed, this, [this] { panelChanged(false); });
}

void MainWindow::panelChanged(bool previewDue)
{
    // A rule of one panel can change what another shows (the outline kind
    // decides which frame options apply).
    refreshPanels(false);
    if (previewDue)
        live_->showr();
    recordChange();
}

void MainWindow::refreshPanels(bool force)
{
    linesTab_->refresh(force);
    ringPanel_->refresh(force);
    centreText_->refresh(force);
    centrePanel_->refresh(force);
    shapeEditor_->refresh(force);
    framePanel_->refresh(force);
    workshop_->refresh(force);
    wearPanel_->refresh(force);
    transformPanel_->refresh(force);
    printPanel_->refresh(force);
}

void MainWindow::centreOnScreen()
{
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    move(area.x() + area.width() / 2 - width() / 2,
         area.y() + area.height() / 2 - height() / 2);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (demoArmed_)
        return;
    demoArmed_ = true;
    // Once the window is up, so that a message about the file has a window
    // to stand on.
    QMetaObject::invokeMethod(this, &MainWindow::armDemo, Qt::QueuedConnection);
}

void MainWindow::armDemo()
{
    const DemoMode mode = demoModeFor(QCoreApplication::arguments(), demoBox_->isChecked());
    if (mode == DemoMode::Off)
        return;
    const DemoPlayer::Editors editors{linesTab_->upperEditor(), linesTab_->lowerEditor(),
                                      centreText_->editor()};
    auto* session = new DemoSession(*this, editors, std::make_unique<DesktopPointerAccess>(), this);
    session->start(mode);
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (!maySetDesignAside()) {
        event->ignore();
        return;
    }
    rememberGeometry();
    if (recovery_)
        recovery_->remove();
    // The private directory goes with whatever it still holds.
    tempFiles_.removeAll(document_.design.undoDepth);
    event->accept();
    QCoreApplication::quit();
}

} // namespace kalmor
