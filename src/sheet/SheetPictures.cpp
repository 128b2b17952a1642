#include "SheetPictures.h"

#include "NumberText.h"
#include "PointingReport.h"
#include "ReportWords.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>
#include <QStringList>

#include <vector>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double RadPerDeg = std::numbers::pi / 180;

// The pictures' inks: dark enough to print in grey, told apart by their
// lines as much as by their colours.
const QColor Ink(0x20, 0x20, 0x20);
const QColor Faint(0x90, 0x90, 0x90);
const QColor DishInk(0x00, 0x4d, 0xa6);
const QColor MagneticInk(0xb0, 0x30, 0x30);
const QColor SunInk(0xd0, 0x80, 0x00);
const QColor ClearInk(0x1e, 0x7a, 0x32);
const QColor MaskedInk(0xc0, 0x1c, 0x1c);

constexpr double MinimumLabelPixels = 9;

// The share of the top view's height the rose takes; the legend has the rest.
constexpr double TopViewRoseShare = 0.72;

// "192,3°": to the tenth, as a picture's label.
QString shortDegrees(double degrees)
{
    return numberToText(std::round(degrees * 10) / 10) + QStringLiteral("°");
}

// A point at a bearing (degrees clockwise from north, north up) and a distance.
QPointF atBearing(QPointF centre, double bearingDeg, double distance)
{
    return centre + QPointF(std::sin(bearingDeg * RadPerDeg) * distance, -std::cos(bearingDeg * RadPerDeg) * distance);
}

void prepare(QPainter& painter, const QRectF& area, double size)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(area, Qt::IntersectClip); // nothing spills over the page's other parts
    painter.fillRect(area, Qt::white);
    // Labels grow with the picture, and stay readable on a small window: 9
    // device pixels at least, whatever the painter's scale.
    const double scale = painter.worldTransform().m22();
    QFont font = painter.font();
    font.setPixelSize(std::max(1, int(std::max(size * 0.05, MinimumLabelPixels / (scale > 0 ? scale : 1)))));
    painter.setFont(font);
}

QPen pen(const QColor& colour, double width, Qt::PenStyle style = Qt::SolidLine)
{
    QPen p(colour, width, style);
    p.setCapStyle(Qt::RoundCap);
    return p;
}

// An arrow head at tip, pointing along the bearing.
void arrowHead(QPainter& painter, QPointF tip, double bearingDeg, double length, const QColor& colour)
{
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(atBearing(tip, bearingDeg + 180 - 20, length));
    head.lineTo(atBearing(tip, bearingDeg + 180 + 20, length));
    head.closeSubpath();
    painter.fillPath(head, colour);
}

// Text centred on a point, kept within the picture; backed, on a white box
// that hides the lines drawn under it.
void label(QPainter& painter, const QRectF& area, QPointF centre, const QString& text, bool backed = false)
{
    // Wider than the picture (a narrow column of the page), the words wrap
    // rather than being cut at its edge.
    constexpr int Flags = Qt::AlignCenter | Qt::TextWordWrap;
    QRectF box = painter.boundingRect(QRectF(0, 0, area.width(), area.height()), Flags, text);
    box.moveCenter(centre);
    box.moveLeft(std::clamp(box.left(), area.left(), std::max(area.left(), area.right() - box.width())));
    box.moveTop(std::clamp(box.top(), area.top(), std::max(area.top(), area.bottom() - box.height())));
    if (backed)
        painter.fillRect(box.adjusted(-2, 0, 2, 0), Qt::white);
    painter.drawText(box, Flags, text);
}

const SunPassage* usablePassage(const PointingReport& report)
{
    if (!report.sun)
        return nullptr;
    for (const SunPassage& passage : report.sun->day.passages)
        if (passage.usable())
            return &passage;
    return nullptr;
}

bool hasCompass(const PointingReport& report)
{
    return report.declination.status != Declination::Status::ModelMissing;
}

} // namespace

