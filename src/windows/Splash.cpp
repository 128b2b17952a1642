/*
 * Builds the start-up splash from its design, binds the widgets and hooks the design's timer to
 * tick(). load() centres the window, makes it topmost, shows it, fills the captions from the
 * version record and sets the counter to 1. Each tick then moves the progress bar and advances the
 * counter until finished() is emitted.
 */
#include "Splash.h"

#include "CaptionLabel.h"
#include "Designs.h"
#include "ProgressBar.h"
#include "ScreenScale.h"
#include "Version.h"

#include <QTimer>

namespace {

// Trace after load(): the first tick shows 1 and makes the counter 2. The tick that shows 99 makes
// it 100, equal to LastTick + 1, so finished() is emitted once. Later ticks pass 100 and never
// emit it again.
constexpr std::int16_t LastTick = 99; // the 99th tick hands over to the main window

} // namespace

Splash::Splash() : DesignedWindow(copyrightDesign())
{
    fillWidgets(m_ui, design::splash::CopyrightBindings);
    onTick(m_ui.ticks, [this] { tick(); });
}

void Splash::load()
{
    centreOnScreen();
    setTopmost(*this);
    show();

    const VersionRecord& v = versionRecord();
    m_ui.name->setCaption(QStringLiteral("VISTAREL"));
    m_ui.version->setCaption(QStringLiteral("Version %1.%2.%3").arg(v.major).arg(v.minor).arg(v.revision));
    m_ui.copyright->setCaption(v.legalCopyright);
    m_ui.company->setCaption(QStringLiteral("Entreprise Virtuelle %1  ").arg(v.companyName));
    m_ui.loading->setCaption(QStringLiteral("Chargement Des paramètres, Patientez"));
    m_ui.warning->setCaption(
        QStringLiteral("Logiciel gratuit : vous pouvez l'utiliser et le copier librement, mais pas le "
                       "vendre. Il est fourni tel quel, sans garantie ; vérifiez toujours le réglage de "
                       "votre parabole sur place."));
    m_splashTicks = 1;
}

void Splash::tick()
{
    m_ui.progress->setProgress(static_cast<float>(m_splashTicks));
    ++m_splashTicks;
    if (m_splashTicks == LastTick + 1)
        emit finished();
}
