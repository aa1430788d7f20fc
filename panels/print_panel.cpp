#include "panels/print_panel.h"

#include "model/control_rules.h"
#include "panels/bound_edit.h"
#include "panels/messages.h"
#include "panels/panel_widgets.h"
#include "panels/workshop_context.h"
#include "raster/raster_surface.h"
#include "workshop/print_layout.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace kalmor {

namespace {

constexpr int kFirstEdit = 18;  // LabeledEdit18 .. 21

// The arrows of the sheet edits step through the shared table of arrows;
// an edit whose up-down the table does not know gets none rather than
// arrows that do nothing.
int arrowsFor(int upDown)
{
    return upDownEdit(upDown) ? upDown : 0;
}

} // namespace

SheetMapView::SheetMapView(const DesignDocument& doc, QWidget* parent) : QWidget(parent), doc_(doc)
{
    setObjectName(QStringLiteral("Panel7"));
    setToolTip(tr("Размещение печати на листе"));
    setAccessibleName(tr("Лист"));
    setAccessibleDescription(toolTip());
    setCursor(Qt::CrossCursor);
}

void SheetMapView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect all = rect();
    painter.fillRect(all, Qt::white);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(all.adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(all, Qt::AlignCenter, tr("Лист"));
    const Colour ink = doc_.design.inkColor;
    const QColor inkColour = qColourOf(ink);
    const SheetMarker marker = sheetMarker(size(), doc_.design);
    painter.fillRect(marker.vertical, inkColour);
    painter.fillRect(marker.horizontal, inkColour);
}

void SheetMapView::mouseReleaseEvent(QMouseEvent* event)
{
    // The pixel under the pointer, also to the left of or above the map
    // when the button was released outside it.
    const QPointF at = event->position();
    emit released(QPoint(int(std::floor(at.x())), int(std::floor(at.y()))));
    event->accept();
}

PrintPanel::PrintPanel(DesignDocument& doc, WorkshopContext& context, QWidget* parent)
    : QWidget(parent), doc_(doc), context_(context)
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* group = new QGroupBox(tr("Распечатка"), this);
    group->setObjectName(QStringLiteral("GroupBoxPrint"));
    outer->addWidget(group);

    auto* row = new QHBoxLayout(group);
    row->setContentsMargins(6, 4, 6, 6);
    row->setSpacing(6);

    auto* fields = new QVBoxLayout;
    fields->setSpacing(1);
    edits_[0] = addField(fields, 18, arrowsFor(35), tr("Ширина листа в см"));
    edits_[1] = addField(fields, 19, arrowsFor(36), tr("Высота листа в см"));
    edits_[2] = addField(fields, 20, arrowsFor(37), tr("Размещение по X"));
    edits_[3] = addField(fields, 21, arrowsFor(38), tr("Размещение по Y"));
    fields->addStretch(1);
    row->addLayout(fields, 1);

    auto* right = new QVBoxLayout;
    right->setSpacing(4);
    mapArea_ = new QWidget(group);
    mapArea_->setFixedSize(kSheetMapGroupWidth, kSheetMapLongSide);
    map_ = new SheetMapView(doc_, mapArea_);
    right->addWidget(mapArea_);

    fullPage_ = new QCheckBox(tr("EX-&метод"), group);
    fullPage_->setObjectName(QStringLiteral("CheckBox16"));
    fullPage_->setToolTip(tr("Печатать без полей принтера, до краёв листа"));
    fullPage_->setAccessibleDescription(fullPage_->toolTip());
    right->addWidget(fullPage_);

    print_ = new QToolButton(group);
    print_->setObjectName(QStringLiteral("SpeedButton18"));
    print_->setText(tr("Распе&чатать"));
    print_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    print_->setToolTip(tr("Распечатать печать на листе"));
    print_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    right->addWidget(print_);
    right->addStretch(1);
    row->addLayout(right);

    connect(map_, &SheetMapView::released, this, &PrintPanel::mapReleased);
    connect(print_, &QToolButton::clicked, this, &PrintPanel::print);

    // The map starts at the design's size; only later changes of its size
    // cut the placement back.
    const SheetMapGeometry geometry = sheetMapGeometry(doc_.design.sheetWidthCm, doc_.design.sheetHeightCm);
    map_->setGeometry(geometry.left, 0, geometry.size.width(), geometry.size.height());
}

