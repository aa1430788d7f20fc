/*
 * Builds the ring-style tab. A vertical scroll bar picks the text ring to show. Beside it, bound
 * fields, a placement list, the star sample, check boxes and an underline group edit that ring,
 * and below them sit the settings all rings share. The control handlers write into the
 * DesignDocument through the model's rule functions, call refresh() and then emit changed().
 * refresh() is the way back from the document to the widgets: it reads doc_.controls, sets each
 * widget with its signals blocked so that showing a value never writes it back, and hides controls
 * that mean nothing in the current state. fields_ and checks_ are filled while the panel is built,
 * which is why the constructor calls refresh() only as its last step.
 */
#include "panels/ring_style_panel.h"

#include "files/picture_mask_file.h"
#include "model/control_rules.h"
#include "model/shape_editing.h"
#include "panels/bound_edit.h"
#include "panels/messages.h"
#include "panels/panel_widgets.h"
#include "panels/picture_view.h"
#include "panels/ring_star_sample.h"
#include "render/picture_mask.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace kalmor {

namespace {

// Maximum width of the ring fields, the star sample, the colour button and the spacing field.
constexpr int kFieldWidth = 72;
// Side of the square underline preview; refresh() draws the picture 2 pixels smaller (38 × 38) to
// leave room for the box frame.
constexpr int kPictureBox = 40;

// The stored selector position counts from the bottom end; the bar's value
// is the ring number, so that the top end is ring 1 and a step down is the
// next ring, as the rings are numbered from the outside in.
int ringOfPosition(int position) { return 51 - position; }
// The inverse of ringOfPosition: both subtract from 51, so ring 1 is stored as position 50 and
// ring 3 as 48, and either function undoes the other.
int positionOfRing(int ring) { return 51 - ring; }

// The rows are also the stored values of the placement, which stay Russian
// whatever language the rows are shown in.
const char* const kPlacementRows[] = {QT_TRANSLATE_NOOP("kalmor::RingStylePanel", "Снизу"),
                                      QT_TRANSLATE_NOOP("kalmor::RingStylePanel", "Сверху"),
                                      QT_TRANSLATE_NOOP("kalmor::RingStylePanel", "Посередине")};

// The ring whose style the panel edits; clamping means a current line of 0 still shows ring 1.
int shownRingNumber(const DesignDocument& doc)
{
    return std::clamp(int(doc.design.currentLine), 1, kRingCount);
}

} // namespace

RingStylePanel::RingStylePanel(DesignDocument& doc, QWidget* parent)
    : QWidget(parent), doc_(doc)
{
    // Range 1..kRingCount and page step 5, so PageUp and PageDown move five rings at a time.
    ringSelector_ = new QScrollBar(Qt::Vertical, this);
    ringSelector_->setObjectName(QStringLiteral("UpDown21"));
    ringSelector_->setRange(1, kRingCount);
    ringSelector_->setSingleStep(1);
    ringSelector_->setPageStep(5);
    ringSelector_->setToolTip(tr("Переключение строк"));
    ringSelector_->setAccessibleName(ringSelector_->toolTip());
    // Scroll bars stay out of the tab order by default; this one is the only
    // way to another ring. Its arrows, PageUp/PageDown, Home and End step
    // through the rings.
    ringSelector_->setFocusPolicy(Qt::StrongFocus);
    // refresh() sets the value under a QSignalBlocker, so only a move by the user reaches
    // ringSelected.
    connect(ringSelector_, &QScrollBar::valueChanged, this, &RingStylePanel::ringSelected);

    auto* column = new QVBoxLayout;
    column->setSpacing(4);
    column->addWidget(buildRingGroup());
    column->addWidget(buildSharedSettings());
    column->addStretch();

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(3, 4, 3, 4);
    row->setSpacing(3);
    row->addWidget(ringSelector_);
    row->addLayout(column, 1);

    // Forced, so every field takes the document's text. This needs every widget built first,
    // because refresh() uses placement_, star_, spacing_, checks_[8] and [9] and the picture
    // widgets without checks.
    refresh(true);
}

