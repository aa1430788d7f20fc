#include "raster/huge_page_image.h"
#include "raster/raster_surface.h"

#include "raster_test_support.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QImage>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <vector>

using namespace kalmor;
using namespace kalmor::testing;
using raster::kHugePageBytes;

namespace {

// Whether the pixels lie where a mapping of huge pages puts them.
bool inHugePages(const Bitmap& b)
{
    const auto start = reinterpret_cast<std::uintptr_t>(b.image().constBits());
    return start % std::uintptr_t(kHugePageBytes) == std::uintptr_t(raster::kMappedPixelsOffset);
}

// Every pixel, so a mapping too short for the last rows or a missed white
// fill in one page shows.
bool allWhite(const Bitmap& b)
{
    for (int y = 0; y < b.height(); ++y)
        for (int x = 0; x < b.width(); ++x)
            if (b.pixel(x, y) != kWhite)
                return false;
    return true;
}

// True while some byte of [start, start + bytes) is still mapped in this process.
bool anyPageMapped(const void* start, std::size_t bytes)
{
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t from = reinterpret_cast<std::uintptr_t>(start) / page * page;
    const std::uintptr_t to = reinterpret_cast<std::uintptr_t>(start) + bytes;
    unsigned char resident = 0;
    for (std::uintptr_t at = from; at < to; at += page) {
        if (mincore(reinterpret_cast<void*>(at), page, &resident) == 0)
            return true;
    }
    return false;
}

// The exit code of check run in a forked child, which may then limit its own
// address space without touching the test process.
int exitCodeOfChild(const std::function<int()>& check)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
        _exit(check());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

} // namespace

TEST(HugePageImage, BitmapsFromTheThresholdUpAreMappedOnAHugePageAndAllBitmapsStartWhite)
{
    struct Case {
        int width, height;
        PixelDepth depth;
        bool mapped;
    } cases[] = {
        {1024, 1024, PixelDepth::Rgb565, true},   // exactly one huge page
        {1024, 1023, PixelDepth::Rgb565, false},  // one row short of it
        {1023, 1025, PixelDepth::Rgb565, true},   // rows padded to whole words count
        {4096, 4096, PixelDepth::Mono1, true},    // a bit a pixel
        {4096, 4095, PixelDepth::Mono1, false},
        {4065, 4096, PixelDepth::Mono1, true},    // 4065 bits take a row of 4096
        {1024, 512, PixelDepth::Rgb32, true},
        {1024, 511, PixelDepth::Rgb32, false},
        {2800, 2800, PixelDepth::Rgb565, true},   // the largest seal image, not whole pages
        {9, 3, PixelDepth::Mono1, false},
    };
    for (const Case& c : cases) {
        const Bitmap b(c.width, c.height, c.depth);
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " depth " << int(c.depth));
        ASSERT_FALSE(b.isNull());
        EXPECT_EQ(b.width(), c.width);
        EXPECT_EQ(b.height(), c.height);
        EXPECT_EQ(b.depth(), c.depth);
        EXPECT_EQ(inHugePages(b), c.mapped);
        // Rows laid out as QImage lays out its own, so row-walking code sees no difference.
        EXPECT_EQ(b.image().bytesPerLine(), QImage(c.width, c.height, b.image().format()).bytesPerLine());
        EXPECT_TRUE(allWhite(b));
    }
}