BoundEdit* PrintPanel::addField(QVBoxLayout* column, int labeledEditNumber, int upDown,
                                const QString& caption)
{
    QWidget* owner = column->parentWidget() ? column->parentWidget() : this;
    auto* label = new QLabel(caption, owner);
    auto* editor = new BoundEdit(doc_, labeledEdit(labeledEditNumber), upDown, owner);
    editor->setObjectName(QStringLiteral("LabeledEdit%1").arg(labeledEditNumber));
    editor->setCaption(caption);
    label->setBuddy(editor->lineEdit());
    column->addWidget(label);
    column->addWidget(editor);
    column->addSpacing(3);
    const bool sheet = labeledEditNumber < 20;
    connect(editor, &BoundEdit::changed, this,
            sheet ? &PrintPanel::sheetEdited : &PrintPanel::placementEdited);
    // A placement beyond a smaller sheet is cut back once the new size is
    // typed whole: typing "22" passes through "2", which must not move the seal.
    if (sheet)
        connect(editor, &BoundEdit::fieldLeft, this, &PrintPanel::sheetLeft);
    return editor;
}

bool PrintPanel::fullPage() const
{
    return fullPage_->isChecked();
}

void PrintPanel::refresh(bool force)
{
    for (BoundEdit* e : edits_)
        e->refresh(force);
    // The main window refreshes every panel after each change; only a read
    // design cuts the placement here, typing does so when the field is left.
    QString error;
    if (!layoutMap(&error, force))
        showInputError(this, error);
    refreshPlacement();
}

void PrintPanel::refreshPlacement()
{
    edits_[2]->refresh();
    edits_[3]->refresh();
    map_->update();
}

bool PrintPanel::layoutMap(QString* error, bool clamp)
{
    const SheetMapGeometry geometry = sheetMapGeometry(doc_.design.sheetWidthCm, doc_.design.sheetHeightCm);
    mapResized_ = mapResized_ || map_->size() != geometry.size;
    map_->setGeometry(geometry.left, 0, geometry.size.width(), geometry.size.height());
    if (!clamp || !mapResized_)
        return true;
    mapResized_ = false;
    return clampPlacementToSheet(doc_, error);
}

void PrintPanel::sheetEdited()
{
    // The map follows every keystroke; the placement waits for the whole size.
    layoutMap(nullptr, false);
    map_->update();
    emit changed();
}

void PrintPanel::sheetLeft()
{
    QString error;
    const bool ok = layoutMap(&error, true);
    refreshPlacement();
    if (!ok)
        showInputError(this, error);
    emit changed();
}

void PrintPanel::placementEdited()
{
    map_->update();
    emit changed();
}

void PrintPanel::mapReleased(QPoint pixel)
{
    QString error;
    const bool ok = placeOnSheetMap(doc_, map_->size(), pixel, &error);
    refreshPlacement();
    if (!ok)
        showInputError(this, error);
    emit changed();
}

void PrintPanel::preparePrinter(QPrinter& printer) const
{
    // The dialog opens on the design's sheet; printSeal sets it again, so a
    // different paper picked in the dialog does not change the sheet.
    const double w = doc_.design.sheetWidthCm * 10.0;
    const double h = doc_.design.sheetHeightCm * 10.0;
    printer.setPageSize(QPageSize(QSizeF(std::min(w, h), std::max(w, h)), QPageSize::Millimeter,
                                  QString(), QPageSize::ExactMatch));
    printer.setPageOrientation(w > h ? QPageLayout::Landscape : QPageLayout::Portrait);
    printer.setFullPage(fullPage());
    //: The print job's name in the printer queue: the seal (stamp), not the act of printing.
    printer.setDocName(tr("Печать"));
}

bool PrintPanel::printOn(QPrinter& printer, QString* error)
{
    return printSeal(printer, context_.sealImage().image(), doc_.design,
                     fullPage() ? SheetMargins::FullPage : SheetMargins::Printer, error);
}

void PrintPanel::print()
{
    if (!context_.checkImage())
        return;
    QPrinter printer(QPrinter::HighResolution);
    preparePrinter(printer);
    QPrintDialog dialog(&printer, this);
    dialog.setWindowTitle(tr("Распечатать"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    if (!printOn(printer, &error))
        QMessageBox::warning(this, tr("Распечатать"), error);
}

bool PrintPanel::printToPdf(const QString& path, QString* error)
{
    if (!context_.checkImage()) {
        if (error)
            *error = tr("Создайте печать!");
        return false;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    preparePrinter(printer);
    if (!printOn(printer, error)) {
        if (error)
            *error += QStringLiteral("\n") + path;
        return false;
    }
    return true;
}

} // namespace kalmor
