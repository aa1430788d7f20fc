/*
 * Builds the transform tab: buttons that rotate, negate and mirror the seal image, and three
 * sliders plus a colour dialog that set the ink. Each image command runs through changeImage. It
 * needs the workshop context to accept the image and save an undo step, then works on the seal
 * image in place and reports the change. Slider moves write track bars in the document and repaint
 * the swatch from doc_.design.inkColor, so the swatch shows whatever colour the model holds after
 * the write. refresh() pulls the angle and the slider positions back from the document.
 */
#include "panels/transform_panel.h"

#include "model/control_rules.h"
#include "model/design_document.h"
#include "model/number_text.h"
#include "panels/bound_edit.h"
#include "panels/panel_widgets.h"
#include "panels/workshop_context.h"
#include "workshop/ink_colour.h"
#include "workshop/transform_image.h"

#include <QCheckBox>
#include <QFrame>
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

// The up-down paired with edit 14, the rotation angle.
constexpr int kAngleUpDown = 39;
constexpr int kFieldWidth = 58;

// A text-only tool button whose hint serves as both tool tip and accessible description.
QToolButton* commandButton(const QString& name, const QString& caption, const QString& hint,
                           QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(caption);
    button->setToolTip(hint);
    button->setAccessibleDescription(hint);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    return button;
}

} // namespace

TransformPanel::TransformPanel(DesignDocument& doc, WorkshopContext& context, QWidget* parent)
    : QWidget(parent), doc_(doc), context_(context)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);

    // Rotation: the button, the angle with its arrows, the trail.
    auto* rotation = new QGridLayout;
    rotation->setHorizontalSpacing(6);
    auto* rotate = commandButton(QStringLiteral("SpeedButton30"), tr("Пов&ернуть"),
                                 tr("Повернуть печать на угол поворота"), this);
    connect(rotate, &QToolButton::clicked, this, &TransformPanel::rotate);
    auto* angleCaption = new QLabel(tr("Угол поворота"), this);
    angle_ = new BoundEdit(doc_, edit(14), kAngleUpDown, this);
    angle_->setObjectName(QStringLiteral("Edit14"));
    angle_->setCaption(angleCaption->text());
    angle_->lineEdit()->setFixedWidth(kFieldWidth);
    angleCaption->setBuddy(angle_->lineEdit());
    trail_ = new QCheckBox(tr("С раз&мытием"), this);
    trail_->setObjectName(QStringLiteral("CheckBox17"));
    trail_->setToolTip(tr("Поворот со следом, затухающим к исходному положению"));
    rotation->addWidget(angleCaption, 0, 0);
    rotation->addWidget(angle_, 0, 1, Qt::AlignLeft);
    rotation->addWidget(rotate, 1, 0);
    rotation->addWidget(trail_, 1, 1);
    column->addLayout(rotation);

    auto* others = new QHBoxLayout;
    auto* negative = commandButton(QStringLiteral("SpeedButton34"), tr("&Негатив"),
                                   tr("Обратить цвета печати"), this);
    connect(negative, &QToolButton::clicked, this, &TransformPanel::negate);
    auto* mirrorButton = commandButton(QStringLiteral("SpeedButton40"), tr("Зер&кало"),
                                       tr("Отразить печать слева направо"), this);
    connect(mirrorButton, &QToolButton::clicked, this, &TransformPanel::mirror);
    others->addWidget(negative);
    others->addWidget(mirrorButton);
    others->addStretch();
    column->addLayout(others);

    // The ink: a slider per channel beside the swatch and "Выбрать".
    auto* ink = new QGroupBox(tr("Цвет"), this);
    ink->setObjectName(QStringLiteral("InkGroup"));
    auto* inkGrid = new QGridLayout(ink);
    inkGrid->setContentsMargins(6, 4, 6, 4);
    inkGrid->setVerticalSpacing(2);
    const QString channels[] = {QStringLiteral("R:"), QStringLiteral("G:"), QStringLiteral("B:")};
    const QString sliderNames[] = {tr("Красный цвета печати"), tr("Зелёный цвета печати"),
                                    tr("Синий цвета печати")};
    for (int i = 0; i < 3; ++i) {
        // Red, green and blue use slider numbers kInkRedSlider, +1 and +2, which also name the
        // TrackBar objects.
        const int slider = kInkRedSlider + i;
        auto* caption = new QLabel(channels[i], ink);
        auto* bar = new QSlider(Qt::Horizontal, ink);
        bar->setObjectName(QStringLiteral("TrackBar%1").arg(slider));
        // One byte per channel; a page step moves 16 of the 256 levels.
        bar->setRange(0, 255);
        bar->setPageStep(16);
        bar->setAccessibleName(sliderNames[i]);
        bar->setToolTip(bar->accessibleName());
        caption->setBuddy(bar);
        connect(bar, &QSlider::valueChanged, this,
                [this, slider](int position) { inkSliderMoved(slider, position); });
        sliders_[std::size_t(i)] = bar;
        inkGrid->addWidget(caption, i, 0);
        inkGrid->addWidget(bar, i, 1);
    }
    swatch_ = new QFrame(ink);
    swatch_->setObjectName(QStringLiteral("Shape3"));
    swatch_->setFixedSize(36, 36);
    swatch_->setAccessibleName(tr("Цвет печати"));
    auto* choose = commandButton(QStringLiteral("SpeedButton33"), tr("&Выбрать"),
                                 tr("Выбрать цвет печати"), ink);
    connect(choose, &QToolButton::clicked, this, &TransformPanel::chooseInk);
    // The swatch spans rows 0 and 1; the choose button sits under it in row 2.
    inkGrid->addWidget(swatch_, 0, 2, 2, 1, Qt::AlignCenter);
    inkGrid->addWidget(choose, 2, 2);
    column->addWidget(ink);
    column->addStretch();
    // Tab reads the rotation rows as they stand: the angle, then its button.
    setTabOrder(angle_->lineEdit(), rotate);

    refresh(true);
}

