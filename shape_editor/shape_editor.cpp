/*
 * Builds the outline group's widgets and mediates between them and doc_. Each user action (a kind
 * button, a pointer signal from the canvas, a spin box, a bound edit) calls one model function on
 * the document. Most of them then call refresh(), which rereads the whole design into the widgets
 * and redraws the canvas through redrawCanvas; the form size handler redraws the canvas only.
 * changed(previewDue) then tells the owner whether the preview should follow. refresh() blocks the
 * spin boxes' signals while writing values back, so a refresh never runs a handler again. The
 * editor's own state is sizeEditsEnabled_: cleared when a kind is chosen, set again when a release
 * places the shape or a forced refresh runs.
 */
#include "shape_editor/shape_editor.h"

#include "model/control_rules.h"
#include "model/shape_editing.h"
#include "panels/bound_edit.h"
#include "panels/messages.h"
#include "render/shape_editor_canvas.h"
#include "shape_editor/shape_canvas.h"
#include "shape_editor/shape_kind_icons.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace kalmor {

namespace {

// Ties a shape kind to the number in its button's object name and to a tooltip marked for
// translation but not yet translated.
struct KindButton {
    ShapeKind kind;
    int number;  // SpeedButton4 .. SpeedButton8
    const char* hint;
};

// The fields are capped at this width so the column beside the canvas stays narrow.
constexpr int kFieldWidth = 100;

// The order of this table is the order of the buttons, left to right, and their tab order.
const KindButton kKindButtons[] = {
    {ShapeKind::Polyline, 4, QT_TRANSLATE_NOOP("kalmor::ShapeEditor", "Ломаная линия")},
    {ShapeKind::RegularPolygon, 5, QT_TRANSLATE_NOOP("kalmor::ShapeEditor", "Правильный многоугольник")},
    {ShapeKind::Ellipse, 6, QT_TRANSLATE_NOOP("kalmor::ShapeEditor", "Эллипс")},
    {ShapeKind::Circle, 7, QT_TRANSLATE_NOOP("kalmor::ShapeEditor", "Окружность")},
    {ShapeKind::Rectangle, 8, QT_TRANSLATE_NOOP("kalmor::ShapeEditor", "Прямоугольник")},
};

} // namespace

