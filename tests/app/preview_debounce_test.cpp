#include "app/preview_debounce.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <vector>

namespace kalmor {
namespace {

// The debounce's timers are precise, so they never run out early: the lower
// bounds below are exact. The upper bounds leave generous room for a busy
// machine; whether the first stage is restarted is checked from the timer's
// own remaining time, which does not depend on load.

// Records when due() fires, measured on clock.
struct DueLog {
    DueLog(PreviewDebounce& debounce, const QElapsedTimer& clock)
    {
        QObject::connect(&debounce, &PreviewDebounce::due, &debounce,
                         [this, &clock] { times.push_back(clock.elapsed()); });
    }
    std::vector<qint64> times;
};

bool waitForDue(const DueLog& log, std::size_t count, int timeoutMs = 5000)
{
    return QTest::qWaitFor([&] { return log.times.size() >= count; }, timeoutMs);
}

TEST(PreviewDebounce, SecondStageRunsFromCreationAndFiresOnce)
{
    QElapsedTimer clock;
    clock.start();
    PreviewDebounce debounce;
    DueLog log(debounce, clock);

    const auto* timer1 = debounce.findChild<QTimer*>(QStringLiteral("Timer1"));
    const auto* timer2 = debounce.findChild<QTimer*>(QStringLiteral("Timer2"));
    ASSERT_EQ(timer1, &debounce.timer1());
    ASSERT_EQ(timer2, &debounce.timer2());
    EXPECT_EQ(timer1->interval(), 600);
    EXPECT_EQ(timer2->interval(), 250);
    EXPECT_FALSE(timer1->isActive());
    EXPECT_TRUE(timer2->isActive());

    ASSERT_TRUE(waitForDue(log, 1));
    EXPECT_GE(log.times[0], 250);
    EXPECT_FALSE(timer1->isActive());
    EXPECT_FALSE(timer2->isActive());
    QTest::qWait(400);
    EXPECT_EQ(log.times.size(), 1u);
}

// Edits at 0, 100 and 200 ms: the first stage keeps counting from the first
// edit, so one due() about 850 ms after it rather than 850 ms after the last.
TEST(PreviewDebounce, BurstOfEditsGivesOneDueAfterFirstEdit)
{
    PreviewDebounce debounce;
    QElapsedTimer clock;
    DueLog log(debounce, clock);
    std::vector<int> remainingAfterLaterEdits;
    std::vector<qint64> laterEditTimes;
    auto laterEdit = [&] {
        const bool firstStageRunning = debounce.timer1().isActive();
        const qint64 at = clock.elapsed();
        debounce.showr();
        if (firstStageRunning) {
            laterEditTimes.push_back(at);
            remainingAfterLaterEdits.push_back(debounce.timer1().remainingTime());
        }
        EXPECT_FALSE(debounce.timer2().isActive());
    };

    clock.start();
    debounce.showr();
    EXPECT_TRUE(debounce.timer1().isActive());
    EXPECT_FALSE(debounce.timer2().isActive());
    QTimer::singleShot(100, Qt::PreciseTimer, &debounce, laterEdit);
    QTimer::singleShot(200, Qt::PreciseTimer, &debounce, laterEdit);

    ASSERT_TRUE(waitForDue(log, 1));
    for (std::size_t i = 0; i < laterEditTimes.size(); ++i)
        EXPECT_LE(remainingAfterLaterEdits[i], 600 - laterEditTimes[i] + 2) << "edit at " << laterEditTimes[i];
    EXPECT_GE(log.times[0], 850);
    EXPECT_LT(log.times[0], 1200);
    QTest::qWait(700);
    EXPECT_EQ(log.times.size(), 1u);
}

// An edit at 700 ms falls in the second stage: it cancels it and starts a
// new round, so the only due() comes 850 ms after that edit.
TEST(PreviewDebounce, EditDuringSecondStageStartsNewRound)
{
    PreviewDebounce debounce;
    QElapsedTimer clock;
    DueLog log(debounce, clock);
    bool secondStageWasRunning = false;
    qint64 secondEditAt = -1;

    clock.start();
    debounce.showr();
    // Queued timers run in order of their deadlines, so even a late event
    // loop makes this edit after the first stage and before the second ends.
    QTimer::singleShot(700, Qt::PreciseTimer, &debounce, [&] {
        secondStageWasRunning = debounce.timer2().isActive();
        secondEditAt = clock.elapsed();
        debounce.showr();
        EXPECT_TRUE(debounce.timer1().isActive());
        EXPECT_FALSE(debounce.timer2().isActive());
    });

    ASSERT_TRUE(waitForDue(log, 1));
    ASSERT_GE(secondEditAt, 700);
    EXPECT_TRUE(secondStageWasRunning);
    EXPECT_GE(log.times[0], secondEditAt + 850);
    EXPECT_GE(log.times[0], 1550);
    EXPECT_LT(log.times[0], 1900);
    QTest::qWait(700);
    EXPECT_EQ(log.times.size(), 1u);
}

} // namespace
} // namespace kalmor
