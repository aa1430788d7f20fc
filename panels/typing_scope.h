#pragma once

class QObject;

namespace kalmor {

// Marks the design changes made while the user types into one text field,
// so that the design's undo can merge a run of keystrokes into one step.
// Scopes nest; the innermost field counts. User-interface thread only.
class TypingScope
{
public:
    explicit TypingScope(const QObject* field);
    ~TypingScope();

    TypingScope(const TypingScope&) = delete;
    TypingScope& operator=(const TypingScope&) = delete;

    // The field being typed into now, or nullptr.
    static const QObject* field();

private:
    const QObject* outer_;
};

} // namespace kalmor
