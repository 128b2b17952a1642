#include "SunInAxis.h"

#include "VistarelError.h"

#include <libnova/precession.h>
#include <libnova/solar.h>
#include <libnova/transform.h>

#include <algorithm>
#include <array>
#include <cmath>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#endif

namespace {

constexpr double FullTurnDeg = 360.0;
constexpr double HalfTurnDeg = 180.0;
constexpr double UnixEpochJulianDay = 2440587.5; // 1970-01-01 00:00 UTC
constexpr qint64 UnixEpochDay = 2440588;         // QDate's Julian day of 1970-01-01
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

// The sun's apparent place on today's equator and equinox: libnova gives it
// on J2000's, the sky turns about today's (in 2026, 0.36 degree of right
// ascension apart, a minute and a half of the sun's passage).
ln_equ_posn sunEquatorialAt(qint64 msSinceEpochUtc)
{
    const double jd = julianDay(msSinceEpochUtc);
    ln_equ_posn j2000{};
    ln_get_solar_equ_coords(jd, &j2000);
    ln_equ_posn ofDate{};
    ln_get_equ_prec(&j2000, jd, &ofDate);
    return ofDate;
}

SunPosition horizontalPlace(ln_equ_posn equatorial, double latitudeDeg, double longitudeDeg, qint64 msSinceEpochUtc)
{
    ln_lnlat_posn observer{longitudeDeg, latitudeDeg};
    ln_hrz_posn horizontal{};
    ln_get_hrz_from_equ(&equatorial, &observer, julianDay(msSinceEpochUtc), &horizontal);
    // libnova counts azimuths from the south, westwards.
    double azimuthDeg = std::fmod(horizontal.az + HalfTurnDeg, FullTurnDeg);
    if (azimuthDeg < 0)
        azimuthDeg += FullTurnDeg;
    return {azimuthDeg, horizontal.alt};
}

SunPosition sunAt(double latitudeDeg, double longitudeDeg, qint64 msSinceEpochUtc)
{
    return horizontalPlace(sunEquatorialAt(msSinceEpochUtc), latitudeDeg, longitudeDeg, msSinceEpochUtc);
}

// The sun's apparent place through one legal day, from its exact places at
// noon UTC on three days of a fixed grid, every third day: the grid day
// nearest the legal day, and the grid days before and after it (the legal
// day, 23 to 25 hours, lies well between them). The sun's right ascension
// and declination bend so slowly that the times found stay within half a
// second of the exact places' (the sun's height within 0.002 degree); the exact
// places (VSOP87's long series) cost 40 times more than turning the sky.
// Days searched one after another share their exact places: one in three
// days computes a new one. The grid is fixed, so a day has the same
// passages whether it is computed alone or in a search.
constexpr int GridDays = 3;

class SunOverDay {
public:
    SunOverDay(QDate date, const SunOverDay* neighbour)
    {
        // The grid day nearest the date: one day away at most.
        const qint64 day = date.toJulianDay();
        const qint64 gridDay = day - ((day % GridDays) + GridDays) % GridDays + 1;
        const qint64 noonMs = (gridDay - UnixEpochDay) * qint64(MsPerDay) + qint64(MsPerDay) / 2;
        for (int i = 0; i < 3; ++i) {
            timesMs_[i] = noonMs + (i - 1) * GridDays * qint64(MsPerDay);
            const ln_equ_posn* shared = neighbour ? neighbour->exactAt(timesMs_[i]) : nullptr;
            nodes_[i] = shared ? *shared : sunEquatorialAt(timesMs_[i]);
        }
        unwrapped_ = nodes_;
        // The right ascension runs on through 360 degrees once a year (March).
        for (const int i : {0, 2}) {
            if (unwrapped_[i].ra - unwrapped_[1].ra > HalfTurnDeg)
                unwrapped_[i].ra -= FullTurnDeg;
            else if (unwrapped_[i].ra - unwrapped_[1].ra < -HalfTurnDeg)
                unwrapped_[i].ra += FullTurnDeg;
        }
    }

