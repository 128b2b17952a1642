#include "Splash.h"

#include "Backdrop.h"

#include "Control.h"
#include "Designs.h"
#include "FormWindow.h"
#include "Program.h"
#include "ScreenScale.h"
#include "SplashDesigns.h"
#include "Version.h"
#include "VistarelError.h"

#include <string_view>

namespace {

constexpr std::int16_t LastTick = 99; // the 99th tick hands over to the main window

consteval DesignedControl copyright(std::string_view name, int index = -1)
{
    return designedControl(design::splash::CopyrightControls, name, index);
}

} // namespace

Splash::Splash(Program& program)
    : LoadedWindow(program, copyrightDesign()), m_progressBar(bind(copyright("ProgressBar1")))
{
    onTick(bind(copyright("Timer1")), [this] { tick(); });
    onClose([this] { m_program.end(0); });
}

void Splash::load()
{
    m_program.backdrop()->load();
    form().centreOnScreen();
    setTopmost(form());
    form().show();

    const VersionRecord& v = versionRecord();
    bind(copyright("LabelNom")).setText(QStringLiteral("VISTAREL"));
    bind(copyright("LabelVersion"))
        .setText(QStringLiteral("Version %1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision));
    bind(copyright("LabelCopyright")).setText(v.legalCopyright);
    bind(copyright("LabelCopyright1", 0)).setText(QStringLiteral("Entreprise Virtuelle %1  ").arg(v.companyName));
    bind(copyright("LabelContinu", 0)).setText(QStringLiteral("Chargement Des paramètres, Patientez"));
    bind(copyright("LabelMiseEnGarde"))
        .setText(QStringLiteral("Logiciel gratuit : vous pouvez l'utiliser et le copier librement, mais pas le "
                                "vendre. Il est fourni tel quel, sans garantie ; vérifiez toujours le réglage de "
                                "votre parabole sur place."));
    m_splashTicks = 1;
}

void Splash::tick()
{
    m_progressBar.setProgressValue(static_cast<float>(m_splashTicks));
    ++m_splashTicks;
    if (m_splashTicks == LastTick + 1) {
        try {
            m_program.loadMainWindow();
        } catch (const VistarelError& e) {
            // Nothing else would take the user further.
            m_program.endWithError(&form(), e.message());
            return;
        }
        m_program.unloadSplash();
    }
}
