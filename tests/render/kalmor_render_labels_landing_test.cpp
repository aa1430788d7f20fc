// The labels of a batch land beside the images whatever ends the batch: a
// stop signal, a kill, a full disk. Every line names an image that is there
// and tells that image's text; an earlier batch's labels never stay in the
// way of images this batch has replaced.

#include "renderer_process.h"
#include "support/test_files.h"
#include "support/peak_memory.h"
#include "support/tiny_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <set>
#include <thread>
#include <vector>

extern char** environ;

namespace kalmor {
namespace {

const QString kRoundSeal = QStringLiteral(KALMOR_TEST_DATA "/../../examples/round-seal.k80");

using testing::readFile;
using testing::writeFile;

// Only against a hang: no test here depends on how fast anything runs.
constexpr auto kHangGuard = std::chrono::minutes(5);

// A list of rows named n0000, n0001, ... whose ring line reads "WORD i".
QByteArray numberedList(const QString& word, int rows)
{
    QByteArray list = "name,upper.1\n";
    for (int r = 0; r < rows; ++r)
        list += QStringLiteral("n%1,%2 %3\n").arg(r, 4, 10, QLatin1Char('0')).arg(word).arg(r).toUtf8();
    return list;
}

QString imageName(int row)
{
    return QStringLiteral("n%1.png").arg(row, 4, 10, QLatin1Char('0'));
}

// kalmor-render as a child of our own, unlike runRenderer: the tests signal
// it while it runs and read what it cost.
class Renderer {
public:
    explicit Renderer(const QStringList& args, const QString& stderrPath)
    {
        std::vector<QByteArray> bytes {QByteArrayLiteral(KALMOR_RENDER_PROGRAM)};
        for (const QString& arg : args)
            bytes.push_back(arg.toUtf8());
        std::vector<char*> argv;
        for (QByteArray& b : bytes)
            argv.push_back(b.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
        const QByteArray stderrFile = QFile::encodeName(stderrPath);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, stderrFile.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        // The test program's own signal settings are not the user's.
        posix_spawnattr_t attributes;
        posix_spawnattr_init(&attributes);
        sigset_t defaults;
        sigemptyset(&defaults);
        sigaddset(&defaults, SIGINT);
        sigaddset(&defaults, SIGTERM);
        posix_spawnattr_setsigdefault(&attributes, &defaults);
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
        if (posix_spawn(&pid_, argv[0], &actions, &attributes, argv.data(), environ) != 0)
            pid_ = -1;
        posix_spawnattr_destroy(&attributes);
        posix_spawn_file_actions_destroy(&actions);
    }

    ~Renderer()
    {
        if (running())
            ::kill(pid_, SIGKILL);
        wait();
    }

    bool started() const { return pid_ > 0; }
    bool running() const { return pid_ > 0 && !ended_; }

    // Waits, as long as the child runs, until ready() holds; false if it never did.
    bool waitUntil(const std::function<bool()>& ready)
    {
        const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
        while (!ready()) {
            if (!running() || poll() || std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

    void signal(int number) { ::kill(pid_, number); }

    // The exit status, or 128 + the signal that killed it; -1 on a hang.
    int wait()
    {
        const auto deadline = std::chrono::steady_clock::now() + kHangGuard;
        while (running() && !poll()) {
            if (std::chrono::steady_clock::now() > deadline)
                ::kill(pid_, SIGKILL);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return status_;
    }

    long long peakBytes() const { return peakBytes_; }

private:
    bool poll()
    {
        int status = 0;
        rusage usage {};
        const pid_t done = ::wait4(pid_, &status, WNOHANG, &usage);
        if (done != pid_)
            return false;
        ended_ = true;
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : WIFSIGNALED(status) ? 128 + WTERMSIG(status) : -1;
        peakBytes_ = static_cast<long long>(usage.ru_maxrss) * 1024;
        return true;
    }

    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = -1;
    long long peakBytes_ = 0;
};

struct LabelLine {
    QString image;
    QString ringText;  // upper.1
};

struct LabelsRead {
    std::vector<LabelLine> lines;  // the whole ones
    int broken = 0;                // lines ending in a line break that are not a JSON object
    bool cutTail = false;          // bytes after the last line break
};

LabelsRead readLabels(const QString& path)
{
    LabelsRead read;
    const QByteArray bytes = readFile(path);
    QList<QByteArray> lines = bytes.split('\n');
    read.cutTail = !lines.takeLast().isEmpty();
    for (const QByteArray& line : lines) {
        QJsonParseError error {};
        const QJsonDocument json = QJsonDocument::fromJson(line, &error);
        if (error.error != QJsonParseError::NoError || !json.isObject()) {
            ++read.broken;
            continue;
        }
        LabelLine label;
        label.image = json[QStringLiteral("image")].toString();
        for (const QJsonValue& l : json[QStringLiteral("lines")].toArray()) {
            if (l[QStringLiteral("line")].toString() == QLatin1String("upper.1"))
                label.ringText = l[QStringLiteral("text")].toString();
        }
        read.lines.push_back(label);
    }
    return read;
}

std::set<QString> imagesIn(const QString& dir)
{
    const QStringList names = QDir(dir).entryList({QStringLiteral("*.png")}, QDir::Files);
    return {names.begin(), names.end()};
}

// The images a batch of numberedList(word) made and the labels it left agree:
// no line names a missing image or tells another text than its row's, no
// image has two lines, and (unless the run was killed) every image has one.
void expectLabelsOfWhatIsThere(const LabelsRead& labels, const std::set<QString>& images, const QString& word)
{
    EXPECT_EQ(labels.broken, 0);
    std::set<QString> named;
    for (const LabelLine& line : labels.lines) {
        EXPECT_TRUE(images.count(line.image)) << line.image.toStdString() << " is named but missing";
        EXPECT_TRUE(named.insert(line.image).second) << line.image.toStdString() << " is named twice";
        const int row = line.image.mid(1, 4).toInt();
        EXPECT_EQ(line.ringText, QStringLiteral("%1 %2").arg(word).arg(row)) << line.image.toStdString();
    }
}

// Runs a long batch, signals it once ready() holds and gives the exit status.
int interruptedBatch(const QString& list, const QString& out, const QString& labels, const QString& stderrPath,
                     const std::function<bool()>& ready, int signal)
{
    Renderer renderer({kRoundSeal, QStringLiteral("--batch"), list, QStringLiteral("--out-dir"), out,
                       QStringLiteral("--size"), QStringLiteral("250"), QStringLiteral("--threads"),
                       QStringLiteral("2"), QStringLiteral("--labels"), labels, QStringLiteral("-q")},
                      stderrPath);
    EXPECT_TRUE(renderer.started());
    EXPECT_TRUE(renderer.waitUntil(ready)) << "the batch ended before it was signalled";
    renderer.signal(signal);
    return renderer.wait();
}

constexpr int kLongList = 4000;  // far more than are made before the signal

std::function<bool()> imageExists(const QString& out, int row)
{
    return [path = QDir(out).filePath(imageName(row))] { return QFileInfo::exists(path); };
}

std::function<bool()> linesWritten(const QString& labels, std::size_t count)
{
    return [labels, count] { return readLabels(labels).lines.size() >= count; };
}

struct Stop {
    int signal;
    int status;
    const char* says;
};

TEST(KalmorRenderLabelsLanding, AStopSignalFinishesTheImagesBegunAndLeavesTheirLabels)
{
    const Stop stops[] = {{SIGINT, 130, "stopped by SIGINT after "}, {SIGTERM, 143, "stopped by SIGTERM after "}};
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.says);
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString list = dir.filePath(QStringLiteral("rows.csv"));
        writeFile(list, numberedList(QStringLiteral("ВТОРОЙ"), kLongList));
        const QString out = dir.filePath(QStringLiteral("out"));
        const QString labels = dir.filePath(QStringLiteral("out/labels.jsonl"));
        const QString stderrPath = dir.filePath(QStringLiteral("stderr"));

        EXPECT_EQ(interruptedBatch(list, out, labels, stderrPath, imageExists(out, 40), stop.signal), stop.status);

        const QString said = QString::fromUtf8(readFile(stderrPath));
        EXPECT_TRUE(said.startsWith(QStringLiteral("kalmor-render: ") + QLatin1String(stop.says))) << said.toStdString();
        EXPECT_EQ(said.count(QLatin1Char('\n')), 1) << said.toStdString();
        const std::set<QString> images = imagesIn(out);
        EXPECT_GT(images.size(), 40u);
        EXPECT_LT(images.size(), std::size_t(kLongList));
        const LabelsRead read = readLabels(labels);
        EXPECT_FALSE(read.cutTail);
        expectLabelsOfWhatIsThere(read, images, QStringLiteral("ВТОРОЙ"));
        EXPECT_EQ(read.lines.size(), images.size()) << "an image without its line";
        // In the order of the list, as a batch that was let finish writes them.
        for (std::size_t i = 0; i < read.lines.size(); ++i)
            EXPECT_EQ(read.lines[i].image, imageName(int(i)));
        EXPECT_EQ(QDir(out).entryList(QDir::Files).size(), qsizetype(images.size() + 1)) << "a file left behind";
    }
}

// Killed outright, the batch leaves its labels under the temporary name:
// whole lines for every image there but the ones being made (one a thread;
// the line being written may be cut), and none for a missing image.
TEST(KalmorRenderLabelsLanding, AKilledBatchLeavesALineForEveryImageButTheOnesInFlight)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString list = dir.filePath(QStringLiteral("rows.csv"));
    writeFile(list, numberedList(QStringLiteral("ВТОРОЙ"), kLongList));
    const QString out = dir.filePath(QStringLiteral("out"));
    const QString labels = dir.filePath(QStringLiteral("out/labels.jsonl"));

    // Killed at once after an image, and killed a moment later, mid-row.
    for (const int stopAt : {40, 120}) {
        EXPECT_EQ(interruptedBatch(list, out, labels, dir.filePath(QStringLiteral("stderr")), imageExists(out, stopAt), SIGKILL),
                  128 + SIGKILL);
        EXPECT_FALSE(QFileInfo::exists(labels)) << "a labels file that looks finished";
        const std::set<QString> images = imagesIn(out);
        const LabelsRead read = readLabels(labels + QStringLiteral(".partial"));
        expectLabelsOfWhatIsThere(read, images, QStringLiteral("ВТОРОЙ"));
        EXPECT_GE(read.lines.size() + 2, images.size()) << "more images without a line than threads";
        EXPECT_GE(read.lines.size(), std::size_t(stopAt) - 1);
        ASSERT_TRUE(QDir(out).removeRecursively());
    }
}

// A second batch into the folder of a first, stopped or killed: the first
// batch's labels go aside at its start, so no file with the labels' name
// ever tells the first texts for images the second has replaced.
TEST(KalmorRenderLabelsLanding, AnEarlierBatchsLabelsNeverDescribeTheNewImages)
{
    for (const int signal : {SIGINT, SIGKILL}) {
        SCOPED_TRACE(signal == SIGINT ? "SIGINT" : "SIGKILL");
        QTemporaryDir dir;
        ASSERT_TRUE(dir.isValid());
        const QString out = dir.filePath(QStringLiteral("out"));
        const QString labels = dir.filePath(QStringLiteral("out/labels.jsonl"));
        const QString old = labels + QStringLiteral(".old");
        const QString partial = labels + QStringLiteral(".partial");
        const QString first = dir.filePath(QStringLiteral("first.csv"));
        writeFile(first, numberedList(QStringLiteral("ПЕРВЫЙ"), 60));
        const testing::Finished done = testing::runRenderer(
            {kRoundSeal, QStringLiteral("--batch"), first, QStringLiteral("--out-dir"), out, QStringLiteral("--size"),
             QStringLiteral("250"), QStringLiteral("--labels"), labels, QStringLiteral("-q")});
        ASSERT_EQ(done.exitCode, 0) << done.stdErr.toStdString();
        ASSERT_EQ(readLabels(labels).lines.size(), 60u);

        const QString second = dir.filePath(QStringLiteral("second.csv"));
        writeFile(second, numberedList(QStringLiteral("ВТОРОЙ"), kLongList));
        const QString stderrPath = dir.filePath(QStringLiteral("stderr"));
        // The first batch's images are all there: wait for the second's labels.
        interruptedBatch(second, out, labels, stderrPath, linesWritten(partial, 20), signal);

        const QString said = QString::fromUtf8(readFile(stderrPath));
        EXPECT_TRUE(said.startsWith(QStringLiteral("kalmor-render: %1, left by an earlier run, is moved aside to %2\n")
                                        .arg(labels, old)))
            << said.toStdString();
        const LabelsRead aside = readLabels(old);
        ASSERT_EQ(aside.lines.size(), 60u);
        EXPECT_EQ(aside.lines[59].ringText, QStringLiteral("ПЕРВЫЙ 59"));

        // Whatever holds the second batch's labels tells its texts alone.
        const QString current = signal == SIGKILL ? partial : labels;
        EXPECT_FALSE(QFileInfo::exists(signal == SIGKILL ? labels : partial));
        const LabelsRead read = readLabels(current);
        EXPECT_GE(read.lines.size(), 19u);
        expectLabelsOfWhatIsThere(read, imagesIn(out), QStringLiteral("ВТОРОЙ"));
    }
}

// A batch after a killed one: the killed batch's partial labels are the
// latest and go aside; nothing of them stays under a live name.
TEST(KalmorRenderLabelsLanding, TheNextBatchMovesAKilledBatchsLabelsAside)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString out = dir.filePath(QStringLiteral("out"));
    const QString labels = dir.filePath(QStringLiteral("out/labels.jsonl"));
    const QString killed = dir.filePath(QStringLiteral("killed.csv"));
    writeFile(killed, numberedList(QStringLiteral("ВТОРОЙ"), kLongList));
    interruptedBatch(killed, out, labels, dir.filePath(QStringLiteral("stderr")), imageExists(out, 20), SIGKILL);
    const std::size_t killedLines = readLabels(labels + QStringLiteral(".partial")).lines.size();
    ASSERT_GE(killedLines, 19u);

    const QString next = dir.filePath(QStringLiteral("next.csv"));
    writeFile(next, numberedList(QStringLiteral("ТРЕТИЙ"), 5));
    const testing::Finished run = testing::runRenderer({kRoundSeal, QStringLiteral("--batch"), next,
                                                        QStringLiteral("--out-dir"), out, QStringLiteral("--size"),
                                                        QStringLiteral("250"), QStringLiteral("--labels"), labels,
                                                        QStringLiteral("-q")});
    EXPECT_EQ(run.exitCode, 0) << run.stdErr.toStdString();
    EXPECT_EQ(run.stdErr, QStringLiteral("kalmor-render: %1.partial, left by an earlier run, is moved aside to %1.old\n")
                              .arg(labels));
    EXPECT_FALSE(QFileInfo::exists(labels + QStringLiteral(".partial")));
    EXPECT_EQ(readLabels(labels + QStringLiteral(".old")).lines.size(), killedLines);
    const LabelsRead read = readLabels(labels);
    ASSERT_EQ(read.lines.size(), 5u);
    for (const LabelLine& line : read.lines)
        EXPECT_TRUE(line.ringText.startsWith(QStringLiteral("ТРЕТИЙ "))) << line.image.toStdString();
}

// The labels used to be gathered in memory and written at the end, some
// 18 KB a row here. 6500 rows (20 000 take minutes on two cores) would then
// weigh over 200 MB more than the same batch without labels.
TEST(KalmorRenderLabelsLanding, MemoryDoesNotGrowWithTheRows)
{
    if (!testing::kPeaksAreTrue)
        GTEST_SKIP() << "peaks under a sanitizer say nothing";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    constexpr int kRows = 6500;
    // Long lines everywhere, for many glyphs a row.
    QByteArray list = "name,upper.1,upper.2,lower.1,centre.1,centre.2,centre.3\n";
    for (int r = 0; r < kRows; ++r) {
        list += QStringLiteral("n%1,ОБЩЕСТВО С ОГРАНИЧЕННОЙ ОТВЕТСТВЕННОСТЬЮ %1,«КАЛМОР-СЕРВИС-%1»,"
                               "* г. МОСКВА %1 ОГРН 10277001%2 *,ДЛЯ ДОКУМЕНТОВ %1,ИНН 77%3,КПП 77%4\n")
                    .arg(r)
                    .arg(r, 5, 10, QLatin1Char('0'))
                    .arg(r, 8, 10, QLatin1Char('0'))
                    .arg(r, 7, 10, QLatin1Char('0'))
                    .toUtf8();
    }
    const QString rows = dir.filePath(QStringLiteral("rows.csv"));
    writeFile(rows, list);

    auto peak = [&](const QStringList& extra) {
        const QString out = dir.filePath(QStringLiteral("out"));
        Renderer renderer(QStringList {kRoundSeal, QStringLiteral("--batch"), rows, QStringLiteral("--out-dir"), out,
                                       QStringLiteral("--size"), QStringLiteral("250"), QStringLiteral("-q")}
                              + extra,
                          dir.filePath(QStringLiteral("stderr")));
        EXPECT_EQ(renderer.wait(), 0) << readFile(dir.filePath(QStringLiteral("stderr"))).toStdString();
        EXPECT_TRUE(QDir(out).removeRecursively());
        return renderer.peakBytes();
    };
    const long long without = peak({});
    const QString labels = dir.filePath(QStringLiteral("labels.jsonl"));
    const long long with = peak({QStringLiteral("--labels"), labels});
    EXPECT_GT(QFileInfo(labels).size(), 100LL << 20) << "too few labels to tell";
    EXPECT_LT(with - without, 100LL << 20) << "with labels " << (with >> 20) << " MB, without " << (without >> 20) << " MB";
}

class KalmorRenderLabelsFullDisk : public testing::TinyDiskTest {};

// The disk fills under the images, under the labels, or under both: the
// labels left name exactly the images that are there. A line that cannot be
// written takes its image with it and stops the batch.
TEST_F(KalmorRenderLabelsFullDisk, TheLabelsNameExactlyTheImagesWritten)
{
    QTemporaryDir elsewhere;
    ASSERT_TRUE(elsewhere.isValid());
    const QString list = elsewhere.filePath(QStringLiteral("rows.csv"));
    writeFile(list, numberedList(QStringLiteral("ПЕРВЫЙ"), 20));  // some 11 KB a row, on a 64 KB disk
    struct Case {
        const char* what;
        QString out;
        QString labels;
        bool stops;  // the labels ran out of room: the rows after are not tried
    };
    const Case cases[] = {
        {"both on the full disk", path(QStringLiteral("out")), path(QStringLiteral("labels.jsonl")), false},
        {"the images on the full disk", path(QStringLiteral("out")), elsewhere.filePath(QStringLiteral("a.jsonl")), false},
        {"the labels on the full disk", elsewhere.filePath(QStringLiteral("out")), path(QStringLiteral("labels.jsonl")), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testing::Finished run = testing::runRenderer({kRoundSeal, QStringLiteral("--batch"), list,
                                                            QStringLiteral("--out-dir"), c.out, QStringLiteral("--size"),
                                                            QStringLiteral("250"), QStringLiteral("--threads"),
                                                            QStringLiteral("2"), QStringLiteral("--labels"), c.labels,
                                                            QStringLiteral("-q")});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(testing::namesAFullDisk(run.stdErr)) << run.stdErr.toStdString();
        if (c.stops)
            EXPECT_TRUE(run.stdErr.contains(QStringLiteral("; the batch stops\n"))) << run.stdErr.toStdString();
        const std::set<QString> images = imagesIn(c.out);
        EXPECT_GT(images.size(), 0u);
        EXPECT_LT(images.size(), 20u);
        const LabelsRead read = readLabels(c.labels);
        EXPECT_FALSE(read.cutTail);
        expectLabelsOfWhatIsThere(read, images, QStringLiteral("ПЕРВЫЙ"));
        EXPECT_EQ(read.lines.size(), images.size());
        EXPECT_FALSE(QFileInfo::exists(c.labels + QStringLiteral(".partial")));
        EXPECT_TRUE(QDir(c.out).removeRecursively());
        QFile::remove(c.labels);
    }
}

} // namespace
} // namespace kalmor
