#pragma once

#include "LoadedWindow.h"

#include <cstdint>

class ProgressBar;

// Copyright: the start-up splash. Its timer counts 99 ticks of 100 ms on the
// progress bar, then says it has finished: the main window replaces it.
class Splash : public LoadedWindow {
    Q_OBJECT

public:
    Splash();
    void load();

    std::int16_t splashTicks() const { return m_splashTicks; }

signals:
    void finished();
    void closeRequested(); // closed by the platform: the run ends

private:
    void tick(); // Timer1: every 100 ms, the progress bar, then finished()

    ProgressBar& m_progressBar; // ProgressBar1
    QTimer& m_timer;            // Timer1

    std::int16_t m_splashTicks = 0; // 1 after the load, then one more per tick
};
