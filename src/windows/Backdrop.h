#pragma once

#include "LoadedWindow.h"

// Fond: the sky behind everything, measured to the screen once per run.
class Backdrop : public LoadedWindow {
    Q_OBJECT

public:
    explicit Backdrop(Program& program);
    void load();
};