// Captions stand beside their fields: the ring fields and the underline
// group then fit side by side above the shared settings.
BoundEdit* RingStylePanel::addField(QGridLayout* grid, int row, QWidget* owner,
                                    int labeledEditNumber, int upDown)
{
    // The caption comes from the labeled edit's control text, and the BoundEdit reads and writes
    // that text together with its up-down.
    const ControlText id = labeledEdit(labeledEditNumber);
    auto* label = new QLabel(controlCaption(id), owner);
    auto* editor = new BoundEdit(doc_, id, upDown, owner);
    editor->setObjectName(QStringLiteral("LabeledEdit%1").arg(labeledEditNumber));
    editor->setCaption(label->text());
    editor->setMaximumWidth(kFieldWidth);
    label->setBuddy(editor->lineEdit());
    grid->addWidget(label, row, 0);
    grid->addWidget(editor, row, 1);
    // refresh() runs without force here, so other fields still being typed into keep their
    // half-typed text.
    connect(editor, &BoundEdit::changed, this, [this] {
        refresh();
        emit changed();
    });
    // Indexed by labeled edit number: numbers 1 to 7 are stored here, element 0 stays null and
    // refresh() and ringSelected skip it; number 8 is the star sample and is not stored.
    fields_[std::size_t(labeledEditNumber)] = editor;
    return editor;
}

QCheckBox* RingStylePanel::addCheckBox(QWidget* owner, int n, const QString& caption)
{
    auto* box = new QCheckBox(caption, owner);
    box->setObjectName(QStringLiteral("CheckBox%1").arg(n));
    // The box writes through setCheckBox and then refresh() mirrors the stored values back. Box 14
    // also announces angleQuotesToggled before changed().
    connect(box, &QCheckBox::toggled, this, [this, n](bool checked) {
        setCheckBox(doc_, n, checked);
        refresh();
        if (n == 14)
            emit angleQuotesToggled(checked);
        emit changed();
    });
    // Indexed by check box number; the numbers used (3, 4, 5, 6, 8, 9, 10, 11, 14) all fit in the
    // 15 slots, and refresh() skips the empty ones.
    checks_[std::size_t(n)] = box;
    return box;
}

QGroupBox* RingStylePanel::buildRingGroup()
{
    ringGroup_ = new QGroupBox(this);
    ringGroup_->setObjectName(QStringLiteral("GroupBox3"));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    // Each labeled edit pairs with an up-down: 1 with 11, 2 with 12, 3 with 13, 4 with 18 and 6
    // with 19. Edits 5 and 7 sit in the underline group.
    addField(grid, 0, ringGroup_, 1, 11);
    addField(grid, 1, ringGroup_, 2, 12);
    addField(grid, 2, ringGroup_, 3, 13);
    addField(grid, 3, ringGroup_, 4, 18);
    addField(grid, 4, ringGroup_, 6, 19);

    placement_ = new QComboBox(ringGroup_);
    placement_->setObjectName(QStringLiteral("ComboBox1"));
    // Each row shows the translated text but carries the untranslated Russian as its data.
    // refresh() finds rows by that data and placementChosen stores it.
    for (const char* rowText : kPlacementRows)
        placement_->addItem(QCoreApplication::translate("kalmor::RingStylePanel", rowText),
                            QString::fromUtf8(rowText));
    placement_->setAccessibleName(controlCaption(ControlText::ComboBox1));
    auto* placementLabel = new QLabel(placement_->accessibleName(), ringGroup_);
    placementLabel->setBuddy(placement_);
    grid->addWidget(placementLabel, 5, 0);
    grid->addWidget(placement_, 5, 1);
    connect(placement_, &QComboBox::currentIndexChanged, this, &RingStylePanel::placementChosen);

    // The sample reads and writes the shown ring's star kind itself; its changed() only makes the
    // panel refresh and pass the change on.
    star_ = new RingStarSample(doc_, ringGroup_);
    star_->setObjectName(QStringLiteral("LabeledEdit8"));
    star_->setMaximumWidth(kFieldWidth);
    auto* starLabel = new QLabel(controlCaption(labeledEdit(8)), ringGroup_);
    starLabel->setBuddy(star_->lineEdit());
    grid->addWidget(starLabel, 6, 0);
    grid->addWidget(star_, 6, 1);
    connect(star_, &RingStarSample::changed, this, [this] {
        refresh();
        emit changed();
    });

    grid->addWidget(addCheckBox(ringGroup_, 5, tr("&Инверсия")), 7, 0, 1, 2);
    grid->setRowStretch(8, 1);

    auto* row = new QHBoxLayout(ringGroup_);
    row->setContentsMargins(6, 4, 6, 6);
    row->setSpacing(6);
    row->addLayout(grid);
    // The underline group takes the width the ring fields leave.
    row->addWidget(buildUnderlineGroup(ringGroup_), 1);
    return ringGroup_;
}

