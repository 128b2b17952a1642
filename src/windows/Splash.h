#pragma once

#include "LoadedWindow.h"

#include <cstdint>

// Copyright: the start-up splash. Its timer counts 99 ticks of 100 ms on the
// progress bar, then the main window replaces it.
class Splash : public LoadedWindow {
    Q_OBJECT

public:
    explicit Splash(Program& program);
    void load();

    std::int16_t splashTicks() const { return m_splashTicks; }

private:
    void tick(); // Timer1: every 100 ms, the progress bar, then the main window

    Control& m_progressBar; // ProgressBar1

    std::int16_t m_splashTicks = 0; // 1 after the load, then one more per tick
};
