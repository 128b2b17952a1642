#pragma once

#include "DesignedWindow.h"
#include "SplashDesigns.h"

#include <cstdint>

// Copyright: the start-up splash. Its timer counts 99 ticks of 100 ms on the
// progress bar, then says it has finished: the main window replaces it.
class Splash : public DesignedWindow {
    Q_OBJECT

public:
    Splash();
    void load();

    const design::splash::CopyrightWidgets& widgets() const { return m_ui; }
    std::int16_t splashTicks() const { return m_splashTicks; }

signals:
    void finished();
    void closeRequested(); // closed by the platform: the run ends

protected:
    void closeRequestedByPlatform() override { emit closeRequested(); }

private:
    void tick(); // Timer1: every 100 ms, the progress bar, then finished()

    design::splash::CopyrightWidgets m_ui;
    std::int16_t m_splashTicks = 0; // 1 after the load, then one more per tick
};
