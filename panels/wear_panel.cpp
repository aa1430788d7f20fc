/*
 * Builds the wear group's controls and turns their clicks and the viewer's pointer events into
 * wear operations on the shared seal image. Each operation keeps the context's order (checkImage,
 * saveUndo, the wear function on sealImage, imageChanged) and then compares the ink with its value
 * from before, emitting changed() if it moved. The blur or inaccuracy choice lives in the design
 * and is mirrored into the speed-button flags; line count and smear length come from the bound
 * edits' texts, else from the stored up-down positions. Press and move record a correction stroke
 * that the release consumes.
 */
#include "panels/wear_panel.h"

#include "model/design_document.h"
#include "model/number_text.h"
#include "panels/bound_edit.h"
#include "panels/seal_viewer.h"
#include "panels/workshop_context.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kalmor {

namespace {

// The widest the two number fields may grow, in pixels.
constexpr int kFieldWidth = 80;

// One cell of the direction grid: the direction it aims at, the number in its object name, the
// arrow it shows, and its untranslated name for the tooltip.
struct DirectionButton {
    WearDirection direction;
    int number;            // SpeedButtonN
    const char* glyph;
    const char* name;
};

// Reading order of the 3 x 3 grid; the numbers run from the bottom right up.
constexpr DirectionButton kDirectionButtons[9] = {
    {WearDirection::TopLeft, 27, "↖", QT_TRANSLATE_NOOP("kalmor::WearPanel", "Вверх влево")},
    {WearDirection::Top, 26, "↑", QT_TRANSLATE_NOOP("kalmor::WearPanel", "Вверх")},
    {WearDirection::TopRight, 25, "↗", QT_TRANSLATE_NOOP("kalmor::WearPanel", "Вверх вправо")},
    {WearDirection::Left, 24, "←", QT_TRANSLATE_NOOP("kalmor::WearPanel", "Влево")},
    {WearDirection::Centre, 23, "•", QT_TRANSLATE_NOOP("kalmor::WearPanel", "В центр")},
    {WearDirection::Right, 22, "→", QT_TRANSLATE_NOOP("kalmor::WearPanel", "Вправо")},
    {WearDirection::BottomLeft, 21, "↙", QT_TRANSLATE_NOOP("kalmor::WearPanel", "Вниз влево")},
    {WearDirection::Bottom, 20, "↓", QT_TRANSLATE_NOOP("kalmor::WearPanel", "Вниз")},
    {WearDirection::BottomRight, 19, "↘", QT_TRANSLATE_NOOP("kalmor::WearPanel", "Вниз вправо")},
};

// The position of up-down n as the arrows would read it: the number typed
// in its edit within the range, else the last position it held.
int upDownPosition(const DesignDocument& doc, ControlText editId, int n, int low, int high)
{
    // A typed integer wins even out of range and is clamped, e.g. 25 typed for the tolerance
    // (1..20) gives 20; clamping in 64 bits keeps a huge number from overflowing int. Text that
    // does not parse falls through.
    if (const auto typed = parseInteger(doc.controls.text(editId)))
        return int(std::clamp<std::int64_t>(*typed, low, high));
    // The stored position is clamped too, so a zero or stale value still gives a usable count.
    return std::clamp(int(doc.controls.upDowns[std::size_t(n)]), low, high);
}

} // namespace