void TransformPanel::refresh(bool force)
{
    angle_->refresh(force);
    for (int i = 0; i < 3; ++i) {
        // Blocked so that restoring a position does not run inkSliderMoved, which would write back
        // and emit.
        const QSignalBlocker quiet(sliders_[std::size_t(i)]);
        sliders_[std::size_t(i)]->setValue(doc_.controls.trackBars[std::size_t(kInkRedSlider + i)]);
    }
    showSwatch();
}

template <class Work>
void TransformPanel::changeImage(Work&& work)
{
    // Short-circuit: with no image accepted no undo step is saved, and without an undo step the
    // work does not run.
    if (!context_.checkImage() || !context_.saveUndo())
        return;
    work(context_.sealImage());
    context_.imageChanged();
}

void TransformPanel::rotate()
{
    // The edit's text has no rule that moves the up-down, so the angle is the
    // typed number kept within the up-down's range, or the up-down's position
    // while the text is no number.
    const auto typed = parseInteger(doc_.controls.text(edit(14)));
    // Example: the text "-30" gives -30; a text that is no number, with the up-down at 15, gives
    // 15. Either is then clamped to ±kMaxRotationDegrees.
    const int degrees = std::clamp(typed ? int(*typed) : int(doc_.controls.upDowns[kAngleUpDown]),
                                   -kMaxRotationDegrees, kMaxRotationDegrees);
    // A zero angle returns before any undo step is saved.
    if (degrees == 0)
        return;
    // The clamped angle is written back to both the up-down and the text, and the forced refresh
    // shows the number actually used.
    setUpDown(doc_, kAngleUpDown, degrees);
    setControlText(doc_, edit(14), integerText(degrees), nullptr);
    angle_->refresh(true);
    const bool withTrail = trail_->isChecked();
    changeImage([&](Bitmap& image) {
        rotateImage(image, degrees, withTrail, context_.random(), context_.progress());
    });
}

void TransformPanel::negate()
{
    changeImage([this](Bitmap& image) { negateImage(image, context_.progress()); });
}

void TransformPanel::mirror()
{
    changeImage([this](Bitmap& image) { mirrorImage(image, context_.progress()); });
}

void TransformPanel::inkSliderMoved(int slider, int position)
{
    // The order matters: the track bar is written first, so the swatch and the status text read
    // the new colour.
    setTrackBar(doc_, slider, position);
    showSwatch();
    context_.setStatusText(inkStatusText(doc_));
    emit inkChanged();
    emit changed();
}

void TransformPanel::chooseInk()
{
    const std::optional<Colour> chosen =
        askColour(this, doc_.design.inkColor, tr("Цвет печати"));
    if (!chosen)
        return;
    // Each slider's move runs its handler, red first, as if dragged in turn.
    sliders_[0]->setValue(redOf(*chosen));
    sliders_[1]->setValue(greenOf(*chosen));
    sliders_[2]->setValue(blueOf(*chosen));
}

void TransformPanel::showSwatch()
{
    const Colour ink = doc_.design.inkColor;
    // Two zero-padded hex digits per channel, e.g. red 10, green 200, blue 0 give #0ac800.
    swatch_->setStyleSheet(QStringLiteral("QFrame#Shape3 { background: #%1%2%3; border: 1px solid "
                                          "palette(dark); border-radius: 8px; }")
                               .arg(redOf(ink), 2, 16, QLatin1Char('0'))
                               .arg(greenOf(ink), 2, 16, QLatin1Char('0'))
                               .arg(blueOf(ink), 2, 16, QLatin1Char('0')));
    swatch_->setToolTip(tr("Цвет печати: %1").arg(inkStatusText(doc_)));
}

} // namespace kalmor
