#pragma once

namespace kalmor {

struct DesignDocument;
struct RenderOptions;

// A plate: every design given (design being the first), or one seal of
// design per row of --batch, laid out on sheets and written to -o. Gives
// the exit status: 0; 1 when a design cannot be read, a row is bad, a seal
// does not fit on the sheet or the file cannot be written.
int runPlate(const DesignDocument& design, const RenderOptions& options);

} // namespace kalmor
