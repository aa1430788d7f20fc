/*
 * Fuzz target that passes each libFuzzer input to the read-and-render entry point.
 */
#include "fuzz_entry_points.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    kalmor::fuzz::readAndRenderDesign(QByteArrayView(data, qsizetype(size)));
    return 0;
}
