/*
 * Encodes and decodes the records of a demonstration file. The four builders each return the bytes
 * of one record, and recordedCharacter and playedCharacter map between typed characters and code
 * page 1251 bytes. DemoRecordReader walks a whole file, one record per next() call, keeping its
 * read position in at_.
 */
#include "app/demo_file.h"

#include "model/code_pages.h"

#include <QtEndian>

namespace kalmor {

namespace {

constexpr int kCodePage = 1251;

enum RecordType : std::uint8_t {
    kPointer = 0,
    kUpper = 1,
    kLower = 2,
    kCentre = 3,
    kClick = 4,
    kPause = 5,
};

constexpr std::uint8_t kLineBreak = 13;

} // namespace

QByteArray pointerRecord(QPoint screenPos)
{
    // Nine bytes: the type at 0, X at 1 to 4 and Y at 5 to 8, written little-endian whatever the
    // host's byte order.
    QByteArray record(9, Qt::Uninitialized);
    record[0] = char(kPointer);
    qToLittleEndian<qint32>(screenPos.x(), record.data() + 1);
    qToLittleEndian<qint32>(screenPos.y(), record.data() + 5);
    return record;
}

QByteArray characterRecord(DemoEditor editor, std::uint8_t byte)
{
    // Both bytes start as the type byte, kUpper plus the editor's place in DemoEditor (Upper 1,
    // Lower 2, Centre 3), and the second is then replaced by the character.
    QByteArray record(2, char(kUpper + int(editor)));
    record[1] = char(byte);
    return record;
}

QByteArray clickRecord()
{
    return QByteArray(1, char(kClick));
}

QByteArray pauseRecord()
{
    return QByteArray(1, char(kPause));
}

std::optional<std::uint8_t> recordedCharacter(QChar typed)
{
    // The line break is tested before isPrint because 13 is a control character and would
    // otherwise be dropped.
    if (typed == QChar(kLineBreak))
        return kLineBreak;
    if (!typed.isPrint())
        return std::nullopt;
    return encodeCharByte(typed.unicode(), kCodePage);
}

QChar playedCharacter(std::uint8_t byte)
{
    return QChar(char16_t(decodeCharByte(byte, kCodePage)));
}

DemoRecord DemoRecordReader::next()
{
    // A default DemoRecord has kind End, which is what next() returns once nothing is left.
    DemoRecord record;
    if (atEnd())
        return record;
    // The type byte is taken before its payload is checked, so left counts only the payload bytes.
    const auto type = std::uint8_t(bytes_[at_++]);
    const qsizetype left = bytes_.size() - at_;
    switch (type) {
    case kPointer:
        if (left < 8)
            break;
        record.kind = DemoRecord::Kind::Pointer;
        record.point = QPoint(qFromLittleEndian<qint32>(bytes_.constData() + at_),
                              qFromLittleEndian<qint32>(bytes_.constData() + at_ + 4));
        at_ += 8;
        return record;
    case kUpper:
    case kLower:
    case kCentre:
        if (left < 1)
            break;
        record.kind = DemoRecord::Kind::Character;
        // The reverse of characterRecord: type 2 gives DemoEditor(1), Lower.
        record.editor = DemoEditor(type - kUpper);
        record.byte = std::uint8_t(bytes_[at_++]);
        return record;
    case kClick:
        record.kind = DemoRecord::Kind::Click;
        return record;
    case kPause:
        record.kind = DemoRecord::Kind::Pause;
        return record;
    default:
        // An unknown type byte counts as a record on its own, and reading goes on at the very next
        // byte.
        record.kind = DemoRecord::Kind::Unknown;
        return record;
    }
    // The payload is missing; nothing after it is a record either.
    at_ = bytes_.size();
    record.kind = DemoRecord::Kind::CutShort;
    return record;
}

} // namespace kalmor
