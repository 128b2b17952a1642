#include "Splash.h"

#include "Backdrop.h"

#include "Control.h"
#include "Designs.h"
#include "FormWindow.h"
#include "Program.h"
#include "ScreenScale.h"
#include "Version.h"
#include "VistarelError.h"

namespace {
constexpr std::int16_t LastTick = 99; // the 99th tick hands over to the main window
}

Splash::Splash(Program& program) : LoadedWindow(program, copyrightDesign())
{
    onTick(u"Timer1", [this] { Timer1_Timer(); });
    onClose([this] { m_program.end(0); });
}

void Splash::load()
{
    m_program.backdrop()->load();
    form().centreOnScreen();
    SetTopmost(form());
    form().show();

    const VersionRecord& v = versionRecord();
    control(u"LabelNom").setText(QStringLiteral("VISTAREL"));
    control(u"LabelVersion").setText(QStringLiteral("Version %1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision));
    control(u"LabelCopyright").setText(v.legalCopyright);
    control(u"LabelCopyright1", 0).setText(QStringLiteral("Entreprise Virtuelle %1  ").arg(v.companyName));
    control(u"LabelContinu", 0).setText(QStringLiteral("Chargement Des paramètres, Patientez"));
    control(u"LabelMiseEnGarde")
        .setText(QStringLiteral("Logiciel gratuit : vous pouvez l'utiliser et le copier librement, mais pas le "
                                "vendre. Il est fourni tel quel, sans garantie ; vérifiez toujours le réglage de "
                                "votre parabole sur place."));
    m_splashTicks = 1;
}

void Splash::Timer1_Timer()
{
    control(u"ProgressBar1").setProgressValue(static_cast<float>(m_splashTicks));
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
