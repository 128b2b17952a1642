#pragma once

#include "DishPointing.h"
#include "LoadedWindow.h"
#include "SheetContent.h"

// Form2: recalls the station's coordinates and the satellite's position, runs
// the pointing calculation and shows distance, elevation and magnetic azimuth.
class ResultWindow : public LoadedWindow {
    Q_OBJECT

public:
    explicit ResultWindow(Program& program);
    // Throws VistarelError when the inputs cannot be computed. The subject
    // says what the result is for: "Brest (29200) — Eutelsat 5 West B —
    // Fransat, 5° Ouest".
    void load(const PointingInputs& inputs, const SheetSubject& subject);

private:
    // What the user does, each answered by one control of the design.
    void goBack(); // Command1 "&Retour"
    void quit();   // Command2 "&Quitter", and a close by the platform
    // The button added between the two, and F2.
    void showSheet();

    PointingInputs m_inputs;
    SheetSubject m_subject;

    Control& m_latitudeBox;  // Text4
    Control& m_longitudeBox; // Text5
    Control& m_satelliteBox; // Text6
    Control& m_distanceBox;  // Text7
    Control& m_azimuthBox;   // Text2
    Control& m_elevationBox; // Text3
    Control& m_subjectLabel; // under the design's controls
};
