#include "ResultWindow.h"

#include "Control.h"
#include "Designs.h"
#include "DishPointing.h"
#include "Form2Design.h"
#include "FormWindow.h"
#include "LowElevation.h"
#include "MagneticDeclination.h"
#include "NumberText.h"
#include "Program.h"
#include "ScreenScale.h"
#include "SunInAxis.h"
#include "VistarelError.h"

#include <QShortcut>
#include <QWidget>

#include <string_view>

namespace {

// A result box's tooltip, also its description for a screen reader, which
// never sees a tooltip.
void describe(Control& box, const QString& text)
{
    box.widget()->setToolTip(text);
    box.widget()->setAccessibleDescription(text);
}

consteval DesignedControl form2(std::string_view name)
{
    return designedControl(design::form2::Controls, name);
}

} // namespace

ResultWindow::ResultWindow(Program& program)
    : LoadedWindow(program, form2Design()), m_latitudeBox(bind(form2("Text4"))), m_longitudeBox(bind(form2("Text5"))),
      m_satelliteBox(bind(form2("Text6"))), m_distanceBox(bind(form2("Text7"))), m_azimuthBox(bind(form2("Text2"))),
      m_elevationBox(bind(form2("Text3"))), m_subjectLabel(bind(form2("Subject")))
{
    onClick(bind(form2("Command1")), [this] { goBack(); });
    onClick(bind(form2("Command2")), [this] { quit(); });
    onClick(bind(form2("SheetButton")), [this] { showSheet(); });
    // F2 while the window has the keyboard, as the button.
    auto* sheet = new QShortcut(QKeySequence(Qt::Key_F2), &form());
    connect(sheet, &QShortcut::activated, this, [this] { guarded([this] { showSheet(); }); });
    // Closed by the platform (Alt+F4, the window manager): as "&Quitter".
    onClose([this] { quit(); });
}

void ResultWindow::load(const PointingInputs& inputs, const SheetSubject& subject)
{
    m_inputs = inputs;
    m_subject = subject;
    FormWindow& window = form();
    setScaledSize(window, m_program.screenScale(), Form2DesignHeightTwips, Form2DesignWidthTwips);
    m_subjectLabel.setText(subject.text());
    // Heard with the window's name when it comes in front.
    window.setAccessibleName(
        QStringLiteral("%1, pour %2").arg(QString::fromUtf8(form2Design().spokenName), subject.text()));
    scaleControls();
    window.centreOnScreen(); // with the size the load gave it
    setTopmost(window);

    DishPointing pointing;
    Declination declination;
    const QDate today = m_program.today();
    try {
        // The declination needs the station before the calculation runs.
        const double latitudeDeg = readPointingInput(PointingInput::Latitude, inputs.latitudeText);
        const double longitudeDeg = readPointingInput(PointingInput::Longitude, inputs.longitudeText);
        declination = declinationAt(m_program.magneticModel(), latitudeDeg, longitudeDeg, today);
        pointing = computeDishPointing(inputs, declination.north());
    } catch (const VistarelError& e) {
        throw VistarelError(
            QStringLiteral("Le calcul de l'orientation est impossible pour ces valeurs.\n%1").arg(e.message()));
    }
    m_latitudeBox.setText(numberToText(roundTo2Decimals(pointing.latitudeDeg)));
    m_longitudeBox.setText(numberToText(roundTo2Decimals(pointing.longitudeDeg)));
    m_satelliteBox.setText(inputs.satelliteText);
    m_distanceBox.setText(pointing.distanceText);
    m_azimuthBox.setText(pointing.azimuthText);
    describe(m_azimuthBox, headingToolTip(pointing.geographicAzimuthDeg, declination,
                                          sunInAxisSentence(pointing.latitudeDeg, pointing.longitudeDeg,
                                                            pointing.geographicAzimuthDeg, today)));
    m_elevationBox.setText(pointing.elevationText);
    describe(m_elevationBox,
             lnbSkewSentence(lnbSkewDeg(pointing.latitudeDeg, pointing.longitudeDeg, pointing.satelliteDeg)));
    window.activate(); // the keyboard works at once

    const std::optional<double> elevation = tryTextToNumber(pointing.elevationText);
    if (elevation && *elevation <= 0)
        m_program.tell(&window, belowHorizonMessage(pointing.elevationText));
    if (declination.status == Declination::Status::ModelMissing)
        m_program.tellOnce(&window, QStringLiteral("L'azimut affiché est l'azimut géographique, par rapport au nord "
                                                   "vrai, et non celui d'une boussole : %1")
                                        .arg(declination.problem));
    if (const std::optional<QString> warning = lowElevationWarning(elevation.value_or(0), pointing.elevationText))
        m_program.tell(&window, *warning);
}

void ResultWindow::goBack()
{
    m_program.loadMainWindow();
    m_program.unloadResultWindow();
}

void ResultWindow::showSheet()
{
    m_program.showSheet(&form(), m_inputs, m_subject);
}

void ResultWindow::quit()
{
    m_program.end(0);
}
