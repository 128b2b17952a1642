/*
 * Builds the HTML that the sheet's text blocks render. This covers the heading (place,
 * coordinates, satellite, date) and the numbers column: the settings table, warnings, elevation,
 * sun and obstacle sections. It also covers the table of every satellite, split into two
 * side-by-side halves. Text from outside goes through escaped before it enters markup, while
 * fragments built here are joined as they are. degreesText and skyStateText also serve other
 * callers and give the words used in the tables.
 */
#include "SheetText.h"

#include "DateText.h"
#include "LowElevation.h"
#include "NumberText.h"
#include "ReportWords.h"
#include "SheetContent.h"

#include <QStringList>

#include <cmath>

namespace {

QString escaped(const QString& text)
{
    // Turns <, >, & and quotes into entities, so names typed by the user are shown as text rather
    // than read as markup.
    return text.toHtmlEscaped();
}

// One line of the settings' table: what, the value, what it is for.
QString settingRow(const QString& what, const QString& value, const QString& why)
{
    // All three parts are escaped; the value is bold and right-aligned in its own column.
    return QStringLiteral("<tr><td><b>%1</b></td><td align=\"right\"><b>%2</b></td><td>%3</td></tr>")
        .arg(escaped(what), escaped(value), escaped(why));
}

QString section(const QString& title, const QString& body)
{
    // Only the title is escaped: the body goes in as HTML, so every caller escapes its text first.
    return QStringLiteral("<h3>%1</h3><p>%2</p>").arg(escaped(title), body);
}

QString declinationValue(const Declination& declination)
{
    // The zero test and the shown number use the same rounded value, so the printed digits and the
    // east/west word agree.
    const double shown = roundTo2Decimals(declination.deg);
    if (shown == 0)
        return QStringLiteral("0°");
    // The magnitude is printed without a sign; eastOrWest on the signed value gives the side.
    return QStringLiteral("%1 %2").arg(degreesText(std::fabs(shown)), eastOrWest(shown));
}

QString skewWay(double skewDeg)
{
    // Positive skew is clockwise and negative counter-clockwise, both seen from behind; a rounded
    // zero means upright.
    const double shown = roundTo2Decimals(skewDeg);
    if (shown == 0)
        return QStringLiteral("La tête reste droite.");
    return shown < 0 ? QStringLiteral("À tourner dans le sens inverse des aiguilles d'une montre, vu de derrière la "
                                      "parabole.")
                     : QStringLiteral("À tourner dans le sens des aiguilles d'une montre, vu de derrière la parabole.");
}

} // namespace

QString degreesText(double degrees)
{
    return shownNumber(degrees) + QStringLiteral("°");
}

QString skyStateText(const SatelliteSight& sight)
{
    // The order matters. An uncomputed sight is reported first, and "below the horizon" is tested
    // before "low", so a sight under the horizon is never called low. A normal sight gives an
    // empty string, leaving its state cell blank.
    if (!sight.computed)
        return QStringLiteral("incalculable");
    if (sight.belowHorizon())
        return QStringLiteral("sous l'horizon");
    if (sight.lowInTheSky())
        return QStringLiteral("bas");
    return {};
}

QString sheetHeadingHtml(const SheetContent& content)
{
    const PointingReport& r = content.report;
    // Place and satellite names are escaped; the coordinates and the date come from formatters and
    // are inserted as they are.
    return QStringLiteral("<h2>Fiche de pointage</h2>"
                          "<p><b>Lieu :</b> %1 (latitude %2, longitude %3)<br>"
                          "<b>Satellite :</b> %4<br>"
                          "<b>Date :</b> %5</p>")
        .arg(escaped(content.subject.place), degreesText(r.latitudeDeg), degreesText(r.longitudeDeg),
             escaped(content.subject.satellite), dateText(content.report.inputs.date));
}

