#include "MagneticDeclination.h"
#include "PointingReport.h"
#include "VistarelError.h"

#include <QLocale>
#include <QTest>

#include <cmath>

// The pointing sheet's numbers: the obstacle check at its edge, the face of an
// offset dish in worked cases, the sun's usable passages and the nearest usable
// days (against astronomy-engine, sun-reference/sun-reference.mjs --usable), and
// the table of every satellite.
class tst_PointingReport : public QObject {
    Q_OBJECT

    static ReportInputs paris19E(QDate date = {2026, 12, 12}) { return {{48.85, 2.35, 19.2}, date, false, {}, {}}; }

private slots:
    void initTestCase() { QLocale::setDefault(QLocale::c()); }

    // Heights above the dish's centre, metres: a clear obstacle at most
    // distance × tan(elevation − 1.5°) − 0.3 high, its top at that height
    // included, a centimetre more masked.
    void obstacle_data()
    {
        QTest::addColumn<double>("elevation");
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("clear");
        const double edge = 5.503794799216058; // 31.63 degrees, 10 m
        QTest::newRow("Paris 19.2E, 10 m, at the edge") << 31.63 << 10.0 << edge << true;
        QTest::newRow("Paris 19.2E, 10 m, 1 cm higher") << 31.63 << 10.0 << edge + 0.01 << false;
        QTest::newRow("Paris 19.2E, 10 m, 1 cm lower") << 31.63 << 10.0 << edge - 0.01 << true;
        QTest::newRow("Paris 19.2E, 2 m, 86 cm") << 31.63 << 2.0 << 0.86 << true;
        QTest::newRow("Paris 19.2E, 2 m, 87 cm") << 31.63 << 2.0 << 0.87 << false;
        QTest::newRow("5 degrees, 50 m, 2.75 m") << 5.0 << 50.0 << 2.75 << true;
        QTest::newRow("5 degrees, 50 m, 2.76 m") << 5.0 << 50.0 << 2.76 << false;
        // Under the beam's half width, even an obstacle level with the dish's
        // lower rim is in the way.
        QTest::newRow("1 degree, 2 m, level with the rim") << 1.0 << 2.0 << -0.3 << false;
        QTest::newRow("1 degree, 2 m, 32 cm under the centre") << 1.0 << 2.0 << -0.32 << true;
    }
    void obstacle()
    {
        QFETCH(double, elevation);
        QFETCH(double, distance);
        QFETCH(double, height);
        QFETCH(bool, clear);
        const ObstacleCheck check = checkObstacle(elevation, {distance, height});
        QCOMPARE(check.clear(), clear);
        QCOMPARE(check.marginM() >= 0, clear);
        QVERIFY(std::fabs(check.marginM() - (check.clearHeightM - height)) < 1e-12);
    }

    // Worked cases. The face of a dish with a 26-degree offset aimed at 19.2E
    // from Paris leans back 5.63 degrees: upright within a hand's width, as
    // installers see it. A prime-focus dish leans back by the whole
    // elevation; a low satellite makes an offset dish lean forward.
    void offsetDishFace_data()
    {
        QTest::addColumn<double>("elevation");
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("leanBack");
        QTest::addColumn<double>("inclinometer");
        QTest::newRow("Paris 19.2E, offset 26") << 31.63 << 26.0 << 5.63 << 84.37;
        QTest::newRow("Paris 19.2E, prime focus") << 31.63 << 0.0 << 31.63 << 58.37;
        QTest::newRow("elevation 33.86, offset 22.3") << 33.86 << 22.3 << 11.56 << 78.44;
        QTest::newRow("low satellite, offset 26: leans forward") << 15.0 << 26.0 << -11.0 << 79.0;
        QTest::newRow("elevation equal to the offset: upright") << 26.0 << 26.0 << 0.0 << 90.0;
    }
    void offsetDishFace()
    {
        QFETCH(double, elevation);
        QFETCH(double, offset);
        const DishFace face = dishFace(elevation, offset);
        QTEST(std::round(face.leanBackDeg * 100) / 100, "leanBack");
        QTEST(std::round(face.inclinometerFromHorizontalDeg * 100) / 100, "inclinometer");
    }

