#pragma once

// Little-endian items of design files, written and read one field at a time
// so that no memory layout leaks into the format.

#include <QByteArray>
#include <QByteArrayView>

#include <bit>
#include <cstdint>
#include <cstring>

namespace kalmor::k80 {

class ByteWriter {
public:
    QByteArray bytes;

    void int32(std::int32_t v)
    {
        const auto u = std::uint32_t(v);
        const char b[4] = {char(u), char(u >> 8), char(u >> 16), char(u >> 24)};
        bytes.append(b, 4);
    }
    void float64(double v)
    {
        const auto u = std::bit_cast<std::uint64_t>(v);
        int32(std::int32_t(std::uint32_t(u)));
        int32(std::int32_t(std::uint32_t(u >> 32)));
    }
    void byte(std::uint8_t v) { bytes.append(char(v)); }
    void flag(bool v) { byte(v ? 1 : 0); }
    void raw(QByteArrayView b) { bytes.append(b.data(), b.size()); }
    void zeros(int n) { bytes.append(n, '\0'); }
};

// Reads items from a view. Callers check room() before a group of items;
// the getters themselves never read past the end.
class ByteReader {
public:
    explicit ByteReader(QByteArrayView data) : data_(data) {}

    qsizetype position() const { return pos_; }
    qsizetype remaining() const { return data_.size() - pos_; }
    bool room(qsizetype n) const { return n >= 0 && n <= remaining(); }

    std::int32_t int32()
    {
        if (!room(4)) {
            pos_ = data_.size();
            return 0;
        }
        std::uint32_t u = 0;
        for (int i = 3; i >= 0; --i)
            u = (u << 8) | std::uint8_t(data_[pos_ + i]);
        pos_ += 4;
        return std::int32_t(u);
    }
    double float64()
    {
        const auto low = std::uint32_t(int32());
        const auto high = std::uint32_t(int32());
        return std::bit_cast<double>(std::uint64_t(high) << 32 | low);
    }
    std::uint8_t byte()
    {
        if (!room(1))
            return 0;
        return std::uint8_t(data_[pos_++]);
    }
    bool flag() { return isFlagSet(byte()); }
    QByteArrayView bytes(qsizetype n)
    {
        if (!room(n))
            n = remaining();
        const QByteArrayView view = data_.sliced(pos_, n);
        pos_ += n;
        return view;
    }

private:
    QByteArrayView data_;
    qsizetype pos_ = 0;
};

} // namespace kalmor::k80
