/*
 * Checks that while a TerminationSignals object lives, each signal in kSignals is caught and
 * re-emitted later as received(int) on the event loop, in arrival order and without the earlier
 * handler running. The fixture installs dummyHandler on every signal before each test and restores
 * the saved actions afterwards, so dummyCalls shows whether an earlier handler was ever reached.
 * The tests also check that destroying the object restores exactly what it found, and that a
 * signal ignored beforehand is left ignored.
 */
#include "app/termination_signals.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

#include <array>
#include <csignal>
#include <cstring>

namespace kalmor {
namespace {

using Handler = void (*)(int);

volatile sig_atomic_t dummyCalls = 0;

void dummyHandler(int)
{
    // Read and write are spelled out because a volatile sig_atomic_t is all a handler may touch.
    dummyCalls = dummyCalls + 1;
}

void setHandler(int signal, Handler handler)
{
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // A failed ASSERT here returns only from this helper; the calling test goes on.
    ASSERT_EQ(::sigaction(signal, &action, nullptr), 0);
}

Handler currentHandler(int signal)
{
    struct sigaction action {};
    ::sigaction(signal, nullptr, &action);
    return action.sa_handler;
}

// Every test starts with a harmless handler of its own on the three signals
// and leaves them as the test program had them.
class TerminationSignalsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (std::size_t i = 0; i < TerminationSignals::kSignals.size(); ++i) {
            ::sigaction(TerminationSignals::kSignals[i], nullptr, &saved_[i]);
            setHandler(TerminationSignals::kSignals[i], dummyHandler);
        }
        // Reset after installing so that each test counts only its own raises.
        dummyCalls = 0;
    }

    void TearDown() override
    {
        for (std::size_t i = 0; i < TerminationSignals::kSignals.size(); ++i)
            ::sigaction(TerminationSignals::kSignals[i], &saved_[i], nullptr);
    }

    // Takes the first argument of each emission, in emission order.
    static QList<int> numbers(const QSignalSpy& spy)
    {
        QList<int> result;
        for (const QList<QVariant>& call : spy)
            result << call.at(0).toInt();
        return result;
    }

private:
    std::array<struct sigaction, TerminationSignals::kSignals.size()> saved_{};
};

TEST_F(TerminationSignalsTest, EachSignalArrivesOnTheEventLoop)
{
    for (const int signal : TerminationSignals::kSignals) {
        SCOPED_TRACE(::strsignal(signal));
        // Built anew for each signal, so every pass installs and then restores the handlers.
        TerminationSignals handlers;
        QSignalSpy spy(&handlers, &TerminationSignals::received);
        // raise delivers an unblocked signal before it returns, so the handler has already run by
        // the next line.
        ASSERT_EQ(::raise(signal), 0);
        // Nothing runs inside the handler: the receiver hears of it only
        // once the event loop turns.
        EXPECT_EQ(spy.count(), 0);
        // Runs the event loop for up to 5 s until the emission comes.
        ASSERT_TRUE(spy.wait(5000));
        EXPECT_EQ(numbers(spy), QList<int>{signal});
        EXPECT_EQ(dummyCalls, 0) << "the earlier handler must not run as well";
    }
}

TEST_F(TerminationSignalsTest, SignalsArrivingTogetherComeOutInOrder)
{
    TerminationSignals handlers;
    QSignalSpy spy(&handlers, &TerminationSignals::received);
    for (const int signal : {SIGHUP, SIGTERM, SIGINT, SIGTERM})
        ASSERT_EQ(::raise(signal), 0);
    // One wait may collect several emissions; the loop stops at four or when a wait ends empty.
    while (spy.count() < 4 && spy.wait(5000)) {
    }
    // Both SIGTERMs come out: repeats are not merged.
    EXPECT_EQ(numbers(spy), (QList<int>{SIGHUP, SIGTERM, SIGINT, SIGTERM}));
}

TEST_F(TerminationSignalsTest, DestructionPutsTheEarlierHandlersBack)
{
    {
        TerminationSignals handlers;
        for (const int signal : TerminationSignals::kSignals) {
            EXPECT_NE(currentHandler(signal), &dummyHandler) << ::strsignal(signal);
            struct sigaction ours {};
            ::sigaction(signal, nullptr, &ours);
            // The object sets SA_RESTART on its own actions.
            EXPECT_TRUE(ours.sa_flags & SA_RESTART) << ::strsignal(signal);
        }
    }
    for (const int signal : TerminationSignals::kSignals)
        EXPECT_EQ(currentHandler(signal), &dummyHandler) << ::strsignal(signal);
    ASSERT_EQ(::raise(SIGTERM), 0);
    // With the dummy back, raising SIGTERM runs it at once, so the count is exactly 1.
    EXPECT_EQ(dummyCalls, 1);

    // A second object after the first works as the first did.
    TerminationSignals again;
    QSignalSpy spy(&again, &TerminationSignals::received);
    ASSERT_EQ(::raise(SIGHUP), 0);
    ASSERT_TRUE(spy.wait(5000));
    EXPECT_EQ(numbers(spy), QList<int>{SIGHUP});
}

TEST_F(TerminationSignalsTest, SignalIgnoredBeforehandStaysIgnored)
{
    setHandler(SIGHUP, SIG_IGN);  // as nohup leaves it
    {
        TerminationSignals handlers;
        QSignalSpy spy(&handlers, &TerminationSignals::received);
        // Installing the object leaves an ignored signal as it was.
        EXPECT_EQ(currentHandler(SIGHUP), SIG_IGN);
        ASSERT_EQ(::raise(SIGHUP), 0);
        ASSERT_EQ(::raise(SIGTERM), 0);
        // The pipe keeps the order: had SIGHUP been caught it would come first.
        ASSERT_TRUE(spy.wait(5000));
        EXPECT_EQ(numbers(spy), QList<int>{SIGTERM});
    }
    EXPECT_EQ(currentHandler(SIGHUP), SIG_IGN);
}

} // namespace
} // namespace kalmor