QGroupBox* RingStylePanel::buildUnderlineGroup(QWidget* owner)
{
    auto* group = new QGroupBox(tr(" Линия подчёркивания "), owner);
    auto* grid = new QGridLayout(group);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->setHorizontalSpacing(4);
    grid->setVerticalSpacing(2);
    addField(grid, 0, group, 5, 15);

    colour_ = new QPushButton(tr("&Выбрать"), group);
    colour_->setObjectName(QStringLiteral("Panel4"));
    colour_->setAutoFillBackground(true);
    colour_->setFlat(true);
    colour_->setToolTip(tr("Цвет линии подчёркивания"));
    colour_->setAccessibleName(tr("Цвет линии подчёркивания: Выбрать"));
    colour_->setMaximumWidth(kFieldWidth);
    auto* colourLabel = new QLabel(tr("Цвет"), group);
    colourLabel->setBuddy(colour_);
    grid->addWidget(colourLabel, 1, 0);
    grid->addWidget(colour_, 1, 1);
    connect(colour_, &QPushButton::clicked, this, &RingStylePanel::chooseColour);

    grid->addWidget(addCheckBox(group, 6, tr("Из рису&нков")), 2, 0, 1, 2);
    addField(grid, 3, group, 7, 17);
    // addField put field 7's caption in column 0 of row 3; it is taken back from the grid so that
    // refresh() can hide it together with field 7.
    countLabel_ = grid->itemAtPosition(3, 0)->widget();

    picture_ = new QLabel(group);
    picture_->setObjectName(QStringLiteral("Image1"));
    picture_->setFixedSize(kPictureBox, kPictureBox);
    picture_->setFrameShape(QFrame::Box);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setAccessibleName(tr("Рисунок линии подчёркивания"));
    open_ = new QPushButton(tr("&Открыть"), group);
    open_->setObjectName(QStringLiteral("SpeedButton14"));
    open_->setToolTip(tr("Открыть рисунок линии подчёркивания"));
    open_->setAccessibleName(tr("Открыть"));
    connect(open_, &QPushButton::clicked, this, &RingStylePanel::choosePicture);
    auto* pictureLabel = new QLabel(tr("Вид линии"), group);
    pictureLabel->setBuddy(picture_);
    // Kept for refresh(), which shows it only while the underline is made of pictures.
    pictureLabel_ = pictureLabel;
    // The caption and the button stand on each other beside the picture,
    // which keeps the group narrow and no taller than the picture.
    auto* pictureCaption = new QVBoxLayout;
    pictureCaption->setSpacing(2);
    pictureCaption->addWidget(pictureLabel);
    pictureCaption->addWidget(open_, 0, Qt::AlignLeft);
    grid->addLayout(pictureCaption, 4, 0);
    grid->addWidget(picture_, 4, 1, Qt::AlignLeft | Qt::AlignVCenter);

    // Boxes 8 and 9 appear only when check box 6 is set and the outline shows the polygonal
    // checks.
    grid->addWidget(addCheckBox(group, 8, tr("На &каждую сторону")), 5, 0, 1, 2);
    grid->addWidget(addCheckBox(group, 9, tr("Равно&мерность")), 6, 0, 1, 2);
    grid->setRowStretch(7, 1);
    // A wider group keeps each field beside its caption.
    grid->setColumnStretch(2, 1);
    return group;
}