    // The report's numbers are the design's results read back, the heading
    // measured from the compass's north of that date, and the offset and the
    // obstacle carried through; out-of-range ones are refused in French.
    void report()
    {
        MagneticModelOnce model(QStringLiteral(VISTAREL_MAGNETIC_DIR));
        ReportInputs inputs = paris19E();
        inputs.offsetDeg = 26;
        inputs.obstacle = Obstacle{10, 6};
        const PointingReport r = makePointingReport(inputs, model);
        QCOMPARE(r.distanceKm, 38467.78);
        QCOMPARE(r.elevationDeg, 31.63);
        QCOMPARE(r.geographicAzimuthDeg, 158.08);
        QCOMPARE(r.declination.status, Declination::Status::Ok);
        QCOMPARE(r.headingDeg, roundTo2Decimals(158.082210431292 - r.declination.deg));
        QVERIFY(r.skewDeg < -14 && r.skewDeg > -15);
        QVERIFY(r.face && std::fabs(r.face->leanBackDeg - 5.63) < 1e-9);
        QVERIFY(r.obstacle && !r.obstacle->clear());
        QVERIFY(!r.lowInTheSky() && !r.belowHorizon());
        for (std::size_t i = 0; i < ClearanceDistancesM.size(); ++i)
            QCOMPARE(r.clearHeightsM[i], clearHeightM(31.63, ClearanceDistancesM[i]));
        QVERIFY(r.sun && r.sun->day.usable());
        QCOMPARE(r.sun->day.passages.front().at.time(), QTime(11, 12));
        QVERIFY(!r.sun->before && !r.sun->after); // not sought when the day has one

        inputs.fixedCorrection = true;
        QCOMPARE(makePointingReport(inputs, model).headingDeg, 160.67);
    }

    // Another offset and obstacle on a report already computed: the face and
    // the obstacle a report computed with them has, the rest as it was; none
    // takes them away; one out of range is refused as makePointingReport does.
    void withSheetExtras()
    {
        MagneticModelOnce model(QStringLiteral(VISTAREL_MAGNETIC_DIR));
        ReportInputs inputs = paris19E();
        const PointingReport plain = makePointingReport(inputs, model);
        inputs.offsetDeg = 26;
        inputs.obstacle = Obstacle{10, 6};
        const PointingReport computed = makePointingReport(inputs, model);
        const PointingReport added = ::withSheetExtras(plain, inputs.offsetDeg, inputs.obstacle);
        QVERIFY(added.face && added.obstacle);
        QCOMPARE(added.face->leanBackDeg, computed.face->leanBackDeg);
        QCOMPARE(added.face->inclinometerFromHorizontalDeg, computed.face->inclinometerFromHorizontalDeg);
        QCOMPARE(added.obstacle->clearHeightM, computed.obstacle->clearHeightM);
        QCOMPARE(added.obstacle->clear(), computed.obstacle->clear());
        QCOMPARE(added.inputs.offsetDeg, inputs.offsetDeg);
        QCOMPARE(added.elevationDeg, plain.elevationDeg);
        const PointingReport removed = ::withSheetExtras(added, std::nullopt, std::nullopt);
        QVERIFY(!removed.face && !removed.obstacle && !removed.inputs.offsetDeg && !removed.inputs.obstacle);
        QVERIFY_THROWS_EXCEPTION(VistarelError, ::withSheetExtras(plain, 45.01, std::nullopt));
    }

