#include "Splash.h"

#include "CaptionLabel.h"
#include "Designs.h"
#include "FormWindow.h"
#include "ProgressBar.h"
#include "ScreenScale.h"
#include "SplashDesigns.h"
#include "Version.h"

#include <QTimer>

namespace {

constexpr std::int16_t LastTick = 99; // the 99th tick hands over to the main window

using design::splash::copyright;

} // namespace

Splash::Splash()
    : LoadedWindow(copyrightDesign()), m_progressBar(bind<ProgressBar>(copyright("ProgressBar1"))),
      m_timer(form().timer(copyright("Timer1")))
{
    onTick(m_timer, [this] { tick(); });
    onClose([this] { emit closeRequested(); });
}

void Splash::load()
{
    form().centreOnScreen();
    setTopmost(form());
    form().show();

    const VersionRecord& v = versionRecord();
    bind<CaptionLabel>(copyright("LabelNom")).setCaption(QStringLiteral("VISTAREL"));
    bind<CaptionLabel>(copyright("LabelVersion"))
        .setCaption(QStringLiteral("Version %1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision));
    bind<CaptionLabel>(copyright("LabelCopyright")).setCaption(v.legalCopyright);
    bind<CaptionLabel>(copyright("LabelCopyright1", 0))
        .setCaption(QStringLiteral("Entreprise Virtuelle %1  ").arg(v.companyName));
    bind<CaptionLabel>(copyright("LabelContinu", 0)).setCaption(QStringLiteral("Chargement Des paramètres, Patientez"));
    bind<CaptionLabel>(copyright("LabelMiseEnGarde"))
        .setCaption(QStringLiteral("Logiciel gratuit : vous pouvez l'utiliser et le copier librement, mais pas le "
                                   "vendre. Il est fourni tel quel, sans garantie ; vérifiez toujours le réglage de "
                                   "votre parabole sur place."));
    m_splashTicks = 1;
}

void Splash::tick()
{
    m_progressBar.setProgress(static_cast<float>(m_splashTicks));
    ++m_splashTicks;
    if (m_splashTicks == LastTick + 1)
        emit finished();
}