namespace {

// Where the top view's rose lies, and its measures in pixels of the painter.
struct RoseFrame {
    QPointF centre;
    double size = 0;   // the rose's square
    double radius = 0; // of its circle
    double line = 0;   // the thinnest line's width
};

// The top view's lines as its legend says them, each with its sample.
using Legend = std::vector<std::pair<QString, QPen>>;

// The rose: a tick every 10 degrees, longer every 30, the four points.
void drawRose(QPainter& painter, const QRectF& area, const RoseFrame& rose)
{
    painter.setPen(pen(Faint, rose.line));
    painter.drawEllipse(rose.centre, rose.radius, rose.radius);
    for (int bearing = 0; bearing < 360; bearing += 10) {
        const double inner = rose.radius * (bearing % 30 == 0 ? 0.9 : 0.95);
        painter.drawLine(atBearing(rose.centre, bearing, inner), atBearing(rose.centre, bearing, rose.radius));
    }
    painter.setPen(Ink);
    const char* points[] = {"N", "E", "S", "O"};
    for (int i = 0; i < 4; ++i)
        label(painter, area, atBearing(rose.centre, i * 90.0, rose.radius * 1.1), QString::fromLatin1(points[i]));
}

// A line from the centre on a bearing (degrees from true north), with its head.
void drawBearing(QPainter& painter, const RoseFrame& rose, double bearingDeg, double length, const QPen& ink,
                 double head)
{
    painter.setPen(ink);
    painter.drawLine(rose.centre, atBearing(rose.centre, bearingDeg, length));
    arrowHead(painter, atBearing(rose.centre, bearingDeg, length), bearingDeg, head, ink.color());
}

// True north, and the compass's north when the declination is known.
void drawNorths(QPainter& painter, const RoseFrame& rose, const PointingReport& report, Legend& legend)
{
    const QPen trueNorth = pen(Ink, rose.line * 1.5);
    drawBearing(painter, rose, 0, rose.radius * 0.8, trueNorth, rose.size * 0.04);
    legend.emplace_back(QStringLiteral("nord vrai (des cartes)"), trueNorth);
    if (hasCompass(report)) {
        const QPen compassNorth = pen(MagneticInk, rose.line * 1.5, Qt::DashLine);
        drawBearing(painter, rose, report.declination.deg, rose.radius * 0.7, compassNorth, rose.size * 0.035);
        legend.emplace_back(QStringLiteral("nord de la boussole"), compassNorth);
    }
}

// The shadow of a vertical stick at the centre, opposite the sun, and the
// sun itself in the dish's direction, on the day the sun passes there.
void drawSunInAxis(QPainter& painter, const RoseFrame& rose, const PointingReport& report, Legend& legend)
{
    const SunPassage* sun = usablePassage(report);
    if (!sun)
        return;
    const double dishDeg = report.geographicAzimuthDeg;
    const double stick = rose.radius * 0.2;
    const double shadow = std::min(rose.radius * 0.85, stick / std::tan(sun->altitudeDeg * RadPerDeg));
    const QPen shadowPen = pen(Faint, rose.line * 4);
    painter.setPen(shadowPen);
    painter.drawLine(rose.centre, atBearing(rose.centre, dishDeg + 180, shadow));
    legend.emplace_back(QStringLiteral("ombre d'un bâton à %1").arg(sun->at.time().toString(QStringLiteral("HH:mm"))),
                        shadowPen);
    const QPointF sunAt = atBearing(rose.centre, dishDeg, rose.radius);
    painter.setPen(pen(SunInk, rose.line));
    painter.setBrush(SunInk);
    painter.drawEllipse(sunAt, rose.size * 0.025, rose.size * 0.025);
    painter.setBrush(Qt::NoBrush);
    for (int ray = 0; ray < 360; ray += 45)
        painter.drawLine(atBearing(sunAt, ray, rose.size * 0.035), atBearing(sunAt, ray, rose.size * 0.05));
}

// The dish's direction, with its heading.
void drawDish(QPainter& painter, const RoseFrame& rose, const PointingReport& report, Legend& legend)
{
    const double dishDeg = report.geographicAzimuthDeg;
    const QPen dishPen = pen(DishInk, rose.line * 3);
    drawBearing(painter, rose, dishDeg, rose.radius * 0.85, dishPen, rose.size * 0.06);
    painter.setBrush(DishInk);
    painter.drawEllipse(rose.centre, rose.line * 2, rose.line * 2);
    painter.setBrush(Qt::NoBrush);
    legend.emplace_back(hasCompass(report) ? QStringLiteral("parabole : cap %1").arg(shortDegrees(report.headingDeg))
                                           : QStringLiteral("parabole : azimut %1").arg(shortDegrees(dishDeg)),
                        dishPen);
}

// Under the rose, one row a line: its sample, then what it is.
void drawLegend(QPainter& painter, const QRectF& area, const RoseFrame& rose, const Legend& legend)
{
    const double rowHeight = painter.fontMetrics().height() * 1.2;
    double y = area.top() + rose.size + rowHeight / 2;
    for (const auto& [text, sample] : legend) {
        const double x = area.left() + rose.size * 0.04;
        painter.setPen(sample);
        painter.drawLine(QPointF(x, y), QPointF(x + rose.size * 0.1, y));
        painter.setPen(Ink);
        painter.drawText(QRectF(x + rose.size * 0.14, y - rowHeight / 2, area.right() - x, rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, text);
        y += rowHeight;
    }
}

} // namespace

void drawTopView(QPainter& painter, const QRectF& area, const PointingReport& report)
{
    painter.save();
    // The rose in the top square, the legend under it.
    const double size = std::min(area.width(), area.height() * TopViewRoseShare);
    prepare(painter, area, size);
    const RoseFrame rose{QPointF(area.center().x(), area.top() + size / 2), size, size * 0.4,
                         std::max(1.0, size * 0.006)};
    drawRose(painter, area, rose);
    Legend legend;
    drawNorths(painter, rose, report, legend);
    drawSunInAxis(painter, rose, report, legend);
    drawDish(painter, rose, report, legend);
    drawLegend(painter, area, rose, legend);
    painter.restore();
}

namespace {

// The side view's frame: metres to the picture, the dish's centre at the
// left end of the horizon. Heights and distances share one scale.
struct SideFrame {
    QRectF area;  // the whole picture
    QRectF inner; // within its margins
    double size = 0;
    double line = 0;  // a thin line's width
    double spanM = 0; // the ground shown, metres from the dish
    double scale = 0; // picture units a metre
    QPointF dish;
    double arcRadius = 0; // of the elevation's arc

