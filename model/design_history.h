#pragma once

#include "model/design_document.h"

#include <QString>

#include <cstdint>
#include <deque>

namespace kalmor {

// The design's undo history: the states the design went through, one per
// user action, and which of them was last saved, opened or started.
//
// The panels change the design in place and then hand the whole design to
// record(); undo() and redo() put an earlier or later state back. States
// are whole copies: the pictures inside them are implicitly shared images,
// so a picture nobody changed is held once however many steps keep it.
//
// What belongs to this run of the program and not to the design (the
// temporary folder, whether an image was created, the render's scratch
// values) is neither compared nor restored.
class DesignHistory
{
public:
    // Steps that undo can take back; older ones are forgotten.
    static constexpr int kMaxSteps = 200;
    // Typing in one field merges into one step until a pause this long.
    static constexpr std::int64_t kTypingPauseMs = 1000;

    // A fresh history whose only state is start, taken as saved.
    void reset(const DesignDocument& start);

    // Takes the design as it is now as the next step. typingIn names the
    // field being typed into (empty for any other action): successive
    // records from the same field less than kTypingPauseMs apart (atMs on
    // any steady clock) become one step. Returns false when nothing that
    // undo restores has changed, and then records nothing.
    bool record(const DesignDocument& now, const QString& typingIn = {}, std::int64_t atMs = 0);
    // The field being typed into was left: the next record is a new step.
    void endTyping();

    bool canUndo() const { return current_ > 0; }
    bool canRedo() const { return current_ + 1 < int(states_.size()); }
    int undoSteps() const { return current_; }
    int redoSteps() const { return int(states_.size()) - 1 - current_; }

    // Puts the previous (next) state into design, keeping its session
    // values. False, and design untouched, when there is none.
    bool undo(DesignDocument& design);
    bool redo(DesignDocument& design);

    // The current state is what the file on disk now holds.
    void markSaved();
    // The design differs from what was last saved, opened or started.
    bool isModified() const { return current_ != saved_; }

private:
    void step(DesignDocument& design, int to);
    void forgetOldest();

    std::deque<DesignDocument> states_{DesignDocument{}};
    int current_ = 0;
    int saved_ = 0;  // kNoSavedState once the saved state is out of reach
    QString typingIn_;
    std::int64_t lastTypingMs_ = 0;
};

// Whether a and b hold the same design, ignoring session values.
bool sameDesign(const DesignDocument& a, const DesignDocument& b);

// Gives restored the session values of live: what an undo must not move.
void keepSessionValues(const DesignDocument& live, DesignDocument& restored);

} // namespace kalmor
