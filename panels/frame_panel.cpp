/*
 * Builds the frame settings group, which switches between two pages on stored check box 1. One
 * page has the line widths and spacing, with a drawn sample of the frame. The other has the
 * picture frame's width, picture count, picture and per-side option. Every widget reads and writes
 * the document's stored controls or design. Each change ends with a refresh, where a drawn view
 * depends on it, and a changed signal. refresh(true) reloads the texts after a design read.
 */
#include "panels/frame_panel.h"

#include "files/picture_mask_file.h"
#include "model/control_rules.h"
#include "model/shape_editing.h"
#include "panels/bound_edit.h"
#include "panels/messages.h"
#include "panels/panel_widgets.h"
#include "panels/picture_view.h"
#include "render/frame_sample.h"
#include "render/picture_mask.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace kalmor {

namespace {

constexpr int kFieldWidth = 90;
// The page numbers are the order of the addWidget calls below, so the two must stay in step.
constexpr int kLinesPage = 0;     // Panel2
constexpr int kPicturesPage = 1;  // Panel1

} // namespace

FramePanel::FramePanel(DesignDocument& doc, QWidget* parent)
    : QGroupBox(tr("Параметры рамки"), parent)
    , doc_(doc)
    , ofPictures_(new QCheckBox(tr("Рамка &из рисунков"), this))
    , uniform_(new QCheckBox(tr("Равно&мерность"), this))
    , perSide_(nullptr)
    , colour_(new QPushButton(tr("&Выбрать"), this))
    , panels_(new QStackedWidget(this))
    , sample_(nullptr)
    , picture_(nullptr)
{
    ofPictures_->setObjectName(QStringLiteral("CheckBox1"));
    uniform_->setObjectName(QStringLiteral("CheckBox2"));
    colour_->setObjectName(QStringLiteral("Panel3"));
    colour_->setAutoFillBackground(true);
    colour_->setFlat(true);
    colour_->setToolTip(tr("Цвет рамки"));
    colour_->setAccessibleName(tr("Цвет рамки: Выбрать"));

    auto* colourRow = new QHBoxLayout;
    auto* colourLabel = new QLabel(tr("Цвет"), this);
    colourLabel->setBuddy(colour_);
    colourRow->addWidget(colourLabel);
    colourRow->addWidget(colour_);
    colourRow->addStretch();

    // The lines page has to be added first, to match kLinesPage 0.
    panels_->addWidget(buildLinesPanel());
    panels_->addWidget(buildPicturesPanel());

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 6);
    column->setSpacing(3);
    column->addWidget(ofPictures_);
    column->addLayout(colourRow);
    column->addWidget(uniform_);
    column->addWidget(panels_);
    column->addStretch();
    // Tab follows the rows: the colour stands between the two check boxes.
    setTabOrder(ofPictures_, colour_);

    connect(ofPictures_, &QCheckBox::toggled, this, &FramePanel::framesOfPicturesToggled);
    connect(uniform_, &QCheckBox::toggled, this, [this](bool checked) {
        setCheckBox(doc_, 2, checked);
        emit changed();
    });
    // By this point perSide_ has been made by buildPicturesPanel, so the connection has a sender.
    connect(perSide_, &QCheckBox::toggled, this, [this](bool checked) {
        setCheckBox(doc_, 7, checked);
        emit changed();
    });
    connect(colour_, &QPushButton::clicked, this, &FramePanel::chooseColour);

    refresh(true);
}

// Captions sit above their fields, which keeps the panel narrow enough to
// stand beside the shape editor.
BoundEdit* FramePanel::addField(QVBoxLayout* column, int editNumber, const QString& caption)
{
    // The field and label belong to the page widget the column lays out, not to the group.
    QWidget* owner = column->parentWidget();
    auto* label = new QLabel(caption, owner);
    auto* editor = new BoundEdit(doc_, edit(editNumber), editNumber, owner);
    editor->setObjectName(QStringLiteral("Edit%1").arg(editNumber));
    editor->setCaption(caption);
    editor->setMaximumWidth(kFieldWidth);
    label->setBuddy(editor->lineEdit());
    column->addWidget(label);
    column->addWidget(editor);
    column->addSpacing(2);
    // Fields are stored by edit number, so slots without a field stay null and the loops over
    // edits_ skip them.
    edits_[std::size_t(editNumber)] = editor;
    return editor;
}

