#pragma once

#include "app/demo_file.h"
#include "app/demo_mode.h"

#include <QPoint>

#include <array>
#include <functional>
#include <optional>

class QWidget;

namespace kalmor {

class PointerAccess;

// Plays a demonstration back, one record per step: moves the pointer,
// clicks, types into the editors as if the keys were pressed, and holds
// the pointer still through a pause.
class DemoPlayer
{
public:
    // Milliseconds from any fixed start; the pause is measured on it.
    using Clock = std::function<qint64()>;
    // Editor1, Editor2 and editorc, in the order of DemoEditor.
    using Editors = std::array<QWidget*, 3>;

    static constexpr qint64 kPauseMs = 2000;

    DemoPlayer(PointerAccess& pointer, QByteArray records, const Editors& editors, Clock clock);

    // During a pause the step only puts the pointer back where it is held;
    // the first step kPauseMs after the pause began plays the next record.
    // Playback finishes after the last record, or after the record at which
    // Esc has been released; a record cut short fails it.
    DemoStep step();

private:
    void play(const DemoRecord& record);

    PointerAccess& pointer_;
    DemoRecordReader reader_;
    Editors editors_;
    Clock clock_;
    // The position last played; a pause holds the pointer there. Until the
    // first move it is the origin, where the recorder takes a recording to
    // begin.
    QPoint held_;
    std::optional<qint64> pauseEnd_;
};

} // namespace kalmor
