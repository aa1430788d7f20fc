/*
 * Tests DesignHistory, the undo and redo store of DesignDocument states. Each test resets the
 * history to the startup document, then records edited copies: record returns false when only
 * session values changed, and typing in one named field with no pause of
 * DesignHistory::kTypingPauseMs merges into a single step. undo and redo write a stored state into
 * the live document but keep its session fields, and isModified compares the current position with
 * the last markSaved. The steps are capped at kMaxSteps, and pictures a step did not change are
 * shared, not copied.
 */
#include "model/design_history.h"

#include "model/startup_design.h"

#include <gtest/gtest.h>

namespace kalmor {
namespace {

// Takes the document by value and returns the copy with its upper lines replaced by the plain
// text, so the caller's document stays as it was.
DesignDocument withUpperText(DesignDocument doc, const QString& text)
{
    doc.upperLines = RichText::fromPlainText(text);
    return doc;
}

class History : public ::testing::Test
{
protected:
    // reset makes the startup document the base state, with nothing to undo and nothing modified.
    History()
    {
        start.design = startupDesign();
        history.reset(start);
    }

    DesignDocument start;
    DesignHistory history;
};

TEST_F(History, UndoAndRedoWalkTheStepsAndKeepTheSessionValues)
{
    // A working copy stands in for the live document; record compares it with the last stored
    // state.
    DesignDocument live = start;
    live.design.radiusMm = 17.0;
    ASSERT_TRUE(history.record(live));
    live.design.frameOfPictures = true;
    ASSERT_TRUE(history.record(live));
    EXPECT_FALSE(history.record(live)) << "nothing changed: no step";

    // What belongs to this run does not travel with the steps.
    live.design.imageCreated = true;
    live.design.undoDepth = 3;
    live.design.pictures.tempDir = QStringLiteral("/tmp/kalmor-1-abcdef/");
    EXPECT_FALSE(history.record(live)) << "session values alone are no step";

    // The first undo returns to the state after the first record.
    ASSERT_TRUE(history.undo(live));
    EXPECT_EQ(live.design.radiusMm, 17.0);
    EXPECT_FALSE(live.design.frameOfPictures);
    ASSERT_TRUE(history.undo(live));
    EXPECT_EQ(live.design.radiusMm, start.design.radiusMm);
    // Back at the reset state there is nothing more to undo.
    EXPECT_FALSE(history.undo(live));
    // The session values set after the last record survive both undos.
    EXPECT_TRUE(live.design.imageCreated);
    EXPECT_EQ(live.design.undoDepth, 3);
    EXPECT_EQ(live.design.pictures.tempDir, QStringLiteral("/tmp/kalmor-1-abcdef/"));
    // sameDesign ignores those session values, so the live document matches the start.
    EXPECT_TRUE(sameDesign(live, start));

    // Two redos reach the newest step, and a third finds nothing left.
    ASSERT_TRUE(history.redo(live));
    ASSERT_TRUE(history.redo(live));
    EXPECT_FALSE(history.redo(live));
    EXPECT_EQ(live.design.radiusMm, 17.0);
    EXPECT_TRUE(live.design.frameOfPictures);
}

TEST_F(History, TypingInOneFieldIsOneStepUntilAPauseOrAnotherField)
{
    const QString upper = QStringLiteral("upper");
    std::int64_t t = 5000;
    QString typed;
    for (const QChar ch : QStringLiteral("РОМАШКА")) {
        typed += ch;
        // Each letter is recorded for the same field, 200 ms after the one before, so all seven
        // merge.
        ASSERT_TRUE(history.record(withUpperText(start, typed), upper, t += 200));
    }
    EXPECT_EQ(history.undoSteps(), 1) << "typing without a pause merges";

    // A gap of exactly kTypingPauseMs already counts as a pause.
    ASSERT_TRUE(history.record(withUpperText(start, typed + u'1'), upper, t += DesignHistory::kTypingPauseMs));
    EXPECT_EQ(history.undoSteps(), 2) << "a pause starts a step";
    ASSERT_TRUE(history.record(withUpperText(start, typed + u'2'), QStringLiteral("lower"), t += 10));
    EXPECT_EQ(history.undoSteps(), 3) << "another field starts a step";
    history.endTyping();
    ASSERT_TRUE(history.record(withUpperText(start, typed + u'3'), QStringLiteral("lower"), t += 10));
    EXPECT_EQ(history.undoSteps(), 4) << "leaving the field starts a step";
    // An empty field name stands for a click, so each such record is a step of its own.
    ASSERT_TRUE(history.record(withUpperText(start, typed + u'4'), QString(), t += 10));
    ASSERT_TRUE(history.record(withUpperText(start, typed + u'5'), QString(), t += 10));
    EXPECT_EQ(history.undoSteps(), 6) << "clicks never merge";

    DesignDocument live = withUpperText(start, typed + u'5');
    // Five undos pass back over the steps after the merged word, leaving the word itself.
    for (int k = 0; k < 5; ++k)
        ASSERT_TRUE(history.undo(live));
    EXPECT_EQ(live.upperLines.lineText(0), QStringLiteral("РОМАШКА"));
    // One more undo removes the whole merged word at once.
    ASSERT_TRUE(history.undo(live));
    EXPECT_TRUE(live.upperLines.isEmpty());
}

TEST_F(History, TypingThatEndsWhereItBeganLeavesNoStep)
{
    const QString field = QStringLiteral("centre");
    ASSERT_TRUE(history.record(withUpperText(start, QStringLiteral("x")), field, 100));
    // Returning to the start within the same typing step removes the step altogether.
    ASSERT_TRUE(history.record(start, field, 200));
    EXPECT_FALSE(history.canUndo());
    EXPECT_FALSE(history.isModified());
}

TEST_F(History, ModifiedUntilBackAtTheSavedState)
{
    DesignDocument live = start;
    EXPECT_FALSE(history.isModified());
    live.design.charSpacing = 0.5;
    history.record(live);
    EXPECT_TRUE(history.isModified());
    history.undo(live);
    EXPECT_FALSE(history.isModified()) << "undone back to the start";
    history.redo(live);
    // markSaved after the redo makes the newest step the saved one.
    history.markSaved();
    EXPECT_FALSE(history.isModified());
    history.undo(live);
    EXPECT_TRUE(history.isModified()) << "undone past the save";
    history.redo(live);
    EXPECT_FALSE(history.isModified());

    // A new step after an undo drops the saved state for good.
    history.undo(live);
    // Recording here drops the redo tail, and with it the saved step, so no state in reach is
    // unmodified any more.
    live.design.charSpacing = 0.7;
    history.record(live);
    EXPECT_FALSE(history.canRedo());
    history.undo(live);
    EXPECT_TRUE(history.isModified());
    // The undo lands on the start, which now counts as modified because the saved state was the
    // dropped step.
    EXPECT_EQ(live.design.charSpacing, start.design.charSpacing);
}

TEST_F(History, TypingAfterASaveStartsAStepSoTheSavedStateStays)
{
    const QString field = QStringLiteral("upper");
    history.record(withUpperText(start, QStringLiteral("a")), field, 100);
    // Saved in the middle of typing in one field.
    history.markSaved();
    // 50 ms later in the same field would merge, but the save forces a new step, so undo can
    // return to the saved "a".
    history.record(withUpperText(start, QStringLiteral("ab")), field, 150);
    EXPECT_TRUE(history.isModified());
    DesignDocument live = withUpperText(start, QStringLiteral("ab"));
    history.undo(live);
    EXPECT_FALSE(history.isModified());
    EXPECT_EQ(live.upperLines.lineText(0), QStringLiteral("a"));
}

TEST_F(History, KeepsTheNewestStepsAndForgetsTheSavedStateWithTheOldest)
{
    DesignDocument live = start;
    // Fifty more steps than the cap, each with a distinct outline width of k/1000.
    const int total = DesignHistory::kMaxSteps + 50;
    for (int k = 1; k <= total; ++k) {
        live.design.outlineLineWidth = k / 1000.0;
        ASSERT_TRUE(history.record(live));
    }
    EXPECT_EQ(history.undoSteps(), DesignHistory::kMaxSteps);
    while (history.undo(live)) {
    }
    // The oldest state in reach is step 50: the reset state and steps 1 to 49 were dropped.
    EXPECT_EQ(live.design.outlineLineWidth, 50 / 1000.0);
    EXPECT_TRUE(history.isModified()) << "the opened state is no longer in reach";
}

TEST_F(History, StepsSharePicturesTheyDidNotChange)
{
    DesignDocument live = start;
    // A 300 x 200 one-bit picture is the only change in this step.
    live.design.pictures.centrePicture(1) = Bitmap(300, 200, PixelDepth::Mono1);
    history.record(live);
    // The pixel buffer's address identifies the image; an unchanged picture must keep it through
    // records and undos.
    const uchar* pixels = live.design.pictures.centrePicture(1).image().constBits();
    for (int k = 0; k < 100; ++k) {
        live.design.centreCharSpacing = k / 100.0;
        history.record(live);
    }
    // Undoing the hundred spacing steps returns to the state just after the picture was set.
    for (int k = 0; k < 100; ++k)
        history.undo(live);
    EXPECT_EQ(live.design.pictures.centrePicture(1).image().constBits(), pixels)
        << "a hundred steps later the picture is the same one, not a copy";

    // A picture changed in place is a step, and undo brings the old pixels back.
    live.design.pictures.centrePicture(1).setPixel(3, 4, 0);
    // record must see the in-place pixel change as a difference.
    ASSERT_TRUE(history.record(live));
    history.undo(live);
    // The pixel is back to kWhite, so the step had kept the pixels from before setPixel.
    EXPECT_EQ(live.design.pictures.centrePicture(1).pixel(3, 4), kWhite);
}

} // namespace
} // namespace kalmor