namespace {

// The heading's row: the compass's, the fixed correction's, or unknown
// without the model.
QString headingRow(const PointingReport& r)
{
    // A fixed correction is checked first, so it wins even when the magnetic model is missing.
    if (r.inputs.fixedCorrection)
        return settingRow(QStringLiteral("Azimut, correction fixe"), degreesText(r.headingDeg),
                          QStringLiteral("L'azimut des versions précédentes : sans rapport avec une boussole "
                                         "d'aujourd'hui."));
    // Without the model the heading is shown as unknown, and the user is sent to the geographic
    // azimuth.
    if (r.declination.status == Declination::Status::ModelMissing)
        return settingRow(QStringLiteral("Cap à la boussole"), QStringLiteral("inconnu"),
                          QStringLiteral("Modèle magnétique absent : visez l'azimut géographique, par rapport au "
                                         "nord vrai."));
    return settingRow(QStringLiteral("Cap à la boussole"), degreesText(r.headingDeg),
                      QStringLiteral("Le cap à lire sur une boussole ce jour-là, loin du métal : la "
                                     "déclinaison est déjà comptée."));
}

// The settings' table: heading, azimuth, declination, elevation, distance, skew.
QString settingsTableHtml(const PointingReport& r)
{
    // Rows come in this order; the declination row is left out when the model is missing, so the
    // table has five or six rows.
    QString rows = headingRow(r);
    rows += settingRow(QStringLiteral("Azimut géographique"), degreesText(r.geographicAzimuthDeg),
                       QStringLiteral("Par rapport au nord vrai, celui des cartes, dans le sens des aiguilles d'une "
                                      "montre."));
    if (r.declination.status != Declination::Status::ModelMissing)
        rows += settingRow(QStringLiteral("Déclinaison magnétique"), declinationValue(r.declination),
                           QStringLiteral("Écart du nord de la boussole au nord vrai ce jour-là (modèle WMM2025)."));
    rows += settingRow(QStringLiteral("Élévation"), degreesText(r.elevationDeg),
                       QStringLiteral("Hauteur du satellite au-dessus de l'horizon."));
    rows += settingRow(QStringLiteral("Distance"), QStringLiteral("%1 km").arg(numberToText(r.distanceKm)),
                       QStringLiteral("De la parabole au satellite."));
    // The skew's magnitude goes in the value column, and its direction goes in the third column
    // through skewWay.
    rows +=
        settingRow(QStringLiteral("Inclinaison de la tête LNB"), degreesText(std::fabs(r.skewDeg)), skewWay(r.skewDeg));
    return QStringLiteral("<table cellspacing=\"0\" cellpadding=\"3\" border=\"1\" width=\"100%\">%1</table>")
        .arg(rows);
}

// The model's period or its absence, then a satellite under the horizon or low.
QString warningsHtml(const PointingReport& r)
{
    const Declination& d = r.declination;
    QString html;
    // The two declination statuses come from one field, so at most one of these paragraphs
    // appears. The else-if below also keeps the horizon and low-elevation warnings exclusive: at
    // most two paragraphs in all, the satellite's in bold.
    if (d.status == Declination::Status::OutsidePeriod)
        html += QStringLiteral("<p>%1</p>").arg(escaped(outsidePeriodWarning(d.date)));
    if (d.status == Declination::Status::ModelMissing)
        html += QStringLiteral("<p>%1</p>").arg(escaped(d.problem));
    if (r.belowHorizon())
        html += QStringLiteral("<p><b>%1</b></p>").arg(escaped(belowHorizonMessage(r.elevationDeg)));
    else if (const std::optional<QString> warning = lowElevationWarning(r.elevationDeg))
        html += QStringLiteral("<p><b>%1</b></p>").arg(escaped(*warning));
    return html;
}

// What to set on the mount, and what an inclinometer reads once the offset is given.
QString elevationSectionHtml(const PointingReport& r)
{
    // With a face known, dishFaceSentence gives the setting. Otherwise the user is told to set the
    // elevation and to give the offset. The whole sentence is escaped after the number is put in.
    return section(QStringLiteral("Réglage de l'élévation"),
                   r.face ? escaped(dishFaceSentence(*r.face, r.elevationDeg))
                          : escaped(QStringLiteral("Sur un support gradué en élévation du satellite, comme le sont "
                                                   "la plupart des supports de paraboles à décalage, réglez %1. "
                                                   "Donnez le décalage (offset) de la parabole pour savoir ce que "
                                                   "lit un inclinomètre posé sur sa face.")
                                        .arg(numberToText(r.elevationDeg))));
}

// The sun's time(s) that day, or why it is not known.
QString sunSectionHtml(const PointingReport& r)
{
    QString sun;
    // Without a sun result, the section gives sunProblem instead of a time.
    if (r.sun) {
        sun = escaped(
            QStringLiteral("Le %1 (heure légale) : %2.").arg(dateText(r.inputs.date), sunInAxisReportText(*r.sun)));
        // The stick-and-shadow sentence is added only for a usable day.
        if (r.sun->day.usable())
            sun += escaped(QStringLiteral(" La parabole regarde alors droit vers le soleil : l'ombre d'un bâton "
                                          "vertical pointe à l'opposé, dans l'axe de la parabole."));
        // Whenever a time is given, the warning about looking at the sun follows it.
        sun += escaped(QStringLiteral(" Ne regardez jamais le soleil, ni directement ni par la tête LNB."));
    } else {
        sun = escaped(QStringLiteral("Heure inconnue : %1").arg(r.sunProblem));
    }
    return section(QStringLiteral("Soleil dans l'axe"), sun);
}

// The obstacle given, then the table of the highest clear obstacle.
QString obstaclesSectionHtml(const PointingReport& r)
{
    QStringList heights;
    // One height per clearance distance, read by index, so clearHeightsM needs at least as many
    // entries as ClearanceDistancesM.
    for (std::size_t i = 0; i < ClearanceDistancesM.size(); ++i)
        heights << QStringLiteral("<td align=\"right\">%1</td>").arg(escaped(metresText(r.clearHeightsM[i])));
    QStringList distances;
    for (const double distance : ClearanceDistancesM)
        distances << QStringLiteral("<th align=\"right\">à %1</th>").arg(escaped(metresText(distance)));
    QString obstacle;
    // The given obstacle's sentence comes first, only when there is one; the clearance table
    // follows in every case.
    if (r.obstacle)
        obstacle = QStringLiteral("<p><b>%1</b></p>")
                       .arg(escaped(QStringLiteral("Obstacle %1").arg(obstacleSentence(*r.obstacle))));
    // A two-row table, distances across the header row and the greatest clear heights under them,
    // then the note on the margin used.
    obstacle += QStringLiteral("<p>Hauteur la plus grande d'un obstacle dans la direction du satellite, au-dessus du "
                               "centre de la parabole :</p>"
                               "<table cellspacing=\"0\" cellpadding=\"3\" border=\"1\"><tr><th>Distance</th>%1</tr>"
                               "<tr><th>Hauteur</th>%2</tr></table>"
                               "<p><small>%3</small></p>")
                    .arg(distances.join(QString()), heights.join(QString()),
                         escaped(QStringLiteral("Marge prise : la moitié du faisceau d'une parabole de 60 cm (%1) "
                                                "sous la ligne de visée, partant du bord bas de la parabole (%2 "
                                                "sous son centre). Une valeur négative : l'obstacle doit rester "
                                                "sous le centre de la parabole.")
                                     .arg(degreesText(BeamHalfWidthDeg), metresText(DishRadiusM))));
    return QStringLiteral("<h3>Obstacles</h3>") + obstacle;
}

} // namespace

