#include "raster/huge_page_image.h"

#include <sys/mman.h>

#include <cstdint>
#include <limits>

namespace kalmor::raster {

namespace {

struct Mapping {
    void* start;
    std::size_t bytes;
};

// Bytes of one row as QImage lays them out: whole 32-bit words.
qsizetype imageBytesPerLine(int width, QImage::Format format)
{
    return (qsizetype(width) * QImage::toPixelFormat(format).bitsPerPixel() + 31) / 32 * 4;
}

void unmap(void* info)
{
    auto* mapping = static_cast<Mapping*>(info);
    munmap(mapping->start, mapping->bytes);
    delete mapping;
}

constexpr qsizetype kSmallPageBytes = 4096;

// bytes, a whole number of small pages, starting on a huge page boundary: the
// mapping takes one page more than it needs and gives back what lies either
// side of the aligned part. Null when refused.
void* mapHugePages(std::size_t bytes)
{
    const std::size_t page = std::size_t(kHugePageBytes);
    void* raw = mmap(nullptr, bytes + page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED)
        return nullptr;
    const std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t start = (begin + page - 1) & ~std::uintptr_t(page - 1);
    if (start != begin)
        munmap(raw, start - begin);
    const std::size_t after = page - (start - begin);
    if (after != 0)
        munmap(reinterpret_cast<void*>(start + bytes), after);
#ifdef MADV_HUGEPAGE
    madvise(reinterpret_cast<void*>(start), bytes, MADV_HUGEPAGE);  // advice only: a refusal leaves 4 KiB pages
#endif
    return reinterpret_cast<void*>(start);
}

} // namespace

QImage mappedImage(int width, int height, QImage::Format format)
{
    if (width <= 0 || height <= 0 || format == QImage::Format_Invalid)
        return {};
    const qsizetype bytesPerLine = imageBytesPerLine(width, format);
    const qsizetype page = kHugePageBytes;
    if (bytesPerLine > (std::numeric_limits<qsizetype>::max() - 3 * page) / height)
        return {};
    // Whole small pages: the part of the last huge page the image does not
    // reach is not mapped, so it never weighs on the process's memory.
    const std::size_t bytes =
        std::size_t((kMappedPixelsOffset + bytesPerLine * height + kSmallPageBytes - 1) / kSmallPageBytes
                    * kSmallPageBytes);
    void* start = mapHugePages(bytes);
    if (!start)
        return {};
    auto* mapping = new Mapping {start, bytes};
    QImage image(static_cast<uchar*>(start) + kMappedPixelsOffset, width, height, bytesPerLine, format,
                 unmap, mapping);
    if (image.isNull()) {
        // A size QImage will not take; it never calls the cleanup then.
        munmap(start, bytes);
        delete mapping;
    }
    return image;
}

QImage newImage(int width, int height, QImage::Format format)
{
    if (width > 0 && height > 0
        && imageBytesPerLine(width, format) >= (kHugePageBytes + height - 1) / height) {
        QImage image = mappedImage(width, height, format);
        if (!image.isNull())
            return image;
    }
    return QImage(width, height, format);
}

} // namespace kalmor::raster
