#include "LowElevation.h"

#include "NumberText.h"

std::optional<QString> lowElevationWarning(double elevationDeg, const QString& elevationText)
{
    if (!(elevationDeg > 0 && elevationDeg < LowElevationDeg))
        return std::nullopt;
    // Below about 5 degrees the signal crosses so much air that rain and
    // ordinary weather fade it, even with a clear view.
    return QStringLiteral("Attention : élévation faible (%1 %2). La ligne de visée vers le satellite doit être "
                          "dégagée d'arbres, de bâtiments et de relief. En dessous d'environ 5 degrés, la réception "
                          "n'est pas fiable.")
        .arg(elevationText, degreesWord(elevationDeg));
}
