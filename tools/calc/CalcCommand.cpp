#include "CalcCommand.h"

#include "DishPointing.h"
#include "Module1.h"
#include "NumberText.h"
#include "Version.h"
#include "VistarelError.h"

#include <QTextStream>

#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

struct ArgumentSpec {
    const char* name; // as the messages name it, after "la"
    double lowestDeg;
    double highestDeg;
};

constexpr std::array<ArgumentSpec, 3> Arguments{{
    {"latitude", -90, 90},
    {"longitude", -180, 180},
    {"position du satellite", -180, 180},
}};

QString usage()
{
    return QStringLiteral("Utilisation : vistarel-calc LATITUDE LONGITUDE SATELLITE\n"
                          "\n"
                          "Calcule l'orientation d'une parabole vers un satellite géostationnaire :\n"
                          "distance, élévation, azimut magnétique et géographique, inclinaison de la tête LNB.\n"
                          "\n"
                          "  LATITUDE   latitude du lieu en degrés, de -90 à 90 (nord positif)\n"
                          "  LONGITUDE  longitude du lieu en degrés, de -180 à 180 (est positif, ouest négatif)\n"
                          "  SATELLITE  position orbitale du satellite en degrés, de -180 à 180 (est positif)\n"
                          "\n"
                          "Les nombres s'écrivent comme dans la fenêtre principale, avec le séparateur décimal\n"
                          "de votre langue (48,85 en français, 48.85 en anglais).\n"
                          "\n"
                          "Options :\n"
                          "  --help     affiche cette aide\n"
                          "  --version  affiche la version\n");
}

// LNB skew in degrees, negative meaning anticlockwise seen from behind the dish.
double lnbSkewDeg(double latitudeDeg, double longitudeDeg, double satelliteDeg)
{
    constexpr double radPerDeg = std::numbers::pi / 180;
    const double skewRad =
        std::atan(std::sin((longitudeDeg - satelliteDeg) * radPerDeg) / std::tan(latitudeDeg * radPerDeg));
    return std::isfinite(skewRad) ? skewRad / radPerDeg : 0.0;
}

} // namespace

CalcExit runCalcCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (arguments.contains(QStringLiteral("--help"))) {
        out << usage();
        return CalcExit::Ok;
    }
    if (arguments.contains(QStringLiteral("--version"))) {
        const VersionRecord& v = versionRecord();
        out << QStringLiteral("vistarel-calc %1.%2.%3\n").arg(v.major).arg(v.minor).arg(v.revision);
        return CalcExit::Ok;
    }
    if (arguments.size() > qsizetype(Arguments.size())) {
        err << QStringLiteral("Argument en trop : « %1 ». Trois nombres sont attendus "
                              "(vistarel-calc --help pour l'aide).\n")
                   .arg(arguments.at(Arguments.size()));
        return CalcExit::BadArguments;
    }
    std::array<double, 3> valuesDeg{};
    for (std::size_t i = 0; i < Arguments.size(); ++i) {
        const QString name = QString::fromUtf8(Arguments[i].name);
        if (qsizetype(i) >= arguments.size()) {
            err << QStringLiteral("Il manque la %1 (vistarel-calc --help pour l'aide).\n").arg(name);
            return CalcExit::BadArguments;
        }
        const QString& text = arguments.at(qsizetype(i));
        const std::optional<double> value = tryTextToNumber(text);
        if (!value) {
            err << QStringLiteral("La %1 « %2 » n'est pas un nombre.\n").arg(name, text);
            return CalcExit::BadArguments;
        }
        if (!(*value >= Arguments[i].lowestDeg && *value <= Arguments[i].highestDeg)) {
            err << QStringLiteral("La %1 « %2 » doit être comprise entre %3 et %4 degrés.\n")
                       .arg(name, text, NumberToText(Arguments[i].lowestDeg), NumberToText(Arguments[i].highestDeg));
            return CalcExit::BadArguments;
        }
        valuesDeg[i] = *value;
    }

    // The same hand-over as the main window's capture tick: the coordinates
    // rounded to 2 decimals, the satellite position as typed.
    Module1& m = module1();
    const double latitudeDeg = RoundTo2Decimals(valuesDeg[0]);
    const double longitudeDeg = RoundTo2Decimals(valuesDeg[1]);
    m.LatitudeText = NumberToText(latitudeDeg);
    m.LongitudeText = NumberToText(longitudeDeg);
    m.SatPositionText = arguments.at(2);

    PointingDetails details;
    try {
        ComputeDishPointing(&details);
    } catch (const VistarelError& e) {
        err << e.message() << '\n';
        return CalcExit::CalculationFailed;
    }

    const double skewDeg = lnbSkewDeg(latitudeDeg, longitudeDeg, valuesDeg[2]);
    out << QStringLiteral("Distance Terre-Satellite : %1 Km\n").arg(m.DistanceText)
        << QStringLiteral("Elevation Vistarel : %1 Degrés\n").arg(m.ElevationText)
        << QStringLiteral("Azimut Magnétique Vistarel : %1 Degrés\n").arg(m.AzimuthText)
        << QStringLiteral("Azimut géographique : %1 Degrés\n")
               .arg(NumberToText(RoundTo2Decimals(details.geographicAzimuthDeg)))
        << QStringLiteral("Inclinaison LNB : %1 Degrés\n").arg(NumberToText(RoundTo2Decimals(skewDeg)));
    return CalcExit::Ok;
}