// The bound edits use edits 17 and 18 with up-downs 40 and 41, the same pairs that lineCount and
// smearLength read.
WearPanel::WearPanel(DesignDocument& doc, WorkshopContext& context, QWidget* parent)
    : QGroupBox(tr("Редактирование печати"), parent)
    , doc_(doc)
    , context_(context)
    , blur_(new QToolButton(this))
    , inaccuracy_(new QToolButton(this))
    , lines_(new BoundEdit(doc, edit(17), 40, this))
    , tolerance_(new BoundEdit(doc, edit(18), 41, this))
    , auto_(new QToolButton(this))
    , onClick_(new QComboBox(this))
{
    setObjectName(QStringLiteral("WearPanel"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 6);
    column->setSpacing(3);

    // Blur or inaccuracy: one of the two is always down.
    auto* modes = new QButtonGroup(this);
    // Exclusive, so checking one mode button unchecks the other; the design flag itself is written
    // only by the click handlers below.
    modes->setExclusive(true);
    auto* modeRow = new QHBoxLayout;
    for (auto [button, number, caption] :
         {std::tuple {blur_, 28, tr("Раз&мытие")}, std::tuple {inaccuracy_, 29, tr("&Неточность")}}) {
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(number));
        button->setText(caption);
        button->setCheckable(true);
        modes->addButton(button);
        modeRow->addWidget(button);
    }
    modeRow->addStretch();
    column->addLayout(modeRow);
    // clicked, not toggled: only a user click writes the design, so refresh's setChecked calls do
    // not loop back into setBlur.
    connect(blur_, &QToolButton::clicked, this, [this] { setBlur(true); });
    connect(inaccuracy_, &QToolButton::clicked, this, [this] { setBlur(false); });

    auto* fields = new QGridLayout;
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(2);
    int row = 0;
    for (auto [editor, number, caption] : {std::tuple {lines_, 17, tr("Кол-во линий")},
                                           std::tuple {tolerance_, 18, tr("Допуск")}}) {
        auto* label = new QLabel(caption, this);
        editor->setObjectName(QStringLiteral("Edit%1").arg(number));
        editor->setCaption(caption);
        editor->setMaximumWidth(kFieldWidth);
        label->setBuddy(editor->lineEdit());
        fields->addWidget(label, row, 0);
        fields->addWidget(editor, row, 1, Qt::AlignLeft);
        ++row;
        // Each edit's own change is passed straight on as the panel's changed().
        connect(editor, &BoundEdit::changed, this, &WearPanel::changed);
    }
    // A wider page keeps each field beside its caption.
    fields->setColumnStretch(2, 1);
    column->addLayout(fields);

    // The direction grid with "Авто. кор." beside it.
    auto* directionLabel = new QLabel(tr("Направление"), this);
    column->addWidget(directionLabel);
    auto* aimRow = new QHBoxLayout;
    auto* grid = new QGridLayout;
    grid->setSpacing(1);
    // Cells go in row by row from i / 3 and i % 3, so table entry 4 (Centre) lands in the middle,
    // row 1, column 1.
    for (int i = 0; i < 9; ++i) {
        const DirectionButton& d = kDirectionButtons[i];
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(d.number));
        button->setText(QString::fromUtf8(d.glyph));
        const QString name =
            tr("Направление: %1").arg(QCoreApplication::translate("kalmor::WearPanel", d.name));
        button->setToolTip(name);
        button->setAccessibleName(name);
        button->setFixedSize(26, 24);
        grid->addWidget(button, i / 3, i % 3);
        directions_[std::size_t(i)] = button;
        const WearDirection direction = d.direction;
        // The direction is captured by value, so each button runs its own aim.
        connect(button, &QToolButton::clicked, this, [this, direction] { runDirection(direction); });
    }
    aimRow->addLayout(grid);
    auto_->setObjectName(QStringLiteral("SpeedButton31"));
    auto_->setText(tr("&Авто. кор."));
    auto_->setToolTip(tr("Размытие и неточность в случайную сторону"));
    connect(auto_, &QToolButton::clicked, this, &WearPanel::runAuto);
    aimRow->addWidget(auto_, 0, Qt::AlignVCenter);
    aimRow->addStretch();
    column->addLayout(aimRow);

    auto* clickRow = new QHBoxLayout;
    auto* clickLabel = new QLabel(tr("На клик"), this);
    // The item order must match ClickMode (Нет 0, Заливка 1, Коррекция 2), since clickMode() casts
    // the current index.
    onClick_->setObjectName(QStringLiteral("ComboBox2"));
    //: Click mode "none": a click on the seal image does nothing.
    onClick_->addItems({tr("Нет"), tr("Заливка"), tr("Коррекция")});
    onClick_->setAccessibleName(tr("На клик"));
    clickLabel->setBuddy(onClick_);
    clickRow->addWidget(clickLabel);
    clickRow->addWidget(onClick_);
    clickRow->addStretch();
    column->addLayout(clickRow);
    column->addStretch();

    // The direction buttons are made after the controls below them; Tab
    // goes through the grid in reading order and on to "Авто. кор.".
    QWidget* previous = tolerance_->lineEdit();
    for (QToolButton* button : directions_) {
        setTabOrder(previous, button);
        previous = button;
    }
    setTabOrder(previous, auto_);
    setTabOrder(auto_, onClick_);

    // Without a viewer the pointer handlers stay unconnected; direction and auto runs still work.
    if (SealViewer* viewer = context_.viewer()) {
        connect(viewer, &SealViewer::pointerPressed, this, &WearPanel::viewerPressed);
        connect(viewer, &SealViewer::pointerMoved, this, &WearPanel::viewerMoved);
        connect(viewer, &SealViewer::pointerReleased, this, &WearPanel::viewerReleased);
    }

    // Shows the stored mode and numbers before any user action.
    refresh(true);
}

void WearPanel::refresh(bool force)
{
    const bool blur = doc_.design.correctionBlur;
    blur_->setChecked(blur);
    inaccuracy_->setChecked(!blur);
    lines_->refresh(force);
    tolerance_->refresh(force);
}

void WearPanel::setBlur(bool blur)
{
    doc_.design.correctionBlur = blur;
    // Flags 28 and 29 keep the saved button state in step with the design flag, one down and the
    // other up.
    doc_.controls.speedButtonsDown[28] = blur;
    doc_.controls.speedButtonsDown[29] = !blur;
    // refresh(false) re-checks the mode buttons without overwriting a number the user may be
    // typing.
    refresh(false);
    emit changed();
}

