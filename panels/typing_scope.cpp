/*
 * Keeps the innermost typing field in one file-level pointer; each scope saves the pointer it
 * replaced and puts it back when destroyed.
 */
#include "panels/typing_scope.h"

namespace kalmor {

namespace {

const QObject* typingField = nullptr;

} // namespace

TypingScope::TypingScope(const QObject* field) : outer_(typingField)
{
    typingField = field;
}

TypingScope::~TypingScope()
{
    typingField = outer_;
}

const QObject* TypingScope::field()
{
    return typingField;
}

} // namespace kalmor
