/*
 * Builds the panel beside the centre text editor. It holds a column of text size and spacing
 * fields, and a group for the centre pictures with a selector, an on/off check, a preview, open
 * and colour buttons, a slider, an auto-size check, and size and offset fields. Each field is a
 * BoundEdit tied to one stored control text, while the checks, slider and colour write through the
 * control setters. After each change refreshFields pulls the shown state back from the document
 * with signals blocked, and then changed is emitted. The picture fields always belong to the
 * picture the selector currently shows.
 */
#include "panels/centre_panel.h"

#include "files/picture_mask_file.h"
#include "model/control_rules.h"
#include "panels/bound_edit.h"
#include "panels/messages.h"
#include "panels/panel_widgets.h"
#include "panels/picture_view.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace kalmor {

namespace {

// Fixed width of each field's edit, its up-down arrows included.
constexpr int kFieldWidth = 58;
// Side of the square the preview is scaled into; the label is 2 pixels larger each way to fit its
// box frame.
constexpr int kPictureBox = 64;
// Index of the selector's position in the document's up-down table.
constexpr int kSelector = 32;  // UpDown32
constexpr int kSelectorWidth = 16;

// Clamps the design's current centre picture to 1..kCentrePictureCount, so a stored 0 or an
// overlarge number still names a picture the panel can show.
int shownPicture(const DesignDocument& doc)
{
    return std::clamp(int(doc.design.currentCentrePicture), 1, kCentrePictureCount);
}

QToolButton* selectorArrow(Qt::ArrowType arrow, const QString& name, const QString& accessible,
                           QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setArrowType(arrow);
    // Reached with Tab, but a click leaves the focus in a field being typed.
    button->setFocusPolicy(Qt::TabFocus);
    button->setToolTip(
        QCoreApplication::translate("kalmor::CentrePanel", "Переключение рисунков"));
    button->setAccessibleName(accessible);
    // The two halves share the selector's height, however tall the group is.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    button->setFixedWidth(kSelectorWidth);
    return button;
}

QVBoxLayout* tightColumn(QWidget* owner)
{
    auto* column = new QVBoxLayout(owner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    return column;
}

QGridLayout* fieldGrid()
{
    auto* grid = new QGridLayout;
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(1);
    return grid;
}

} // namespace

CentrePanel::CentrePanel(DesignDocument& doc, QWidget* parent) : QWidget(parent), doc_(doc)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    row->addWidget(buildTextFields(), 0, Qt::AlignTop);
    row->addWidget(buildPictures(), 0, Qt::AlignTop);
    row->addStretch();
    refresh(true);
}

// Most captions sit above their fields and wrap, which keeps the panel about
// half as wide as the tab, next to the centre text editor.
BoundEdit* CentrePanel::addField(QGridLayout* grid, int row, int column, int labeledEditNumber,
                                 int upDown, const QString& caption, CaptionPlace place)
{
    QWidget* owner = grid->parentWidget();
    // "%" stays on the line of the word before it.
    const QString shown = QString(caption).replace(QStringLiteral(" %"), QStringLiteral("\u00a0%"));
    auto* label = new QLabel(shown, owner);
    // The edit is bound to the labeled edit numbered labeledEditNumber and gets the arrows of
    // up-down upDown, or no arrows when that is 0.
    auto* editor = new BoundEdit(doc_, labeledEdit(labeledEditNumber), upDown, owner);
    editor->setObjectName(QStringLiteral("LabeledEdit%1").arg(labeledEditNumber));
    // The screen reader name keeps the plain caption, without the no-break space added for
    // display.
    editor->setCaption(caption);
    editor->setFixedWidth(kFieldWidth);
    label->setBuddy(editor->lineEdit());
    // Above takes two grid rows, caption then edit, so the next field in the same column starts
    // two rows down, as the callers' rows 0 and 2 show. Beside takes one row and two columns.
    if (place == CaptionPlace::Above) {
        label->setWordWrap(true);
        grid->addWidget(label, row, column, Qt::AlignBottom | Qt::AlignLeft);
        grid->addWidget(editor, row + 1, column, Qt::AlignTop | Qt::AlignLeft);
    } else {
        grid->addWidget(label, row, column);
        grid->addWidget(editor, row, column + 1, Qt::AlignRight);
    }
    // Whenever the edit reports a change, the panel's other controls are refreshed before the
    // panel's own changed goes out.
    connect(editor, &BoundEdit::changed, this, [this, editor] { fieldEdited(editor); });
    return editor;
}

