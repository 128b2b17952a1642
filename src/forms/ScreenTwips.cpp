#include "ScreenTwips.h"

#include "Twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

std::optional<QSizeF> g_override;

QSizeF screenTwips()
{
    if (g_override)
        return *g_override;
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? QSizeF(screen->size()) * TwipsPerPixel : QSizeF();
}

} // namespace

float screenHeightTwips()
{
    return static_cast<float>(screenTwips().height());
}

float screenWidthTwips()
{
    return static_cast<float>(screenTwips().width());
}

void overrideScreenSizeTwips(std::optional<QSizeF> size)
{
    g_override = size;
}
