#pragma once

// Included rather than declaring ShapeKind ahead: lupdate loses the class
// that follows an opaque enum declaration, and with it the texts' context.
#include "model/seal_design.h"

#include <QGroupBox>

#include <array>

class QLabel;
class QSpinBox;
class QToolButton;

namespace kalmor {

class BoundEdit;
class ShapeCanvas;
enum class PointerButton;
struct DesignDocument;

// The group "Макет формы": the five outline kind buttons, the canvas on
// which a shape is placed or a polyline drawn, the form size, the size or
// segment edits and the corner / segment spin box. Every handler runs the
// design's own rule and then asks for a preview.
class ShapeEditor : public QGroupBox
{
    Q_OBJECT

public:
    explicit ShapeEditor(DesignDocument& doc, QWidget* parent = nullptr);

    // Shows the design: kind, edits, spin boxes and the canvas. After a
    // read (force) a text being typed is replaced too, and the size edits
    // are enabled as a read design is placed.
    void refresh(bool force = false);

    ShapeCanvas* canvas() const { return canvas_; }

signals:
    // The design changed; previewDue says whether the preview should follow.
    void changed(bool previewDue);
    void statusText(const QString& text);

private:
    void chooseKind(ShapeKind kind);
    void onPointerMoved(int x, int y);
    void onPointerReleased(PointerButton button, int x, int y);
    void formSizeChanged(int value);
    void cornerSpinChanged(int value);
    void outlineEdited();
    void redrawCanvas();
    void reportFailure(bool ok, const QString& error);

    DesignDocument& doc_;
    std::array<QToolButton*, 6> kindButtons_ {};  // indexed by ShapeKind, 0 unused
    ShapeCanvas* canvas_;
    QSpinBox* formSize_;      // SpinEdit1
    QSpinBox* cornerSpin_;    // spinedit2
    QLabel* cornerLabel_;     // label3
    std::array<BoundEdit*, 4> outlineEdits_ {};  // Edit6 .. Edit9
    std::array<QLabel*, 4> outlineLabels_ {};    // Label10 .. Label13
    bool sizeEditsEnabled_ = true;
};

} // namespace kalmor
