#include "app/preview_debounce.h"

#include <QTimer>

namespace kalmor {

PreviewDebounce::PreviewDebounce(QObject* parent)
    : QObject(parent)
    , timer1_(new QTimer(this))
    , timer2_(new QTimer(this))
{
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer2_->setObjectName(QStringLiteral("Timer2"));
    // Precise timers never run out early, so the stages are never shorter
    // than stated.
    timer1_->setTimerType(Qt::PreciseTimer);
    timer2_->setTimerType(Qt::PreciseTimer);
    timer1_->setInterval(kFirstStageMs);
    timer2_->setInterval(kSecondStageMs);
    connect(timer1_, &QTimer::timeout, this, &PreviewDebounce::firstStageOver);
    connect(timer2_, &QTimer::timeout, this, &PreviewDebounce::secondStageOver);
    timer2_->start();
}

void PreviewDebounce::showr()
{
    // QTimer::start restarts a running timer; the first stage must keep
    // counting from the first edit of a burst, or steady typing would never
    // be previewed.
    if (!timer1_->isActive())
        timer1_->start();
    timer2_->stop();
}

void PreviewDebounce::firstStageOver()
{
    timer1_->stop();
    timer2_->start();
}

void PreviewDebounce::secondStageOver()
{
    timer2_->stop();
    emit due();
}

} // namespace kalmor
