// What a second thread buys a batch: the same renders split over one thread
// and over two, as kalmor-render's pool splits the rows of a list, each
// thread keeping its own target from one render to the next. The two runs
// alternate within every iteration, so a machine whose load changes weighs
// on both alike. The time reported is the two-thread run's; the counters:
//   speedup          one-thread time over two-thread time, all iterations;
//   speedup_idle     the same over the iterations during which no thread
//                    waited for a core (idle_pairs of them): on a machine
//                    others use, the figure that speaks of the renders;
//   core_time_ratio  the time on a core two threads took over one thread's;
//   asleep, no_core  shares of the two threads' time spent asleep (locks)
//                    and waiting for a core (the machine's load).
// Two floors run the same way: arithmetic alone, and fills alone.

#include "reference_design.h"

#include "model/render_state.h"
#include "raster/raster_surface.h"
#include "render/seal_renderer.h"

#include <benchmark/benchmark.h>

#include <QString>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <ctime>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace kalmor;
using Clock = std::chrono::steady_clock;

constexpr int kRenders = 16;

// A run with less of its threads' time than this spent waiting for a core
// ran on an otherwise idle machine.
constexpr double kIdleShare = 0.02;

DesignDocument designOf(int which)
{
    switch (which) {
    case 0: return kalmor::bench::roundSeal();
    default: return kalmor::bench::referenceDesign();
    }
}

// The design with its last lower line numbered for row, as a batch of
// numbered seals varies it: the digits change, the layout does not.
DesignDocument numbered(const DesignDocument& design, int row)
{
    DesignDocument out = design;
    std::vector<RichLine> lines = out.lowerLines.lines();
    const RichLine was = lines.back();
    const QString number = QString::number(row).rightJustified(4, u'0');
    const std::size_t from = was.size() - std::min<std::size_t>(was.size(), std::size_t(number.size()));
    RichLine line;
    for (std::size_t i = 0; i < was.size(); ++i) {
        const char32_t code = i < from ? was.codeAt(i) : char32_t(number[qsizetype(i - from)].unicode());
        line.append(code, was.formatAt(i));
    }
    lines.back() = line;
    out.lowerLines = RichText(lines);
    return out;
}

// How one thread of a run spent its time, from the scheduler's account of it.
struct ThreadTime {
    double wall = 0;
    double onCore = 0;
    double waitingForACore = 0;  // runnable while other work held the cores
};

// Seconds on a core and waiting in the run queue, for the calling thread.
// The scheduler's own figure for time on a core lags by up to a tick, so
// that one comes from the thread's clock.
std::pair<double, double> schedulerClocks()
{
    timespec cpu {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &cpu);
    double onCore = 0;
    double waiting = 0;
    if (std::FILE* stat = std::fopen("/proc/thread-self/schedstat", "r")) {
        if (std::fscanf(stat, "%lf %lf", &onCore, &waiting) != 2)
            waiting = 0;
        std::fclose(stat);
    }
    return {double(cpu.tv_sec) + double(cpu.tv_nsec) * 1e-9, waiting * 1e-9};
}

struct Run {
    double wall = 0;
    std::vector<ThreadTime> threads;
    double onCore() const
    {
        double sum = 0;
        for (const ThreadTime& t : threads)
            sum += t.onCore;
        return sum;
    }
    // Time a thread was neither on a core nor waiting for one: asleep on a
    // lock, or on a page the system had to find.
    double asleep() const
    {
        double sum = 0;
        for (const ThreadTime& t : threads)
            sum += std::max(0.0, t.wall - t.onCore - t.waitingForACore);
        return sum;
    }
    double waitingForACore() const
    {
        double sum = 0;
        for (const ThreadTime& t : threads)
            sum += t.waitingForACore;
        return sum;
    }
};

// A second thread that lives as long as the benchmark, as the batch's
// threads live as long as the batch: a run does not pay for starting it,
// and it keeps what it keeps per thread from one run to the next.
class SecondThread {
public:
    SecondThread() : m_thread([this] { serve(); }) {}
    ~SecondThread()
    {
        run(nullptr);
        m_thread.join();
    }

    // Starts task on the second thread; null ends the thread.
    void run(std::function<void()> task)
    {
        const std::lock_guard lock(m_mutex);
        m_task = std::move(task);
        m_stop = !m_task;
        m_busy = true;
        m_changed.notify_all();
    }
    void wait()
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return !m_busy; });
    }

private:
    void serve()
    {
        for (;;) {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_busy; });
            if (m_stop)
                return;
            const std::function<void()> task = std::move(m_task);
            lock.unlock();
            task();
            lock.lock();
            m_busy = false;
            m_changed.notify_all();
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::function<void()> m_task;
    bool m_busy = false;
    bool m_stop = false;
    std::thread m_thread;
};

