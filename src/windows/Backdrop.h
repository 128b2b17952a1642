#pragma once

#include "DesignedWindow.h"

// Fond: the sky behind everything, measured to the screen once per run.
class Backdrop : public DesignedWindow {
    Q_OBJECT

public:
    Backdrop();
    // Shows the backdrop over the whole screen; the screen's scale factors,
    // measured on it, size the other windows.
    ScaleFactors load();

protected:
    // The backdrop stays until the run ends; closing it alone would leave the
    // windows on a bare desktop, so a request to close it is let go.
    void closeRequestedByPlatform() override {}
};