QWidget* CentrePanel::buildTextFields()
{
    auto* box = new QWidget(this);
    auto* column = tightColumn(box);

    auto* sizes = fieldGrid();
    column->addLayout(sizes);
    textEdits_.push_back(addField(sizes, 0, 0, 9, 25, tr("Ширина симв.")));
    textEdits_.push_back(addField(sizes, 2, 0, 10, 26, tr("Высота символов в %")));

    auto* spacings = new QGroupBox(tr("Интервалы"), box);
    auto* spacingGrid = fieldGrid();
    spacingGrid->setContentsMargins(2, 0, 2, 2);
    spacings->setLayout(spacingGrid);
    textEdits_.push_back(addField(spacingGrid, 0, 0, 16, 33, tr("Между символами")));
    textEdits_.push_back(addField(spacingGrid, 2, 0, 17, 34, tr("Между строками")));
    column->addWidget(spacings);

    auto* outline = fieldGrid();
    column->addLayout(outline);
    textEdits_.push_back(addField(outline, 0, 0, 13, 29, tr("Толщина обвода")));
    column->addStretch();
    // As narrow as the longest word of a caption, inside the group's frame;
    // the captions wrap between words.
    const QMargins inGroup = spacings->contentsMargins() + spacingGrid->contentsMargins();
    // Example: if the group's own margins are 3 pixels a side, the frame is 3+2+3+2+2 = 12, and a
    // 50-pixel word gives max(58, 62) = 62 pixels. A narrower word leaves the field width of 58.
    const int frame = inGroup.left() + inGroup.right() + 2;
    //: Not shown: the widest word of the captions above, which sets the
    //: column's width. Give the widest word of their translations.
    const QString widestWord = tr("символами");
    box->setFixedWidth(
        std::max(kFieldWidth, box->fontMetrics().horizontalAdvance(widestWord) + frame));
    return box;
}

