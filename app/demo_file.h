#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QChar>
#include <QPoint>

#include <cstdint>
#include <optional>

namespace kalmor {

// The demonstration file "demo": records one after another, no header, no
// end marker. Each record is a type byte and its payload; integers are
// little-endian.
//   0  int32 X, int32 Y   the pointer moved to screen position (X, Y)
//   1  byte c             c typed into Editor1 (upper lines)
//   2  byte c             c typed into Editor2 (lower lines)
//   3  byte c             c typed into editorc (centre text)
//   4                     a left click where the pointer is
//   5                     a pause of 2000 ms with the pointer held still
// Characters are Windows-1251 bytes.

inline constexpr char kDemoFileName[] = "demo";

// The three editors a demonstration types into, in the order of their
// record types 1 to 3.
enum class DemoEditor { Upper, Lower, Centre };

QByteArray pointerRecord(QPoint screenPos);
QByteArray characterRecord(DemoEditor editor, std::uint8_t byte);
QByteArray clickRecord();
QByteArray pauseRecord();

// The byte a typed character is recorded as: printable characters that
// Windows-1251 has, and the line break (13) that Enter types. Everything
// else a key press carries (backspace 8, tab 9, Esc, control combinations)
// edits rather than types and is not recorded.
std::optional<std::uint8_t> recordedCharacter(QChar typed);

// The character a recorded byte stands for.
QChar playedCharacter(std::uint8_t byte);

struct DemoRecord {
    enum class Kind {
        Pointer,    // point
        Character,  // editor, byte
        Click,
        Pause,
        Unknown,    // a type byte no record has; it has no payload
        CutShort,   // the file ends inside the payload
        End,        // no record left
    };
    Kind kind = Kind::End;
    QPoint point;
    DemoEditor editor = DemoEditor::Upper;
    std::uint8_t byte = 0;
};

// Reads the records of a whole file one by one.
class DemoRecordReader
{
public:
    explicit DemoRecordReader(QByteArray bytes) : bytes_(std::move(bytes)) {}

    DemoRecord next();
    bool atEnd() const { return at_ >= bytes_.size(); }

private:
    QByteArray bytes_;
    qsizetype at_ = 0;
};

} // namespace kalmor
