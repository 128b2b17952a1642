/*
 * Turns the numbers of a pointing report into French sentences for the result window, the sheet
 * and the calculator. Results are rounded to 2 decimals and sun heights to a tenth of a degree.
 * The rounded value is passed to both numberToText and degreesWord, so number and unit agree.
 * reportLines builds the calculator's text from the smaller phrases. headingToolTip and
 * sunInAxisSentence build the window's texts from the same phrases. TimeFormat is the only shared
 * state.
 */
#include "ReportWords.h"

#include "DateText.h"
#include "LowElevation.h"
#include "MagneticDeclination.h"
#include "NumberText.h"
#include "PointingReport.h"
#include "SunInAxis.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace {

const QString TimeFormat = QStringLiteral("HH:mm");

// "5,3 degrés": the sun's height to a tenth of a degree.
QString heightText(double altitudeDeg)
{
    // Example: 5.26 becomes 52.6, rounds to 53, and shows as 5.3. The unit word is chosen from the
    // rounded value.
    const double shownDeg = std::round(altitudeDeg * 10) / 10;
    return QStringLiteral("%1 %2").arg(numberToText(shownDeg), degreesWord(shownDeg));
}

// "le 20/10/2026 à 09:24 (soleil à 5,3 degrés)": the day's first usable passage.
QString usableDayText(const SunInAxisDay& day)
{
    // The first passage whose usable() holds is the one named, with its time and the sun's height.
    const auto usable =
        std::find_if(day.passages.begin(), day.passages.end(), [](const SunPassage& p) { return p.usable(); });
    return QStringLiteral("le %1 à %2 (soleil à %3)")
        .arg(dateText(day.date), usable->at.time().toString(TimeFormat), heightText(usable->altitudeDeg));
}

} // namespace

QString eastOrWest(double shownDeg)
{
    // Zero, including a negative zero, counts as east.
    return shownDeg < 0 ? QStringLiteral("Ouest") : QStringLiteral("Est");
}

QString shownNumber(double value)
{
    return numberToText(roundTo2Decimals(value));
}

QString degreesPhrase(double degrees)
{
    // Rounded once, so the word is chosen from the same number that is printed.
    const double shown = roundTo2Decimals(degrees);
    return QStringLiteral("%1 %2").arg(numberToText(shown), degreesWord(shown));
}

QString metresText(double metres)
{
    return QStringLiteral("%1 m").arg(shownNumber(metres));
}

QString lnbSkewSentence(double skewDeg)
{
    const double shownDeg = roundTo2Decimals(skewDeg);
    // Compared after rounding, so a skew of 0.004 gives the upright sentence rather than "0 degré"
    // with a direction.
    if (shownDeg == 0)
        return QStringLiteral("Inclinaison de la tête LNB : 0 degré, la tête reste droite.");
    const QString way = shownDeg < 0 ? QStringLiteral("dans le sens inverse des aiguilles d'une montre")
                                     : QStringLiteral("dans le sens des aiguilles d'une montre");
    // The sign is carried by the direction words, so the angle is given without it. For example,
    // -3.5 reads as 3,5 anticlockwise.
    return QStringLiteral("Inclinaison de la tête LNB : %1, à tourner %2, vu de derrière la parabole.")
        .arg(degreesPhrase(std::fabs(shownDeg)), way);
}

QString belowHorizonMessage(double elevationDeg)
{
    // The elevation is formatted as given, not rounded here.
    return QStringLiteral("Ce satellite est sous l'horizon : il ne peut pas être reçu depuis ce lieu "
                          "(élévation de %1 degrés).")
        .arg(numberToText(elevationDeg));
}

std::optional<QString> lowElevationWarning(double elevationDeg)
{
    // Written as a negated range so that a NaN also yields nullopt. Both bounds are excluded: 0
    // and LowElevationDeg give no warning.
    if (!(elevationDeg > 0 && elevationDeg < LowElevationDeg))
        return std::nullopt;
    return QStringLiteral("Attention : élévation faible (%1 %2). La ligne de visée vers le satellite doit être "
                          "dégagée d'arbres, de bâtiments et de relief. En dessous d'environ 5 degrés, la réception "
                          "n'est pas fiable.")
        .arg(numberToText(elevationDeg), degreesWord(elevationDeg));
}

