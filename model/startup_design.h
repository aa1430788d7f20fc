#pragma once

#include "model/seal_design.h"

namespace kalmor {

// The complete design a fresh start shows: every start value, the 50 ring
// styles with ring 1 indented 0.2 mm from the top, the built-in triangle in
// the 50 underline slots and as the frame picture, the built-in emblem in
// the five centre slots, centre picture 1 enabled. tempDir stays empty for
// the application to set. The application, the command line and the tests
// all start from this one source.
SealDesign startupDesign();

} // namespace kalmor