// The settings every ring shares.
QWidget* RingStylePanel::buildSharedSettings()
{
    auto* panel = new QWidget(this);
    auto* grid = new QGridLayout(panel);
    grid->setContentsMargins(2, 0, 2, 0);
    grid->setHorizontalSpacing(8);
    grid->setVerticalSpacing(2);
    grid->addWidget(addCheckBox(panel, 3, tr("Минимальный о&тступ")), 0, 0);
    grid->addWidget(addCheckBox(panel, 4, tr("&Автораспределение")), 0, 1);
    grid->addWidget(addCheckBox(panel, 10, tr("Ра&збиение по сторонам")), 1, 0);
    grid->addWidget(addCheckBox(panel, 14, tr("&Угловые кавычки")), 1, 1);

    spacingLabel_ = new QLabel(controlCaption(edit(10)), panel);
    spacingLabel_->setObjectName(QStringLiteral("Label15"));
    // The spacing field is not in fields_, so a ring switch does not force it; it is shared by all
    // rings and keeps its typed text across rings.
    spacing_ = new BoundEdit(doc_, edit(10), 10, panel);
    spacing_->setObjectName(QStringLiteral("Edit10"));
    spacing_->setCaption(spacingLabel_->text());
    spacing_->setMaximumWidth(kFieldWidth);
    spacingLabel_->setBuddy(spacing_->lineEdit());
    connect(spacing_, &BoundEdit::changed, this, [this] {
        refresh();
        emit changed();
    });
    auto* spacingRow = new QHBoxLayout;
    spacingRow->setSpacing(4);
    spacingRow->addWidget(spacingLabel_);
    spacingRow->addWidget(spacing_);
    spacingRow->addStretch();
    grid->addLayout(spacingRow, 2, 0, 1, 2);
    grid->setColumnStretch(2, 1);

    // Kept for the design files that store it; corner stars are not drawn,
    // so the box is never offered.
    QCheckBox* cornerStars = addCheckBox(panel, 11, tr("Звёзды в углах не работают"));
    // It stays in checks_, so refresh() still mirrors the stored value into it while it is hidden.
    cornerStars->hide();
    return panel;
}