QString headingToolTip(double geographicAzimuthDeg, const Declination& declination, const QString& sunSentence)
{
    QStringList lines{QStringLiteral("Azimut géographique (par rapport au nord vrai) : %1 %2")
                          .arg(azimuthToText(geographicAzimuthDeg), degreesWord(geographicAzimuthDeg))};
    // Without the model there is no declination value, so the tooltip only explains that the box
    // holds the geographic azimuth.
    if (declination.status == Declination::Status::ModelMissing) {
        lines << QStringLiteral("Modèle magnétique WMM2025 absent : la case donne l'azimut géographique, "
                                "pas celui d'une boussole.");
    } else {
        const double shownDeg = roundTo2Decimals(declination.deg);
        // The value is given without its sign, and eastOrWest names the side instead.
        lines << QStringLiteral("Déclinaison magnétique le %1 : %2 %3 (modèle WMM2025), "
                                "déjà retranchée de l'azimut à lire sur la boussole")
                     .arg(dateText(declination.date), degreesPhrase(std::fabs(shownDeg)), eastOrWest(shownDeg));
        // The out-of-period warning follows the declination line it qualifies.
        if (declination.status == Declination::Status::OutsidePeriod)
            lines << outsidePeriodWarning(declination.date);
    }
    // An empty sentence is skipped, so the tooltip never ends in a blank line.
    if (!sunSentence.isEmpty())
        lines << sunSentence;
    return lines.join(QLatin1Char('\n'));
}

QString geographicAzimuthNote(const Declination& declination)
{
    return QStringLiteral("L'azimut affiché est l'azimut géographique, par rapport au nord "
                          "vrai, et non celui d'une boussole : %1")
        .arg(declination.problem);
}

QString outsidePeriodWarning(QDate date)
{
    return QStringLiteral("Attention : le %1 est hors de la période du modèle WMM2025 (2025 à 2029), "
                          "la déclinaison est extrapolée et peut être moins juste.")
        .arg(dateText(date));
}

QString obstacleSentence(const ObstacleCheck& check)
{
    // The three distances are formatted once and shared by both outcomes.
    const QString distance = metresText(check.obstacle.distanceM);
    const QString limit = metresText(check.clearHeightM);
    const QString height = metresText(check.obstacle.heightM);
    if (check.clear())
        return QStringLiteral("dégagé : à %1, un obstacle peut monter jusqu'à %2 au-dessus du centre de la "
                              "parabole ; celui-ci (%3) reste %4 en dessous.")
            .arg(distance, limit, height, metresText(check.marginM()));
    // marginM() is negative when the obstacle is masked, so it is negated to read as the amount
    // the obstacle exceeds the limit.
    return QStringLiteral("masqué : à %1, un obstacle ne doit pas dépasser %2 au-dessus du centre de la "
                          "parabole ; celui-ci (%3) le dépasse de %4.")
        .arg(distance, limit, height, metresText(-check.marginM()));
}

QString dishFaceSentence(const DishFace& face, double elevationDeg)
{
    const double lean = roundTo2Decimals(face.leanBackDeg);
    // Positive lean is backward and negative lean is forward. A lean that rounds to 0 is a
    // vertical face.
    const QString leaning =
        lean == 0  ? QStringLiteral("face verticale")
        : lean > 0 ? QStringLiteral("face penchée de %1 vers l'arrière").arg(degreesPhrase(std::fabs(lean)))
                   : QStringLiteral("face penchée de %1 vers l'avant").arg(degreesPhrase(std::fabs(lean)));
    // An offset that rounds to 0 means a centred focus. Any other offset is printed as it is, sign
    // included.
    const QString dish = roundTo2Decimals(face.offsetDeg) == 0
                             ? QStringLiteral("Parabole à foyer centré (décalage 0)")
                             : QStringLiteral("Parabole à décalage (offset) de %1").arg(degreesPhrase(face.offsetDeg));
    return QStringLiteral("%1 : sur un support gradué en élévation du satellite, réglez %2 ; un inclinomètre posé "
                          "sur la face, du bord haut au bord bas, lit %3 par rapport à l'horizontale (%4).")
        .arg(dish, shownNumber(elevationDeg), degreesPhrase(face.inclinometerFromHorizontalDeg), leaning);
}

