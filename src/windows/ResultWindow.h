#pragma once

#include "LoadedWindow.h"
#include "PointingReport.h"
#include "SheetContent.h"

#include <QDate>

class CaptionLabel;
class MagneticModelOnce;
class QLineEdit;

// Form2: recalls the station's coordinates and the satellite's position, runs
// the pointing calculation and shows distance, elevation and magnetic azimuth.
class ResultWindow : public LoadedWindow {
    Q_OBJECT

public:
    ResultWindow(const ScaleFactors& scale, MagneticModelOnce& model);
    // The result of that day. Throws VistarelError when the inputs cannot be
    // computed. The subject says what the result is for: "Brest (29200) —
    // Eutelsat 5 West B — Fransat, 5° Ouest".
    void load(const PointingInputs& inputs, const SheetSubject& subject, QDate today);

signals:
    void backRequested(); // "&Retour"
    void quitRequested(); // "&Quitter", or closed by the platform
    // The button added between the two, and F2: the sheet of the report shown.
    void sheetRequested(const PointingReport& report, const SheetSubject& subject);
    // A message the user is told once in the run, whichever window asks again.
    void messageOnce(const QString& text);

private:
    MagneticModelOnce& m_model;
    PointingReport m_report;
    SheetSubject m_subject;

    QLineEdit& m_latitudeBox;     // Text4
    QLineEdit& m_longitudeBox;    // Text5
    QLineEdit& m_satelliteBox;    // Text6
    QLineEdit& m_distanceBox;     // Text7
    QLineEdit& m_azimuthBox;      // Text2
    QLineEdit& m_elevationBox;    // Text3
    CaptionLabel& m_subjectLabel; // under the design's controls
};
