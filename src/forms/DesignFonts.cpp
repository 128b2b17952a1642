#include "DesignFonts.h"

#include <QFont>
#include <QStringList>

void substituteDesignFonts()
{
    for (const char* face : {"MS Sans Serif", "Arial"})
        QFont::insertSubstitutions(QString::fromLatin1(face), {QStringLiteral("Liberation Sans"),
                                                               QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")});
}
