#pragma once

// The pixel format of every GL view: a compatibility-profile context (the
// drawing is fixed-function GL with display lists), double-buffered, with a
// depth buffer for the filled views.

#include <QSurfaceFormat>

namespace tarkel {

QSurfaceFormat ViewSurfaceFormat();

}  // namespace tarkel
