#include "ProcessSettings.h"

#include <QFont>
#include <QPixmapCache>
#include <QStringList>

void applyProcessSettings()
{
    for (const char* face : {"MS Sans Serif", "Arial"})
        QFont::insertSubstitutions(QString::fromLatin1(face), {QStringLiteral("Liberation Sans"),
                                                               QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
    QPixmapCache::setCacheLimit(0); // kB: every picture is refused, none is kept
}
