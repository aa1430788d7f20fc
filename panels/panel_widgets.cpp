/*
 * Shared panel helpers: converting design colours to Qt colours, the colour and bitmap file
 * dialogs, colouring a panel button, and up-down arrow buttons. An event filter lets Up and Down
 * pressed in a field click those arrows. All picture dialogs remember one last folder in
 * UserSettings.
 */
#include "panels/panel_widgets.h"

#include "model/panel_controls.h"
#include "panels/user_settings.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QCoreApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QPalette>
#include <QToolButton>

namespace kalmor {

namespace {

// Parented to the field, so the filter is destroyed together with it.
class ArrowKeys : public QObject
{
public:
    ArrowKeys(QWidget* field, QToolButton* up, QToolButton* down)
        : QObject(field), up_(up), down_(down)
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            QToolButton* arrow = nullptr;
            // Only unmodified or keypad arrows click; with Shift, Ctrl or Alt the key reaches the
            // field.
            if (key->modifiers() == Qt::NoModifier || key->modifiers() == Qt::KeypadModifier)
                arrow = key->key() == Qt::Key_Up ? up_ : key->key() == Qt::Key_Down ? down_ : nullptr;
            if (arrow) {
                arrow->click();
                // Consuming the key keeps the field from handling it as well.
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace

QColor qColourOf(Colour colour)
{
    // Only the three channels are taken, so the result is opaque.
    return QColor(redOf(colour), greenOf(colour), blueOf(colour));
}

std::optional<Colour> askColour(QWidget* parent, Colour current, const QString& title)
{
    const QColor chosen = QColorDialog::getColor(qColourOf(current), parent, title);
    // An invalid colour is how the dialog reports a cancel.
    if (!chosen.isValid())
        return std::nullopt;
    return rgb(chosen.red(), chosen.green(), chosen.blue());
}

void showPanelColour(QAbstractButton* button, Colour fill, Colour caption)
{
    QPalette palette = button->palette();
    // Desktop scheme colours are replaced by the default palette's button colours.
    palette.setColor(QPalette::Button,
                     isSystemColour(fill) ? QPalette().color(QPalette::Button) : qColourOf(fill));
    palette.setColor(QPalette::ButtonText, isSystemColour(caption)
                                               ? QPalette().color(QPalette::ButtonText)
                                               : qColourOf(caption));
    button->setPalette(palette);
}

QString askBitmapFile(QWidget* parent, const QString& title)
{
    // Every picture dialog starts where the last picture came from.
    const QString dialog = QStringLiteral("picture");
    UserSettings settings;
    const QString filter =
        QCoreApplication::translate("kalmor::PictureFileDialog", "Bitmaps not packed (*.bmp)");
    const QString file =
        QFileDialog::getOpenFileName(parent, title, settings.lastFolder(dialog), filter);
    // The folder is saved only when a file was chosen; a cancel keeps the last one.
    if (!file.isEmpty())
        settings.setLastFolderOf(dialog, file);
    return file;
}

QToolButton* upDownArrow(Qt::ArrowType arrow, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    button->setFocusPolicy(Qt::NoFocus);
    // An ignored vertical policy lets the layout give the arrow any height.
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Ignored);
    return button;
}

void clickArrowsWithKeys(QWidget* field, QToolButton* up, QToolButton* down)
{
    field->installEventFilter(new ArrowKeys(field, up, down));
}

} // namespace kalmor
