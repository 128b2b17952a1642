#include "SunInAxis.h"

#include "NumberText.h"
#include "VistarelError.h"

#include <QStringList>

#include <libnova/precession.h>
#include <libnova/solar.h>
#include <libnova/transform.h>

#include <algorithm>
#include <cmath>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

constexpr double FullTurnDeg = 360.0;
constexpr double HalfTurnDeg = 180.0;
constexpr double UnixEpochJulianDay = 2440587.5; // 1970-01-01 00:00 UTC
constexpr double MsPerDay = 86400000.0;

// The sun's azimuth turns through a whole turn in a day, at most about 0.75
// degree a minute at French latitudes (a June noon in Corsica): samples half
// an hour apart move it by 22 degrees at most, never past a passage unseen,
// and halving the half hour down to half a second is enough for a time given
// to the minute. About 60 positions of the sun in all.
constexpr qint64 SampleStepMs = 30 * 60 * 1000;
constexpr qint64 PrecisionMs = 500;
constexpr qint64 MsPerMinute = 60 * 1000;

double julianDay(qint64 msSinceEpochUtc)
{
    return UnixEpochJulianDay + static_cast<double>(msSinceEpochUtc) / MsPerDay;
}

SunPosition sunAt(double latitudeDeg, double longitudeDeg, qint64 msSinceEpochUtc)
{
    const double jd = julianDay(msSinceEpochUtc);
    ln_equ_posn j2000{};
    ln_get_solar_equ_coords(jd, &j2000);
    // libnova gives the sun on J2000's equator and equinox; the sky turns
    // about today's: precessed to the date (in 2026, 0.36 degree of right
    // ascension, a minute and a half of the sun's passage).
    ln_equ_posn equatorial{};
    ln_get_equ_prec(&j2000, jd, &equatorial);
    ln_lnlat_posn observer{longitudeDeg, latitudeDeg};
    ln_hrz_posn horizontal{};
    ln_get_hrz_from_equ(&equatorial, &observer, jd, &horizontal);
    // libnova counts azimuths from the south, westwards.
    double azimuthDeg = std::fmod(horizontal.az + HalfTurnDeg, FullTurnDeg);
    if (azimuthDeg < 0)
        azimuthDeg += FullTurnDeg;
    return {azimuthDeg, horizontal.alt};
}

// Some code of the process (seen with Qt's time-zone lookup, on a processor with AVX-512)
// returns with the upper halves of the vector registers still in use. Until
// something clears them, every SSE instruction of libnova and libm pays a
// state-transition penalty: a day's search then takes 13 ms instead of 1.3.
// VZEROUPPER clears them; it exists only on processors with AVX.
#if defined(__x86_64__) && defined(__GNUC__)
[[gnu::target("avx")]] void clearUpperVectorHalvesWithAvx()
{
    _mm256_zeroupper();
}

void clearUpperVectorHalves()
{
    if (__builtin_cpu_supports("avx"))
        clearUpperVectorHalvesWithAvx();
}
#else
void clearUpperVectorHalves() {}
#endif

// The sun's azimuth minus the target, in [-180, 180).
double azimuthOffsetDeg(double sunAzimuthDeg, double targetDeg)
{
    double offset = std::fmod(sunAzimuthDeg - targetDeg + HalfTurnDeg, FullTurnDeg);
    if (offset < 0)
        offset += FullTurnDeg;
    return offset - HalfTurnDeg;
}

// Invalid when the system does not know the zone.
QTimeZone parisZone()
{
    return QTimeZone(QByteArrayLiteral("Europe/Paris"));
}

} // namespace

SunPosition sunPosition(double latitudeDeg, double longitudeDeg, const QDateTime& at)
{
    return sunAt(latitudeDeg, longitudeDeg, at.toMSecsSinceEpoch());
}

QTimeZone legalTimeOfFrance()
{
    const QTimeZone zone = parisZone();
    if (!zone.isValid())
        throw VistarelError(QStringLiteral("L'heure légale française est inconnue de ce système "
                                           "(fuseau horaire Europe/Paris introuvable, paquet tzdata)."));
    return zone;
}

QDate dateInFrance(const QDateTime& instant)
{
    const QTimeZone zone = parisZone();
    return zone.isValid() ? instant.toTimeZone(zone).date() : instant.toLocalTime().date();
}

QDate todayInFrance()
{
    return dateInFrance(QDateTime::currentDateTimeUtc());
}

std::vector<SunPassage> sunPassages(double latitudeDeg, double longitudeDeg, double azimuthDeg, QDate date)
{
    const QTimeZone zone = legalTimeOfFrance();
    // The legal day, 23 or 25 hours long on the days the clocks change.
    const qint64 dayStartMs = QDateTime(date, QTime(0, 0), zone).toMSecsSinceEpoch();
    const qint64 dayEndMs = QDateTime(date.addDays(1), QTime(0, 0), zone).toMSecsSinceEpoch();
    clearUpperVectorHalves(); // after the time zone's code, before the sun's 60 positions
    const auto offsetAt = [&](qint64 ms) {
        return azimuthOffsetDeg(sunAt(latitudeDeg, longitudeDeg, ms).azimuthDeg, azimuthDeg);
    };

    std::vector<SunPassage> passages;
    qint64 beforeMs = dayStartMs;
    double before = offsetAt(beforeMs);
    while (beforeMs < dayEndMs) {
        const qint64 afterMs = std::min(beforeMs + SampleStepMs, dayEndMs);
        const double after = offsetAt(afterMs);
        // A passage changes the offset's sign by a little (the azimuth grows
        // through the day north of the tropics, falls south of them); the
        // jump between +180 and -180 on the far side of the sky is none.
        if ((before < 0) != (after < 0) && std::fabs(after - before) < HalfTurnDeg) {
            qint64 lowMs = beforeMs;
            qint64 highMs = afterMs;
            while (highMs - lowMs > PrecisionMs) {
                const qint64 middleMs = lowMs + (highMs - lowMs) / 2;
                ((offsetAt(middleMs) < 0) == (before < 0) ? lowMs : highMs) = middleMs;
            }
            const double altitudeDeg = sunAt(latitudeDeg, longitudeDeg, highMs).altitudeDeg;
            if (altitudeDeg > 0) {
                const qint64 roundedMs = (highMs + MsPerMinute / 2) / MsPerMinute * MsPerMinute;
                passages.push_back({QDateTime::fromMSecsSinceEpoch(roundedMs, zone), altitudeDeg});
            }
        }
        beforeMs = afterMs;
        before = after;
    }
    return passages;
}

