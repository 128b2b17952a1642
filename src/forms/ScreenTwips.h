#pragma once

#include <QSizeF>

#include <optional>

// The primary screen's size in twips, single precision as the windowing
// toolkit gives it (device-independent pixels x 15).
float screenHeightTwips();
float screenWidthTwips();

// Tests set the screen they need (width x height, twips); nullopt restores the real one.
void overrideScreenSizeTwips(std::optional<QSizeF> size);
