#pragma once

#include "LoadedWindow.h"

// Fond: the sky behind everything, measured to the screen once per run.
class Backdrop : public LoadedWindow {
    Q_OBJECT

public:
    Backdrop();
    // Shows the backdrop over the whole screen; the screen's scale factors,
    // measured on it, size the other windows.
    ScaleFactors load();
};
