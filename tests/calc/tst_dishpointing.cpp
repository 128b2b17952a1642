/*
 * Tests the dish-pointing calculation through the same text reading the windows use. Each case may
 * set the default locale, read its latitude, longitude and satellite position with
 * readPointingInput, and check the texts and single-precision values in the DishPointing that
 * computeDishPointing returns. The helpers read, compute and failure share that path. failure
 * hands over a partial record that the calculation fills step by step, so a thrown VistarelError
 * still leaves what was found. cleanup puts back the C locale after each test, so a French row's
 * decimal comma cannot reach the next one.
 */
#include "DishPointing.h"
#include "NumberText.h"
#include "VistarelError.h"

#include <QLocale>
#include <QTest>

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

// Needed for QTest::addColumn<MagneticNorth> and QFETCH in the norths rows.
Q_DECLARE_METATYPE(MagneticNorth)

namespace {
// Used only to turn fixedCorrectionRad back into degrees; a double-precision pi would give a
// slightly different quotient.
constexpr double DegToRad = 3.1415927410125732 / 180; // single-precision pi over 180
}

class tst_DishPointing : public QObject {
    Q_OBJECT

private:
    // The inputs read from their texts as the windows read them.
    static PointingInputs read(const QString& latitude, const QString& longitude, const QString& satellite)
    {
        // A braced list is evaluated left to right, so latitude is read first. When several texts
        // are bad, the first refused one throws and its message is the one told, before
        // computeDishPointing is reached.
        return {readPointingInput(PointingInput::Latitude, latitude),
                readPointingInput(PointingInput::Longitude, longitude),
                readPointingInput(PointingInput::SatellitePosition, satellite)};
    }
    static DishPointing compute(const QString& latitude, const QString& longitude, const QString& satellite,
                                const MagneticNorth& north = MagneticNorth::fixedCorrection())
    {
        // No partial record is passed, so a throw here fails the test outright; cases that must
        // fail go through failure instead.
        return computeDishPointing(read(latitude, longitude, satellite), north);
    }
    // What a failing calculation found before its failing step, and its message.
    static std::pair<DishPointing, QString> failure(const QString& latitude, const QString& longitude,
                                                    const QString& satellite)
    {
        // refusedInput checks that the fields of this record the calculation never reached are
        // still empty and zero.
        DishPointing partial;
        try {
            computeDishPointing(read(latitude, longitude, satellite), MagneticNorth::fixedCorrection(),
                                NumberFormat::current(), &partial);
        } catch (const VistarelError& e) {
            // partial is returned after the throw, holding what the steps before the failing one
            // stored through the pointer.
            return {partial, e.message()};
        }
        // An empty message marks a calculation that did not fail. Callers then compare it with a
        // non-empty expected message or prefix, so a case that should fail but does not shows up
        // as a mismatch.
        return {partial, QString()};
    }

private slots:
    // Restoring C keeps the dot as the separator for tests that set no locale of their own, such
    // as inputsBecomeRadians.
    void cleanup() { QLocale::setDefault(QLocale::c()); }