    void reportRefusesOutOfRange_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<double>("distance");
        QTest::addColumn<double>("height");
        QTest::addColumn<bool>("refused");
        QTest::newRow("offset 0") << 0.0 << 10.0 << 1.0 << false;
        QTest::newRow("offset below 0") << -0.01 << 10.0 << 1.0 << true;
        QTest::newRow("offset 45") << 45.0 << 10.0 << 1.0 << false;
        QTest::newRow("offset above 45") << 45.01 << 10.0 << 1.0 << true;
        QTest::newRow("distance 0") << 20.0 << 0.0 << 1.0 << true;
        QTest::newRow("distance 1 cm") << 20.0 << 0.01 << 1.0 << false;
        QTest::newRow("distance 10 km") << 20.0 << 10000.0 << 1.0 << false;
        QTest::newRow("distance above 10 km") << 20.0 << 10000.01 << 1.0 << true;
        QTest::newRow("height -1000") << 20.0 << 10.0 << -1000.0 << false;
        QTest::newRow("height below -1000") << 20.0 << 10.0 << -1000.01 << true;
        QTest::newRow("height 1000") << 20.0 << 10.0 << 1000.0 << false;
        QTest::newRow("height above 1000") << 20.0 << 10.0 << 1000.01 << true;
        QTest::newRow("height not a number") << 20.0 << 10.0 << std::nan("") << true;
    }
    void reportRefusesOutOfRange()
    {
        QFETCH(double, offset);
        QFETCH(double, distance);
        QFETCH(double, height);
        QFETCH(bool, refused);
        MagneticModelOnce model(QStringLiteral(VISTAREL_MAGNETIC_DIR));
        ReportInputs inputs = paris19E();
        inputs.offsetDeg = offset;
        inputs.obstacle = Obstacle{distance, height};
        try {
            makePointingReport(inputs, model);
            QVERIFY(!refused);
        } catch (const VistarelError& e) {
            QVERIFY2(refused, qPrintable(e.message()));
            QVERIFY(e.message().contains(QStringLiteral("doit être")));
        }
    }

    // The sun found earlier is taken again only for the same place, satellite
    // and day: an offset typed changes nothing of it, another day or another
    // satellite has it sought again. (An earlier report with its passages
    // removed shows which one was used.)
    void earlierSun()
    {
        MagneticModelOnce model(QStringLiteral(VISTAREL_MAGNETIC_DIR));
        ReportInputs inputs = paris19E();
        PointingReport planted = makePointingReport(inputs, model);
        QVERIFY(planted.sun && !planted.sun->day.passages.empty());
        planted.sun->day.passages.clear();
        inputs.offsetDeg = 26;
        inputs.obstacle = Obstacle{10, 4};
        QVERIFY(makePointingReport(inputs, model, &planted).sun->day.passages.empty());
        ReportInputs otherDay = inputs;
        otherDay.date = inputs.date.addDays(1);
        QVERIFY(!makePointingReport(otherDay, model, &planted).sun->day.passages.empty());
        ReportInputs otherSatellite = inputs;
        otherSatellite.pointing.satelliteDeg = -5;
        QVERIFY(!makePointingReport(otherSatellite, model, &planted).sun->day.passages.empty());
        ReportInputs otherPlace = inputs;
        otherPlace.pointing.longitudeDeg = 2.36;
        QVERIFY(!makePointingReport(otherPlace, model, &planted).sun->day.passages.empty());
    }

    // A passage is usable from 5 degrees of altitude up.
    void usablePassage_data()
    {
        QTest::addColumn<double>("altitude");
        QTest::addColumn<bool>("usable");
        QTest::newRow("4.99") << 4.99 << false;
        QTest::newRow("5") << 5.0 << true;
        QTest::newRow("5.01") << 5.01 << true;
    }
    void usablePassage()
    {
        QFETCH(double, altitude);
        QTEST(SunPassage({}, altitude).usable(), "usable");
        QTEST(SunInAxisDay({}, {SunPassage({}, 1.0), SunPassage({}, altitude)}).usable(), "usable");
    }

    // Days without a usable passage lead to the nearest days with one, within
    // a day of astronomy-engine's (altitudes near 5 degrees move the edge).
    void nearestUsableDays_data()
    {
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("azimuth");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("before");
        QTest::addColumn<QDate>("after");
        // Brest to 57E: the sun rises south of that direction in winter.
        QTest::newRow("Brest 57E, mid-December")
            << 48.39 << -4.49 << 112.1 << QDate(2026, 12, 15) << QDate(2026, 10, 20) << QDate(2027, 2, 22);
    }
    void nearestUsableDays()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, azimuth);
        QFETCH(QDate, date);
        QFETCH(QDate, before);
        QFETCH(QDate, after);
        const SunInAxisReport r = sunInAxisReport(latitude, longitude, azimuth, date);
        QVERIFY(!r.day.usable());
        QVERIFY(r.before && r.after);
        QVERIFY2(std::abs(r.before->date.daysTo(before)) <= 1, qPrintable(r.before->date.toString()));
        QVERIFY2(std::abs(r.after->date.daysTo(after)) <= 1, qPrintable(r.after->date.toString()));
        for (const SunInAxisDay* day : {&*r.before, &*r.after}) {
            QVERIFY(day->usable());
            QVERIFY(day->passages.front().altitudeDeg < 6.5); // the first days with one: just above 5
            // Found by the search or computed alone, a day has the same passages.
            const std::vector<SunPassage> alone = sunPassages(latitude, longitude, azimuth, day->date);
            QCOMPARE(alone.size(), day->passages.size());
            for (std::size_t i = 0; i < alone.size(); ++i) {
                QCOMPARE(alone[i].at, day->passages[i].at);
                QCOMPARE(alone[i].altitudeDeg, day->passages[i].altitudeDeg);
            }
        }
        // The day before the "before" day, and the day after the "after" one,
        // are nearer the chosen day's season: none usable.
        QVERIFY(!SunInAxisDay(
                     {r.before->date.addDays(1), sunPassages(latitude, longitude, azimuth, r.before->date.addDays(1))})
                     .usable());
        QVERIFY(!SunInAxisDay(
                     {r.after->date.addDays(-1), sunPassages(latitude, longitude, azimuth, r.after->date.addDays(-1))})
                     .usable());
    }

    // Every satellite from the place, in the list's order, each as the
    // calculation finds it alone; the low ones, and those under the horizon,
    // told apart at their thresholds.
    void everySatellite()
    {
        MagneticModelOnce model(QStringLiteral(VISTAREL_MAGNETIC_DIR));
        const ReportInputs inputs = paris19E();
        const PointingReport r = makePointingReport(inputs, model);
        const SkySatellite satellites[] = {{QStringLiteral("Astra 1KR"), 19.2},
                                           {QStringLiteral("Eutelsat 5 West B"), -5},
                                           {QStringLiteral("NSS 12"), 57},
                                           {QStringLiteral("Intelsat 18"), 180}};
        const std::vector<SatelliteSight> sights = satellitesFrom(inputs, r.declination, satellites);
        QCOMPARE(sights.size(), std::size_t(4));
        QCOMPARE(sights[0].headingDeg, r.headingDeg);
        QCOMPARE(sights[0].elevationDeg, 31.63);
        QCOMPARE(sights[1].elevationDeg, 33.49);
        QCOMPARE(sights[1].positionDeg, -5.0);
        QVERIFY(!sights[0].lowInTheSky() && !sights[0].belowHorizon());
        QVERIFY(sights[2].elevationDeg > 10 && sights[2].elevationDeg < 20);
        QVERIFY(sights[3].belowHorizon() && !sights[3].lowInTheSky());
        QVERIFY(sights[1].headingDeg > 180 && sights[2].headingDeg < 180);
    }
};

QTEST_GUILESS_MAIN(tst_PointingReport)
#include "tst_pointingreport.moc"
