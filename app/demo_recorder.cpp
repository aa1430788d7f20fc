/*
 * Writes a recording to out_. step() polls the pointer position and the hot keys, and typed()
 * handles key text from the editors. Both write through put() and return Failed at the first write
 * that fails.
 */
#include "app/demo_recorder.h"

#include "app/pointer_access.h"

#include <QIODevice>

#include <cerrno>

namespace kalmor {

DemoStep DemoRecorder::step()
{
    const QPoint now = pointer_.position();
    // Only a change is written, so a still pointer adds nothing, and the first step writes a
    // position unless the pointer is at the origin.
    if (now != last_) {
        last_ = now;
        if (put(pointerRecord(now)) == DemoStep::Failed)
            return DemoStep::Failed;
    }
    switch (pointer_.takeHotKey()) {
    case HotKey::Esc:
        // Esc makes the click happen now as well as recording it.
        pointer_.click();
        return put(clickRecord());
    case HotKey::F1:
        return put(pauseRecord());
    case HotKey::F2:
        return DemoStep::Finished;
    case HotKey::None:
        break;
    }
    return DemoStep::Going;
}

DemoStep DemoRecorder::typed(DemoEditor editor, QStringView text)
{
    // Characters that recordedCharacter rejects, such as backspace, are skipped while the rest of
    // the text is still recorded.
    for (const QChar c : text) {
        if (const std::optional<std::uint8_t> byte = recordedCharacter(c)) {
            if (put(characterRecord(editor, *byte)) == DemoStep::Failed)
                return DemoStep::Failed;
        }
    }
    return DemoStep::Going;
}

DemoStep DemoRecorder::put(const QByteArray& record)
{
    // A failed write leaves its reason in errno for the one who reports it.
    errno = 0;
    // A short write fails just as an error does.
    return out_.write(record) == record.size() ? DemoStep::Going : DemoStep::Failed;
}

} // namespace kalmor
