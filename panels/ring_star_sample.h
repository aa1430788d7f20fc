#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

namespace kalmor {

struct DesignDocument;

// The read-only star sample (LabeledEdit8) with its arrows (UpDown20): the
// arrows choose the shown ring's star kind, and the sample shows that star
// as a ring will draw it, in the face the renderer matches for the star's
// font. The stored sample text is the star's byte read in the user's code
// page, which only looks right in the Windows symbol face itself.
class RingStarSample : public QWidget
{
    Q_OBJECT

public:
    explicit RingStarSample(DesignDocument& doc, QWidget* parent = nullptr);

    QLineEdit* lineEdit() const { return edit_; }

    void setCaption(const QString& caption);
    void refresh();

signals:
    void changed();

private:
    void step(int direction);

    DesignDocument& doc_;
    QLineEdit* edit_;
    QToolButton* up_;
    QToolButton* down_;
};

} // namespace kalmor