void RingStylePanel::refresh(bool force)
{
    const PanelControls& c = doc_.controls;
    {
        const QSignalBlocker blocker(ringSelector_);
        // Blocked so that showing the stored position does not run ringSelected and select the
        // ring again.
        ringSelector_->setValue(ringOfPosition(c.upDowns[21]));
    }
    ringGroup_->setTitle(tr("Строка %1").arg(doc_.design.currentLine));

    for (BoundEdit* editor : fields_) {
        if (editor)
            editor->refresh(force);
    }
    spacing_->refresh(force);
    star_->refresh();
    {
        const QSignalBlocker blocker(placement_);
        // A stored text that matches no row makes findData give -1, and the list then shows no
        // row.
        placement_->setCurrentIndex(placement_->findData(c.text(ControlText::ComboBox1)));
    }
    // Each box is blocked while it is set, so mirroring the document does not run setCheckBox
    // again.
    for (std::size_t n = 0; n < checks_.size(); ++n) {
        if (QCheckBox* box = checks_[n]) {
            const QSignalBlocker blocker(box);
            box->setChecked(c.checkBoxes[n]);
        }
    }

    // Check box 6 (underline from pictures) decides whether the count field, the picture, its
    // caption and the open button are shown.
    const bool ofPictures = c.checkBoxes[6];
    for (QWidget* w : {countLabel_, static_cast<QWidget*>(fields_[7]), pictureLabel_,
                       static_cast<QWidget*>(picture_), static_cast<QWidget*>(open_)})
        w->setVisible(ofPictures);
    // The side options mean nothing on a round outline.
    const bool sideChecks = ofPictures && shapeEditorLayout(doc_.design).polygonalChecksShown;
    checks_[8]->setVisible(sideChecks);
    checks_[9]->setVisible(sideChecks);
    // Automatic distribution works the spacing out itself.
    spacingLabel_->setVisible(!c.checkBoxes[4]);
    spacing_->setVisible(!c.checkBoxes[4]);

    refreshColourButton();
    // The preview of the shown ring's underline picture, fitted inside the box's 1-pixel frame.
    picture_->setPixmap(picturePreview(doc_.design.pictures.underlinePicture(shownRingNumber(doc_)),
                                       picture_->size() - QSize(2, 2)));
}

void RingStylePanel::refreshColourButton()
{
    // The button takes panel colour 4 and caption colour 4 as the controls store them.
    showPanelColour(colour_, doc_.controls.panelColours[4], doc_.controls.panelCaptionColours[4]);
}

void RingStylePanel::ringSelected(int ring)
{
    QString error;
    // The bar's ring number goes back to the stored position, e.g. ring 2 becomes position 49.
    const bool shown = selectRing(doc_, positionOfRing(ring), &error);
    // Every ring field now belongs to another ring: a half-typed text of the
    // ring left behind has nothing more to say.
    for (BoundEdit* editor : fields_) {
        if (editor)
            editor->refresh(true);
    }
    // This refresh also puts the bar back to the stored ring when selectRing refused, and the
    // error is shown after it, over the panel's real state.
    refresh();
    if (!shown)
        showInputError(this, error);
    // Emitted even after a refusal, since the fields were forced to the document's text.
    emit changed();
}

void RingStylePanel::placementChosen(int row)
{
    // The list sends -1 when it has no current row; there is nothing to store then.
    if (row < 0)
        return;
    QString error;
    // The row's data, the untranslated text, is stored rather than the shown caption.
    const bool taken = setControlText(doc_, ControlText::ComboBox1, placement_->itemData(row).toString(), &error);
    // Refreshed even on refusal, so the list goes back to the stored placement.
    refresh();
    if (!taken)
        showInputError(this, error);
    emit changed();
}

void RingStylePanel::chooseColour()
{
    // The dialog starts from the shown ring's underline colour; a cancelled dialog gives no value
    // and nothing changes.
    const Colour current = doc_.design.lineStyles[std::size_t(shownRingNumber(doc_))].underlineColor;
    const std::optional<Colour> chosen =
        askColour(this, current, tr("Цвет линии подчёркивания"));
    if (!chosen)
        return;
    setUnderlineColour(doc_, *chosen);
    refresh();
    emit changed();
}

void RingStylePanel::choosePicture()
{
    const QString path = askBitmapFile(this, tr("Рисунок линии подчёркивания"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    openUnderlinePicture(path);
}

bool RingStylePanel::openUnderlinePicture(const QString& path)
{
    QString error;
    // The file is read into a mask with the default threshold; when it does not read, the document
    // is untouched and changed() is not emitted.
    std::optional<Bitmap> mask = loadPictureMask(path, kDefaultMaskThreshold, &error);
    if (!mask) {
        showInputError(this, error);
        return false;
    }
    setUnderlinePicture(doc_, std::move(*mask));
    refresh();
    emit changed();
    return true;
}

} // namespace kalmor
