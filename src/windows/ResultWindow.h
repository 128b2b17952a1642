#pragma once

#include "LoadedWindow.h"

// Form2: recalls the station's coordinates and the satellite's position, runs
// the pointing calculation and shows distance, elevation and magnetic azimuth.
class ResultWindow : public LoadedWindow {
    Q_OBJECT

public:
    explicit ResultWindow(Program& program);
    // Throws VistarelError when the inputs cannot be computed.
    void load();

    // The event handlers, by the names of the control and the event.
    void Command1_Click();
    void Command2_Click();
};
