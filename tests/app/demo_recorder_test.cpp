/*
 * Drives DemoRecorder with a FakePointer and an in-memory QBuffer, and compares the exact bytes it
 * writes. Each step reads the pointer's place and held hot key. A moved pointer writes tag 0
 * followed by X and Y as little-endian 32-bit integers. Esc clicks and writes 4, F1 writes 5, and
 * F2 finishes. typed writes one record per character: tag 1, 2 or 3 for the upper, lower or centre
 * editor, then the character's Windows-1251 byte. A failed write becomes DemoStep::Failed.
 */
#include "app/demo_recorder.h"

#include "demo_fake_pointer.h"

#include <QBuffer>
#include <gtest/gtest.h>

#include <vector>

namespace kalmor {
namespace {

using test::bytes;
using test::FakePointer;

// Members are built in declaration order, so pointer and out exist before recorder takes them. The
// buffer is opened in the constructor body, after all three are built.
struct RecorderFixture {
    RecorderFixture() { out.open(QIODevice::WriteOnly); }
    FakePointer pointer;
    QBuffer out;
    DemoRecorder recorder{pointer, out};
};

struct PointerPathCase {
    const char* name;
    std::vector<QPoint> path;  // where the pointer is at each step
    QByteArray expected;
};

TEST(DemoRecorder, WritesAPointerRecordOnlyWhenThePointerMoved)
{
    // Worked example for the X-then-Y case. (10,20) differs from the origin and (11,20) from
    // (10,20), so each writes nine bytes. The repeated (11,20) writes none, and (11,21) writes
    // nine more, 27 in all. For the other cases, 300 is written as 2C 01 00 00 and -2 as FE FF FF
    // FF.
    const PointerPathCase cases[] = {
        // The recording starts from the origin: a pointer resting there
        // writes nothing at all.
        {"resting at the origin", {{0, 0}, {0, 0}, {0, 0}}, {}},
        // Resting elsewhere, its place is written once, so playback starts there.
        {"resting elsewhere", {{300, 300}, {300, 300}, {300, 300}},
         bytes({0, 0x2C, 0x01, 0, 0, 0x2C, 0x01, 0, 0})},
        {"moves in X only, then in Y only", {{10, 20}, {11, 20}, {11, 20}, {11, 21}},
         bytes({0, 10, 0, 0, 0, 20, 0, 0, 0, 0, 11, 0, 0, 0, 20, 0, 0, 0,
                0, 11, 0, 0, 0, 21, 0, 0, 0})},
        // A screen left of the primary one has negative X; int32 keeps it.
        {"left of the primary screen and far down", {{-2, 70000}},
         bytes({0, 0xFE, 0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0})},
    };
    for (const PointerPathCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecorderFixture f;
        for (const QPoint& p : c.path) {
            f.pointer.at = p;
            EXPECT_EQ(f.recorder.step(), DemoStep::Going);
        }
        EXPECT_EQ(f.out.data(), c.expected);
        // A pointer that only moves never clicks.
        EXPECT_EQ(f.pointer.clicks, 0);
    }
}

struct HotKeyCase {
    const char* name;
    HotKey key;
    int steps;  // how many steps the key is held for
    DemoStep last;
    QByteArray expected;
    int clicks;
};

TEST(DemoRecorder, HotKeysClickPauseAndStopAtEveryStepTheyAreHeld)
{
    // A held key repeats its effect at each step, so Esc held for three steps clicks three times
    // and writes three 4s. F2 writes nothing and returns Finished on its first step.
    const HotKeyCase cases[] = {
        {"Esc clicks and records the click", HotKey::Esc, 1, DemoStep::Going, bytes({4}), 1},
        {"Esc held clicks at every step", HotKey::Esc, 3, DemoStep::Going, bytes({4, 4, 4}), 3},
        {"F1 records a pause", HotKey::F1, 1, DemoStep::Going, bytes({5}), 0},
        {"F1 held records a pause per step", HotKey::F1, 2, DemoStep::Going, bytes({5, 5}), 0},
        {"F2 ends the recording", HotKey::F2, 1, DemoStep::Finished, {}, 0},
    };
    for (const HotKeyCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecorderFixture f;
        f.pointer.key = c.key;
        // Starts at Going so that result holds the outcome of the last step taken.
        DemoStep result = DemoStep::Going;
        for (int i = 0; i < c.steps; ++i)
            result = f.recorder.step();
        EXPECT_EQ(result, c.last);
        EXPECT_EQ(f.out.data(), c.expected);
        EXPECT_EQ(f.pointer.clicks, c.clicks);
    }
}

TEST(DemoRecorder, AMoveAndAKeyAtOneStepRecordTheMoveFirst)
{
    RecorderFixture f;
    f.pointer.at = QPoint(1, 2);
    f.pointer.key = HotKey::Esc;
    EXPECT_EQ(f.recorder.step(), DemoStep::Going);
    // The click lands on the position just recorded.
    EXPECT_EQ(f.out.data(), bytes({0, 1, 0, 0, 0, 2, 0, 0, 0, 4}));
}

struct TypedCase {
    const char* name;
    DemoEditor editor;
    QString text;
    QByteArray expected;
};

TEST(DemoRecorder, TypedCharactersAreWindows1251BytesOfTenAndAbove)
{
    // The cases expect backspace, tab and the texts of Esc and Ctrl+Z to write nothing, and Enter
    // to write 13. A character with no Windows-1251 byte is dropped rather than failing. A text of
    // several characters gives one record per character.
    const TypedCase cases[] = {
        {"Enter in Editor1", DemoEditor::Upper, QStringLiteral("\r"), bytes({1, 13})},
        {"backspace", DemoEditor::Upper, QStringLiteral("\b"), {}},
        {"tab", DemoEditor::Lower, QStringLiteral("\t"), {}},
        {"Esc's text", DemoEditor::Upper, QStringLiteral("\x1b"), {}},
        {"Ctrl+Z's text", DemoEditor::Centre, QStringLiteral("\x1a"), {}},
        {"Latin letter in editorc", DemoEditor::Centre, QStringLiteral("a"), bytes({3, 'a'})},
        {"Cyrillic letter in Editor2", DemoEditor::Lower, QStringLiteral("Я"), bytes({2, 0xDF})},
        {"angle quote and euro", DemoEditor::Upper, QStringLiteral("«€"), bytes({1, 0xAB, 1, 0x88})},
        {"a character the code page lacks", DemoEditor::Upper, QStringLiteral("漢"), {}},
        {"several characters in one key press", DemoEditor::Lower, QStringLiteral("ab"),
         bytes({2, 'a', 2, 'b'})},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.name);
        RecorderFixture f;
        EXPECT_EQ(f.recorder.typed(c.editor, c.text), DemoStep::Going);
        EXPECT_EQ(f.out.data(), c.expected);
    }
}

TEST(DemoRecorder, AFailedWriteFailsTheStepAndTheKeyPress)
{
    FakePointer pointer;
    QBuffer out;
    // Opened read-only, the buffer refuses writes, so every record the recorder tries to write
    // fails.
    out.open(QIODevice::ReadOnly);
    DemoRecorder recorder(pointer, out);

    pointer.at = QPoint(5, 5);
    // The pointer is off the origin, so this step tries to write a move record and reports that it
    // failed.
    EXPECT_EQ(recorder.step(), DemoStep::Failed);
    EXPECT_EQ(recorder.typed(DemoEditor::Upper, QStringLiteral("x")), DemoStep::Failed);
    // A key that writes nothing does not fail.
    EXPECT_EQ(recorder.typed(DemoEditor::Upper, QStringLiteral("\b")), DemoStep::Going);
}

} // namespace
} // namespace kalmor