ShapeEditor::ShapeEditor(DesignDocument& doc, QWidget* parent)
    : QGroupBox(tr("Макет формы"), parent)
    , doc_(doc)
    , canvas_(new ShapeCanvas(this))
    , formSize_(new QSpinBox(this))
    , cornerSpin_(new QSpinBox(this))
    , cornerLabel_(new QLabel(this))
{
    auto* kinds = new QHBoxLayout;
    kinds->setSpacing(1);
    auto* group = new QButtonGroup(this);
    for (const KindButton& k : kKindButtons) {
        auto* button = new QToolButton(this);
        button->setObjectName(QStringLiteral("SpeedButton%1").arg(k.number));
        button->setIcon(shapeKindIcon(k.kind));
        button->setIconSize(QSize(20, 20));
        button->setCheckable(true);
        button->setAutoRaise(true);
        // The context must match the one in the QT_TRANSLATE_NOOP marks, or the translation is not
        // found.
        button->setToolTip(QCoreApplication::translate("kalmor::ShapeEditor", k.hint));
        // The buttons show only an icon, so the tooltip also gives them a name for screen readers.
        button->setAccessibleName(button->toolTip());
        group->addButton(button);
        kinds->addWidget(button);
        // The array is indexed by the kind's value, so refresh can find the button of d.shapeKind
        // directly.
        kindButtons_[std::size_t(k.kind)] = button;
        // Uses clicked, not toggled, so clicking the kind already checked still runs chooseKind.
        connect(button, &QToolButton::clicked, this, [this, kind = k.kind] { chooseKind(kind); });
    }
    kinds->addStretch();

    // Captions sit above their fields so that the canvas and the fields fit
    // beside the frame panel.
    auto* fields = new QVBoxLayout;
    fields->setSpacing(1);
    // Caps the field's width, makes it the label's buddy for the mnemonic, and stacks the label
    // above the field with a 3-pixel gap.
    auto addField = [&](QLabel* label, QWidget* field) {
        field->setMaximumWidth(kFieldWidth);
        label->setBuddy(field);
        fields->addWidget(label);
        fields->addWidget(field);
        fields->addSpacing(3);
    };
    auto* formSizeLabel = new QLabel(tr("Размер формы в мм"), this);
    formSize_->setObjectName(QStringLiteral("SpinEdit1"));
    // The form size runs from 1 to 200 mm.
    formSize_->setRange(1, 200);
    formSize_->setAccessibleName(formSizeLabel->text());
    addField(formSizeLabel, formSize_);

    for (int k = 0; k < 4; ++k) {
        auto* label = new QLabel(this);
        label->setObjectName(QStringLiteral("Label%1").arg(10 + k));
        auto* editor = new BoundEdit(doc_, edit(6 + k), 6 + k, this);
        editor->setObjectName(QStringLiteral("Edit%1").arg(6 + k));
        addField(label, editor);
        // Replaces the buddy set by addField with the inner line edit, so a mnemonic puts the
        // focus in the text itself.
        label->setBuddy(editor->lineEdit());
        outlineLabels_[std::size_t(k)] = label;
        outlineEdits_[std::size_t(k)] = editor;
        connect(editor, &BoundEdit::changed, this, &ShapeEditor::outlineEdited);
    }
    // Placeholder captions; refresh overwrites all four from the layout.
    outlineLabels_[2]->setText(QStringLiteral("X2"));
    outlineLabels_[3]->setText(QStringLiteral("Y2"));

    cornerLabel_->setObjectName(QStringLiteral("label3"));
    cornerSpin_->setObjectName(QStringLiteral("spinedit2"));
    addField(cornerLabel_, cornerSpin_);
    fields->addStretch();

    // In a larger window the fields stay beside the canvas; the room is left
    // to the right.
    auto* body = new QHBoxLayout;
    body->addWidget(canvas_, 0, Qt::AlignLeft | Qt::AlignTop);
    body->addLayout(fields);
    // The stretch takes any extra width, keeping the fields next to the canvas.
    body->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(6, 4, 6, 6);
    column->setSpacing(4);
    column->addLayout(kinds);
    column->addLayout(body);
    column->addStretch();

    // The keyboard goes the way the eye reads the group: kinds, canvas, fields.
    QWidget* previous = nullptr;
    // Links each widget after the one before it; the first call only records its widget.
    auto chain = [&previous](QWidget* next) {
        if (previous)
            setTabOrder(previous, next);
        previous = next;
    };
    for (const KindButton& k : kKindButtons)
        chain(kindButtons_[std::size_t(k.kind)]);
    chain(canvas_);
    chain(formSize_);
    for (BoundEdit* editor : outlineEdits_)
        chain(editor->lineEdit());
    chain(cornerSpin_);

    connect(canvas_, &ShapeCanvas::pointerMoved, this, &ShapeEditor::onPointerMoved);
    connect(canvas_, &ShapeCanvas::pointerReleased, this, &ShapeEditor::onPointerReleased);
    connect(formSize_, &QSpinBox::valueChanged, this, &ShapeEditor::formSizeChanged);
    connect(cornerSpin_, &QSpinBox::valueChanged, this, &ShapeEditor::cornerSpinChanged);

    // The forced refresh fills every widget from the document and enables the size edits.
    refresh(true);
}