// Runs item(thread, job) for every job, the jobs handed out one by one as
// the threads come free: on this thread alone, or with second as well.
template <typename Item>
Run runOn(SecondThread* second, std::size_t jobs, const Item& item)
{
    Run run;
    run.threads.resize(second ? 2 : 1);
    std::atomic<std::size_t> next {0};
    const auto work = [&](int t) {
        const auto begun = Clock::now();
        const auto [onCore, waiting] = schedulerClocks();
        for (std::size_t i = next++; i < jobs; i = next++)
            item(t, i);
        const auto [onCoreAfter, waitingAfter] = schedulerClocks();
        run.threads[std::size_t(t)] = {std::chrono::duration<double>(Clock::now() - begun).count(),
                                       onCoreAfter - onCore, waitingAfter - waiting};
    };
    const auto start = Clock::now();
    if (second)
        second->run([&] { work(1); });
    work(0);
    if (second)
        second->wait();
    run.wall = std::chrono::duration<double>(Clock::now() - start).count();
    return run;
}

// Alternates the jobs on one thread and on two, and reports both.
template <typename Item>
void compareOneAndTwoThreads(benchmark::State& bench, std::size_t jobs, const Item& item)
{
    SecondThread second;
    // Warmed as in the middle of a batch: what each thread keeps is in place.
    runOn(&second, jobs, item);
    double wallOne = 0;
    double wallTwo = 0;
    double coreOne = 0;
    double coreTwo = 0;
    double asleepTwo = 0;
    double waitingTwo = 0;
    double idleOne = 0;
    double idleTwo = 0;
    int idlePairs = 0;
    for (auto _ : bench) {
        const Run one = runOn(nullptr, jobs, item);
        const Run two = runOn(&second, jobs, item);
        wallOne += one.wall;
        wallTwo += two.wall;
        coreOne += one.onCore();
        coreTwo += two.onCore();
        asleepTwo += two.asleep();
        waitingTwo += two.waitingForACore();
        // Pairs during which no thread waited for a core: the machine was ours.
        if (one.waitingForACore() < kIdleShare * one.wall
            && two.waitingForACore() < kIdleShare * 2 * two.wall) {
            idleOne += one.wall;
            idleTwo += two.wall;
            ++idlePairs;
        }
        bench.SetIterationTime(two.wall);
    }
    const double iterations = double(bench.iterations());
    bench.counters["one_thread_ms"] = wallOne / iterations * 1e3;
    bench.counters["speedup"] = wallTwo > 0 ? wallOne / wallTwo : 0;
    bench.counters["speedup_idle"] = idleTwo > 0 ? idleOne / idleTwo : 0;
    bench.counters["idle_pairs"] = idlePairs;
    bench.counters["core_time_ratio"] = coreOne > 0 ? coreTwo / coreOne : 0;
    bench.counters["asleep"] = asleepTwo / (2 * wallTwo);
    bench.counters["no_core"] = waitingTwo / (2 * wallTwo);
}

void rendersOnOneAndTwoThreads(benchmark::State& bench, int which)
{
    const int side = int(bench.range(0));
    const DesignDocument design = designOf(which);
    std::vector<DesignDocument> jobs;
    for (int row = 0; row < kRenders; ++row)
        jobs.push_back(numbered(design, row));
    std::vector<Bitmap> targets;
    for (int t = 0; t < 2; ++t)
        targets.emplace_back(side, side, PixelDepth::Rgb565);
    std::vector<std::vector<DrawnGlyph>> glyphs(targets.size());
    const auto render = [&](int t, std::size_t job) {
        DesignDocument document = jobs[job];
        RenderState state;
        glyphs[std::size_t(t)].clear();
        preview(document, state, targets[std::size_t(t)], true, nullptr, &glyphs[std::size_t(t)]);
        benchmark::DoNotOptimize(targets[std::size_t(t)].image().constBits());
    };
    compareOneAndTwoThreads(bench, jobs.size(), render);
}
BENCHMARK_CAPTURE(rendersOnOneAndTwoThreads, roundSeal, 0)
    ->Arg(1000)
    ->Arg(2800)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(rendersOnOneAndTwoThreads, referenceDesign, 1)
    ->Arg(1000)
    ->Arg(2800)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The floor: jobs of arithmetic alone, sharing nothing, about a render's
// length each. Its speed-up is what the machine gives two threads at the
// moment, to read the renders' against.
void arithmeticOnOneAndTwoThreads(benchmark::State& bench)
{
    const auto job = [](int, std::size_t) {
        double x = 1;
        for (int i = 0; i < 1'000'000; ++i)
            x = x * 1.0000001 + 1e-9;
        benchmark::DoNotOptimize(x);
    };
    compareOneAndTwoThreads(bench, kRenders, job);
}
BENCHMARK(arithmeticOnOneAndTwoThreads)->UseManualTime()->Unit(benchmark::kMillisecond);

// The other floor: jobs that only fill a target of the argument's side, as
// every render does first. Memory is shared by the cores, so this speed-up
// is the most any render gains that spends its time moving pixels.
void fillsOnOneAndTwoThreads(benchmark::State& bench)
{
    const int side = int(bench.range(0));
    std::vector<Bitmap> targets;
    for (int t = 0; t < 2; ++t)
        targets.emplace_back(side, side, PixelDepth::Rgb565);
    const auto fill = [&](int t, std::size_t) {
        Bitmap& target = targets[std::size_t(t)];
        for (int i = 0; i < 4; ++i)
            target.fill(i % 2 ? kWhite : 0);
        benchmark::DoNotOptimize(target.image().constBits());
    };
    compareOneAndTwoThreads(bench, kRenders, fill);
}
BENCHMARK(fillsOnOneAndTwoThreads)->Arg(1000)->Arg(2800)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
