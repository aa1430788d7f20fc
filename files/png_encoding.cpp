#include "files/png_encoding.h"

#include "files/reversed_bits.h"

#define ZLIB_CONST  // zlib reads the rows through a pointer to const
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

namespace kalmor {

namespace {

constexpr char kSignature[] = "\x89PNG\r\n\x1a\n";
constexpr uchar kPaletteColours = 3;  // PNG colour type
constexpr uchar kNoFilter = 0;
constexpr uchar kUpFilter = 2;

// Measured on worn and clean 1000 px seals: with the run-length strategy
// every level from 1 to 9 gives the same bytes in the same time, and
// memLevel 9 packs no tighter than 8.
constexpr int kLevel = 1;
constexpr int kMemLevel = 8;

void appendUint32(QByteArray& out, quint32 v)
{
    const char bytes[] = {char(v >> 24), char(v >> 16), char(v >> 8), char(v)};
    out.append(bytes, 4);
}

// The CRC of a chunk covers its type and its data, both already in out
// from typeAt on.
void appendCrc(QByteArray& out, qsizetype typeAt)
{
    const auto* bytes = reinterpret_cast<const Bytef*>(out.constData() + typeAt);
    appendUint32(out, quint32(crc32(crc32(0, nullptr, 0), bytes, uInt(out.size() - typeAt))));
}

void appendChunk(QByteArray& out, const char* type, const QByteArray& data)
{
    appendUint32(out, quint32(data.size()));
    const qsizetype typeAt = out.size();
    out.append(type, 4);
    out.append(data);
    appendCrc(out, typeAt);
}

QByteArray header(const QImage& image, int bitDepth)
{
    QByteArray data;
    appendUint32(data, quint32(image.width()));
    appendUint32(data, quint32(image.height()));
    const char rest[] = {char(bitDepth), char(kPaletteColours), 0, 0, 0};  // deflate, adaptive filters, no interlace
    data.append(rest, 5);
    return data;
}

QByteArray resolution(const QImage& image)
{
    QByteArray data;
    appendUint32(data, quint32(image.dotsPerMeterX()));
    appendUint32(data, quint32(image.dotsPerMeterY()));
    data.append(char(1));  // per metre
    return data;
}

// The colour table as RGB triples, padded with black to cover colourCount.
QByteArray palette(const QImage& image, int colourCount)
{
    QByteArray data(qsizetype(colourCount) * 3, '\0');
    const QList<QRgb> table = image.colorTable();
    for (int i = 0; i < std::min(colourCount, int(table.size())); ++i) {
        data[3 * i] = char(qRed(table[i]));
        data[3 * i + 1] = char(qGreen(table[i]));
        data[3 * i + 2] = char(qBlue(table[i]));
    }
    return data;
}

// Row y of a 1-bit image as PNG has it: the leftmost pixel in the high
// bit, the bits past the width cleared.
void oneBitRow(const QImage& image, int y, uchar* out)
{
    const qsizetype used = (image.width() + 7) / 8;
    const uchar* in = image.constScanLine(y);
    if (image.format() == QImage::Format_MonoLSB)
        std::transform(in, in + used, out, [](uchar b) { return kReversedBits[b]; });
    else
        std::memcpy(out, in, std::size_t(used));
    if (image.width() % 8)
        out[used - 1] &= uchar(0xFF << (8 - image.width() % 8));
}

// The highest colour index the pixels use, which the palette must reach.
int highestIndex(const QImage& image, bool oneBit)
{
    uchar highest = 0;
    std::vector<uchar> row(std::size_t(image.width() + 7) / 8);
    for (int y = 0; y < image.height(); ++y) {
        if (oneBit) {
            oneBitRow(image, y, row.data());
            highest |= uchar(std::any_of(row.cbegin(), row.cend(), [](uchar b) { return b != 0; }));
        } else {
            const uchar* in = image.constScanLine(y);
            highest = std::max(highest, *std::max_element(in, in + image.width()));
        }
    }
    return highest;
}

// zlib's state for one thread, reset for each image: set up and freed an
// image at a time, its quarter megabyte of tables cost the system's memory
// calls and page faults nearly as much time as compressing the rows.
struct Compressor {
    Compressor() { ready = deflateInit2(&zip, kLevel, Z_DEFLATED, 15, kMemLevel, Z_RLE) == Z_OK; }
    Compressor(const Compressor&) = delete;
    Compressor& operator=(const Compressor&) = delete;
    ~Compressor()
    {
        if (ready)
            deflateEnd(&zip);
    }

    z_stream zip {};
    bool ready = false;
};

// This thread's compressor, ready for a new stream; null when zlib failed.
z_stream* freshCompressor()
{
    thread_local Compressor compressor;
    return compressor.ready && deflateReset(&compressor.zip) == Z_OK ? &compressor.zip : nullptr;
}

// The IDAT chunk, compressed straight into the end of out as the rows come.
class ImageData {
public:
    explicit ImageData(QByteArray& out) : out_(out), zip_(freshCompressor())
    {
        pending_.reserve(kGathered);
        lengthAt_ = out_.size();
        appendUint32(out_, 0);  // the length, once known
        out_.append("IDAT", 4);
    }