    SunPosition seenFrom(double latitudeDeg, double longitudeDeg, qint64 ms) const
    {
        // Lagrange's parabola through the nodes at -1, 0 and 1 grid step from
        // the middle one.
        const double t = static_cast<double>(ms - timesMs_[1]) / (GridDays * MsPerDay);
        const double weights[] = {t * (t - 1) / 2, 1 - t * t, t * (t + 1) / 2};
        const auto along = [&](double ln_equ_posn::*member) {
            return weights[0] * unwrapped_[0].*member + weights[1] * unwrapped_[1].*member +
                   weights[2] * unwrapped_[2].*member;
        };
        double ra = std::fmod(along(&ln_equ_posn::ra), FullTurnDeg);
        if (ra < 0)
            ra += FullTurnDeg;
        return horizontalPlace({ra, along(&ln_equ_posn::dec)}, latitudeDeg, longitudeDeg, ms);
    }

private:
    const ln_equ_posn* exactAt(qint64 ms) const
    {
        for (int i = 0; i < 3; ++i)
            if (timesMs_[i] == ms)
                return &nodes_[i];
        return nullptr;
    }

    std::array<qint64, 3> timesMs_{};        // noon UTC, a grid step apart
    std::array<ln_equ_posn, 3> nodes_{};     // exact
    std::array<ln_equ_posn, 3> unwrapped_{}; // right ascension made continuous
};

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

namespace {

// A legal day's passages, and the sun over that day for the next day searched.
struct DaySearched {
    std::vector<SunPassage> passages;
    SunOverDay sun;
};

DaySearched searchDay(double latitudeDeg, double longitudeDeg, double azimuthDeg, QDate date, const QTimeZone& zone,
                      const SunOverDay* neighbour)
{
    if (!date.isValid())
        throw VistarelError(QStringLiteral("La date du soleil dans l'axe n'est pas valide."));
    // The legal day, 23 or 25 hours long on the days the clocks change.
    const qint64 dayStartMs = QDateTime(date, QTime(0, 0), zone).toMSecsSinceEpoch();
    const qint64 dayEndMs = QDateTime(date.addDays(1), QTime(0, 0), zone).toMSecsSinceEpoch();
    clearUpperVectorHalves(); // after the time zone's code, before the sun's 60 positions
    DaySearched day{{}, SunOverDay(date, neighbour)};
    const auto offsetAt = [&](qint64 ms) {
        return azimuthOffsetDeg(day.sun.seenFrom(latitudeDeg, longitudeDeg, ms).azimuthDeg, azimuthDeg);
    };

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
            const double altitudeDeg = day.sun.seenFrom(latitudeDeg, longitudeDeg, highMs).altitudeDeg;
            if (altitudeDeg > 0) {
                const qint64 roundedMs = (highMs + MsPerMinute / 2) / MsPerMinute * MsPerMinute;
                day.passages.push_back({QDateTime::fromMSecsSinceEpoch(roundedMs, zone), altitudeDeg});
            }
        }
        beforeMs = afterMs;
        before = after;
    }
    return day;
}

} // namespace

std::vector<SunPassage> sunPassages(double latitudeDeg, double longitudeDeg, double azimuthDeg, QDate date)
{
    return searchDay(latitudeDeg, longitudeDeg, azimuthDeg, date, legalTimeOfFrance(), nullptr).passages;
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
    const QTimeZone zone = legalTimeOfFrance();
    DaySearched chosen = searchDay(latitudeDeg, longitudeDeg, azimuthDeg, date, zone, nullptr);
    SunInAxisReport report;
    report.day = {date, std::move(chosen.passages)};
    if (report.day.usable())
        return report;
    // The nearest days with a usable passage, each way, within a year: the
    // sun's path repeats itself after that. Each day shares two of its three
    // exact places of the sun with the day searched before it.
    for (const int step : {-1, 1}) {
        std::optional<SunInAxisDay>& found = step < 0 ? report.before : report.after;
        SunOverDay previous = chosen.sun;
        for (int days = 1; days <= SunSearchDays && !found; ++days) {
            const QDate day = date.addDays(qint64(step) * days);
            DaySearched searched = searchDay(latitudeDeg, longitudeDeg, azimuthDeg, day, zone, &previous);
            SunInAxisDay candidate{day, std::move(searched.passages)};
            if (candidate.usable())
                found = std::move(candidate);
            previous = searched.sun;
        }
    }
    return report;
}
