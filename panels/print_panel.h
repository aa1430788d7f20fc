#pragma once

#include <QPoint>
#include <QSize>
#include <QString>
#include <QWidget>

#include <array>

class QCheckBox;
class QPrinter;
class QToolButton;
class QVBoxLayout;

namespace kalmor {

class BoundEdit;
class WorkshopContext;
struct DesignDocument;

// The map of the paper sheet ("Лист"): its proportions and a cross in the
// ink colour where the seal goes. A mouse button released over it (or
// dragged off it after a press inside) reports the map pixel.
class SheetMapView : public QWidget
{
    Q_OBJECT

public:
    SheetMapView(const DesignDocument& doc, QWidget* parent);

signals:
    void released(QPoint pixel);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    const DesignDocument& doc_;
};

// The print group "Распечатка": sheet size, placement on the sheet, the map,
// "EX-метод" and "Распечатать".
class PrintPanel : public QWidget
{
    Q_OBJECT

public:
    PrintPanel(DesignDocument& doc, WorkshopContext& context, QWidget* parent = nullptr);

    // Shows the design; force replaces a text being typed too (after a read).
    void refresh(bool force = false);

    // "Распечатать" and the tool-bar button: the printer dialog, then the
    // seal image on the design's sheet. Refuses before the first creation.
    void print();

    // The same print into a PDF file, without a dialog. Gives false with the
    // message when there is no seal image yet or the file cannot be written.
    bool printToPdf(const QString& path, QString* error);

    bool fullPage() const;

signals:
    void changed();

private:
    BoundEdit* addField(QVBoxLayout* column, int labeledEditNumber, int upDown,
                        const QString& caption);
    void sheetEdited();
    void placementEdited();
    void mapReleased(QPoint pixel);
    // Sizes and centres the map for the sheet; when its pixel size changed,
    // a placement beyond the sheet is cut back. Gives true when it was.
    // Sizes the map to the sheet; with clamp, a placement beyond a sheet whose
    // map changed size since the last clamp is cut back to it.
    bool layoutMap(QString* error, bool clamp);
    void sheetLeft();
    bool mapResized_ = false;
    void refreshPlacement();
    void preparePrinter(QPrinter& printer) const;
    bool printOn(QPrinter& printer, QString* error);

    DesignDocument& doc_;
    WorkshopContext& context_;
    std::array<BoundEdit*, 4> edits_ {};  // LabeledEdit18 .. LabeledEdit21
    QWidget* mapArea_ = nullptr;           // the 121-pixel strip the map is centred in
    SheetMapView* map_ = nullptr;          // Panel7
    QCheckBox* fullPage_ = nullptr;        // CheckBox16 "EX-метод"
    QToolButton* print_ = nullptr;         // SpeedButton18
};

} // namespace kalmor
