#pragma once

#include <QObject>

class QTimer;

namespace kalmor {

// Two-stage delay between an edit and the live preview's redraw. An edit
// starts (but never restarts) the first stage, Timer1, and cancels the
// second; when Timer1 runs out, Timer2 starts; when Timer2 runs out, due()
// is emitted. A burst of edits thus costs one redraw, about 850 ms after
// its first edit, while an edit during the second stage puts the redraw
// off by a whole new round.
class PreviewDebounce : public QObject
{
    Q_OBJECT

public:
    static constexpr int kFirstStageMs = 600;
    static constexpr int kSecondStageMs = 250;

    // Timer2 is running from the start, so one due() follows creation.
    explicit PreviewDebounce(QObject* parent = nullptr);

    // An edit that may change the picture.
    void showr();

    // The stages, read-only, object names "Timer1" and "Timer2".
    const QTimer& timer1() const { return *timer1_; }
    const QTimer& timer2() const { return *timer2_; }

signals:
    void due();

private:
    void firstStageOver();
    void secondStageOver();

    QTimer* timer1_;
    QTimer* timer2_;
};

} // namespace kalmor