QString sheetNumbersHtml(const SheetContent& content)
{
    const PointingReport& r = content.report;
    return settingsTableHtml(r) + warningsHtml(r) + elevationSectionHtml(r) + sunSectionHtml(r) +
           obstaclesSectionHtml(r);
}

QString everySatelliteHtml(const SheetContent& content)
{
    const QString header = QStringLiteral("<th>Position</th><th align=\"left\">Satellite</th><th>Cap</th>"
                                          "<th>Élév.</th><th>LNB</th><th></th>");
    const auto cells = [&](std::size_t i) {
        const SatelliteSight& sight = content.sights[i];
        // The chosen sight's cells are all in bold, and its state cell reads "choisi" instead of
        // its sky state.
        const bool chosen = content.chosen == i;
        const QString open = chosen ? QStringLiteral("<b>") : QString();
        const QString close = chosen ? QStringLiteral("</b>") : QString();
        const QString state = chosen ? QStringLiteral("choisi") : skyStateText(sight);
        const auto cell = [&](const QString& text, bool right = true) {
            return QStringLiteral("<td%1>%2%3%4</td>")
                .arg(right ? QStringLiteral(" align=\"right\"") : QString(), open, escaped(text), close);
        };
        // An uncomputed sight keeps six cells, with heading, elevation and skew empty, so its
        // columns line up with the others.
        if (!sight.computed)
            return cell(satellitePositionForPerson(sight.positionDeg)) + cell(content.satellites[i].name, false) +
                   cell({}) + cell({}) + cell({}) + cell(state, false);
        return cell(satellitePositionForPerson(sight.positionDeg)) + cell(content.satellites[i].name, false) +
               cell(degreesText(sight.headingDeg)) + cell(degreesText(sight.elevationDeg)) +
               cell(degreesText(sight.skewDeg)) + cell(state, false);
    };
    const std::size_t count = content.sights.size();
    // The left half takes the extra sight when the count is odd. For 7 sights, half = 4: rows 0–3
    // hold sights 0–3 on the left and 4–6 on the right, and row 3 has no right half.
    const std::size_t half = (count + 1) / 2;
    QString rows;
    for (std::size_t i = 0; i < half; ++i) {
        rows += QStringLiteral("<tr>") + cells(i);
        // The empty cell separates the halves, matching the empty header cell between the two
        // header copies.
        rows += i + half < count ? QStringLiteral("<td></td>") + cells(i + half) : QString();
        rows += QStringLiteral("</tr>");
    }
    // The header is repeated for each half; the note gives the low-elevation limit that "bas"
    // refers to.
    return QStringLiteral("<h3>Tous les satellites vus d'ici</h3>"
                          "<p><small>Cap à la boussole ce jour-là, élévation, inclinaison de la tête LNB (négative : "
                          "dans le sens inverse des aiguilles d'une montre, vu de derrière). « bas » : sous %1 "
                          "d'élévation, facilement caché.</small></p>"
                          "<table cellspacing=\"0\" cellpadding=\"2\" width=\"100%\"><tr>%2<th></th>%2</tr>%3</table>")
        .arg(degreesText(LowElevationDeg), header, rows);
}
