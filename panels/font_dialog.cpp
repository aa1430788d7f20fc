/*
 * Builds a modal dialog showing one character format: face, size, four style boxes, charset and
 * colour. It starts from the format it is given and keeps a copy, so format() returns that copy
 * with only the shown fields taken from the widgets. choose runs the dialog and gives the edited
 * format or nothing when cancelled. The colour lives in colour_ apart from any widget, and its
 * button is repainted through showColour after each pick.
 */
#include "panels/font_dialog.h"

#include "model/charsets.h"
#include "panels/face_box.h"
#include "panels/panel_widgets.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace kalmor {

namespace {

QCheckBox* styleBox(const QString& caption, bool checked, QWidget* parent)
{
    auto* box = new QCheckBox(caption, parent);
    box->setChecked(checked);
    return box;
}

} // namespace

FontDialog::FontDialog(const CharFormat& format, QWidget* parent)
    : QDialog(parent)
    , initial_(format)
    , face_(new FaceBox(this))
    , size_(new QSpinBox(this))
    , bold_(styleBox(tr("&Жирный"), format.bold, this))
    , italic_(styleBox(tr("&Курсив"), format.italic, this))
    , underline_(styleBox(tr("&Подчёркнутый"), format.underline, this))
    , strikeOut_(styleBox(tr("&Зачёркнутый"), format.strikeOut, this))
    , charset_(new QComboBox(this))
    , colourButton_(new QPushButton(this))
    , colour_(format.colour)
{
    setWindowTitle(tr("Шрифт"));
    face_->setObjectName(QStringLiteral("fontFace"));
    face_->showFace(format.faceName);
    size_->setObjectName(QStringLiteral("fontSize"));
    // The spin box clamps to 1..300, so a stored size of 0 shows as 1, and format() then writes 1
    // because it differs from the initial size.
    size_->setRange(1, 300);
    size_->setValue(format.sizePt);
    for (const char* name : charsetNames)
        charset_->addItem(QString::fromLatin1(name));
    charset_->setObjectName(QStringLiteral("fontCharset"));
    charset_->setCurrentIndex(charsetRowOf(format.charset));
    colourButton_->setObjectName(QStringLiteral("fontColour"));
    colourButton_->setAccessibleName(tr("Цвет"));
    showColour();
    connect(colourButton_, &QPushButton::clicked, this, &FontDialog::chooseColour);

    auto* fields = new QFormLayout;
    fields->addRow(tr("&Шрифт"), face_);
    fields->addRow(tr("&Размер"), size_);
    fields->addRow(tr("Ко&дировка"), charset_);
    fields->addRow(tr("Цвет"), colourButton_);
    for (QWidget* w : {static_cast<QWidget*>(face_), static_cast<QWidget*>(size_),
                       static_cast<QWidget*>(charset_)}) {
        // The form layout made the labels; their text, with the mnemonic ampersand removed,
        // becomes each field's accessible name.
        if (auto* label = qobject_cast<QLabel*>(fields->labelForField(w)))
            w->setAccessibleName(QString(label->text()).remove(u'&'));
    }

    auto* styles = new QGridLayout;
    styles->addWidget(bold_, 0, 0);
    styles->addWidget(italic_, 0, 1);
    styles->addWidget(underline_, 1, 0);
    styles->addWidget(strikeOut_, 1, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(tr("&OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(tr("&Отмена"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* column = new QVBoxLayout(this);
    column->addLayout(fields);
    column->addLayout(styles);
    column->addWidget(buttons);
}

CharFormat FontDialog::format() const
{
    // Starting from the initial format keeps every field the dialog does not show.
    CharFormat f = initial_;
    // A face box with no current row keeps the text's face instead of clearing it.
    if (const QString face = face_->face(); !face.isEmpty())
        f.faceName = face;
    f.colour = colour_;
    // An untouched size keeps the half point: an initial 10 with halfPoint set, still showing 10,
    // returns 10 and half-point.
    if (size_->value() != initial_.sizePt) {
        f.sizePt = size_->value();
        f.halfPoint = false;
    }
    // "Other" keeps the charset the text had.
    const int row = charset_->currentIndex();
    // Rows at or past kOtherCharsetRow keep the charset the text had.
    if (row >= 0 && row < kOtherCharsetRow)
        f.charset = std::uint8_t(charsetCodes[std::size_t(row)]);
    f.bold = bold_->isChecked();
    f.italic = italic_->isChecked();
    f.underline = underline_->isChecked();
    f.strikeOut = strikeOut_->isChecked();
    return f;
}

std::optional<CharFormat> FontDialog::choose(const CharFormat& format, QWidget* parent)
{
    FontDialog dialog(format, parent);
    // Anything but Accepted, including closing the window, counts as a cancel.
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.format();
}

void FontDialog::chooseColour()
{
    const std::optional<Colour> chosen = askColour(this, colour_, tr("Цвет"));
    // A cancelled colour choice leaves colour_ and the button as they were.
    if (!chosen)
        return;
    colour_ = *chosen;
    showColour();
}

void FontDialog::showColour()
{
    colourButton_->setText(tr("&Выбрать"));
    // The button's background is the chosen colour and its caption is drawn in the complement, so
    // the caption stays readable on any colour.
    colourButton_->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; }")
                                     .arg(qColourOf(colour_).name(),
                                          qColourOf(complementOf(colour_)).name()));
}

} // namespace kalmor