    // One filtered row, its filter byte first. Rows are gathered and
    // handed to zlib some 32 KiB at a time: a call a row cost a fifth more.
    bool add(const uchar* row, qsizetype size)
    {
        pending_.insert(pending_.end(), row, row + size);
        if (pending_.size() < kGathered)
            return true;
        const bool compressed = compress(pending_.data(), qsizetype(pending_.size()), Z_NO_FLUSH);
        pending_.clear();
        return compressed;
    }

    // Ends the stream and the chunk; false when anything failed on the way.
    bool finish()
    {
        // A chunk holds less than 2 GiB.
        if (!compress(pending_.data(), qsizetype(pending_.size()), Z_FINISH) || zip_->total_out > 0x7FFFFFFF)
            return false;
        const auto length = quint32(zip_->total_out);
        out_.resize(lengthAt_ + 8 + qsizetype(length));
        for (int k = 0; k < 4; ++k)
            out_[lengthAt_ + k] = char(length >> (24 - 8 * k));
        appendCrc(out_, lengthAt_ + 4);
        return true;
    }

private:
    bool compress(const uchar* bytes, qsizetype size, int flush)
    {
        if (!zip_)
            return false;
        zip_->next_in = bytes;
        zip_->avail_in = uInt(size);
        for (;;) {
            const qsizetype written = lengthAt_ + 8 + qsizetype(zip_->total_out);
            if (out_.size() == written)  // grown by half, as a vector grows
                out_.resize(written + std::max<qsizetype>(written / 2, 4096));
            zip_->next_out = reinterpret_cast<Bytef*>(out_.data() + written);
            zip_->avail_out = uInt(std::min<qsizetype>(out_.size() - written, std::numeric_limits<uInt>::max()));
            const int status = deflate(zip_, flush);
            if (status == Z_STREAM_END || (status == Z_OK && flush == Z_NO_FLUSH && zip_->avail_in == 0))
                return true;
            if (status != Z_OK)
                return false;
        }
    }

    static constexpr std::size_t kGathered = 32 * 1024;

    QByteArray& out_;
    std::vector<uchar> pending_;
    z_stream* zip_;
    qsizetype lengthAt_ = 0;
};

// One bit a pixel. Each row is stored as its difference from the row
// above ("Up"): a clean seal's many equal rows then become runs of zeros,
// which the run-length strategy cannot otherwise find. Unfiltered, clean
// 1000 px seals came out up to 86 % larger than Qt's level 1 made them.
bool addOneBitRows(const QImage& image, ImageData& data)
{
    const qsizetype used = (image.width() + 7) / 8;
    const auto size = std::size_t(used);
    std::vector<uchar> above(size, 0), row(size), filtered(size + 1);
    filtered[0] = kUpFilter;
    for (int y = 0; y < image.height(); ++y) {
        oneBitRow(image, y, row.data());
        for (std::size_t i = 0; i < size; ++i)
            filtered[i + 1] = uchar(row[i] - above[i]);
        if (!data.add(filtered.data(), used + 1))
            return false;
        row.swap(above);
    }
    return true;
}

// A byte a pixel, unfiltered: on worn 8-bit seals "Up" packs 18 % worse.
bool addEightBitRows(const QImage& image, ImageData& data)
{
    std::vector<uchar> row(std::size_t(image.width()) + 1);
    row[0] = kNoFilter;
    for (int y = 0; y < image.height(); ++y) {
        std::memcpy(row.data() + 1, image.constScanLine(y), std::size_t(image.width()));
        if (!data.add(row.data(), qsizetype(row.size())))
            return false;
    }
    return true;
}

} // namespace

QByteArray palettePng(const QImage& image)
{
    const QImage::Format format = image.format();
    const bool oneBit = format == QImage::Format_Mono || format == QImage::Format_MonoLSB;
    if (image.isNull() || (!oneBit && format != QImage::Format_Indexed8))
        return {};
    const QList<QRgb> table = image.colorTable();
    if (std::any_of(table.cbegin(), table.cend(), [](QRgb c) { return qAlpha(c) != 255; }))
        return {};
    const int bitDepth = oneBit ? 1 : 8;
    // PNG allows no more colours than the depth can index.
    const int colourCount = std::min(std::max(int(table.size()), highestIndex(image, oneBit) + 1), 1 << bitDepth);

    QByteArray png(kSignature, sizeof kSignature - 1);
    appendChunk(png, "IHDR", header(image, bitDepth));
    appendChunk(png, "PLTE", palette(image, colourCount));
    if (image.dotsPerMeterX() > 0 && image.dotsPerMeterY() > 0)
        appendChunk(png, "pHYs", resolution(image));
    ImageData data(png);
    if (!(oneBit ? addOneBitRows(image, data) : addEightBitRows(image, data)) || !data.finish())
        return {};
    appendChunk(png, "IEND", {});
    return png;
}

} // namespace kalmor
