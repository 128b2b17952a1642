#include "ResultWindow.h"

#include "CaptionLabel.h"
#include "Designs.h"
#include "Form2Design.h"
#include "FormWindow.h"
#include "MagneticDeclination.h"
#include "NumberText.h"
#include "ReportWords.h"
#include "ScreenScale.h"
#include "VistarelError.h"

#include <QLineEdit>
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

using design::form2::control;

} // namespace

ResultWindow::ResultWindow(const ScaleFactors& scale, MagneticModelOnce& model)
    : LoadedWindow(form2Design(), scale), m_model(model), m_latitudeBox(bind<QLineEdit>(control("Text4"))),
      m_longitudeBox(bind<QLineEdit>(control("Text5"))), m_satelliteBox(bind<QLineEdit>(control("Text6"))),
      m_distanceBox(bind<QLineEdit>(control("Text7"))), m_azimuthBox(bind<QLineEdit>(control("Text2"))),
      m_elevationBox(bind<QLineEdit>(control("Text3"))), m_subjectLabel(bind<CaptionLabel>(control("Subject")))
{
    onSignal(bind<QPushButton>(control("Command1")), &QPushButton::clicked, [this] { emit backRequested(); });
    onSignal(bind<QPushButton>(control("Command2")), &QPushButton::clicked, [this] { emit quitRequested(); });
    const auto showSheet = [this] { emit sheetRequested(m_report, m_subject); };
    onSignal(bind<QPushButton>(control("SheetButton")), &QPushButton::clicked, showSheet);
    // F2 while the window has the keyboard, as the button.
    auto* sheet = new QShortcut(QKeySequence(Qt::Key_F2), &form());
    onSignal(*sheet, &QShortcut::activated, showSheet);
    // Closed by the platform (Alt+F4, the window manager): as "&Quitter".
    onClose([this] { emit quitRequested(); });
}

void ResultWindow::load(const PointingInputs& inputs, const SheetSubject& subject, QDate today)
{
    m_subject = subject;
    FormWindow& window = form();
    setScaledSize(window, screenScale(), Form2DesignHeightTwips, Form2DesignWidthTwips);
    m_subjectLabel.setCaption(subject.text());
    // Heard with the window's name when it comes in front.
    window.setAccessibleName(
        QStringLiteral("%1, pour %2").arg(QString::fromUtf8(form2Design().spokenName), subject.text()));
    scaleControls();
    window.centreOnScreen(); // with the size the load gave it
    setTopmost(window);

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
    m_latitudeBox.setText(numberToText(roundTo2Decimals(report.latitudeDeg)));
    m_longitudeBox.setText(numberToText(roundTo2Decimals(report.longitudeDeg)));
    m_satelliteBox.setText(subject.positionTyped);
    m_distanceBox.setText(report.pointing.distanceText);
    m_azimuthBox.setText(report.pointing.azimuthText);
    describe(m_azimuthBox, headingToolTip(report.pointing.geographicAzimuthDeg, report.declination,
                                          sunInAxisSentence(report.inputs.date, report.sun, report.sunProblem)));
    m_elevationBox.setText(report.pointing.elevationText);
    describe(m_elevationBox, lnbSkewSentence(report.skewDeg));
    window.activate(); // the keyboard works at once

    if (report.belowHorizon())
        emit message(belowHorizonMessage(report.elevationDeg));
    if (report.declination.status == Declination::Status::ModelMissing)
        emit messageOnce(geographicAzimuthNote(report.declination));
    if (const std::optional<QString> warning = lowElevationWarning(report.elevationDeg))
        emit message(*warning);
}