QWidget* CentrePanel::buildPictures()
{
    auto* group = new QGroupBox(tr("Рисунки"), this);
    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(1, 0, 2, 2);
    row->setSpacing(3);

    auto* selector = new QWidget(group);
    selector->setObjectName(QStringLiteral("UpDown%1").arg(kSelector));
    selector->setToolTip(tr("Переключение рисунков"));
    selector->setAccessibleName(selector->toolTip());
    selector->setMinimumHeight(48);
    auto* arrows = new QVBoxLayout(selector);
    arrows->setContentsMargins(0, 0, 0, 0);
    arrows->setSpacing(0);
    QToolButton* previous = selectorArrow(Qt::UpArrow, QStringLiteral("UpDown32Up"),
                                          tr("Предыдущий рисунок"), selector);
    QToolButton* next = selectorArrow(Qt::DownArrow, QStringLiteral("UpDown32Down"),
                                      tr("Следующий рисунок"), selector);
    arrows->addWidget(previous);
    arrows->addWidget(next);
    row->addWidget(selector);
    // The selector's top end is picture 1: its upper arrow raises the position.
    connect(previous, &QToolButton::clicked, this, [this] { stepPicture(+1); });
    // The lower arrow steps the other way; stepPicture ignores a step past either end.
    connect(next, &QToolButton::clicked, this, [this] { stepPicture(-1); });

    auto* content = new QWidget(group);
    auto* column = tightColumn(content);
    row->addWidget(content);
    enabled_ = new QCheckBox(content);
    enabled_->setObjectName(QStringLiteral("CheckBox12"));
    column->addWidget(enabled_);
    // Toggling the check records it and shows or hides the picture's details.
    connect(enabled_, &QCheckBox::toggled, this, &CentrePanel::pictureEnabledToggled);

    details_ = new QWidget(content);
    // The group keeps its height while a left-out picture hides its
    // controls, so that running through the pictures moves nothing.
    QSizePolicy keepSize = details_->sizePolicy();
    keepSize.setRetainSizeWhenHidden(true);
    details_->setSizePolicy(keepSize);
    column->addWidget(details_);
    column->addStretch();
    auto* detailColumn = tightColumn(details_);

    picture_ = new QLabel(details_);
    picture_->setObjectName(QStringLiteral("Image4"));
    picture_->setFixedSize(kPictureBox + 2, kPictureBox + 2);
    picture_->setFrameShape(QFrame::Box);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setToolTip(tr("Рисунок в центре"));
    picture_->setAccessibleName(picture_->toolTip());

    // Tool buttons, not push buttons: the style's minimum push button width
    // would not fit beside the picture.
    auto* open = new QToolButton(details_);
    open->setObjectName(QStringLiteral("SpeedButton16"));
    open->setText(tr("&Открыть"));
    open->setToolTip(tr("Открыть рисунок"));
    open->setAccessibleName(tr("Открыть"));
    open->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(open, &QToolButton::clicked, this, &CentrePanel::choosePicture);

    colour_ = new QToolButton(details_);
    colour_->setObjectName(QStringLiteral("Panel5"));
    colour_->setText(tr("&Цвет"));
    colour_->setAutoFillBackground(true);
    colour_->setAutoRaise(true);
    colour_->setToolTip(tr("Выбрать цвет"));
    colour_->setAccessibleName(tr("Выбрать цвет"));
    colour_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    connect(colour_, &QToolButton::clicked, this, &CentrePanel::chooseColour);

    auto* buttons = new QVBoxLayout;
    buttons->setSpacing(3);
    buttons->addWidget(open);
    buttons->addWidget(colour_);
    buttons->addStretch();
    auto* pictureRow = new QHBoxLayout;
    pictureRow->setSpacing(4);
    pictureRow->addWidget(picture_, 0, Qt::AlignTop);
    pictureRow->addLayout(buttons, 1);
    detailColumn->addLayout(pictureRow);

    auto* brightnessLabel = new QLabel(tr("Яркость"), details_);
    brightnessLabel->setObjectName(QStringLiteral("Label27"));
    brightness_ = new QSlider(Qt::Horizontal, details_);
    brightness_->setObjectName(QStringLiteral("TrackBar1"));
    // The position lives in the document's track bar 1, and refreshFields sets the slider back
    // from there.
    brightness_->setRange(0, 254);
    brightness_->setPageStep(16);
    brightness_->setToolTip(tr("Яркость следующего открытого рисунка"));
    brightness_->setAccessibleName(tr("Яркость"));
    brightnessLabel->setBuddy(brightness_);
    // The position is the threshold of the next opened picture only, so
    // nothing is drawn anew.
    connect(brightness_, &QSlider::valueChanged, this, [this](int v) { setTrackBar(doc_, 1, v); });
    auto* brightnessRow = new QHBoxLayout;
    brightnessRow->setSpacing(4);
    brightnessRow->addWidget(brightnessLabel);
    brightnessRow->addWidget(brightness_, 1);
    detailColumn->addLayout(brightnessRow);

    autoSize_ = new QCheckBox(tr("&Авторазмер"), details_);
    autoSize_->setObjectName(QStringLiteral("CheckBox13"));
    // Auto size only records the check and reports a change; unlike the enable check, it does not
    // refresh the panel.
    connect(autoSize_, &QCheckBox::toggled, this, [this](bool checked) {
        setCheckBox(doc_, 13, checked);
        emit changed();
    });
    detailColumn->addWidget(autoSize_);

    auto* size = fieldGrid();
    detailColumn->addLayout(size);
    size->setVerticalSpacing(2);
    pictureEdits_.push_back(
        addField(size, 0, 0, 11, 27, tr("Ширина в %"), CaptionPlace::Beside));
    pictureEdits_.push_back(
        addField(size, 1, 0, 12, 28, tr("Высота в %"), CaptionPlace::Beside));

    auto* offsetLabel = new QLabel(tr("Смещение рисунка"), details_);
    offsetLabel->setObjectName(QStringLiteral("Label33"));
    detailColumn->addWidget(offsetLabel);
    auto* offset = fieldGrid();
    detailColumn->addLayout(offset);
    // X and Y share one row, each with its caption above, in columns 0 and 1.
    pictureEdits_.push_back(addField(offset, 0, 0, 15, 31, tr("По X")));
    pictureEdits_.push_back(addField(offset, 0, 1, 14, 30, tr("По Y")));
    return group;
}

