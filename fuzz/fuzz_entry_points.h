#pragma once

#include <QByteArrayView>

#include <span>

namespace kalmor::fuzz {

// What the program does with a file that arrives by mail, one function per
// fuzz target. The fuzz targets and the replay test both call these, so an
// input that once failed is replayed through exactly the code it broke.
// Each makes the offscreen QGuiApplication that fonts and images need.

// A .k80 design read over the start-up document and, when it reads, saved again.
void readDesignFile(QByteArrayView bytes);
// An RTF text as the editors load it and, when it reads, as a design file writes it back.
void readRtfText(QByteArrayView bytes);
// A BMP picture.
void readBmpPicture(QByteArrayView bytes);
// A .k80 design read and rendered as the final seal image, 200 pixels square.
void readAndRenderDesign(QByteArrayView bytes);

struct FuzzTarget {
    const char* name;  // the fuzz target's program and folder name
    void (*run)(QByteArrayView bytes);
};

// Every fuzz target with its entry point.
std::span<const FuzzTarget> fuzzTargets();

} // namespace kalmor::fuzz
