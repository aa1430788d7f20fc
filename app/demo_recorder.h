#pragma once

#include "app/demo_file.h"
#include "app/demo_mode.h"

#include <QPoint>
#include <QStringView>

class QIODevice;

namespace kalmor {

class PointerAccess;

// Records a demonstration into an open device: the pointer's moves and the
// hot keys at every step, the characters typed into the three editors as
// they are typed.
class DemoRecorder
{
public:
    DemoRecorder(PointerAccess& pointer, QIODevice& out) : pointer_(pointer), out_(out) {}

    // One step: a moved pointer is recorded; Esc clicks where the pointer
    // is and records the click, F1 records a pause, F2 ends the recording.
    // A held key acts at every step.
    DemoStep step();

    // The text of a key press in one of the editors, recorded before the
    // editor takes it.
    DemoStep typed(DemoEditor editor, QStringView text);

private:
    DemoStep put(const QByteArray& record);

    PointerAccess& pointer_;
    QIODevice& out_;
    // Where the pointer was at the previous step. The origin to begin with,
    // so a recording starting elsewhere begins with that position and plays
    // back from there.
    QPoint last_;
};

} // namespace kalmor