void CentrePanel::refresh(bool force)
{
    refreshFields(force, nullptr);
}

void CentrePanel::refreshFields(bool force, const BoundEdit* typing)
{
    const auto& checks = doc_.controls.checkBoxes;
    const int n = shownPicture(doc_);
    // The check's caption carries the shown picture's number, so it is rebuilt on every refresh.
    enabled_->setText(tr("Ри&сунок %1 в центре").arg(n));
    for (auto [box, number] : {std::pair {enabled_, 12}, {autoSize_, 13}}) {
        // Blocking signals keeps these updates from running the toggled handlers, which would
        // write the same value back and emit changed again.
        const QSignalBlocker blocker(box);
        box->setChecked(checks[std::size_t(number)]);
    }
    // The details are hidden, not removed, while check 12 is off, and their space stays reserved.
    details_->setVisible(checks[12]);
    {
        const QSignalBlocker blocker(brightness_);
        brightness_->setValue(doc_.controls.trackBars[1]);
    }

    for (BoundEdit* editor : textEdits_) {
        // The edit that just ran its rule is skipped, so its typed text stays untouched while the
        // others show the design's current texts.
        if (editor != typing)
            editor->refresh(force);
    }
    for (BoundEdit* editor : pictureEdits_) {
        if (editor != typing)
            editor->refresh(force);
    }

    showPanelColour(colour_, doc_.controls.panelColours[5], doc_.controls.panelCaptionColours[5]);

    // The preview always shows the clamped picture number, scaled into the fixed box.
    picture_->setPixmap(picturePreview(doc_.design.pictures.centrePicture(n),
                                       QSize(kPictureBox, kPictureBox)));
}

void CentrePanel::fieldEdited(BoundEdit* editor)
{
    refreshFields(false, editor);
    emit changed();
}

void CentrePanel::stepPicture(int direction)
{
    // Example: at position 1, a step of -1 clamps back to 1, which equals the stored position, so
    // the method returns without touching the document or the fields.
    const int position = std::clamp(doc_.controls.upDowns[kSelector] + direction, 1,
                                    kCentrePictureCount);
    if (position == doc_.controls.upDowns[kSelector])
        return;
    QString error;
    // The fields are refreshed and changed is emitted even when the selection reports an error;
    // the error is shown only after the panel shows its new state.
    const bool ok = selectCentrePicture(doc_, position, &error);
    // The fields now belong to another picture: a half-typed text of the
    // previous one has nothing left to apply to.
    for (BoundEdit* editor : pictureEdits_)
        editor->refresh(true);
    refresh();
    emit changed();
    if (!ok)
        showInputError(this, error);
}

void CentrePanel::pictureEnabledToggled(bool checked)
{
    setCheckBox(doc_, 12, checked);
    // The refresh shows or hides the details to match the new check.
    refresh();
    emit changed();
}

void CentrePanel::chooseColour()
{
    const int n = shownPicture(doc_);
    // The current colour is read from the design's per-picture integer table at index n +
    // kCentreColour.
    const Colour current = Colour(doc_.design.centrePictureInts[std::size_t(n + kCentreColour)]);
    const std::optional<Colour> chosen = askColour(this, current, tr("Цвет рисунка"));
    // A cancelled dialog leaves the design and the panel as they were.
    if (!chosen)
        return;
    setCentrePictureColour(doc_, *chosen);
    refresh();
    emit changed();
}

void CentrePanel::choosePicture()
{
    const QString path = askBitmapFile(this, tr("Рисунок в центре"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    openCentrePicture(path);
}

bool CentrePanel::openCentrePicture(const QString& path)
{
    QString error;
    // The mask is made with the threshold centrePictureThreshold gives at this moment. A load
    // failure shows its message, returns false and leaves the design unchanged.
    std::optional<Bitmap> mask = loadPictureMask(path, centrePictureThreshold(doc_), &error);
    if (!mask) {
        showInputError(this, error);
        return false;
    }
    setCentrePictureMask(doc_, std::move(*mask));
    refresh();
    emit changed();
    return true;
}

} // namespace kalmor
