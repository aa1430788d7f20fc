#pragma once

// Where the pixels of a new image live. A fresh 2800² seal image is 15 MB,
// and a process touching it for the first time pays a page fault for each
// 4 KiB of it, most of what a one-render process spends on its memory. Large
// images therefore get a mapping of their own, aligned to and advised for
// 2 MiB pages, so that a handful of faults covers them where the system
// grants such pages. The image owns its mapping like any QImage owns its
// pixels: copies share it, a write to a shared copy detaches into ordinary
// memory, and the last copy to go unmaps it. (Keeping that mapping for the
// next image of its size made later renders into it slower, not faster.)

#include <QImage>

namespace kalmor::raster {

// The huge page size; images of fewer bytes than this stay in the heap,
// where a mapping of their own would save nothing.
inline constexpr qsizetype kHugePageBytes = qsizetype(2) << 20;

// Where a mapped image's pixels start in its mapping: half a small page in.
// Starting them on the huge page boundary itself made every later render
// of a 2800 px seal into the image about 1 ms slower (3.3 against 2.1 ms),
// likely as its rows then alias the page-aligned buffers read beside them.
inline constexpr qsizetype kMappedPixelsOffset = 2048;

// An image of unset pixels in a mapping of its own, or a null image when the
// system refuses the mapping or the size is not a valid image.
QImage mappedImage(int width, int height, QImage::Format format);

// An image of unset pixels: mapped when it is at least kHugePageBytes large
// and the mapping is granted, otherwise from the heap as QImage allocates.
// Null only when there is no memory for it at all.
QImage newImage(int width, int height, QImage::Format format);

} // namespace kalmor::raster