TEST(HugePageImage, CopiesShareTheMappingUntilOneWritesAndTheLastCopyUnmapsIt)
{
    Bitmap original(2800, 2800, PixelDepth::Rgb565);
    ASSERT_TRUE(inHugePages(original));
    const uchar* mapped = original.image().constBits();
    const std::size_t bytes = std::size_t(original.image().sizeInBytes());

    // A write to an unshared mapped bitmap lands in place.
    original.setPixel(2799, 2799, 0);
    EXPECT_EQ(original.image().constBits(), mapped);

    Bitmap copy = original;
    EXPECT_EQ(copy.image().constBits(), mapped);
    copy.setPixel(0, 0, 0);  // detaches into memory of its own
    EXPECT_NE(copy.image().constBits(), mapped);
    EXPECT_EQ(copy.pixel(0, 0), 0u);
    EXPECT_EQ(copy.pixel(2799, 2799), 0u);
    EXPECT_EQ(original.pixel(0, 0), kWhite);

    // A QImage taken from the bitmap keeps the mapping alive after the bitmap goes.
    QImage kept = original.image();
    original = Bitmap();
    ASSERT_TRUE(anyPageMapped(mapped, bytes));
    EXPECT_EQ(kept.constBits(), mapped);
    EXPECT_EQ(kept.pixel(2799, 2799), qRgb(0, 0, 0));
    EXPECT_EQ(kept.pixel(1400, 1400), qRgb(255, 255, 255));
    kept = QImage();
    EXPECT_FALSE(anyPageMapped(mapped, bytes));
}

TEST(HugePageImage, ImpossibleSizesGiveNullImagesWithoutMapping)
{
    const int kMax = std::numeric_limits<int>::max();
    struct Case {
        int width, height;
        QImage::Format format;
    } cases[] = {
        {0, 100, QImage::Format_RGB16},
        {100, 0, QImage::Format_RGB16},
        {-5, 100, QImage::Format_RGB16},
        {1024, 1024, QImage::Format_Invalid},
        {kMax, kMax, QImage::Format_RGB32},  // more bytes than the address space
        {kMax, 2, QImage::Format_RGB32},     // rows longer than QImage takes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " format " << int(c.format));
        EXPECT_TRUE(raster::mappedImage(c.width, c.height, c.format).isNull());
        EXPECT_TRUE(raster::newImage(c.width, c.height, c.format).isNull());
    }
}

TEST(HugePageImage, ARefusedMappingFallsBackToTheHeap)
{
    // The child limits its address space to what the image itself needs and
    // a little more: too little for a mapping with room to align to a huge
    // page, enough for the image from the heap.
    const int code = exitCodeOfChild([] {
        long pages = 0;
        if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%ld", &pages) != 1)
                pages = 0;
            std::fclose(statm);
        }
        if (pages <= 0)
            return 10;
        const rlim_t imageBytes = 5600u * 2800u;
        const rlim_t limit = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + imageBytes + (rlim_t(1) << 20);
        const rlimit asLimit {limit, limit};
        if (setrlimit(RLIMIT_AS, &asLimit) != 0)
            return 11;
        if (!raster::mappedImage(2800, 2800, QImage::Format_RGB16).isNull())
            return 1;  // the limit did not refuse the mapping: nothing was tested
        const Bitmap b(2800, 2800, PixelDepth::Rgb565);
        if (b.isNull())
            return 2;
        if (inHugePages(b))
            return 3;
        return allWhite(b) ? 0 : 4;
    });
    EXPECT_EQ(code, 0);
}

namespace {

// Pages under the bitmap's pixels that the process holds: one that nothing
// has written to yet is not held.
std::size_t residentPages(const Bitmap& b)
{
    const std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const std::uintptr_t start = reinterpret_cast<std::uintptr_t>(b.image().constBits());
    const std::uintptr_t from = start / page * page;
    const std::uintptr_t to = start + std::uintptr_t(b.image().sizeInBytes());
    std::vector<unsigned char> resident((to - from + page - 1) / page);
    if (mincore(reinterpret_cast<void*>(from), to - from, resident.data()) != 0)
        return std::size_t(-1);
    std::size_t held = 0;
    for (unsigned char r : resident)
        held += r & 1;
    return held;
}

} // namespace