QWidget* FramePanel::buildLinesPanel()
{
    auto* panel = new QWidget(panels_);
    panel->setObjectName(QStringLiteral("Panel2"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    addField(column, 1, tr("Толщина линии 1"));
    addField(column, 2, tr("Толщина линии 2"));
    addField(column, 3, tr("Интервал"));
    // The line fields go through lineWidthEdited, which redraws the sample before telling the
    // preview.
    for (int n = 1; n <= 3; ++n)
        connect(edits_[std::size_t(n)], &BoundEdit::changed, this, &FramePanel::lineWidthEdited);

    auto* sampleLabel = new QLabel(tr("Вид рамки"), panel);
    sample_ = new QLabel(panel);
    sample_->setObjectName(QStringLiteral("Image2"));
    // The extra 2 pixels leave room for the box frame around a sample of kFrameSampleWidth by
    // kFrameSampleHeight.
    sample_->setFixedSize(kFrameSampleWidth + 2, kFrameSampleHeight + 2);
    sample_->setFrameShape(QFrame::Box);
    sample_->setAccessibleName(tr("Вид рамки"));
    sampleLabel->setBuddy(sample_);
    column->addWidget(sampleLabel);
    column->addWidget(sample_);
    column->addStretch();
    return panel;
}

QWidget* FramePanel::buildPicturesPanel()
{
    auto* panel = new QWidget(panels_);
    panel->setObjectName(QStringLiteral("Panel1"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(1);
    addField(column, 4, tr("Толщина"));
    addField(column, 5, tr("Кол-во рисунков"));
    // The picture fields change no view of their own here, so they forward changed directly.
    for (int n = 4; n <= 5; ++n)
        connect(edits_[std::size_t(n)], &BoundEdit::changed, this, &FramePanel::changed);

    auto* pictureLabel = new QLabel(tr("Вид рамки"), panel);
    picture_ = new QLabel(panel);
    picture_->setObjectName(QStringLiteral("Imageramka"));
    picture_->setFixedSize(40, 40);
    picture_->setFrameShape(QFrame::Box);
    picture_->setAlignment(Qt::AlignCenter);
    picture_->setAccessibleName(tr("Рисунок рамки"));
    auto* open = new QPushButton(tr("&Открыть"), panel);
    open->setObjectName(QStringLiteral("SpeedButton2"));
    open->setToolTip(tr("Открыть рисунок рамки"));
    open->setAccessibleName(tr("Открыть"));
    connect(open, &QPushButton::clicked, this, &FramePanel::choosePicture);
    auto* pictureRow = new QHBoxLayout;
    pictureRow->addWidget(picture_);
    pictureRow->addWidget(open);
    pictureRow->addStretch();
    pictureLabel->setBuddy(picture_);
    column->addWidget(pictureLabel);
    column->addLayout(pictureRow);
    column->addSpacing(2);

    perSide_ = new QCheckBox(tr("На &каждую сторону"), panel);
    perSide_->setObjectName(QStringLiteral("CheckBox7"));
    column->addWidget(perSide_);
    column->addStretch();
    return panel;
}

void FramePanel::refresh(bool force)
{
    const auto& checks = doc_.controls.checkBoxes;
    // Blocking each box stops setChecked from writing back into the document and raising changed
    // during a refresh.
    for (auto [box, n] : {std::pair {ofPictures_, 1}, {uniform_, 2}, {perSide_, 7}}) {
        const QSignalBlocker blocker(box);
        box->setChecked(checks[std::size_t(n)]);
    }
    // Check box 1 chooses the page, so the picture page shows when the frame is made of pictures.
    panels_->setCurrentIndex(checks[1] ? kPicturesPage : kLinesPage);
    // The polygon options mean nothing on a round outline.
    const bool polygonal = shapeEditorLayout(doc_.design).polygonalChecksShown;
    uniform_->setVisible(polygonal);
    perSide_->setVisible(polygonal);

    // force replaces a text being typed in any field, which is needed after a design read.
    for (BoundEdit* editor : edits_) {
        if (editor)
            editor->refresh(force);
    }

    // Slot 3 of the panel colour tables holds the frame colour and its caption colour.
    showPanelColour(colour_, doc_.controls.panelColours[3], doc_.controls.panelCaptionColours[3]);

    // The sample is redrawn into sampleBitmap_ from the design on every refresh, then copied into
    // the label.
    showramka(doc_.design, sampleBitmap_);
    sample_->setPixmap(QPixmap::fromImage(sampleBitmap_.image()));
    // The preview is fitted inside the 40 by 40 label less its 1-pixel frame on each side.
    picture_->setPixmap(picturePreview(doc_.design.framePicture, picture_->size() - QSize(2, 2)));
}

void FramePanel::framesOfPicturesToggled(bool checked)
{
    // The check is stored before refresh, because refresh picks the page from the stored value.
    setCheckBox(doc_, 1, checked);
    refresh();
    emit changed();
}

void FramePanel::chooseColour()
{
    const std::optional<Colour> chosen =
        askColour(this, doc_.design.frameColor, tr("Цвет рамки"));
    // A cancelled colour dialog changes nothing and raises no signal.
    if (!chosen)
        return;
    setFrameColour(doc_, *chosen);
    refresh();
    emit changed();
}

void FramePanel::choosePicture()
{
    const QString path = askBitmapFile(this, tr("Рисунок рамки"));
    // An empty path means the file dialog was cancelled.
    if (path.isEmpty())
        return;
    openFramePicture(path);
}

bool FramePanel::openFramePicture(const QString& path)
{
    QString error;
    // The file is turned into a mask at the default threshold; on failure the error text is
    // filled.
    std::optional<Bitmap> mask = loadPictureMask(path, kDefaultMaskThreshold, &error);
    if (!mask) {
        // A file that does not read leaves the current frame picture in place and returns false.
        showInputError(this, error);
        return false;
    }
    doc_.design.framePicture = std::move(*mask);
    refresh();
    emit changed();
    return true;
}

// The sample depends on the line widths, so a refresh redraws it before the preview is told.
void FramePanel::lineWidthEdited()
{
    refresh();
    emit changed();
}

} // namespace kalmor
