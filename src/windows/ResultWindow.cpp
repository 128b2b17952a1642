#include "ResultWindow.h"

#include "CaptionLabel.h"
#include "Designs.h"
#include "Form2Design.h"
#include "MagneticDeclination.h"
#include "NumberText.h"
#include "ReportWords.h"
#include "ScreenScale.h"
#include "TextBox.h"
#include "VistarelError.h"

#include <QPushButton>
#include <QShortcut>

namespace {

// A result box's tooltip, also its description for a screen reader, which
// never sees a tooltip.
void describe(QWidget& box, const QString& text)
{
    box.setToolTip(text);
    box.setAccessibleDescription(text);
}

} // namespace

ResultWindow::ResultWindow(const ScaleFactors& scale, MagneticModelOnce& model)
    : DesignedWindow(form2Design(), scale), m_model(model)
{
    fillWidgets(m_ui, design::form2::WidgetBindings);
    onSignal(m_ui.back, &QPushButton::clicked, [this] { emit backRequested(); });
    onSignal(m_ui.quit, &QPushButton::clicked, [this] { emit quitRequested(); });
    onSignal(m_ui.sheet, &QPushButton::clicked, [this] { requestSheet(); });
    // F2 while the window has the keyboard, as the button.
    onSignal(new QShortcut(QKeySequence(Qt::Key_F2), this), &QShortcut::activated, [this] { requestSheet(); });
}

void ResultWindow::requestSheet()
{
    emit sheetRequested(m_report, m_subject);
}

void ResultWindow::load(const PointingInputs& inputs, const SheetSubject& subject, QDate today)
{
    m_subject = subject;
    setScaledSize(*this, screenScale(), Form2DesignHeightTwips, Form2DesignWidthTwips);
    m_ui.subject->setCaption(subject.text());
    // Heard with the window's name when it comes in front.
    setAccessibleName(QStringLiteral("%1, pour %2").arg(QString::fromUtf8(form2Design().spokenName), subject.text()));
    scaleControls();
    centreOnScreen(); // with the size the load gave it
    setTopmost(*this);

    ReportInputs asked;
    asked.pointing = inputs;
    asked.date = today;
    try {
        m_report = makePointingReport(asked, m_model);
    } catch (const VistarelError& e) {
        throw VistarelError(
            QStringLiteral("Le calcul de l'orientation est impossible pour ces valeurs.\n%1").arg(e.message()));
    }
    const PointingReport& report = m_report;
    // The coordinates become texts here, where they are shown; the results
    // are shown as the calculation wrote them.
    m_ui.latitude->setText(numberToText(roundTo2Decimals(report.latitudeDeg)));
    m_ui.longitude->setText(numberToText(roundTo2Decimals(report.longitudeDeg)));
    m_ui.satellitePosition->setText(subject.positionTyped);
    m_ui.distance->setText(report.pointing.distanceText);
    m_ui.azimuth->setText(report.pointing.azimuthText);
    describe(*m_ui.azimuth, headingToolTip(report.pointing.geographicAzimuthDeg, report.declination,
                                           sunInAxisSentence(report.inputs.date, report.sun, report.sunProblem)));
    m_ui.elevation->setText(report.pointing.elevationText);
    describe(*m_ui.elevation, lnbSkewSentence(report.skewDeg));
    activate(); // the keyboard works at once

    if (report.belowHorizon())
        emit message(belowHorizonMessage(report.elevationDeg));
    if (report.declination.status == Declination::Status::ModelMissing)
        emit messageOnce(geographicAzimuthNote(report.declination));
    if (const std::optional<QString> warning = lowElevationWarning(report.elevationDeg))
        emit message(*warning);
}
