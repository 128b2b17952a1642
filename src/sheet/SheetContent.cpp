/*
 * Assembles what a pointing sheet shows and proposes a name for its PDF. makeSheetContent takes
 * ownership of the report and the satellite list. It computes one sight per satellite from the
 * report's inputs and declination, then finds the report's own satellite by position.
 * proposedPdfName builds an ASCII name from the town, or from the coordinates when the town is
 * empty, followed by the satellite's position and the date.
 */
#include "SheetContent.h"

#include "CitiesDb.h"
#include "NumberText.h"

#include <QRegularExpression>

#include <cmath>

QString SheetSubject::text() const
{
    return place + QStringLiteral(" — ") + satellite;
}

SheetContent makeSheetContent(const SheetSubject& subject, PointingReport report, std::vector<SkySatellite> satellites)
{
    // sights and chosen start empty. The sights are computed from the moved-in members, because
    // the parameters are empty after the move.
    SheetContent content{subject, std::move(report), std::move(satellites), {}, {}};
    content.sights = satellitesFrom(content.report.inputs, content.report.declination, content.satellites);
    for (std::size_t i = 0; i < content.satellites.size(); ++i) {
        // Exact equality of positions, first match wins. With no match, chosen stays nullopt.
        if (content.satellites[i].positionDeg == content.report.satelliteDeg) {
            content.chosen = i;
            break;
        }
    }
    return content;
}

std::vector<SkySatellite> skySatellites(const std::vector<SatelliteRow>& rows)
{
    std::vector<SkySatellite> sky;
    sky.reserve(rows.size());
    for (const SatelliteRow& row : rows)
        sky.push_back({row.name, row.positionDeg});
    return sky;
}

namespace {

// A name in ASCII for a file: accents dropped, anything else but letters and
// digits turned into single hyphens.
QString fileNamePart(const QString& name)
{
    QString part;
    // Decomposition splits "É" into "E" plus a combining mark, which is then dropped.
    // "Pont-l'Évêque" becomes "Pont-l-Eveque". Leading separators are skipped because part is
    // still empty.
    for (const QChar c : name.normalized(QString::NormalizationForm_D)) {
        if (c.isMark())
            continue;
        if (c.unicode() < 0x80 && c.isLetterOrNumber())
            part += c;
        else if (!part.isEmpty() && !part.endsWith(QLatin1Char('-')))
            part += QLatin1Char('-');
    }
    // Removes a hyphen left by trailing spaces or punctuation.
    while (part.endsWith(QLatin1Char('-')))
        part.chop(1);
    return part;
}

// "19.2E", "5W", "0": a longitude with its side, the period as separator.
QString sideText(double degrees, QChar east, QChar west)
{
    const double shown = roundTo2Decimals(std::fabs(degrees));
    // Trailing zeros and a bare period are stripped: 19.2 gives "19.20", then "19.2"; 5 gives
    // "5.00", then "5"; 0 gives "0". QString::number always uses a period, whatever the locale.
    const QString number = QString::number(shown, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
    // A position that rounds to 0 gets no side letter.
    return shown == 0 ? number : number + (degrees > 0 ? east : west);
}

} // namespace

QString proposedPdfName(const SheetContent& content)
{
    const PointingReport& r = content.report;
    QString place = fileNamePart(content.subject.town);
    // Typed coordinates leave town empty, so the place becomes "48.85N-2.35E".
    if (place.isEmpty())
        place = sideText(r.latitudeDeg, QLatin1Char('N'), QLatin1Char('S')) + QLatin1Char('-') +
                sideText(r.longitudeDeg, QLatin1Char('E'), QLatin1Char('W'));
    // The date uses yyyy-MM-dd, so names sort by date.
    return QStringLiteral("Vistarel-%1-%2-%3.pdf")
        .arg(place, sideText(r.satelliteDeg, QLatin1Char('E'), QLatin1Char('W')),
             r.inputs.date.toString(QStringLiteral("yyyy-MM-dd")));
}
