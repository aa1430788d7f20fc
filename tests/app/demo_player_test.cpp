#include "app/demo_player.h"

#include "demo_fake_pointer.h"
#include "panels/rich_text_editor.h"

#include <gtest/gtest.h>

#include <vector>

namespace kalmor {
namespace {

using test::bytes;
using test::FakePointer;

// Editors of the design and a clock that moves only when told.
struct PlayerFixture {
    explicit PlayerFixture(const QByteArray& file)
        : player(pointer, file, {&upper, &lower, &centre}, [this] { return now; })
    {
    }
    // Steps until the player stops going, at most limit times.
    DemoStep playOut(int limit = 100)
    {
        DemoStep result = DemoStep::Going;
        for (int i = 0; i < limit && result == DemoStep::Going; ++i) {
            result = player.step();
            now += 80;
        }
        return result;
    }

    FakePointer pointer;
    RichTextEditor upper;
    RichTextEditor lower;
    RichTextEditor centre;
    qint64 now = 0;
    DemoPlayer player;
};

QByteArray pointerAt(int x, int y)
{
    return bytes({0, x & 0xFF, (x >> 8) & 0xFF, 0, 0, y & 0xFF, (y >> 8) & 0xFF, 0, 0});
}

TEST(DemoPlayer, MovesThePointerToTheRecordedScreenPosition)
{
    PlayerFixture f(pointerAt(100, 200));
    EXPECT_EQ(f.player.step(), DemoStep::Finished);
    EXPECT_EQ(f.pointer.moves, std::vector<QPoint>{QPoint(100, 200)});
    EXPECT_EQ(f.pointer.clicks, 0);
}

struct EndCase {
    const char* name;
    QByteArray file;
    int steps;  // the step that finishes or fails
    DemoStep last;
};

TEST(DemoPlayer, PlaysOneRecordPerStepUntilTheFileEnds)
{
    const EndCase cases[] = {
        {"empty file", {}, 1, DemoStep::Finished},
        // The end of the file comes before the pause could hold anything.
        {"only a pause", bytes({5}), 1, DemoStep::Finished},
        {"two clicks", bytes({4, 4}), 2, DemoStep::Finished},
        {"a character", bytes({2, 'x'}), 1, DemoStep::Finished},
        {"a move cut short", bytes({4, 0, 1, 0, 0, 0, 2}), 2, DemoStep::Failed},
        {"a type byte alone", bytes({0}), 1, DemoStep::Failed},
        {"a character record without its character", bytes({3}), 1, DemoStep::Failed},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerFixture f(c.file);
        for (int i = 1; i < c.steps; ++i)
            EXPECT_EQ(f.player.step(), DemoStep::Going);
        EXPECT_EQ(f.player.step(), c.last);
    }
}

TEST(DemoPlayer, UnknownTypeBytesAreSkippedWithoutAPayload)
{
    // 7 and 255 are no record; the bytes after 7 are the next record, not its payload.
    QByteArray file = bytes({7});
    file += pointerAt(100, 200);
    file += bytes({255, 4});
    PlayerFixture f(file);
    EXPECT_EQ(f.playOut(), DemoStep::Finished);
    EXPECT_EQ(f.pointer.moves, std::vector<QPoint>{QPoint(100, 200)});
    EXPECT_EQ(f.pointer.clicks, 1);
}

TEST(DemoPlayer, APauseHoldsThePointerForTwoSecondsBeforeTheNextRecord)
{
    QByteArray file = pointerAt(30, 40);
    file += bytes({5});
    file += pointerAt(100, 200);
    PlayerFixture f(file);

    EXPECT_EQ(f.player.step(), DemoStep::Going);  // moves to (30, 40)
    f.now = 1000;
    EXPECT_EQ(f.player.step(), DemoStep::Going);  // the pause begins
    // The user nudges the mouse; each step of the pause puts it back.
    for (const qint64 t : {1080, 2500, 2999}) {
        f.now = t;
        f.pointer.at = QPoint(500, 500);
        EXPECT_EQ(f.player.step(), DemoStep::Going);
        EXPECT_EQ(f.pointer.at, QPoint(30, 40)) << "at " << t << " ms";
    }
    f.now = 3000;
    EXPECT_EQ(f.player.step(), DemoStep::Finished);
    EXPECT_EQ(f.pointer.at, QPoint(100, 200));
}

TEST(DemoPlayer, AStopRequestEndsPlaybackAfterTheNextRecord)
{
    PlayerFixture f(pointerAt(1, 1) + pointerAt(2, 2) + pointerAt(3, 3));
    EXPECT_EQ(f.player.step(), DemoStep::Going);
    f.pointer.stopRequested = true;  // Esc released between two steps
    EXPECT_EQ(f.player.step(), DemoStep::Finished);
    EXPECT_EQ(f.pointer.moves, (std::vector<QPoint>{QPoint(1, 1), QPoint(2, 2)}));
}

TEST(DemoPlayer, AStopRequestDuringAPauseWaitsForThePauseToEnd)
{
    PlayerFixture f(bytes({5, 4, 4}));
    EXPECT_EQ(f.player.step(), DemoStep::Going);
    f.pointer.stopRequested = true;
    f.now = 1000;
    EXPECT_EQ(f.player.step(), DemoStep::Going);
    f.now = 2000;
    EXPECT_EQ(f.player.step(), DemoStep::Finished);
    EXPECT_EQ(f.pointer.clicks, 1);
}

TEST(DemoPlayer, CharactersAreTypedIntoTheirEditorsAsKeys)
{
    // Editor1 gets "Я" and a line break, Editor2 "b", editorc "«c»" typed
    // as straight quotes that the editor turns as if the user typed them.
    const QByteArray file = bytes({1, 0xDF, 1, 13, 1, 'z', 2, 'b', 3, '"', 3, 'c', 3, '"'});
    PlayerFixture f(file);
    f.centre.setAngleQuotes(true);
    EXPECT_EQ(f.playOut(), DemoStep::Finished);
    EXPECT_EQ(f.upper.toPlainText(), QStringLiteral("Я\nz"));
    EXPECT_EQ(f.lower.toPlainText(), QStringLiteral("b"));
    EXPECT_EQ(f.centre.toPlainText(), QStringLiteral("«c»"));
}

} // namespace
} // namespace kalmor
