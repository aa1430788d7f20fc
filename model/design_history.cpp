/*
 * Keeps the undo history as whole DesignDocument copies in a deque, with current_ marking the
 * state on screen and saved_ the one last saved. record() first compares the live design with the
 * current state through sameDesign, which ignores session values. It then either merges a typing
 * burst into the last step or appends a new step, dropping any redo states and trimming the oldest
 * past kMaxSteps. undo() and redo() both go through step(), which restores a copy but keeps the
 * live session values.
 */
#include "model/design_history.h"

#include <utility>

namespace kalmor {

namespace {

constexpr int kNoSavedState = -1;
constexpr std::size_t kPreviewButton = 35;

} // namespace

void keepSessionValues(const DesignDocument& live, DesignDocument& restored)
{
    const SealDesign& from = live.design;
    SealDesign& to = restored.design;
    to.pictures.tempDir = from.pictures.tempDir;
    to.pictures.fontMetricsKey = from.pictures.fontMetricsKey;
    to.pictures.statusPrefix = from.pictures.statusPrefix;
    to.innerRadiusMm = from.innerRadiusMm;
    to.imageCreated = from.imageCreated;
    to.undoDepth = from.undoDepth;
    to.previewVisible = from.previewVisible;
    to.fontUiUpdating = from.fontUiUpdating;
    to.loadingDesign = from.loadingDesign;
    // The preview button shows whether the preview window is open.
    restored.controls.speedButtonsDown[kPreviewButton] = live.controls.speedButtonsDown[kPreviewButton];
}

bool sameDesign(const DesignDocument& a, const DesignDocument& b)
{
    // Works on a copy of b so neither input changes; taking a's session values and pointer
    // position makes those fields equal by construction.
    DesignDocument other = b;
    keepSessionValues(a, other);
    // Where the pointer last was over the shape editor travels with a step
    // (files keep it), but moving the pointer is no change of its own.
    other.design.editorPointerX = a.design.editorPointerX;
    other.design.editorPointerY = a.design.editorPointerY;
    return a == other;
}

void DesignHistory::reset(const DesignDocument& start)
{
    states_.assign(1, start);
    current_ = 0;
    saved_ = 0;
    endTyping();
}

bool DesignHistory::record(const DesignDocument& now, const QString& typingIn, std::int64_t atMs)
{
    if (sameDesign(now, states_[std::size_t(current_)]))
        return false;

    // A merge needs a named field equal to the last one, under kTypingPauseMs since the previous
    // record (800 ms merges, 1000 does not), a step to merge into, no redo states, and a current
    // state that is not the saved one, so a saved state is never overwritten.
    const bool merging = !typingIn.isEmpty() && typingIn == typingIn_
        && atMs - lastTypingMs_ < kTypingPauseMs && current_ > 0 && !canRedo()
        && saved_ != current_;
    typingIn_ = typingIn;
    lastTypingMs_ = atMs;

    if (merging) {
        // Typed and then deleted again: the step took nothing back.
        if (sameDesign(now, states_[std::size_t(current_ - 1)])) {
            states_.pop_back();
            --current_;
            endTyping();
        } else {
            states_.back() = now;
        }
        return true;
    }

    // A new step drops the steps undone before it.
    states_.resize(std::size_t(current_) + 1);
    // The saved state lay among the undone steps being dropped, so no index can reach it and
    // isModified stays true until markSaved.
    if (saved_ > current_)
        saved_ = kNoSavedState;
    states_.push_back(now);
    ++current_;
    // Keeps at most kMaxSteps + 1 states, the current one included.
    if (current_ > kMaxSteps)
        forgetOldest();
    return true;
}

void DesignHistory::endTyping()
{
    typingIn_.clear();
    lastTypingMs_ = 0;
}

bool DesignHistory::undo(DesignDocument& design)
{
    if (!canUndo())
        return false;
    step(design, current_ - 1);
    return true;
}

bool DesignHistory::redo(DesignDocument& design)
{
    if (!canRedo())
        return false;
    step(design, current_ + 1);
    return true;
}

void DesignHistory::markSaved()
{
    saved_ = current_;
    endTyping();
}

void DesignHistory::step(DesignDocument& design, int to)
{
    DesignDocument restored = states_[std::size_t(to)];
    // The restored copy takes the live session values before replacing the design.
    keepSessionValues(design, restored);
    design = std::move(restored);
    current_ = to;
    endTyping();
}

void DesignHistory::forgetOldest()
{
    // A saved index of 0 falls to -1 here, which is kNoSavedState.
    states_.pop_front();
    --current_;
    if (saved_ != kNoSavedState)
        --saved_;
}

} // namespace kalmor
