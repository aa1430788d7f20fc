/*
 * Plays a demonstration back. step() reads one record through DemoRecordReader and acts it out on
 * PointerAccess or on an editor. A pause stored in pauseEnd_ keeps the pointer at held_ on every
 * step until the clock passes it.
 */
#include "app/demo_player.h"

#include "app/pointer_access.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace kalmor {

namespace {

// The key press and release that type c. A line break needs the Return
// key: a key whose text is only "\r" inserts nothing.
void typeInto(QWidget* editor, QChar c)
{
    // Every other character is sent with key code 0, so the editor goes by the event's text alone.
    const int key = c == QChar(u'\r') ? Qt::Key_Return : 0;
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(editor, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(editor, &release);
}

} // namespace

DemoPlayer::DemoPlayer(PointerAccess& pointer, QByteArray records, const Editors& editors, Clock clock)
    : pointer_(pointer), reader_(std::move(records)), editors_(editors), clock_(std::move(clock))
{
}

DemoStep DemoPlayer::step()
{
    if (pauseEnd_) {
        // A pause played at 5000 ms puts the pointer back on each step until the clock reads 7000,
        // and the first step at 7000 or later reads the next record.
        if (clock_() < *pauseEnd_) {
            pointer_.moveTo(held_);
            return DemoStep::Going;
        }
        pauseEnd_.reset();
    }
    const DemoRecord record = reader_.next();
    // A cut-short record fails before anything is played, while Unknown records reach play(),
    // which ignores them.
    if (record.kind == DemoRecord::Kind::CutShort)
        return DemoStep::Failed;
    play(record);
    // The end is checked after playing, so the last record is played in the step that finishes. An
    // empty file finishes on the first step, and a file ending on a pause finishes without waiting
    // it out.
    if (reader_.atEnd() || pointer_.takeStopRequest())
        return DemoStep::Finished;
    return DemoStep::Going;
}

void DemoPlayer::play(const DemoRecord& record)
{
    switch (record.kind) {
    case DemoRecord::Kind::Pointer:
        held_ = record.point;
        pointer_.moveTo(held_);
        break;
    case DemoRecord::Kind::Character:
        // The editor's enum value indexes editors_, which is ordered like DemoEditor.
        typeInto(editors_[std::size_t(record.editor)], playedCharacter(record.byte));
        break;
    case DemoRecord::Kind::Click:
        pointer_.click();
        break;
    case DemoRecord::Kind::Pause:
        pauseEnd_ = clock_() + kPauseMs;
        break;
    case DemoRecord::Kind::Unknown:
    case DemoRecord::Kind::CutShort:
    case DemoRecord::Kind::End:
        break;
    }
}

} // namespace kalmor