TEST(HugePageImage, BitmapsForOverwriteAreLaidOutAsWhiteOnesAndLeaveTheirPixelsUnwritten)
{
    struct Case {
        int width, height;
        PixelDepth depth;
        bool mapped;
    } cases[] = {
        {2800, 2800, PixelDepth::Rgb565, true},
        {1024, 512, PixelDepth::Rgb32, true},
        {4096, 4096, PixelDepth::Mono1, true},
        {1024, 1023, PixelDepth::Rgb565, false},
        {9, 3, PixelDepth::Mono1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " depth " << int(c.depth));
        Bitmap b = Bitmap::forOverwrite(c.width, c.height, c.depth);
        const Bitmap white(c.width, c.height, c.depth);
        ASSERT_FALSE(b.isNull());
        EXPECT_EQ(b.depth(), c.depth);
        EXPECT_EQ(b.image().format(), white.image().format());
        EXPECT_EQ(b.image().bytesPerLine(), white.image().bytesPerLine());
        EXPECT_EQ(inHugePages(b), c.mapped);
        if (c.mapped)
            EXPECT_EQ(residentPages(b), 0u) << "the pixels were written";

        // Written, every pixel reads back as a bitmap that started white reads it.
        b.fill(kWhite);
        b.setPixel(c.width - 1, c.height - 1, 0);
        EXPECT_EQ(b.pixel(c.width - 1, c.height - 1), 0u);
        EXPECT_EQ(b.pixel(0, 0), kWhite);
    }
    EXPECT_TRUE(Bitmap::forOverwrite(0, 5, PixelDepth::Rgb565).isNull());
    EXPECT_TRUE(Bitmap::forOverwrite(5, -1, PixelDepth::Mono1).isNull());
}

TEST(HugePageImage, FillingPixelsACopySharesLeavesThemToTheCopyInsteadOfCopyingThem)
{
    struct Case {
        int width, height;
        PixelDepth depth;
        bool mapped;
    } cases[] = {
        {2800, 2800, PixelDepth::Rgb565, true},
        {1024, 512, PixelDepth::Rgb32, true},
        {9, 3, PixelDepth::Mono1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.width << "x" << c.height << " depth " << int(c.depth));
        Bitmap filled(c.width, c.height, c.depth);
        filled.setPixel(1, 1, 0);
        filled.image().setDotsPerMeterX(4000);
        filled.image().setDotsPerMeterY(3000);
        filled.image().setDevicePixelRatio(2.0);
        filled.image().setOffset(QPoint(7, 8));
        filled.image().setText(QStringLiteral("Seal"), QStringLiteral("19 mm"));
        const Bitmap copy = filled;
        const uchar* shared = copy.image().constBits();

        filled.fill(0);
        EXPECT_EQ(copy.image().constBits(), shared);
        EXPECT_EQ(copy.pixel(1, 1), 0u);
        EXPECT_EQ(copy.pixel(0, 0), kWhite);
        EXPECT_NE(filled.image().constBits(), shared);
        // New pixels where a new bitmap of the size gets them, not a copy in the heap.
        EXPECT_EQ(inHugePages(filled), c.mapped);
        EXPECT_EQ(filled.pixel(0, 0), 0u);
        EXPECT_EQ(filled.pixel(c.width - 1, c.height - 1), 0u);
        filled.setPixel(2, 2, kWhite);
        EXPECT_EQ(filled.pixel(2, 2), kWhite);  // a mask keeps its colour table
        EXPECT_EQ(filled.image().dotsPerMeterX(), 4000);
        EXPECT_EQ(filled.image().dotsPerMeterY(), 3000);
        EXPECT_EQ(filled.image().devicePixelRatio(), 2.0);
        EXPECT_EQ(filled.image().offset(), QPoint(7, 8));
        EXPECT_EQ(filled.image().text(QStringLiteral("Seal")), QStringLiteral("19 mm"));

        // Unshared, a fill writes in place.
        filled.fill(kWhite);
        const uchar* own = filled.image().constBits();
        filled.fill(0);
        EXPECT_EQ(filled.image().constBits(), own);
    }
}
