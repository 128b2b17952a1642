#pragma once

#include "DesignedWindow.h"
#include "Form2Design.h"
#include "PointingReport.h"
#include "SheetContent.h"

#include <QDate>

class MagneticModelOnce;

// Form2: recalls the station's coordinates and the satellite's position, runs
// the pointing calculation and shows distance, elevation and magnetic azimuth.
class ResultWindow : public DesignedWindow {
    Q_OBJECT

public:
    ResultWindow(const ScaleFactors& scale, MagneticModelOnce& model);
    // The result of that day. Throws VistarelError when the inputs cannot be
    // computed. The subject says what the result is for: "Brest (29200) —
    // Eutelsat 5 West B — Fransat, 5° Ouest".
    void load(const PointingInputs& inputs, const SheetSubject& subject, QDate today);

    const design::form2::Widgets& widgets() const { return m_ui; }

signals:
    void backRequested(); // "&Retour"
    void quitRequested(); // "&Quitter", or closed by the platform
    // The button added between the two, and F2: the sheet of the report shown.
    void sheetRequested(const PointingReport& report, const SheetSubject& subject);
    // A message the user is told once in the run, whichever window asks again.
    void messageOnce(const QString& text);

protected:
    void closeRequestedByPlatform() override { emit quitRequested(); } // as "&Quitter"

private:
    void requestSheet(); // the sheet's button and F2

    MagneticModelOnce& m_model;
    PointingReport m_report;
    SheetSubject m_subject;
    design::form2::Widgets m_ui;
};
