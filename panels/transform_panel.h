#pragma once

#include <QWidget>

#include <array>

class QCheckBox;
class QFrame;
class QSlider;
class QToolButton;

namespace kalmor {

class BoundEdit;
class WorkshopContext;
struct DesignDocument;

// The whole-image transforms of the seal image ("Повернуть" by the angle,
// optionally "С размытием", "Негатив", "Зеркало") and the ink colour: three
// sliders R, G, B, the swatch and "Выбрать".
class TransformPanel : public QWidget
{
    Q_OBJECT

public:
    TransformPanel(DesignDocument& doc, WorkshopContext& context, QWidget* parent = nullptr);

    // Shows the design's angle text and ink sliders; force replaces a text
    // being typed too (after a read).
    void refresh(bool force = false);

signals:
    // The design changed: the preview redraws.
    void changed();
    // The ink changed: the print map redraws its marker in it.
    void inkChanged();

private:
    void rotate();
    void negate();
    void mirror();
    void inkSliderMoved(int slider, int position);
    void chooseInk();
    void showSwatch();
    // The guard, snapshot and redraw every image operation runs around its work.
    template <class Work>
    void changeImage(Work&& work);

    DesignDocument& doc_;
    WorkshopContext& context_;
    BoundEdit* angle_ = nullptr;           // Edit14 with UpDown39
    QCheckBox* trail_ = nullptr;           // CheckBox17
    std::array<QSlider*, 3> sliders_ {};   // TrackBar2 .. TrackBar4
    QFrame* swatch_ = nullptr;             // Shape3
};

} // namespace kalmor