std::optional<QTime> sunInAxisTime(double latitudeDeg, double longitudeDeg, double azimuthDeg, QDate date)
{
    const std::vector<SunPassage> passages = sunPassages(latitudeDeg, longitudeDeg, azimuthDeg, date);
    if (passages.empty())
        return std::nullopt;
    return passages.front().at.time();
}

bool SunPassage::usable() const
{
    return altitudeDeg >= SunUsableAltitudeDeg;
}

bool SunInAxisDay::usable() const
{
    return std::any_of(passages.begin(), passages.end(), [](const SunPassage& p) { return p.usable(); });
}

SunInAxisReport sunInAxisReport(double latitudeDeg, double longitudeDeg, double azimuthDeg, QDate date)
{
    SunInAxisReport report;
    report.day = {date, sunPassages(latitudeDeg, longitudeDeg, azimuthDeg, date)};
    if (report.day.usable())
        return report;
    // The nearest days with a usable passage, each way, within a year: the
    // sun's path repeats itself after that.
    for (const int step : {-1, 1}) {
        std::optional<SunInAxisDay>& found = step < 0 ? report.before : report.after;
        for (int days = 1; days <= SunSearchDays && !found; ++days) {
            const QDate day = date.addDays(qint64(step) * days);
            SunInAxisDay candidate{day, sunPassages(latitudeDeg, longitudeDeg, azimuthDeg, day)};
            if (candidate.usable())
                found = std::move(candidate);
        }
    }
    return report;
}

namespace {

// "5,3 degrés": the sun's height to a tenth of a degree.
QString heightText(double altitudeDeg)
{
    return QStringLiteral("%1 degrés").arg(numberToText(std::round(altitudeDeg * 10) / 10));
}

QString dayText(QDate date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// "le 20/10/2026 à 09:24 (soleil à 5,3 degrés)": the day's first usable passage.
QString usableDayText(const SunInAxisDay& day)
{
    const auto usable = std::find_if(day.passages.begin(), day.passages.end(),
                                     [](const SunPassage& p) { return p.usable(); });
    return QStringLiteral("le %1 à %2 (soleil à %3)")
        .arg(dayText(day.date), usable->at.time().toString(QStringLiteral("HH:mm")), heightText(usable->altitudeDeg));
}

} // namespace

QString sunInAxisReportText(const SunInAxisReport& report)
{
    QStringList passages;
    for (const SunPassage& p : report.day.passages)
        passages << (p.usable() ? QStringLiteral("%1 (soleil à %2 au-dessus de l'horizon)")
                                : QStringLiteral("%1 (soleil trop bas : à %2 au-dessus de l'horizon, caché par "
                                                 "les maisons et les arbres)"))
                        .arg(p.at.time().toString(QStringLiteral("HH:mm")), heightText(p.altitudeDeg));
    QString text = passages.isEmpty() ? QStringLiteral("aucun ce jour-là") : passages.join(QStringLiteral(" ; "));
    if (report.day.usable())
        return text;
    if (!report.before && !report.after)
        return text + QStringLiteral(" ; aucun jour de l'année ne met le soleil à %1 ou plus dans cette direction")
                          .arg(heightText(SunUsableAltitudeDeg));
    return text + QStringLiteral(" ; dates utiles les plus proches : %1 et %2")
                      .arg(report.before ? usableDayText(*report.before) : QStringLiteral("aucune avant"),
                           report.after ? usableDayText(*report.after) : QStringLiteral("aucune après"));
}

QString sunInAxisText(const std::optional<QTime>& time)
{
    return time ? time->toString(QStringLiteral("HH:mm")) : QStringLiteral("aucun ce jour-là");
}

QString sunInAxisSentence(double latitudeDeg, double longitudeDeg, double azimuthDeg, QDate date)
{
    try {
        const SunInAxisReport report = sunInAxisReport(latitudeDeg, longitudeDeg, azimuthDeg, date);
        QString sentence = QStringLiteral("Soleil dans l'axe le %1 (heure légale) : %2.")
                               .arg(dayText(date), sunInAxisReportText(report));
        if (report.day.usable())
            sentence += QStringLiteral(" La parabole regarde alors droit vers le soleil, et l'ombre d'un bâton "
                                       "vertical pointe à l'opposé.");
        return sentence;
    } catch (const VistarelError& e) {
        return QStringLiteral("Soleil dans l'axe : heure inconnue. %1").arg(e.message());
    }
}