    // The fixed correction (--correction-fixe), step by step: the worked
    // examples that --correction-fixe keeps.
    void worked_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<QString>("satellite");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("elevation");
        QTest::addColumn<QString>("azimuth");
        QTest::addColumn<QString>("geographic"); // after the east-west step, unrounded; empty: not compared
        const auto row = [](const char* tag, const char* locale, const char* latitude, const char* longitude,
                            const char* satellite, const char* distance, const char* elevation, const char* azimuth,
                            const char* geographic) {
            QTest::newRow(tag) << locale << latitude << longitude << satellite << distance << elevation << azimuth
                               << geographic;
        };
        // Worked case: geographic 158.0822 plus a fixed correction of about 2.59 degrees at
        // longitude 2.35 gives 160.672, shown as 160.67.
        row("Paris to 19.2E", "C", "48.85", "2.35", "19.2", "38467.78", "31.63", "160.67", "158.082210431292");
        // The correction reads the longitude in the user's format: the same result.
        row("Paris to 19.2E, comma", "fr_FR", "48,85", "2,35", "19,2", "38467,78", "31,63", "160,67",
            "158,082210431292");
        // Satellite west of the station: geographic 189.7312 plus the same 2.59 gives 192.32, west
        // of south.
        row("Paris to 5W, mirrored", "C", "48.85", "2.35", "-5", "38307.74", "33.49", "192.32", "189.731229786909");
        // West of the station, on Greenwich: mirrored to the west of south.
        row("Paris to 0, west of the station", "C", "48.85", "2.35", "0", "38273.66", "33.89", "185.77", "");
        // Each French twin repeats its row with commas, so the fr_FR default locale must change
        // only the separator, both read and written.
        row("Paris to 0, comma", "fr_FR", "48,85", "2,35", "0", "38273,66", "33,89", "185,77", "");
        // East of Greenwich but west of Strasbourg: mirrored.
        row("Strasbourg to 3E", "C", "48.58", "7.75", "3", "", "", "191.05", "");
        row("Strasbourg to 3E, comma", "fr_FR", "48,58", "7,75", "3", "", "", "191,05", "");
        // West of Greenwich but east of Brest: not mirrored.
        row("Brest to 0.8W", "C", "48.39", "-4.49", "-0.8", "", "", "178.53", "");
        row("Brest to 0.8W, comma", "fr_FR", "48,39", "-4,49", "-0,8", "", "", "178,53", "");
        // The same station to an eastern satellite gives an azimuth east of south, as Paris to
        // 19.2E does.
        row("Brest to 19.2E", "C", "48.39", "-4.49", "19.2", "38619.06", "29.92", "153.04", "");
        row("Brest to 19.2E, comma", "fr_FR", "48,39", "-4,49", "19,2", "38619,06", "29,92", "153,04", "");
        // Re-reading the rounded elevation moves the azimuth near due south;
        // equal longitudes are not mirrored.
        row("almost due south", "C", "43.3", "5", "5", "37776.52", "40.05", "183.37", "179.723746176517");
        // The cosine comes out at or below -1: the satellite is due south.
        row("due south", "C", "46.5", "5", "5", "38056.1", "36.52", "183.65", "180");
        // Shipped cities whose cosine is exactly -1 (coordinates as the database hands them over).
        row("Abrest 03200 to 3E", "C", "46.1", "3.44", "3", "", "", "", "180");
        row("Blamont 25310 to 7E", "C", "47.39", "6.85", "7", "", "", "", "180");
        row("Châtillon 69380 to 4.8E", "fr_FR", "45,88", "4,65", "4,8", "", "", "", "180");
        // Southern station under the same meridian: at or above +1, due north.
        row("due north", "C", "-46.5", "5", "5", "38056.1", "36.52", "3.65", "0");
    }
    void worked()
    {
        QFETCH(QString, locale);
        QFETCH(QString, latitude);
        QFETCH(QString, longitude);
        QFETCH(QString, satellite);
        // Set before compute, since both reading the texts and writing the results follow the
        // default locale: "48,85" reads only under fr_FR.
        QLocale::setDefault(QLocale(locale));
        const DishPointing m = compute(latitude, longitude, satellite);
        QFETCH(QString, distance);
        QFETCH(QString, elevation);
        QFETCH(QString, azimuth);
        QFETCH(QString, geographic);
        // An empty expected text skips its comparison, so a row can pin just the values it is
        // about.
        if (!distance.isEmpty())
            QCOMPARE(m.distanceText, distance);
        if (!elevation.isEmpty())
            QCOMPARE(m.elevationText, elevation);
        if (!azimuth.isEmpty())
            QCOMPARE(m.azimuthText, azimuth);
        if (!geographic.isEmpty())
            QCOMPARE(::numberToText(m.geographicAzimuthDeg), geographic);
    }

    // The magnetic azimuth is brought into [0, 360): a southern station looking
    // just west of north, and the far east of the longitudes, where the
    // correction reaches 73.65 degrees.
    void magneticAzimuthWithinATurn_data()
    {
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<QString>("satellite");
        QTest::addColumn<QString>("azimuth");
        QTest::addColumn<QString>("geographic");
        // Geographic 358.3599 plus a correction of about 5.65 at longitude 10 is 364.01; less a
        // turn, that is 4.01.
        QTest::newRow("south, just west of north") << "-40"
                                                   << "10"
                                                   << "9"
                                                   << "4.01"
                                                   << "358.359917626498";
        // Geographic 358.571 plus the 73.65-degree correction is 432.221; less a turn, that is
        // 72.22.
        QTest::newRow("longitude 180") << "-45"
                                       << "180"
                                       << "179"
                                       << "72.22"
                                       << "358.57097121303";
    }
    void magneticAzimuthWithinATurn()
    {
        QFETCH(QString, latitude);
        QFETCH(QString, longitude);
        QFETCH(QString, satellite);
        const DishPointing m = compute(latitude, longitude, satellite);
        const double correctionDeg = m.fixedCorrectionRad / DegToRad;
        // Guards the row itself: if the sum stayed below 360, the case would no longer exercise
        // the wrap.
        QVERIFY2(m.geographicAzimuthDeg + correctionDeg >= 360, "the case wraps");
        const double azimuth = ::textToNumber(m.azimuthText);
        // Reads the shown text back, so the range check is made on what the user sees.
        QVERIFY2(azimuth >= 0 && azimuth < 360, qPrintable(m.azimuthText));
        QTEST(m.azimuthText, "azimuth");
        QTEST(::numberToText(m.geographicAzimuthDeg), "geographic");
    }

    // What the azimuth shown is measured from: a compass's north (the geographic
    // azimuth minus the declination, within a turn), true north, or the
    // fixed correction (--correction-fixe). Distance and elevation never change with it.
    void norths_data()
    {
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<QString>("satellite");
        QTest::addColumn<MagneticNorth>("north");
        QTest::addColumn<QString>("azimuth");
        // Geographic 158.0822 minus the 2.11 east declination gives 155.972, shown as 155.97.
        QTest::newRow("Paris to 19.2E, compass 2.11E") << "48.85"
                                                       << "2.35"
                                                       << "19.2" << MagneticNorth::compass(2.11) << "155.97";
        QTest::newRow("Paris to 19.2E, true north") << "48.85"
                                                    << "2.35"
                                                    << "19.2" << MagneticNorth::trueNorth() << "158.08";
        QTest::newRow("Paris to 19.2E, fixed correction") << "48.85"
                                                          << "2.35"
                                                          << "19.2" << MagneticNorth::fixedCorrection() << "160.67";
        // Due north with an east declination: just below a turn, not negative.
        QTest::newRow("south, just west of north, compass 2E") << "-40"
                                                               << "10"
                                                               << "9" << MagneticNorth::compass(2) << "356.36";
        // A west declination past north: within a turn.
        QTest::newRow("south, just west of north, compass 3W") << "-40"
                                                               << "10"
                                                               << "9" << MagneticNorth::compass(-3) << "1.36";
        // Geographic exactly 180 with no declination is written as 180, without decimals.
        QTest::newRow("due south, no declination") << "46.5"
                                                   << "5"
                                                   << "5" << MagneticNorth::compass(0) << "180";
    }
    void norths()
    {
        QFETCH(QString, latitude);
        QFETCH(QString, longitude);
        QFETCH(QString, satellite);
        QFETCH(MagneticNorth, north);
        // True north is the reference run, and only the azimuth may depend on the north chosen.
        // Distance and elevation texts must match it exactly.
        const DishPointing trueNorth = compute(latitude, longitude, satellite, MagneticNorth::trueNorth());
        const DishPointing m = compute(latitude, longitude, satellite, north);
        QTEST(m.azimuthText, "azimuth");
        QCOMPARE(m.distanceText, trueNorth.distanceText);
        QCOMPARE(m.elevationText, trueNorth.elevationText);
    }

    // The LNB's skew, rounded as shown: negative (anticlockwise) for a
    // satellite east of the station, positive west of it, 0 on its meridian;
    // ±90 on the equator, whichever side (the words: tst_reportwords).
    void lnbSkew_data()
    {
        // Doubles are handed straight to lnbSkewDeg, so these rows bypass text reading and the
        // locale.
        QTest::addColumn<double>("latitude");
        QTest::addColumn<double>("longitude");
        QTest::addColumn<double>("satellite");
        QTest::addColumn<double>("skew");
        QTest::newRow("satellite east: anticlockwise") << 48.85 << 2.35 << 19.2 << -14.21;
        QTest::newRow("satellite west: clockwise") << 48.85 << 2.35 << -5.0 << 6.38;
        QTest::newRow("same meridian") << 46.5 << 5.0 << 5.0 << 0.0;
        // On the equator only the sign follows the side: both 19.2 and -5 give a magnitude of 90.
        QTest::newRow("equator, satellite east") << 0.0 << 2.35 << 19.2 << -90.0;
        QTest::newRow("equator, satellite west") << 0.0 << 2.35 << -5.0 << 90.0;
    }
    void lnbSkew()
    {
        QFETCH(double, latitude);
        QFETCH(double, longitude);
        QFETCH(double, satellite);
        QTEST(roundTo2Decimals(lnbSkewDeg(latitude, longitude, satellite)), "skew");
    }

    void inputsBecomeRadians()
    {
        const DishPointing m = compute(QStringLiteral("48.85"), QStringLiteral("2.35"), QStringLiteral("19.2"));
        QCOMPARE(m.latitudeRadText, QStringLiteral("0.852593363324801"));
        QCOMPARE(m.longitudeRadText, QStringLiteral("0.0410152385632197"));
        QCOMPARE(m.satelliteRadText, QStringLiteral("0.335103225708008"));
        QCOMPARE(::numberToText(::roundTo2Decimals(m.fixedCorrectionRad / DegToRad)), QStringLiteral("2.59"));
        // Comparing bits rejects -0.0, which a float comparison would take as equal to 0.
        QCOMPARE(std::bit_cast<std::uint32_t>(m.satelliteZ), 0u);
        // The correction is pinned to its exact float bits, as pointing_cases prints them for the
        // differential test.
        QCOMPARE(std::bit_cast<std::uint32_t>(m.fixedCorrectionRad), 0x3d3927dcu);
    }

    void resultsHaveNoTrailingZeros()
    {
        // 38056.10 and 46.50-like results are written without their zeros.
        QCOMPARE(compute(QStringLiteral("46.5"), QStringLiteral("5"), QStringLiteral("5")).distanceText,
                 QStringLiteral("38056.1"));
    }

    // Every input is read and checked before anything is computed: a refused
    // input says which and why, and nothing was found.
    void refusedInput_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<QString>("satellite");
        QTest::addColumn<QString>("message");
        const auto row = [](const char* tag, const char* locale, const char* latitude, const char* longitude,
                            const char* satellite, const char* message) {
            QTest::newRow(tag) << locale << latitude << longitude << satellite << QString::fromUtf8(message);
        };
        // The message quotes the text as typed between guillemets, even when it is empty.
        row("empty latitude", "C", "", "2.35", "19.2", "La latitude «  » est vide.");
        row("longitude with a comma", "C", "48.85", "2,35", "19.2", "La longitude « 2,35 » n'est pas un nombre.");
        row("empty satellite", "C", "48.85", "2.35", "", "La position du satellite «  » est vide.");
        row("satellite as letters", "C", "48.85", "2.35", "Astra",
            "La position du satellite « Astra » n'est pas un nombre.");
        // 1e400 does not fit a double, so it is refused as too large before any range check.
        row("satellite too large for a double", "C", "48.85", "2.35", "1e400",
            "La position du satellite « 1e400 » est un nombre trop grand.");
        // 1E+39 fits a double but not a float, and is told only as out of range.
        row("longitude too large for a single", "C", "48.85", "1E+39", "19.2",
            "La longitude « 1E+39 » doit être comprise entre -180 et 180 degrés.");
        row("database latitude 1.7e308", "fr_FR", "1,7E+308", "2,35", "19,2",
            "La latitude « 1,7E+308 » doit être comprise entre -90 et 90 degrés.");
        row("latitude beyond the pole", "C", "90.01", "2.35", "19.2",
            "La latitude « 90.01 » doit être comprise entre -90 et 90 degrés.");
        // 180 itself is accepted, as the longitude-180 row of magneticAzimuthWithinATurn shows;
        // -180.5 is just past the bound.
        row("satellite beyond 180", "fr_FR", "48,85", "2,35", "-180,5",
            "La position du satellite « -180,5 » doit être comprise entre -180 et 180 degrés.");
    }
    void refusedInput()
    {
        QFETCH(QString, locale);
        QFETCH(QString, latitude);
        QFETCH(QString, longitude);
        QFETCH(QString, satellite);
        QFETCH(QString, message);
        QLocale::setDefault(QLocale(locale));
        // With an input refused, none of the radian texts, the results or the correction may have
        // been set in the partial record.
        const auto [m, told] = failure(latitude, longitude, satellite);
        QCOMPARE(told, message);
        QVERIFY(m.latitudeRadText.isEmpty() && m.longitudeRadText.isEmpty() && m.satelliteRadText.isEmpty());
        QVERIFY(m.distanceText.isEmpty() && m.elevationText.isEmpty() && m.azimuthText.isEmpty());
        // A bit comparison, so the correction must be exactly +0.0 and not -0.0.
        QCOMPARE(std::bit_cast<std::uint32_t>(m.fixedCorrectionRad), 0u);
    }

    void azimuthToText_data()
    {
        QTest::addColumn<double>("azimuth");
        QTest::addColumn<QString>("expected");
        QTest::newRow("ordinary") << 160.674 << "160.67";
        QTest::newRow("whole") << 160.0 << "160";
        // 359.996 rounds to 360.00, and that is shown as 0, so the text stays within [0, 360).
        QTest::newRow("just below a turn rounds to 0") << 359.996 << "0";
        QTest::newRow("a full turn is 0") << 360.0 << "0";
    }
    void azimuthToText()
    {
        QFETCH(double, azimuth);
        QTEST(::azimuthToText(azimuth), "expected");
    }

    // On the equator under the satellite the sine of the elevation is 1, on
    // the opposite meridian -1: the arcsine would divide by zero, and the user
    // is told what the place means instead. The distance was found, the rest
    // was not. A station a little off either point is computed as usual.
    void satelliteStraightUpOrDown_data()
    {
        QTest::addColumn<QString>("latitude");
        QTest::addColumn<QString>("longitude");
        QTest::addColumn<QString>("satellite");
        QTest::addColumn<QString>("distance");
        QTest::addColumn<QString>("told"); // empty: computed
        // Under the satellite on the equator, the distance is found before the arcsine fails.
        QTest::newRow("under the satellite") << "0"
                                             << "5"
                                             << "5"
                                             << "35786.16"
                                             << "à la verticale de ce lieu";
        QTest::newRow("under it, 0 0 0") << "0"
                                         << "0"
                                         << "0"
                                         << "35786.16"
                                         << "à la verticale de ce lieu";
        QTest::newRow("0.1 degree north of it") << "0.1"
                                                << "5"
                                                << "5"
                                                << "35786.16"
                                                << "";
        // The opposite point's distance is exactly 12756 more than under the satellite: 35786.16 +
        // 12756 = 48542.16.
        QTest::newRow("opposite meridian") << "0"
                                           << "0"
                                           << "180"
                                           << "48542.16"
                                           << "de l'autre côté de la Terre";
        // -175 and 5 are 180 degrees apart across the antimeridian, so this is the opposite point
        // too.
        QTest::newRow("opposite, across 180") << "0"
                                              << "-175"
                                              << "5"
                                              << "48542.16"
                                              << "de l'autre côté de la Terre";
        QTest::newRow("0.1 degree off the opposite") << "-0.1"
                                                     << "-175"
                                                     << "5"
                                                     << "48542.16"
                                                     << "";
    }
    void satelliteStraightUpOrDown()
    {
        QFETCH(QString, latitude);
        QFETCH(QString, longitude);
        QFETCH(QString, satellite);
        QFETCH(QString, told);
        // Computed rows check only that elevation and azimuth exist; their distance column is not
        // compared.
        if (told.isEmpty()) {
            const DishPointing r =
                computeDishPointing(read(latitude, longitude, satellite), MagneticNorth::trueNorth());
            QVERIFY(!r.elevationText.isEmpty() && !r.azimuthText.isEmpty());
            return;
        }
        const auto [m, message] = failure(latitude, longitude, satellite);
        // The message must start with the calculation's failure prefix and name the place; any
        // other wording is left free.
        QVERIFY2(message.startsWith(QStringLiteral("Calcul impossible : ")) && message.contains(told),
                 qPrintable(message));
        QTEST(m.distanceText, "distance");
        QVERIFY(m.elevationText.isEmpty() && m.azimuthText.isEmpty());
    }

    void inverseFunctions_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<double>("arcSin");
        QTest::addColumn<double>("arcCos");
        // In each row arcCos(x) equals pi/2 - arcSin(x). The expected doubles are narrowed to
        // float, so QCOMPARE uses QTest's fuzzy float comparison.
        QTest::newRow("0") << 0.0f << 0.0 << std::numbers::pi / 2;
        QTest::newRow("0.5") << 0.5f << std::numbers::pi / 6 << std::numbers::pi / 3;
        QTest::newRow("-0.5") << -0.5f << -std::numbers::pi / 6 << 2 * std::numbers::pi / 3;
    }
    void inverseFunctions()
    {
        QFETCH(float, x);
        QFETCH(double, arcSin);
        QFETCH(double, arcCos);
        QCOMPARE(::arcSin(x), static_cast<float>(arcSin));
        QCOMPARE(::arcCos(x), static_cast<float>(arcCos));
    }

    void inverseFunctionsAtAndBeyondOne_data()
    {
        QTest::addColumn<float>("x");
        QTest::addColumn<QString>("fault");
        // The inverse functions report ±1 as a fault rather than returning a limit value, which is
        // why the calculation handles those cosines and sines itself.
        QTest::newRow("1 divides by zero") << 1.0f << "division par zéro";
        QTest::newRow("-1 divides by zero") << -1.0f << "division par zéro";
        QTest::newRow("beyond 1 is invalid") << 1.5f << "opération invalide";
    }
    void inverseFunctionsAtAndBeyondOne()
    {
        QFETCH(float, x);
        QFETCH(QString, fault);
        // Both functions must throw for each row. If one returns, QFAIL ends the test from inside
        // the try block, without reaching the catch.
        for (auto* function : {&arcSin, &arcCos}) {
            try {
                function(x);
                QFAIL("no error");
            } catch (const VistarelError& e) {
                QVERIFY2(e.message().contains(fault), qPrintable(e.message()));
            }
        }
    }
};

// Runs under a QCoreApplication with no GUI; the tests need only QLocale and QTest.
QTEST_GUILESS_MAIN(tst_DishPointing)
#include "tst_dishpointing.moc"
