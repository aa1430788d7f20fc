#pragma once

#include "model/seal_design.h"

#include <QIcon>

namespace kalmor {

// The pictures of the five outline kind buttons, drawn in code.
QIcon shapeKindIcon(ShapeKind kind);

} // namespace kalmor