QString sunInAxisReportText(const SunInAxisReport& report)
{
    QStringList passages;
    // Every passage of the day is listed in order, usable or not, each with its time and the sun's
    // height.
    for (const SunPassage& p : report.day.passages)
        passages << (p.usable() ? QStringLiteral("%1 (soleil à %2 au-dessus de l'horizon)")
                                : QStringLiteral("%1 (soleil trop bas : à %2 au-dessus de l'horizon, caché par "
                                                 "les maisons et les arbres)"))
                        .arg(p.at.time().toString(TimeFormat), heightText(p.altitudeDeg));
    QString text = passages.isEmpty() ? QStringLiteral("aucun ce jour-là") : passages.join(QStringLiteral(" ; "));
    // A day with a usable passage needs no other dates.
    if (report.day.usable())
        return text;
    // With neither neighbour, the text says that no day of the year reaches the usable height,
    // printed to a tenth.
    if (!report.before && !report.after)
        return text + QStringLiteral(" ; aucun jour de l'année ne met le soleil à %1 ou plus dans cette direction")
                          .arg(heightText(SunUsableAltitudeDeg));
    // When only one neighbour exists, the missing side reads "aucune avant" or "aucune après".
    return text + QStringLiteral(" ; dates utiles les plus proches : %1 et %2")
                      .arg(report.before ? usableDayText(*report.before) : QStringLiteral("aucune avant"),
                           report.after ? usableDayText(*report.after) : QStringLiteral("aucune après"));
}

QString sunInAxisText(const std::optional<QTime>& time)
{
    return time ? time->toString(TimeFormat) : QStringLiteral("aucun ce jour-là");
}

QString sunInAxisSentence(QDate date, const std::optional<SunInAxisReport>& sun, const QString& problem)
{
    // With no report, the problem text is appended as it stands.
    if (!sun)
        return QStringLiteral("Soleil dans l'axe : heure inconnue. %1").arg(problem);
    QString sentence =
        QStringLiteral("Soleil dans l'axe le %1 (heure légale) : %2.").arg(dateText(date), sunInAxisReportText(*sun));
    // The shadow hint is added only when the sun is high enough to use that day.
    if (sun->day.usable())
        sentence += QStringLiteral(" La parabole regarde alors droit vers le soleil, et l'ombre d'un bâton "
                                   "vertical pointe à l'opposé.");
    return sentence;
}

namespace {

// The declination's line: its value, or that the model is missing.
QString declinationLine(const Declination& declination)
{
    // Each line carries its own line break, so reportLines can join them by simple concatenation.
    if (declination.status == Declination::Status::ModelMissing)
        return QStringLiteral("Déclinaison magnétique : modèle WMM2025 absent\n");
    return QStringLiteral("Déclinaison magnétique : %1 Degrés\n").arg(shownNumber(declination.deg));
}

// The sun's line: its time(s) that day with the sun's height, the nearest
// usable days when it has none, or why it is not known.
QString sunLine(const PointingReport& report)
{
    const QString value =
        report.sun ? sunInAxisReportText(*report.sun) : QStringLiteral("inconnu (%1)").arg(report.sunProblem);
    return QStringLiteral("Soleil dans l'axe : %1\n").arg(value);
}

} // namespace

QString reportLines(const PointingReport& report)
{
    // With a fixed correction in the inputs, azimuthText is still shown when the model is missing.
    const bool modelMissing = report.declination.status == Declination::Status::ModelMissing;
    // Without the model, a geographic azimuth is never given as magnetic.
    const QString magnetic = modelMissing && !report.inputs.fixedCorrection
                                 ? QStringLiteral("inconnu (modèle WMM2025 absent)")
                                 : report.pointing.azimuthText + QStringLiteral(" Degrés");
    // The lines always come in this order. Optional lines follow only when their data is present.
    QString lines = QStringLiteral("Distance Terre-Satellite : %1 Km\n").arg(report.pointing.distanceText) +
                    QStringLiteral("Elevation Vistarel : %1 Degrés\n").arg(report.pointing.elevationText) +
                    QStringLiteral("Azimut Magnétique Vistarel : %1\n").arg(magnetic) +
                    QStringLiteral("Azimut géographique : %1 Degrés\n").arg(shownNumber(report.geographicAzimuthDeg)) +
                    QStringLiteral("Inclinaison LNB : %1 Degrés\n").arg(shownNumber(report.skewDeg)) +
                    declinationLine(report.declination);
    if (report.declination.status == Declination::Status::OutsidePeriod)
        lines += outsidePeriodWarning(report.declination.date) + QLatin1Char('\n');
    lines += sunLine(report);
    if (report.face)
        lines += QStringLiteral("Face de la parabole : %1\n").arg(dishFaceSentence(*report.face, report.elevationDeg));
    if (report.obstacle)
        lines += QStringLiteral("Obstacle : %1\n").arg(obstacleSentence(*report.obstacle));
    // Added only for an elevation strictly between 0 and LowElevationDeg.
    if (const std::optional<QString> warning = lowElevationWarning(report.elevationDeg))
        lines += *warning + QLatin1Char('\n');
    return lines;
}