int WearPanel::lineCount() const
{
    // 1..10000 lines; e.g. unreadable text with up-down 40 at 0 gives 1.
    return upDownPosition(doc_, edit(17), 40, 1, 10000);
}

int WearPanel::smearLength() const
{
    return upDownPosition(doc_, edit(18), 41, 1, 20);
}

WearKind WearPanel::kind() const
{
    return doc_.design.correctionBlur ? WearKind::Blur : WearKind::Inaccuracy;
}

WearPanel::ClickMode WearPanel::clickMode() const
{
    // Clamped so that an index of -1, from an empty combo box, reads as NoClick.
    return ClickMode(std::clamp(onClick_->currentIndex(), 0, 2));
}

// The blur takes the last ink it crossed as the seal's ink: later renders
// use it, so the design has changed.
void WearPanel::inkMayHaveChanged(Colour before)
{
    // Compared with the ink saved before the run, so changed() fires only when the run moved it.
    if (doc_.design.inkColor != before)
        emit changed();
}

void WearPanel::runDirection(WearDirection direction)
{
    // Stops before touching the image when none has been created yet or the undo snapshot could
    // not be written, so no run happens without a snapshot.
    if (!context_.checkImage() || !context_.saveUndo())
        return;
    Bitmap& image = context_.sealImage();
    // Taken before the run, which is handed the design's own ink field and, as a blur, may change
    // it.
    const Colour ink = doc_.design.inkColor;
    // The target comes from the direction and the image's size; count, length, generator and
    // progress are the same as for the other runs.
    wearRun(image, wearTarget(direction, image.width(), image.height()), kind(), lineCount(),
            smearLength(), doc_.design.inkColor, context_.random(), context_.progress());
    context_.imageChanged();
    inkMayHaveChanged(ink);
}

void WearPanel::runAuto()
{
    if (!context_.checkImage() || !context_.saveUndo())
        return;
    const Colour ink = doc_.design.inkColor;
    autoWear(context_.sealImage(), lineCount(), smearLength(), doc_.design.inkColor,
             context_.random(), context_.progress());
    context_.imageChanged();
    inkMayHaveChanged(ink);
}

void WearPanel::recordPoint(QPoint imagePoint)
{
    // All points recorded so far go to the viewer as marks, so the user sees the stroke while
    // painting.
    stroke_.record(imagePoint);
    if (SealViewer* viewer = context_.viewer())
        viewer->setMarks(stroke_.recorded());
}

void WearPanel::viewerPressed(QPoint imagePoint, Qt::MouseButtons buttons,
                              Qt::KeyboardModifiers modifiers)
{
    // Every press starts a new stroke, in any mode, so no old stroke reaches a later release.
    stroke_.reset();
    // Only the correction mode records, and only with the buttons and modifiers that
    // CorrectionStroke::paints accepts.
    if (clickMode() == CorrectionClick && CorrectionStroke::paints(buttons, modifiers))
        recordPoint(imagePoint);
}

void WearPanel::viewerMoved(QPoint imagePoint, Qt::MouseButtons buttons,
                            Qt::KeyboardModifiers modifiers)
{
    if (clickMode() == CorrectionClick && CorrectionStroke::paints(buttons, modifiers))
        recordPoint(imagePoint);
}

void WearPanel::viewerReleased(QPoint imagePoint, Qt::MouseButton, Qt::KeyboardModifiers)
{
    const ClickMode mode = clickMode();
    // With no click mode, a release changes nothing and takes no undo snapshot.
    if (mode == NoClick)
        return;
    // The viewer only exists with an image, but a release must never reach
    // an image that is not there.
    if (!context_.checkImage() || !context_.saveUndo()) {
        // On refusal the stroke and its marks are dropped, so the viewer shows nothing left over.
        stroke_.reset();
        if (SealViewer* viewer = context_.viewer())
            viewer->setMarks({});
        return;
    }
    const Colour ink = doc_.design.inkColor;
    if (mode == FillClick) {
        // A fill uses only the release point; the recorded stroke plays no part.
        inkFill(context_.sealImage(), imagePoint, doc_.design.inkColor);
    } else {
        // The correction run uses the whole recorded stroke, then the marks are cleared; the
        // stroke itself is reset by the next press.
        correctionRun(context_.sealImage(), stroke_, kind(), lineCount(), smearLength(),
                      doc_.design.inkColor, context_.random(), context_.progress());
        if (SealViewer* viewer = context_.viewer())
            viewer->setMarks({});
    }
    // Both modes end like the button runs: redraw first, then the ink check.
    context_.imageChanged();
    inkMayHaveChanged(ink);
}

} // namespace kalmor
