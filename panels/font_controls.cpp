/*
 * Builds one tab's font strip, either for the lines or for the centre. The strip's face, size,
 * bold, italic, charset and scale widgets are bound to the stored controls named by a
 * FontControlSet. User changes go through changeSelection into the attached RichTextEditor and
 * raise changed. followSelection copies the caret's format back into the stored controls and then
 * shows them. It raises doc_.design.fontUiUpdating for the duration, so the handlers it triggers
 * leave the text alone. setEditor must be called before any handler can reach an editor.
 */
#include "panels/font_controls.h"

#include "model/charsets.h"
#include "model/control_rules.h"
#include "model/number_text.h"
#include "panels/bound_edit.h"
#include "panels/face_box.h"
#include "panels/font_dialog.h"
#include "panels/messages.h"
#include "panels/rich_text_editor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

namespace kalmor {

FontControlSet linesFontControls()
{
    // Field order: face, size, size up-down 14, mm-per-point edit(11) with up-down 16, size in mm
    // edit(12), bold and italic 0 (the lines tab's own down flags), dialog button 1, charset box
    // 3.
    return {ControlText::FontName, ControlText::FontSize, 14, edit(11), 16, edit(12), 0, 0, 1, 3};
}

FontControlSet centreFontControls()
{
    // The centre set keeps its bold and italic down states at slots 11 and 12 of speedButtonsDown;
    // its dialog button is 13 and its charset box is 4.
    return {ControlText::FontNameCentre, ControlText::FontSizeCentre, 23, edit(15), 24, edit(16),
            11, 12, 13, 4};
}

namespace {

QToolButton* toggle(const QString& text, const QString& hint, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setCheckable(true);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    return button;
}

QLabel* captionFor(const QString& text, QWidget* field, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(field);
    field->setAccessibleName(text);
    return label;
}

} // namespace

FontControls::FontControls(DesignDocument& doc, const FontControlSet& set, QWidget* parent)
    : QWidget(parent)
    , doc_(doc)
    , set_(set)
    , face_(new FaceBox(this))
    , size_(new BoundEdit(doc, set.size, set.sizeUpDown, this))
    //: The bold button's one-letter caption
    , bold_(toggle(tr("&Ж"), tr("Жирный шрифт"), this))
    //: The italic button's one-letter caption
    , italic_(toggle(tr("&К"), tr("Курсив"), this))
    , dialog_(new QToolButton(this))
    , charset_(new QComboBox(this))
    , mmPerPoint_(new BoundEdit(doc, set.mmPerPoint, set.mmPerPointUpDown, this))
    , sizeInMm_(new QLineEdit(this))
{
    // Only the face text tells the two sets apart; everything else that differs comes from the
    // set's numbers.
    const bool lines = set.face == ControlText::FontName;
    face_->setObjectName(lines ? QStringLiteral("FontName") : QStringLiteral("fontnamec"));
    size_->setObjectName(lines ? QStringLiteral("FontSize") : QStringLiteral("Fontsizec"));
    bold_->setObjectName(lines ? QStringLiteral("BoldButton") : QStringLiteral("SpeedButton11"));
    italic_->setObjectName(lines ? QStringLiteral("ItalicButton") : QStringLiteral("SpeedButton12"));
    dialog_->setObjectName(QStringLiteral("SpeedButton%1").arg(set.dialogButton));
    charset_->setObjectName(QStringLiteral("ComboBox%1").arg(set.charsetBox));
    // The edit name counts from edit(1), so a ControlText one step past edit(1) gives Edit2.
    mmPerPoint_->setObjectName(QStringLiteral("Edit%1").arg(int(set.mmPerPoint) - int(edit(1)) + 1));
    sizeInMm_->setObjectName(QStringLiteral("Edit%1").arg(int(set.sizeInMm) - int(edit(1)) + 1));

    QFont boldFont = bold_->font();
    boldFont.setBold(true);
    bold_->setFont(boldFont);
    QFont italicFont = italic_->font();
    italicFont.setItalic(true);
    italic_->setFont(italicFont);
    dialog_->setText(QStringLiteral("…"));
    dialog_->setToolTip(tr("Расширенный выбор шрифта"));
    dialog_->setAccessibleName(dialog_->toolTip());

    face_->setToolTip(tr("Шрифт выделенного текста"));
    face_->setMinimumContentsLength(12);
    face_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The charset rows follow charsetNames, and charsetRowOf and charsetCodes index the same
    // order.
    for (const char* name : charsetNames)
        charset_->addItem(QString::fromLatin1(name));
    size_->setToolTip(tr("Размер шрифта выделенного текста, пт"));
    size_->setMaximumWidth(70);
    sizeInMm_->setReadOnly(true);
    sizeInMm_->setMaximumWidth(90);
    mmPerPoint_->setMaximumWidth(90);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setVerticalSpacing(1);
    grid->addWidget(captionFor(tr("Шрифт"), face_, this), 0, 0, 1, 2);
    grid->addWidget(face_, 1, 0, 1, 2);
    grid->addWidget(captionFor(tr("Размер"), size_->lineEdit(), this), 2, 0, 1, 2);
    auto* sizeRow = new QHBoxLayout;
    sizeRow->setSpacing(2);
    sizeRow->addWidget(size_);
    sizeRow->addWidget(bold_);
    sizeRow->addWidget(italic_);
    sizeRow->addWidget(dialog_);
    sizeRow->addStretch();
    grid->addLayout(sizeRow, 3, 0, 1, 2);
    grid->addWidget(captionFor(tr("Кодировка"), charset_, this), 4, 0, 1, 2);
    grid->addWidget(charset_, 5, 0, 1, 2);
    grid->addWidget(captionFor(tr("мм на пт"), mmPerPoint_->lineEdit(), this), 6, 0);
    grid->addWidget(captionFor(tr("Размер в мм"), sizeInMm_, this), 6, 1);
    grid->addWidget(mmPerPoint_, 7, 0);
    grid->addWidget(sizeInMm_, 7, 1);
    size_->setCaption(tr("Размер"));
    mmPerPoint_->setCaption(tr("мм на пт"));

    connect(face_, &QComboBox::activated, this, &FontControls::faceChosen);
    connect(size_, &BoundEdit::changed, this, &FontControls::sizeEdited);
    connect(bold_, &QToolButton::clicked, this, &FontControls::boldClicked);
    connect(italic_, &QToolButton::clicked, this, &FontControls::italicClicked);
    connect(dialog_, &QToolButton::clicked, this, &FontControls::dialogClicked);
    connect(charset_, &QComboBox::activated, this, &FontControls::charsetChosen);
    // The scale changes the size in millimetres, so the read-only field is refreshed before the
    // preview is told.
    connect(mmPerPoint_, &BoundEdit::changed, this, [this] {
        refresh();
        emit changed();
    });

    refresh(true);
}

void FontControls::setEditor(RichTextEditor* editor, bool follow)
{
    editor_ = editor;
    if (follow)
        followSelection();
}

void FontControls::followSelection()
{
    if (!editor_)
        return;
    // The format at the caret, or of the selection, is copied into the stored controls, which
    // refresh then shows.
    const CharFormat f = editor_->selectionFormat();
    // The handlers of the controls do nothing while they follow the caret.
    doc_.design.fontUiUpdating = true;
    // Errors from setControlText are collected but not reported: a format read from the text is
    // shown as it is.
    QString error;
    setControlText(doc_, set_.face, f.faceName, &error);
    setControlText(doc_, set_.size, integerText(f.sizePt), &error);
    // A zero bold slot means the set uses the lines tab's boldDown and italicDown flags instead of
    // the speedButtonsDown array.
    if (set_.boldButton == 0) {
        doc_.controls.boldDown = f.bold;
        doc_.controls.italicDown = f.italic;
    } else {
        doc_.controls.speedButtonsDown[std::size_t(set_.boldButton)] = f.bold;
        doc_.controls.speedButtonsDown[std::size_t(set_.italicButton)] = f.italic;
    }
    refresh();
    // The charset is shown from the format directly, because the stored controls have no charset
    // entry in this path.
    showCharset(f.charset);
    doc_.design.fontUiUpdating = false;
}

void FontControls::refresh(bool force)
{
    face_->showFace(doc_.controls.text(set_.face));
    size_->refresh(force);
    mmPerPoint_->refresh(force);
    sizeInMm_->setText(doc_.controls.text(set_.sizeInMm));
    // Moving the cursor to the start shows the beginning of a millimetre text wider than the
    // field.
    sizeInMm_->setCursorPosition(0);
    const bool lines = set_.boldButton == 0;
    bold_->setChecked(lines ? doc_.controls.boldDown
                            : doc_.controls.speedButtonsDown[std::size_t(set_.boldButton)]);
    italic_->setChecked(lines ? doc_.controls.italicDown
                              : doc_.controls.speedButtonsDown[std::size_t(set_.italicButton)]);
    // With no editor attached, the charset box keeps whatever row it had.
    if (editor_)
        showCharset(editor_->selectionFormat().charset);
}

void FontControls::showCharset(int charset)
{
    // The blocker keeps setting the row from raising any signal of the box.
    const QSignalBlocker blocker(charset_);
    charset_->setCurrentIndex(charsetRowOf(charset));
}

void FontControls::changeSelection(const std::function<void(CharFormat&)>& change)
{
    // The guard makes every handler a no-op while followSelection writes the controls, so showing
    // a caret's format never edits the text.
    if (!editor_ || doc_.design.fontUiUpdating)
        return;
    editor_->changeSelection(change);
    emit changed();
}

void FontControls::faceChosen(int row)
{
    const QString face = face_->faceAt(row);
    // The stored face text is updated even when no editor is attached or the controls are
    // following the caret.
    setControlText(doc_, set_.face, face, nullptr);
    changeSelection([&face](CharFormat& f) { f.faceName = face; });
}

void FontControls::sizeEdited()
{
    // The rule has taken the text, so it is a whole number.
    const auto size = parseInteger(doc_.controls.text(set_.size));
    // The millimetre text is refreshed first, even when the size then goes no further.
    sizeInMm_->setText(doc_.controls.text(set_.sizeInMm));
    // A size that does not parse stops here. For the lines set, an empty millimetre text also
    // stops it, so the selection keeps its size.
    if (!size || (set_.face == ControlText::FontName && doc_.controls.text(set_.sizeInMm).isEmpty()))
        return;
    changeSelection([size](CharFormat& f) {
        f.sizePt = *size;
        // A size typed as a whole number drops any half point the text had.
        f.halfPoint = false;
    });
}

void FontControls::boldClicked(bool down)
{
    (set_.boldButton == 0 ? doc_.controls.boldDown
                          : doc_.controls.speedButtonsDown[std::size_t(set_.boldButton)]) = down;
    changeSelection([down](CharFormat& f) { f.bold = down; });
}

void FontControls::italicClicked(bool down)
{
    (set_.italicButton == 0 ? doc_.controls.italicDown
                            : doc_.controls.speedButtonsDown[std::size_t(set_.italicButton)]) = down;
    changeSelection([down](CharFormat& f) { f.italic = down; });
}

void FontControls::dialogClicked()
{
    if (!editor_)
        return;
    const std::optional<CharFormat> chosen = FontDialog::choose(editor_->selectionFormat(), this);
    if (!chosen)
        return;
    // This calls the editor directly rather than changeSelection, so the dialog's format applies
    // even if fontUiUpdating were set. The whole format is replaced, colour and underline
    // included.
    editor_->changeSelection([&chosen](CharFormat& f) { f = *chosen; });
    emit changed();
    // Reloading from the caret shows the face, size and styles the dialog chose.
    followSelection();
}

void FontControls::charsetChosen(int row)
{
    // "Other" stands for codes the list does not name: choosing it changes nothing.
    if (row < 0 || row >= kOtherCharsetRow)
        return;
    // Rows below kOtherCharsetRow index charsetCodes in the same order as charsetNames.
    const auto code = std::uint8_t(charsetCodes[std::size_t(row)]);
    changeSelection([code](CharFormat& f) { f.charset = code; });
}

} // namespace kalmor