    QPointF at(double xM, double yM) const { return dish + QPointF(xM * scale, -yM * scale); }
};

// The obstacle, or 20 m of ground, with the line of sight in view; heights
// may go a little under the dish.
SideFrame sideFrame(const QRectF& area, double size, const PointingReport& report)
{
    SideFrame f;
    f.area = area;
    f.size = size;
    f.line = std::max(1.0, size * 0.005);
    const double margin = size * 0.06;
    f.inner = area.adjusted(margin, margin * 1.5, -margin, -margin * 1.5);
    const double elevationDeg = report.elevationDeg;
    f.spanM = report.obstacle ? std::max(5.0, report.obstacle->obstacle.distanceM * 1.3) : 20.0;
    const double topM = std::max({f.spanM * std::tan(std::clamp(elevationDeg, 1.0, 80.0) * RadPerDeg),
                                  report.obstacle ? report.obstacle->obstacle.heightM * 1.2 : 0.0, f.spanM * 0.1});
    const double bottomM =
        report.obstacle ? std::min(-DishRadiusM * 2, report.obstacle->obstacle.heightM * 1.2) : -DishRadiusM * 2;
    f.scale = std::min(f.inner.width() / f.spanM, f.inner.height() / (topM - bottomM));
    f.dish = QPointF(f.inner.left(), f.inner.top() + topM * f.scale);
    f.arcRadius = size * 0.12;
    return f;
}

// The horizon through the dish, the ground under it.
void drawHorizon(QPainter& painter, const SideFrame& f)
{
    painter.setPen(pen(Faint, f.line));
    painter.drawLine(QPointF(f.inner.left(), f.dish.y()), QPointF(f.inner.right(), f.dish.y()));
    painter.setPen(Faint);
    // Above the line at its far end: under it go the distances and the obstacle's words.
    label(painter, f.area, QPointF(f.inner.right() - f.size * 0.08, f.dish.y() - f.size * 0.04),
          QStringLiteral("horizon"));
}

// The line of sight and the beam's lower edge, from the dish's lower rim;
// the elevation's arc; the dish, a bowl facing the satellite.
void drawLineOfSight(QPainter& painter, const SideFrame& f, double elevationDeg)
{
    const double reachM = f.spanM * 1.5;
    painter.setPen(pen(DishInk, f.line * 2.5));
    const QPointF sightEnd =
        f.at(reachM * std::cos(elevationDeg * RadPerDeg), reachM * std::sin(elevationDeg * RadPerDeg));
    painter.drawLine(f.dish, sightEnd);
    painter.setPen(pen(DishInk, f.line, Qt::DashLine));
    const double edgeDeg = elevationDeg - BeamHalfWidthDeg;
    painter.drawLine(f.at(0, -DishRadiusM), f.at(reachM * std::cos(edgeDeg * RadPerDeg),
                                                 reachM * std::sin(edgeDeg * RadPerDeg) - DishRadiusM));
    painter.setPen(DishInk);
    const double arc = f.arcRadius;
    painter.drawArc(QRectF(f.dish.x() - arc, f.dish.y() - arc, 2 * arc, 2 * arc), 0, int(elevationDeg * 16));
    painter.setPen(pen(Ink, f.line * 2));
    const double bowl = std::max(DishRadiusM * f.scale, f.size * 0.03);
    painter.drawLine(atBearing(f.dish, -elevationDeg, bowl), atBearing(f.dish, 180 - elevationDeg, bowl));
    painter.drawLine(f.dish, f.dish + QPointF(0, f.size * 0.05));
}

// The obstacle, green when clear, red when it masks the satellite, with its
// height and distance under it.
void drawObstacle(QPainter& painter, const SideFrame& f, const ObstacleCheck& check)
{
    const QColor ink = check.clear() ? ClearInk : MaskedInk;
    const QPointF foot = f.at(check.obstacle.distanceM, std::min(0.0, check.obstacle.heightM));
    const QPointF top = f.at(check.obstacle.distanceM, check.obstacle.heightM);
    painter.fillRect(QRectF(top.x() - f.size * 0.015, top.y(), f.size * 0.03, std::max(f.line, foot.y() - top.y())),
                     ink);
    painter.setPen(ink);
    label(painter, f.area, f.at(check.obstacle.distanceM, 0) + QPointF(0, f.size * 0.05),
          QStringLiteral("%1, %2 à %3")
              .arg(check.clear() ? QStringLiteral("dégagé") : QStringLiteral("masqué"),
                   metresText(check.obstacle.heightM), metresText(check.obstacle.distanceM)));
}

// Distances along the ground, each said where there is room after the one before.
void drawGroundDistances(QPainter& painter, const SideFrame& f)
{
    painter.setPen(Faint);
    double saidUntil = f.area.left();
    for (const double distance : {5.0, 10.0, 15.0, 20.0}) {
        const QPointF tick = f.at(distance, 0);
        painter.drawLine(tick, tick + QPointF(0, f.size * 0.02));
        const QString text = metresText(distance);
        const double halfWidth = painter.fontMetrics().horizontalAdvance(text) / 2.0;
        if (tick.x() - halfWidth < saidUntil + halfWidth / 2)
            continue;
        label(painter, f.area, tick + QPointF(0, f.size * 0.05), text);
        saidUntil = tick.x() + halfWidth;
    }
}

// The line's words last, each on its own white box, clear of the line: the
// angle just right of its arc, under the line when there is room (above it
// for a low satellite); "vers le satellite" above the line, further along
// when the angle's words are there.
void labelLineOfSight(QPainter& painter, const SideFrame& f, double elevationDeg)
{
    painter.setPen(DishInk);
    const QFontMetricsF metrics(painter.font());
    const double e = elevationDeg * RadPerDeg;
    // The centre of a text's box above the line, alongPx along the horizon.
    const auto besideLine = [&](double alongPx, double widthPx) {
        const double clear = metrics.height() / 2 * std::cos(e) + widthPx / 2 * std::fabs(std::sin(e)) + f.size * 0.01;
        return f.dish + QPointF(alongPx - clear * std::sin(e), -alongPx * std::tan(e) - clear * std::cos(e));
    };
    const QString angle = QStringLiteral("élévation %1").arg(shortDegrees(elevationDeg));
    const double angleWidth = metrics.horizontalAdvance(angle);
    const double angleLeft = f.arcRadius * 1.1;
    const bool roomUnder = angleLeft * std::tan(e) >= metrics.height() * 1.2;
    const QPointF angleCentre = roomUnder ? f.dish + QPointF(angleLeft + angleWidth / 2, -metrics.height() * 0.6)
                                          : besideLine(angleLeft + angleWidth / 2, angleWidth);
    label(painter, f.area, angleCentre, angle, true);
    const QString towards = QStringLiteral("vers le satellite");
    const double towardsWidth = metrics.horizontalAdvance(towards);
    const double angleRight = angleCentre.x() - f.dish.x() + angleWidth / 2;
    const double towardsAlong =
        std::max(f.spanM * 0.6 * f.scale, roomUnder ? 0.0 : angleRight + towardsWidth / 2 + f.size * 0.03);
    label(painter, f.area, besideLine(towardsAlong, towardsWidth), towards, true);
}

} // namespace

void drawSideView(QPainter& painter, const QRectF& area, const PointingReport& report)
{
    painter.save();
    const double size = std::min(area.width(), area.height() * 1.6);
    prepare(painter, area, size);
    const SideFrame frame = sideFrame(area, size, report);
    drawHorizon(painter, frame);
    drawLineOfSight(painter, frame, report.elevationDeg);
    if (report.obstacle)
        drawObstacle(painter, frame, *report.obstacle);
    else
        drawGroundDistances(painter, frame);
    labelLineOfSight(painter, frame, report.elevationDeg);
    painter.restore();
}

void drawLnbSkew(QPainter& painter, const QRectF& area, double skewDeg)
{
    painter.save();
    prepare(painter, area, std::min(area.width(), area.height()));
    // The caption above, on two lines in a narrow picture; the LNB below it.
    QFont font = painter.font();
    font.setPixelSize(std::max(font.pixelSize(), int(std::min(area.width(), area.height()) * 0.1)));
    painter.setFont(font);
    const QString caption = QStringLiteral("tête LNB, vue de derrière : %1").arg(shortDegrees(std::fabs(skewDeg)));
    constexpr int CaptionFlags = Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap;
    const QRectF captionBox = painter.boundingRect(area, CaptionFlags, caption);
    const QRectF below(area.left(), captionBox.bottom(), area.width(),
                       std::max(0.0, area.bottom() - captionBox.bottom()));
    const double size = std::min(below.width(), below.height());
    const QPointF centre = below.center();
    const double radius = size * 0.33;
    const double line = std::max(1.0, size * 0.012);

    painter.setPen(pen(Faint, line, Qt::DashLine));
    painter.drawLine(atBearing(centre, 0, radius * 1.2), atBearing(centre, 180, radius * 1.2));
    painter.setPen(pen(Ink, line));
    painter.drawEllipse(centre, radius, radius);
    // The LNB's body, turned by the skew; its connector at the bottom.
    painter.setPen(pen(DishInk, line * 3));
    painter.drawLine(atBearing(centre, skewDeg, radius * 0.8), atBearing(centre, skewDeg + 180, radius * 0.8));
    painter.setBrush(DishInk);
    painter.drawEllipse(atBearing(centre, skewDeg + 180, radius * 0.9), line * 2, line * 2);
    painter.setBrush(Qt::NoBrush);
    if (roundTo2Decimals(skewDeg) != 0) {
        // The way to turn: an arc from upright to the skew, its head at the end.
        painter.setPen(pen(MagneticInk, line));
        const double arc = radius * 1.15;
        painter.drawArc(QRectF(centre.x() - arc, centre.y() - arc, 2 * arc, 2 * arc), 90 * 16, int(-skewDeg * 16));
        arrowHead(painter, atBearing(centre, skewDeg, arc), skewDeg + (skewDeg > 0 ? 90 : -90), size * 0.07,
                  MagneticInk);
    }
    painter.setPen(Ink);
    painter.drawText(captionBox, CaptionFlags, caption);
    painter.restore();
}

QString topViewDescription(const PointingReport& report)
{
    QString text = QStringLiteral("Vue de dessus, nord vrai en haut : la parabole regarde au %1 du nord vrai")
                       .arg(shortDegrees(report.geographicAzimuthDeg));
    if (hasCompass(report))
        text += QStringLiteral(", cap %1 à la boussole").arg(shortDegrees(report.headingDeg));
    if (const SunPassage* sun = usablePassage(report))
        text += QStringLiteral(" ; le soleil y passe à %1, l'ombre d'un bâton vertical pointe à l'opposé")
                    .arg(sun->at.time().toString(QStringLiteral("HH:mm")));
    return text + QLatin1Char('.');
}

QString sideViewDescription(const PointingReport& report)
{
    QString text = QStringLiteral("Vue de côté : la ligne vers le satellite monte de %1 au-dessus de l'horizon")
                       .arg(shortDegrees(report.elevationDeg));
    if (report.obstacle)
        text += QStringLiteral(" ; l'obstacle est %1").arg(obstacleSentence(*report.obstacle));
    return text + (text.endsWith(QLatin1Char('.')) ? QString() : QStringLiteral("."));
}

QString lnbSkewDescription(double skewDeg)
{
    return lnbSkewSentence(skewDeg);
}
