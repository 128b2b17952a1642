#include "SunInAxis.h"
#include "VistarelError.h"

#include <QDate>
#include <QLocale>
#include <QTest>
#include <QTime>
#include <QTimeZone>

#include <cmath>
#include <optional>

// The moment the sun stands at a dish's azimuth, against an independent
// ephemeris (astronomy-engine 2.1.19, sun-reference/sun-reference.mjs): towns
// from Lille to Ajaccio, the solstices and equinoxes, both days the clocks
// change, and directions the sun passes only below the horizon.
class tst_SunInAxis : public QObject {
    Q_OBJECT

private slots:
    void againstAnIndependentEphemeris_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("azimuth");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("reference"); // legal time, or "aucun"
        const auto row = [](const char* tag, double latitude, double longitude, double azimuth, QDate date,
                            const char* reference) {
            QTest::newRow(tag) << latitude << longitude << azimuth << date << QString::fromLatin1(reference);
        };
        row("Paris, 19.2E, December", 48.85, 2.35, 158.08, {2026, 12, 12}, "11:12");
        row("Paris, 0, summer solstice", 48.85, 2.35, 183.18, {2026, 6, 21}, "13:58");
        row("Brest, 57E, winter: never in daylight", 48.39, -4.49, 112.1, {2026, 12, 12}, "aucun");
        row("Brest, 57E, summer morning", 48.39, -4.49, 112.1, {2026, 6, 21}, "11:33");
        row("Brest, 5W, day summer time starts", 48.39, -4.49, 192.32, {2026, 3, 29}, "14:58");
        row("Strasbourg, day summer time ends", 48.58, 7.75, 191.05, {2026, 10, 25}, "12:53");
        row("Strasbourg, eve of the change", 48.58, 7.75, 150, {2026, 3, 28}, "11:05");
        // The days of 23 and 25 hours and the days either side of them: the
        // same direction an hour later or earlier on the clock.
        row("Strasbourg, 150, day summer time starts", 48.58, 7.75, 150, {2026, 3, 29}, "12:05");
        row("Brest, 5W, day after summer time starts", 48.39, -4.49, 192.32, {2026, 3, 30}, "14:57");
        row("Paris, 95, eve of summer time", 48.85, 2.35, 95, {2026, 3, 28}, "07:33");
        row("Paris, 95, day summer time starts", 48.85, 2.35, 95, {2026, 3, 29}, "08:34");
        row("Paris, 95, day after summer time starts", 48.85, 2.35, 95, {2026, 3, 30}, "08:35");
        row("Strasbourg, day after summer time ends", 48.58, 7.75, 191.05, {2026, 10, 26}, "12:53");
        row("Paris, 240, eve of winter time", 48.85, 2.35, 240, {2026, 10, 24}, "17:38");
        row("Paris, 240, day summer time ends", 48.85, 2.35, 240, {2026, 10, 25}, "16:39");
        row("Paris, 240, day after summer time ends", 48.85, 2.35, 240, {2026, 10, 26}, "16:40");
        row("Nice, January", 43.7, 7.27, 170.5, {2027, 1, 15}, "12:03");
        row("Ajaccio, equinox", 41.93, 8.74, 178.8, {2026, 9, 22}, "13:15");
        row("Lille, leap day", 50.63, 3.06, 160, {2028, 2, 29}, "11:50");
        row("Perpignan, July afternoon", 42.7, 2.9, 230, {2026, 7, 14}, "15:27");
        row("Bordeaux, 245, winter solstice", 44.84, -0.58, 245, {2026, 12, 21}, "aucun");
        row("Bordeaux, 245, summer solstice", 44.84, -0.58, 245, {2026, 6, 21}, "16:25");
        row("Paris, 100, December", 48.85, 2.35, 100, {2026, 12, 12}, "aucun");
        row("Paris, 100, June", 48.85, 2.35, 100, {2026, 6, 21}, "10:12");
        row("Lille, due west, equinox evening", 50.63, 3.06, 270, {2026, 3, 20}, "18:55");
        row("Nice, 120, end of the model", 43.7, 7.27, 120, {2029, 11, 1}, "08:06");
        row("Perpignan, due south, day summer time ends", 42.7, 2.9, 180, {2026, 10, 25}, "12:32");
        row("Paris, 300, just before sunset", 48.85, 2.35, 300, {2026, 6, 21}, "21:12");
        // The ends of the dates offered, and a summer the clocks were two hours ahead.
        row("Paris, 19.2E, last day offered", 48.85, 2.35, 158.08, {2100, 12, 31}, "11:21");
        row("Paris, 19.2E, summer 1942 (UTC+2)", 48.85, 2.35, 158.08, {1942, 6, 21}, "13:10");
    }
    void againstAnIndependentEphemeris()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, azimuth);
        QFETCH(QDate, date);
        QFETCH(QString, reference);
        const std::optional<QTime> got = sunInAxisTime(latitude, longitude, azimuth, date);
        if (reference == QLatin1String("aucun")) {
            QVERIFY2(!got, qPrintable(got->toString()));
            return;
        }
        QVERIFY2(got, "no time");
        const QTime expected = QTime::fromString(reference, QStringLiteral("HH:mm"));
        QVERIFY2(std::abs(expected.secsTo(*got)) <= 60, qPrintable(got->toString()));
        // At that moment the sun stands at the azimuth, above the horizon.
        const SunPosition sun = sunPosition(latitude, longitude, QDateTime(date, *got, legalTimeOfFrance()));
        QVERIFY2(std::fabs(sun.azimuthDeg - azimuth) < 0.6, qPrintable(QString::number(sun.azimuthDeg)));
        QVERIFY(sun.altitudeDeg > 0);
    }

    // The program's date is the legal date in France at that instant, whatever
    // the machine's own time zone: a minute either side of midnight, in
    // winter (UTC+1), in summer (UTC+2) and on the nights the clocks change.
    void dateInFrance_data()
    {
        QTest::addColumn<QDateTime>("instant");
        QTest::addColumn<QDate>("date");
        const auto utc = [](int y, int m, int d, int h, int min) {
            return QDateTime(QDate(y, m, d), QTime(h, min), Qt::UTC);
        };
        QTest::newRow("winter, 23:59") << utc(2026, 1, 15, 22, 59) << QDate(2026, 1, 15);
        QTest::newRow("winter, 00:01") << utc(2026, 1, 15, 23, 1) << QDate(2026, 1, 16);
        QTest::newRow("summer, 23:59") << utc(2026, 7, 15, 21, 59) << QDate(2026, 7, 15);
        QTest::newRow("summer, 00:01") << utc(2026, 7, 15, 22, 1) << QDate(2026, 7, 16);
        QTest::newRow("eve of summer time, 23:59") << utc(2026, 3, 28, 22, 59) << QDate(2026, 3, 28);
        QTest::newRow("summer time starts, 00:01") << utc(2026, 3, 28, 23, 1) << QDate(2026, 3, 29);
        QTest::newRow("summer time starts, 23:59") << utc(2026, 3, 29, 21, 59) << QDate(2026, 3, 29);
        QTest::newRow("day after, 00:01") << utc(2026, 3, 29, 22, 1) << QDate(2026, 3, 30);
        QTest::newRow("eve of winter time, 23:59") << utc(2026, 10, 24, 21, 59) << QDate(2026, 10, 24);
        QTest::newRow("winter time starts, 00:01") << utc(2026, 10, 24, 22, 1) << QDate(2026, 10, 25);
        QTest::newRow("winter time starts, 23:59") << utc(2026, 10, 25, 22, 59) << QDate(2026, 10, 25);
        QTest::newRow("day after, 00:01 (winter)") << utc(2026, 10, 25, 23, 1) << QDate(2026, 10, 26);
        QTest::newRow("new year, 00:01") << utc(2026, 12, 31, 23, 1) << QDate(2027, 1, 1);
    }
    void dateInFrance()
    {
        QFETCH(QDateTime, instant);
        QTEST(::dateInFrance(instant), "date");
        // The same instant written in another zone is the same date.
        QTEST(::dateInFrance(instant.toTimeZone(QTimeZone(QByteArrayLiteral("America/New_York")))), "date");
    }
};

QTEST_GUILESS_MAIN(tst_SunInAxis)
#include "tst_suninaxis.moc"
