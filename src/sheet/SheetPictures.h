#pragma once

// The sheet's pictures, drawn with lines and text in any rectangle and at any
// scale: the window, the printer and the PDF file draw the same ones. Each
// paints its own white ground, so that it reads alike on a dark desktop.

#include <QString>

class QPainter;
class QRectF;
struct PointingReport;

// Seen from above, true north up, in a rectangle about 0.72 times as wide as
// high (the legend under the rose): a compass rose, true and magnetic north,
// the dish's direction with its compass heading, and, when the sheet's day has
// a usable passage, the sun in that direction at its time with the shadow of a
// vertical stick (its length for the sun's height).
void drawTopView(QPainter& painter, const QRectF& area, const PointingReport& report);

// Seen from the side: the horizon, the line to the satellite at its elevation
// and the beam's lower edge; the obstacle, clear or masking, when one is given,
// else distances along the ground. Heights and distances to the same scale, so
// that the angles are true.
void drawSideView(QPainter& painter, const QRectF& area, const PointingReport& report);

// The LNB seen from behind the dish: upright, and turned by the skew (degrees,
// positive clockwise) with an arrow for the way to turn it.
void drawLnbSkew(QPainter& painter, const QRectF& area, double skewDeg);

// What each picture shows, in words, for a screen reader.
QString topViewDescription(const PointingReport& report);
QString sideViewDescription(const PointingReport& report);
QString lnbSkewDescription(double skewDeg);