void ShapeEditor::refresh(bool force)
{
    const SealDesign& d = doc_.design;
    if (force)
        sizeEditsEnabled_ = true;
    const ShapeEditorLayout layout = shapeEditorLayout(d);

    for (QToolButton* button : kindButtons_) {
        // ShapeKind::None indexes slot 0, which is null, so no button matches it.
        if (button)
            button->setChecked(button == kindButtons_[std::size_t(d.shapeKind)]);
    }
    {
        // Without the blocker, writing the value back would run formSizeChanged and emit
        // changed(true) on every refresh.
        const QSignalBlocker blocker(formSize_);
        // The box shows the stored control value controls.spinEdit1, not design.formSizeMm.
        formSize_->setValue(doc_.controls.spinEdit1);
    }

    const QString captions[4] = {layout.startLabel, layout.secondLabel, QStringLiteral("X2"),
                                 QStringLiteral("Y2")};
    const bool shown[4] = {true, layout.secondShown, layout.endsShown, layout.endsShown};
    const bool polyline = d.shapeKind == ShapeKind::Polyline;
    for (int k = 0; k < 4; ++k) {
        outlineLabels_[std::size_t(k)]->setText(captions[k]);
        outlineLabels_[std::size_t(k)]->setVisible(shown[k]);
        BoundEdit* editor = outlineEdits_[std::size_t(k)];
        editor->setCaption(captions[k]);
        editor->setVisible(shown[k]);
        // X2 and Y2 are always enabled; the first two edits are enabled for a polyline, or once
        // the shape is placed. After Circle is chosen and before it is placed, the first two are
        // disabled.
        editor->setEnabled(k >= 2 || polyline || sizeEditsEnabled_);
        editor->refresh(force);
    }

    cornerLabel_->setText(layout.spinLabel);
    cornerLabel_->setVisible(layout.spinShown);
    cornerSpin_->setVisible(layout.spinShown);
    cornerSpin_->setAccessibleName(layout.spinLabel);
    {
        const QSignalBlocker blocker(cornerSpin_);
        // The range is set before the value, so the value is not clamped to the previous kind's
        // range.
        cornerSpin_->setRange(layout.spinMinimum, layout.spinMaximum);
        cornerSpin_->setValue(doc_.controls.spinEdit2);
    }
    redrawCanvas();
}

void ShapeEditor::chooseKind(ShapeKind kind)
{
    QString error;
    // The refresh below runs whether or not the choice succeeded, so the widgets always show what
    // the document now holds.
    const bool ok = chooseShapeKind(doc_, kind, &error);
    // The size edits wait for the shape to be placed.
    sizeEditsEnabled_ = false;
    refresh();
    // No preview yet: the chosen shape exists only once it is placed on the canvas.
    emit changed(false);
    reportFailure(ok, error);
}

void ShapeEditor::onPointerMoved(int x, int y)
{
    // The status text follows every move, even when the design does not change.
    emit statusText(pointerStatusText(x, y, doc_.design.formSizeMm));
    if (kalmor::pointerMoved(doc_.design, x, y))
        redrawCanvas();
}

void ShapeEditor::onPointerReleased(PointerButton button, int x, int y)
{
    // Once the shape is placed, canvas clicks change nothing.
    if (doc_.design.shapePlaced)
        return;
    QString error;
    const bool ok = kalmor::pointerReleased(doc_, button, x, y, &error);
    // A polyline click that only adds a vertex leaves the shape unplaced, so the size edits stay
    // disabled.
    if (doc_.design.shapePlaced)
        sizeEditsEnabled_ = true;
    refresh();
    emit changed(true);
    reportFailure(ok, error);
}

void ShapeEditor::formSizeChanged(int value)
{
    // Only the canvas is redrawn; the other widgets need no refresh for a new size.
    setFormSizeSpin(doc_, value);
    redrawCanvas();
    emit changed(true);
}

void ShapeEditor::cornerSpinChanged(int value)
{
    QString error;
    const bool ok = setCornerSpin(doc_, value, &error);
    // Refreshes the whole group, so the spin box shows the value the document ends up holding.
    refresh();
    // A new corner count takes effect at the next placement or radius edit.
    emit changed(false);
    reportFailure(ok, error);
}

void ShapeEditor::outlineEdited()
{
    refresh();
    // A preview follows only if the shape is already placed.
    emit changed(doc_.design.shapePlaced);
}

void ShapeEditor::redrawCanvas()
{
    // Updates the design's pointer-related state before the bitmap is drawn from it.
    followEditorPointer(doc_.design);
    drawShapeCanvas(doc_.design, canvas_->picture());
    // Shows the crosshair cursor for as long as the shape awaits placement.
    canvas_->setPlacing(!doc_.design.shapePlaced);
    canvas_->setLineOpen(polylineBeingDrawn(doc_.design));
    // The canvas paints the new bitmap on its next paint event.
    canvas_->update();
}

void ShapeEditor::reportFailure(bool ok, const QString& error)
{
    if (!ok)
        showInputError(this, error);
}

} // namespace kalmor
